/*
 * Two rules for file names: one replaces unsuitable characters, the other only accepts or refuses.
 */
#include "hmi_commonsource/CommonCore/Common/filenames.h"

namespace Platform {

QString fileNameComponent(const QString &value)
{
    // Needed because the loop allows dots and would let both names through.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QStringLiteral("_");
    QString out = value;
    // For example "AB/12 x" becomes "AB_12_x"; different values can therefore end up equal.
    for (QChar &c : out) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
            || u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace Platform

namespace Common {

bool isPlainFileName(const QString &name)
{
    // The limit counts bytes, not characters: 128 times "ä" makes 256 bytes and is refused.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return false;
    }
    return true;
}

} // namespace Common
