#pragma once

#include "version.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The display tool's program entry, in pieces that tests can run.
namespace Dorvin {

inline const char *const kVersion = DORVIN_VERSION;

// Version, help and the two crash options; a single-dash word is one option name,
// so "-pc" is the crash option and not "-p -c".
void setUpCommandLine(QCommandLineParser &parser);
// Either crash option, under its short or long name.
bool crashModeRequested(const QCommandLineParser &parser);

// The start message: set when the environment variable "usbStartup" exists, even
// empty. Writes its debug line.
QString startMessageFromEnvironment();

// Messages of the start-up written before the debug log exists are held and then
// written into it once the backend has opened it.
void holdEarlyMessages();
void writeHeldMessages();

} // namespace Dorvin
