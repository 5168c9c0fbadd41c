import QtQuick 2.4

// The content of one calibration tab: the four group boxes, which the tab fills
// through the control data.
Item {
    id: content
    objectName: "calibrationContent"

    Row {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 8
        GroupBox1 { }
        GroupBox2 { }
        GroupBox3 { }
        GroupBox4 { }
    }
}
