/*
 * Turns changes of PLC values into a list of current alarms and a history, logs alarms by month
 * and picks the manual to show. The constructor connects onValueChanged to both value maps,
 * replays the values they already hold and then reads the history back from the log.
 * onValueChanged splits a word into bits by way of alarmMap; updateAlarm reacts to the rise and
 * fall of a bit, with m_activeAlarmKeys as its memory, and fills its records from alarmInfo.
 * CAlarmFileSelector stands apart and chooses a PDF by user level, content and language.
 */
#include "hmi/alarms/alarms.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/alarms/alarmdefinitions.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Entry names of an alarm record. A record starts as a copy of its alarmInfo definition, so group,
// textVal, ID, class and param must be spelt as in buildAlarmInfo; key, time and paramValue are
// added here.
const QString kKey = QStringLiteral("key");
const QString kClass = QStringLiteral("class");
const QString kTextVal = QStringLiteral("textVal");
const QString kParam = QStringLiteral("param");
const QString kParamValue = QStringLiteral("paramValue");
const QString kTime = QStringLiteral("time");
const QString kGroup = QStringLiteral("group");
const QString kId = QStringLiteral("ID");
const QString kAlarmClass = QStringLiteral("Alarm");

// Column order of the log. The format in logHistoricalAlarm, the field indices in readAlarmFile
// and kLogFields depend on it and have to change together.
const char kLogHeader[] = "Time;group;key;ID;value;text;class";
const int kLogFields = 7;

// Eight upper-case hexadecimal digits of the value taken as an unsigned 32-bit number.
QString hex8(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // The cast keeps the low 32 bits, so -1 becomes "FFFFFFFF" and 255 becomes "000000FF". A value
    // that is no number ends as "00000000".
    const quint32 bits = ok ? quint32(number) : quint32(value.toULongLong());
    return QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The maps of AppService have to exist by now: a null map is skipped and not tried again later.
// The home page must be usable too, since the replay can already switch on the alarm header.
CAlarms::CAlarms(HMI::IHomePageHooks &home, QObject *parent)
    : QObject(parent)
    , m_home(home)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of alarms constructor"));
    initAlarmCodesMap();
    const auto follow = [this](auto *map) {
        if (!map)
            return;
        connect(map, &std::remove_pointer_t<decltype(map)>::valueChanged, this, &CAlarms::onValueChanged);
        // valueChanged reports later changes only, so an alarm bit that is already set has to be
        // picked up by hand. A value reported twice does no harm, as updateAlarm ignores a key
        // that is already active.
        const QStringList keys = map->keys();
        for (const QString &key : keys)
            onValueChanged(key, map->value(key));
    };
    follow(AppService::getData());
    follow(AppService::getPlcData());
    // Clears the history that the replay has just filled and reads it from the files, to which the
    // replay has already appended its records of class "Alarm".
    loadHistorycalAlarms();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of alarms constructor"));
}

CAlarms::~CAlarms() = default;

void CAlarms::setCurrentAlarms(const QList<QVariant> &alarms)
{
    // Replaces the list alone. m_activeAlarmKeys stays as it is, so an alarm dropped here while
    // its bit is set returns only after the bit has fallen and risen again.
    if (alarms == m_currentAlarms)
        return;
    m_currentAlarms = alarms;
    emit currentAlarmsChanged();
}

void CAlarms::setHistoricalAlarms(const QList<QVariant> &alarms)
{
    if (alarms == m_historicalAlarms)
        return;
    m_historicalAlarms = alarms;
    emit historicalAlarmsChanged();
}

bool CAlarms::isHistoryOnly(const QString &key)
{
    // These are bits 0 and 1 of word w3. The mask in onValueChanged clears exactly these two, so
    // key list and mask must be changed together.
    return key == QLatin1String("Alarm_Machine_VorlaW03B00") || key == QLatin1String("Alarm_Machine_VorlaW03B01");
}

