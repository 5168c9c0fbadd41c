/*
 * Returns the system's local time unless a fixed instant overrides it.
 */
#include "hmi_commonsource/CommonCore/Common/localclock.h"

namespace Platform {

namespace {
// Invalid by default, so the real clock runs.
QDateTime g_fixedInstant;
}

QDateTime currentLocalDateTime()
{
    if (g_fixedInstant.isValid())
        return g_fixedInstant;
    return QDateTime::currentDateTime();
}

void setLocalDateTimeForTest(const QDateTime &instant)
{
    g_fixedInstant = instant;
}

} // namespace Platform
