#pragma once

#include <QObject>

class QEvent;

namespace Frame {

// Touches, clicks and keys that reached the program while a long call ran with user
// input held back (a workflow that keeps the screen painted with
// processEvents(ExcludeUserInputEvents)) are delivered once it returns, to whatever
// the screen shows then: the second tap of a double tap answers the question the
// workflow has just put up. dropHeldBackInput() delivers what input is held back now
// and drops it; every other pending event is handled as usual. GUI thread only.
void dropHeldBackInput();

// Drops the held-back input when it goes out of scope: put at the top of a call
// that runs a workflow. Nested guards drop once, at the end of the outermost.
class HeldBackInputDrop
{
public:
    HeldBackInputDrop();
    ~HeldBackInputDrop();
    HeldBackInputDrop(const HeldBackInputDrop &) = delete;
    HeldBackInputDrop &operator=(const HeldBackInputDrop &) = delete;
};

// Whether the event is one of the operator's input (mouse, touch, key, wheel).
bool isOperatorInput(const QEvent *event);

} // namespace Frame
