/*
 * Restores a machine backup (.zip, encrypted .bin or .tar) into the home folder. The file is
 * copied into a working folder, decrypted or taken out of a wrapper archive where needed, and
 * judged by its listing and its versions file. Then the old entries are set aside while the new
 * ones are extracted into a staging folder, checked and moved into place. A differing machine type
 * can pause this: m_backupFile then names the archive and the lock stays held until the operator's
 * answer continues or cancels the restore. Results travel back as an ErrorCode, after a pause
 * through restoreCompleted.
 */
#include "hmi_commonsource/Backend/restorebackup.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Common/tarheaders.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>
#include <QTextStream>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTar = QStringLiteral("tar");
// Has two path parts, which is the number that "--strip-components=2" removes when this member is
// extracted; the two must change together.
const QString kHomeMember = QStringLiteral("home/quelto");
const QString kHomePrefix = QStringLiteral("home/quelto/");
const int kListingTimeoutMs = 30000;
const int kContinuationDelayMs = 100;

// Kept as a local static, so it exists from its first use, however early a program sets it, and is
// shared by the instances of the class. The two functions below work the same way.
CRestoreBackup::InstalledMachineTypeName &installedNameFunction()
{
    static CRestoreBackup::InstalledMachineTypeName function;
    return function;
}

CRestoreBackup::FreeSpaceReader &freeSpaceReader()
{
    static CRestoreBackup::FreeSpaceReader reader;
    return reader;
}

CRestoreBackup::StopForTest &stopForTest()
{
    static CRestoreBackup::StopForTest stop;
    return stop;
}

// Answers false while no hook is set. When the hook answers true, replaceHome returns at that
// point without rolling back, which leaves the disk as an interrupted restore would.
bool stopsAt(CRestoreBackup::StopPoint point)
{
    return stopForTest() && stopForTest()(point);
}

// The program folders that the start script starts: each program of the panel has
// its own folder at the top of the home folder.
const QStringList kProgramFolders {QStringLiteral("Vorla"), QStringLiteral("Saw"), QStringLiteral("Milling"),
                                   QStringLiteral("Dorvin"), QStringLiteral("Pelmar")};

// A regular file of the given size, not a link (lstat).
bool isRegularFileOfSize(const QString &path, qint64 size)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A negative size accepts any size: the checks after an extraction pass -1 to ask just for a
    // regular file.
    return size < 0 || qint64(info.st_size) == size;
}

// What "tar --exclude=Update --exclude=*.REC" leaves out: a name with a part that is
// "Update" or ends in ".REC".
bool excludedFromTar(const QString &name)
{
    // Compares whole parts: "Vorla/Update/a.txt" is left out, "Vorla/Updates/a.txt" is kept. This
    // has to agree with the options given to tar, or the expected tree would hold files that tar
    // did not write.
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("Update") || part.endsWith(QLatin1String(".REC")))
            return true;
    }
    return false;
}

