#include "filetransferjobfactory.h"

#include "SshCommunication/ifiletransfercommunication.h"

namespace FileTransfer {

FileTransferJobFactory::FileTransferJobFactory(IFileTransferCommunication *communication)
    : m_communication(communication)
{
}

FileTransferJobFactory::~FileTransferJobFactory() = default;

} // namespace FileTransfer
