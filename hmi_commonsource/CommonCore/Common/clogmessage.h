#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

namespace HMI {

// The machine's log files: one ";"-separated line per entry below the log folder,
// one file per year or per day, a header line of column names when a file is new.
// Each program sets the log folder, the failure sink and the folder option at start.
class CLogMessage
{
public:
    CLogMessage() = delete;

    enum class LogFile {
        BS_Protokoll,
        Wartung,
        BS_Wartung,
        Eichung,
        KappenDiagnose,
        Bearbeitung,
        BearbeitungER2M,
        ERDiagnose,
        ERSetup,
        AdjustedPathMeasurement,
        Leim,
        MaschineDiagnose,
        Code,
    };

    static void LogBS_Protokoll(QString &message);
    static void LogWartung(QString &message);
    static void LogBS_Wartung(QString &message);
    static void LogEichung(QString &message);
    static void LogKappenDiagnose(QString &message);
    static void LogBearbeitung(QString &message);
    static void LogBearbeitungER2M(QString &message);
    static void LogERDiagnose(QString &message);
    static void LogERSetup(QString &message);
    static void LogAdjustedPathMeasurement(QString &message);
    static void LogLeim(QString &message);
    static void LogMaschineDiagnose(QString &message);
    static void LogCode(QString &message);

    // The fields joined by ";" as one line of the yearly "_Log.log", without date,
    // time or header.
    static void logChangedParameter(QStringList &fields);

    // Appends one entry; a new file first gets "date;time;" and the columns (which
    // are then prefixed with "date" and "time" in place).
    static void writeLogToFile(QString &path, QStringList &columns, QString &message);
    // One entry line "yyyy.MM.dd;hh:mm:ss;message".
    static void Log(QString &message, QTextStream *stream);
    // The same with milliseconds in the time.
    static void LogCode(QString &message, QTextStream *stream);
    // A null text becomes "String is NULL", an empty one "String is Empty".
    static void checkAndSetUnvalidString(QString &text);

    // Shared buffer of the options screen.
    static QString strMessage;

    // The file name of a log on the given day, and its header columns.
    static QString fileName(LogFile log, const QDate &date);
    static QStringList columns(LogFile log);

    // Set-up by the program. The folder is asked at every entry and must end with "/".
    static void setLogFolder(std::function<QString()> folder);
    // Receives the text of a failed write (by default a debug line).
    static void setFailureSink(std::function<void(const QString &)> sink);
    // With the option on, a missing log folder is created before an entry.
    static void setCreateMissingFolder(bool create);

private:
    static void logTo(LogFile log, QString &message);
};

} // namespace HMI
