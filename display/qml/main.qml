import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1024
    height: 768
    visible: true
    title: "Dorvin"
    color: "#202020"

    Text {
        anchors.centerIn: parent
        color: "white"
        text: "Dorvin"
        font.pixelSize: 32
    }
}
