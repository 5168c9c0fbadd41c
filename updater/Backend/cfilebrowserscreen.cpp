/*
 * Backs a two-sided file browser, the home folder on one side and a USB stick on the other, with
 * creating, deleting, renaming and copying between them. The page sees filter models, so its
 * indexes are mapped to the file models and back. Each changing action first asks accessGranted
 * and then isAllowed, which confines paths to the two roots and keeps changes out of the updater's
 * folder. Deleting and overwriting can go through a dialog, with the paths parked in members until
 * the answer arrives. initialize and finalize bracket a visit, and the stored mount path decides
 * whether the stick counts as a root.
 */
#include "updater/Backend/cfilebrowserscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/Backend/chomescreen.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString homeFolder()
{
    return Platform::panelPath(QStringLiteral("/home/quelto/"));
}

QString updaterFolder()
{
    return Platform::panelPath(QStringLiteral("/home/quelto/Update"));
}

// A new name for an entry: one plain name, no path.
bool isPlainName(const QString &name)
{
    // A slash would turn the name into a path, and the two dot names would point at the folder
    // itself or its parent.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// Removes the "/." that the root folder's own "." entry adds to the root path.
QString withoutDotEntry(QString path)
{
    // For example "/media/stick/." becomes "/media/stick", so later checks, which refuse dot
    // parts, accept the root.
    if (path.endsWith(QLatin1String("/.")))
        path.chop(2);
    return path;
}

} // namespace

CFileBrowserScreen::CFileBrowserScreen(QObject *parent)
    : QObject(parent)
    , m_sdCardFilter(new CFilterModel(this))
    , m_usbFilter(new CFilterModel(this))
{
    m_sdCardFilter->setSourceModel(&m_sdCardModel);
    m_usbFilter->setSourceModel(&m_usbModel);
}

CFileBrowserScreen::~CFileBrowserScreen()
{
    // The filters go before the models they stand on.
    delete m_sdCardFilter;
    // Deleting a child object removes it from its parent, so the QObject destructor does not
    // delete the filters a second time.
    delete m_usbFilter;
}

void CFileBrowserScreen::setOverWriteFlag(bool flag)
{
    // Signals only real changes, so a binding that writes the same value back does not loop.
    if (m_bOverWriteFlag == flag)
        return;
    m_bOverWriteFlag = flag;
    emit overWriteFlagChanged();
}

// ---------------------------------------------------------------------------
// Showing and hiding

bool CFileBrowserScreen::initialize()
{
    // Begins without a stick, so nothing from an earlier visit remains if mounting fails below.
    m_sdCardModel.setRootPath(homeFolder());
    m_usbModel.setRootPath(QString());
    m_strUsbMountPath.clear();

    ExternalStorage::usbStorageDevice device;
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    if (ExternalStorage::IUsbManagement *usb = home ? home->getUsbManagementBackend() : nullptr) {
        // finalize does not disconnect, so without the unique connection a second visit would make
        // the slot run twice per change.
        connect(usb, &ExternalStorage::IUsbManagement::usbLabelListChanged, this, &CFileBrowserScreen::onUsbListChanged,
                Qt::UniqueConnection);
        device = usb->mountLastUSB();
    }
    // With no home screen or no USB backend the device stays as constructed, and the visit goes on
    // with the home folder alone.
    const bool mounted = !device.isEmpty();
    if (mounted) {
        m_strUsbMountPath = device.getMountPath();
        m_usbModel.setRootPath(m_strUsbMountPath);
    }

    // The "." entries stay listed: the root's own one stands for the root folder.
    const QDir::Filters filters = QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoDotDot;
    m_sdCardModel.setFilter(filters);
    m_usbModel.setFilter(filters);
    m_sdCardFilter->setSourceModel(&m_sdCardModel);
    m_usbFilter->setSourceModel(&m_usbModel);

    const QString sdRoot = m_sdCardModel.rootPath();
    // Sent after root, filter and source model are set, because the index handed to the page must
    // belong to the finished filter model.
    emit sdCardRootPathChanged(sdRoot, sdCardIndex(sdRoot));
    if (mounted)
        emit usbRootPathChanged(m_strUsbMountPath, usbIndex(m_strUsbMountPath));
    else
        emit usbRootPathChanged(QString(), QModelIndex());
    return mounted;
}