// A member a TAR machine archive may hold: the home folder itself or below it.
bool isInHomeFolder(QString name)
{
    // Brings "./home/quelto/" to "home/quelto" before comparing. "home" alone passes because an
    // archive may list the parent folder too; "home/quelto2" fails, since the prefix ends in a
    // slash.
    while (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name == QLatin1String("home") || name == kHomeMember || name.startsWith(kHomePrefix);
}

qint64 readFreeSpace(const QString &path)
{
    if (freeSpaceReader())
        return freeSpaceReader()(path);
    QStorageInfo storage(path);
    storage.refresh();
    // Storage that cannot be read counts as full, so a restore that needs space is refused rather
    // than begun.
    return storage.isValid() ? storage.bytesAvailable() : 0;
}

void logEichung(QString text)
{
    HMI::CLogMessage::LogEichung(text);
}

// tarToo is set for a TAR wrapper, whose inner archive may itself be a .tar; the ZIP path handles
// .bin and .zip inside, so a .tar is not counted there.
bool endsWithArchiveSuffix(const QString &name, bool tarToo)
{
    return name.endsWith(QLatin1String(".zip")) || name.endsWith(QLatin1String(".bin"))
        || (tarToo && name.endsWith(QLatin1String(".tar")));
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

// The working path ends in a slash because file names are appended to it directly. The start
// script has to stay the first required file: inPlaceEntries takes it by position.
CRestoreBackup::CRestoreBackup(QObject *parent)
    : QObject(parent)
    , m_tempRecoveryPath(Platform::panelPath(QStringLiteral("/home/quelto/RecoverBackup")) + QLatin1Char('/'))
    , m_requiredFiles {QStringLiteral("start-app.sh"),
                       QStringLiteral("codesys/data/PlcLogic/Application/Application.app")}
    , m_targetDir(Platform::panelPath(QStringLiteral("/home/quelto")))
{ }

CRestoreBackup::~CRestoreBackup()
{
    // The working folder of a restore that runs elsewhere stays.
    Platform::RestoreLock lock;
    // A restore of this object that still waits for an answer holds m_lock, and its folder may go.
    // Otherwise the folder is removed only if the lock can be had, which shows that no other
    // restore is using it.
    if ((m_lock && m_lock->isLocked()) || lock.tryLock())
        HMI::HmiUtil::removeTree(m_tempRecoveryPath);
}

// The path must end in a slash, and the folder should hold nothing else: it is deleted with its
// contents at the start and at the end of a restore.
void CRestoreBackup::setTempRecoveryPath(QString path)
{
    m_tempRecoveryPath = path;
}

void CRestoreBackup::setTargetDir(const QString &dir)
{
    m_targetDir = dir;
}

void CRestoreBackup::setMachineTypeComparison(MachineTypeComparison comparison)
{
    m_machineTypeComparison = comparison;
}

void CRestoreBackup::setInstalledMachineTypeName(InstalledMachineTypeName function)
{
    installedNameFunction() = std::move(function);
}

void CRestoreBackup::setFreeSpaceReader(FreeSpaceReader reader)
{
    freeSpaceReader() = std::move(reader);
}

void CRestoreBackup::setStopForTest(StopForTest stop)
{
    stopForTest() = std::move(stop);
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// to a code without a text; such a code would get the general text at the end.
QString CRestoreBackup::getErrorMessage(ErrorCode code) const
{
    switch (code) {
    case NoError:
        return tr("Restore is done successfully") + Language::dot;
    case BackupFileDoesNotExist:
        return tr("BackupFileDoesNotExist") + Language::dotSpace + tr("BackupFailed") + Language::dot;
    case DirectoryNotFound:
        return tr("DirectoryNotFound") + Language::dot;
    case InvalidBackupFile:
        return tr("InvalidBackupFile") + Language::dot;
    case CopyToTempError:
        return tr("CopyToTempError") + Language::dot;
    case DecryptionFailed:
        return tr("DecryptionFailed") + Language::dot;
    case UncompressFailed:
        return tr("UncompressFailed") + Language::dot;
    case ApplicationIncompatible:
        return tr("ApplicationIncompatible") + Language::dot;
    case InCompatibleImageVersion:
        return tr("InCompatibleImageVersion") + Language::dot;
    case InCompatibleMachineType:
        return tr("InCompatibleMachineType") + Language::dot;
    case RestoreInProgress:
        return tr("RestoreInProgress") + Language::dot;
    case RestoreCancelled:
        return tr("RestoreCancelled") + Language::dot;
    case AnotherRestoreRunning:
        return tr("AnotherRestoreRunning") + Language::dot;
    }
    return tr("UnknownError") + Language::dot + tr("RestoreFailed") + Language::dot;
}

// ---------------------------------------------------------------------------
// The restore

CRestoreBackup::ErrorCode CRestoreBackup::restoreBackup(const QString &file)
{
    // A waiting restore keeps its copy in the working folder until it is answered.
    if (!m_backupFile.isEmpty()) {
        // The waiting restore is not disturbed: its archive and its lock stay as they are.
        qCWarning(lcRestore) << "A restore waits for the operator's answer; refused:" << file;
        return RestoreInProgress;
    }
    m_backupFile.clear();

    // Both tests come before the lock and the working folder, so these returns have nothing to
    // undo.
    if (!QFileInfo(file).isFile())
        return BackupFileDoesNotExist;
    if (!QFileInfo(m_targetDir).isDir())
        return DirectoryNotFound;

    // One restore at a time, from here to its end (the operator's question included).
    m_lock = std::make_unique<Platform::RestoreLock>();
    // Has to be held before the working folder is emptied below, as another restore may have its
    // archive there.
    if (!m_lock->tryLock()) {
        qCWarning(lcRestore).noquote() << QStringLiteral("Restore from %1 refused: %2").arg(file, m_lock->errorText());
        m_lock.reset();
        return AnotherRestoreRunning;
    }

    logEichung(QStringLiteral("Restoring from backup file %1").arg(file));

    // Clears what an earlier run left. QFile::copy does not overwrite, so a leftover file of the
    // same name would make the copy fail.
    HMI::HmiUtil::removeTree(m_tempRecoveryPath);

    const QString copy = moveBackupFileToTempPath(file);
    if (copy.trimmed().isEmpty()) {
        m_lock.reset();
        return CopyToTempError;
    }

    // The suffix alone selects the path, and case counts: "backup.ZIP" matches none of the tests
    // and stays InvalidBackupFile.
    ErrorCode result = InvalidBackupFile;
    if (copy.endsWith(QLatin1String(".bin")) || copy.endsWith(QLatin1String(".zip")))
        result = restoreBackupZipFile(copy);
    else if (copy.endsWith(QLatin1String(".tar")))
        result = restoreBackupTarFile(copy);

    // RestoreInProgress means that the operator has been asked. The archive and the lock must then
    // outlive this call; the handling of the answer does the cleanup instead.
    if (result != RestoreInProgress)
        restoreCleanup();
    return result;
}

QString CRestoreBackup::moveBackupFileToTempPath(const QString &file)
{
    if (!QDir().mkpath(m_tempRecoveryPath))
        return QString();
    QString target = m_tempRecoveryPath + QFileInfo(file).fileName();
    if (!QFile::copy(file, target)) {
        qCWarning(lcRestore) << "Could not copy the backup file into the working folder:" << file << target;
        return QString();
    }
    return target;
}

// Takes the archive first as a machine backup and, if its listing does not fit, as a wrapper
// around one. It looks one level deep: the inner archive must be a backup itself.
CRestoreBackup::ErrorCode CRestoreBackup::restoreBackupZipFile(const QString &file)
{
    QString archive = file;
    if (archive.endsWith(QLatin1String(".bin"))) {
        const ErrorCode code = decryptFile(archive);
        if (code != NoError) {
            qCDebug(lcRestore) << "decryption failed";
            return code;
        }
    }

    const QStringList listing = ZipManager::getZippedFiles(archive);
    ErrorCode result = isValidFile(listing);
    if (result == NoError) {
        // Any result but NoError goes straight to the caller. With RestoreInProgress the
        // extraction is not lost: continueAfterConfirmation runs it once the operator agrees.
        result = checkVersionCompatibility(archive);
        if (result == NoError)
            result = decompressZipFile(archive);
        return result;
    }
    // This result means that the required files were found, so the archive is a backup, but for a
    // different machine. Looking for an inner archive would only hide that reason.
    if (result == ApplicationIncompatible)
        return result;

    // A wrapper: exactly one archive beside the core files.
    if (listing.isEmpty())
        return InvalidBackupFile;
    QStringList inners;
    for (const QString &entry : listing) {
        if (endsWithArchiveSuffix(entry, false))
            inners << entry;
    }
    // With none there is nothing to restore, and with two the choice would be a guess. A listing
    // of "core.1", "core.2" and "machine.bin" gives exactly one.
    if (inners.size() != 1)
        return InvalidBackupFile;
    const QString folder = folderOf(archive);
    if (!ZipManager::extractFiles(inners, archive, folder))
        return UncompressFailed;
    QString inner = folder + QLatin1Char('/') + inners.first();

    // decryptFile changes inner to the .zip path, which the suffix test and the listing below then
    // use.
    if (inner.endsWith(QLatin1String(".bin"))) {
        const ErrorCode code = decryptFile(inner);
        if (code != NoError)
            return code;
    }
    if (!inner.endsWith(QLatin1String(".zip")))
        return InvalidBackupFile;
    result = isValidFile(ZipManager::getZippedFiles(inner));
    // The versions are read from the inner archive, and its path is the one kept if the operator
    // has to be asked.
    if (result == NoError)
        result = checkVersionCompatibility(inner);
    if (result == NoError)
        result = decompressZipFile(inner);
    return result;
}

// Follows the same two steps as the ZIP path, backup first and wrapper second, but the inner
// archive may be a .bin, a .zip or a .tar.
CRestoreBackup::ErrorCode CRestoreBackup::restoreBackupTarFile(const QString &file)
{
    QString archive = file;
    const QStringList listing = getTarContentList(archive);
    ErrorCode result = isValidFile(listing);
    if (result == NoError) {
        result = checkVersionCompatibility(archive);
        if (result == NoError)
            result = decompressTarFile(archive);
        return result;
    }
    if (result == ApplicationIncompatible)
        return result;

    // listTar reports an archive without readable members as one empty name, so both forms of
    // "nothing" are tested.
    if (listing.isEmpty() || (listing.size() == 1 && listing.first().isEmpty()))
        return InvalidBackupFile;
    QStringList inners;
    for (const QString &entry : listing) {
        if (endsWithArchiveSuffix(entry, true))
            inners << entry;
    }
    if (inners.size() != 1)
        return InvalidBackupFile;
    QString member = inners.first();
    QString folder = folderOf(archive);
    // This overload takes out one plain file and keeps the folders in its name, which is why the
    // inner path is the folder plus the whole member name.
    result = decompressTarFile(archive, member, folder);
    if (result != NoError)
        return result;
    QString inner = folder + QLatin1Char('/') + member;
    if (!QFileInfo::exists(inner)) {
        qCDebug(lcRestore).noquote() << QStringLiteral("file does not exist: ") + inner;
        return UncompressFailed;
    }

    if (inner.endsWith(QLatin1String(".bin"))) {
        const ErrorCode code = decryptFile(inner);
        if (code != NoError)
            return code;
    }

    // Filled according to the suffix left after a possible decryption. If it stayed empty,
    // isValidFile would answer InvalidBackupFile.
    QStringList innerListing;
    if (inner.endsWith(QLatin1String(".zip")))
        innerListing = ZipManager::getZippedFiles(inner);
    else if (inner.endsWith(QLatin1String(".tar")))
        innerListing = getTarContentList(inner);
    result = isValidFile(innerListing);
    if (result != NoError)
        return result;
    result = checkVersionCompatibility(inner);
    if (result != NoError)
        return result;
    if (inner.endsWith(QLatin1String(".zip")))
        return decompressZipFile(inner);
    if (inner.endsWith(QLatin1String(".tar")))
        return decompressTarFile(inner);
    return InvalidBackupFile;
}

// The path is an in-out parameter: on success "x/machine.bin" becomes "x/machine.zip", so the
// callers' later suffix tests see the decrypted file. On failure it is left unchanged.
CRestoreBackup::ErrorCode CRestoreBackup::decryptFile(QString &archive)
{
    if (!archive.endsWith(QLatin1String(".bin")) || !QFileInfo::exists(archive))
        return InvalidBackupFile;
    QString target = archive;
    target.replace(QLatin1String(".bin"), QLatin1String(".zip"));
    if (!Encryption::decryptFileAndRemove(archive, target, Encryption::XOR))
        return DecryptionFailed;
    archive = target;
    return NoError;
}

// Names the top-level entries that a restore replaces. Files ending in ".REC" and the Update
// folder stay, in line with what is left out when extracting. Names that begin with a dot stay as
// well, since QDir lists them only when QDir::Hidden is given.
QStringList CRestoreBackup::replacedEntries() const
{
    QStringList names;
    const QDir home(m_targetDir);
    for (const QFileInfo &file : home.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!file.fileName().endsWith(QLatin1String(".REC")))
            names << file.fileName();
    }
    for (const QFileInfo &folder : home.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = folder.fileName();
        // RecoverBackup is the default working folder and holds the archive being restored; moving
        // it aside would take the source away before the extraction.
        if (name != QLatin1String("Update") && name != QLatin1String("RecoverBackup") && !names.contains(name))
            names << name;
    }
    // Broken links are neither files nor folders to QDir; they go as themselves.
    for (const QFileInfo &entry :
         home.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // exists() follows a link, so a link whose target is gone is a symlink that does not
        // exist. The last test keeps a name from being listed twice.
        if (entry.isSymLink() && !entry.exists() && !names.contains(entry.fileName()))
            names << entry.fileName();
    }
    return names;
}

// Names the entries that replaceHome hands to the swap separately from those set aside: the
// program folders present, then the start script. The order of the list matters, as the script has
// to come last.
QStringList CRestoreBackup::inPlaceEntries() const
{
    QStringList names;
    for (const QString &folder : kProgramFolders) {
        if (QFileInfo(m_targetDir + QLatin1Char('/') + folder).isDir())
            names << folder;
    }
    names << m_requiredFiles.first(); // the start script, moved last
    return names;
}

// Exchanges the home folder's content by way of a staging folder. extract fills that folder and
// check judges it; if either answers false, the old files are moved back. Once the Checked phase
// is written there is no rolling back here: from then on the restore goes forward. The callbacks
// are called before this returns, so they may capture the caller's locals by reference.
CRestoreBackup::ErrorCode CRestoreBackup::replaceHome(const std::function<bool(const QString &)> &extract,
                                                      const std::function<bool(const QString &)> &check)
{
    ::sync();
    Platform::RestoreSwap swap(m_targetDir);
    const QStringList inPlace = inPlaceEntries();
    // An entry must stand in one of the two lists only. With Vorla installed, "Vorla", "codesys"
    // and "start-app.sh" split into "codesys" to set aside and "Vorla", "start-app.sh" in place.
    QStringList aside = replacedEntries();
    for (const QString &name : inPlace)
        aside.removeAll(name);
    if (!swap.setAside(aside, inPlace)) {
        qCWarning(lcRestore).noquote() << QStringLiteral(
            "Restore: the old files could not be set aside; nothing changed");
        return UncompressFailed;
    }
    if (stopsAt(StopPoint::Moved))
        return UncompressFailed;

    const QString staging = swap.stagingFolder();
    // check runs only after a successful extract, so it does not have to deal with a staging
    // folder known to be partly filled.
    if (!extract(staging) || !check(staging)) {
        const bool back = swap.rollBack();
        qCWarning(lcRestore).noquote() << (back ? QStringLiteral("Restore failed; the old files are back in place")
                                                : QStringLiteral(
                                                    "Restore failed and the old files could not all be moved back"));
        logEichung(back ? QStringLiteral("Restore failed; the old files are back in place")
                        : QStringLiteral("Restore failed; the old files could not all be moved back"));
        ::sync();
        return UncompressFailed;
    }
    // The phase is recorded before the first move into place. If it cannot be written, the old
    // files go back, because the moves must not begin without that record.
    if (!swap.writePhase(Platform::RestoreSwap::Phase::Checked)) {
        swap.rollBack();
        return UncompressFailed;
    }
    if (stopsAt(StopPoint::Checked))
        return UncompressFailed;
    // No rollback on failure: the staged files have passed their check and some may already be in
    // place, so going forward is what remains. The caller still gets an error, as the restore is
    // not finished yet.
    if (!swap.complete()) {
        qCWarning(lcRestore).noquote() << QStringLiteral(
            "Restore: the restored files could not all be moved into place; "
            "the next start completes it");
        return UncompressFailed;
    }
    ::sync();
    return NoError;
}

// Answers true at the first name that could land outside the home folder or clash with the swap's
// own entries. One such name condemns the whole archive; the entry is not just skipped.
bool CRestoreBackup::hasUnsafeNames(const QStringList &listing)
{
    for (const QString &name : listing) {
        const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // The swap's own names are looked for at the top and below "home/quelto/", because a TAR
        // restore strips those two parts and would bring the third one to the top. The size test
        // guards at(2).
        const bool ownName = !parts.isEmpty()
            && (Platform::RestoreSwap::isOwnName(parts.first())
                || (parts.size() > 2 && parts.at(0) == QLatin1String("home") && parts.at(1) == QLatin1String("quelto")
                    && Platform::RestoreSwap::isOwnName(parts.at(2))));
        // ".." counts as a whole part: "a/../../b" is refused, while "a..b" is an ordinary name.
        if (name.startsWith(QLatin1Char('/')) || parts.contains(QStringLiteral("..")) || ownName) {
            qCWarning(lcRestore).noquote() << QStringLiteral("Backup entry leads outside the home folder: ") + name;
            return true;
        }
    }
    return false;
}

bool CRestoreBackup::hasRoomFor(qint64 neededBytes)
{
    // The old files stay until the new ones are complete: they free nothing.
    const qint64 available = readFreeSpace(m_targetDir);
    // An exact fit is enough: 500 bytes needed and 500 available passes.
    if (neededBytes <= available)
        return true;
    qCWarning(lcRestore).noquote() << QStringLiteral("Not enough space to restore") << QStringLiteral("needed:")
                                   << neededBytes << QStringLiteral("available:") << available;
    logEichung(QStringLiteral("Not enough space to restore: needed %1 bytes, available %2 bytes")
                   .arg(neededBytes)
                   .arg(available));
    return false;
}

CRestoreBackup::ErrorCode CRestoreBackup::decompressZipFile(QString &archive)
{
    if (!QFileInfo(archive).isFile())
        return InvalidBackupFile;

    // The archive must be whole, safe and fit before the home folder is emptied; the
    // room is checked first, as testing an archive reads all it unpacks to.
    QStringList list = ZipManager::getZippedFiles(archive);
    if (hasUnsafeNames(list))
        return InvalidBackupFile;
    // A negative size is an error and has to be caught here, since hasRoomFor would take it as
    // fitting.
    const qint64 needed = ZipManager::getUnpackedSize(archive);
    if (needed < 0)
        return UncompressFailed;
    if (!hasRoomFor(needed))
        return UncompressFailed;
    if (!ZipManager::testArchive(archive)) {
        qCWarning(lcRestore).noquote() << QStringLiteral("Backup archive is damaged: ") + archive;
        return UncompressFailed;
    }

    // The names are dropped after the check for unsafe ones, which therefore saw the full list.
    // The shortened list serves both the extraction and the check after it, so a dropped entry is
    // not reported as missing.
    for (auto it = list.begin(); it != list.end();) {
        if (it->contains(QLatin1String(".REC")))
            it = list.erase(it);
        else
            ++it;
    }
    const QStringList required = m_requiredFiles;
    return replaceHome(
        [&](const QString &staging) {
            if (ZipManager::extractFiles(list, archive, staging))
                return true;
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Restore: not every entry could be written from ") + archive;
            return false;
        },
        [&](const QString &staging) {
            for (const QString &entry : list) {
                if (!isRegularFileOfSize(staging + QLatin1Char('/') + entry, -1)) {
                    qCWarning(lcRestore).noquote()
                        << QStringLiteral("Restore: entry missing after the extraction: ") + entry;
                    return false;
                }
            }
            // isValidFile saw names only, with or without "home/quelto/" in front. Here the files
            // must exist directly in the staging folder, because its content becomes that of the
            // home folder.
            for (const QString &entry : required) {
                if (!isRegularFileOfSize(staging + QLatin1Char('/') + entry, -1))
                    return false;
            }
            return true;
        });
}

CRestoreBackup::ErrorCode CRestoreBackup::decompressTarFile(QString &archive)
{
    if (!QFileInfo(archive).isFile()) {
        qCWarning(lcRestore).noquote() << QStringLiteral("tar file does not exist") << archive;
        return InvalidBackupFile;
    }

    // The whole archive is read through before anything moves, as tar's extraction
    // reads it: complete, safe names, only files and folders, and room for what it
    // unpacks to beside the old files.
    const Common::TarListing tar = Common::TarHeaders::read(archive);
    // Tells two failures apart: an archive that the reader refuses is invalid, while one that is
    // cut, unreadable or without members is reported as failed unpacking.
    if (!tar.complete || tar.members.isEmpty()) {
        if (tar.refused) {
            qCWarning(lcRestore).noquote() << QStringLiteral("Backup archive refused: ") + tar.problem;
            return InvalidBackupFile;
        }
        qCWarning(lcRestore).noquote() << QStringLiteral("Backup archive is damaged: ") + archive << tar.problem;
        return UncompressFailed;
    }
    const QStringList listing = tar.names();
    if (hasUnsafeNames(listing))
        return InvalidBackupFile;
    // Decides between two layouts. If a name contains "home/quelto/", the archive was made from
    // the root and the prefix has to be stripped; otherwise its names are taken as relative to the
    // home folder.
    const bool homeMembers =
        std::any_of(listing.cbegin(), listing.cend(), [](const QString &entry) { return entry.contains(kHomePrefix); });
    for (const Common::TarMember &member : tar.members) {
        // Refused wherever it points: a later member could be written through the link to a place
        // outside the staging folder.
        if (member.isLink()) {
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Backup entry is a link, refused: %1 -> %2").arg(member.name, member.linkName);
            return InvalidBackupFile;
        }
        if (!member.isFileOrFolder()) {
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Backup entry is a device or FIFO, refused: %1").arg(member.name);
            return InvalidBackupFile;
        }
        // tar is later asked for "home/quelto" alone and would pass over such a member without a
        // word, so the archive is refused instead.
        if (homeMembers && !isInHomeFolder(member.name)) {
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Backup entry outside the home folder, refused: %1").arg(member.name);
            return InvalidBackupFile;
        }
    }

    // What lands in the home folder, with the size each file must have afterwards
    // (a name given twice: the last one), and the folders.
    Common::TarExtractedTree expected;
    qint64 needed = 0;
    for (const Common::TarMember &member : tar.members) {
        // Works out the name under which tar will write the member: "home/quelto/Vorla/app"
        // becomes "Vorla/app". "home" and "home/quelto" lack the full prefix and are passed over,
        // and "home/quelto/" becomes empty and is dropped below.
        QString name = member.name;
        while (name.startsWith(QLatin1String("./")))
            name.remove(0, 2);
        if (homeMembers) {
            if (!name.startsWith(kHomePrefix))
                continue;
            name = name.mid(kHomePrefix.size());
        }
        if (name.isEmpty() || excludedFromTar(name))
            continue;
        // A name given twice is counted twice here although one file remains, so the estimate errs
        // towards asking for more room.
        needed += member.unpackedSize;
        expected.add(name, member);
    }
    if (!hasRoomFor(needed))
        return UncompressFailed;

    const QStringList required = m_requiredFiles;
    return replaceHome(
        [&](const QString &staging) {
            // The two exclusions mirror excludedFromTar. A pattern changed in one place only would
            // make the tree differ from the expected one and roll the restore back.
            QStringList arguments {
                QStringLiteral("-xvf"), archive, QStringLiteral("--exclude=Update"), QStringLiteral("--exclude=*.REC"),
                QStringLiteral("-C"),   staging};
            // Taking off two parts puts "home/quelto/Vorla/app" at "Vorla/app" in the staging
            // folder. Without the home prefix no member is named, and tar extracts all that is not
            // excluded.
            if (homeMembers)
                arguments << QStringLiteral("--strip-components=2") << QStringLiteral("--") << kHomeMember;
            Platform::ProcessOptions options;
            // "-v" prints a line for each member, which nobody reads here.
            options.discardStandardOutput = true;
            qCDebug(lcRestore) << "Running tar" << arguments;
            const Platform::ProcessResult result = Platform::runProcess(kTar, arguments, options);
            ::sync();
            if (!result.succeeded()) {
                qCWarning(lcRestore) << "Restore: tar failed" << result.exitCode << result.errorText
                                     << result.standardError;
                return false;
            }
            return true;
        },
        [&](const QString &staging) {
            QString differing;
            QString why;
            // Compares the disk with the headers read beforehand, so a tree that does not match
            // them is rolled back even when tar reports success.
            if (!expected.matches(staging, &differing, &why)) {
                qCWarning(lcRestore).noquote()
                    << QStringLiteral("Restore: the extracted tree differs from the archive: %1 %2")
                           .arg(differing, why);
                return false;
            }
            for (const QString &entry : required) {
                if (!isRegularFileOfSize(staging + QLatin1Char('/') + entry, -1))
                    return false;
            }
            return true;
        });
}

// Ends a restore whatever its result. The working folder is removed before the lock is given up,
// because the next restore uses the same path and could otherwise lose its fresh copy.
void CRestoreBackup::restoreCleanup()
{
    HMI::HmiUtil::removeTree(m_tempRecoveryPath);
    ::sync();
    (void)Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
    // The restore has ended: the next one may start.
    m_lock.reset();
}

// ---------------------------------------------------------------------------
// The operator's answer

void CRestoreBackup::onRestoreConfirmation(int dialogResult)
{
    // m_backupFile marks a waiting restore; without one there is no archive that the answer could
    // apply to.
    if (m_backupFile.isEmpty()) {
        qCWarning(lcRestore) << "Restore confirmation without a waiting restore:" << dialogResult;
        return;
    }
    if (dialogResult == HMI::AnswerYes) {
        const QString message =
            QStringLiteral("User requested to ignore machine type and do the restore from %1").arg(m_backupFile);
        CBackendBase::startBusyIndicator();
        // The delay returns control to the event loop, so the busy indicator can appear before the
        // extraction blocks this thread. m_backupFile stays set meanwhile, which keeps a new
        // restore out. With this object as context, the timer does nothing once the object is
        // gone.
        QTimer::singleShot(kContinuationDelayMs, this, &CRestoreBackup::continueAfterConfirmation);
        logEichung(message);
        return;
    }
    const QString message =
        QStringLiteral("User requested to cancel the restoring since the machine type does not match: %1")
            .arg(m_backupFile);
    // Sent while m_backupFile and the lock are still held: a directly connected slot that starts
    // another restore at once gets RestoreInProgress.
    emit restoreCompleted(RestoreCancelled);
    m_backupFile.clear();
    restoreCleanup();
    logEichung(message);
}

void CRestoreBackup::continueAfterConfirmation()
{
    // The listing and version checks are not repeated, as they passed before the question was
    // asked. The path was stored after any decryption, so a .bin does not occur here.
    ErrorCode result = InvalidBackupFile;
    if (m_backupFile.endsWith(QLatin1String(".zip")))
        result = decompressZipFile(m_backupFile);
    else if (m_backupFile.endsWith(QLatin1String(".tar")))
        result = decompressTarFile(m_backupFile);
    // As with a cancelled restore, listeners hear the result before the waiting state and the lock
    // are released.
    emit restoreCompleted(result);
    m_backupFile.clear();
    restoreCleanup();
    CBackendBase::stopBusyIndicator();
}

// ---------------------------------------------------------------------------
// The checks

CRestoreBackup::ErrorCode CRestoreBackup::isValidFile(QStringList listing)
{
    if (listing.isEmpty())
        return InvalidBackupFile;
    // Each required file has to be listed under its exact name, either plain or below
    // "home/quelto/". A missing one gives InvalidBackupFile, which sends the callers on to look
    // for a wrapped archive; ApplicationIncompatible stops them.
    for (const QString &required : m_requiredFiles) {
        if (!listing.contains(required) && !listing.contains(kHomePrefix + required)) {
            qCWarning(lcRestore).noquote() << QStringLiteral("compressed file does not contain ") + required;
            return InvalidBackupFile;
        }
    }
    return isApplicationCompatible(listing) ? NoError : ApplicationIncompatible;
}

// Compares the program folders installed here with the names in the archive. On a machine with a
// "Saw" folder, a backup that lists only "Vorla/" entries is refused; with two of the programs
// installed, both have to be listed.
bool CRestoreBackup::isApplicationCompatible(QStringList listing)
{
    const QString base = m_targetDir + QLatin1Char('/');
    // Looks for the word anywhere in a name, so "Saw/app" and "home/quelto/Saw/app" both count.
    const auto listed = [&listing](const QString &word) {
        return std::any_of(listing.cbegin(), listing.cend(),
                           [&word](const QString &entry) { return entry.contains(word); });
    };

    QString message;
    bool refused = false;
    // These three decide alone; the other two names in kProgramFolders have no say in the
    // comparison.
    for (const QString &word : {QStringLiteral("Vorla"), QStringLiteral("Saw"), QStringLiteral("Milling")}) {
        const QString folder = word + QLatin1Char('/');
        if (QFileInfo(base + folder).isDir() && !listed(folder)) {
            message = QStringLiteral("This is a %1 machine and the backup file is not that of %1.").arg(word);
            refused = true;
            break;
        }
    }
    if (!refused) {
        // Also covers a home folder with none of the three installed: a backup that brings at
        // least one of them is accepted there.
        if (listed(QStringLiteral("Vorla/")) || listed(QStringLiteral("Saw/")) || listed(QStringLiteral("Milling/")))
            return true;
    }
    qCDebug(lcRestore).noquote() << QStringLiteral("Application incompatible: ") + message;
    logEichung(message);
    return false;
}

QStringList CRestoreBackup::listTar(const QString &archive, int timeoutMs, bool &ok)
{
    // Our own reader of the headers: "tar -t" ends with 0 for an archive cut at a
    // member boundary. The names read until a damage are still listed (the checks
    // then refuse the archive before anything moves).
    Q_UNUSED(timeoutMs)
    const Common::TarListing listing = Common::TarHeaders::read(archive);
    ok = listing.complete;
    if (!listing.complete)
        qCWarning(lcRestore).noquote() << QStringLiteral("tar archive incomplete: ") + archive << listing.problem;
    // One empty name stands for "no members". It matches no required file, so isValidFile refuses
    // it like an empty list.
    if (listing.members.isEmpty())
        return {QString()};
    return listing.names();
}

QStringList CRestoreBackup::getTarContentList(QString &archive)
{
    // The flag is not passed on. A cut archive may pass the listing checks by the names read so
    // far, but both decompressTarFile overloads read the headers again and refuse it.
    bool ok = false;
    return listTar(archive, kListingTimeoutMs, ok);
}

CRestoreBackup::ErrorCode CRestoreBackup::decompressTarFile(QString &archive, QString &member, QString &folder)
{
    // Only a regular file is taken out of an archive: a link would be followed when
    // the file is read.
    // Only from an archive that reads one way: tar skips the members it does not
    // take by their declared size.
    const Common::TarListing listing = Common::TarHeaders::read(archive);
    if (!listing.complete) {
        qCWarning(lcRestore).noquote() << QStringLiteral("tar archive not read whole, nothing extracted: ") + archive
                                       << listing.problem;
        return listing.refused ? InvalidBackupFile : UncompressFailed;
    }
    const Common::TarMember *found = nullptr;
    // Runs to the end on purpose: of a name given twice the last member counts, as it is the one
    // that remains after tar has written both.
    for (const Common::TarMember &entry : listing.members) {
        if (entry.name == member)
            found = &entry;
    }
    if (!found || found->kind != Common::TarMember::File) {
        qCWarning(lcRestore).noquote() << QStringLiteral("tar member is not a plain file, not extracted: ") + member;
        // A link makes the archive invalid; a missing member, a folder or a device is reported as
        // failed unpacking.
        return found && found->isLink() ? InvalidBackupFile : UncompressFailed;
    }
    // The member follows "--": a name that looks like an option stays a name.
    const QStringList arguments {QStringLiteral("--extract"),   QStringLiteral("--file=") + archive,
                                 QStringLiteral("--directory"), folder,
                                 QStringLiteral("--"),          member};
    const Platform::ProcessResult result = Platform::runProcess(kTar, arguments);
    if (!result.succeeded()) {
        qCWarning(lcRestore) << "tar could not extract" << member << result.exitCode << result.errorText
                             << result.standardError;
        return UncompressFailed;
    }
    return NoError;
}

// Extracts the newest versions file below the given folder and returns its path. An empty string
// covers both "none listed" and "not extracted"; the caller then treats the versions as unknown.
QString CRestoreBackup::getVersionsFile(QString &archive, QString &folder)
{
    QStringList listing;
    if (archive.endsWith(QLatin1String(".zip")))
        listing = ZipManager::getZippedFiles(archive);
    else if (archive.endsWith(QLatin1String(".tar")))
        listing = getTarContentList(archive);

    // Of several days' files the newest: the name begins with "yyyy_MM_dd".
    QString entry;
    QString entryName;
    for (const QString &candidate : listing) {
        if (!candidate.contains(QLatin1String("_Versions.csv")))
            continue;
        // Takes the part after the last slash, so the folder has no influence on the order.
        // Without a slash lastIndexOf gives -1 and the whole name is kept.
        const QString name = candidate.mid(candidate.lastIndexOf(QLatin1Char('/')) + 1);
        // Comparing as text follows the calendar because the parts have a fixed width: month "09"
        // sorts before "10".
        if (entry.isEmpty() || name > entryName) {
            entry = candidate;
            entryName = name;
        }
    }
    if (entry.isEmpty())
        return QString();

    bool extracted = false;
    if (archive.endsWith(QLatin1String(".zip"))) {
        // The entry's name becomes a path below the folder, so it has to be checked before
        // anything is written.
        if (hasUnsafeNames({entry}))
            return QString();
        extracted = ZipManager::extractFiles({entry}, archive, folder);
    } else {
        extracted = decompressTarFile(archive, entry, folder) == NoError;
    }
    return extracted ? folder + QLatin1Char('/') + entry : QString();
}

// Returns the rest of the first line that starts with the prefix: "Image;" turns the line "Image;
// 4.1" into "4.1". The prefix carries the semicolon so that a longer component name does not
// match. An unreadable file or a missing component gives an empty string.
QString CRestoreBackup::getComponentVersionFromFile(QString prefix, QString file)
{
    QFile input(file);
    if (!input.exists() || !input.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&input);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QString();
}

// Compares the image version and machine type recorded in the backup with those of this machine.
// What is unknown on either side does not stop the restore. RestoreInProgress means that the
// question is open and the answer decides.
CRestoreBackup::ErrorCode CRestoreBackup::checkVersionCompatibility(QString &archive)
{
    QString versionFolder = m_tempRecoveryPath + QStringLiteral("Version/");
    QDir().mkpath(versionFolder);
    // Drops the trailing slash, as getVersionsFile puts its own between folder and entry.
    versionFolder = QDir(versionFolder).absolutePath();

    QString imageVersion;
    QString machineType;
    const QString versionsFile = getVersionsFile(archive, versionFolder);
    if (!versionsFile.isEmpty() && QFileInfo(versionsFile).isFile()) {
        imageVersion = getComponentVersionFromFile(QStringLiteral("Image;"), versionsFile);
        machineType = getComponentVersionFromFile(QStringLiteral("MachineType;"), versionsFile);
    }
    HMI::HmiUtil::removeTree(versionFolder);
    ::sync();

    const QString running = CBackendBase::ReadImageVersion();
    if (!imageVersion.trimmed().isEmpty() && !running.trimmed().isEmpty()) {
        const Version::VersionInfo runningVersion(running, nullptr, true);
        const Version::VersionInfo backupVersion(imageVersion, nullptr, true);
        // A backup from an older or the same image passes; only one from a newer image is refused.
        if (runningVersion < backupVersion) {
            qCWarning(lcRestore) << "Backup made on a newer image:" << imageVersion << "running:" << running;
            return InCompatibleImageVersion;
        }
    }

    if (m_machineTypeComparison == NoCheck)
        return NoError;

    const QString installed = installedNameFunction() ? installedNameFunction()() : QString();
    // The names have to be equal to the letter, so a difference in case alone counts as another
    // machine type.
    if (installed.trimmed().isEmpty() || machineType.trimmed().isEmpty() || machineType == installed)
        return NoError;

    if (m_machineTypeComparison == Refuse)
        return InCompatibleMachineType;

    const QString text = QStringLiteral("Machine type of the backup file is '%1' and that of the current machine is "
                                        "'%2'. Do you still want to restore the backup file?")
                             .arg(machineType, installed);
    // The object may be destroyed while the dialog is open; the answer is then dropped instead of
    // reaching a dead object.
    QPointer<CRestoreBackup> self(this);
    // The answer has to arrive after this method has returned: m_backupFile is set further down,
    // and onRestoreConfirmation ignores an answer while it is empty.
    HMI::CMessageBoxDialog::ask(text, QStringLiteral("Restore Backup"), HMI::YesNo, [self](int answer) {
        if (self)
            self->onRestoreConfirmation(answer);
    });
    logEichung(text);
    ::sync();
    // Marks the restore as waiting. The path is that of the archive just checked, already
    // decrypted and unwrapped, so the continuation can extract it directly.
    m_backupFile = archive;
    return RestoreInProgress;
}
