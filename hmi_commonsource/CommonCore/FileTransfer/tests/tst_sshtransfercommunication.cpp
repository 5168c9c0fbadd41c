/*
 * Drives SshTransferCommunication against a real SSH server that SshdTestServer runs on this
 * machine: connecting, host key checks, uploads, downloads, listings and time-outs. As the
 * server's upload folder is also a local folder, the tests check the results directly on disk. The
 * known hosts file is shared by the tests and gives them an order: the first connection creates
 * it, the later ones rely on it, and the last test changes the server's key so that the stored
 * entry no longer fits. A channel is configured, connected, used and disconnected in turn, and
 * after a failed call getLastError() tells the reason.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "tools/sshd-test-server/sshdtestserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using FileTransfer::CommunicationError;
using FileTransfer::IFileTransferCommunication;
using FileTransfer::SshTransferCommunication;

namespace {

// Both limits are short to keep the run quick. The time checks below are calculated from them, so
// they can be changed here alone.
constexpr int kConnectTimeoutSeconds = 2;
constexpr int kStallSeconds = 2;

// Repeatable test content: pattern(3, 1) gives the bytes 1, 32, 63. As 31 is odd, the values
// repeat only after 256 bytes, so most shifts or swapped blocks show up in a comparison; another
// seed gives different content. i * 31 stays within an int up to about 69 million bytes.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xff);
    return bytes;
}

// What the channel reports while it works, in order.
struct Recorder
{
    // Signals of all kinds go into one list, so that a test can compare their order as well as
    // their number.
    QStringList events;
    QList<double> percents;

    // The lambdas keep a pointer to this recorder and have no context object that would end the
    // connections with it. The channel must therefore not emit once the recorder is gone, and a
    // recorder must not be copied or moved. The tests declare it after the channel and disconnect
    // the channel before both go out of scope.
    explicit Recorder(IFileTransferCommunication *channel)
    {
        QObject::connect(channel, &IFileTransferCommunication::isConnectedChanged,
                         [this](bool on) { events << QStringLiteral("connected %1").arg(on); });
        QObject::connect(channel, &IFileTransferCommunication::progressChanged,
                         [this](Units::Percentage progress, qulonglong, Units::Time passed) {
                             percents << progress.getValue(Units::Percentage::PercentageUnit::Percent);
                             events << QStringLiteral("progress");
                             Q_ASSERT(passed.getValue(Units::TimeUnit::Milliseconds) >= 0);
                         });
        QObject::connect(channel, &IFileTransferCommunication::uploadFinished,
                         [this](const QString &, const QString &remote, qulonglong size) {
                             // Just the file name and the size are kept, which makes the expected
                             // texts independent of where the sandbox lies.
                             events << QStringLiteral("uploaded %1 %2").arg(QFileInfo(remote).fileName()).arg(size);
                         });
        QObject::connect(channel, &IFileTransferCommunication::downloadFinished,
                         [this](const QString &, const QString &remote, qulonglong size) {
                             events << QStringLiteral("downloaded %1 %2").arg(QFileInfo(remote).fileName()).arg(size);
                         });
    }
};

} // namespace

// The slots run in the order of their declaration, and that order matters: the first test needs a
// known hosts file that doesn't exist yet, and the last one leaves the server with a key that no
// longer matches it.
class TestSshTransferCommunication : public QObject
{
    Q_OBJECT

    SshdTestServer m_server;
    // Holds the server key from the first connection onwards. Removing it between tests would let
    // changedHostKey() connect as if for the first time.
    QString m_knownHosts;
    QString m_local;

    // Must come before connect(). Without a second argument the channel uses the shared known
    // hosts file; knownHostsFolderIsAFile() passes a path of its own to leave that one alone.
    void configure(SshTransferCommunication &channel, const QString &knownHosts = QString())
    {
        channel.setKnownHostsFile(knownHosts.isEmpty() ? m_knownHosts : knownHosts);
        channel.setConnectTimeoutSeconds(kConnectTimeoutSeconds);
        channel.setStallTimeoutSeconds(kStallSeconds);
    }

    // Connects with the correct account. A failure is also written to the captured log as a
    // warning, so a test that counts warnings after a failed login has to leave this one out.
    bool logIn(SshTransferCommunication &channel)
    {
        QString host = m_server.host();
        QString user = m_server.userName();
        QString password = m_server.password();
        const bool ok = channel.connect(host, m_server.port(), user, password);
        if (!ok)
            qWarning() << "connect failed:" << channel.getLastError();
        return ok;
    }

    // Ends with a slash: the tests append file names to it directly.
    QString remote() const { return m_server.uploadFolder(); }

private slots:
    void initTestCase()
    {
        LogCapture::install();
        const QString skip = SshdTestServer::skipReason();
        // A skip in initTestCase() skips all tests of the class, so they can take a running server
        // for granted.
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_knownHosts = TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts"));
        m_local = TestSupport::sandboxPath(QStringLiteral("/tmp/quelto/local"));
        QVERIFY(QDir().mkpath(m_local));
        // Not even the folder of the known hosts file exists, so the first connection has to
        // create both.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_knownHosts).absolutePath()));
    }

    // With no known hosts file, the first key the server shows is accepted and stored. A second
    // login must then accept the same key without changing the file.
    void firstConnectionPinsTheKey()
    {
        SshTransferCommunication channel;
        configure(channel);
        Recorder recorder(&channel);
        QVERIFY(logIn(channel));
        QVERIFY(channel.isConnected());
        QCOMPARE(channel.getLastError().first, CommunicationError::NoError);
        const QByteArray known = TestSupport::readFile(m_knownHosts);
        // The address has brackets and a port because that is the known_hosts form for a port
        // other than the standard one.
        QVERIFY2(known.contains(QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(m_server.port()).toLatin1()),
                 known.constData());
        // The library must use the file it was given and not create its usual folder in the home
        // directory. The next check confirms that this home lies in the sandbox, so that the real
        // one isn't what was looked at.
        QVERIFY(!QFileInfo::exists(QDir::homePath() + QStringLiteral("/.ssh")));
        QVERIFY(QDir::homePath().startsWith(TestSupport::sandboxRoot()));

        channel.disconnect();
        QVERIFY(!channel.isConnected());
        channel.disconnect(); // nothing open: nothing happens
        // Exactly two events for one connect and two disconnects: the second disconnect must not
        // report anything.
        QCOMPARE(recorder.events, (QStringList {"connected 1", "connected 0"}));

        // The pinned key is accepted again.
        QVERIFY(logIn(channel));
        channel.disconnect();
        // The same bytes as before: accepting a known key neither adds a second entry nor rewrites
        // the first.
        QCOMPARE(TestSupport::readFile(m_knownHosts), known);
    }

    void uploads()
    {
        SshTransferCommunication channel;
        configure(channel);
        QVERIFY(logIn(channel));
        // Created after the login, so the list starts without a "connected 1" event.
        Recorder recorder(&channel);

        const QByteArray big = pattern(250000, 1);
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/big.bin"), big));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/big.bin"), remote(), QStringLiteral("big.bin")));
        QCOMPARE(TestSupport::readFile(remote() + QStringLiteral("big.bin")), big);
        // Progress comes after every 100000 bytes and at the end: 100000 of 250000 is 40 %, 200000
        // is 80 %, and the last 50000 make 100 %.
        QCOMPARE(recorder.percents, (QList<double> {40, 80, 100}));
        QCOMPARE(recorder.events, (QStringList {"progress", "progress", "progress", "uploaded big.bin 250000"}));

        // A shorter file over a longer one leaves exactly the new length.
        recorder.events.clear();
        recorder.percents.clear();
        // 1234 bytes fit into one block, hence a single report of 100 %. They go to the same
        // remote name as the 250000 bytes before, so a file that isn't cut off would keep the old
        // tail.
        const QByteArray small = pattern(1234, 7);
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/small.bin"), small));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/small.bin"), remote(), QStringLiteral("big.bin")));
        QCOMPARE(TestSupport::readFile(remote() + QStringLiteral("big.bin")), small);
        QCOMPARE(recorder.percents, QList<double> {100});

        // An empty file: finished with 0 bytes, no progress.
        recorder.events.clear();
        // With size 0 no block is sent and no percentage is worked out, but the remote file must
        // still be created and reported as finished.
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/empty.bin"), QByteArray()));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/empty.bin"), remote(), QStringLiteral("empty.bin")));
        QCOMPARE(recorder.events, QStringList {"uploaded empty.bin 0"});
        QVERIFY(QFileInfo::exists(remote() + QStringLiteral("empty.bin")));
        QCOMPARE(QFileInfo(remote() + QStringLiteral("empty.bin")).size(), 0);

        // Missing local file.
        QVERIFY(!channel.uploadFile(m_local + QStringLiteral("/none.bin"), remote(), QStringLiteral("none.bin")));
        QCOMPARE(channel.getLastError().first, CommunicationError::LocalReadError);
        QCOMPARE(channel.getLastError().second, QStringLiteral("Cant open local file: ") + m_local + "/none.bin");
        // A local read error has nothing to do with the connection and must not end the session.
        QVERIFY(channel.isConnected());
        channel.disconnect();

        // small.bin does exist, so this failure comes from the closed session and not from the
        // file.
        QVERIFY(!channel.uploadFile(m_local + QStringLiteral("/small.bin"), remote(), QStringLiteral("x.bin")));
        QCOMPARE(
            channel.getLastError(),
            qMakePair(CommunicationError::ConnectionError, QStringLiteral("Not connected while trying to upload.")));
    }

    void missingRemoteFolder()
    {
        SshTransferCommunication channel;
        configure(channel);
        QVERIFY(logIn(channel));
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/a.bin"), "abc"));
        const QString folder = remote() + QStringLiteral("missing/");
        QVERIFY(!channel.uploadFile(m_local + QStringLiteral("/a.bin"), folder, QStringLiteral("a.bin")));
        QCOMPARE(channel.getLastError().first, CommunicationError::InvalidRemotePath);
        // An upload doesn't create missing remote folders.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(channel.isConnected()); // a failed upload keeps the session
        channel.disconnect();
    }

    // Calls that connect() turns down before it opens a session: no host, no user, or a session
    // that is already up. The first two must leave the channel free for a normal login, and the
    // third must leave the running session intact, which the upload at the end proves.
    void connectPreconditions()
    {
        SshTransferCommunication channel;
        configure(channel);
        QString empty;
        QString host = m_server.host();
        QString user = m_server.userName();
        QString password = m_server.password();
        QVERIFY(!channel.connect(empty, m_server.port(), user, password));
        QCOMPARE(channel.getLastError(),
                 qMakePair(CommunicationError::ConnectionError, QStringLiteral("Invalid host name.")));
        QVERIFY(!channel.connect(host, m_server.port(), empty, password));
        QCOMPARE(channel.getLastError(),
                 qMakePair(CommunicationError::ConnectionError, QStringLiteral("Invalid user name.")));
        // Neither left a session behind.
        QVERIFY(logIn(channel));
        // A successful connect keeps the last error.
        QCOMPARE(channel.getLastError().second, QStringLiteral("Invalid user name."));

        QVERIFY(!channel.connect(host, m_server.port(), user, password));
        QCOMPARE(channel.getLastError(),
                 qMakePair(CommunicationError::ConnectionError,
                           QStringLiteral("SSH session already up when connect was requested. Disconnect first.")));
        QVERIFY(channel.isConnected());
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/b.bin"), "still usable"));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/b.bin"), remote(), QStringLiteral("b.bin")));
        QCOMPARE(TestSupport::readFile(remote() + QStringLiteral("b.bin")), QByteArray("still usable"));
        channel.disconnect();
    }

    // Three ways to fail, each with its own error code: wrong password, closed port, and a server
    // that stays silent. One channel goes through all of them, so each failure also has to clean
    // up enough for the next connect.
    void connectFailures()
    {
        SshTransferCommunication channel;
        configure(channel);
        QString host = m_server.host();
        QString user = m_server.userName();
        // Certain to differ from the real password, yet it contains it. The log search in
        // cleanupTestCase() would therefore also find this rejected password if it had been
        // logged.
        QString wrong = QStringLiteral("wrong-") + m_server.password();
        QVERIFY(!channel.connect(host, m_server.port(), user, wrong));
        QCOMPARE(channel.getLastError().first, CommunicationError::InvalidUsernamePassword);
        QVERIFY2(channel.getLastError().second.contains(QStringLiteral("Access denied for 'password'")),
                 qPrintable(channel.getLastError().second));
        QVERIFY(!channel.isConnected());

        // Nothing listens: the refused connection has no text of its own.
        const int closedPort = SshdTestServer::freePort();
        QString password = m_server.password();
        QVERIFY(!channel.connect(host, closedPort, user, password));
        QCOMPARE(channel.getLastError().first, CommunicationError::UnknownError);

        // A listener that never answers: the connect time-out ends the wait.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname() then tells which one it is.
        address.sin_port = 0;
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(::listen(fd, 4) == 0);
        socklen_t length = sizeof address;
        QVERIFY(::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0);
        QElapsedTimer timer;
        timer.start();
        const bool connected = channel.connect(host, ntohs(address.sin_port), user, password);
        // The time is taken and the socket closed before the first QVERIFY, as a failing QVERIFY
        // returns from the function at once.
        const qint64 elapsed = timer.elapsed();
        ::close(fd);
        QVERIFY(!connected);
        QCOMPARE(channel.getLastError().first, CommunicationError::ConnectionTimeout);
        // With a limit of 2 seconds the wait may last from 1900 ms to just under 6000 ms (2 * 2 *
        // 1000 + 2000). The lower bound shows that it was the time-out that ended the wait and not
        // an early error.
        QVERIFY2(elapsed < 2 * kConnectTimeoutSeconds * 1000 + 2000, qPrintable(QString::number(elapsed)));
        QVERIFY(elapsed >= kConnectTimeoutSeconds * 1000 - 100);

        // The channel is still usable after all this.
        QVERIFY(logIn(channel));
        channel.disconnect();
    }

    // Freezes the server's processes in an open session. The TCP connection stays up but no reply
    // comes, so the stall limit has to end the upload, and the channel must be usable again after
    // a disconnect and a new login.
    void stalledServer()
    {
        SshTransferCommunication channel;
        configure(channel);
        // The session time-out bounds some of the library's waits (opening a channel)
        // but not the SFTP replies; longer than the stall limit, so that the watchdog
        // is what ends the wait here.
        channel.setConnectTimeoutSeconds(30);
        QVERIFY(logIn(channel));
        // One SFTP call first, so that the server's session process exists. The
        // processes of earlier connections may still be on their way out.
        QString folder = remote();
        // The listing itself doesn't matter, so its result is dropped.
        channel.remoteDirectories(folder, false);
        const QList<qint64> serving = m_server.connectionPids();
        int stopped = 0;
        for (const qint64 pid : serving) {
            // kill() fails for a process that has ended in the meantime. That is accepted as long
            // as at least one process was really stopped.
            if (::kill(pid_t(pid), SIGSTOP) == 0)
                ++stopped;
        }
        QVERIFY(stopped > 0);

        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/stall.bin"), pattern(1000, 3)));
        QElapsedTimer timer;
        timer.start();
        const bool uploaded =
            channel.uploadFile(m_local + QStringLiteral("/stall.bin"), remote(), QStringLiteral("stall.bin"));
        const qint64 elapsed = timer.elapsed();
        // The processes must run again before the first check: a failing QVERIFY leaves the
        // function and would leave them stopped. Pids that no longer exist do no harm here, since
        // the result isn't looked at.
        for (const qint64 pid : serving)
            ::kill(pid_t(pid), SIGCONT);
        QVERIFY(!uploaded);
        QCOMPARE(channel.getLastError(),
                 qMakePair(CommunicationError::ConnectionTimeout, QStringLiteral("Transfer stalled.")));
        // The same margins as for the connect time-out: from 1900 ms to just under 6000 ms for a
        // stall limit of 2 seconds. Both lie far below the 30 seconds set above, so the session
        // time-out can't have ended the wait.
        QVERIFY2(elapsed >= kStallSeconds * 1000 - 100, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed < 2 * kStallSeconds * 1000 + 2000, qPrintable(QString::number(elapsed)));

        // The session is dead; after a disconnect a new one works.
        channel.disconnect();
        QVERIFY(logIn(channel));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/stall.bin"), remote(), QStringLiteral("stall.bin")));
        QCOMPARE(TestSupport::readFile(remote() + QStringLiteral("stall.bin")), pattern(1000, 3));
        channel.disconnect();
    }

    // Checks downloads without a session, of a missing file and of a real one, and then compares a
    // remote listing with what Qt sees in the same folder.
    void downloadsAndListing()
    {
        SshTransferCommunication channel;
        configure(channel);
        const QString target = m_local + QStringLiteral("/down.bin");
        QVERIFY(!channel.downloadFile(target, remote(), QStringLiteral("big.bin")));
        QCOMPARE(channel.getLastError(),
                 qMakePair(CommunicationError::ConnectionError, QStringLiteral("Not connected.")));

        QVERIFY(logIn(channel));
        Recorder recorder(&channel);
        QVERIFY(!channel.downloadFile(target, remote(), QStringLiteral("no-such-file")));
        QCOMPARE(channel.getLastError().first, CommunicationError::RemoteReadError);
        // The local file is opened before the remote one turns out to be missing, so a failed
        // download leaves an empty target behind. A caller can't take an existing target as a sign
        // of success.
        QVERIFY(QFileInfo::exists(target));
        QCOMPARE(QFileInfo(target).size(), 0);

        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/up.bin"), pattern(150000, 9)));
        QVERIFY(channel.uploadFile(m_local + QStringLiteral("/up.bin"), remote(), QStringLiteral("up.bin")));
        recorder.events.clear();
        recorder.percents.clear();
        QVERIFY(channel.downloadFile(target, remote(), QStringLiteral("up.bin")));
        QCOMPARE(TestSupport::readFile(target), pattern(150000, 9));
        // Only the last event is compared: the number of progress reports during a download isn't
        // laid down here, but the finish has to come after them.
        QVERIFY(recorder.events.endsWith(QStringLiteral("downloaded up.bin 150000")));
        QCOMPARE(recorder.percents.last(), 100.0);

        QVERIFY(QDir().mkpath(remote() + QStringLiteral("sub")));
        QString folder = remote();
        const QList<FileTransfer::SshFileInfo> entries = channel.remoteDirectories(folder, true);
        // The filter lacks NoDotAndDotDot, so "." and ".." are expected from the channel as well.
        const QStringList expected = QDir(remote()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QStringList names;
        for (const FileTransfer::SshFileInfo &entry : entries) {
            names << entry.fileName;
            QCOMPARE(entry.isDirectory, QFileInfo(remote() + entry.fileName).isDir());
            if (entry.fileName == QLatin1String("up.bin"))
                QCOMPARE(entry.fileSize, quint64(150000));
        }
        // The server is free to list entries in any order, so both lists are sorted before they
        // are compared.
        names.sort();
        QStringList sortedExpected = expected;
        sortedExpected.sort();
        QCOMPARE(names, sortedExpected);
        QVERIFY(names.contains(QStringLiteral("sub")));
        channel.disconnect();
    }

    // The parent of the known hosts path is a plain file, so the server's key can't be stored. The
    // login must then fail even though the password is right, instead of going on with a key that
    // isn't recorded.
    void knownHostsFolderIsAFile()
    {
        const QString blocker = TestSupport::sandboxPath(QStringLiteral("/tmp/quelto/blocker"));
        QVERIFY(TestSupport::writeFile(blocker, "plain file"));
        SshTransferCommunication channel;
        configure(channel, blocker + QStringLiteral("/known_hosts"));
        const int mark = LogCapture::mark();
        QVERIFY(!logIn(channel));
        QCOMPARE(channel.getLastError().first, CommunicationError::KnownHostsError);
        QVERIFY(!channel.isConnected());
        QVERIFY(
            LogCapture::since(mark, QtCriticalMsg).join('\n').contains(QStringLiteral("Error updating known hosts:")));
        QCOMPARE(TestSupport::readFile(blocker), QByteArray("plain file"));
    }

    // Last: the server gets a new host key.
    void changedHostKey()
    {
        QString error;
        // The server now shows another key than the one in m_knownHosts. In contrast to the first
        // connection, an unknown key isn't accepted when an entry for the host exists.
        QVERIFY2(m_server.restart(true, &error), qPrintable(error));
        SshTransferCommunication channel;
        configure(channel);
        const int mark = LogCapture::mark();
        QVERIFY(!logIn(channel));
        QCOMPARE(channel.getLastError().first, CommunicationError::KnownHostsError);
        QCOMPARE(channel.getLastError().second, QStringLiteral("Could not verify the known hosts."));
        QVERIFY(!channel.isConnected());
        // One warning of the channel, naming the host (the other is this test's).
        const QStringList warnings = LogCapture::since(mark, QtWarningMsg).filter(QStringLiteral("host key"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(m_server.host() + QStringLiteral(" (port %1)").arg(m_server.port())),
                 qPrintable(warnings.first()));
    }

    // Searches the log of the whole run for the password, and leaves the search out if the server
    // has none to look for. Stopping the server comes last, after its password has been read.
    void cleanupTestCase()
    {
        if (!m_server.password().isEmpty())
            QVERIFY(LogCapture::containing(m_server.password()).isEmpty());
        m_server.stop();
    }
};

PANEL_TEST_MAIN(TestSshTransferCommunication)
#include "tst_sshtransfercommunication.moc"
