/*
 * Installs, updates or factory-resets machine software from a package on a USB stick, delivered as
 * zip archives or already extracted. initalize picks the package of the wanted class and builds
 * the loader in m_componentManager, which the later operations need. Install, update and factory
 * restore transfer the component archives to the temporary folder while the stick is mounted, give
 * the stick back, then unpack through one scratch folder into m_targetDir. An update differs from
 * an install by the copy-once mapping, which spares listed files, and by the parameter merge.
 * Progress, failures and file counts are reported along the way.
 */
#include "updater/Backend/Installation/installusbencrypted.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/mtypelibarymanager.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "updater/Backend/Misc/compontentmanagerbase.h"
#include "updater/Backend/Misc/copyoncemappingreader.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace Installation {

// Both paths are entry names inside the base package. The mapping lies at the top level and is
// unpacked straight into the temporary folder; the dependency list lies in Update, so unpacking it
// leaves a subfolder that has to be cleared.
const QString InstallUSBEncrypted::m_copyOnceFileLocationInZip = QStringLiteral("copyOnceMapping.map");
const QString InstallUSBEncrypted::m_dependencyFileLocationInZip = QStringLiteral("Update/software_dependencies.csv");

// The folder of the machine archive that holds each restoration set. The name filters the zip
// entries and is also the root cut off before copying, so FactoryData/a/b.txt lands as a/b.txt in
// the target folder.
const QHash<IInstallUSB::RestorationType, QString> InstallUSBEncrypted::m_restorationFolderHash = {
    {IInstallUSB::Standard, QStringLiteral("FactoryData")},
    {IInstallUSB::FraesertypR1, QStringLiteral("Fraesertyp_R1")},
    {IInstallUSB::FraesertypR3, QStringLiteral("Fraesertyp_R3")},
};

namespace {

// The classes that come as enciphered packages.
const std::initializer_list<MachineType::MachineClass> kPackageClasses = {MachineType::Vorla, MachineType::Saw,
                                                                          MachineType::Milling};

} // namespace

// Relative to the target folder. A class without an entry, such as XJP, gets an empty string from
// value(), which setExecutableModes and removeLibFiles take as having no libraries.
const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_LibDirectoryHash = pathsByClass(
    kPackageClasses, [](int machineClass) { return MachineClassPaths::name(machineClass) + QStringLiteral("/libs"); });

// copyZipContent looks for these texts anywhere in an entry's path. The mapping only steers the
// update and is read by readMappingFile, so it stays out of the target folder.
const QStringList InstallUSBEncrypted::m_baseExclusions = {QStringLiteral("copyOnceMapping.map")};
// Parts of the machine archive with their own handling: updateParameterFiles uses ParameterUpdate,
// copyFactorySettings the other three. A folder added to m_restorationFolderHash has to be added
// here too, or the plain copy would put it into the target folder.
const QStringList InstallUSBEncrypted::m_machineTypeExclusions = {
    QStringLiteral("ParameterUpdate"),
    QStringLiteral("FactoryData"),
    QStringLiteral("Fraesertyp_R1"),
    QStringLiteral("Fraesertyp_R3"),
};

// Relative to the target folder; setExecutableModes uses it to find the program after a copy.
const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_programFileHash =
    pathsByClass(kPackageClasses, MachineClassPaths::programPath);

// Exact file names that removeLibFilesFromFolder leaves in place. A folder that still holds one of
// them is not empty and therefore stays as well.
const QStringList InstallUSBEncrypted::m_keepNonLibsFiles = {QStringLiteral("Configuration.ini")};

const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_logSubDirHash = pathsByClass(
    kPackageClasses, [](int machineClass) { return MachineClassPaths::folder(machineClass) + QStringLiteral("/Log"); });

// The parameter folder of each class. Below it lie the folders per machine type from which
// extractCopiedParameterFiles takes its files.
const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_plcConfigSubDirHash =
    pathsByClass(kPackageClasses, [](int machineClass) {
        return MachineClassPaths::folder(machineClass) + QStringLiteral("/PLC/Config");
    });

namespace {

const QString kDependencyFileName = QStringLiteral("software_dependencies.csv");

// The class of an archive by the beginning of its name (case-sensitive).
MachineType::MachineClass classOfArchive(const QString &name)
{
    if (name.startsWith(QLatin1String("Vorla")))
        return MachineType::Vorla;
    if (name.startsWith(QLatin1String("Saw")))
        return MachineType::Saw;
    if (name.startsWith(QLatin1String("Milling")))
        return MachineType::Milling;
    if (name.startsWith(QLatin1String("XJP")))
        return MachineType::XJP;
    // The zip search passes over an archive with any other beginning, so "vorla_1.zip" is ignored
    // because of its small first letter.
    return MachineType::Undefined;
}

} // namespace

// The target is the configured home folder until setTargetDir changes it. The zipped flag has to
// fit the package form on the stick, because it decides how initalize searches and which loader it
// builds. QTemporaryDir replaces the XXXXXX with a unique ending.
InstallUSBEncrypted::InstallUSBEncrypted(ExternalStorage::IUsbManagement *usbManagement, bool zipped, QObject *parent)
    : IInstallUSB(usbManagement, parent)
    , m_targetDir(Config::ConfigurationBase::homeFolder())
    , m_isZipped(zipped)
    , m_temporaryFolder(QDir::tempPath() + QStringLiteral("/installusb-XXXXXX"))
{
    // A constructor has no result code, so the failure is only logged here. temporaryFolder()
    // answers empty from then on, and the methods that unpack files stop on that.
    if (!m_temporaryFolder.isValid())
        qCCritical(lcInstall) << "No temporary folder for the installer:" << m_temporaryFolder.errorString();
}

InstallUSBEncrypted::~InstallUSBEncrypted()
{
    // The loader and the mapping reader go before the temporary folder they read from.
    m_componentManager.reset();
    m_copyOnceMappingReader.reset();
    const QString dependencies = QDir(temporaryFolder()).filePath(kDependencyFileName);
    // The test for an empty folder matters: QDir of an empty path is the working directory, and a
    // file of the same name there would be deleted.
    if (!temporaryFolder().isEmpty() && QFileInfo::exists(dependencies))
        QFile::remove(dependencies);
}

// Empty when the folder could not be created. Callers have to test for that before they append to
// it, or the path would become relative or start at the root.
QString InstallUSBEncrypted::temporaryFolder() const
{
    return m_temporaryFolder.isValid() ? m_temporaryFolder.path() : QString();
}

