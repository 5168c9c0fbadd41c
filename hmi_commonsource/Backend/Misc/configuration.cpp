/*
 * Gives the folder and file constants their start values and keeps the key/value map of the
 * configuration file. Read fills the map from the file, InitConstants then lets six stored folders
 * replace their constants, and Write puts the map back into a file. CreateConfigurationFile writes
 * a first file straight from the constants and defaults, without touching the map. Everything is
 * static and shared without a lock, and Read and Write without an argument use m_strCONFIG_PATH,
 * so that path has to be settled first.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Config {

namespace {

QString lastKleberlisteKey()
{
    return QStringLiteral("LastKleberlisteID");
}

// The file holds one entry per line, so a line feed or a carriage return inside a text would split
// the entry.
bool spillsIntoNextLine(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A stored folder may move a constant. While the panel paths are redirected below a
// root, only an empty value or an absolute path inside the root is taken, so that a
// file cannot point the program at the host's own folders.
void takeStoredFolder(const QString &key, QString &constant)
{
    // A missing key leaves the constant as it is, whereas a key stored with an empty value empties
    // it.
    const auto it = Configuration::m_dictStrings.constFind(key);
    if (it == Configuration::m_dictStrings.constEnd())
        return;
    const QString &stored = it.value();
    // Without a redirected root any stored value is taken. With one, "Log/" is refused as relative
    // before the root is even compared.
    if (Platform::isSandboxed() && !stored.isEmpty()
        && (QDir::isRelativePath(stored) || !Platform::isInsidePanelRoot(stored))) {
        qCWarning(lcUpdater) << "Stored folder outside the panel root ignored for key" << key;
        return;
    }
    constant = stored;
}

} // namespace

QString ConfigurationBase::homeFolder()
{
    // The prefix is applied once, on the first call, and the static members below make that call
    // before main. A prefix changed later no longer has any effect here.
    static const QString home = Platform::panelPath(QStringLiteral("/home/quelto"));
    return home;
}

QString ConfigurationBase::startProjectDir()
{
    // The home folder and an empty class folder.
    static const QString dir = homeFolder() + QStringLiteral("/");
    return dir;
}

QString ConfigurationBase::startLogDir()
{
    static const QString dir = startProjectDir() + QStringLiteral("Log/");
    return dir;
}

QString ConfigurationBase::startParamConfigDir()
{
    static const QString dir = homeFolder() + QStringLiteral("/") + QStringLiteral("Config/");
    return dir;
}

// These members are filled during static initialisation. Each is built from the start functions
// and not from another member, so the order of the definitions does not matter.
QString ConfigurationBase::m_strDISK_APL = ConfigurationBase::homeFolder();
QString ConfigurationBase::m_strDISK_USB = Platform::panelPath(QStringLiteral("/tmp/quelto/USB"));
QString ConfigurationBase::DISK_LABEL_PATH = Platform::panelPath(QStringLiteral("/dev/disk/by-label"));

// Start values without a machine class: with no root prefix the configuration file is
// "/home/quelto/Configuration.ini".
QString ConfigurationBase::m_strPROJECT_DIR = ConfigurationBase::startProjectDir();
QString ConfigurationBase::m_strCONFIG_PATH =
    ConfigurationBase::startProjectDir() + QStringLiteral("Configuration.ini");
QString ConfigurationBase::strDATA_DIR = ConfigurationBase::startProjectDir() + QStringLiteral("Data/");
QString ConfigurationBase::strPROG_DIR = ConfigurationBase::startProjectDir() + QStringLiteral("Prog/");
QString ConfigurationBase::strALARM_DIR = ConfigurationBase::startProjectDir() + QStringLiteral("Alarms/");
// CMessageHandler also puts its log here when it is given no folder of its own.
QString ConfigurationBase::strTESTLAUF_DIR = ConfigurationBase::startLogDir();
QString ConfigurationBase::strPROTOKOLL_PATH =
    ConfigurationBase::startProjectDir() + QStringLiteral("Log/Protokoll.log");
QString ConfigurationBase::strPLC_DIR = ConfigurationBase::homeFolder() + QStringLiteral("/");
QString ConfigurationBase::strPARAM_CONFIG_DIR = ConfigurationBase::startParamConfigDir();
QString ConfigurationBase::strHELP_DIR = ConfigurationBase::startProjectDir() + QStringLiteral("Help/");

QString ConfigurationBase::strIMAGEHELP_DIR_BASE = ConfigurationBase::homeFolder() + QStringLiteral("/ImgHelp/");
QString ConfigurationBase::strIMAGEHELP_DIR_MType = ConfigurationBase::homeFolder() + QStringLiteral("/ImgHelp/");
QString ConfigurationBase::strHELP_MANUAL_DIR = ConfigurationBase::homeFolder() + QStringLiteral("/help/");
QString ConfigurationBase::strALARM_INFO_DIR = ConfigurationBase::homeFolder() + QStringLiteral("/help/");
QString ConfigurationBase::strINOUT_DIR = ConfigurationBase::homeFolder() + QStringLiteral("/inputoutputlists/");
QString ConfigurationBase::strPARAMNAMES_DIR = ConfigurationBase::startProjectDir();
QString ConfigurationBase::strStaticIPAddress_DIR = ConfigurationBase::homeFolder() + QStringLiteral("/etc/");
QString ConfigurationBase::strStaticIPAddress_File =
    ConfigurationBase::homeFolder() + QStringLiteral("/etc/interfaces");
QString ConfigurationBase::strDnsNameServer_File = Platform::panelPath(QStringLiteral("/tmp/resolv.conf"));
// A Qt resource address inside the program, so the panel root prefix does not apply.
QString ConfigurationBase::qmlIconUrl = QStringLiteral("qrc:/icons/");
QString ConfigurationBase::strFREISCHALT_PATH = ConfigurationBase::startProjectDir() + QStringLiteral("Log/LogVWN.log");

// A macro because QStringLiteral needs literals. The first use gives
// "/home/quelto/Config/Tool_041_VF/V1/" when no root prefix is set. The folders hang on the start
// value, so changing strPARAM_CONFIG_DIR alone does not move them.
#define PANEL_TOOL_DIR(name, folder, version) \
    QString ConfigurationBase::name = \
        ConfigurationBase::startParamConfigDir() + QStringLiteral(folder) + QStringLiteral(version)
PANEL_TOOL_DIR(strTOOL_VF_V1_DIR, "Tool_041_VF/", "V1/");
PANEL_TOOL_DIR(strTOOL_VF_V2_DIR, "Tool_041_VF/", "V2/");
PANEL_TOOL_DIR(strTOOL_KF_V1_DIR, "Tool_043_KF/", "V1/");
PANEL_TOOL_DIR(strTOOL_KF_V2_DIR, "Tool_043_KF/", "V2/");
PANEL_TOOL_DIR(strTOOL_KF_V3_DIR, "Tool_043_KF/", "V3/");
PANEL_TOOL_DIR(strTOOL_KF_V4_DIR, "Tool_043_KF/", "V4/");
PANEL_TOOL_DIR(strTOOL_KF_V5_DIR, "Tool_043_KF/", "V5/");
PANEL_TOOL_DIR(strTOOL_MRF_V1_DIR, "Tool_042_MRF/", "V1/");
PANEL_TOOL_DIR(strTOOL_MRF_V2_DIR, "Tool_042_MRF/", "V2/");
PANEL_TOOL_DIR(strTOOL_ER_V1_DIR, "Tool_044_ER/", "V1/");
PANEL_TOOL_DIR(strTOOL_ER_V2_DIR, "Tool_044_ER/", "V2/");
PANEL_TOOL_DIR(strTOOL_ER_V3_DIR, "Tool_044_ER/", "V3/");
PANEL_TOOL_DIR(strTOOL_ER_V4_DIR, "Tool_044_ER/", "V4/");
PANEL_TOOL_DIR(strTOOL_ER_V5_DIR, "Tool_044_ER/", "V5/");
PANEL_TOOL_DIR(strTOOL_ER_V6_DIR, "Tool_044_ER/", "V6/");
PANEL_TOOL_DIR(strTOOL_ER_V7_DIR, "Tool_044_ER/", "V7/");
PANEL_TOOL_DIR(strTOOL_RZ_V1_DIR, "Tool_050_RZ/", "V1/");
PANEL_TOOL_DIR(strTOOL_RZ_V2_DIR, "Tool_050_RZ/", "V2/");
PANEL_TOOL_DIR(strTOOL_RZ_V3_DIR, "Tool_050_RZ/", "V3/");
PANEL_TOOL_DIR(strTOOL_RZ_V4_DIR, "Tool_050_RZ/", "V4/");
PANEL_TOOL_DIR(strTOOL_RZ_V5_DIR, "Tool_050_RZ/", "V5/");
PANEL_TOOL_DIR(strTOOL_RZ_V6_DIR, "Tool_050_RZ/", "V6/");
PANEL_TOOL_DIR(strTOOL_RZ_V7_DIR, "Tool_050_RZ/", "V7/");
#undef PANEL_TOOL_DIR

QMap<QString, QString> Configuration::m_dictStrings;
// A separate string that hides the base class member of the same name; assigning one leaves the
// other unchanged.
QString Configuration::m_strDISK_APL = ConfigurationBase::homeFolder();
QString Configuration::m_strDIR_VISU;
QString Configuration::m_strDIR_PLC;
QString Configuration::DirInstallConfigDest;
QString Configuration::DirFactoryDataDest;
QString Configuration::m_strApplicationPath;
QString Configuration::strTempPath = ConfigurationBase::homeFolder() + QStringLiteral("/temp/");
// A wildcard pattern and not a finished file name: the asterisk stands for the version part.
QString Configuration::TOUCH_UPDATE_FILENAME = QStringLiteral("touch_update_V*.tar.xz");
QString Configuration::TOUCH_UPDATE_TMP_PATH = Platform::panelPath(QStringLiteral("/tmp/quelto/touch_update/"));

namespace {

// Built on first use, so that a rule can be set even from another module's static initialiser
// without being overwritten by a later construction.
std::function<QString()> &logFolderRule()
{
    static std::function<QString()> rule;
    return rule;
}

} // namespace

// Replaces an earlier rule. An empty function brings back strTESTLAUF_DIR as the log folder.
void Configuration::setLogFolderRule(std::function<QString()> rule)
{
    logFolderRule() = std::move(rule);
}
QString Configuration::strWartungIstFile;

QMap<QString, QString> Configuration::getValues()
{
    // The caller gets its own copy; changes to it reach the map through setValues.
    return m_dictStrings;
}

void Configuration::setValues(QMap<QString, QString> values)
{
    // Takes the map as given. A missing "LastKleberlisteID" is filled in by Read and not here.
    m_dictStrings = std::move(values);
}

void Configuration::setKeyValues(QString key, QVariant value)
{
    // Overwrites an existing key, in memory until the next Write. The value is stored as text, so
    // the bool true becomes "true", and a type without a text form becomes an empty string.
    m_dictStrings.insert(key, value.toString());
}

void Configuration::Read()
{
    Read(m_strCONFIG_PATH);
}

void Configuration::Read(QString filePath)
{
    // Old entries go first, so keys absent from the new file do not survive.
    m_dictStrings.clear();
    const QList<ConfigurationValue *> records = Common::UpdaterParser<ConfigurationValue>::Read(filePath);
    for (ConfigurationValue *record : records) {
        // With a repeated key the later record wins. The map keeps its own strings, so the record
        // can be deleted right away.
        m_dictStrings.insert(record->getKey(), record->getValue());
        delete record;
    }
    if (!m_dictStrings.contains(lastKleberlisteKey()))
        m_dictStrings.insert(lastKleberlisteKey(), QStringLiteral("0"));
}

bool Configuration::Write()
{
    if (!QFileInfo::exists(m_strCONFIG_PATH))
        return false;
    return Write(m_strCONFIG_PATH);
}

bool Configuration::Write(QString filePath)
{
    QList<ConfigurationValue *> records;
    for (auto it = m_dictStrings.constBegin(); it != m_dictStrings.constEnd(); ++it) {
        // A value may contain "=", since just the key is checked for it: "a" with value "b=c" is
        // written, key "a=b" is skipped. The log line names the key alone, which keeps a value
        // such as the password out of the log.
        if (it.key().contains(QLatin1Char('=')) || spillsIntoNextLine(it.key()) || spillsIntoNextLine(it.value())) {
            qCCritical(lcUpdater) << "Configuration entry not written, it would break the file format:" << it.key();
            continue;
        }
        records.append(new ConfigurationValue(it.key(), it.value()));
    }
    // The result is held back so that the records are freed on success and failure alike.
    const bool written = Common::UpdaterParser<ConfigurationValue>::Write(filePath, records);
    qDeleteAll(records);
    return written;
}

void Configuration::CreateConfigurationFile(QString filePath)
{
    qCDebug(lcUpdater) << "Configuration::CreateConfigurationFile := " << filePath;
    // The defaults are appended to this same list, which puts the folder keys first in the file
    // and lets one qDeleteAll free all records. The map stays unchanged until the new file is
    // read.
    QList<ConfigurationValue *> records = GetConstants();
    // Backslashes are doubled for C++: the "Mapping" text really starts with two backslashes and
    // has a single one before "Freigabename".
    const QList<QPair<QString, QString>> defaults = {
        {QStringLiteral("MaschinenNr"), QStringLiteral("202.01.001.15")},
        {QStringLiteral("LastToolID"), QStringLiteral("1:1:1:1:0")},
        {QStringLiteral("UseSimulation"), QStringLiteral("false")},
        {QStringLiteral("UseKeyLock"), QStringLiteral("false")},
        {QStringLiteral("Umschaltung_mm_inch"), QStringLiteral("false")},
        {QStringLiteral("Umschaltung_Celsius_Fahrenheit"), QStringLiteral("false")},
        {QStringLiteral("Ardis.BarCodePath"), QStringLiteral("\\Ardis\\Etiketten")},
        {QStringLiteral("Ardis.BarCodeDrucker"), QStringLiteral("false")},
        {QStringLiteral("NetzLaufwerk"), QStringLiteral("BueroPC")},
        {QStringLiteral("Mapping"), QStringLiteral("\\\\Computername\\Freigabename")},
        {QStringLiteral("Username"), QStringLiteral("lintu")},
        {QStringLiteral("Password"), UpdaterSettings::networkDrivePassword()},
        {QStringLiteral("MappingActive"), QStringLiteral("false")},
        {QStringLiteral("NetworkPath"), QStringLiteral("\\Ardis")},
    };
    for (const auto &entry : defaults)
        records.append(new ConfigurationValue(entry.first, entry.second));
    // The only caller passes m_strCONFIG_PATH itself.
    (void)Common::UpdaterParser<ConfigurationValue>::Write(m_strCONFIG_PATH, records);
    qDeleteAll(records);
}

QList<ConfigurationValue *> Configuration::GetConstants()
{
    // The values are those at the time of the call, and a log folder rule is evaluated anew each
    // time. The keys have to match the ones in InitConstants, or a stored folder is not found
    // again.
    return {
        new ConfigurationValue(QStringLiteral("strPROG_DIR"), strPROG_DIR),
        new ConfigurationValue(QStringLiteral("strTESTLAUF_DIR"),
                               logFolderRule() ? logFolderRule()() : strTESTLAUF_DIR),
        new ConfigurationValue(QStringLiteral("strPROTOKOLL_PATH"), strPROTOKOLL_PATH),
        new ConfigurationValue(QStringLiteral("strDATA_DIR"), strDATA_DIR),
        new ConfigurationValue(QStringLiteral("strPLC_DIR"), strPLC_DIR),
        new ConfigurationValue(QStringLiteral("strPARAM_CONFIG_DIR"), strPARAM_CONFIG_DIR),
    };
}

void Configuration::InitConstants()
{
    // Works on the map, so Read has to run before it. A debug log name built earlier from
    // strTESTLAUF_DIR does not follow; it takes the new folder at the next setDefaultDebugFileName
    // call.
    takeStoredFolder(QStringLiteral("strPROG_DIR"), strPROG_DIR);
    takeStoredFolder(QStringLiteral("strTESTLAUF_DIR"), strTESTLAUF_DIR);
    takeStoredFolder(QStringLiteral("strPROTOKOLL_PATH"), strPROTOKOLL_PATH);
    takeStoredFolder(QStringLiteral("strDATA_DIR"), strDATA_DIR);
    takeStoredFolder(QStringLiteral("strPLC_DIR"), strPLC_DIR);
    takeStoredFolder(QStringLiteral("strPARAM_CONFIG_DIR"), strPARAM_CONFIG_DIR);
}

} // namespace Config
