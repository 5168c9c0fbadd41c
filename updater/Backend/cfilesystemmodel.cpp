/*
 * Serves the columns of a file tree view through named roles, so one index anywhere in a row is
 * enough to get the name, size or change time of its entry.
 */
#include "updater/Backend/cfilesystemmodel.h"

#include <QDateTime>

QVariant CFileSystemModel::data(const QModelIndex &index, int role) const
{
    // The three custom numbers coincide with QFileSystemModel's own FilePathRole, FileNameRole and
    // FilePermissions, so they must be answered here before the base class sees them. sibling()
    // makes the column of the passed index irrelevant.
    switch (role) {
    case FileNameRole:
        return QFileSystemModel::data(index.sibling(index.row(), 0), Qt::DisplayRole);
    case FileSizeRole:
        return QFileSystemModel::data(index.sibling(index.row(), 1), Qt::DisplayRole);
    case LastModifiedRole:
        return index.isValid() ? lastModified(index).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QVariant();
    default:
        return QFileSystemModel::data(index, role);
    }
}

QHash<int, QByteArray> CFileSystemModel::roleNames() const
{
    // The item model's defaults (the file-system model would name its own roles here).
    QHash<int, QByteArray> names {
        {Qt::DisplayRole, QByteArrayLiteral("display")},     {Qt::DecorationRole, QByteArrayLiteral("decoration")},
        {Qt::EditRole, QByteArrayLiteral("edit")},           {Qt::ToolTipRole, QByteArrayLiteral("toolTip")},
        {Qt::StatusTipRole, QByteArrayLiteral("statusTip")}, {Qt::WhatsThisRole, QByteArrayLiteral("whatsThis")},
    };
    names.insert(FileNameRole, QByteArrayLiteral("fileName"));
    names.insert(FileSizeRole, QByteArrayLiteral("fileSize"));
    names.insert(LastModifiedRole, QByteArrayLiteral("lastModified"));
    return names;
}
