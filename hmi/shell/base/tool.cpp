/*
 * Reads a tool record from a line of ten fields and writes one as a line of fourteen, which is why
 * Parse() gives the empty record for a line made by ToString().
 */
#include "hmi/shell/base/tool.h"

#include <QStringList>

namespace Config {

Tool *Tool::Parse(QString line)
{
    // The result is a new object that the caller has to delete; the object Parse() is called on
    // stays unchanged.
    auto *tool = new Tool();
    const QStringList f = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Empty fields are kept and count towards the ten.
    if (f.size() != 10)
        return tool;
    // Text that is no number, or one above 65535, gives 0.
    tool->m_wField1 = f.at(0).toUShort(nullptr, 10);
    tool->m_strField7 = f.at(1);
    tool->m_wField2 = f.at(2).toUShort(nullptr, 10);
    tool->m_wField3 = f.at(3).toUShort(nullptr, 10);
    tool->m_strField14 = f.at(4);
    tool->m_strField15 = f.at(5);
    tool->m_strField16 = f.at(6);
    tool->m_strField17 = f.at(7);
    tool->m_strField18 = f.at(8);
    tool->m_strField19 = f.at(9);
    return tool;
}

QString Tool::ToString() const
{
    const QStringList fields {
        QString::number(m_wField1),
        QString::number(m_wField2),
        QString::number(m_wField3),
        QString::number(m_wField4),
        QString::number(m_wField5),
        QString::number(m_wField6),
        m_strField19,
        m_strField7,
        QString::number(m_wField8),
        QString::number(m_wField9),
        QString::number(m_byField10),
        QString::number(m_diField11),
        QString::number(m_diField12),
        QString::number(m_diField13),
    };
    return fields.join(QLatin1Char(';'));
}

} // namespace Config
