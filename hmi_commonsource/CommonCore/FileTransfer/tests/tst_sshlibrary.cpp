// The SSH library is opened when the first connect needs it, not with the program.
// A binary of its own: nothing else linked into it may map the library.
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/sshlibrary.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "tools/sshd-test-server/sshdtestserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using FileTransfer::CommunicationError;
using FileTransfer::SshTransferCommunication;

namespace {

// The mappings of this process that belong to the SSH library.
QStringList sshMappings()
{
    return TestSupport::libraryMappings(QStringLiteral("libssh.so"));
}

} // namespace

class TestSshLibrary : public QObject
{
    Q_OBJECT

    SshdTestServer m_server;
    QString m_knownHosts;
    QString m_local;

    void configure(SshTransferCommunication &channel)
    {
        channel.setKnownHostsFile(m_knownHosts);
        channel.setConnectTimeoutSeconds(5);
        channel.setStallTimeoutSeconds(5);
    }

    bool logIn(SshTransferCommunication &channel)
    {
        QString host = m_server.host();
        QString user = m_server.userName();
        QString password = m_server.password();
        return channel.connect(host, m_server.port(), user, password);
    }

private slots:
    void initTestCase()
    {
        LogCapture::install();
        // The program does not map the library before anything asks for it.
        QVERIFY2(sshMappings().isEmpty(), qPrintable(sshMappings().join('\n')));
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_knownHosts = TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts"));
        m_local = TestSupport::sandboxPath(QStringLiteral("/tmp/quelto/local"));
        QVERIFY(QDir().mkpath(m_local));
    }

    // First: the library must not be open yet.
    void libraryNotUsable_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray("libssh-not-installed.so.0")
                                      << QStringLiteral("libssh-not-installed.so.0: cannot open shared object file");
        // A library that is there but has none of the functions.
        QTest::newRow("missing functions") << QByteArray("libm.so.6") << QStringLiteral("undefined symbol: ssh_init");
    }

    void libraryNotUsable()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, reason);
        QVERIFY(FileTransfer::SshLibrary::setFileName(fileName));
        const int mark = LogCapture::mark();
        {
            SshTransferCommunication channel;
            configure(channel);
            QVERIFY(!logIn(channel));
            QCOMPARE(channel.getLastError().first, CommunicationError::InitializationError);
            const QString message = channel.getLastError().second;
            QVERIFY2(message.startsWith(QStringLiteral("Couldn't initialize SSH-session: ")), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
            QVERIFY(!channel.isConnected());

            // What follows a failed connect fails as without a session.
            QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/a.bin"), "abc"));
            QVERIFY(!channel.uploadFile(m_local + QStringLiteral("/a.bin"), m_server.uploadFolder(),
                                        QStringLiteral("a.bin")));
            QCOMPARE(channel.getLastError(),
                     qMakePair(CommunicationError::ConnectionError,
                               QStringLiteral("Not connected while trying to upload.")));
            QString folder = m_server.uploadFolder();
            QVERIFY(channel.remoteDirectories(folder, false).isEmpty());
            channel.disconnect();

            // A second channel fails alike without trying again.
            SshTransferCommunication second;
            configure(second);
            QVERIFY(!logIn(second));
            QCOMPARE(second.getLastError(), qMakePair(CommunicationError::InitializationError, message));
        }
        const QStringList warnings = LogCapture::since(mark, QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(reason), qPrintable(warnings.first()));
        QVERIFY(!QFileInfo::exists(m_server.uploadFolder() + QStringLiteral("a.bin")));
        QVERIFY2(sshMappings().isEmpty(), qPrintable(sshMappings().join('\n')));
    }

    void openedAtFirstConnect()
    {
        QVERIFY(FileTransfer::SshLibrary::setFileName(QByteArray()));
        // As the backend does at start-up: the channel is made, set up and asked.
        auto channel = std::make_unique<SshTransferCommunication>();
        configure(*channel);
        QVERIFY(!channel->isConnected());
        channel->disconnect();
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/b.bin"), "first"));
        QVERIFY(
            !channel->uploadFile(m_local + QStringLiteral("/b.bin"), m_server.uploadFolder(), QStringLiteral("b.bin")));
        QString empty;
        QString user = m_server.userName();
        QString password = m_server.password();
        QVERIFY(!channel->connect(empty, m_server.port(), user, password));
        QVERIFY2(sshMappings().isEmpty(), qPrintable(sshMappings().join('\n')));

        // Another channel that is made but never used ends without touching the library.
        auto unused = std::make_unique<SshTransferCommunication>();

        QVERIFY2(logIn(*channel), qPrintable(channel->getLastError().second));
        QVERIFY(!sshMappings().isEmpty());
        QVERIFY(channel->isConnected());
        unused.reset();
        QVERIFY(
            channel->uploadFile(m_local + QStringLiteral("/b.bin"), m_server.uploadFolder(), QStringLiteral("b.bin")));
        QCOMPARE(TestSupport::readFile(m_server.uploadFolder() + QStringLiteral("b.bin")), QByteArray("first"));
        channel->disconnect();
        channel.reset();

        // The library stays open; a new channel works as the first did.
        QVERIFY(!FileTransfer::SshLibrary::setFileName(QByteArray("libssh-not-installed.so.0")));
        SshTransferCommunication next;
        configure(next);
        QVERIFY2(logIn(next), qPrintable(next.getLastError().second));
        QVERIFY(TestSupport::writeFile(m_local + QStringLiteral("/c.bin"), "second"));
        QVERIFY(next.uploadFile(m_local + QStringLiteral("/c.bin"), m_server.uploadFolder(), QStringLiteral("c.bin")));
        QCOMPARE(TestSupport::readFile(m_server.uploadFolder() + QStringLiteral("c.bin")), QByteArray("second"));
        next.disconnect();
    }

    void cleanupTestCase() { m_server.stop(); }
};

PANEL_TEST_MAIN(TestSshLibrary)
#include "tst_sshlibrary.moc"
