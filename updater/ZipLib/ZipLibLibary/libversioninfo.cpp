/*
 * Parses version texts into four numbers, compares them, and builds the library's own version text
 * in the same form, so that its output can be parsed again.
 */
#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"

#include <QStringList>

#include <stdexcept>

VersionInfo::VersionInfo(const QString &text)
{
    QString copy = text;
    copy.remove(QLatin1Char('V'), Qt::CaseSensitive);
    // Empty parts are kept so that "4..1.0" still counts four parts and then fails at the empty
    // one.
    const QStringList parts = copy.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const std::string message = "invalid format->" + text.toStdString();
    if (parts.size() != 4)
        throw std::invalid_argument(message);
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // A minus sign is accepted, so the unset version "V-1.-1.-1.-1" parses without throwing.
        const int value = parts.at(i).toInt(&ok, 10);
        if (!ok)
            throw std::invalid_argument(message);
        m_numbers[i] = value;
    }
}

bool VersionInfo::operator>=(const VersionInfo &other) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_numbers[i] < other.m_numbers[i])
            return false;
    }
    return true;
}

QString ZipLibVersion::text()
{
    return QStringLiteral("V%1.%2.%3.%4").arg(kNumbers[0]).arg(kNumbers[1]).arg(kNumbers[2]).arg(kNumbers[3]);
}
