#pragma once

#include "updater/Backend/MachineType/machinetypelistmodel.h"

#include <QList>
#include <QString>

// The display tool's machine types: the updater's table and lookups with classes and
// groups counted from 0 and -1 for none, and some names of its own. The enumerations
// are plain (no meta-object, no QML module).
namespace MachineType {

enum MachineClass : int {
    Undefined = -1,
    Vorla = 0,
    Saw = 1,
    Milling = 2,
    XJP = 3,
};

enum class MachineGroup : int {
    Undefined = -1,
    Lintu450 = 0,
    Lintu550 = 1,
    Lintu590 = 2,
    Bremsa45 = 3,
    Bremsa92 = 4,
    T21 = 5,
    T23 = 6,
    T25 = 7,
    T25_2016 = 8,
    T27 = 9,
    XJP_Lintu = 10,
};

// The type numbers of the shared rows; only "unknown" has a name here.
enum class MachineTypeNumber : int {
    Unknown_Type = 0,
};

// Dorvin's view of the updater's machine-type lookup and list model.
class MachineTypes : public TypeListModel,
                     public TypedLookup<MachineTypes, MachineClass, MachineGroup, MachineTypeNumber>
{
    Q_OBJECT

public:
    using Lookups = TypedLookup<MachineTypes, MachineClass, MachineGroup, MachineTypeNumber>;
    using Lookups::getMachineClassForType;
    using Lookups::getMachineGroupForType;

    MachineTypes(MachineClass machineClass, bool installList);

    // The table with classes and groups from 0 (-1 for none) and the tool's names.
    static const TypeLookup &lookup();

    static bool isValidMachineClass(MachineClass machineClass) { return lookup().isValidClass(machineClass); }
    static MachineClass getMachineClassForType(int number) { return MachineClass(lookup().classOf(number)); }
    static MachineGroup getMachineGroupForType(int number) { return MachineGroup(lookup().groupOf(number)); }

    // The three enumerations as meta types, nothing else.
    static void registerTypes();

    void swapMachineTypes(MachineClass machineClass, bool installList) { fill(machineClass, installList); }
    QList<MachineTypeNumber> machineTypes() const;

    void setCurrentMachine(MachineTypeNumber number) { select(int(number)); }
    MachineTypeNumber getCurrentType() const { return MachineTypeNumber(currentNumber()); }

protected:
    QVariant typeValue(int number) const override { return number; }
};

} // namespace MachineType

Q_DECLARE_METATYPE(MachineType::MachineClass)
Q_DECLARE_METATYPE(MachineType::MachineGroup)
Q_DECLARE_METATYPE(MachineType::MachineTypeNumber)
