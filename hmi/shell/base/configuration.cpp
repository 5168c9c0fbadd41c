/*
 * Loads the key=value settings into m_dictStrings, creates the file with defaults when it is
 * missing, and writes the settings back on request. At start, initialize reads the file, publishes
 * some values to the backend and then lets InitConstants apply path overrides and create missing
 * folders and lists. Changes through the setters stay in memory until Write is called. A failed
 * read of the configuration file blocks later writes to it, so that an unreadable file is not
 * replaced by incomplete settings.
 */
#include "hmi/shell/base/configuration.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/backendvalues.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Config {

namespace {

const QString kMachineNumberKey = QStringLiteral("MaschinenNr");
// Put into the backend value by Write when no machine number is there.
const QString kNumberWhenMissing = QStringLiteral("202.01.001.19");

// The HMI values the file feeds (names of HMI::VWVariables).
const QString kMachineNumberValue = QStringLiteral("Maschine.SerienNr");

// Whether the last read of the configuration file failed.
bool g_readFailed = false;

// Whether the file holds exactly what writing the records would make of it.
bool holdsRecords(const QString &path, const QList<ConfigurationValue *> &records)
{
    QStringList lines;
    lines.reserve(records.size());
    for (ConfigurationValue *record : records)
        lines.append(record->ToString());
    // Compares the exact bytes, so the same settings in another order or layout count as
    // different.
    return Platform::fileHolds(path, Common::LineFile::recordBytes(lines));
}

// The reason goes to the log only; the message for the operator carries just the path.
void showWriteError(const QString &path, const QString &reason)
{
    qCWarning(lcShell).noquote() << QStringLiteral("Write_error: ") + path << "-" << reason;
    HMI::showFileError(QStringLiteral("Write_error: ") + path);
}

Configuration::ProgramListCreator &programListCreator()
{
    // A local static is built on first use, so the creator can be set regardless of the order in
    // which global objects are constructed.
    static Configuration::ProgramListCreator creator;
    return creator;
}

bool isTrue(const QString &key)
{
    // The comparison is exact: "True", "1" or a missing key all count as false.
    return Configuration::m_dictStrings.value(key) == QLatin1String("true");
}

// Takes a path from the file only when it is absolute (and inside the panel root
// while one is set); the file comes from two programs and from backup restores.
void takeOverride(const QString &key, QString &constant)
{
    if (!Configuration::m_dictStrings.contains(key))
        return;
    const QString configured = Configuration::m_dictStrings.value(key);
    const QString accepted = Platform::acceptConfiguredPath(configured, constant);
    // Getting the present constant back for a different configured text means that the text was
    // refused. A file that simply repeats the constant is no refusal and gives no warning.
    if (accepted == constant && configured != constant) {
        qCWarning(lcShell).noquote() << QStringLiteral(
                                            "Configuration: %1 holds no usable absolute path (\"%2\"), keeping %3")
                                            .arg(key, configured, constant);
        return;
    }
    constant = accepted;
}

} // namespace

// The order matters: a missing file is created before the read, and the overrides in InitConstants
// need the values just read. A failed read is reported, but the start goes on, and constants
// without an override keep their built-in paths.
void Configuration::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of Configuration initialize"));
    if (!QFileInfo::exists(m_strCONFIG_PATH))
        CreateConfigurationFile(m_strCONFIG_PATH);
    if (!Read(m_strCONFIG_PATH)) {
        qCCritical(lcShell).noquote() << "Configuration could not be read:" << m_strCONFIG_PATH
                                      << "- it is not rewritten until it can be read";
        HMI::CExceptionLog::writeMemory(QStringLiteral("Configuration could not be read: ") + m_strCONFIG_PATH);
        HMI::showFileError(QStringLiteral("Error Read Configuration: ") + m_strCONFIG_PATH);
    }
    HMI::BackendValues::set(kMachineNumberValue, QVariant(m_dictStrings.value(kMachineNumberKey)));
    for (const char *name : {"Umschaltung_mm_inch", "Umschaltung_Celsius_Fahrenheit", "StaticIPAddressActive"})
        HMI::BackendValues::set(QString::fromLatin1(name), QVariant(isTrue(QString::fromLatin1(name))));
    InitConstants();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of Configuration initialize"));
}

void Configuration::finalize()
{
    m_dictStrings.clear();
}

void Configuration::Read()
{
    Read(m_strCONFIG_PATH);
}

