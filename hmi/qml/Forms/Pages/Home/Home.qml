import QtQuick 2.4
import QtQuick.Controls 1.4
import "../../../Controls"
import "../../Dialogs/UserManagement"
import "../Service/"
import "../../Dialogs/Info/"

// The home page with the functions the main window calls, the message box, the plain
// error panel and the directory dialog.
Item {
    id: homeRoot
    anchors.fill: parent

    // Every call of the window's functions: {name, args}, in order.
    property var calls: []
    property int messageBoxRevision: 0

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
    function showMessageBoxScreen(message) { record("showMessageBoxScreen", [message]) }
    function showMessageDialogBoxScreen() {
        record("showMessageDialogBoxScreen", [])
        messageBoxRevision++
        messageBox.visible = true
    }
    function showAskDeleteProgramScreen() { record("showAskDeleteProgramScreen", []) }
    function showsaveProgramScreen() { record("showsaveProgramScreen", []) }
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
    function showAskAllDialogScreen(title, text, message) { record("showAskAllDialogScreen", [title, text, message]) }
    function showUsbTelegramMonitoringScreen() { record("showUsbTelegramMonitoringScreen", []) }
    function hideVirtualKeyboard() { record("hideVirtualKeyboard", []) }
    function hideNumericKeyPad() { record("hideNumericKeyPad", []) }
    function hideTaskStatusScreen() { record("hideTaskStatusScreen", []) }
    function showTaskStatusScreen(strMessage) { record("showTaskStatusScreen", [strMessage]) }
    // The caliper page, made when it is first shown.
    function showBluetoothOptionsScreen() {
        bluetoothOptionsLoader.active = true
        bluetoothOptionsLoader.item.visible = true
    }
    function showInfoScreen() {
        record("showInfoScreen", [])
        infoDialog.visible = true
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
        id: bluetoothOptionsLoader
        objectName: "bluetoothOptionsLoader"
        anchors.fill: parent
        active: false
        sourceComponent: Component { BluetoothOptions {} }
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

    InfoDialog {
        id: infoDialog
        visible: false
        anchors.centerIn: parent
        z: 10
    }
}
