/*
 * Compares each press with the record that the preceding release left behind. The release notes
 * which item held the mouse grab, where it lay and when its press came; a matching press switches
 * to a dropping state that lasts until the buttons are up. The caller must ask before the window
 * gets the event, since delivery can change the grab and hide the item.
 */
#include "hmi/shell/app/doubletapguard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

bool DoubleTapGuard::drops(QObject *watched, QEvent *event)
{
    if (!event || !watched || !watched->isWindowType())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
        && type != QEvent::MouseButtonDblClick)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    if (!window || !mouse)
        return false;

    switch (type) {
    case QEvent::MouseButtonPress: {
        if (m_dropping)
            return true;
        const ulong time = mouse->timestamp();
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Events without a time (made by hand, not by the window system) are never
        // taken for a double tap.
        const bool soon = m_last.valid && m_last.pressTime != 0 && time >= m_last.pressTime
            && time - m_last.pressTime <= ulong(interval);
        // The QPointer is null once the item is destroyed, which counts as gone just like hidden
        // or disabled.
        const bool takerGone = m_last.taker.isNull() || !m_last.taker->isVisible() || !m_last.taker->isEnabled();
        // With an interval of 400 ms and a first press at 1000, a press at 1300 inside the
        // rectangle is dropped, while one at 1500 is delivered.
        if (soon && takerGone && m_last.takerRect.contains(mouse->localPos())) {
            m_dropping = true;
            // The record is used up, so a third tap is not measured against the first.
            m_last.valid = false;
            return true;
        }
        m_pressTime = time;
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (m_dropping) {
            // With two buttons held, the first release is dropped too and the state lasts until
            // the second.
            if (mouse->buttons() == Qt::NoButton)
                m_dropping = false;
            return true;
        }
        // Before the release is delivered: the item that took the press still holds it.
        QQuickItem *taker = window->mouseGrabberItem();
        m_last = Tap();
        if (taker) {
            m_last.pressTime = m_pressTime;
            m_last.taker = taker;
            // Stored in scene coordinates now, because the item may no longer exist at the next
            // press.
            m_last.takerRect = taker->mapRectToScene(QRectF(0, 0, taker->width(), taker->height()));
            m_last.valid = true;
        }
        return false;
    }
    default:
        return m_dropping;
    }
}
