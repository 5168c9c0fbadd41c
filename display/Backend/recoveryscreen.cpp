/*
 * Restores parts of the machine's project folder either from the folder "Recovery" inside it or
 * from the USB stick inserted last, which may hold TAR backups and exported log snapshots.
 * initRecovery finds the project, checkUSB switches to the stick and collects its sources, a
 * source choice unpacks a TAR into the work folder, a folder choice sets m_sourcePath, and
 * recoverData copies the checked items from there. The lists handed to the page are remembered,
 * and what the page sends back is tested against them, so a list has to be fetched before a choice
 * is made. Log-in state gates the OK button and the copy, and the item "Log" needs full rights as
 * well.
 */
#include "display/Backend/recoveryscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "display/Backend/Misc/clhomeutil.h"
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Common/tarheaders.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <unistd.h>

// Stands for the top of an unpacked TAR, as opposed to a named folder below its "Recovery/".
// onRecoveryDirectoryChanged recognises it by its text, so the page has to hand it back unchanged.
QString CRecoveryScreen::m_defaultBackupDirectoryStr = QStringLiteral("From selected backup file");

namespace {

const QString kStatusText = QStringLiteral("m_lbStatus.Text");
const QString kStatusColor = QStringLiteral("m_lbStatus.Color");
const QString kOkEnabled = QStringLiteral("m_ibOk.Enabled");
// Joined between the mount path and the source name: a stick at "/media/usb/" and the class Lintu
// give "/media/usb/Lintu/Velmora/LogExport/".
const QString kLogExport = QStringLiteral("/Velmora/LogExport/");
// Limits the listing of one archive, not of the whole stick: three slow archives may take 90
// seconds together.
const int kListingTimeoutMs = 30000;

// The ending alone decides whether a source is unpacked or read in place. It is case-sensitive
// like the scan in checkBackupFiles, so "A.TAR" is not taken for a backup.
bool isTar(const QString &name)
{
    return name.endsWith(QLatin1String(".tar"));
}

// Sub-folders, newest modification first, hidden ones left out.
QStringList foldersNewestFirst(const QString &folder)
{
    // QDir takes an empty path for the current directory, whose folders would then be offered as
    // recovery data.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

// ---- list item ------------------------------------------------------------------------

CRecoveryDataObject::CRecoveryDataObject(const QString &id, const QString &name, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
{ }

// Like the two setters below, this signals only a real change, so a binding that writes the same
// value back cannot start a loop.
void CRecoveryDataObject::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void CRecoveryDataObject::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledStateChanged();
}

void CRecoveryDataObject::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedStateChanged();
}

// ---- screen ---------------------------------------------------------------------------

CRecoveryScreen::CRecoveryScreen(QObject *parent)
    : QObject(parent)
{
    // 16 random bytes for each screen object: the password digest kept by onLoginChanged can be
    // compared only within this object.
    quint32 salt[4];
    QRandomGenerator::system()->fillRange(salt);
    m_passwordSalt = QByteArray(reinterpret_cast<const char *>(salt), int(sizeof salt));
    m_controlData.insert(kStatusText, QString());
    m_controlData.insert(kStatusColor, QStringLiteral("grey"));
    m_controlData.insert(kOkEnabled, false);

    // The first argument is more than a key: updateControlState and recoverData append it to the
    // source path as a folder name. "Configuration" is the exception and stands for the file
    // Configuration.ini. The second argument is only the text shown.
    addControl(QStringLiteral("Alarms"), tr("Alarm"));
    addControl(QStringLiteral("PLC"), tr("Parameter"));
    addControl(QStringLiteral("Configuration"), tr("Configuration"));
    addControl(QStringLiteral("Data"), tr("Data"));
    addControl(QStringLiteral("Prog"), tr("Programs"));
    addControl(QStringLiteral("Log"), tr("Log"));
}

CRecoveryScreen::~CRecoveryScreen()
{
    // Removes the unpacked backup even when the page was never closed.
    onCloseRecoveryScreen();
}

void CRecoveryScreen::addControl(const QString &id, const QString &name)
{
    m_items.append(new CRecoveryDataObject(id, name, this));
}

// Gives null for an unknown id, so callers have to test the result.
CRecoveryDataObject *CRecoveryScreen::item(const QString &id) const
{
    for (CRecoveryDataObject *object : m_items.rowsAs<CRecoveryDataObject>()) {
        if (object->id() == id)
            return object;
    }
    return nullptr;
}

void CRecoveryScreen::setStatus(const QString &text, const QString &color)
{
    m_controlData.insert(kStatusText, text);
    m_controlData.insert(kStatusColor, color);
}

void CRecoveryScreen::refuse(const char *function, const QString &right)
{
    // The missing right goes to the log only; the operator just reads that access was denied.
    qCWarning(lcRestore).noquote()
        << QStringLiteral("CRecoveryScreen::%1 refused: needs %2").arg(QLatin1String(function), right);
    setStatus(tr("Error") + QStringLiteral(": ") + tr("AccessDenied"), QStringLiteral("red"));
}

// OK needs a log-in and at least one checked item, so this has to run after a change of either.
void CRecoveryScreen::updateOkState()
{
    bool anyChecked = false;
    for (const CRecoveryDataObject *object : m_items.rowsAs<CRecoveryDataObject>())
        anyChecked = anyChecked || object->checked();
    m_controlData.insert(kOkEnabled, m_loggedIn && anyChecked);
}

ExternalStorage::IUsbManagement *CRecoveryScreen::usbManagement() const
{
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    // Null while there is no home screen or it has no stick manager; stickMountPath and unmountUSB
    // both test for it.
    return home ? home->getUsbManagementBackend() : nullptr;
}

// Empty without a stick manager. Callers append names directly, so they count on a path that ends
// with a slash.
QString CRecoveryScreen::stickMountPath() const
{
    ExternalStorage::IUsbManagement *usb = usbManagement();
    if (!usb)
        return {};
    return usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()).getMountPath();
}

