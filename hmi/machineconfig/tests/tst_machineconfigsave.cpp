// Saving the machine configuration in the running backend against the PLC simulator:
// the configuration file, the display size, module 1, the PLC's re-initialisation
// bit, the machine log entry (a golden file), the spindle compensation, the failures
// and the operator level.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlPropertyMap>
#include <QtTest>

// Presets the panel's hardware display size before the backend starts.
class CBackendTestAccess
{
public:
    // The size is a static member, so it can be set while no backend object exists yet.
    static void setHardwareDisplaySize(quint16 size) { CBackend::m_hardwareDisplaySize = size; }
};

namespace {

// Both constants name the same PLC word, once as the simulator's symbol and once as the tag under
// which AppService keeps it. Besides the channel prefix the letter case differs (GV_Visu,
// GV_VISU), so one can't be built from the other by adding the prefix.
const QString kCommandSymbol = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kCommandTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");

QString parameterFolder()
{
    return Config::Constants::strPARAM_CONFIG_DIR;
}
// The number is padded to two digits: module 1 gives Par01.par, module 17 gives Par17.par. The
// name is appended directly, so the folder constant has to end with a separator.
QString par(int module)
{
    return parameterFolder() + QStringLiteral("Par%1.par").arg(module, 2, 10, QLatin1Char('0'));
}
// The name is worked out from today's date on each call. Tests that read the log before and after
// a save rely on both calls giving the same file.
QString yearlyLog()
{
    return Config::Constants::strTESTLAUF_DIR
        + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate());
}

// A file that can't be opened reads as an empty array, just like an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folder first, since QFile doesn't do that. A short write counts as failure, and the
// file is closed when the function returns, so the code under test can open it at once.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Keeps the event loop running for the whole time instead of sleeping, so that a pending PLC write
// could still arrive. It serves checks that nothing happens, where QTRY_COMPARE would be satisfied
// at its first look.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The value of one position of a parameter file ("position;value;state" lines).
qint32 fileValue(int module, int position)
{
    // The line index is taken as the position, so the file needs one line per position from 0 on.
    // The line "72;15;0" at index 72 gives 15. A missing file, line or field gives 0, the same as
    // a stored 0.
    const QList<QByteArray> lines = readAll(par(module)).split('\n');
    return position < lines.size() ? lines.at(position).split(';').value(1).toInt() : 0;
}

} // namespace

