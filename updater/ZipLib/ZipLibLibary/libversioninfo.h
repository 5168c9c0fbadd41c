#pragma once

#include <QString>

// The zip and cipher library's own version value: four numbers, as "V4.0.2.3".
// Not to be mixed up with the updater's Version::VersionInfo.
class VersionInfo
{
public:
    // Every "V" is dropped, the rest must be four base-10 numbers joined by ".";
    // anything else throws std::invalid_argument("invalid format->" + text).
    explicit VersionInfo(const QString &text);

    // Component-wise: every number at least the other's number in the same place.
    bool operator>=(const VersionInfo &other) const;

    int major() const { return m_numbers[0]; }
    int minor() const { return m_numbers[1]; }
    int third() const { return m_numbers[2]; }
    int fourth() const { return m_numbers[3]; }

private:
    int m_numbers[4] = {-1, -1, -1, -1};
};

// The version of this library, stamped into every cipher trailer and returned by
// ZipManager::getVersion: 4.0.2.3.
namespace ZipLibVersion {
constexpr int kNumbers[4] = {4, 0, 2, 3};
// "V4.0.2.3"
QString text();
} // namespace ZipLibVersion
