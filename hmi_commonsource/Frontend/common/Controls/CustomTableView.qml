import QtQuick 2.4
import QtQuick.Controls 1.4

// A table over a list of objects; each column's role names a property of the rows.
TableView {
    id: customTableView
    property int fontSize: 16
    sortIndicatorVisible: false
    alternatingRowColors: true

    headerDelegate: Rectangle {
        height: 32
        color: "#d0d0d0"
        border.color: "#a0a0a0"
        Text {
            anchors.fill: parent
            anchors.leftMargin: 6
            verticalAlignment: Text.AlignVCenter
            text: styleData.value !== undefined ? styleData.value : ""
            font.pixelSize: customTableView.fontSize
            elide: Text.ElideRight
        }
    }
    rowDelegate: Rectangle {
        height: 30
        color: styleData.selected ? "#9ab8d8" : styleData.alternate ? "#f0f0f0" : "white"
    }
    itemDelegate: Text {
        anchors.leftMargin: 6
        verticalAlignment: Text.AlignVCenter
        text: styleData.value !== undefined && styleData.value !== null ? styleData.value : ""
        font.pixelSize: customTableView.fontSize
        elide: Text.ElideRight
        x: 6
    }
}
