#include "machinelogsetup.h"

#include "clogmessage.h"
#include "constants.h"

namespace HMI {

void setUpMachineLog()
{
    CLogMessage::setLogFolder([] { return Config::Constants::strTESTLAUF_DIR; });
    CLogMessage::setCreateMissingFolder(true);
}

} // namespace HMI
