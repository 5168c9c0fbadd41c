/*
 * Finds the components of a machine package, checks them against its integrity list and places
 * deciphered copies in a working folder. A loader reads the integrity list in its constructor and
 * throws without it. transferComponent() then turns a component into a key, finds the file by
 * name, chooses a folder, deciphers the file and records the copy. These records in the base class
 * drive isLoaded(), the unloading on a change of type and the clean-up in the destructor. The
 * zipped loader checks a file after extracting it, the folder loader already while searching.
 */
#include "updater/Backend/Misc/compontentmanagerbase.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace Installation {

namespace {

// One probe for the whole process, created on first use; while it is empty, the real file system
// is measured.
ICompontentManager::SpaceProbe &spaceProbe()
{
    static ICompontentManager::SpaceProbe probe;
    return probe;
}

qint64 availableSpace(const QString &folder)
{
    if (spaceProbe())
        return spaceProbe()(folder);
    QStorageInfo storage(folder);
    storage.refresh();
    // A folder whose file system cannot be determined counts as full, which sends
    // chooseWorkingFolder() to the overflow folder.
    return storage.isValid() ? storage.bytesAvailable() : 0;
}

// Accepts ASCII digits only, so a key that passes can go into a regular expression without
// escaping. An empty key and "-1" are no numbers.
bool isNumber(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void removeIfExists(const QString &path)
{
    // isFile() follows links, so a link that leads nowhere or to a folder is caught by
    // isSymLink(). Removing a link deletes the link itself and not its target.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
}

} // namespace

const QString ICompontentManager::m_overSizedTmpDir = QStringLiteral("/home/quelto/UpdateDATA");

ICompontentManager::ICompontentManager(const QString &workFolder, QObject *parent)
    : QObject(parent)
    , m_workFolder(workFolder)
{
    // When the private folder cannot be created, the path stays empty. The zipped loader then
    // refuses to start, while the folder loader goes on with the overflow folder.
    if (m_workFolder.isEmpty()) {
        m_ownFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/components-XXXXXX"));
        if (m_ownFolder->isValid())
            m_workFolder = m_ownFolder->path();
    }
}

ICompontentManager::~ICompontentManager()
{
    // The copies are deleted one by one, because a working folder given by the caller is not
    // removed here. A private one goes afterwards, when m_ownFolder is destroyed.
    removeComponent(Base);
    removeComponent(Machine);
    QDir overflow(overSizedTmpDir());
    if (overflow.exists())
        overflow.removeRecursively();
}

QString ICompontentManager::overSizedTmpDir()
{
    return Platform::panelPath(m_overSizedTmpDir);
}

void ICompontentManager::setSpaceProbe(SpaceProbe probe)
{
    spaceProbe() = std::move(probe);
}

bool ICompontentManager::nameMatchesKey(const QString &name, const QString &key)
{
    // Every name contains the empty string, so without this test an empty key would match the
    // first file at hand.
    if (key.isEmpty())
        return false;
    if (!isNumber(key))
        return name.contains(key, Qt::CaseInsensitive);
    // A type number counts only as a whole number: no digit directly before or
    // after it, so that type 12 never takes the files of type 112 or 120.
    const QRegularExpression whole(QStringLiteral("(?<![0-9])") + key + QStringLiteral("(?![0-9])"));
    return whole.match(name).hasMatch();
}

bool ICompontentManager::changeMachineType(MachineType::MachineTypeNumber machineType)
{
    if (machineType == m_machineType)
        return true;
    // Searched before anything is unloaded, so a type without a component leaves the former type
    // and its copy in place.
    if (!findComponent(QString::number(int(machineType)), nullptr))
        return false;
    // The copy belongs to the former type. If its record stayed, transferComponent() would take
    // the component for loaded and never fetch the new one.
    removeComponent(Machine);
    m_machineType = machineType;
    return true;
}

bool ICompontentManager::isLoaded(Components component) const
{
    return m_components.contains(component);
}

QString ICompontentManager::getComponentPath(Components component) const
{
    return m_components.value(component);
}

bool ICompontentManager::removeComponent(Components component)
{
    const QString path = m_components.value(component);
    bool result = true;
    if (!path.isEmpty() && QFileInfo::exists(path))
        result = QFile::remove(path);
    // The record goes even when the deletion failed, so the component can be loaded again. A copy
    // that has already vanished from the disk counts as removed.
    m_components.remove(component);
    return result;
}

QString ICompontentManager::getVersion() const
{
    return m_credentials.getVersion();
}

bool ICompontentManager::validComponents() const
{
    return m_credentials.isVaild();
}

QString ICompontentManager::chooseWorkingFolder(qint64 packageFileSize) const
{
    // A package file of 100 MB needs 300 MB free here. The zipped loader, for one, has the
    // extracted file and its deciphered copy on the disk at the same time. The room in the
    // overflow folder is not measured.
    if (!m_workFolder.isEmpty() && availableSpace(m_workFolder) >= 3 * packageFileSize)
        return m_workFolder;
    QString overflow = overSizedTmpDir();
    if (!QDir().mkpath(overflow))
        return QString();
    qCDebug(lcUpdater) << "Not enough space in the temporary folder, using" << overflow;
    return overflow;
}

// Called only after deciphering has succeeded, since a recorded path counts as loaded and is
// deleted with the loader.
void ICompontentManager::recordComponent(Components component, const QString &path)
{
    m_components.insert(component, path);
    qCDebug(lcUpdater).noquote() << path << "loaded";
}

// ---------------------------------------------------------------------------
// Zipped package

ZippedComponentLoadingManager::ZippedComponentLoadingManager(const QString &zipFile, const QString &workFolder,
                                                             QObject *parent)
    : ICompontentManager(workFolder, parent)
    , m_zipFile(zipFile)
{
    m_zippedFiles = ZipManager::getZippedFiles(m_zipFile);
    // this-> is needed because the parameter of the same name hides the member function. The
    // member also covers the private folder, which the parameter, being empty then, does not.
    if (this->workFolder().isEmpty())
        throw std::invalid_argument("Zip file doesn't contain credentials");

    QStringList extracted;
    // The extracted lists are needed only while they are read, so they are deleted before each
    // later exit, by exception or not.
    auto removeExtracted = [&extracted] {
        for (const QString &path : qAsConst(extracted))
            removeIfExists(path);
    };
    for (const QString &entry : qAsConst(m_zippedFiles)) {
        if (!entry.endsWith(QLatin1String(".cred")))
            continue;
        if (!ZipManager::extractFiles({entry}, m_zipFile, this->workFolder())) {
            removeExtracted();
            throw std::invalid_argument("Zip file doesn't contain credentials");
        }
        extracted << QDir(this->workFolder()).filePath(entry);
    }
    if (extracted.isEmpty())
        throw std::invalid_argument("Zip file doesn't contain credentials");

    // With several lists in the archive the last entry in archive order is the one that counts.
    const bool read = m_credentials.readCredentials(extracted.last());
    removeExtracted();
    if (!read)
        throw std::invalid_argument("Invalid credentialFile");
}

ZippedComponentLoadingManager::~ZippedComponentLoadingManager() = default;

// Goes by the name alone and returns the first match in archive order, as an entry name and not as
// a path. The content is checked later, in extractFileToTmp().
bool ZippedComponentLoadingManager::findComponent(const QString &key, QString *found) const
{
    for (const QString &entry : m_zippedFiles) {
        if (nameMatchesKey(entry, key)) {
            if (found)
                *found = entry;
            return true;
        }
    }
    if (found)
        found->clear();
    return false;
}

bool ZippedComponentLoadingManager::transferComponent(Components component, QString *path)
{
    if (path)
        path->clear();
    // True with an empty path: the caller gets the place of a copy loaded earlier from
    // getComponentPath().
    if (isLoaded(component)) {
        qCDebug(lcUpdater) << "Component already loaded";
        return true;
    }

    QString key;
    if (component == Base) {
        key = QStringLiteral("Base");
    } else if (component == Machine) {
        // The key stays empty here, so the call ends in the "not found" branch below with a second
        // warning.
        if (m_machineType == MachineType::MachineTypeNumber::Unknown_Type)
            qCWarning(lcUpdater) << "No machine type selected";
        else
            key = QString::number(int(m_machineType));
    }
    QString entry;
    if (key.isEmpty() || !findComponent(key, &entry)) {
        qCWarning(lcUpdater) << "Desired file not found in zip file";
        return false;
    }

    QString copy;
    if (!extractFileToTmp(entry, copy)) {
        qCWarning(lcUpdater) << "Error whie extracting from zip file";
        return false;
    }
    if (path)
        *path = copy;
    recordComponent(component, copy);
    return true;
}

bool ZippedComponentLoadingManager::extractFileToTmp(const QString &entry, QString &copy)
{
    const QString folder = chooseWorkingFolder(QFileInfo(m_zipFile).size());
    if (folder.isEmpty()) {
        qCWarning(lcUpdater) << "Extracting file failed";
        return false;
    }
    const QString extracted = QDir(folder).filePath(entry);
    // An older file of that name has to go first, otherwise the isFile() test below could take it
    // for the result of this extraction.
    removeIfExists(extracted);
    if (!ZipManager::extractFiles({entry}, m_zipFile, folder) || !QFileInfo(extracted).isFile()) {
        qCWarning(lcUpdater) << "Extracting file failed";
        removeIfExists(extracted);
        return false;
    }

    // Checked while still enciphered, so a file that does not match the integrity list is deleted
    // before anything is deciphered from it.
    if (!m_credentials.isVaild() || !m_credentials.verifyFile(extracted)) {
        qCWarning(lcUpdater) << "Invalid credentails or error while transfering file failed";
        QFile::remove(extracted);
        return false;
    }
    // The copy is the entry's name with ".bin" replaced by ".zip"; a name without
    // ".bin" cannot be told apart from its copy and does not load.
    QString target = extracted;
    target.replace(QLatin1String(".bin"), QLatin1String(".zip"));
    // With equal names, the removal of an old target below would delete the very file that is to
    // be deciphered.
    if (target == extracted) {
        qCWarning(lcUpdater) << "Decryption failed";
        QFile::remove(extracted);
        return false;
    }
    removeIfExists(target);
    const bool deciphered = Encryption::decryptFile(extracted, target, Encryption::XOR);
    // The enciphered file is of no further use whether deciphering worked or not, so it goes
    // before the result is looked at.
    QFile::remove(extracted);
    if (!deciphered) {
        qCWarning(lcUpdater) << "Decryption failed";
        removeIfExists(target);
        return false;
    }
    copy = target;
    return true;
}

// ---------------------------------------------------------------------------
// Package lying in a folder

ExtractedComponentLoadingManager::ExtractedComponentLoadingManager(const QString &installDir, const QString &workFolder,
                                                                   QObject *parent)
    : ICompontentManager(workFolder, parent)
    , m_installDir(installDir)
{
    const QDir dir(m_installDir);
    QString list;
    // Sorted by name without regard to case, and the last list that is not a link wins: of
    // "a.cred" and "B.cred" it is "B.cred".
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (!name.endsWith(QLatin1String(".cred")))
            continue;
        if (Platform::isLink(dir.absoluteFilePath(name))) {
            qCWarning(lcUpdater).noquote()
                << QStringLiteral("Link in the package not followed: ") + dir.absoluteFilePath(name);
            continue;
        }
        list = dir.absoluteFilePath(name);
    }
    if (list.isEmpty())
        throw std::invalid_argument("Installation folder doesn't contain credentials");
    if (!m_credentials.readCredentials(list))
        throw std::invalid_argument("Invalid credentialFile");
}