void CFileBrowserScreen::onUsbListChanged()
{
    // The connection outlives a visit; the mount path that finalize clears makes later list
    // changes end here.
    if (m_strUsbMountPath.isEmpty())
        return;
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    ExternalStorage::IUsbManagement *usb = home ? home->getUsbManagementBackend() : nullptr;
    // Both paths are cleaned, so "/media/stick/" and "/media/stick" count as the same mount.
    const QString shown = QDir::cleanPath(m_strUsbMountPath);
    // Without a USB backend the loop does not run, and the stick is treated as removed.
    for (int i = 0; usb && i < usb->availableUSBs(); ++i) {
        if (QDir::cleanPath(usb->getUsbStorageDeviceFromList(i).getMountPath()) == shown)
            return;
    }
    qCInfo(lcUpdater).noquote() << "File browser: the stick shown was removed:" << m_strUsbMountPath;
    // Clearing the path also withdraws the stick from isAllowed, so its former mount point is no
    // longer an accepted root.
    m_strUsbMountPath.clear();
    m_usbModel.setRootPath(QString());
    emit usbRootPathChanged(QString(), QModelIndex());
}

void CFileBrowserScreen::finalize()
{
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    if (ExternalStorage::IUsbManagement *usb = home ? home->getUsbManagementBackend() : nullptr)
        usb->unmountLastUSB();
    // Ends the permission for paths on the stick together with the visit.
    m_strUsbMountPath.clear();
}

// ---------------------------------------------------------------------------
// Selections and models

QString CFileBrowserScreen::getSelectedSdCardFile(QModelIndex index)
{
    if (!index.isValid())
        return QString();
    // The page's index belongs to the filter; the file model must not be asked with it until it is
    // mapped to the source.
    return withoutDotEntry(m_sdCardModel.filePath(m_sdCardFilter->mapToSource(index)));
}

QString CFileBrowserScreen::getSelectedUsbFile(QModelIndex index)
{
    if (!index.isValid())
        return QString();
    return withoutDotEntry(m_usbModel.filePath(m_usbFilter->mapToSource(index)));
}

bool CFileBrowserScreen::isSdCardDirectory(QModelIndex index)
{
    // The validity test comes first, so an invalid index answers false without being mapped.
    return index.isValid() && m_sdCardModel.isDir(m_sdCardFilter->mapToSource(index));
}

bool CFileBrowserScreen::isUSBDirectory(QModelIndex index)
{
    return index.isValid() && m_usbModel.isDir(m_usbFilter->mapToSource(index));
}

QAbstractItemModel *CFileBrowserScreen::getSdCardFileSystemModel()
{
    return m_sdCardFilter;
}

QAbstractItemModel *CFileBrowserScreen::getusbFileSystemModel()
{
    return m_usbFilter;
}

QModelIndex CFileBrowserScreen::sdCardIndex(QString filePath)
{
    if (filePath.isEmpty())
        return QModelIndex();
    // The reverse way of getSelectedSdCardFile: the path is looked up in the file model, and the
    // result is translated into an index the page can use.
    return m_sdCardFilter->mapFromSource(m_sdCardModel.index(filePath));
}

QModelIndex CFileBrowserScreen::usbIndex(QString filePath)
{
    if (filePath.isEmpty())
        return QModelIndex();
    return m_usbFilter->mapFromSource(m_usbModel.index(filePath));
}

// ---------------------------------------------------------------------------
// Paths

