#pragma once

#include <QObject>
#include <QString>

namespace Version {

// A version of the HMI, the panel image, the PLC or a machine component, parsed from
// texts such as "4.5.9.1", "V2.1.0 Build: 45 SV: 2" or "3.14". Absent numbers are -1.
class VersionInfo : public QObject
{
    Q_OBJECT
public:
    explicit VersionInfo(QObject *parent = nullptr);
    // Parses the text; an unusable text gives the unknown version.
    VersionInfo(const QString &text, QObject *parent, bool fourthIsBuild);

    bool parseVersion(const QString &text);
    // A new value parsed from the text, owned by this object (with this object's
    // rule for a fourth number); null for an empty or unusable text.
    VersionInfo *parse(const QString &text);
    void resetVersion();
    QString toString() const;

    bool operator==(const VersionInfo &other) const;
    bool operator<(const VersionInfo &other) const;
    bool operator>(const VersionInfo &other) const;
    bool operator>=(const VersionInfo &other) const;

    int m_major = 0;
    int m_minor = 0;
    int m_patch = 0;
    int m_build = -1;
    int m_fourth = -1;
    int m_sv = -1;
    bool m_fourthIsBuild = true;

private:
    bool parseInto(VersionInfo &target, const QString &text) const;
    int compareTo(const VersionInfo &other) const;
};

} // namespace Version
