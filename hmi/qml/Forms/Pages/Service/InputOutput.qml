import QtQuick 2.4
import QtQuick.Controls 1.4
import InputOutputEnums 4.0
import UserGroupLevelEnum 4.0
import VorlaControls 1.0
import "../../../StyleSheet/"

// The I/O monitor: one tab per I/O list file, the rows of the chosen file as a tree
// with their live states, and manual mode, in which outputs and analog inputs may be
// set. The rows come from inputOutputReader; live values from "plcData" (names
// beginning "Ch1.") or "backendData".
BaseScreen {
    id: ioRoot
    objectName: "inputOutputScreen"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    property int currentTab: -1
    property var tabNames: []

    function readerPresent() {
        return typeof inputOutputReader !== "undefined" && inputOutputReader !== null
    }
    function readerValue(key, fallback) {
        if (typeof inputOutputReaderData === "undefined" || !inputOutputReaderData)
            return fallback
        var value = inputOutputReaderData[key]
        return value === undefined || value === null ? fallback : value
    }
    function manualOn() {
        return readerValue("manual", false) === true
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
               ? userManagementBackend.currentUserGroupLevel : UserLevel.NotSet
    }
    function displaySize() {
        return typeof homeRoot !== "undefined" && homeRoot && homeRoot.currentDisplaySize !== undefined
               ? homeRoot.currentDisplaySize : 10
    }
    // The live value of a variable: PLC variables from "plcData", others from
    // "backendData"; undefined when the map has none.
    function valueOf(name) {
        if (!name)
            return undefined
        if (name.indexOf("Ch1.") === 0)
            return typeof plcData !== "undefined" && plcData ? plcData[name] : undefined
        return typeof backendData !== "undefined" && backendData ? backendData[name] : undefined
    }
    function bitsSet(value, mask) {
        return value !== undefined && value !== null && value !== "" && (Number(value) & mask) !== 0
    }
    // An output box: NotSet rows while manual mode is off, other rows in manual mode
    // for an operator of at least the row's level.
    function outputEnabled(permission) {
        if (permission === UserLevel.NotSet)
            return !manualOn()
        return manualOn() && userLevel() >= permission
    }
    function analogInEnabled(permission) {
        return manualOn() && userLevel() >= permission
    }

    function show() {
        if (!readerPresent())
            return
        inputOutputReader.initialize()
        var count = inputOutputReader.tabCount()
        tabBar.width = count * Style.tabWidth
        ioTree.model = inputOutputReader
        tabRepeater.model = count
        currentTab = -1
        tabNames = inputOutputReader.getTabs()
        currentTab = 0
    }

    function manualClicked() {
        if (userLevel() >= UserLevel.Technician || manualOn()) {
            if (readerPresent())
                inputOutputReader.setToManual()
        } else {
            homeRoot.showLogonScreen()
        }
    }

    onVisibleChanged: {
        if (visible)
            show()
    }

    onCurrentTabChanged: {
        if (currentTab === -1 || !visible || !readerPresent())
            return
        var headers = inputOutputReader.getAllHeaders()
        if (!headers)
            return
        var flags = []
        for (var i = 0; i < headers.length; ++i)
            flags.push(ioTree.isExpanded(headers[i]))
        inputOutputReader.onFileChangeClicked(currentTab, ioTree, flags)
    }

    // The tabs, scrolled sideways when wider than the page.
    Flickable {
        id: tabFlick
        objectName: "tabFlick"
        anchors { left: parent.left; right: navigation.left; top: parent.top; margins: 4 }
        height: 60
        contentWidth: tabBar.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: tabBar
            objectName: "tabBar"
            height: parent.height
            Repeater {
                id: tabRepeater
                model: 0
                delegate: Item {
                    objectName: "tab" + index
                    readonly property bool selected: index === ioRoot.currentTab
                    readonly property string title: ioRoot.tabNames[index] !== undefined ? ioRoot.tabNames[index] : ""
                    width: Style.tabWidth
                    height: tabBar.height
                    // The tab's picture is a strip along its lower edge, below the title.
                    Image {
                        objectName: "tabPicture"
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 8
                        source: parent.selected ? "qrc:/icons/Image_FKeyBackground.png"
                                                : "qrc:/icons/ImageButtonBackground.png"
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabTitle.bottom }
                        color: parent.selected ? "#3060a0" : "#d0d0d0"
                        border.color: "#505050"
                    }
                    Text {
                        id: tabTitle
                        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
                        anchors.margins: 4
                        anchors.bottomMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        font.pixelSize: 16
                        color: parent.selected ? Style.selectedTextColor : Style.tabTextColor
                        text: parent.title
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: ioRoot.currentTab = index
                    }
                }
            }
        }
    }

    CustomTreeView {
        id: ioTree
        objectName: "ioTree"
        anchors { left: parent.left; right: navigation.left; top: tabFlick.bottom; bottom: menuBar.top; margins: 4 }
        rowHeight: Number(ioRoot.readerValue("rowHeight", Style.rowHeight)) || Style.rowHeight
        branchIcons: ["qrc:/icons/IconUp.png", "qrc:/icons/IconDown.png",
                      "qrc:/icons/ImageMenuKeyButtonHintergrund.png"]

        TableViewColumn {
            role: "display"
            width: ioTree.viewport ? ioTree.viewport.width - ioTree.rowHeight : 600
        }

        itemDelegate: Item {
            id: rowItem
            // Filled through setUpItem.
            property int type: InOutTypeEnums.Empty
            property color defaultColor: "transparent"
            property color onColor: "transparent"
            property string designator: ""
            property string description: ""
            property string vwItem: ""
            property double plcMask: 0
            property int permission: UserLevel.NotSet
            property bool isbold: false
            property bool isTemperature: false
            property int precision: 0

            readonly property var rowIndex: styleData.index
            readonly property var value: ioRoot.valueOf(vwItem)
            readonly property bool isOn: vwItem !== "" && ioRoot.bitsSet(value, plcMask)
            readonly property bool isHeader: type === InOutTypeEnums.Header
            readonly property real cellX: width - 300

            function setUp() {
                if (!visible || !ioRoot.readerPresent())
                    return
                // A delegate that the view is dropping no longer has its row.
                var index
                try {
                    index = styleData.index
                    if (!index || !index.valid)
                        return
                } catch (e) {
                    return
                }

                inputOutputReader.setUpItem(rowItem, index)
            }
            onRowIndexChanged: setUp()
            onVisibleChanged: setUp()
            Component.onCompleted: setUp()

            // The row's face; the black row background shows between the rows.
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 1
                color: "#f4f4f4"
                visible: !rowItem.isHeader
            }
            Image {
                id: headerBackground
                anchors.fill: parent
                visible: rowItem.isHeader
                source: "qrc:/icons/ImageMenuKeyButtonHintergrund.png"
                rotation: headerArea.pressed ? 180 : 0
            }
            MouseArea {
                id: headerArea
                anchors.fill: parent
                enabled: rowItem.isHeader
                onClicked: inputOutputReader.toggleExpandCollapse(ioTree, rowItem.rowIndex,
                                                                  ioTree.isExpanded(rowItem.rowIndex))
            }

            Text {
                objectName: "rowText"
                anchors.verticalCenter: parent.verticalCenter
                x: rowItem.isHeader ? Style.largeMargin : Style.largeMargin + font.pixelSize * 1.2
                width: rowItem.cellX - x - 170
                elide: Text.ElideRight
                font.pixelSize: 16
                font.bold: rowItem.isbold
                color: "black"
                text: rowItem.designator + "  " + rowItem.description
            }

            Text {
                objectName: "typeLabel"
                anchors.verticalCenter: parent.verticalCenter
                x: rowItem.cellX - 170
                width: 160
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 14
                color: "black"
                text: {
                    var t = rowItem.type
                    if (t === InOutTypeEnums.Digital_In)
                        return qsTr("DigitalIn") + ioRoot.lang
                    if (t === InOutTypeEnums.Digital_Out)
                        return qsTr("DigitalOut") + ioRoot.lang
                    if (t === InOutTypeEnums.Analog_Out)
                        return qsTr("AnalogOut") + ioRoot.lang
                    if (t === InOutTypeEnums.Analog_In)
                        return qsTr("AnalogIn") + ioRoot.lang
                    if (t === InOutTypeEnums.CAN_Mem)
                        return "CAN"
                    return ""
                }
            }

            // The type cell.
            Rectangle {
                id: cell
                objectName: "typeCell"
                x: rowItem.cellX
                width: 300
                height: parent.height
                border.width: 0.5
                border.color: "black"
                color: {
                    var t = rowItem.type
                    if (t === InOutTypeEnums.CAN_Mem) {
                        if (ioRoot.bitsSet(ioRoot.valueOf(rowItem.vwItem === "" ? "" : rowItem.vwItem + "_Error"),
                                           rowItem.plcMask))
                            return "red"
                        if (ioRoot.bitsSet(ioRoot.valueOf(rowItem.vwItem === "" ? "" : rowItem.vwItem + "_OK"),
                                           rowItem.plcMask))
                            return "limegreen"
                        return "grey"
                    }
                    if (t === InOutTypeEnums.Digital_In || t === InOutTypeEnums.Header || t === InOutTypeEnums.Empty)
                        return rowItem.isOn ? rowItem.onColor : rowItem.defaultColor
                    return rowItem.defaultColor
                }

                // The output box: ticked while the output is on at the PLC.
                Rectangle {
                    id: outputBox
                    objectName: "outputBox"
                    readonly property bool ticked: rowItem.vwItem.indexOf("Ch1.") === 0
                                                   && ioRoot.bitsSet(rowItem.value, rowItem.plcMask)
                    visible: rowItem.type === InOutTypeEnums.Digital_Out
                    enabled: ioRoot.outputEnabled(rowItem.permission)
                    anchors.centerIn: parent
                    width: Math.min(parent.height - 6, 44)
                    height: width
                    border.color: "black"
                    color: enabled ? "white" : Style.disabledColor
                    opacity: enabled ? 1 : 0.5
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: outputBox.ticked
                        source: "qrc:/icons/IconOk.png"
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: outputBox.enabled
                        onClicked: inputOutputReader.switchOutput(rowItem.rowIndex, !outputBox.ticked)
                    }
                }

                VarOut {
                    objectName: "analogOut"
                    visible: rowItem.type === InOutTypeEnums.Analog_Out
                    anchors.fill: parent
                    anchors.margins: 2
                    vwItem: visible ? rowItem.vwItem : ""
                    precisionValue: rowItem.precision
                    isTemperature: rowItem.isTemperature
                }

                VarIn {
                    objectName: "analogIn"
                    visible: rowItem.type === InOutTypeEnums.Analog_In
                    enabled: ioRoot.analogInEnabled(rowItem.permission)
                    anchors.fill: parent
                    anchors.margins: 2
                    vwItem: visible ? rowItem.vwItem : ""
                    precisionValue: rowItem.precision
                    isTemperature: rowItem.isTemperature
                }
            }
        }
    }

    // Expand, collapse and paging of the tree.
    Column {
        id: navigation
        objectName: "navigation"
        anchors { right: parent.right; top: parent.top; margins: 4 }
        width: 150
        spacing: 6

        CustomButton {
            objectName: "ExpandAll"
            width: parent.width
            height: 90
            labelText: qsTr("ExpandAll") + ioRoot.lang
            textAlignment: Text.AlignLeft
            frontImagePNG: "qrc:/icons/IconExpandAll.png"
            onButtonClicked: {
                ioTree.flickableItem.contentY = 0
                inputOutputReader.expandAllItems(ioTree)
            }
        }
        CustomButton {
            objectName: "CollapseAll"
            width: parent.width
            height: 90
            labelText: qsTr("CollapseAll") + ioRoot.lang
            textAlignment: Text.AlignLeft
            frontImagePNG: "qrc:/icons/IconCollapseAll.png"
            onButtonClicked: {
                ioTree.flickableItem.contentY = 0
                inputOutputReader.collapseAllItems(ioTree)
            }
        }
        Rectangle {
            width: parent.width
            height: 2
            color: "grey"
        }
        CustomButton {
            objectName: "PageUp"
            width: parent.width
            height: 90
            labelText: qsTr("PageUp") + ioRoot.lang
            textAlignment: Text.AlignLeft
            frontImagePNG: "qrc:/icons/IconUp.png"
            onButtonClicked: {
                var flick = ioTree.flickableItem
                if (flick.contentHeight > flick.height)
                    flick.contentY = inputOutputReader.pageUp(flick.contentY, flick.height)
            }
        }
        CustomButton {
            objectName: "PageDown"
            width: parent.width
            height: 90
            labelText: qsTr("PageDown") + ioRoot.lang
            textAlignment: Text.AlignLeft
            frontImagePNG: "qrc:/icons/IconDown.png"
            onButtonClicked: {
                var flick = ioTree.flickableItem
                if (flick.contentHeight > flick.height)
                    flick.contentY = inputOutputReader.pageDown(flick.contentY, flick.height, flick.contentHeight)
            }
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        readonly property int places: ioRoot.displaySize() === 21 ? 9 : 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconSources: {
            var icons = ["", "", "Edit"]
            while (icons.length < places)
                icons.push("")
            return icons
        }
        iconTexts: {
            var texts = ["", "", qsTr("Manual") + ioRoot.lang]
            while (texts.length < places)
                texts.push("")
            return texts
        }
        activeState: {
            var states = [false, false, ioRoot.manualOn()]
            while (states.length < places)
                states.push(false)
            return states
        }
        onIconClicked: {
            if (element === 2)
                ioRoot.manualClicked()
        }
        onHomeIconClicked: {
            ioRoot.visible = false
            homeRoot.showHomeScreen()
        }
        onMenuIconClicked: homeRoot.showMainMenu()
    }
}
