#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

// The display tool's machine types: the shared rows with classes and groups counted
// from 0 and -1 for none. The enumerations are plain (no meta-object, no QML module).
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

class MachineTypes : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString selectedMachine READ getCurrentName NOTIFY selectedMachineChanged)

public:
    enum MachineTypeRole {
        string = Qt::UserRole + 1,
        type,
    };

    MachineTypes(MachineClass machineClass, bool installList);

    static bool isValidMachineClass(MachineClass machineClass);
    static MachineClass getMachineClassForType(MachineTypeNumber number);
    static MachineClass getMachineClassForType(int number);
    static MachineGroup getMachineGroupForType(MachineTypeNumber number);
    static MachineGroup getMachineGroupForType(int number);
    static bool isValidMachineType(MachineTypeNumber number);
    static QString findNameForType(MachineTypeNumber number);
    static QString findNameForType(int number);

    static MachineTypeNumber getInstalledMachineType();
    static MachineGroup getInstalledMachineGroup();
    static bool installedMachineIsOfType(MachineGroup group);

    // The three enumerations as meta types, nothing else.
    static void registerTypes();

    void swapMachineTypes(MachineClass machineClass, bool installList);
    QList<MachineTypeNumber> machineTypes() const { return m_machineTypes; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCurrentMachine(MachineTypeNumber number);
    MachineTypeNumber getCurrentType() const;
    QString getCurrentName() const;

signals:
    void selectedMachineChanged();

private:
    QList<MachineTypeNumber> m_machineTypes;
    int m_selectedRow = -1;
};

} // namespace MachineType

Q_DECLARE_METATYPE(MachineType::MachineClass)
Q_DECLARE_METATYPE(MachineType::MachineGroup)
Q_DECLARE_METATYPE(MachineType::MachineTypeNumber)
