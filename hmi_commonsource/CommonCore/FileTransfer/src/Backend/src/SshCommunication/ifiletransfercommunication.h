#pragma once

#include <QObject>

namespace FileTransfer {

// The channel over which transfer jobs reach the server.
class IFileTransferCommunication : public QObject
{
    Q_OBJECT
public:
    explicit IFileTransferCommunication(QObject *parent = nullptr);
    ~IFileTransferCommunication() override;
};

// The SSH/SFTP channel.
class SshTransferCommunication : public IFileTransferCommunication
{
    Q_OBJECT
public:
    SshTransferCommunication();
    ~SshTransferCommunication() override;
};

} // namespace FileTransfer
