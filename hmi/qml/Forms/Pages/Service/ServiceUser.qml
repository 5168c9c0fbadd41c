import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../Dialogs/UserManagement"
import "../Users"

// The users page: the accounts the operator may see, with add, change and remove,
// and the way to the password requirements page.
Rectangle {
    id: serviceUser
    objectName: "serviceUserPage"
    anchors.fill: parent
    color: "#303030"

    property var users: []
    property int selectedRow: -1
    readonly property var selectedUser: selectedRow >= 0 && selectedRow < users.length ? users[selectedRow] : null

    function refresh() {
        selectedRow = -1
        users = userManagementBackend.userData()
    }

    function removeSelected() {
        if (!selectedUser)
            return
        homeScreenControlData.strUserData = selectedUser.userName
        userManagementBackend.showDeleteDialog()
    }

    Component.onCompleted: refresh()
    onVisibleChanged: {
        if (visible)
            refresh()
    }

    Connections {
        target: userManagementBackend
        function onUserChanged() { serviceUser.refresh() }
        function onUpdateTableChanged() { serviceUser.refresh() }
    }

    // The menu bar.
    Rectangle {
        id: menuBar
        height: 70
        color: "grey"
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Text {
            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            font.pixelSize: 28
            color: "white"
            text: qsTranslate("CUserManagement", "User management")
        }

        Row {
            spacing: 10
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }

            Button {
                objectName: "menuPasswordRequirements"
                width: 260
                height: 55
                text: qsTranslate("CUserManagement", "Password requirements")
                onClicked: permissionsPage.visible = true
            }
            Button {
                objectName: "serviceUserHome"
                width: 100
                height: 55
                text: qsTranslate("CUserManagement", "Home")
                onClicked: {
                    if (typeof homeRoot !== "undefined" && homeRoot)
                        homeRoot.showHomeScreen()
                    else
                        serviceUser.visible = false
                }
            }
        }
    }

    // The table header.
    Row {
        id: tableHeader
        anchors { left: parent.left; top: menuBar.bottom; margins: 20 }
        Repeater {
            model: [qsTranslate("CUserManagement", "Name"), qsTranslate("CUserManagement", "Full name"),
                    qsTranslate("CUserManagement", "User Group")]
            Rectangle {
                width: 300
                height: 45
                color: "#606060"
                border.color: "#303030"
                Text {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    font.pixelSize: 20
                    font.bold: true
                    color: "white"
                    text: modelData
                }
            }
        }
    }

    ListView {
        id: table
        objectName: "userTable"
        clip: true
        width: 900
        anchors { left: tableHeader.left; top: tableHeader.bottom; bottom: parent.bottom; bottomMargin: 20 }
        model: serviceUser.users
        delegate: Rectangle {
            width: 900
            height: 45
            color: index === serviceUser.selectedRow ? "#4a78b0" : (index % 2 ? "#484848" : "#404040")
            Row {
                Repeater {
                    model: [modelData ? modelData.userName : "", modelData ? modelData.fullUserName : "",
                            modelData ? userManagementBackend.getGroupDisplayName(modelData.group) : ""]
                    Text {
                        width: 300
                        height: 45
                        leftPadding: 10
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 20
                        color: "white"
                        elide: Text.ElideRight
                        text: modelData
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: serviceUser.selectedRow = index
            }
        }
    }

    Column {
        spacing: 16
        anchors { right: parent.right; top: menuBar.bottom; margins: 20 }

        Button {
            objectName: "cmdAdd"
            width: 220
            height: 60
            text: qsTranslate("CUserManagement", "cmdAdd")
            onClicked: userDialog.openForAdd()
        }
        Button {
            objectName: "cmdChange"
            width: 220
            height: 60
            text: qsTranslate("CUserManagement", "cmdChange")
            enabled: serviceUser.selectedUser !== null
            onClicked: userDialog.openForEdit(serviceUser.selectedUser.userName, serviceUser.selectedUser.fullUserName,
                                              serviceUser.selectedUser.group)
        }
        Button {
            objectName: "cmdRemove"
            width: 220
            height: 60
            text: qsTranslate("CUserManagement", "cmdRemove")
            enabled: serviceUser.selectedUser !== null
            onClicked: serviceUser.removeSelected()
        }
    }

    UserDialog {
        id: userDialog
        onVisibleChanged: {
            if (!visible)
                serviceUser.refresh()
        }
    }

    MultiUserPermissions {
        id: permissionsPage
        visible: false
        onBack: permissionsPage.visible = false
        onHome: {
            permissionsPage.visible = false
            serviceUser.visible = false
        }
    }
}
