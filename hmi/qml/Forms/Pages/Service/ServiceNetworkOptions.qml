import QtQuick 2.4
import QtQuick.Controls 1.4

// The network settings page: DHCP or a static address with mask, gateway and name
// servers, a ping, the panel's network information and the VNC server.
Rectangle {
    id: networkPage
    objectName: "serviceNetworkOptionsPage"
    anchors.fill: parent
    color: "#303030"

    // "StaticIPAddressActive" is text ("true"/"false") after the start and a bool
    // after the page set it; absent means DHCP.
    readonly property bool staticActive: {
        var value = backendData["StaticIPAddressActive"]
        return value === true || value === "true"
    }

    function value(key, fallback) {
        var v = backendData[key]
        return v === undefined || v === null ? fallback : v
    }
    function controlValue(key, fallback) {
        var v = serviceNetworkOptionsBackendControlData[key]
        return v === undefined || v === null ? fallback : v
    }
    function tr(key) { return qsTranslate("CServiceNetworksOptionsScreen", key) }

    // A tick box of the DHCP/static pair.
    component PairBox: Rectangle {
        id: box
        property string label: ""
        property bool ticked: false
        signal picked()
        width: 300
        height: 50
        color: "transparent"
        Rectangle {
            id: mark
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            color: box.ticked ? "#64B928" : "white"
            border.color: "black"
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: box.ticked ? "\u2713" : ""
                font.pixelSize: 28
                color: "white"
            }
        }
        Text {
            anchors { left: mark.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: box.label
            color: "white"
            font.pixelSize: 22
        }
        MouseArea {
            anchors.fill: parent
            onClicked: box.picked()
        }
    }

    // A label and the field that edits one HMI value.
    component AddressField: Row {
        id: row
        property string key: ""
        property string label: ""
        spacing: 12
        height: 50
        Text {
            width: 260
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: row.label
            color: "white"
            font.pixelSize: 22
        }
        TextField {
            objectName: "field_" + row.key
            width: 300
            height: parent.height
            font.pixelSize: 22
            inputMethodHints: Qt.ImhPreferNumbers
            text: networkPage.value(row.key, "")
            onEditingFinished: {
                if (text !== networkPage.value(row.key, ""))
                    backend.setData(row.key, text)
            }
        }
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
            text: networkPage.tr("Network")
        }

        Row {
            spacing: 10
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }

            Button {
                objectName: "menuSave"
                width: 160
                height: 55
                text: networkPage.tr("Save")
                onClicked: serviceNetworkOptionsBackend.softKey1OnClick()
            }
            Button {
                objectName: "menuOptions"
                width: 160
                height: 55
                text: networkPage.tr("Options")
                onClicked: networkPage.visible = false
            }
            Button {
                objectName: "networkHome"
                width: 100
                height: 55
                text: networkPage.tr("Home")
                onClicked: networkPage.visible = false
            }
        }
    }

    Column {
        id: settings
        anchors { left: parent.left; top: menuBar.bottom; margins: 20 }
        spacing: 10

        Row {
            spacing: 20
            PairBox {
                objectName: "checkDHCP"
                label: networkPage.tr("DHCP")
                ticked: !networkPage.staticActive
                onPicked: backend.setData("StaticIPAddressActive", false)
            }
            PairBox {
                objectName: "checkStaticIPAddress"
                label: networkPage.tr("StaticIPAddress")
                ticked: networkPage.staticActive
                onPicked: backend.setData("StaticIPAddressActive", true)
            }
        }

        Column {
            objectName: "staticFields"
            spacing: 10
            visible: networkPage.staticActive
            AddressField { key: "StaticIPAddress"; label: networkPage.tr("StaticIPAddress") }
            AddressField { key: "SubnetMask"; label: networkPage.tr("SubnetMask") }
            AddressField { key: "Gateway"; label: networkPage.tr("Gateway") }
            AddressField { key: "NameServer"; label: networkPage.tr("DNS Name Server") }
            AddressField { key: "NameServer2"; label: networkPage.tr("DNS Name Server 2") }
        }

        Row {
            spacing: 12
            AddressField { key: "IpAddressToPingTo"; label: networkPage.tr("IpAddressToPingTo") }
            Button {
                objectName: "Ping"
                width: 160
                height: 50
                text: networkPage.tr("Ping")
                onClicked: serviceNetworkOptionsBackend.m_ibPing_Click()
            }
        }

        Rectangle {
            objectName: "statusLabel"
            width: 900
            height: 50
            color: networkPage.controlValue("m_lbStatus.BackColor", "transparent")
            Text {
                objectName: "statusText"
                anchors { fill: parent; leftMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.pixelSize: 22
                elide: Text.ElideRight
                text: networkPage.controlValue("m_lbStatus.Text", "")
            }
        }
    }

    // Address, information and remote control on the right.
    Column {
        anchors { right: parent.right; top: menuBar.bottom; margins: 20 }
        spacing: 10
        width: 320

        Button {
            objectName: "IpInformation"
            width: parent.width
            height: 55
            text: networkPage.tr("IpInformation")
            onClicked: {
                serviceNetworkOptionsBackend.m_ibNetInfo_Click()
                serviceNetworkOptionsBackend.readallNetworkInformation()
            }
        }
        Text {
            objectName: "ipInfoLabel"
            width: parent.width
            color: "white"
            font.pixelSize: 22
            text: networkPage.controlValue("ipInfoLabel.Text", "")
        }
        Button {
            objectName: "StartRemoteControl"
            width: parent.width
            height: 55
            text: networkPage.tr("StartRemoteControl")
            onClicked: serviceNetworkOptionsBackend.m_ibStartRemoteControl_Click()
        }
        Button {
            objectName: "StopRemoteControl"
            width: parent.width
            height: 55
            text: networkPage.tr("StopRemoteControl")
            onClicked: serviceNetworkOptionsBackend.m_ibStopRemoteControl_Click()
        }
    }

    Rectangle {
        objectName: "networInformationRectangle"
        visible: networkPage.controlValue("networInformationRectangle.visible", false) === true
        anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
        width: 620
        height: 380
        color: "#202020"
        border.color: "white"

        Flickable {
            anchors { fill: parent; margins: 10 }
            clip: true
            contentHeight: infoText.paintedHeight
            Text {
                id: infoText
                objectName: "networInformationText"
                width: parent.width
                color: "white"
                font.pixelSize: 16
                font.family: "monospace"
                wrapMode: Text.WrapAnywhere
                text: networkPage.controlValue("networInformationText.Text", "")
            }
        }
    }
}
