/*
 * Offers the type numbers of one machine class to a view and remembers the chosen row. fill()
 * loads the numbers from the lookup, select() turns a number into a row, and the getters for the
 * current name and number read through that row. Names are looked up on each request instead of
 * being stored.
 */
#include "updater/Backend/MachineType/machinetypelistmodel.h"

#include <QDebug>
#include <QLoggingCategory>

namespace MachineType {

// The lookup is kept by reference and must outlive the model.
TypeListModel::TypeListModel(const TypeLookup &lookup, const QLoggingCategory *warnings)
    : QAbstractListModel(nullptr)
    , m_lookup(lookup)
    , m_warnings(warnings)
{ }

void TypeListModel::fill(int machineClass, bool installList)
{
    beginResetModel();
    m_numbers = m_lookup.numbers(machineClass, installList);
    endResetModel();
    // An old row would point at a different number in the new list.
    m_selectedRow = -1;
    emit selectedMachineChanged();
}

int TypeListModel::rowCount(const QModelIndex &) const
{
    return m_numbers.size();
}

QVariant TypeListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_numbers.size()) {
        if (m_warnings)
            qCWarning((*m_warnings)) << "No machine type data";
        return {};
    }
    switch (role) {
    case string:
        return m_lookup.nameOf(m_numbers.at(row));
    case type:
        return typeValue(m_numbers.at(row));
    default:
        if (m_warnings)
            qCWarning((*m_warnings)) << "Invalid machine type role";
        return {};
    }
}

QHash<int, QByteArray> TypeListModel::roleNames() const
{
    static const QHash<int, QByteArray> roles {{string, "modelData"}, {type, "modelType"}};
    return roles;
}

bool TypeListModel::select(int number)
{
    // indexOf() gives -1 for an unlisted number, the same value that marks no choice.
    m_selectedRow = m_numbers.indexOf(number);
    emit selectedMachineChanged();
    return m_selectedRow >= 0;
}

int TypeListModel::currentNumber() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_numbers.size()) {
        if (m_warnings)
            qCWarning((*m_warnings)) << "No machine type specified.";
        return 0;
    }
    return m_numbers.at(m_selectedRow);
}

QString TypeListModel::getCurrentName() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_numbers.size())
        return {};
    return m_lookup.nameOf(m_numbers.at(m_selectedRow));
}

} // namespace MachineType
