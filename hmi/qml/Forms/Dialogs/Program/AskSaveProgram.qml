import QtQuick 2.4
import VorlaControls 1.0

// The modal question what to do with a changed program: save it as a new program,
// overwrite it or discard the changes. The backend (saveScreenBackend) decides which
// buttons are enabled, gives the answers to the home screen and asks the page to
// close through "closeSaveScreen".
Item {
    id: askSaveRoot
    objectName: "askSaveProgramScreen"
    anchors.fill: parent
    visible: false

    readonly property string nameKey: "varIn_Bezeichnung.VWItem.Value"
    readonly property string saveNameKey: "Programm.Save.Bezeichung1"
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    // The top of the screen keyboard (the dialog's height while none is shown): the
    // panel moves up to stay above it, its keys reachable while the name is typed.
    property real keyboardTop: height

    // A key of the backend's control data; absent keys give the fallback.
    function controlValue(key, fallback) {
        if (typeof saveScreenBackendControlData === "undefined" || !saveScreenBackendControlData)
            return fallback
        var value = saveScreenBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setControlValue(key, value) {
        if (typeof saveScreenBackendControlData !== "undefined" && saveScreenBackendControlData)
            saveScreenBackendControlData[key] = value
    }
    function hmiValue(key) {
        if (typeof backendData === "undefined" || !backendData)
            return ""
        var value = backendData[key]
        return value === undefined || value === null ? "" : value
    }

    readonly property bool closeRequested: controlValue("closeSaveScreen", false) === true
    onCloseRequestedChanged: if (closeRequested) visible = false

    onVisibleChanged: {
        if (!visible)
            return
        setControlValue("closeSaveScreen", false)
        setControlValue(saveNameKey, hmiValue(saveNameKey))
        saveScreenBackend.askSaveProgram_Load()
        saveScreenBackend.setAskSaveProgramScreenFrontendEnableStates()
    }

    // Keeps the operator on the question.
    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea {
            anchors.fill: parent
        }
    }

    // A button with an icon above its text; the icon changes when disabled.
    component IconButton: Rectangle {
        id: iconButton
        property string labelText: ""
        property string iconSource: ""
        property string disabledIconSource: ""
        readonly property alias shownIcon: icon.source
        signal buttonClicked()

        width: 230
        height: 130
        radius: 4
        border.color: "#505050"
        color: !enabled ? "#c8c8c8" : area.pressed ? "#9ab8d8" : "#f4f4f4"

        Image {
            id: icon
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            fillMode: Image.PreserveAspectFit
            source: iconButton.enabled ? iconButton.iconSource : iconButton.disabledIconSource
        }
        Text {
            anchors.top: icon.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: iconButton.enabled ? "black" : "#808080"
            text: iconButton.labelText
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: iconButton.enabled
            onClicked: iconButton.buttonClicked()
        }
    }

    Rectangle {
        id: panel
        objectName: "askSaveProgramPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, Math.min((parent.height - height) / 2, askSaveRoot.keyboardTop - height - 8))
        width: 800
        height: 480
        color: "#e6e6e6"
        border.color: "black"

        Text {
            id: header
            objectName: "askSaveProgramHeader"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 16
            font.pixelSize: 26
            font.bold: true
            text: qsTr("Save Program") + askSaveRoot.lang
        }

        Rectangle {
            id: m_ibExit
            objectName: "m_ibExit"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            width: 56
            height: 56
            radius: 4
            color: exitArea.pressed ? "#2a6fb0" : "#505050"
            Image {
                anchors.fill: parent
                anchors.margins: 6
                fillMode: Image.PreserveAspectFit
                source: "qrc:/icons/IconClose.png"
            }
            MouseArea {
                id: exitArea
                anchors.fill: parent
                onClicked: {
                    saveScreenBackend.m_ibExit_Click_1()
                    askSaveRoot.visible = false
                }
            }
        }

        Text {
            id: warning
            objectName: "askSaveProgramWarning"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.margins: 16
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            color: "#b00000"
            text: qsTr("ÄnderungsAbfrageTitel") + askSaveRoot.lang
        }

        VarOut {
            id: varout1
            objectName: "varout1"
            anchors.left: parent.left
            anchors.top: warning.bottom
            anchors.margins: 16
            width: 560
            labelText: qsTr("Prg.Nr") + askSaveRoot.lang
            vwItem: "Programm.Save.Nr"
        }

        VarIn {
            id: varIn_Bezeichnung
            objectName: "varIn_Bezeichnung"
            anchors.left: parent.left
            anchors.top: varout1.bottom
            anchors.margins: 16
            width: 560
            showKeypad: false
            labelText: qsTr("Bezeichnung") + askSaveRoot.lang
            vwItem: askSaveRoot.saveNameKey
            onUserChangedData: {
                askSaveRoot.setControlValue(askSaveRoot.nameKey, String(newValue))
                askSaveRoot.setControlValue(askSaveRoot.saveNameKey, String(newValue))
            }
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 20
            spacing: 20

            IconButton {
                id: m_ibSaveAsNewProgram
                objectName: "m_ibSaveAsNewProgram"
                visible: askSaveRoot.controlValue("m_ibSaveAsNewProgram.Visible", true) === true
                enabled: askSaveRoot.controlValue("m_ibSaveAsNewProgramRec.Enabled", true) === true
                labelText: qsTr("Save as a new program") + askSaveRoot.lang
                iconSource: "qrc:/icons/IconSaveSDas.png"
                disabledIconSource: "qrc:/icons/IconSaveSDasDisabled.png"
                onButtonClicked: saveScreenBackend.m_ibSaveAsNewProgram_Click()
            }
            IconButton {
                id: m_ibOverwrite
                objectName: "m_ibOverwrite"
                enabled: askSaveRoot.controlValue("m_ibOverwrite.Enabled", true) === true
                labelText: qsTr("Overwrite") + askSaveRoot.lang
                iconSource: "qrc:/icons/IconSaveSD.png"
                disabledIconSource: "qrc:/icons/IconSaveSDDisabled.png"
                onButtonClicked: saveScreenBackend.m_ibOverwrite_Click()
            }
            CustomButton {
                id: m_ibReset
                objectName: "m_ibReset"
                width: 230
                height: 130
                labelText: qsTr("ÄnderungenVerwerfen") + askSaveRoot.lang
                onButtonClicked: saveScreenBackend.m_ibReset_Click()
            }
        }
    }
}
