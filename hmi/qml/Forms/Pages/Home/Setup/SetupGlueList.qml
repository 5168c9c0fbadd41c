import QtQuick 2.9
import VorlaControls 1.0

// The glue program list of the glue-pot tab: the programs ("m_listStatus"), the
// values of the program selected ("m_listViewDetail") and the input of the value
// selected ("m_varin1"). It works on the setup popup's control data; a key that
// is absent reads as the default named at its use.
Item {
    id: glueList
    objectName: "SetupGlueList"

    // The backends; a test may hand in others.
    property var setupBackend: typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null
    property var controlData: typeof setupScreenControlData !== "undefined" ? setupScreenControlData : null
    // Raised after every call that may have changed the control data, so that the
    // bindings read keys inserted meanwhile.
    property int revision: 0
    property var statusRows: []
    property var detailRows: []
    // The next change of the program row is the page's own return to the row left.
    property bool ownReturn: false
    property int fontSize: 16
    readonly property real valueColumnWidth: Math.max(110, width * 0.35)
    property alias statusList: statusList
    property alias detailList: detailList
    property alias valueInput: m_varin1

    function value(key, fallback) {
        revision
        if (!controlData)
            return fallback
        var v = controlData[key]
        return v === undefined || v === null ? fallback : v
    }
    function setValue(key, v) {
        if (controlData)
            controlData[key] = v
        revision++
    }
    function backendCall(name, args) {
        if (!setupBackend || typeof setupBackend[name] !== "function")
            return undefined
        var result = setupBackend[name].apply(setupBackend, args || [])
        revision++
        return result
    }
    function takeRows() {
        statusRows = backendCall("getListStatusData") || []
        detailRows = backendCall("getListViewDetailData") || []
    }
    // Scrolls to the row the backend wants selected and makes it current.
    function selectWantedRow() {
        var row = value("m_listStatus.SelectedIndex", -1)
        if (row >= 0 && row < statusList.count) {
            statusList.positionViewAtIndex(row, ListView.Contain)
            statusList.currentIndex = row
        }
    }
    // The operator chose a value of the program.
    function selectDetailRow(row) {
        detailList.currentIndex = row
        setValue("m_listViewDetail.SelectedIndex", row)
        backendCall("m_listViewDetail_SelectedIndexChangedHeizung", [row])
    }

    Component.onCompleted: {
        backendCall("initGluepotProgramList")
        takeRows()
        scrollTimer.start()
    }
    onVisibleChanged: {
        if (!visible)
            setValue("m_listStatus.ignoreSavePopup", true)
        backendCall("initGluepotProgramList")
        if (visible) {
            setValue("m_listStatus.ignoreSavePopup", false)
            takeRows()
            selectWantedRow()
            detailList.positionViewAtBeginning()
        }
        setValue("m_listStatus.currentIndex", statusList.currentIndex)
    }

    Timer {
        id: scrollTimer
        interval: 50
        repeat: false
        onTriggered: glueList.selectWantedRow()
    }

    Connections {
        target: glueList.setupBackend
        ignoreUnknownSignals: true
        function onListStatusDataUpdated() {
            glueList.takeRows()
            glueList.selectWantedRow()
        }
        function onListViewDetailDataUpdated() {
            glueList.detailRows = glueList.backendCall("getListViewDetailData") || []
        }
    }

    // The backend's wish for the program row.
    property int wantedRow: controlData && controlData["m_listStatus.SelectedIndex"] !== undefined
                            ? controlData["m_listStatus.SelectedIndex"] : -1
    onWantedRowChanged: {
        if (wantedRow >= 0 && wantedRow < statusList.count)
            statusList.currentIndex = wantedRow
    }

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        // ---- the programs ----
        Rectangle {
            width: parent.width
            height: (parent.height - valueRow.height - 2 * parent.spacing) * 0.45
            border.color: "#808080"
            Row {
                id: statusHeader
                width: parent.width
                height: 32
                Rectangle {
                    width: 80; height: parent.height; color: "#d0d0d0"; border.color: "#a0a0a0"
                    Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter
                           text: qsTr("Nr."); font.pixelSize: glueList.fontSize }
                }
                Rectangle {
                    width: parent.width - 80; height: parent.height; color: "#d0d0d0"; border.color: "#a0a0a0"
                    Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter
                           text: qsTr("Bezeichnung"); font.pixelSize: glueList.fontSize }
                }
            }
            ListView {
                id: statusList
                objectName: "m_listStatus"
                anchors { top: statusHeader.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                clip: true
                visible: glueList.value("m_listStatus.Visible", glueList.visible)
                model: glueList.statusRows
                currentIndex: -1
                highlightMoveDuration: 0
                delegate: Rectangle {
                    width: statusList.width
                    height: 30
                    color: ListView.isCurrentItem ? "#9ab8d8" : (index % 2 ? "#f0f0f0" : "white")
                    Row {
                        anchors.fill: parent
                        Text { width: 80; height: parent.height; leftPadding: 6; verticalAlignment: Text.AlignVCenter
                               text: modelData ? modelData.nummer : ""; font.pixelSize: glueList.fontSize }
                        Text { width: parent.width - 80; height: parent.height; leftPadding: 6
                               verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight
                               text: modelData ? modelData.bezeichnung1 : ""; font.pixelSize: glueList.fontSize }
                    }
                    MouseArea { anchors.fill: parent; onClicked: statusList.currentIndex = index }
                }
                onCurrentIndexChanged: {
                    if (glueList.ownReturn) {
                        glueList.ownReturn = false
                    } else if (glueList.backendCall("currentGlueProgrammWasChanged",
                                                    [glueList.value("m_listStatus.currentIndex", -1)]) === true) {
                        glueList.setValue("glueListcalledByRowChange", true)
                        glueList.setValue("glueListsetRowTo", currentIndex)
                        if (!glueList.value("m_listStatus.ignoreSavePopup", false)) {
                            var rowLeft = glueList.value("m_listStatus.currentIndex", -1)
                            glueList.ownReturn = rowLeft !== currentIndex
                            glueList.backendCall("m_ibSave_Click")
                            currentIndex = rowLeft
                        }
                    } else if (glueList.visible) {
                        glueList.setValue("m_listStatus.currentIndex", currentIndex)
                    }
                    glueList.backendCall("m_listStatus_SelectedIndexChangedHeizung", [currentIndex])
                    glueList.detailRows = glueList.backendCall("getListViewDetailData") || []
                }
            }
        }

        // ---- the values of the program ----
        Rectangle {
            width: parent.width
            height: (parent.height - valueRow.height - 2 * parent.spacing) * 0.55
            border.color: "#808080"
            Row {
                id: detailHeader
                width: parent.width
                height: 32
                Rectangle {
                    width: glueList.valueColumnWidth; height: parent.height; color: "#d0d0d0"; border.color: "#a0a0a0"
                    Text { anchors.fill: parent; anchors.rightMargin: 6; verticalAlignment: Text.AlignVCenter
                           horizontalAlignment: Text.AlignRight; text: qsTr("Wert")
                           font.pixelSize: glueList.fontSize }
                }
                Rectangle {
                    width: parent.width - glueList.valueColumnWidth; height: parent.height; color: "#d0d0d0"; border.color: "#a0a0a0"
                    Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter
                           text: qsTr("Bezeichnung"); font.pixelSize: glueList.fontSize }
                }
            }
            ListView {
                id: detailList
                objectName: "m_listViewDetail"
                anchors { top: detailHeader.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                clip: true
                model: glueList.detailRows
                currentIndex: -1
                highlightMoveDuration: 0
                delegate: Rectangle {
                    width: detailList.width
                    height: 30
                    color: ListView.isCurrentItem ? "#9ab8d8" : (index % 2 ? "#f0f0f0" : "white")
                    Row {
                        anchors.fill: parent
                        Text { width: glueList.valueColumnWidth; height: parent.height; rightPadding: 6
                               verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignRight
                               elide: Text.ElideRight
                               text: modelData ? modelData.kleberlisteValue : ""; font.pixelSize: glueList.fontSize }
                        Text { width: parent.width - glueList.valueColumnWidth; height: parent.height; leftPadding: 6
                               verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight
                               text: modelData ? modelData.bezeichnung1 : ""; font.pixelSize: glueList.fontSize }
                    }
                    MouseArea { anchors.fill: parent; onClicked: glueList.selectDetailRow(index) }
                }
                onModelChanged: currentIndex = -1
            }
        }

        // ---- the value input ----
        Item {
            id: valueRow
            width: parent.width
            height: 44
            VarIn {
                id: m_varin1
                objectName: "m_varin1"
                width: Math.min(parent.width, 320)
                height: parent.height
                visible: glueList.value("Program_m_varin1.Visible", false) === true
                vwItem: glueList.value("Program_m_varin1.VWItem.Name", "")
                precisionValue: glueList.value("Program_m_varin1.VWItem.DecPoint", 0)
                isTemperature: glueList.value("Program_m_varin1.isTemperatureValue", false) === true
                fahrenheit: typeof backendData !== "undefined" && backendData
                            && backendData["Umschaltung_Celsius_Fahrenheit"] === true
                labelText: qsTr("Wert")
                fontSize: glueList.fontSize
                // The field definition's limits, in stored units.
                minValue: glueList.value("Program_m_varin1.LimitMin.Value", -1)
                maxValue: glueList.value("Program_m_varin1.LimitMax.Value", -1)
                onUserChangedData: glueList.backendCall("m_varin_Change", ["m_varin1", "StopEdit"])
            }
        }
    }

    // The popup asks for the number pad of the input. The pad gets the value and the
    // limits as the input shows them (Fahrenheit included); an accepted number is
    // taken by the input itself, so it is converted, scaled and checked as a typed one.
    property bool numPadWanted: value("m_varin1.showNumPad", false) === true
    onNumPadWantedChanged: {
        if (!numPadWanted || typeof homeRoot === "undefined" || !homeRoot
                || typeof homeRoot.showNumericKeyPadWithLimits !== "function")
            return
        var field = m_varin1
        // Closing the pad without an entry leaves nothing asked for.
        setValue("m_varin1.showNumPad", false)
        homeRoot.showNumericKeyPadWithLimits(field.shownValue, field.shownLimit(field.minValue),
                                             field.shownLimit(field.maxValue), field.precisionValue,
                                             function(entry) {
                                                 glueList.setValue("m_varin1.showNumPad", false)
                                                 field.commit(String(entry))
                                             })
    }
}