// Turns a panel folder into the name tar stores for it, without the panel root and leading
// slashes. With the root "/tmp/panel", "/tmp/panel/home/kv/Vorla/" becomes "home/kv/Vorla/".
// Comparing with the root plus a slash keeps "/tmp/panel2" from matching. An empty folder stays
// empty, which callers take as "no project".
QString CRecoveryScreen::archiveMember(const QString &panelFolder)
{
    QString member = panelFolder;
    const QString root = Platform::panelRoot();
    if (!root.isEmpty() && member.startsWith(root + QLatin1Char('/')))
        member.remove(0, root.size());
    while (member.startsWith(QLatin1Char('/')))
        member.remove(0, 1);
    return member;
}

// Everything in this folder is deleted when a TAR is chosen and when the page closes, so it must
// hold nothing worth keeping. It may be empty, which has to be tested before deleting, and it has
// to end with a slash because "Recovery/" is appended to it.
QString CRecoveryScreen::workFolder()
{
    return Config::Configuration::strTempPath;
}

// ---- sources --------------------------------------------------------------------------

void CRecoveryScreen::initRecovery()
{
    // Cleared before the search, so that a failed one leaves no earlier project behind as the
    // target of a copy.
    Config::Configuration::m_strPROJECT_DIR.clear();
    m_recoveryPath.clear();
    m_sourceIsUsb = false;
    m_backupSource.clear();
    m_selectedDirectory.clear();
    m_offeredSources.clear();

    QString home = Config::ConfigurationBase::m_strDISK_APL;
    if (home.isEmpty())
        home = Config::ConfigurationBase::homeFolder();
    // Vorla is 1 here but 0 in MachineType::MachineClass, so a value of that enumeration cannot be
    // passed on as it is.
    const QString vorla = home + MachineClassPaths::folderPath(1);
    const QString lintu = home + MachineClassPaths::folderPath(2);
    const QString milling = home + MachineClassPaths::folderPath(3);
    m_hasVorlaProject = QFileInfo(vorla).isDir();
    m_hasLintuProject = QFileInfo(lintu).isDir();
    m_hasMillingProject = QFileInfo(milling).isDir();
    m_machineClassName.clear();

    QString project;
    if (m_hasVorlaProject) {
        project = vorla;
        m_machineClassName = QStringLiteral("Vorla");
    } else if (m_hasLintuProject) {
        project = lintu;
        m_machineClassName = QStringLiteral("Lintu");
    } else if (m_hasMillingProject) {
        project = milling;
        m_machineClassName = QStringLiteral("Milling");
    }

    // Exactly one project folder may exist. None gives 0, and Vorla beside Milling gives 2; in
    // both cases the target paths stay empty instead of being guessed, and recoverData then stops.
    const int found = int(m_hasVorlaProject) + int(m_hasLintuProject) + int(m_hasMillingProject);
    if (found != 1) {
        setStatus(tr("CantDetermineTargetProjectFolder"), QStringLiteral("red"));
        return;
    }
    const QString absolute = QFileInfo(project).absoluteFilePath();
    setStatus(tr("Data Recovery") + QStringLiteral(": ") + m_machineClassName, QStringLiteral("green"));
    // Both paths have to end with a slash, because item ids and folder names are appended to them
    // directly.
    Config::Configuration::m_strPROJECT_DIR = absolute + QLatin1Char('/');
    m_recoveryPath = absolute + QStringLiteral("/Recovery/");
}

