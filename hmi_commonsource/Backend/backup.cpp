/*
 * Packs a machine's data folder and its core dumps into one archive and puts it on the most
 * recently inserted USB stick. creatBackup drives the run: checks, temporary folder, space test on
 * the stick, core files, machine archive, final archive, copy. An ErrorCode other than NoError
 * ends the run and is kept for getErrorMessage. The steps share state: m_tmpDirectory is set
 * before anything is packed, and m_collectedCoreDumpDir, set once the core files are copied,
 * steers what the packers of the machine archive leave out and which folder is deleted at the end.
 */
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/filesystemrestore.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kNoCoreDumpsFile[] = "NoCoreDumpsFound.txt";
const char kNoCoreDumpsText[] = "There were no core dumps found on the sd card";

QString tmpBackupPath()
{
    return Platform::panelPath(QStringLiteral("/tmp/Backup"));
}

Backup::TmpSpaceReader &tmpSpaceReader()
{
    static Backup::TmpSpaceReader reader;
    return reader;
}

HMI::CHelper::CopyStep &stickCopyStep()
{
    static HMI::CHelper::CopyStep step;
    return step;
}

// The copy of the final archive: large reads and writes, and the written bytes handed
// to the stick's writeback as the copy goes on, so that the sync at its end (made by
// replaceFile) finds little left to write.
bool copyToStick(QFile &source, QFile &temporary)
{
    constexpr qint64 kBuffer = qint64(4) * 1024 * 1024;
    std::unique_ptr<char[]> buffer(new char[kBuffer]);
    const int in = source.handle();
    const int out = temporary.handle();
    // A file that is not open has the handle -1. The flush empties QFile's own buffer first,
    // because the loop writes past it straight to the descriptor, and bytes flushed later would
    // land behind the copied ones.
    if (in < 0 || out < 0 || !temporary.flush())
        return false;
    // Serves only as the offset for sync_file_range, since write follows the descriptor's own
    // position. The two agree only when the temporary file is handed over at position 0. After
    // blocks of 4 MiB, 4 MiB and 1 MiB it stands at 9 MiB.
    off_t written = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.get(), size_t(kBuffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // write may take fewer bytes than asked, so the rest is offered again from buffer + done.
        // A result of 0 counts as a failure, as it could otherwise repeat without end.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.get() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
        ::sync_file_range(out, written, n, SYNC_FILE_RANGE_WRITE);
        written += n;
    }
}

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Removes what a folder holds (or what lies at its path) and creates it anew, empty.
bool makeEmptyFolder(const QString &path, bool withParents)
{
    // exists() follows links and answers false for a link whose target is gone, hence the second
    // test: such a link would still occupy the path and make the creation fail.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        Platform::removeTree(path);
    // mkdir fails when the folder is still there, but mkpath reports success for an existing one.
    // The emptiness test, with hidden and system entries included, therefore catches a removal
    // that left something behind. Without withParents the parent folder has to exist.
    const bool made = withParents ? QDir().mkpath(path) : QDir().mkdir(path);
    return made && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

const QString Backup::m_alternativeBackupPath = Platform::panelPath(QStringLiteral("/home/quelto/Backup"));

Backup::Backup(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)
    : QObject(parent)
    , m_usbManager(usbManagement)
{ }

Backup::~Backup() = default;

// ---- settings and results -----------------------------------------------------------

void Backup::setSizingFactor(double factor)
{
    // Written as a negated comparison so that NaN, for which > is false, is refused too. Exactly
    // 1.0 is also refused, and the previous factor stays in force.
    if (!(factor > 1.0)) {
        qCCritical(lcBackup) << "Invalid sizing factor" << factor;
        return;
    }
    m_sizingFactor = factor;
}

double Backup::getBackupSize() const
{
    return double(m_backupSize) / 1024 / 1024;
}

QString Backup::getErrorMessage() const
{
    switch (m_errorCode) {
    case NoError:
        return tr("Backup is done successfully") + Language::dot;
    case DirectoryNotFound:
        return tr("DirectoryNotFound") + Language::dot;
    case USBNotFound:
        return tr("USBNotFound") + Language::dot;
    case NotEnoughSpace:
        return tr("NotEnoughSpace") + QStringLiteral(" (") + tr("USB") + QStringLiteral(")") + Language::dot
            + tr("Required") + Language::colonSpace + tr("%1 MB").arg(m_requiredSpaceMB) + Language::dot;
    case CreatingTmpBackupFailed:
        return tr("CreatingTmpBackupFailed") + Language::dot;
    case CopyDataToUsbFailed:
        return tr("CopyDataToUsbFailed") + Language::dot;
    case FileSystemIsCorrupt:
        return tr("FileSystemIsCorrupt") + Language::dotSpace + tr("BackupFailed") + Language::dot;
    }
    return tr("UnknownError") + Language::dotSpace + tr("BackupFailed") + Language::dot;
}

QString Backup::machineArchiveBaseName(const QDateTime &when)
{
    QString number = Config::Configuration::getValues().value(QStringLiteral("MaschinenNr"));
    // Dots would cut the name short later: createFinalZip and createFinalTar build theirs from
    // baseName(), which ends at the first dot. "12.345" becomes "12_345"; left as it was, a full
    // archive would be called "MachineBackup_12_FullBackup.zip".
    number.replace(QLatin1Char('.'), QLatin1Char('_'));
    // The number comes from a file: it names one file in the stick's root, never a path.
    number = Platform::fileNameComponent(number);
    return QStringLiteral("MachineBackup_") + number + QLatin1Char('_')
        + when.toString(QStringLiteral("yyyy_MM_dd_hhmmss")) + QLatin1Char('_')
        + HMI::HmiUtil::getInstalledMachineName();
}

// ---- test hooks -----------------------------------------------------------------------

Backup::TmpSpace Backup::readTmpSpace()
{
    if (tmpSpaceReader())
        return tmpSpaceReader()();
    TmpSpace space;
    // The total is filled in only when the Backup folder already exists under /tmp; otherwise it
    // keeps the default of TmpSpace. getTmpDirectory holds back a reserve only for a total of 0 or
    // more.
    space.availableBytes = QStorageInfo(Platform::panelPath(QStringLiteral("/tmp"))).bytesAvailable();
    const QString tmpBackup = tmpBackupPath();
    if (QFileInfo::exists(tmpBackup))
        space.totalBytes = QStorageInfo(tmpBackup).bytesTotal();
    return space;
}

void Backup::setTmpSpaceReader(TmpSpaceReader reader)
{
    tmpSpaceReader() = std::move(reader);
}

void Backup::setStickCopyStep(HMI::CHelper::CopyStep step)
{
    stickCopyStep() = std::move(step);
}

// ---- the whole backup -----------------------------------------------------------------

Backup::ErrorCode Backup::creatBackup(const QString &sourceDir, const QString &coreDumpDir)
{
    m_backupSize = -1;
    m_requiredSpaceMB = -1;
    m_machineBackupFileName.clear();
    m_collectedCoreDumpDir.clear();

    auto finish = [this](ErrorCode code) {
        m_errorCode = code;
        return code;
    };

    if (!QFileInfo(sourceDir).isDir())
        return finish(DirectoryNotFound);
    if (!checkFileSystem())
        return finish(FileSystemIsCorrupt);

    // getDirectorySize adds to size, so it has to start at 0. Twice the sum is asked for, as the
    // temporary folder can hold the machine archive and the full archive that wraps it at the same
    // time: 300 MB of data ask for 600 MB.
    qint64 size = 0;
    getDirectorySize(sourceDir, size);
    m_tmpDirectory = getTmpDirectory(2 * size);

    // The stick is tested before any packing, so that a missing or full one ends the run early. It
    // is unmounted again afterwards; copyFinalArchive looks up and mounts the latest stick anew.
    ErrorCode code = usbHasEnoughSpace(size);
    if (code != NoError)
        return finish(code);

    HMI::CHelper::logVersions();

    qCDebug(lcBackup) << "moveCoreDumpBackup";
    // Has to run before the machine archive is made: it either sets m_collectedCoreDumpDir, by
    // which the packers leave the core-dump folder out of that archive, or writes a note into
    // sourceDir, which must be there when the folder is packed.
    code = moveCoreDumpBackup(coreDumpDir, sourceDir);
    if (code != NoError) {
        m_machineBackupFileName.clear();
        return finish(code);
    }

    qCDebug(lcBackup) << "makeMachineBackup";
    QString path;
    code = makeMachineBackup(sourceDir, m_encrypted, path);
    if (code != NoError) {
        removeTmpDirectory();
        return finish(code);
    }
    m_machineBackupFileName = QFileInfo(path).fileName();

    const QString archiveFolder = QFileInfo(path).absolutePath();
    // The tar form is taken when the machine archive itself exceeds what the zip library supports,
    // or when m_finalBackupMethode is TAR, as moveCoreDumpBackup sets it for an oversized core
    // file. Both create functions expect the bare file name, which they compare with the entries
    // of the folder.
    if (!ZipManager::fileSizeIsSupported(path) || m_finalBackupMethode == TAR) {
        qCDebug(lcBackup) << "createFinalTar";
        code = createFinalTar(archiveFolder, m_backupSize, m_machineBackupFileName);
    } else {
        qCDebug(lcBackup) << "createFinalZip";
        code = createFinalZip(archiveFolder, m_backupSize, m_machineBackupFileName);
    }
    if (code != NoError) {
        removeTmpDirectory();
        return finish(code);
    }

    qCDebug(lcBackup) << "create zip/tar succesfull";
    removeTmpDirectory();
    ::sync();
    // copyFinalArchive left the full target path in the name; only the file name is kept, as the
    // stick has been unmounted by now.
    m_machineBackupFileName = QFileInfo(m_machineBackupFileName).fileName();

    // The core files are on the stick now; until this point their folder stayed whole.
    if (!m_collectedCoreDumpDir.isEmpty()) {
        qCDebug(lcBackup).noquote() << QStringLiteral("Remove directory ") + m_collectedCoreDumpDir
                + QStringLiteral(" ( ") + coreDumpDir + QStringLiteral(" )");
        if (!Platform::removeTree(m_collectedCoreDumpDir))
            qCWarning(lcBackup) << "Core-dump folder not removed completely:" << m_collectedCoreDumpDir;
        ::sync();
    }
    qCDebug(lcBackup) << "Backup succeeded: Backup was created -- " << m_machineBackupFileName;
    return finish(NoError);
}

void Backup::removeTmpDirectory()
{
    qCDebug(lcBackup) << "Removing tmp Dir" << m_tmpDirectory;
    if (!m_tmpDirectory.isEmpty())
        Platform::removeTree(m_tmpDirectory);
}

// ---- the steps ------------------------------------------------------------------------

bool Backup::checkFileSystem()
{
    HMI::FileSystemRestore restore;
    if (!restore.isCorrupted())
        return true;
    qCDebug(lcBackup) << "File system check: the write test failed, repairing";
    const bool repaired = restore.repair();
    qCDebug(lcBackup) << "File system repair finished, disk writable:" << repaired;
    return repaired;
}

void Backup::getDirectorySize(const QString &dir, qint64 &size)
{
    QSet<QString> walking;
    addDirectorySize(dir, size, walking);
}

void Backup::addDirectorySize(const QString &dir, qint64 &size, QSet<QString> &walking)
{
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // folder adds nothing. walking holds only the folders on the way down to the current one,
    // which is enough to notice a link that leads back to one of its parents.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    if (canonical.isEmpty())
        return;
    walking.insert(canonical);
    const QDir folder(dir);
    // A link to a file counts with the size of its target.
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files)
        size += file.size();
    const QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &sub : folders) {
        const QString target = sub.canonicalFilePath();
        if (target.isEmpty())
            continue;
        if (walking.contains(target)) {
            qCWarning(lcBackup).noquote()
                << QStringLiteral("Folder link not counted, it leads back into the folder being "
                                  "counted: ")
                    + sub.absoluteFilePath();
            continue;
        }
        addDirectorySize(sub.absoluteFilePath(), size, walking);
    }
    // Taken out again on the way back, so that a second link to the same folder elsewhere is
    // counted once more instead of being mistaken for a loop.
    walking.remove(canonical);
}