bool CFileBrowserScreen::checkIfFileExists(QString sourcePath, QString destinationPath)
{
    if (sourcePath.isEmpty() || destinationPath.isEmpty())
        return false;
    // Cleaning drops a trailing slash, after which fileName would be empty: "/a/b/" gives "b" only
    // once cleaned.
    const QString name = QFileInfo(QDir::cleanPath(sourcePath)).fileName();
    const QFileInfo target(QDir(destinationPath).filePath(name));
    // exists() follows links and is false for one whose goal is gone, yet that link still occupies
    // the name.
    return target.exists() || target.isSymLink();
}

QString CFileBrowserScreen::getParentDirectory(QString file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QString();
    // A folder is its own answer, returned as given; a file gives the folder holding it, and a
    // missing entry gave an empty string above.
    return info.isDir() ? file : info.absolutePath();
}

// Decides whether a path may be read, written into or changed. Links are resolved first, then the
// result must lie in the home folder or on the mounted stick. Read stops there, Target also
// excludes the updater's folder, and Change excludes the two roots themselves as well.
bool CFileBrowserScreen::isAllowed(const QString &path, Use use) const
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // Checked on the raw text, because cleanPath would fold the dot parts away. Folding ".." as
    // text can name a different folder than the file system does when a link stands before it, so
    // even a path that stays inside is refused.
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.contains(QLatin1String(".")) || names.contains(QLatin1String("..")))
        return false;

    // An entry that is changed is judged where it stands, not where a link leads.
    const QString clean = QDir::cleanPath(path);
    QString located;
    if (use == Use::Change) {
        const QFileInfo info(clean);
        // Only the parent is resolved and the last name is put back. A link in the home folder
        // that leads elsewhere can thus be deleted or renamed, while a path that passes through a
        // link to the outside is judged by where it ends up.
        located =
            QDir::cleanPath(HMI::CHelper::canonicalPathOf(info.absolutePath()) + QLatin1Char('/') + info.fileName());
    } else {
        located = HMI::CHelper::canonicalPathOf(clean);
    }

    // The roots are resolved like the path; otherwise a home folder reached through a link would
    // match nothing inside it.
    const QString sdRoot = HMI::CHelper::canonicalPathOf(homeFolder());
    // An empty string means no stick, and the test below skips it so that it is not compared as a
    // root.
    const QString usbRoot = m_strUsbMountPath.isEmpty() ? QString() : HMI::CHelper::canonicalPathOf(m_strUsbMountPath);
    const bool inside = HMI::CHelper::isSameOrInside(located, sdRoot)
        || (!usbRoot.isEmpty() && HMI::CHelper::isSameOrInside(located, usbRoot));
    if (!inside)
        return false;
    const bool inUpdaterFolder = HMI::CHelper::isSameOrInside(located, HMI::CHelper::canonicalPathOf(updaterFolder()));
    switch (use) {
    case Use::Read:
        return true;
    case Use::Target:
        // Reading from the updater's folder stays possible, so its files can be copied out but
        // nothing can be copied in.
        return !inUpdaterFolder;
    case Use::Change:
        return located != sdRoot && located != usbRoot && !inUpdaterFolder;
    }
    return false;
}

bool CFileBrowserScreen::accessGranted()
{
    // The cast gives null for a missing home screen or one of another class, and both count as no
    // access.
    auto *home = qobject_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
    return home && home->assemblyAccessGranted();
}

void CFileBrowserScreen::setLastMessage(const QString &message)
{
    m_strLastMessage = message;
    // The log call works on a separate string, so the stored message stays as it was set.
    QString line = message;
    HMI::CLogMessage::LogEichung(line);
}

// ---------------------------------------------------------------------------
// Folders, deleting and renaming

