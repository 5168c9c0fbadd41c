import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import PlcTags 1.0

// The diagnosis view of the two-motor corner rounding: the coloured table of the
// diagnosis values, the side the PLC measures, and for the chosen row a bar with the
// limit zones, the figures, the picture of the measuring position and the hints.
BaseScreen {
    id: diagnosisRoot
    objectName: "setUpUnitsRow2Er2MHelp"

    // The help key was pressed: back to the setup view.
    signal setupViewRequested()
    // The exit key was pressed: back to the home page.
    signal exitClicked()

    readonly property var lang: typeof backend !== "undefined" && backend && backend.languageChangeTrigger !== undefined
                                   ? backend.languageChangeTrigger : ""
    readonly property int technicianLevel: 400
    readonly property string preselectionWord2:
        PlcTag.V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2
    readonly property var rowColours: ctl("m_listStatus.Color", [])
    readonly property bool tableReady: ctl("m_listItem.Visible", false)

    function ctl(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setCtl(key, value) {
        if (typeof setupScreenControlData !== "undefined" && setupScreenControlData)
            setupScreenControlData[key] = value
    }
    function popupPresent() {
        return typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
               ? Number(userManagementBackend.currentUserGroupLevel) : 0
    }
    function plcValue(name) {
        return typeof plcData !== "undefined" && plcData ? plcData[name] : undefined
    }
    function bitSet(name, bit) {
        var value = name.indexOf("Ch1.") === 0 ? plcValue(name)
                                               : (typeof backendData !== "undefined" && backendData ? backendData[name]
                                                                                                     : undefined)
        return value !== undefined && value !== null && value !== "" && ((Number(value) >>> bit) & 1) === 1
    }
    // Bits 1 to 3 of the second preselection word: the side the PLC measures.
    function sideIndex() {
        var value = plcValue(preselectionWord2)
        if (value === undefined || value === null || value === "")
            return 0
        return (Number(value) >>> 1) & 7
    }
    function loadTable() {
        if (!popupPresent())
            return
        m_listStatus.model = setupScreenBackend.getListStatusData()
    }
    function loadHelpRows() {
        if (popupPresent())
            m_listViewDetail.model = setupScreenBackend.getListViewDetailData()
    }

    // A hidden page takes the rows when it is shown again.
    onTableReadyChanged: if (tableReady && visible) loadTable()
    onVisibleChanged: {
        if (!visible)
            return
        loadTable()
        var row = ctl("m_listStatusER2M.SelectedIndex", -1)
        if (row >= 0 && row < m_listStatus.rowCount) {
            m_listStatus.selection.clear()
            m_listStatus.currentRow = row
            m_listStatus.selection.select(row)
        }
        loadHelpRows()
    }

    // ---- the table -------------------------------------------------------------------
    CustomTableView {
        id: m_listStatus
        objectName: "m_listStatus"
        x: 10
        y: 10
        width: 560
        height: 520
        model: []
        itemDelegate: Text {
            x: 6
            verticalAlignment: Text.AlignVCenter
            text: styleData.value !== undefined && styleData.value !== null ? styleData.value : ""
            font.pixelSize: m_listStatus.fontSize
            elide: Text.ElideRight
            color: styleData.row >= 0 && styleData.row < diagnosisRoot.rowColours.length
                   ? diagnosisRoot.rowColours[styleData.row]
                   : (styleData.selected ? "white" : "black")
        }
        TableViewColumn { role: "dG_Nr"; title: ""; width: 50 }
        TableViewColumn { role: "bezKurz"; title: qsTr("Bezeichnung") + diagnosisRoot.lang; width: 230 }
        TableViewColumn { role: "status1"; title: qsTr("Status") + diagnosisRoot.lang; width: 190 }
        TableViewColumn { role: "abweichungInProz"; title: "%"; width: 80 }
        onCurrentRowChanged: {
            if (currentRow < 0 || !diagnosisRoot.visible)
                return
            diagnosisRoot.setCtl("m_listStatusER2M.SelectedIndex", currentRow)
            if (diagnosisRoot.popupPresent())
                setupScreenBackend.m_listStatus_SelectedIndexChangedER2M(currentRow)
            diagnosisRoot.loadHelpRows()
        }
    }

    // ---- check boxes and side ----------------------------------------------------------
    Column {
        x: 590
        y: 10
        spacing: 8
        CustomCheckBox {
            id: m_cbVorwahlVonVisu
            objectName: "m_cbVorwahlVonVisu"
            width: 220
            readonly property string word: diagnosisRoot.ctl("m_cbVorwahlVonVisu.VWItem.Name", "")
            readonly property int bit: diagnosisRoot.ctl("m_cbVorwahlVonVisu.VWItem.BitNumber", 0)
            text: qsTr("Diagnostic") + diagnosisRoot.lang
            checked: word !== "" && diagnosisRoot.bitSet(word, bit)
            onClicked: {
                if (word !== "" && typeof backend !== "undefined" && backend)
                    backend.setBitData(word, bit, checked)
                if (diagnosisRoot.popupPresent())
                    setupScreenBackend.m_cbVorwahlVonVisu_Click()
                checked = Qt.binding(function() { return word !== "" && diagnosisRoot.bitSet(word, bit) })
            }
        }
        CustomCheckBox {
            id: m_cbVorwahlVonVisu_2
            objectName: "m_cbVorwahlVonVisu_2"
            width: 220
            visible: diagnosisRoot.ctl("m_cbVorwahlVonVisu_2.Visible", true)
            text: qsTr("All") + diagnosisRoot.lang
            checked: diagnosisRoot.ctl("m_cbVorwahlVonVisu_2.VWItem.State", false)
            onCheckedChanged: diagnosisRoot.setCtl("m_cbVorwahlVonVisu_2.VWItem.State", checked)
            onClicked: {
                var name = diagnosisRoot.ctl("m_cbVorwahlVonVisu_2.VWItem.Name", "__UNLINKED_I2")
                if (typeof backend !== "undefined" && backend)
                    backend.setBitData(name === "" ? "__UNLINKED_I2" : name,
                                       diagnosisRoot.ctl("m_cbVorwahlVonVisu_2.VWItem.BitNumber", 0), checked)
            }
        }
        CustomComboBox {
            id: comboBox1
            objectName: "comboBox1"
            width: 220
            z: 2
            dataList: [qsTr("All") + diagnosisRoot.lang,
                       qsTr("Oben") + " " + qsTr("Hinten") + diagnosisRoot.lang,
                       qsTr("Oben") + " " + qsTr("Vorne") + diagnosisRoot.lang,
                       qsTr("Unten") + " " + qsTr("Hinten") + diagnosisRoot.lang,
                       qsTr("Unten") + " " + qsTr("Vorne") + diagnosisRoot.lang]
            currentIndex: diagnosisRoot.sideIndex()
            onCurrentIndexChanged: {
                if (currentIndex < 0 || currentIndex === diagnosisRoot.sideIndex())
                    return
                if (typeof backend !== "undefined" && backend)
                    backend.setBitRangeData(diagnosisRoot.preselectionWord2, 1, 7, currentIndex)
                currentIndex = Qt.binding(function() { return diagnosisRoot.sideIndex() })
            }
        }
    }

    // ---- the gauge of the chosen row ---------------------------------------------------
    Item {
        id: m_bar_044_ER_Diagnose
        objectName: "m_bar_044_ER_Diagnose"
        x: 590
        y: 170
        width: 660
        height: 60
        readonly property string prefix: "m_bar_044_ER_Diagnose."
        readonly property real minValue: diagnosisRoot.ctl(prefix + "MinValue.Value", -20)
        readonly property real maxValue: diagnosisRoot.ctl(prefix + "MaxValue.Value", 20)
        readonly property real value: diagnosisRoot.ctl(prefix + "VWItem.Value", 0)
        // The zone limits as whole numbers.
        readonly property var limits: [0, 1, 2, 3, 4].map(function(k) {
            return Math.trunc(Number(diagnosisRoot.ctl(prefix + "Limits" + k + ".Value", 0)))
        })
        readonly property var zoneColours: ["red", "orange", "green"]
        function position(v) {
            var span = Math.max(maxValue - minValue, 0.000001)
            return Math.max(0, Math.min(1, (v - minValue) / span)) * width
        }
        function colourOf(v) {
            if (v <= limits[0])
                return zoneColours[0]
            if (v <= limits[1])
                return zoneColours[1]
            if (v <= limits[2])
                return zoneColours[2]
            if (v < limits[3])
                return zoneColours[1]
            return zoneColours[0]
        }
        visible: diagnosisRoot.ctl(prefix + "Visible", true)

        Rectangle {
            id: scale
            width: parent.width
            height: 30
            border.color: "#505050"
            color: "white"
            // The zones behind the bar.
            Repeater {
                model: 5
                delegate: Rectangle {
                    readonly property real from: index === 0 ? m_bar_044_ER_Diagnose.minValue
                                                             : m_bar_044_ER_Diagnose.limits[index - 1]
                    readonly property real to: index === 4 ? m_bar_044_ER_Diagnose.maxValue
                                                           : m_bar_044_ER_Diagnose.limits[index]
                    x: m_bar_044_ER_Diagnose.position(from)
                    width: Math.max(0, m_bar_044_ER_Diagnose.position(to) - x)
                    y: 22
                    height: 8
                    color: m_bar_044_ER_Diagnose.zoneColours[index === 4 ? 0 : index === 3 ? 1 : index]
                }
            }
            Rectangle {
                objectName: "bar"
                readonly property real zero: m_bar_044_ER_Diagnose.position(
                                                 Math.max(m_bar_044_ER_Diagnose.minValue,
                                                          Math.min(0, m_bar_044_ER_Diagnose.maxValue)))
                readonly property real end: m_bar_044_ER_Diagnose.position(m_bar_044_ER_Diagnose.value)
                x: Math.min(zero, end)
                width: Math.max(2, Math.abs(end - zero))
                y: 2
                height: 18
                color: m_bar_044_ER_Diagnose.colourOf(m_bar_044_ER_Diagnose.value)
            }
        }
        Text {
            anchors.top: scale.bottom
            anchors.left: scale.left
            text: String(m_bar_044_ER_Diagnose.minValue)
            font.pixelSize: 12
        }
        Text {
            anchors.top: scale.bottom
            anchors.right: scale.right
            text: String(m_bar_044_ER_Diagnose.maxValue)
            font.pixelSize: 12
        }
    }

    Text {
        id: lbStatus7
        objectName: "lbStatus7"
        x: 590
        y: 240
        width: 660
        visible: diagnosisRoot.ctl("lbStatus7.Visible", true)
        text: diagnosisRoot.ctl("lbStatus7.Text", "")
        font.pixelSize: 16
        elide: Text.ElideRight
    }
    Rectangle {
        x: 590
        y: 270
        width: 300
        height: 200
        color: "white"
        border.color: "#a0a0a0"
        Image {
            id: m_imageControl
            objectName: "m_imageControl"
            anchors.fill: parent
            anchors.margins: 2
            fillMode: Image.PreserveAspectFit
            readonly property string path: diagnosisRoot.ctl("m_imageControl.Image", "")
            visible: diagnosisRoot.ctl("m_imageControl.Visible", true)
            source: visible && path !== "" ? "file:" + path : ""
        }
    }
    Rectangle {
        id: m_listviewHelpRec
        objectName: "m_listviewHelpRec"
        x: 910
        y: 270
        width: 340
        height: 260
        color: "transparent"
        visible: diagnosisRoot.ctl("m_listviewHelpRec.Visible", true)
        CustomTableView {
            id: m_listViewDetail
            objectName: "m_listViewDetail"
            anchors.fill: parent
            model: []
            TableViewColumn { role: "message"; title: qsTr("Help") + diagnosisRoot.lang; width: 320 }
        }
    }
    Text {
        id: lbStatus3
        objectName: "lbStatus3"
        x: 10
        y: 545
        width: 1240
        text: diagnosisRoot.ctl("lbStatus3.Text", "")
        visible: diagnosisRoot.userLevel() >= diagnosisRoot.technicianLevel && text !== ""
        color: diagnosisRoot.ctl("lbStatus3.ForeColor", "black")
        font.pixelSize: 16
        elide: Text.ElideRight
    }

    // ---- keys ----------------------------------------------------------------------------
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 20
        CustomButton {
            objectName: "m_ibSave"
            labelText: qsTr("Save") + diagnosisRoot.lang
            onButtonClicked: if (diagnosisRoot.popupPresent()) setupScreenBackend.m_ibSave_Click()
        }
        CustomButton {
            objectName: "m_ibHelp"
            labelText: qsTr("Help") + diagnosisRoot.lang
            onButtonClicked: {
                if (diagnosisRoot.popupPresent())
                    setupScreenBackend.m_ibHelp_Click()
                diagnosisRoot.setupViewRequested()
            }
        }
        CustomButton {
            objectName: "m_ibExit"
            labelText: qsTr("Exit") + diagnosisRoot.lang
            onButtonClicked: diagnosisRoot.exitClicked()
        }
    }
}