QString Backup::getTmpDirectory(qint64 requiredBytes)
{
    const TmpSpace space = readTmpSpace();
    qint64 usable = space.availableBytes;
    // Part of the total is held in reserve. With a share of 0.8, a total of 1000 MB and 500 MB
    // available, 200 MB are held back and 300 MB are usable. The result can be negative, which
    // then counts as too little.
    if (space.totalBytes >= 0)
        usable = qint64(double(space.availableBytes) - (1.0 - m_tmpUsableShare) * double(space.totalBytes));
    qCInfo(lcBackup) << "Size of tmp avialable:" << usable;
    qCInfo(lcBackup) << "Size of targetData:" << requiredBytes;

    if (usable < requiredBytes) {
        qCInfo(lcBackup).noquote() << QStringLiteral("Creating temporary backup on %1 due to limited size on /tmp/")
                                          .arg(m_alternativeBackupPath);
        if (!makeEmptyFolder(m_alternativeBackupPath, false))
            qCCritical(lcBackup) << "Failed to create temporary dir" << m_alternativeBackupPath;
        ::sync();
        return m_alternativeBackupPath;
    }

    qCInfo(lcBackup) << "Creating temporary backup on /tmp/";
    // Whatever an earlier run left there must not go into this backup.
    QString tmpBackup = tmpBackupPath();
    if (!makeEmptyFolder(tmpBackup, true))
        qCCritical(lcBackup) << "Failed to create temporary dir" << tmpBackup;
    return tmpBackup;
}

