/*
 * Binds the generic list model and type lookup to the updater's own enumerations, with one table
 * shared by the models.
 */
#include "updater/Backend/MachineType/machinetypes.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QQmlEngine>

namespace MachineType {

const TypeLookup &MachineTypes::lookup()
{
    // Built on the first call and kept from then on, so the reference stays valid for models and
    // static queries alike.
    static const TypeLookup table(1);
    return table;
}

MachineTypes::MachineTypes(MachineClass machineClass, bool installList)
    : TypeListModel(lookup(), &lcUpdater())
{
    swapMachineTypes(machineClass, installList);
}

bool MachineTypes::isInstallable(MachineTypeNumber number)
{
    const MachineClass machineClass = getMachineClassForType(number);
    if (machineClass == Undefined)
        return false;
    // 608 belongs to a class but has its install flag off, so it gives false; 450311 gives true.
    return lookup().numbers(machineClass, true).contains(int(number));
}

void MachineTypes::registerTypes()
{
    qmlRegisterUncreatableMetaObject(MachineType::staticMetaObject, "MachineTypeEnums", 4, 0, "MachineType",
                                     QStringLiteral("Enum is not creatable"));
    qRegisterMetaType<MachineClass>("MachineClass");
    qRegisterMetaType<MachineGroup>("MachineGroup");
    qRegisterMetaType<MachineTypeNumber>("MachineTypeNumber");
}

void MachineTypes::setCurrentMachine(MachineTypeNumber number)
{
    if (!select(int(number)))
        qCWarning(lcUpdater) << "Invalid machine type:" << number;
}

} // namespace MachineType
