import QtQuick 2.4
import VorlaControls 1.0
import "../../../../StyleSheet"

// One element of the station pages: a picture button with a frame that shows the
// state of a PLC word, an optional hand symbol, and an input below it. Drawn from
// bottom to top: background, frame, first picture, second picture, hand, input.
Item {
    id: element

    // Passed to the input.
    property string vwItem: ""
    // Where an entry is written instead of vwItem, when not empty.
    property string vwItemTarget: ""
    property real minValue: -1
    property real maxValue: -1
    property int precisionValue: 0
    property bool isTemperatureValue: false
    property string appendText: ""
    // The input is shown; without it the element is shorter by its height.
    property bool varInVisible: true
    // The hand symbol in the top right corner.
    property bool iconHandVisible: false
    property url iconHandSource: ""
    // Pictures of the button and the entry shown of each list.
    property var imageList: []
    property var imageList2: []
    property int imageIndex: -1
    property int imageIndex2: -1
    // The word that colours the frame, its bit and the number of states of its bits.
    property string vwShapeItem: ""
    property int vwShapeItemBitNumber: -1
    property int vwShapeItemBitRange: 2
    // The calling page, passed on to the bit evaluation.
    property string straufrufendeQML: ""
    // The home page, which evaluates the frame bits and opens the number pad.
    property var homePage: null
    readonly property var shapeItemValue: {
        if (vwShapeItem === "" || typeof plcData === "undefined" || !plcData)
            return 0
        var value = plcData[vwShapeItem]
        return value === undefined || value === null ? 0 : value
    }
    // The frame state: 1 green, 2 orange, 3 red, anything else grey.
    property int vwShapeData: 0

    readonly property int buttonSize: Style.screenSize === 21 ? 150 : (Style.screenSize === 15 ? 120 : 110)
    readonly property int inputHeight: Style.screenSize === 21 ? 50 : 40
    property alias varIn: input

    signal varinDataChanged(var value)
    signal clicked()
    signal mouseDown(real mouseX, real mouseY)

    function pictureOf(list, index) {
        if (!list || index < 0 || index >= list.length || list[index] === undefined || list[index] === "")
            return ""
        return "qrc:/icons/" + list[index] + ".png"
    }
    function evaluateShape() {
        if (!homePage || typeof homePage.getBitRangeData !== "function")
            return
        vwShapeData = Number(homePage.getBitRangeData(shapeItemValue, vwShapeItemBitNumber, vwShapeItemBitRange,
                                                      straufrufendeQML))
    }
    onShapeItemValueChanged: evaluateShape()
    onHomePageChanged: evaluateShape()
    onVwShapeItemBitNumberChanged: evaluateShape()
    Component.onCompleted: evaluateShape()

    width: buttonSize
    height: buttonSize + (varInVisible ? inputHeight + 4 : 0)

    Item {
        id: picture
        objectName: "picture"
        width: element.buttonSize
        height: element.buttonSize

        Image {
            objectName: "background"
            anchors.fill: parent
            source: "qrc:/icons/ImageButtonBackground.png"
        }
        Image {
            objectName: "frame"
            anchors.fill: parent
            source: element.vwShapeData === 3 ? "qrc:/icons/ImageButtonBorderRed.png"
                  : element.vwShapeData === 2 ? "qrc:/icons/ImageButtonBorderOrange.png"
                  : element.vwShapeData === 1 ? "qrc:/icons/ImageButtonBorderGreen.png"
                  : "qrc:/icons/ImageButtonBorderGrey.png"
        }
        // The frame's colour over the placeholder pictures.
        Rectangle {
            objectName: "frameColour"
            anchors.fill: parent
            color: "transparent"
            border.width: 4
            radius: 4
            border.color: element.vwShapeData === 3 ? "#d02020" : element.vwShapeData === 2 ? "#f09010"
                        : element.vwShapeData === 1 ? "#20b020" : "#a0a0a0"
        }
        Image {
            objectName: "image1"
            anchors.fill: parent
            anchors.margins: 6
            fillMode: Image.PreserveAspectFit
            source: element.pictureOf(element.imageList, element.imageIndex)
            visible: source !== ""
        }
        Image {
            objectName: "image2"
            anchors.fill: parent
            anchors.margins: 6
            fillMode: Image.PreserveAspectFit
            source: element.pictureOf(element.imageList2, element.imageIndex2)
            visible: source !== ""
        }
        Image {
            objectName: "iconHand"
            anchors { right: parent.right; top: parent.top; margins: 6 }
            width: 28
            height: 28
            visible: element.iconHandVisible && String(element.iconHandSource) !== ""
            source: visible ? element.iconHandSource : ""
        }
        MouseArea {
            objectName: "touchArea"
            anchors.fill: parent
            enabled: element.imageList !== undefined && element.imageList !== null && element.imageList.length > 0
            onPressed: element.mouseDown(mouse.x, mouse.y)
            onClicked: element.clicked()
        }
    }
    VarIn {
        id: input
        objectName: "varIn"
        anchors { top: picture.bottom; topMargin: 4 }
        width: element.buttonSize
        height: element.inputHeight
        visible: element.varInVisible
        vwItem: element.vwItem
        vwItemTarget: element.vwItemTarget
        minValue: element.minValue
        maxValue: element.maxValue
        precisionValue: element.precisionValue
        isTemperatureValue: element.isTemperatureValue
        appendText: element.appendText
        keypadHost: element.homePage
        fontSize: Style.screenSize === 21 ? 20 : 16
        onUserChangedData: element.varinDataChanged(newValue)
    }
}
