import QtQuick 2.15
import "qrc:/Style"

// The tool's start page: the maintenance buttons, the status line, version, machine
// number and exit.
Item {
    id: startUpScreen
    objectName: "startUpScreen"

    signal recoveryRequested()
    signal recoverBackupRequested()
    signal languagesRequested()
    // Page texts follow a language change at once. A "var", not a "string": a string
    // property that stays "" tells its readers nothing when the trigger fires.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""

    readonly property var buttonKeys: [
        QT_TR_NOOP("StartUpdate"), QT_TR_NOOP("CreateBackup"), QT_TR_NOOP("UpdateImage"), QT_TR_NOOP("Recovery"),
        QT_TR_NOOP("IpAddress"), QT_TR_NOOP("RebootApp"), QT_TR_NOOP("CheckImageVersion"), QT_TR_NOOP("RecoverBackup"),
        QT_TR_NOOP("RemoveNetworksettings"), QT_TR_NOOP("UpdateTouchSensorFirmware"), QT_TR_NOOP("PrepareNewSdCard"),
        QT_TR_NOOP("Languages"), QT_TR_NOOP("CalibrateDisplay %1")
    ]
    readonly property string statusText: text("strStatustext.Text")
    readonly property string statusColor: homeScreenControlData["strStatustext.Color"] === undefined
                                          ? "transparent" : homeScreenControlData["strStatustext.Color"]
    readonly property bool updateImagePulse: homeScreenControlData["buttonUpdateImage_Animation.running"] === true

    function text(key) {
        var value = homeScreenControlData[key]
        return value === undefined ? "" : value
    }
    function label(key) {
        return key === "CalibrateDisplay %1" ? qsTr("CalibrateDisplay %1").arg("10\"") : qsTr(key)
    }
    function setBusy(on) { homeScreenControlData["indicator.running"] = on }
    function setStatus(statusTextValue, colour) {
        homeScreenControlData["strStatustext.Text"] = statusTextValue
        homeScreenControlData["strStatustext.Color"] = colour
    }
    function clearStatus() { setStatus("", "transparent") }

    function pressed(key, button) {
        switch (key) {
        case "StartUpdate":
            button.color = "orange"
            setStatus(qsTr("Program starting process currently active. Please wait!"), "orange")
            break
        case "CreateBackup":
            setBusy(true)
            setStatus(qsTr("Backup process currently active. Please wait!"), "orange")
            break
        case "UpdateImage":
            setStatus(qsTr("Creation of backup"), "orange")
            setBusy(true)
            break
        case "UpdateTouchSensorFirmware":
            setBusy(true)
            break
        }
    }
    function released(key, button) {
        switch (key) {
        case "StartUpdate":
            setBusy(false)
            button.color = Style.buttonColor
            clearStatus()
            break
        case "CreateBackup":
            setBusy(false)
            clearStatus()
            break
        case "UpdateImage":
        case "UpdateTouchSensorFirmware":
            setBusy(false)
            break
        }
    }
    function clicked(key) {
        switch (key) {
        case "StartUpdate": homeScreenBackend.startPelmar(); break
        case "CreateBackup": homeScreenBackend.m_ibBackupOld_Click(); break
        case "UpdateImage": homeScreenBackend.m_ibUpdateImage_Click(); break
        case "Recovery": recoveryRequested(); break
        case "IpAddress": homeScreenBackend.showCurrentIPAddress(); break
        case "RebootApp": homeScreenBackend.rebootApplication(); break
        case "CheckImageVersion": homeScreenBackend.showImageVersionText(); break
        case "RecoverBackup":
            homeScreenBackend.restoreBackup_click()
            recoverBackupRequested()
            break
        case "RemoveNetworksettings": homeScreenBackend.removeNetworkconfiguration_click(); break
        case "UpdateTouchSensorFirmware": UpdateTouchSensorBackend.updateTouchSensorFirmware_click(); break
        case "PrepareNewSdCard": homeScreenBackend.prepareForOtherSDCard_click(); break
        case "Languages": languagesRequested(); break
        case "CalibrateDisplay %1": homeScreenBackend.calibrateDisplay(); break
        }
    }

    Rectangle { anchors.fill: parent; color: Style.background }

    // The tool's emblem: a panel with a wrench.
    Item {
        id: logo
        objectName: "logo"
        width: 220
        height: 140
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 50 }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "#303030"
            border.color: "#909090"
            border.width: 3
        }
        Rectangle {
            x: 24; y: 22
            width: 172; height: 70
            radius: 6
            color: "#1b3a5c"
            border.color: "#5f8fbf"
            border.width: 2
        }
        Rectangle {
            x: 70; y: 50
            width: 110; height: 14
            radius: 7
            rotation: -30
            color: "#c8c8c8"
        }
        Rectangle {
            x: 58; y: 62
            width: 26; height: 26
            radius: 13
            color: "#c8c8c8"
            Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: "#1b3a5c" }
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            text: "Dorvin"
            color: "white"
            font.pixelSize: 22
            font.bold: true
        }
    }

    Grid {
        id: buttonGrid
        objectName: "buttonGrid"
        columns: 4
        spacing: Style.buttonSpacing
        anchors { horizontalCenter: parent.horizontalCenter; top: logo.bottom; topMargin: 60 }

        Repeater {
            model: startUpScreen.buttonKeys

            Rectangle {
                id: button
                objectName: "button_" + modelData
                property string key: modelData
                readonly property bool pulsing: key === "UpdateImage" && startUpScreen.updateImagePulse
                width: Style.buttonWidth
                height: Style.buttonHeight
                color: Style.buttonColor
                border.color: pulsing ? "green" : "transparent"
                border.width: pulsing ? 2 : 0

                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Style.textColor
                    font.pixelSize: Style.buttonFontSize
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    text: startUpScreen.label(button.key) + startUpScreen.lang
                }

                MouseArea {
                    anchors.fill: parent
                    onPressed: startUpScreen.pressed(button.key, button)
                    onReleased: startUpScreen.released(button.key, button)
                    onClicked: startUpScreen.clicked(button.key)
                }

                SequentialAnimation on scale {
                    objectName: "pulse"
                    running: button.pulsing
                    loops: Animation.Infinite
                    alwaysRunToEnd: false
                    NumberAnimation { to: 1.1; duration: 400; easing.type: Easing.OutQuart }
                    NumberAnimation { to: 1.0; duration: 600; easing.type: Easing.OutQuart }
                }
            }
        }
    }

    Text {
        id: versionLabel
        objectName: "versionLabel"
        anchors { left: parent.left; leftMargin: 10; bottom: parent.bottom; bottomMargin: 30 }
        color: Style.textColor
        font.pixelSize: 16
        text: startUpScreen.text("dorvin_version.Text")
    }

    Text {
        id: machineNumberLabel
        objectName: "machineNumberLabel"
        anchors { left: versionLabel.right; leftMargin: 40; bottom: versionLabel.bottom }
        color: Style.textColor
        font.pixelSize: 16
        text: qsTr("Machine Number") + ": " + (homeScreenControlData["MaschinenNr.text"] === undefined
                                               ? qsTr("UnknownMachineNumber") : homeScreenControlData["MaschinenNr.text"]) + lang
    }

    Rectangle {
        id: exitButton
        objectName: "exitButton"
        width: 120
        height: 50
        anchors { right: parent.right; rightMargin: 10; bottom: parent.bottom; bottomMargin: 30 }
        color: Style.buttonColor
        Text {
            anchors.centerIn: parent
            color: Style.textColor
            font.pixelSize: Style.buttonFontSize
            text: qsTr("Exit") + startUpScreen.lang
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeScreenBackend.closeApplikation()
        }
    }

    Rectangle {
        id: statusLine
        objectName: "statusLine"
        height: 20
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: startUpScreen.statusText !== ""
        color: startUpScreen.statusColor
        Text {
            objectName: "statusText"
            anchors.fill: parent
            anchors.leftMargin: 10
            verticalAlignment: Text.AlignVCenter
            color: Style.textColor
            font.pixelSize: 14
            text: startUpScreen.statusText
        }
    }
}
