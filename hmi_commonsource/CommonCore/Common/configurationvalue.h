#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

namespace Config {

// One line of "Configuration.ini": the key, "=", the value. Nothing is trimmed, so
// blanks around "=" belong to the key or the value.
class ConfigurationValue : public Common::IParsable<ConfigurationValue>
{
public:
    ConfigurationValue() = default;
    ConfigurationValue(QString key, QString value);

    // A line with exactly one "=" gives key and value as they stand; an empty line,
    // a line without "=" or with more than one gives the empty entry.
    ConfigurationValue *Parse(QString line) override;
    ~ConfigurationValue() override = default;
    virtual QString ToString();

    QString getKey() const { return m_strKey; }
    QString getValue() const { return m_strValue; }
    void setKey(QString key) { m_strKey = std::move(key); }
    void setValue(QString value) { m_strValue = std::move(value); }

private:
    QString m_strKey;
    QString m_strValue;
};

} // namespace Config
