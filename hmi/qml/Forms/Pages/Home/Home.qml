import QtQuick 2.4
import QtQuick.Controls 1.4
import "../../Dialogs/Info/"

// The home page with the functions the main window calls, and the message box.
Item {
    id: home
    anchors.fill: parent

    // Every call of the window's functions: {name, args}, in order.
    property var calls: []
    property int messageBoxRevision: 0

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }

    function hideAllScreens() { record("hideAllScreens", []) }
    function showErrorMessageDialog(message) { record("showErrorMessageDialog", [message]) }
    function showMessageBoxScreen(message) { record("showMessageBoxScreen", [message]) }
    function showMessageDialogBoxScreen() {
        record("showMessageDialogBoxScreen", [])
        messageBoxRevision++
        messageBox.visible = true
    }
    function showAskDeleteProgramScreen() { record("showAskDeleteProgramScreen", []) }
    function showsaveProgramScreen() { record("showsaveProgramScreen", []) }
    function showOpenDirectoryScreen() { record("showOpenDirectoryScreen", []) }
    function showSaveTestRunScreen() { record("showSaveTestRunScreen", []) }
    function showAlarmScreen() { record("showAlarmScreen", []) }
    function showLogonScreen() { record("showLogonScreen", []) }
    function showAskAllDialogScreen(title, text, message) { record("showAskAllDialogScreen", [title, text, message]) }
    function showUsbTelegramMonitoringScreen() { record("showUsbTelegramMonitoringScreen", []) }
    function hideVirtualKeyboard() { record("hideVirtualKeyboard", []) }
    function hideNumericKeyPad() { record("hideNumericKeyPad", []) }
    function hideTaskStatusScreen() { record("hideTaskStatusScreen", []) }
    function showTaskStatusScreen(strMessage) { record("showTaskStatusScreen", [strMessage]) }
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

    Rectangle {
        id: messageBox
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
            text: home.messageBoxRevision >= 0 ? home.boxValue("lblCaption.Text", "") : ""
        }

        Button {
            id: closeButton
            objectName: "messageBoxClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 10
            text: "X"
            enabled: home.messageBoxRevision >= 0 ? home.boxValue("m_ibExit.Enabled", true) : true
            onClicked: home.answer("m_ibExit.DialogResult")
        }

        Text {
            id: message
            objectName: "messageBoxText"
            anchors.centerIn: parent
            width: parent.width - 40
            wrapMode: Text.WordWrap
            text: home.messageBoxRevision >= 0 ? home.boxValue("lblMessage.Text", "") : ""
        }

        ProgressBar {
            objectName: "messageBoxProgress"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 20
            indeterminate: true
            visible: home.messageBoxRevision >= 0 ? home.boxValue("progressBar.Visible", false) : false
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 20
            spacing: 10
            visible: !(home.messageBoxRevision >= 0 && home.boxValue("progressBar.Visible", false))

            Button {
                objectName: "messageBox_cmd1"
                text: home.messageBoxRevision >= 0 ? home.boxValue("cmd1.Text", "") : ""
                visible: text !== ""
                onClicked: home.answer("cmd1.DialogResult")
            }
            Button {
                objectName: "messageBox_cmd2"
                text: home.messageBoxRevision >= 0 ? home.boxValue("cmd2.Text", "") : ""
                visible: text !== ""
                onClicked: home.answer("cmd2.DialogResult")
            }
            Button {
                objectName: "messageBox_cmd3"
                text: home.messageBoxRevision >= 0 ? home.boxValue("cmd3.Text", "") : ""
                visible: text !== ""
                onClicked: home.answer("cmd3.DialogResult")
            }
        }
    }

    InfoDialog {
        id: infoDialog
        visible: false
        anchors.centerIn: parent
        z: 10
    }
}
