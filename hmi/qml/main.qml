import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.4
import "./StyleSheet/"
import "./Forms/Pages/Home/"

Window {
    id: vorlaRoot
    visible: true
    width: Style.width
    height: Style.height
    color: "black"
    title: "Vorla version " + backendControlData.appVersion // not translated: the title of a full-screen window, never shown

    Home {
        id: homeScreen
    }

    Rectangle {
        id: startImage
        color: "black"
        anchors.fill: parent
    }

    Image {
        id: startImage2
        source: "qrc:/icons/vespron_Logo.png"
        anchors.centerIn: parent
    }

    BusyIndicator {
        id: indicator
        width: 100
        height: 100
        running: true
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 200
    }

    function showHomeScreen() {
        homeScreen.hideAllScreens()
        homeScreen.visible = true
    }

    function showErrorMessageDialog(message) {
        homeScreen.showErrorMessageDialog(message)
    }

    function showMessageBoxScreen(message) {
        homeScreen.showMessageBoxScreen(message)
    }

    function showMessageBoxDialogScreen() {
        homeScreen.showMessageDialogBoxScreen()
    }

    function showAskDeleteProgramScreen() {
        homeScreen.showAskDeleteProgramScreen()
    }

    function showSaveProgramScreen() {
        homeScreen.showsaveProgramScreen()
    }

    function showOpenDirectoryScreen() {
        homeScreen.showOpenDirectoryScreen()
    }

    function showSaveTestLaufScreen() {
        homeScreen.showSaveTestRunScreen()
    }

    function showAlarmScreen() {
        homeScreen.showAlarmScreen()
    }

    function showLogonScreen() {
        homeScreen.showLogonScreen()
    }

    function showAskAllDialog(title, text, message) {
        homeScreen.showAskAllDialogScreen(title, text, message)
    }

    function showUsbTelegramMonitoring() {
        homeScreen.showUsbTelegramMonitoringScreen()
    }

    function hideVirtualKeyboard() {
        homeScreen.hideVirtualKeyboard()
    }

    function hideNumericKeyPad() {
        homeScreen.hideNumericKeyPad()
    }

    function hideTaskStatusScreen() {
        homeScreen.hideTaskStatusScreen()
    }

    function showTaskStatusScreen(strMessage) {
        homeScreen.showTaskStatusScreen(strMessage)
    }

    function startBusyIndicator() {
        indicator.running = true
        indicator.z = 1
    }

    function stopBusyIndicator() {
        indicator.running = false
    }

    Component.onCompleted: {
        if (typeof homeScreenControlData.byPLC1_Displaysize !== "undefined")
            Style.screenSize = homeScreenControlData.byPLC1_Displaysize
        else
            Style.screenSize = 10
        startImage.visible = false
        startImage2.visible = false
        stopBusyIndicator()
    }
}
