/*
 * Follows an upload target from assignEntity through broker, jobs and channel to the one report at
 * its end. The whole bundle runs before assignEntity returns, so calls, files and reports can be
 * compared right after it. Most cases use the scripted channel and compare its exact calls; the
 * last three talk to a real sshd and are skipped where it cannot run. The content folders lie in a
 * sandbox and are emptied before each test function, and the log is captured from the start, so
 * that it can be searched for passwords.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransferbroker.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/filetransferdoubles.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "tools/sshd-test-server/sshdtestserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

using namespace FileTransfer;
using Doubles::ScriptedChannel;

namespace {

// Creates missing parent folders, so names with a subfolder work too. A short write counts as
// failure, and the file is closed on return.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails without
// a separate check.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empties the three content folders of the sandbox.
void clearContentFolders()
{
    // removeRecursively takes the folder itself away as well, so it has to be made again.
    for (const QString &folder : {FilePaths::protocolsPath, FilePaths::alarmsPath, FilePaths::maintenancePath}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

// The comment serves as a mark by which a test recognises its own target in the report, and the
// password is distinctive enough to be searched for in the log.
FileTransferConfig target(const QString &remotePath, QList<UploadContent> contents)
{
    FileTransferConfig config;
    config.uploadType = UploadType::MachineData;
    config.remoteUrl = QStringLiteral("sftp.example");
    config.port = 2222;
    config.userName = QStringLiteral("anna");
    config.password.setPassword(QStringLiteral("pw-of-anna"));
    config.remotePath = remotePath;
    config.uploadData = std::move(contents);
    config.userComment = QStringLiteral("nightly");
    return config;
}

// An adapter over a scripted channel; reports are recorded with the moment they came.
struct Fixture
{
    // Channel and broker have to be declared before the adapter, because members are initialized
    // in this order and the adapter's initializer uses both pointers. They are kept here to look
    // into the objects and to emit the broker's signal.
    ScriptedChannel *channel = new ScriptedChannel;
    FileTransferBroker *broker = new FileTransferBroker;
    BrokerAdapter adapter {new FileTransferJobFactory(channel), broker};
    QList<QPair<FileTransferConfig, CommunicationError>> reports;

    Fixture()
    {
        // The lambda holds the address of this fixture, so a fixture has to stay where it was
        // built.
        QObject::connect(&adapter, &BrokerAdapter::entityExecuted,
                         [this](const FileTransferConfig &config, CommunicationError error) {
                             reports.append(qMakePair(config, error));
                         });
    }

    QStringList uploadedNames() const
    {
        QStringList names;
        for (const ScriptedChannel::Upload &upload : channel->uploads)
            names << upload.remotePath + upload.remoteFile;
        // Sorted because the order in which a folder's files are taken is not part of what the
        // tests demand.
        names.sort();
        return names;
    }
};

// The real channel, counting the files of the temporary folder at every upload.
class CountingChannel : public SshTransferCommunication
{
public:
    // The baseline names the files that were in the temporary folder beforehand, so that files of
    // other programs are not counted.
    explicit CountingChannel(QStringList baseline)
        : m_baseline(std::move(baseline))
    { }
    bool uploadFile(const QString &localPath, const QString &remotePath, const QString &remoteFile) override
    {
        // Hidden files are included, so a copy whose name starts with a dot would be counted too.
        QStringList present = QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : qAsConst(m_baseline))
            present.removeAll(name);
        // Counted before the real upload begins, when the copy about to be sent has to exist: the
        // expected number is 1, not 0.
        counts << present.size();
        return SshTransferCommunication::uploadFile(localPath, remotePath, remoteFile);
    }
    QList<int> counts;

private:
    QStringList m_baseline;
};

} // namespace

class TestBrokerAdapter : public QObject
{
    Q_OBJECT

    SshdTestServer m_server;
    QString m_serverSkip;

private slots:
    void initTestCase()
    {
        // Installed first, so a later search for a password covers the log of all tests.
        LogCapture::install();
        registerCommunicationErrorType();
        // Guards the deletion in clearContentFolders: the folders must lie inside the sandbox.
        // This function runs before the first init(), and when it fails Qt Test runs no test
        // function, so nothing outside would be emptied.
        QVERIFY(FilePaths::protocolsPath.startsWith(TestSupport::sandboxRoot()));
        QCOMPARE(FilePaths::protocolsPath, TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Log/")));
        QCOMPARE(FilePaths::alarmsPath, TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Alarms/")));
        QCOMPARE(FilePaths::maintenancePath, TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/")));
    }

    // Runs before each test function and each data row, so no test sees the files of an earlier
    // one.
    void init() { clearContentFolders(); }

    void bundleWithoutContents()
    {
        Fixture f;
        f.adapter.assignEntity(target(QStringLiteral("/up"), {}));
        // The frame of a bundle: a disconnect before the connect, even though nothing was
        // connected, and one at the end. It is run even when there is nothing to upload.
        QCOMPARE(f.channel->calls, (QStringList {"disconnect", "connect sftp.example:2222 anna", "disconnect"}));
        // Reported before assignEntity returned, with the target as handed over.
        QCOMPARE(f.reports.size(), 1);
        QCOMPARE(f.reports.at(0).second, CommunicationError::NoError);
        QCOMPARE(f.reports.at(0).first.userComment, QStringLiteral("nightly"));
        QCOMPARE(f.reports.at(0).first.uploadType, UploadType::MachineData);
    }

    // Both rows expect the same remote path, so the slash has to be added only where it is
    // missing.
    void maintenance_data()
    {
        QTest::addColumn<QString>("remotePath");
        QTest::newRow("without final slash") << "/up";
        QTest::newRow("with final slash") << "/up/";
    }

    void maintenance()
    {
        QFETCH(QString, remotePath);
        // The line ends with CR LF to show that the bytes go up unchanged.
        QVERIFY(writeBytes(FilePaths::maintenancePath + "Wartung_Ist.log", "Kette 1200 h\r\n"));
        // A second file in the same folder, which the maintenance content must leave alone.
        QVERIFY(writeBytes(FilePaths::maintenancePath + "Wartung_Soll.log", "not taken\n"));
        Fixture f;
        f.adapter.assignEntity(target(remotePath, {UploadContent::Maintenance}));
        // The remote name gets the ending .txt in place of .log.
        QCOMPARE(
            f.channel->calls,
            (QStringList {"disconnect", "connect sftp.example:2222 anna", "upload /up/Wartung_Ist.txt", "disconnect"}));
        QCOMPARE(f.channel->uploads.at(0).bytes, QByteArray("Kette 1200 h\r\n"));
        QCOMPARE(f.reports.size(), 1);
        QCOMPARE(f.reports.at(0).second, CommunicationError::NoError);
    }

    void filesTaken()
    {
        const QString log = FilePaths::protocolsPath;
        // The first four names are to be taken. Each of the others misses one condition: the
        // prefix, the .log ending, being visible, or lying directly in the folder.
        for (const char *name :
             {"BS_Protokoll_Gesamt.log", "BS_Protokoll_anna.log", "BS_Protokoll_j.doe.log", "BS_Protokoll_j.smith.log",
              "Protokoll.log", "BS_Protokoll_x.txt", ".BS_Protokoll_hidden.log", "sub/BS_Protokoll_sub.log"})
            QVERIFY(writeBytes(log + name, QByteArray(name)));
        // A folder whose name fits the pattern must not be taken for a file.
        QVERIFY(QDir().mkpath(log + "BS_Protokoll_folder.log"));
        QVERIFY(writeBytes(FilePaths::alarmsPath + "2024-3.log", "alarm\n"));
        // Fits the ending but has no dash, which the alarm files need.
        QVERIFY(writeBytes(FilePaths::alarmsPath + "alarms.log", "no dash\n"));

        Fixture f;
        // Protocols is listed twice, and a repeated content is uploaded again: 4 + 4 protocols and
        // 1 alarm file make 9 uploads.
        f.adapter.assignEntity(target(QStringLiteral("/up/"),
                                      {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Protocols}));
        QStringList protocols {"/up/BS_Protokoll_Gesamt.txt", "/up/BS_Protokoll_anna.txt", "/up/BS_Protokoll_j.doe.txt",
                               "/up/BS_Protokoll_j.smith.txt"};
        QStringList expected = protocols + protocols + QStringList {"/up/2024-3.txt"};
        expected.sort();
        QCOMPARE(f.uploadedNames(), expected);
        for (const ScriptedChannel::Upload &upload : f.channel->uploads) {
            // Only the last ending is cut off, so "BS_Protokoll_j.doe.txt" leads back to
            // "BS_Protokoll_j.doe.log". Cutting at the first dot would turn both names beginning
            // with "BS_Protokoll_j." into the same one.
            const QString name = QFileInfo(upload.remoteFile).completeBaseName() + ".log";
            const QString source = (name == "2024-3.log" ? FilePaths::alarmsPath : log) + name;
            QCOMPARE(upload.bytes, readAll(source));
        }
        QCOMPARE(f.channel->calls.first(), QStringLiteral("disconnect"));
        QCOMPARE(f.channel->calls.last(), QStringLiteral("disconnect"));
        QCOMPARE(f.reports.size(), 1);
        QCOMPARE(f.reports.at(0).second, CommunicationError::NoError);
    }

    void contentsWithoutFiles()
    {
        Fixture f;
        // Limits the search to the lines logged by this test.
        const int mark = LogCapture::mark();
        // Three contents that yield no file, each in its own way: the backup logs a debug line, 9
        // is no enumerator and logs a critical one, and the alarm folder is empty. None of them
        // keeps the bundle from connecting and being reported.
        f.adapter.assignEntity(
            target(QStringLiteral("/up"), {UploadContent::CompleteBackup, UploadContent(9), UploadContent::Alarms}));
        QCOMPARE(f.channel->calls, (QStringList {"disconnect", "connect sftp.example:2222 anna", "disconnect"}));
        QCOMPARE(LogCapture::since(mark, QtDebugMsg).filter("Implementation needed (future feature)").size(), 1);
        const QStringList critical = LogCapture::since(mark, QtCriticalMsg);
        QCOMPARE(critical.filter("Unknown type:").size(), 1);
        QCOMPARE(f.reports.size(), 1);
    }

    void failedUpload()
    {
        QVERIFY(writeBytes(FilePaths::maintenancePath + "Wartung_Ist.log", "x\n"));
        Fixture f;
        // Has to be set before assignEntity, which runs the bundle at once.
        f.channel->failConnect = qMakePair(CommunicationError::InvalidUsernamePassword, QStringLiteral("denied"));
        f.adapter.assignEntity(target(QStringLiteral("/up"), {UploadContent::Maintenance}));
        // The failed bundle ends at once: no upload, no closing disconnect.
        QCOMPARE(f.channel->calls, (QStringList {"disconnect", "connect sftp.example:2222 anna"}));
        QCOMPARE(f.reports.size(), 1);
        // The channel's error code reaches the report unchanged.
        QCOMPARE(f.reports.at(0).second, CommunicationError::InvalidUsernamePassword);
        QVERIFY(LogCapture::containing(QStringLiteral("pw-of-anna")).isEmpty());
    }

    void endReports()
    {
        Fixture f;
        const int mark = LogCapture::mark();
        // Emitted directly on the broker to reach cases a normal run does not produce. A null
        // identifier is refused with a log line and gives no report.
        emit f.broker->jobBundleFinished(CommunicationError::NoError, QUuid());
        QCOMPARE(LogCapture::since(mark, QtCriticalMsg),
                 QStringList {"Invalid identifier received from file transfer broker."});
        QVERIFY(f.reports.isEmpty());

        // A valid identifier that belongs to no assigned target is still reported, with the error
        // as given and a default-constructed target.
        emit f.broker->jobBundleFinished(CommunicationError::ConnectionError, QUuid::createUuid());
        QCOMPARE(f.reports.size(), 1);
        QCOMPARE(f.reports.at(0).second, CommunicationError::ConnectionError);
        QCOMPARE(f.reports.at(0).first.uploadType, UploadType::Undefined);
        QVERIFY(f.reports.at(0).first.remoteUrl.isEmpty());
        QCOMPARE(f.reports.at(0).first.port, FileTransferConfig().port);
    }

    void missingDependencies()
    {
        BrokerAdapter adapter(nullptr, nullptr);
        QSignalSpy executed(&adapter, &BrokerAdapter::entityExecuted);
        const int mark = LogCapture::mark();
        adapter.assignEntity(target(QStringLiteral("/up"), {}));
        // The two values stand for the two null pointers. Comparing the whole list also shows that
        // no other critical line is logged.
        QCOMPARE(LogCapture::since(mark, QtCriticalMsg), QStringList {"Invalid dependencies: false false"});
        QCOMPARE(executed.count(), 0);
    }

    // A three-file upload against a real sshd: each file is copied, uploaded and its
    // copy removed before the next one is copied.
    void oneTemporaryCopyAtATime()
    {
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(writeBytes(FilePaths::protocolsPath + "BS_Protokoll_Gesamt.log", QByteArray(40000, 'g')));
        QVERIFY(writeBytes(FilePaths::protocolsPath + "BS_Protokoll_Anna.log", "Anna\n"));
        QVERIFY(writeBytes(FilePaths::maintenancePath + "Wartung_Ist.log", "3;1000;0;100.0;0.0\n"));

        // Taken after the server has started and the files are written, but before the first copy
        // is made, so only the copies of this upload are counted.
        const QStringList baseline = QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
        auto *channel = new CountingChannel(baseline);
        channel->setKnownHostsFile(
            TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts")));
        // Short limits, so a server that does not answer fails the test soon instead of holding up
        // the run.
        channel->setConnectTimeoutSeconds(5);
        channel->setStallTimeoutSeconds(5);
        // Declared outside the block, so the list outlives the adapter whose lambda refers to it.
        QList<CommunicationError> reports;
        {
            BrokerAdapter adapter(new FileTransferJobFactory(channel), new FileTransferBroker);
            QObject::connect(&adapter, &BrokerAdapter::entityExecuted,
                             [&reports](const FileTransferConfig &, CommunicationError code) { reports << code; });
            FileTransferConfig config =
                target(m_server.uploadFolder(), {UploadContent::Protocols, UploadContent::Maintenance});
            config.remoteUrl = m_server.host();
            config.port = m_server.port();
            config.userName = m_server.userName();
            config.password.setPassword(m_server.password());
            adapter.assignEntity(config);
            QCOMPARE(reports, QList<CommunicationError> {CommunicationError::NoError});
            // Two protocols and one maintenance file make three uploads, each seeing just its own
            // copy. Copying everything first would give 3, 3, 3, and keeping the copies until the
            // end 1, 2, 3.
            QCOMPARE(channel->counts, (QList<int> {1, 1, 1}));
            // Before the bundle goes, the last copy is gone already.
            QStringList present = QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
            for (const QString &name : baseline)
                present.removeAll(name);
            // Checked while the adapter still exists, so its destruction cannot be what removed
            // the last copy.
            QVERIFY2(present.isEmpty(), qPrintable(present.join(' ')));
        }
        // entryList sorts by name, so the expected list is in that order and not in the order of
        // upload.
        QCOMPARE(QDir(m_server.uploadFolder()).entryList(QDir::Files),
                 (QStringList {"BS_Protokoll_Anna.txt", "BS_Protokoll_Gesamt.txt", "Wartung_Ist.txt"}));
        QCOMPARE(readAll(m_server.uploadFolder() + "BS_Protokoll_Gesamt.txt"), QByteArray(40000, 'g'));
        // The upload folder is not among those emptied by init(), and the tests after this one
        // compare its complete listing.
        for (const QString &name : QDir(m_server.uploadFolder()).entryList(QDir::Files))
            QVERIFY(QFile::remove(m_server.uploadFolder() + name));
        m_server.printLogIfFailed();
    }

    // Adapter, broker, factory and the SSH channel against a real sshd.
    void endToEnd()
    {
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));

        // The contents differ on purpose: plain lines, a last line without line end, CR LF ends
        // and a block of 150000 bytes. Each has to arrive byte for byte.
        const QMap<QString, QByteArray> fixtures {
            {FilePaths::protocolsPath + "BS_Protokoll_Gesamt.log", "2024-03-01 Start\n2024-03-01 Stop\n"},
            {FilePaths::protocolsPath + "BS_Protokoll_j.doe.log", "cut off by a power c"},
            {FilePaths::alarmsPath + "2024-3.log", "A100\r\nA200\r\n"},
            {FilePaths::maintenancePath + "Wartung_Ist.log", QByteArray(150000, 'w')},
        };
        for (auto it = fixtures.cbegin(); it != fixtures.cend(); ++it)
            QVERIFY(writeBytes(it.key(), it.value()));

        // Each call builds its own channel and adapter, so the second run cannot profit from the
        // connection of the first. The reports go to the caller's list because the adapter is gone
        // when the lambda returns.
        auto run = [this](const QString &password, QList<QPair<FileTransferConfig, CommunicationError>> *reports) {
            auto *channel = new SshTransferCommunication;
            channel->setKnownHostsFile(
                TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts")));
            channel->setConnectTimeoutSeconds(5);
            channel->setStallTimeoutSeconds(5);
            BrokerAdapter adapter(new FileTransferJobFactory(channel), new FileTransferBroker);
            QObject::connect(&adapter, &BrokerAdapter::entityExecuted,
                             [reports](const FileTransferConfig &config, CommunicationError reported) {
                                 reports->append(qMakePair(config, reported));
                             });
            FileTransferConfig config = target(
                m_server.uploadFolder(), {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Maintenance});
            config.remoteUrl = m_server.host();
            config.port = m_server.port();
            config.userName = m_server.userName();
            config.password.setPassword(password);
            adapter.assignEntity(config);
        };

        QList<QPair<FileTransferConfig, CommunicationError>> reports;
        run(m_server.password(), &reports);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).second, CommunicationError::NoError);
        // The report carries the target as assigned, with all three contents.
        QCOMPARE(reports.at(0).first.uploadData.size(), 3);
        QStringList remote = QDir(m_server.uploadFolder()).entryList(QDir::Files);
        QCOMPARE(remote,
                 (QStringList {"2024-3.txt", "BS_Protokoll_Gesamt.txt", "BS_Protokoll_j.doe.txt", "Wartung_Ist.txt"}));
        // The remote name is derived from the local one by swapping the last ending, as in
        // "2024-3.log" to "2024-3.txt".
        for (auto it = fixtures.cbegin(); it != fixtures.cend(); ++it)
            QCOMPARE(readAll(m_server.uploadFolder() + QFileInfo(it.key()).completeBaseName() + ".txt"), it.value());
        // The temporary copies are gone with their jobs.
        QVERIFY(QDir(QDir::tempPath()).entryList(QDir::Files).filter(QStringLiteral("qt_temp")).isEmpty());

        // Emptied before the second run, so that the empty listing after it proves that nothing
        // went up.
        for (const QString &name : remote)
            QVERIFY(QFile::remove(m_server.uploadFolder() + name));
        reports.clear();
        // The content files are still in place, so only the refused login can keep them from being
        // uploaded.
        run(QStringLiteral("wrong-password"), &reports);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).second, CommunicationError::InvalidUsernamePassword);
        QVERIFY(QDir(m_server.uploadFolder()).entryList(QDir::Files).isEmpty());
        // Neither the accepted nor the refused password may appear in the log of the whole run.
        QVERIFY(LogCapture::containing(m_server.password()).isEmpty());
        QVERIFY(LogCapture::containing(QStringLiteral("wrong-password")).isEmpty());
        m_server.printLogIfFailed();
    }

    // A protocol whose file name is Latin-1 (not UTF-8) against a real sshd: the others
    // go up, nothing goes up under a changed name, and the bundle ends with a local
    // read error whose log line names the file.
    void latinOneNameIsReported()
    {
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(writeBytes(FilePaths::protocolsPath + "BS_Protokoll_Gesamt.log", "2024-03-01 Start\n"));
        // The name is put together as raw bytes, and the file is made with POSIX calls: a lone
        // 0xFC is not valid UTF-8, so a QString would not bring this name to the disk reliably.
        const QByteArray latinName = QFile::encodeName(FilePaths::protocolsPath) + "BS_Protokoll_M\xFCller.log";
        const int fd = ::open(latinName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "by M\xFCller\n", 11), ssize_t(11));
        ::close(fd);

        auto *channel = new SshTransferCommunication;
        channel->setKnownHostsFile(
            TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts")));
        channel->setConnectTimeoutSeconds(5);
        channel->setStallTimeoutSeconds(5);
        BrokerAdapter adapter(new FileTransferJobFactory(channel), new FileTransferBroker);
        QList<CommunicationError> reports;
        QObject::connect(&adapter, &BrokerAdapter::entityExecuted,
                         [&reports](const FileTransferConfig &, CommunicationError reported) { reports << reported; });
        FileTransferConfig config = target(m_server.uploadFolder(), {UploadContent::Protocols});
        config.remoteUrl = m_server.host();
        config.port = m_server.port();
        config.userName = m_server.userName();
        config.password.setPassword(m_server.password());
        adapter.assignEntity(config);

        // One unreadable name decides the result of the whole bundle, although the other protocol
        // was uploaded.
        QCOMPARE(reports, QList<CommunicationError> {CommunicationError::LocalReadError});
        // Hidden files are listed too, so an upload under any altered name would show.
        QCOMPARE(QDir(m_server.uploadFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {"BS_Protokoll_Gesamt.txt"});
        QCOMPARE(readAll(m_server.uploadFolder() + "BS_Protokoll_Gesamt.txt"), QByteArray("2024-03-01 Start\n"));
        // The log shows the byte as the four characters \xFC; the doubled backslash in the literal
        // stands for a single one.
        QVERIFY(!LogCapture::containing(QStringLiteral("BS_Protokoll_M\\xFCller.log")).isEmpty());
        // The file itself stays as it was.
        QVERIFY(::access(latinName.constData(), F_OK) == 0);
        m_server.printLogIfFailed();
    }
};

PANEL_TEST_MAIN(TestBrokerAdapter)
#include "tst_brokeradapter.moc"
