import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import PlcTags 1.0

// The service test-run page: the lines of a test-run program in a table, the edit
// fields of the selected line, remarks, the options of the run, the operator
// instruction of the PLC and the soft keys Save, Open, New, Start, Stop and Next.
// All logic lies in serviceMaintainenceScreenBackend; its control data gives texts,
// states and the selected line.
BaseScreen {
    id: serviceMaintainenceRoot
    objectName: "serviceMaintainenceScreen"

    readonly property string selectionKey: "m_listTestlauf.SelectedIndex"
    readonly property string stepTag: PlcTag.V_Maschine_Testlauf_wSchritt
    readonly property string preselectionTag: PlcTag.V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf
    readonly property string instructionTag: PlcTag.V_Maschine_Testlauf_wBedienerAnweisung
    readonly property string commandWordTag: PlcTag.V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu
    readonly property string startLineTag: PlcTag.V_Maschine_Cmd_iAktProtzeile

    // True while no run is active: Start enabled, Stop disabled. Follows the
    // backend's "enableButtons"; the Start and Stop keys set it at once.
    property bool startProgMode: true
    readonly property var enableButtonsValue: controlValue("enableButtons", true)
    onEnableButtonsValueChanged: startProgMode = enableButtonsValue !== false
    // The backend's selected line, -1 for none.
    readonly property int selectedIndex: controlValue(selectionKey, -1)
    // Set while the table takes new rows, so that only a pick of the operator counts.
    property bool takingRows: false

    function hasBackend() {
        return typeof serviceMaintainenceScreenBackend !== "undefined" && serviceMaintainenceScreenBackend !== null
    }
    function hasHome() {
        return typeof homeRoot !== "undefined" && homeRoot !== null
    }
    // A key of the backend's control data; absent keys give the fallback.
    function controlValue(key, fallback) {
        if (typeof serviceMaintainenceScreenControlData === "undefined" || !serviceMaintainenceScreenControlData)
            return fallback
        var value = serviceMaintainenceScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setControlValue(key, value) {
        if (typeof serviceMaintainenceScreenControlData !== "undefined" && serviceMaintainenceScreenControlData)
            serviceMaintainenceScreenControlData[key] = value
    }
    // A PLC variable of "plcData"; absent gives the fallback.
    function plcValue(tag, fallback) {
        if (typeof plcData === "undefined" || !plcData)
            return fallback
        var value = plcData[tag]
        return value === undefined || value === null ? fallback : value
    }
    function isTrue(value) {
        return value === true || value === 1 || value === "true"
    }

    // Makes the row the table's current (and selected) row and scrolls to it.
    function showRow(row) {
        var valid = row >= 0 && row < m_listTestlauf.rowCount
        m_listTestlauf.selection.clear()
        m_listTestlauf.currentRow = valid ? row : -1
        if (valid) {
            m_listTestlauf.selection.select(row)
            m_listTestlauf.positionViewAtRow(row, ListView.Contain)
        }
    }
    // Re-reads the rows and shows the backend's selected line.
    function reload() {
        takingRows = true
        m_listTestlauf.model = hasBackend() ? serviceMaintainenceScreenBackend.getServiceMaintainenceListViewData() : []
        showRow(controlValue(selectionKey, -1))
        takingRows = false
    }
    // Makes the row current as if the operator had picked it.
    function pickRow(row) {
        showRow(row)
        if (m_listTestlauf.currentRow !== selectedIndex)
            setControlValue(selectionKey, m_listTestlauf.currentRow)
    }
    // A step reported by the PLC, while the test run is preselected.
    function stepReported(value) {
        if (!isTrue(plcValue(preselectionTag, false)) || !hasBackend())
            return
        serviceMaintainenceScreenBackend.m_stateitemserverAddLine_Change(value)
        if (autoUpdateCheckBox.checked) {
            reload()
            pickRow(m_listTestlauf.rowCount - 1)
        }
    }
    // The read-log request was set by the automatic diagnosis.
    function tickReadLog() {
        readLogCheckBox.checked = true
    }
    function removeLine() {
        var remembered = selectedIndex
        serviceMaintainenceScreenBackend.buttonRemoveOnClick()
        reload()
        if (remembered >= 0 && remembered < m_listTestlauf.rowCount)
            pickRow(remembered)
    }
    function softKey(element) {
        if (!hasBackend())
            return
        switch (element) {
        case 0:
            serviceMaintainenceScreenBackend.softKey0OnClick()
            if (hasHome())
                homeRoot.showSaveTestRunScreen()
            break
        case 1:
            if (hasHome())
                homeRoot.showOpenTestRunScreen()
            serviceMaintainenceScreenBackend.softKey1OnClick()
            break
        case 2:
            serviceMaintainenceScreenBackend.softKey2OnClick()
            reload()
            break
        case 3:
            startProgMode = false
            serviceMaintainenceScreenBackend.softKey3OnClick()
            reload()
            break
        case 4:
            startProgMode = true
            serviceMaintainenceScreenBackend.softKey4OnClick()
            break
        case 5:
            serviceMaintainenceScreenBackend.softKey5OnClick()
            break
        }
    }

    onSelectedIndexChanged: {
        // The backend's choice is shown, never written back: a line it has just
        // added may not be in the table yet, and the backend keeps that index.
        if (m_listTestlauf.currentRow !== selectedIndex) {
            var taking = takingRows
            takingRows = true
            showRow(selectedIndex)
            takingRows = taking
        }
        if (hasBackend())
            serviceMaintainenceScreenBackend.listViewOnSelectedIndexChanged(selectedIndex)
    }
    onVisibleChanged: {
        if (visible)
            reload()
        else
            m_listTestlauf.model = []
    }

    Connections {
        target: serviceMaintainenceRoot.hasBackend() ? serviceMaintainenceScreenBackend : null
        ignoreUnknownSignals: true
        function onUpdateMaintainenceData() { serviceMaintainenceRoot.reload() }
    }
    // The open dialog of the home page: its rows are read again when it closes.
    Connections {
        target: serviceMaintainenceRoot.hasHome() && homeRoot.openTestLaufScreen ? homeRoot.openTestLaufScreen : null
        ignoreUnknownSignals: true
        function onExitClicked() { serviceMaintainenceRoot.reload() }
    }

    // The PLC's step word; each change while the run is preselected is one step. The
    // binding sees the step word as soon as it is stored, before the rest of its report
    // (the diagnosis values may come later in the same report): the backend is called
    // on the next turn of the event loop, once the whole report is stored, each change
    // in order.
    property var pendingSteps: []
    function flushSteps() {
        var steps = pendingSteps
        pendingSteps = []
        for (var i = 0; i < steps.length; ++i)
            stepReported(steps[i])
    }
    Item {
        id: m_stateitemserverAddLine
        objectName: "m_stateitemserverAddLine"
        visible: false
        property var m_stateitemserverAddLineVwItemValue: serviceMaintainenceRoot.plcValue(serviceMaintainenceRoot.stepTag, 0)
        onM_stateitemserverAddLineVwItemValueChanged: {
            serviceMaintainenceRoot.pendingSteps.push(m_stateitemserverAddLineVwItemValue)
            Qt.callLater(serviceMaintainenceRoot.flushSteps)
        }
    }

    // The PLC's operator instruction, shown as the text of its step number.
    readonly property var instructionValue: plcValue(instructionTag, undefined)
    onInstructionValueChanged: {
        if (instructionValue !== undefined && hasBackend())
            serviceMaintainenceScreenBackend.m_labelAnweisungBediener_Change(String(instructionValue))
    }
    // The selected line's number; the backend checks it against the list.
    readonly property var lineNumberValue: typeof backendData !== "undefined" && backendData
                                           ? backendData["Wartung.iAktuelleTestlaufNr"] : undefined
    onLineNumberValueChanged: {
        if (hasBackend())
            serviceMaintainenceScreenBackend.m_varinProgNr_Change()
    }

    // ---- header: program, progress, start line, status -------------------------
    Row {
        id: headerRow
        x: 10
        y: 10
        spacing: 10

        Item {
            width: 470
            height: 40
            Text {
                id: programLabel
                width: 90
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                text: qsTr("Program") + (typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : "")
            }
            Rectangle {
                anchors { left: programLabel.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                color: "white"
                border.color: "#808080"
                Text {
                    id: m_labelHeader
                    objectName: "m_labelHeader"
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 16
                    elide: Text.ElideLeft
                    text: serviceMaintainenceRoot.controlValue("m_labelHeader.Text", "")
                }
            }
        }
        Rectangle {
            width: 150
            height: 40
            color: "white"
            border.color: "#808080"
            Text {
                id: m_lblLogInfo
                objectName: "m_lblLogInfo"
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                text: serviceMaintainenceRoot.controlValue("m_lblLogInfo.Text", "")
            }
        }
        VarIn {
            id: m_startWithLineNumber
            objectName: "m_startWithLineNumber"
            width: 200
            labelText: qsTr("Start line")
            vwItem: serviceMaintainenceRoot.startLineTag
            keypadHost: EntryHost.pageHost()
            // The line number is a 16-bit INT of the PLC.
            minValue: -32768
            maxValue: 32767
        }
        Rectangle {
            id: m_lbStatus
            objectName: "m_lbStatus"
            width: 260
            height: 40
            color: serviceMaintainenceRoot.controlValue("m_lbStatus.BackColor", "#404040")
            Text {
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.pixelSize: 16
                elide: Text.ElideRight
                text: serviceMaintainenceRoot.controlValue("m_lbStatus.Text", "")
            }
        }
    }

    // ---- the lines ---------------------------------------------------------------
    CustomTableView {
        id: m_listTestlauf
        objectName: "m_listTestlauf"
        anchors { left: parent.left; top: headerRow.bottom; bottom: central.top; right: sidePanel.left; margins: 10 }
        model: []
        currentRow: -1

        TableViewColumn { role: "zeilenNr"; title: qsTr("Line"); width: 60 }
        TableViewColumn { role: "timeLog"; title: qsTr("Time"); width: 90 }
        TableViewColumn { role: "programmBezeichnung1"; title: qsTr("Name"); width: 220 }
        TableViewColumn { role: "colA"; title: "A"; width: 80 }
        TableViewColumn { role: "colB"; title: "B"; width: 80 }
        TableViewColumn { role: "colC"; title: "C"; width: 80 }
        TableViewColumn { role: "colD"; title: "D"; width: 80 }
        TableViewColumn { role: "colE"; title: "E"; width: 80 }
        TableViewColumn { role: "colF"; title: "F"; width: 80 }
        TableViewColumn { role: "colG"; title: "G"; width: 80 }

        onCurrentRowChanged: {
            if (!serviceMaintainenceRoot.takingRows && currentRow !== serviceMaintainenceRoot.selectedIndex)
                serviceMaintainenceRoot.setControlValue(serviceMaintainenceRoot.selectionKey, currentRow)
        }
    }

    // ---- the selected line, remarks, options ---------------------------------------
    Column {
        id: sidePanel
        objectName: "sidePanel"
        anchors { right: parent.right; top: headerRow.bottom; margins: 10 }
        width: 320
        spacing: 6

        CustomGroupHeaderRectangle {
            id: m_groupState
            objectName: "m_groupState"
            width: parent.width
            height: 80
            headerText: qsTr("TestlaufBedienerAnweisung")
            Text {
                id: m_labelAnweisungBediener
                objectName: "m_labelAnweisungBediener"
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                text: serviceMaintainenceRoot.controlValue("m_labelAnweisungBediener.Text", "")
            }
        }
        Row {
            spacing: 6
            VarOut {
                id: m_varinProgNr
                objectName: "m_varinProgNr"
                width: 200
                labelText: qsTr("Line")
                vwItem: "Wartung.iAktuelleTestlaufNr"
            }
            CustomButton {
                id: m_ibReload
                objectName: "m_ibReload"
                width: 114
                height: 40
                labelText: qsTr("Reload")
                onButtonClicked: serviceMaintainenceRoot.reload()
            }
        }
        VarIn {
            id: m_varinBezeichnung
            objectName: "m_varinBezeichnung"
            width: parent.width
            labelText: qsTr("Name")
            showKeypad: false
            vwItem: "Wartung.Bezeichnung"
            onUserChangedData: serviceMaintainenceScreenBackend.m_varinBezeichnung_Change()
        }
        VarIn {
            id: m_mvA
            objectName: "m_mvA"
            width: parent.width
            labelText: "A"
            showKeypad: false
            vwItem: "Wartung.A"
            onUserChangedData: serviceMaintainenceScreenBackend.m_mvA_Change()
        }
        VarIn {
            id: m_mvNoticeB
            objectName: "m_mvNoticeB"
            width: parent.width
            labelText: qsTr("Remark B")
            showKeypad: false
            vwItem: "Wartung.NoticeB"
            onUserChangedData: serviceMaintainenceScreenBackend.m_mvNoticeB_Change()
        }
        VarIn {
            id: m_mvNoticeC
            objectName: "m_mvNoticeC"
            width: parent.width
            labelText: qsTr("Remark C")
            showKeypad: false
            vwItem: "Wartung.NoticeC"
            onUserChangedData: serviceMaintainenceScreenBackend.m_mvNoticeC_Change()
        }
        CustomCheckBox {
            id: readLogCheckBox
            objectName: "readLogCheckBox"
            width: parent.width
            text: qsTr("Read Log")
            vwItem: serviceMaintainenceRoot.commandWordTag
            vwItemBitNumber: 25
            onClicked: backend.setBitData(vwItem, vwItemBitNumber, checked)
        }
        CustomCheckBox {
            id: m_cbSetSDOLOG
            objectName: "m_cbSetSDOLOG"
            width: parent.width
            text: qsTr("SDO Log")
            vwItem: serviceMaintainenceRoot.commandWordTag
            vwItemBitNumber: 9
            onClicked: backend.setBitData(vwItem, vwItemBitNumber, checked)
        }
        CustomCheckBox {
            id: autoUpdateCheckBox
            objectName: "autoUpdateCheckBox"
            width: parent.width
            text: qsTr("Auto Update")
            checked: false
            onClicked: serviceMaintainenceScreenBackend.onAutoUpdateChange(checked)
        }
        Row {
            spacing: 10
            CustomButton {
                id: m_ibRemove
                objectName: "m_ibRemove"
                width: 80
                height: 60
                enabled: serviceMaintainenceRoot.controlValue("m_ibRemove.Enabled", true) !== false
                frontImagePNG: enabled ? "qrc:/icons/ImageMinus.png" : "qrc:/icons/ImageMinusDisabled.png"
                onButtonClicked: serviceMaintainenceRoot.removeLine()
            }
            CustomButton {
                id: m_ibAdd
                objectName: "m_ibAdd"
                width: 80
                height: 60
                enabled: serviceMaintainenceRoot.controlValue("m_ibAdd.Enabled", true) !== false
                frontImagePNG: enabled ? "qrc:/icons/ImagePlus.png" : "qrc:/icons/ImagePlusDisabled.png"
                onButtonClicked: {
                    serviceMaintainenceScreenBackend.buttonAddOnClick()
                    serviceMaintainenceRoot.reload()
                }
            }
            // The move keys stay hidden; their operations remain in the backend.
            Row {
                id: moveButtons
                objectName: "moveButtons"
                visible: false
                spacing: 10
                CustomButton {
                    id: m_ibUp
                    objectName: "m_ibUp"
                    width: 60
                    height: 60
                    enabled: serviceMaintainenceRoot.controlValue("m_ibUp.Enabled", true) !== false
                    frontImagePNG: "qrc:/icons/IconUp.png"
                    onButtonClicked: {
                        serviceMaintainenceScreenBackend.buttonUpOnClick()
                        serviceMaintainenceRoot.reload()
                    }
                }
                CustomButton {
                    id: m_ibDown
                    objectName: "m_ibDown"
                    width: 60
                    height: 60
                    enabled: serviceMaintainenceRoot.controlValue("m_ibDown.Enabled", true) !== false
                    frontImagePNG: "qrc:/icons/IconDown.png"
                    onButtonClicked: {
                        serviceMaintainenceScreenBackend.buttonDownOnClick()
                        serviceMaintainenceRoot.reload()
                    }
                }
            }
        }
    }

    // ---- soft keys ---------------------------------------------------------------
    Central {
        id: central
        objectName: "central"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property bool wide: serviceMaintainenceRoot.hasHome() && homeRoot.currentDisplaySize === 21
        iconSources: wide ? ["SaveSD", "Open", "Edit", "Start", "Pause", "Forward", "", "", ""]
                          : ["SaveSD", "Open", "Edit", "Start", "Pause", "Forward"]
        iconTexts: [qsTr("Save"), qsTr("Open"), qsTr("New"), qsTr("Start"), qsTr("Stop"), qsTr("Next")]
        disabledState: [false, false, false, !serviceMaintainenceRoot.startProgMode, serviceMaintainenceRoot.startProgMode, false]
        onIconClicked: serviceMaintainenceRoot.softKey(element)
        onHomeIconClicked: {
            if (serviceMaintainenceRoot.hasHome())
                homeRoot.showHomeScreen()
        }
        onMenuIconClicked: {
            if (serviceMaintainenceRoot.hasHome())
                homeRoot.showMainMenu()
        }
    }
}