Backup::ErrorCode Backup::usbHasEnoughSpace(qint64 sourceBytes)
{
    QString mountPath;
    ExternalStorage::usbStorageDevice device;
    if (!mountLatestUSB(mountPath, device)) {
        qCCritical(lcBackup) << "Backup failed: USB not found before temporary backup was created";
        return USBNotFound;
    }
    // The need is the unpacked source size times the factor: 1000 MB with a factor of 1.5 need
    // 1500 MB. The free megabytes are turned into bytes for the comparison, and m_requiredSpaceMB
    // keeps the need, rounded down, for the error text.
    const double freeMB = m_usbManager->avialableSpaceMB(device);
    const double needed = double(sourceBytes) * m_sizingFactor;
    if (needed > double(qint64(freeMB * 1024 * 1024))) {
        qCCritical(lcBackup) << "Backup failed: Not enough space on USB avialable";
        m_requiredSpaceMB = qint64(needed / 1024 / 1024);
        m_usbManager->unmountUSB(device);
        return NotEnoughSpace;
    }
    m_usbManager->unmountUSB(device);
    return NoError;
}

bool Backup::mountLatestUSB(QString &mountPath, ExternalStorage::usbStorageDevice &device)
{
    mountPath.clear();
    // When this method returns true, m_usbManager is not null, which is why the callers use it
    // without a test. device is filled in even when mounting fails, but stays untouched when there
    // is no manager or no stick.
    if (!m_usbManager)
        return false;
    const int index = m_usbManager->getIndexOfLastInsertUSB();
    if (index < 0)
        return false;
    const ExternalStorage::usbStorageDevice record = m_usbManager->getUsbStorageDeviceFromList(index);
    const bool mounted = m_usbManager->mount(record);
    mountPath = record.getMountPath();
    device.setLabel(record.getLabel());
    device.setDevPath(record.getDevPath());
    device.setMountPath(record.getMountPath());
    return mounted;
}

