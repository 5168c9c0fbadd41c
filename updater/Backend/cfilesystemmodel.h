#pragma once

#include <QFileSystemModel>

// The file-system model of the file browser's tree views, with the three roles its
// columns bind to.
class CFileSystemModel : public QFileSystemModel
{
    Q_OBJECT

public:
    enum Roles {
        FileNameRole = Qt::UserRole + 1, // 257: the entry's name (column 0)
        FileSizeRole = Qt::UserRole + 2, // 258: the formatted size (column 1)
        LastModifiedRole = Qt::UserRole + 3, // 259: "dd.MM.yyyy hh:mm:ss"
    };

    using QFileSystemModel::QFileSystemModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The default role names of an item model and the three above.
    QHash<int, QByteArray> roleNames() const override;
};
