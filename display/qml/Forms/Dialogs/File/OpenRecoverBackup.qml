import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The recover-backup page: after a technician log-in the whole application is
// restored from a backup file in the local folder or on the stick. Modal above the
// start page.
Item {
    id: recoverBackupScreen
    objectName: "recoverBackupScreen"

    signal exitRequested()
    // The on-screen keyboard is to type into the field.
    signal keyboardRequested(var field)
    // Page texts follow a language change at once. A "var", not a "string": a string
    // property that stays "" tells its readers nothing when the trigger fires.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    // A message for the operator (the refused log-in).
    signal messageRequested(string text, string caption)

    property bool shown: false
    property string currentUser: ""
    readonly property var control: recoverBackupScreenControlData

    function value(key, fallback) {
        var v = control[key]
        return v === undefined ? fallback : v
    }

    function show() {
        shown = true
        userInput.text = ""
        passwordInput.text = ""
        if (localRadio.checked)
            selectLocal()
        else
            localRadio.checked = true
    }

    function hide() {
        if (!shown)
            return
        shown = false
        fileCombo.model = []
        recoverBackupScreenBackend.onRecoverBackupDirectoryChanged("")
        localRadio.checked = false
        usbRadio.checked = false
        recoverBackupScreenBackend.resetData()
        currentUser = ""
    }

    function login() {
        var user = userInput.text
        if (recoverBackupScreenBackend.onLoginChanged(user, passwordInput.text)) {
            currentUser = user
        } else {
            currentUser = ""
            messageRequested(qsTr("Invalid username or password"), qsTr("Login"))
        }
        userInput.text = ""
        passwordInput.text = ""
    }

    function selectLocal() {
        recoverBackupScreenBackend.initRecoverBackup()
        refillFiles()
    }

    function selectUsb() {
        recoverBackupScreenBackend.checkUSB()
        refillFiles()
    }

    function refillFiles() {
        var files = recoverBackupScreenBackend.getDirectoryList()
        fileCombo.model = files
        if (files.length > 0) {
            fileCombo.currentIndex = 0
            recoverBackupScreenBackend.onRecoverBackupDirectoryChanged(files[0])
        }
    }

    function setBusy(on) {
        if (typeof homeScreenControlData !== "undefined")
            homeScreenControlData["indicator.running"] = on
    }

    onVisibleChanged: visible ? show() : hide()

    Rectangle { anchors.fill: parent; color: "#a0000000" }
    MouseArea { anchors.fill: parent }

    Rectangle {
        id: frame
        objectName: "recoverBackupFrame"
        width: 1200
        height: 500
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
            Text {
                anchors { left: parent.left; leftMargin: 15; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 24
                font.bold: true
                text: qsTr("RecoverBackup") + recoverBackupScreen.lang
            }
            Text {
                objectName: "currentUserLabel"
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 18
                text: qsTr("Current User") + ": " + recoverBackupScreen.currentUser + recoverBackupScreen.lang
            }
        }

        GridLayout {
            id: inputs
            columns: 2
            columnSpacing: 15
            rowSpacing: 10
            anchors { left: parent.left; top: header.bottom; margins: 20 }
            width: 520

            Label { text: qsTr("User") + recoverBackupScreen.lang; color: "white"; font.pixelSize: 18 }
            TextField {
                id: userInput
                objectName: "userInput"
                Layout.fillWidth: true
                font.pixelSize: 18
                placeholderText: qsTr("TechnicianName") + recoverBackupScreen.lang
                onActiveFocusChanged: if (activeFocus) recoverBackupScreen.keyboardRequested(userInput)
            }
            Label { text: qsTr("Password") + recoverBackupScreen.lang; color: "white"; font.pixelSize: 18 }
            TextField {
                id: passwordInput
                objectName: "passwordInput"
                Layout.fillWidth: true
                font.pixelSize: 18
                echoMode: TextInput.Password
                onActiveFocusChanged: if (activeFocus) recoverBackupScreen.keyboardRequested(passwordInput)
                onAccepted: if (loginButton.enabled) recoverBackupScreen.login()
            }
            Item { width: 1; height: 1 }
            Button {
                id: loginButton
                objectName: "loginButton"
                Layout.preferredWidth: 150
                font.pixelSize: 18
                text: qsTr("Login") + recoverBackupScreen.lang
                enabled: userInput.text !== "" && passwordInput.text !== ""
                onClicked: recoverBackupScreen.login()
            }
        }

        GroupBox {
            id: sourceGroup
            objectName: "sourceGroup"
            anchors { left: inputs.right; leftMargin: 60; right: parent.right; rightMargin: 20; top: header.bottom; topMargin: 20 }
            title: qsTr("Choose%1").arg(qsTr("BackupFolder")) + recoverBackupScreen.lang
            label: Label { text: sourceGroup.title; color: "white"; font.pixelSize: 18 }

            ColumnLayout {
                anchors.fill: parent
                spacing: 8

                ButtonGroup { id: sourceButtons }
                RowLayout {
                    spacing: 30
                    SourceRadioButton {
                        id: localRadio
                        objectName: "localRadio"
                        ButtonGroup.group: sourceButtons
                        text: qsTr("Local") + recoverBackupScreen.lang
                        onCheckedChanged: if (checked) recoverBackupScreen.selectLocal()
                    }
                    SourceRadioButton {
                        id: usbRadio
                        objectName: "usbRadio"
                        ButtonGroup.group: sourceButtons
                        text: qsTr("USB") + recoverBackupScreen.lang
                        onCheckedChanged: checked ? recoverBackupScreen.selectUsb()
                                                  : recoverBackupScreenBackend.unmountUSB()
                    }
                }
                ComboBox {
                    id: fileCombo
                    objectName: "fileCombo"
                    Layout.fillWidth: true
                    model: []
                    onActivated: recoverBackupScreenBackend.onRecoverBackupDirectoryChanged(currentText)
                }
            }
        }

        Rectangle {
            id: statusLabel
            objectName: "statusLabel"
            height: 40
            anchors { left: parent.left; right: homeButton.left; bottom: parent.bottom; margins: 15 }
            color: recoverBackupScreen.value("m_lbStatus.Color", "") === "" ? "grey"
                                                                        : recoverBackupScreen.value("m_lbStatus.Color", "")
            Text {
                objectName: "statusText"
                anchors { fill: parent; leftMargin: 10 }
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.pixelSize: 18
                elide: Text.ElideRight
                text: recoverBackupScreen.value("m_lbStatus.Text", "")
            }
        }

        Button {
            id: homeButton
            objectName: "homeButton"
            width: 120
            height: 50
            anchors { right: okButton.left; rightMargin: 15; bottom: parent.bottom; bottomMargin: 15 }
            text: qsTr("Home") + recoverBackupScreen.lang
            font.pixelSize: 18
            onClicked: recoverBackupScreen.exitRequested()
        }

        Button {
            id: okButton
            objectName: "okButton"
            width: 120
            height: 50
            anchors { right: parent.right; rightMargin: 15; bottom: parent.bottom; bottomMargin: 15 }
            enabled: recoverBackupScreen.value("m_ibOk.Enabled", false) === true
            icon.source: "qrc:/icons/IconOk.png"
            // While held the page itself tells that the restore is about to run.
            onPressed: {
                control["m_lbStatus.Color"] = "orange"
                control["m_lbStatus.Text"] = qsTr("Restore Backup process currently active. Please wait!")
                recoverBackupScreen.setBusy(true)
            }
            onReleased: {
                control["m_lbStatus.Color"] = ""
                control["m_lbStatus.Text"] = ""
                recoverBackupScreen.setBusy(false)
            }
            onCanceled: {
                control["m_lbStatus.Color"] = ""
                control["m_lbStatus.Text"] = ""
                recoverBackupScreen.setBusy(false)
            }
            onClicked: recoverBackupScreenBackend.recoverData()
        }
    }
}
