import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The tabs of the update page: service, assembly and functions, with the status line.
Item {
    id: updateFunktionen
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "updateFunktionen"

    signal fileBrowserRequested()
    signal keyboardHideRequested()
    signal busyIndicatorStartRequested()

    property int tabCount: homeScreenControlData["tabCount"] !== undefined ? homeScreenControlData["tabCount"] : 1

    function key(name) {
        return homeScreenControlData[name] === true
    }
    function setKey(name, value) {
        homeScreenControlData[name] = value
    }

    // Status text shown while a long-running button is held down.
    function holdStatus(pressed, text) {
        setKey("strStatustext.Color", pressed ? "orange" : "")
        setKey("strStatustext.Text", pressed ? text : "")
    }

    function selectTab(index) {
        homeScreenControlData["m_tab_IO.SelectedIndex"] = index
        homeScreenBackend.m_tab_SelectedIndexChanged()
    }

    // Called by the update page each time it is shown.
    function refresh() {
        var size = homeScreenControlData["displaySizeCurrentIndex"]
        displaySizeBox.currentIndex = size !== undefined ? size : -1
    }

    // The silent update starts 1 s after the update page opened.
    function startSilentUpdate() {
        busyIndicatorStartRequested()
        setKey("strStatustext.Color", "orange")
        setKey("strStatustext.Text", qsTr("Update process currently active. Please wait!") + updateFunktionen.lang)
        silentTimer.restart()
    }

    Timer {
        id: silentTimer
        interval: 1000
        onTriggered: homeScreenBackend.startUpdateSilently()
    }

    // A caption too long for one line takes two, so that keys that differ only at
    // the end of their caption (the R1 and R3 factory data) read differently.
    component PageButton: Button {
        id: pageButton
        Layout.preferredWidth: 260
        Layout.preferredHeight: 50
        topPadding: 2
        bottomPadding: 2
        contentItem: Text {
            text: pageButton.text
            font: pageButton.font
            color: pageButton.palette.buttonText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Binding {
            target: tabBar
            property: "currentIndex"
            value: homeScreenControlData["m_tab_IO.SelectedIndex"] !== undefined
                   ? homeScreenControlData["m_tab_IO.SelectedIndex"] : 0
        }

        TabBar {
            id: tabBar
            objectName: "tabBar"
            Layout.fillWidth: true
            Repeater {
                model: [ "tabPage1.Tab.Text", "tabPage2.Tab.Text", "tabPage3.Tab.Text" ]
                delegate: TabButton {
                    objectName: "tabButton" + index
                    visible: index < updateFunktionen.tabCount
                    width: visible ? implicitWidth : 0
                    text: homeScreenControlData[modelData] !== undefined ? homeScreenControlData[modelData] : ""
                    onClicked: updateFunktionen.selectTab(index)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Service tab
            ColumnLayout {
                id: serviceTab
                objectName: "serviceTab"
                anchors.fill: parent
                visible: updateFunktionen.key("serviceTab.Visible")

                Label { text: qsTr("ServiceInformations") + updateFunktionen.lang; color: "white"; font.bold: true }
                Label {
                    color: "white"
                    text: homeScreenControlData["m_grbService_text.text"] !== undefined
                          ? homeScreenControlData["m_grbService_text.text"] : ""
                }
                GridLayout {
                    columns: 3
                    PageButton {
                        objectName: "createBackupButton"
                        text: qsTr("CreateBackup") + updateFunktionen.lang
                        onPressedChanged: updateFunktionen.holdStatus(pressed, qsTr("Backup process currently active. Please wait!") + updateFunktionen.lang)
                        onClicked: homeScreenBackend.m_ibBackupOld_Click()
                    }
                    PageButton {
                        objectName: "updateButton"
                        text: qsTr("Update") + updateFunktionen.lang
                        enabled: updateFunktionen.key("m_ibUpdate.enabled")
                        onPressedChanged: updateFunktionen.holdStatus(pressed, qsTr("Update process currently active. Please wait!") + updateFunktionen.lang)
                        onClicked: homeScreenBackend.updateClicked()
                    }
                    PageButton {
                        objectName: "restartButton"
                        text: qsTr("Restart Machine") + updateFunktionen.lang
                        onClicked: homeScreenBackend.rebootMachineSequence()
                    }
                    PageButton {
                        objectName: "plcStopButton"
                        visible: false
                        text: qsTr("PLC") + updateFunktionen.lang + "-" + qsTr("Stop") + updateFunktionen.lang
                        onClicked: homeScreenBackend.m_ibPLCStop_Click()
                    }
                    PageButton {
                        objectName: "progFactoryButton"
                        text: qsTr("Programs") + updateFunktionen.lang + " " + qsTr("Factory settings") + updateFunktionen.lang
                        enabled: updateFunktionen.key("m_ibProgFactory.enabled")
                        onClicked: homeScreenBackend.m_ibProgFactory_Click()
                    }
                    PageButton {
                        objectName: "checkParametersButton"
                        text: qsTr("CheckParameters") + updateFunktionen.lang
                        onClicked: homeScreenBackend.m_ibCheckParam_Click()
                    }
                    PageButton {
                        objectName: "deleteAlarmsButton"
                        text: qsTr("DeleteAlarms") + updateFunktionen.lang
                        enabled: updateFunktionen.key("m_ibDeleteAlarm.enabled")
                        onClicked: homeScreenBackend.m_ibDeleteAlarm_Click()
                    }
                    PageButton {
                        objectName: "ipAddressButton"
                        text: qsTr("IpAddress") + updateFunktionen.lang
                        enabled: updateFunktionen.key("getIP.enabled")
                        onClicked: homeScreenBackend.getIPAdresse()
                    }
                    PageButton {
                        objectName: "clearInfoServiceButton"
                        text: qsTr("ClearInformationList") + updateFunktionen.lang
                        onClicked: homeScreenBackend.resetInformationListView()
                    }
                }
                Item { Layout.fillHeight: true }
            }

            // Assembly tab
            ColumnLayout {
                id: montageTab
                objectName: "montageTab"
                anchors.fill: parent
                visible: updateFunktionen.key("montageTab.Visible")

                RowLayout {
                    spacing: 20
                    ColumnLayout {
                        Label { text: qsTr("MachineType") + updateFunktionen.lang; color: "white" }
                        ComboBox {
                            id: machineTypeBox
                            objectName: "machineTypeBox"
                            Layout.preferredWidth: 360
                            model: homeScreenBackend.machineTypes
                            textRole: "modelData"
                            valueRole: "modelType"
                            displayText: homeScreenBackend.machineTypes
                                         ? homeScreenBackend.machineTypes.selectedMachine : ""
                            onActivated: homeScreenBackend.setiMaschinentypNrVorwahl(valueAt(index))
                        }
                    }
                    ColumnLayout {
                        Label { text: qsTr("DisplaySize") + updateFunktionen.lang; color: "white" }
                        ComboBox {
                            id: displaySizeBox
                            objectName: "displaySizeBox"
                            Layout.preferredWidth: 160
                            model: homeScreenBackend.getDisplaySizeList()
                            currentIndex: -1
                            onActivated: {
                                homeScreenControlData["displaySizeCurrentIndex"] = index
                                homeScreenBackend.setDisplaySize(index)
                            }
                        }
                    }
                }
                GridLayout {
                    columns: 3
                    PageButton {
                        objectName: "installButton"
                        text: qsTr("Install") + updateFunktionen.lang
                        enabled: updateFunktionen.key("installation.enabled")
                        onPressedChanged: updateFunktionen.holdStatus(pressed, "Installation process currently active. Please wait!")
                        onClicked: homeScreenBackend.m_ibInstallationNeu_Click()
                    }
                    PageButton {
                        objectName: "restartAssemblyButton"
                        text: qsTr("Restart Machine") + updateFunktionen.lang
                        onClicked: homeScreenBackend.rebootMachineSequence()
                    }
                    PageButton {
                        objectName: "explorerButton"
                        text: qsTr("Explorer") + updateFunktionen.lang
                        onClicked: updateFunktionen.fileBrowserRequested()
                    }
                    PageButton {
                        objectName: "deleteConfigButton"
                        text: qsTr("DeleteConfig") + updateFunktionen.lang
                        enabled: updateFunktionen.key("m_ibDeleteConfig.enabled")
                        onClicked: homeScreenBackend.m_ibDeleteConfig_Click()
                    }
                    PageButton {
                        objectName: "deleteOldApplicationButton"
                        text: qsTr("DeleteOldApplication") + updateFunktionen.lang
                        enabled: updateFunktionen.key("m_ibDeleteOldAppl.enabled")
                        onClicked: homeScreenBackend.deleteOldAppl_Click()
                    }
                    PageButton {
                        objectName: "factoryR1Button"
                        text: qsTr("Programs") + updateFunktionen.lang + " " + qsTr("Factory settings") + updateFunktionen.lang + " R1"
                        visible: updateFunktionen.key("m_ibFactoryR1.visible")
                        enabled: updateFunktionen.key("m_ibFactoryR1.enabled")
                        onClicked: homeScreenBackend.m_ibFactoryR1_Click()
                    }
                    PageButton {
                        objectName: "factoryR3Button"
                        text: qsTr("Programs") + updateFunktionen.lang + " " + qsTr("Factory settings") + updateFunktionen.lang + " R3"
                        visible: updateFunktionen.key("m_ibFactoryR3.visible")
                        enabled: updateFunktionen.key("m_ibFactoryR3.enabled")
                        onClicked: homeScreenBackend.m_ibFactoryR3_Click()
                    }
                    PageButton {
                        objectName: "clearInfoAssemblyButton"
                        text: qsTr("ClearInformationList") + updateFunktionen.lang
                        onClicked: homeScreenBackend.resetInformationListView()
                    }
                }
                Item { Layout.fillHeight: true }
            }

            // Functions tab
            ColumnLayout {
                id: functionTab
                objectName: "functionTab"
                anchors.fill: parent
                visible: updateFunktionen.key("functionTab.Visible")

                Label { text: qsTr("Function") + updateFunktionen.lang; color: "white" }
                TextField {
                    id: functionField
                    objectName: "functionField"
                    Layout.preferredWidth: 360
                }
                Label { text: qsTr("Code") + updateFunktionen.lang; color: "white" }
                TextField {
                    id: codeField
                    objectName: "codeField"
                    Layout.preferredWidth: 360
                    echoMode: TextInput.Password
                }
                PageButton {
                    objectName: "functionOkButton"
                    text: qsTr("OK") + updateFunktionen.lang
                    onClicked: {
                        var accepted = homeScreenBackend.checkFunctionCode(functionField.text, codeField.text)
                        codeField.text = ""
                        if (accepted) {
                            updateFunktionen.keyboardHideRequested()
                        } else {
                            functionField.text = ""
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }

        Rectangle {
            objectName: "statusLine"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            color: "#101010"
            visible: statusText.text !== ""
            Text {
                id: statusText
                objectName: "statusText"
                anchors.fill: parent
                anchors.margins: 6
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                text: homeScreenControlData["strStatustext.Text"] !== undefined ? homeScreenControlData["strStatustext.Text"] : ""
                color: homeScreenControlData["strStatustext.Color"] ? homeScreenControlData["strStatustext.Color"] : "white"
            }
        }
    }
}
