import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import PlcTags 1.0

// The service page of the machine parameter files: the file list, the table of the
// chosen file with its edit fields, the comparison views and the factory-settings
// backup. All logic lies in serviceParameterScreenBackend.
BaseScreen {
    id: serviceParamRoot
    objectName: "serviceParamScreen"

    readonly property string logPlcVariable: PlcTag.V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu
    readonly property int logPlcBit: 18
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""

    // A key of the backend's control data; absent keys give the fallback.
    function controlValue(key, fallback) {
        if (typeof serviceParameterScreenBackendControlData === "undefined" || !serviceParameterScreenBackendControlData)
            return fallback
        var value = serviceParameterScreenBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setControlValue(key, value) {
        serviceParameterScreenBackendControlData[key] = value
    }
    function displaySize() {
        return typeof homeRoot !== "undefined" && homeRoot && homeRoot.currentDisplaySize !== undefined
               ? homeRoot.currentDisplaySize : 10
    }
    function fetchTable() {
        m_listMachineParams.model = 0
        m_listMachineParams.model = serviceParameterScreenBackend.getServiceParameterListViewData()
    }
    function fetchStatus() {
        m_listStatus.model = 0
        m_listStatus.model = serviceParameterScreenBackend.getServiceParameterLogStatusViewData()
    }
    // Sets the table's current row; through -1, so that the backend takes the row's
    // values also when the row number stays the same over new rows.
    function selectRow(row) {
        m_listMachineParams.selection.clear()
        m_listMachineParams.currentRow = -1
        m_listMachineParams.currentRow = row
        if (row >= 0 && row < m_listMachineParams.rowCount)
            m_listMachineParams.selection.select(row)
    }
    function softKeyActive(key) {
        return key === 2 ? menuBar.softkey2ActiveState : key === 3 ? menuBar.softkey3ActiveState
                                                                   : menuBar.softkey4ActiveState
    }
    function setSoftKeyActive(key, active) {
        if (key === 2)
            menuBar.softkey2ActiveState = active
        else if (key === 3)
            menuBar.softkey3ActiveState = active
        else
            menuBar.softkey4ActiveState = active
    }

    onVisibleChanged: {
        if (visible) {
            serviceParameterScreenBackend.m_ibReload_Click()
            fetchTable()
            selectRow(controlValue("m_listMachineParams.SelectedIndex", -1))
            fetchStatus()
            m_cbParamFile.currentIndex = controlValue("m_cbParamFile.SelectedIndex", -1)
        } else {
            m_listMachineParams.model = 0
            m_listStatus.model = 0
            setControlValue("m_listStatus.Visible", false)
            menuBar.softkey3ActiveState = false
            menuBar.softkey4ActiveState = false
        }
    }

    CustomButton {
        id: m_ibReload
        objectName: "m_ibReload"
        x: 20; y: 20
        labelText: qsTr("Reload") + serviceParamRoot.lang
        onButtonClicked: {
            var row = serviceParamRoot.controlValue("m_listMachineParams.SelectedIndex", -1)
            var file = serviceParamRoot.controlValue("m_cbParamFile.SelectedIndex", -1)
            serviceParameterScreenBackend.m_ibReload_Click()
            var count = m_cbParamFile.dataList ? m_cbParamFile.dataList.length : 0
            m_cbParamFile.currentIndex = file < count ? file : -1
            serviceParamRoot.setControlValue("m_cbParamFile.SelectedIndex", file)
            serviceParameterScreenBackend.m_cbParamFile_SelectedIndexChanged(m_cbParamFile.currentIndex)
            serviceParamRoot.fetchTable()
            serviceParamRoot.selectRow(row)
        }
    }

    CustomButton {
        id: m_iWerkeinstellungen
        objectName: "m_iWerkeinstellungen"
        x: 220; y: 20
        width: 260
        visible: typeof machineConfigScreenBackendControlData === "undefined" || !machineConfigScreenBackendControlData
                 || machineConfigScreenBackendControlData["m_iWerkeinstellungen.Visible"] !== false
        labelText: qsTr("Factory settings") + " " + qsTr("Speichern") + serviceParamRoot.lang
        onButtonClicked: serviceParameterScreenBackend.m_iWerkeinstellungen_click()
    }

    Text {
        id: m_labelParamFileDescr
        x: 20; y: 90
        height: 40
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 16
        text: qsTr("Parameters") + serviceParamRoot.lang
    }

    CustomComboBox {
        id: m_cbParamFile
        objectName: "m_cbParamFile"
        x: 130; y: 90
        width: 200
        z: m_listMachineParams.z
        enabled: serviceParamRoot.controlValue("m_cbParamFile.Enabled", false)
        dataList: serviceParamRoot.controlValue("m_cbParamFile.List", [])
        onCurrentIndexChanged: {
            serviceParamRoot.setControlValue("m_cbParamFile.SelectedText",
                                             currentIndex >= 0 && dataList && currentIndex < dataList.length
                                             ? dataList[currentIndex] : "")
            serviceParamRoot.setControlValue("m_cbParamFile.SelectedIndex", currentIndex)
            serviceParameterScreenBackend.m_cbParamFile_SelectedIndexChanged(currentIndex)
            serviceParamRoot.fetchTable()
            serviceParamRoot.selectRow(serviceParamRoot.controlValue("m_listMachineParams.SelectedIndex", -1))
        }
        onDropDownExpanded: {
            if (serviceParameterScreenBackend.warningSaveBevorCloseWindow())
                collapseDropDown()
            else
                z = m_listMachineParams.z + 1
        }
        onDropDownCollapsed: z = m_listMachineParams.z
    }

    VarIn {
        id: m_VarinId
        objectName: "m_VarinId"
        // The home page opens its number pad (or keyboard) for the field.
        keypadHost: EntryHost.pageHost()
        x: 20; y: 140
        labelText: qsTr("ID") + serviceParamRoot.lang
        vwItem: "Parameter.ID"
        enabled: serviceParamRoot.controlValue("m_varinID.Enabled", false)
        onUserChangedData: {
            serviceParameterScreenBackend.m_varinID_Change(newValue)
            serviceParamRoot.selectRow(Number(newValue))
        }
    }
    VarOut {
        id: m_VaroutFile
        objectName: "m_VaroutFile"
        x: 280; y: 140
        labelText: qsTr("File") + serviceParamRoot.lang
        vwItem: "Parameter.File"
        enabled: serviceParamRoot.controlValue("m_varoutFile.Enabled", false)
    }
    VarIn {
        id: m_VarinValue
        objectName: "m_VarinValue"
        // The home page opens its number pad (or keyboard) for the field.
        keypadHost: EntryHost.pageHost()
        property var oldValue: typeof backendData !== "undefined" && backendData ? backendData["Parameter.Value"] : undefined
        x: 20; y: 190
        labelText: qsTr("Value") + serviceParamRoot.lang
        vwItem: "Parameter.Value"
        enabled: serviceParamRoot.controlValue("m_varinValue.Enabled", false)
        onUserChangedData: {
            serviceParamRoot.setControlValue("m_varinValue.newValue", newValue)
            serviceParameterScreenBackend.m_varinValue_Change()
            oldValue = newValue
        }
    }
    VarIn {
        id: m_VarinState
        objectName: "m_VarinState"
        // The home page opens its number pad (or keyboard) for the field.
        keypadHost: EntryHost.pageHost()
        x: 280; y: 190
        labelText: qsTr("State") + serviceParamRoot.lang
        vwItem: "Parameter.State"
        enabled: serviceParamRoot.controlValue("m_varinState.Enabled", false)
        onUserChangedData: {
            serviceParamRoot.setControlValue("m_VarinState.newValue", newValue)
            serviceParameterScreenBackend.m_varinState_Change()
        }
    }
    VarIn {
        id: m_VarinDescription
        objectName: "m_VarinDescription"
        // The home page opens its number pad (or keyboard) for the field.
        keypadHost: EntryHost.pageHost()
        x: 20; y: 240
        width: 500
        labelText: qsTr("FileDescription") + serviceParamRoot.lang
        vwItem: "Parameter.Description"
        showKeypad: false
        enabled: serviceParamRoot.controlValue("m_varinDescription.Enabled", false)
        onUserChangedData: serviceParameterScreenBackend.m_varinDescription_Change()
    }

    CustomCheckBox {
        id: checkBox2
        objectName: "checkBox2"
        x: 540; y: 140
        text: qsTr("Log PLC") + serviceParamRoot.lang
        // Checked while bit 18 of the command word is set in the PLC.
        function plcBitSet() {
            return typeof plcData !== "undefined" && plcData !== null
                    && ((plcData[serviceParamRoot.logPlcVariable] >>> 0) & 0x40000) !== 0
        }
        checked: plcBitSet()
        onClicked: {
            backend.setBitData(serviceParamRoot.logPlcVariable, serviceParamRoot.logPlcBit, checked)
            // The box follows the PLC again after the click.
            checked = Qt.binding(plcBitSet)
        }
    }

    CustomButton {
        id: createCompareParameter
        objectName: "createCompareParameter"
        x: 540; y: 190
        width: 320
        labelText: qsTr("CreationOfFile: %1").arg(qsTr("compare parameter")) + serviceParamRoot.lang
        onMouseReleased: serviceParameterScreenBackend.createCompareParameterFile_Click()
    }

    CustomTableView {
        id: m_listMachineParams
        objectName: "m_listMachineParams"
        x: 20
        width: parent.width - 40
        anchors.top: parent.top
        anchors.topMargin: 300
        anchors.bottom: menuBar.top
        anchors.bottomMargin: 10
        currentRow: -1
        TableViewColumn { role: "colID"; title: qsTr("ID") + serviceParamRoot.lang; width: 80; movable: false; resizable: false }
        TableViewColumn { role: "colFile"; title: qsTr("File") + serviceParamRoot.lang; width: 120; movable: false; resizable: false }
        TableViewColumn { role: "colValue"; title: qsTr("Value") + serviceParamRoot.lang; width: 140; movable: false; resizable: false }
        TableViewColumn { role: "colState"; title: qsTr("State") + serviceParamRoot.lang; width: 100; movable: false; resizable: false }
        TableViewColumn { role: "colDescr"; title: qsTr("FileDescription") + serviceParamRoot.lang; width: 600; movable: false; resizable: false }
        onCurrentRowChanged: {
            if (currentRow === -1)
                return
            serviceParamRoot.setControlValue("m_listMachineParams.SelectedIndex", currentRow)
            serviceParameterScreenBackend.m_listMachineParams_SelectedIndexChanged(currentRow)
        }
    }

    Rectangle {
        id: m_listStatusRec
        objectName: "m_listStatusRec"
        x: 20
        z: m_listMachineParams.z + 2
        width: parent.width - 40
        anchors.top: parent.top
        anchors.topMargin: 300
        anchors.bottom: menuBar.top
        anchors.bottomMargin: 10
        visible: serviceParamRoot.controlValue("m_listStatus.Visible", false) === true
        onVisibleChanged: {
            if (!visible && menuBar) {
                menuBar.softkey3ActiveState = false
                menuBar.softkey4ActiveState = false
            }
        }
        CustomTableView {
            id: m_listStatus
            objectName: "m_listStatus"
            anchors.fill: parent
            TableViewColumn { role: "info"; title: qsTr("Info") + serviceParamRoot.lang; width: m_listStatus.width - 20; movable: false; resizable: false }
            onDoubleClicked: {
                if (m_listStatusRec.visible)
                    serviceParamRoot.setControlValue("m_listStatus.Visible", false)
            }
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        property bool softkey2ActiveState: false
        property bool softkey3ActiveState: false
        property bool softkey4ActiveState: false
        readonly property bool large: serviceParamRoot.displaySize() === 21
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconSources: large ? ["SaveSD", "Start", "ParamFaktUser", "ParamInstall", "ParamCont", "", "", "", ""]
                           : ["SaveSD", "Start", "ParamFaktUser", "ParamInstall", "ParamCont", ""]
        iconTexts: {
            var texts = [qsTr("Save") + serviceParamRoot.lang, qsTr("Apply") + serviceParamRoot.lang,
                         qsTr("Compare") + " " + qsTr("Werk") + serviceParamRoot.lang,
                         qsTr("Compare") + " " + qsTr("Install") + serviceParamRoot.lang,
                         qsTr("Compare") + " " + qsTr("AxisController") + serviceParamRoot.lang]
            var places = large ? 9 : 6
            while (texts.length < places)
                texts.push("")
            return texts
        }
        disabledState: {
            var states = [serviceParamRoot.controlValue("SoftKey0.Enabled", true) === false,
                          serviceParamRoot.controlValue("SoftKey1.Enabled", true) === false]
            var places = large ? 9 : 6
            while (states.length < places)
                states.push(false)
            return states
        }
        activeState: {
            var states = [false, false, softkey2ActiveState, softkey3ActiveState, softkey4ActiveState]
            var places = large ? 9 : 6
            while (states.length < places)
                states.push(false)
            return states
        }
        onIconClicked: {
            if (element === 0) {
                serviceParameterScreenBackend.softKey0OnClick()
            } else if (element === 1) {
                serviceParameterScreenBackend.softKey1OnClick()
            } else if (element >= 2 && element <= 4) {
                if (m_listStatusRec.visible && serviceParamRoot.softKeyActive(element)) {
                    serviceParamRoot.setControlValue("m_listStatus.Visible", false)
                    serviceParamRoot.setSoftKeyActive(element, false)
                } else {
                    serviceParamRoot.setSoftKeyActive(element, true)
                    if (element === 2)
                        serviceParameterScreenBackend.softKey2OnClick()
                    else if (element === 3)
                        serviceParameterScreenBackend.softKey3OnClick()
                    else
                        serviceParameterScreenBackend.softKey4OnClick()
                    serviceParamRoot.fetchStatus()
                    for (var k = 2; k <= 4; ++k)
                        if (k !== element)
                            serviceParamRoot.setSoftKeyActive(k, false)
                }
            }
        }
        onHomeIconClicked: {
            if (serviceParameterScreenBackend.warningSaveBevorCloseWindow()) {
                serviceParameterScreenBackend.setHomeScreenRequested(true)
            } else {
                serviceParamRoot.visible = false
                homeRoot.showHomeScreen()
            }
        }
        // Pending edits ask the save question first; without them the main menu opens.
        onMenuIconClicked: {
            if (!serviceParameterScreenBackend.warningSaveBevorCloseWindow())
                homeRoot.showMainMenu()
        }
    }

    Connections {
        target: typeof serviceParameterScreenBackend !== "undefined" ? serviceParameterScreenBackend : null
        function onDataChanged() {
            var row = serviceParamRoot.controlValue("m_listMachineParams.SelectedIndex", -1)
            serviceParamRoot.fetchTable()
            serviceParamRoot.selectRow(row)
        }
    }
}
