/*
 * Stores the number, the two texts and the program pointer of a list entry; the change signals let
 * QML bindings follow a later edit.
 */
#include "hmi/home/programdata.h"

ProgramData::ProgramData(QObject *parent)
    : QObject(parent)
{ }

// Sets the members directly, so building an entry emits no change signal.
ProgramData::ProgramData(int number, const QString &description, const QString &description2,
                         Program::Programm_kDrive *program, QObject *parent)
    : QObject(parent)
    , m_number(number)
    , m_description(description)
    , m_description2(description2)
    , m_program(program)
{ }

void ProgramData::setNumber(int number)
{
    if (number == m_number)
        return;
    // Stored before the signal, because a directly connected slot reads number() while the emit is
    // still running.
    m_number = number;
    emit numberChanged();
}

void ProgramData::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void ProgramData::setDescription2(const QString &description2)
{
    if (description2 == m_description2)
        return;
    m_description2 = description2;
    emit description2Changed();
}
