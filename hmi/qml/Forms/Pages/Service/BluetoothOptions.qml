import QtQuick 2.4
import QtQuick.Controls 1.4

// The Bluetooth caliper page: scan, connect, saved devices and the last readings.
Rectangle {
    id: bluetoothPage
    objectName: "bluetoothOptionsPage"
    anchors.fill: parent
    color: "#1e1e1e"

    readonly property bool onPanel: Qt.platform.os === "linux"
    readonly property int linkState: onPanel ? bluetoothOptionsBackend.stateInteger : -1
    property var savedDevices: []
    property var measuredValues: []
    property bool showAvailable: false
    property int editedRow: -1

    function reloadSavedDevices() {
        savedDevices = homeScreenBackend.getSavedBluetoothDevicesList()
    }
    function reloadMeasuredValues() {
        measuredValues = homeScreenBackend.getMeassuredValuesList()
    }
    function savedField(entry, field) {
        var parts = String(entry).split(";")
        return parts.length > field ? parts[field] : ""
    }
    function controlValue(key, fallback) {
        var value = homeScreenControlData[key]
        return value === undefined ? fallback : value
    }

    // A missing dongle is reported when the page is shown.
    function checkDongle() {
        if (visible && onPanel && controlValue("update_Vermessung_Material_Option.Visible", false) === true)
            bluetoothOptionsBackend.getBluetoothDongleAddressFromDevices()
    }

    Component.onCompleted: {
        reloadSavedDevices()
        reloadMeasuredValues()
        checkDongle()
    }

    onVisibleChanged: checkDongle()

    Connections {
        target: bluetoothOptionsBackend
        function onUpdateSavedBluetoothDevicesList() { bluetoothPage.reloadSavedDevices() }
        function onUpdateMeassuredList() { bluetoothPage.reloadMeasuredValues() }
    }

    Text {
        id: title
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        color: "white"
        font.pixelSize: 28
        text: qsTr("Messschieber")
    }

    Button {
        id: homeButton
        objectName: "bluetoothHome"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        text: qsTr("Home")
        onClicked: bluetoothPage.visible = false
    }

    Column {
        id: controls
        anchors.left: parent.left
        anchors.top: title.bottom
        anchors.margins: 20
        width: 300
        spacing: 12

        Button {
            objectName: "bluetoothScan"
            width: parent.width
            text: qsTr("Nach Geraeten suchen")
            enabled: bluetoothPage.linkState === 0
            onClicked: {
                bluetoothOptionsBackend.calScan()
                bluetoothPage.showAvailable = true
            }
        }
        Button {
            objectName: "bluetoothStopScan"
            width: parent.width
            text: qsTr("Suche stoppen")
            enabled: bluetoothPage.linkState === 0
            onClicked: bluetoothOptionsBackend.calStopScan()
        }
        Button {
            objectName: "bluetoothReconnect"
            width: parent.width
            text: qsTr("Verbindung wiederherstellen")
            enabled: bluetoothPage.linkState === 0
            onClicked: bluetoothOptionsBackend.connectToLastAddress()
        }
        Button {
            objectName: "bluetoothDisconnect"
            width: parent.width
            text: qsTr("Verbindung trennen")
            enabled: bluetoothPage.linkState === 0
            onClicked: bluetoothOptionsBackend.calDisconnect()
        }
        Button {
            objectName: "bluetoothUnpair"
            width: parent.width
            text: qsTr("Geraete entkoppeln")
            enabled: bluetoothPage.onPanel
            onClicked: bluetoothOptionsBackend.unpairAllDevices()
        }
        Text {
            objectName: "bluetoothStatus"
            width: parent.width
            color: "white"
            wrapMode: Text.WordWrap
            // The state's text is made at each read: the trigger reads it again in a new language.
            text: qsTr("Status") + ": " + (bluetoothPage.onPanel ? bluetoothOptionsBackend.state : "")
                  + (typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : "")
        }
        Text {
            objectName: "bluetoothError"
            width: parent.width
            color: "white"
            wrapMode: Text.WordWrap
            text: qsTr("Error") + ": " + (bluetoothPage.onPanel ? bluetoothOptionsBackend.error : "")
        }
    }

    Column {
        id: measured
        anchors.left: controls.right
        anchors.top: title.bottom
        anchors.margins: 40
        width: 260
        spacing: 6

        Text {
            color: "white"
            font.bold: true
            text: qsTr("Zuletzt gemessene Werte")
        }
        ListView {
            objectName: "bluetoothMeasuredValues"
            width: parent.width
            height: 400
            clip: true
            model: bluetoothPage.measuredValues
            delegate: Text {
                color: "white"
                font.pixelSize: 18
                text: (index + 1) + ") " + (Number(modelData) / 100).toFixed(2) + " mm"
            }
        }
    }

    Column {
        id: lists
        anchors.left: measured.right
        anchors.right: parent.right
        anchors.top: title.bottom
        anchors.margins: 40
        spacing: 6

        Text {
            color: "white"
            font.bold: true
            text: qsTr("Gespeicherte Geräte")
        }
        ListView {
            id: savedList
            objectName: "bluetoothSavedDevices"
            width: parent.width
            height: 220
            clip: true
            model: bluetoothPage.savedDevices
            delegate: Item {
                width: savedList.width
                height: 40
                readonly property string address: bluetoothPage.savedField(modelData, 0)
                readonly property string displayName: bluetoothPage.savedField(modelData, 1)

                Rectangle {
                    anchors.fill: parent
                    anchors.rightMargin: 60
                    color: savedArea.pressed ? "#505050" : "transparent"
                    border.color: "#606060"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        color: "white"
                        text: (index + 1) + ") " + (displayName !== "" ? displayName : address)
                        visible: bluetoothPage.editedRow !== index
                    }
                    MouseArea {
                        id: savedArea
                        anchors.fill: parent
                        enabled: bluetoothPage.linkState === 0 && bluetoothPage.editedRow !== index
                        onClicked: bluetoothOptionsBackend.calConnectToSavedDevice(index)
                    }
                    TextField {
                        anchors.fill: parent
                        visible: bluetoothPage.editedRow === index
                        text: displayName
                        onAccepted: {
                            homeScreenBackend.updateBluetoothList(address, text, false)
                            bluetoothPage.editedRow = -1
                            bluetoothPage.reloadSavedDevices()
                        }
                    }
                }
                Button {
                    anchors.right: parent.right
                    width: 50
                    height: parent.height
                    text: "\u270E"
                    enabled: bluetoothPage.linkState === 0
                    onClicked: bluetoothPage.editedRow = (bluetoothPage.editedRow === index ? -1 : index)
                }
            }
        }

        Text {
            color: "white"
            font.bold: true
            text: qsTr("Verfügbare Geräte")
        }
        ListView {
            id: availableList
            objectName: "bluetoothAvailableDevices"
            width: parent.width
            height: 300
            clip: true
            visible: bluetoothPage.showAvailable || count > 0
            model: bluetoothPage.onPanel ? bluetoothOptionsBackend : null
            delegate: Rectangle {
                width: availableList.width
                height: 36
                color: availableArea.pressed ? "#505050" : "transparent"
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    color: model.name === "SY295" ? "orange" : "white"
                    text: model.address + " | " + model.name
                }
                MouseArea {
                    id: availableArea
                    anchors.fill: parent
                    enabled: bluetoothPage.linkState === 0
                    onClicked: bluetoothOptionsBackend.calConnect(model.id)
                }
            }
        }
    }
}
