import QtQuick 2.4

// The waiting panel of the machine HMI: a text above every page while a task runs;
// touches do not reach the pages below until it is hidden.
Item {
    id: taskStatus
    objectName: "taskStatusScreen"
    property string statusText: ""

    function show(text) {
        statusText = text
        visible = true
    }

    function hide() {
        visible = false
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.4
    }

    Rectangle {
        width: 533
        height: 220
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Text {
            objectName: "taskStatusText"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: busy.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "white"
            font.pixelSize: 22
            text: taskStatus.statusText
        }

        // A bar running back and forth while the panel is shown.
        Rectangle {
            id: busy
            height: 12
            color: "#202020"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }

            Rectangle {
                id: runner
                width: parent.width / 4
                height: parent.height
                color: "#64B928"
                SequentialAnimation on x {
                    running: taskStatus.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: busy.width - runner.width; duration: 900 }
                    NumberAnimation { from: busy.width - runner.width; to: 0; duration: 900 }
                }
            }
        }
    }
}
