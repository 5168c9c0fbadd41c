import QtQuick 2.4

// A square picture key of the station pages (close, help).
Rectangle {
    id: button
    property url source: ""
    signal clicked()

    width: 70
    height: 70
    radius: 4
    color: mouse.pressed ? "#a0a0a0" : "#d0d0d0"
    border.color: "#505050"

    Image {
        anchors.fill: parent
        anchors.margins: 8
        fillMode: Image.PreserveAspectFit
        source: button.source
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
