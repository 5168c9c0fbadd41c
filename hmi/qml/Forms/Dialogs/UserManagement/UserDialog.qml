import QtQuick 2.15
import QtQuick.Controls 1.4

// Adds an account or changes one's group and password. The group box lists the
// groups up to the operator's own level, at the positions of the group list, so
// that its index is the group index.
Rectangle {
    id: userDialog
    objectName: "userDialog"
    anchors.fill: parent
    visible: false
    color: "#80000000"

    property bool editMode: false
    // The group names behind the entries of the group box.
    property var groupNames: []
    readonly property bool settingPassword: !editMode || changePassword.checked

    function refreshGroups() {
        var all = userManagementBackend.getGroupList()
        var shown = []
        var names = []
        for (var i = 0; i < all.length; ++i) {
            if (userManagementBackend.getLevelEnum(all[i]) <= userManagementBackend.currentUserGroupLevel) {
                shown.push(userManagementBackend.getGroupDisplayName(all[i]))
                names.push(all[i])
            }
        }
        groupNames = names
        groupBox.model = shown
    }

    function clearFields() {
        nameField.text = ""
        fullNameField.text = ""
        passwordField.text = ""
        repeatField.text = ""
        changePassword.checked = false
    }

    function openForAdd() {
        editMode = false
        clearFields()
        refreshGroups()
        groupBox.currentIndex = -1
        visible = true
    }

    function openForEdit(userName, fullUserName, group) {
        editMode = true
        clearFields()
        nameField.text = userName
        fullNameField.text = fullUserName
        refreshGroups()
        groupBox.currentIndex = groupNames.indexOf(group)
        visible = true
    }

    function fail(message) {
        homeRoot.showErrorMessageDialog(message)
        return false
    }

    // Checks the fields in order and reports the first failure; true when they pass.
    function validate() {
        if (nameField.text.trim() === "")
            return fail(qsTranslate("CUserManagement", "UnknownUser"))
        if (fullNameField.text.trim() === "")
            return fail(qsTranslate("CUserManagement", "NoFullName"))
        if (groupBox.currentIndex < 0)
            return fail(qsTranslate("CUserManagement", "Bitte Benutzergruppe auswählen!"))
        if (settingPassword) {
            if (passwordField.text !== repeatField.text)
                return fail(qsTranslate("CUserManagement", "PasswordsNotEqual"))
            if (passwordField.text === "")
                return fail(qsTranslate("CUserManagement", "InvalidPasswordLength"))
        }
        return true
    }

    function accept() {
        if (!validate())
            return
        var result
        if (editMode)
            result = userManagementBackend.editUser(nameField.text, groupBox.currentIndex, passwordField.text,
                                                    changePassword.checked)
        else
            result = userManagementBackend.createUser(nameField.text, fullNameField.text, groupBox.currentIndex,
                                                      passwordField.text)
        if (result !== "")
            homeRoot.showErrorMessageDialog(result)
        visible = false
    }

    onVisibleChanged: {
        if (!visible) {
            passwordField.text = ""
            repeatField.text = ""
        }
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 700
        height: 520
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }

            Text {
                objectName: "userDialogTitle"
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                font.pixelSize: 24
                color: "white"
                text: userDialog.editMode ? qsTranslate("CUserManagement", "Change User")
                                          : qsTranslate("CUserManagement", "Add user")
            }

            Button {
                objectName: "userDialogClose"
                width: 45
                height: 45
                anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
                text: "X"
                onClicked: userDialog.visible = false
            }
        }

        Grid {
            columns: 3
            spacing: 14
            anchors { left: parent.left; top: header.bottom; margins: 24 }
            verticalItemAlignment: Grid.AlignVCenter

            Text {
                width: 220
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "Name")
            }
            TextField {
                id: nameField
                objectName: "userDialogName"
                width: 340
                height: 45
                font.pixelSize: 20
                readOnly: userDialog.editMode
            }
            Item { width: 40; height: 1 }

            Text {
                width: 220
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "Full name")
            }
            TextField {
                id: fullNameField
                objectName: "userDialogFullName"
                width: 340
                height: 45
                font.pixelSize: 20
                readOnly: userDialog.editMode
            }
            Item { width: 40; height: 1 }

            Text {
                width: 220
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "User Group")
            }
            ComboBox {
                id: groupBox
                objectName: "userDialogGroup"
                width: 340
                height: 45
                model: []
            }
            Item { width: 40; height: 1 }

            Text {
                width: 220
                font.pixelSize: 20
                color: "white"
                text: userDialog.editMode ? qsTranslate("CUserManagement", "Change Password")
                                          : qsTranslate("CUserManagement", "Password")
            }
            TextField {
                id: passwordField
                objectName: "userDialogPassword"
                width: 340
                height: 45
                font.pixelSize: 20
                echoMode: TextInput.Password
                enabled: userDialog.settingPassword
            }
            // Keeps its cell in add mode, where the box is hidden.
            Item {
                width: 40
                height: 45
                CheckBox {
                    id: changePassword
                    objectName: "userDialogChangePassword"
                    anchors.centerIn: parent
                    visible: userDialog.editMode
                }
            }

            Text {
                width: 220
                font.pixelSize: 20
                color: "white"
                text: qsTranslate("CUserManagement", "Repeat Password")
            }
            TextField {
                id: repeatField
                objectName: "userDialogRepeatPassword"
                width: 340
                height: 45
                font.pixelSize: 20
                echoMode: TextInput.Password
                enabled: userDialog.settingPassword
            }
            Item { width: 40; height: 1 }
        }

        Row {
            spacing: 16
            anchors { right: parent.right; bottom: parent.bottom; margins: 20 }

            Button {
                objectName: "userDialogCancel"
                width: 150
                height: 50
                text: qsTranslate("CUserManagement", "Cancel")
                onClicked: userDialog.visible = false
            }
            Button {
                objectName: "userDialogOk"
                width: 150
                height: 50
                text: qsTranslate("CUserManagement", "OK")
                onClicked: userDialog.accept()
            }
        }
    }
}
