import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import "../../../StyleSheet/"

// The maintenance page: the tasks with the share of their interval that remains,
// the status lines and gauges of the selected task, its help picture with the
// instruction lines, and the keys for the daily, weekly and interval list and the
// confirmation. All logic lies in maintainenceScreenBackend.
BaseScreen {
    id: maintenanceRoot
    objectName: "maintenanceScreen"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    // Bumped by every reload, so that keys the backend adds later are read again.
    property int revision: 0
    property int reloadCount: 0
    property bool reloading: false
    // A row change is being handed to the backend, which rebuilds the instruction
    // rows meanwhile; the handler fetches them itself.
    property bool handingOn: false
    // Heights the wrapped captions ask for, by row.
    property var rowHeights: []

    function controlValue(key, fallback) {
        var unused = revision
        if (typeof maintainenceScreenControlData === "undefined" || !maintainenceScreenControlData)
            return fallback
        var value = maintainenceScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setControlValue(key, value) {
        maintainenceScreenControlData[key] = value
    }
    function gaugeColour(value) {
        return value <= 10 ? Style.userMaintenance.limit1Color
                           : value <= 20 ? Style.userMaintenance.limit2Color : Style.userMaintenance.limit3Color
    }

    // Fetches both models; from the second reload on, the table's row changes made
    // meanwhile are not handed to the backend.
    function reloadModels() {
        var guarded = reloadCount > 0
        reloadCount++
        if (guarded)
            reloading = true
        m_listStatus.model = maintainenceScreenBackend.getMaintainenceListViewData()
        rowHeights = []
        selectRow(controlValue("m_listStatus.SelectedIndex", -1))
        m_listviewHelp.model = maintainenceScreenBackend.getMaintainenceHelpListViewData()
        revision++
        reloading = false
    }

    // A press on the picture or an arrow, at a point of m_imageControl.
    function pressPicture(x, y) {
        maintainenceScreenBackend.m_imageControl_MouseDown(Math.round(x), Math.round(y), Math.round(m_imageControl.width),
                                                           Math.round(m_imageControl.height), m_listStatus.rowCount)
        selectRow(controlValue("m_listStatus.SelectedIndex", -1))
    }
    // The table's current row, highlighted.
    function selectRow(row) {
        m_listStatus.currentRow = row
        m_listStatus.selection.clear()
        if (row >= 0 && row < m_listStatus.rowCount)
            m_listStatus.selection.select(row)
    }

    onVisibleChanged: {
        if (visible) {
            maintainenceScreenBackend.m_WartungActivated()
            reloadModels()
        } else {
            m_listStatus.model = 0
            m_listviewHelp.model = 0
        }
    }

    Connections {
        target: typeof maintainenceScreenBackend !== "undefined" ? maintainenceScreenBackend : null
        ignoreUnknownSignals: true
        function onRefreshListView() {
            if (maintenanceRoot.visible && !maintenanceRoot.reloading && !maintenanceRoot.handingOn)
                maintenanceRoot.reloadModels()
        }
    }

    CustomTableView {
        id: m_listStatus
        objectName: "m_listStatus"
        x: 10
        y: 10
        width: parent.width - 20
        height: Math.round((parent.height - menuBar.height) * 0.36)
        model: 0

        onCurrentRowChanged: {
            if (rowCount > 0 && !maintenanceRoot.reloading && currentRow >= 0) {
                maintenanceRoot.setControlValue("m_listStatus.SelectedIndex", currentRow)
                maintenanceRoot.handingOn = true
                maintainenceScreenBackend.m_listStatus_SelectedIndexChanged(currentRow)
                maintenanceRoot.handingOn = false
                m_listviewHelp.model = maintainenceScreenBackend.getMaintainenceHelpListViewData()
                maintenanceRoot.revision++
            }
        }

        rowDelegate: Rectangle {
            height: Math.max(30, styleData.row !== undefined && maintenanceRoot.rowHeights[styleData.row]
                             ? maintenanceRoot.rowHeights[styleData.row] : 0)
            color: styleData.selected ? "#9ab8d8" : styleData.alternate ? "#f0f0f0" : "white"
        }
        itemDelegate: Text {
            x: 6
            width: styleData.column === 1 ? implicitWidth : undefined
            verticalAlignment: Text.AlignVCenter
            wrapMode: styleData.column === 1 ? Text.WordWrap : Text.NoWrap
            text: styleData.value !== undefined && styleData.value !== null ? styleData.value : ""
            font.pixelSize: m_listStatus.fontSize
            elide: styleData.column === 1 ? Text.ElideNone : Text.ElideRight
            onContentHeightChanged: {
                if (styleData.column !== 1 || styleData.row === undefined || styleData.row < 0)
                    return
                var heights = maintenanceRoot.rowHeights.slice()
                var wanted = Math.ceil(contentHeight) + 8
                if ((heights[styleData.row] || 0) < wanted) {
                    heights[styleData.row] = wanted
                    maintenanceRoot.rowHeights = heights
                }
            }
        }

        TableViewColumn {
            id: idColumn
            role: "column0"
            title: qsTr("ID") + maintenanceRoot.lang
            width: 90
            movable: false
            resizable: false
        }
        TableViewColumn {
            id: taskColumn
            role: "column1"
            title: qsTr("Task") + maintenanceRoot.lang
            width: m_listStatus.width - 3 * 90 - 20
            movable: false
            resizable: false
        }
        TableViewColumn {
            id: hColumn
            role: "column2"
            title: qsTr("%[h]") + maintenanceRoot.lang
            width: 90
            movable: false
            resizable: false
        }
        TableViewColumn {
            id: mColumn
            role: "column3"
            title: qsTr("%[m]") + maintenanceRoot.lang
            width: 90
            movable: false
            resizable: false
        }
    }

    // The status lines of the selected task with their gauges.
    Column {
        id: statusArea
        x: 10
        y: m_listStatus.y + m_listStatus.height + 8
        width: parent.width - 20
        spacing: 6

        Row {
            spacing: 12
            Rectangle {
                id: lbStatus3
                objectName: "lbStatus3"
                width: statusArea.width * 0.45
                height: 46
                color: maintenanceRoot.controlValue("lbStatus3.BackColor", maintenanceRoot.color)
                border.color: "#a0a0a0"
                Text {
                    objectName: "lbStatus3Text"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    elide: Text.ElideRight
                    text: maintenanceRoot.controlValue("lbStatus3.Text", "")
                }
            }
            CustomGaugeControl {
                id: m_barZeit
                objectName: "m_barZeit"
                width: statusArea.width * 0.5
                height: 46
                visible: maintenanceRoot.controlValue("m_barZeit.Visible", true)
                minimumValue: maintenanceRoot.controlValue("m_barZeit.MinValue.Value", -20)
                maximumValue: 100
                value: maintenanceRoot.controlValue("m_barZeit.VWItem.Value", 0)
                barColor: maintenanceRoot.gaugeColour(value)
            }
        }
        Row {
            spacing: 12
            Rectangle {
                id: lbStatus7
                objectName: "lbStatus7"
                width: statusArea.width * 0.45
                height: 46
                color: maintenanceRoot.controlValue("lbStatus7.BackColor", maintenanceRoot.color)
                border.color: "#a0a0a0"
                Text {
                    objectName: "lbStatus7Text"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    elide: Text.ElideRight
                    text: maintenanceRoot.controlValue("lbStatus7.Text", "")
                }
            }
            CustomGaugeControl {
                id: m_barLaufmeter
                objectName: "m_barLaufmeter"
                width: statusArea.width * 0.5
                height: 46
                visible: maintenanceRoot.controlValue("m_barLaufmeter.Visible", true)
                minimumValue: maintenanceRoot.controlValue("m_barLaufmeter.MinValue.Value", -20)
                maximumValue: 100
                value: maintenanceRoot.controlValue("m_barLaufmeter.VWItem.Value", 0)
                barColor: maintenanceRoot.gaugeColour(value)
            }
        }
    }

    // The help picture; its quarters page through the pictures, the upper and lower
    // middle move the selection.
    Rectangle {
        id: pictureArea
        x: 10
        y: statusArea.y + statusArea.height + 8
        width: Math.round((parent.width - 30) * 0.55)
        height: menuBar.y - y - 8
        color: "white"
        border.color: "#a0a0a0"

        Image {
            id: m_imageControl
            objectName: "m_imageControl"
            anchors.fill: parent
            anchors.margins: 1
            fillMode: Image.PreserveAspectFit
            cache: false
            readonly property string path: maintenanceRoot.controlValue("m_imageControl.source", "")
            source: path !== "" ? "file:" + path : ""
            MouseArea {
                objectName: "m_imageControlArea"
                anchors.fill: parent
                onReleased: maintenanceRoot.pressPicture(mouse.x, mouse.y)
                onClicked: maintenanceRoot.reloadModels()
            }
        }

        Repeater {
            model: [
                { "name": "pfeilOben", "picture": "Oben" },
                { "name": "pfeilUnten", "picture": "Unten" },
                { "name": "pfeilRechts", "picture": "Rechts" },
                { "name": "pfeilLinks", "picture": "Links" }
            ]
            delegate: Image {
                objectName: modelData.name
                source: "qrc:/icons/Image_Wartung_Pfeil_" + modelData.picture + ".png"
                width: 48
                height: 48
                x: modelData.picture === "Rechts" ? m_imageControl.x + m_imageControl.width - width - 4
                   : modelData.picture === "Links" ? m_imageControl.x + 4
                   : m_imageControl.x + (m_imageControl.width - width) / 2
                y: modelData.picture === "Oben" ? m_imageControl.y + 4
                   : modelData.picture === "Unten" ? m_imageControl.y + m_imageControl.height - height - 4
                   : m_imageControl.y + (m_imageControl.height - height) / 2
                visible: maintenanceRoot.controlValue(modelData.name + ".visible", false) === true
                MouseArea {
                    anchors.fill: parent
                    // The press counts where it lies on the picture, so an arrow
                    // pages or moves the way it points.
                    onReleased: {
                        var p = mapToItem(m_imageControl, mouse.x, mouse.y)
                        maintenanceRoot.pressPicture(p.x, p.y)
                    }
                    onClicked: maintenanceRoot.reloadModels()
                }
            }
        }
    }

    // The instruction lines of the picture shown.
    ListView {
        id: m_listviewHelp
        objectName: "m_listviewHelp"
        x: pictureArea.x + pictureArea.width + 10
        y: pictureArea.y
        width: parent.width - x - 10
        height: pictureArea.height
        clip: true
        model: 0
        delegate: Rectangle {
            width: m_listviewHelp.width
            height: helpText.implicitHeight + 12
            color: index % 2 ? "#f0f0f0" : "white"
            Text {
                id: helpText
                x: 6
                y: 6
                width: parent.width - 12
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                text: modelData && modelData.header !== undefined ? modelData.header : ""
            }
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        readonly property bool large: Style.screenSize === 21
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconSources: large ? ["Utilities", "Utilities", "Utilities", "", "AuftragDel", "", "", "", ""]
                           : ["Utilities", "Utilities", "Utilities", "", "AuftragDel", ""]
        iconTexts: {
            var texts = [qsTr("Daily") + maintenanceRoot.lang, qsTr("Week") + maintenanceRoot.lang,
                         qsTr("Hours") + maintenanceRoot.lang, "",
                         qsTr("Reset") + qsTr(" -> 0") + maintenanceRoot.lang, ""]
            while (texts.length < (large ? 9 : 6))
                texts.push("")
            return texts
        }
        onIconClicked: {
            if (element === 0) {
                maintainenceScreenBackend.softKey0OnClick()
                maintainenceScreenBackend.m_listStatus_SelectedIndexChanged(0)
                maintenanceRoot.reloadModels()
            } else if (element === 1) {
                maintainenceScreenBackend.softKey1OnClick()
                maintainenceScreenBackend.m_listStatus_SelectedIndexChanged(0)
                maintenanceRoot.reloadModels()
            } else if (element === 2) {
                maintainenceScreenBackend.softKey2OnClick()
                maintenanceRoot.reloadModels()
            } else if (element === 4) {
                maintainenceScreenBackend.softKey4OnClick()
                maintenanceRoot.reloadModels()
            }
        }
        onHomeIconClicked: {
            maintenanceRoot.visible = false
            homeRoot.showHomeScreen()
        }
        onMenuIconClicked: homeRoot.showMainMenu()
    }
}