bool Configuration::Read(QString path)
{
    // Emptied first, so that keys no longer in the file disappear; changes not yet written are
    // lost as well.
    m_dictStrings.clear();
    bool readOk = false;
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    const QList<ConfigurationValue *> records = Common::GenericParser<ConfigurationValue>::Read(path, &readOk, options);
    // When a key occurs twice in the file, the later record wins.
    for (ConfigurationValue *record : records)
        m_dictStrings.insert(record->getKey(), record->getValue());
    qDeleteAll(records);
    // A missing file is no failed read: it is created.
    const bool failed = !readOk && QFileInfo::exists(path);
    // Reading some other file neither sets nor lifts the write block of the configuration file.
    if (path == m_strCONFIG_PATH)
        g_readFailed = failed;
    return !failed;
}

bool Configuration::readFailed()
{
    return g_readFailed;
}

bool Configuration::Write()
{
    return Write(m_strCONFIG_PATH);
}

bool Configuration::Write(QString path)
{
    // Applies to the configuration's own path; writing to another path is still possible. The next
    // successful read lifts the block.
    if (g_readFailed && path == m_strCONFIG_PATH) {
        showWriteError(path, QStringLiteral("not rewritten, it could not be read"));
        return false;
    }
    // Without a machine number this call only fills the backend value and returns false; nothing
    // is written to the file, and the settings in m_dictStrings stay unchanged.
    if (HMI::BackendValues::get(kMachineNumberValue).toString().isEmpty()) {
        HMI::BackendValues::set(kMachineNumberValue, QVariant(kNumberWhenMissing));
        return false;
    }
    QList<ConfigurationValue *> records;
    const QMap<QString, QString> copy = m_dictStrings;
    // QMap iterates in key order, so equal settings produce the same sequence of records. The byte
    // comparison that follows depends on this.
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        records.append(new ConfigurationValue(it.key(), it.value()));
    // A file that already holds these bytes is not replaced: the start stores the
    // language, program and units it has just read, and each replacement syncs the card.
    if (holdsRecords(path, records)) {
        qDeleteAll(records);
        return true;
    }
    const bool written = Common::GenericParser<ConfigurationValue>::Write(path, records);
    // The records remain owned by this method after the write, so both ways out have to delete
    // them.
    qDeleteAll(records);
    if (!written)
        showWriteError(path, QStringLiteral("the file could not be replaced"));
    return written;
}

// Stores the path constants with their present values, followed by the default settings. When the
// new file is read back, its path entries equal the constants and therefore change nothing.
void Configuration::CreateConfigurationFile(QString path)
{
    Q_UNUSED(path) // the file is always created at its own place
    QList<ConfigurationValue *> records = GetConstants();
    const QList<QPair<const char *, QString>> defaults {
        {"MaschinenNr", Constants::strDefaultMachineNumber},
        {"LastProgramID", QStringLiteral("1:1:1:1:0")},
        {"LastKleberlisteID", QStringLiteral("0")},
        {"Umschaltung_mm_inch", QStringLiteral("false")},
        {"Umschaltung_Celsius_Fahrenheit", QStringLiteral("false")},
        {"LastLanguageCode", QStringLiteral("en_GB")},
        {"BluetoothAddressOfLastConnectedDevices", QStringLiteral("No Device connected yet")},
        {"IpAddressToPingTo", QStringLiteral("192.168.220.220")},
        {"StaticIPAddressActive", QStringLiteral("false")},
        {"StaticIPAddress", QStringLiteral("192.168.220.220")},
        {"SubnetMask", QStringLiteral("255.255.255.0")},
        {"Gateway", QString()},
        {"NameServer", QString()},
        {"NameServer2", QString()},
    };
    for (const auto &entry : defaults)
        records.append(new ConfigurationValue(QString::fromLatin1(entry.first), entry.second));
    Common::GenericParser<ConfigurationValue>::Write(m_strCONFIG_PATH, records);
    qDeleteAll(records);
}

