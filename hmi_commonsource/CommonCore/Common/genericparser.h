#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Common {

namespace LineFile {

// ReadFailed: the file opened but a read stopped with an error (a failing SD
// card); TooLarge: the file is bigger than the reader's bound. In both cases no
// line is returned, so that a caller never writes back a part of the file.
enum class ReadStatus { Read, Missing, OpenFailed, ReadFailed, TooLarge };

struct ReadOptions
{
    // A file of more bytes is refused as TooLarge; negative: no bound.
    qint64 maxBytes = -1;
    // A carriage return not followed by a line feed ends a line as well.
    bool carriageReturnEndsLine = false;
    // The text is in the platform's 8-bit encoding rather than UTF-8.
    bool localEncoding = false;
};

// The bounds of the text files the panel reads, well above the largest real file.
// Protocol files and monthly alarm logs grow for years.
constexpr qint64 kLogFileMaxBytes = qint64(64) * 1024 * 1024;
// Lists, help texts, tables and settings files of a few hundred lines.
constexpr qint64 kSmallFileMaxBytes = qint64(8) * 1024 * 1024;

// The bytes of a file, read to its end. Empty unless the status is Read; the
// statuses are those of readRecordLines.
QByteArray readFileBytes(const QString &path, ReadStatus *status = nullptr, const ReadOptions &options = {});

// Every line of a text file in file order, blank lines kept, line ends removed
// (by the rules of readRecordLines). Empty unless the whole file was read.
QStringList readTextLines(const QString &path, ReadStatus *status = nullptr, const ReadOptions &options = {});

// A short English text of a failed status for the trace and messages: "read
// error", "too large", ...; empty for Read.
QString statusText(ReadStatus status);

// The lines of a UTF-8 text file, line ends ("\n", "\r\n") and byte-order marks at
// the start of a line removed, lines that are empty or hold only white space left
// out. A byte that is no part of valid UTF-8 is read as the character U+DC00 + byte,
// which writeRecordLines writes back as that byte: a line rewritten unchanged keeps
// its bytes. Empty when the file is missing, cannot be opened, cannot be read to its
// end or is too large; status (when given) tells which.
QStringList readRecordLines(const QString &path, ReadStatus *status = nullptr, const ReadOptions &options = {});

// Replaces the file with the lines, each followed by a line feed, as UTF-8 without
// byte-order mark; a kept byte of the reader (U+DC80..U+DCFF) is written as itself. The file is swapped in whole and
// synced. A file whose mode bits forbid writing is left untouched (EACCES); a link keeps its link and the file it names
// is replaced. When it cannot be written, two debug lines name the path and the error, and the old file stays as it
// was. Returns whether the file was written.
bool writeRecordLines(const QString &path, const QStringList &lines);

// The bytes writeRecordLines writes for the lines.
QByteArray recordBytes(const QStringList &lines);

// The same writer without the log lines; error (when given) receives the errno.
bool writeRecordLinesQuietly(const QString &path, const QStringList &lines, int *error);

// What a program logs when a table file cannot be read or written. The default
// logs nothing on reading and two debug lines on a failed write.
struct DefaultLogPolicy
{
    static void readFailed(const QString &, ReadStatus) { }
    static void writeFailed(const QString &path, int error);
};

} // namespace LineFile

// Reads and writes table files of one record per line. parserType needs a default
// constructor, Parse(QString) returning a new parserType*, and ToString().
// The writer only needs ToString(). LogPolicy decides the log lines of failures.
template<typename parserType, typename LogPolicy = LineFile::DefaultLogPolicy> class GenericParser
{
public:
    // The records of the file in line order; the caller owns them. Empty when the
    // file is missing or unreadable; readOk (when given) is false then.
    static QList<parserType *> Read(QString path, bool *readOk = nullptr, const LineFile::ReadOptions &options = {})
    {
        QList<parserType *> records;
        LineFile::ReadStatus status = LineFile::ReadStatus::Read;
        const QStringList lines = LineFile::readRecordLines(path, &status, options);
        if (readOk)
            *readOk = status == LineFile::ReadStatus::Read;
        if (status != LineFile::ReadStatus::Read)
            LogPolicy::readFailed(path, status);
        for (const QString &line : lines) {
            parserType prototype;
            records.append(prototype.Parse(line));
        }
        return records;
    }

    // Replaces the file's contents with one line per record. The records are
    // neither changed nor deleted. On failure the old file is left untouched.
    // Returns whether the file was written.
    static bool Write(QString path, QList<parserType *> records)
    {
        QStringList lines;
        lines.reserve(records.size());
        for (parserType *record : records)
            lines.append(record->ToString());
        int error = 0;
        if (LineFile::writeRecordLinesQuietly(path, lines, &error))
            return true;
        LogPolicy::writeFailed(path, error);
        return false;
    }
};

} // namespace Common
