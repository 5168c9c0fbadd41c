#include "hmi_commonsource/CommonCore/Common/screeninputfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace HMI {

ScreenInputFilter::ScreenInputFilter(RootCall callRoot, QObject *parent)
    : QObject(parent)
    , m_callRoot(std::move(callRoot))
{ }

void ScreenInputFilter::examine(QObject *watched, QEvent *event)
{
    if (!event || event->type() != QEvent::MouseButtonRelease)
        return;
    Release release;
    // A release that is no mouse event (sent by hand) counts as the same touch as
    // any other such event until the touch has been finished.
    if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event)) {
        release.timestamp = mouse->timestamp();
        release.screenPos = mouse->screenPos();
        release.button = int(mouse->button());
    }
    if (!m_touch || !(m_touch->release == release)) {
        auto touch = std::make_shared<Touch>();
        touch->release = release;
        m_touch = touch;
        // After the delivery to every receiver of the touch: a key marks the input
        // active while the touch is delivered, a page asks for the input in the
        // same touch.
        QTimer::singleShot(0, this, [this, touch] {
            if (m_touch == touch)
                m_touch.reset();
            finishTouch(*touch);
        });
    }
    switch (m_state.onTouchReleased(watched ? watched->objectName() : QString())) {
    case ScreenKeyboardState::Check::Keyboard:
        m_touch->keyboard = true;
        break;
    case ScreenKeyboardState::Check::NumberPad:
        m_touch->numberPad = true;
        break;
    case ScreenKeyboardState::Check::None:
        break;
    }
}

void ScreenInputFilter::finishTouch(const Touch &touch)
{
    if (touch.keyboard) {
        checkKeyboard();
    } else {
        m_state.requestToShowKeyboard = false;
        m_state.keyboardActive = false;
    }
    if (touch.numberPad) {
        checkNumberPad();
    } else {
        m_state.requestToShowNumberPad = false;
        m_state.numberPadActive = false;
    }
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
