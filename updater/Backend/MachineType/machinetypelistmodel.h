#pragma once

#include "updater/Backend/MachineType/machinetypelookup.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

class QLoggingCategory;

namespace MachineType {

// A list model of the type numbers of one machine class with the operator's choice,
// over one program's lookup. Roles: "modelData" the display name, "modelType" the
// type number as the program hands it to QML (typeValue).
class TypeListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString selectedMachine READ getCurrentName NOTIFY selectedMachineChanged)

public:
    enum MachineTypeRole {
        string = Qt::UserRole + 1, // 257: display name
        type, // 258: type number
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString getCurrentName() const;

signals:
    void selectedMachineChanged();

protected:
    // warnings: where a wrong row, role or choice is reported; null for none.
    TypeListModel(const TypeLookup &lookup, const QLoggingCategory *warnings);

    // Lists the class's numbers (none for a class without rows) and clears the choice.
    void fill(int machineClass, bool installList);
    // Chooses a listed number; an unlisted one clears the choice (false).
    bool select(int number);
    // The chosen number, 0 without a choice.
    int currentNumber() const;
    const QList<int> &numbers() const { return m_numbers; }

    // The type number as the role "modelType" gives it.
    virtual QVariant typeValue(int number) const = 0;

private:
    const TypeLookup &m_lookup;
    const QLoggingCategory *m_warnings;
    QList<int> m_numbers;
    int m_selectedRow = -1;
};

} // namespace MachineType