bool CRecoveryScreen::checkUSB()
{
    qCDebug(lcRestore) << "check usb begin";
    // Dropped before mounting, so a failed mount leaves empty lists and not those of an earlier
    // stick. m_sources holds several folders per source, and scanning again without clearing it
    // would add them a second time.
    m_backupSource.clear();
    m_selectedDirectory.clear();
    m_sources.clear();
    m_offeredSources.clear();
    m_sourceIsUsb = true;

    // The device record is not asked for, as stickMountPath looks the path up itself. After
    // success the stick stays mounted until unmountUSB is called.
    if (!CL_Home::Util::mountLatestUSBWithMessageHandling(m_controlData, nullptr)) {
        qCCritical(lcRestore) << "Failed to mount USB";
        return false;
    }

    // Makes the root file system writable. A failure is only logged, since reading the stick does
    // not depend on it.
    const Platform::ProcessResult remount = Platform::System::runTool(
        QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
    if (remount.exitCode != 0)
        qCDebug(lcRestore) << "Error in Give rights to write";
    qCDebug(lcRestore) << "mount command return value: " << remount.exitCode;

    const QString mountPath = stickMountPath();
    checkBackupFiles(mountPath);
    checkLogExportFiles(mountPath);
    return true;
}

bool CRecoveryScreen::unmountUSB()
{
    ExternalStorage::IUsbManagement *usb = usbManagement();
    if (!usb)
        return false;
    return usb->unmountUSB(usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()));
}

// Adds one entry to m_sources for each folder directly below "Recovery/" in each archive. An
// archive without such folders adds nothing and is therefore not offered as a source.
void CRecoveryScreen::checkBackupFiles(const QString &mountPath)
{
    if (mountPath.isEmpty())
        return;
    const QString recovery = archiveMember(m_recoveryPath);
    if (recovery.isEmpty()) {
        qCDebug(lcRestore) << "No project folder: TAR backups are not scanned";
        return;
    }
    const QStringList archives =
        QDir(mountPath).entryList({QStringLiteral("*.tar")}, QDir::Files | QDir::CaseSensitive, QDir::Time);
    for (const QString &archive : archives) {
        const Platform::ProcessResult listing =
            Platform::runProcess(QStringLiteral("tar"),
                                 {QStringLiteral("--exclude=%1*/*").arg(recovery), QStringLiteral("-tf"),
                                  mountPath + archive, QStringLiteral("--"), recovery},
                                 Platform::ProcessOptions::withTimeout(kListingTimeoutMs));
        // A timeout does not end the scan: the output that did arrive is still parsed, and the
        // next archive follows.
        if (listing.timedOut)
            qCWarning(lcRestore) << "Listing of the backup timed out:" << archive;
        QByteArray output = listing.standardOutput;
        const int nul = output.indexOf('\0');
        if (nul >= 0)
            output.truncate(nul);
        const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // tar ends folder names with a slash, so files drop out here, as does the recovery
            // folder itself.
            if (!line.endsWith(QLatin1Char('/')) || line == recovery)
                continue;
            // The trailing slash makes the last section empty, so the folder name is the one
            // before it: "home/kv/Vorla/Recovery/A/" gives "A".
            const QString folder = line.section(QLatin1Char('/'), -2, -2);
            m_sources.insert(archive, folder);
        }
    }
}

