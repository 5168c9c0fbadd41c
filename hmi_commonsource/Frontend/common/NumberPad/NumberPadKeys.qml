import QtQuick 2.4
import QtQuick.Controls 1.4

// The number pad's keys; their own file, so that the controls they use are loaded
// only when the pad first opens.
Row {
    // Shown while the pad is open and the first column is wanted.
    readonly property bool column1Shown: numpadColumn1.visible
    spacing: 8
    Column {
        id: numpadColumn1
        objectName: "numpadColumn1"
        spacing: 8
        visible: numberPad.column1Visible
        Repeater {
            model: ["C", "+/-", "BS"]
            delegate: Button {
                width: 92
                height: 70
                text: modelData
                onClicked: numberPad.key(modelData)
            }
        }
    }
    Grid {
        columns: 3
        spacing: 8
        Repeater {
            model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "-", "0", "."]
            delegate: Button {
                objectName: "numberPadKey_" + modelData
                width: 92
                height: 70
                text: modelData
                onClicked: numberPad.key(modelData)
            }
        }
        Button {
            objectName: "numberPadBackspace"
            width: 92
            height: 70
            text: "<-"
            onClicked: numberPad.key("BS")
        }
        Button {
            objectName: "numberPadCancel"
            width: 92
            height: 70
            text: "Esc"
            onClicked: numberPad.visible = false
        }
        Button {
            objectName: "numberPadOk"
            width: 92
            height: 70
            text: "OK"
            onClicked: numberPad.accept()
        }
    }
}
