#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace ExternalStorage {

// Watches the kernel's label folder ("/dev/disk/by-label") for the stick managers.
// The folder exists only while some labelled device exists, so its parent is
// watched too: when the folder comes back, its watch is added again and that counts
// as a change of the folder.
class LabelFolderWatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LabelFolderWatcher)

public:
    LabelFolderWatcher(const QString &labelFolder, QObject *parent);
    ~LabelFolderWatcher() override;

    QString labelFolder() const { return m_labelFolder; }
    // True while the label folder itself is watched.
    bool isWatchingLabelFolder() const;

signals:
    // The label folder changed, went away or came back.
    void labelFolderChanged(const QString &folder);

private:
    void watchLabelFolder();
    void onDirectoryChanged(const QString &folder);

    QString m_labelFolder;
    QFileSystemWatcher *m_watcher = nullptr;
};

} // namespace ExternalStorage
