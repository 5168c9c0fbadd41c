import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1280
    height: 800
    visible: true
    title: "Vorla"
    color: "#202020"

    Text {
        anchors.centerIn: parent
        color: "white"
        text: "Vorla"
        font.pixelSize: 32
    }
}