// The status lines of this installer are translated in its own context.
void InstallUSBEncrypted::progress(const char *text)
{
    // Goes to the log and the list, not to the alarm line. Callers wrap the text in QT_TR_NOOP,
    // because tr() sees only a variable here and the translation tools collect literals.
    emit instalUSBStatusChanged(TranslationObject(QString::fromUtf8(text), tr(text)), true, true, false);
}

// The counterpart of progress for errors: log and alarm line, but not the list.
void InstallUSBEncrypted::failure(const char *text)
{
    emit instalUSBStatusChanged(TranslationObject(QString::fromUtf8(text), tr(text)), true, false, true);
}

// ---------------------------------------------------------------------------
// Discovery

QList<MachineWrapper> InstallUSBEncrypted::findAvailableMachinesAsZip(const QString &folder) const
{
    // Builds a short-lived loader for each archive just to read the version. The result keeps the
    // name order of the files, on which the choice in findSelectedMachine depends.
    QList<MachineWrapper> machines;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        // Case-sensitive, so a file ending in ".ZIP" is passed over.
        if (!file.fileName().endsWith(QLatin1String(".zip")))
            continue;
        QString version;
        try {
            ZippedComponentLoadingManager loader(file.absoluteFilePath(), temporaryFolder());
            version = loader.getVersion();
        } catch (const std::invalid_argument &e) {
            // An archive that the loader rejects is logged and skipped, so that one damaged file
            // does not hide the other packages on the stick.
            qCWarning(lcInstall) << e.what();
            continue;
        }
        const MachineType::MachineClass machineClass = classOfArchive(file.fileName());
        if (machineClass == MachineType::Undefined)
            continue;
        machines.append(MachineWrapper(machineClass, version, file.absoluteFilePath()));
    }
    return machines;
}

