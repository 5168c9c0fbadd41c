import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The data-recovery page: a technician copies chosen data folders of the machine's
// project folder back from a snapshot on the panel, a TAR backup or a log export on
// the stick. Modal above the start page.
Item {
    id: recoveryScreen
    objectName: "recoveryScreen"

    signal exitRequested()
    // The on-screen keyboard is to type into the field.
    signal keyboardRequested(var field)
    // Page texts follow a language change at once. A "var", not a "string": a string
    // property that stays "" tells its readers nothing when the trigger fires.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""

    property bool shown: false
    readonly property var control: recoveryScreenControlData

    function value(key, fallback) {
        var v = control[key]
        return v === undefined ? fallback : v
    }

    // Showing the page: empty inputs and the local source.
    function show() {
        shown = true
        userInput.text = ""
        passwordInput.text = ""
        if (localRadio.checked)
            selectLocal()
        else
            localRadio.checked = true
    }

    // Hiding the page: no choices left, the stick unmounted, the work folder gone.
    function hide() {
        if (!shown)
            return
        shown = false
        sourceCombo.model = []
        folderCombo.model = []
        recoveryScreenBackend.onBackupSourceChanged("")
        recoveryScreenBackend.onRecoveryDirectoryChanged("")
        localRadio.checked = false
        usbRadio.checked = false
        recoveryScreenBackend.onCloseRecoveryScreen()
    }

    function selectLocal() {
        recoveryScreenBackend.initRecovery()
        sourceCombo.model = []
        refillFolders()
    }

    function selectUsb() {
        recoveryScreenBackend.checkUSB()
        var sources = recoveryScreenBackend.getBackupSourceList()
        sourceCombo.model = sources
        if (sources.length > 0) {
            sourceCombo.currentIndex = 0
            recoveryScreenBackend.onBackupSourceChanged(sources[0])
        } else {
            refillFolders()
        }
    }

    function refillFolders() {
        var folders = recoveryScreenBackend.getDirectoryList()
        folderCombo.model = folders
        if (folders.length > 0) {
            folderCombo.currentIndex = 0
            recoveryScreenBackend.onRecoveryDirectoryChanged(folders[0])
        } else {
            recoveryScreenBackend.onRecoveryDirectoryChanged("")
        }
    }

    onVisibleChanged: visible ? show() : hide()

    Connections {
        target: recoveryScreenBackend
        function onBackupSourceChanged() { recoveryScreen.refillFolders() }
    }

    // Modal: nothing below the page takes a touch.
    Rectangle { anchors.fill: parent; color: "#a0000000" }
    MouseArea { anchors.fill: parent }

    Rectangle {
        id: frame
        objectName: "recoveryFrame"
        width: 1200
        height: 600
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
                text: qsTr("Data Recovery") + recoveryScreen.lang
            }
            Image {
                objectName: "closeButton"
                width: 36
                height: 36
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                source: "qrc:/icons/IconClose.png"
                MouseArea { anchors.fill: parent; onClicked: recoveryScreen.exitRequested() }
            }
        }

        GridLayout {
            id: inputs
            columns: 2
            columnSpacing: 15
            rowSpacing: 10
            anchors { left: parent.left; top: header.bottom; margins: 20 }
            width: 520

            Label { text: qsTr("User") + recoveryScreen.lang; color: "white"; font.pixelSize: 18 }
            TextField {
                id: userInput
                objectName: "userInput"
                Layout.fillWidth: true
                font.pixelSize: 18
                placeholderText: qsTr("TechnicianName") + recoveryScreen.lang
                onTextChanged: recoveryScreenBackend.onLoginChanged(userInput.text, passwordInput.text)
                onActiveFocusChanged: if (activeFocus) recoveryScreen.keyboardRequested(userInput)
            }
            Label { text: qsTr("Password") + recoveryScreen.lang; color: "white"; font.pixelSize: 18 }
            TextField {
                id: passwordInput
                objectName: "passwordInput"
                Layout.fillWidth: true
                font.pixelSize: 18
                echoMode: TextInput.Password
                onTextChanged: recoveryScreenBackend.onLoginChanged(userInput.text, passwordInput.text)
                onActiveFocusChanged: if (activeFocus) recoveryScreen.keyboardRequested(passwordInput)
            }
        }

        GroupBox {
            id: sourceGroup
            objectName: "sourceGroup"
            anchors { left: parent.left; top: inputs.bottom; margins: 20 }
            width: 520
            title: qsTr("Choose%1").arg(qsTr("RecoveryFolder")) + recoveryScreen.lang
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
                        text: qsTr("Local") + recoveryScreen.lang
                        onCheckedChanged: if (checked) recoveryScreen.selectLocal()
                    }
                    SourceRadioButton {
                        id: usbRadio
                        objectName: "usbRadio"
                        ButtonGroup.group: sourceButtons
                        text: qsTr("USB") + recoveryScreen.lang
                        onCheckedChanged: checked ? recoveryScreen.selectUsb() : recoveryScreenBackend.unmountUSB()
                    }
                    BusyIndicator {
                        objectName: "usbBusy"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        running: usbRadio.pressed
                    }
                }
                Label { text: qsTr("BackupFolder") + recoveryScreen.lang; color: "white"; font.pixelSize: 16 }
                ComboBox {
                    id: sourceCombo
                    objectName: "backupFolderCombo"
                    Layout.fillWidth: true
                    enabled: usbRadio.checked
                    model: []
                    onActivated: recoveryScreenBackend.onBackupSourceChanged(currentText)
                }
                Label { text: qsTr("RecoveryFolder") + recoveryScreen.lang; color: "white"; font.pixelSize: 16 }
                ComboBox {
                    id: folderCombo
                    objectName: "recoveryFolderCombo"
                    Layout.fillWidth: true
                    model: []
                    onActivated: recoveryScreenBackend.onRecoveryDirectoryChanged(currentText)
                }
            }
        }

        Column {
            id: items
            objectName: "itemColumn"
            spacing: 12
            anchors { left: inputs.right; leftMargin: 60; top: header.bottom; topMargin: 30 }

            Repeater {
                model: recoveryScreenBackend.getFilterData()

                CheckBox {
                    id: box
                    objectName: "item_" + modelData.id
                    enabled: modelData.enabled
                    checked: modelData.checked
                    // The label is the box's own text: the style then lays the marker
                    // out before it, not over it.
                    text: modelData.name
                    spacing: 8
                    font.pixelSize: 20
                    contentItem: Text {
                        objectName: "label"
                        leftPadding: box.indicator.width + box.spacing
                        text: box.text
                        font: box.font
                        color: box.enabled ? "white" : "#909090"
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: {
                        recoveryScreenBackend.onCheckedStateChanged(modelData.id, checked)
                        // The item decides; the box shows what it holds.
                        checked = Qt.binding(function() { return modelData.checked })
                    }
                }
            }
        }

        Rectangle {
            id: statusLabel
            objectName: "statusLabel"
            height: 40
            anchors { left: parent.left; right: homeButton.left; bottom: parent.bottom; margins: 15 }
            color: recoveryScreen.value("m_lbStatus.Color", "") === "" ? "grey" : recoveryScreen.value("m_lbStatus.Color", "")
            Text {
                objectName: "statusText"
                anchors { fill: parent; leftMargin: 10 }
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.pixelSize: 18
                elide: Text.ElideRight
                text: recoveryScreen.value("m_lbStatus.Text", "")
            }
        }

        Button {
            id: homeButton
            objectName: "homeButton"
            width: 120
            height: 50
            anchors { right: okButton.left; rightMargin: 15; bottom: parent.bottom; bottomMargin: 15 }
            text: qsTr("Home") + recoveryScreen.lang
            font.pixelSize: 18
            onClicked: recoveryScreen.exitRequested()
        }

        Button {
            id: okButton
            objectName: "okButton"
            width: 120
            height: 50
            anchors { right: parent.right; rightMargin: 15; bottom: parent.bottom; bottomMargin: 15 }
            enabled: recoveryScreen.value("m_ibOk.Enabled", false) === true
            icon.source: "qrc:/icons/IconOk.png"
            onClicked: recoveryScreenBackend.recoverData()
        }
    }
}