ExtractedComponentLoadingManager::~ExtractedComponentLoadingManager() = default;

// Includes the integrity check, so true means a file that matches its entry in the list. found
// gets an absolute path here, where the zipped loader gives an entry name.
bool ExtractedComponentLoadingManager::findComponent(const QString &key, QString *found) const
{
    const QDir dir(m_installDir);
    const QStringList files = dir.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        if (!nameMatchesKey(name, key))
            continue;
        // The first match decides; a later file is not tried. A link on the stick is
        // not followed (it could lead to a device that never ends).
        const QString path = dir.absoluteFilePath(name);
        if (Platform::isLink(path)) {
            qCWarning(lcUpdater).noquote() << QStringLiteral("Link in the package not followed: ") + path;
            if (found)
                found->clear();
            return false;
        }
        if (m_credentials.verifyFile(path)) {
            if (found)
                *found = path;
            return true;
        }
        if (found)
            found->clear();
        return false;
    }
    return false;
}

bool ExtractedComponentLoadingManager::transferComponent(Components component, QString *path)
{
    if (path)
        path->clear();
    if (isLoaded(component)) {
        qCDebug(lcUpdater) << "Component already loaded";
        return true;
    }
    QString key;
    if (component == Base)
        key = QStringLiteral("base");
    else if (component == Machine)
        key = QString::number(int(m_machineType));
    else
        return false;

    QString source;
    // The source has passed the integrity check once this succeeds, so it is deciphered straight
    // from the package folder without an enciphered copy in between.
    if (!findComponent(key, &source) || source.isEmpty()) {
        qCCritical(lcUpdater) << "Component not found";
        return false;
    }
    // Measured by the single component file, whereas the zipped loader goes by the size of the
    // whole archive. The copy keeps the name of the source, ".bin" included.
    const QString folder = chooseWorkingFolder(QFileInfo(source).size());
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    bool deciphered = false;
    // Without a folder the target would be a bare file name in the current directory, so
    // deciphering is skipped and reported as failed.
    if (!folder.isEmpty()) {
        removeIfExists(target);
        deciphered = Encryption::decryptFile(source, target, Encryption::XOR);
    }
    if (!deciphered) {
        qCCritical(lcUpdater).noquote() << "Decrypting " << source << "to" << target << "failed";
        return false;
    }
    if (path)
        *path = target;
    recordComponent(component, target);
    return true;
}

} // namespace Installation
