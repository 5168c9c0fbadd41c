import QtQuick 2.15

// The recover-backup page; its content comes with the recovery screens.
Item {
    id: recoverBackupScreen
    objectName: "recoverBackupScreen"
    signal exitRequested()

    Rectangle { anchors.fill: parent; color: "black" }
    MouseArea { anchors.fill: parent }
}