bool CFileBrowserScreen::createDirectory(QString parentDirectory, QString subDirectory)
{
    if (!accessGranted())
        return false;
    // The parent must already exist, since mkdir makes one level only. The new name is checked
    // apart from the parent, so it cannot lead to another folder.
    if (!isPlainName(subDirectory) || !isAllowed(parentDirectory, Use::Target) || !QDir(parentDirectory).exists())
        return false;
    const bool created = QDir(parentDirectory).mkdir(subDirectory);
    if (created)
        Platform::syncFolder(parentDirectory);
    return created;
}

void CFileBrowserScreen::confirmDeletion(QString filePath)
{
    if (!accessGranted())
        return;
    // One path is remembered at a time, so a new request replaces one still waiting for its
    // answer.
    m_strPathToDelete = filePath;
    const QString text =
        tr("DoYouReallyWantToDelete%1").replace(QLatin1String("%1"), filePath) + Language::spaceQuestion;
    HMI::CMessageBoxDialog::ask(text, tr("Delete"), HMI::YesNo,
                                [this](int answer) { onConfirmDeletionDlgClosed(answer); });
}

void CFileBrowserScreen::onConfirmDeletionDlgClosed(int exitCode)
{
    // The path is taken out and cleared whatever the answer, so a later answer cannot delete it
    // again.
    const QString path = m_strPathToDelete;
    m_strPathToDelete.clear();
    if (exitCode == HMI::AnswerYes && !path.isEmpty())
        deleteFile(path);
}

bool CFileBrowserScreen::deleteFile(QString path)
{
    // Asked again even after confirmDeletion, because access may have ended while the dialog was
    // open.
    if (!accessGranted())
        return false;
    bool deleted = false;
    if (isAllowed(path, Use::Change)) {
        // isDir follows links, so the link test has to come first: a link to a folder would
        // otherwise have the contents of that folder removed.
        const QFileInfo info(path);
        // NOLINTBEGIN(bugprone-branch-clone): a link is removed as a link, never through what it leads to
        if (info.isSymLink())
            deleted = QFile::remove(path); // the link, never what it leads to
        else if (info.isDir())
            deleted = QDir(path).removeRecursively();
        else if (info.exists())
            deleted = QFile::remove(path);
        // NOLINTEND(bugprone-branch-clone)
        if (deleted)
            Platform::syncFolder(info.absolutePath());
    }
    // A refused path and a failed removal leave the same message, as both keep the flag false.
    setLastMessage((deleted ? QStringLiteral("Deleted %1") : QStringLiteral("Could not delete %1")).arg(path));
    return deleted;
}

bool CFileBrowserScreen::renameFile(QString strCurrentFile, QString strNewFile)
{
    if (!accessGranted())
        return false;
    const QFileInfo current(strCurrentFile);
    const QString folder = current.absolutePath();
    // Only text so far. The name has not been checked yet, so nothing on disk may be touched with
    // this path before the condition below holds.
    const QString newPath = QDir(folder).filePath(strNewFile);
    // The checks run from left to right, and the rename happens only after all pass. Old and new
    // place meet the same rule, so neither may be a root or lie in the updater's folder.
    const bool renamed = isPlainName(strNewFile) && isAllowed(strCurrentFile, Use::Change)
        && isAllowed(newPath, Use::Change) && QDir(folder).rename(current.fileName(), strNewFile);
    if (!renamed) {
        setLastMessage(QStringLiteral("Failed to rename %1 to %2").arg(strCurrentFile, strNewFile));
        return false;
    }
    Platform::syncFolder(folder);
    setLastMessage(QStringLiteral("Successfully renamed %1 to %2").arg(strCurrentFile, newPath));
    // The start of the old path tells which side to inform; whatever is not under the home root is
    // taken to be on the stick. The index is looked up by the new path so the page can find the
    // renamed entry.
    if (strCurrentFile.startsWith(m_sdCardModel.rootPath()))
        emit sdCardFileRenamed(sdCardIndex(newPath));
    else
        emit usbFileRenamed(usbIndex(newPath));
    return true;
}

