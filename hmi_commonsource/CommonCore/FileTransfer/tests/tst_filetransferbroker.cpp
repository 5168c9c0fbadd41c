/*
 * Runs a broker against scripted jobs and checks the order in which jobs execute and bundles end.
 * Each fixture owns one broker and one trace; its jobs append their name when they execute and the
 * end signal adds a line, so a single list shows both orders together. Plain jobs run inside the
 * call that assigns their bundle, which lets a test compare the trace right away, while a parallel
 * job needs the event loop to turn before its result is handled. Failure tests script the outcomes
 * of successive executions and match the trace and the log.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransferbroker.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/filetransferdoubles.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QSignalSpy>

using namespace FileTransfer;
using Doubles::Outcome;
using Doubles::ScriptedJob;

// The data table handles its columns as metatypes, so the nested list must be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QList<QList<Doubles::Outcome>>)

namespace {

const Outcome ok;
// The last field is what execute() returns; here it is false together with an error, unlike the
// case below that returns false without one.
Outcome failing(JobFailureBehaviour behaviour, CommunicationError error = CommunicationError::ConnectionError)
{
    return Outcome {error, behaviour, false};
}

QSharedPointer<JobBundle> bundleOf(const QList<QSharedPointer<IJob>> &jobs)
{
    return QSharedPointer<JobBundle>(new JobBundle(jobs));
}

// The cast is unchecked, so it may be used only on jobs that were made as ScriptedJob.
ScriptedJob *scripted(const QSharedPointer<IJob> &job)
{
    return static_cast<ScriptedJob *>(job.data());
}

// A broker whose end reports are written into the trace ("end <name> <error>").
struct Fixture
{
    FileTransferBroker broker;
    QStringList trace;
    QHash<QUuid, QString> names;
    QList<QPair<CommunicationError, QUuid>> ends;

    // The slot runs directly inside the broker's signal, so an end line lands in the trace at the
    // exact point of the report. The lambda holds this, so a fixture must not be copied or moved.
    Fixture()
    {
        QObject::connect(
            &broker, &FileTransferBroker::jobBundleFinished, [this](CommunicationError error, const QUuid &id) {
                ends.append(qMakePair(error, id));
                trace << QStringLiteral("end %1 %2")
                             .arg(names.value(id),
                                  QLatin1String(QMetaEnum::fromType<CommunicationError>().valueToKey(int(error))));
            });
    }

    QSharedPointer<IJob> job(const QString &name, QList<Outcome> script = {Outcome()}, bool parallel = false)
    {
        return Doubles::job(name, std::move(script), &trace, parallel);
    }

    // The name goes in before the bundle is assigned, because the end report can arrive within
    // that call; the other way round the trace line would have no name in it.
    QUuid assign(const QString &name, const QList<QSharedPointer<IJob>> &jobs)
    {
        const QUuid id = QUuid::createUuid();
        names.insert(id, name);
        broker.assignJobBundles(bundleOf(jobs), id);
        return id;
    }
};

} // namespace

class TestFileTransferBroker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogCapture::install();
        registerCommunicationErrorType();
    }

    void runsBundlesToTheirEnd()
    {
        Fixture f;
        const QUuid id = f.assign(QStringLiteral("A"), {f.job("a1"), f.job("a2"), f.job("a3")});
        // Within the call that assigned it.
        QCOMPARE(f.trace, (QStringList {"a1", "a2", "a3", "end A NoError"}));
        QCOMPARE(f.ends, (QList<QPair<CommunicationError, QUuid>> {qMakePair(CommunicationError::NoError, id)}));

        // A bundle without jobs still reports its end, and without an error.
        f.trace.clear();
        f.assign(QStringLiteral("empty"), {});
        QCOMPARE(f.trace, QStringList {"end empty NoError"});
    }

    void failureBehaviours_data()
    {
        QTest::addColumn<QList<QList<Outcome>>>("scripts");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<QString>("line");

        const Outcome abort = failing(JobFailureBehaviour::Abort, CommunicationError::InvalidRemotePath);
        const Outcome again = failing(JobFailureBehaviour::TryAgain);
        const Outcome restart = failing(JobFailureBehaviour::RestartProcess, CommunicationError::ConnectionTimeout);
        const Outcome next = failing(JobFailureBehaviour::Continue, CommunicationError::LocalReadError);

        QTest::newRow("Abort ends the bundle; later jobs never run")
            << QList<QList<Outcome>> {{ok}, {abort}, {ok}} << QStringList {"j0", "j1", "end B InvalidRemotePath"}
            << "Aborting whole job bundle.";
        // The single scripted outcome serves repeated executions, so j0 fails on each of them: the
        // first run plus 2 retries gives 3.
        QTest::newRow("TryAgain always: three executions")
            << QList<QList<Outcome>> {{again}, {ok}} << QStringList {"j0", "j0", "j0", "end B ConnectionError"}
            << "Maximum retries for job reached ( 2 ), aborting.";
        // Three failures in one bundle exceed the limit of 2, yet it passes, because retries are
        // counted for each job: j0 uses one and j1 two.
        QTest::newRow("TryAgain once, then the next job has two retries again")
            << QList<QList<Outcome>> {{again, ok}, {again, again, ok}}
            << QStringList {"j0", "j0", "j1", "j1", "j1", "end B NoError"} << "Job bundle finished with ID:";
        // The restart count belongs to the bundle: one run plus 2 restarts, with 2 jobs each,
        // gives 6 executions, and j0 runs again although it had succeeded.
        QTest::newRow("RestartProcess always: three runs from the first job")
            << QList<QList<Outcome>> {{ok}, {restart}}
            << QStringList {"j0", "j1", "j0", "j1", "j0", "j1", "end B ConnectionTimeout"}
            << "Maximum retries for job bundle reached ( 2 ), aborting.";
        // The LocalReadError of j0 is not carried over into the end report.
        QTest::newRow("Continue goes on and may end without error")
            << QList<QList<Outcome>> {{next}, {ok}} << QStringList {"j0", "j1", "end B NoError"}
            << "Continuing with the next job of the same bundle.";
        // The error decides, not the returned bool.
        QTest::newRow("false from execute() without an error is a success")
            << QList<QList<Outcome>> {{Outcome {CommunicationError::NoError, JobFailureBehaviour::NoFailure, false}},
                                      {ok}}
            << QStringList {"j0", "j1", "end B NoError"} << "Job bundle finished with ID:";
        QTest::newRow("JumpToJob acts as Abort")
            << QList<QList<Outcome>> {{failing(JobFailureBehaviour::JumpToJob)}, {ok}}
            << QStringList {"j0", "end B ConnectionError"} << "Unsupported failure behaviour: JumpToJob";
        QTest::newRow("an error with NoFailure acts as Abort")
            << QList<QList<Outcome>> {{failing(JobFailureBehaviour::NoFailure)}, {ok}}
            << QStringList {"j0", "end B ConnectionError"} << "Unsupported failure behaviour: NoFailure";
        QTest::newRow("an unknown behaviour acts as Abort")
            << QList<QList<Outcome>> {{failing(JobFailureBehaviour(42))}, {ok}}
            << QStringList {"j0", "end B ConnectionError"} << "Unsupported failure behaviour: unknown";
    }

    // After each case a second bundle runs normally with fresh counters.
    void failureBehaviours()
    {
        QFETCH(QList<QList<Outcome>>, scripts);
        QFETCH(QStringList, trace);
        QFETCH(QString, line);
        Fixture f;
        QList<QSharedPointer<IJob>> jobs;
        for (int i = 0; i < scripts.size(); ++i)
            jobs << f.job(QStringLiteral("j%1").arg(i), scripts.at(i));
        const int mark = LogCapture::mark();
        f.assign(QStringLiteral("B"), jobs);
        QCOMPARE(f.trace, trace);
        const QStringList lines = LogCapture::since(mark);
        QCOMPARE(lines.filter(line).size(), 1);
        QVERIFY(lines.filter(QStringLiteral("Resetting jobs not possible")).isEmpty());

        // The next bundle: its restart and retry counters start at 0.
        f.trace.clear();
        // Bundle C uses up both limits without exceeding them: c0 asks for 2 restarts and c1 for 2
        // retries. One restart left over from B would already make C abort. Restarting does not
        // rewind a script, so the third execution of c0 takes its ok entry.
        f.assign(
            QStringLiteral("C"),
            {f.job("c0",
                   {failing(JobFailureBehaviour::RestartProcess), failing(JobFailureBehaviour::RestartProcess), ok}),
             f.job("c1", {failing(JobFailureBehaviour::TryAgain), failing(JobFailureBehaviour::TryAgain), ok})});
        QCOMPARE(f.trace, (QStringList {"c0", "c0", "c0", "c1", "c1", "c1", "end C NoError"}));
    }

    void jobFailedLine()
    {
        Fixture f;
        const int mark = LogCapture::mark();
        f.assign(QStringLiteral("B"),
                 {f.job("j0", {failing(JobFailureBehaviour::Abort, CommunicationError::LocalReadError)})});
        const QStringList lines = LogCapture::since(mark, QtCriticalMsg).filter(QStringLiteral("Job failed:"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Job failed: Undefined elapsed: \\d+ ms, error: LocalReadError "
                                                   "message: j0 failed$"))
                     .match(lines.first())
                     .hasMatch(),
                 qPrintable(lines.first()));
    }

    void refusesInvalidBundles()
    {
        Fixture f;
        QSignalSpy assigned(&f.broker, &FileTransferBroker::jobBundleAssigned);
        const int mark = LogCapture::mark();
        // First a null bundle with a valid id, then a valid bundle with a null id. Each is refused
        // on its own, and refusal means no assigned signal, no execution and no end report.
        f.broker.assignJobBundles(QSharedPointer<JobBundle>(), QUuid::createUuid());
        f.broker.assignJobBundles(bundleOf({f.job("x")}), QUuid());
        QCOMPARE(LogCapture::since(mark, QtCriticalMsg).filter(QStringLiteral("Invalid job bundle:")).size(), 2);
        QCOMPARE(assigned.count(), 0);
        QVERIFY(f.trace.isEmpty());
        QVERIFY(f.ends.isEmpty());
    }

    // A bundle assigned while another runs waits for its end; a receiver of the end
    // report may assign the next bundle, which runs before its assignment returns.
    void bundlesRunInOrder()
    {
        Fixture f;
        const QSharedPointer<IJob> a1 = f.job("a1");
        // B is assigned while A is still busy with a1, so it has to wait until a2 has run too.
        QObject::connect(a1.data(), &IJob::jobFinished, [&f]() { f.assign(QStringLiteral("B"), {f.job("b1")}); });
        bool assignedInReport = false;
        // This receiver was connected after the one in the fixture, so "end B" is already in the
        // trace when C starts.
        QObject::connect(&f.broker, &FileTransferBroker::jobBundleFinished, [&](CommunicationError, const QUuid &id) {
            // Without this filter the end of C would assign a further C, and so on without end.
            if (f.names.value(id) != QLatin1String("B"))
                return;
            f.assign(QStringLiteral("C"), {f.job("c1")});
            // Read straight after the nested assign() returns, so it is true only if C ran to its
            // end inside the report of B.
            assignedInReport = f.trace.contains(QStringLiteral("end C NoError"));
        });
        const int mark = LogCapture::mark();
        f.assign(QStringLiteral("A"), {a1, f.job("a2")});
        QCOMPARE(f.trace, (QStringList {"a1", "a2", "end A NoError", "b1", "end B NoError", "c1", "end C NoError"}));
        QVERIFY(assignedInReport);
        QVERIFY(LogCapture::since(mark).filter(QStringLiteral("Resetting jobs not possible")).isEmpty());
    }

    // A job that asks for parallel execution runs on the job thread; its result is
    // handled on the GUI thread after the thread has ended, and a bundle assigned
    // meanwhile waits in the queue.
    void parallelJob()
    {
        Fixture f;
        const QSharedPointer<IJob> slow = f.job("p1", {ok}, true);
        // The delay keeps p1 running while B is assigned and the first checks are made.
        scripted(slow)->setDelay(200);
        const QSharedPointer<IJob> after = f.job("a2");
        QThread *gui = QThread::currentThread();
        QList<bool> threadEndedAtHandling;
        // Recorded at each end report: the job object must be back on the GUI thread by then. A
        // check made only after the wait would not show when that happened.
        QObject::connect(&f.broker, &FileTransferBroker::jobBundleFinished,
                         [&](CommunicationError, const QUuid &) { threadEndedAtHandling << (slow->thread() == gui); });

        const int mark = LogCapture::mark();
        f.assign(QStringLiteral("A"), {slow, after});
        QVERIFY(f.ends.isEmpty()); // the job runs on its own thread
        f.assign(QStringLiteral("B"), {f.job("b1")});
        QVERIFY(LogCapture::since(mark, QtCriticalMsg).contains(QStringLiteral("Process still running")));
        QVERIFY(f.ends.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(f.ends.size(), 2, 10000 * TestSupport::peerWaitScale());
        QCOMPARE(f.trace, (QStringList {"p1", "a2", "end A NoError", "b1", "end B NoError"}));
        QVERIFY(scripted(slow)->executedOn() != gui);
        // Only the job that asked for it leaves the GUI thread; a2 of the same bundle runs there
        // again.
        QCOMPARE(scripted(after)->executedOn(), gui);
        QCOMPARE(slow->thread(), gui);
        QCOMPARE(threadEndedAtHandling, (QList<bool> {true, true}));
        QCOMPARE(scripted(slow)->executions(), 1);

        // A failing parallel job ends its bundle with its error.
        f.trace.clear();
        const QSharedPointer<IJob> failingJob = f.job("p2", {failing(JobFailureBehaviour::Abort)}, true);
        f.assign(QStringLiteral("C"), {failingJob, f.job("never")});
        QTRY_COMPARE_WITH_TIMEOUT(f.ends.size(), 3, 10000 * TestSupport::peerWaitScale());
        QCOMPARE(f.trace, (QStringList {"p2", "end C ConnectionError"}));
        QVERIFY(LogCapture::since(mark).filter(QStringLiteral("Resetting jobs not possible")).isEmpty());
    }

    // Many instant jobs run in one loop: the stack does not grow with their number.
    void manyJobs()
    {
        Fixture f;
        QList<QSharedPointer<IJob>> jobs;
        QList<quintptr> depth;
        for (int i = 0; i < 2000; ++i) {
            QSharedPointer<IJob> job(new ScriptedJob(QStringLiteral("j%1").arg(i)));
            // The address of a local serves as a measure of the stack depth at which the signal is
            // emitted. Starting each job from inside the handling of the one before would move it
            // further every time, and the first and last address would differ.
            QObject::connect(job.data(), &IJob::jobFinished, [&depth]() {
                int marker = 0;
                depth << quintptr(&marker);
            });
            jobs << job;
        }
        const QUuid id = f.assign(QStringLiteral("many"), jobs);
        QCOMPARE(f.ends, (QList<QPair<CommunicationError, QUuid>> {qMakePair(CommunicationError::NoError, id)}));
        QCOMPARE(depth.size(), 2000);
        QCOMPARE(depth.first(), depth.last());
        for (const QSharedPointer<IJob> &job : jobs)
            QCOMPARE(scripted(job)->executions(), 1);
    }
};

PANEL_TEST_MAIN(TestFileTransferBroker)
#include "tst_filetransferbroker.moc"
