// Machine backup: Backup::creatBackup of a generated home folder (200 MB in large,
// middle-sized and small files; --quick: 4 MB) onto a stick folder. Floor: `tar -cf`
// of the same tree onto the same folder in the same run, followed by a sync, since
// the bytes are only on a stick once they are written out (the backup syncs too).
// Backups and tars alternate; the ratio is the median of each backup over the tar
// beside it, which keeps the load of a shared machine out of it as far as it goes.
// A second row shows the cipher pass alone: Encryption::encryptFile of a zip of the
// same size against a plain copy of its bytes with an fsync.
//
//   bench_backup [--quick]

#include "bench/benchcore.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/backup.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Tree
{
    int bigFiles;
    qint64 bigSize;
    int middleFiles;
    qint64 middleSize;
    int smallFiles;
    qint64 smallSize;

    qint64 bytes() const { return bigFiles * bigSize + middleFiles * middleSize + smallFiles * smallSize; }
};

// 200 MB: 8 x 12 MB, 400 x 200 KB, 3000 x 8 KB (about 96, 80 and 24 MB).
const Tree kFull {8, 12 * 1000 * 1000, 400, 200 * 1000, 3000, 8 * 1000};
const Tree kQuick {4, 512 * 1000, 100, 16 * 1000, 200, 2 * 1000};

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString stickPath()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1");
}

bool writeRandomFile(const QString &path, qint64 size, QRandomGenerator &random)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<quint32> block(64 * 1024 / 4);
    qint64 left = size;
    while (left > 0) {
        random.fillRange(block.data(), qsizetype(block.size()));
        const qint64 n = qMin<qint64>(left, qint64(block.size() * 4));
        if (file.write(reinterpret_cast<const char *>(block.data()), n) != n)
            return false;
        left -= n;
    }
    return file.flush();
}

// The home folder as the machine has it: the configuration with the number, the log
// folder, the class folder and the generated data in nested folders.
QString makeHome(const Tree &tree)
{
    QDir(home()).removeRecursively();
    QRandomGenerator random(92);
    auto put = [&](const QString &relative, qint64 size) {
        return writeRandomFile(home() + QLatin1Char('/') + relative, size, random);
    };
    QFile config(home() + QStringLiteral("/P_Vorla_17/Configuration.ini"));
    QDir().mkpath(home() + QStringLiteral("/P_Vorla_17/Log"));
    if (!config.open(QIODevice::WriteOnly) || config.write("MaschinenNr=1234.5\n") < 0)
        return QStringLiteral("cannot write the configuration");
    config.close();
    if (!put(QStringLiteral("Vorla/Vorla"), 4096))
        return QStringLiteral("cannot write the class folder");
    for (int i = 0; i < tree.bigFiles; ++i) {
        if (!put(QStringLiteral("P_Vorla_17/Programs/big%1.dat").arg(i), tree.bigSize))
            return QStringLiteral("cannot write the tree");
    }
    for (int i = 0; i < tree.middleFiles; ++i) {
        if (!put(QStringLiteral("P_Vorla_17/Data/d%1/file%2.csv").arg(i % 20).arg(i), tree.middleSize))
            return QStringLiteral("cannot write the tree");
    }
    for (int i = 0; i < tree.smallFiles; ++i) {
        if (!put(QStringLiteral("P_Vorla_17/Log/l%1/s%2/log%3.txt").arg(i % 10).arg(i % 7).arg(i), tree.smallSize))
            return QStringLiteral("cannot write the tree");
    }
    Config::Configuration::Read(home() + QStringLiteral("/P_Vorla_17/Configuration.ini"));
    Config::ConfigurationBase::strTESTLAUF_DIR = home() + QStringLiteral("/P_Vorla_17/Log/");
    return QString();
}

void emptyStick()
{
    QDir(stickPath()).removeRecursively();
    QDir().mkpath(stickPath());
    ::sync();
}

// One backup onto the stick, in milliseconds; negative when it failed.
double backupRun(QString *error)
{
    emptyStick();
    FakeUsbManagement usb;
    usb.addStick(QStringLiteral("STICK"), QStringLiteral("/dev/sda1"), stickPath() + QLatin1Char('/'));
    usb.freeSpaceMB = 1e9;
    Backup backup(&usb);
    QElapsedTimer timer;
    timer.start();
    const Backup::ErrorCode code = backup.creatBackup(
        Config::Configuration::m_strDISK_APL, Config::ConfigurationBase::strTESTLAUF_DIR + QStringLiteral("CoreDumps"));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (code != Backup::NoError || !backup.getMachineBackupFileName().endsWith(QLatin1String(".bin"))) {
        *error = QStringLiteral("the backup failed: ") + backup.getErrorMessage();
        return -1;
    }
    return ms;
}

