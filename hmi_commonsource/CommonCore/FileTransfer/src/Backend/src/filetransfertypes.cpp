/*
 * Registers the error enumeration under its qualified name, so queued signals can carry it.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

namespace FileTransfer {

int registerCommunicationErrorType()
{
    return qRegisterMetaType<CommunicationError>("FileTransfer::CommunicationError");
}

} // namespace FileTransfer
