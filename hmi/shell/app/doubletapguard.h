#pragma once

#include <QPointer>
#include <QRectF>

class QEvent;
class QObject;
class QQuickItem;

// A double tap on a key that opens or closes a page: the first tap's release hides
// the key, and the second tap would land on whatever is shown there now (a key of
// the new page, or the home page beneath a closed one). The touch that opened a page
// is not delivered to it: a press that comes within the double-click interval of the
// press before it (by the events' own times), on the rectangle of the item that took
// that tap, is dropped with the rest of its touch (moves, double click, release) when
// that item is no longer shown. A double tap on a key that stays shown (a digit of
// the number pad) reaches it twice as before. Looks at the mouse events sent to a
// Quick window only; GUI thread only.
class DoubleTapGuard
{
public:
    // Whether the event is part of a dropped second tap and must not be delivered.
    bool drops(QObject *watched, QEvent *event);

private:
    // The last tap that reached an item.
    struct Tap
    {
        ulong pressTime = 0;
        QPointer<QQuickItem> taker;
        QRectF takerRect;
        bool valid = false;
    };
    Tap m_last;
    ulong m_pressTime = 0;
    bool m_dropping = false;
};
