#pragma once

#include "hmi_commonsource/Backend/Misc/machineparam.h"

#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>

namespace Parameters {

// Cached access to single machine parameters by module and position. A module's
// file "Par<mm>.par" is read on first use and kept; changes stay in the cache until
// the module is saved.
class ParameterAccess
{
public:
    ParameterAccess() = delete;

    // Points the cache at the current parameter folder. When the folder differs
    // from the one in use, the whole cache is dropped (unsaved changes are lost
    // and named in a warning).
    static void initialize();

    static QString getParameterFilesRootPath();
    static void setParameterFilesRootPath(QString rootPath);
    static QString getFileName(quint8 module);

    // A freshly read file of the module (empty record list when missing).
    static QSharedPointer<MachineParameterFile> LoadParameterFile(quint8 module);
    static void AssureParameterfileInCache(quint8 module);

    // 0 beyond the end, -1 for an invalid value.
    static int Get(quint8 module, quint8 position);
    // Empty beyond the end or for an invalid value.
    static QString getValueAsString(quint8 module, quint8 position);
    // "Par01 ID72", with the value "Par01 ID72: 1.5".
    static QString getString(quint8 module, quint8 position, bool withValue, quint8 decimals);
    // -1 beyond the end.
    static int GetState(quint8 module, quint8 position);

    static void Set(quint8 module, quint8 position, int value);
    static void SetState(quint8 module, quint8 position, quint8 state);

    // Parameter files of another folder (a stick, a backup), kept apart from the
    // machine's cache: the file "Par<mm>.par" of that folder, read at once.
    static QSharedPointer<MachineParameterFile> LoadParameterFile(quint8 module, QString toolPath);
    // Reads the folder's file anew at every call and keeps it in m_dictCacheTools;
    // 0 beyond the end, -1 for an invalid value.
    static int Get(quint8 module, quint8 index, QString toolPath);
    static void clearDictCacheTools();
    static QMap<quint8, QSharedPointer<MachineParameterFile>> m_dictCacheTools;

    static void ReLoad(quint8 module);
    static void ReloadAll();

    // Return whether the module's file was written. A module whose file was
    // missing or unreadable when it was loaded is never written.
    static bool SaveParameterFile(quint8 module);
    static bool Save(quint8 module);
    // Saves the modules changed since they were loaded.
    static void SaveAll();

private:
    static QSharedPointer<MachineParameterFile> loadModuleFile(quint8 module, const QString &folder);
    static QString moduleFileName(quint8 module, const QString &folder);
    static MachineParam *record(quint8 module, quint8 position);

    static QMap<quint8, QSharedPointer<MachineParameterFile>> m_dictCache;
    static QSet<quint8> m_changedModules;
    static QString &rootPath();
};

// The same reading, writing and saving through an object.
class ParameterAccessObject
{
public:
    virtual ~ParameterAccessObject() = default;
    virtual int get(quint8 module, quint8 position) const;
    virtual void set(quint8 module, quint8 position, int value) const;
    virtual bool save(quint8 module) const;
};

} // namespace Parameters
