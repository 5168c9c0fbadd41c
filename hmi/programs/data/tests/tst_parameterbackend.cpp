/*
 * Runs the parameter classes against a started backend and checks what reaches it: warnings, trace
 * entries and error dialogs. The fixture is prepared and started once for all tests and records
 * the calls made to the home page, which init clears so that a test sees only its own dialogs. The
 * language code and the path of the names file are static, so a test that presets one of them puts
 * the old value back. The parser tests read a folder of parameter files first and then map the
 * names file onto the records.
 */
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/parametercompare.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Presets the language code that the language change would refuse.
class CBackendTestAccess
{
public:
    static void setLanguageCode(const QString &code) { CBackend::m_LanguageCode = code; }
};

namespace {

// Filled for the whole run; the language test clears it just before the call it measures.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    g_previousHandler(type, context, message);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One entry per dialog shown since the last clear, so comparing the whole list also checks that no
// second dialog appeared.
QStringList errorDialogs()
{
    return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
}

} // namespace

// What the parameter classes ask of the running backend: the language code for the
// names file, the trace log and the error dialog.
class TestParameterBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

private slots:
    // The handler goes in after the backend has started, so warnings from its start are not
    // recorded.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        g_previousHandler = qInstallMessageHandler(recordWarnings);
    }
    void cleanupTestCase()
    {
        // The earlier handler is back in place before the backend stops, so messages from the
        // shutdown bypass the recorder.
        qInstallMessageHandler(g_previousHandler);
        m_fixture.stop();
    }
    void init() { VorlaFixture::BackendFixture::clearHomePageCalls(); }

    void namesFileOfTheLanguage_data()
    {
        // Columns are the language code, the file name expected for it and the number of warnings
        // the choice may log.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("warnings");
        QTest::newRow("de_DE") << "de_DE"
                               << "ParameterNames_de_DE.ini" << 0;
        QTest::newRow("de") << "de"
                            << "ParameterNames_de.ini" << 0;
        // No code at all falls back to en_GB silently, whereas the two refused codes below fall
        // back with one warning.
        QTest::newRow("empty") << ""
                               << "ParameterNames_en_GB.ini" << 0;
        // The code becomes part of a file name, so a path in it would lead out of the project
        // folder.
        QTest::newRow("path") << "../x"
                              << "ParameterNames_en_GB.ini" << 1;
        QTest::newRow("hyphen") << "de-DE"
                                << "ParameterNames_en_GB.ini" << 1;
    }
    void namesFileOfTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        const QString previous = CBackend::getCurrentLCID();
        CBackendTestAccess::setLanguageCode(code);
        // A root that differs from the default shows below that initialize sets the path itself.
        Parameters::ParameterAccess::setParameterFilesRootPath("/elsewhere");
        // The trace keeps entries from earlier rows, so only the increase is checked: one
        // initialize adds two entries with this text.
        const int traced = VorlaFixture::BackendFixture::traceTexts().count("Initialize ParameterAccess");
        g_warnings.clear();

        Parameters::ParameterAccess::initialize();

        const QStringList warnings = g_warnings;
        // Restored before the first check, since a failing check returns and would leave the
        // preset code to later tests. The warnings are copied first, so that nothing logged from
        // here on is counted.
        CBackendTestAccess::setLanguageCode(previous);
        QCOMPARE(Parameters::MachineParamDescription::m_strCONFIG_PATH,
                 Config::Configuration::m_strPROJECT_DIR + fileName);
        QTEST(int(warnings.size()), "warnings");
        QCOMPARE(Parameters::ParameterAccess::getParameterFilesRootPath(), Config::Constants::strPARAM_CONFIG_DIR);
        QCOMPARE(VorlaFixture::BackendFixture::traceTexts().count("Initialize ParameterAccess"), traced + 2);
        QVERIFY(errorDialogs().isEmpty());
    }

    // Bad names lines describe nothing and are reported once per load, with their
    // count and the first of them; a names file past its bound is refused whole.
    void malformedNamesLinesShownOnce()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n6;1;0\n7;1;0\n"));
        const QString names = dir.filePath("names.ini");
        // The first line has four fields and is bad, the second has three and is good. With the
        // 3600 bad lines added below, the count in the message is 3601.
        QByteArray text = "5;Par01;a;b\n6;Par01;Six\n";
        for (int i = 0; i < 3600; ++i)
            text += "7;Par01;with;semicolon\n";
        QVERIFY(writeBytes(names, text));
        Parameters::MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        parser.ReadAndMapParameterDescriptions(names);
        QCOMPARE(errorDialogs(), QStringList({"Error Read Parxx: 3601: 5;Par01;a;b"}));
        const QList<Parameters::MachineParam *> records = parser.getParameterFiles().at(0)->getListParams();
        // Records follow the lines of the parameter file: index 0 is id 5, index 1 is id 6 and
        // index 2 is id 7.
        QCOMPARE(records.at(0)->getDescription(), QString());
        QCOMPARE(records.at(1)->getDescription(), QString("Six"));
        QCOMPARE(records.at(2)->getDescription(), QString());

        // The comparison of two folders reads the names once: one message.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QTemporaryDir other;
        // The ids match the first folder and all three values differ, 2 against 1, so the
        // comparison gives three rows.
        QVERIFY(writeBytes(other.filePath("Par01.par"), "5;2;0\n6;2;0\n7;2;0\n"));
        const QString previous = Parameters::MachineParamDescription::m_strCONFIG_PATH;
        // CompareParameters takes no names file, so the path is handed over through this static.
        Parameters::MachineParamDescription::m_strCONFIG_PATH = names;
        const QList<ParameterUtil::CParameterCompareResultData *> rows =
            ParameterUtil::CParameterCompare::CompareParameters(dir.path(), other.path(), true);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1)->getDescription(), QString("Six"));
        qDeleteAll(rows);
        // Two folders were read, yet the bad lines were reported once.
        QCOMPARE(errorDialogs(), QStringList({"Error Read Parxx: 3601: 5;Par01;a;b"}));

        // Past 8 MiB: one message naming the file, no description.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // The good line comes first, so an empty description for id 6 proves that the beginning of
        // a refused file is not used either. The file is 12 bytes larger than 8 MiB.
        QByteArray huge = "6;Par01;Six\n";
        huge += QByteArray(8 * 1024 * 1024, '#');
        QVERIFY(writeBytes(names, huge));
        // A fresh parser is needed, as the records of the first already carry a description.
        Parameters::MachineParameterParser second;
        second.ReadAll(dir.path(), false);
        second.ReadAndMapParameterDescriptions(names);
        QCOMPARE(errorDialogs(), QStringList({"Error Read Parxx: " + names}));
        QCOMPARE(second.getParameterFiles().at(0)->getListParams().at(1)->getDescription(), QString());
        Parameters::MachineParamDescription::m_strCONFIG_PATH = previous;
    }

    void defaultNamesFileNotWritable()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n"));
        // A regular file stands where the names file needs a folder, so the file can be neither
        // opened nor created, whatever rights the test runs with.
        QVERIFY(writeBytes(dir.filePath("folder"), "a regular file"));
        const QString names = dir.filePath("folder/ParameterNames_de_DE.ini");
        Parameters::MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        // Set by hand to show that the failed attempt leaves existing descriptions alone.
        parser.getParameterFiles().at(0)->getListParams().at(0)->setDescription("Feed");
        parser.ReadAndMapParameterDescriptions(names);
        QCOMPARE(errorDialogs(), QStringList({QString("Erstellen der Datei <%1> fehlgeschlagen").arg(names)}));
        QCOMPARE(parser.getParameterFiles().at(0)->getListParams().at(0)->getDescription(), QString("Feed"));
    }
};

PANEL_GUI_TEST_MAIN(TestParameterBackend)
#include "tst_parameterbackend.moc"
