// SFTP upload: the project's channel (SshTransferCommunication: connect, upload of one
// 50 MB file, disconnect; --quick: 2 MB) against OpenSSH's `sftp -b` putting the same
// file to the same test sshd (key log-in), both over loopback directly and through a
// relay that delays every byte by 5 ms each way. The channel writes chunks of 100000
// bytes and waits for the reply to each, so at that delay its floor is one round trip
// per chunk: the third row compares its upload call (without connect) with that floor.
//
// The first row is the whole upload the operator starts with "Upload now" on the file
// transfer page: the controller with its job file, the job bundle of the broker
// (disconnect, connect, the copy of the file with its checks, the upload of the copy,
// disconnect) and the stored time of the last upload, with the file as a protocol of
// the panel folder. The channel's row beside it is the channel alone.
//
//   bench_sftpupload [--quick]
//
// Needs root and unshare for the test sshd, and the sftp client; without them it
// prints that it skipped.

#include "bench/benchcore.h"
#include "bench/delayproxy.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransfercontroller.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"
#include "testing/support/testsupport.h"
#include "tools/sshd-test-server/sshdtestserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDelayMs = 5;

bool writeRandomFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QRandomGenerator random(14);
    std::vector<quint32> block(64 * 1024 / 4);
    for (qint64 left = size; left > 0;) {
        random.fillRange(block.data(), qsizetype(block.size()));
        const qint64 n = qMin<qint64>(left, qint64(block.size() * 4));
        if (file.write(reinterpret_cast<const char *>(block.data()), n) != n)
            return false;
        left -= n;
    }
    return file.flush();
}

struct Setup
{
    SshdTestServer *server = nullptr;
    QString local; // the file to upload
    QString key; // the private key of sftp
    QString knownHosts; // of the project's channel
    qint64 size = 0;
};

bool sameUpload(const Setup &s, const QString &name)
{
    const QFileInfo remote(s.server->uploadFolder() + name);
    return remote.isFile() && remote.size() == s.size;
}

// The name the product gives the upload of the protocol file (its base name + ".txt").
const QString kProductName = QStringLiteral("BS_Protokoll_Bench.txt");

QString productJobFile()
{
    return Platform::panelPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_push_data.json"));
}

