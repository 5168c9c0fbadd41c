import QtQuick 2.4

// Beneath the controls of a shown page, over its whole rectangle: a touch on the
// page that none of its controls takes ends here, never on the home page.
MouseArea {
    objectName: "pageTouchGuard"
    anchors.fill: parent
    z: -1
    enabled: parent !== null && parent.item !== null && parent.item !== undefined && parent.item.visible
    visible: enabled
    acceptedButtons: Qt.AllButtons
    onWheel: wheel.accepted = true
}