// ---------------------------------------------------------------------------
// Copying

void CFileBrowserScreen::confirmOverwrite(QString sourcePath, QString destinationPath)
{
    if (!accessGranted())
        return;
    // Source and destination wait here for the answer, like the path of a deletion.
    m_strCopySource = sourcePath;
    m_strCopyDestination = destinationPath;
    HMI::CMessageBoxDialog::ask(tr("SelectedFile(s)AlreadyExistOverwrite") + Language::question, tr("Copy"),
                                HMI::YesNoCancel, [this](int answer) { onConfirmOverwriteDlgClosed(answer); });
}

void CFileBrowserScreen::onConfirmOverwriteDlgClosed(int exitCode)
{
    // Both are taken out before copying starts, so Cancel drops them and nothing remains for a
    // later answer.
    const QString source = m_strCopySource;
    const QString destination = m_strCopyDestination;
    m_strCopySource.clear();
    m_strCopyDestination.clear();
    // Yes replaces existing files, No still copies but leaves existing ones alone, and Cancel
    // copies nothing.
    if (exitCode == HMI::AnswerYes)
        copyFile(source, destination, true);
    else if (exitCode == HMI::AnswerNo)
        copyFile(source, destination, false);
}

void CFileBrowserScreen::copyFile(QString sourcePath, QString destinationPath, bool overwrite)
{
    if (!accessGranted())
        return;
    // Reset before the empty check, so even a call that copies nothing leaves no counts from the
    // last copy.
    m_iCopiedCount = 0;
    m_iFailedCount = 0;
    m_iIgnoredCount = 0;
    if (sourcePath.isEmpty() || destinationPath.isEmpty())
        return;

    const QFileInfo source(sourcePath);
    // The destination is the folder to copy into: "/home/a/docs" copied to "/media/stick" gets the
    // target "/media/stick/docs".
    const QString target = destinationPath + QLatin1Char('/') + source.fileName();
    if (!isAllowed(sourcePath, Use::Read) || !isAllowed(destinationPath, Use::Target)) {
        // A refusal counts as one failure, so the user sees it in the summary.
        countCopy(false, sourcePath, destinationPath);
    } else if (source.isDir()) {
        // The list holds the folders being copied right now, from the outermost to the current
        // one, and must be empty at the start.
        m_activeCopyFolders.clear();
        if (mayEnterFolder(sourcePath, target, destinationPath))
            copyDirectory(sourcePath, target, overwrite);
        m_activeCopyFolders.clear();
    } else if (source.isFile()) {
        copyOneFile(sourcePath, target, destinationPath, overwrite);
    }
    showCopySummary();
}

bool CFileBrowserScreen::mayEnterFolder(const QString &source, const QString &target, const QString &reportedTarget)
{
    // Compared in resolved form, so a link to a folder already being copied is recognised. With a
    // and a/b in the list, a link inside b that leads to a resolves to a and is refused. Finished
    // folders have left the list, so one reached again on another branch is not taken for a loop.
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    if (m_activeCopyFolders.contains(canonicalSource)) {
        qCWarning(lcUpdater) << "Folder link not followed, it leads back into the copy:" << source;
        countCopy(false, source, reportedTarget);
        return false;
    }
    // A copy into its own source would copy itself again and again.
    if (HMI::CHelper::isSameOrInside(HMI::CHelper::canonicalPathOf(target), canonicalSource)
        || !isAllowed(target, Use::Target)) {
        // Copying a into a/b would give the target a/b/a, which lies inside a. The target is also
        // checked anew for every folder, because a subfolder's name may lead into the updater's
        // folder although the chosen destination did not.
        countCopy(false, source, reportedTarget);
        return false;
    }
    return true;
}