MachineWrapper InstallUSBEncrypted::findAvailableMachineAsExtracted(const QString &folder) const
{
    // Exactly one .cred file is required: without one there is no version to read, and with
    // several it is open which belongs to the package. Both cases give a default wrapper, as does
    // a folder without a known component file.
    const QDir dir(folder);
    const QStringList lists = dir.entryList({QStringLiteral("*.cred")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (lists.size() != 1)
        return MachineWrapper();
    CredentialsManager credentials;
    credentials.readCredentials(dir.absoluteFilePath(lists.first()));
    const QString version = credentials.getVersion();

    // Beginnings of component file names that tell the class. QDir name filters ignore case, and
    // the first pattern that finds a file decides, so the order counts when files of several
    // classes lie side by side.
    static const struct
    {
        const char *pattern;
        MachineType::MachineClass machineClass;
    } patterns[] = {
        {"ossirak*", MachineType::Vorla},
        {"lintu*", MachineType::Saw},
        {"bremsa*", MachineType::Milling},
        {"xjp*", MachineType::XJP},
    };
    for (const auto &entry : patterns) {
        QDir matcher(folder);
        matcher.setNameFilters({QString::fromLatin1(entry.pattern)});
        matcher.setFilter(QDir::Files);
        matcher.setSorting(QDir::Name | QDir::IgnoreCase);
        if (!matcher.entryList().isEmpty())
            return MachineWrapper(entry.machineClass, version, folder);
    }
    return MachineWrapper();
}

MachineWrapper InstallUSBEncrypted::findSelectedMachine(MachineType::MachineClass machineClass,
                                                        const QString &version) const
{
    // The first hit in list order wins. With packages 1.0 and 2.0 of one class in the list, an
    // empty version gives 1.0, while "2.0" skips the first and gives the second.
    for (const MachineWrapper &machine : m_machines) {
        if (machine.machineClass() == machineClass && (version.isEmpty() || machine.version() == version))
            return machine;
    }
    return MachineWrapper();
}

// Has to succeed before the other operations: it sets m_activeMachine, whose class selects the
// paths, and m_componentManager, which delivers the archives. The stick is mounted for this search
// only; later operations mount it again themselves.
IInstallUSB::ErrorCode InstallUSBEncrypted::initalize(MachineType::MachineClass machineClass)
{
    StickSession stick(*this);
    if (!stick.isMounted())
        return UsbNotFound;
    const QString mountPath = stick.mountPath();

    // The list describes the stick mounted now; entries of an earlier stick would name files that
    // may be gone.
    m_machines.clear();
    if (m_isZipped)
        m_machines.append(findAvailableMachinesAsZip(mountPath));
    else
        m_machines.append(findAvailableMachineAsExtracted(mountPath));

    // The first package of the class in name order, whatever its version.
    m_activeMachine = findSelectedMachine(machineClass, QString());
    if (m_activeMachine.machineClass() == MachineType::Undefined) {
        stick.unmountNow();
        return MachineNotFound;
    }

    // The old loader goes first, so that two loaders do not work in the temporary folder at once
    // and a constructor that throws leaves the pointer null instead of on the former package.
    m_componentManager.reset();
    try {
        // The zipped loader opens the one archive that was chosen; the extracted loader gets the
        // whole mount folder, because the components lie there as separate files.
        if (m_isZipped)
            m_componentManager =
                std::make_unique<ZippedComponentLoadingManager>(m_activeMachine.correspondingFile(), temporaryFolder());
        else
            m_componentManager = std::make_unique<ExtractedComponentLoadingManager>(mountPath, temporaryFolder());
    } catch (const std::invalid_argument &e) {
        qCWarning(lcInstall) << e.what();
        stick.unmountNow();
        return InvalidMachineFiles;
    }

    if (m_componentManager->validComponents()) {
        stick.unmountNow();
        return Successful;
    }
    qCCritical(lcInstall) << "Credential files are not validated";
    // A package whose credentials do not validate must not deliver components. With the pointer
    // null, the first check of install, update and factory restore refuses to go on.
    m_componentManager.reset();
    stick.unmountNow();
    return InvalidMachineFiles;
}

// ---------------------------------------------------------------------------
// Dependency file and mapping

QString InstallUSBEncrypted::copyDependencyFileToTmp(bool &ok)
{
    // Cleared first, so that each early return reports a failure. The returned file lies in the
    // temporary folder and is deleted together with this installer, so the caller has to use it
    // before then.
    ok = false;
    StickSession stick(*this);
    if (!stick.isMounted())
        return QString();
    if (!m_componentManager) {
        stick.unmountNow();
        return QString();
    }
    progress(QT_TR_NOOP("Transfering base machine package to temporary storage"));
    // The base archive has to be transferred before extractDependencyFile, which opens it through
    // getComponentPath.
    if (!m_componentManager->transferComponent(ICompontentManager::Base)) {
        stick.unmountNow();
        const char *text = QT_TR_NOOP("Transfering base machine package to temporary storage failed");
        failure(text);
        emit requestlogUpdateProcess(QString::fromUtf8(text), false, QString());
        return QString();
    }
    QString path;
    ok = extractDependencyFile(path);
    stick.unmountNow();
    return path;
}

// Unpacks the list to Update/software_dependencies.csv in the temporary folder, copies it one
// level up and clears the Update folder, so that only the copy remains. The path is set once
// unpacking has worked, even if the copy then fails; the return value tells whether it can be
// used.
bool InstallUSBEncrypted::extractDependencyFile(QString &path)
{
    progress(QT_TR_NOOP("Extracting content from package"));
    const QString folder = temporaryFolder();
    const QString base =
        m_componentManager ? m_componentManager->getComponentPath(ICompontentManager::Base) : QString();
    if (folder.isEmpty() || !ZipManager::extractFiles({m_dependencyFileLocationInZip}, base, folder)) {
        failure(QT_TR_NOOP("Extracting content from package failed"));
        return false;
    }
    const QDir temp(folder);
    path = temp.absoluteFilePath(kDependencyFileName);
    // QFile::copy does not overwrite, so the copy of an earlier call has to go first.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const QString extracted = temp.absoluteFilePath(m_dependencyFileLocationInZip);
    const bool result = QFile::copy(extracted, path);

    bool found = false;
    // Gives the topmost folder that the unpacking made, here Update, so that the whole branch goes
    // and not just its last level.
    QDir child = getChildDir(temp, QFileInfo(extracted).absoluteDir(), found);
    if (found)
        child.removeRecursively();
    ::sync();
    return result;
}

// Needs the base archive already transferred, since the mapping is unpacked from it. The update
// therefore runs this step after the base transfer.
bool InstallUSBEncrypted::readMappingFile()
{
    const QString folder = temporaryFolder();
    if (!m_componentManager || folder.isEmpty())
        return false;
    const QString base = m_componentManager->getComponentPath(ICompontentManager::Base);
    if (!ZipManager::extractFiles({m_copyOnceFileLocationInZip}, base, folder))
        return false;
    const QDir temp(folder);
    const QString extracted = temp.absoluteFilePath(m_copyOnceFileLocationInZip);

    // Replaces the former reader even if read() then fails; in that case the update stops at this
    // step before a file is copied. isCopyOnce asks this reader from now on.
    m_copyOnceMappingReader = std::make_unique<CopyOnceMappingReader>(extracted, QHash<int, QString>());
    const bool result = m_copyOnceMappingReader->read();

    // The file goes only after read() is done with it. It lies directly in the temporary folder,
    // so getChildDir finds no child here and nothing else is deleted; the removal of a child
    // serves a mapping that lies in a subfolder.
    QFile::remove(extracted);
    bool found = false;
    QDir child = getChildDir(temp, QFileInfo(extracted).absoluteDir(), found);
    if (found)
        child.removeRecursively();
    return result;
}

// ---------------------------------------------------------------------------
// Folders

bool InstallUSBEncrypted::setTargetDir(const QString &path)
{
    // A path that is not an existing folder is refused, and the former target stays in force.
    if (!QFileInfo(path).isDir())
        return false;
    m_targetDir = QDir(path);
    return true;
}

// Finds the direct child of parent on the way down to dir by climbing from dir and comparing
// names. For parent /tmp/p and dir /tmp/p/a/b, the first round leaves b, and the folder above is
// a, not p; the second leaves a, and the folder above is p, so the result is /tmp/p/a. If dir
// itself bears the parent's name, or the root is reached, found stays false and the returned QDir
// must not be used: it stands for the working directory.
QDir InstallUSBEncrypted::getChildDir(const QDir &parent, QDir dir, bool &found)
{
    // Folder names only: the folders need not exist.
    found = false;
    const QString parentName = parent.dirName();
    QString path = QDir::cleanPath(dir.absolutePath());
    if (QFileInfo(path).fileName() == parentName)
        return QDir();
    for (;;) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString left = slash < 0 ? QString() : path.mid(slash + 1);
        if (left.isEmpty())
            return QDir(); // the root was left
        // For a path such as /a the slash is at 0, and left(0) would be empty, so the root is put
        // in by hand.
        const QString up = slash == 0 ? QStringLiteral("/") : path.left(slash);
        if (QFileInfo(up).fileName() == parentName) {
            // When child and parent share a name, the name alone cannot tell the levels apart.
            // Nothing is reported as found, so the callers delete nothing.
            if (left == parentName)
                return QDir();
            found = true;
            return QDir(QDir::cleanPath(up + QLatin1Char('/') + left));
        }
        path = up;
    }
}

// Appends absolute paths to the list: first the files of a folder in name order, then each
// subfolder in turn by recursion. Hidden folders are entered, while hidden files are not listed.
// Entries already in the list stay.
void InstallUSBEncrypted::getDirectoryContent(const QString &folder, QStringList &files)
{
    const QDir dir(folder);
    const QString base = dir.absolutePath() + QLatin1Char('/');
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        files << base + name;
    for (const QString &sub :
         dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        getDirectoryContent(base + sub, files);
}

// Runs last in install and update, and its failure fails them. mkdir makes one level only, so the
// class folder has to exist by then. For a class without an entry the path is the target folder
// itself, which gives true.
bool InstallUSBEncrypted::createNeededFolders() const
{
    const QString path =
        m_targetDir.absolutePath() + QLatin1Char('/') + m_logSubDirHash.value(m_activeMachine.machineClass());
    if (QFileInfo(path).isDir())
        return true;
    const bool created = QDir().mkdir(path);
    ::sync();
    return created;
}

void InstallUSBEncrypted::setExecutableModes() const
{
    // Zip entries carry no modes. On the panel's vfat home this changes nothing; on
    // other file systems the program and its libraries must be executable.
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const MachineType::MachineClass machineClass = m_activeMachine.machineClass();
    const QString program = m_programFileHash.value(machineClass);
    if (!program.isEmpty()) {
        const QString path = m_targetDir.absoluteFilePath(program);
        // A program that is not there is passed over silently, as can happen after a copy that
        // broke off. A failed change of the permissions is logged but does not fail the operation.
        if (QFileInfo(path).isFile() && !QFile::setPermissions(path, executable))
            qCWarning(lcInstall) << "Could not make the program executable:" << path;
    }
    const QString libs = m_LibDirectoryHash.value(machineClass);
    if (libs.isEmpty())
        return;
    // Links are left out because setPermissions acts on the file a link points to, which may lie
    // outside the library folder.
    const QFileInfoList files =
        QDir(m_targetDir.absoluteFilePath(libs)).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files)
        QFile::setPermissions(file.absoluteFilePath(), executable);
}

// ---------------------------------------------------------------------------
// Status lines

void InstallUSBEncrypted::statusWithValue(const char *stem, const QString &separator, const QString &value,
                                          bool isFailure)
{
    // The stem alone is translated.
    const QString source = QString::fromUtf8(stem) + separator + value;
    const QString translated = tr(stem) + separator + value;
    // Successes go to the list and failures to the alarm line; both go to the log.
    emit instalUSBStatusChanged(TranslationObject(source, translated), true, !isFailure, isFailure);
}

void InstallUSBEncrypted::statusWithArgs(const char *text, const QStringList &args, bool isFailure)
{
    QString source = QString::fromUtf8(text);
    QString translated = tr(text);
    // Each arg() call fills the lowest-numbered marker still left, so the values have to come in
    // the order of their numbers: the first for %1, the second for %2.
    for (const QString &arg : args) {
        source = source.arg(arg);
        translated = translated.arg(arg);
    }
    emit instalUSBStatusChanged(TranslationObject(source, translated), true, !isFailure, isFailure);
}

// ---------------------------------------------------------------------------
// Copying

QString InstallUSBEncrypted::scratchFolder() const
{
    // One folder shared by copyZipContent, copyFactorySettings and updateParameterFiles. Each
    // creates it and removes it again with its contents, so they may run one after the other but
    // not inside one another. Without the test for empty, the path would be /intermediate at the
    // root, and the recursive removal would act there.
    const QString folder = temporaryFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/intermediate");
}

// The class prefix followed by the number of the loader's current type: prefix "ossirak_" and type
// 12 give "ossirak_12". Empty without a prefix or a loader, which the callers take as a failure.
QString InstallUSBEncrypted::machineTypeFolderName() const
{
    const QString prefix = m_MTypeFolderHash.value(m_activeMachine.machineClass());
    if (prefix.isEmpty() || !m_componentManager)
        return QString();
    return prefix + QString::number(int(m_componentManager->currentMachineType()));
}

// Gives a default-made step whatever the source is; copyFile hands it on to replaceFile.
HMI::CHelper::CopyStep InstallUSBEncrypted::copyStep(const QString &) const
{
    return {};
}

// Cuts the source root out of the path and puts the rest below the target root: with roots /t/x
// and /home/u, /t/x/a/b.txt becomes /home/u/a/b.txt. The source has to begin with the absolute
// path of the root in the same spelling, otherwise its whole path would be rebuilt below the
// target.
QString InstallUSBEncrypted::targetOf(const QDir &sourceRoot, const QString &source, const QDir &targetRoot) const
{
    QString relative = source;
    relative.remove(sourceRoot.absolutePath(), Qt::CaseSensitive);
    return QDir::cleanPath(targetRoot.absolutePath() + QLatin1Char('/') + relative);
}

// Looks up the target path together with the current type number in the mapping. Without a mapping
// no file counts as copy-once, so everything is overwritten. Callers ask only outside install
// mode.
bool InstallUSBEncrypted::isCopyOnce(const QString &target) const
{
    if (!m_copyOnceMappingReader || !m_componentManager)
        return false;
    return m_copyOnceMappingReader->contains(target, int(m_componentManager->currentMachineType()));
}

bool InstallUSBEncrypted::copyFile(const QString &source, const QString &target)
{
    // The new file replaces the old one only once it is complete: a failed copy
    // keeps the old target.
    return HMI::CHelper::replaceFile(source, target, copyStep(source));
}

// Takes the transferred archive entry by entry: unpack into the scratch folder, copy to the target
// folder, delete the unpacked file. The first failure ends the run with false; files already
// copied stay in the target folder. The scratch folder is removed on each way out after it was
// created.
bool InstallUSBEncrypted::copyZipContent(ICompontentManager::Components component, const QStringList &excluded,
                                         bool installMode)
{
    if (!m_componentManager)
        return false;
    const QString archive = m_componentManager->getComponentPath(component);
    const QString scratch = scratchFolder();
    if (scratch.isEmpty() || !QDir().mkpath(scratch))
        return false;
    progress(QT_TR_NOOP("Extracting content from package"));

    QStringList entries;
    for (const QString &entry : ZipManager::getZippedFiles(archive)) {
        // Folder entries are dropped, since copyAndNotify makes the folders a file needs. An empty
        // folder in the package is therefore not created.
        if (!entry.endsWith(QLatin1Char('/')))
            entries << entry;
    }
    // An archive without files, or one that cannot be listed, counts as a failure; otherwise an
    // install that copied nothing would pass as successful.
    if (entries.isEmpty()) {
        failure(QT_TR_NOOP("Extracting mType content from package failed"));
        QDir(scratch).removeRecursively();
        return false;
    }
    const QDir scratchDir(scratch);
    for (const QString &entry : qAsConst(entries)) {
        // Matches anywhere in the path and not just at a folder border: "FactoryData" skips
        // FactoryData/a.txt and also x/MyFactoryData.txt.
        const bool skip = std::any_of(excluded.begin(), excluded.end(), [&entry](const QString &text) {
            return entry.contains(text, Qt::CaseSensitive);
        });
        if (skip)
            continue;
        if (!ZipManager::extractFiles({entry}, archive, scratch)) {
            // An entry refused by its name, or one that cannot be written: a failed file.
            failure(QT_TR_NOOP("Extracting mType content from package failed"));
            ++m_failedFileCount;
            emit requestlogUpdateProcess(entry, false, QStringLiteral("failed to extract"));
            QDir(scratch).removeRecursively();
            return false;
        }
        const QString extracted = scratchDir.absoluteFilePath(entry);
        // One file per call, so the scratch folder holds a single unpacked file at a time and
        // needs little space. The check in verfiyCopy compares with that file, so it may be
        // deleted only afterwards.
        if (!copyAndNotify(scratchDir, {extracted}, m_targetDir, installMode)) {
            QDir(scratch).removeRecursively();
            return false;
        }
        QFile::remove(extracted);
    }
    ::sync();
    QDir(scratch).removeRecursively();
    return true;
}

// Copies a list of files and then checks it with verfiyCopy. Stops at the first file that fails,
// without taking back the ones before it. An empty list gives true. With installMode false,
// targets named in the copy-once mapping are left alone.
bool InstallUSBEncrypted::copyAndNotify(const QDir &sourceRoot, const QStringList &files, const QDir &targetRoot,
                                        bool installMode)
{
    for (const QString &source : files) {
        // A link in the package on the stick is never followed.
        if (Platform::isLink(source)) {
            qCWarning(lcInstall).noquote() << QStringLiteral("Link in the package not followed: ") + source;
            statusWithArgs(QT_TR_NOOP("Failed to copied %1 to %2"), {source, targetOf(sourceRoot, source, targetRoot)},
                           true);
            ++m_failedFileCount;
            emit requestlogUpdateProcess(source, false, QStringLiteral("link not followed"));
            return false;
        }
        // An empty file is taken as a damaged package and must not replace a good target.
        // QFileInfo gives size 0 for a missing file as well, so that case ends here too.
        if (QFileInfo(source).size() == 0) {
            statusWithArgs(QT_TR_NOOP("File is empty %1"), {source}, true);
            ++m_failedFileCount;
            emit requestlogUpdateProcess(source, false, QStringLiteral("file is empty"));
            return false;
        }
        const QString target = targetOf(sourceRoot, source, targetRoot);
        // Skipped without being counted, so the copied count of an update can be lower than the
        // number of files in the package.
        if (!installMode && isCopyOnce(target))
            continue;
        const QFileInfo targetInfo(target);
        // The result is not looked at here; if the folder could not be made, the copy below fails
        // and reports it.
        QDir().mkpath(targetInfo.absolutePath());
        if (targetInfo.exists()) {
            // A target with the same contents is not written again but still counts as copied, so
            // repeating an install gives the same count.
            if (areEqual(source, target)) {
                statusWithValue(QT_TR_NOOP("Existing file is the same as new file"), QStringLiteral(": "),
                                targetInfo.fileName(), false);
                ++m_copiedFileCount;
                continue;
            }
            // Reported as before; the old file stays until its replacement is complete.
            statusWithValue(QT_TR_NOOP("Removed "), QString(), targetInfo.absoluteFilePath(), false);
        }
        if (!copyFile(source, target)) {
            statusWithArgs(QT_TR_NOOP("Failed to copied %1 to %2"), {source, target}, true);
            ++m_failedFileCount;
            emit requestlogUpdateProcess(targetInfo.absoluteFilePath(), false, QStringLiteral("failed to copy"));
            return false;
        }
        statusWithArgs(QT_TR_NOOP("Copied %1 to %2"), {source, target}, false);
        ++m_copiedFileCount;
    }
    // The sources have to exist until this second pass is over.
    return verfiyCopy(sourceRoot, files, targetRoot, installMode);
}

// Goes over the list again and compares target and source by existence and size only. A source of
// 500 bytes with a target of 320 is copied again; 500 and 500 passes without a look at the
// contents. The repeated copy is not measured once more.
bool InstallUSBEncrypted::verfiyCopy(const QDir &sourceRoot, const QStringList &files, const QDir &targetRoot,
                                     bool installMode)
{
    for (const QString &source : files) {
        const QString target = targetOf(sourceRoot, source, targetRoot);
        // Has to be the same test as in copyAndNotify: a spared file usually differs in size from
        // the one in the package and would otherwise be overwritten here.
        if (!installMode && isCopyOnce(target))
            continue;
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            if (targetInfo.size() == QFileInfo(source).size())
                continue;
            statusWithValue(QT_TR_NOOP("Removed "), QString(), targetInfo.absoluteFilePath(), false);
        }
        if (!copyFile(source, target)) {
            statusWithArgs(QT_TR_NOOP("Failed to copied %1 to %2"), {source, target}, true);
            emit requestlogUpdateProcess(targetInfo.absoluteFilePath(), false, QStringLiteral("failed to copy"));
            ++m_failedFileCount;
            return false;
        }
        // Reported but not counted, because copyAndNotify has already counted this file.
        statusWithArgs(QT_TR_NOOP("Copied %1 to %2"), {source, target}, false);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Library clean-up

bool InstallUSBEncrypted::removeLibFiles()
{
    // Runs after the copy, so the libraries of the new package are already in place. First reduces
    // them to one base library and one of the current type, then asks these which folders they now
    // replace and clears those folders in the target.
    const QString libsEntry = m_LibDirectoryHash.value(m_activeMachine.machineClass());
    const QString libsPath =
        libsEntry.isEmpty() ? QString() : m_targetDir.absolutePath() + QLatin1Char('/') + libsEntry;
    const QDir libs(libsPath);
    // No libraries means nothing to clear, which is a success and not a failure.
    if (libsPath.isEmpty() || !libs.exists() || libs.entryList(QDir::Files | QDir::Hidden).isEmpty()) {
        progress(QT_TR_NOOP("Machine type libraries not found"));
        return true;
    }
    // Has to come before the manager loads the folder, or it could pick up a library of another
    // type or an outdated one.
    removeLibFromOtherType(libs);

    bool result = false;
    {
        // The inner block ends the manager, and with it its use of the libraries, before the
        // method returns.
        DynamicLibaries::MTypeLibaryManager manager(libs.absolutePath());
        if (manager.load(true)) {
            const QStringList folders = manager.getMappedFolders(DynamicLibaries::MTypeLibaryManager::Base)
                + manager.getMappedFolders(DynamicLibaries::MTypeLibaryManager::Machine);
            progress(QT_TR_NOOP("Removing file / directories that are now included in library"));
            result = removeLibFilesFromFolder(folders);
        } else {
            failure(QT_TR_NOOP("Machine type libraries couldn't be loaded"));
            qCCritical(lcInstall) << "Machine type libraries couldn't be loaded";
        }
    }
    return result;
}

// Sorts the files by name: base libraries, libraries of the current type, and libraries of other
// types, which are deleted at once. Files that fit none of these are left alone.
void InstallUSBEncrypted::removeLibFromOtherType(QDir libsFolder)
{
    const QString prefix = m_MTypeFolderHash.value(m_activeMachine.machineClass());
    const QString type =
        m_componentManager ? QString::number(int(m_componentManager->currentMachineType())) : QString();
    QList<QFileInfo> baseLibs;
    QList<QFileInfo> ownLibs;
    const QFileInfoList files = libsFolder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        // Tested first, so a name holding both "base" and the type prefix counts as a base library
        // and is not deleted for its type.
        if (name.contains(QLatin1String("base"), Qt::CaseInsensitive)) {
            baseLibs << file;
        } else if (!prefix.isEmpty() && name.contains(prefix, Qt::CaseInsensitive)) {
            // The type number counts only as a whole number: type 12 does not keep
            // the library of type 120.
            if (ICompontentManager::nameMatchesKey(name, type)) {
                ownLibs << file;
            } else {
                statusWithValue(QT_TR_NOOP("Removing library"), QStringLiteral(": "), name, false);
                QFile::remove(file.absoluteFilePath());
            }
        }
    }
    // A copy adds the new library beside an older one with another file name; of each group only
    // the latest may stay.
    keepLatest(baseLibs);
    keepLatest(ownLibs);
    ::sync();
}

// Deletes all files but the one with the latest time. Fewer than two files are left untouched.
void InstallUSBEncrypted::keepLatest(QList<QFileInfo> files)
{
    if (files.size() < 2)
        return;
    // Birth times where the file system reports them for every file, else the
    // modification times.
    bool births = true;
    for (QFileInfo &file : files) {
        // Drops the values QFileInfo has cached, so the comparison uses the times on the disk now.
        file.refresh();
        if (!file.birthTime().isValid())
            births = false;
    }
    // One kind of time for the whole list: comparing the birth time of one file with the
    // modification time of another could keep the wrong one.
    const auto timeOf = [births](const QFileInfo &file) { return births ? file.birthTime() : file.lastModified(); };
    QFileInfo kept = files.first();
    for (const QFileInfo &file : qAsConst(files)) {
        // Strictly later, so with equal times the first file in the list stays, which is the first
        // in name order.
        if (timeOf(file) > timeOf(kept))
            kept = file;
    }
    for (const QFileInfo &file : qAsConst(files)) {
        if (file.absoluteFilePath() != kept.absoluteFilePath())
            QFile::remove(file.absoluteFilePath());
    }
}

// Turns each folder named by a library into one below the target and deletes the files lying
// directly in it, but not those in its subfolders. Failed deletions are reported and make the
// result false, while the remaining files and folders are still worked through.
bool InstallUSBEncrypted::removeLibFilesFromFolder(QStringList folders)
{
    bool result = true;
    const QString prefix = m_MTypeFolderHash.value(m_activeMachine.machineClass());
    const QString target = m_targetDir.absolutePath();
    const QString canonicalTarget = HMI::CHelper::canonicalPathOf(target);
    for (const QString &folder : qAsConst(folders)) {
        const QStringList parts = folder.split(QLatin1Char('/'));
        QString relative;
        for (const QString &part : parts) {
            // Keeps what follows the last marker part. "/x/InstallNeu/a/b" splits into "", x,
            // InstallNeu, a and b: the marker sets the path to "/", then it grows to "/a/" and
            // "/a/b/", giving a/b below the target. Parts before the first marker are dropped.
            if (part.contains(QLatin1String("InstallNeu"), Qt::CaseInsensitive)
                || (!prefix.isEmpty() && part.contains(prefix, Qt::CaseSensitive)))
                relative = QStringLiteral("/");
            else if (!relative.isEmpty())
                relative += part + QLatin1Char('/');
        }
        // Without a marker, or with nothing after it, the path would be the target folder itself,
        // whose files must not be cleared.
        if (relative.isEmpty() || relative == QLatin1String("/"))
            continue;

        // The names come from a library of the package: nothing outside the home
        // folder may be touched.
        const QString path = target + relative;
        // The canonical form resolves links, so a link below the target that leads elsewhere is
        // noticed. A ".." part is refused outright, and so is the target folder itself.
        const QString canonical = HMI::CHelper::canonicalPathOf(path);
        if (parts.contains(QStringLiteral("..")) || canonical == canonicalTarget
            || !HMI::CHelper::isSameOrInside(canonical, canonicalTarget)) {
            qCWarning(lcInstall).noquote()
                << "Directory named by a library lies outside the target folder, skipped:" << folder;
            continue;
        }
        const QDir dir(canonical);
        if (!dir.exists()) {
            qCWarning(lcInstall).noquote()
                << "Directory that should be removed based on lib:" << QDir(path).absolutePath() << "not found";
            continue;
        }
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (m_keepNonLibsFiles.contains(file.fileName()))
                continue;
            if (QFile::remove(file.absoluteFilePath())) {
                statusWithValue(QT_TR_NOOP("Removing file"), QStringLiteral(": "), file.absoluteFilePath(), false);
            } else {
                statusWithValue(QT_TR_NOOP("Failed to remove file"), QStringLiteral(": "), file.absoluteFilePath(),
                                true);
                result = false;
            }
        }
        // Hidden and system entries count as well: rmdir fails on a folder that holds them, and
        // that would turn the result false.
        const int left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size();
        qCDebug(lcInstall) << "Entries left in" << dir.absolutePath() << ":" << left;
        if (left == 0) {
            if (QDir().rmdir(dir.absolutePath())) {
                statusWithValue(QT_TR_NOOP("Removing empty directory"), QStringLiteral(": "), dir.absolutePath(),
                                false);
            } else {
                statusWithValue(QT_TR_NOOP("Failed to remove directory"), QStringLiteral(": "), dir.absolutePath(),
                                true);
                result = false;
            }
        }
    }
    ::sync();
    return result;
}

