#pragma once

#include <QList>
#include <QString>

#include <cstddef>

namespace MachineType {

// The lookups of the machine-type table for one program's numbering. The rows count
// classes and groups from 1 (0: none); a program whose enumerations count from
// another first number gives it here, and the names it shows where they differ from
// the rows' names.
class TypeLookup
{
public:
    struct Name
    {
        int number;
        const char *name;
    };

    // firstNumber: the program's number of the first class and the first group; one
    // less stands for none. names: the program's own names of some type numbers.
    explicit TypeLookup(int firstNumber, const Name *names = nullptr, std::size_t nameCount = 0);

    // The number of "no class" and "no group" in this numbering.
    int none() const { return m_first - 1; }
    // The class of a type number, none() for an unknown number.
    int classOf(int number) const;
    // The group of a type number, none() for an unknown number or a type without one.
    int groupOf(int number) const;
    bool isValidType(int number) const;
    // Whether a class of this numbering has rows at all (its first to its fourth).
    bool isValidClass(int machineClass) const;
    // The program's name of a type number, "Invalid machine type" for an unknown one.
    QString nameOf(int number) const;
    // The type numbers of one class in the table's order: every one, or only those
    // offered for installation.
    QList<int> numbers(int machineClass, bool installList) const;

    // Parameter 0/0 taken as a type number as it is: 0 when module 0 holds no
    // parameters, -1 when its first value is invalid.
    static int installedType();

private:
    int m_first;
    const Name *m_names;
    std::size_t m_nameCount;
};

// The static lookups of a program's machine-type class in its own enumerations, over
// the lookup its class gives as Self::lookup().
template<typename Self, typename Class, typename Group, typename Number> struct TypedLookup
{
    static Class getMachineClassForType(Number number) { return Class(Self::lookup().classOf(int(number))); }
    static Group getMachineGroupForType(Number number) { return Group(Self::lookup().groupOf(int(number))); }
    static bool isValidMachineType(Number number) { return Self::lookup().isValidType(int(number)); }
    static QString findNameForType(Number number) { return Self::lookup().nameOf(int(number)); }
    static QString findNameForType(int number) { return Self::lookup().nameOf(number); }

    // Parameter 0/0 taken as a type number as it is: 0 when module 0 holds no
    // parameters, -1 when its first value is invalid.
    static Number getInstalledMachineType() { return Number(TypeLookup::installedType()); }
    static Group getInstalledMachineGroup() { return getMachineGroupForType(getInstalledMachineType()); }
    static bool installedMachineIsOfType(Group group) { return group == getInstalledMachineGroup(); }
};

} // namespace MachineType
