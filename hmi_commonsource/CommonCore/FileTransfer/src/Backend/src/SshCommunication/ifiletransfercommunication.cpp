/*
 * Defines the constructor and destructor of the abstract channel, which only pass the parent to
 * QObject.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

namespace FileTransfer {

IFileTransferCommunication::IFileTransferCommunication(QObject *parent)
    : QObject(parent)
{ }

IFileTransferCommunication::~IFileTransferCommunication() = default;

} // namespace FileTransfer
