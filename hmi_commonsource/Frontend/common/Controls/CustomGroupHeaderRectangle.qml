import QtQuick 2.4

// A framed group of controls under a header bar with its text. Children go below
// the header.
Rectangle {
    id: group
    property string headerText: ""
    property int fontSize: 16
    default property alias content: body.data

    width: 300
    height: 120
    color: "#f4f4f4"
    border.color: "#808080"

    Rectangle {
        id: header
        objectName: "groupHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
        height: 30
        color: "#505050"
        Text {
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.pixelSize: group.fontSize
            font.bold: true
            elide: Text.ElideRight
            text: group.headerText
        }
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 6 }
    }
}
