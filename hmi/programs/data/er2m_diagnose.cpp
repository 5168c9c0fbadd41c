/*
 * Turns lines of two ";"-separated text files into diagnosis and help records, and turns records
 * back into lines. Each Parse leaves the object it is called on unchanged and returns a new heap
 * record. That record keeps its default values if the field count does not fit. Reading goes by
 * position, so the indices must follow the column order of the file.
 */
#include "hmi/programs/data/er2m_diagnose.h"

#include "hmi/programs/data/recordtext.h"

namespace Program {

namespace {

// A limit is a whole number in the file; "5.5" is not one and reads 0.
double wholeNumber(const QString &field)
{
    return double(field.toInt(nullptr, 10));
}

} // namespace

QString ER2M_Diagnose::ToString()
{
    // One arg() call with all eight texts fills the markers in a single pass, so a "%1" inside
    // m_BezKurz or m_Status1 stays plain text. The deviations keep six significant digits:
    // 12.34567 is written as 12.3457.
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
        .arg(QString::number(m_DG_Nr), m_BezKurz, m_Status1, QString::number(m_AbweichungInProzMIN, 'g', 6),
             QString::number(m_AbweichungInProz, 'g', 6), QString::number(m_AbweichungInProzMAX, 'g', 6),
             QString::number(m_Wert_Ist), QString::number(m_Wert_Soll));
}

ER2M_Diagnose *ER2M_Diagnose::Parse(QString line)
{
    auto *record = new ER2M_Diagnose();
    const QStringList f = recordFields(line);
    if (f.size() != 18)
        return record;
    record->setDG_Nr(f.at(0).toInt(nullptr, 10));
    record->setBezKurz(f.at(1));
    record->setStatus1(f.at(2));
    record->setAbweichungInProzMIN(f.at(3).toDouble());
    record->setAbweichungInProz(f.at(4).toDouble());
    record->setAbweichungInProzMAX(f.at(5).toDouble());
    record->setWert_Ist(f.at(6).toInt(nullptr, 10));
    record->setWert_Soll(f.at(7).toInt(nullptr, 10));
    record->setWert_Min(wholeNumber(f.at(8)));
    record->setWert_Min_OK(wholeNumber(f.at(9)));
    record->setWert_Max_OK(wholeNumber(f.at(10)));
    record->setWert_Max(wholeNumber(f.at(11)));
    // Read unsigned: a mask with the top bit set, 2147483648, is out of range for toInt, which
    // would give 0.
    record->setMeldungWertKleiner(f.at(12).toUInt(nullptr, 10));
    record->setMeldungWertGroesser(f.at(13).toUInt(nullptr, 10));
    record->setBezeichnung1(f.at(14));
    record->setBezeichnung2(f.at(15));
    record->setPrioritaet(f.at(16).toInt(nullptr, 10));
    record->setControl(f.at(17).toUInt(nullptr, 10));
    return record;
}

QString ER2M_Help::ToString()
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(m_ID), m_Bezeichnung1, m_Bezeichnung2);
}

ER2M_Help *ER2M_Help::Parse(QString line)
{
    auto *record = new ER2M_Help();
    const QStringList f = recordFields(line);
    if (f.size() != 3)
        return record;
    record->setID(f.at(0).toUInt(nullptr, 10));
    record->setBezeichnung1(f.at(1));
    record->setBezeichnung2(f.at(2));
    return record;
}

} // namespace Program
