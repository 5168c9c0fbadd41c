#pragma once

#include <QScopedPointer>

namespace FileTransfer {

class IFileTransferCommunication;

// Makes transfer jobs over one channel, which it owns.
class FileTransferJobFactory
{
public:
    explicit FileTransferJobFactory(IFileTransferCommunication *communication);
    ~FileTransferJobFactory();

    IFileTransferCommunication *communication() const { return m_communication.data(); }

private:
    QScopedPointer<IFileTransferCommunication> m_communication;
};

} // namespace FileTransfer
