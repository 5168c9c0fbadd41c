import QtQuick 2.15
import QtQuick.Controls 2.15

// Start page: log-in, machine class, language and exit.
Rectangle {
    id: startUpScreen
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "startUpScreen"
    color: "black"

    signal languagesRequested()
    signal updateScreenRequested(bool silentMode)
    signal busyIndicatorStartRequested()
    signal busyIndicatorStopRequested()

    Connections {
        target: homeScreenBackend
        function onMachineInitialize(success, silentMode) {
            startUpScreen.busyIndicatorStopRequested()
            if (success)
                startUpScreen.updateScreenRequested(silentMode)
        }
    }

    UserLogin {
        id: userLogin
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 40
        width: 420
    }

    MachineButtons {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 40
        loggedIn: userLogin.loggedIn
        onBusyIndicatorRequested: startUpScreen.busyIndicatorStartRequested()
    }

    Button {
        objectName: "changeLanguageButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 40
        width: 260
        height: 50
        text: qsTr("Change Language") + startUpScreen.lang
        onClicked: startUpScreen.languagesRequested()
    }

    Button {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 40
        width: 130
        height: 50
        text: "X"
        onClicked: homeScreenBackend.closeApplikation()
    }

    Text {
        objectName: "dorvinVersion"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        color: "white"
        text: homeScreenControlData["dorvin_version.Text"] !== undefined ? homeScreenControlData["dorvin_version.Text"] : ""
    }
}
