import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import "qrc:/Style"
import "qrc:/Forms/Pages/Home"

// The display tool's main window. The backend calls its functions by name.
Window {
    id: mainWindow
    objectName: "mainWindow"
    width: Style.width
    height: Style.height
    visible: true
    color: "black"
    title: "Update version 1.0.1" // not translated: the title of a full-screen window, never shown

    FontLoader { id: fontRegular; source: "qrc:/fonts/DejaVuSans.ttf" }
    FontLoader { id: fontBold; source: "qrc:/fonts/DejaVuSans-Bold.ttf" }

    function startBusyIndicator() { homeScreenControlData["indicator.running"] = true }
    function stopBusyIndicator() { homeScreenControlData["indicator.running"] = false }
    function showMessageBoxScreen(description) { homePage.showMessageBoxScreen(description) }
    function showMessageBoxDialogScreen() { homePage.showMessageBoxDialogScreen() }
    function showRecoverBackupScreen() { homePage.showRecoverBackupScreen() }
    function hideVirtualKeyboard() { homePage.hideVirtualKeyboard() }
    function hideNumericKeyPad() { homePage.hideNumericKeyPad() }

    Home {
        id: homePage
        anchors.fill: parent
    }

    BusyIndicator {
        id: indicator
        objectName: "indicator"
        width: 100
        height: 100
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 200
        running: homeScreenControlData["indicator.running"] === undefined ? true : homeScreenControlData["indicator.running"]
    }

    Component.onCompleted: {
        stopBusyIndicator()
        homeScreenBackend.checkIfstartedAfterFAT32Update()
    }
}