void CAlarms::onValueChanged(const QString &key, const QVariant &value)
{
    // Called for every changed value of every PLC cycle: a name that is no alarm
    // word costs one lookup.
    auto row = Alarms::alarmMap.constFind(key);
    if (row == Alarms::alarmMap.cend())
        return;

    bool isNumber = false;
    const qlonglong word = value.toLongLong(&isNumber);
    // A value that is no number counts as 0, which lets all alarms of the word fall.
    const qlonglong bits = isNumber ? word : 0;
    // The rows of one word, from bit 15 down to bit 0.
    for (; row != Alarms::alarmMap.cend() && row.key() == key; ++row) {
        const QVariantMap definition = row.value().toMap();
        const int bitNr = definition.value(QStringLiteral("bitNr")).toInt();
        updateAlarm(definition.value(QStringLiteral("alarmKey")).toString(), ((bits >> bitNr) & 1) != 0);
    }
    // updateAlarm changes the lists silently; the signals follow once per word, after its last
    // bit, even if no list has changed.
    emit currentAlarmsChanged();
    emit historicalAlarmsChanged();

    // A history-only alarm is cleared in the PLC at once. The write comes after the
    // evaluation, so that what the write lets the PLC link report meanwhile meets a
    // consistent state.
    if (m_clearHistoryOnlyBits) {
        // Reset before the write, because the write may lead back into onValueChanged, which would
        // otherwise write again.
        m_clearHistoryOnlyBits = false;
        // Reads the word afresh and clears bits 0 and 1 only: 0x0013 becomes 0x0010, and the other
        // alarms of the word stay set.
        const unsigned short w3 = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Error_w3();
        HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Error_w3(
            static_cast<unsigned short>(w3 & 0xFFFC));
    }
}

