/*
 * Converts version text to five numbers and back, and orders versions. parse() does all the
 * reading and delivers a child object; the text constructor uses it as a temporary and copies the
 * numbers out. The comparison operators all rest on compare(), and -1 marks an absent part
 * throughout.
 */
#include "hmi_commonsource/Backend/Misc/versioninfo.h"

#include <QStringList>

namespace Version {

namespace {

// Text that is no number gives 0, not -1, so a part that is present but unreadable counts as zero.
qint32 toNumber(const QString &text)
{
    return text.toInt(nullptr, 10);
}

} // namespace

VersionInfo::VersionInfo(QObject *parent)
    : QObject(parent)
{ }

VersionInfo::VersionInfo(bool isBuildNumber, QObject *parent)
    : QObject(parent)
    , m_isBuildNumber(isBuildNumber)
{ }

VersionInfo::VersionInfo(const QString &text, QObject *parent, bool isBuildNumber)
    : QObject(parent)
    , m_isBuildNumber(isBuildNumber)
{
    // The result is a child of this object, so without the delete below it would stay until this
    // object is destroyed. Its build flag is not copied; the caller's argument stands.
    VersionInfo *parsed = parse(text);
    if (!parsed) {
        resetVersion();
        return;
    }
    m_major = parsed->m_major;
    m_minor = parsed->m_minor;
    m_patch = parsed->m_patch;
    m_build = parsed->m_build;
    m_sv = parsed->m_sv;
    delete parsed;
}

VersionInfo::~VersionInfo() = default;

VersionInfo *VersionInfo::parse(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    auto *version = new VersionInfo(this);
    QString rest = text;
    if (rest.startsWith(QLatin1Char('V')))
        rest.remove(0, 1);

    // Suffixes are cut from the end, SV first, then Build. "1.3.7 Build: 12 SV: 2" gives sv 2,
    // then build 12, and leaves "1.3.7 " for the dotted parts.
    const int sv = rest.indexOf(QLatin1String("SV:"));
    if (sv >= 0) {
        version->m_sv = toNumber(rest.mid(sv + 3).trimmed());
        rest.truncate(sv);
    }
    const int build = rest.indexOf(QLatin1String("Build:"));
    if (build >= 0) {
        version->m_build = toNumber(rest.mid(build + 6).trimmed());
        version->m_isBuildNumber = true;
        rest.truncate(build);
    }

    // Empty parts are kept so that "4." still has two parts and reads as 4.0.
    const QStringList parts = rest.trimmed().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 2) {
        delete version;
        return nullptr;
    }
    version->m_major = toNumber(parts.at(0));
    version->m_minor = toNumber(parts.at(1));
    version->m_patch = parts.size() >= 3 ? toNumber(parts.at(2)) : -1;
    // A fourth or fifth dotted part overrides a number taken from a suffix.
    if (parts.size() >= 4)
        version->m_build = toNumber(parts.at(3));
    if (parts.size() >= 5)
        version->m_sv = toNumber(parts.at(4));
    return version;
}

QString VersionInfo::toString() const
{
    // Major and minor are both required; without either, the other numbers are not printed.
    if (m_major == -1 || m_minor == -1)
        return QStringLiteral("Unknown");
    QString text = QStringLiteral("%1.%2").arg(m_major).arg(m_minor);
    if (m_patch != -1)
        text += QStringLiteral(".%1").arg(m_patch);
    if (m_build != -1)
        text += m_isBuildNumber ? QStringLiteral(" Build: %1").arg(m_build) : QStringLiteral(".%1").arg(m_build);
    if (m_sv != -1)
        text += QStringLiteral(" SV: %1").arg(m_sv);
    return text;
}

void VersionInfo::resetVersion()
{
    // m_isBuildNumber keeps its value, as it controls only the printed form.
    m_major = m_minor = m_patch = m_build = m_sv = -1;
}

bool VersionInfo::targetVersionIs_4_6_X_orHigher() const
{
    return m_major > 4 || (m_major == 4 && m_minor >= 6);
}

int VersionInfo::compare(const VersionInfo &other) const
{
    if (m_major != other.m_major)
        return m_major < other.m_major ? -1 : 1;
    if (m_minor != other.m_minor)
        return m_minor < other.m_minor ? -1 : 1;
    const qint32 mine[] = {m_patch, m_build, m_sv};
    const qint32 theirs[] = {other.m_patch, other.m_build, other.m_sv};
    for (int i = 0; i < 3; ++i) {
        // A part absent on either side is skipped, and the next one may still decide.
        if (mine[i] == -1 || theirs[i] == -1 || mine[i] == theirs[i])
            continue;
        return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool VersionInfo::operator==(const VersionInfo &other) const
{
    return compare(other) == 0;
}

bool VersionInfo::operator<(const VersionInfo &other) const
{
    return compare(other) < 0;
}

bool VersionInfo::operator>(const VersionInfo &other) const
{
    return compare(other) > 0;
}

bool VersionInfo::operator<=(const VersionInfo &other) const
{
    return compare(other) <= 0;
}

bool VersionInfo::operator>=(const VersionInfo &other) const
{
    return compare(other) >= 0;
}

} // namespace Version
