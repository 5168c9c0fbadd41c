/*
 * Answers questions about type numbers from the table rows. Classes and groups are shifted between
 * the rows' count from 1 and the program's count from m_first; type numbers are used unchanged.
 */
#include "updater/Backend/MachineType/machinetypelookup.h"

#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "updater/Backend/MachineType/machinetyperows.h"

namespace MachineType {

namespace {

// The rows' numbers of the first and the last class.
constexpr int kFirstRowClass = 1;
constexpr int kLastRowClass = 4;

} // namespace

// The name array is not copied, so it must outlive the lookup.
TypeLookup::TypeLookup(int firstNumber, const Name *names, std::size_t nameCount)
    : m_first(firstNumber)
    , m_names(names)
    , m_nameCount(names ? nameCount : 0)
{ }

int TypeLookup::classOf(int number) const
{
    const Rows::Row *row = Rows::find(number);
    // With a first number of 0, row class 2 becomes 1 and an unknown number gives -1.
    return row ? row->machineClass - kFirstRowClass + m_first : none();
}

int TypeLookup::groupOf(int number) const
{
    const Rows::Row *row = Rows::find(number);
    // A row with group 0 ends up at m_first - 1, which equals none().
    return row ? row->group - 1 + m_first : none();
}

bool TypeLookup::isValidType(int number) const
{
    return Rows::find(number) != nullptr;
}

bool TypeLookup::isValidClass(int machineClass) const
{
    // With a first number of 0, class 3 maps to row class 4 and is valid, class 4 maps to 5 and is
    // not.
    const int rowClass = machineClass - m_first + kFirstRowClass;
    return rowClass >= kFirstRowClass && rowClass <= kLastRowClass;
}

QString TypeLookup::nameOf(int number) const
{
    // The program's own names take precedence over the rows' names.
    for (std::size_t i = 0; i < m_nameCount; ++i) {
        if (m_names[i].number == number)
            return QString::fromUtf8(m_names[i].name);
    }
    const Rows::Row *row = Rows::find(number);
    return row ? QString::fromUtf8(row->name) : QStringLiteral("Invalid machine type");
}

QList<int> TypeLookup::numbers(int machineClass, bool installList) const
{
    QList<int> list;
    if (!isValidClass(machineClass))
        return list;
    const int rowClass = machineClass - m_first + kFirstRowClass;
    for (const Rows::Row *row = Rows::begin(); row != Rows::end(); ++row) {
        if (row->machineClass == rowClass && (!installList || row->install))
            list.append(row->number);
    }
    return list;
}

int TypeLookup::installedType()
{
    return Parameters::ParameterAccess::Get(0, 0);
}

} // namespace MachineType