// Copies the core files into the temporary folder, where the machine archive will join them, and
// leaves the originals in place. These extra files are what makes the create functions build a
// full archive instead of sending the machine archive alone. An empty or missing core-dump folder
// is not an error.
Backup::ErrorCode Backup::moveCoreDumpBackup(const QString &coreDumpDir, const QString &sourceDir)
{
    m_collectedCoreDumpDir.clear();
    QFileInfoList files;
    if (!coreDumpDir.isEmpty() && QFileInfo(coreDumpDir).isDir())
        files = QDir(coreDumpDir).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);

    if (!files.isEmpty()) {
        const QDir tmp(m_tmpDirectory);
        for (const QFileInfo &file : qAsConst(files)) {
            const QString target = tmp.absoluteFilePath(file.fileName());
            // QFile::copy refuses to overwrite, so a file of the same name has to go first.
            QFile::remove(target);
            qCDebug(lcBackup) << "Copying core file" << file.absoluteFilePath() << "to" << target;
            if (!QFile::copy(file.absoluteFilePath(), target)) {
                qCCritical(lcBackup) << "Backup failed: core file couldn't be copied:" << file.absoluteFilePath()
                                     << "to" << target;
                return CreatingTmpBackupFailed;
            }
            qCDebug(lcBackup) << "Core file copied:" << target;
            if (!ZipManager::fileSizeIsSupported(target))
                m_finalBackupMethode = TAR;
        }
        // The folder itself stays until the backup is on the stick.
        m_collectedCoreDumpDir = absoluteClean(coreDumpDir);
        ::sync();
        return NoError;
    }

    // The note goes into the source folder and so travels inside the machine archive; in the
    // temporary folder it would force a full archive. m_collectedCoreDumpDir stays empty on this
    // path, so no core-dump folder is excluded or removed.
    const QString note = QDir(sourceDir).absoluteFilePath(QString::fromLatin1(kNoCoreDumpsFile));
    if (!Platform::writeTextFileAtomic(note, QString::fromLatin1(kNoCoreDumpsText))) {
        qCDebug(lcBackup) << "Couldn't open " << note;
        return CreatingTmpBackupFailed;
    }
    ::sync();
    return NoError;
}

