import QtQuick 2.15

// A plain message without answer: exit and OK both hide it.
Item {
    id: messageBox
    objectName: "plainMessageBox"
    property string messageDescription: ""
    // The header's caption; empty for a plain notice.
    property string messageCaption: ""

    // A press counts only once the box has been shown for 300 ms: the second tap
    // of a double tap on the key that brought it up does not answer it unseen.
    property double shownAt: 0
    function seen() { return Date.now() - shownAt >= 300 }
    onVisibleChanged: if (visible) shownAt = Date.now()
    onMessageDescriptionChanged: if (visible) shownAt = Date.now()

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

            Text {
                objectName: "messageCaption"
                anchors { left: parent.left; leftMargin: 15; right: parent.right; rightMargin: 56; verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 20
                font.bold: true
                text: messageBox.messageCaption
            }

            Image {
                objectName: "plainMessageExit"
                width: 36
                height: 36
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 10 }
                source: "qrc:/icons/IconClose.png"
                MouseArea { anchors.fill: parent; onReleased: if (messageBox.seen()) messageBox.visible = false }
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
            MouseArea { anchors.fill: parent; onReleased: if (messageBox.seen()) messageBox.visible = false }
        }
    }
}
