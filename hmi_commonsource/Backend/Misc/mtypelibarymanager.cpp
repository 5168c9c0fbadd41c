/*
 * Finds the two libraries of a libs folder by file name, loads them and calls their exported
 * functions by name. The constructor only sorts candidates into m_libs, one entry per kind; load()
 * has to follow. The query methods go through resolve() and fall back to an empty or zero result
 * when the function cannot be had, so callers need no null checks.
 */
#include "hmi_commonsource/Backend/Misc/mtypelibarymanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibrary>

namespace DynamicLibaries {

namespace {

using PathToResources = QString (*)(const QString &);
using MachineTypeFunction = int (*)();
using VersionInfoFunction = QString (*)();
using MappedFoldersFunction = QStringList (*)();

const char kMachineTypeWarning[] = "Unable to read machine type from";
const char kVersionWarning[] = "Unable to read library version from";

} // namespace

MTypeLibaryManager::MTypeLibaryManager(const QString &libsFolder, QObject *parent)
    : QObject(parent)
{
    // Without a folder m_libs stays empty, and load() then returns false.
    if (!QFileInfo(libsFolder).isDir())
        return;
    QDirIterator it(libsFolder);
    while (it.hasNext()) {
        const QString path = it.next();
        // Searching for ".so" anywhere in the path also admits versioned names such as
        // "libBase.so.1". The check after it applies the platform's rule for library names; it
        // does not open the file.
        if (!path.contains(QLatin1String(".so")))
            continue;
        if (!QLibrary::isLibrary(path))
            continue;
        // The hash owns the object: a replaced candidate goes at once.
        const LibType type = it.fileName().contains(QLatin1String("Base"), Qt::CaseInsensitive) ? Base : Machine;
        m_libs.insert(type, QSharedPointer<DynamicLib>::create(path));
    }
}

bool MTypeLibaryManager::load(bool changePaths)
{
    // The hash is keyed by kind, so two entries mean one library of each.
    if (m_libs.size() != 2)
        return false;
    bool result = true;
    // The loop goes on after a failure, so one library can be loaded even though the result is
    // false.
    for (const QSharedPointer<DynamicLib> &lib : qAsConst(m_libs)) {
        if (!lib->load())
            result = false;
    }
    if (changePaths && result)
        changeConfigPathsToLib();
    return result;
}

bool MTypeLibaryManager::isLoaded(LibType type) const
{
    const QSharedPointer<DynamicLib> lib = m_libs.value(type);
    return lib && lib->isLoaded();
}

// Gives null for a kind that was not found, for a missing library object and for a missing
// function; only the last case is logged.
QFunctionPointer MTypeLibaryManager::resolve(LibType type, const char *name, const char *warning) const
{
    const QSharedPointer<DynamicLib> lib = m_libs.value(type);
    if (!lib || !lib->library())
        return nullptr;
    const QFunctionPointer function = lib->library()->resolve(name);
    if (!function)
        qCWarning(lcUpdater).noquote() << warning << lib->getName();
    return function;
}

QStringList MTypeLibaryManager::getMappedFolders(LibType type) const
{
    // The cast is unchecked: the pointer type must match the exported signature exactly, and the
    // function must be exported under its plain, unmangled name.
    const auto function =
        reinterpret_cast<MappedFoldersFunction>(resolve(type, "getMappedFolders", kMachineTypeWarning));
    return function ? function() : QStringList();
}

int MTypeLibaryManager::getMachineTyp(LibType type) const
{
    const auto function = reinterpret_cast<MachineTypeFunction>(resolve(type, "getMachineType", kMachineTypeWarning));
    return function ? function() : 0;
}

QString MTypeLibaryManager::getVersion(LibType type) const
{
    const auto function = reinterpret_cast<VersionInfoFunction>(resolve(type, "getVersionInfo", kVersionWarning));
    return function ? function() : QString();
}

QString MTypeLibaryManager::getMappedFolder(LibType type, const QString &folder) const
{
    const auto function = reinterpret_cast<PathToResources>(resolve(type, "getPathToResources", kMachineTypeWarning));
    return function ? function(folder) : QString();
}

// For the folder "images", a base answer of ":/images/" passes the question on to the machine
// library; any other base answer is used as it is. If the machine library then answers
// ":/typ/images", path becomes ":/typ/images/".
void MTypeLibaryManager::setPath(QString &path, const QString &folder) const
{
    QString mapped = getMappedFolder(Base, folder);
    if (mapped == QStringLiteral(":/") + folder + QLatin1Char('/'))
        mapped = getMappedFolder(Machine, folder);
    if (mapped.isEmpty())
        return;
    if (!mapped.endsWith(QLatin1Char('/')))
        mapped += QLatin1Char('/');
    path = mapped;
}

void MTypeLibaryManager::changeConfigPathsToLib()
{ }

} // namespace DynamicLibaries