Backup::ErrorCode Backup::makeMachineBackup(const QString &sourceDir, bool encrypt, QString &archivePath)
{
    // Carries the bare base name down to the packers, which add the extension and turn it into an
    // absolute path. creatBackup takes both the folder and the file name from it, so it is to be
    // used only together with NoError.
    archivePath = machineArchiveBaseName(Platform::currentLocalDateTime());
    if (!QFileInfo(sourceDir).isDir()) {
        qCCritical(lcBackup) << "Backup failed: Source directory not found. Path:" << sourceDir;
        return DirectoryNotFound;
    }
    const ErrorCode code = compressContent(sourceDir, archivePath, m_machineBackupMethode, encrypt);
    ::sync();
    return code;
}

Backup::ErrorCode Backup::compressContent(const QString &sourceDir, QString &archivePath, PackingMethod method,
                                          bool encrypt)
{
    bool made = false;
    if (method == ZIP) {
        // The zip is a first attempt: when a file is too large, ZipDirectory fails or an exception
        // is caught, the same source goes into a tar. With the method TAR there is no second
        // attempt.
        made = creatBackupZIP(sourceDir, m_tmpDirectory, archivePath, encrypt);
        if (!made)
            made = creatBackupTAR(sourceDir, m_tmpDirectory, archivePath);
    } else {
        made = creatBackupTAR(sourceDir, m_tmpDirectory, archivePath);
    }
    if (!made) {
        qCCritical(lcBackup) << "Backup failed: Temporary backup couldn't be created -- " << m_tmpDirectory;
        return CreatingTmpBackupFailed;
    }
    return NoError;
}

QStringList Backup::zipExclusions() const
{
    QStringList excluded {QStringLiteral("/Backup/"), QStringLiteral(".REC")};
    if (!m_collectedCoreDumpDir.isEmpty())
        excluded << m_collectedCoreDumpDir + QLatin1Char('/');
    return excluded;
}

bool Backup::creatBackupZIP(const QString &sourceDir, const QString &targetDir, QString &name, bool encrypt)
{
    try {
        if (!directoryMatchesZipLimitations(sourceDir)) {
            qCWarning(lcBackup) << "File sizes within " << sourceDir << "are beyond the capablities of the ZipLibrary";
            return false;
        }
        if (!name.endsWith(QLatin1String(".zip")))
            name += QStringLiteral(".zip");
        QString path = QDir(targetDir).absoluteFilePath(name);
        qCDebug(lcBackup) << "Creating Zip" << sourceDir << path;
        qCDebug(lcBackup) << "targetDir exists " << QFileInfo(targetDir).isDir();
        qCDebug(lcBackup) << "sourceDir exists" << QFileInfo(sourceDir).isDir();

        if (!ZipManager::ZipDirectory(sourceDir, path, ZipManager::Overwrite, true, zipExclusions())) {
            qCDebug(lcBackup) << "Creating Zip failed";
            // No half-written archive may travel beside the fallback.
            QFile::remove(path);
            return false;
        }
        ::sync();

        if (encrypt) {
            qCDebug(lcBackup) << "Encrypting zip";
            // Cuts off the four characters of ".zip", which the name is sure to end with here:
            // X.zip becomes X.bin. The zip is removed once the .bin is complete, because with both
            // in the folder createFinalZip would wrap them into a full archive instead of copying
            // the one.
            const QString binPath = path.left(path.size() - 4) + QStringLiteral(".bin");
            qCDebug(lcBackup) << binPath;
            const bool enciphered = Encryption::encryptFile(path, binPath, Encryption::XOR);
            qCDebug(lcBackup) << "Encrypting zip finished:" << enciphered;
            if (enciphered) {
                QFile::remove(path);
                path = binPath;
            } else {
                // The plain zip stays and is the machine archive.
                qCCritical(lcBackup) << "Encryption failed";
            }
        }
        name = QFileInfo(path).absoluteFilePath();
        qCDebug(lcBackup) << "Creating Zip succeeded";
        return true;
    } catch (const std::exception &e) {
        qCCritical(lcBackup) << "Exception:" << e.what();
        return false;
    }
}