// Log exports are two levels deep: the export folder becomes the source and its sub-folders become
// the choices. "E1" with "S1" and "S2" adds two entries under "E1"; an export folder without
// sub-folders adds none.
void CRecoveryScreen::checkLogExportFiles(const QString &mountPath)
{
    if (mountPath.isEmpty())
        return;
    const QString exports = mountPath + m_machineClassName + kLogExport;
    if (!QFileInfo(exports).isDir()) {
        qCDebug(lcRestore).noquote() << QFileInfo(exports).absoluteFilePath() << "does not exist";
        return;
    }
    for (const QString &exportFolder : foldersNewestFirst(exports)) {
        for (const QString &snapshot : foldersNewestFirst(exports + exportFolder))
            m_sources.insert(exportFolder, snapshot);
    }
}

QStringList CRecoveryScreen::getBackupSourceList()
{
    // A source with many folders appears once. The project's own recovery folder has no sources,
    // so the list is empty unless checkUSB has switched to the stick.
    m_offeredSources = m_sourceIsUsb ? m_sources.uniqueKeys() : QStringList();
    return m_offeredSources;
}

void CRecoveryScreen::onBackupSourceChanged(QString backupSource)
{
    // A repeated choice must not unpack the same TAR again.
    if (backupSource == m_backupSource)
        return;
    // Blank clears the choice; anything else must be an entry the page was offered.
    if (!backupSource.trimmed().isEmpty()
        && (!m_offeredSources.contains(backupSource) || !Common::isPlainFileName(backupSource))) {
        // The name becomes part of a path on the stick, so being offered is not enough; it has to
        // pass as a plain file name too. After a refusal the earlier source stays chosen.
        qCWarning(lcRestore).noquote() << "CRecoveryScreen::onBackupSourceChanged: refused source" << backupSource;
        return;
    }
    m_backupSource = backupSource.trimmed().isEmpty() ? QString() : backupSource;
    // These describe the previous source. They have to be reset before unpacking, because
    // extractProject sets the last two again for the new archive.
    m_selectedDirectory.clear();
    m_refusedLinks.clear();
    m_extractionFailed = false;

    if (isTar(m_backupSource) && !workFolder().isEmpty()) {
        const QString work = workFolder();
        // Files of an earlier backup must not mix with this one; they would also upset the
        // comparison at the end of extractProject. The folder is made again because tar's -C needs
        // an existing one.
        HMI::HmiUtil::removeTree(work);
        QDir().mkpath(work);
        const QString project = archiveMember(Config::Configuration::m_strPROJECT_DIR);
        if (project.isEmpty()) {
            // Without a project folder the member to take is unknown; nothing is unpacked.
            qCWarning(lcRestore) << "No project folder: the backup is not unpacked";
        } else {
            extractProject(stickMountPath() + m_backupSource, project);
        }
    }
    // Sent after the unpacking, so a page that now asks for the folders meets the final state,
    // also when the extraction failed.
    emit backupSourceChanged();
}

QStringList CRecoveryScreen::getDirectoryList()
{
    QStringList list;
    if (!m_sourceIsUsb) {
        list = foldersNewestFirst(m_recoveryPath);
    } else if (!m_backupSource.isEmpty()) {
        list = m_sources.values(m_backupSource);
        // An unpacked TAR holds the saved project itself besides its recovery folders; the fixed
        // entry offers that state first.
        if (isTar(m_backupSource))
            list.prepend(m_defaultBackupDirectoryStr);
    }
    // onRecoveryDirectoryChanged accepts names from this list, besides a blank and the fixed
    // entry.
    m_offeredDirectories = list;
    return list;
}

