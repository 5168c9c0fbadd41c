/*
 * Parses version texts into numbers, prints them and orders them. The constructor, parseVersion()
 * and parse() share parseInto(), which fills a target by the calling object's rule for a fourth
 * number. The comparison operators share compareTo(), where an absent number, -1, sorts before 0.
 */
#include "hmi/shell/base/versioninfo.h"

#include <QStringList>

#include <tuple>

namespace Version {

VersionInfo::VersionInfo(QObject *parent)
    : QObject(parent)
{ }

VersionInfo::VersionInfo(const QString &text, QObject *parent, bool fourthIsBuild)
    : QObject(parent)
    , m_fourthIsBuild(fourthIsBuild)
{
    // A text such as "7 Build: 3" fails only after the build was stored, so the numbers are reset.
    if (!parseVersion(text))
        resetVersion();
}

bool VersionInfo::parseVersion(const QString &text)
{
    return parseInto(*this, text);
}

bool VersionInfo::parseInto(VersionInfo &target, const QString &text) const
{
    QString t = text;
    if (t.startsWith(QLatin1Char('V')))
        t.remove(0, 1);

    // "SV:" is cut off before "Build:" is read. Otherwise the build text of "Build: 45  SV: 2"
    // would be "45  SV: 2", which converts to 0. This relies on "Build:" standing before "SV:".
    const int sv = t.indexOf(QLatin1String("SV:"));
    if (sv >= 0) {
        target.m_sv = t.mid(sv + 3).trimmed().toInt();
        t.truncate(sv);
    }
    const int build = t.indexOf(QLatin1String("Build:"));
    if (build >= 0) {
        target.m_build = t.mid(build + 6).trimmed().toInt();
        t.truncate(build);
    }

    const QStringList parts = t.trimmed().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;
    target.m_major = parts.at(0).toInt();
    target.m_minor = parts.at(1).toInt();
    target.m_patch = parts.size() >= 3 ? parts.at(2).toInt() : -1;
    if (parts.size() >= 4) {
        // The flag is that of the parsing object, not of the target. A fourth number taken as
        // build replaces one read after "Build:".
        if (m_fourthIsBuild)
            target.m_build = parts.at(3).toInt();
        else
            target.m_fourth = parts.at(3).toInt();
    }
    return true;
}

VersionInfo *VersionInfo::parse(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    auto *value = new VersionInfo(this);
    if (!parseInto(*value, text)) {
        // Deleting the value also takes it off this object's list of children.
        delete value;
        return nullptr;
    }
    return value;
}

void VersionInfo::resetVersion()
{
    m_major = -1;
    m_minor = -1;
    m_patch = -1;
    m_build = -1;
    m_sv = -1;
}

QString VersionInfo::toString() const
{
    if (m_major == -1 && m_minor == -1 && m_patch == -1)
        return QStringLiteral("Unknown");
    QString result = m_patch == -1 ? QStringLiteral("%1.%2").arg(m_major).arg(m_minor)
                                   : QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
    if (m_build >= 0)
        result += QStringLiteral("  Build: %1").arg(m_build);
    if (m_fourth >= 0)
        result += QStringLiteral(".%1").arg(m_fourth);
    if (m_sv > 0)
        result += QStringLiteral("  SV: %1").arg(m_sv);
    return result;
}

// Compares number by number, the first difference deciding. The fourth number and SV are left out,
// so versions differing only there compare as 0.
int VersionInfo::compareTo(const VersionInfo &other) const
{
    const auto a = std::tie(m_major, m_minor, m_patch, m_build);
    const auto b = std::tie(other.m_major, other.m_minor, other.m_patch, other.m_build);
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool VersionInfo::operator==(const VersionInfo &other) const
{
    // Stricter than compareTo(): with unequal SV numbers both < and == are false.
    return compareTo(other) == 0 && m_sv == other.m_sv;
}

bool VersionInfo::operator<(const VersionInfo &other) const
{
    return compareTo(other) < 0;
}

bool VersionInfo::operator>(const VersionInfo &other) const
{
    return compareTo(other) > 0;
}

bool VersionInfo::operator>=(const VersionInfo &other) const
{
    return compareTo(other) >= 0;
}

} // namespace Version
