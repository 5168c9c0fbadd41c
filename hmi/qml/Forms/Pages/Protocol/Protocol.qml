import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import PlcTags 1.0

// The operating-hours protocol page: the table of one protocol, the logged-on user,
// the status line, the user choice of the edit mode and five soft keys. All logic
// lies in protocolScreenBackend; its control data gives texts, colours and states.
BaseScreen {
    id: protocolRoot
    objectName: "protocolScreen"

    readonly property string workpieceLengthTag: PlcTag.V_Maschine_Ag013_KF_diWerkstuecklaenge
    // Set while the user list is taken over from the backend, so that only a choice
    // of the operator counts as a choice.
    property bool takingUserList: false
    // Set while the table takes new rows; the current row is kept where it exists.
    property bool takingRows: false

    function hasBackend() {
        return typeof protocolScreenBackend !== "undefined" && protocolScreenBackend !== null
    }
    // A key of the backend's control data; absent keys give the fallback.
    function controlValue(key, fallback) {
        if (typeof protocolScreenControlData === "undefined" || !protocolScreenControlData)
            return fallback
        var value = protocolScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setControlValue(key, value) {
        if (typeof protocolScreenControlData !== "undefined" && protocolScreenControlData)
            protocolScreenControlData[key] = value
    }
    // The table's selected row; none before the table is made.
    function currentTableRow() {
        return protocolTable.item ? protocolTable.item.currentRow : -1
    }
    function fetchTable() {
        var table = protocolTable.item
        var row = currentTableRow()
        takingRows = true
        if (table)
            table.model = 0
        var rows = hasBackend() ? protocolScreenBackend.getListViewProtocolData() : []
        if (table)
            table.model = rows
        var kept = row >= 0 && row < rows.length ? row : -1
        if (table)
            table.currentRow = kept
        takingRows = false
        // The row may show another line now.
        if (kept >= 0 && hasBackend())
            protocolScreenBackend.checkCurrentIndex(kept)
    }
    function takeUserList() {
        takingUserList = true
        m_cbUser.dataList = controlValue("m_cbUser.List", [])
        m_cbUser.currentIndex = controlValue("m_cbUser.SelectedIndex", -1)
        takingUserList = false
    }

    onVisibleChanged: {
        // The page is made hidden when it is first shown; its table is made then,
        // and kept.
        if (visible)
            protocolTable.active = true
        if (!hasBackend())
            return
        protocolScreenBackend.onVisibleChanged(visible)
        if (visible) {
            fetchTable()
            takeUserList()
        }
    }
    Component.onCompleted: {
        fetchTable()
        takeUserList()
    }

    Connections {
        target: protocolRoot.hasBackend() ? protocolScreenBackend : null
        ignoreUnknownSignals: true
        function onRefreshListView() { protocolRoot.fetchTable() }
        function onRefreshFrontendUserList() { protocolRoot.takeUserList() }
    }

    // The logged-on user: caption, name and full name.
    Row {
        id: userRow
        x: 20
        y: 20
        spacing: 10
        Rectangle {
            objectName: "m_lblUserText"
            width: 140
            height: 40
            visible: protocolRoot.controlValue("m_lblUserText.Visible", true) !== false
            color: protocolRoot.controlValue("m_lblUserText.BackColor", "transparent")
            Text {
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                text: protocolRoot.controlValue("m_lblUserText.Text", qsTr("User"))
            }
        }
        Rectangle {
            objectName: "m_lblUser"
            width: 260
            height: 40
            border.color: "#808080"
            visible: protocolRoot.controlValue("m_lblUser.Visible", true) !== false
            color: protocolRoot.controlValue("m_lblUser.BackColor", "#dcdcdc")
            Text {
                objectName: "m_lblUserValue"
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                elide: Text.ElideRight
                text: protocolRoot.controlValue("m_lblUser.Text", "")
            }
        }
        Rectangle {
            objectName: "m_lblUserDetail"
            width: 360
            height: 40
            border.color: "#808080"
            visible: protocolRoot.controlValue("m_lblUserDetail.Visible", true) !== false
            color: protocolRoot.controlValue("m_lblUserDetail.BackColor", "#dcdcdc")
            Text {
                objectName: "m_lblUserDetailValue"
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                elide: Text.ElideRight
                text: protocolRoot.controlValue("m_lblUserDetail.Text", "")
            }
        }
    }

    // The PLC's current workpiece length.
    VarOut {
        id: workpieceLength
        objectName: "workpieceLength"
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 20
        width: 460
        labelText: qsTr("Workpiece length")
        vwItem: protocolRoot.workpieceLengthTag
    }

    // The user whose protocol is edited (edit mode only).
    Text {
        id: m_labelEditUser
        objectName: "m_labelEditUser"
        x: 20
        y: 75
        width: 140
        height: 40
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 18
        visible: protocolRoot.controlValue("m_labelEditUser.Visible", false) === true
        text: qsTr("Protocol of")
    }
    CustomComboBox {
        id: m_cbUser
        objectName: "m_cbUser"
        x: 170
        y: 75
        width: 260
        z: protocolTable.z + 1
        visible: protocolRoot.controlValue("m_cbUser.Visible", false) === true
        enabled: protocolRoot.controlValue("m_cbUser.Enabled", false) === true
        onCurrentIndexChanged: {
            if (protocolRoot.takingUserList || !protocolRoot.hasBackend())
                return
            // The list entry itself: currentText may not follow the index yet.
            var list = dataList || []
            protocolRoot.setControlValue("m_cbUser.SelectedText",
                                         currentIndex >= 0 && currentIndex < list.length ? String(list[currentIndex]) : "")
            protocolRoot.setControlValue("m_cbUser.SelectedIndex", currentIndex)
            protocolScreenBackend.m_cbUser_SelectedIndexChanged()
        }
    }

    // Resets the selected heating line.
    CustomButton {
        id: resetEntry
        objectName: "resetEntry"
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 75
        width: 240
        height: 40
        visible: protocolRoot.controlValue("ResetEntryVisible", false) === true
        labelText: qsTr("Reset")
        onButtonClicked: {
            if (protocolRoot.hasBackend())
                protocolScreenBackend.resetEntryClicked(protocolRoot.currentTableRow())
        }
    }

    Loader {
        id: protocolTable
        x: 20
        width: parent.width - 40
        anchors.top: parent.top
        anchors.topMargin: 130
        anchors.bottom: lbStatus.top
        anchors.bottomMargin: 8
        active: false
        sourceComponent: protocolTableComponent
    }
    Component {
        id: protocolTableComponent
        CustomTableView {
            id: m_listViewProtocol
            objectName: "m_listViewProtocol"
            currentRow: -1
            readonly property color evenColor: protocolRoot.controlValue("m_listViewProtocol.BackColorItemEven", "azure")
            readonly property color oddColor: protocolRoot.controlValue("m_listViewProtocol.BackColorItemOdd", "#ffffc0")
            rowDelegate: Rectangle {
                height: 30
                color: styleData.row === m_listViewProtocol.currentRow && styleData.row >= 0
                       ? "#9ab8d8" : (styleData.row % 2 === 0 ? m_listViewProtocol.evenColor : m_listViewProtocol.oddColor)
            }
            TableViewColumn { role: "bezeichnung"; title: qsTr("Designation"); width: 420; movable: false; resizable: false }
            TableViewColumn { role: "bezeichnung2"; title: ""; width: 150; movable: false; resizable: false }
            TableViewColumn { role: "anzeigeGesamt"; title: qsTr("Total"); width: 220; movable: false; resizable: false }
            TableViewColumn { role: "anzeigeAuftrag"; title: qsTr("Job"); width: 220; movable: false; resizable: false }
            TableViewColumn { role: "unit"; title: qsTr("Unit"); width: 180; movable: false; resizable: false }
            onCurrentRowChanged: {
                if (!protocolRoot.takingRows && protocolRoot.hasBackend())
                    protocolScreenBackend.checkCurrentIndex(currentRow)
            }
        }
    }

    Rectangle {
        id: lbStatus
        objectName: "lbStatus"
        x: 20
        width: parent.width - 40
        height: 40
        anchors.bottom: menuBar.top
        anchors.bottomMargin: 8
        color: protocolRoot.controlValue("lbStatus.BackColor", "#404040")
        Text {
            objectName: "lbStatusText"
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 18
            elide: Text.ElideRight
            color: protocolRoot.controlValue("lbStatus.ForeColor", "white")
            text: protocolRoot.controlValue("lbStatus.Text", "")
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        readonly property bool key3Shown: protocolRoot.controlValue("SoftKey3.Visible", true) !== false
        readonly property bool key5Shown: protocolRoot.controlValue("SoftKey5.Visible", true) !== false
        iconSources: ["SaveUSB", "Reload", key3Shown ? "EditProtocol" : "", "DeleteJob", key5Shown ? "DeleteUser" : "", ""]
        iconTexts: [qsTr("USB"), qsTr("Reload"), key3Shown ? qsTr("Edit") : "", qsTr("Reset job"),
                    key5Shown ? qsTr("Delete") : "", ""]
        disabledState: {
            var states = []
            for (var k = 1; k <= 5; ++k)
                states.push(protocolRoot.controlValue("SoftKey" + k + ".Enabled", false) !== true)
            states.push(false)
            return states
        }
        activeState: [false, false, protocolRoot.controlValue("m_cbUser.Visible", false) === true, false, false, false]
        onIconClicked: {
            if (!protocolRoot.hasBackend())
                return
            if (element === 0)
                protocolScreenBackend.softKey1OnClick()
            else if (element === 1)
                protocolScreenBackend.softKeyReloadOnClick()
            else if (element === 2)
                protocolScreenBackend.softKey3OnClick()
            else if (element === 3)
                protocolScreenBackend.softKey4OnClick()
            else if (element === 4)
                protocolScreenBackend.softKey5OnClick()
        }
        function leave() {
            if (typeof homeRoot !== "undefined" && homeRoot && homeRoot.showHomeScreen)
                homeRoot.showHomeScreen()
            else
                protocolRoot.visible = false
        }
        onHomeIconClicked: leave()
        onMenuIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot && homeRoot.showMainMenu)
                homeRoot.showMainMenu()
            else
                leave()
        }
    }
}