void CRecoveryScreen::onRecoveryDirectoryChanged(QString selectedDirectory)
{
    const bool blank = selectedDirectory.trimmed().isEmpty();
    const bool fixed = selectedDirectory == m_defaultBackupDirectoryStr;
    if (!blank && !fixed
        && (!m_offeredDirectories.contains(selectedDirectory) || !Common::isPlainFileName(selectedDirectory))) {
        qCWarning(lcRestore).noquote() << "CRecoveryScreen::onRecoveryDirectoryChanged: refused folder"
                                       << selectedDirectory;
        return;
    }
    m_selectedDirectory = selectedDirectory;
    // Cleared ahead of the early returns below: recoverData does nothing on an empty path, so it
    // cannot copy from the folder chosen before.
    m_sourcePath.clear();
    if (blank)
        return;

    if (!m_sourceIsUsb) {
        if (m_recoveryPath.isEmpty())
            return;
        m_sourcePath = m_recoveryPath + selectedDirectory;
    } else if (!isTar(m_backupSource)) {
        if (m_backupSource.isEmpty())
            return;
        m_sourcePath =
            stickMountPath() + m_machineClassName + kLogExport + m_backupSource + QLatin1Char('/') + selectedDirectory;
    } else if (m_extractionFailed) {
        // After a failed extraction no folder choice may bring the items back; only another source
        // resets the flag.
        disableItems();
        return;
    } else if (fixed) {
        // The extraction strips the leading folders, so item folders such as "Data" lie directly
        // in the work folder.
        m_sourcePath = workFolder();
    } else {
        m_sourcePath = workFolder() + QStringLiteral("Recovery/") + selectedDirectory;
    }
    // Needs the new m_sourcePath, as it looks on the disk for what that folder contains.
    updateControlState();
}

// Works in three stages: read the headers and build the exclude list, run tar, then compare the
// written tree with the headers. Failures end in failExtraction, which empties the work folder.
// Links alone do not fail the backup; they are left out and named in a red status.
void CRecoveryScreen::extractProject(const QString &archive, const QString &project)
{
    const QString work = workFolder();
    // The closing slash keeps the later prefix test to whole folder names: "home/kv/Vorla/" does
    // not match "home/kv/Vorla2/x".
    const QString folder = project.endsWith(QLatin1Char('/')) ? project : project + QLatin1Char('/');
    // The archive is read as tar's extraction reads it, before anything is unpacked:
    // whole, and below the project folder only files, folders and links. Links in the
    // backup are neither created nor followed: each is left out of the extraction
    // with one warning, and the page names them.
    const Common::TarListing listing = Common::TarHeaders::read(archive);
    if (!listing.complete) {
        qCWarning(lcRestore).noquote() << QStringLiteral("Backup not read whole: %1: %2").arg(archive, listing.problem);
        failExtraction(listing.problemMember.isEmpty() ? QFileInfo(archive).fileName() : listing.problemMember, folder);
        return;
    }
    // Drops the first three parts of each name, so "home/kv/Vorla/Data/x" is written as "Data/x".
    // The number has to agree with parts.mid(3) below, or the final comparison looks for the wrong
    // names.
    QStringList arguments {QStringLiteral("--strip-components=3"), QStringLiteral("-C"), work, QStringLiteral("-xf"),
                           archive};
    QStringList excluded;
    // What lies below a refused link is skipped too, as tar does with an excluded name. With the
    // slash added, the link "Data/a" covers "Data/a/x" but not "Data/ab".
    const auto belowExcluded = [&excluded](const QString &name) {
        return std::any_of(excluded.cbegin(), excluded.cend(), [&name](const QString &link) {
            return name == link || name.startsWith(link + QLatin1Char('/'));
        });
    };
    Common::TarExtractedTree expected;
    for (const Common::TarMember &member : listing.members) {
        if (!member.name.startsWith(folder) || belowExcluded(member.name))
            continue;
        if (member.isLink()) {
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Link in the backup refused: %1 -> %2").arg(member.name, member.linkName);
            // Both options act on the patterns that follow them, so they have to precede the first
            // --exclude. They make tar take characters such as "*" in a link's name literally and
            // match it from the start of the member name.
            if (excluded.isEmpty())
                arguments << QStringLiteral("--no-wildcards") << QStringLiteral("--anchored");
            QString name = member.name;
            // The bare name suits the exclude pattern and belowExcluded, which adds a slash of its
            // own.
            while (name.endsWith(QLatin1Char('/')))
                name.chop(1);
            arguments << QStringLiteral("--exclude=") + name;
            excluded << name;
            // Kept relative to the project folder, "Data/a" for instance, for the status line and
            // for recoverData, which counts these as failed.
            m_refusedLinks << name.mid(folder.size());
            continue;
        }
        // Unlike a link, a single such member rejects the whole backup.
        if (!member.isFileOrFolder()) {
            qCWarning(lcRestore).noquote() << QStringLiteral("Device or FIFO in the backup refused: ") + member.name;
            failExtraction(member.name, folder);
            return;
        }
        // tar's --strip-components=3: what has fewer parts is not written.
        const QStringList parts = member.name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // "home/kv/Vorla" has exactly three parts and no name left after stripping, so it is not
        // expected; "home/kv/Vorla/Data/x" has five and is expected as "Data/x".
        if (parts.size() > 3)
            expected.add(parts.mid(3).join(QLatin1Char('/')), member);
    }
    // Added after the loop, because "--" ends the options and the excludes have to stand before
    // it.
    arguments << QStringLiteral("--") << project;
    qCDebug(lcRestore).noquote()
        << QStringLiteral("tar --strip-components=3 -C %1 -xf %2 %3").arg(work, archive, project);
    Platform::ProcessOptions options;
    options.discardStandardOutput = true;
    const Platform::ProcessResult result = Platform::runProcess(QStringLiteral("tar"), arguments, options);
    qCDebug(lcRestore) << "tar extraction return value:" << result.exitCode;
    if (!result.succeeded()) {
        qCWarning(lcRestore).noquote() << QStringLiteral("Extraction of the backup failed:") << result.exitCode
                                       << result.errorText << result.standardError;
        failExtraction(QFileInfo(archive).fileName(), folder);
        return;
    }
    QString entry;
    QString why;
    // A good exit code from tar is not enough: the work folder also has to match what the headers
    // announced.
    if (!expected.matches(work, &entry, &why)) {
        qCWarning(lcRestore).noquote()
            << QStringLiteral("Extraction of the backup differs from its listing: %1 %2").arg(entry, why);
        // The entry is already relative to the work folder, so no project folder is given to cut
        // off.
        failExtraction(entry, QString());
        return;
    }
    if (!m_refusedLinks.isEmpty())
        setStatus(tr("Error") + QStringLiteral(": ") + m_refusedLinks.join(QStringLiteral(", ")),
                  QStringLiteral("red"));
}

