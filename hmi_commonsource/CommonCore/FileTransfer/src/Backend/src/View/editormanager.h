#pragma once

#include <QObject>
#include <QScopedPointer>

namespace FileTransfer {

// The QML-facing editor of one upload target.
class IFileTransferEditor : public QObject
{
    Q_OBJECT
public:
    explicit IFileTransferEditor(QObject *parent = nullptr);
    ~IFileTransferEditor() override;
};

// The editor of an SFTP upload target.
class SSHFileTransferEditor : public IFileTransferEditor
{
    Q_OBJECT
public:
    explicit SSHFileTransferEditor(QObject *parent = nullptr);
    ~SSHFileTransferEditor() override;
};

// Both upload-target editors for QML; owns them.
class EditorManager : public QObject
{
    Q_OBJECT
public:
    EditorManager(IFileTransferEditor *machineDataEditor, IFileTransferEditor *backupEditor,
                  QObject *parent = nullptr);
    ~EditorManager() override;

    IFileTransferEditor *machineDataEditor() const { return m_machineDataEditor.data(); }
    IFileTransferEditor *backupEditor() const { return m_backupEditor.data(); }

private:
    QScopedPointer<IFileTransferEditor> m_machineDataEditor;
    QScopedPointer<IFileTransferEditor> m_backupEditor;
};

} // namespace FileTransfer
