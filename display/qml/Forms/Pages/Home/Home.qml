import QtQuick 2.15
import "qrc:/Forms/Dialogs"
import "qrc:/Forms/Pages"
import "qrc:/Forms/Dialogs/File"
import "qrc:/Controls"

// The home page: the start page, the two recovery pages and the shared dialogs above
// each other.
Item {
    id: home
    objectName: "homePage"

    function showMessageBoxScreen(message, caption) {
        plainMessage.messageCaption = caption !== undefined ? caption : ""
        plainMessage.messageDescription = message
        plainMessage.visible = true
    }
    function showMessageBoxDialogScreen() { messageBoxDialogScreen.visible = true }
    function hideVirtualKeyboard() { keyboard.visible = false }
    function hideNumericKeyPad() { numberPad.visible = false }
    function showRecoveryScreen() { recoveryPage.visible = true }
    function showRecoverBackupScreen() { recoverBackupPage.visible = true }
    function showLanguagePage() { languagePage.visible = true }

    // The on-screen keyboard types into its own line; a page's field follows it.
    function typeInto(field) { keyboard.typeInto(field) }

    StartUpScreen {
        id: startUpScreen
        anchors.fill: parent
        onRecoveryRequested: home.showRecoveryScreen()
        onRecoverBackupRequested: home.showRecoverBackupScreen()
        onLanguagesRequested: home.showLanguagePage()
    }

    OpenRecovery {
        id: recoveryPage
        anchors.fill: parent
        visible: false
        onExitRequested: { visible = false; home.hideVirtualKeyboard() }
        onKeyboardRequested: home.typeInto(field)
    }

    OpenRecoverBackup {
        id: recoverBackupPage
        anchors.fill: parent
        visible: false
        onExitRequested: { visible = false; home.hideVirtualKeyboard() }
        onKeyboardRequested: home.typeInto(field)
        onMessageRequested: home.showMessageBoxScreen(text, caption)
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

    // The backend learns once, on the first pass of the event loop, that the pages
    // are built.
    Timer {
        id: loadedTimer
        interval: 0
        repeat: false
        onTriggered: backend.onLoaded()
    }
    Component.onCompleted: loadedTimer.start()
}
