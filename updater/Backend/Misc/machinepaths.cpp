/*
 * Sets the static paths of the configuration for one machine class, then loads the configuration
 * file of that class. The paths build on each other, so the home folder and the machine's folder
 * name come first and the reading last. An unknown class returns before anything is assigned,
 * which leaves the former paths in place.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "updater/Backend/MachineType/machineclass.h"

#include <QDebug>
#include <QFileInfo>

namespace Config {

void Configuration::initializeMachinePaths(MachineType::MachineClass machineClass)
{
    const QString folderName = MachineClassPaths::folder(machineClass);
    if (folderName.isEmpty()) {
        qCCritical(lcUpdater) << "Unknown machine type:" << machineClass;
        return;
    }

    Configuration::m_strDISK_APL = ConfigurationBase::homeFolder();
    m_strDIR_VISU = QStringLiteral("/") + folderName;
    m_strDIR_PLC = m_strDIR_VISU + QStringLiteral("/PLC");

    // With home folder "/home/x" and folder name "Vorla" this is "/home/x/Vorla", and strPLC_DIR
    // becomes "/home/x/Vorla/PLC/". DirInstallConfigDest carries no closing slash, unlike
    // strPARAM_CONFIG_DIR for the same folder.
    const QString machineFolder = Configuration::m_strDISK_APL + m_strDIR_VISU;
    m_strPROJECT_DIR = machineFolder + QStringLiteral("/");
    m_strCONFIG_PATH = m_strPROJECT_DIR + QStringLiteral("Configuration.ini");
    strALARM_DIR = machineFolder + QStringLiteral("/Alarms/");
    DirInstallConfigDest = Configuration::m_strDISK_APL + m_strDIR_PLC + QStringLiteral("/Config");
    DirFactoryDataDest = Configuration::m_strDISK_APL;
    strDATA_DIR = machineFolder + QStringLiteral("/Data/");
    strPROG_DIR = machineFolder + QStringLiteral("/Prog/");
    strTESTLAUF_DIR = machineFolder + QStringLiteral("/Log/");
    strPROTOKOLL_PATH = machineFolder + QStringLiteral("/Log/Protokoll.log");
    strPLC_DIR = Configuration::m_strDISK_APL + m_strDIR_PLC + QStringLiteral("/");
    strPARAM_CONFIG_DIR = Configuration::m_strDISK_APL + m_strDIR_PLC + QStringLiteral("/Config/");
    strHELP_DIR = machineFolder + QStringLiteral("/Help/");

    // A missing file is created first, so that Read() has one to open.
    if (!QFileInfo::exists(m_strCONFIG_PATH))
        CreateConfigurationFile(m_strCONFIG_PATH);
    Read(m_strCONFIG_PATH);
    InitConstants();
}

} // namespace Config
