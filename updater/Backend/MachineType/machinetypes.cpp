#include "updater/Backend/MachineType/machinetypes.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "updater/Backend/MachineType/machinetyperows.h"

#include <QDebug>
#include <QQmlEngine>

namespace MachineType {

namespace {

// The rows are shared plain data; here they take the updater's enumerations.
MachineClass classOf(const Rows::Row &row)
{
    return static_cast<MachineClass>(row.machineClass);
}

MachineGroup groupOf(const Rows::Row &row)
{
    return static_cast<MachineGroup>(row.group);
}

const Rows::Row *findRow(MachineTypeNumber number)
{
    return Rows::find(int(number));
}

} // namespace

MachineTypes::MachineTypes(MachineClass machineClass, bool installList)
    : QAbstractListModel(nullptr)
{
    swapMachineTypes(machineClass, installList);
}

bool MachineTypes::isInstallable(MachineTypeNumber number)
{
    const MachineClass machineClass = getMachineClassForType(number);
    if (machineClass == Undefined)
        return false;
    const MachineTypes installList(machineClass, true);
    return installList.contains(number);
}

MachineClass MachineTypes::getMachineClassForType(MachineTypeNumber number)
{
    const Rows::Row *row = findRow(number);
    return row ? classOf(*row) : Undefined;
}

MachineGroup MachineTypes::getMachineGroupForType(MachineTypeNumber number)
{
    const Rows::Row *row = findRow(number);
    return row ? groupOf(*row) : MachineGroup::Undefined;
}

bool MachineTypes::isValidMachineType(MachineTypeNumber number)
{
    return findRow(number) != nullptr;
}

QString MachineTypes::findNameForType(MachineTypeNumber number)
{
    const Rows::Row *row = findRow(number);
    return row ? QString::fromUtf8(row->name) : QStringLiteral("Invalid machine type");
}

QString MachineTypes::findNameForType(int number)
{
    return findNameForType(static_cast<MachineTypeNumber>(number));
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
    qmlRegisterUncreatableMetaObject(MachineType::staticMetaObject, "MachineTypeEnums", 4, 0, "MachineType",
                                     QStringLiteral("Enum is not creatable"));
    qRegisterMetaType<MachineClass>("MachineClass");
    qRegisterMetaType<MachineGroup>("MachineGroup");
    qRegisterMetaType<MachineTypeNumber>("MachineTypeNumber");
}

void MachineTypes::swapMachineTypes(MachineClass machineClass, bool installList)
{
    beginResetModel();
    m_machineTypes.clear();
    switch (machineClass) {
    case Vorla:
        installList ? fillInstallMachineTypesVorla() : fillAllMachineTypesVorla();
        break;
    case Saw:
        installList ? fillInstallMachineTypesSaw() : fillAllMachineTypesSaw();
        break;
    case Milling:
        installList ? fillInstallMachineTypesMilling() : fillAllMachineTypesMilling();
        break;
    case XJP:
        installList ? fillInstallMachineTypesXJP() : fillAllMachineTypesXJP();
        break;
    default:
        break;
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
    if (row < 0 || row >= m_machineTypes.size()) {
        qCWarning(lcUpdater) << "No machine type data";
        return {};
    }
    switch (role) {
    case string:
        return findNameForType(m_machineTypes.at(row));
    case type:
        return QVariant::fromValue(m_machineTypes.at(row));
    default:
        qCWarning(lcUpdater) << "Invalid machine type role";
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
    if (m_selectedRow < 0)
        qCWarning(lcUpdater) << "Invalid machine type:" << number;
    emit selectedMachineChanged();
}

MachineTypeNumber MachineTypes::getCurrentType() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_machineTypes.size()) {
        qCWarning(lcUpdater) << "No machine type specified.";
        return MachineTypeNumber::Unknown_Type;
    }
    return m_machineTypes.at(m_selectedRow);
}

QString MachineTypes::getCurrentName() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_machineTypes.size())
        return {};
    return findNameForType(m_machineTypes.at(m_selectedRow));
}

void MachineTypes::fillFromTable(MachineClass machineClass, bool installOnly)
{
    m_machineTypes.clear();
    for (const Rows::Row *row = Rows::begin(); row != Rows::end(); ++row) {
        if (classOf(*row) == machineClass && (!installOnly || row->install))
            m_machineTypes.append(static_cast<MachineTypeNumber>(row->number));
    }
}

void MachineTypes::fillAllMachineTypesVorla()
{
    fillFromTable(Vorla, false);
}

void MachineTypes::fillInstallMachineTypesVorla()
{
    fillFromTable(Vorla, true);
}

void MachineTypes::fillAllMachineTypesSaw()
{
    fillFromTable(Saw, false);
}

void MachineTypes::fillInstallMachineTypesSaw()
{
    fillAllMachineTypesSaw();
}

void MachineTypes::fillAllMachineTypesMilling()
{
    fillInstallMachineTypesMilling();
}

void MachineTypes::fillInstallMachineTypesMilling()
{
    fillFromTable(Milling, true);
}

void MachineTypes::fillAllMachineTypesXJP()
{
    fillFromTable(XJP, false);
}

void MachineTypes::fillInstallMachineTypesXJP()
{
    fillAllMachineTypesXJP();
}

} // namespace MachineType
