import QtQuick 2.4
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A tree of one model, row by row. branchIcons names the pictures of an expanded and
// a collapsed group row and of their background; rowHeight is the height of every
// row. expand, collapse and isExpanded take the model index of a row.
TreeView {
    id: customTreeView
    property int rowHeight: 40
    property var branchIcons: []

    headerVisible: false
    frameVisible: false
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    backgroundVisible: false
    alternatingRowColors: false

    rowDelegate: Rectangle {
        height: customTreeView.rowHeight
        color: "black"
    }

    style: TreeViewStyle {
        indentation: 0
        branchDelegate: Item {
            width: customTreeView.branchIcons.length > 0 ? customTreeView.rowHeight : 0
            height: customTreeView.rowHeight
            Image {
                anchors.fill: parent
                source: customTreeView.branchIcons[2] || ""
            }
            Image {
                anchors.fill: parent
                anchors.margins: 6
                fillMode: Image.PreserveAspectFit
                source: (styleData.isExpanded ? customTreeView.branchIcons[0] : customTreeView.branchIcons[1]) || ""
            }
        }
    }
}
