import QtQuick 2.4
import QtQuick.Controls 1.4

// The placeholder panel's name and close key.
Item {
    Text {
        objectName: "placeholderName"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 22
        text: homeRoot.placeholderName
    }
    Button {
        objectName: "placeholderClose"
        anchors { right: parent.right; top: parent.top; margins: 10 }
        text: "X"
        onClicked: homeRoot.resetActiveScreen()
    }
}
