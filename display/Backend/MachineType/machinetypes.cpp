/*
 * Supplies the display tool's machine-type model with one shared lookup table and fills its list
 * for a machine class. The table is built on the first call of lookup(), and both the model's
 * constructor and the static queries of the class read that same object.
 */
#include "display/Backend/MachineType/machinetypes.h"

namespace MachineType {

namespace {

// The names this tool shows where they differ from the table's.
const TypeLookup::Name kToolNames[] = {
    {450311, "ossirak T21 45.03"},
    {450312, "ossirak T21 45.03L"},
    {600611, "ossirak T23 60.06"},
    {600612, "ossirak T23 60.06L"},
    {600622, "ossirak T23 60.06L glueBox"},
    {600811, "ossirak T25 60.08 q-drive plus"},
    {601211, "ossirak T25 60.12 q-drive plus"},
    {601212, "ossirak T25 60.12 k-drive"},
    {601213, "ossirak T25 60.12 q-drive plus complete"},
    {601214, "ossirak T25 60.12 k-drive complete"},
    {601231, "ossirak T25 60.12 q-drive plus TR"},
    {601232, "ossirak T25 60.12 k-drive TR"},
    {601233, "ossirak T25 60.12 q-drive plus complete TR"},
    {601234, "ossirak T25 60.12 k-drive complete TR"},
    {601242, "ossirak T27 60.12 k-drive"},
};

} // namespace

const TypeLookup &MachineTypes::lookup()
{
    // The row count is derived from the array, so a name added to kToolNames needs no second
    // change here.
    static const TypeLookup table(0, kToolNames, sizeof(kToolNames) / sizeof(kToolNames[0]));
    return table;
}

MachineTypes::MachineTypes(MachineClass machineClass, bool installList)
    : TypeListModel(lookup(), nullptr)
{
    swapMachineTypes(machineClass, installList);
}

void MachineTypes::registerTypes()
{
    qRegisterMetaType<MachineClass>("MachineClass");
    qRegisterMetaType<MachineGroup>("MachineGroup");
    qRegisterMetaType<MachineTypeNumber>("MachineTypeNumber");
}

QList<MachineTypeNumber> MachineTypes::machineTypes() const
{
    QList<MachineTypeNumber> list;
    // MachineTypeNumber has int as its fixed base, so a number without an enumerator of its own
    // survives the cast.
    for (const int number : numbers())
        list.append(static_cast<MachineTypeNumber>(number));
    return list;
}

} // namespace MachineType
