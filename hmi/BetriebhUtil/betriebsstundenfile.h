#pragma once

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
public:
    BetriebsstundenFile();
    explicit BetriebsstundenFile(const QString &path);
    ~BetriebsstundenFile() override;

    void Read();
    void Read(const QString &path);
    // Replaces the file atomically; false when it was not replaced (the old file
    // stays).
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
};

} // namespace BetriebhUtil
