import QtQuick 2.15
import QtQuick.Controls 2.15

// A name typed on the on-screen keyboard: a title line, a labelled input, OK (for a
// non-empty input) and an exit button. The rename and new-folder pages build on it.
Item {
    id: dialog

    property string title: ""
    property string label: ""
    property alias text: nameInput.text
    property string inputName: "nameInput"
    property string okName: "nameOk"
    property string exitName: "nameExit"

    signal accepted(string name)
    signal closed()
    signal keyboardRequested()
    signal keyboardHideRequested()

    function accept() {
        if (nameInput.text === "")
            return
        keyboardHideRequested()
        visible = false
        accepted(nameInput.text)
    }
    function close() {
        keyboardHideRequested()
        visible = false
        closed()
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 640
        height: 260
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }

            Text {
                objectName: "dialogTitle"
                anchors { left: parent.left; leftMargin: 10; right: exitButton.left; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 20
                elide: Text.ElideMiddle
                text: dialog.title
            }
            Image {
                id: exitButton
                objectName: dialog.exitName
                width: 36
                height: 36
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 10 }
                source: "qrc:/icons/IconClose.png"
                MouseArea { anchors.fill: parent; onReleased: dialog.close() }
            }
        }

        Text {
            id: inputLabel
            objectName: "dialogLabel"
            anchors { left: parent.left; top: header.bottom; margins: 12 }
            color: "white"
            font.pixelSize: 18
            text: dialog.label
        }

        TextField {
            id: nameInput
            objectName: dialog.inputName
            anchors { left: parent.left; right: parent.right; top: inputLabel.bottom; margins: 12 }
            font.pixelSize: 20
            onPressed: dialog.keyboardRequested()
            onAccepted: dialog.accept()
        }

        Button {
            objectName: dialog.okName
            width: 120
            height: 50
            anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
            enabled: nameInput.text !== ""
            icon.source: "qrc:/icons/IconOk.png"
            onClicked: dialog.accept()
        }
    }
}
