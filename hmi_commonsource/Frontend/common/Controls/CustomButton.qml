import QtQuick 2.4

// A push button with a text label, or a picture (frontImagePNG) in front.
Rectangle {
    id: customButton
    property string labelText: ""
    property string frontImagePNG: ""
    property int fontSize: 16
    property color fontColor: "black"
    property int textAlignment: Text.AlignHCenter

    function frontImageWidth() { return Math.min(height - 8, width * 0.35) }

    signal buttonClicked()
    signal mouseReleased()
    // With pressAndHoldEnabled, holding the button down signals buttonPressAndHold
    // instead of buttonClicked; otherwise a long press is an ordinary click.
    property bool pressAndHoldEnabled: false
    signal buttonPressAndHold()
    signal mousePressed()

    width: 180
    height: 50
    radius: 4
    border.color: "#505050"
    color: !enabled ? "#c8c8c8" : buttonArea.pressed ? "#9ab8d8" : "#f4f4f4"

    // Without a label the picture fills the button; with one it stands at the right
    // end, scaled to fit, and the label takes the rest: the picture is never over it.
    readonly property bool pictureBesideLabel: frontImagePNG !== "" && labelText !== ""
    Image {
        objectName: "frontImage"
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right; margins: 4 }
        width: customButton.pictureBesideLabel ? customButton.frontImageWidth() : customButton.width - 8
        fillMode: Image.PreserveAspectFit
        visible: customButton.frontImagePNG !== ""
        source: customButton.frontImagePNG
        opacity: customButton.enabled ? 1 : 0.5
    }
    Text {
        objectName: "buttonLabel"
        anchors.fill: parent
        anchors.margins: 6
        anchors.rightMargin: customButton.pictureBesideLabel ? 6 + frontImageWidth() + 4 : 6
        text: customButton.labelText
        font.pixelSize: customButton.fontSize
        color: customButton.enabled ? customButton.fontColor : "#808080"
        horizontalAlignment: customButton.textAlignment
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }

    MouseArea {
        id: buttonArea
        anchors.fill: parent
        enabled: customButton.enabled
        onClicked: customButton.buttonClicked()
        onReleased: customButton.mouseReleased()
        onPressed: customButton.mousePressed()
        onPressAndHold: {
            if (customButton.pressAndHoldEnabled)
                customButton.buttonPressAndHold()
            else
                mouse.accepted = false
        }
    }
}
