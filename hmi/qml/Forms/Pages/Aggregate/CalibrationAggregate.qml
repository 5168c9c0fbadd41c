import QtQuick 2.4
import VorlaControls 1.0

// The calibration screen: the machine element, one tab per calibratable unit (the
// page types of "tabPage.Visible"), the tab's four group boxes, the status bar and
// the soft keys. All logic lies in calibrationAggregateBackend.
BaseScreen {
    id: calibrationRoot
    objectName: "calibrationAggregateScreen"

    // The page type of the chosen tab.
    property int currentPageType: 0
    readonly property var tabTypes: {
        var list = cv("tabPage.Visible", [])
        return list ? list : []
    }

    function cv(key, fallback) {
        if (typeof calibrationControlData === "undefined" || !calibrationControlData)
            return fallback
        var value = calibrationControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function chooseTab(pageType) {
        currentPageType = pageType
        if (typeof calibrationAggregateBackend !== "undefined" && calibrationAggregateBackend)
            calibrationAggregateBackend.tabControl_Eichen_SelectedIndexFkt(pageType)
    }
    function tabImage(pageType) {
        var picture = cv("tabPage" + (pageType + 1) + ".Tab.Image", "")
        return picture === "" ? "" : "qrc:/icons/" + picture + ".png"
    }

    CalibrationElement {
        id: machineElement
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }

    Row {
        id: tabBar
        objectName: "tabBar"
        anchors { left: parent.left; right: parent.right; top: machineElement.bottom; margins: 4 }
        height: 64
        spacing: 4
        Repeater {
            model: calibrationRoot.tabTypes
            delegate: Rectangle {
                readonly property int pageType: Number(modelData)
                objectName: "tabPage" + (pageType + 1)
                width: 96
                height: 64
                radius: 4
                visible: calibrationRoot.cv(objectName + ".Visible", true) === true
                color: calibrationRoot.currentPageType === pageType ? "#f0c040" : "#d0d0d0"
                border.color: "black"
                Image {
                    anchors.fill: parent
                    anchors.margins: 3
                    fillMode: Image.PreserveAspectFit
                    source: calibrationRoot.tabImage(parent.pageType)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: calibrationRoot.chooseTab(parent.pageType)
                }
            }
        }
    }

    CalibrationContent {
        id: content
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: statusBar.top }
    }

    Rectangle {
        id: statusBar
        objectName: "lbStatus"
        anchors { left: parent.left; right: parent.right; bottom: softKeys.top }
        height: 40
        color: calibrationRoot.cv("lbStatus.BackColor", "transparent")
        Text {
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 18
            elide: Text.ElideRight
            color: calibrationRoot.cv("lbStatus.ForeColor", "black")
            text: calibrationRoot.cv("lbStatus.Text", "")
        }
    }

    Central {
        id: softKeys
        objectName: "calibrationSoftKeys"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        // Key 2 ("SoftKey2") leads to the servo axes.
        iconSources: ["", "", calibrationRoot.cv("SoftKey2.Visible", false) === true ? "ServoAxes" : "", "", "", ""]
        iconTexts: ["", "", calibrationRoot.cv("SoftKey2.Visible", false) === true ? qsTr("Servo axes") : "", "", "", ""]
        onHomeIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showHomeScreen()
        }
        onMenuIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showMainMenu()
        }
        onIconClicked: {
            if (element === 2 && typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showServoMotorsScreen()
        }
    }
}
