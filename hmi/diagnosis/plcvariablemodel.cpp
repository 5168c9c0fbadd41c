/*
 * Holds PLC variable names in insertion order for a view to list; add grows the list at its end,
 * duplicates included.
 */
#include "hmi/diagnosis/plcvariablemodel.h"

#include <stdexcept>

namespace Diagnosis {

PLCVariableModel::PLCVariableModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

QString PLCVariableModel::at(int const &row) const
{
    if (row < 0 || row >= m_names.size())
        throw std::out_of_range("PLCVariableModel::at");
    return m_names.at(row);
}

int PLCVariableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_names.size();
}

QVariant PLCVariableModel::data(const QModelIndex &index, int role) const
{
    if (role != NameRole || index.row() < 0 || index.row() >= m_names.size())
        return {};
    return m_names.at(index.row());
}

QHash<int, QByteArray> PLCVariableModel::roleNames() const
{
    return {{NameRole, "name"}};
}

void PLCVariableModel::add(const QString &name)
{
    // The insert goes at the old size: with three names present, row 3 is announced before the
    // append, as attached views require.
    beginInsertRows(QModelIndex(), m_names.size(), m_names.size());
    m_names.append(name);
    endInsertRows();
}

} // namespace Diagnosis
