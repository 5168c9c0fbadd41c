/*
 * Keeps one process-wide handler in a function-local static, so it is constructed before
 * setHandler() or show() first uses it, even during static initialisation.
 */
#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

namespace HMI::ErrorBox {

namespace {
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

void show(const QString &text)
{
    const Handler &handler = currentHandler();
    if (handler)
        handler(text);
    else
        qCCritical(lcUpdater).noquote() << text;
}

} // namespace HMI::ErrorBox
