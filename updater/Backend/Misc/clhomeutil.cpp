/*
 * Tests option bits from the machine parameters and runs the file-system repair with a final sync.
 */
#include "updater/Backend/Misc/clhomeutil.h"

#include "hmi_commonsource/Backend/Misc/parameteraccess.h"

#include <unistd.h>

namespace CL_Home {

bool Util::m_bBackupOK = false;

bool Util::CheckAggregatOption(unsigned int mask)
{
    // -1 has every bit set.
    const unsigned int options = static_cast<unsigned int>(Parameters::ParameterAccess::Get(1, 0));
    // With options 6, mask 2 gives true and mask 3 gives false, because bit 0 is missing.
    return (options & mask) == mask;
}

FileSystemRestore::FileSystemRestore(QObject *parent)
    : HMI::FileSystemRestore(parent)
{ }

bool FileSystemRestore::repair()
{
    executeRepairCmd();
    removeRecFiles();
    ::sync();
    return true;
}

} // namespace CL_Home
