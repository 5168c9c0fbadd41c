#pragma once

#include <QString>

#include <functional>

// Services of the program's screens that the shared library calls without knowing
// them. The backend base sets them; unset, they do nothing.
namespace HMI::FrontendHooks {

// Refreshes the RAM figures of the global value map.
void setRefreshRam(std::function<void()> hook);
void refreshRam();

// Shows a plain message in the main window's message box.
void setShowMessage(std::function<void(const QString &text)> hook);
void showMessage(const QString &text);

} // namespace HMI::FrontendHooks
