#pragma once

#include <QString>

// State of the on-screen keyboard and number pad, the same in every program: QML
// reports what it shows and requests, a touch released outside the input's own
// field is checked once the touch has been handled, and the input closes only when
// nothing asked to keep it open meanwhile.
namespace HMI {

struct ScreenKeyboardState
{
    bool keyboardVisible = false;
    bool requestToShowKeyboard = false;
    bool keyboardActive = false;
    bool numberPadVisible = false;
    bool requestToShowNumberPad = false;
    bool numberPadActive = false;

    enum class Check { None, Keyboard, NumberPad };

    // A touch was released on the object of that name; says which input to check
    // once the touch has been handled.
    Check onTouchReleased(const QString &objectName);

    // The checks: true when the input is to be hidden. Each clears the request and
    // the active flag of its input.
    bool takeKeyboardHide();
    bool takeNumberPadHide();
};

} // namespace HMI
