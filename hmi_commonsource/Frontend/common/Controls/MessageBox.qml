import QtQuick 2.4

// A plain message panel: the text and an OK button that hides it. It covers the
// page below while it is shown.
Item {
    id: messageBox
    objectName: "plainMessageBox"
    anchors.fill: parent
    visible: false
    property string messageDescription: ""

    function show(text) {
        messageDescription = text
        visible = true
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 533
        height: 290
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Text {
            objectName: "plainMessageText"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: okButton.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "white"
            font.pixelSize: 20
            text: messageBox.messageDescription
        }

        Rectangle {
            id: okButton
            objectName: "plainMessageOk"
            width: 120
            height: 50
            color: okArea.pressed ? "#808080" : "#a0a0a0"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
            Text { anchors.centerIn: parent; text: "OK"; font.pixelSize: 20 }
            MouseArea { id: okArea; anchors.fill: parent; onClicked: messageBox.visible = false }
        }
    }
}
