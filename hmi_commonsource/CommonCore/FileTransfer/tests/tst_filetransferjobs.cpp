/*
 * Runs the transfer jobs against a ScriptedChannel, which records calls and can be told to refuse,
 * so that no server is needed. A FileTransferJobFactory takes the channel and hands out jobs;
 * run() executes one and checks its end signal against the returned result. Copy and upload are
 * tied together by a shared QTemporaryFile: the copy fills it, the upload sends it and then lets
 * go, so the copy has to run first. The remaining slots cover the bundle and iterator that hold
 * jobs in order, and how long the shared channel lives.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundle.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundleiterator.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/filetransferdoubles.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace FileTransfer;
using Doubles::ScriptedChannel;

namespace {

// Executes the job and checks that it reported its end exactly once, with its result.
bool run(IJob &job, bool *reported = nullptr)
{
    // The spy has to exist before execute(), because it records just the emissions that happen
    // after its construction.
    QSignalSpy finished(&job, &IJob::jobFinished);
    const bool result = job.execute();
    // The count is tested first, so at(0) is never reached on an empty list. The signal's first
    // argument must then equal the value execute() returned.
    if (finished.count() != 1 || finished.at(0).at(0).toBool() != result) {
        qWarning() << "jobFinished emitted" << finished.count() << "times";
        if (reported)
            *reported = false;
        // The job's own result is returned even when the signal was wrong. A caller that passes no
        // pointer gets a warning in the log but no failure, so tests that care about the signal
        // must pass one and check it.
        return result;
    }
    if (reported)
        *reported = true;
    return result;
}

// The file is not opened here, so it has no name and nothing exists on disk yet. Several tests
// rely on that state to stand for a copy that never ran.
QSharedPointer<QTemporaryFile> temporaryFile()
{
    return QSharedPointer<QTemporaryFile>(new QTemporaryFile());
}

} // namespace

// The slots share one folder, m_folder, which initTestCase() sets. Channels, factories and jobs
// are built anew inside the slots that need them, so recorded calls and scripted failures do not
// leak from one slot to another.
class TestFileTransferJobs : public QObject
{
    Q_OBJECT

    QString m_folder;

    // Writes the bytes below m_folder and returns the full path. A failed write ends the program
    // through qFatal, so callers can use the path without a check; QVERIFY would not do here, as
    // it returns without a value.
    QString fixture(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        if (!TestSupport::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Qt Test calls this before the other slots. The log capture must be in place before the first
    // mark is taken, and m_folder must be set before fixture() builds a path from it.
    void initTestCase()
    {
        LogCapture::install();
        m_folder = TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Log"));
        QVERIFY(QDir().mkpath(m_folder));
        // Temporary files go to the sandbox.
        QVERIFY(QDir::tempPath().startsWith(TestSupport::sandboxRoot()));
    }

    void jobsWithoutChannelFail()
    {
        // The mark is taken before the factory is built, since the constructor itself logs the
        // critical message.
        const int mark = LogCapture::mark();
        FileTransferJobFactory factory(nullptr);
        QCOMPARE(LogCapture::since(mark, QtCriticalMsg), QStringList {"Invalid arguments"});

        // The source really exists, so the copy job can fail here just for the missing channel and
        // not for a missing file.
        const QString source = fixture(QStringLiteral("present.log"), "a\n");
        const QSharedPointer<QTemporaryFile> temporary = temporaryFile();
        const QList<QSharedPointer<IJob>> jobs {
            factory.createConnectJob(QStringLiteral("127.0.0.1"), 22, QStringLiteral("u"), QStringLiteral("p")),
            factory.createDisconnectJob(),
            factory.createCopyJob(source, temporary),
            factory.createUploadJob(QStringLiteral("/up/"), QStringLiteral("x.txt"), temporary),
            factory.createDownloadJob(m_folder + QStringLiteral("/d"), QStringLiteral("/up/"), QStringLiteral("d")),
        };
        for (const QSharedPointer<IJob> &job : jobs) {
            // Reset for every job, so that a good signal from the previous job cannot hide a
            // missing one from this job.
            bool once = false;
            QVERIFY(!run(*job, &once));
            // The enum key is used as the failure text, which tells which of the five jobs broke
            // the rule.
            QVERIFY2(once, QMetaEnum::fromType<JobType>().valueToKey(int(job->type())));
            QCOMPARE(job->getError(), CommunicationError::InitializationError);
            QCOMPARE(job->getErrorMessage(), QStringLiteral("Invalid dependency."));
            QCOMPARE(job->getFailureBehaviour(), JobFailureBehaviour::Abort);
            QVERIFY(!job->getParallelExecution());
        }
        QVERIFY(temporary->fileName().isEmpty()); // the copy never got to the temporary file
    }

    // Qt Test runs copyKeepsTheBytes() once for each row added here. The rows vary line ends,
    // encoding and size, since a copy that went through text handling could change any of them.
    void copyKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The literal is split after \x9c because a hex escape takes every hex digit that follows,
        // and the "b" of "bersicht" is one.
        QTest::newRow("lines ending with LF") << QByteArray("2024-03-01 08:00 Start\n2024-03-01 08:05 \xc3\x9c"
                                                            "bersicht\n");
        QTest::newRow("last line without line end") << QByteArray("first\nsecond, cut off by a power c");
        QTest::newRow("CRLF") << QByteArray("one\r\ntwo\r\n");
        // An empty source is a valid one: the copy must succeed and the upload must send zero
        // bytes.
        QTest::newRow("empty") << QByteArray();
        // The length 8 is given because the data holds a zero byte; without it QByteArray would
        // stop there and keep 6 bytes. The split before "e" again ends the hex escape.
        QTest::newRow("not UTF-8") << QByteArray("Gr\xfc\xdf"
                                                 "e\n\x00\xff",
                                                 8);
        QTest::newRow("larger than one read") << QByteArray(200000, 'x').append("\nend");
    }

    // The copy leaves the same bytes, readable by the owner only, and the upload job
    // that shares its temporary file sends them.
    void copyKeepsTheBytes()
    {
        QFETCH(QByteArray, bytes);
        // There is no delete for the channel: factory and jobs hold it together, and it goes with
        // the last of them.
        auto *channel = new ScriptedChannel;
        FileTransferJobFactory factory(channel);
        const QString source = fixture(QStringLiteral("BS_Protokoll_test.log"), bytes);
        QSharedPointer<QTemporaryFile> temporary = temporaryFile();
        QSharedPointer<CopyFileJob> copy = factory.createCopyJob(source, temporary);
        QSharedPointer<UploadFileJob> upload =
            factory.createUploadJob(QStringLiteral("/up/"), QStringLiteral("BS_Protokoll_test.txt"), temporary);
        // QPointer observes the file without owning it. After the reset below, the copy and upload
        // jobs are its owners, so the pointer shows when both have let go.
        QPointer<QTemporaryFile> watchTemporary(temporary.data());
        temporary.reset();
        QCOMPARE(copy->getLocalPath(), source);

        bool once = false;
        QVERIFY(run(*copy, &once));
        QVERIFY(once);
        QCOMPARE(copy->getError(), CommunicationError::NoError);
        QCOMPARE(copy->getFailureBehaviour(), JobFailureBehaviour::NoFailure);
        // The name is stored now because the path is needed again after the upload, when the file
        // should be gone.
        const QString copied = watchTemporary->fileName();
        QVERIFY(copied.startsWith(QDir::tempPath()));
        QCOMPARE(TestSupport::readFile(copied), bytes);
        struct stat info;
        // stat() is asked directly so the mode comes from the file system. The mask 07777 removes
        // the file type bits, leaving 0600: read and write for the owner, nothing for group and
        // others.
        QCOMPARE(::stat(QFile::encodeName(copied).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));

        QVERIFY(run(*upload, &once));
        QVERIFY(once);
        QCOMPARE(channel->uploads.size(), 1);
        QCOMPARE(channel->uploads.at(0).bytes, bytes);
        QCOMPARE(channel->uploads.at(0).remotePath, QStringLiteral("/up/"));
        QCOMPARE(channel->uploads.at(0).remoteFile, QStringLiteral("BS_Protokoll_test.txt"));

        // The copy goes as soon as it was uploaded, and the upload job lets go of it:
        // a second run finds no temporary file instead of sending an empty one.
        QVERIFY(!QFileInfo::exists(copied));
        // The upload count must stay at 1 after this run, which shows that the job failed before
        // it reached the channel.
        QVERIFY(!run(*upload));
        QCOMPARE(upload->getErrorMessage(), QStringLiteral("Temporary file not found."));
        QCOMPARE(channel->uploads.size(), 1);
        // The object still lives because the copy job holds it. Once that job is released it must
        // vanish; if the upload job had kept its reference, it would survive.
        QVERIFY(watchTemporary);
        copy.reset();
        QVERIFY(!watchTemporary);
    }

    // A log the machine appends to while it is copied: the copy is refused, so that
    // the upload never sends a file that was not there as a whole at one moment.
    void copyRefusesASourceWrittenWhileCopied()
    {
        auto *channel = new ScriptedChannel;
        FileTransferJobFactory factory(channel);
        // 16 MiB keeps the copy busy long enough for the writer, which pauses about 50
        // microseconds between lines, to append several times meanwhile.
        const QString source = fixture(QStringLiteral("BS_Protokoll_growing.log"), QByteArray(16 * 1024 * 1024, 'x'));
        // Both values are shared between the test thread and the writer thread, hence atomics
        // instead of plain variables.
        std::atomic<bool> stop {false};
        std::atomic<int> appended {0};
        std::thread writer([&] {
            QFile log(source);
            if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
                return;
            while (!stop) {
                log.write("2024-03-01 08:00 line\n");
                // Without the flush the lines would sit in QFile's buffer and the source on disk
                // would not grow while it is copied.
                log.flush();
                ++appended;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
        // The copy starts after the first line has been written, so thread start-up time is not
        // mistaken for a quiet log.
        while (appended == 0 && !stop)
            std::this_thread::yield();

        const QSharedPointer<QTemporaryFile> temporary = temporaryFile();
        QSharedPointer<CopyFileJob> copy = factory.createCopyJob(source, temporary);
        // Taken right before the run, so the difference counts the appends made during it: 3
        // before and 40 after give 37.
        const int before = appended;
        bool once = false;
        const bool copied = run(*copy, &once);
        const int during = appended - before;
        // The writer is stopped and joined before the first check. A failing QVERIFY returns from
        // the slot, and destroying a std::thread that is still joinable terminates the program.
        stop = true;
        writer.join();

        // Guards the test itself: if the writer got no turn during the copy, the refusal below
        // would prove nothing.
        QVERIFY2(during > 1, "the log was not written while it was copied");
        QVERIFY(once);
        QVERIFY(!copied);
        QCOMPARE(copy->getError(), CommunicationError::LocalWriteError);
        // The message names the copy, which is gone.
        const QString prefix = QStringLiteral("Error while copying file from ") + source + QStringLiteral(" to ");
        QVERIFY2(copy->getErrorMessage().startsWith(prefix), qPrintable(copy->getErrorMessage()));
        // What follows the prefix is the path of the temporary file. Reading it from the message
        // is the way to learn the name here, and it lets the test check that the partial copy was
        // removed.
        const QString copyPath = copy->getErrorMessage().mid(prefix.size());
        QVERIFY(copyPath.startsWith(QDir::tempPath()));
        QVERIFY(!QFileInfo::exists(copyPath));
    }

    // Goes through the failures in the order the jobs can meet them: first the local ones, which
    // must stop before the channel, then a refusal by the channel itself.
    void copyAndUploadFailures()
    {
        auto *channel = new ScriptedChannel;
        FileTransferJobFactory factory(channel);

        // Source missing.
        const QString missing = m_folder + QStringLiteral("/missing.log");
        QSharedPointer<CopyFileJob> copy = factory.createCopyJob(missing, temporaryFile());
        QVERIFY(!run(*copy));
        QCOMPARE(copy->getError(), CommunicationError::LocalReadError);
        QCOMPARE(copy->getErrorMessage(), QStringLiteral("File to copy not found: ") + missing);
        QCOMPARE(copy->getFailureBehaviour(), JobFailureBehaviour::Abort);

        // No temporary file to copy into.
        copy = factory.createCopyJob(fixture(QStringLiteral("a.log"), "a\n"), QSharedPointer<QTemporaryFile>());
        QVERIFY(!run(*copy));
        QCOMPARE(copy->getError(), CommunicationError::LocalWriteError);
        QCOMPARE(copy->getErrorMessage(), QStringLiteral("Couldn't create an temporary file."));

        // A temporary file that was never opened (the copy did not run), or none at all.
        for (const QSharedPointer<QTemporaryFile> &temporary : {temporaryFile(), QSharedPointer<QTemporaryFile>()}) {
            // Both cases give the same error, so a caller cannot tell a null pointer from a file
            // that was never opened.
            QSharedPointer<UploadFileJob> upload =
                factory.createUploadJob(QStringLiteral("/up/"), QStringLiteral("a.txt"), temporary);
            QVERIFY(!run(*upload));
            QCOMPARE(upload->getError(), CommunicationError::LocalReadError);
            QCOMPARE(upload->getErrorMessage(), QStringLiteral("Temporary file not found."));
            QCOMPARE(upload->getFailureBehaviour(), JobFailureBehaviour::Abort);
        }

        // A temporary file gone from disk.
        const QSharedPointer<QTemporaryFile> gone = temporaryFile();
        // Opening gives the file a name and creates it; the static remove() then deletes it from
        // disk while the object keeps its name. That is why the message differs from the unopened
        // case and can include the path.
        QVERIFY(gone->open());
        QVERIFY(QFile::remove(gone->fileName()));
        QSharedPointer<UploadFileJob> upload =
            factory.createUploadJob(QStringLiteral("/up/"), QStringLiteral("a.txt"), gone);
        QVERIFY(!run(*upload));
        QCOMPARE(upload->getError(), CommunicationError::LocalReadError);
        QCOMPARE(upload->getErrorMessage(), QStringLiteral("File to upload not found: ") + gone->fileName());
        // None of the failures so far made a call on the channel.
        QVERIFY(channel->calls.isEmpty());

        // The channel refuses: its code and message, and Abort.
        const QSharedPointer<QTemporaryFile> temporary = temporaryFile();
        // A real copy comes first, so the upload has a file to send and the refusal can come from
        // nowhere but the channel.
        QVERIFY(run(*factory.createCopyJob(fixture(QStringLiteral("b.log"), "b\n"), temporary)));
        channel->failUpload =
            qMakePair(CommunicationError::InvalidRemotePath, QStringLiteral("No such folder: /nope/"));
        upload = factory.createUploadJob(QStringLiteral("/nope/"), QStringLiteral("b.txt"), temporary);
        QVERIFY(!run(*upload));
        QCOMPARE(upload->getError(), CommunicationError::InvalidRemotePath);
        QCOMPARE(upload->getErrorMessage(), QStringLiteral("No such folder: /nope/"));
        QCOMPARE(upload->getFailureBehaviour(), JobFailureBehaviour::Abort);
        // After a refusal the file is closed but still held by the job, unlike after a success.
        // The second run below depends on that, as it sends the same file again.
        QVERIFY(!temporary->isOpen());

        // A later success leaves the recorded failure as it is.
        channel->failUpload.first = CommunicationError::NoError;
        QVERIFY(run(*upload));
        QCOMPARE(upload->getError(), CommunicationError::InvalidRemotePath);
    }

    // Follows one channel through a disconnect, a connect and a refused login. The channel's call
    // list grows across these steps, so the order of the runs matters for the comparison below.
    void connectAndDisconnect()
    {
        auto *channel = new ScriptedChannel;
        FileTransferJobFactory factory(channel);

        // Disconnecting an unconnected channel succeeds.
        QSharedPointer<DisconnectJob> disconnect = factory.createDisconnectJob();
        // The mark limits the log check to messages from this run.
        const int mark = LogCapture::mark();
        QVERIFY(run(*disconnect));
        QCOMPARE(disconnect->getError(), CommunicationError::NoError);
        QCOMPARE(LogCapture::since(mark, QtInfoMsg), QStringList {"SSH disconnected."});

        QSharedPointer<ConnectJob> connect = factory.createConnectJob(QStringLiteral("sftp.example"), 2222,
                                                                      QStringLiteral("anna"), QStringLiteral("secret"));
        QCOMPARE(connect->getHostName(), QStringLiteral("sftp.example"));
        QCOMPARE(connect->getUserName(), QStringLiteral("anna"));
        QCOMPARE(connect->getHostPassword(), QStringLiteral("secret"));
        QVERIFY(run(*connect));
        // The recorded connect holds host, port and user but not the password.
        QCOMPARE(channel->calls, (QStringList {"disconnect", "connect sftp.example:2222 anna"}));

        channel->failConnect = qMakePair(CommunicationError::InvalidUsernamePassword, QStringLiteral("Access denied"));
        connect = factory.createConnectJob(QStringLiteral("sftp.example"), 22, QStringLiteral("anna"),
                                           QStringLiteral("wrong"));
        QVERIFY(!run(*connect));
        QCOMPARE(connect->getError(), CommunicationError::InvalidUsernamePassword);
        QCOMPARE(connect->getErrorMessage(), QStringLiteral("Access denied"));
        QCOMPARE(connect->getFailureBehaviour(), JobFailureBehaviour::Abort);
        // Searches the captured log for the password of the successful login, which must not show
        // up in any message.
        QVERIFY(LogCapture::containing(QStringLiteral("secret")).isEmpty());
    }

    void bundle()
    {
        // The braces matter: with round brackets this line would be parsed as a function
        // declaration.
        JobBundle empty {QList<QSharedPointer<IJob>>()};
        QVERIFY(empty.isEmpty());
        QCOMPARE(empty.size(), 0);
        // getJobAt() answers an index outside the bundle with null, so callers have to test the
        // pointer. Below, -1 and size() are checked as the two nearest bad indexes.
        QVERIFY(!empty.getJobAt(0));

        const QSharedPointer<IJob> a = Doubles::job(QStringLiteral("a"), {}, nullptr);
        const QSharedPointer<IJob> b = Doubles::job(QStringLiteral("b"), {}, nullptr);
        const QSharedPointer<IJob> c = Doubles::job(QStringLiteral("c"), {}, nullptr);
        // Jobs can come in through the constructor, append() or the stream operator, and keep the
        // order in which they were added.
        JobBundle bundle({a});
        bundle.append(b);
        bundle << c;
        QCOMPARE(bundle.size(), 3);
        QCOMPARE(bundle.getJobAt(0), a.data());
        QCOMPARE(bundle.getJobAt(2), c.data());
        QVERIFY(!bundle.getJobAt(-1));
        QVERIFY(!bundle.getJobAt(bundle.size()));
        // begin() yields the shared pointers, while getJobAt() returns plain ones that do not keep
        // a job alive.
        QCOMPARE(*bundle.begin(), a);
        QCOMPARE(int(bundle.end() - bundle.begin()), 3);
    }

    // The iterator stands between jobs, and current() is the job last stepped over. With a, b, c
    // it starts at 0: next gives a (1), next b (2), previous b again (1), next b (2), next c (3),
    // and then nothing is left.
    void iterator()
    {
        const QUuid id = QUuid::createUuid();
        JobBundleIterator none(QSharedPointer<JobBundle>(new JobBundle()), id);
        QVERIFY(!none.hasNext());
        QVERIFY(!none.hasPrevious());
        QVERIFY(!none.hasCurrent());
        QVERIFY(none.current().isNull());
        QVERIFY(none.next().isNull()); // past the end: nothing, nothing moves
        QVERIFY(!none.hasCurrent());

        const QSharedPointer<IJob> a = Doubles::job(QStringLiteral("a"), {}, nullptr);
        const QSharedPointer<IJob> b = Doubles::job(QStringLiteral("b"), {}, nullptr);
        const QSharedPointer<IJob> c = Doubles::job(QStringLiteral("c"), {}, nullptr);
        QSharedPointer<JobBundle> bundle(new JobBundle({a, b, c}));
        QPointer<JobBundle> watch(bundle.data());
        JobBundleIterator it(bundle, id);
        // Added after the iterator was built, so it is part of the bundle but outside the walk:
        // hasNext() is false after c although the size is 4 at the end.
        bundle->append(Doubles::job(QStringLiteral("late"), {}, nullptr)); // not visited
        bundle.reset();
        QVERIFY(watch); // the iterator keeps its bundle

        QCOMPARE(it.peekNext(), a);
        // A peek before the first step leaves current empty.
        QVERIFY(!it.hasCurrent());
        QCOMPARE(it.next(), a);
        QCOMPARE(it.next(), b);
        // Going back steps over b a second time, so the same job is returned and a becomes the
        // previous one.
        QCOMPARE(it.previous(), b);
        QCOMPARE(it.current(), b);
        QCOMPARE(it.peekNext(), b);
        QCOMPARE(it.current(), b); // peeking moves nothing
        QCOMPARE(it.peekPrevious(), a);
        QCOMPARE(it.next(), b);
        QCOMPARE(it.next(), c);
        QVERIFY(!it.hasNext());
        QVERIFY(it.hasPrevious());
        QCOMPARE(it.getJobBundle()->size(), 4);
        QCOMPARE(it.getUniqueID(), id);
    }

    // Checks that the jobs use the factory's channel and keep it alive after the factory is gone.
    void factorySharesOneChannel()
    {
        auto *channel = new ScriptedChannel;
        QPointer<ScriptedChannel> watch(channel);
        QScopedPointer<FileTransferJobFactory> factory(new FileTransferJobFactory(channel));
        const QSharedPointer<QTemporaryFile> temporary = temporaryFile();
        QList<QSharedPointer<IJob>> jobs {
            factory->createConnectJob(QStringLiteral("h"), 22, QStringLiteral("u"), QStringLiteral("p")),
            factory->createDisconnectJob(),
            factory->createCopyJob(QStringLiteral("/x"), temporary),
            factory->createUploadJob(QStringLiteral("/up/"), QStringLiteral("x.txt"), temporary),
            factory->createDownloadJob(QStringLiteral("/l"), QStringLiteral("/up/"), QStringLiteral("d")),
        };
        const QList<JobType> types {JobType::Connect, JobType::Disconnect, JobType::CopyFile, JobType::UploadFile,
                                    JobType::DownloadFile};
        for (int i = 0; i < jobs.size(); ++i) {
            QCOMPARE(jobs.at(i)->type(), types.at(i));
            QVERIFY(!jobs.at(i)->getParallelExecution());
            // The jobs are owned by shared pointers. A QObject parent would delete them as well,
            // which would free them twice.
            QVERIFY(!jobs.at(i)->parent());
            run(*jobs.at(i)); // copy and upload fail before they reach the channel
        }
        // Every job talked to the one channel.
        QCOMPARE(channel->calls, (QStringList {"connect h:22 u", "disconnect", "download /l /up/d"}));
        QCOMPARE(factory->communication(), channel);

        // Owners are released step by step: the factory, then the connect job, then the other
        // jobs. The channel must outlive the first two steps and go with the last, so no single
        // owner may delete it early.
        factory.reset();
        QVERIFY(watch);
        jobs.removeFirst();
        QVERIFY(watch);
        jobs.clear();
        QVERIFY(!watch);
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
PANEL_TEST_MAIN(TestFileTransferJobs)
#include "tst_filetransferjobs.moc"
