#pragma once

#include <QString>

#include <functional>

// Error boxes raised by the record readers of the shared library. The program's
// backend routes them to its message box; until it does, each one is written to
// the log as a critical line.
namespace HMI::ErrorBox {

using Handler = std::function<void(const QString &text)>;

// Replaces the handler; an empty handler restores the log line.
void setHandler(Handler handler);

// Shows the text in an error box (or logs it).
void show(const QString &text);

} // namespace HMI::ErrorBox
