import QtQuick 2.4

// A line of status text on a coloured background.
Rectangle {
    id: statusLabel
    property string statusText: ""
    property color textColor: "black"
    property int horizontalAlignment: Text.AlignLeft
    property int fontSize: 16
    property bool fontBold: false

    height: 36
    color: "transparent"

    Text {
        objectName: "statusText"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: statusLabel.horizontalAlignment
        text: statusLabel.statusText
        color: statusLabel.textColor
        font.pixelSize: statusLabel.fontSize
        font.bold: statusLabel.fontBold
        elide: Text.ElideRight
    }
}
