#pragma once

#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "updater/Backend/cfilesystemmodel.h"
#include "updater/Backend/cfiltermodel.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

// The file browser's backend: the panel's home folder and the most recently inserted
// USB stick side by side, with copying in both directions, deleting, renaming and
// creating folders. Every index handed to or returned from QML is an index of one of
// the two filter models.
//
// Only paths inside the home folder or inside the stick mounted by initialize() are
// acted upon; the updater's own folder is never changed. The operations act only for
// a user who may open the assembly tab.
class CFileBrowserScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CFileBrowserScreen)
    Q_PROPERTY(bool overWriteFlag READ overWriteFlag WRITE setOverWriteFlag NOTIFY overWriteFlagChanged)

public:
    explicit CFileBrowserScreen(QObject *parent = nullptr);
    ~CFileBrowserScreen() override;

    bool overWriteFlag() const { return m_bOverWriteFlag; }
    void setOverWriteFlag(bool flag);

    // The result text of the last copy, rename or delete step.
    QString lastMessage() const { return m_strLastMessage; }

    // The step that fills each temporary copy (the plain byte copy by default).
    void setCopyStep(HMI::CHelper::CopyStep step) { m_copyStep = std::move(step); }

    Q_INVOKABLE bool initialize();
    Q_INVOKABLE void finalize();

    Q_INVOKABLE QString getSelectedSdCardFile(QModelIndex index);
    Q_INVOKABLE QString getSelectedUsbFile(QModelIndex index);
    Q_INVOKABLE bool isSdCardDirectory(QModelIndex index);
    Q_INVOKABLE bool isUSBDirectory(QModelIndex index);
    Q_INVOKABLE QAbstractItemModel *getSdCardFileSystemModel();
    Q_INVOKABLE QAbstractItemModel *getusbFileSystemModel();

    Q_INVOKABLE void copyFile(QString sourcePath, QString destinationPath, bool overwrite);
    Q_INVOKABLE bool checkIfFileExists(QString sourcePath, QString destinationPath);
    Q_INVOKABLE bool createDirectory(QString parentDirectory, QString subDirectory);
    Q_INVOKABLE QString getParentDirectory(QString file);
    Q_INVOKABLE bool deleteFile(QString path);
    Q_INVOKABLE QModelIndex sdCardIndex(QString filePath);
    Q_INVOKABLE QModelIndex usbIndex(QString filePath);
    Q_INVOKABLE void confirmDeletion(QString filePath);
    Q_INVOKABLE void confirmOverwrite(QString sourcePath, QString destinationPath);
    Q_INVOKABLE bool renameFile(QString strCurrentFile, QString strNewFile);

signals:
    void sdCardRootPathChanged(QString rootPath, QModelIndex rootIndex);
    void usbRootPathChanged(QString rootPath, QModelIndex rootIndex);
    void sdCardFileRenamed(QModelIndex index);
    void usbFileRenamed(QModelIndex index);
    void overWriteFlagChanged();

public slots:
    void onConfirmDeletionDlgClosed(int exitCode);
    void onConfirmOverwriteDlgClosed(int exitCode);
    // The stick manager's list changed: when the stick shown is no longer in it, its
    // side is emptied (root path "") and nothing on it is acted upon any more.
    void onUsbListChanged();

private:
    // Tries isAllowed with random paths (the fuzz target).
    friend class FileBrowserPathProbe;

    // What a path from the page may be used for.
    enum class Use {
        Read, // a copy source
        Target, // a folder written into: not the updater's folder
        Change, // an entry deleted or renamed: not a root, not in the updater's folder
    };

    void copyDirectory(const QString &source, const QString &destination, bool overwrite);
    // False, with one failure counted, for a folder that would lead back into the
    // copy or whose target lies inside it or outside the permitted places.
    bool mayEnterFolder(const QString &source, const QString &target, const QString &reportedTarget);
    void copyOneFile(const QString &source, const QString &target, const QString &reportedTarget, bool overwrite);
    void countCopy(bool success, const QString &source, const QString &reportedTarget);
    void showCopySummary();
    void setLastMessage(const QString &message);
    bool isAllowed(const QString &path, Use use) const;
    bool accessGranted();

    CFileSystemModel m_sdCardModel;
    CFileSystemModel m_usbModel;
    CFilterModel *m_sdCardFilter = nullptr;
    CFilterModel *m_usbFilter = nullptr;
    bool m_bOverWriteFlag = false;
    qint32 m_iCopiedCount = 0;
    qint32 m_iFailedCount = 0;
    qint32 m_iIgnoredCount = 0;
    QString m_strPathToDelete;
    QString m_strCopySource;
    QString m_strCopyDestination;
    QString m_strLastMessage;

    // The stick mounted by initialize(), until finalize().
    QString m_strUsbMountPath;
    // Canonical paths of the folders of the copy in progress, from its source down.
    QStringList m_activeCopyFolders;
    HMI::CHelper::CopyStep m_copyStep;
};
