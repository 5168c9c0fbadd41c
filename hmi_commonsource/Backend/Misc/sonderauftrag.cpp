/*
 * Answers whether a parameter is locked, from a semicolon-separated text file held as raw lines in
 * static members. The path and the machine's type must be set first; the first check then loads
 * the lines, and each check splits and compares them anew.
 */
#include "hmi_commonsource/Backend/Misc/sonderauftrag.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Parameters {

QString Sonderauftrag::m_strPathFileSonderauftrag;
QStringList Sonderauftrag::al_ParSonderauftrag;
quint32 Sonderauftrag::iTypSonderauftrag = 0;

QString Sonderauftrag::getPathFileSonderauftrag()
{
    return m_strPathFileSonderauftrag;
}

void Sonderauftrag::setPathFileSonderauftrag(QString path)
{
    m_strPathFileSonderauftrag = std::move(path);
}

// Appends without clearing, so a second call doubles the lines. A missing or unopenable file
// leaves the list as it was.
void Sonderauftrag::ReadSonderauftrag()
{
    if (!QFileInfo::exists(m_strPathFileSonderauftrag))
        return;
    QFile file(m_strPathFileSonderauftrag);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.trimmed().isEmpty())
            al_ParSonderauftrag.append(line);
    }
}

void Sonderauftrag::AssureSonderauftragInCache()
{
    // An empty list counts as not yet read: a missing file is tried again at the next check, while
    // a new path has no effect once lines are held.
    if (al_ParSonderauftrag.isEmpty())
        ReadSonderauftrag();
}

bool Sonderauftrag::CheckParameterGesperrt(qint8 module, qint8 parameter)
{
    AssureSonderauftragInCache();
    if (iTypSonderauftrag == 0)
        return false;
    for (const QString &line : qAsConst(al_ParSonderauftrag)) {
        const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if (fields.size() < 3)
            continue; // a line without module and parameter locks nothing
        const quint32 types = fields.at(0).toUInt();
        const auto lineModule = qint8(fields.at(1).toInt());
        const auto lineParameter = qint8(fields.at(2).toInt());
        // One shared bit is enough: types 6 locks for machine type 2 (6 & 2 = 2) but not for type
        // 1. Text that is no number reads as 0, so a bad types field locks nothing.
        if ((types & iTypSonderauftrag) != 0 && lineModule == module && lineParameter == parameter)
            return true;
    }
    return false;
}

} // namespace Parameters
