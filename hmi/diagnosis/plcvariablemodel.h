#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace Diagnosis {

// The names of the PLC variables a new channel can sample.
class PLCVariableModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { NameRole = Qt::UserRole + 1 };

    explicit PLCVariableModel(QObject *parent = nullptr);

    // Throws std::out_of_range for a row outside the list.
    QString at(int const &row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    void add(const QString &name);

private:
    QStringList m_names;
};

} // namespace Diagnosis
