import QtQuick 2.15
import QtQuick.Window 2.15
import "KeyTable.js" as KeyTable

// The on-screen keyboard. Its keys type into the focused field of the main window
// through backend.simulateKeyEvents; its own input field is "VarInNewValueText".
// A text field of the window that takes the focus (a touch on it) opens the
// keyboard: the keyboard's own line then holds the field's text (as dots for a
// password field), takes the keys and hands every change on to the field; Enter
// closes the keyboard and accepts the field.
Rectangle {
    id: keyboard
    objectName: "virtualKeyboard"
    property bool shifted: false
    // The symbols layer replaces the letter rows.
    property bool symbols: false
    property alias inputText: input.text
    // A password typed here shows as dots like in its own field.
    property alias echoMode: input.echoMode
    // The page's field the keyboard types into; null: none.
    property var field: null

    width: 800
    height: keyColumn.y + keyColumn.height + 10
    color: "#303030"
    border.color: "white"
    border.width: 2

    // Every touch inside the frame belongs to the keyboard: one between the keys or
    // on the border reaches nothing beneath it and keeps the keyboard open.
    MouseArea {
        objectName: "virtualKeyboardFrame"
        anchors.fill: parent
        onPressed: backend.setKeyBoardActive(true)
        onReleased: backend.setKeyBoardActive(true)
    }

    onVisibleChanged: {
        backend.setKeyboardVisibleState(visible)
        if (!visible)
            field = null
    }

    // Opens the keyboard for the field: the touch that asked for it keeps it open.
    function typeInto(target) {
        field = null
        echoMode = target.echoMode !== undefined ? target.echoMode : TextInput.Normal
        inputText = target.text
        field = target
        backend.setRequestToShowKeyboard(true)
        visible = true
        input.forceActiveFocus()
    }
    // An editable text field of the pages (not the keyboard's line nor the number pad's).
    function typesHere(item) {
        return item !== null && item !== undefined && item !== input && item.readOnly === false
               && item.cursorPosition !== undefined && item.objectName !== "numberPadTextInput"
    }
    Connections {
        target: keyboard.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            var item = keyboard.Window.window.activeFocusItem
            if (keyboard.typesHere(item))
                keyboard.typeInto(item)
        }
    }

    readonly property var letterRows: [
        ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"],
        ["q", "w", "e", "r", "t", "z", "u", "i", "o", "p"],
        ["a", "s", "d", "f", "g", "h", "j", "k", "l", "-"],
        ["y", "x", "c", "v", "b", "n", "m", ",", ".", "_"]
    ]
    readonly property var symbolRows: KeyTable.symbolRows.map(function(row) { return row.split("") })
    readonly property var rows: symbols ? symbolRows : letterRows

    TextInput {
        id: input
        objectName: "VarInNewValueText"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: 40
        color: "white"
        font.pixelSize: 24
        focus: keyboard.visible
        onTextChanged: if (keyboard.field) keyboard.field.text = text
        onAccepted: {
            var target = keyboard.field
            keyboard.visible = false
            if (target && typeof target.accepted === "function")
                target.accepted()
        }
    }

    Column {
        id: keyColumn
        anchors { top: input.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        spacing: 6

        Repeater {
            model: keyboard.rows
            Row {
                spacing: 6
                Repeater {
                    model: modelData
                    KeyButton {
                        objectName: "key_" + modelData
                        label: keyboard.shifted && !keyboard.symbols ? modelData.toUpperCase() : modelData
                        onActivated: backend.simulateKeyEvents(label.charCodeAt(0), label)
                    }
                }
            }
        }

        Row {
            spacing: 6
            KeyButton { objectName: "key_shift"; label: "\u21e7"; width: 120; onActivated: { backend.setKeyBoardActive(true); keyboard.shifted = !keyboard.shifted } }
            KeyButton { objectName: "key_symbols"; label: keyboard.symbols ? "abc" : "#+="; width: 100; onActivated: { backend.setKeyBoardActive(true); keyboard.symbols = !keyboard.symbols } } // not translated: the layer keys read as on every keyboard
            KeyButton { objectName: "key_space"; label: " "; width: 248; onActivated: backend.simulateKeyEvents(Qt.Key_Space, " ") }
            KeyButton { objectName: "key_backspace"; label: "\u232b"; width: 120; onActivated: backend.simulateKeyEvents(Qt.Key_Backspace, "") }
            KeyButton { objectName: "key_enter"; label: "\u21b5"; width: 120; onActivated: backend.simulateKeyEvents(Qt.Key_Return, "") }
        }
    }
}
