import QtQuick 2.4

// An image button of the machine panels: shows "qrc:/icons/<name>.png" of the entry
// imageIndex of imageList (nothing and no background at -1) and frames it by one bit
// of a value: green while the bit is set, grey while it is clear and until the first
// evaluation. The value named vwShapeItem is read from "plcData" (PLC variables),
// else from "backendData", else 0; each change is evaluated by the home page's
// getBitRangeData for the calling page straufrufendeQML.
Rectangle {
    id: unitsElement
    property var imageList: []
    property int imageIndex: -1
    property string vwShapeItem: ""
    property int vwShapeItemBitNumber: 0
    property int vwShapeItemBitRange: 1
    property string straufrufendeQML: ""
    property bool image1Visible: true
    // The large pictures of the 21-inch panel.
    property bool largeImage: false
    // 1: the bit is set, 0: clear or not evaluated yet.
    property int frameState: 0
    property alias image: image1

    readonly property var shapeValue: {
        if (vwShapeItem === "")
            return undefined
        if (vwShapeItem.indexOf("Ch1.") === 0 && typeof plcData !== "undefined" && plcData
                && plcData[vwShapeItem] !== undefined)
            return plcData[vwShapeItem]
        if (typeof backendData !== "undefined" && backendData && backendData[vwShapeItem] !== undefined)
            return backendData[vwShapeItem]
        return 0
    }
    readonly property string imageName: imageIndex >= 0 && imageList && imageIndex < imageList.length
                                        ? String(imageList[imageIndex] || "") : ""

    function evaluateFrame() {
        if (imageIndex === -1 || shapeValue === undefined)
            return
        if (typeof homeRoot === "undefined" || !homeRoot || typeof homeRoot.getBitRangeData !== "function")
            return
        frameState = homeRoot.getBitRangeData(shapeValue, vwShapeItemBitNumber, vwShapeItemBitRange,
                                              straufrufendeQML) === 1 ? 1 : 0
    }
    onShapeValueChanged: evaluateFrame()
    onImageIndexChanged: evaluateFrame()
    Component.onCompleted: evaluateFrame()

    width: largeImage ? 130 : 100
    height: largeImage ? 130 : 100
    color: imageIndex === -1 ? "transparent" : "#f4f4f4"
    border.width: imageIndex === -1 ? 0 : 3
    border.color: imageIndex === -1 ? "transparent" : (frameState === 1 ? "#20b020" : "#a0a0a0")
    radius: 4

    Image {
        id: image1
        objectName: "image1"
        anchors.fill: parent
        anchors.margins: 5
        fillMode: Image.PreserveAspectFit
        visible: unitsElement.image1Visible && unitsElement.imageName !== ""
        source: visible ? "qrc:/icons/" + unitsElement.imageName + ".png" : ""
    }
}
