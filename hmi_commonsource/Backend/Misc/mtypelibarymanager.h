#pragma once

#include "hmi_commonsource/Backend/Misc/dynamiclibarymanager.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace DynamicLibaries {

// The libraries of a machine class's libs folder: one common library (its file
// name contains "Base") and one library of the machine type. They provide resource
// folders that older installations delivered on disk, and name them through four
// exported functions, resolved by name:
//   QString getPathToResources(const QString &folder)
//   int getMachineType()
//   QString getVersionInfo()
//   QStringList getMappedFolders()
// Only libraries of the installed libs folder are ever loaded.
class MTypeLibaryManager : public QObject
{
    Q_OBJECT

public:
    enum LibType {
        Base = 0,
        Machine = 1,
    };
    Q_ENUM(LibType)

    // Scans the folder (not recursive): of several candidates of one kind the one
    // met last wins.
    MTypeLibaryManager(const QString &libsFolder, QObject *parent = nullptr);

    // Loads both libraries; false unless there is exactly one of each kind and both
    // load. With changePaths, a successful load calls changeConfigPathsToLib().
    bool load(bool changePaths);
    bool isLoaded(LibType type) const;

    QStringList getMappedFolders(LibType type) const;
    int getMachineTyp(LibType type) const;
    QString getVersion(LibType type) const;
    QString getMappedFolder(LibType type, const QString &folder) const;

    // Points path at the library that provides the folder: the base library's
    // answer, or the machine library's when the base one names the folder's own
    // resource path. An empty answer leaves the path as it is.
    void setPath(QString &path, const QString &folder) const;
    // The hook run after a successful load(true); nothing to redirect yet.
    void changeConfigPathsToLib();

    // The number of libraries found by the scan (at most one per kind).
    int libraryCount() const { return m_libs.size(); }

private:
    // The exported function of that name of the kind's library, or null (with the
    // warning and the library's file name when the library lacks it).
    QFunctionPointer resolve(LibType type, const char *name, const char *warning) const;

    QHash<LibType, QSharedPointer<DynamicLib>> m_libs;
};

} // namespace DynamicLibaries
