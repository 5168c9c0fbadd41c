/*
 * Replaces unwanted characters in place, so a text keeps its length, and splits lines so that
 * field positions stay fixed.
 */
#include "hmi/programs/data/recordtext.h"

namespace Program {

QString lineSafeText(QString text, const QString &separators)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || separators.contains(c))
            c = QLatin1Char(' ');
    }
    return text;
}

QStringList recordFields(const QString &line)
{
    // Splitting an empty string with KeepEmptyParts would give one empty field instead of none.
    if (line.isEmpty())
        return {};
    return line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

} // namespace Program