QString Backup::pathBelowRoot(const QString &path, QString &root) const
{
    // tar stores names as given; on the panel the root is "/" and the names begin
    // with "home/quelto/" or "tmp/Backup/".
    const QString absolute = absoluteClean(path);
    root = Platform::panelRoot().isEmpty() ? QStringLiteral("/") : absoluteClean(Platform::panelRoot());
    QString relative = QDir(root).relativeFilePath(absolute);
    // A path outside the panel root comes out with a leading ".." and is taken from "/" instead.
    // With the root /srv/panel, /srv/panel/home/quelto gives home/quelto, while /data/x first
    // gives ../../data/x and then data/x below "/".
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative)) {
        root = QStringLiteral("/");
        relative = absolute.mid(1);
    }
    return relative.isEmpty() ? QStringLiteral(".") : relative;
}

bool Backup::creatBackupTAR(const QString &sourceDir, const QString &targetDir, QString &name)
{
    if (!name.endsWith(QLatin1String(".tar")))
        name += QStringLiteral(".tar");
    name = QDir(targetDir).absoluteFilePath(name);

    QString root;
    const QString member = pathBelowRoot(sourceDir, root);
    QStringList arguments {QStringLiteral("--exclude=*.REC")};
    if (!m_collectedCoreDumpDir.isEmpty()) {
        QString coreRoot;
        const QString coreMember = pathBelowRoot(m_collectedCoreDumpDir, coreRoot);
        // tar compares the pattern with member names, which are relative to root. A core-dump
        // folder that resolved to another root would be named from a different starting point and
        // might match the wrong folder, so no pattern is added for it.
        if (coreRoot == root)
            arguments << QStringLiteral("--exclude=") + coreMember;
    }
    // -C makes tar change to root before it reads member, so the stored names are relative. The
    // archive's own name is absolute and does not depend on that change.
    arguments << QStringLiteral("-cvf") << name << QStringLiteral("-C") << root << member;

    // The listing of -v is of no use here and can be long.
    Platform::ProcessOptions options;
    options.discardStandardOutput = true;
    qCDebug(lcBackup) << "Running tar" << arguments;
    const Platform::ProcessResult result = Platform::runProcess(QStringLiteral("tar"), arguments, options);
    ::sync();
    if (result.succeeded()) {
        qCDebug(lcBackup) << "Creating Tar succeeded";
        return true;
    }
    qCDebug(lcBackup) << "Creating Tar failed" << result.exitCode << result.errorText << result.standardError;
    return false;
}

bool Backup::directoryMatchesZipLimitations(const QString &dir)
{
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // Links to folders are not entered, so a link back to a parent cannot cause endless
        // recursion. The first entry beyond the limit ends the whole search.
        const bool folder = entry.isDir() && !entry.isSymLink();
        // The collected core-dump folder does not go into the machine archive.
        if (folder && !m_collectedCoreDumpDir.isEmpty()
            && absoluteClean(entry.absoluteFilePath()) == m_collectedCoreDumpDir)
            continue;
        if (!ZipManager::fileSizeIsSupported(entry.absoluteFilePath()))
            return false;
        if (folder && !directoryMatchesZipLimitations(entry.absoluteFilePath()))
            return false;
    }
    return true;
}

Backup::ErrorCode Backup::createFinalZip(const QString &tmpDir, qint64 &size, QString &name)
{
    qCDebug(lcBackup) << "createFinalZip";
    const QFileInfoList files = QDir(tmpDir).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString finalPath;
    // A lone machine archive is copied as it is, be it zip, bin or tar. With core files beside it,
    // X.zip and the rest go into X_FullBackup.zip; the new name matters because this archive is
    // created in the same folder with Overwrite and would otherwise replace X.zip.
    if (files.size() == 1 && files.first().fileName() == name) {
        finalPath = files.first().absoluteFilePath();
    } else {
        name = QFileInfo(name).baseName() + QStringLiteral("_FullBackup.zip");
        finalPath = QDir(tmpDir).absoluteFilePath(name);
        qCDebug(lcBackup) << "createFinalZip _FullBackup " << finalPath;
        if (!ZipManager::ZipDirectory(QDir(tmpDir).absolutePath(), finalPath, ZipManager::Overwrite, true)) {
            qCCritical(lcBackup) << "Backup failed: couldn't create zip backup of " << tmpDir;
            return CreatingTmpBackupFailed;
        }
        qCDebug(lcBackup) << "createFinalZip finished";
    }
    return copyFinalArchive(finalPath, name, size, false, tmpDir);
}

