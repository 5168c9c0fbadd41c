import QtQuick 2.4
import QtQuick.Controls 1.4
import "../../../Controls"
import "../../Dialogs/UserManagement"
import "../Service/"
import "../../Dialogs/Info/"
import "../../Dialogs/Program/"
import "../Program/"
import "../../Dialogs/AskAll/"
import "../Protocol/"
import "../../Dialogs/"

// The home page with the functions the main window calls, the message box, the plain
// error panel and the directory dialog.
Item {
    id: homeRoot
    anchors.fill: parent

    // Every call of the window's functions: {name, args}, in order.
    property var calls: []
    property int messageBoxRevision: 0
    // Read by the unit controls: the measuring system and the locale of numbers.
    property bool mmToInch: false
    property string languageCode: Qt.locale().name
    // The display size in inch (10, 15 or 21) that the pages lay out their soft keys for.
    property int currentDisplaySize: (typeof homeScreenControlData !== "undefined" && homeScreenControlData
                                      && homeScreenControlData["byPLC1_Displaysize"]) || 10

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }

    // The PLC announces a multi-data telegram by changing this status byte. The
    // evaluator is called on the next turn of the event loop, once the whole batch
    // of values the change came with (the telegram among them) is stored; the
    // changes are handed on one by one, in order. Nothing is written back.
    property int m_sisMultiDataValue: (typeof plcData !== "undefined" && plcData
                                       && plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewMultiData"])
                                      || 0
    property var pendingMultiDataValues: []
    function flushMultiDataValues() {
        var values = pendingMultiDataValues
        pendingMultiDataValues = []
        if (typeof multiDataBackend === "undefined" || !multiDataBackend)
            return
        for (var i = 0; i < values.length; ++i)
            multiDataBackend.m_sisMultiData_Change(values[i])
    }
    onM_sisMultiDataValueChanged: {
        pendingMultiDataValues.push(m_sisMultiDataValue)
        Qt.callLater(flushMultiDataValues)
    }

    // The PLC announces a new operating-hours block the same way. The deferral
    // matters here too: a handshake that read the previous block would add it again.
    property int m_sisBetriebDataValue: (typeof plcData !== "undefined" && plcData
                                         && plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden"])
                                        || 0
    property var pendingBetriebDataValues: []
    function flushBetriebDataValues() {
        var values = pendingBetriebDataValues
        pendingBetriebDataValues = []
        if (typeof operatinghoursBackend === "undefined" || !operatinghoursBackend)
            return
        for (var i = 0; i < values.length; ++i)
            operatinghoursBackend.m_sisBetriebData_Change(values[i])
    }
    onM_sisBetriebDataValueChanged: {
        pendingBetriebDataValues.push(m_sisBetriebDataValue)
        Qt.callLater(flushBetriebDataValues)
    }

    function hideAllScreens() { record("hideAllScreens", []) }
    function showErrorMessageDialog(message) {
        record("showErrorMessageDialog", [message])
        errorMessageBox.show(message)
    }
    function showMessageBoxScreen(message) {
        record("showMessageBoxScreen", [message])
        plainMessageBox.show(message)
    }
    function showMessageDialogBoxScreen() {
        record("showMessageDialogBoxScreen", [])
        messageBoxRevision++
        messageBox.visible = true
    }
    function showAskDeleteProgramScreen() {
        record("showAskDeleteProgramScreen", [])
        askDeleteProgram.show()
    }
    // The question what to do with a changed program.
    function showsaveProgramScreen() {
        record("showsaveProgramScreen", [])
        askSaveProgramScreen.visible = true
    }
    // The information tables of the current program (the programs page's
    // information button).
    function showProgramInfoScreen() {
        record("showProgramInfoScreen", [])
        programInfoScreen.visible = true
    }
    function showOpenDirectoryScreen() {
        record("showOpenDirectoryScreen", [])
        openDirectoryLoader.active = true
        if (openDirectoryLoader.item)
            openDirectoryLoader.item.show()
    }
    function showSaveTestRunScreen() { record("showSaveTestRunScreen", []) }
    function showAlarmScreen() {
        record("showAlarmScreen", [])
        alarmPageLoader.active = true
        alarmPageLoader.item.visible = true
    }
    function showLogonScreen() {
        record("showLogonScreen", [])
        logOnDialog.visible = true
    }
    function showAskAllDialogScreen(title, text, message) {
        record("showAskAllDialogScreen", [title, text, message])
        askAllQuestion.show(title, text, message)
    }
    function showUsbTelegramMonitoringScreen() { record("showUsbTelegramMonitoringScreen", []) }
    function hideVirtualKeyboard() { record("hideVirtualKeyboard", []) }
    function hideNumericKeyPad() { record("hideNumericKeyPad", []) }
    function hideTaskStatusScreen() {
        record("hideTaskStatusScreen", [])
        taskStatusScreen.hide()
    }
    function showTaskStatusScreen(strMessage) {
        record("showTaskStatusScreen", [strMessage])
        taskStatusScreen.show(strMessage)
    }
    // The network settings page, made when it is first shown.
    function showNetworkOptionsScreen() {
        record("showNetworkOptionsScreen", [])
        networkOptionsLoader.active = true
        networkOptionsLoader.item.visible = true
    }
    // The caliper page, made when it is first shown.
    function showBluetoothOptionsScreen() {
        bluetoothOptionsLoader.active = true
        bluetoothOptionsLoader.item.visible = true
    }
    // The file-transfer page, made when it is first shown.
    function showFileTransferScreen() {
        record("showFileTransferScreen", [])
        fileTransferLoader.active = true
        fileTransferLoader.item.visible = true
    }
    function showServiceParamScreen() {
        record("showServiceParamScreen", [])
        hidePages()
        serviceParamScreen.visible = true
    }
    function showProtocolScreen() {
        record("showProtocolScreen", [])
        hidePages()
        protocolScreen.visible = true
    }

    // The maintenance page, made when it is first shown.
    function showMaintenanceScreen() {
        record("showMaintenanceScreen", [])
        hidePages()
        maintenanceLoader.active = true
        maintenanceLoader.item.visible = true
    }

    function showHomeScreen() {
        record("showHomeScreen", [])
        hidePages()
        homeRoot.visible = true
    }
    // The I/O monitor, from the home page.
    function showInputOutputScreen() {
        record("showInputOutputScreen", [])
        hidePages()
        inputOutputScreen.visible = true
    }
    function showPlcVariableEditorScreen() { record("showPlcVariableEditorScreen", []) }
    function showSignalChartScreen() { record("showSignalChartScreen", []) }
    // The machine configuration page, made when it is first shown.
    function showMachineConfigScreen() {
        record("showMachineConfigScreen", [])
        hidePages()
        machineConfigLoader.active = true
        machineConfigLoader.item.visible = true
    }
    // The bit of a value that a page's element frames: for the machine configuration
    // page 1 when bit bitNumber is set, else 0.
    function getBitRangeData(value, bitNumber, bitRange, caller) {
        record("getBitRangeData", [value, bitNumber, bitRange, caller])
        if (caller === "MachineConfig.qml")
            return ((Number(value) >>> 0) & ((1 << bitNumber) >>> 0)) !== 0 ? 1 : 0
        return 0
    }
    function hidePages() {
        serviceParamScreen.visible = false
        protocolScreen.visible = false
        inputOutputScreen.visible = false
        if (machineConfigLoader.item)
            machineConfigLoader.item.visible = false
        if (alarmPageLoader.item)
            alarmPageLoader.item.visible = false
        if (bluetoothOptionsLoader.item)
            bluetoothOptionsLoader.item.visible = false
        if (fileTransferLoader.item)
            fileTransferLoader.item.visible = false
        if (networkOptionsLoader.item)
            networkOptionsLoader.item.visible = false
        if (maintenanceLoader.item)
            maintenanceLoader.item.visible = false
    }
    function showInfoScreen() {
        record("showInfoScreen", [])
        infoDialog.visible = true
    }

    // A key of the network page's control data (the remote-control indicator);
    // absent keys give the fallback.
    function networkValue(key, fallback) {
        if (typeof serviceNetworkOptionsBackendControlData === "undefined")
            return fallback
        var value = serviceNetworkOptionsBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }

    // A key of the message box's control data; absent keys give the fallback.
    function boxValue(key, fallback) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? fallback : value
    }

    function answer(key) {
        messageBox.visible = false
        messageBoxDialogBackend.closeRequested(boxValue(key, -1))
    }

    // Carries the PLC's answers of single-parameter executions to their controller.
    ParameterRWWatcher {
        id: parameterRWWatcher
    }

    // The first side button: a tap starts remote control, press and hold stops it.
    Rectangle {
        id: side1
        objectName: "side1"
        width: 110
        height: 110
        anchors { left: parent.left; top: parent.top; margins: 10 }
        color: "#d0d0d0"
        border.color: "black"

        Image {
            objectName: "side1Image"
            anchors { top: parent.top; topMargin: 4; horizontalCenter: parent.horizontalCenter }
            width: 72
            height: 72
            source: homeRoot.networkValue("side1.image", "qrc:/icons/Image_000_SB1-1_Service.png")
        }
        Text {
            objectName: "side1Text"
            anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 13
            font.bold: true
            visible: homeRoot.networkValue("side1TextIPinfo.visible", false) === true
            color: homeRoot.networkValue("side1Text.color", "black")
            text: homeRoot.networkValue("side1TextIPinfo.text", "")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: serviceNetworkOptionsBackend.m_ibStartRemoteControl_Click()
            onPressAndHold: serviceNetworkOptionsBackend.m_ibStopRemoteControl_Click()
        }
    }

    // The alarm page, made when it is first shown. The help viewer is not here yet:
    // a manual link is only recorded.
    Loader {
        id: alarmPageLoader
        objectName: "alarmPageLoader"
        anchors.fill: parent
        active: false
        source: "../Alarms/Alarms.qml"
    }
    Connections {
        target: alarmPageLoader.item
        ignoreUnknownSignals: true
        function onManualLinkRequested(link) { homeRoot.record("manualLinkRequested", [link]) }
    }

    Loader {
        id: networkOptionsLoader
        objectName: "networkOptionsLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/Forms/Pages/Service/ServiceNetworkOptions.qml"
    }

    Loader {
        id: bluetoothOptionsLoader
        objectName: "bluetoothOptionsLoader"
        anchors.fill: parent
        active: false
        sourceComponent: Component { BluetoothOptions {} }
    }

    Loader {
        id: fileTransferLoader
        objectName: "fileTransferLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/Forms/Pages/FileTransfer/FileTransfer.qml"
    }

    Loader {
        id: maintenanceLoader
        objectName: "maintenanceLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/Forms/Pages/Service/Maintenance.qml"
    }

    Loader {
        id: machineConfigLoader
        objectName: "machineConfigLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/Forms/Pages/Service/MachineConfig.qml"
    }

    // The service page of the machine parameter files.
    ServiceParameter {
        id: serviceParamScreen
        objectName: "serviceParamScreen"
        visible: false
    }

    // The information tables of the current program, above the page that opened them.
    ProgramInfo {
        id: programInfoScreen
        z: 5
        visible: false
    }

    // The save question; the log-on page opens above it.
    AskSaveProgram {
        id: askSaveProgramScreen
        z: 9
        visible: false
    }

    // The operating-hours protocol page; made with the home page, as it books the
    // hours to the previous user on every user change.
    Protocol {
        id: protocolScreen
        objectName: "protocolScreen"
        visible: false
    }

    // The I/O monitor page.
    InputOutput {
        id: inputOutputScreen
        objectName: "inputOutputScreen"
        visible: false
    }

    // The simulation panel, while the machine runs in simulation mode.
    InternalSimulationDrawer {
        id: simulationDrawer
        objectName: "internalSimulationDrawer"
        z: 5
        visible: typeof homeScreenControlData !== "undefined" && !!homeScreenControlData
                 && homeScreenControlData["simulationActive"] === true
    }

    // The one log-on dialog; the message box and error panel open above it.
    LogOn {
        id: logOnDialog
        z: 10
    }

    Rectangle {
        id: messageBox
        z: 20
        objectName: "messageBox"
        visible: false
        anchors.centerIn: parent
        width: 600
        height: 300
        color: "white"
        border.color: "black"

        Text {
            id: caption
            objectName: "messageBoxCaption"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 10
            text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("lblCaption.Text", "") : ""
        }

        Button {
            id: closeButton
            objectName: "messageBoxClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 10
            text: "X"
            enabled: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("m_ibExit.Enabled", true) : true
            onClicked: homeRoot.answer("m_ibExit.DialogResult")
        }

        Text {
            id: message
            objectName: "messageBoxText"
            anchors.centerIn: parent
            width: parent.width - 40
            wrapMode: Text.WordWrap
            text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("lblMessage.Text", "") : ""
        }

        ProgressBar {
            objectName: "messageBoxProgress"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 20
            indeterminate: true
            visible: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("progressBar.Visible", false) : false
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 20
            spacing: 10
            visible: !(homeRoot.messageBoxRevision >= 0 && homeRoot.boxValue("progressBar.Visible", false))

            Button {
                objectName: "messageBox_cmd1"
                text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd1.Text", "") : ""
                visible: text !== ""
                onClicked: homeRoot.answer("cmd1.DialogResult")
            }
            Button {
                objectName: "messageBox_cmd2"
                text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd2.Text", "") : ""
                visible: text !== ""
                onClicked: homeRoot.answer("cmd2.DialogResult")
            }
            Button {
                objectName: "messageBox_cmd3"
                text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd3.Text", "") : ""
                visible: text !== ""
                onClicked: homeRoot.answer("cmd3.DialogResult")
            }
        }
    }

    // The one directory dialog of the program, made when it is first shown.
    Loader {
        id: openDirectoryLoader
        objectName: "openDirectoryLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/Forms/Dialogs/File/OpenDirectory.qml"
    }

    MessageBox {
        id: errorMessageBox
        objectName: "errorMessageBox"
        z: 30
        anchors.fill: parent
        visible: false
        title: qsTr("Error")
    }

    // The plain message panel of the backend's messages.
    MessageBox {
        id: plainMessageBox
        objectName: "plainMessageScreen"
        z: 30
        anchors.fill: parent
        visible: false
    }

    // The OK/Cancel question of the backend.
    AskAllDialog {
        id: askAllQuestion
        z: 30
        anchors.fill: parent
    }

    // The waiting panel above every page.
    TaskStatusScreen {
        id: taskStatusScreen
        z: 40
        anchors.fill: parent
        visible: false
    }

    // The programs panel, shown while "optionenProgramm.Visible" is true.
    Programs {
        id: programsPanel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
    }

    AskDeleteProgram {
        id: askDeleteProgram
        anchors.centerIn: parent
        z: 10
    }

    InfoDialog {
        id: infoDialog
        visible: false
        anchors.centerIn: parent
        z: 10
    }
}
