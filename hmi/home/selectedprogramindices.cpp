/*
 * Keeps one number for each of four program types plus the last type, and converts them to one
 * line of text that Parse can read back.
 */
#include "hmi/home/selectedprogramindices.h"

#include <QStringList>

SelectedProgramIndices::SelectedProgramIndices(QObject *parent)
    : QObject(parent)
{ }

SelectedProgramIndices::~SelectedProgramIndices() = default;

void SelectedProgramIndices::SetIndex(Program::ProgrammTyp type, int number)
{
    if (type >= 0 && type < 4)
        m_numbers[type] = number;
}

int SelectedProgramIndices::GetIndex(Program::ProgrammTyp type) const
{
    if (type >= 0 && type < 4)
        return m_numbers[type];
    return 1;
}

QString SelectedProgramIndices::ToString()
{
    // Each arg() fills the lowest marker left, so call order is part order: 3, 1, 7, 2 and type 2
    // give "3:1:7:2:2".
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(m_numbers[0])
        .arg(m_numbers[1])
        .arg(m_numbers[2])
        .arg(m_numbers[3])
        .arg(m_lastType);
}

SelectedProgramIndices *SelectedProgramIndices::Parse(QString text)
{
    auto *result = new SelectedProgramIndices();
    if (text.isEmpty())
        return result;
    // Empty parts are kept and counted: "3::7:2:2" still has five, and its second number reads 0.
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 5)
        return result;
    for (int i = 0; i < 4; ++i)
        result->m_numbers[i] = parts.at(i).toInt();
    result->m_lastType = parts.at(4).toInt();
    return result;
}
