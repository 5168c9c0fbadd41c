#pragma once

#include "updater/Backend/MachineType/machineclass.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

namespace MachineType {

// The fixed table of installable machine types, and a list model of the type
// numbers of one machine class with the operator's choice.
class MachineTypes : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString selectedMachine READ getCurrentName NOTIFY selectedMachineChanged)

public:
    enum MachineTypeRole {
        string = Qt::UserRole + 1, // 257: display name
        type, // 258: type number
    };

    MachineTypes(MachineClass machineClass, bool installList);

    static MachineClass getMachineClassForType(MachineTypeNumber number);
    static MachineGroup getMachineGroupForType(MachineTypeNumber number);
    static bool isValidMachineType(MachineTypeNumber number);
    static QString findNameForType(MachineTypeNumber number);
    static QString findNameForType(int number);

    // Parameter 0/0 taken as a type number as it is: 0 when module 0 holds no
    // parameters, -1 when its first value is invalid.
    static MachineTypeNumber getInstalledMachineType();
    static MachineGroup getInstalledMachineGroup();
    static bool installedMachineIsOfType(MachineGroup group);

    // Makes the enumerations known to QML (type "MachineType" in module
    // "MachineTypeEnums" 4.0) and to the meta-type system. Call once before QML loads.
    static void registerTypes();

    void swapMachineTypes(MachineClass machineClass, bool installList);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether the list holds the type number.
    bool contains(MachineTypeNumber number) const { return m_machineTypes.contains(number); }
    // Whether the install list of the number's own class holds it; false for 0.
    static bool isInstallable(MachineTypeNumber number);

    void setCurrentMachine(MachineTypeNumber number);
    MachineTypeNumber getCurrentType() const;
    QString getCurrentName() const;

signals:
    void selectedMachineChanged();

private:
    void fillAllMachineTypesVorla();
    void fillInstallMachineTypesVorla();
    void fillAllMachineTypesSaw();
    void fillInstallMachineTypesSaw();
    void fillAllMachineTypesMilling();
    void fillInstallMachineTypesMilling();
    void fillAllMachineTypesXJP();
    void fillInstallMachineTypesXJP();
    void fillFromTable(MachineClass machineClass, bool installOnly);

    QList<MachineTypeNumber> m_machineTypes;
    int m_selectedRow = -1;
};

} // namespace MachineType
