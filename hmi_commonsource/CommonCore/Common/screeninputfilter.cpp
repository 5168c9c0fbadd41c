#include "screeninputfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace HMI {

ScreenInputFilter::ScreenInputFilter(RootCall callRoot, QObject *parent)
    : QObject(parent)
    , m_callRoot(std::move(callRoot))
{
}

void ScreenInputFilter::examine(QObject *watched, QEvent *event)
{
    if (!event || event->type() != QEvent::MouseButtonRelease)
        return;
    const ScreenKeyboardState::Check check = m_state.onTouchReleased(watched ? watched->objectName() : QString());
    if (check == ScreenKeyboardState::Check::None)
        return;
    Release release;
    // A release that is no mouse event (sent by hand) counts as the same touch as
    // any other such event until the check has run.
    if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event)) {
        release.timestamp = mouse->timestamp();
        release.screenPos = mouse->screenPos();
        release.button = int(mouse->button());
    }
    if (check == ScreenKeyboardState::Check::Keyboard)
        schedule(m_keyboard, release, &ScreenInputFilter::checkKeyboard);
    else
        schedule(m_numberPad, release, &ScreenInputFilter::checkNumberPad);
}

void ScreenInputFilter::schedule(Pending &pending, const Release &release, void (ScreenInputFilter::*check)())
{
    // This release has its check already.
    if (pending.pending && pending.release == release)
        return;
    pending.pending = true;
    pending.release = release;
    const quint64 serial = ++m_serial;
    pending.serial = serial;
    // After the delivery to every receiver of the touch: a key marks the input active
    // while the touch is delivered, a page asks for the input in the same touch.
    QTimer::singleShot(0, this, [this, &pending, serial, check] {
        if (pending.serial == serial)
            pending.pending = false;
        (this->*check)();
    });
}

void ScreenInputFilter::checkKeyboard()
{
    if (m_state.takeKeyboardHide() && m_callRoot)
        m_callRoot("hideVirtualKeyboard");
}

void ScreenInputFilter::checkNumberPad()
{
    if (m_state.takeNumberPadHide() && m_callRoot)
        m_callRoot("hideNumericKeyPad");
}

void ScreenInputFilter::injectKey(QWindow *window, int keyCode, const QString &text)
{
    if (!window)
        return;
    m_state.keyboardActive = true;
    QKeyEvent press(QEvent::KeyPress, keyCode, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(window, &press);
}

} // namespace HMI
