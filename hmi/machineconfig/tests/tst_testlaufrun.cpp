// The test run in the running program against the PLC simulator's "testrun"
// reaction: the step handshake and the rows it makes, the stop, the automatic
// diagnosis with its backup onto a sandbox stick (stub "blkid", "mount", "umount",
// the real "tar"), the wait for a stick, the time-out, the list limit and the
// progress text. A small driver plays the page: it calls the
// step handler at each change of the step word in "plcData" while the preselection
// reads true.

#include "hmi/home/homescreen.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/testrunbehaviour.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using TestSupport::StubTool;
using Screen = CServiceMaintainenceScreen;
using State = CServiceMaintainenceScreen::DiagnosisState;
using Step = PlcSim::TestrunBehaviour::Step;

namespace {

const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";
const QString kStepTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Testlauf.wSchritt";
const QString kPreselectionTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf";
const QString kArrayTag = "Ch1.ELxx_PLC.Application.GV_VISU.arDiagnoseData";
const char *const kCommandSymbol = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const char *const kPreselectionSymbol = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf";

QString mountFolder()
{
    return Config::Configuration::m_strDISK_USB + "/sda1/";
}
QString diagText(const char *key)
{
    return QCoreApplication::translate("CServiceMaintainenceScreen", key);
}

Step step(int number, QVector<qint32> values)
{
    values.resize(10);
    Step s;
    s.number = quint16(number);
    s.values = values;
    return s;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QStringList archives()
{
    return QDir(mountFolder()).entryList({"*.tar"}, QDir::Files);
}

QStringList diagnosisFiles()
{
    return QDir(Config::Constants::strTESTLAUF_DIR).entryList({"Diagnosis_*.log"}, QDir::Files);
}

// Debug lines of the process, for the trace texts of the handler.
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestTestlaufRun : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CHomeScreen *m_home = nullptr;
    Screen *m_screen = nullptr;
    PlcSim::TestrunBehaviour *m_plc = nullptr;
    // The states in order, with the milliseconds since the clock started.
    QVector<QPair<State, qint64>> m_states;
    QElapsedTimer m_clock;

    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    QString diagnosisText() { return m_home->controlPropertyData()->value("AlarmServcieDiagnose.Text").toString(); }
    QList<QObject *> rows() { return m_screen->getServiceMaintainenceListViewData(); }
    int ackCount() { return m_plc->acknowledgements().size(); }
    QVector<quint16> acksSince(int from) { return m_plc->acknowledgements().mid(from); }
    // The state names since the index, for readable failures.
    QStringList statesSince(int from)
    {
        const QMetaEnum names = QMetaEnum::fromType<State>();
        QStringList states;
        for (int i = from; i < m_states.size(); ++i)
            states << names.valueToKey(int(m_states.at(i).first));
        return states;
    }
    void setStick(bool present)
    {
        StubTool::install("blkid", {present ? kStick : QByteArray(), "", 0});
        m_home->getUsbManagementBackend()->updateDeviceList(QString());
    }
    bool preselection() { return AppService::getValue(kPreselectionTag).toBool(); }
    // Back to a quiet start: no run, state IDLE, no automatic mode, an empty program.
    void reset()
    {
        m_plc->setSteps({});
        if (preselection()) {
            AppService::setValue(kPreselectionTag, false);
            QTRY_VERIFY(!preselection());
        }
        m_screen->setDiagnosisState(State::IDLE);
        map()->insert("autoDiagnose", false);
        m_screen->ClearProgramList();
        map()->insert("m_listTestlauf.SelectedIndex", -1);
    }
    // Runs the script as the page's Start key does and waits for its acknowledgements.
    void runScript(const QVector<Step> &steps, const QVector<quint16> &acks)
    {
        m_plc->setSteps(steps);
        const int from = ackCount();
        m_screen->softKey3OnClick();
        QTRY_COMPARE_WITH_TIMEOUT(acksSince(from), acks, 30000);
    }
    void setArray(const QVector<qint32> &values)
    {
        QList<QPair<QString, QVariant>> list;
        for (int i = 0; i < values.size(); ++i)
            list.append({PlcSim::TestrunBehaviour::diagnosisElement(i), values.at(i)});
        QVERIFY(m_fixture.simulator().setValues(list));
        QTRY_COMPARE(AppService::getValue(kArrayTag + "[9]").toInt(), values.value(9));
        QTRY_COMPARE(AppService::getValue(kArrayTag + "[8]").toInt(), values.value(8));
    }

private slots:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(recordMessage);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(
            writeFile(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=en_GB\n"));
        QVERIFY(writeFile(Config::Constants::strDATA_DIR + "diagnosis-fixture.txt", "data"));
        QVERIFY(writeFile(Config::Configuration::m_strPROJECT_DIR + "TestlaufDefinition.ini",
                          "601;Lamp test\n3001;Feed speed\n5000;Glue pot\n5119;Glue low\n5120;Glue high\n"
                          "6001;Drive\n6002;Drive two\n6003;Current\n600;Plain 600\n3000;Plain 3000\n"
                          "6000;Plain 6000\n40000;Big step\n11;Open the hood\n12;Insert board\n13;Close the hood\n"));
        StubTool::install("free");
        auto versions = std::make_unique<PlcSim::VersionRequestBehaviour>();
        versions->setHardwareWords({0x01020304});
        versions->setSoftwareWords({0x0A0B0C0D});
        m_fixture.simulator().addBehaviour(std::move(versions));
        auto testrun = std::make_unique<PlcSim::TestrunBehaviour>(QVector<Step>());
        m_plc = testrun.get();
        m_fixture.simulator().addBehaviour(std::move(testrun));
        // The version telegrams lie further apart than one update cycle of the link.
        m_fixture.simulator().setTickInterval(400);
        QVERIFY(m_fixture.start());
        m_home = CBackend::getHomeScreenObject();
        m_screen = m_home->getServiceMaintainenceBackend();
        m_clock.start();
        connect(m_screen, &Screen::diagnosisStateChanged, this, [this] {
            m_states.append({m_screen->diagnosisState(), m_clock.elapsed()});
        });
        // The page's part: every change of the step word while the run is preselected.
        connect(AppService::getPlcData(), &PlcDataMap::valueChanged, this,
                [this](const QString &key, const QVariant &value) {
                    if (key == kStepTag && preselection())
                        m_screen->m_stateitemserverAddLine_Change(value);
                });
        // The versions for a new diagnosis program.
        VersionInfoModel *model = m_home->getVersionInfoModel(false);
        model->requestVersionInfoFromPLC();
        QTRY_VERIFY_WITH_TIMEOUT(model->componentVersionsLoaded(), 20000);
        m_fixture.simulator().setTickInterval(100);
    }
    void cleanupTestCase()
    {
        m_fixture.stop();
        qInstallMessageHandler(g_previousHandler);
        CServiceMaintainenceScreen::m_aschrittText.clear();
    }
    void init()
    {
        StubTool::install("mount");
        StubTool::install("umount");
        setStick(false);
        reset();
        m_screen->setDiagnosisTimeout(60000);
        m_screen->setDiagnosisBackupDelay(200);
    }

    // ---- handshake and rows ------------------------------------------------------

    void handshakeAndRows()
    {
        struct Row
        {
            int number;
            QVector<qint32> values; // d0 .. d9
            QStringList expected; // designation, A .. G; empty: no row
        };
        const QString undefinedStep = "Schritt nicht definiert";
        const QVector<Row> table = {
            {601, {0, 1, 2, 3, 4, 5, 6, 7, 1, 13}, {"Lamp test", "", "", "", "", "", "", ""}},
            {3001, {0, 12345, -50, 3, 4, 5, 6, 7, 2, 13}, {"Feed speed", "  123.45", "   -0.50", "", "", "", "", ""}},
            {5000,
             {0, 100, 200, 300, 400, 1234567, -1, 7, 3, 13},
             {"Glue pot", "    1.00", "    2.00", "    3.00", "    4.00", "1.23457e+06", "   -0.01", ""}},
            {5119,
             {0, 1, 2, 3, 4, 12345, 6, 7, 4, 13},
             {"Glue low", "    0.01", "    0.02", "    0.03", "    0.04", "12345", "    0.06", ""}},
            {5120,
             {0, 1, 2, 3, 4, 12345, 6, 7, 5, 13},
             {"Glue high", "    0.01", "    0.02", "    0.03", "    0.04", "  123.45", "    0.06", ""}},
            {6001,
             {0, 8500, 255, -1, 4, 5, 6, 2500000, 6, 13},
             {"Drive6 / 13", "8500", "ff", "ffffffff", "4", "5", "6", "   2,500"}},
            {6002,
             {0, 10500, 255, 17, 4, 5, 6, 0, 7, 13},
             {"Drive two7 / 13", "10500", "ff", "17", "4", "5", "6", "   0,000"}},
            {6003,
             {0, 7, 255, 17, 4, 5, 6, -1500, 8, 13},
             {"Current8 / 13", "7", "255", "17", "4", "5", "6", "  -0,002"}},
            {1, {0, 1, 2, 3, 4, 5, 6, 7, 9, 13}, {}},
            {600, {0, 1, 2, 3, 4, 5, 6, 7, 10, 13}, {"Plain 600", "1", "2", "3", "4", "5", "6", "7"}},
            {3000, {0, 1, 2, 3, 4, 5, 6, 7, 11, 13}, {"Plain 3000", "1", "2", "3", "4", "5", "6", "7"}},
            {6000, {0, 1, 2, 3, 4, 5, 6, -7, 12, 13}, {"Plain 6000", "1", "2", "3", "4", "5", "6", "-7"}},
            // Above 32767: its own row and its own number back (not step 0).
            {40000, {0, 1, 2, 3, 4, 5, 6, 7, 13, 13}, {"Big step", "1", "2", "3", "4", "5", "6", "7"}},
            {777, {0, 1, 2, 3, 4, 5, 6, 7, 13, 13}, {undefinedStep, "", "", "", "", "", "", ""}},
        };
        QVector<Step> steps;
        QVector<quint16> acks;
        for (const Row &row : table) {
            steps << step(row.number, row.values);
            acks << quint16(row.number);
        }
        const int stateFrom = m_states.size();
        runScript(steps, acks);
        QCOMPARE(m_fixture.simulator().value(kPreselectionSymbol).toBool(), true);
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        QCOMPARE(statesSince(stateFrom), QStringList {"RUNNING"});
        QCOMPARE(map()->value("enableButtons").toBool(), false);
        QCOMPARE(map()->value("m_lblLogInfo.Text").toString(), QString("13 / 13"));

        QStringList expectedRows, actualRows;
        for (const Row &row : table)
            if (!row.expected.isEmpty())
                expectedRows << row.expected.join('|');
        for (QObject *row : rows()) {
            QStringList cells {row->property("programmBezeichnung1").toString()};
            for (const char *column : {"colA", "colB", "colC", "colD", "colE", "colF", "colG"})
                cells << row->property(column).toString();
            actualRows << cells.join('|');
            QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(row->property("timeLog").toString()).hasMatch());
        }
        QCOMPARE(actualRows, expectedRows);
        QCOMPARE(map()->value("m_listTestlauf.SelectedIndex").toInt(), expectedRows.size() - 1);
        QVERIFY(g_messages.contains("Diagnosis: 13 / 13"));

        // The Next key: the PLC's continue command.
        m_screen->softKey5OnClick();
        QTRY_COMPARE(
            m_fixture.simulator().value("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bTestlaufWeiter").toBool(), true);

        // The Stop key: RUNNING becomes FINISHED; without a stick it waits.
        m_screen->softKey4OnClick();
        QCOMPARE(m_screen->diagnosisState(), State::FINISHED);
        QCOMPARE(map()->value("enableButtons").toBool(), true);
        QTRY_COMPARE(m_fixture.simulator().value(kPreselectionSymbol).toBool(), false);
        QCOMPARE(diagnosisText(), QString("%1. %2.").arg(diagText("DiagFinished"), diagText("BackupMediaRequest")));
    }

    // A lost acknowledgement (all three sends of its write) is sent again until the PLC
    // has answered it, and the run goes on. A step equal to the one before (the PLC
    // puts 0 in the step word between) finds wSchritt_Rx holding its number already,
    // so only the answer to its own write counts. On a working link each step is
    // acknowledged once.
    void lostAcknowledgementIsRepeated_data()
    {
        QTest::addColumn<QVector<int>>("numbers");
        QTest::addColumn<int>("through"); // acknowledgements let through before the lost one
        QTest::addColumn<int>("lost"); // acknowledgements lost
        QTest::newRow("working link") << QVector<int> {11, 12, 13} << 0 << 0;
        QTest::newRow("first acknowledgement lost") << QVector<int> {11, 12, 13} << 0 << 1;
        QTest::newRow("repeated step, working link") << QVector<int> {11, 11, 12} << 0 << 0;
        QTest::newRow("repeated step's acknowledgement lost") << QVector<int> {11, 11, 12} << 1 << 1;
        QTest::newRow("repeated step's acknowledgement lost twice") << QVector<int> {11, 11, 12} << 1 << 2;
    }
    void lostAcknowledgementIsRepeated()
    {
        QFETCH(QVector<int>, numbers);
        QFETCH(int, through);
        QFETCH(int, lost);
        QVector<Step> steps;
        QVector<quint16> acks;
        for (int i = 0; i < numbers.size(); ++i) {
            steps << step(numbers.at(i), {0, i + 1, 2, 3, 4, 5, 6, 7, i + 1, 3});
            acks << quint16(numbers.at(i));
        }
        m_plc->setSteps(steps);
        const int from = ackCount();
        m_fixture.simulator().dropWritesOf(PlcSim::TestrunBehaviour::acknowledgeWord(), through, lost);
        m_screen->softKey3OnClick();
        QVERIFY(preselection());
        QTRY_COMPARE_WITH_TIMEOUT(acksSince(from), acks, 30000);
        QCOMPARE(rows().size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rows().at(i)->property("colA").toString(), QString::number(i + 1));
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        // No acknowledgement beyond one per step reaches the PLC.
        QTest::qWait(1000);
        QCOMPARE(acksSince(from), acks);
        m_fixture.simulator().dropWritesOf(QString(), 0, 0);
        m_screen->softKey4OnClick();
        QCOMPARE(m_screen->diagnosisState(), State::FINISHED);
        QCOMPARE(rows().size(), 3);
    }

    // A step that arrives after the preselection went away stops the run and is
    // acknowledged without a row.
    void stepAfterPreselectionGone()
    {
        m_plc->setSteps({});
        m_screen->softKey3OnClick();
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        QVERIFY(m_fixture.simulator().setValue(kPreselectionSymbol, false));
        QTRY_VERIFY(!preselection());
        QVERIFY(m_fixture.simulator().setValue(PlcSim::TestrunBehaviour::stepWord(), 77));
        QTRY_COMPARE(AppService::getValue(kStepTag).toInt(), 77);
        const int from = ackCount();
        m_screen->m_stateitemserverAddLine_Change(77);
        QCOMPARE(m_screen->diagnosisState(), State::FINISHED);
        QCOMPARE(rows().size(), 0);
        QTRY_COMPARE(acksSince(from), QVector<quint16> {77});
        QVERIFY(m_fixture.simulator().setValue(PlcSim::TestrunBehaviour::stepWord(), 0));
    }

    void stopMovesTheState_data()
    {
        QTest::addColumn<State>("before");
        QTest::addColumn<State>("after");
        QTest::newRow("idle") << State::IDLE << State::CANCELED;
        QTest::newRow("finished") << State::FINISHED << State::FAILED;
        QTest::newRow("saving") << State::SAVING << State::FAILED;
        QTest::newRow("saved") << State::SAVED << State::FAILED;
        QTest::newRow("canceled") << State::CANCELED << State::FAILED;
        QTest::newRow("failed") << State::FAILED << State::FAILED;
        QTest::newRow("nothing to do") << State::NOTHINGTODO << State::NOTHINGTODO;
    }
    void stopMovesTheState()
    {
        QFETCH(State, before);
        QFETCH(State, after);
        // SAVING would write a backup 200 ms later; none is made once the state left it.
        m_screen->setDiagnosisBackupDelay(100);
        m_screen->setDiagnosisState(before);
        m_screen->softKey4OnClick();
        QCOMPARE(m_screen->diagnosisState(), after);
        QCOMPARE(map()->value("autoDiagnose").toBool(), false);
        if (after == State::CANCELED)
            QCOMPARE(diagnosisText(), QString("%1.").arg(diagText("DiagCanceled")));
        QTest::qWait(150);
        QCOMPARE(m_screen->diagnosisState(), after);
        QCOMPARE(archives().size(), 0);
    }

    // ---- automatic diagnosis ---------------------------------------------------------

    void automaticDiagnosisToTheStick()
    {
        setStick(true);
        QDir(mountFolder()).removeRecursively();
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, 0x1u));
        QTRY_COMPARE(
            AppService::getValue("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu").toUInt(),
            0x1u);
        const QStringList before = diagnosisFiles();
        m_plc->setSteps({step(11, {0, 1, 2, 3, 4, 5, 6, 7, 1, 3}), step(12, {0, 1, 2, 3, 4, 5, 6, 7, 2, 3}),
                         step(13, {0, 1, 2, 3, 4, 5, 6, 7, 3, 3})});
        const int from = ackCount();
        const int stateFrom = m_states.size();

