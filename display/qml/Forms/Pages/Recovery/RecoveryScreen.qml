import QtQuick 2.15

// The data-recovery page; its content comes with the recovery screens.
Item {
    id: recoveryScreen
    objectName: "recoveryScreen"
    signal exitRequested()

    Rectangle { anchors.fill: parent; color: "black" }
    MouseArea { anchors.fill: parent }
}
