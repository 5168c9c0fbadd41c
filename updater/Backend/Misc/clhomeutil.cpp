#include "clhomeutil.h"

namespace CL_Home {

bool Util::m_bBackupOK = false;

} // namespace CL_Home
