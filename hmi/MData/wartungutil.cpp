/*
 * Keeps the machine's maintenance schedule: it reads target and remaining amounts from files,
 * counts the remaining ones down when new PLC data arrives, writes them back and raises alarm bits
 * when something is due. The lists, counters and marks are static and shared by all instances; the
 * first instance serves as receiver of the data event. That instance must exist before
 * initialize() runs, or no countdown is connected. Targets are read before remaining amounts,
 * because a missing file of remaining amounts is created from them. Caption and instruction lists
 * are loaded separately, by language.
 */
#include "hmi/MData/wartungutil.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/wartung.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace MData {

QString WartungUtil::iLastLCID = QStringLiteral("en_GB");
QString WartungUtil::strMessage;
// One counter per operating-hours value of the PLC.
QVector<quint64> WartungUtil::ardwData_Wartung(Config::Constants::ciLaengeBS_PLC_Data, 0);
QList<Program::WartungSoll *> WartungUtil::m_listWartungSoll;
QList<Program::WartungIst *> WartungUtil::m_listWartungIst;
QList<Program::WartungBez *> WartungUtil::m_listWartungBez;
QList<Program::WartungHelp *> WartungUtil::m_listWartungHelp;
// Cleared at the start of each countdown and set by UpdateWartungIst; one due record is enough.
bool WartungUtil::bErrorWartung = false;
// Holds the moment the next weekly maintenance is due, not the last one done: seven days after the
// mark was written. The daily mark is likewise the following day.
QDateTime WartungUtil::dateLastWartungWeek;
QDate WartungUtil::dateLastWartungDay;
WartungUtil *WartungUtil::s_receiver = nullptr;
// Kept so that initialize() and the destructor can end exactly this connection.
QMetaObject::Connection WartungUtil::s_countdown;