// Overrides come first, because the folder and file checks below have to use the final paths. What
// already exists is left untouched.
void Configuration::InitConstants()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Begin Configuration Initialize Constants"));

    takeOverride(QStringLiteral("strPROG_DIR"), Constants::strPROG_DIR);
    takeOverride(QStringLiteral("strTESTLAUF_DIR"), Constants::strTESTLAUF_DIR);
    takeOverride(QStringLiteral("strPROTOKOLL_PATH"), Constants::strPROTOKOLL_PATH);
    takeOverride(QStringLiteral("strPLC_DIR"), Constants::strPLC_DIR);
    takeOverride(QStringLiteral("strPARAM_CONFIG_DIR"), Constants::strPARAM_CONFIG_DIR);
    takeOverride(QStringLiteral("strPARAM_CONFIG_DEFAULT_DIR"), Constants::strPARAM_CONFIG_DEFAULT_DIR);
    takeOverride(QStringLiteral("strPARAM_CALLIBRATION_DIR"), Constants::strPARAM_CALLIBRATION_DIR);
    takeOverride(QStringLiteral("strPARAM_CALLIBRATION_ANGLE"), Constants::strPARAM_CALLIBRATION_ANGLE);

    for (const QString &folder : {Constants::strPROG_DIR, Constants::strTESTLAUF_DIR, Constants::strDATA_DIR,
                                  Constants::strPARAM_CONFIG_DIR, Constants::strPARAM_CONFIG_DEFAULT_DIR,
                                  Constants::strPARAM_CALLIBRATION_DIR, Constants::strStaticIPAddress_DIR}) {
        if (!folder.isEmpty() && !QFileInfo::exists(folder))
            QDir().mkpath(folder); // a failure shows later, when the folder is used
    }

    const QString programLists[] = {Constants::strPROG_PATH1, Constants::strPROG_PATH2, Constants::strPROG_PATH3,
                                    Constants::strPROG_PATH4};
    for (int n = 1; n <= 4; ++n) {
        const QString &path = programLists[n - 1];
        if (QFileInfo::exists(path) || !programListCreator())
            continue;
        // The creator gets a zero-based index: the first list is passed as 0, the fourth as 3.
        programListCreator()(path, n - 1);
    }

    // The operating-hours protocol starts as an empty table.
    if (!QFileInfo::exists(Constants::strPROTOKOLL_PATH))
        Common::LineFile::writeRecordLines(Constants::strPROTOKOLL_PATH, {});

    HMI::CExceptionLog::writeMemory(QStringLiteral("End of Configuration Initialize Constants"));
}

// Has to be called before initialize; without a creator, missing program lists are skipped there.
void Configuration::setProgramListCreator(ProgramListCreator creator)
{
    programListCreator() = std::move(creator);
}

// The caller owns the new records and has to delete them. The values are those in force at the
// time of the call.
QList<ConfigurationValue *> Configuration::GetConstants()
{
    return {
        new ConfigurationValue(QStringLiteral("strPROG_DIR"), Constants::strPROG_DIR),
        new ConfigurationValue(QStringLiteral("strTESTLAUF_DIR"), Constants::strTESTLAUF_DIR),
        new ConfigurationValue(QStringLiteral("strPROTOKOLL_PATH"), Constants::strPROTOKOLL_PATH),
        new ConfigurationValue(QStringLiteral("strDATA_DIR"), Constants::strDATA_DIR),
        new ConfigurationValue(QStringLiteral("strPLC_DIR"), Constants::strPLC_DIR),
        new ConfigurationValue(QStringLiteral("strPARAM_CONFIG_DIR"), Constants::strPARAM_CONFIG_DIR),
        new ConfigurationValue(QStringLiteral("strPARAM_CONFIG_DEFAULT_DIR"), Constants::strPARAM_CONFIG_DEFAULT_DIR),
        new ConfigurationValue(QStringLiteral("strPARAM_CALLIBRATION_DIR"), Constants::strPARAM_CALLIBRATION_DIR),
        new ConfigurationValue(QStringLiteral("strPARAM_CALLIBRATION_ANGLE"), Constants::strPARAM_CALLIBRATION_ANGLE),
    };
}

QMap<QString, QString> Configuration::getValues()
{
    // Returned by value, so changes to the result do not reach the settings; setValues or
    // setKeyValues is needed for that.
    return m_dictStrings;
}

void Configuration::setValues(QMap<QString, QString> values)
{
    // Replaces the whole map, so keys missing from the new values are gone and will also be
    // missing from the next written file.
    m_dictStrings = std::move(values);
}

void Configuration::setKeyValues(QString key, QVariant value)
{
    // Stored as text: a bool true becomes "true", the form that isTrue expects.
    m_dictStrings.insert(key, value.toString());
}

// Finds the first gap in an ascending list that should run 1, 2, 3 and so on. With {1, 2, 4} and a
// count of 5 the list is padded to {1, 2, 4, -1, -1}; position 3 holds 4, so the result is 3. The
// padding makes the place after the last used number look like a gap. Without a mismatch the
// result is -1.
int Configuration::GetNextProgramId(QList<int> numbers, int count)
{
    while (numbers.size() < count)
        numbers.append(-1);
    for (int i = 1; i < numbers.size(); ++i) {
        if (numbers.at(i - 1) != i)
            return i;
    }
    return -1;
}

} // namespace Config
