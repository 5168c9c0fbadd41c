import QtQuick 2.4

Rectangle {
    id: keyLock
    objectName: "keyLock"
    z: 15
    anchors.fill: parent
    color: "#c0000000"
    visible: homeRoot.homeValue("lockScreen.visible", false) === true
             || homeRoot.homeValue("disableDisplay.visible", false) === true
    onVisibleChanged: if (visible) keyLockPanelLoader.active = true
    Component.onCompleted: if (visible) keyLockPanelLoader.active = true
    // The unlock: a log-on of any user; the fields are emptied either way.
    function unlock(userName, password) {
        if (typeof userManagementBackend === "undefined" || !userManagementBackend)
            return false
        if (!userManagementBackend.requestLogin(userName, password)) {
            clearFields()
            return false
        }
        if (homeRoot.hasBackend("resetTastensperre"))
            homeScreenBackend.resetTastensperre()
        homeRoot.setHomeValue("lockScreen.visible", false)
        homeRoot.setHomeValue("disableDisplay.visible", false)
        clearFields()
        return true
    }
    // Empties the panel's fields (when it exists).
    function clearFields() {
        if (keyLockPanelLoader.item)
            keyLockPanelLoader.item.clearFields()
    }

    MouseArea { anchors.fill: parent }

    // The log-on panel, made when the lock first holds.
    Loader {
        id: keyLockPanelLoader
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
        active: false
        source: "KeyLockPanel.qml"
    }
}