namespace {

void showError(const QString &text)
{
    // Without a main window the message is dropped.
    if (HMI::IMainWindow *window = HMI::current().window)
        window->showErrorMessage(text);
}

QString currentLanguageCode()
{
    HMI::ISession *session = HMI::current().session;
    return session ? session->currentLanguageCode() : QString();
}

// The language of the caption and instruction files: the current code; before a
// language is chosen the last one (at first "en_GB").
QString languageForFiles()
{
    const QString code = currentLanguageCode();
    if (!code.isEmpty())
        MData::WartungUtil::iLastLCID = code;
    return MData::WartungUtil::iLastLCID;
}

void logCode(const QString &text)
{
    QString line = text;
    HMI::CLogMessage::LogCode(line);
}

// Algorithm of every record file: the list is emptied first, then filled with one
// record per non-empty line, in file order, only once the whole file is read.
// Returns false when the file is there but could not be read whole.
template<typename Record> bool readRecords(const QString &path, QList<Record *> &list, void (*add)(Record *))
{
    // The shared list is emptied before its records are deleted, so it never holds dangling
    // pointers.
    const QList<Record *> old = list;
    list.clear();
    qDeleteAll(old);
    // A missing file counts as a good read with no records.
    if (!QFileInfo::exists(path))
        return true;
    bool readOk = false;
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    const QList<Record *> records = Common::GenericParser<Record>::Read(path, &readOk, options);
    // The list owns the records from here on.
    for (Record *record : records)
        add(record);
    return readOk;
}

// A file that could not be read whole, named in the error message.
void unreadable(const QString &path)
{
    HMI::showFileError(
        QCoreApplication::translate("MData::WartungUtil", "Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
        + QStringLiteral(". ") + Common::LineFile::statusText(Common::LineFile::ReadStatus::ReadFailed));
}

// Whether the last read of the targets or of the remaining amounts failed.
bool g_sollReadFailed = false;
// Both flags are file-wide, like the lists they describe. Their earlier value lets the readers
// show the error message only when a read starts to fail, not on every repeated attempt.
bool g_istReadFailed = false;

// The file of the language code, else the English one, else the German one.
QString languageFile(const QString &prefix, const QString &code)
{
    const QString dir = Config::Constants::strHELP_DIR;
    // Prefix "Wartung" and code "de_DE" give "Wartung_de_DE.txt".
    QString own = dir + QStringLiteral("%1_%2.txt").arg(prefix, code);
    if (QFileInfo::exists(own))
        return own;
    QString english = dir + prefix + QStringLiteral("_en_GB.txt");
    if (QFileInfo::exists(english))
        return english;
    // Returned without a check; readRecords treats a missing file as an empty one.
    return dir + prefix + QStringLiteral("_de_DE.txt");
}

// The remaining amount less the amount counted, wrapped to 32 bits like the PLC's
// own counters.
qint32 countDown(qint32 remaining, unsigned int amount)
{
    // The subtraction is unsigned because signed overflow is undefined. Remaining 5 less 8 gives
    // 0xFFFFFFFD, which is -3, so overdue amounts turn negative.
    return static_cast<qint32>(static_cast<quint32>(remaining) - static_cast<quint32>(amount));
}

void raiseAlarmBit(unsigned int bit)
{
    // The OR keeps the alarm bits already set. The alarm page is shown on each call, even if the
    // bit was set before.
    HMI::VWVariables::setAlarm_M_Intern_W0B00(HMI::VWVariables::getAlarm_M_Intern_W0B00() | bit);
    if (HMI::IMainWindow *window = HMI::current().window)
        window->showAlarmPage();
}

// The first line of the file; null when it cannot be read.
QString firstLine(const QString &path)
{
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
    if (status != Common::LineFile::ReadStatus::Read)
        return QString();
    // An empty file gives an empty but not null text. The callers parse it into an invalid mark,
    // whereas null makes them keep the mark they have.
    return lines.isEmpty() ? QStringLiteral("") : lines.first();
}

} // namespace

WartungUtil::WartungUtil(QObject *parent)
    : QObject(parent)
{
    // Later instances do not replace the receiver while it exists.
    if (!s_receiver)
        s_receiver = this;
}

WartungUtil::~WartungUtil()
{
    if (s_receiver == this) {
        // The connection ends with its receiver. Another instance can become receiver afterwards,
        // but only initialize() connects it.
        QObject::disconnect(s_countdown);
        s_countdown = QMetaObject::Connection();
        s_receiver = nullptr;
    }
    // This part runs for every instance, not just the receiver. The static lists are emptied
    // before the records are deleted, so no pointer to a deleted record stays in them.
    const QList<Program::WartungSoll *> soll = m_listWartungSoll;
    const QList<Program::WartungIst *> ist = m_listWartungIst;
    const QList<Program::WartungBez *> bez = m_listWartungBez;
    const QList<Program::WartungHelp *> help = m_listWartungHelp;
    m_listWartungSoll.clear();
    m_listWartungIst.clear();
    m_listWartungBez.clear();
    m_listWartungHelp.clear();
    qDeleteAll(soll);
    qDeleteAll(ist);
    qDeleteAll(bez);
    qDeleteAll(help);
}

QString WartungUtil::wartungIstPath()
{
    return Config::Constants::strDATA_DIR + QStringLiteral("Wartung_Ist.log");
}

void WartungUtil::fileAccessFailed(const QString &path, const QString &what)
{
    showError(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + what);
}

void WartungUtil::initialize()
{
    // The order matters: ReadWartungIst may have to build its file from the targets read here.
    ReadWartungSoll();
    ReadWartungIst();
    // Only two files read whole can be incompatible: an unreadable one is kept.
    if (!g_sollReadFailed && !g_istReadFailed && m_listWartungIst.size() != m_listWartungSoll.size()) {
        showError(tr("Wartungsdaten werden neu erstellt. Die bestehenden Wartungsdaten sind mit den neuen Vorgaben "
                     "nicht kompatibel!"));
        const QString path = wartungIstPath();
        if (QFileInfo::exists(path)) {
            // With the old file gone, ReadWartungIst creates a new one, and every remaining amount
            // starts again at its full target.
            QFile::remove(path);
            ReadWartungIst();
        }
    }

    // The old connection goes first; otherwise a second call would make each data event count down
    // twice.
    QObject::disconnect(s_countdown);
    s_countdown = QMetaObject::Connection();
    HMI::IHomeServices *home = HMI::current().home;
    if (home && s_receiver)
        s_countdown = home->connectOperatingHoursNewData(s_receiver, &WartungUtil::Data_EventNewData);
}

void WartungUtil::ReadWartungSoll()
{
    const QString path = Config::Constants::strHELP_DIR + QStringLiteral("Wartung_Soll.txt");
    try {
        const bool failedBefore = g_sollReadFailed;
        g_sollReadFailed = !readRecords(path, m_listWartungSoll, &WartungUtil::AddItemWartungSoll);
        if (g_sollReadFailed && !failedBefore)
            unreadable(path);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
}

void WartungUtil::ReadWartungIst()
{
    const QString path = wartungIstPath();
    try {
        // The new file is read back below like an existing one, so the list is filled in one way
        // only.
        if (!QFileInfo::exists(path))
            CreateNewWartungIst(path);
        const bool failedBefore = g_istReadFailed;
        g_istReadFailed = !readRecords(path, m_listWartungIst, &WartungUtil::AddItemWartungIst);
        if (g_istReadFailed) {
            // The remaining amounts are unknown: nothing is counted down or written
            // until the file can be read again.
            qCWarning(lcScreens).noquote() << "Maintenance amounts could not be read:" << path;
            if (!failedBefore)
                unreadable(path);
        }
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
    // The due marks are loaded along with the remaining amounts, even when those could not be
    // read.
    ReadLastWartungWeek();
    ReadLastWartungDay();
}

void WartungUtil::ReadWartungBez()
{
    // The path is worked out on each call, so calling again after a language change loads the
    // captions of the new language.
    const QString path = languageFile(QStringLiteral("Wartung"), languageForFiles());
    try {
        readRecords(path, m_listWartungBez, &WartungUtil::AddItemWartungBez);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
}

void WartungUtil::ReadWartungHelp()
{
    const QString path = languageFile(QStringLiteral("WartungHelp"), languageForFiles());
    try {
        readRecords(path, m_listWartungHelp, &WartungUtil::AddItemWartungHelp);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
}

// Writes one record per target, in target order, because the two lists are later paired by
// position. The records serve only for writing and are deleted here; the caller loads its own from
// the file.
void WartungUtil::CreateNewWartungIst(const QString &path)
{
    QList<Program::WartungIst *> records;
    for (Program::WartungSoll *soll : qAsConst(m_listWartungSoll)) {
        auto *ist = new Program::WartungIst;
        ist->setID(soll->getID());
        ist->setCheckNachStunden_Ist(soll->getCheckNachStunden_Soll());
        ist->setCheckNachLaufmeter_Ist(soll->getCheckNachLaufmeter_Soll());
        // The percentages start at 0 and get their real value in the first countdown, before they
        // are compared.
        ist->setCheckNachStunden_Ist_Proz(0.0);
        ist->setCheckNachLaufmeter_Ist_Proz(0.0);
        records.append(ist);
    }
    Common::GenericParser<Program::WartungIst>::Write(path, records);
    qDeleteAll(records);
}

bool WartungUtil::istReadFailed()
{
    return g_istReadFailed;
}

bool WartungUtil::WriteProgramFile()
{
    const QString path = wartungIstPath();
    // The list in memory does not stand for the file after a failed read; writing it would destroy
    // the amounts still on disk.
    if (g_istReadFailed) {
        qCWarning(lcScreens).noquote() << QStringLiteral("Write_error: ") + path
                                       << "- not rewritten, it could not be read";
        return false;
    }
    // Nothing to write counts as success, and the file is left alone.
    if (m_listWartungIst.isEmpty())
        return true;
    try {
        return Common::GenericParser<Program::WartungIst>::Write(path, m_listWartungIst);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// Counts one record down in place and returns the same pointer. The control bits of the target
// choose the time part, the length part, both or neither. With target 100, remaining 12 and an
// operating time of 3, 9 remain, which is 9 percent; an alarm value of 10 then marks maintenance
// as due, while exactly 10 percent would not.
Program::WartungIst *WartungUtil::UpdateWartungIst(Program::WartungSoll *soll, Program::WartungIst *ist,
                                                   unsigned int operatingTime, unsigned int runningLength)
{
    if (!soll || !ist)
        return ist;
    if (soll->getControl() & Config::Constants::wMaskWartung_NachX_Stunden) {
        ist->setCheckNachStunden_Ist(countDown(ist->getCheckNachStunden_Ist(), operatingTime));
        // Guards the division. Without a positive target the percentage keeps its earlier value,
        // and the comparison below still uses it.
        if (soll->getCheckNachStunden_Soll() > 0)
            ist->setCheckNachStunden_Ist_Proz(double(ist->getCheckNachStunden_Ist())
                                              / double(soll->getCheckNachStunden_Soll()) * 100.0);
        if (ist->getCheckNachStunden_Ist_Proz() < soll->getWert_Alarm())
            bErrorWartung = true;
    }
    if (soll->getControl() & Config::Constants::wMaskWartung_NachX_Laufmeter) {
        ist->setCheckNachLaufmeter_Ist(countDown(ist->getCheckNachLaufmeter_Ist(), runningLength));
        if (soll->getCheckNachLaufmeter_Soll() > 0)
            ist->setCheckNachLaufmeter_Ist_Proz(double(ist->getCheckNachLaufmeter_Ist())
                                                / double(soll->getCheckNachLaufmeter_Soll()) * 100.0);
        if (ist->getCheckNachLaufmeter_Ist_Proz() < soll->getWert_Alarm())
            bErrorWartung = true;
    }
    return ist;
}

void WartungUtil::Data_EventNewData(bool newData)
{
    if (!newData)
        return;
    // After a failed read each new data event tries the file again, and counting resumes with the
    // event that succeeds.
    if (g_istReadFailed)
        ReadWartungIst();
    if (g_istReadFailed)
        return;
    try {
        bErrorWartung = false;
        // Both lists come from files that may change on disk between two reads:
        // only the pairs that exist are counted.
        const int pairs = qMin(m_listWartungSoll.size(), m_listWartungIst.size());
        if (m_listWartungSoll.size() != m_listWartungIst.size())
            logCode(QStringLiteral("Wartung: targets and remaining amounts differ: %1 targets, %2 remaining amounts")
                        .arg(m_listWartungSoll.size())
                        .arg(m_listWartungIst.size()));
        for (int i = 0; i < pairs; ++i) {
            // Elements 1 and 3 are used, so at least four are needed.
            if (ardwData_Wartung.size() < 4)
                continue;
            // Each event subtracts these values in full, so they are taken as amounts since the
            // last event, not as running totals. The mask keeps the low 32 bits: 0x100000005
            // counts as 5.
            m_listWartungIst[i] = UpdateWartungIst(m_listWartungSoll.at(i), m_listWartungIst.at(i),
                                                   static_cast<unsigned int>(ardwData_Wartung.at(1) & 0xFFFFFFFFu),
                                                   static_cast<unsigned int>(ardwData_Wartung.at(3) & 0xFFFFFFFFu));
        }
        // Saved on every event, so that a restart goes on from the last saved amounts.
        WriteProgramFile();
        // Tested after the loop, so that several due records raise the alarm once per event.
        if (bErrorWartung)
            raiseAlarmBit(Config::Constants::wMaskError_Wartung_Durchfuehren);
        // A mark that is no date-time counts as due, so the check is never lost.
        if (!dateLastWartungWeek.isValid() || dateLastWartungWeek < Platform::currentLocalDateTime())
            raiseAlarmBit(Config::Constants::wMaskError_WeeklyWartung_Durchfuehren);
    } catch (const std::exception &e) {
        // Qt does not support exceptions leaving a slot, so they end here in the log.
        strMessage = QStringLiteral("Wartung: Data_EventNewData(object sender, EventArgs e)");
        logCode(strMessage);
        logCode(QStringLiteral("ex.Message: ") + QString::fromLocal8Bit(e.what()));
    }
}

bool WartungUtil::WriteLastWartungWeek()
{
    const QString path = Config::Constants::strWARTUNGWEEK_PATHFILE;
    try {
        const QDateTime mark = Platform::currentLocalDateTime().addDays(7);
        // The mark in memory changes only after the file is written, so a failed write leaves the
        // old due time in force. ReadLastWartungWeek parses the same Qt::TextDate format, so both
        // must change together.
        if (!Platform::writeTextFileAtomic(path, mark.toString(Qt::TextDate)))
            return false;
        dateLastWartungWeek = mark;
        return true;
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void WartungUtil::ReadLastWartungWeek()
{
    const QString path = Config::Constants::strWARTUNGWEEK_PATHFILE;
    try {
        // Without a file the week starts now, so a new installation does not raise the weekly
        // alarm at once.
        if (!QFileInfo::exists(path))
            WriteLastWartungWeek();
        const QString line = firstLine(path);
        // An unreadable file keeps the mark in memory; text that is no date-time makes it invalid.
        if (!line.isNull())
            dateLastWartungWeek = QDateTime::fromString(line, Qt::TextDate);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
}

bool WartungUtil::WriteLastWartungDay()
{
    const QString path = Config::Constants::strWARTUNGDAY_PATHFILE;
    try {
        // A date without time: written at any hour of 3 May, the mark is 4 May.
        const QDate mark = Platform::currentLocalDateTime().date().addDays(1);
        if (!Platform::writeTextFileAtomic(path, mark.toString(Qt::TextDate)))
            return false;
        dateLastWartungDay = mark;
        return true;
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void WartungUtil::ReadLastWartungDay()
{
    const QString path = Config::Constants::strWARTUNGDAY_PATHFILE;
    try {
        if (!QFileInfo::exists(path))
            WriteLastWartungDay();
        const QString line = firstLine(path);
        // As with the weekly mark, null keeps the old date and unparsable text gives an invalid
        // one.
        if (!line.isNull())
            dateLastWartungDay = QDate::fromString(line, Qt::TextDate);
    } catch (const std::exception &e) {
        fileAccessFailed(path, QString::fromLocal8Bit(e.what()));
    }
}

// Passed to readRecords as a function pointer, as are the three methods below. The list takes
// ownership; the next read or the destructor deletes the item.
void WartungUtil::AddItemWartungSoll(Program::WartungSoll *item)
{
    m_listWartungSoll.append(item);
}

// The position decides which target a record belongs to; the IDs are not compared during the
// countdown, so file order must be kept.
void WartungUtil::AddItemWartungIst(Program::WartungIst *item)
{
    m_listWartungIst.append(item);
}

void WartungUtil::AddItemWartungBez(Program::WartungBez *item)
{
    m_listWartungBez.append(item);
}

void WartungUtil::AddItemWartungHelp(Program::WartungHelp *item)
{
    m_listWartungHelp.append(item);
}

} // namespace MData
