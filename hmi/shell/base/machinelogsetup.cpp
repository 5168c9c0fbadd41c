#include "hmi/shell/base/machinelogsetup.h"

#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi/shell/base/constants.h"

namespace HMI {

void setUpMachineLog()
{
    CLogMessage::setLogFolder([] { return Config::Constants::strTESTLAUF_DIR; });
    CLogMessage::setCreateMissingFolder(true);
}

} // namespace HMI
