import QtQuick 2.15
import QtQuick.Controls 1.4
import UserGroupLevelEnum 4.0

// The password requirements page: which functions need a log-on and which
// permissions are withdrawn, as bits of the customer option word.
Rectangle {
    id: permissions
    objectName: "multiUserPermissionsPage"
    anchors.fill: parent
    color: "#e0e0e0"

    // "Zurück": back to the users page; the home icon: to the home page.
    signal back()
    signal home()

    function optionBit(mask) {
        var word = backendData["User.OptionIntern"]
        if (word === undefined || word === "")
            return false
        return (Number(word) & mask) !== 0
    }

    function controlValue(key, fallback) {
        var value = multiUserPermissionsScreenControlData[key]
        return value === undefined ? fallback : value
    }

    Rectangle {
        id: menuBar
        height: 70
        color: "grey"
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Text {
            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            font.pixelSize: 28
            color: "white"
            text: qsTranslate("CMultiUserPermissions", "Password requirements")
        }

        Row {
            spacing: 10
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }

            Button {
                objectName: "softKeySave"
                width: 160
                height: 55
                text: qsTranslate("CMultiUserPermissions", "Save")
                onClicked: multiUserPermissionsScreenBackend.softKey1OnClick()
            }
            Button {
                objectName: "softKeyBack"
                width: 160
                height: 55
                text: qsTranslate("CMultiUserPermissions", "Zurück")
                onClicked: permissions.back()
            }
            Button {
                objectName: "multiUserPermissionsHome"
                width: 100
                height: 55
                text: qsTranslate("CMultiUserPermissions", "Home")
                onClicked: permissions.home()
            }
        }
    }

    Column {
        spacing: 24
        anchors { left: parent.left; top: menuBar.bottom; margins: 30 }

        GroupBox {
            width: 700
            title: qsTranslate("CMultiUserPermissions", "LoginRequired")

            Column {
                spacing: 12
                CheckBox {
                    id: loginRequired_ChainFeeder
                    objectName: "loginRequired_ChainFeeder"
                    text: qsTranslate("CMultiUserPermissions", "O_AntriebKettenfoerd_EIN")
                    checked: permissions.optionBit(0x2)
                    onClicked: {
                        multiUserPermissionsScreenBackend.m_cbProtokollPasswortErforderlich_Click(checked)
                        checked = Qt.binding(function() { return permissions.optionBit(0x2) })
                    }
                }
            }
        }

        GroupBox {
            width: 700
            title: qsTranslate("CMultiUserPermissions", "RetractPermissions")

            Column {
                spacing: 12
                CheckBox {
                    id: checkBox1
                    objectName: "checkBox1"
                    text: qsTranslate("CMultiUserPermissions", "ConfirmMaintenance")
                    checked: permissions.optionBit(0x40)
                    onClicked: {
                        multiUserPermissionsScreenBackend.maintainenceCheckboxoptionChanged(checked)
                        checked = Qt.binding(function() { return permissions.optionBit(0x40) })
                    }
                }
                CheckBox {
                    id: m_cbProgrammePW_Erforderlich
                    objectName: "m_cbProgrammePW_Erforderlich"
                    text: qsTranslate("CMultiUserPermissions", "OverwritePrograms")
                    checked: permissions.optionBit(0x4)
                    onClicked: {
                        multiUserPermissionsScreenBackend.m_cbProgrammePW_Erforderlich_Click(checked)
                        checked = Qt.binding(function() { return permissions.optionBit(0x4) })
                    }
                }
                CheckBox {
                    id: m_cbProgrammeSaveGesperrt
                    objectName: "m_cbProgrammeSaveGesperrt"
                    text: qsTranslate("CMultiUserPermissions", "Save as a new program")
                    checked: permissions.optionBit(0x20)
                    onClicked: {
                        multiUserPermissionsScreenBackend.saveProgrammeCheckBoxChanged(checked)
                        checked = Qt.binding(function() { return permissions.optionBit(0x20) })
                    }
                }
            }
        }

        CheckBox {
            id: m_cbStartsimulation
            objectName: "m_cbStartsimulation"
            text: qsTranslate("CMultiUserPermissions", "Start Simulation")
            visible: userManagementBackend.currentUserGroupLevel >= UserLevel.Technician
            onCheckedChanged: multiUserPermissionsScreenBackend.m_cbStartsimulation_Click(checked)
        }
    }

    Rectangle {
        id: m_lbStatus
        objectName: "m_lbStatus"
        height: 50
        color: permissions.controlValue("m_lbStatus.BackColor", "transparent")
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }

        Text {
            objectName: "m_lbStatusText"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            font.pixelSize: 22
            color: "black"
            text: permissions.controlValue("m_lbStatus.Text", "")
        }
    }
}