// ---------------------------------------------------------------------------
// Copy sequences

bool InstallUSBEncrypted::installMachine()
{
    // The order matters: the machine archive comes after the base and so wins where both hold the
    // same file, the parameter step reads the type folder the copy has brought, and the library
    // clean-up needs the new libraries. The first step that fails ends the sequence.
    progress(QT_TR_NOOP("Install base content"));
    if (!copyZipContent(ICompontentManager::Base, m_baseExclusions, true))
        return false;
    progress(QT_TR_NOOP("Install mType content"));
    if (!copyZipContent(ICompontentManager::Machine, m_machineTypeExclusions, true))
        return false;
    progress(QT_TR_NOOP("Extract parameters"));
    if (!extractCopiedParameterFiles(false))
        return false;
    if (!removeLibFiles())
        return false;
    return createNeededFolders();
}

// As installMachine, but copy-once targets are spared, only parameter files that are missing or
// empty are filled in, and the parameter merge follows. readMappingFile has to have run before, or
// nothing would be spared.
bool InstallUSBEncrypted::updateMachine()
{
    progress(QT_TR_NOOP("Install base content"));
    if (!copyZipContent(ICompontentManager::Base, m_baseExclusions, false))
        return false;
    progress(QT_TR_NOOP("Install mType content"));
    if (!copyZipContent(ICompontentManager::Machine, m_machineTypeExclusions, false))
        return false;
    progress(QT_TR_NOOP("Extract new parameters"));
    if (!extractCopiedParameterFiles(true))
        return false;
    progress(QT_TR_NOOP("Updating parameters"));
    if (!updateParameterFiles())
        return false;
    if (!removeLibFiles())
        return false;
    return createNeededFolders();
}

