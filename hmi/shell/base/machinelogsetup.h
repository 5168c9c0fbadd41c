#pragma once

namespace HMI {

// Points the machine log at the HMI's log folder (read at every entry, so a folder
// set by the configuration applies) and lets it create a missing folder.
void setUpMachineLog();

} // namespace HMI
