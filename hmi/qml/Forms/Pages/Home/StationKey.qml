import QtQuick 2.4
import VorlaControls 1.0
import PlcTags 1.0

// One station key of the machine panel. Its object name is its key in the home
// screen's control data ("<name>.Enabled", ".Visible", ".iconHandVisible",
// ".iconHandSource"; a missing key counts as visible, enabled and without a hand).
// The hand keys of a few stations are written under a name of their own (handName).
// An indicator ("m_sh..." of indicatorName) lies along the key's lower edge while its
// ".Visible" key is true and is dimmed while its ".Enabled" key is false.
// A touch runs aggregat_MouseDown, then the key's slot (in setup mode setupClick with
// the object name instead), then aggregat_MouseUp.
UnitsElement {
    id: key
    // The slot of CHomeScreen the key calls outside setup mode; empty for none.
    property string slotName: ""
    // The HMI value that gives the picture index ("Programm.Aggregate.<station>").
    property string indexItem: ""
    // A second picture over the first.
    property var imageList2: []
    property int imageIndex2: -1
    // The pictures of a key whose list the home screen does not hold.
    property var fixedImages: []
    // False for the result marks, which only show.
    property bool touchable: true
    // The name under which the hand keys are written (the trimmers' keys carry no umlaut).
    property string handName: objectName
    // The object name of the key's indicator; empty for none.
    property string indicatorName: ""

    function keyValue(key, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData || key === "")
            return fallback
        var value = homeScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }

    function controlValue(suffix, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData)
            return fallback
        var value = homeScreenControlData[objectName + suffix]
        return value === undefined || value === null ? fallback : value
    }
    function backendReady() {
        return typeof homeScreenBackend !== "undefined" && homeScreenBackend !== null
    }
    function setupMode() {
        return typeof plcData !== "undefined" && plcData
                && plcData[PlcTag.V_Maschine_Prog_bSetup] === true
    }
    // One touch, in the order the backend expects.
    // Touched in setup mode: the station's setup page follows.
    signal setupTouched(string name)
    function touch() {
        if (!backendReady())
            return
        homeScreenBackend.aggregat_MouseDown()
        var setup = setupMode()
        if (setup)
            homeScreenBackend.setupClick(objectName)
        else if (slotName !== "" && typeof homeScreenBackend[slotName] === "function")
            homeScreenBackend[slotName]()
        homeScreenBackend.aggregat_MouseUp()
        if (setup)
            setupTouched(objectName)
    }

    imageList: {
        var list = backendReady() ? homeScreenBackend.getImageList(objectName) : []
        return list && list.length > 0 ? list : fixedImages
    }
    imageIndex: {
        if (indexItem === "" || typeof backendData === "undefined" || !backendData)
            return imageList.length > 0 ? 0 : -1
        var value = backendData[indexItem]
        return value === undefined || value === null ? (imageList.length > 0 ? 0 : -1) : Number(value)
    }
    visible: controlValue(".Visible", true) === true
    enabled: controlValue(".Enabled", true) === true
    opacity: enabled ? 1.0 : 0.5

    Image {
        objectName: "image2"
        anchors.fill: parent
        anchors.margins: 5
        fillMode: Image.PreserveAspectFit
        visible: key.imageIndex2 >= 0 && key.imageList2 && key.imageIndex2 < key.imageList2.length
        source: visible ? "qrc:/icons/" + key.imageList2[key.imageIndex2] + ".png" : ""
    }
    Image {
        objectName: "iconHand"
        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
        width: 24
        height: 24
        visible: key.keyValue(key.handName + ".iconHandVisible", false) === true
        source: visible ? key.keyValue(key.handName + ".iconHandSource", "qrc:/icons/IconHandWhite.png") : ""
    }
    Rectangle {
        objectName: key.indicatorName
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
        height: 6
        radius: 2
        enabled: key.keyValue(key.indicatorName + ".Enabled", true) === true
        visible: key.indicatorName !== "" && key.keyValue(key.indicatorName + ".Visible", false) === true
        color: enabled ? "#2a6fb0" : "#707070"
    }
    MouseArea {
        anchors.fill: parent
        enabled: key.touchable
        onClicked: key.touch()
    }
}
