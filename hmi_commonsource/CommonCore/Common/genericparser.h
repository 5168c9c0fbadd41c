#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Common {

namespace LineFile {

// The lines of a UTF-8 text file, line ends removed, lines that are empty or hold
// only white space left out. Empty when the file is missing or cannot be opened.
QStringList readRecordLines(const QString &path);

// Replaces the file with the lines, each followed by a line feed, as UTF-8 without
// byte-order mark. The file is swapped in whole and synced. When it cannot be
// written, two debug lines name the path and the error, and the old file stays
// as it was. Returns whether the file was written.
bool writeRecordLines(const QString &path, const QStringList &lines);

} // namespace LineFile

// Reads and writes table files of one record per line. parserType needs a default
// constructor, Parse(QString) returning a new parserType*, and ToString().
// The writer only needs ToString().
template <typename parserType>
class GenericParser
{
public:
    // The records of the file in line order; the caller owns them. Empty when the
    // file is missing or unreadable.
    static QList<parserType *> Read(QString path)
    {
        QList<parserType *> records;
        const QStringList lines = LineFile::readRecordLines(path);
        for (const QString &line : lines) {
            parserType prototype;
            records.append(prototype.Parse(line));
        }
        return records;
    }

    // Replaces the file's contents with one line per record. The records are
    // neither changed nor deleted. On failure the old file is left untouched.
    static void Write(QString path, QList<parserType *> records)
    {
        QStringList lines;
        lines.reserve(records.size());
        for (parserType *record : records)
            lines.append(record->ToString());
        LineFile::writeRecordLines(path, lines);
    }
};

} // namespace Common
