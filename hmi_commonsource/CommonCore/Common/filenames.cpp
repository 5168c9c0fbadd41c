#include "filenames.h"

namespace Platform {

QString fileNameComponent(const QString &value)
{
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QStringLiteral("_");
    QString out = value;
    for (QChar &c : out) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                             u == '.' || u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace Platform
