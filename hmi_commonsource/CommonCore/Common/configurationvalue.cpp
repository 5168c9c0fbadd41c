/*
 * Converts between a "key=value" line and an entry object.
 */
#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"

#include <QStringList>

namespace Config {

ConfigurationValue::ConfigurationValue(QString key, QString value)
    : m_strKey(std::move(key))
    , m_strValue(std::move(value))
{ }

// Leaves the object it is called on unchanged and returns a new one, which the caller must delete;
// it is never null.
ConfigurationValue *ConfigurationValue::Parse(QString line)
{
    auto *record = new ConfigurationValue();
    if (line.isEmpty())
        return record;
    // Empty parts are kept, so "a=" still gives two parts and an empty value.
    const QStringList parts = line.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() == 2) {
        record->m_strKey = parts.at(0);
        record->m_strValue = parts.at(1);
    }
    return record;
}

QString ConfigurationValue::ToString()
{
    return QStringLiteral("%1=%2").arg(m_strKey, m_strValue);
}

} // namespace Config
