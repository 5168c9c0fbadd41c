#pragma once

#include "hmi_commonsource/CommonCore/Common/screenkeyboardstate.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QWindow;

namespace HMI {

// The touch handling of the screen keyboard and the number pad, shared by the
// programs' backends: every released touch is examined (the backend, installed as
// the application's event filter, hands each event on), and a touch outside the
// open keyboard or pad is checked once it has been delivered to every receiver.
//
// One release reaches the filter several times (the window, then each item under
// the finger); it starts at most one check per input, so that a key which marks
// the input active during the delivery keeps it open. A later release has its own
// check. What a touch asked for or did counts for that touch only: an input that
// its release did not check (it was not shown when the touch began, the touch that
// opens it) has its request and activity flags cleared once the touch has been
// delivered, so that the next touch elsewhere closes it. GUI thread only.
class ScreenInputFilter : public QObject
{
    Q_OBJECT
public:
    // Calls a function of the main window's root object ("hideVirtualKeyboard").
    using RootCall = std::function<void(const char *function)>;

    explicit ScreenInputFilter(RootCall callRoot, QObject *parent = nullptr);

    ScreenKeyboardState &state() { return m_state; }
    const ScreenKeyboardState &state() const { return m_state; }

    // Examines one event of the application's event filter; never consumes it.
    void examine(QObject *watched, QEvent *event);

    // The checks: hide the input unless it was requested or used since the last check.
    void checkKeyboard();
    void checkNumberPad();

    // A key press of the screen keyboard, sent to the window's focused item; marks
    // the keyboard active. Nothing without a window.
    void injectKey(QWindow *window, int keyCode, const QString &text);

    // Whether a check of that input waits for the end of the current delivery.
    bool keyboardCheckPending() const { return m_touch && m_touch->keyboard; }
    bool numberPadCheckPending() const { return m_touch && m_touch->numberPad; }

private:
    // What tells one release from the next: its receivers all get the same event
    // (or copies of it with the same time and screen position).
    struct Release
    {
        ulong timestamp = 0;
        QPointF screenPos;
        int button = 0;
        bool operator==(const Release &other) const
        {
            return timestamp == other.timestamp && screenPos == other.screenPos && button == other.button;
        }
    };
    // One release being delivered, and the checks it asked for.
    struct Touch
    {
        Release release;
        bool keyboard = false;
        bool numberPad = false;
    };

    void finishTouch(const Touch &touch);

    ScreenKeyboardState m_state;
    RootCall m_callRoot;
    std::shared_ptr<Touch> m_touch;
};

} // namespace HMI
