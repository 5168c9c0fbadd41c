#pragma once

#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace MachineType {
// Defined by each program with its own numbering; shared code only passes it on.
enum MachineClass : int;
} // namespace MachineType

namespace Config {

// Folder and file constants of the updater programs. They start out in the home
// folder; choosing a machine class moves the machine-dependent ones into the class
// folder. Every path lies below the panel root prefix when one is set.
class ConfigurationBase
{
public:
    // Start values, built on first use from function-local statics, so that they are
    // ready whichever static of whichever module asks first. Code that runs during
    // static initialisation must use these, never the members below.
    static QString homeFolder(); // "/home/quelto"
    static QString startProjectDir(); // "/home/quelto/"
    static QString startLogDir(); // "/home/quelto/Log/"
    static QString startParamConfigDir(); // "/home/quelto/Config/"

    static QString m_strDISK_APL;
    static QString m_strDISK_USB;
    static QString DISK_LABEL_PATH;

    static QString m_strPROJECT_DIR;
    static QString m_strCONFIG_PATH;
    static QString strDATA_DIR;
    static QString strPROG_DIR;
    static QString strALARM_DIR;
    static QString strTESTLAUF_DIR;
    static QString strPROTOKOLL_PATH;
    static QString strPLC_DIR;
    static QString strPARAM_CONFIG_DIR;
    static QString strHELP_DIR;

    // Kept at their start values for the whole run.
    static QString strIMAGEHELP_DIR_BASE;
    static QString strIMAGEHELP_DIR_MType;
    static QString strHELP_MANUAL_DIR;
    static QString strALARM_INFO_DIR;
    static QString strINOUT_DIR;
    static QString strPARAMNAMES_DIR;
    static QString strStaticIPAddress_DIR;
    static QString strStaticIPAddress_File;
    static QString strDnsNameServer_File;
    static QString qmlIconUrl;

    // The activation log beside the protocol log.
    static QString strFREISCHALT_PATH;
    // Tool folders below the PLC configuration folder, one per tool and version.
    static QString strTOOL_VF_V1_DIR;
    static QString strTOOL_VF_V2_DIR;
    static QString strTOOL_KF_V1_DIR;
    static QString strTOOL_KF_V2_DIR;
    static QString strTOOL_KF_V3_DIR;
    static QString strTOOL_KF_V4_DIR;
    static QString strTOOL_KF_V5_DIR;
    static QString strTOOL_MRF_V1_DIR;
    static QString strTOOL_MRF_V2_DIR;
    static QString strTOOL_ER_V1_DIR;
    static QString strTOOL_ER_V2_DIR;
    static QString strTOOL_ER_V3_DIR;
    static QString strTOOL_ER_V4_DIR;
    static QString strTOOL_ER_V5_DIR;
    static QString strTOOL_ER_V6_DIR;
    static QString strTOOL_ER_V7_DIR;
    static QString strTOOL_RZ_V1_DIR;
    static QString strTOOL_RZ_V2_DIR;
    static QString strTOOL_RZ_V3_DIR;
    static QString strTOOL_RZ_V4_DIR;
    static QString strTOOL_RZ_V5_DIR;
    static QString strTOOL_RZ_V6_DIR;
    static QString strTOOL_RZ_V7_DIR;

    // The display tool's class-folder detection (defined by that program only).
    static QString getStrDirVisu();
};

// The key/value map of "Configuration.ini" and the machine folders. Static only.
class Configuration : public ConfigurationBase
{
public:
    Configuration() = delete;

    static QMap<QString, QString> m_dictStrings;
    static QString m_strDISK_APL;
    static QString m_strDIR_VISU;
    static QString m_strDIR_PLC;
    static QString DirInstallConfigDest;
    static QString DirFactoryDataDest;
    // The main program of the machine class; empty until a class is set up.
    static QString m_strApplicationPath;
    // Work folder of the display tool's data recovery.
    static QString strTempPath;
    // Touch-controller firmware package on a stick and its unpacking folder.
    static QString TOUCH_UPDATE_FILENAME;
    static QString TOUCH_UPDATE_TMP_PATH;
    // The maintenance-state file that an update removes; empty for none.
    static QString strWartungIstFile;

    static QMap<QString, QString> getValues();
    static void setValues(QMap<QString, QString> values);
    static void setKeyValues(QString key, QVariant value);

    // Reads the file at m_strCONFIG_PATH.
    static void Read();
    // Replaces the map by the file's entries; a missing or unreadable file leaves
    // only "LastKleberlisteID". The map always holds "LastKleberlisteID".
    static void Read(QString filePath);

    // Writes the map to m_strCONFIG_PATH when a file exists there; otherwise
    // nothing is written. Returns whether the file was written.
    static bool Write();
    // Writes the whole map, sorted by key. An entry that would spill into further
    // lines (a key holding "=", a line break in key or value) is left out with a
    // critical log line. On failure the old file stays as it was.
    static bool Write(QString filePath);

    // Writes a new file: the six folder keys, then the fourteen defaults.
    static void CreateConfigurationFile(QString filePath);

    // Key and current value of the six folder constants that a file may override.
    // The caller owns the records.
    static QList<ConfigurationValue *> GetConstants();
    // Takes the stored folder values of those six keys into the constants.
    static void InitConstants();

    // Points the machine-dependent constants at the class folder, creates its
    // "Configuration.ini" when missing and reads it. Each program defines this with
    // its own class-to-folder table.
    static void initializeMachinePaths(MachineType::MachineClass machineClass);

    // How GetConstants gives the log folder; unset: strTESTLAUF_DIR as stored.
    static void setLogFolderRule(std::function<QString()> rule);

    // The display tool's own path set-up (defined by that program only): the start
    // values of every path from the detected class folder, the detection itself and
    // the set-up of one class.
    static void setStartValues();
    static QString getStrDirVisu();
    static void initVorla();
    static void initSaw();
    static void initBremsa();
    static void initialize();
};

// Program-wide constants; the updater needs none of them.
class ConstantsBase
{
public:
    ConstantsBase(const ConstantsBase &) = default;
    ConstantsBase &operator=(const ConstantsBase &) = default;
    ConstantsBase(ConstantsBase &&) = default;
    ConstantsBase &operator=(ConstantsBase &&) = default;
    ConstantsBase() { }
    virtual ~ConstantsBase() { }
};

class Constants : public ConstantsBase
{
public:
    Constants(const Constants &) = default;
    Constants &operator=(const Constants &) = default;
    Constants(Constants &&) = default;
    Constants &operator=(Constants &&) = default;
    Constants() { }
    ~Constants() override { }
};

} // namespace Config
