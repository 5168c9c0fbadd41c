/*
 * Holds the current roles and the file error queue in plain globals without a lock; showFileError
 * either queues a text or passes it to the window, and drops it when there is no window.
 */
#include "hmi/shell/base/screenroles.h"

#include <QStringList>

namespace HMI {

IMainWindow::~IMainWindow() = default;
IHomeServices::~IHomeServices() = default;
ISession::~ISession() = default;

namespace {
ScreenRoles g_current;
bool g_fileErrorsShown = true;
QStringList g_heldFileErrors;
} // namespace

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

void showFileError(const QString &text)
{
    if (!g_fileErrorsShown) {
        g_heldFileErrors.append(text);
        return;
    }
    if (g_current.window)
        g_current.window->showErrorMessage(text);
}

void setFileErrorsShown(bool shown)
{
    g_fileErrorsShown = shown;
    if (!shown || g_heldFileErrors.isEmpty())
        return;
    // The queue is copied and emptied before the window is called, so a file error raised during
    // the display cannot bring the same texts up again.
    const QString held = g_heldFileErrors.join(QLatin1Char('\n'));
    g_heldFileErrors.clear();
    if (g_current.window)
        g_current.window->showErrorMessage(held);
}

} // namespace HMI
