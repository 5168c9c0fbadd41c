#pragma once

#include "updater/Backend/MachineType/machineclass.h"
#include "updater/Backend/MachineType/machinetypelistmodel.h"

#include <QList>
#include <QString>

namespace MachineType {

// The fixed table of installable machine types in the updater's numbering, and a
// list model of the type numbers of one machine class with the operator's choice.
class MachineTypes : public TypeListModel,
                     public TypedLookup<MachineTypes, MachineClass, MachineGroup, MachineTypeNumber>
{
    Q_OBJECT

public:
    MachineTypes(MachineClass machineClass, bool installList);

    // The table in the updater's numbering: classes and groups from 1, 0 for none.
    static const TypeLookup &lookup();

    // Makes the enumerations known to QML (type "MachineType" in module
    // "MachineTypeEnums" 4.0) and to the meta-type system. Call once before QML loads.
    static void registerTypes();

    void swapMachineTypes(MachineClass machineClass, bool installList) { fill(machineClass, installList); }

    // Whether the list holds the type number.
    bool contains(MachineTypeNumber number) const { return numbers().contains(int(number)); }
    // Whether the install list of the number's own class holds it; false for 0.
    static bool isInstallable(MachineTypeNumber number);

    void setCurrentMachine(MachineTypeNumber number);
    MachineTypeNumber getCurrentType() const { return MachineTypeNumber(currentNumber()); }

protected:
    QVariant typeValue(int number) const override { return QVariant::fromValue(MachineTypeNumber(number)); }
};

} // namespace MachineType
