#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/machineparameters.h"
#include "hmi/programs/machineparametercontroller.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDate>
#include <QFile>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using HMI_Controls::CMachineParameterController;

namespace {

const QString kBlock = QStringLiteral("Application.GV_Visu.V_ModulParameterRW.");
const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_ModulParameterRW.");
// The shortened time-out of one entry.
const int kTimeout = 1500;

QString yearlyLog()
{
    return Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
        + QStringLiteral("_Log.log");
}

QStringList errorDialogs()
{
    return VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showErrorMessageDialog"));
}

} // namespace

// The execution of single parameters against the simulated PLC program: the
// handshakes, the answers, the time-out and the home page's reports.
class TestParameterExecution : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    PlcSim::ParameterRWBehaviour *m_rw = nullptr;
    CMachineParameterController *m_controller = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }

    // The writes to the block since the simulator's record was cleared, as
    // "name=value".
    QStringList blockWrites()
    {
        QStringList writes;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name.startsWith(kBlock))
                writes << write.name.mid(kBlock.size()) + QLatin1Char('=') + write.value.toString();
        return writes;
    }

    QVector<QVector<int>> requests()
    {
        QVector<QVector<int>> list;
        for (const auto &r : m_rw->requests())
            list.append({r.module, r.id, r.value, r.code});
        return list;
    }

    // Waits until the controller is idle and its queued starts have run.
    void settle()
    {
        QTRY_VERIFY(m_controller->executionListCount() == 0 && !m_controller->getExecutionTimerState());
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        std::unique_ptr<PlcSim::Behaviour> rw = PlcSim::BehaviourRegistry::create(QStringLiteral("parameterRW"));
        m_rw = dynamic_cast<PlcSim::ParameterRWBehaviour *>(rw.get());
        QVERIFY(m_rw);
        sim().addBehaviour(std::move(rw));
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack")));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_controller = CBackend::getHomeScreenObject()->getMachineParameterController();
        QCOMPARE(m_controller->executionTimeout(), int(Config::Constants::Timeout_ParameterExecution_Failed));
        m_controller->setExecutionTimeout(kTimeout);
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void init()
    {
        CMachineParameterController::clearParameterUnderExecution();
        VorlaFixture::BackendFixture::clearHomePageCalls();
        m_rw->clearRequests();
        sim().clear();
    }
    void cleanup() { settle(); }

    // Writes in the order module, number, value, request code, each request after
    // a cleared status; a state-0 record is not sent and the next starts at once.
    void writeHandshakesInListOrder()
    {
        QSignalSpy started(m_controller, &CMachineParameterController::execution_startetd);
        QSignalSpy finished(m_controller, &CMachineParameterController::execution_finished);
        Parameters::MachineParam first(3, 111, 2, 1);
        Parameters::MachineParam skipped(9, 0, 0, 1);
        Parameters::MachineParam second(4, 222, 3, 1);
        Parameters::MachineParam third(7, 333, 2, 2);
        m_controller->executeParameterList({&first, &skipped, &second, &third});

        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(started.count(), 4);
        QCOMPARE(requests(), (QVector<QVector<int>> {{1, 3, 111, 2}, {1, 4, 222, 3}, {2, 7, 333, 2}}));
        const QStringList expected {"byStatusPLC=0",   "byModul=1",       "byParameterNr=3", "diDataWrite=111",
                                    "byControlVisu=2", "byStatusPLC=0",   "byModul=1",       "byParameterNr=9",
                                    "byStatusPLC=0",   "byStatusPLC=0",   "byModul=1",       "byParameterNr=4",
                                    "diDataWrite=222", "byControlVisu=3", "byStatusPLC=0",   "byStatusPLC=0",
                                    "byModul=2",       "byParameterNr=7", "diDataWrite=333", "byControlVisu=2",
                                    "byStatusPLC=0"};
        QTRY_COMPARE(blockWrites(), expected);
        QTest::qWait(kTimeout * 2);
        QCOMPARE(finished.count(), 1);
        QVERIFY(errorDialogs().isEmpty());
        QCOMPARE(m_controller->getExecutionTimerRemainginTime(), -1);
    }

    // A write error on the second record drops the third; the next request,
    // answered with the same error, is seen although the status still holds it.
    void failureAnswerEndsTheList()
    {
        QSignalSpy finished(m_controller, &CMachineParameterController::execution_finished);
        m_rw->setAnswerCode(2, 12);
        m_controller->addParameterToExecutionList(1, 3, 10, 2);
        m_controller->addParameterToExecutionList(1, 5, 20, 2);
        m_controller->addParameterToExecutionList(1, 6, 30, 2);
        m_controller->executeParameter();

        const QString failed =
            QStringLiteral("Executing parameter failed!\n Par:1 ID:5 \n Execution PLC DataWriteError");
        QTRY_COMPARE(errorDialogs(), QStringList {failed});
        QCOMPARE(m_controller->executionListCount(), 0);
        QVERIFY(!m_controller->getExecutionTimerState());
        QTest::qWait(kTimeout * 2);
        QCOMPARE(requests().size(), 2);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(sim().value(kBlock + "byStatusPLC").toInt(), 12);

        m_rw->setAnswerCode(3, 12);
        m_controller->executeParameter(1, 5, 21, 2);
        QTRY_COMPARE(errorDialogs(), (QStringList {failed, failed}));
        QCOMPARE(requests().size(), 3);
    }

    // Without an answer the entry ends after the interval, each time, also for a
    // second request of the same code.
    void unansweredRequestsTimeOut()
    {
        m_rw->setAnswerCode(1, PlcSim::ParameterRWBehaviour::NoAnswer);
        m_rw->setAnswerCode(2, PlcSim::ParameterRWBehaviour::NoAnswer);
        const QString timedOut = QStringLiteral("Executing parameter failed!\n Par:1 ID:5 \n Execution Timeout");
        for (int round = 1; round <= 2; ++round) {
            QElapsedTimer clock;
            clock.start();
            m_controller->executeParameter(1, 5, 20, 2);
            QVERIFY(m_controller->getExecutionTimerState());
            QTRY_VERIFY_WITH_TIMEOUT(errorDialogs().size() == round, kTimeout * 2);
            // A coarse timer may fire up to 5 % early.
            QVERIFY2(clock.elapsed() >= kTimeout * 95 / 100 - 10, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(errorDialogs().last(), timedOut);
            QCOMPARE(m_controller->executionListCount(), 0);
            QVERIFY(!m_controller->getExecutionTimerState());
        }
        QCOMPARE(requests().size(), 2);
    }

    // A read answered with 2 takes the PLC's value and status, then clears the status.
    void readTakesTheValue()
    {
        m_rw->setParameter(1, 5, 4711);
        m_rw->setAnswerCode(1, 2);
        HMI::VWVariables::setParameter_Value(0);
        HMI::VWVariables::setParameter_State(0);
        QSignalSpy finished(m_controller, &CMachineParameterController::execution_finished);
        m_controller->executeParameter(1, 5, 0, 1);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(HMI::VWVariables::getParameter_Value(), 4711);
        QCOMPARE(int(HMI::VWVariables::getParameter_State()), 2);
        QTRY_COMPARE(blockWrites().last(), QString("byStatusPLC=0"));
        QCOMPARE(blockWrites(),
                 (QStringList {"byStatusPLC=0", "byModul=1", "byParameterNr=5", "byControlVisu=1", "byStatusPLC=0"}));
    }

    // A state without a request ends its entry with code 14 and empties the list.
    void undefinedStateEndsTheList()
    {
        m_controller->addParameterToExecutionList(3, 8, 1, 7);
        m_controller->addParameterToExecutionList(3, 9, 2, 2);
        m_controller->executeParameter();
        QTRY_COMPARE(errorDialogs(),
                     QStringList {"Executing parameter failed!\n Par:3 ID:8 \n Execution undefined PLC Status"});
        QCOMPARE(m_controller->executionListCount(), 0);
        QTest::qWait(100);
        QVERIFY(requests().isEmpty());
        QCOMPARE(blockWrites(), (QStringList {"byModul=3", "byParameterNr=8"}));
    }

    // The caller's record may die at once: the controller works on its own copy.
    void callerDeletesItsRecord()
    {
        QSignalSpy finished(m_controller, &CMachineParameterController::execution_finished);
        auto *record = new Parameters::MachineParam(6, 66, 2, 4);
        m_controller->executeParameter(record);
        delete record;
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(requests(), (QVector<QVector<int>> {{4, 6, 66, 2}}));
        QCOMPARE(CMachineParameterController::parameterUnderExecution().id, uchar(6));
    }

    // While idle: no remaining time, and no report arms the timer (the PLC keeps
    // its last request code). During an entry a reported request code arms it
    // again, other codes and a status of 0 change nothing.
    void reportsOfTheHomePage()
    {
        PlcDataMap *plc = AppService::getPlcData();
        QSignalSpy finished(m_controller, &CMachineParameterController::execution_finished);
        QCOMPARE(m_controller->getExecutionTimerRemainginTime(), -1);
        for (int code : {0, 4, 2}) {
            plc->insert(kTag + "byControlVisu", code);
            m_controller->m_itemserverControlByVisu_Change();
            QVERIFY(!m_controller->getExecutionTimerState());
        }
        plc->insert(kTag + "byStatusPLC", 0);
        m_controller->m_itemserverStatusPLC_Change();
        QCOMPARE(finished.count(), 0);
        QVERIFY(sim().writes().isEmpty());

        m_rw->setAnswerCode(1, PlcSim::ParameterRWBehaviour::NoAnswer);
        m_controller->executeParameter(1, 5, 20, 2);
        QTest::qWait(kTimeout / 2);
        const int left = m_controller->getExecutionTimerRemainginTime();
        QVERIFY(left > 0 && left < kTimeout);
        for (int code : {0, 4}) {
            plc->insert(kTag + "byControlVisu", code);
            m_controller->m_itemserverControlByVisu_Change();
            QVERIFY(m_controller->getExecutionTimerState());
            QVERIFY(m_controller->getExecutionTimerRemainginTime() <= left);
        }
        m_controller->m_itemserverStatusPLC_Change();
        QCOMPARE(m_controller->executionListCount(), 1);
        plc->insert(kTag + "byControlVisu", 2);
        m_controller->m_itemserverControlByVisu_Change();
        QVERIFY(m_controller->getExecutionTimerRemainginTime() > left);
        QTRY_COMPARE(errorDialogs().size(), 1);
        QVERIFY(errorDialogs().first().endsWith("\n Execution Timeout"));
        QCOMPARE(finished.count(), 0);
    }

    // The home page's watcher loads without a warning, with its context and without.
    void watcherLoadsClean()
    {
        const QUrl url(QStringLiteral("qrc:/Forms/Pages/Home/ParameterRWWatcher.qml"));
        QStringList problems = TestSupport::qmlLoadProblems(url);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        TestSupport::QmlLoadOptions options;
        options.contextProperties = {
            {"plcData", QVariant::fromValue<QObject *>(AppService::getPlcData())},
            {"machineParameterControllerBackend", QVariant::fromValue<QObject *>(m_controller)}};
        problems = TestSupport::qmlLoadProblems(url, options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A hand edit of the control field is logged and not executed.
    void handEditIsLoggedOnly()
    {
        m_controller->m_varinControl_ChangedByEditing(1, 5, 20, 2);
        const QStringList lines = TestSupport::readLines(yearlyLog());
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().endsWith(";Intern Execute: Modul= 1 , ID= 5, Value_Write= 20, Control= 2 "),
                 qPrintable(lines.last()));
        QTest::qWait(100);
        QVERIFY(blockWrites().isEmpty());
        QVERIFY(requests().isEmpty());
    }
};

PANEL_GUI_TEST_MAIN(TestParameterExecution)
#include "tst_parameterexecution.moc"
