import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Machine image, software version on the stick and machine number.
Item {
    id: updateUser
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "updateUser"
    implicitHeight: 140

    function keyText(key) {
        var value = homeScreenControlData[key]
        return value !== undefined ? String(value) : ""
    }

    RowLayout {
        anchors.fill: parent
        spacing: 20

        Image {
            objectName: "machineImage"
            Layout.preferredWidth: 180
            Layout.preferredHeight: 130
            fillMode: Image.PreserveAspectFit
            source: homeScreenControlData["usermachine.Image"] !== undefined
                    ? homeScreenControlData["usermachine.Image"] : "qrc:/icons/ossirak.png"
        }
        ColumnLayout {
            Label { text: qsTr("SoftwareVersion") + updateUser.lang; color: "white" }
            Label {
                objectName: "softwareVersion"
                color: "white"
                text: updateUser.keyText("softwaretextVersion.text")
            }
            Label { text: qsTr("MachineNumber") + updateUser.lang; color: "white" }
            TextField {
                objectName: "machineNumberField"
                Layout.preferredWidth: 260
                text: updateUser.keyText("machinetextNr.text")
                onEditingFinished: {
                    if (homeScreenControlData["machinetextNr.text"] !== undefined)
                        homeScreenControlData["machinetextNr.text"] = text
                }
            }
        }
    }
}
