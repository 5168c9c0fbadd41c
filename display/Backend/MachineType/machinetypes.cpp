#include "display/Backend/MachineType/machinetypes.h"

#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "updater/Backend/MachineType/machinetyperows.h"

#include <QDebug>

namespace MachineType {

namespace {

// The shared rows count classes from 1 and groups from 1 (0: none).
MachineClass classOf(const Rows::Row &row)
{
    return static_cast<MachineClass>(row.machineClass - 1);
}

MachineGroup groupOf(const Rows::Row &row)
{
    return static_cast<MachineGroup>(row.group - 1);
}

// The names this tool shows where they differ from the shared rows.
const struct
{
    int number;
    const char *name;
} kToolNames[] = {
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

MachineTypes::MachineTypes(MachineClass machineClass, bool installList)
    : QAbstractListModel(nullptr)
{
    swapMachineTypes(machineClass, installList);
}

bool MachineTypes::isValidMachineClass(MachineClass machineClass)
{
    return int(machineClass) >= int(Vorla) && int(machineClass) <= int(XJP);
}

MachineClass MachineTypes::getMachineClassForType(MachineTypeNumber number)
{
    return getMachineClassForType(int(number));
}

MachineClass MachineTypes::getMachineClassForType(int number)
{
    const Rows::Row *row = Rows::find(number);
    return row ? classOf(*row) : Undefined;
}

MachineGroup MachineTypes::getMachineGroupForType(MachineTypeNumber number)
{
    return getMachineGroupForType(int(number));
}

MachineGroup MachineTypes::getMachineGroupForType(int number)
{
    const Rows::Row *row = Rows::find(number);
    return row ? groupOf(*row) : MachineGroup::Undefined;
}

bool MachineTypes::isValidMachineType(MachineTypeNumber number)
{
    return Rows::find(int(number)) != nullptr;
}

QString MachineTypes::findNameForType(MachineTypeNumber number)
{
    return findNameForType(int(number));
}

QString MachineTypes::findNameForType(int number)
{
    for (const auto &entry : kToolNames) {
        if (entry.number == number)
            return QString::fromUtf8(entry.name);
    }
    const Rows::Row *row = Rows::find(number);
    return row ? QString::fromUtf8(row->name) : QStringLiteral("Invalid machine type");
}

MachineTypeNumber MachineTypes::getInstalledMachineType()
{
    return static_cast<MachineTypeNumber>(Parameters::ParameterAccess::Get(0, 0));
}

MachineGroup MachineTypes::getInstalledMachineGroup()
{
    return getMachineGroupForType(getInstalledMachineType());
}

bool MachineTypes::installedMachineIsOfType(MachineGroup group)
{
    return group == getInstalledMachineGroup();
}

void MachineTypes::registerTypes()
{
    qRegisterMetaType<MachineClass>("MachineClass");
    qRegisterMetaType<MachineGroup>("MachineGroup");
    qRegisterMetaType<MachineTypeNumber>("MachineTypeNumber");
}

void MachineTypes::swapMachineTypes(MachineClass machineClass, bool installList)
{
    beginResetModel();
    m_machineTypes.clear();
    if (isValidMachineClass(machineClass)) {
        for (const Rows::Row *row = Rows::begin(); row != Rows::end(); ++row) {
            if (classOf(*row) == machineClass && (!installList || row->install))
                m_machineTypes.append(static_cast<MachineTypeNumber>(row->number));
        }
    }
    endResetModel();
    m_selectedRow = -1;
    emit selectedMachineChanged();
}

int MachineTypes::rowCount(const QModelIndex &) const
{
    return m_machineTypes.size();
}

QVariant MachineTypes::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_machineTypes.size())
        return {};
    switch (role) {
    case string:
        return findNameForType(m_machineTypes.at(row));
    case type:
        return int(m_machineTypes.at(row));
    default:
        return {};
    }
}

QHash<int, QByteArray> MachineTypes::roleNames() const
{
    static const QHash<int, QByteArray> roles {{string, "modelData"}, {type, "modelType"}};
    return roles;
}

void MachineTypes::setCurrentMachine(MachineTypeNumber number)
{
    m_selectedRow = m_machineTypes.indexOf(number);
    emit selectedMachineChanged();
}

MachineTypeNumber MachineTypes::getCurrentType() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_machineTypes.size())
        return MachineTypeNumber::Unknown_Type;
    return m_machineTypes.at(m_selectedRow);
}

QString MachineTypes::getCurrentName() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_machineTypes.size())
        return {};
    return findNameForType(m_machineTypes.at(m_selectedRow));
}

} // namespace MachineType
