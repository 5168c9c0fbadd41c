import QtQuick 2.4

// A selection list: the header shows the current entry; a touch opens the entries
// below it. Choosing an entry sets currentIndex and closes the list.
Item {
    id: customComboBox
    property var dataList: []
    property int currentIndex: -1
    property int maxPopupHeight: 300
    property int headerHeight: 40
    property int fontSize: 16
    readonly property bool expanded: dropDown.visible
    readonly property string currentText: currentIndex >= 0 && dataList && currentIndex < dataList.length
                                          ? String(dataList[currentIndex]) : ""

    signal dropDownExpanded()
    signal dropDownCollapsed()

    function collapseDropDown() {
        if (!dropDown.visible)
            return
        dropDown.visible = false
        dropDownCollapsed()
    }
    function expandDropDown() {
        if (dropDown.visible)
            return
        dropDown.visible = true
        dropDownExpanded()
    }

    width: 200
    height: headerHeight
    onEnabledChanged: if (!enabled) collapseDropDown()

    Rectangle {
        id: header
        anchors.fill: parent
        border.color: "#505050"
        color: customComboBox.enabled ? "white" : "#c8c8c8"
        Text {
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            text: customComboBox.currentText
            font.pixelSize: customComboBox.fontSize
        }
        MouseArea {
            anchors.fill: parent
            enabled: customComboBox.enabled
            onClicked: dropDown.visible ? customComboBox.collapseDropDown() : customComboBox.expandDropDown()
        }
    }

    Rectangle {
        id: dropDown
        objectName: "dropDown"
        visible: false
        anchors.top: header.bottom
        width: parent.width
        height: Math.min(customComboBox.maxPopupHeight,
                         (customComboBox.dataList ? customComboBox.dataList.length : 0) * customComboBox.headerHeight)
        border.color: "#505050"
        clip: true
        ListView {
            anchors.fill: parent
            model: customComboBox.dataList
            delegate: Rectangle {
                width: dropDown.width
                height: customComboBox.headerHeight
                color: index === customComboBox.currentIndex ? "#9ab8d8" : "white"
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font.pixelSize: customComboBox.fontSize
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        customComboBox.currentIndex = index
                        customComboBox.collapseDropDown()
                    }
                }
            }
        }
    }
}
