#pragma once

#include "filetransfertypes.h"

#include <QObject>
#include <QScopedPointer>

namespace FileTransfer {

class BrokerAdapter;
class EditorManager;
class FileTransferJobFactory;
class IFileTransferEditor;
class IJobParser;

// The top object of the transfer core: both upload targets, both job files and the
// broker; reports the end of every upload.
class FileTransferController : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of both parsers, of the editors (through its editor manager)
    // and of the job factory (through its broker adapter).
    FileTransferController(IFileTransferEditor *machineDataFileTransferEditor,
                           IFileTransferEditor *backupFileTransferEditor,
                           IJobParser *userDataParser,
                           const IJobParser *factoryDataParser,
                           FileTransferJobFactory *jobFactory,
                           QObject *parent = nullptr);
    ~FileTransferController() override;

public slots:
    FileTransfer::EditorManager *getEditorManager();

signals:
    void fileTransferFinished(FileTransfer::CommunicationError errorCode);

private:
    QScopedPointer<IJobParser> m_userDataFileParser;
    QScopedPointer<const IJobParser> m_factoryFileParser;
    QScopedPointer<EditorManager> m_editorManager;
    QScopedPointer<BrokerAdapter> m_brokerAdapter;
};

} // namespace FileTransfer
