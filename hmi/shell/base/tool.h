#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

namespace Config {

// A tool record. Its reader and its writer use different field lists, so a written
// line does not read back; no screen uses the record.
class Tool : public Common::IParsable<Tool>
{
public:
    Tool() = default;

    // Ten fields separated by ";" fill fields 1, 7, 2, 3 and 14 to 19; any other line
    // gives the empty record.
    Tool *Parse(QString line) override;
    ~Tool() override = default;
    // Fields 1 to 6, 19, 7 and 8 to 13 joined by ";".
    QString ToString() const;

    quint16 m_wField1 = 0;
    quint16 m_wField2 = 0;
    quint16 m_wField3 = 0;
    quint16 m_wField4 = 0;
    quint16 m_wField5 = 0;
    quint16 m_wField6 = 0;
    QString m_strField7;
    quint16 m_wField8 = 0;
    quint16 m_wField9 = 0;
    quint8 m_byField10 = 0;
    qint32 m_diField11 = 0;
    qint32 m_diField12 = 0;
    qint32 m_diField13 = 0;
    QString m_strField14;
    QString m_strField15;
    QString m_strField16;
    QString m_strField17;
    QString m_strField18;
    QString m_strField19;
};

} // namespace Config
