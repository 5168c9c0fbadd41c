import QtQuick 2.4
import VorlaControls 1.0
import PlcTags 1.0
import PlcPaths 1.0

// The machine element above the calibration tabs: the aggregates of the edited program
// that a calibration switches, and the height, fence and edge-thickness targets.
Rectangle {
    id: element
    objectName: "calibrationElement"

    readonly property string visu: PlcTag.Root + "."

    function cv(key, fallback) {
        if (typeof calibrationControlData === "undefined" || !calibrationControlData)
            return fallback
        var value = calibrationControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function call(name) {
        if (typeof calibrationAggregateBackend !== "undefined" && calibrationAggregateBackend)
            calibrationAggregateBackend[name]()
    }
    // The page host, whose number pad the fields open.
    readonly property var host: EntryHost.pageHost()
    // The limits of the home page's field on the same variable.
    function limits(variable) {
        return host && typeof host.homeFieldLimits === "function" ? host.homeFieldLimits(variable)
                                                                  : { "min": -1, "max": -1 }
    }
    function aggregateOn(name) {
        if (typeof backendData === "undefined" || !backendData)
            return false
        var value = backendData["Programm.Aggregate." + name]
        return value !== undefined && value !== null && Number(value) !== 0
    }

    height: 110
    color: "#505050"

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 8
        spacing: 6

        Repeater {
            // Object name, click slot, label, the program's aggregate value shown as on.
            model: [
                ["m_pb043_KF_KombiFraes_Oben", "m_pb043_KF_KombiFraes_Oben_Click", qsTr("Trimmer top"), "043_KF_O"],
                ["m_pb043_KF_KombiFraes_Unten", "m_pb043_KF_KombiFraes_Unten_Click", qsTr("Trimmer bottom"), "043_KF_U"],
                ["m_pb050_RZ_RadZiehklinge", "m_pb050_RZ_RadZiehklinge_Click", qsTr("Radius scraper"), "050_RZ"],
                ["m_pb040_FA_Lineal", "m_pb040_FA_Lineal_Click", qsTr("Fence"), "040_FA_Lineal"],
                ["myVarOut013_KF_V1_V2", "myVarOut013_KF_V1_V2_Click", qsTr("V1/V2"), "013_KF_V2"]
            ]
            delegate: Rectangle {
                objectName: modelData[0]
                width: 96
                height: 90
                radius: 4
                visible: element.cv(objectName + ".Visible", true) === true
                enabled: objectName === "myVarOut013_KF_V1_V2" ? element.cv(objectName + ".Enable", true) === true
                                                                : element.cv(objectName + ".Enabled", true) === true
                opacity: enabled ? 1 : 0.5
                color: keyArea.pressed ? "#9ab8d8" : element.aggregateOn(modelData[3]) ? "#f0c040" : "#d0d0d0"
                border.color: "black"
                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    text: modelData[2]
                }
                MouseArea {
                    id: keyArea
                    anchors.fill: parent
                    onPressed: element.call("aggregat_MouseDown")
                    onClicked: element.call(modelData[1])
                    onReleased: element.call("aggregat_MouseUp")
                    onCanceled: element.call("aggregat_MouseUp")
                }
            }
        }
        Rectangle {
            objectName: "m_pb012_DB_Hohe"
            width: 96
            height: 90
            radius: 4
            visible: element.cv(objectName + ".Visible", true) === true
            color: element.aggregateOn("012_DB") ? "#f0c040" : "#d0d0d0"
            border.color: "black"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 14
                text: qsTr("Hoehe")
            }
        }
    }

    Column {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: 8
        spacing: 2
        width: 300

        VarIn {
            objectName: "myVarIn040_FA_Kantenstaerke"
            width: parent.width
            height: 32
            labelColor: "white"
            labelText: qsTr("Kantenstaerke")
            vwItem: element.visu + PlcPath.V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll
            keypadHost: element.host
            minValue: element.limits(vwItem).min
            maxValue: element.limits(vwItem).max
            precisionValue: 2
            visible: element.cv("myVarIn040_FA_Kantenstaerke.Visible", true) === true
            onUserChangedData: element.call("myVarIn040_FA_Kantenstaerke_VerifyEditValue")
        }
        VarIn {
            objectName: "myVarIn012_DB_Höhe"
            width: parent.width
            height: 32
            labelColor: "white"
            labelText: qsTr("Hoehe")
            vwItem: element.visu + PlcPath.V_AxisHoeh_diVisuPositionSoll
            keypadHost: element.host
            minValue: element.limits(vwItem).min
            maxValue: element.limits(vwItem).max
            precisionValue: 1
            visible: element.cv("myVarIn012_DB_Höhe.Visible", true) === true
            onUserChangedData: element.call("myVarIn012_DB_Hoehe_VerifyEditValue")
        }
        VarIn {
            objectName: "myVarIn040_FA_LinealSoll"
            width: parent.width
            height: 32
            labelColor: "white"
            labelText: qsTr("Lineal")
            vwItem: element.visu + PlcPath.V_AxisLine_diVisuPositionSoll
            keypadHost: element.host
            minValue: element.limits(vwItem).min
            maxValue: element.limits(vwItem).max
            precisionValue: 1
            visible: element.cv("myVarIn040_FA_LinealSoll.Visible", true) === true
            onUserChangedData: element.call("myVarIn040_FA_LinealSoll_VerifyEditValue")
        }
    }
}
