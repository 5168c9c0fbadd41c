import QtQuick 2.4

// The soft-key bar: the home key, one place per entry of iconSources, the menu key.
// An icon name maps to "qrc:/icons/Icon<name>.png"; an empty name leaves the place empty.
Rectangle {
    id: central
    property var iconSources: []
    property var iconTexts: []
    property var disabledState: []
    property var activeState: []
    property int fontSize: 14

    signal iconClicked(int element)
    signal homeIconClicked()
    signal menuIconClicked()

    function iconSource(name) {
        return name ? "qrc:/icons/Icon" + name + ".png" : ""
    }

    height: 90
    color: "#404040"

    Row {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        readonly property real keyWidth: (width - spacing * (central.iconSources.length + 1))
                                         / Math.max(1, central.iconSources.length + 2)

        Rectangle {
            objectName: "homeKey"
            width: parent.keyWidth
            height: parent.height
            color: homeArea.pressed ? "#9ab8d8" : "#f4f4f4"
            Image {
                anchors.fill: parent
                anchors.margins: 4
                fillMode: Image.PreserveAspectFit
                source: central.iconSource("Home")
            }
            MouseArea {
                id: homeArea
                anchors.fill: parent
                onClicked: central.homeIconClicked()
            }
        }

        Repeater {
            model: central.iconSources.length
            delegate: Rectangle {
                id: place
                objectName: "softKey" + index
                readonly property string icon: central.iconSources[index] || ""
                readonly property bool disabled: central.disabledState[index] === true
                readonly property bool active: central.activeState[index] === true
                width: parent.keyWidth
                height: parent.height
                color: icon === "" ? "#505050" : disabled ? "#a0a0a0" : active ? "#f0c040" : "#f4f4f4"
                // The picture fills the key above its caption, scaled to fit, never over it.
                Image {
                    objectName: "softKeyPicture"
                    anchors {
                        left: parent.left
                        right: parent.right
                        top: parent.top
                        bottom: caption.text !== "" ? caption.top : parent.bottom
                        margins: 4
                    }
                    fillMode: Image.PreserveAspectFit
                    source: central.iconSource(place.icon)
                    opacity: place.disabled ? 0.4 : 1
                }
                Text {
                    id: caption
                    objectName: "softKeyCaption"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: central.iconTexts[index] || ""
                    font.pixelSize: central.fontSize
                    elide: Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: place.icon !== "" && !place.disabled
                    onClicked: central.iconClicked(index)
                }
            }
        }

        Rectangle {
            objectName: "menuKey"
            width: parent.keyWidth
            height: parent.height
            color: menuArea.pressed ? "#9ab8d8" : "#f4f4f4"
            Image {
                anchors.fill: parent
                anchors.margins: 4
                fillMode: Image.PreserveAspectFit
                source: central.iconSource("Menu")
            }
            MouseArea {
                id: menuArea
                anchors.fill: parent
                onClicked: central.menuIconClicked()
            }
        }
    }
}
