#include "ifiletransfercommunication.h"

namespace FileTransfer {

IFileTransferCommunication::IFileTransferCommunication(QObject *parent)
    : QObject(parent)
{
}

IFileTransferCommunication::~IFileTransferCommunication() = default;

} // namespace FileTransfer
