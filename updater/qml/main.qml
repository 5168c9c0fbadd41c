import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import "qrc:/Forms/Pages/Home"

// The updater's main window. The backend calls its functions by name.
Window {
    id: updateRoot
    objectName: "updateRoot"
    width: 1280
    height: 800
    visible: true
    color: "black"
    title: "Pelmar"

    property string globalFont: fontRegular.name
    property string globalFontBold: fontBold.name

    FontLoader { id: fontRegular; source: "qrc:/fonts/DejaVuSans.ttf" }
    FontLoader { id: fontBold; source: "qrc:/fonts/DejaVuSans-Bold.ttf" }

    function showMessageBoxScreen(message) { homeScreen.showMessageBoxScreen(message) }
    function showMessageBoxDialogScreen() { homeScreen.showMessageBoxDialogScreen() }
    function startBusyIndicator() { homeScreenControlData["indicator.running"] = true }
    function stopBusyIndicator() { homeScreenControlData["indicator.running"] = false }
    function hideVirtualKeyboard() { homeScreen.hideVirtualKeyboard() }
    function hideNumericKeyPad() { homeScreen.hideNumericKeyPad() }
    function showTaskStatusScreen(strMessage, showProgressBar) { homeScreen.showTaskStatusScreen(strMessage, showProgressBar) }

    Connections {
        target: homeScreenBackend
        function onStartBusyindicator() { updateRoot.startBusyIndicator() }
        function onStopBusyindicator() { updateRoot.stopBusyIndicator() }
    }

    // Loaded, the window shows the start page: nothing is busy until a class is chosen.
    Component.onCompleted: stopBusyIndicator()

    Home {
        id: homeScreen
        anchors.fill: parent
    }

    BusyIndicator {
        id: indicator
        objectName: "indicator"
        anchors.centerIn: parent
        running: homeScreenControlData["indicator.running"] === undefined ? true : homeScreenControlData["indicator.running"]
    }
}
