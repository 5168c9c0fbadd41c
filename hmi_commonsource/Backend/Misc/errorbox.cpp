#include "hmi_commonsource/Backend/Misc/errorbox.h"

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
        qCritical().noquote() << text;
}

} // namespace HMI::ErrorBox
