#include "hmi_commonsource/CommonCore/Common/inputdrop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace Frame {

namespace {

// Swallows the operator's input while installed on the application.
class InputSwallower : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched)
        return isOperatorInput(event);
    }
};

int &guardDepth()
{
    static int depth = 0;
    return depth;
}

} // namespace

bool isOperatorInput(const QEvent *event)
{
    if (!event)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

void dropHeldBackInput()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    InputSwallower swallower;
    app->installEventFilter(&swallower);
    // The window system's queue is handed on in one pass; a second one takes what the
    // first pass read from the display connection. Timers and socket notifiers wait
    // for the event loop, as they would have without the held-back input.
    for (int pass = 0; pass < 2; ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    app->removeEventFilter(&swallower);
}

HeldBackInputDrop::HeldBackInputDrop()
{
    ++guardDepth();
}

HeldBackInputDrop::~HeldBackInputDrop()
{
    if (--guardDepth() == 0)
        dropHeldBackInput();
}

} // namespace Frame
