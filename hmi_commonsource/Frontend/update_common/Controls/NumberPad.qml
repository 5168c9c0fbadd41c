import QtQuick 2.15

// The number pad. Its own input field is "numberPadTextInput"; the first column of
// keys shows while "numpadcolumn1.Visible" is not false.
Rectangle {
    id: numberPad
    objectName: "numberPad"
    property alias value: numberPadTextInput.text
    signal accepted(string value)

    width: 330
    height: 380
    color: "#303030"
    border.color: "white"
    border.width: 2

    onVisibleChanged: backend.setNumberPadVisibleState(visible)

    // Every touch inside the frame belongs to the pad: one between the keys or on the
    // border reaches nothing beneath it and keeps the pad open.
    MouseArea {
        objectName: "numberPadFrame"
        anchors.fill: parent
        onPressed: backend.setNumberPadActive(true)
        onReleased: backend.setNumberPadActive(true)
    }

    function flag(key, fallback) {
        var v = homeScreenControlData[key]
        return v === undefined ? fallback : v
    }
    function type(text) {
        backend.setNumberPadActive(true)
        numberPadTextInput.text += text
    }

    TextInput {
        id: numberPadTextInput
        objectName: "numberPadTextInput"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: 40
        color: "white"
        font.pixelSize: 24
        horizontalAlignment: TextInput.AlignRight
    }

    Row {
        anchors { top: numberPadTextInput.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        spacing: 6

        Column {
            id: numpadcolumn1
            spacing: 6
            visible: numberPad.flag("numpadcolumn1.Visible", true)
            KeyButton { label: "+"; onActivated: numberPad.type("+") }
            KeyButton { label: "-"; onActivated: numberPad.type("-") }
            KeyButton { label: "*"; onActivated: numberPad.type("*") }
            KeyButton { label: "/"; onActivated: numberPad.type("/") }
        }

        Grid {
            columns: 3
            spacing: 6
            Repeater {
                model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "\u232b"]
                KeyButton {
                    label: modelData
                    onActivated: {
                        if (modelData === "\u232b") {
                            backend.setNumberPadActive(true)
                            numberPadTextInput.text = numberPadTextInput.text.slice(0, -1)
                        } else {
                            numberPad.type(modelData)
                        }
                    }
                }
            }
        }
    }

    KeyButton {
        label: "OK"
        width: 120
        anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
        onActivated: { numberPad.accepted(backend.convertToNumericKeypadFormat(numberPadTextInput.text)); numberPad.visible = false }
    }
}
