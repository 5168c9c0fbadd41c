#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QScopedPointer>

namespace FileTransfer {

class BrokerAdapter;
class DelayedFileTransferEntityContainer;
class EditorManager;
class FileTransferJobFactory;
class IFileTransferEditor;
class IJobParser;

// The top object of the transfer core: both upload targets, both job files and the
// broker; reports the end of every upload.
//
// The constructor loads the stored targets into the editors. The automatic targets
// are scheduled from the event loop (a zero-delay call queued by the constructor), so
// a target that is already due uploads after start-up, when fileTransferFinished()
// has a receiver, and a dead server does not hold up the start.
class FileTransferController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FileTransferController)
public:
    // Takes ownership of both parsers, of the editors (through its editor manager)
    // and of the job factory (through its broker adapter).
    FileTransferController(IFileTransferEditor *machineDataFileTransferEditor,
                           IFileTransferEditor *backupFileTransferEditor, IJobParser *userDataParser,
                           const IJobParser *factoryDataParser, FileTransferJobFactory *jobFactory,
                           QObject *parent = nullptr);
    ~FileTransferController() override;

    // The scheduled uploads, for inspection.
    const DelayedFileTransferEntityContainer *delayedEntityContainer() const;

public slots:
    FileTransfer::EditorManager *getEditorManager();
    void onSaveEntities(const QList<FileTransfer::FileTransferConfig> &entities);
    void onUploadEntityNow(const FileTransfer::FileTransferConfig &entity);
    void onRestoreFactorySettings(const FileTransfer::FileTransferConfig &entity);
    void onEntityTimedOut(const FileTransfer::FileTransferConfig &entity);
    void onEntityFinished(const FileTransfer::FileTransferConfig &uploadedEntity,
                          FileTransfer::CommunicationError errorCode);

signals:
    void fileTransferFinished(FileTransfer::CommunicationError errorCode);

private:
    void onStartUp();
    void scheduleStartUpEntities();
    void dropStartUpEntity(UploadType uploadType);

    QScopedPointer<IJobParser> m_userDataFileParser;
    QScopedPointer<const IJobParser> m_factoryFileParser;
    QScopedPointer<EditorManager> m_editorManager;
    QScopedPointer<BrokerAdapter> m_brokerAdapter;
    QScopedPointer<DelayedFileTransferEntityContainer> m_delayedEntityContainer;

    // Automatic targets loaded at start-up, waiting for the first turn of the event
    // loop, and the time they are counted from.
    QList<FileTransferConfig> m_startUpEntities;
    QDateTime m_startUpTime;
};

} // namespace FileTransfer
