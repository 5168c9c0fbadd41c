#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/BetriebhUtil/protocolnames.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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

void BetriebsstundenFile::Read(const QString &path)
{
    clearLines();
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    BetriebsstundenLine parser;
    QList<BetriebsstundenLine *> lines;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++lineNumber;
        if (text.trimmed().isEmpty())
            continue;
        if (text.count(QLatin1Char(';')) != 7)
            qCWarning(lcOperatingHours) << "Malformed operating hours line:" << path << "line" << lineNumber;
        lines.append(parser.Parse(text));
    }
    file.close();
    m_lines = lines;
}

bool BetriebsstundenFile::writeLines(const QString &path, const QList<BetriebsstundenLine *> &lines)
{
    QString text;
    for (BetriebsstundenLine *line : lines) {
        if (line)
            text += line->ToString();
        text += QLatin1Char('\n');
    }
    errno = 0;
    if (Platform::writeTextFileAtomic(path, text))
        return true;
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
    return writeLines(path, m_lines);
}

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
    name.remove(ProtocolNames::filePrefix(), Qt::CaseSensitive);
    return name;
}

} // namespace BetriebhUtil
