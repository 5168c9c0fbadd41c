import QtQuick 2.4
import QtQuick.Window 2.2
import "KeyTable.js" as KeyTable

Rectangle {
    id: screenKeyboard
    objectName: "screenKeyboard"
    z: 50
    visible: false
    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    height: 300
    color: "#303030"

    // An editable text input that the screen keyboard types into: not the number
    // pad's own input, nor one inside an item that opens the pad itself
    // ("numericEntry").
    function typesWithKeyboard(item) {
        if (!item || item.readOnly !== false || item.cursorPosition === undefined
                || item.objectName === "numberPadTextInput")
            return false
        for (var up = item; up; up = up.parent)
            if (up.numericEntry === true)
                return false
        return true
    }
    // A text field that takes the focus (a touch on it) opens the screen keyboard.
    Connections {
        target: screenKeyboard.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            var window = screenKeyboard.Window.window
            if (window && screenKeyboard.typesWithKeyboard(window.activeFocusItem))
                homeRoot.showVirtualKeyboard()
        }
    }
    // The keyboard's close key: what was typed into a value field is taken as Enter
    // takes it, then the keyboard closes. The log-on fields keep Enter as their only
    // way to log on.
    function close() {
        var window = screenKeyboard.Window.window
        var focused = window ? window.activeFocusItem : null
        if (focused && focused.objectName === "VarInNewValueText" && typesWithKeyboard(focused)
                && typeof backend !== "undefined" && backend)
            backend.simulateKeyEvents(Qt.Key_Return, "\r")
        homeRoot.hideVirtualKeyboard()
    }

    onVisibleChanged: {
        if (visible)
            screenKeyboardKeys.active = true
        else
            shift = 0
        if (typeof backend !== "undefined" && backend)
            backend.setKeyboardVisibleState(visible)
    }
    // Shift: 0 off, 1 for the next letter, 2 locked (a second touch locks it, a
    // third releases it). The symbols layer replaces the letter rows.
    property int shift: 0
    property bool symbols: false
    readonly property var letterRows: ["1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm.-_"]
    function typeCharacter(character) {
        var shown = shift > 0 && !symbols ? character.toUpperCase() : character
        press(KeyTable.keyCode(character), shown)
        if (shift === 1)
            shift = 0
    }

    // Every touch inside the keyboard belongs to it: one between the keys or on
    // its edge reaches nothing beneath it and keeps the keyboard open.
    MouseArea {
        objectName: "screenKeyboardFrame"
        anchors.fill: parent
        onPressed: screenKeyboard.markActive()
        onReleased: screenKeyboard.markActive()
    }
    function markActive() {
        if (typeof backend !== "undefined" && backend)
            backend.setKeyBoardActive(true)
    }

    function press(code, text) {
        if (typeof backend === "undefined" || !backend)
            return
        backend.setKeyBoardActive(true)
        backend.simulateKeyEvents(code, text)
    }

    // The keys, made when the keyboard first shows.
    Loader {
        id: screenKeyboardKeys
        anchors { fill: parent; margins: 8 }
        active: false
        sourceComponent: Component {
            Column {
                spacing: 6
                Repeater {
                    // The last row's punctuation types addresses, paths and names;
                    // the symbols layer the rest.
                    model: screenKeyboard.symbols ? KeyTable.symbolRows : screenKeyboard.letterRows
                    delegate: Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        property string keys: modelData
                        Repeater {
                            model: keys.length
                            delegate: Rectangle {
                                objectName: "key_" + keys.charAt(index)
                                width: 80
                                height: 52
                                radius: 4
                                color: "#d0d0d0"
                                Text {
                                    anchors.centerIn: parent
                                    font.pixelSize: 22
                                    text: screenKeyboard.shift > 0 && !screenKeyboard.symbols ? keys.charAt(index).toUpperCase()
                                                                                             : keys.charAt(index)
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: screenKeyboard.typeCharacter(keys.charAt(index))
                                }
                            }
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Repeater {
                        model: [
                            { "name": "key_shift", "label": "\u21e7", "code": -2, "text": "", "width": 80 },
                            { "name": "key_symbols", "label": "", "code": -3, "text": "", "width": 80 },
                            { "name": "key_backspace", "label": "<-", "code": Qt.Key_Backspace, "text": "", "width": 140 },
                            { "name": "key_space", "label": " ", "code": Qt.Key_Space, "text": " ", "width": 260 },
                            { "name": "key_enter", "label": "Enter", "code": Qt.Key_Return, "text": "\r", "width": 140 },
                            { "name": "key_close", "label": "X", "code": -1, "text": "", "width": 80 }
                        ]
                        delegate: Rectangle {
                            objectName: modelData.name
                            width: modelData.width
                            height: 52
                            radius: 4
                            // The shift key shows its state: held for one letter, locked.
                            color: modelData.code === -2 && screenKeyboard.shift === 2 ? "#f0c040"
                                   : modelData.code === -2 && screenKeyboard.shift === 1 ? "#e0e0a0" : "#b0b0b0"
                            Text {
                                anchors.centerIn: parent
                                font.pixelSize: 20
                                text: modelData.code === -3 ? (screenKeyboard.symbols ? "abc" : "#+=") : modelData.label
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (modelData.code === -1) {
                                        homeRoot.closeVirtualKeyboard()
                                    } else if (modelData.code === -2) {
                                        screenKeyboard.markActive()
                                        screenKeyboard.shift = (screenKeyboard.shift + 1) % 3
                                    } else if (modelData.code === -3) {
                                        screenKeyboard.markActive()
                                        screenKeyboard.symbols = !screenKeyboard.symbols
                                    } else {
                                        screenKeyboard.press(modelData.code, modelData.text)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
