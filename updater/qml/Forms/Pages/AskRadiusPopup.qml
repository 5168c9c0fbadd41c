import QtQuick 2.15
import QtQuick.Controls 2.15

// Asks which cutter the combination milling unit uses, then updates and converts.
Popup {
    id: askRadiusPopup
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "askRadiusPopup"
    width: 520
    height: 300
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent

    // Cutter type 2 = 1 mm, 0 = 2 mm, 1 = 3 mm. The parameters are converted only
    // after a successful update.
    function choose(cutterType) {
        parConverterBackend.radiusProgramm = cutterType
        askRadiusPopup.close()
        if (homeScreenBackend.performUpdate())
            parConverterBackend.copyPar()
    }

    background: Rectangle { color: "#303030"; border.color: "white" }

    Item {
        anchors.fill: parent

        Text {
            id: header
            anchors.left: parent.left
            anchors.right: closeButton.left
            anchors.top: parent.top
            color: "white"
            wrapMode: Text.WordWrap
            font.pixelSize: 20
            text: qsTr("Welchen Fraesetyp im Kombifraesaggregat verwenden Sie?") + askRadiusPopup.lang
        }
        Button {
            id: closeButton
            objectName: "radiusCloseButton"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 50
            height: 50
            text: "X"
            onClicked: askRadiusPopup.close()
        }
        Row {
            anchors.centerIn: parent
            spacing: 20
            Repeater {
                model: [
                    { name: "radius1mmButton", label: "1mm", cutterType: 2 },
                    { name: "radius2mmButton", label: "2mm", cutterType: 0 },
                    { name: "radius3mmButton", label: "3mm", cutterType: 1 }
                ]
                delegate: Button {
                    objectName: modelData.name
                    width: 130
                    height: 50
                    text: modelData.label
                    icon.source: "qrc:/icons/IconRadiusWhite.png"
                    onClicked: askRadiusPopup.choose(modelData.cutterType)
                }
            }
        }
        Button {
            objectName: "radiusCancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 260
            height: 50
            text: qsTr("Cancel") + askRadiusPopup.lang
            icon.source: "qrc:/icons/IconCancel.png"
            onClicked: askRadiusPopup.close()
        }
    }
}
