import QtQuick 2.15

// One button of the message box; an empty label hides it.
Rectangle {
    id: button
    property string label: ""
    signal activated()

    width: 120
    height: 50
    color: area.pressed ? "#808080" : "#a0a0a0"
    visible: label !== ""
    enabled: label !== ""

    Text {
        anchors.centerIn: parent
        color: "black"
        font.pixelSize: 18
        text: button.label
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onReleased: if (containsMouse || containsPress) button.activated()
    }
}
