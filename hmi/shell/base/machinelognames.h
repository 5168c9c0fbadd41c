#pragma once

#include <QString>

namespace HMI {

// Whether a file name (with its extension, without folder) is one of the logs the
// HMI and the PLC write into the machine log folder: the protocol and maintenance
// logs, the PLC logger, the yearly and numbered logs ("2024_Log.log",
// "Leim_3.log", "Kappen_Diagnose_1_2_3.log" ...), the path-measurement and
// service logs and the parameter comparison results. Letter case is ignored.
// The test-run dialogs share that folder and use this to keep their hands off
// these files.
bool isMachineLogFileName(const QString &fileName);

} // namespace HMI
