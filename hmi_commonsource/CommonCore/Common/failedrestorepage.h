#pragma once

#include <QString>

class QQmlApplicationEngine;
class QObject;

namespace Platform {

// The one page a program shows instead of its own when the home folder was left half
// restored (RestoreSwap::checkAtStart): the message, full screen, nothing to press.
// Loaded into the engine; returns the page's window (objectName "failedRestorePage",
// its text "failedRestoreMessage"), or nullptr when it could not be loaded. Writes
// one warning with the message once the page has been painted.
QObject *showFailedRestorePage(QQmlApplicationEngine &engine, const QString &message);

} // namespace Platform
