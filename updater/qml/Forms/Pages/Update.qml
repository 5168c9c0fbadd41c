import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The update page: machine, tabs, lists and the radius question.
Rectangle {
    id: updatePage
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "updatePage"
    color: "black"

    signal startScreenRequested()
    signal fileBrowserRequested()
    signal keyboardHideRequested()
    signal busyIndicatorStartRequested()

    property bool shownBefore: false

    function startSilentUpdate() {
        funktionen.startSilentUpdate()
    }

    onVisibleChanged: {
        if (!visible)
            return
        if (!shownBefore) {
            shownBefore = true
            homeScreenControlData["m_tab_IO.SelectedIndex"] = 0
            homeScreenBackend.m_tab_SelectedIndexChanged()
        }
        funktionen.refresh()
    }

    Connections {
        target: parConverterBackend
        function onRequestPopUp() { askRadiusPopup.open() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            UpdateUser {
                Layout.fillWidth: true
                Layout.preferredHeight: 140
            }
            Button {
                objectName: "backButton"
                Layout.preferredWidth: 130
                Layout.preferredHeight: 50
                text: qsTr("Back") + updatePage.lang
                onClicked: updatePage.startScreenRequested()
            }
            Button {
                objectName: "updateCloseButton"
                Layout.preferredWidth: 50
                Layout.preferredHeight: 50
                text: "X"
                onClicked: homeScreenBackend.closeApplikation()
            }
        }
        UpdateFunktionen {
            id: funktionen
            Layout.fillWidth: true
            Layout.preferredHeight: 340
            onFileBrowserRequested: updatePage.fileBrowserRequested()
            onKeyboardHideRequested: updatePage.keyboardHideRequested()
            onBusyIndicatorStartRequested: updatePage.busyIndicatorStartRequested()
        }
        UpdateTabellen {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    AskRadiusPopup {
        id: askRadiusPopup
    }
}
