#pragma once

#include <QObject>
#include <QString>

namespace Version {

// A version "major.minor[.patch[.build[.sv]]]" with optional " Build: n" and
// " SV: n". Absent parts are -1; a patch, build or SV part absent on either side
// takes no part in comparisons.
class VersionInfo : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(VersionInfo)

public:
    explicit VersionInfo(QObject *parent = nullptr);
    explicit VersionInfo(bool isBuildNumber, QObject *parent = nullptr);
    VersionInfo(const QString &text, QObject *parent, bool isBuildNumber = false);
    ~VersionInfo() override;

    // A new version, child of this object, or null when the text has fewer than
    // two dot-separated parts. This object does not change.
    VersionInfo *parse(const QString &text);

    QString toString() const;
    void resetVersion();

    // True from 4.6 on.
    bool targetVersionIs_4_6_X_orHigher() const;

    bool operator==(const VersionInfo &other) const;
    bool operator<(const VersionInfo &other) const;
    bool operator>(const VersionInfo &other) const;
    bool operator<=(const VersionInfo &other) const;
    bool operator>=(const VersionInfo &other) const;

    qint32 m_major = -1;
    qint32 m_minor = -1;
    qint32 m_patch = -1;
    qint32 m_build = -1;
    qint32 m_sv = -1;
    bool m_isBuildNumber = false;

private:
    // -1: this one is lower, 1: higher, 0: equal with absent parts as wildcards.
    int compare(const VersionInfo &other) const;
};

} // namespace Version
