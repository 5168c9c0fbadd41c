// Every folder and file constant of the panel, built before main in this order.
// The home folder and the other absolute panel paths are resolved through the
// panel root, so a desk or test run keeps them inside its own tree.

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"

using Config::Configuration;
using Config::Constants;

namespace {

QString panel(const char *absolutePath)
{
    return Platform::panelPath(QString::fromUtf8(absolutePath));
}

} // namespace

#define APL Configuration::m_strDISK_APL
#define VISU Configuration::m_strDIR_VISU
#define PLC Configuration::m_strDIR_PLC

#define CONFIG_PATH_CONSTANTS(X) \
    X(Configuration::m_strDISK_APL, panel("/home/quelto")) \
    X(Configuration::m_strDISK_USB, panel("/tmp/quelto/USB")) \
    X(Configuration::m_strDISK_Update, Configuration::m_strDISK_USB + "/Pelmar") \
    X(Configuration::m_strDIR_VISU, QLatin1Char('/') + QLatin1String(Platform::kVorlaFolder)) \
    X(Configuration::m_strDIR_PLC, QLatin1Char('/') + QLatin1String(Platform::kVorlaFolder) + "/PLC") \
    X(Configuration::DISK_LABEL_PATH, panel("/dev/disk/by-label")) \
    X(Configuration::m_strPROJECT_DIR, APL + VISU + "/") \
    X(Configuration::m_strCONFIG_PATH, Configuration::m_strPROJECT_DIR + "Configuration.ini") \
    X(Constants::strDefaultMachineNumber, QStringLiteral("202.01.001.15")) \
    X(Constants::strPROG_PATH1, APL + VISU + "/Data/Prog1.csv") \
    X(Constants::strPROG_PATH2, APL + VISU + "/Data/Prog2.csv") \
    X(Constants::strPROG_PATH3, APL + VISU + "/Data/Prog3.csv") \
    X(Constants::strPROG_PATH4, APL + VISU + "/Data/Prog4.csv") \
    X(Constants::strDATA_DIR, APL + VISU + "/Data/") \
    X(Constants::strPROG_DIR, APL + VISU + "/Prog/") \
    X(Constants::strALARM_DIR, APL + VISU + "/Alarms/") \
    X(Constants::strTESTLAUF_DIR, APL + VISU + "/Log/") \
    X(Constants::strPROTOKOLL_PATH, APL + VISU + "/Log/Protokoll.log") \
    X(Constants::strWARTUNGWEEK_PATHFILE, APL + VISU + "/Log/WartungWeek.log") \
    X(Constants::strWARTUNGDAY_PATHFILE, APL + VISU + "/Log/WartungDay.log") \
    X(Constants::strPLC_DIR, APL + PLC + "/") \
    X(Constants::strPARAM_CONFIG_DIR, APL + PLC + "/Config/") \
    X(Constants::strPARAM_CONFIG_DEFAULT_DIR, APL + PLC + "/Config/000_Default") \
    X(Constants::strPARAM_CALLIBRATION_DIR, APL + PLC + "/Config/") \
    X(Constants::strPARAM_CALLIBRATION_ANGLE, APL + PLC + "/Config/WinkelSoll.csv") \
    X(Constants::strHELP_DIR, APL + VISU + "/Help/") \
    X(Constants::strIMAGEHELP_DIR, APL + VISU + "/ImgHelp/") \
    X(Constants::strHELP_MANUAL_DIR, APL + "/help/") \
    X(Constants::strStaticIPAddress_DIR, APL + "/etc/") \
    X(Constants::strStaticIPAddress_File, Constants::strStaticIPAddress_DIR + "interfaces") \
    X(Constants::strDnsNameServer_File, panel("/tmp/resolv.conf")) \
    X(HMI::CExceptionLog::m_strPath, Constants::strTESTLAUF_DIR + "ExceptionLog.txt")

QMap<QString, QString> Config::Configuration::m_dictStrings;

#define DEFINE_CONSTANT(NAME, VALUE) QString NAME = VALUE;
CONFIG_PATH_CONSTANTS(DEFINE_CONSTANT)
#undef DEFINE_CONSTANT

// The factory user's name; the configuration key "FactoryUserName" overrides it.
const QString Config::Constants::strFACTORY_USER_NAME = QStringLiteral("w");

// The built-in value of strPARAM_CONFIG_DIR without the constants above, so that
// libraries whose statics start from it need not wait for this file's.
QString Config::Constants::builtInParameterConfigDir()
{
    return Platform::vorlaFolderPath("/PLC/Config/");
}

void Config::Configuration::restoreBuiltInConstants()
{
#define RESTORE_CONSTANT(NAME, VALUE) NAME = VALUE;
    CONFIG_PATH_CONSTANTS(RESTORE_CONSTANT)
#undef RESTORE_CONSTANT
}
