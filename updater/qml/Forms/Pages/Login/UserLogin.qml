import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Service log-in: technician name, account ("User Group") and password.
Item {
    id: userLogin
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "userLogin"

    // True after a successful log-in; enables the machine-class buttons.
    property bool loggedIn: false
    // The message under the fields (refusals).
    property alias message: messageText.text

    implicitWidth: 420
    implicitHeight: column.implicitHeight

    function submit() {
        if (technicianField.text.length < 2) {
            message = qsTr("TechnicianNameNotEnoughCharacters") + userLogin.lang + ". " + qsTr("Required") + userLogin.lang + ": 2"
            return
        }
        if (homeScreenBackend.requestLogin(userGroupField.text, passwordField.text)) {
            passwordField.text = ""
            message = ""
            loggedIn = true
        } else {
            userGroupField.text = ""
            passwordField.text = ""
            message = qsTr("InvalidUsernameOrPassword") + userLogin.lang
            loggedIn = false
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        Label { text: qsTr("TechnicianName") + userLogin.lang; color: "white" }
        TextField {
            id: technicianField
            objectName: "technicianField"
            Layout.fillWidth: true
        }
        Label { text: qsTr("User Group") + userLogin.lang; color: "white" }
        TextField {
            id: userGroupField
            objectName: "userGroupField"
            Layout.fillWidth: true
        }
        Label { text: qsTr("Password") + userLogin.lang; color: "white" }
        TextField {
            id: passwordField
            objectName: "passwordField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            onAccepted: userLogin.submit()
        }
        Button {
            objectName: "loginOkButton"
            text: qsTr("OK") + userLogin.lang
            Layout.preferredWidth: 130
            onClicked: userLogin.submit()
        }
        Text {
            id: messageText
            objectName: "loginMessage"
            Layout.fillWidth: true
            color: "red"
            wrapMode: Text.WordWrap
        }
    }
}
