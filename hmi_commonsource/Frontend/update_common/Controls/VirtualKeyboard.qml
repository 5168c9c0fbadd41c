import QtQuick 2.15

// The on-screen keyboard. Its keys type into the focused field of the main window
// through backend.simulateKeyEvents; its own input field is "VarInNewValueText".
Rectangle {
    id: keyboard
    objectName: "virtualKeyboard"
    property bool shifted: false
    property alias inputText: input.text
    // A password typed here shows as dots like in its own field.
    property alias echoMode: input.echoMode

    width: 800
    height: 330
    color: "#303030"
    border.color: "white"
    border.width: 2

    onVisibleChanged: backend.setKeyboardVisibleState(visible)

    readonly property var rows: [
        ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"],
        ["q", "w", "e", "r", "t", "z", "u", "i", "o", "p"],
        ["a", "s", "d", "f", "g", "h", "j", "k", "l", "-"],
        ["y", "x", "c", "v", "b", "n", "m", ",", ".", "_"]
    ]

    TextInput {
        id: input
        objectName: "VarInNewValueText"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: 40
        color: "white"
        font.pixelSize: 24
        focus: keyboard.visible
    }

    Column {
        anchors { top: input.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        spacing: 6

        Repeater {
            model: keyboard.rows
            Row {
                spacing: 6
                Repeater {
                    model: modelData
                    KeyButton {
                        label: keyboard.shifted ? modelData.toUpperCase() : modelData
                        onActivated: backend.simulateKeyEvents(label.charCodeAt(0), label)
                    }
                }
            }
        }

        Row {
            spacing: 6
            KeyButton { label: "\u21e7"; width: 120; onActivated: { backend.setKeyBoardActive(true); keyboard.shifted = !keyboard.shifted } }
            KeyButton { label: " "; width: 354; onActivated: backend.simulateKeyEvents(Qt.Key_Space, " ") }
            KeyButton { label: "\u232b"; width: 120; onActivated: backend.simulateKeyEvents(Qt.Key_Backspace, "") }
            KeyButton { label: "\u21b5"; width: 120; onActivated: backend.simulateKeyEvents(Qt.Key_Return, "") }
        }
    }
}
