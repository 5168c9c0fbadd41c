#pragma once

#include <QMap>
#include <QString>

namespace Parameters {

class MachineParameterFile;

// Static access to the machine parameter files "Par%1.par", one per module number,
// with a cache per module loaded on first use.
class ParameterAccess
{
public:
    ParameterAccess() = delete;

    static void setParameterFilesRootPath(const QString &path);
    static QString getParameterFilesRootPath();
    static void initialize();
    // Releases the parameter cache.
    static void finalize();

    // The folder of the parameter files; starts with the built-in parameter folder.
    static QString m_strParameterFilesRootPath;
    static QMap<quint8, MachineParameterFile *> m_dictCache;
};

// The parameter names of the current language.
class MachineParamDescription
{
public:
    MachineParamDescription() = delete;

    // Path of the parameter-name file of the current language.
    static QString m_strCONFIG_PATH;
};

// Reads and writes parameter files.
class MachineParameterParser
{
public:
    MachineParameterParser() = delete;

    static QString m_strLastDir;
    static QString m_strLogMessage;
};

} // namespace Parameters
