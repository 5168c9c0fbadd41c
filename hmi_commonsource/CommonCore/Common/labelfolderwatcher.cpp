/*
 * Turns the notices of one QFileSystemWatcher on two folders into a single signal. Deleting the
 * label folder ends its watch, so a notice from the parent serves to add it again.
 */
#include "hmi_commonsource/CommonCore/Common/labelfolderwatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace ExternalStorage {

LabelFolderWatcher::LabelFolderWatcher(const QString &labelFolder, QObject *parent)
    : QObject(parent)
    , m_labelFolder(labelFolder)
    , m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LabelFolderWatcher::onDirectoryChanged);
    const QString parentFolder = QFileInfo(m_labelFolder).absolutePath();
    if (QFileInfo(parentFolder).isDir())
        m_watcher->addPath(parentFolder);
    watchLabelFolder();
}

LabelFolderWatcher::~LabelFolderWatcher() = default;

bool LabelFolderWatcher::isWatchingLabelFolder() const
{
    // The watcher drops a deleted folder from directories(), so this turns false once the folder
    // is gone.
    return m_watcher->directories().contains(m_labelFolder);
}

void LabelFolderWatcher::watchLabelFolder()
{
    if (QFileInfo(m_labelFolder).isDir() && !isWatchingLabelFolder())
        m_watcher->addPath(m_labelFolder);
}

void LabelFolderWatcher::onDirectoryChanged(const QString &folder)
{
    if (folder == m_labelFolder) {
        // Deleting the folder also leads here, so receivers must cope with a folder that no longer
        // exists.
        emit labelFolderChanged(folder);
        return;
    }
    // The parent changed: only the label folder's return matters.
    if (QFileInfo(m_labelFolder).isDir() && !isWatchingLabelFolder()) {
        // Watch first, then signal: changes made while receivers read the folder are still
        // noticed.
        m_watcher->addPath(m_labelFolder);
        emit labelFolderChanged(m_labelFolder);
    }
}

} // namespace ExternalStorage
