import QtQuick 2.15
import QtQuick.Controls 2.15

// A running task: its text and, when asked for, a progress bar of five units.
Item {
    id: taskStatus
    objectName: "taskStatusScreen"
    property string message: ""
    property bool showProgressBar: false
    property int progress: 0

    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 533
        height: 200
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Text {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top; margins: 10 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "white"
            font.pixelSize: 18
            text: taskStatus.message
        }

        ProgressBar {
            id: bar
            objectName: "taskProgress"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
            from: 0
            to: 5
            value: taskStatus.progress
            visible: taskStatus.showProgressBar
        }
    }
}
