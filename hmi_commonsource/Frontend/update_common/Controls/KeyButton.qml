import QtQuick 2.15

// A key of the on-screen keyboard or the number pad.
Rectangle {
    id: key
    property string label: ""
    signal activated()

    width: 70
    height: 50
    radius: 4
    color: area.pressed ? "#808080" : "#a0a0a0"

    Text {
        anchors.centerIn: parent
        font.pixelSize: 22
        text: key.label
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onReleased: key.activated()
    }
}
