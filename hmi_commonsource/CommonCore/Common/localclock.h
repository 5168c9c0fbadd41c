#pragma once

#include <QDateTime>

// The program's one clock for local date and time stamps in file names and log
// lines. A test may fix it to a given instant.
namespace Platform {

// The current local date and time, or the instant a test fixed.
QDateTime currentLocalDateTime();

// Fixes the clock at the instant; an invalid QDateTime lets it run again.
void setLocalDateTimeForTest(const QDateTime &instant);

} // namespace Platform
