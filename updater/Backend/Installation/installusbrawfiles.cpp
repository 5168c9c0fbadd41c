/*
 * Puts a machine's software, configuration and factory data from the file trees of a USB stick
 * onto the panel. Initialisation reads machine class and version off the stick into
 * m_activeMachine, and the path functions build their stick folders from it, so it has to run
 * before the other operations. Install, update and factory reset share one frame that resets the
 * counters, mounts, checks the machine type, runs the steps and unmounts. The steps copy through a
 * few common primitives that report each result and count copied and failed files. One failed file
 * is enough to fail the whole operation, even if its steps returned true.
 */
#include "updater/Backend/Installation/installusbrawfiles.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installation {

namespace {

// The literal home folder inside the factory-data trees of a stick.
const QString kHomeOnStick = QStringLiteral("/home/quelto");

// Strict less-than, as std::sort requires. Names that differ only in case count as equal, so their
// order among themselves is open.
bool lessIgnoringCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Turns a path such as "/media/stick/./InstallNeu" into "/media/stick/InstallNeu". An empty path
// becomes the working directory, so callers have to sort out empty paths first.
QString absoluteOf(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// A file or a link at the path, also a link that leads nowhere.
bool entryExists(const QString &path)
{
    // exists() follows a link and is false for one whose target is gone; isSymLink() looks at the
    // link itself. Both are needed to see every occupied name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A regular file by lstat: neither a link nor a device, FIFO or socket.
bool isRegularFile(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The program file of each class below the home folder.
QString programFile(MachineType::MachineClass machineClass)
{
    // The leading slash lets callers append the result straight to a folder path. A class without
    // a program path yields an empty string instead of a lone slash.
    const QString program = MachineClassPaths::programPath(machineClass);
    return program.isEmpty() ? QString() : QLatin1Char('/') + program;
}

} // namespace

// Each value starts and ends with a slash, because callers put it right behind a folder name and
// the version right behind it: a class named Milling with version V2 gives "InstallNeu" +
// "/Milling/KV/" + "V2".
const QHash<MachineType::MachineClass, QString> InstallUSBRawFiles::m_generalMachinePathHash =
    pathsByClass({MachineType::Vorla, MachineType::Saw, MachineType::Milling, MachineType::XJP}, [](int machineClass) {
        return QLatin1Char('/') + MachineClassPaths::name(machineClass) + QStringLiteral("/KV/");
    });

InstallUSBRawFiles::InstallUSBRawFiles(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)
    : IInstallUSB(usbManagement, parent)
    , m_temporaryFolder(QDir::tempPath() + QStringLiteral("/installusb-XXXXXX"))
{
    // Construction goes on without the folder. copyDependencyFileToTmp tests isValid() again and
    // fails there, while the copies from the stick to the panel do not use the folder.
    if (!m_temporaryFolder.isValid())
        qCCritical(lcInstall) << "Temporary folder of the installer could not be created:"
                              << m_temporaryFolder.errorString();
}

InstallUSBRawFiles::~InstallUSBRawFiles() = default;

// Empty if the folder could not be created, so a caller has to test for that before building a
// path from it.
QString InstallUSBRawFiles::temporaryFolder() const
{
    return m_temporaryFolder.isValid() ? m_temporaryFolder.path() : QString();
}

// Returns a default step whatever the source is. copyOne asks for it per file and hands it to
// replaceFile.
HMI::CHelper::CopyStep InstallUSBRawFiles::copyStep(const QString &) const
{
    return {};
}

// ---------------------------------------------------------------------------
// Reports

void InstallUSBRawFiles::emitReport(const QString &source, const QString &translated, Flags flags)
{
    // Info goes to log and list without an alarm, Error to log and alarm, CopyFailure to the alarm
    // alone. Log is off for a copy failure because the places that report one also emit
    // requestlogUpdateProcess with the reason.
    const bool log = flags != Flags::CopyFailure;
    const bool list = flags == Flags::Info;
    const bool alarm = flags != Flags::Info;
    emit instalUSBStatusChanged(TranslationObject(source, translated), log, list, alarm);
}

// Sends the untranslated text along with its translation. tr() gets a variable here, so the
// literal at the call has to stand in QT_TR_NOOP, or the translation tools will not find it.
void InstallUSBRawFiles::report(const char *text, Flags flags)
{
    emitReport(QString::fromUtf8(text), tr(text), flags);
}

void InstallUSBRawFiles::report(const char *text, Flags flags, const QString &argument)
{
    emitReport(QString::fromUtf8(text).arg(argument), tr(text).arg(argument), flags);
}

// Both arguments go into one arg() call, which fills the places in a single pass. With two chained
// calls a "%2" inside the first path would be replaced as well.
void InstallUSBRawFiles::report(const char *text, Flags flags, const QString &first, const QString &second)
{
    emitReport(QString::fromUtf8(text).arg(first, second), tr(text).arg(first, second), flags);
}

// For texts without a placeholder: the suffix is joined on, so percent signs in a file name stay
// as they are.
void InstallUSBRawFiles::reportAppended(const char *text, Flags flags, const QString &suffix)
{
    emitReport(QString::fromUtf8(text) + suffix, tr(text) + suffix, flags);
}

// ---------------------------------------------------------------------------
// Layout of the stick

QString InstallUSBRawFiles::classPath() const
{
    // Empty for a class that is not in the hash, Undefined included. The path functions and steps
    // take an empty result as "no such folder" rather than building a path without a class.
    return m_generalMachinePathHash.value(m_activeMachine.machineClass());
}

QString InstallUSBRawFiles::typeFolder(MachineType::MachineTypeNumber machineType) const
{
    // Prefix of the class plus the number: with the prefix "Typ" and machine type 5 the folder is
    // "Typ5". A class without a prefix gives just the number.
    return m_MTypeFolderHash.value(m_activeMachine.machineClass()) + QString::number(int(machineType));
}

// Common gate of the getdir functions: a path comes back only if it is a folder at this moment,
// otherwise an empty string. Root and relative part are joined as they are, so root has to end in
// a slash.
QString InstallUSBRawFiles::existingFolder(const QString &root, const QString &relative) const
{
    if (classPath().isEmpty())
        return {};
    const QString path = root + relative;
    return QFileInfo(path).isDir() ? path : QString();
}

// The first class folder present decides, in the order of the table. A stick with both Milling and
// Vorla counts as Milling, and Vorla is not tried even if the Milling folder holds no usable
// version.
MachineWrapper InstallUSBRawFiles::findMachineOnUSB(const QString &root) const
{
    struct ClassFolder
    {
        const char *folder;
        MachineType::MachineClass machineClass;
    };
    static const ClassFolder order[] = {
        {"InstallNeu/Milling", MachineType::Milling},
        {"InstallNeu/Vorla", MachineType::Vorla},
        {"InstallNeu/Saw", MachineType::Saw},
        {"InstallNeu/XJP", MachineType::XJP},
    };
    for (const ClassFolder &entry : order) {
        const QString folder = root + QLatin1String(entry.folder);
        if (!QFileInfo(folder).isDir())
            continue;
        // By name ignoring case, so that the result does not hang on the file
        // system; only the first entry counts.
        const QStringList versions = QDir(folder + QStringLiteral("/KV"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        // A missing KV folder ends here too, since entryList() of a folder that does not exist is
        // empty.
        if (versions.isEmpty()) {
            qCCritical(lcInstall) << "Machine folder on USB is empty.";
            return {};
        }
        // The names are compared as text: of V1.9 and V1.10 the first is V1.10, because '1' sorts
        // before '9'. A folder "Alt" beside V2 comes first and, lacking the capital V, leads to no
        // machine at all.
        const QString &first = versions.first();
        if (first.startsWith(QLatin1Char('V')))
            return MachineWrapper(entry.machineClass, first, QString());
        return {};
    }
    return {};
}

bool InstallUSBRawFiles::machineTypeExists(const QString &root, MachineType::MachineTypeNumber machineType) const
{
    if (classPath().isEmpty())
        return false;
    // cd() succeeds only if the folder exists, so its result is the answer. The folder is the same
    // one that getdirUpdateMTypSource returns as a path.
    QDir dir(root);
    return dir.cd(QStringLiteral("./UpdateMTyp") + classPath() + m_activeMachine.version() + QLatin1Char('/')
                  + typeFolder(machineType));
}

QString InstallUSBRawFiles::getdirUpdateMTypSource(const QString &root,
                                                   MachineType::MachineTypeNumber machineType) const
{
    return existingFolder(root,
                          QStringLiteral("UpdateMTyp") + classPath() + m_activeMachine.version() + QLatin1Char('/')
                              + typeFolder(machineType));
}

// The type folder occurs twice in this path, once as the branch of the type and once as the last
// folder below PLC/Config. updateMachine passes the result to UpdateParameter.
QString InstallUSBRawFiles::getdirUpdateMTypConfigSource(const QString &root,
                                                         MachineType::MachineTypeNumber machineType) const
{
    const QString type = typeFolder(machineType);
    return existingFolder(root,
                          QStringLiteral("UpdateMTyp") + classPath() + m_activeMachine.version() + QLatin1Char('/')
                              + type + QLatin1Char('/') + m_MClassFolderHash.value(m_activeMachine.machineClass())
                              + QStringLiteral("/PLC/Config/") + type);
}

// Looks in two places: the type's own tree below UpdateMTyp wins, the general InstallNeu tree is
// the fallback. Empty if neither has the folder, which InstallConfig takes as nothing to do.
QString InstallUSBRawFiles::getdirConfigSource(const QString &root, MachineType::MachineTypeNumber machineType) const
{
    const QString type = typeFolder(machineType);
    const QString plc = Config::Configuration::m_strDIR_PLC;
    QString first = existingFolder(root,
                                   QStringLiteral("UpdateMTyp") + classPath() + m_activeMachine.version()
                                       + QLatin1Char('/') + type + plc + QStringLiteral("/Config/") + type);
    if (!first.isEmpty())
        return first;
    // Here the branch is the bare number and only the last folder carries the prefix: with "Typ"
    // and 5 it is .../5/.../Config/Typ5. The doubled slash after InstallNeu counts as one for the
    // file system.
    return existingFolder(root,
                          QStringLiteral("InstallNeu/") + classPath() + m_activeMachine.version() + QLatin1Char('/')
                              + QString::number(int(machineType)) + plc + QStringLiteral("/Config/") + type);
}

// Leads down to the home folder inside the tree, so that the contents of the result, not the
// folder itself, belong below DirFactoryDataDest.
QString InstallUSBRawFiles::getdirFactoryDataSource(const QString &root,
                                                    MachineType::MachineTypeNumber machineType) const
{
    return existingFolder(root,
                          QStringLiteral("UpdateFD") + classPath() + m_activeMachine.version()
                              + QStringLiteral("/FactoryData/") + typeFolder(machineType) + kHomeOnStick);
}

// Same layout as the standard factory data with one more level for the variant. This folder and
// its R3 counterpart are used by restoreToFactorySetting alone; install and update take the
// standard one.
QString InstallUSBRawFiles::getdirFactoryDataSource_Fraesertyp_R1(const QString &root,
                                                                  MachineType::MachineTypeNumber machineType) const
{
    return existingFolder(root,
                          QStringLiteral("UpdateFD") + classPath() + m_activeMachine.version()
                              + QStringLiteral("/FactoryData/Fraesertyp_R1/") + typeFolder(machineType) + kHomeOnStick);
}

QString InstallUSBRawFiles::getdirFactoryDataSource_Fraesertyp_R3(const QString &root,
                                                                  MachineType::MachineTypeNumber machineType) const
{
    return existingFolder(root,
                          QStringLiteral("UpdateFD") + classPath() + m_activeMachine.version()
                              + QStringLiteral("/FactoryData/Fraesertyp_R3/") + typeFolder(machineType) + kHomeOnStick);
}

QString InstallUSBRawFiles::getUpdateParameterSource(const QString &root,
                                                     MachineType::MachineTypeNumber machineType) const
{
    // The result is a file, which existingFolder would reject, so the test for a known class is
    // repeated here.
    if (classPath().isEmpty())
        return {};
    const QString path = root + QStringLiteral("UpdateFD") + classPath() + m_activeMachine.version()
        + QStringLiteral("/ParameterUpdate/") + typeFolder(machineType) + QStringLiteral("/ParxxIDxx.par");
    return QFileInfo(path).isFile() ? path : QString();
}

// Shortens a path for reports. Below the mounted root the root is cut off; otherwise the first
// four folders go: /tmp/quelto/USB/sda1/UpdateFD/x splits into an empty field 0, tmp, quelto, USB
// and sda1, and fields 5 onwards give UpdateFD/x.
QString InstallUSBRawFiles::stickRelative(const QString &path) const
{
    const QString cleaned = QDir::cleanPath(path);
    const QString root = getMountingPath();
    if (!root.isEmpty()) {
        // The slash at the end keeps a root /media/usb1 from matching a path below /media/usb10.
        const QString prefix = QDir::cleanPath(root) + QLatin1Char('/');
        if (cleaned.startsWith(prefix))
            return cleaned.mid(prefix.size());
    }
    // Not below the mounted stick: what lies below a panel mount folder
    // (/tmp/quelto/USB/<device>/).
    return cleaned.section(QLatin1Char('/'), 5);
}

// ---------------------------------------------------------------------------
// Initialisation and the dependency file

IInstallUSB::ErrorCode InstallUSBRawFiles::initalize(MachineType::MachineClass machineClass)
{
    StickSession stick(*this);
    if (!stick.isMounted())
        return UsbNotFound;
    qCDebug(lcInstall) << "INIT MACHINE:" << machineClass;
    m_activeMachine = findMachineOnUSB(stick.mountPath());
    qCDebug(lcInstall) << "FOUND MACHINE:" << m_activeMachine.machineClass();
    // m_activeMachine already holds what the stick offers, also when the call ends in
    // MachineNotFound. A later call that builds paths works with that machine, not with the class
    // asked for.
    if (m_activeMachine == MachineType::Undefined || m_activeMachine != machineClass) {
        // Stays mounted: a later operation's mountUSB finds it so.
        stick.leaveMounted();
        return MachineNotFound;
    }
    // Cleared first, so that a second initialisation does not add the same machine again.
    m_machines.clear();
    m_machines.append(m_activeMachine);
    stick.unmountNow();
    return Successful;
}

// Each way out sets ok, and the caller has to read it: if only the copying fails, the path of the
// target is still returned. The other failures return an empty string. The folder depends on
// m_activeMachine, so initalize has to come first.
QString InstallUSBRawFiles::copyDependencyFileToTmp(bool &ok)
{
    StickSession stick(*this);
    if (!stick.isMounted()) {
        ok = false;
        return {};
    }
    const QString root = stick.mountPath();
    if (!QFileInfo(root).isDir()) {
        qCCritical(lcInstall) << "Directory not found:" << root;
        ok = false;
        stick.leaveMounted();
        return {};
    }
    if (classPath().isEmpty()) {
        qCCritical(lcInstall) << "Machine path for machine not found:" << int(m_activeMachine.machineClass());
        ok = false;
        stick.leaveMounted();
        return {};
    }
    const QString relative =
        QStringLiteral("./InstallNeu") + classPath() + m_activeMachine.version() + QStringLiteral("/Update");
    QDir folder(root);
    if (!folder.cd(relative)) {
        qCCritical(lcInstall) << "File path not found:" << root + relative;
        ok = false;
        stick.leaveMounted();
        return {};
    }
    QString target;
    if (m_temporaryFolder.isValid()) {
        target = QFileInfo(m_temporaryFolder.filePath(QStringLiteral("software_dependencies.csv"))).absoluteFilePath();
        // QFile::copy does not overwrite, so a file left from an earlier call would make it fail.
        // Removing it first also means that a failed copy leaves no outdated dependency file
        // behind.
        QFile::remove(target);
        ok = QFile::copy(folder.filePath(QStringLiteral("software_dependencies.csv")), target);
    } else {
        qCCritical(lcInstall) << "No temporary folder for the dependency file";
        ok = false;
    }
    // The temporary copy does not need the stick any more, so it is released before the buffers
    // are flushed.
    stick.unmountNow();
    ::sync();
    return target;
}

// ---------------------------------------------------------------------------
// Copy primitives

bool InstallUSBRawFiles::copyOne(const QString &source, const QString &target, QString &error, bool replaceExisting)
{
    // Cleared at the start, so the second attempt of copyWithRetry does not carry the reason of
    // the first, and the text is empty on success.
    error.clear();
    if (!replaceExisting && entryExists(target)) {
        error = QStringLiteral("Destination file exists: ") + target;
        return false;
    }
    // A link or a special file on the stick is never read through.
    if (!isRegularFile(source)) {
        error = QStringLiteral("Source is not a regular file: ") + source;
        return false;
    }
    // Opened only to learn whether the file can be read: errorString() gives a reason for the log,
    // while the result of replaceFile is just yes or no.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    in.close();
    // Folders are not created here; that is up to copyTree and CopyFilesRecursivelyIfNotExist. If
    // their mkdir or mkpath failed without notice, it comes to light at this test as a failure of
    // each file.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        error = QStringLiteral("Target folder does not exist: ") + QFileInfo(target).absolutePath();
        return false;
    }
    if (QFileInfo(target).isDir()) {
        error = QStringLiteral("Target is a folder: ") + target;
        return false;
    }
    // The target is replaced in one step once its copy is complete; a failed copy
    // leaves the old file as it was.
    if (!HMI::CHelper::replaceFile(source, target, copyStep(source))) {
        error = QStringLiteral("Copying %1 to %2 failed").arg(source, target);
        return false;
    }
    return true;
}

// A single attempt that does not replace anything: an occupied target, be it only a link that
// leads nowhere, is an error. CopyFilesRecursivelyIfNotExist relies on this to keep the panel's
// own files.
bool InstallUSBRawFiles::fileCopyAndVerify(const QString &source, const QString &target, QString &error)
{
    return copyOne(source, target, error, false);
}

void InstallUSBRawFiles::copyWithRetry(const QString &source, const QString &target, Texts texts, const QString &name)
{
    // At most two attempts, and an existing target is replaced. Each call adds one to either the
    // copied or the failed count and emits requestlogUpdateProcess once. Nothing is returned:
    // callers go on with the next file, and a failure reaches the operation's result through
    // m_failedFileCount in finish.
    QString error;
    bool copied = copyOne(source, target, error, true);
    bool secondAttempt = false;
    if (!copied) {
        ::sync();
        // Set before the outcome is known; it matters only if the second copy succeeds, which then
        // gets a text of its own.
        secondAttempt = true;
        copied = copyOne(source, target, error, true);
    }
    const bool tree = texts == Texts::TreeCopy;
    if (copied) {
        // Reports of a tree copy name the path on the stick, since the same file name can occur in
        // many folders. Configuration files come from one folder, where the name is enough.
        const QString argument = tree ? stickRelative(source) : name;
        if (secondAttempt)
            report(QT_TR_NOOP("Copying after second attempt: %1... OK"), Flags::Info, argument);
        else if (tree)
            report(QT_TR_NOOP("Copying from USB: %1... OK"), Flags::Info, argument);
        else
            report(QT_TR_NOOP("Copying: %1... OK"), Flags::Info, argument);
        ++m_copiedFileCount;
        emit requestlogUpdateProcess(source, true, QString());
        return;
    }
    if (tree)
        report(QT_TR_NOOP("Failed to copy file from USB: %1"), Flags::CopyFailure, stickRelative(source));
    else
        report(QT_TR_NOOP("Failed to copy file from: %1"), Flags::CopyFailure, source);
    ++m_failedFileCount;
    // The reason is that of the second attempt, because copyOne overwrote the first one.
    emit requestlogUpdateProcess(source, false, error);
}

// Fails a single entry without stopping the caller. The raised count makes finish return
// GeneralError at the end, even if the rest is copied without trouble.
void InstallUSBRawFiles::refuseEntry(const QString &path, const QString &reason)
{
    qCWarning(lcInstall).noquote() << reason + QStringLiteral(": ") + path;
    report(QT_TR_NOOP("Failed to copy file from USB: %1"), Flags::CopyFailure, stickRelative(path));
    ++m_failedFileCount;
    emit requestlogUpdateProcess(path, false, reason);
}

bool InstallUSBRawFiles::listStickFolder(const QString &folder, Listing what, bool hidden, const QString &pattern,
                                         QStringList &files, QStringList &folders)
{
    // Delivers bare names, not paths. False means that the folder itself could not be read; a
    // refused entry leaves the result true and shows only in m_failedFileCount.
    files.clear();
    folders.clear();
    // Read by hand: QDir shows a folder whose reading fails as an empty one, and a
    // damaged or pulled stick must not pass for a stick without files.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        // Saved at once, because the calls that build the message may change errno.
        const int error = errno;
        refuseEntry(folder,
                    QStringLiteral("Folder cannot be listed (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    QStringList names;
    int readError = 0;
    for (;;) {
        // readdir() returns null both at the end and on an error, and only errno tells them apart.
        // It is left alone at the end, so it has to be zero before each call.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            readError = errno;
            break;
        }
        const QString name = QFile::decodeName(entry->d_name);
        // Taken out before the test for hidden names, because with hidden set both would pass it
        // and a tree copy would run into itself and its parent.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (!hidden && name.startsWith(QLatin1Char('.')))
            continue;
        // QDir::match ignores case, so PAR01.PAR fits "Par*.par". The filter works before the type
        // is looked at: with "*.cfg" a link named notes.txt is passed over in silence, a link
        // named a.cfg is refused and counted.
        if (!pattern.isEmpty() && !QDir::match(pattern, name))
            continue;
        names << name;
    }
    ::closedir(dir);
    // The names read up to the error are dropped. Half a list would copy half a folder and look
    // complete.
    if (readError != 0) {
        refuseEntry(
            folder,
            QStringLiteral("Folder cannot be listed (%1)").arg(QString::fromLocal8Bit(std::strerror(readError))));
        return false;
    }
    // readdir() gives no order that can be relied on; sorting makes the copies and reports run in
    // the same order each time.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    for (const QString &name : qAsConst(names)) {
        const QString path = folder + QLatin1Char('/') + name;
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            refuseEntry(path, QStringLiteral("Entry vanished during the copy"));
            continue;
        }
        // Only lstat shows a link as a link; stat would report the type of its target, and the
        // link would pass as a file or folder.
        if (S_ISLNK(info.st_mode)) {
            refuseEntry(path, QStringLiteral("Link on the stick not followed"));
        } else if (S_ISDIR(info.st_mode)) {
            // With FilesOnly a folder is left out without a refusal, so it does not fail the
            // operation.
            if (what == Listing::FilesAndFolders)
                folders << name;
        } else if (S_ISREG(info.st_mode)) {
            files << name;
        } else {
            refuseEntry(path, QStringLiteral("Neither a file nor a folder, not copied"));
        }
    }
    return true;
}

// Appends full paths and does not clear the lists, because all levels of the recursion gather into
// the same two; the caller passes them in empty. Hidden entries are left out on each level.
bool InstallUSBRawFiles::listStickTree(const QString &folder, QStringList &files, QStringList &folders)
{
    QStringList names;
    QStringList subFolders;
    if (!listStickFolder(folder, Listing::FilesAndFolders, false, QString(), names, subFolders))
        return false;
    for (const QString &name : qAsConst(names))
        files << folder + QLatin1Char('/') + name;
    bool result = true;
    for (const QString &name : qAsConst(subFolders)) {
        const QString path = folder + QLatin1Char('/') + name;
        // Added before the descent, so a parent stands ahead of its children in the list.
        folders << path;
        // An unreadable folder makes the result false, but its neighbours are still listed, so as
        // much as possible can be copied.
        if (!listStickTree(path, files, folders))
            result = false;
    }
    return result;
}

// Entry point with nested off: a source that is not there counts as nothing to copy and gives
// true.
bool InstallUSBRawFiles::CopyDirectoriesAndFiles(const QString &source, const QString &target)
{
    return copyTree(source, target, false);
}

bool InstallUSBRawFiles::copyTree(const QString &source, const QString &target, bool nested)
{
    // Each call covers two levels: the files of the source, then each folder in it with its files,
    // then a further call for every folder below that. Hidden entries are left out on the first
    // level and taken on the second. False stands for empty arguments or a folder that could not
    // be read or followed; a failed file shows only in m_failedFileCount.
    if (source.isEmpty() || target.isEmpty())
        return false;
    // Links on the stick are never followed: a link to a folder could lead anywhere,
    // the panel's home among it.
    if (Platform::isLink(source)) {
        refuseEntry(source, QStringLiteral("Link on the stick not followed"));
        return false;
    }
    // isDir() follows links, so this test can come only after the one for a link.
    if (!QFileInfo(source).isDir()) {
        // Absent before the copy starts: nothing to copy. Gone during the copy: failed.
        if (!nested)
            return true;
        refuseEntry(source, QStringLiteral("Folder vanished during the copy"));
        return false;
    }
    QStringList files;
    QStringList folders;
    if (!listStickFolder(source, Listing::FilesAndFolders, false, QString(), files, folders))
        return false;
    // Comes after the listing, so an unreadable source leaves no empty folder behind. mkdir()
    // creates one level only; in the recursion the level above has been made by the calling
    // copyTree.
    if (!QFileInfo(target).isDir())
        QDir().mkdir(target);

    bool result = true;
    for (const QString &name : qAsConst(files)) {
        const QString sourceFile = source + QLatin1Char('/') + name;
        const QString targetFile = target + QLatin1Char('/') + name;
        if (entryExists(targetFile)) {
            // An equal file is not written again but counts as copied, so the count covers the
            // files that are in place, not just those written.
            if (areEqual(sourceFile, targetFile)) {
                report(QT_TR_NOOP("Existing file is the same as new file: %1"), Flags::Info, targetFile);
                ++m_copiedFileCount;
                continue;
            }
            // Nothing is deleted at this point. The old file stays until replaceFile puts the
            // complete copy in its place.
            reportAppended(QT_TR_NOOP("Removing file: "), Flags::Info, targetFile);
        }
        copyWithRetry(sourceFile, targetFile, Texts::TreeCopy, name);
    }

    // Each folder with its files, hidden ones too; its folders as trees of their own.
    for (const QString &folderName : qAsConst(folders)) {
        const QString sourceFolder = source + QLatin1Char('/') + folderName;
        const QString targetFolder = target + QLatin1Char('/') + folderName;
        // Time has passed since the listing, while files and other folders were copied, so the
        // folder is tested again. One that is gone fails the copy instead of passing for empty.
        if (!QFileInfo(sourceFolder).isDir() || Platform::isLink(sourceFolder)) {
            refuseEntry(sourceFolder, QStringLiteral("Folder vanished during the copy"));
            result = false;
            continue;
        }
        QStringList innerFiles;
        QStringList innerFolders;
        if (!listStickFolder(sourceFolder, Listing::FilesAndFolders, true, QString(), innerFiles, innerFolders)) {
            result = false;
            continue;
        }
        // Has to exist before the files below and before the nested calls, whose own mkdir() adds
        // just one more level.
        QDir().mkdir(targetFolder);
        for (const QString &name : qAsConst(innerFiles)) {
            const QString sourceEntry = sourceFolder + QLatin1Char('/') + name;
            const QString targetEntry = targetFolder + QLatin1Char('/') + name;
            if (areEqual(sourceEntry, targetEntry)) {
                report(QT_TR_NOOP("Existing file is the same as new file: %1"), Flags::Info, targetEntry);
                ++m_copiedFileCount;
                continue;
            }
            reportAppended(QT_TR_NOOP("Removing file: "), Flags::Info, targetEntry);
            copyWithRetry(sourceEntry, targetEntry, Texts::TreeCopy, name);
        }
        for (const QString &name : qAsConst(innerFolders)) {
            // nested is on, so a folder that was listed and is now missing is a failure, unlike a
            // missing source at the start.
            if (!copyTree(sourceFolder + QLatin1Char('/') + name, targetFolder + QLatin1Char('/') + name, true))
                result = false;
        }
    }
    return result;
}

// Works in two passes, first all folders and then the files, so that each file finds its parent
// folder. Files that the panel already has stay untouched.
bool InstallUSBRawFiles::CopyFilesRecursivelyIfNotExist(const QString &source)
{
    if (!QFileInfo(source).isDir())
        return true;
    // Without a destination the folders would be mapped onto the file system's root.
    if (Config::Configuration::DirFactoryDataDest.isEmpty())
        return false;
    QStringList files;
    QStringList folders;
    // A false result does not end the work: what could be listed is still copied, and the caller
    // learns of the gap at the end.
    bool result = listStickTree(source, files, folders);
    // Puts the destination in place of the source folder: with source /usb/home and destination
    // /data, /usb/home/app/a.ini becomes /data/app/a.ini. The path is taken by value because
    // replace() changes it in place.
    const auto targetOf = [&source](QString path) {
        return path.replace(source, Config::Configuration::DirFactoryDataDest, Qt::CaseSensitive);
    };
    // A path sorts before any longer path that begins with it, so parents are created and reported
    // ahead of their children.
    std::sort(folders.begin(), folders.end(), lessIgnoringCase);
    for (const QString &folder : qAsConst(folders)) {
        const QString target = targetOf(folder);
        if (QFileInfo(target).isDir())
            continue;
        QDir().mkpath(target);
        reportAppended(QT_TR_NOOP("Create path: "), Flags::Info, target);
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    for (const QString &file : qAsConst(files)) {
        const QString target = targetOf(file);
        // A kept file is neither reported nor counted as copied or failed.
        if (entryExists(target))
            continue;
        QString error;
        if (fileCopyAndVerify(file, target, error)) {
            report(QT_TR_NOOP("Copying: %1... OK"), Flags::Info, file);
            ++m_copiedFileCount;
            emit requestlogUpdateProcess(file, true, QString());
        } else {
            report(QT_TR_NOOP("Failed to copy file from: %1"), Flags::CopyFailure, file);
            ++m_failedFileCount;
            emit requestlogUpdateProcess(file, false, error);
            // Unlike in copyWithRetry, a failed file here shows in the return value as well as in
            // the count, and it is not tried a second time.
            result = false;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Steps

void InstallUSBRawFiles::makeProgramFileExecutable() const
{
    // A vfat stick carries no Unix modes; on an ext4 home the program must stay
    // runnable.
    const QString path = Config::Configuration::m_strDISK_APL + programFile(m_activeMachine.machineClass());
    // The flags add up to rwxr-xr-x, mode 0755; owner and user mean the same bits on Unix. Without
    // a program path for the class, path is the folder itself, and isFile() keeps its mode from
    // being changed.
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);
}

// Copies the general software tree of the active machine to m_strDISK_APL and makes the program
// runnable. Both folders are tested first, because copyTree would take a missing source as
// success.
bool InstallUSBRawFiles::UpdateApplikation(const QString &root)
{
    try {
        const QString classFolder = classPath();
        if (classFolder.isEmpty()) {
            qCCritical(lcInstall) << "No machine class defined.";
            return false;
        }
        const QString destination = Config::Configuration::m_strDISK_APL;
        const QString source = root + QStringLiteral("./InstallNeu") + classFolder + m_activeMachine.version();
        qCDebug(lcInstall) << "UpdateApplikation Destination" << destination;
        qCDebug(lcInstall) << "UpdateApplikation Source" << source;
        if (!QFileInfo(destination).isDir()) {
            report(QT_TR_NOOP("Error: No SD-Card found (%1)"), Flags::Error, absoluteOf(destination));
            return false;
        }
        if (!QFileInfo(source).isDir()) {
            report(QT_TR_NOOP("Error: No Software found on USB (%1)"), Flags::Error, root);
            return false;
        }
        report(QT_TR_NOOP("Copy Files From: %1"), Flags::Info, absoluteOf(source));
        // The result can be left aside: with these non-empty paths, whatever makes it false has
        // also raised m_failedFileCount, which finish looks at.
        CopyDirectoriesAndFiles(absoluteOf(source), absoluteOf(destination));
        report(QT_TR_NOOP("New software copied to display (%1)"), Flags::Info, absoluteOf(destination));
        makeProgramFileExecutable();
        // Asks only whether the program file is in place. Whether every file of this run arrived
        // is told by m_failedFileCount.
        return QFileInfo::exists(destination + programFile(m_activeMachine.machineClass()));
    } catch (const std::exception &e) {
        report(QT_TR_NOOP("Update Software Failed: %1"), Flags::Error, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// Lays the files of one machine type over the same destination as UpdateApplikation. It has to run
// after that step, so that a file present in both trees ends up in the version for the type.
bool InstallUSBRawFiles::UpdateMTyp(const QString &root, MachineType::MachineTypeNumber machineType)
{
    try {
        const QString destination = Config::Configuration::m_strDISK_APL;
        const QString source = getdirUpdateMTypSource(root, machineType);
        qCDebug(lcInstall) << "CHomeScreen::UpdateMTyp()";
        if (!QFileInfo(destination).isDir()) {
            report(QT_TR_NOOP("Error: No project found on SD card (%1)"), Flags::Error, absoluteOf(destination));
            return false;
        }
        if (source.isEmpty() || !QFileInfo(source).isDir()) {
            // absoluteOf would turn an empty source into the working directory, and the message
            // would name a folder that has nothing to do with the stick.
            report(QT_TR_NOOP("Error: No Software found on USB (%1)"), Flags::Error,
                   source.isEmpty() ? QString() : absoluteOf(source));
            return false;
        }
        report(QT_TR_NOOP("Copy Files From: %1"), Flags::Info, absoluteOf(source));
        CopyDirectoriesAndFiles(absoluteOf(source), absoluteOf(destination));
        report(QT_TR_NOOP("New software copied to display (%1)"), Flags::Info, destination);
        if (m_activeMachine.machineClass() != MachineType::Vorla)
            return true;
        // Only Vorla is checked further, and either file is enough: the maintenance text, or the
        // library of the type, for number 12 libOssirak_12.so.
        if (QFileInfo::exists(destination + MachineClassPaths::folderPath(MachineType::Vorla)
                              + QStringLiteral("/Help/Wartung_Soll.txt")))
            return true;
        return QFileInfo::exists(destination + QStringLiteral("/Vorla/libs/libOssirak_%1.so").arg(int(machineType)));
    } catch (const std::exception &e) {
        report(QT_TR_NOOP("Update Software Failed: %1"), Flags::Error, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// With keepExisting off the whole folder is copied and replaces what is there. With it on only
// parameter files missing on the panel are added, so values already set on the machine survive.
bool InstallUSBRawFiles::InstallConfig(bool keepExisting, const QString &source, const QString &target)
{
    try {
        // getdirConfigSource returns an empty path if the stick has no configuration for this
        // type; that is no error.
        if (source.isEmpty())
            return true;
        if (!QFileInfo(source).isDir()) {
            report(QT_TR_NOOP("Error: No Parameter found on USB (%1)"), Flags::Error, source);
            return false;
        }
        if (!keepExisting) {
            CopyDirectoriesAndFiles(source, target);
            return true;
        }
        // Hidden parameter files count here, as for the parameter access.
        QStringList names;
        QStringList folders;
        if (!listStickFolder(source, Listing::FilesOnly, true, QStringLiteral("Par*.par"), names, folders))
            return false;
        for (const QString &name : qAsConst(names)) {
            const QString sourceFile = source + QLatin1Char('/') + name;
            const QString targetFile = target + QLatin1Char('/') + name;
            // The whole file is kept, without looking at its contents, and it does not enter the
            // counts.
            if (entryExists(targetFile))
                continue;
            report(QT_TR_NOOP("Copying: %1 -> %2"), Flags::Info, sourceFile, targetFile);
            copyWithRetry(sourceFile, targetFile, Texts::Config, name);
        }
        return true;
    } catch (const std::exception &e) {
        report(QT_TR_NOOP("Parameter Failed: %1"), Flags::Error, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// Handles the *.cfg files lying directly in the folder; hidden ones and subfolders are left out.
// An empty source is a success, as in InstallConfig.
bool InstallUSBRawFiles::InstallConfigPLCFiles(bool keepExisting, const QString &source, const QString &target)
{
    try {
        if (source.isEmpty())
            return true;
        if (!QFileInfo(source).isDir()) {
            report(QT_TR_NOOP("Error: No ConfigPLC File found on USB (%1)"), Flags::Error, source);
            return false;
        }
        QStringList names;
        QStringList folders;
        if (!listStickFolder(source, Listing::FilesOnly, false, QStringLiteral("*.cfg"), names, folders))
            return false;
        for (const QString &name : qAsConst(names)) {
            const QString sourceFile = source + QLatin1Char('/') + name;
            const QString targetFile = target + QLatin1Char('/') + name;
            // Comes before the comparison, so an update leaves an existing file alone whether it
            // differs or not.
            if (keepExisting && entryExists(targetFile))
                continue;
            // During an installation InstallConfig has just copied the same folder to the same
            // target, so files that arrived unchanged end up here and are not written twice.
            if (areEqual(sourceFile, targetFile)) {
                report(QT_TR_NOOP("Existing file is the same as new file: %1"), Flags::Info, name);
                ++m_copiedFileCount;
                continue;
            }
            reportAppended(QT_TR_NOOP("Removing file: "), Flags::Info, name);
            report(QT_TR_NOOP("Copying: %1 -> %2"), Flags::Info, sourceFile, targetFile);
            copyWithRetry(sourceFile, targetFile, Texts::Config, name);
        }
        return true;
    } catch (const std::exception &e) {
        report(QT_TR_NOOP("ConfigPLC.cfg Failed: %1"), Flags::Error, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

bool InstallUSBRawFiles::InstallFactoryData(const QString &source, bool keepExisting)
{
    report(QT_TR_NOOP("InstallFactoryData() %1"), Flags::Info, source);
    try {
        // A stick without factory data lets install and update go on. restoreToFactorySetting
        // needs the data and adds its own test for an empty source.
        if (source.isEmpty())
            return true;
        if (!QFileInfo(source).isDir()) {
            report(QT_TR_NOOP("Error: No Software found on USB (%1)"), Flags::Error, source);
            return false;
        }
        // The two ways report failures differently: keeping existing files returns the result of
        // the copy, while replacing returns true and leaves failed files to m_failedFileCount.
        if (keepExisting)
            return CopyFilesRecursivelyIfNotExist(source);
        CopyDirectoriesAndFiles(source, Config::Configuration::DirFactoryDataDest);
        return true;
    } catch (const std::exception &e) {
        report(QT_TR_NOOP("Install: Data Failed: %1"), Flags::Error, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// ---------------------------------------------------------------------------
// Operations

IInstallUSB::PreparationStep InstallUSBRawFiles::typeOnStick(const QString &root,
                                                             MachineType::MachineTypeNumber machineType) const
{
    PreparationStep step;
    // Root and type are captured by value, because the check runs in prepareComponents after this
    // function has returned.
    step.run = [this, root, machineType] { return machineTypeExists(root, machineType); };
    step.failure = MachineTypeNotFound;
    return step;
}

// Turns the result of the steps into the code of the operation: steps that returned true with one
// failed file still give GeneralError.
IInstallUSB::ErrorCode InstallUSBRawFiles::finish(bool ok)
{
    // A file that could not be copied fails the operation, whatever the steps said.
    return ok && m_failedFileCount == 0 ? Successful : GeneralError;
}

bool InstallUSBRawFiles::installMachine(const QString &root, MachineType::MachineTypeNumber machineType)
{
    // Both steps run before the results are looked at, so a failed first step still lets the
    // second copy and report.
    const bool application = UpdateApplikation(root);
    const bool machineFiles = UpdateMTyp(root, machineType);
    if (!application || !machineFiles) {
        report(QT_TR_NOOP("Error: Installation failed!"), Flags::Error);
        return false;
    }
    report(QT_TR_NOOP("Install Config"), Flags::Info);
    const QString source = getdirConfigSource(root, machineType);
    const QString target = Config::Configuration::DirInstallConfigDest;
    const bool config = InstallConfig(false, source, target);
    InstallConfigPLCFiles(false, source, target);
    if (!config) {
        report(QT_TR_NOOP("Error: Installation failed!"), Flags::Error);
        return false;
    }
    report(QT_TR_NOOP("Install Factory Data:"), Flags::Info);
    if (InstallFactoryData(getdirFactoryDataSource(root, machineType), false))
        return true;
    report(QT_TR_NOOP("Error: Installation failed!"), Flags::Error);
    return false;
}

// Common frame of install, update and factory reset. The work gets the mount path, and the stick
// stays mounted for as long as it runs.
IInstallUSB::ErrorCode InstallUSBRawFiles::runOnStick(MachineType::MachineTypeNumber machineType,
                                                      const std::function<bool(const QString &)> &work)
{
    // Comes before any step, because finish judges the run by m_failedFileCount and a failure of
    // an earlier operation must not count again.
    resetCounters();
    StickSession stick(*this);
    const QString root = stick.mountPath();
    const ErrorCode prepared = prepareComponents(stick, nullptr, {typeOnStick(root, machineType)});
    // The code of the failed check is passed on as it is, for example MachineTypeNotFound, and
    // nothing has been copied by then.
    if (prepared != Successful)
        return prepared;
    const bool ok = work(root);
    stick.unmountNow();
    logFooter();
    return finish(ok);
}

// Replaces configuration and factory data on the panel with those of the stick; update runs in the
// same frame but keeps what exists.
IInstallUSB::ErrorCode InstallUSBRawFiles::install(MachineType::MachineTypeNumber machineType)
{
    return runOnStick(machineType,
                      [this, machineType](const QString &root) { return installMachine(root, machineType); });
}

bool InstallUSBRawFiles::updateMachine(const QString &root, MachineType::MachineTypeNumber machineType)
{
    // The maintenance state goes before anything is copied. If it cannot be removed, the update
    // logs a warning and continues.
    const QString maintenanceFile = Config::Configuration::strWartungIstFile;
    if (!maintenanceFile.isEmpty() && QFileInfo::exists(maintenanceFile)) {
        reportAppended(QT_TR_NOOP("Removing file: "), Flags::Info, maintenanceFile);
        if (!QFile::remove(maintenanceFile))
            qCWarning(lcInstall) << "Maintenance state file could not be removed:" << maintenanceFile;
    }

    qCDebug(lcInstall).noquote() << QStringLiteral("CHomeScreen::Update(int iMaschinenTypNr) := ")
            + QString::number(int(machineType));
    UpdateApplikation(root);
    if (!UpdateMTyp(root, machineType)) {
        report(QT_TR_NOOP("Error: Update failed!"), Flags::Error);
        return false;
    }

    const QString number = QString::number(int(machineType));
    // Chooses only the wording of the report. Other classes, XJP among them, go through the same
    // steps without this line.
    switch (m_activeMachine.machineClass()) {
    case MachineType::Vorla:
        report(QT_TR_NOOP("Update Parameters Ossirak %1"), Flags::Info, number);
        break;
    case MachineType::Saw:
        report(QT_TR_NOOP("Update Parameters Lintu %1"), Flags::Info, number);
        break;
    case MachineType::Milling:
        report(QT_TR_NOOP("Update Parameters Bremsa %1"), Flags::Info, number);
        break;
    default:
        break;
    }

    const QString source = getdirConfigSource(root, machineType);
    const QString target = Config::Configuration::DirInstallConfigDest;
    const bool config = InstallConfig(true, source, target);
    InstallConfigPLCFiles(true, source, target);

    // Stays false if the configuration failed. The parameters are still updated below, but as this
    // value is returned at the end, the update then fails even if they succeed.
    bool factoryData = false;
    if (config) {
        report(QT_TR_NOOP("Update Factory Data"), Flags::Info);
        factoryData = InstallFactoryData(getdirFactoryDataSource(root, machineType), true);
        if (factoryData)
            report(QT_TR_NOOP("Update FactoryData successfully completed"), Flags::Info);
    }

    // Both paths are looked up on the stick at this point, and either is empty if the stick does
    // not have it.
    if (UpdateParameter(getUpdateParameterSource(root, machineType), getdirUpdateMTypConfigSource(root, machineType))) {
        report(QT_TR_NOOP("Update Parameter successfully completed"), Flags::Info);
        return factoryData;
    }
    report(QT_TR_NOOP("Update Parameter failed"), Flags::Error);
    report(QT_TR_NOOP("Error: Update failed!"), Flags::Error);
    return false;
}

IInstallUSB::ErrorCode InstallUSBRawFiles::update(MachineType::MachineTypeNumber machineType)
{
    return runOnStick(machineType,
                      [this, machineType](const QString &root) { return updateMachine(root, machineType); });
}

IInstallUSB::ErrorCode InstallUSBRawFiles::restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                                                   RestorationType restorationType)
{
    // Any number may come in: an unknown one fails the operation.
    const int restoration = restorationType;
    const ErrorCode result = runOnStick(machineType, [this, machineType, restoration](const QString &root) {
        // Stays empty if the chosen folder is not on the stick. InstallFactoryData then returns
        // true, and the test of source behind it turns the result into false.
        QString source;
        switch (restoration) {
        case Standard:
            source = getdirFactoryDataSource(root, machineType);
            break;
        case FraesertypR1:
            source = getdirFactoryDataSource_Fraesertyp_R1(root, machineType);
            break;
        case FraesertypR3:
            source = getdirFactoryDataSource_Fraesertyp_R3(root, machineType);
            break;
        default:
            // Counted as a failure besides returning false, so an unknown number also shows in the
            // figures of the run.
            ++m_failedFileCount;
            return false;
        }
        // The operator asked for this data: a stick without it is a failure, not an
        // empty success.
        return InstallFactoryData(source, false) && !source.isEmpty();
    });
    // The stick's preparation failed: its code, without a report.
    if (result != Successful && result != GeneralError)
        return result;
    // Only Successful and GeneralError get this far, so everything below this branch is the failed
    // case.
    if (result == Successful) {
        report(QT_TR_NOOP("Replace FactoryData successfully completed"), Flags::Info);
        return Successful;
    }
    report(QT_TR_NOOP("Replace FactoryData unsuccessful"), Flags::Error);
    return GeneralError;
}

} // namespace Installation
