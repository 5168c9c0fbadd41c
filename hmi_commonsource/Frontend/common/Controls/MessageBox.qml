import QtQuick 2.4

// The plain message panel of the machine HMI: a text and an OK button; OK and the
// close symbol hide it.
Item {
    id: messageBox
    objectName: "plainMessageBox"
    property string messageDescription: ""
    property string title: ""

    function show(message) {
        messageDescription = message
        visible = true
        shownAt = Date.now()
    }
    // A press counts only once the box has been shown for 300 ms: the second tap
    // of a double tap on the key that brought it up does not answer it unseen.
    property double shownAt: 0
    function seen() { return Date.now() - shownAt >= 300 }
    onVisibleChanged: if (visible) shownAt = Date.now()

    // Keeps touches from reaching the page below.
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
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }

            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 20
                text: messageBox.title
            }

            Rectangle {
                objectName: "plainMessageExit"
                width: 40
                height: 40
                radius: 4
                color: "#606060"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text { anchors.centerIn: parent; text: "X"; color: "white"; font.pixelSize: 22; font.bold: true }
                MouseArea { anchors.fill: parent; onReleased: if (messageBox.seen()) messageBox.visible = false }
            }
        }

        Text {
            objectName: "messageDescription"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: okButton.top; margins: 12 }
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
            radius: 4
            color: "#a0a0a0"
            anchors { right: parent.right; rightMargin: 12; bottom: parent.bottom; bottomMargin: 12 }
            Text { anchors.centerIn: parent; text: qsTr("OK"); font.pixelSize: 20; font.bold: true }
            MouseArea { anchors.fill: parent; onReleased: if (messageBox.seen()) messageBox.visible = false }
        }
    }
}