// Unpacks one restoration set from the machine archive and copies it over the target folder. Needs
// the machine archive already transferred. With installMode false the copy-once files keep their
// contents.
bool InstallUSBEncrypted::copyFactorySettings(RestorationType restoration, bool installMode)
{
    if (!m_componentManager)
        return false;
    const QString folderName = m_restorationFolderHash.value(restoration);
    const QString archive = m_componentManager->getComponentPath(ICompontentManager::Machine);
    const QStringList entries = ZipManager::getZippedFiles(archive);
    if (entries.isEmpty() || folderName.isEmpty())
        return false;
    QStringList kept;
    for (const QString &entry : entries) {
        // A filter on the whole path. Only entries below a top-level folder of that name end up in
        // restorationDir and are copied; others that merely contain the name are unpacked and
        // thrown away with the scratch folder.
        if (entry.contains(folderName, Qt::CaseSensitive) && !entry.endsWith(QLatin1Char('/')))
            kept << entry;
    }
    const QString scratch = scratchFolder();
    if (scratch.isEmpty() || !QDir().mkpath(scratch))
        return false;

    progress(QT_TR_NOOP("Extracting content from package"));
    bool result = false;
    const QDir restorationDir(scratch + QLatin1Char('/') + folderName);
    if (!kept.isEmpty() && !ZipManager::extractFiles(kept, archive, scratch)) {
        failure(QT_TR_NOOP("Extracting mType content from package failed"));
    } else if (!restorationDir.exists()) {
        // Reached as well when the archive holds no entry for the chosen restoration: nothing was
        // unpacked, so the folder is not there and the result stays false.
        statusWithArgs(QT_TR_NOOP("Extracting files from %1 failed"), {archive}, true);
    } else {
        QStringList files;
        getDirectoryContent(restorationDir.absolutePath(), files);
        result = copyAndNotify(restorationDir, files, m_targetDir, installMode);
    }
    // The scratch folder goes on every way out.
    QDir(scratch).removeRecursively();
    return result;
}

