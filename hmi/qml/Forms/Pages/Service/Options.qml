import QtQuick 2.4
import UserGroupLevelEnum 4.0
import VorlaControls 1.0
import "../../../StyleSheet/"
import PlcTags 1.0

// The options page: date and time, the copy group (the PLC's "LogPLC" request, the
// log export and the backup), the key lock, and for advanced users closing the HMI
// and the update from a stick. Everything it does goes to optionsScreenBackend.
BaseScreen {
    id: optionsRec
    objectName: "optionsScreen"
    color: Style.backgroundColor

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    readonly property var optionsBackend: typeof optionsScreenBackend !== "undefined" ? optionsScreenBackend : null
    readonly property var controlData: typeof optionsScreenControlData !== "undefined" ? optionsScreenControlData : null
    readonly property int userLevel: typeof userManagementBackend !== "undefined" && userManagementBackend
                                     ? userManagementBackend.currentUserGroupLevel : 0
    readonly property string commandWord: PlcTag.V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu

    function home() {
        return typeof homeRoot !== "undefined" && homeRoot ? homeRoot : null
    }
    function displaySize() {
        return home() && home().currentDisplaySize !== undefined ? home().currentDisplaySize : 10
    }
    function control(key) {
        return controlData ? controlData[key] : undefined
    }
    function writeLogPLC(state) {
        if (typeof backend !== "undefined" && backend)
            backend.setBitData(commandWord, 18, state)
    }

    onVisibleChanged: memoryUsageScreen.visible = false

    DateTimeControl {
        id: dateTimeIn1
        objectName: "dateTimeIn1"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 15
        anchors.topMargin: 20
        okText: qsTr("OK") + optionsRec.lang
        onNewDateTimeRequested: {
            if (optionsRec.optionsBackend)
                optionsRec.optionsBackend.dateTimeIn1_ChangedByEditing(dateTime, dateTimeFormat)
        }
    }

    CustomGroupHeaderRectangle {
        id: m_grBox_Copy_Data
        objectName: "m_grBox_Copy_Data"
        width: 815
        height: 130
        anchors.left: parent.left
        anchors.top: dateTimeIn1.bottom
        anchors.leftMargin: 15
        anchors.topMargin: 20
        headerText: qsTr("Copy parameters and protocols on usb") + optionsRec.lang

        Row {
            anchors.fill: parent
            spacing: 20
            CustomButton {
                id: checkBoxRec
                objectName: "checkBoxRec"
                width: 240
                height: 70
                onButtonClicked: {
                    checkBoxLogPLC.checked = !checkBoxLogPLC.checked
                    optionsRec.writeLogPLC(checkBoxLogPLC.checked)
                }
                CustomCheckBox {
                    id: checkBoxLogPLC
                    objectName: "checkBoxLogPLC"
                    width: 160
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    text: qsTr("LogPLC") + optionsRec.lang
                    vwItem: optionsRec.commandWord
                    vwItemBitNumber: 18
                    onClicked: optionsRec.writeLogPLC(checked)
                }
            }
            CustomButton {
                id: m_icExportLog
                objectName: "m_icExportLog"
                width: 240
                height: 70
                labelText: qsTr("SaveMachineConfigToUsb") + optionsRec.lang
                onMousePressed: if (optionsRec.home()) optionsRec.home().startBusyIndicator()
                onMouseReleased: if (optionsRec.home()) optionsRec.home().stopBusyIndicator()
                onButtonClicked: if (optionsRec.optionsBackend) optionsRec.optionsBackend.m_icExportLog_Click()
            }
            CustomButton {
                id: m_icBackup
                objectName: "m_icBackup"
                width: 240
                height: 70
                labelText: qsTr("Backup") + optionsRec.lang
                onButtonClicked: if (optionsRec.optionsBackend) optionsRec.optionsBackend.m_icBackup_Click()
            }
        }
    }

    CustomGroupHeaderRectangle {
        id: m_grBox_Execute
        objectName: "m_grBox_Execute"
        width: 280
        height: 150
        anchors.left: parent.left
        anchors.top: m_grBox_Copy_Data.bottom
        anchors.leftMargin: 15
        anchors.topMargin: 20
        headerText: qsTr("Execute") + optionsRec.lang

        CustomButton {
            id: m_bttnKeyLock
            objectName: "m_bttnKeyLock"
            anchors.fill: parent
            Image {
                id: keyLockIcon
                width: 65
                height: 65
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                fillMode: Image.PreserveAspectFit
                source: "qrc:/icons/Image_000_SB6_ScreenLock.png"
            }
            Text {
                anchors.left: keyLockIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                text: qsTr("Use Key-Lock") + optionsRec.lang
            }
            onButtonClicked: {
                if (!optionsRec.home())
                    return
                optionsRec.home().showHomeScreen()
                optionsRec.home().showScreenLockLogonScreen()
            }
        }
    }

    CustomGroupHeaderRectangle {
        id: m_grBox_Close_Update_Application
        objectName: "m_grBox_Close_Update_Application"
        width: 280
        height: 170
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 20
        anchors.rightMargin: 15
        headerText: qsTr("UpdateAll") + optionsRec.lang
        visible: optionsRec.userLevel >= UserLevel.AdvancedUser

        Column {
            anchors.fill: parent
            spacing: 6
            CustomButton {
                id: m_ibExit
                objectName: "m_ibExit"
                width: parent.width
                height: 56
                pressAndHoldEnabled: true
                Image {
                    id: exitIcon
                    width: 40
                    height: 40
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/IconExit.png"
                }
                Text {
                    anchors.left: exitIcon.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 16
                    text: qsTr("Close Application") + optionsRec.lang
                }
                onButtonClicked: if (optionsRec.optionsBackend) optionsRec.optionsBackend.m_ibExit_Click()
                onButtonPressAndHold: if (optionsRec.optionsBackend) optionsRec.optionsBackend.exitButton_PressandHold()
            }
            CustomButton {
                id: m_ibUpdateAll
                objectName: "m_ibUpdateAll"
                width: parent.width
                height: 56
                Image {
                    id: updateIcon
                    width: 40
                    height: 40
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/IconReload.png"
                }
                Text {
                    anchors.left: updateIcon.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 16
                    text: qsTr("UpdateAll") + optionsRec.lang
                }
                onButtonClicked: if (optionsRec.optionsBackend) optionsRec.optionsBackend.m_ibUpdateAll_Click()
            }
        }
    }

    StatusLabel {
        id: lblStatus
        objectName: "lblStatus"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: menuBar.top
        anchors.margins: 10
        height: 40
        statusText: optionsRec.control("m_lbStatus.Text") !== undefined ? optionsRec.control("m_lbStatus.Text") : ""
        color: optionsRec.control("m_lbStatus.BackColor") !== undefined ? optionsRec.control("m_lbStatus.BackColor")
                                                                         : Style.backgroundColor
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        readonly property bool large: optionsRec.displaySize() === 21
        readonly property bool showFileTransfer: typeof fileTransferEditorManager !== "undefined"
                                                 && fileTransferEditorManager !== null
                                                 && fileTransferEditorManager.networkFileSharing === true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconSources: {
            var icons = ["SaveSD", showFileTransfer ? "Share" : "", "TcpIp"]
            var places = large ? 9 : 6
            while (icons.length < places)
                icons.push("")
            return icons
        }
        iconTexts: {
            var texts = [qsTr("Memory usage") + optionsRec.lang,
                         showFileTransfer ? qsTr("FileSharing") + optionsRec.lang : "", "TCP/IP"]
            var places = large ? 9 : 6
            while (texts.length < places)
                texts.push("")
            return texts
        }
        onIconClicked: {
            var host = optionsRec.home()
            if (host)
                host.resetActiveScreen()
            if (element === 0) {
                // The panel belongs to this page: the page stays in front with it.
                if (host && !optionsRec.visible)
                    host.openPage(optionsRec)
                memoryUsageScreen.visible = true
            }
            else if (element === 1 && showFileTransfer && host)
                host.showFileTransferScreen()
            else if (element === 2 && host)
                host.showNetworkOptionsScreen()
        }
        onHomeIconClicked: {
            optionsRec.visible = false
            if (optionsRec.home())
                optionsRec.home().showHomeScreen()
        }
        onMenuIconClicked: {
            if (optionsRec.home())
                optionsRec.home().showMainMenu()
        }
    }

    MemoryUsage {
        id: memoryUsageScreen
        objectName: "memoryUsageScreen"
        anchors.fill: parent
        visible: false
        headerText: qsTr("Memory usage") + optionsRec.lang
        backText: qsTr("Back") + optionsRec.lang
        figureTexts: [qsTr("TotalSize") + optionsRec.lang, qsTr("UsedSize") + optionsRec.lang,
                      qsTr("FreeSize") + optionsRec.lang, qsTr("UsedPercentage") + optionsRec.lang]
        onBackClicked: visible = false
    }
}
