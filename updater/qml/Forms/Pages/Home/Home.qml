import QtQuick 2.15
import "qrc:/Forms/Dialogs"
import "qrc:/Forms/Dialogs/File"
import "qrc:/Forms/Pages"
import "qrc:/Forms/Pages/Login"
import "qrc:/Controls"

// The home page: holds the updater's pages and dialogs above each other.
Item {
    id: home
    objectName: "homePage"

    function showMessageBoxScreen(message) {
        plainMessage.messageDescription = message
        plainMessage.visible = true
    }
    function showMessageBoxDialogScreen() { messageBoxDialogScreen.visible = true }
    function hideVirtualKeyboard() { keyboard.visible = false }
    function showVirtualKeyboard() {
        backend.setRequestToShowKeyboard(true)
        keyboard.visible = true
    }
    function hideNumericKeyPad() { numberPad.visible = false }
    function showNumericKeyPad() { numberPad.visible = true }
    function showTaskStatusScreen(strMessage, showProgressBar) {
        taskStatus.message = strMessage
        taskStatus.showProgressBar = showProgressBar
        taskStatus.visible = true
    }
    function hideTaskStatusScreen() { taskStatus.visible = false }
    function showLanguagePage() { languagePage.visible = true }
    function showLanguagesScreen() { languagePage.visible = true }
    function showStartScreen() {
        hideAllScreens()
        startUpScreen.visible = true
    }
    // Opens the update page; in silent mode it starts the silent update.
    function showUpdateScreen(silentMode) {
        hideAllScreens()
        updatePage.visible = true
        if (silentMode)
            updatePage.startSilentUpdate()
    }
    function showFileBrowserScreen() { fileBrowserScreen.visible = true }
    function hideFileBrowserScreen() { fileBrowserScreen.visible = false }
    function startBusyIndicator() { homeScreenControlData["indicator.running"] = true }
    function stopBusyIndicator() { homeScreenControlData["indicator.running"] = false }
    function hideAllScreens() {
        startUpScreen.visible = false
        updatePage.visible = false
        fileBrowserScreen.visible = false
        messageBoxDialogScreen.visible = false
        plainMessage.visible = false
        keyboard.visible = false
        numberPad.visible = false
        taskStatus.visible = false
        languagePage.visible = false
        usbDialog.visible = false
    }

    StartUpScreen {
        id: startUpScreen
        anchors.fill: parent
        onLanguagesRequested: home.showLanguagesScreen()
        onUpdateScreenRequested: home.showUpdateScreen(silentMode)
        onBusyIndicatorStartRequested: home.startBusyIndicator()
        onBusyIndicatorStopRequested: home.stopBusyIndicator()
    }

    Update {
        id: updatePage
        anchors.fill: parent
        visible: false
        onStartScreenRequested: home.showStartScreen()
        onKeyboardHideRequested: home.hideVirtualKeyboard()
        onBusyIndicatorStartRequested: home.startBusyIndicator()
        onFileBrowserRequested: home.showFileBrowserScreen()
    }

    FileBrowser {
        id: fileBrowserScreen
        anchors.fill: parent
        visible: false
        onExitRequested: home.hideFileBrowserScreen()
        onMessageRequested: home.showMessageBoxScreen(message)
        onKeyboardRequested: home.showVirtualKeyboard()
        onKeyboardHideRequested: home.hideVirtualKeyboard()
    }

    LanguagePage {
        id: languagePage
        anchors.fill: parent
        visible: false
        onClosed: visible = false
    }

    USBManagement {
        id: usbDialog
        anchors.centerIn: parent
        visible: false
    }

    TaskStatusScreen {
        id: taskStatus
        anchors.fill: parent
        visible: false
    }

    VirtualKeyboard {
        id: keyboard
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        visible: false
    }

    NumberPad {
        id: numberPad
        anchors.centerIn: parent
        visible: false
    }

    MessageBoxDialog {
        id: messageBoxDialogScreen
        anchors.fill: parent
        visible: false
        onExitClicked: visible = false
        onHideInputPanels: { home.hideVirtualKeyboard(); home.hideNumericKeyPad() }
    }

    MessageBox {
        id: plainMessage
        anchors.fill: parent
        visible: false
    }
}
