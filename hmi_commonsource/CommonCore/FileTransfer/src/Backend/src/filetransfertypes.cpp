#include "filetransfertypes.h"

namespace FileTransfer {

int registerCommunicationErrorType()
{
    return qRegisterMetaType<CommunicationError>("FileTransfer::CommunicationError");
}

} // namespace FileTransfer
