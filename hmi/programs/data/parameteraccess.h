#pragma once

#include "hmi/programs/data/machineparameters.h"

#include <QMap>
#include <QString>

namespace Parameters {

// Static access to the machine parameter files "Par%1.par", one per module number,
// addressed by module and position (the count of non-blank lines before it, not the
// id). A module is read on its first use and then kept in memory for the run.
//
// A module whose file was missing or could not be read is cached without records
// and is never written back, so that it cannot replace a file it never saw; ReLoad
// makes it writable once the file reads.
class ParameterAccess
{
public:
    ParameterAccess() = delete;

    static void setParameterFilesRootPath(const QString &path);
    static QString getParameterFilesRootPath();
    // Sets the root folder and the names file of the current language.
    static void initialize();
    // Releases the parameter cache.
    static void finalize();

    // 0 when the module has no record at the position.
    static qint32 Get(quint8 module, quint8 position);
    static qint32 GetState(quint8 module, quint8 position);
    // Change the cache only; a missing position changes nothing.
    static void Set(quint8 module, quint8 position, qint32 value);
    static void SetState(quint8 module, quint8 position, quint8 state);
    // Writes the cached module to its file. False when the module is not cached,
    // was never read from its file, or the file could not be written.
    static bool Save(quint8 module);
    // Save for every cached module read from its file, in ascending order.
    static void SaveAll();
    // Reads the module's file anew; values set and not saved are lost.
    static void ReLoad(quint8 module);
    static void ReloadAll();
    // The number of positions of the module (0 without parameters).
    static int ParameterCount(quint8 module);

    // A new file object read from the module's file.
    static MachineParameterFile *LoadParameterFile(quint8 module);
    static MachineParameterFile *AssureParameterfileInCache(quint8 module);
    // The module's file below the current root folder.
    static QString ParameterFilePath(quint8 module);

    // The folder of the parameter files; starts with the built-in parameter folder.
    static QString m_strParameterFilesRootPath;
    static QMap<quint8, MachineParameterFile *> m_dictCache;

private:
    static MachineParam *record(quint8 module, quint8 position);
    static void release(MachineParameterFile *file);
};

} // namespace Parameters
