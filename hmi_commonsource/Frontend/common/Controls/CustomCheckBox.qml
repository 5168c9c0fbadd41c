import QtQuick 2.4

// A check box with its text. A click toggles checked and then signals clicked.
Item {
    id: customCheckBox
    property string text: ""
    property bool checked: false
    property int fontSize: 16

    signal clicked()

    width: 180
    height: 40

    Rectangle {
        id: box
        width: 30
        height: 30
        anchors.verticalCenter: parent.verticalCenter
        border.color: "#505050"
        color: customCheckBox.enabled ? "white" : "#c8c8c8"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 6
            color: "#2a6fb0"
            visible: customCheckBox.checked
        }
    }
    Text {
        anchors.left: box.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: customCheckBox.text
        font.pixelSize: customCheckBox.fontSize
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: customCheckBox.enabled
        onClicked: {
            customCheckBox.checked = !customCheckBox.checked
            customCheckBox.clicked()
        }
    }
}