// The test functions share one running backend, one simulator and one set of files on disk. Each
// of them therefore begins with resetParameters(), and whatever else it changes, such as the
// machine number or the configuration file, it puts back itself.
class TestMachineConfigSave : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both pointers are fetched from the running backend in initTestCase() and are not deleted
    // here.
    CMachineConfigScreen *m_screen = nullptr;
    CHomeScreen *m_home = nullptr;

    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    // The screen has two status texts: "m_lbStatus" carries the result of the save, "lbStatus" the
    // message about the display size. label() and colour() read the first.
    QString label() { return map()->value("m_lbStatus.Text").toString(); }
    QString colour() { return map()->value("m_lbStatus.BackColor").toString(); }
    void setLevel(CUserGroupLevel::Level level) { m_home->getUserManagement()->setCurrentUserGroupLevel(level); }

    // The command word in the simulator and, once the link has read it, in "plcData".
    void setCommandWord(quint32 value)
    {
        // The wait settles which value the save extends. Callers expect 0xF0 to become 0x2000F0,
        // and that is certain only once "plcData" shows 0xF0 too.
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, value));
        QTRY_COMPARE(AppService::getValue(kCommandTag).toUInt(), value);
    }

    // Fresh parameter files (module 1 with 99 positions), reloaded into the cache.
    void resetParameters(qint32 word1 = 0, qint32 word2 = 0, qint32 size = 10)
    {
        // Position 0 of module 1 holds word 1, position 98 word 2 and position 72 the display
        // size. Position 18 of module 17 holds the spindle compensation. The files must be written
        // before ReloadAll(), or the cache would keep the values of the previous test. The edited
        // words are set last so that they agree with the files.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 450311}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, word1}, {72, size}, {98, word2}}));
        QVERIFY(VorlaFixture::writeParameterModule(17, {{18, 0}}));
        Parameters::ParameterAccess::ReloadAll();
        HMI::VWVariables::setParameter_Optionen(quint32(word1));
        HMI::VWVariables::setParameter_Optionen2(quint32(word2));
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Parameter files, configuration and hardware size are put in place between prepare() and
        // start(), so the backend comes up with both words 0, 15 inches and a known machine
        // number.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 450311}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0}, {72, 15}, {98, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(17, {{18, 0}}));
        QVERIFY(writeBytes(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.17\n"));
        CBackendTestAccess::setHardwareDisplaySize(15);
        QVERIFY(m_fixture.start());
        m_home = m_fixture.backend()->getHomeScreenObject();
        QVERIFY(m_home);
        m_screen = m_home->getMachineConfigBackend();
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 15);
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void init()
    {
        // Runs before each test function and each data row. The "level User" row leaves a lower
        // level behind and the "10 applied" row another applied size, so both are set again. The
        // emptied texts make sure that a message seen later comes from the current save.
        setLevel(CUserGroupLevel::Technician);
        map()->insert("m_lbStatus.Text", QString());
        map()->insert("lbStatus.Text", QString());
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 15);
    }

    // Word 1 = 0x1E0000: one log entry equal to the golden file, the number in the
    // configuration, both words in Par01, the PLC's bit 0x200000 with the others kept.
    void saveGolden()
    {
        // The file starts with word 1 = 0 and the edited word is then set to 0x1E0000, so a value
        // found in Par01 afterwards must have come from the save.
        resetParameters(0, 0, 15);
        HMI::VWVariables::setParameter_Optionen(0x1E0000);
        for (int i = 1; i <= 3; ++i)
            map()->insert(QString("switch_000_MA_Display_Size_Option%1.CurrentState").arg(i), i == 2);
        // The states as the constructor sets them for word 1 = 0.
        int count = 0;
        // 0x1E0000 is 0x20000 + 0x40000 + 0x80000 + 0x100000, so the word 1 switches with these
        // masks are on. The test on the word keeps a switch of word 2 with the same mask off.
        const CMachineConfigScreen::SwitchRow *rows = CMachineConfigScreen::switchRows(&count);
        for (int i = 0; i < count; ++i)
            map()->insert(QLatin1String(rows[i].control) + ".CurrentState",
                          (0x1E0000u & rows[i].mask) && rows[i].word == 1);
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.42");
        setCommandWord(0xF0);
        // Starting without a log file makes the entry counts below absolute: 1 after the first
        // save, 2 after the second.
        QFile::remove(yearlyLog());

        m_screen->softKey1OnClick();

        // 0xF0 | 0x200000 = 0x2000F0. The write reaches the simulator through the link, so the
        // test has to wait for it.
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x2000F0u);
        QCOMPARE(label(), QString("RestartSytemAfterUpdate"));
        QCOMPARE(colour(), QString("red"));
        const QString log = QString::fromUtf8(readAll(yearlyLog()));
        QCOMPARE(log.count("Maschinenkonfiguration Save"), 1);
        // Cuts off what the logger writes in front of the text, and then the line breaks at its
        // end. The golden file must therefore end without a line break.
        QString entry = log.mid(log.indexOf("Maschinenkonfiguration Save"));
        while (entry.endsWith('\n') || entry.endsWith('\r'))
            entry.chop(1);
        const QString golden = QString::fromUtf8(readAll(QFINDTESTDATA("fixtures/save_log_1E0000.txt")));
        QCOMPARE(entry, golden);
        QCOMPARE(m_screen->logText(), golden);
        // One heading and 46 lines, joined by a line break and three tabs. A golden file that
        // wasn't found would read as empty and give a single part.
        QCOMPARE(golden.split("\n\t\t\t").size(), 47);
        QVERIFY(Config::Configuration::getValues().value("MaschinenNr") == "202.01.001.42");
        QVERIFY(readAll(Config::Configuration::m_strCONFIG_PATH).contains("MaschinenNr=202.01.001.42\n"));
        QCOMPARE(fileValue(1, 0), 0x1E0000);
        QCOMPARE(fileValue(1, 98), 0);
        QCOMPARE(fileValue(1, 72), 15);
        // Nothing changed: a second save still sets the bit and writes an entry.
        setCommandWord(0xF0);
        m_screen->softKey1OnClick();
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x2000F0u);
        QCOMPARE(QString::fromUtf8(readAll(yearlyLog())).count("Maschinenkonfiguration Save"), 2);
    }

    // The lines that depend on states: KF V2 with its option name, the voltage
    // monitoring from either hardware version.
    void logLines()
    {
        // The switch states are set in the map while the words stay as they are, which shows that
        // these log lines follow the displayed state.
        resetParameters(0x1, 0);
        map()->insert("switch013_KF_V2_Option.CurrentState", true);
        map()->insert("switch_000_SPG_UEBERWACH_HWV2_Option.CurrentState", true);
        m_screen->softKey1OnClick();
        const QStringList lines = m_screen->logText().split("\n\t\t\t");
        QVERIFY(lines.contains("013_KF_V2:  O_KettenfoerdSpeedV2  1"));
        QCOMPARE(lines.last(), QString("000_SPG_UEBERWACH: 1"));
        QCOMPARE(lines.first(), QString("Maschinenkonfiguration Save: Optionen= 1 "));
        map()->insert("switch_000_SPG_UEBERWACH_HWV2_Option.CurrentState", false);
        map()->insert("switch_000_SPG_UEBERWACH_HWV1_Option.CurrentState", false);
        m_screen->softKey1OnClick();
        QCOMPARE(m_screen->logText().split("\n\t\t\t").last(), QString("000_SPG_UEBERWACH: 0"));
    }

    // A line break in the machine number becomes a blank: the file keeps one key.
    void machineNumberLineBreaks()
    {
        resetParameters(0x1, 0);
        // Each break character is replaced on its own, so "\r\n" before the Z becomes two blanks.
        HMI::VWVariables::setMaschine_SerienNr("12\nstrTESTLAUF_DIR=x\r\nZ");
        m_screen->softKey1OnClick();
        const QList<QByteArray> lines = readAll(Config::Configuration::m_strCONFIG_PATH).split('\n');
        QVERIFY(lines.contains("MaschinenNr=12 strTESTLAUF_DIR=x  Z"));
        for (const QByteArray &line : lines)
            QVERIFY2(!line.startsWith("strTESTLAUF_DIR"), line.constData());
        // The replacement concerns the text written to the file; the number held in memory keeps
        // its line breaks.
        QCOMPARE(HMI::VWVariables::getMaschine_SerienNr(), QString("12\nstrTESTLAUF_DIR=x\r\nZ"));
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.17");
    }

    void displaySize_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QString>("status");
        // The code is 1 for 10 inches and 2 for 15. A 0 marks a row in which no size message is
        // expected, and it skips the checks of code and switch.
        QTest::addColumn<int>("displayCode");
        QTest::newRow("21 on a 15-inch panel") << 21 << 15 << "Changing display size failed" << 2;
        QTest::newRow("10 applied") << 10 << 10 << "Display size changed to 10" << 1;
        QTest::newRow("same size") << 15 << 15 << "" << 0;
    }
    // A refused size goes back to the applied one; the rest of the save runs.
    void displaySize()
    {
        QFETCH(int, chosen);
        QFETCH(int, applied);
        QFETCH(QString, status);
        QFETCH(int, displayCode);
        resetParameters(0x1, 0, 15);
        // The chosen size goes into the parameter cache while the applied size is still 15 from
        // init(). The save has to notice the difference.
        Parameters::ParameterAccess::Set(1, 72, chosen);
        setCommandWord(0);
        m_screen->softKey1OnClick();
        QCOMPARE(map()->value("lbStatus.Text").toString(), status);
        QCOMPARE(fileValue(1, 72), applied);
        QCOMPARE(m_home->controlPropertyData()->value("byPLC1_Displaysize").toInt(), applied);
        if (displayCode != 0) {
            QCOMPARE(int(HMI::VWVariables::getDisplaySize()), displayCode);
            QCOMPARE(map()
                         ->value(QString("switch_000_MA_Display_Size_Option%1.CurrentState").arg(applied == 10 ? 1 : 2))
                         .toBool(),
                     true);
        }
        QCOMPARE(label(), QString("RestartSytemAfterUpdate"));
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x200000u);
    }

    void spindleCompensation_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("twoMotors");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("logged");
        // With two motors the value is expected to be positive, without them negative: -5 becomes
        // 5, and 5 becomes -5. A 0 or a value that already has the right sign is neither changed
        // nor logged.
        QTest::newRow("-5, on") << -5 << true << 5 << "044_ER Spindelausgleich: 5 ";
        QTest::newRow("5, off") << 5 << false << -5 << "044_ER Spindelausgleich: -5 ";
        QTest::newRow("0, on") << 0 << true << 0 << "";
        QTest::newRow("0, off") << 0 << false << 0 << "";
        QTest::newRow("5, on") << 5 << true << 5 << "";
    }
    void spindleCompensation()
    {
        QFETCH(int, value);
        QFETCH(bool, twoMotors);
        QFETCH(int, expected);
        QFETCH(QString, logged);
        resetParameters(0x1, 0);
        QVERIFY(VorlaFixture::writeParameterModule(17, {{18, value}}));
        // A second reload is needed because resetParameters() has already loaded module 17 with 0.
        Parameters::ParameterAccess::ReloadAll();
        map()->insert("switch044_ER_2M_Option.CurrentState", twoMotors);
        const QByteArray before = readAll(yearlyLog());
        m_screen->softKey1OnClick();
        QCOMPARE(fileValue(17, 18), expected);
        // The offset is counted in bytes, so the old part is cut off before the text is decoded.
        const QString added = QString::fromUtf8(readAll(yearlyLog()).mid(before.size()));
        if (logged.isEmpty()) {
            QVERIFY(!added.contains("Spindelausgleich"));
        } else {
            QCOMPARE(added.count("Spindelausgleich"), 1);
            QVERIFY2(added.contains(";" + logged), qPrintable(added));
            // After a correction logText() holds the compensation line instead of the
            // configuration entry.
            QCOMPARE(m_screen->logText(), logged);
        }
    }

    // Module 1 not saved: no PLC bit, no log entry, the failure text.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("short module 1") << "short";
        QTest::newRow("folder is a file") << "folder";
        QTest::newRow("level User") << "level";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        resetParameters(0x1, 0);
        if (kind == "short") {
            // Highest position 49 means 50 positions, so 72 and 98 don't exist and the module
            // can't be saved.
            QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 1}, {49, 0}}));
            Parameters::ParameterAccess::ReloadAll();
        }
        HMI::VWVariables::setParameter_Optionen(0x3);
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.99");
        setCommandWord(0xF0);
        // The copies are taken after the set-up and before the folder is replaced, so they show
        // exactly what the save must leave alone.
        const QByteArray par01 = readAll(par(1));
        const QByteArray log = readAll(yearlyLog());
        const QByteArray configuration = readAll(Config::Configuration::m_strCONFIG_PATH);
        // Without the trailing separator the path can be used as a file name.
        const QString folder = parameterFolder().chopped(1);
        if (kind == "folder") {
            // A plain file in place of the folder makes access to the parameter files fail
            // whatever rights the test runs with; a read-only folder would not stop root.
            QVERIFY(QDir().rename(folder, folder + ".away"));
            QVERIFY(writeBytes(folder, "not a folder"));
        }
        if (kind == "level")
            setLevel(CUserGroupLevel::User);
        const int traceBefore = VorlaFixture::BackendFixture::traceTexts().size();

        m_screen->softKey1OnClick();
        // The simulator already holds 0xF0, so an immediate comparison would prove nothing. The
        // pause gives an unwanted write time to arrive.
        settle(400);

        if (kind == "folder") {
            // The folder is put back before the comparisons: they read Par01 again, and a failing
            // one would leave the function with the folder still replaced.
            QVERIFY(QFile::remove(folder));
            QVERIFY(QDir().rename(folder + ".away", folder));
        }
        QCOMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0xF0u);
        QCOMPARE(readAll(yearlyLog()), log);
        QCOMPARE(readAll(par(1)), par01);
        QCOMPARE(label(), QString("Saving the machine configuration failed"));
        QCOMPARE(colour(), QString("red"));
        if (kind == "level") {
            // A refusal by level comes before the configuration file is written. For the other two
            // kinds the file is not compared.
            QCOMPARE(readAll(Config::Configuration::m_strCONFIG_PATH), configuration);
            QStringList refusals;
            for (const QString &line : VorlaFixture::BackendFixture::traceTexts().mid(traceBefore))
                if (line.contains("refused"))
                    refusals << line;
            QCOMPARE(refusals.size(), 1);
            QVERIFY(refusals.first().contains("softKey1OnClick"));
            QVERIFY(refusals.first().contains("Technician"));
        }
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.17");
    }

    // Only the configuration file fails: module 1 and the PLC bit are still done.
    void configurationFails()
    {
        resetParameters(0x1, 0);
        HMI::VWVariables::setParameter_Optionen(0x5);
        setCommandWord(0xF0);
        const QString path = Config::Configuration::m_strCONFIG_PATH;
        const QByteArray configuration = readAll(path);
        QVERIFY(QFile::remove(path));
        // A folder at the path of the file keeps it from being opened for writing. It has to be
        // removed again before the old content can be written back.
        QVERIFY(QDir().mkpath(path));
        m_screen->softKey1OnClick();
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x2000F0u);
        QCOMPARE(fileValue(1, 0), 5);
        // The failure text stands although module 1 and the PLC bit succeeded, so one failed part
        // is enough for it.
        QCOMPARE(label(), QString("Saving the machine configuration failed"));
        QCOMPARE(colour(), QString("red"));
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(writeBytes(path, configuration));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
PANEL_TEST_MAIN_IMPL(QGuiApplication, TestMachineConfigSave)
#include "tst_machineconfigsave.moc"
