/*
 * Gives the machine log a function that returns the folder, and switches folder creation on.
 */
#include "hmi/shell/base/machinelogsetup.h"

#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

namespace HMI {

void setUpMachineLog()
{
    CLogMessage::setLogFolder([] { return Config::Constants::strTESTLAUF_DIR; });
    CLogMessage::setCreateMissingFolder(true);
}

} // namespace HMI
