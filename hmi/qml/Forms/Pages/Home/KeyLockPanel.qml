import QtQuick 2.4
import QtQuick.Controls 1.4

// The key lock's log-on panel; its own file, so that the controls it uses are
// loaded only when the lock first holds.
Rectangle {
    objectName: "keyLockPanel"
    width: 460
    height: 260
    color: "#404040"
    border.color: "white"
    border.width: 4

    function clearFields() {
        lockUserName.text = ""
        lockPassword.text = ""
    }

    Column {
        anchors { fill: parent; margins: 20 }
        spacing: 14
        Text {
            color: "white"
            font.pixelSize: 22
            text: qsTranslate("CUserManagement", "Anmelden")
        }
        TextField {
            id: lockUserName
            objectName: "lockUserName"
            width: parent.width
            height: 44
            font.pixelSize: 20
            onActiveFocusChanged: if (activeFocus) homeRoot.showVirtualKeyboard()
        }
        TextField {
            id: lockPassword
            objectName: "lockPassword"
            width: parent.width
            height: 44
            font.pixelSize: 20
            echoMode: TextInput.Password
            onActiveFocusChanged: if (activeFocus) homeRoot.showVirtualKeyboard()
        }
        Button {
            objectName: "lockOk"
            width: 120
            height: 44
            text: "OK"
            onClicked: keyLock.unlock(lockUserName.text, lockPassword.text)
        }
    }
}