        // The home page's order.
        m_screen->startServiceDiagnoseNeu();
        QCOMPARE(map()->value("autoDiagnose").toBool(), true);
        QVERIFY(map()->value("m_labelHeader.Text").toString().startsWith("Diagnosis_"));
        const int versionRows = rows().size();
        m_screen->startServiceDiagnoseReadLog();
        // The read-log request joins the bits that are set.
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt() & 0x2000001u, 0x2000001u);
        m_screen->startServiceDiagnoseStart();

        QTRY_COMPARE_WITH_TIMEOUT(m_screen->diagnosisState(), State::SAVED, 30000);
        QCOMPARE(acksSince(from), (QVector<quint16> {11, 12, 13}));
        // Each entry is the state after its change's actions: FINISHED went on to
        // SAVING inside its own actions, so both of these entries read SAVING.
        QCOMPARE(statesSince(stateFrom), (QStringList {"RUNNING", "SAVING", "SAVING", "SAVED"}));
        const qint64 finished = m_states.at(stateFrom + 1).second;
        const qint64 saving = m_states.at(stateFrom + 2).second;
        const qint64 saved = m_states.at(stateFrom + 3).second;
        QVERIFY2(saving - finished < 200, qPrintable(QString::number(saving - finished)));
        QVERIFY2(saved - saving >= 200, qPrintable(QString::number(saved - saving)));
        QCOMPARE(map()->value("autoDiagnose").toBool(), false);
        QCOMPARE(rows().size(), versionRows + 3);
        QCOMPARE(diagnosisText(), QString("%1 (%2)").arg(diagText("DiagSaved"), "STICK"));

        // The run's file, written before the archive, which holds it.
        const QStringList files = diagnosisFiles();
        QCOMPARE(files.size(), before.size() + 1);
        QString runFile;
        for (const QString &file : files)
            if (!before.contains(file))
                runFile = file;
        QCOMPARE(runFile, map()->value("m_labelHeader.Text").toString().section('/', -1) + ".log");
        QCOMPARE(archives().size(), 1);
        QProcess tar;
        tar.start("tar", {"-tf", mountFolder() + archives().first()});
        QVERIFY(tar.waitForFinished(20000));
        const QString listing = QString::fromUtf8(tar.readAllStandardOutput());
        QVERIFY(listing.contains("diagnosis-fixture.txt"));
        QVERIFY2(listing.contains("P_Vorla_17/Log/" + runFile), qPrintable(listing));
    }

    // A total of 0 in automatic mode: NOTHINGTODO at the first step, whose row is
    // made but which is not acknowledged.
    void nothingToDo()
    {
        map()->insert("autoDiagnose", true);
        m_plc->setSteps({step(11, {0, 1, 2, 3, 4, 5, 6, 7, 0, 0})});
        const int from = ackCount();
        m_screen->softKey3OnClick();
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->diagnosisState(), State::NOTHINGTODO, 20000);
        QCOMPARE(rows().size(), 1);
        QCOMPARE(diagnosisText(), diagText("DiagNothingToDo"));
        QTRY_COMPARE(m_fixture.simulator().value(kPreselectionSymbol).toBool(), false);
        QTest::qWait(500);
        QCOMPARE(acksSince(from), QVector<quint16>());
    }

    // ---- waiting for a stick -------------------------------------------------------

    void stickArrivesLater()
    {
        QDir(mountFolder()).removeRecursively();
        map()->insert("autoDiagnose", true);
        runScript({step(12, {0, 1, 2, 3, 4, 5, 6, 7, 1, 1})}, {12});
        QTRY_COMPARE(m_screen->diagnosisState(), State::FINISHED);
        QTest::qWait(300);
        QCOMPARE(m_screen->diagnosisState(), State::FINISHED);
        QCOMPARE(diagnosisText(), QString("%1. %2.").arg(diagText("DiagFinished"), diagText("BackupMediaRequest")));

        const int stateFrom = m_states.size();
        setStick(true);
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->diagnosisState(), State::SAVED, 20000);
        QCOMPARE(statesSince(stateFrom), (QStringList {"SAVING", "SAVED"}));
        QCOMPARE(archives().size(), 1);

        // Later stick changes start no second backup.
        setStick(false);
        setStick(true);
        QTest::qWait(400);
        QCOMPARE(statesSince(stateFrom).size(), 2);
        QCOMPARE(archives().size(), 1);
    }

    // A run started while a finished one waits for a stick is not interrupted when
    // the stick arrives.
    void stickDuringALaterRun()
    {
        QDir(mountFolder()).removeRecursively();
        map()->insert("autoDiagnose", true);
        runScript({step(12, {0, 1, 2, 3, 4, 5, 6, 7, 1, 1})}, {12});
        QTRY_COMPARE(m_screen->diagnosisState(), State::FINISHED);

        m_plc->setSteps({});
        m_screen->softKey3OnClick();
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        setStick(true);
        QTest::qWait(400);
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        QCOMPARE(archives().size(), 0);
        m_screen->softKey4OnClick();
        // This run's own end does back up.
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->diagnosisState(), State::SAVED, 20000);
        QCOMPARE(archives().size(), 1);
    }

    // ---- time-out ----------------------------------------------------------------------

    void timeOut()
    {
        m_screen->setDiagnosisTimeout(500);
        m_screen->startServiceDiagnoseNeu();
        m_plc->setSteps({});
        QElapsedTimer clock;
        clock.start();
        m_screen->startServiceDiagnoseStart();
        QVERIFY(preselection() || m_fixture.simulator().value(kPreselectionSymbol).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->diagnosisState(), State::FAILED, 5000);
        QVERIFY(clock.elapsed() >= 475); // a coarse timer may fire up to 5 % early
        QVERIFY(g_messages.contains("Diagnosis timeout."));
        QCOMPARE(diagnosisText(), diagText("DiagError"));
        QCOMPARE(map()->value("enableButtons").toBool(), true);
        QTRY_COMPARE(m_fixture.simulator().value(kPreselectionSymbol).toBool(), false);
        QCOMPARE(map()->value("autoDiagnose").toBool(), false);

        // The next manual run does not stop at its last step.
        m_screen->setDiagnosisTimeout(60000);
        runScript({step(11, {0, 1, 2, 3, 4, 5, 6, 7, 1, 2}), step(12, {0, 1, 2, 3, 4, 5, 6, 7, 2, 2})}, {11, 12});
        QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        QVERIFY(preselection());

        // A time-out outside RUNNING writes its line only.
        m_screen->setDiagnosisTimeout(500);
        m_screen->setDiagnosisState(State::SAVED);
        g_messages.clear();
        m_screen->m_stateitemserverAddLine_Change(0);
        QTRY_VERIFY_WITH_TIMEOUT(g_messages.contains("Diagnosis timeout."), 5000);
        QCOMPARE(m_screen->diagnosisState(), State::SAVED);
        QVERIFY(preselection());
    }

    // ---- list limit -----------------------------------------------------------------

    void listLimit_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("newProgram");
        QTest::newRow("9999") << 9999 << "limit_9999" << false;
        QTest::newRow("10000") << 10000 << "limit_10000" << true;
        QTest::newRow("10001") << 10001 << "limit_10001" << true;
        // A run that cannot be saved (a manual run has no name) keeps its rows.
        QTest::newRow("10000 without a name") << 10000 << "" << false;
    }
    void listLimit()
    {
        QFETCH(int, selected);
        QFETCH(QString, name);
        QFETCH(bool, newProgram);
        const QString file = Config::Constants::strTESTLAUF_DIR + name + ".log";
        if (!name.isEmpty())
            QFile::remove(file);
        m_screen->setProgramHeaderText(name);
        m_screen->NewTextline("kept", "1", "", "", "", "", "", "");
        map()->insert("m_listTestlauf.SelectedIndex", selected);
        g_messages.clear();
        // Step 1 makes no row and leaves the selection as it is; it is acknowledged
        // whether the run could be saved or not.
        runScript({step(1, {0, 1, 2, 3, 4, 5, 6, 7, 1, 5})}, {1});
        if (!name.isEmpty())
            QCOMPARE(QFile::exists(file), newProgram);
        if (newProgram) {
            QVERIFY(map()->value("m_labelHeader.Text").toString().startsWith("Diagnosis_"));
            QVERIFY(map()->value("m_listTestlauf.SelectedIndex").toInt() < 9999);
        } else {
            QCOMPARE(map()->value("m_labelHeader.Text").toString(), name);
            QCOMPARE(rows().size(), 1);
            QCOMPARE(rows().first()->property("programmBezeichnung1").toString(), QString("kept"));
        }
        if (name.isEmpty()) {
            // The run ends as failed after its one message.
            QVERIFY(g_messages.filter("Test run: no save under the name").size() == 1);
            QCOMPARE(m_screen->diagnosisState(), State::FAILED);
            QTRY_COMPARE(m_fixture.simulator().value(kPreselectionSymbol).toBool(), false);
            QCOMPARE(map()->value("enableButtons").toBool(), true);
        } else {
            QCOMPARE(m_screen->diagnosisState(), State::RUNNING);
        }
    }

    // ---- progress ----------------------------------------------------------------------

    void progress()
    {
        m_plc->setSteps({});
        setArray({0, 1, 2, 3, 4, 5, 6, 7, 0, 1000});
        m_screen->softKey3OnClick();
        QTRY_VERIFY(preselection());
        // One long interval, then ten short ones: only the last ten count.
        QTest::qWait(3000);
        m_screen->m_stateitemserverAddLine_Change(600);
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            m_screen->m_stateitemserverAddLine_Change(600);
        }
        const QRegularExpression pattern(QString("^%1\\. %2\\. %3: (\\d+) s\\. %4: (\\d+\\.\\d) s\\.$")
                                             .arg(diagText("DiagRunning"), diagText("DontUseMachine"),
                                                  diagText("RemainingTime"), diagText("ElapsedTime")));
        QRegularExpressionMatch match = pattern.match(diagnosisText());
        QVERIFY2(match.hasMatch(), qPrintable(diagnosisText()));
        const int remaining = match.captured(1).toInt();
        QVERIFY2(remaining >= 50 && remaining < 300, qPrintable(diagnosisText()));
        QVERIFY2(match.captured(2).toDouble() >= 3.4, qPrintable(diagnosisText()));

        // Entering RUNNING again clears the timing.
        m_screen->softKey4OnClick();
        m_screen->softKey3OnClick();
        QCOMPARE(
            diagnosisText(),
            QString("%1. %2. %3.").arg(diagText("DiagRunning"), diagText("DontUseMachine"), diagText("WaitingForPLC")));
        m_screen->m_stateitemserverAddLine_Change(600);
        match = pattern.match(diagnosisText());
        QVERIFY2(match.hasMatch(), qPrintable(diagnosisText()));
        QVERIFY2(match.captured(2).toDouble() < 1.0, qPrintable(diagnosisText()));

        // The current state written again runs nothing.
        const int count = m_states.size();
        m_home->setServiceDiagnoseInfo("unchanged");
        m_screen->setDiagnosisState(State::RUNNING);
        QCOMPARE(m_states.size(), count);
        QCOMPARE(diagnosisText(), QString("unchanged"));
    }
};

PANEL_GUI_TEST_MAIN(TestTestlaufRun)
#include "tst_testlaufrun.moc"
