/*
 * Picks, from the name of the touched object, which input needs a check, and later answers that
 * check from flags set in between; the answer consumes them, so a request or key press holds its
 * input open for one check only.
 */
#include "hmi_commonsource/CommonCore/Common/screenkeyboardstate.h"

namespace HMI {

ScreenKeyboardState::Check ScreenKeyboardState::onTouchReleased(const QString &objectName)
{
    // With both inputs visible the keyboard wins and the number pad is not looked at.
    if (keyboardVisible) {
        if (objectName == QLatin1String("VarInNewValueText")) {
            keyboardActive = true;
            return Check::None;
        }
        return Check::Keyboard;
    }
    if (numberPadVisible) {
        if (objectName == QLatin1String("numberPadTextInput")) {
            requestToShowNumberPad = false;
            numberPadActive = false;
            return Check::None;
        }
        return Check::NumberPad;
    }
    return Check::None;
}

bool ScreenKeyboardState::takeKeyboardHide()
{
    const bool hide = !requestToShowKeyboard && !keyboardActive;
    requestToShowKeyboard = false;
    keyboardActive = false;
    return hide;
}

bool ScreenKeyboardState::takeNumberPadHide()
{
    const bool hide = !requestToShowNumberPad && !numberPadActive;
    requestToShowNumberPad = false;
    numberPadActive = false;
    return hide;
}

} // namespace HMI
