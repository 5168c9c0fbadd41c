import QtQuick 2.4
import UserGroupLevelEnum 4.0
import VorlaControls 1.0

// The main menu: one large key per page that no other page's own key leads to, from
// one table of entries, and the log-on key with the operator and the level. An entry
// above the operator's level is shown disabled; a touch on it opens the log-on dialog,
// and after a log-on with enough level it opens its page. The pages and the backend
// keep their own checks.
BaseScreen {
    id: mainMenu
    objectName: "mainMenu"
    color: "#303030"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    readonly property int userLevel: typeof userManagementBackend !== "undefined" && userManagementBackend
                                     ? userManagementBackend.currentUserGroupLevel : UserLevel.NotSet
    readonly property string userName: typeof backendData !== "undefined" && backendData
                                       && backendData["__CURRENT_USER.NAME"] ? backendData["__CURRENT_USER.NAME"] : ""
    // The entry whose touch asked for a log-on; -1 when none.
    property int pendingEntry: -1

    // The entries: text, page (the object name of the page's root), show function of the
    // home page, level, and the keys that decide whether the entry is shown
    // ("visibility", in the machine configuration's data) and usable ("enabling", in the
    // home page's data); an empty key imposes nothing.
    readonly property var entries: [
        { "name": "options", "text": qsTr("Options") + lang, "icon": "Settings", "page": "optionsScreen",
          "show": "showOptionsScreen", "level": UserLevel.NotSet, "visibility": "", "enabling": "" },
        { "name": "protocol", "text": qsTr("Protocol") + lang, "icon": "EditProtocol", "page": "protocolScreen",
          "show": "showProtocolScreen", "level": UserLevel.NotSet, "visibility": "", "enabling": "" },
        { "name": "maintenance", "text": qsTr("Maintenance") + lang, "icon": "Utilities", "page": "maintenanceScreen",
          "show": "showMaintenanceScreen", "level": UserLevel.NotSet, "visibility": "", "enabling": "" },
        { "name": "help", "text": qsTr("Help") + lang, "icon": "Help", "page": "helpViewer",
          "show": "showHelpViewerScreen", "level": UserLevel.NotSet, "visibility": "", "enabling": "" },
        { "name": "alarms", "text": qsTr("Alarms") + lang, "icon": "Alarm", "page": "alarmPage",
          "show": "showAlarmScreen", "level": UserLevel.NotSet, "visibility": "", "enabling": "" },
        { "name": "inputOutput", "text": qsTr("I/O monitor") + lang, "icon": "InputOutput", "page": "inputOutputScreen",
          "show": "showInputOutputScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "machineConfig", "text": qsTr("Machine configuration") + lang, "icon": "Parameters",
          "page": "machineConfigScreen", "show": "showMachineConfigScreen", "level": UserLevel.Technician,
          "visibility": "", "enabling": "" },
        { "name": "calibration", "text": qsTr("Calibration") + lang, "icon": "Calibration",
          "page": "calibrationAggregateScreen", "show": "showCalibrationScreen", "level": UserLevel.Technician,
          "visibility": "", "enabling": "" },
        { "name": "servoMotors", "text": qsTr("Servo axes") + lang, "icon": "ServoAxes", "page": "servoMotorsScreen",
          "show": "showServoMotorsScreen", "level": UserLevel.Technician, "visibility": "MainManuMotor.visible",
          "enabling": "MainManuServoMotor.enable" },
        { "name": "testRun", "text": qsTr("Test run") + lang, "icon": "Start", "page": "serviceMaintainenceScreen",
          "show": "showServiceMaintainenceScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "signalChart", "text": qsTr("Signal chart") + lang, "icon": "SignalChart", "page": "signalChartPage",
          "show": "showSignalChartScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "plcVariables", "text": qsTr("PLC variables") + lang, "icon": "Edit", "page": "plcVariableEditorScreen",
          "show": "showPlcVariableEditorScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "network", "text": qsTr("Network") + lang, "icon": "TcpIp", "page": "serviceNetworkOptionsPage",
          "show": "showNetworkOptionsScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "bluetooth", "text": qsTr("Bluetooth caliper") + lang, "icon": "Bluetooth",
          "page": "bluetoothOptionsPage", "show": "showBluetoothOptionsScreen", "level": UserLevel.Technician,
          "visibility": "", "enabling": "" },
        { "name": "fileTransfer", "text": qsTr("File transfer") + lang, "icon": "Share", "page": "fileTransferPage",
          "show": "showFileTransferScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" },
        { "name": "users", "text": qsTr("Users") + lang, "icon": "Users", "page": "serviceUserPage",
          "show": "showServiceUserScreen", "level": UserLevel.Technician, "visibility": "", "enabling": "" }
    ]

    function home() {
        return typeof homeRoot !== "undefined" && homeRoot ? homeRoot : null
    }
    function displaySize() {
        return home() && home().currentDisplaySize !== undefined ? home().currentDisplaySize : 10
    }
    // A key of a control-data map; absent keys (or no map) give the fallback.
    function mapValue(map, key, fallback) {
        if (typeof map === "undefined" || !map)
            return fallback
        var value = map[key]
        return value === undefined || value === null ? fallback : value
    }
    function entryShown(entry) {
        if (entry.visibility === "")
            return true
        return mapValue(typeof machineConfigScreenBackendControlData !== "undefined"
                        ? machineConfigScreenBackendControlData : null, entry.visibility, false) === true
    }
    function entryUsable(entry) {
        if (entry.enabling === "")
            return true
        return mapValue(typeof homeScreenControlData !== "undefined" ? homeScreenControlData : null,
                        entry.enabling, false) === true
    }
    function levelReached(entry) {
        return userLevel >= entry.level
    }
    function levelName(level) {
        if (level >= UserLevel.SuperUser)
            return qsTr("Super user") + lang
        if (level >= UserLevel.Technician)
            return qsTr("Technician") + lang
        if (level >= UserLevel.AdvancedUser)
            return qsTr("Advanced user") + lang
        if (level >= UserLevel.User)
            return qsTr("User") + lang
        if (level >= UserLevel.Renter)
            return qsTr("Renter") + lang
        return qsTr("Not logged on") + lang
    }

    function openEntry(index) {
        var entry = entries[index]
        var host = home()
        if (!host || !entry || !entryShown(entry) || !entryUsable(entry))
            return
        if (!levelReached(entry)) {
            pendingEntry = index
            host.showLogonScreen()
            return
        }
        pendingEntry = -1
        host[entry.show]()
    }

    // After a log-on with enough level the entry that asked for it opens its page.
    onUserLevelChanged: {
        if (pendingEntry < 0)
            return
        var index = pendingEntry
        if (levelReached(entries[index])) {
            pendingEntry = -1
            openEntry(index)
        }
    }
    onVisibleChanged: {
        if (!visible)
            pendingEntry = -1
    }
    // A log-on dialog closed without the level leaves the entry alone.
    Connections {
        target: typeof logOnDialog !== "undefined" ? logOnDialog : null
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            if (!logOnDialog.visible)
                mainMenu.pendingEntry = -1
        }
    }

    // The header: the page's name, the log-on key with the operator and the level.
    Rectangle {
        id: header
        objectName: "mainMenuHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 80
        color: "#404040"

        Text {
            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            font.pixelSize: 30
            font.bold: true
            color: "white"
            text: qsTr("Main menu") + mainMenu.lang
        }

        Rectangle {
            id: logOnKey
            objectName: "mainMenuLogOn"
            width: 420
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: 8 }
            radius: 6
            color: logOnArea.pressed ? "#9ab8d8" : "#f4f4f4"
            Image {
                id: logOnIcon
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                fillMode: Image.PreserveAspectFit
                source: "qrc:/icons/IconLogOn.png"
            }
            Column {
                anchors { left: logOnIcon.right; leftMargin: 12; right: parent.right; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "mainMenuLogOnText"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 20
                    font.bold: true
                    text: (mainMenu.userLevel > UserLevel.NotSet ? qsTr("Log off") : qsTr("Log on")) + mainMenu.lang
                }
                Text {
                    objectName: "mainMenuUser"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    text: mainMenu.userLevel > UserLevel.NotSet
                          ? mainMenu.userName + " (" + mainMenu.levelName(mainMenu.userLevel) + ", "
                            + mainMenu.userLevel + ")"
                          : mainMenu.levelName(UserLevel.NotSet)
                }
            }
            MouseArea {
                id: logOnArea
                anchors.fill: parent
                onClicked: {
                    mainMenu.pendingEntry = -1
                    if (mainMenu.home())
                        mainMenu.home().showLogonScreen()
                }
            }
        }
    }

    // The entries, row by row.
    Grid {
        id: keys
        objectName: "mainMenuKeys"
        readonly property int keyWidth: (width - spacing * (columns - 1)) / columns
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: menuBar.top; margins: 12 }
        columns: mainMenu.displaySize() === 21 ? 5 : 4
        spacing: 10

        Repeater {
            model: mainMenu.entries.length
            delegate: Rectangle {
                id: key
                readonly property var entry: mainMenu.entries[index]
                readonly property bool shown: mainMenu.entryShown(entry)
                readonly property bool usable: mainMenu.entryUsable(entry)
                readonly property bool allowed: mainMenu.levelReached(entry)
                objectName: "mainMenu_" + entry.name
                visible: shown
                enabled: usable
                width: keys.keyWidth
                height: 112
                radius: 6
                color: !usable || !allowed ? "#8c8c8c" : keyArea.pressed ? "#9ab8d8" : "#f4f4f4"
                Image {
                    anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                    width: 56
                    height: 56
                    fillMode: Image.PreserveAspectFit
                    opacity: key.usable && key.allowed ? 1 : 0.4
                    source: "qrc:/icons/Icon" + key.entry.icon + ".png"
                }
                Text {
                    anchors { bottom: parent.bottom; bottomMargin: 8; left: parent.left; right: parent.right; margins: 6 }
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.bold: true
                    color: key.usable && key.allowed ? "black" : "#404040"
                    text: key.entry.text
                }
                MouseArea {
                    id: keyArea
                    anchors.fill: parent
                    onClicked: mainMenu.openEntry(index)
                }
            }
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        readonly property int places: mainMenu.displaySize() === 21 ? 9 : 6
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        iconSources: {
            var icons = []
            while (icons.length < places)
                icons.push("")
            return icons
        }
        onHomeIconClicked: {
            if (mainMenu.home())
                mainMenu.home().showHomeScreen()
        }
        onMenuIconClicked: {
            if (mainMenu.home())
                mainMenu.home().showHomeScreen()
        }
    }
}
