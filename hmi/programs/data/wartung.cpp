/*
 * Turns the four kinds of maintenance record into single text lines and back. Each Parse splits
 * the line with recordFields and fills a new heap record only when the field count is exact; the
 * object it is called on stays unchanged. ToString writes the fields in the order in which Parse
 * reads them by index, so the two must change together.
 */
#include "hmi/programs/data/wartung.h"

#include "hmi/programs/data/recordtext.h"

namespace Program {

// Numbers are written and read in the C locale (QString::number, toInt, toUInt and
// toDouble ignore the locale).

QString WartungSoll::ToString()
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(QString::number(m_ID), QString::number(m_Control), QString::number(m_CheckNachStunden_Soll),
             QString::number(m_CheckNachLaufmeter_Soll), QString::number(m_Wert_Warnung, 'g', 6),
             QString::number(m_Wert_Alarm, 'g', 6));
}

WartungSoll *WartungSoll::Parse(QString line)
{
    // The caller gets a plain pointer to a new record and never null, not even for a line that
    // does not fit.
    auto *record = new WartungSoll();
    const QStringList f = recordFields(line);
    if (f.size() != 6)
        return record;
    // Base 10 is fixed, so "010" reads as 10. A number that does not fit in 32 bits fails the
    // conversion and gives 0.
    record->setID(f.at(0).toUInt(nullptr, 10));
    record->setControl(f.at(1).toUInt(nullptr, 10));
    record->setCheckNachStunden_Soll(f.at(2).toInt(nullptr, 10));
    record->setCheckNachLaufmeter_Soll(f.at(3).toInt(nullptr, 10));
    record->setWert_Warnung(f.at(4).toDouble());
    record->setWert_Alarm(f.at(5).toDouble());
    return record;
}

QString WartungIst::ToString()
{
    // The percentages lose precision on the way out: 87.46 is written as "87.5", and Parse then
    // reads back 87.5.
    return QStringLiteral("%1;%2;%3;%4;%5")
        .arg(QString::number(m_ID), QString::number(m_CheckNachStunden_Ist), QString::number(m_CheckNachLaufmeter_Ist),
             QString::number(m_CheckNachStunden_Ist_Proz, 'f', 1),
             QString::number(m_CheckNachLaufmeter_Ist_Proz, 'f', 1));
}

WartungIst *WartungIst::Parse(QString line)
{
    auto *record = new WartungIst();
    const QStringList f = recordFields(line);
    if (f.size() != 5)
        return record;
    record->setID(f.at(0).toUInt(nullptr, 10));
    record->setCheckNachStunden_Ist(f.at(1).toInt(nullptr, 10));
    record->setCheckNachLaufmeter_Ist(f.at(2).toInt(nullptr, 10));
    record->setCheckNachStunden_Ist_Proz(f.at(3).toDouble());
    record->setCheckNachLaufmeter_Ist_Proz(f.at(4).toDouble());
    return record;
}

QString WartungBez::ToString()
{
    // This form of arg() fills both markers in one pass, so a caption that itself contains "%1" or
    // "%2" is written unchanged.
    return QStringLiteral("%1;%2").arg(QString::number(m_ID), m_Bezeichnung1);
}

WartungBez *WartungBez::Parse(QString line)
{
    auto *record = new WartungBez();
    const QStringList f = recordFields(line);
    if (f.size() != 2)
        return record;
    record->setID(f.at(0).toUInt(nullptr, 10));
    record->setBezeichnung1(f.at(1));
    return record;
}

QString WartungHelp::ToString()
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(m_ID), QString::number(m_SubIndex), m_Anweisung1);
}

WartungHelp *WartungHelp::Parse(QString line)
{
    auto *record = new WartungHelp();
    const QStringList f = recordFields(line);
    if (f.size() != 3)
        return record;
    record->setID(f.at(0).toUInt(nullptr, 10));
    record->setSubIndex(f.at(1).toInt(nullptr, 10));
    record->setAnweisung1(f.at(2));
    return record;
}

} // namespace Program
