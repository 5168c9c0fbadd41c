#pragma once

#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QList>
#include <QObject>
#include <QString>

namespace BetriebhUtil {

class BetriebsstundenLine;

// One operating-hours protocol file in memory: its path and its lines in file order.
// The file object owns its lines; they are deleted when it reads again and when it is
// destroyed.
class BetriebsstundenFile : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BetriebsstundenFile)
public:
    BetriebsstundenFile();
    explicit BetriebsstundenFile(const QString &path);
    ~BetriebsstundenFile() override;

    // Reads the file whole; a file that cannot be read to its end (or is larger than
    // kMaxFileBytes) gives no line and is marked as failed.
    void Read();
    void Read(const QString &path);
    // Whether the last read of the file failed (a missing file is no failure).
    bool readFailed() const;
    // How the last read ended.
    Common::LineFile::ReadStatus readStatus() const { return m_readStatus; }
    static constexpr qint64 kMaxFileBytes = Common::LineFile::kLogFileMaxBytes;
    // Replaces the file atomically; false when it was not replaced (the old file
    // stays). A file whose last read failed is not rewritten.
    bool Write();
    bool Write(const QString &path);

    // The lines; an empty list first gains one empty line, so the result is never
    // empty. The file keeps ownership.
    QList<BetriebsstundenLine *> ListBS();
    // Appends a line that the file then owns.
    void appendLine(BetriebsstundenLine *line) { m_lines.append(line); }
    // True when the file holds no line (before ListBS adds its empty one).
    bool isEmpty() const { return m_lines.isEmpty(); }
    QString getFilePath() const { return m_path; }
    void set(const QString &path) { m_path = path; }

    // The user name carried by a protocol file name; "Error" for a missing file.
    static QString GetUserFromFileName(const QString &path);

    // Writes the lines' text to the path as a protocol, with the debug lines on
    // failure. Shared with the creation of a new protocol.
    static bool writeLines(const QString &path, const QList<BetriebsstundenLine *> &lines);

private:
    void clearLines();

    QString m_path;
    QList<BetriebsstundenLine *> m_lines;
    Common::LineFile::ReadStatus m_readStatus = Common::LineFile::ReadStatus::Missing;
};

} // namespace BetriebhUtil
