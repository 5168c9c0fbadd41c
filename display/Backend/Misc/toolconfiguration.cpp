// The display tool's path set-up: it finds the machine class by the class folder
// that exists below the home folder and points the shared path constants at it.
#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QFileInfo>

namespace Config {

namespace {

// The first class folder present, in the order of detection. The panel-saw folder
// is known but has no set-up of its own.
QString firstClassFolder()
{
    const QString home = ConfigurationBase::homeFolder();
    // The first match wins: with several class folders on the disk, the order of the rows in
    // classes() decides.
    for (const MachineClassPaths::ClassPaths &row : MachineClassPaths::classes()) {
        QString folder = MachineClassPaths::folderPath(row.classNumber);
        // A plain file of that name does not count. The folder is returned without the home part,
        // which the callers put in front themselves.
        if (QFileInfo(home + folder).isDir())
            return folder;
    }
    return {};
}

// Home is joined without a separator, so folder and program must bring their own leading slash;
// the overload by class number adds the one for the program. With folder "/Demo",
// strPARAM_CONFIG_DIR becomes home + "/Demo/PLC/Config/".
void setUpClass(const QString &folder, const QString &program)
{
    const QString home = ConfigurationBase::homeFolder();
    // Both spellings are written, so a reader gets the same home folder through either class name.
    ConfigurationBase::m_strDISK_APL = home;
    Configuration::m_strDISK_APL = home;
    // These two stay relative to the home folder, while the paths that follow start with it. Code
    // that uses them has to add home itself.
    Configuration::m_strDIR_VISU = folder;
    Configuration::m_strDIR_PLC = folder + QStringLiteral("/PLC");

    // One project folder and configuration path serve both classes.
    Configuration::m_strPROJECT_DIR = home + folder + QStringLiteral("/");
    // Built from the project folder, which therefore has to be set first.
    Configuration::m_strCONFIG_PATH = Configuration::m_strPROJECT_DIR + QStringLiteral("Configuration.ini");
    Configuration::m_strApplicationPath = home + program;

    Configuration::strALARM_DIR = home + folder + QStringLiteral("/Alarms/");
    Configuration::strDATA_DIR = home + folder + QStringLiteral("/Data/");
    Configuration::strPROG_DIR = home + folder + QStringLiteral("/Prog/");
    Configuration::strTESTLAUF_DIR = home + folder + QStringLiteral("/Log/");
    Configuration::strPROTOKOLL_PATH = home + folder + QStringLiteral("/Log/Protokoll.log");
    Configuration::strFREISCHALT_PATH = home + folder + QStringLiteral("/Log/LogVWN.log");

    Configuration::strPLC_DIR = home + folder + QStringLiteral("/PLC") + QStringLiteral("/");
    Configuration::strPARAM_CONFIG_DIR = home + folder + QStringLiteral("/PLC") + QStringLiteral("/Config/");
    Configuration::strHELP_DIR = home + folder + QStringLiteral("/Help/");
}

// The set-up of a class by its folder and its program below the home folder.
void setUpClass(int classNumber)
{
    setUpClass(MachineClassPaths::folderPath(classNumber),
               QLatin1Char('/') + MachineClassPaths::programPath(classNumber));
}

// Runs after setUpClass(), which sets the path used here. The creation is skipped when the file
// exists, so the operator's configuration is kept.
void readOrCreate()
{
    if (!QFileInfo::exists(Configuration::m_strCONFIG_PATH))
        Configuration::CreateConfigurationFile(Configuration::m_strCONFIG_PATH);
    Configuration::Read(Configuration::m_strCONFIG_PATH);
}

} // namespace

// Searches the disk on every call, so the answer can change while the program runs, for example
// once a class folder has been restored. Without a class folder it logs a warning and returns an
// empty string.
QString ConfigurationBase::getStrDirVisu()
{
    QString folder = firstClassFolder();
    if (folder.isEmpty())
        qCWarning(lcDisplay) << "No Machine Class Folder Found!";
    return folder;
}

QString Configuration::getStrDirVisu()
{
    QString folder = firstClassFolder();
    if (folder.isEmpty())
        qCWarning(lcDisplay) << "No Machine Class Folder Found!";
    return folder;
}

// Sets the paths that can be known before a machine class is set up. The init functions below
// later overwrite those that depend on the class, such as the PLC folder and the application path.
void Configuration::setStartValues()
{
    const QString home = homeFolder();
    ConfigurationBase::m_strDISK_APL = home;
    // System folders outside home pass through panelPath(); folders below home are built from
    // homeFolder() as it stands.
    ConfigurationBase::m_strDISK_USB = Platform::panelPath(QStringLiteral("/tmp/quelto/USB"));
    ConfigurationBase::DISK_LABEL_PATH = Platform::panelPath(QStringLiteral("/dev/disk/by-label"));
    // A wildcard pattern to match files with, not the name of one file.
    TOUCH_UPDATE_FILENAME = QStringLiteral("touch_update_V*.tar.xz");
    TOUCH_UPDATE_TMP_PATH = Platform::panelPath(QStringLiteral("/tmp/quelto/touch_update/"));
    m_dictStrings.clear();
    Configuration::m_strDISK_APL = home;
    m_strDIR_VISU = getStrDirVisu();
    // No PLC folder is known yet. With the empty value strPLC_DIR becomes home + "/" and
    // strPARAM_CONFIG_DIR becomes home + "/Config/" further down.
    m_strDIR_PLC.clear();
    m_strApplicationPath.clear();
    strTempPath = home + QStringLiteral("/temp/");

    const QString visu = m_strDIR_VISU;
    // Without a class folder visu is empty and the project folder is the home folder itself, with
    // a slash at its end.
    ConfigurationBase::m_strPROJECT_DIR = home + visu + QStringLiteral("/");
    ConfigurationBase::m_strCONFIG_PATH = ConfigurationBase::m_strPROJECT_DIR + QStringLiteral("Configuration.ini");
    const QString project = ConfigurationBase::m_strPROJECT_DIR;
    strDATA_DIR = project + QStringLiteral("Data/");
    strPROG_DIR = project + QStringLiteral("Prog/");
    strALARM_DIR = project + QStringLiteral("Alarms/");
    strTESTLAUF_DIR = home + ConfigurationBase::getStrDirVisu() + QStringLiteral("/Log/");
    strIMAGEHELP_DIR_BASE = home + visu + QStringLiteral("/ImgHelp/");
    strIMAGEHELP_DIR_MType = home + visu + QStringLiteral("/ImgHelp/");
    strHELP_MANUAL_DIR = home + QStringLiteral("/help/");
    strALARM_INFO_DIR = home + QStringLiteral("/help/");
    strINOUT_DIR = home + visu + QStringLiteral("/inputoutputlists/");
    strPARAMNAMES_DIR = project;
    strPROTOKOLL_PATH = project + QStringLiteral("Log/Protokoll.log");
    strFREISCHALT_PATH = project + QStringLiteral("Log/LogVWN.log");
    strPLC_DIR = home + m_strDIR_PLC + QStringLiteral("/");
    strHELP_DIR = project + QStringLiteral("Help/");
    strPARAM_CONFIG_DIR = strPLC_DIR + QStringLiteral("Config/");
    // The network settings file lies below the home folder, not in the system's own /etc. It is
    // the file that CHomeScreen::removeNetworkconfiguration_click() deletes.
    strStaticIPAddress_DIR = home + QStringLiteral("/etc/");
    strStaticIPAddress_File = strStaticIPAddress_DIR + QStringLiteral("interfaces");
    strDnsNameServer_File = Platform::panelPath(QStringLiteral("/tmp/resolv.conf"));
    qmlIconUrl = QStringLiteral("qrc:/icons/");

    const QString config = strPARAM_CONFIG_DIR;
    // The call of arg() binds only to the "V%1/" piece, so a percent sign in the configuration
    // path is left alone. For example, tool("Tool_041_VF/", 1) gives config + "Tool_041_VF/V1/".
    // The folder name must bring its own closing slash.
    const auto tool = [&config](const char *folder, int version) {
        return config + QLatin1String(folder) + QStringLiteral("V%1/").arg(version);
    };
    strTOOL_VF_V1_DIR = tool("Tool_041_VF/", 1);
    strTOOL_VF_V2_DIR = tool("Tool_041_VF/", 2);
    strTOOL_KF_V1_DIR = tool("Tool_043_KF/", 1);
    strTOOL_KF_V2_DIR = tool("Tool_043_KF/", 2);
    strTOOL_KF_V3_DIR = tool("Tool_043_KF/", 3);
    strTOOL_KF_V4_DIR = tool("Tool_043_KF/", 4);
    strTOOL_KF_V5_DIR = tool("Tool_043_KF/", 5);
    strTOOL_MRF_V1_DIR = tool("Tool_042_MRF/", 1);
    strTOOL_MRF_V2_DIR = tool("Tool_042_MRF/", 2);
    strTOOL_ER_V1_DIR = tool("Tool_044_ER/", 1);
    strTOOL_ER_V2_DIR = tool("Tool_044_ER/", 2);
    strTOOL_ER_V3_DIR = tool("Tool_044_ER/", 3);
    strTOOL_ER_V4_DIR = tool("Tool_044_ER/", 4);
    strTOOL_ER_V5_DIR = tool("Tool_044_ER/", 5);
    strTOOL_ER_V6_DIR = tool("Tool_044_ER/", 6);
    strTOOL_ER_V7_DIR = tool("Tool_044_ER/", 7);
    strTOOL_RZ_V1_DIR = tool("Tool_050_RZ/", 1);
    strTOOL_RZ_V2_DIR = tool("Tool_050_RZ/", 2);
    strTOOL_RZ_V3_DIR = tool("Tool_050_RZ/", 3);
    strTOOL_RZ_V4_DIR = tool("Tool_050_RZ/", 4);
    strTOOL_RZ_V5_DIR = tool("Tool_050_RZ/", 5);
    strTOOL_RZ_V6_DIR = tool("Tool_050_RZ/", 6);
    strTOOL_RZ_V7_DIR = tool("Tool_050_RZ/", 7);

    // The list of constants names the log folder of the class found at that moment.
    setLogFolderRule([] { return homeFolder() + getStrDirVisu() + QStringLiteral("/Log/"); });
    // The exception log lives in the log folder found at start.
    HMI::CExceptionLog::setLogFolder(strTESTLAUF_DIR);
}

// The numbers 1, 2 and 3 used by the three init functions are class numbers of MachineClassPaths.
// They are not values of MachineType::MachineClass, where Vorla is 0 and Saw is 1, so the two must
// not be mixed.
void Configuration::initVorla()
{
    qCDebug(lcDisplay) << "---Configuration::initVorla()---";
    setUpClass(1);
    readOrCreate();
    qCDebug(lcDisplay) << "---Configuration::initVorla()---";
}

void Configuration::initSaw()
{
    setUpClass(2);
    readOrCreate();
}

void Configuration::initBremsa()
{
    setUpClass(3);
    readOrCreate();
}

// Nothing is done here: the work for a class lies in the three init functions above, one of which
// the constructor of CHomeScreen selects by the folder it finds.
void Configuration::initialize()
{ }

} // namespace Config