void CAlarms::updateAlarm(const QString &key, bool active)
{
    // A fallen bit leaves its record in the current list, where it waits for
    // acknowledgeCurrentAlarms. Forgetting the key is what lets the next rise count as a new
    // alarm.
    if (!active) {
        m_activeAlarmKeys.removeAll(key);
        return;
    }
    // The word is evaluated as a whole whenever one of its bits changes. Without this check, an
    // alarm that stays set would be recorded and logged again each time.
    if (m_activeAlarmKeys.contains(key))
        return;

    const bool historyOnly = isHistoryOnly(key);
    if (!historyOnly)
        m_home.setAlarmHeaderVisible(true);

    QVariantMap record = Alarms::alarmInfo.value(key).toMap();
    record.insert(kKey, key);
    record.insert(kTime, Platform::currentLocalDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // The parameter is read at the moment the bit rises, and the record keeps that value when the
    // PLC changes it later. Eight zeros stand for an alarm without a parameter or a tag not in the
    // map.
    if (PlcDataMap *plcData = AppService::getPlcData()) {
        const QString param = record.value(kParam).toString();
        record.insert(kParamValue,
                      !param.isEmpty() && plcData->contains(param) ? hex8(plcData->value(param))
                                                                   : QStringLiteral("00000000"));
    }

    // An unacknowledged record of the same alarm gives way to the new one, so updateAlarm keeps
    // one entry per key, with the latest at the front.
    const int previous = findCurrentAlarm(key);
    if (previous >= 0)
        m_currentAlarms.removeAt(previous);
    if (historyOnly)
        m_clearHistoryOnlyBits = true;
    else
        m_currentAlarms.prepend(record);
    m_historicalAlarms.prepend(record);
    // Records of class "Message" stay out of the file and are therefore missing from the history
    // after a restart.
    if (record.value(kClass).toString() == kAlarmClass)
        logHistoricalAlarm(record);
    m_activeAlarmKeys.append(key);
}

int CAlarms::findCurrentAlarm(const QString &key)
{
    for (int i = 0; i < m_currentAlarms.size(); ++i)
        if (m_currentAlarms.at(i).toMap().value(kKey).toString() == key)
            return i;
    return -1;
}

void CAlarms::acknowledgeCurrentAlarms()
{
    bool removed = false;
    // Runs backwards so that a removal does not shift the entries still to be checked. Alarms
    // whose bit is still set remain.
    for (int i = m_currentAlarms.size() - 1; i >= 0; --i) {
        if (!m_activeAlarmKeys.contains(m_currentAlarms.at(i).toMap().value(kKey).toString())) {
            m_currentAlarms.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit currentAlarmsChanged();
}

void CAlarms::sendacknowledgeAlarmsPLC()
{
    // Reads the command word first and adds the mask with OR, so that command bits already set are
    // kept.
    const unsigned int command =
        HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
        command | Config::Constants::uiMaskClearError_Vorwahl);
    // A change of the internal word comes back through onValueChanged at once: every
    // bit of it falls.
    HMI::VWVariables::setAlarm_M_Intern_W0B00(0);
    // Hides the header even if PLC alarms are still active; the next rising bit that is not
    // history-only shows it again.
    m_home.setAlarmHeaderVisible(false);
}

QString CAlarms::getAlarmErrorCodeHyperLink(QString alarmCode)
{
    // An unknown code gives an empty string.
    return m_alarmCodeHyperLinks.value(alarmCode);
}

// ---- monthly alarm log ----------------------------------------------------------

QString CAlarms::alarmFilePath(int year, int month)
{
    // Year 2024 and month 3 give "2024-03.log". No separator is inserted, so the folder constant
    // has to end with one.
    return Config::Constants::strALARM_DIR + QStringLiteral("%1-%2.log").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

void CAlarms::logHistoricalAlarm(const QVariantMap &record)
{
    const QDate today = Platform::currentLocalDateTime().date();
    const QString path = alarmFilePath(today.year(), today.month());
    const QString folder = QFileInfo(path).absolutePath();

    const bool folderExisted = QFileInfo(folder).isDir();
    if (!folderExisted && !QDir().mkpath(folder)) {
        qCDebug(lcAlarms) << "CAlarms::logHistoricalAlarm: FILE NOT OPEN";
        return;
    }
    // A missing or empty file starts with the header.
    const QFileInfo file(path);
    // Noted before the append creates the file, because the folder sync at the end depends on it.
    const bool fileExisted = file.exists();
    const bool withHeader = !fileExisted || file.size() == 0;

    const QString paramValue = record.value(kParamValue).toString();
    QString text = QCoreApplication::translate("Alarms", record.value(kTextVal).toString().toUtf8().constData());
    // The text is one field of one line.
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // This form of arg() fills all six places in one pass, so a "%1" inside the translated text is
    // not taken for a place of its own and survives for the next step.
    QString line = QStringLiteral("%1;%2;%3;%4;%5;%6;")
                       .arg(record.value(kTime).toString(), record.value(kGroup).toString(),
                            record.value(kKey).toString(), record.value(kId).toString(), paramValue, text);
    // With the value 0000002A, a text ending in "%1" is logged ending in "0000002A".
    if (line.contains(QLatin1String("%1")))
        line.replace(QLatin1String("%1"), paramValue);
    // The class goes last, because readAlarmFile takes it from the last field.
    line += record.value(kClass).toString();

    QByteArray bytes;
    if (withHeader)
        bytes = QByteArray(kLogHeader) + '\n';
    bytes += line.toUtf8() + '\n';
    if (!Platform::appendToFile(path, bytes)) {
        qCDebug(lcAlarms) << "CAlarms::logHistoricalAlarm: FILE NOT OPEN";
        return;
    }
    // A sync is needed where a folder gained an entry: the log folder for a new file, its parent
    // for a new folder.
    if (!fileExisted || !folderExisted)
        Platform::syncFolder(folder);
    if (!folderExisted)
        Platform::syncFolder(QFileInfo(folder).absolutePath());
}

QList<QVariant> CAlarms::readAlarmFile(const QString &path)
{
    QList<QVariant> records;
    Common::LineFile::ReadOptions options;
    options.maxBytes = kMaxLogFileBytes;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
    if (status != Common::LineFile::ReadStatus::Read) {
        // A month without a file is normal and gives an empty list without a message.
        if (status != Common::LineFile::ReadStatus::Missing) {
            // The history of that month stays unknown; new alarms are still appended.
            qCWarning(lcAlarms).noquote()
                << "Alarm log could not be read:" << path << "-" << Common::LineFile::statusText(status);
            HMI::showFileError(
                QCoreApplication::translate("CBackend", "Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                + QStringLiteral(". ") + Common::LineFile::statusText(status));
        }
        return records;
    }
    // The first line is the header, whatever it holds.
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        // Lines written before texts lost their ";" have more fields: the class is
        // the last one.
        if (fields.size() < kLogFields)
            continue;
        const QString &key = fields.at(2);
        // The text column is not read back. The text comes from the table, in the same
        // untranslated form as in a live record; for a key unknown to the table it is empty.
        const QVariantMap definition = Alarms::alarmInfo.value(key).toMap();
        QString alarmClass = fields.last();
        if (alarmClass.isEmpty())
            alarmClass = definition.value(kClass).toString();
        QVariantMap record;
        record.insert(kTime, fields.at(0));
        record.insert(kGroup, fields.at(1));
        record.insert(kKey, key);
        record.insert(kId, fields.at(3));
        record.insert(kParamValue, fields.at(4));
        record.insert(kTextVal, definition.value(kTextVal).toString());
        record.insert(kClass, alarmClass);
        // Lines are appended in order of time, so prepending puts the newest first, as updateAlarm
        // does.
        records.prepend(record);
    }
    return records;
}

void CAlarms::loadHistorycalAlarms()
{
    const QDate today = Platform::currentLocalDateTime().date();
    // addMonths also crosses the year: January leads to December of the year before. From 31 March
    // it lands on the last day of February, which still names the right file.
    const QDate lastMonth = today.addMonths(-1);
    m_historicalAlarms.clear();
    // The current month comes first to keep the whole list ordered from new to old.
    m_historicalAlarms += readAlarmFile(alarmFilePath(today.year(), today.month()));
    m_historicalAlarms += readAlarmFile(alarmFilePath(lastMonth.year(), lastMonth.month()));
}

// ---- manual links ---------------------------------------------------------------

void CAlarms::initAlarmCodesMap()
{
    m_alarmCodeHyperLinks.clear();
    HMI::CExceptionLog::writeMemory(QStringLiteral("Reading alarm error codes from AlarmMapping.csv file"));
    QFile file(Config::Constants::strHELP_MANUAL_DIR + QStringLiteral("AlarmMapping.csv"));
    if (!file.exists()) {
        HMI::CExceptionLog::writeMemory(QStringLiteral("AlarmMapping.csv file does not exist"));
        return;
    }
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readRecordLines(file.fileName(), &status, options);
    // A failed read is just logged; lines that were handed back nevertheless are still used.
    if (status != Common::LineFile::ReadStatus::Read)
        qCWarning(lcAlarms).noquote() << "Alarm code mapping could not be read:" << file.fileName() << "-"
                                      << Common::LineFile::statusText(status);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        // Two fields are used but three are required: "code;link;" passes because the empty last
        // part is kept, "code;link" is skipped. Of two lines with the same code the later one
        // wins.
        if (fields.size() < 3)
            continue;
        m_alarmCodeHyperLinks.insert(fields.at(0), fields.at(1));
    }
}

// ---- manual choice --------------------------------------------------------------

CAlarmFileSelector::CAlarmFileSelector()
    : m_defaultLanguage(QStringLiteral("en_GB"))
{
    // Language code to the mark in the file name. Codes may share a mark, as en_GB and tr_TR share
    // "_ENG".
    const char *const suffixes[][2] = {
        {"de_DE", "_DE"},  {"en_EN", "_ENG"}, {"en_GB", "_ENG"}, {"bg_BG", "_BUL"}, {"cs_CZ", "_CZE"},
        {"da_DK", "_DAN"}, {"el_GR", "_DUT"}, {"es_ES", "_SPA"}, {"et_EE", "_EST"}, {"fi_FI", "_FIN"},
        {"fr_FR", "_FRE"}, {"hu_HU", "_HUN"}, {"it_IT", "_ITA"}, {"lv_LV", "_LAV"}, {"mk_MK", "_ENG"},
        {"nl_NL", "_DUT"}, {"pl_PL", "_POL"}, {"pt_PT", "_POR"}, {"ro_RO", "_RUM"}, {"ru_RU", "_RUS"},
        {"sl_SI", "_SLV"}, {"sr_SR", "_SCC"}, {"tr_TR", "_ENG"},
    };
    for (const auto &row : suffixes)
        m_languageSuffixes.insert(QLatin1String(row[0]), QLatin1String(row[1]));
}

CAlarmFileSelector *CAlarmFileSelector::Get()
{
    // Created on the first call and owned by this function; callers must not delete it.
    static CAlarmFileSelector instance;
    return &instance;
}

QString CAlarmFileSelector::selectFileByLanguage(const QStringList &files, const QString &languageCode)
{
    QString suffix = m_languageSuffixes.value(languageCode);
    if (suffix.isEmpty())
        suffix = QStringLiteral("_ENG");
    if (files.isEmpty())
        return QString();
    // Tries the mark of the language, then that of the default language, then takes the first
    // file. With a "_DE" and an "_ENG" file, fr_FR finds no "_FRE" and gets the "_ENG" one. The
    // mark counts anywhere in the name, and case matters.
    for (const QString &name : files)
        if (name.contains(suffix))
            return name;
    const QString fallback = m_languageSuffixes.value(m_defaultLanguage);
    for (const QString &name : files)
        if (name.contains(fallback))
            return name;
    return files.first();
}

QString CAlarmFileSelector::getFilename(CUserGroupLevel::Level level, const QString &languageCode, FileContent content)
{
    // Relies on the numeric order of the levels: Technician and above get the service manual,
    // whatever content is asked for.
    const bool service = int(level) >= int(CUserGroupLevel::Technician);
    const QString folder =
        Config::Constants::strHELP_MANUAL_DIR + (service ? QStringLiteral("service") : QStringLiteral("user"));
    QString pattern;
    if (service)
        pattern = QStringLiteral("Steuerungsanleitung_Techniker_*.pdf");
    else if (content == FileContent::OperatingInstructions)
        pattern = QStringLiteral("Steuerungsanleitung_Kunden_*.pdf");
    else
        pattern = QStringLiteral("Fehlerbehebungsanleitung_Kunden_*.pdf");

    // Sorted by name, so that the choice among several matching files does not depend on the file
    // system.
    const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString path = folder + QLatin1Char('/') + selectFileByLanguage(files, languageCode);
    if (QFileInfo::exists(path))
        return path;
    return Config::Constants::strHELP_MANUAL_DIR + QLatin1Char('/') + selectFileByLanguage(files, m_defaultLanguage);
}