// Copies the parameter files of the current type from its own folder up into PLC/Config. It works
// on files already in the target folder, so the machine archive has to be copied before.
bool InstallUSBEncrypted::extractCopiedParameterFiles(bool onlyMissing)
{
    const QString configEntry = m_plcConfigSubDirHash.value(m_activeMachine.machineClass());
    QDir config(m_targetDir);
    // cd() fails when the folder does not exist, which means the copy brought no parameter folder.
    if (!configEntry.isEmpty() && !config.cd(QStringLiteral("./") + configEntry))
        return false;
    const QString typeFolder = machineTypeFolderName();
    if (typeFolder.isEmpty())
        return false;
    // The type number counts only as a whole number: "ossirak_120" is not a folder
    // of type 12.
    const QRegularExpression whole(QRegularExpression::escape(typeFolder) + QStringLiteral("(?![0-9])"),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList candidates;
    // The wildcard is only a rough choice: for type 12 it also lets "ossirak_120" through, which
    // the expression then drops because a digit follows the 12.
    for (const QString &name : config.entryList({QLatin1Char('*') + typeFolder + QLatin1Char('*')},
                                                QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (whole.match(name).hasMatch())
            candidates << name;
    }
    if (candidates.isEmpty())
        return false;
    // With several matching folders the first in name order is used.
    const QDir source(config.absoluteFilePath(candidates.first()));
    QStringList files;
    for (const QFileInfo &file : source.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (onlyMissing) {
            const QFileInfo existing(config.absoluteFilePath(file.fileName()));
            // A file of 0 bytes counts as missing and is replaced; one with at least 1 byte holds
            // the machine's own values and is kept.
            if (existing.exists() && existing.size() >= 1)
                continue;
        }
        files << file.absoluteFilePath();
    }
    // Install mode, so the copy-once mapping plays no part; the selection above has already
    // decided what may be overwritten. If no file was selected, the result is true.
    return copyAndNotify(source, files, config, true);
}

// Unpacks the update list and the package's parameter files of the current type, then hands both
// to UpdateParameter. These files lie only in the scratch folder; the ones in the target are
// changed by the merge alone.
bool InstallUSBEncrypted::updateParameterFiles()
{
    if (!m_componentManager)
        return false;
    const QString archive = m_componentManager->getComponentPath(ICompontentManager::Machine);
    const QString typeFolder = machineTypeFolderName();
    const QString classFolder = m_MClassFolderHash.value(m_activeMachine.machineClass());
    const QString scratch = scratchFolder();
    if (typeFolder.isEmpty() || classFolder.isEmpty() || scratch.isEmpty() || !QDir().mkpath(scratch))
        return false;

    const QStringList entries = ZipManager::getZippedFiles(archive);
    QStringList updateEntries;
    QStringList parameterEntries;
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        if (entry.contains(QLatin1String("ParameterUpdate")))
            updateEntries << entry;
        // The slash after the type folder ends the number: "ossirak_12/Par" is found in a path
        // with ossirak_12/Par01 but not in one with ossirak_120/Par01.
        if (entry.contains(typeFolder + QStringLiteral("/Par")))
            parameterEntries << entry;
    }
    bool result = false;
    const QDir updateDir(scratch + QStringLiteral("/ParameterUpdate"));
    const QDir parameterDir(scratch + QLatin1Char('/') + classFolder + QStringLiteral("/PLC/Config/") + typeFolder);
    if (!updateEntries.isEmpty())
        ZipManager::extractFiles(updateEntries, archive, scratch);
    // Whether the folders exist decides, not the results of the extraction. If either is missing,
    // the merge does not run and the result stays false, which fails the update.
    if (updateDir.exists()) {
        if (!parameterEntries.isEmpty())
            ZipManager::extractFiles(parameterEntries, archive, scratch);
        if (parameterDir.exists())
            result = UpdateParameter(updateDir.absoluteFilePath(QStringLiteral("ParxxIDxx.par")),
                                     parameterDir.absolutePath());
    }
    QDir(scratch).removeRecursively();
    return result;
}

// ---------------------------------------------------------------------------
// Installation, update and factory settings

void InstallUSBEncrypted::reportMissingTarget()
{
    statusWithArgs(QT_TR_NOOP("Target directory %1 not found"), {m_targetDir.absolutePath()}, true);
    qCCritical(lcInstall).noquote() << "Target directory" << m_targetDir.absolutePath() << "not found";
}

// The operator sees a general, translated text, while the update log and the log file also get the
// type number.
void InstallUSBEncrypted::transferOfMachineTypeFailed(MachineType::MachineTypeNumber type)
{
    failure(QT_TR_NOOP("Transfering machine type package to temporary storage failed"));
    const QString text =
        QStringLiteral("Transfering machine type package %1 to temporary storage failed").arg(int(type));
    emit requestlogUpdateProcess(text, false, QString());
    qCCritical(lcInstall).noquote() << text;
}

// The two checks each operation starts with. prepareComponents stops at the first failure, so the
// second step may use m_componentManager without a test of its own; their order must not change.
// The caller chooses result code and log text for a missing loader.
QList<IInstallUSB::PreparationStep> InstallUSBEncrypted::loaderSteps(MachineType::MachineTypeNumber machineType,
                                                                     ErrorCode withoutLoader,
                                                                     const char *withoutLoaderLog)
{
    PreparationStep loader;
    loader.run = [this] { return m_componentManager != nullptr; };
    loader.failure = withoutLoader;
    loader.failureLog = QString::fromUtf8(withoutLoaderLog);

    PreparationStep type;
    // Selects the type for everything that follows: the machine transfer, the folder names and the
    // copy-once lookup use the loader's current type.
    type.run = [this, machineType] { return m_componentManager->changeMachineType(machineType); };
    type.failure = MachineTypeNotFound;
    type.failureLog = QStringLiteral("Failed to change to machine type %1").arg(int(machineType));
    return {loader, type};
}

// The caller chooses how serious the log line is: install logs a warning, update a critical line.
// The line goes out before the stick is given back.
IInstallUSB::PreparationStep InstallUSBEncrypted::baseTransferStep(QtMsgType logType)
{
    PreparationStep base;
    base.announce = [this] { progress(QT_TR_NOOP("Transfering base machine package to temp folder...")); };
    base.run = [this] { return m_componentManager->transferComponent(ICompontentManager::Base); };
    base.failure = InvalidMachineFiles;
    base.failureLog = QStringLiteral("Failed to transfere base machine package");
    base.failureLogType = logType;
    base.logBeforeUnmount = true;
    return base;
}

// Has no log line of its own; transferOfMachineTypeFailed makes the reports. The lambda keeps only
// the pointer to the progress text, so the text has to outlive the step, as a string literal does.
IInstallUSB::PreparationStep InstallUSBEncrypted::machineTransferStep(MachineType::MachineTypeNumber machineType,
                                                                      const char *progressText, ErrorCode failure)
{
    PreparationStep machine;
    machine.announce = [this, progressText] { progress(progressText); };
    machine.run = [this] { return m_componentManager->transferComponent(ICompontentManager::Machine); };
    machine.failure = failure;
    machine.failureReports = [this, machineType] { transferOfMachineTypeFailed(machineType); };
    return machine;
}

// Holds the stick only as long as the steps run, so it can be pulled out while the long copy to
// the target folder goes on.
IInstallUSB::ErrorCode InstallUSBEncrypted::transferComponents(const char *stickMissingLog,
                                                               const QList<PreparationStep> &steps)
{
    StickSession stick(*this);
    const ErrorCode prepared = prepareComponents(stick, stickMissingLog, steps);
    // Everything further works on the transferred components in the temp folder.
    stick.unmountNow();
    return prepared;
}

// The common end of install and update. After a good copy the standard factory settings follow, so
// a package without FactoryData ends in FactoryRestoreFailed. The footer with the counts is sent
// exactly once on each way out.
IInstallUSB::ErrorCode InstallUSBEncrypted::finishCopy(bool copied, ErrorCode failure, const char *failureLog,
                                                       bool installMode, const char *successLog)
{
    // Runs after a failed copy too, because the program may already have been replaced before the
    // copy broke off.
    setExecutableModes();
    if (!copied) {
        logFooter();
        qCCritical(lcInstall) << failureLog;
        return failure;
    }
    if (!copyFactorySettings(Standard, installMode)) {
        logFooter();
        qCCritical(lcInstall) << "coping factory settings failed";
        return FactoryRestoreFailed;
    }
    logFooter();
    ::sync();
    qCDebug(lcInstall) << successLog;
    return Successful;
}

IInstallUSB::ErrorCode InstallUSBEncrypted::install(MachineType::MachineTypeNumber machineType)
{
    resetCounters();
    // Tested before the stick is mounted, so this way out has nothing to give back.
    if (!m_targetDir.exists()) {
        reportMissingTarget();
        return TargetDirNotFound;
    }
    // Loader and type first, then the base archive, then the machine archive; both have to be in
    // the temporary folder before installMachine unpacks them.
    const ErrorCode transferred = transferComponents(
        nullptr,
        loaderSteps(machineType, NotInitialized, "Instance not intialized")
            << baseTransferStep(QtWarningMsg)
            << machineTransferStep(machineType, QT_TR_NOOP("Transfering machine type package to temporary storage..."),
                                   MachineTypeNotFound));
    if (transferred != Successful)
        return transferred;
    // The argument is evaluated first: the whole installation has run by the time finishCopy
    // starts, and only its result is passed on.
    return finishCopy(installMachine(), InstallationFailed, "Installation process failed", true,
                      "Installation successful");
}

IInstallUSB::ErrorCode InstallUSBEncrypted::update(MachineType::MachineTypeNumber machineType)
{
    resetCounters();
    if (!m_targetDir.exists()) {
        reportMissingTarget();
        return TargetDirNotFound;
    }
    // The mapping sits in the base archive, so this step has to stand between the base transfer
    // and the copying. If it fails, the update stops before a target file is touched, since
    // copying without it would overwrite copy-once files.
    PreparationStep mapping;
    mapping.announce = [this] { progress(QT_TR_NOOP("Reading mapping file")); };
    mapping.run = [this] { return readMappingFile(); };
    mapping.failure = InvalidMachineFiles;
    mapping.failureLog = QStringLiteral("Failed to read mapping file");
    const ErrorCode transferred = transferComponents(
        "USB not found",
        loaderSteps(machineType, NotInitialized, "Instance not initialzed")
            << baseTransferStep(QtCriticalMsg) << mapping
            << machineTransferStep(machineType, QT_TR_NOOP("Transfering machine type package to temporary storage..."),
                                   InvalidMachineFiles));
    if (transferred != Successful)
        return transferred;
    // installMode is false here, so the factory settings copied after the update spare the
    // copy-once files as well.
    return finishCopy(updateMachine(), UpdateFailed, "Update process failed", false, "Update successful");
}

IInstallUSB::ErrorCode InstallUSBEncrypted::restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                                                    RestorationType restorationType)
{
    resetCounters();
    // Only the machine archive is needed, since the restoration sets lie in it; the base is not
    // transferred. A missing loader gives InvalidMachineFiles here, not NotInitialized as in
    // install and update.
    const ErrorCode transferred = transferComponents(
        nullptr,
        loaderSteps(machineType, InvalidMachineFiles, "Instance not initialzed") << machineTransferStep(
            machineType, QT_TR_NOOP("Transfering machine type package to temporary storage"), MachineTypeNotFound));
    if (transferred != Successful)
        return transferred;
    // Install mode is set on purpose of the reset: files named in a mapping from an earlier update
    // are overwritten too.
    if (copyFactorySettings(restorationType, true)) {
        logFooter();
        ::sync();
        return Successful;
    }
    logFooter();
    qCCritical(lcInstall) << "Copying facotry settings failed";
    return FactoryRestoreFailed;
}

} // namespace Installation
