import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The information list and the error list of the home screen.
Item {
    id: updateTabellen
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "updateTabellen"

    property var infoList: []
    property var errorList: []

    function reload() {
        infoList = homeScreenBackend.getInfoList()
        errorList = homeScreenBackend.getFehlerList()
        infoView.positionViewAtEnd()
        errorView.positionViewAtEnd()
    }

    Component.onCompleted: reload()

    Connections {
        target: homeScreenBackend
        function onListViewDataChanged() { updateTabellen.reload() }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label { text: qsTr("Information") + updateTabellen.lang; color: "white" }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#101010"
                border.color: "grey"
                ListView {
                    id: infoView
                    objectName: "infoView"
                    anchors.fill: parent
                    anchors.margins: 4
                    clip: true
                    model: updateTabellen.infoList
                    delegate: Text {
                        width: infoView.width
                        color: "white"
                        wrapMode: Text.WordWrap
                        text: modelData
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label { text: qsTr("Error") + updateTabellen.lang; color: "white" }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#101010"
                border.color: "red"
                ListView {
                    id: errorView
                    objectName: "errorView"
                    anchors.fill: parent
                    anchors.margins: 4
                    clip: true
                    model: updateTabellen.errorList
                    delegate: Text {
                        width: errorView.width
                        color: "white"
                        wrapMode: Text.WordWrap
                        text: modelData
                    }
                }
            }
        }
    }
}
