#include "installusbencrypted.h"

#include "compontentmanagerbase.h"
#include "configuration.h"
#include "copyoncemappingreader.h"
#include "credentialsmanager.h"
#include "iusbmanagement.h"
#include "zipmanager.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <unistd.h>

namespace Installation {

const QString InstallUSBEncrypted::m_copyOnceFileLocationInZip = QStringLiteral("copyOnceMapping.map");
const QString InstallUSBEncrypted::m_dependencyFileLocationInZip =
    QStringLiteral("Update/software_dependencies.csv");

const QHash<IInstallUSB::RestorationType, QString> InstallUSBEncrypted::m_restorationFolderHash = {
    {IInstallUSB::Standard, QStringLiteral("FactoryData")},
    {IInstallUSB::FraesertypR1, QStringLiteral("Fraesertyp_R1")},
    {IInstallUSB::FraesertypR3, QStringLiteral("Fraesertyp_R3")},
};

const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_LibDirectoryHash = {
    {MachineType::Vorla, QStringLiteral("Vorla/libs")},
    {MachineType::Saw, QStringLiteral("Saw/libs")},
    {MachineType::Milling, QStringLiteral("Milling/libs")},
};

const QStringList InstallUSBEncrypted::m_keepNonLibsFiles = {QStringLiteral("Configuration.ini")};

const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_logSubDirHash = {
    {MachineType::Vorla, QStringLiteral("P_Vorla_17/Log")},
    {MachineType::Saw, QStringLiteral("P_lintuxxx_17/Log")},
    {MachineType::Milling, QStringLiteral("Z_Oreveredu_18/Log")},
};

const QHash<MachineType::MachineClass, QString> InstallUSBEncrypted::m_plcConfigSubDirHash = {
    {MachineType::Vorla, QStringLiteral("P_Vorla_17/PLC/Config")},
    {MachineType::Saw, QStringLiteral("P_lintuxxx_17/PLC/Config")},
    {MachineType::Milling, QStringLiteral("Z_Oreveredu_18/PLC/Config")},
};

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
    return MachineType::Undefined;
}

} // namespace

InstallUSBEncrypted::InstallUSBEncrypted(ExternalStorage::IUsbManagement *usbManagement, bool zipped,
                                         QObject *parent)
    : IInstallUSB(usbManagement, parent)
    , m_targetDir(Config::ConfigurationBase::homeFolder())
    , m_isZipped(zipped)
    , m_temporaryFolder(QDir::tempPath() + QStringLiteral("/installusb-XXXXXX"))
{
    if (!m_temporaryFolder.isValid())
        qCritical() << "No temporary folder for the installer:" << m_temporaryFolder.errorString();
}

InstallUSBEncrypted::~InstallUSBEncrypted()
{
    delete m_componentManager;
    m_componentManager = nullptr;
    delete m_copyOnceMappingReader;
    m_copyOnceMappingReader = nullptr;
    const QString dependencies = QDir(temporaryFolder()).filePath(kDependencyFileName);
    if (!temporaryFolder().isEmpty() && QFileInfo::exists(dependencies))
        QFile::remove(dependencies);
}

QString InstallUSBEncrypted::temporaryFolder() const
{
    return m_temporaryFolder.isValid() ? m_temporaryFolder.path() : QString();
}

void InstallUSBEncrypted::progress(const char *text)
{
    sendStatus(text, true, true, false);
}

void InstallUSBEncrypted::failure(const char *text)
{
    sendStatus(text, true, false, true);
}

// ---------------------------------------------------------------------------
// Discovery

