#include "hmi/shell/base/screenroles.h"

namespace HMI {

IMainWindow::~IMainWindow() = default;
IHomeServices::~IHomeServices() = default;
ISession::~ISession() = default;

namespace {
ScreenRoles g_current;
}

const ScreenRoles &current()
{
    return g_current;
}

void setCurrent(const ScreenRoles &roles)
{
    g_current = roles;
}

void setCurrentHome(IHomeServices *home)
{
    g_current.home = home;
}

} // namespace HMI