void CRecoveryScreen::failExtraction(const QString &member, const QString &folder)
{
    // Nothing of a failed extraction is offered: the work folder is emptied and
    // every item disabled and unchecked until another source is chosen.
    m_extractionFailed = true;
    // The status will name the member that failed, so links noted earlier in the same archive are
    // dropped.
    m_refusedLinks.clear();
    const QString work = workFolder();
    HMI::HmiUtil::removeTree(work);
    QDir().mkpath(work);
    m_sourcePath.clear();
    disableItems();
    // Shows "Data/x" for "home/kv/Vorla/Data/x". An archive's file name, or a member passed with
    // an empty folder, is shown as it is.
    const QString name = !folder.isEmpty() && member.startsWith(folder) ? member.mid(folder.size()) : member;
    setStatus(tr("Error") + QStringLiteral(": ") + tr("BackupExtractionFailed") + QStringLiteral(": ") + name,
              QStringLiteral("red"));
}

void CRecoveryScreen::disableItems()
{
    for (CRecoveryDataObject *object : m_items.rowsAs<CRecoveryDataObject>()) {
        object->setChecked(false);
        object->setEnabled(false);
    }
    // With nothing checked any more, this switches the OK button off.
    updateOkState();
}

// ---- items and log-in ---------------------------------------------------------------

QList<QObject *> CRecoveryScreen::getFilterData()
{
    return m_items.fetch();
}

