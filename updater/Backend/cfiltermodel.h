#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

// The view of a file browser side: hides the excluded folders and every "." entry
// except the root folder's own, which stands for the root folder itself.
class CFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CFilterModel(QObject *parent = nullptr);

    QStringList excludedPaths() const { return m_excludedPaths; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList m_excludedPaths;
};
