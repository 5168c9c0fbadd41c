import QtQuick 2.4

// The help list of the station pages: one column, the header "Help" over the rows'
// "message".
Rectangle {
    id: list
    property var rows: []

    color: "white"
    border.color: "#505050"

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
        height: 36
        color: "#d0d0d0"
        Text {
            anchors { fill: parent; leftMargin: 8 }
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 16
            font.bold: true
            text: qsTr("Help")
        }
    }
    ListView {
        objectName: "helpRows"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 4 }
        clip: true
        model: list.rows
        delegate: Text {
            width: ListView.view ? ListView.view.width : 0
            wrapMode: Text.WordWrap
            font.pixelSize: 14
            text: modelData && modelData.message !== undefined ? String(modelData.message) : ""
        }
    }
}
