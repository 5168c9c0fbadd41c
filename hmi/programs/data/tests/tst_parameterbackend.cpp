#include "backendfixture.h"
#include "cbackend.h"
#include "configuration.h"
#include "constants.h"
#include "parameteraccess.h"
#include "testsupport.h"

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
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        g_previousHandler = qInstallMessageHandler(recordWarnings);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        m_fixture.stop();
    }
    void init() { VorlaFixture::BackendFixture::clearHomePageCalls(); }

    void namesFileOfTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("warnings");
        QTest::newRow("de_DE") << "de_DE" << "ParameterNames_de_DE.ini" << 0;
        QTest::newRow("de") << "de" << "ParameterNames_de.ini" << 0;
        QTest::newRow("empty") << "" << "ParameterNames_en_GB.ini" << 0;
        QTest::newRow("path") << "../x" << "ParameterNames_en_GB.ini" << 1;
        QTest::newRow("hyphen") << "de-DE" << "ParameterNames_en_GB.ini" << 1;
    }
    void namesFileOfTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        const QString previous = CBackend::getCurrentLCID();
        CBackendTestAccess::setLanguageCode(code);
        Parameters::ParameterAccess::setParameterFilesRootPath("/elsewhere");
        const int traced = VorlaFixture::BackendFixture::traceTexts().count("Initialize ParameterAccess");
        g_warnings.clear();

        Parameters::ParameterAccess::initialize();

        const QStringList warnings = g_warnings;
        CBackendTestAccess::setLanguageCode(previous);
        QCOMPARE(Parameters::MachineParamDescription::m_strCONFIG_PATH,
                 Config::Configuration::m_strPROJECT_DIR + fileName);
        QTEST(int(warnings.size()), "warnings");
        QCOMPARE(Parameters::ParameterAccess::getParameterFilesRootPath(), Config::Constants::strPARAM_CONFIG_DIR);
        QCOMPARE(VorlaFixture::BackendFixture::traceTexts().count("Initialize ParameterAccess"), traced + 2);
        QVERIFY(errorDialogs().isEmpty());
    }

    void malformedNamesLineIsShown()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n6;1;0\n"));
        const QString names = dir.filePath("names.ini");
        QVERIFY(writeBytes(names, "5;Par01;a;b\n6;Par01;Six\n"));
        Parameters::MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        parser.ReadAndMapParameterDescriptions(names);
        QCOMPARE(errorDialogs(), QStringList({"Error Read Parxx: 5;Par01;a;b"}));
        const QList<Parameters::MachineParam *> records = parser.getParameterFiles().at(0)->getListParams();
        QCOMPARE(records.at(0)->getDescription(), QString());
        QCOMPARE(records.at(1)->getDescription(), QString("Six"));
    }

    void defaultNamesFileNotWritable()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n"));
        QVERIFY(writeBytes(dir.filePath("folder"), "a regular file"));
        const QString names = dir.filePath("folder/ParameterNames_de_DE.ini");
        Parameters::MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        parser.getParameterFiles().at(0)->getListParams().at(0)->setDescription("Feed");
        parser.ReadAndMapParameterDescriptions(names);
        QCOMPARE(errorDialogs(), QStringList({QString("Erstellen der Datei <%1> fehlgeschlagen").arg(names)}));
        QCOMPARE(parser.getParameterFiles().at(0)->getListParams().at(0)->getDescription(), QString("Feed"));
    }
};

PANEL_GUI_TEST_MAIN(TestParameterBackend)
#include "tst_parameterbackend.moc"