// The product's file transfer as Vorla builds it, with the machine-data target stored
// in its job file: the protocols to the test sshd, uploaded only when asked.
struct Product
{
    explicit Product(const Setup &s)
    {
        auto *channel = new FileTransfer::SshTransferCommunication();
        channel->setKnownHostsFile(s.knownHosts);
        FileTransfer::FileTransferConfig target;
        target.uploadType = FileTransfer::UploadType::MachineData;
        target.automaticUpload = false;
        target.remoteUrl = s.server->host();
        target.port = s.server->port();
        target.remotePath = s.server->uploadFolder();
        target.userName = s.server->userName();
        target.password.setPassword(s.server->password());
        target.uploadInterval.setValue(1, Units::TimeUnit::Hours);
        target.shownUnit = Units::TimeUnit::Hours;
        target.uploadData = {FileTransfer::UploadContent::Protocols};
        QFile::remove(productJobFile());
        QDir().mkpath(QFileInfo(productJobFile()).absolutePath());
        stored = FileTransfer::JsonJobFileParser(productJobFile()).write(target);
        controller.reset(new FileTransfer::FileTransferController(
            new FileTransfer::SSHFileTransferEditor(nullptr), new FileTransfer::SSHFileTransferEditor(nullptr),
            new FileTransfer::JsonJobFileParser(productJobFile()),
            new FileTransfer::JsonJobFileParser(
                Platform::panelPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_push_factorydata.json"))),
            new FileTransfer::FileTransferJobFactory(channel), nullptr));
        QObject::connect(controller.data(), &FileTransfer::FileTransferController::fileTransferFinished,
                         [this](FileTransfer::CommunicationError error) {
                             finished = true;
                             result = error;
                         });
    }

    QScopedPointer<FileTransfer::FileTransferController> controller;
    bool stored = false;
    bool finished = false;
    FileTransfer::CommunicationError result = FileTransfer::CommunicationError::NoError;
};

// "Upload now" of the machine data, as the page's key calls it, until the controller
// reports the end; milliseconds, negative on failure.
double productRun(const Setup &s, Product &product, QString *error)
{
    QFile::remove(s.server->uploadFolder() + kProductName);
    product.finished = false;
    QElapsedTimer timer;
    timer.start();
    product.controller->getEditorManager()->uploadNowMachineFileTransferEditorClicked();
    while (!product.finished && timer.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!product.finished || product.result != FileTransfer::CommunicationError::NoError
        || !sameUpload(s, kProductName)) {
        *error = product.finished ? QStringLiteral("the product's upload failed with error %1").arg(int(product.result))
                                  : QStringLiteral("the product's upload did not end");
        return -1;
    }
    return ms;
}

// The project's channel: connect, upload, disconnect; milliseconds, negative on failure.
// *uploadMs: the upload call alone.
double channelRun(const Setup &s, int port, double *uploadMs, QString *error)
{
    const QString name = QStringLiteral("channel.bin");
    QFile::remove(s.server->uploadFolder() + name);
    FileTransfer::SshTransferCommunication channel;
    channel.setKnownHostsFile(s.knownHosts);
    QString host = s.server->host();
    QString user = s.server->userName();
    QString password = s.server->password();
    QElapsedTimer timer;
    timer.start();
    bool ok = channel.connect(host, port, user, password);
    const double connected = double(timer.nsecsElapsed()) / 1e6;
    ok = ok && channel.uploadFile(s.local, s.server->uploadFolder(), name);
    *uploadMs = double(timer.nsecsElapsed()) / 1e6 - connected;
    const QString failure = channel.getLastError().second;
    channel.disconnect();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!ok || !sameUpload(s, name)) {
        *error = QStringLiteral("the channel's upload failed: ") + failure;
        return -1;
    }
    return ms;
}

