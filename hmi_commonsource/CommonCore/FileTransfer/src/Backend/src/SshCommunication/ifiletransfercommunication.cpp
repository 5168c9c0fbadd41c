#include "ifiletransfercommunication.h"

namespace FileTransfer {

IFileTransferCommunication::IFileTransferCommunication(QObject *parent)
    : QObject(parent)
{
}

IFileTransferCommunication::~IFileTransferCommunication() = default;

SshTransferCommunication::SshTransferCommunication() = default;

SshTransferCommunication::~SshTransferCommunication() = default;

} // namespace FileTransfer