void CFileBrowserScreen::copyDirectory(const QString &source, const QString &destination, bool overwrite)
{
    if (source.isEmpty() || destination.isEmpty())
        return;
    // Creates the outermost folder, which is not counted. Subfolders normally exist by now, made
    // by the loop of the calling level.
    if (!QDir(destination).exists()) {
        if (!QDir().mkpath(destination))
            qCWarning(lcUpdater) << "Could not create the folder" << destination;
        Platform::syncFolder(QFileInfo(destination).absolutePath());
    }
    // Must be paired with the removal at the end. The early return above comes before it, and no
    // path between the two leaves the method.
    m_activeCopyFolders.append(QFileInfo(source).canonicalFilePath());

    const QDir folder(source);
    const QStringList files = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : files) {
        const QString file = source + QLatin1Char('/') + name;
        // A file link is copied only when it leads to a file in the home folder or on
        // the stick.
        if (QFileInfo(file).isSymLink() && !isAllowed(file, Use::Read)) {
            qCWarning(lcUpdater) << "File link not followed, it leads out of the home folder and the stick:" << file;
            // The link counts as failed and the copy goes on with the next file.
            countCopy(false, file, destination);
            continue;
        }
        copyOneFile(file, destination + QLatin1Char('/') + name, destination, overwrite);
    }

    const QStringList folders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : folders) {
        const QString subSource = source + QLatin1Char('/') + name;
        const QString subTarget = destination + QLatin1Char('/') + name;
        // Refused folders have already been counted and logged, so the loop just moves on.
        if (!mayEnterFolder(subSource, subTarget, destination))
            continue;
        if (!QDir(subTarget).exists()) {
            if (QDir(destination).mkdir(name)) {
                // A created subfolder counts like a file, one that already existed does not.
                // Copying a new folder with two files and a subfolder holding one file reports 2 +
                // 1 + 1 = 4.
                ++m_iCopiedCount;
                Platform::syncFolder(destination);
            }
        }
        copyDirectory(subSource, subTarget, overwrite);
    }
    // Takes this folder off the list again, so its siblings are checked only against the folders
    // that enclose them.
    m_activeCopyFolders.removeLast();
}

void CFileBrowserScreen::copyOneFile(const QString &source, const QString &target, const QString &reportedTarget,
                                     bool overwrite)
{
    const QFileInfo existing(target);
    // A link without a goal also counts as existing, so it is replaced only when overwriting was
    // chosen. Skipped files raise their own counter and leave no message.
    if ((existing.exists() || existing.isSymLink()) && !overwrite) {
        ++m_iIgnoredCount;
        return;
    }
    // The old file is replaced only by a complete copy.
    countCopy(HMI::CHelper::replaceFile(source, target, m_copyStep), source, reportedTarget);
}

void CFileBrowserScreen::countCopy(bool success, const QString &source, const QString &reportedTarget)
{
    // Sets message and counter together, so each success or failure reported here appears in both
    // the log and the summary.
    if (success) {
        setLastMessage(QStringLiteral("Successfully copied %1 to %2").arg(source, reportedTarget));
        ++m_iCopiedCount;
    } else {
        setLastMessage(QStringLiteral("Failed to copy %1 to %2").arg(source, reportedTarget));
        ++m_iFailedCount;
    }
}

void CFileBrowserScreen::showCopySummary()
{
    QString summary = QStringLiteral("Copy process is done.");
    // Zero counts are left out: 4 copied, 0 failed and 1 ignored give the first line plus two
    // more.
    if (m_iCopiedCount != 0)
        summary += QStringLiteral("\nSuccessfully copied %1 files.").arg(m_iCopiedCount);
    if (m_iFailedCount != 0)
        summary += QStringLiteral("\nFailed to copy %1 files.").arg(m_iFailedCount);
    if (m_iIgnoredCount != 0)
        summary += QStringLiteral("\nIgnored %1 files which already existed.").arg(m_iIgnoredCount);
    HMI::FrontendHooks::showMessage(summary);
}