// Presets the items from what the source folder holds, replacing checks made for an earlier
// folder. Configuration, Data and Prog are checked when present, while Alarms, PLC and Log wait
// for the operator to check them.
void CRecoveryScreen::updateControlState()
{
    for (CRecoveryDataObject *object : m_items.rowsAs<CRecoveryDataObject>()) {
        const QString id = object->id();
        const bool exists = QFileInfo(QFileInfo(m_sourcePath + QLatin1Char('/') + id).absoluteFilePath()).isDir();
        if (id == QLatin1String("Log")) {
            // The same two conditions are applied again in onLoginChanged, since the rights may
            // change after the folder was chosen.
            object->setEnabled(exists && m_fullRights);
            object->setChecked(false);
        } else if (id == QLatin1String("Alarms") || id == QLatin1String("PLC")) {
            object->setEnabled(exists);
            object->setChecked(false);
        } else if (id == QLatin1String("Configuration")) {
            // This item is a single file and not a folder, so the test above does not fit it.
            const bool file = QFileInfo(QDir(m_sourcePath).filePath(QStringLiteral("Configuration.ini"))).isFile();
            object->setEnabled(file);
            object->setChecked(file);
        } else if (id == QLatin1String("Data")) {
            object->setEnabled(exists);
            object->setChecked(exists);
            // The class names of the data folder are the machines' own words.
            if (m_hasLintuProject)
                object->setName(QStringLiteral("Functions + Tools"));
            else if (m_hasMillingProject)
                object->setName(QStringLiteral("Tools"));
            else if (m_hasVorlaProject)
                object->setName(QStringLiteral("Programs +Glue"));
        } else if (id == QLatin1String("Prog")) {
            // For Vorla the programs are offered under Data, as its name above says, so this item
            // is switched off and loses its name.
            if (m_hasVorlaProject) {
                object->setEnabled(false);
                object->setChecked(false);
                object->setName(QString());
            } else {
                object->setEnabled(exists);
                object->setChecked(exists);
            }
        }
    }
}

void CRecoveryScreen::onCheckedStateChanged(QString id, bool checkedState)
{
    CRecoveryDataObject *object = item(id);
    if (!object)
        return;
    // A disabled item keeps its state whatever the page sends. Only the attempt to check Log
    // without full rights is shown to the operator; other cases are just logged.
    if (!object->enabled()) {
        if (id == QLatin1String("Log") && checkedState && !m_fullRights) {
            refuse("onCheckedStateChanged", QStringLiteral("the technician's full rights"));
            return;
        }
        qCWarning(lcRestore).noquote() << "CRecoveryScreen::onCheckedStateChanged: item is disabled:" << id;
        return;
    }
    object->setChecked(checkedState);
    updateOkState();
}

void CRecoveryScreen::onLoginChanged(QString userName, QString password)
{
    // Stored before any early return, as recoverData writes this name into its log line.
    m_userName = userName;
    bool loggedIn = false;
    bool fullRights = false;
    // A blank user name counts as logged out, whatever the password is.
    if (!userName.trimmed().isEmpty()) {
        // Each distinct text is derived once: a keystroke in the user name or the
        // same text again reuses the result. Only a salted digest of the text is kept.
        const QByteArray key = QCryptographicHash::hash(m_passwordSalt + password.toUtf8(), QCryptographicHash::Sha256);
        if (key != m_lastPasswordKey) {
            m_lastPasswordKey = key;
            m_lastTechnician =
                Config::ServiceCredentials::matches(Config::ServiceCredentials::Secret::TechnicianPassword, password);
            // Tested only when the technician's password did not match, so m_lastData means a
            // log-in without full rights.
            m_lastData = !m_lastTechnician
                && Config::ServiceCredentials::matches(Config::ServiceCredentials::Secret::DataPassword, password);
        }
        loggedIn = m_lastTechnician || m_lastData;
        fullRights = m_lastTechnician;
    }
    password.fill(QLatin1Char('\0'));
    // Without a change in rights the items stay untouched; otherwise each keystroke would uncheck
    // Log below.
    if (loggedIn == m_loggedIn && fullRights == m_fullRights)
        return;
    m_loggedIn = loggedIn;
    m_fullRights = fullRights;

    if (CRecoveryDataObject *log = item(QStringLiteral("Log"))) {
        // The path is tested first because QDir would take an empty one for the current directory.
        const bool exists =
            !m_sourcePath.isEmpty() && QFileInfo(QDir(m_sourcePath).filePath(QStringLiteral("Log"))).isDir();
        log->setEnabled(m_fullRights && exists);
        log->setChecked(false);
    }
    updateOkState();
}

// ---- recovery -------------------------------------------------------------------------

