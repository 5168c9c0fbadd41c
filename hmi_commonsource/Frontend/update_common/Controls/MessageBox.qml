import QtQuick 2.15

// A plain message without answer: exit and OK both hide it.
Item {
    id: messageBox
    objectName: "plainMessageBox"
    property string messageDescription: ""

    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 533
        height: 290
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }

            Image {
                objectName: "plainMessageExit"
                width: 36
                height: 36
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 10 }
                source: "qrc:/icons/IconClose.png"
                MouseArea { anchors.fill: parent; onReleased: messageBox.visible = false }
            }
        }

        Text {
            objectName: "messageDescription"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: okButton.top; margins: 10 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "white"
            font.pixelSize: 18
            text: messageBox.messageDescription
        }

        Rectangle {
            id: okButton
            objectName: "plainMessageOk"
            width: 120
            height: 50
            color: "#a0a0a0"
            anchors { right: parent.right; rightMargin: 10; bottom: parent.bottom; bottomMargin: 10 }
            Image { anchors.centerIn: parent; source: "qrc:/icons/IconOk.png" }
            MouseArea { anchors.fill: parent; onReleased: messageBox.visible = false }
        }
    }
}
