#pragma once

#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

namespace HMI {

// The roles of the running program, for the static services that have no screen to
// be handed them (the message box, the helpers, the parameter access, the machine
// data). Each is null while its object does not exist: the main window and the
// session from the start of the application backend to its end, the home services
// from the end of the home screen's construction to its destruction.
struct ScreenRoles
{
    IMainWindow *window = nullptr;
    IHomeServices *home = nullptr;
    ISession *session = nullptr;
};

// The roles of the running program.
const ScreenRoles &current();
// Set by the application backend at its start and cleared at its end.
void setCurrent(const ScreenRoles &roles);
void setCurrentHome(IHomeServices *home);

} // namespace HMI