// tar of the same tree onto the stick and a sync, in milliseconds.
double tarRun(QString *error)
{
    emptyStick();
    QElapsedTimer timer;
    timer.start();
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-cf"), stickPath() + QStringLiteral("/home.tar"), QStringLiteral("-C"),
               TestSupport::sandboxPath("/home"), QStringLiteral("quelto")});
    if (!tar.waitForFinished(600000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        *error = QStringLiteral("tar failed: ") + QString::fromLocal8Bit(tar.readAllStandardError());
        return -1;
    }
    ::sync();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A plain copy of the bytes with the buffer size of cp and an fsync, in milliseconds.
double copyRun(const QString &source, const QString &target)
{
    QFile::remove(target);
    QElapsedTimer timer;
    timer.start();
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buffer(128 * 1024);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = ::write(out, buffer.data(), size_t(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

double cipherRun(const QString &source, const QString &target)
{
    QFile::remove(target);
    QElapsedTimer timer;
    timer.start();
    if (!Encryption::encryptFile(source, target, Encryption::XOR))
        return -1;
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
    const Tree tree = options.quick ? kQuick : kFull;
    const QString name = QStringLiteral("machine backup of %1 MB").arg(double(tree.bytes()) / 1e6, 0, 'f', 0);
    const QString cipherName = QStringLiteral("XOR cipher of a %1 MB zip").arg(double(tree.bytes()) / 1e6, 0, 'f', 0);

    // The backup's log goes to standard error, which bench/run keeps apart.
    if (!Encryption::setKeyMaterial(QByteArrayLiteral("K3yForBenchmark1"), QByteArrayLiteral("IvForBenchmark-2")))
        return Bench::cannotMeasure(name, QStringLiteral("the cipher keys are refused"));
    if (Config::Configuration::m_strDISK_APL != home())
        return Bench::cannotMeasure(name, QStringLiteral("the home folder is not the sandbox's"));

    QString error = makeHome(tree);
    if (!error.isEmpty())
        return Bench::cannotMeasure(name, error);
    ::sync();

    // One untimed round of each first: both then find the tree in the page cache.
    // The machine is shared: each backup is compared with the tar next to it, and the
    // ratio is the median of those pairs.
    const int runs = options.quick ? 1 : 7;
    QVector<double> ours, floor, ratios;
    for (int run = -1; run < runs; ++run) {
        const double a = backupRun(&error);
        if (a < 0)
            return Bench::cannotMeasure(name, error);
        const double b = tarRun(&error);
        if (b < 0)
            return Bench::cannotMeasure(name, error);
        if (run >= 0) {
            ours << a;
            floor << b;
            ratios << a / b;
        }
        std::fprintf(stderr, "run %d: backup %.0f ms, tar + sync %.0f ms\n", run, a, b);
    }
    const double ourMs = Bench::median(ours);
    const double floorMs = Bench::median(floor);
    Bench::printResult(name, QStringLiteral("creatBackup ") + seconds(ourMs),
                       QStringLiteral("tar -cf + sync ") + seconds(floorMs), Bench::median(ratios), 2.5);

    // The cipher pass alone, on a zip of the tree as the backup makes it.
    emptyStick();
    const QString zip = stickPath() + QStringLiteral("/home.zip");
    if (!ZipManager::ZipDirectory(home(), zip, ZipManager::Overwrite, true))
        return Bench::cannotMeasure(cipherName, QStringLiteral("cannot zip the tree"));
    ::sync();
    QVector<double> cipher, copy, cipherRatios;
    for (int run = -1; run < runs; ++run) {
        const double a = cipherRun(zip, stickPath() + QStringLiteral("/home.bin"));
        const double b = copyRun(zip, stickPath() + QStringLiteral("/home.copy"));
        if (a < 0 || b < 0)
            return Bench::cannotMeasure(cipherName, QStringLiteral("the cipher or the copy failed"));
        QFile::remove(stickPath() + QStringLiteral("/home.bin"));
        QFile::remove(stickPath() + QStringLiteral("/home.copy"));
        ::sync();
        if (run >= 0) {
            cipher << a;
            copy << b;
            cipherRatios << a / b;
        }
    }
    const double cipherMs = Bench::median(cipher);
    const double copyMs = Bench::median(copy);
    Bench::printResult(cipherName, QStringLiteral("encryptFile ") + seconds(cipherMs),
                       QStringLiteral("copy + fsync ") + seconds(copyMs), Bench::median(cipherRatios), -1);
    QDir(home()).removeRecursively();
    emptyStick();
    return 0;
}
