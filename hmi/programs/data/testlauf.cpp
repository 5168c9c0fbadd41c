/*
 * Turns a test-run line into a record and back. Parse splits the line and stores the fields by
 * position through the setters, which share one filter; ToString joins them in the same order, so
 * both lists must change together.
 */
#include "hmi/programs/data/testlauf.h"

#include "hmi/programs/data/recordtext.h"

#include <QStringList>

#include <utility>

namespace Program {

namespace {

QString safe(QString value)
{
    return lineSafeText(std::move(value), QStringLiteral(";"));
}

} // namespace

Testlauf::Testlauf(QObject *parent)
    : QObject(parent)
{ }

Testlauf::~Testlauf() = default;

void Testlauf::setTimeLog(QString value)
{
    m_TimeLog = safe(std::move(value));
}
void Testlauf::setBezeichnung(QString value)
{
    m_Bezeichnung = safe(std::move(value));
}
void Testlauf::setA(QString value)
{
    m_A = safe(std::move(value));
}
void Testlauf::setB(QString value)
{
    m_B = safe(std::move(value));
}
void Testlauf::setC(QString value)
{
    m_C = safe(std::move(value));
}
void Testlauf::setD(QString value)
{
    m_D = safe(std::move(value));
}
void Testlauf::setE(QString value)
{
    m_E = safe(std::move(value));
}
void Testlauf::setF(QString value)
{
    m_F = safe(std::move(value));
}
void Testlauf::setG(QString value)
{
    m_G = safe(std::move(value));
}

QString Testlauf::ToString()
{
    // One join: a field holding "%1" ... "%9" stays as it is.
    return QStringList {m_TimeLog, m_Bezeichnung, m_A, m_B, m_C, m_D, m_E, m_F, m_G}.join(QLatin1Char(';'));
}

Testlauf *Testlauf::Parse(QString line)
{
    auto *record = new Testlauf();
    const QStringList f = recordFields(line);
    // The count must match exactly, so values never land in the wrong field: seven separators give
    // eight fields and nine give ten, and both leave the record empty. Eight separators alone,
    // ";;;;;;;;", pass as nine empty texts.
    if (f.size() != 9)
        return record;
    record->setTimeLog(f.at(0));
    record->setBezeichnung(f.at(1));
    record->setA(f.at(2));
    record->setB(f.at(3));
    record->setC(f.at(4));
    record->setD(f.at(5));
    record->setE(f.at(6));
    record->setF(f.at(7));
    record->setG(f.at(8));
    return record;
}

} // namespace Program
