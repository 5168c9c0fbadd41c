/*
 * Holds the process-wide host pointer behind current() and setCurrent(), without owning the host.
 */
#include "hmi/shell/base/iscreenhost.h"

namespace HMI {

namespace {
IScreenHost *g_current = nullptr;
}

IScreenHost *IScreenHost::current()
{
    return g_current;
}

void IScreenHost::setAlarmHeaderVisible(bool)
{
}

void IScreenHost::setCurrent(IScreenHost *host)
{
    g_current = host;
}

} // namespace HMI
