import QtQuick 2.15
import QtQuick.Controls 1.4

// The log-on dialog: log-on name and password; OK logs on, "Log Off" logs off.
Rectangle {
    id: logOn
    objectName: "logOnDialog"
    anchors.fill: parent
    visible: false
    color: "#80000000"

    function clearFields() {
        userNameField.text = ""
        passwordField.text = ""
    }

    function accept() {
        if (userManagementBackend.requestLogin(userNameField.text, passwordField.text))
            logOn.visible = false
        else
            clearFields()
    }

    function logOff() {
        userManagementBackend.requestLogout()
        logOn.visible = false
    }

    onVisibleChanged: {
        if (!visible)
            clearFields()
    }

    // Nothing below the dialog takes clicks while it is open.
    MouseArea { anchors.fill: parent }

    // Above the screen keyboard, which opens at the bottom while a field is typed in.
    Rectangle {
        width: 560
        height: 330
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 80 }
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }

            Text {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                font.pixelSize: 24
                color: "white"
                text: qsTranslate("CUserManagement", "Anmelden")
            }

            Button {
                objectName: "logOnClose"
                width: 45
                height: 45
                anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
                text: "X"
                onClicked: logOn.visible = false
            }
        }

        Grid {
            columns: 2
            spacing: 16
            anchors { left: parent.left; top: header.bottom; margins: 24 }
            verticalItemAlignment: Grid.AlignVCenter

            Text {
                width: 180
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "Benutzername")
            }
            TextField {
                id: userNameField
                objectName: "logOnUserName"
                width: 300
                height: 45
                font.pixelSize: 20
            }
            Text {
                width: 180
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "Password")
            }
            TextField {
                id: passwordField
                objectName: "logOnPassword"
                width: 300
                height: 45
                font.pixelSize: 20
                echoMode: TextInput.Password
                onAccepted: logOn.accept()
            }
        }

        Row {
            spacing: 16
            anchors { right: parent.right; bottom: parent.bottom; margins: 20 }

            Button {
                objectName: "logOnLogOff"
                width: 150
                height: 50
                text: qsTranslate("CUserManagement", "Log Off")
                onClicked: logOn.logOff()
            }
            Button {
                objectName: "logOnCancel"
                width: 150
                height: 50
                text: qsTranslate("CUserManagement", "Cancel")
                onClicked: logOn.visible = false
            }
            Button {
                objectName: "logOnOk"
                width: 150
                height: 50
                text: qsTranslate("CUserManagement", "OK")
                onClicked: logOn.accept()
            }
        }
    }
}