QList<MachineWrapper> InstallUSBEncrypted::findAvailableMachinesAsZip(const QString &folder) const
{
    QList<MachineWrapper> machines;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (!file.fileName().endsWith(QLatin1String(".zip")))
            continue;
        QString version;
        try {
            ZippedComponentLoadingManager loader(file.absoluteFilePath(), temporaryFolder());
            version = loader.getVersion();
        } catch (const std::invalid_argument &e) {
            qWarning() << e.what();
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
    const QDir dir(folder);
    const QStringList lists = dir.entryList({QStringLiteral("*.cred")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (lists.size() != 1)
        return MachineWrapper();
    CredentialsManager credentials;
    credentials.readCredentials(dir.absoluteFilePath(lists.first()));
    const QString version = credentials.getVersion();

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
    for (const MachineWrapper &machine : m_machines) {
        if (machine.machineClass() == machineClass && (version.isEmpty() || machine.version() == version))
            return machine;
    }
    return MachineWrapper();
}

IInstallUSB::ErrorCode InstallUSBEncrypted::initalize(MachineType::MachineClass machineClass)
{
    if (!mountUSB())
        return UsbNotFound;
    const QString mountPath = getMountingPath();

    m_machines.clear();
    if (m_isZipped)
        m_machines.append(findAvailableMachinesAsZip(mountPath));
    else
        m_machines.append(findAvailableMachineAsExtracted(mountPath));

    // The first package of the class in name order, whatever its version.
    m_activeMachine = findSelectedMachine(machineClass, QString());
    if (m_activeMachine.machineClass() == MachineType::Undefined) {
        unmountUSB();
        return MachineNotFound;
    }

    delete m_componentManager;
    m_componentManager = nullptr;
    try {
        if (m_isZipped)
            m_componentManager =
                new ZippedComponentLoadingManager(m_activeMachine.correspondingFile(), temporaryFolder());
        else
            m_componentManager = new ExtractedComponentLoadingManager(mountPath, temporaryFolder());
    } catch (const std::invalid_argument &e) {
        qWarning() << e.what();
        unmountUSB();
        return InvalidMachineFiles;
    }

    if (m_componentManager->validComponents()) {
        unmountUSB();
        return Successful;
    }
    qCritical() << "Credential files are not validated";
    delete m_componentManager;
    m_componentManager = nullptr;
    unmountUSB();
    return InvalidMachineFiles;
}

// ---------------------------------------------------------------------------
// Dependency file and mapping

QString InstallUSBEncrypted::copyDependencyFileToTmp(bool &ok)
{
    ok = false;
    if (!mountUSB())
        return QString();
    if (!m_componentManager) {
        unmountUSB();
        return QString();
    }
    progress(QT_TR_NOOP("Transfering base machine package to temporary storage"));
    if (!m_componentManager->transferComponent(ICompontentManager::Base)) {
        unmountUSB();
        const char *text = QT_TR_NOOP("Transfering base machine package to temporary storage failed");
        failure(text);
        emit requestlogUpdateProcess(QString::fromUtf8(text), false, QString());
        return QString();
    }
    QString path;
    ok = extractDependencyFile(path);
    unmountUSB();
    return path;
}

bool InstallUSBEncrypted::extractDependencyFile(QString &path)
{
    progress(QT_TR_NOOP("Extracting content from package"));
    const QString folder = temporaryFolder();
    const QString base = m_componentManager ? m_componentManager->getComponentPath(ICompontentManager::Base)
                                            : QString();
    if (folder.isEmpty() || !ZipManager::extractFiles({m_dependencyFileLocationInZip}, base, folder)) {
        failure(QT_TR_NOOP("Extracting content from package failed"));
        return false;
    }
    const QDir temp(folder);
    path = temp.absoluteFilePath(kDependencyFileName);
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const QString extracted = temp.absoluteFilePath(m_dependencyFileLocationInZip);
    const bool result = QFile::copy(extracted, path);

    bool found = false;
    QDir child = getChildDir(temp, QFileInfo(extracted).absoluteDir(), found);
    if (found)
        child.removeRecursively();
    ::sync();
    return result;
}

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

    delete m_copyOnceMappingReader;
    m_copyOnceMappingReader = new CopyOnceMappingReader(extracted, {});
    const bool result = m_copyOnceMappingReader->read();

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
    if (!QFileInfo(path).isDir())
        return false;
    m_targetDir = QDir(path);
    return true;
}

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
        const QString up = slash == 0 ? QStringLiteral("/") : path.left(slash);
        if (QFileInfo(up).fileName() == parentName) {
            if (left == parentName)
                return QDir();
            found = true;
            return QDir(QDir::cleanPath(up + QLatin1Char('/') + left));
        }
        path = up;
    }
}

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

// ---------------------------------------------------------------------------
// Installation, update and factory settings come with the copy machinery.

IInstallUSB::ErrorCode InstallUSBEncrypted::install(MachineType::MachineTypeNumber)
{
    return NotInitialized;
}

IInstallUSB::ErrorCode InstallUSBEncrypted::update(MachineType::MachineTypeNumber)
{
    return NotInitialized;
}

IInstallUSB::ErrorCode InstallUSBEncrypted::restoreToFactorySetting(MachineType::MachineTypeNumber,
                                                                   RestorationType)
{
    return NotInitialized;
}

} // namespace Installation
