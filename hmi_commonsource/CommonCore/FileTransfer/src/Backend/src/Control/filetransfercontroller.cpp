#include "filetransfercontroller.h"

#include "Control/brokeradapter.h"
#include "Control/filetransferbroker.h"
#include "Jobs/filetransferjobfactory.h"
#include "Storage/ijobparser.h"
#include "View/editormanager.h"

namespace FileTransfer {

FileTransferController::FileTransferController(IFileTransferEditor *machineDataFileTransferEditor,
                                               IFileTransferEditor *backupFileTransferEditor,
                                               IJobParser *userDataParser,
                                               const IJobParser *factoryDataParser,
                                               FileTransferJobFactory *jobFactory,
                                               QObject *parent)
    : QObject(parent)
    , m_userDataFileParser(userDataParser)
    , m_factoryFileParser(factoryDataParser)
    , m_editorManager(new EditorManager(machineDataFileTransferEditor, backupFileTransferEditor))
    , m_brokerAdapter(new BrokerAdapter(jobFactory, new FileTransferBroker(), nullptr))
{
}

FileTransferController::~FileTransferController() = default;

EditorManager *FileTransferController::getEditorManager()
{
    return m_editorManager.data();
}

} // namespace FileTransfer
