/*
 * Keeps two process-wide callbacks in function-local statics, built on first use. Each call runs
 * its hook directly in the caller's thread.
 */
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"

namespace HMI::FrontendHooks {

namespace {
std::function<void()> &refreshRamHook()
{
    static std::function<void()> hook;
    return hook;
}
std::function<void(const QString &)> &showMessageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}
} // namespace

void setRefreshRam(std::function<void()> hook)
{
    // Passing an empty function switches the hook off again; refreshRam() then returns without
    // effect.
    refreshRamHook() = std::move(hook);
}

void refreshRam()
{
    if (refreshRamHook())
        refreshRamHook()();
}

void setShowMessage(std::function<void(const QString &)> hook)
{
    showMessageHook() = std::move(hook);
}

void showMessage(const QString &text)
{
    if (showMessageHook())
        showMessageHook()(text);
}

} // namespace HMI::FrontendHooks
