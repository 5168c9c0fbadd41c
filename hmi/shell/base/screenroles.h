#pragma once

#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

#include <QString>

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

// Shows that a file could not be read or written through the main window's error
// message. While the application backend starts, before its window can show a
// message, the texts are held and shown together once it can.
void showFileError(const QString &text);
// Set by the application backend: false at the start of its construction, true once
// its window shows messages (the held texts are then shown as one message). True
// while no backend runs.
void setFileErrorsShown(bool shown);

} // namespace HMI