void CRecoveryScreen::recoverData()
{
    if (m_sourcePath.isEmpty())
        return;
    const QString project = Config::Configuration::m_strPROJECT_DIR;
    if (project.isEmpty()) {
        setStatus(tr("CantDetermineTargetProjectFolder"), QStringLiteral("red"));
        return;
    }
    // Tested here again, whatever the button and the Log item show: the copy itself depends on the
    // rights held now.
    if (!m_loggedIn) {
        refuse("recoverData", QStringLiteral("a technician log-in"));
        return;
    }
    const CRecoveryDataObject *log = item(QStringLiteral("Log"));
    if (log && log->checked() && !m_fullRights) {
        refuse("recoverData", QStringLiteral("the technician's full rights for the folder Log"));
        return;
    }

    setStatus(tr("Please wait") + QStringLiteral(". ") + tr("RecoveringData") + QStringLiteral("..."),
              QStringLiteral("orange"));

    const QString source = withSlash(m_sourcePath);
    QString text = QStringLiteral("RECOVERY: Wiederherstellen von: ");
    QStringList failed;
    // A failed item does not stop the others; it is collected for the error line while the ones
    // that worked go into the trace text.
    for (const CRecoveryDataObject *object : m_items.rowsAs<CRecoveryDataObject>()) {
        if (!object->checked())
            continue;
        const QString id = object->id();
        bool copied = false;
        if (id == QLatin1String("Configuration")) {
            // The running configuration stays whole until its replacement is complete;
            // a link in the source is not followed.
            const QString file = source + QStringLiteral("Configuration.ini");
            if (Platform::isLink(file)) {
                qCWarning(lcRestore).noquote() << QStringLiteral("Link not followed, not copied: ") + file;
                copied = false;
            } else {
                // Goes to the path of the active configuration, not below the project folder like
                // the other items.
                copied = HMI::CHelper::replaceFile(file, Config::Configuration::m_strCONFIG_PATH);
            }
        } else {
            // With the source "Recovery/A/" and the id "Data", "Recovery/A/Data" is copied to
            // "Data" in the project, each file through replaceFile.
            copied = Platform::copyFolderTreeWithoutLinks(
                source + id, project + id,
                [](const QString &from, const QString &to) { return HMI::CHelper::replaceFile(from, to); });
        }
        if (copied) {
            text += id + QStringLiteral(", ");
        } else {
            qCWarning(lcRestore).noquote() << "Recovery of" << id << "failed";
            failed << id;
        }
    }
    // The links refused from a TAR backup count as failed entries.
    if (m_sourceIsUsb && isTar(m_backupSource))
        failed << m_refusedLinks;
    text += QStringLiteral("durch User : %1").arg(m_userName);
    ::sync();
    // Written after the sync, so the copied data is flushed before the log reports it. The line is
    // written even when every item failed and then names just the user.
    HMI::CLogMessage::LogEichung(text);
    if (!failed.isEmpty()) {
        QString failedText = QStringLiteral("RECOVERY: failed: ") + failed.join(QStringLiteral(", "));
        HMI::CLogMessage::LogEichung(failedText);
        // One failed item or refused link is enough for the red status, even though the other
        // items have been copied.
        setStatus(tr("Error") + QStringLiteral(": ") + failed.join(QStringLiteral(", ")), QStringLiteral("red"));
        return;
    }
    setStatus(tr("RecoverBackupSuccess"), QStringLiteral("green"));
}

void CRecoveryScreen::onCloseRecoveryScreen()
{
    // Runs on closing the page and again from the destructor; the second call finds no folder and
    // does nothing. An empty path must not reach removeTree.
    const QString work = workFolder();
    if (!work.isEmpty() && QFileInfo(work).isDir())
        HMI::HmiUtil::removeTree(work);
}

// Searches depth first and returns the folder that contains the name, not the path of the match:
// with "/a/b/Data" on the disk, searching "/a" for "Data" gives "/a/b". A level is checked before
// its sub-folders, and an empty text means not found.
QString CRecoveryScreen::getDirectoryPath(QString path, QString name)
{
    // Links are not followed, so a link back up cannot make the search endless.
    const QStringList folders =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    if (folders.contains(name))
        return path;
    for (const QString &folder : folders) {
        QString found = getDirectoryPath(QDir(path).filePath(folder), name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}
