/*
 * Decides row by row which file-system entries a browser side shows, comparing whole paths with
 * the excluded list.
 */
#include "updater/Backend/cfiltermodel.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/Backend/cfilesystemmodel.h"

CFilterModel::CFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_excludedPaths {Platform::panelPath(QStringLiteral("/home/quelto/Update"))}
{ }

bool CFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With a source model of another type, or none, no row is accepted.
    const auto *model = qobject_cast<const CFileSystemModel *>(sourceModel());
    if (!model)
        return false;
    // With the root path "/a", the entry "/a/." stays while "/a/b/." is hidden.
    const QModelIndex index = model->index(sourceRow, 0, sourceParent);
    const QString path = model->filePath(index);
    const QString name = model->data(index, CFileSystemModel::FileNameRole).toString();
    if (name != QLatin1String("."))
        return !m_excludedPaths.contains(path);
    // Only the root folder's own "." entry stays.
    return path == model->rootPath() + QStringLiteral("/.") && !m_excludedPaths.contains(path);
}
