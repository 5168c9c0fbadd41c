#pragma once

class QCoreApplication;

namespace Platform {

// On a desk (not on the panel) the run script asks the programs to end on Ctrl+C:
// with PANEL_QUIT_ON_SIGNAL=1 in the environment, SIGINT and SIGTERM quit the
// event loop so that the program shuts down in order. Without it nothing changes.
void installDeskQuitSignals(QCoreApplication *app);

} // namespace Platform