Backup::ErrorCode Backup::createFinalTar(const QString &tmpDir, qint64 &size, QString &name)
{
    qCDebug(lcBackup) << "make tar backup";
    const QFileInfoList files = QDir(tmpDir).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString finalPath;
    // An oversized X.zip without core files is copied as it stands, not wrapped in a tar. With
    // core files, X.zip and the rest go into X.tar, while a machine archive X.tar goes into
    // X_FullBackup.tar.
    if (files.size() == 1 && files.first().fileName() == name) {
        finalPath = files.first().absoluteFilePath();
    } else {
        const QString base = QFileInfo(name).baseName();
        // A machine archive that is a tar itself would otherwise be overwritten by the
        // tar that is to hold it.
        name = name.endsWith(QLatin1String(".tar")) ? base + QStringLiteral("_FullBackup.tar")
                                                    : base + QStringLiteral(".tar");
        QString tarPath = name;
        const QString folder = QDir(tmpDir).absolutePath();
        if (!creatBackupTAR(folder, folder, tarPath)) {
            qCCritical(lcBackup) << "Backup failed: couldn't create tar backup of " << tmpDir;
            return CreatingTmpBackupFailed;
        }
        finalPath = tarPath;
    }
    return copyFinalArchive(finalPath, name, size, true, tmpDir);
}

Backup::ErrorCode Backup::copyFinalArchive(const QString &finalPath, QString &name, qint64 &size, bool tarForm,
                                           const QString &tmpDir)
{
    qCDebug(lcBackup) << "mountLatestUSB";
    QString mountPath;
    ExternalStorage::usbStorageDevice device;
    if (!mountLatestUSB(mountPath, device)) {
        qCCritical(lcBackup) << "Backup failed: USB not found before temporary backup was created";
        return USBNotFound;
    }
    // An empty mount path must not go on: a QDir of an empty string means the current directory,
    // and the archive would land there instead of on the stick. The mount itself has succeeded at
    // this point, so it is undone first.
    if (mountPath.isEmpty()) {
        qCCritical(lcBackup) << "Backup failed: USB not found before temporary backup was created";
        m_usbManager->unmountUSB(device);
        return USBNotFound;
    }

    qCDebug(lcBackup) << "copy";
    const QString target = QDir(mountPath).absoluteFilePath(QFileInfo(name).fileName());
    if (QFileInfo::exists(target))
        qCDebug(lcBackup) << "Overriding" << target;
    const qint64 bytes = QFileInfo(finalPath).size();
    qCDebug(lcBackup) << "Copying" << finalPath << "to" << target << "bytes:" << bytes;
    // A same-named file on the stick is replaced only by a complete copy.
    const HMI::CHelper::CopyStep copy = stickCopyStep() ? stickCopyStep() : HMI::CHelper::CopyStep(copyToStick);
    if (!HMI::CHelper::replaceFile(finalPath, target, copy)) {
        m_usbManager->unmountUSB(device);
        qCCritical(lcBackup).noquote() << (tarForm ? QStringLiteral("Backup failed: Failed to copy ")
                                                   : QStringLiteral("Backup failed: Copying "))
                + finalPath + QStringLiteral(" to ") + target
                                       << "( size in bytes:" << bytes << ")";
        return CopyDataToUsbFailed;
    }
    qCDebug(lcBackup) << "Copy finished" << target;
    ::sync();

    if (tarForm) {
        qCDebug(lcBackup) << "Remove directory" << tmpDir;
        Platform::removeTree(tmpDir);
        ::sync();
    }
    qCDebug(lcBackup) << "ZipDirectory finished";
    // The tar form has just removed tmpDir with finalPath in it, so the size is read from the
    // stick, which must happen before the unmount. The zip form still has its local file.
    size = QFileInfo(tarForm ? target : finalPath).size();
    m_usbManager->unmountUSB(device);
    name = target;
    return NoError;
}
