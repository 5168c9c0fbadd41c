import QtQuick 2.4

Rectangle {
    id: placeholderPanel
    objectName: "placeholderPanel"
    z: 5
    visible: false
    anchors.centerIn: parent
    width: 500
    height: 220
    color: "#404040"
    border.color: "white"
    border.width: 4

    // The name and the close key, made when the panel is first shown.
    onVisibleChanged: if (visible) placeholderContent.active = true
    Loader {
        id: placeholderContent
        anchors.fill: parent
        active: false
        source: "PlaceholderContent.qml"
    }
}
