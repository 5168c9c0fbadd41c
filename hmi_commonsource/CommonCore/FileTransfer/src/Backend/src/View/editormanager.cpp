#include "editormanager.h"

namespace FileTransfer {

IFileTransferEditor::IFileTransferEditor(QObject *parent)
    : QObject(parent)
{
}

IFileTransferEditor::~IFileTransferEditor() = default;

SSHFileTransferEditor::SSHFileTransferEditor(QObject *parent)
    : IFileTransferEditor(parent)
{
}

SSHFileTransferEditor::~SSHFileTransferEditor() = default;

EditorManager::EditorManager(IFileTransferEditor *machineDataEditor, IFileTransferEditor *backupEditor,
                             QObject *parent)
    : QObject(parent)
    , m_machineDataEditor(machineDataEditor)
    , m_backupEditor(backupEditor)
{
}

EditorManager::~EditorManager() = default;

} // namespace FileTransfer
