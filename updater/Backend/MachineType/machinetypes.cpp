#include "machinetypes.h"

#include "parameteraccess.h"

#include <QDebug>
#include <QQmlEngine>

namespace MachineType {

namespace {

struct TypeRow
{
    MachineTypeNumber number;
    MachineClass machineClass;
    MachineGroup group;
    const char *name;
    bool install;
};

using N = MachineTypeNumber;
using G = MachineGroup;

// One row per type number, in the order the full list of each class shows them.
const TypeRow kTable[] = {
    {N::Galvory_608_qDrivePlus, Vorla, G::Undefined, "galvory 608 q-drive Plus", false},
    {N::Galvory_610, Vorla, G::Undefined, "galvory 610", false},
    {N::Galvory_710_qDrivePlus, Vorla, G::Undefined, "galvory 710 q-drive Plus", false},
    {N::Galvory_710_kDrive, Vorla, G::Undefined, "galvory 710 k-drive", false},
    {N::Galvory_812_qDrivePlus, Vorla, G::Undefined, "galvory 812 q-drive Plus", false},
    {N::Galvory_812_kDrive, Vorla, G::Undefined, "galvory 812 k-drive", false},
    {N::Ossirak_6008_T25_qDrivePlus_2016, Vorla, G::T25_2016, "ossirak 60.08 q-drive Plus 2016", false},
    {N::Ossirak_6012_qDrivePlus_2016, Vorla, G::T25_2016, "ossirak 60.12 q-drive Plus 2016", false},
    {N::Ossirak_6012_kDrive_2016, Vorla, G::T25_2016, "ossirak 60.12 k-drive", false},
    {N::Ossirak_6012_qDrivePlusComplete_2016, Vorla, G::T25_2016, "ossirak 60.12 q-drive Plus complete 2016", false},
    {N::Ossirak_6012_kDriveComplete_2016, Vorla, G::T25_2016, "ossirak 60.12 k-drive complete 2016", false},
    {N::Ossirak_4503_T21_Kurz_2017, Vorla, G::T21, "Ossirak 45.03 short", true},
    {N::Ossirak_4503_T21_Lang_2017, Vorla, G::T21, "Ossirak 45.03 long", true},
    {N::Ossirak_6006_T23_Kurz_2017, Vorla, G::T23, "Ossirak 60.06 short", true},
    {N::Ossirak_6006_T23_Lang_2017, Vorla, G::T23, "Ossirak 60.06 long", true},
    {N::Ossirak_6006_T23_GlueBox_2017, Vorla, G::T23, "Ossirak 60.06 glueBox", true},
    {N::Ossirak_6008_T25_qDrivePlus_2017, Vorla, G::T25, "Ossirak 60.08 q-drive Plus", true},
    {N::Ossirak_6012_T25_qDrivePlus_2017, Vorla, G::T25, "Ossirak 60.12 q-drive Plus", true},
    {N::Ossirak_6012_T25_kDrive_2017, Vorla, G::T25, "Ossirak 60.12 k-drive", true},
    {N::Ossirak_6012_T25_qDrivePlusComplete_2017, Vorla, G::T25, "Ossirak 60.12 q-drive Plus complete", true},
    {N::Ossirak_6012_T25_kDriveComplete_2017, Vorla, G::T25, "Ossirak 60.12 k-drive complete", true},
    {N::Ossirak_6012_T25_qDrivePlusTavrin_2017, Vorla, G::T25, "Ossirak 60.12 q-drive Plus TR", true},
    {N::Ossirak_6012_T25_kDriveTavrin_2017, Vorla, G::T25, "Ossirak 60.12 k-drive TR", true},
    {N::Ossirak_6012_T25_qDrivePlusCompleteTR_2017, Vorla, G::T25, "Ossirak 60.12 q-drive Plus complete TR", true},
    {N::Ossirak_6012_T25_kDriveCompleteTR_2017, Vorla, G::T25, "Ossirak 60.12 k-drive complete TR", true},
    {N::Ossirak_6012_T27_2020, Vorla, G::T27, "Ossirak 60.12 T27", true},
    {N::Saw_450_12, Saw, G::Lintu450, "Lintu 450", true},
    {N::Saw_450_22, Saw, G::Lintu450, "Lintu 450 QBW", true},
    {N::Saw_550_12, Saw, G::Lintu550, "Lintu 550", true},
    {N::Saw_550_22, Saw, G::Lintu550, "Lintu 550 QBW", true},
    {N::Saw_590_12, Saw, G::Lintu590, "Lintu 590", true},
    {N::Milling_45_12, Milling, G::Bremsa45, "Bremsa 45", true},
    {N::Milling_92_12, Milling, G::Bremsa92, "Bremsa 92", true},
    {N::XJP_Lintu_Automatic, XJP, G::XJP_Lintu, "XJP Lintu Automatic", true},
};

const TypeRow *findRow(MachineTypeNumber number)
{
    for (const TypeRow &row : kTable) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

} // namespace

MachineTypes::MachineTypes(MachineClass machineClass, bool installList)
    : QAbstractListModel(nullptr)
{
    swapMachineTypes(machineClass, installList);
}

MachineClass MachineTypes::getMachineClassForType(MachineTypeNumber number)
{
    const TypeRow *row = findRow(number);
    return row ? row->machineClass : Undefined;
}

MachineGroup MachineTypes::getMachineGroupForType(MachineTypeNumber number)
{
    const TypeRow *row = findRow(number);
    return row ? row->group : MachineGroup::Undefined;
}

bool MachineTypes::isValidMachineType(MachineTypeNumber number)
{
    return findRow(number) != nullptr;
}

QString MachineTypes::findNameForType(MachineTypeNumber number)
{
    const TypeRow *row = findRow(number);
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
    qmlRegisterUncreatableMetaObject(MachineType::staticMetaObject, "MachineTypeEnums", 4, 0,
                                     "MachineType", QStringLiteral("Enum is not creatable"));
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
        qWarning() << "No machine type data";
        return {};
    }
    switch (role) {
    case string:
        return findNameForType(m_machineTypes.at(row));
    case type:
        return QVariant::fromValue(m_machineTypes.at(row));
    default:
        qWarning() << "Invalid machine type role";
        return {};
    }
}

QHash<int, QByteArray> MachineTypes::roleNames() const
{
    static const QHash<int, QByteArray> roles{{string, "modelData"}, {type, "modelType"}};
    return roles;
}

void MachineTypes::setCurrentMachine(MachineTypeNumber number)
{
    m_selectedRow = m_machineTypes.indexOf(number);
    if (m_selectedRow < 0)
        qWarning() << "Invalid machine type:" << number;
    emit selectedMachineChanged();
}

MachineTypeNumber MachineTypes::getCurrentType() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_machineTypes.size()) {
        qWarning() << "No machine type specified.";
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
    for (const TypeRow &row : kTable) {
        if (row.machineClass == machineClass && (!installOnly || row.install))
            m_machineTypes.append(row.number);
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
