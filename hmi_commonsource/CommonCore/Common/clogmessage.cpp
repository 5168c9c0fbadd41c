/*
 * Builds the entries of the program's log files and appends them. A one-argument Log method names
 * its log kind to logTo(), which joins the folder and the file name of the day, fetches the header
 * columns and hands all to writeLogToFile(). That builds the header, when the file is new, and the
 * entry in memory and passes them on as one block of bytes. logChangedParameter() takes a shorter
 * way, with neither header nor time stamp. Folder, failure sink and folder option are shared by
 * the whole process and are read again at each entry.
 */
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <exception>

namespace HMI {

QString CLogMessage::strMessage;

namespace {

struct Settings
{
    // Empty until set; logFolder() then yields an empty text, so the path is the bare file name.
    std::function<QString()> folder;
    std::function<void(const QString &)> sink;
    bool createFolder = false;
};

// The static lives inside the function, so it is constructed at first use, whatever the order in
// which other static objects are set up. Access is not locked: call the setters before other
// threads log.
Settings &settings()
{
    static Settings s;
    return s;
}

QString logFolder()
{
    return settings().folder ? settings().folder() : QString();
}

// Called from the catch blocks of both write methods. Without a sink the text goes to the debug
// log.
void reportFailure(const QString &text)
{
    if (settings().sink)
        settings().sink(text);
    else
        qCDebug(lcCommon).noquote() << text;
}

// With the option on, mkpath() creates the missing parents too and does nothing when the folder
// exists. Its result is not used; a folder that could not be made shows up when the append fails.
void prepareFolder(const QString &path)
{
    if (settings().createFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
}

// The callers clear errno before the append, so 0 here means that the failure left no error code.
QString errorText(int error)
{
    return error != 0 ? qt_error_string(error) : QStringLiteral("Unknown error");
}

// The names are decoded as UTF-8 explicitly because some hold characters outside ASCII, such as
// "ä" and "°".
QStringList columnsFromUtf8(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromUtf8(name);
    return list;
}

// The message is written without quoting, so a ";" in it starts a further column. That is how one
// message fills several columns.
void writeEntryLine(const QString &message, QTextStream *stream, const QString &timeFormat)
{
    // The clock is read once, so that date and time belong to the same instant even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    *stream << now.toString(QStringLiteral("yyyy.MM.dd")) << ';' << now.toString(timeFormat) << ';' << message << '\n';
    // Moves the stream's buffered text into its target before the caller reads the bytes.
    stream->flush();
}

} // namespace

// The name decides when a new file begins: names with only the year change yearly, those with ymd
// daily.
QString CLogMessage::fileName(LogFile log, const QDate &date)
{
    const QString y = QString::number(date.year());
    // Month and day are not padded with zeros: month 3 and day 5 end in "_3_5", so sorting by name
    // does not give the order of days.
    const QString ymd = QStringLiteral("%1_%2_%3").arg(date.year()).arg(date.month()).arg(date.day());
    switch (log) {
    case LogFile::BS_Protokoll:
        return y + QStringLiteral("_BS_Status_Protokoll.log");
    case LogFile::Wartung:
        return y + QStringLiteral("_Wartungsbuch.log");
    case LogFile::BS_Wartung:
        return y + QStringLiteral("_BS_Wartung.log");
    // logChangedParameter() appends to this same file.
    case LogFile::Eichung:
        return y + QStringLiteral("_Log.log");
    case LogFile::KappenDiagnose:
        return QStringLiteral("Kappen_Diagnose_") + ymd + QStringLiteral(".log");
    // Both kinds share one file per day although their columns differ; the header is that of the
    // kind that creates the file. The same holds for ERDiagnose and ERSetup below.
    case LogFile::Bearbeitung:
    case LogFile::BearbeitungER2M:
        return QStringLiteral("Bearbeitung_") + ymd + QStringLiteral(".log");
    case LogFile::ERDiagnose:
    case LogFile::ERSetup:
        return QStringLiteral("ER_Diagnose_") + ymd + QStringLiteral(".log");
    case LogFile::AdjustedPathMeasurement:
        return y + QStringLiteral("_AdjustedPathMeasurement.log");
    case LogFile::Leim:
        return QStringLiteral("Leim_") + y + QStringLiteral(".log");
    case LogFile::MaschineDiagnose:
        return QStringLiteral("MaschineDiagnose_") + y + QStringLiteral(".log");
    case LogFile::Code:
        return y + QStringLiteral("_Code.log");
    }
    // Each enumerator has its own case above, so only a value outside the enumeration gets here.
    return QString();
}

QStringList CLogMessage::columns(LogFile log)
{
    switch (log) {
    case LogFile::BS_Protokoll:
    case LogFile::Wartung:
    case LogFile::BS_Wartung:
    case LogFile::Eichung:
    case LogFile::MaschineDiagnose:
        // One empty column rather than an empty list: joined after "date" and "time" it gives the
        // header "date;time;" with its closing separator.
        return {QString()};
    case LogFile::KappenDiagnose:
        return columnsFromUtf8({"12_Hoehe", "1_OnU_Zyl_1=>0", "2_OnU_W_1=>0", "3_UnO_W_0=>1", "4_UnO_W_0=>1",
                                "5_OnU_W_1=>0", "6_OnU_W_1=>0", "7_OnU_G_W_1=>0", "8_UnO_G_W_0=>1", "9_OnU_G_W_1=>0",
                                "10_UnO_G_W_0=>1", "11_UnO_G_W_0=>1"});
    case LogFile::Bearbeitung:
        return columnsFromUtf8({"12_Hoehe", "13_WkstkLänge", "1_UnO_UW_1=>0", "2_UnO_UE_0=>1", "3_UnO_UE_1=>0",
                                "4_UnO_VOE_0=>1", "5_OnU_VOE_1=>0", "6_OnU_UE_0=>1", "7_OnU_UE_1=>0", "8_OnU_UW_0=>1",
                                "10_UnO_UW_1=>0", "11_Stopp_1=>0", "15_Kap_ZylOb_1=>0", "16_Kap_W_1=>0",
                                "17_Kap_W_0=>1", "18_Kap_ZylOb_0=>1"});
    case LogFile::BearbeitungER2M:
        return columnsFromUtf8({"20_WkstkLaenge", "19_Status",    "1_OV_Auf_SU",  "2_OV_Auf_SU", "3_OV_Auf_SO",
                                "4_OV_Ab_SO",     "5_OV_Ab_SU",   "6_OH_Ab_SO",   "7_OH_Ab_SU",  "8_OH_Auf_SU",
                                "9_OH_Auf_SO",    "10_UV_Ab_SO",  "11_UV_Ab_SO",  "12_UV_Ab_SU", "13_UV_Auf_SU",
                                "14_UV_Auf_SO",   "15_UH_Auf_SU", "16_UH_Auf_SO", "17_UH_Ab_SO", "18_UH_Ab_SU"});
    case LogFile::ERDiagnose:
        return columnsFromUtf8(
            {"Parameter", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12 Hoehe", "13 Werkstuecklaenge"});
    case LogFile::ERSetup:
        return columnsFromUtf8(
            {"OH_AbP2_SO",     "OH_AbP2_SU",      "OH_AbP1_SO",      "OH_AbP1_SU",      "OH_AbP0_SO",
             "OH_AbP0_SU",     "OH_AufPSys_SU",   "OH_AufPSys_SO",   "OV_AbP3_SO",      "OV_AbP3_SU",
             "OV_AbP0_SO",     "OV_AbP0_SU",      "OV_AufP2_SU",     "OV_AufP2_SO",     "OV_AufP1_SU",
             "OV_AufP1_SO",    "OV_AufProgV2_SU", "OV_AufProgV2_SO", "OV_AufProgV1_SU", "OV_AufProgV1_SO",
             "UH_AufP2_SU",    "UH_AufP2_SO",     "UH_AbPDiff_SO",   "UH_AbPDiff_SU",   "UH_AufP1_SU",
             "UH_AufP1_SO",    "UH_AbPDiff_SO",   "UH_AbPDiff_SU",   "UV_AufPSys_SU",   "UV_AufPSys_SO",
             "UV_AbP2_SO",     "UV_AbP2_SU",      "UV_AbP1_SO",      "UV_AbP1_SU",      "UV_AbProgV2_SO",
             "UV_AbProgV2_SU", "UV_AbProgV1_SO",  "UV_AbProgV1_SU",  "UV_AbP0_SO",      "UV_AbP0_SU"});
    case LogFile::AdjustedPathMeasurement:
        return columnsFromUtf8({"Work piece number", "Correction front side", "Correction back side"});
    case LogFile::Leim:
        return columnsFromUtf8(
            {"Temp Becken [°C]", "Aufheizzeit Becken [sec]", "Temp VS [°C]", "Aufheizzeit VS [sec]"});
    case LogFile::Code:
        return columnsFromUtf8({"procedure"});
    }
    return {};
}

// writeLogToFile() takes non-const references, hence the named locals. The "date" and "time" it
// may add to the columns end with them, while a replaced empty message reaches the caller.
void CLogMessage::logTo(LogFile log, QString &message)
{
    QString path = logFolder() + fileName(log, QDate::currentDate());
    QStringList names = columns(log);
    writeLogToFile(path, names, message);
}

void CLogMessage::LogBS_Protokoll(QString &message)
{
    logTo(LogFile::BS_Protokoll, message);
}
void CLogMessage::LogWartung(QString &message)
{
    logTo(LogFile::Wartung, message);
}
void CLogMessage::LogBS_Wartung(QString &message)
{
    logTo(LogFile::BS_Wartung, message);
}
void CLogMessage::LogEichung(QString &message)
{
    logTo(LogFile::Eichung, message);
}
void CLogMessage::LogKappenDiagnose(QString &message)
{
    logTo(LogFile::KappenDiagnose, message);
}
void CLogMessage::LogBearbeitung(QString &message)
{
    logTo(LogFile::Bearbeitung, message);
}
void CLogMessage::LogBearbeitungER2M(QString &message)
{
    logTo(LogFile::BearbeitungER2M, message);
}
void CLogMessage::LogERDiagnose(QString &message)
{
    logTo(LogFile::ERDiagnose, message);
}
void CLogMessage::LogERSetup(QString &message)
{
    logTo(LogFile::ERSetup, message);
}
void CLogMessage::LogAdjustedPathMeasurement(QString &message)
{
    logTo(LogFile::AdjustedPathMeasurement, message);
}
void CLogMessage::LogLeim(QString &message)
{
    logTo(LogFile::Leim, message);
}
void CLogMessage::LogMaschineDiagnose(QString &message)
{
    logTo(LogFile::MaschineDiagnose, message);
}
void CLogMessage::LogCode(QString &message)
{
    logTo(LogFile::Code, message);
}

// Changes its arguments: an empty message is replaced at once, and the columns gain "date" and
// "time" only after a new file was written. A failed append is logged and not thrown; a
// std::exception ends here too.
void CLogMessage::writeLogToFile(QString &path, QStringList &columns, QString &message)
{
    checkAndSetUnvalidString(message);
    try {
        // Must be asked before the append, which creates the file. The answer is needed again
        // afterwards for the columns.
        const bool existed = QFileInfo::exists(path);
        prepareFolder(path);
        QByteArray bytes;
        {
            QTextStream stream(&bytes, QIODevice::WriteOnly);
            stream.setCodec("UTF-8");
            if (!existed) {
                // Works on a copy, so that the caller's list stays as it was if the append fails.
                QStringList header = columns;
                header.prepend(QStringLiteral("time"));
                header.prepend(QStringLiteral("date"));
                stream << header.join(QLatin1Char(';')) << '\n';
            }
            Log(message, &stream);
        }
        // Clears an older error, which would otherwise be reported as the cause of this failure.
        errno = 0;
        if (!Platform::appendToFile(path, bytes)) {
            qCDebug(lcCommon).noquote()
                << QStringLiteral("CLogMessage: cannot write %1: %2").arg(path, errorText(errno));
            return;
        }
        if (!existed) {
            columns.prepend(QStringLiteral("time"));
            columns.prepend(QStringLiteral("date"));
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Log Message failed! %1 \n").arg(QString::fromLocal8Bit(e.what())));
    }
}

// The fields must already be in their final order and form. If this call creates the yearly file,
// the file has no header, and writeLogToFile() adds none later because it then finds the file
// existing.
void CLogMessage::logChangedParameter(QStringList &fields)
{
    const QString path = logFolder() + fileName(LogFile::Eichung, QDate::currentDate());
    try {
        prepareFolder(path);
        errno = 0;
        if (!Platform::appendToFile(path, (fields.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8())) {
            // Kept at once, because the debug output below may itself change errno.
            const int error = errno;
            const QString prefix = QStringLiteral("CLogMessage::LogEichung: open failed!! ");
            qCDebug(lcCommon).noquote() << prefix + path;
            qCDebug(lcCommon).noquote() << prefix + errorText(error);
            qCDebug(lcCommon).noquote() << prefix + QString::number(int(QFileDevice::OpenError));
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Log Message failed! ") + QString::fromLocal8Bit(e.what()));
    }
}

void CLogMessage::Log(QString &message, QTextStream *stream)
{
    writeEntryLine(message, stream, QStringLiteral("hh:mm:ss"));
}

// The time part looks like "07:05:09.042".
void CLogMessage::LogCode(QString &message, QTextStream *stream)
{
    writeEntryLine(message, stream, QStringLiteral("hh:mm:ss.zzz"));
}

// Null is tested first, because a null QString also counts as empty and would otherwise get the
// second text.
void CLogMessage::checkAndSetUnvalidString(QString &text)
{
    if (text.isNull())
        text = QStringLiteral("String is NULL");
    else if (text.isEmpty())
        text = QStringLiteral("String is Empty");
}

void CLogMessage::setLogFolder(std::function<QString()> folder)
{
    settings().folder = std::move(folder);
}

void CLogMessage::setFailureSink(std::function<void(const QString &)> sink)
{
    settings().sink = std::move(sink);
}

void CLogMessage::setCreateMissingFolder(bool create)
{
    settings().createFolder = create;
}

} // namespace HMI