// OpenSSH's batch client with the same file; milliseconds, negative on failure.
double sftpRun(const Setup &s, int port, QString *error)
{
    const QString name = QStringLiteral("sftp.bin");
    QFile::remove(s.server->uploadFolder() + name);
    QProcess sftp;
    sftp.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    sftp.start(QStringLiteral("sftp"),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-"), QStringLiteral("-i"), s.key,
                QStringLiteral("-P"), QString::number(port), QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
                QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"), QStringLiteral("-o"),
                QStringLiteral("UserKnownHostsFile=/dev/null"), QStringLiteral("-o"),
                QStringLiteral("IdentitiesOnly=yes"), s.server->userName() + QLatin1Char('@') + s.server->host()});
    sftp.write(QStringLiteral("put %1 %2\n").arg(s.local, s.server->uploadFolder() + name).toUtf8());
    sftp.closeWriteChannel();
    if (!sftp.waitForFinished(300000) || sftp.exitStatus() != QProcess::NormalExit || sftp.exitCode() != 0
        || !sameUpload(s, name)) {
        sftp.kill(); // by its own process id
        sftp.waitForFinished(5000);
        *error = QStringLiteral("sftp failed: ") + QString::fromLocal8Bit(sftp.readAll());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

QString seconds(double ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(app.arguments());
    const qint64 size = options.quick ? 2 * 1000 * 1000 : 50 * 1000 * 1000;
    const int runs = options.quick ? 1 : 3;
    const QString mb = QString::number(double(size) / 1e6, 'f', 0);
    const QString name = QStringLiteral("SFTP upload of %1 MB").arg(mb);
    const QString delayedName = QStringLiteral("SFTP upload of %1 MB, %2 ms each way").arg(mb).arg(kDelayMs);

    const QString skip = SshdTestServer::skipReason();
    if (!skip.isEmpty())
        return Bench::skipped(name, skip);
    if (QStandardPaths::findExecutable(QStringLiteral("sftp")).isEmpty())
        return Bench::skipped(name, QStringLiteral("OpenSSH's sftp client is not installed"));

    SshdTestServer server;
    QString error;
    Setup s;
    s.server = &server;
    s.size = size;
    s.key = server.enableKeyLogin(&error);
    if (s.key.isEmpty() || !server.start(&error))
        return Bench::skipped(name, QStringLiteral("the test sshd does not start: ") + error.section('\n', 0, 0));
    // A protocol of the panel folder: the product uploads the protocols it finds there.
    QDir().mkpath(FileTransfer::FilePaths::protocolsPath);
    s.local = FileTransfer::FilePaths::protocolsPath + QStringLiteral("BS_Protokoll_Bench.log");
    s.knownHosts = QDir::tempPath() + QStringLiteral("/known_hosts");
    if (!writeRandomFile(s.local, size))
        return Bench::cannotMeasure(name, QStringLiteral("cannot write the file to upload"));

    Product product(s);
    if (!product.stored)
        return Bench::cannotMeasure(name, QStringLiteral("cannot write the job file ") + productJobFile());

    DelayProxy proxy;
    if (!proxy.start(server.port(), kDelayMs, &error))
        return Bench::cannotMeasure(delayedName, error);

    // One untimed round of each first (host keys pinned, file in the page cache).
    QVector<double> products, ours, theirs, oursDelayed, theirsDelayed, uploadsDelayed;
    for (int run = -1; run < runs; ++run) {
        double upload = 0;
        const double p = productRun(s, product, &error);
        const double a = p < 0 ? -1 : channelRun(s, server.port(), &upload, &error);
        const double b = a < 0 ? -1 : sftpRun(s, server.port(), &error);
        if (p < 0 || a < 0 || b < 0)
            return Bench::cannotMeasure(name, error);
        const double c = channelRun(s, proxy.port(), &upload, &error);
        const double d = c < 0 ? -1 : sftpRun(s, proxy.port(), &error);
        if (c < 0 || d < 0)
            return Bench::cannotMeasure(delayedName, error);
        std::fprintf(
            stderr,
            "run %d: loopback product %.0f, channel %.0f / sftp %.0f ms, delayed %.0f (upload %.0f) / %.0f ms\n", run,
            p, a, b, c, upload, d);
        if (run >= 0) {
            products << p;
            ours << a;
            theirs << b;
            oursDelayed << c;
            theirsDelayed << d;
            uploadsDelayed << upload;
        }
    }
    proxy.stop();
    product.controller.reset();
    server.stop();

    const double productMs = Bench::median(products);
    const double ourMs = Bench::median(ours);
    const double theirMs = Bench::median(theirs);
    Bench::printResult(name, QStringLiteral("Upload now (copy, checks, channel) ") + seconds(productMs),
                       QStringLiteral("sftp -b ") + seconds(theirMs), productMs / theirMs, 1.3);
    Bench::printResult(name, QStringLiteral("channel ") + seconds(ourMs), QStringLiteral("sftp -b ") + seconds(theirMs),
                       ourMs / theirMs, 1.3);
    const double ourDelayedMs = Bench::median(oursDelayed);
    const double theirDelayedMs = Bench::median(theirsDelayed);
    Bench::printResult(delayedName, QStringLiteral("channel ") + seconds(ourDelayedMs),
                       QStringLiteral("sftp -b ") + seconds(theirDelayedMs), ourDelayedMs / theirDelayedMs, -1);
    // The upload call alone against one round trip per chunk of the channel's buffer.
    const double uploadMs = Bench::median(uploadsDelayed);
    const qint64 chunks = (size + FileTransfer::SshTransferCommunication::bufferSize - 1)
        / FileTransfer::SshTransferCommunication::bufferSize;
    const double floorMs = double(chunks) * 2 * kDelayMs;
    Bench::printResult(delayedName, QStringLiteral("channel's upload call ") + seconds(uploadMs),
                       QStringLiteral("%1 round trips ").arg(chunks) + seconds(floorMs), uploadMs / floorMs, -1);
    QFile::remove(s.local);
    QFile::remove(productJobFile());
    return 0;
}
