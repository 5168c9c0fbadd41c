/*
 * Keeps the lines of an operating hours protocol in memory as objects it owns, filled from a file
 * and written back as a whole. The status of the last read steers what may follow: after a failed
 * read the list is empty and a write to the object's own path is refused, so content that could
 * not be read isn't replaced by nothing. A missing file does not count as failed, which lets a new
 * protocol be started.
 */
#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/BetriebhUtil/protocolnames.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace BetriebhUtil {

BetriebsstundenFile::BetriebsstundenFile() = default;

BetriebsstundenFile::BetriebsstundenFile(const QString &path)
    : m_path(path)
{
    Read();
}

BetriebsstundenFile::~BetriebsstundenFile()
{
    clearLines();
}

// The member is emptied before the objects are deleted, so it never holds dangling pointers.
// Pointers handed out earlier by ListBS() are invalid afterwards.
void BetriebsstundenFile::clearLines()
{
    const QList<BetriebsstundenLine *> lines = m_lines;
    m_lines.clear();
    qDeleteAll(lines);
}

void BetriebsstundenFile::Read()
{
    Read(m_path);
}

// Replaces lines and status but leaves m_path alone, so after reading another path Write() still
// goes to m_path.
void BetriebsstundenFile::Read(const QString &path)
{
    clearLines();
    Common::LineFile::ReadOptions options;
    options.maxBytes = kMaxFileBytes;
    const QStringList texts = Common::LineFile::readTextLines(path, &m_readStatus, options);
    if (readFailed()) {
        // The file's content is unknown: no line, and no rewrite until a read succeeds.
        qCWarning(lcOperatingHours).noquote() << "Operating hours protocol could not be read:" << path << "-"
                                              << Common::LineFile::statusText(m_readStatus);
        return;
    }
    BetriebsstundenLine parser;
    QList<BetriebsstundenLine *> lines;
    int lineNumber = 0;
    for (const QString &text : texts) {
        ++lineNumber;
        if (text.trimmed().isEmpty())
            continue;
        // Eight fields need seven separators. A line with another count is only reported and is
        // still parsed and kept. Blank lines are counted as well, so the number matches the file.
        if (text.count(QLatin1Char(';')) != 7)
            qCWarning(lcOperatingHours) << "Malformed operating hours line:" << path << "line" << lineNumber;
        lines.append(parser.Parse(text));
    }
    m_lines = lines;
}

bool BetriebsstundenFile::readFailed() const
{
    return m_readStatus != Common::LineFile::ReadStatus::Read && m_readStatus != Common::LineFile::ReadStatus::Missing;
}

// A null entry becomes an empty line, which Read() skips later.
bool BetriebsstundenFile::writeLines(const QString &path, const QList<BetriebsstundenLine *> &lines)
{
    QString text;
    for (BetriebsstundenLine *line : lines) {
        if (line)
            text += line->ToString();
        text += QLatin1Char('\n');
    }
    // A protocol that holds these lines already is not replaced (each replacement
    // syncs the card): a booking that adds nothing, as at every start, leaves it.
    if (Platform::fileHolds(path, text.toUtf8()))
        return true;
    // Cleared first so that a failure that sets no errno isn't logged with the reason of some
    // earlier call.
    errno = 0;
    if (Platform::writeTextFileAtomic(path, text))
        return true;
    // Copied at once, because the logging below may change errno.
    const int error = errno;
    qCDebug(lcOperatingHours) << "Write_error: " << path;
    const QString reason =
        error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("The file could not be replaced");
    qCDebug(lcOperatingHours) << reason + QStringLiteral(" ;") << error;
    return false;
}

bool BetriebsstundenFile::Write()
{
    return Write(m_path);
}

bool BetriebsstundenFile::Write(const QString &path)
{
    if (readFailed() && path == m_path) {
        qCWarning(lcOperatingHours).noquote() << "Write_error: " + path << "- not rewritten, its last read failed";
        return false;
    }
    return writeLines(path, m_lines);
}

// Never returns an empty list: a blank line is added to the object itself, so a later Write()
// includes it. The caller gets a copy of the list, but the lines still belong to this object.
QList<BetriebsstundenLine *> BetriebsstundenFile::ListBS()
{
    if (m_lines.isEmpty())
        m_lines.append(new BetriebsstundenLine);
    return m_lines;
}

QString BetriebsstundenFile::GetUserFromFileName(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Error");
    // Only the last suffix goes: "BS_Protokoll_A.Berg.log" names "A.Berg".
    QString name = info.completeBaseName();
    // Removes the prefix wherever it occurs in the name, not just at the start.
    name.remove(ProtocolNames::filePrefix(), Qt::CaseSensitive);
    return name;
}

} // namespace BetriebhUtil
