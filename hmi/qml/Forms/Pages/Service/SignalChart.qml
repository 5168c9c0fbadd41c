import QtQuick 2.4
import QtCharts 2.2
import SignalChartEnums 4.0
import VorlaControls 1.0

// The signal chart: a table of PLC variables (channels) recorded into a live chart,
// saved as variable-set and measurement files with a picture, loaded again, on the
// SD card or a folder of a USB stick. All logic lies in signalChartBackend; the page
// shows its control data "Item0".."Item25" (signalChartControlData).
// The home page keeps one instance for the program's life and only hides it, so
// that a recording in background mode keeps its chart.
BaseScreen {
    id: chartRoot
    objectName: "signalChartPage"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    property var tableModel: null
    property var variableModel: null
    property var legendModel: null
    property int currentRow: -1
    property bool legendDetailsShown: false
    property bool workspaceOptionsShown: false
    property var varFiles: []
    property var measureFiles: []

    readonly property bool measuring: item(StateEnums.MeasuringState, false) === true
    readonly property int activeState: Number(item(StateEnums.ActiveState, StateEnums.DefaultState))

    function sc() {
        return typeof signalChartBackend !== "undefined" ? signalChartBackend : null
    }
    // A value of the control data; absent keys give the fallback.
    function item(position, fallback) {
        if (typeof signalChartControlData === "undefined" || !signalChartControlData)
            return fallback
        var value = signalChartControlData["Item" + position]
        return value === undefined || value === null ? fallback : value
    }
    function refreshModels() {
        if (!sc())
            return
        tableModel = sc().getChartDataModel()
        variableModel = sc().getPLCVariableModel()
        legendModel = sc().getLegendModel()
    }
    function setUp() {
        if (!sc())
            return
        if (typeof openDirectoryScreenBackend !== "undefined" && openDirectoryScreenBackend)
            sc().setOpenDirectoryInstance(openDirectoryScreenBackend)
        sc().initialize(chartView, xAxis, yAxis, chartView.plotArea.width, chartView.plotArea.height)
        sc().onPlotAreaChanged(chartView.plotArea.width, chartView.plotArea.height)
        // A new sampler takes the time the box shows (refused while one records).
        if (sampleTimeBox.currentIndex >= 0)
            sc().onSampleTimeChanged(sampleTimeBox.dataList[sampleTimeBox.currentIndex])
        refreshModels()
    }
    function leave() {
        chartRoot.visible = false
        if (typeof homeRoot !== "undefined" && homeRoot)
            homeRoot.showHomeScreen()
    }
    // The number pad of the home page for a value; accepted(value) gets the entry.
    function askNumber(value, accepted) {
        if (typeof homeRoot !== "undefined" && homeRoot && homeRoot.showNumericKeyPadWithLimits)
            homeRoot.showNumericKeyPadWithLimits(value, -1, -1, 2, accepted)
    }
    function selectRow(row) {
        currentRow = row
        if (sc())
            sc().onCurrentRowChanged(row)
    }

    onVisibleChanged: {
        if (!sc())
            return
        if (visible)
            setUp()
        else
            sc().terminate()
    }

    Connections {
        target: chartRoot.sc()
        function onMakeScreenshot() { chartRoot.sc().saveScreenShot(screenshotShader) }
        function onClose() { chartRoot.leave() }
        function onBack() { chartRoot.leave() }
    }

    Text {
        id: title
        x: 20; y: 8
        text: qsTr("Signal chart") + chartRoot.lang
        font.pixelSize: 22
    }

    // ---- workspace -----------------------------------------------------------------------
    Row {
        id: workspaceLine
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 6
        spacing: 8
        visible: chartRoot.activeState !== StateEnums.ExpandedState
        Text {
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Workspace") + chartRoot.lang + ": " + chartRoot.item(StateEnums.Workspace, "SD")
            font.pixelSize: 16
        }
        CustomButton {
            id: changeWorkspaceBtn
            objectName: "changeWorkspaceBtn"
            width: 150; height: 36
            labelText: qsTr("ChangeWorkspace") + chartRoot.lang
            enabled: !chartRoot.measuring
            onButtonClicked: chartRoot.workspaceOptionsShown = !chartRoot.workspaceOptionsShown
        }
        CustomButton {
            id: changeWorkspaceBtnSD
            objectName: "changeWorkspaceBtnSD"
            width: 80; height: 36
            visible: chartRoot.workspaceOptionsShown
            labelText: "SD"
            onButtonClicked: {
                chartRoot.workspaceOptionsShown = false
                if (chartRoot.sc())
                    chartRoot.sc().changeToSD()
            }
        }
        CustomButton {
            id: changeWorkspaceBtnUSB
            objectName: "changeWorkspaceBtnUSB"
            width: 80; height: 36
            visible: chartRoot.workspaceOptionsShown
            enabled: chartRoot.workspaceOptionsShown && chartRoot.sc() !== null
                     && chartRoot.sc().enableStateUSBWorkspaceOption()
            labelText: "USB"
            onButtonClicked: {
                chartRoot.workspaceOptionsShown = false
                if (chartRoot.sc())
                    chartRoot.sc().openDirectoryDialog()
            }
        }
    }

    // ---- the channel table and the fields of its current row --------------------------------
    Item {
        id: tableArea
        x: 20; y: 50
        width: 560
        height: parent.height - 130
        visible: chartRoot.activeState === StateEnums.DefaultState

        Text {
            id: tableTitle
            width: parent.width; height: 24
            text: qsTr("Table") + chartRoot.lang + ": " + chartRoot.item(StateEnums.ActiveTabelItem, "")
                  + (chartRoot.item(StateEnums.UnsavedTableChanges, false) === true ? " *" : "")
            font.pixelSize: 16
            elide: Text.ElideRight
        }

        Grid {
            id: editDataGrid
            objectName: "editDataGrid"
            y: 28
            columns: 2
            spacing: 6
            enabled: chartRoot.currentRow >= 0
            Repeater {
                model: [
                    { position: StateEnums.NameInputForm, label: qsTr("Name") + chartRoot.lang, name: "nameInput" },
                    { position: StateEnums.MaskInputForm, label: qsTr("Mask [hex]") + chartRoot.lang, name: "maskInput" },
                    { position: StateEnums.MultiplierInputForm, label: qsTr("Multiplier") + chartRoot.lang,
                      name: "multiplierInput" },
                    { position: StateEnums.OffsetInputForm, label: qsTr("Offset") + chartRoot.lang, name: "offsetInput" }
                ]
                delegate: Row {
                    spacing: 4
                    Text {
                        width: 84; height: 30
                        text: modelData.label
                        font.pixelSize: 14
                        verticalAlignment: Text.AlignVCenter
                    }
                    Rectangle {
                        width: modelData.position === StateEnums.MaskInputForm ? 142 : 180; height: 30
                        border.color: "#808080"
                        color: editDataGrid.enabled ? "white" : "#d0d0d0"
                        TextInput {
                            objectName: modelData.name
                            anchors.fill: parent
                            anchors.margins: 5
                            font.pixelSize: 14
                            clip: true
                            text: String(chartRoot.item(modelData.position, ""))
                            onAccepted: {
                                var s = chartRoot.sc()
                                var row = chartRoot.currentRow
                                if (!s || row < 0)
                                    return
                                if (modelData.position === StateEnums.NameInputForm)
                                    s.onNameChanged(text, row)
                                else if (modelData.position === StateEnums.MaskInputForm)
                                    s.onMaskChanged(text, row)
                                else if (!isNaN(parseFloat(text)) && modelData.position === StateEnums.MultiplierInputForm)
                                    s.onMulitplierChanged(parseFloat(text), row)
                                else if (!isNaN(parseFloat(text)))
                                    s.onOffsetChanged(parseFloat(text), row)
                                s.onCurrentRowChanged(row)
                            }
                        }
                    }
                    CustomButton {
                        objectName: "maskInfoButton"
                        visible: modelData.position === StateEnums.MaskInputForm
                        width: visible ? 34 : 0; height: 30
                        labelText: "i"
                        onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onMaskInfoClicked()
                    }
                }
            }
        }

        // The header of the table's columns.
        Row {
            id: tableHeader
            y: editDataGrid.y + editDataGrid.height + 10
            Repeater {
                model: [
                    { text: qsTr("Name"), width: 80 }, { text: qsTr("PLC variable"), width: 200 },
                    { text: qsTr("Mask"), width: 70 }, { text: qsTr("Multiplier"), width: 70 },
                    { text: qsTr("Offset"), width: 70 }, { text: qsTr("Show"), width: 50 }
                ]
                delegate: Rectangle {
                    width: modelData.width; height: 28
                    color: "#c8d4e0"
                    border.color: "#808080"
                    Text {
                        anchors.fill: parent; anchors.margins: 4
                        text: modelData.text + chartRoot.lang
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
        Rectangle {
            id: tableFrame
            y: tableHeader.y + tableHeader.height
            width: 540
            height: parent.height - y - 60
            border.color: "#808080"
            ListView {
                id: chartDataTable
                objectName: "chartDataTable"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: chartRoot.tableModel
                currentIndex: chartRoot.currentRow
                delegate: Rectangle {
                    id: tableRow
                    readonly property int row: index
                    width: chartDataTable.width
                    height: 32
                    color: index === chartRoot.currentRow ? "#9ab8d8" : (index % 2 ? "#f0f0f0" : "white")
                    Row {
                        anchors.fill: parent
                        Repeater {
                            // The mask role is already hexadecimal text.
                            model: [
                                { key: "name", value: name, width: 80 },
                                { key: "plcVariable", value: plc_variable, width: 200 },
                                { key: "mask", value: String(mask), width: 70 },
                                { key: "multiplier", value: String(multiplier), width: 70 },
                                { key: "offset", value: String(offset), width: 70 }
                            ]
                            delegate: Text {
                                objectName: modelData.key + "Cell" + tableRow.row
                                width: modelData.width; height: 32
                                text: " " + modelData.value
                                font.pixelSize: 13
                                elide: Text.ElideLeft
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: chartRoot.selectRow(index)
                    }
                    CustomCheckBox {
                        objectName: "displayInChart" + index
                        x: 496; width: 40; height: 32
                        checked: displayInChartRole
                        onClicked: if (chartRoot.sc()) chartRoot.sc().onDisplayInChartChanged(checked ? 2 : 0, index)
                    }
                }
            }
        }
        Row {
            y: tableFrame.y + tableFrame.height + 8
            spacing: 8
            CustomButton {
                id: addPlcVariableButton
                objectName: "addPlcVariableButton"
                width: 128; height: 44
                labelText: qsTr("Add") + chartRoot.lang
                onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onAddVariableBtnCLicked()
            }
            CustomButton {
                id: removePlcVariableButton
                objectName: "removePlcVariableButton"
                width: 128; height: 44
                enabled: chartRoot.currentRow >= 0
                labelText: qsTr("Remove") + chartRoot.lang
                onButtonClicked: {
                    if (chartRoot.sc())
                        chartRoot.sc().onRemoveClicked(chartRoot.currentRow)
                    chartRoot.selectRow(-1)
                }
            }
            CustomButton {
                id: moveUpPlcVariableButton
                objectName: "moveUpPlcVariableButton"
                width: 128; height: 44
                enabled: chartRoot.currentRow > 0
                labelText: qsTr("Up") + chartRoot.lang
                onButtonClicked: {
                    if (chartRoot.sc())
                        chartRoot.sc().onSortUpClicked(chartRoot.currentRow)
                    chartRoot.selectRow(chartRoot.currentRow - 1)
                }
            }
            CustomButton {
                id: moveDownPlcVariableButton
                objectName: "moveDownPlcVariableButton"
                width: 128; height: 44
                enabled: chartRoot.currentRow >= 0 && chartDataTable.count > chartRoot.currentRow + 1
                labelText: qsTr("Down") + chartRoot.lang
                onButtonClicked: {
                    if (chartRoot.sc())
                        chartRoot.sc().onSortDownClicked(chartRoot.currentRow)
                    chartRoot.selectRow(chartRoot.currentRow + 1)
                }
            }
        }
    }

    // ---- all PLC variables, to add a channel ----------------------------------------------
    Item {
        id: addVariableArea
        x: 20; y: 50
        width: 560
        height: parent.height - 130
        visible: chartRoot.activeState === StateEnums.AddVariableState
        property int selected: -1
        Text {
            width: parent.width; height: 24
            text: qsTr("PLC variables") + chartRoot.lang
            font.pixelSize: 16
        }
        Rectangle {
            y: 28
            width: parent.width
            height: parent.height - 90
            border.color: "#808080"
            ListView {
                id: allVariablesTable
                objectName: "allVariablesTable"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: chartRoot.variableModel
                delegate: Rectangle {
                    width: allVariablesTable.width
                    height: 30
                    color: index === addVariableArea.selected ? "#9ab8d8" : (index % 2 ? "#f0f0f0" : "white")
                    Text {
                        anchors.fill: parent; anchors.leftMargin: 6
                        text: name
                        font.pixelSize: 13
                        elide: Text.ElideLeft
                        verticalAlignment: Text.AlignVCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: addVariableArea.selected = index
                        onDoubleClicked: cmdAdd.buttonClicked()
                    }
                }
            }
        }
        Row {
            anchors.bottom: parent.bottom
            spacing: 10
            CustomButton {
                id: cmdAdd
                objectName: "cmdAdd"
                width: 200; height: 48
                enabled: addVariableArea.selected >= 0
                labelText: qsTr("Add") + chartRoot.lang
                onButtonClicked: {
                    if (chartRoot.sc())
                        chartRoot.sc().onAddPlcVariableClicked(addVariableArea.selected)
                    addVariableArea.selected = -1
                }
            }
            CustomButton {
                id: cmdAbort
                objectName: "cmdAbort"
                width: 200; height: 48
                labelText: qsTr("Cancel") + chartRoot.lang
                onButtonClicked: {
                    addVariableArea.selected = -1
                    if (chartRoot.sc())
                        chartRoot.sc().onBackClicked()
                }
            }
        }
    }

    // ---- the chart ---------------------------------------------------------------------------
    Item {
        id: chartArea
        x: chartRoot.activeState === StateEnums.ExpandedState ? 10 : 590
        y: 50
        width: chartRoot.activeState === StateEnums.ExpandedState ? parent.width - 20 : parent.width - x - 230
        height: parent.height - 130

        // A measurement file loads in steps: how far it has come.
        Text {
            objectName: "loadProgressText"
            readonly property int percent: Number(chartRoot.item(StateEnums.LoadProgress, -1))
            visible: percent >= 0
            z: 2
            anchors.centerIn: parent
            text: qsTr("LoadingMeasurement") + chartRoot.lang + " " + percent + " %"
            font.pixelSize: 18
        }

        // The chart manager makes the line series of each recording on these axes.
        ChartView {
            id: chartView
            objectName: "chartView"
            anchors.fill: parent
            antialiasing: true
            legend.visible: chartRoot.item(StateEnums.LegendOn, true) === true
            legend.alignment: Qt.AlignBottom
            ValueAxis {
                id: xAxis
                objectName: "xAxis"
                min: 0; max: 10
                labelFormat: "%.2f"
                gridVisible: chartRoot.item(StateEnums.GridOn, true) === true
            }
            ValueAxis {
                id: yAxis
                objectName: "yAxis"
                min: 0; max: 10
                labelFormat: "%.2f"
                gridVisible: chartRoot.item(StateEnums.GridOn, true) === true
            }
            onPlotAreaChanged: {
                if (chartRoot.sc() && chartRoot.visible)
                    chartRoot.sc().onPlotAreaChanged(plotArea.width, plotArea.height)
            }

            // Pinch zoom and dragging inside the plot area.
            PinchArea {
                id: pinchArea
                objectName: "pinchArea"
                x: chartView.plotArea.x; y: chartView.plotArea.y
                width: chartView.plotArea.width; height: chartView.plotArea.height
                onPinchUpdated: {
                    if (chartRoot.sc())
                        chartRoot.sc().onPinch(pinch.scale, pinch.previousScale, pinch.center.x, pinch.center.y)
                }
                MouseArea {
                    id: dragArea
                    objectName: "dragArea"
                    anchors.fill: parent
                    onPressed: if (chartRoot.sc()) chartRoot.sc().onInitializeDrag(mouse.x, mouse.y)
                    onPositionChanged: if (chartRoot.sc()) chartRoot.sc().onDragging(mouse.x, mouse.y)
                }
            }

            // The cursor: a line across the plot area, dragged by its handle.
            Rectangle {
                id: cursorLine
                objectName: "cursorLine"
                x: chartView.plotArea.x
                y: chartView.plotArea.y + Number(chartRoot.item(StateEnums.CursorPosition, 0))
                width: chartView.plotArea.width
                height: 2
                color: "#d03030"
                Rectangle {
                    id: cursorHandle
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26; height: 26; radius: 13
                    color: "#d03030"
                    opacity: 0.7
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onPositionChanged: {
                            var p = mapToItem(chartView, mouse.x, mouse.y)
                            if (chartRoot.sc())
                                chartRoot.sc().onCursorMoved(p.y - chartView.plotArea.y)
                        }
                    }
                }
            }

            // Touching an end of an axis types that bound.
            Repeater {
                model: [
                    { name: "yMaxArea", position: StateEnums.Y_MaxValue,
                      x: chartView.plotArea.x - 60, y: chartView.plotArea.y - 15 },
                    { name: "yMinArea", position: StateEnums.Y_MinValue,
                      x: chartView.plotArea.x - 60, y: chartView.plotArea.y + chartView.plotArea.height - 15 },
                    { name: "xMinArea", position: StateEnums.X_MinValue,
                      x: chartView.plotArea.x - 30, y: chartView.plotArea.y + chartView.plotArea.height + 2 },
                    { name: "xMaxArea", position: StateEnums.X_MaxValue,
                      x: chartView.plotArea.x + chartView.plotArea.width - 30,
                      y: chartView.plotArea.y + chartView.plotArea.height + 2 }
                ]
                delegate: MouseArea {
                    objectName: modelData.name
                    x: modelData.x; y: modelData.y
                    width: 60; height: 30
                    onClicked: {
                        var position = modelData.position
                        chartRoot.askNumber(chartRoot.item(position, "0"), function(value) {
                            var s = chartRoot.sc()
                            if (!s)
                                return
                            if (position === StateEnums.X_MaxValue)
                                s.onXMaxChanged(Number(value))
                            else if (position === StateEnums.X_MinValue)
                                s.onXMinChanged(Number(value))
                            else if (position === StateEnums.Y_MaxValue)
                                s.onYMaxChanged(Number(value))
                            else
                                s.onYMinChanged(Number(value))
                        })
                    }
                }
            }
        }

        // The picture of a saved measurement: grabs the chart and writes the image in
        // the format of the file name's suffix.
        ShaderEffectSource {
            id: screenshotShader
            objectName: "screenshotShader"
            anchors.fill: chartView
            sourceItem: chartView
            live: false
            visible: false
            // True when the grab has started; the screen is told once the picture is
            // written, and only then syncs it and gives a stick back.
            function save(fileName) {
                return chartView.grabToImage(function(result) {
                    result.saveToFile(String(fileName))
                    if (chartRoot.sc())
                        chartRoot.sc().screenshotSaved()
                })
            }
        }

        CustomButton {
            id: expandButton
            objectName: "expandButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 6
            width: 44; height: 44
            labelText: chartRoot.activeState === StateEnums.ExpandedState ? "><" : "<>"
            onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onExpandBtnClicked()
        }
        CustomButton {
            id: legendDetailButton
            objectName: "legendDetailButton"
            anchors.right: expandButton.left
            anchors.top: parent.top
            anchors.margins: 6
            width: 44; height: 44
            labelText: "i"
            onButtonClicked: {
                chartRoot.legendModel = chartRoot.sc() ? chartRoot.sc().getLegendModel() : null
                chartRoot.legendDetailsShown = !chartRoot.legendDetailsShown
            }
        }
        Rectangle {
            id: legendDetails
            objectName: "legendDetails"
            anchors.right: parent.right
            anchors.top: expandButton.bottom
            anchors.margins: 6
            width: 320; height: 200
            visible: chartRoot.legendDetailsShown
            border.color: "#808080"
            ListView {
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                model: chartRoot.legendModel
                delegate: Text {
                    width: 310; height: 24
                    text: name + "  " + date
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
        }
        CustomButton {
            id: resumeXModeButton
            objectName: "resumeXModeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 6
            width: 360; height: 44
            visible: chartRoot.item(StateEnums.XModeDisabled, false) === true
            labelText: qsTr("Continue with selected time mode") + chartRoot.lang
            onVisibleChanged: if (visible && chartRoot.sc()) chartRoot.sc().onResumeXModeAppears()
            onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onResumeXModeClicked()
        }
    }

    // ---- settings --------------------------------------------------------------------------
    Column {
        id: settingsColumn
        objectName: "settingsColumn"
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 50
        width: 210
        spacing: 5
        visible: chartRoot.activeState !== StateEnums.ExpandedState

        Text { text: qsTr("X axis") + chartRoot.lang; font.pixelSize: 14 }
        CustomComboBox {
            id: xModeBox
            objectName: "xModeBox"
            width: 210; z: 3
            // The chart's modes, in the order of their shown names.
            readonly property var modes: ["AutoScale", "ClearAndDisplay", "AutoScroll"]
            dataList: [qsTr("AutoScale") + chartRoot.lang, qsTr("ClearAndDisplay") + chartRoot.lang,
                       qsTr("AutoScroll") + chartRoot.lang]
            currentIndex: 0
            onCurrentIndexChanged: if (chartRoot.sc() && currentIndex >= 0) chartRoot.sc().onXModeChanged(modes[currentIndex])
        }
        CustomCheckBox {
            id: autoExpandBox
            objectName: "autoExpandBox"
            width: 210
            text: qsTr("AutoExpand") + chartRoot.lang
            checked: chartRoot.item(StateEnums.AutoIncreaseYMode, true) === true
            onClicked: if (chartRoot.sc()) chartRoot.sc().onAutoIncreaseYCheckedChanged(checked)
        }
        Text { text: qsTr("Sampletime") + chartRoot.lang + " [ms]"; font.pixelSize: 14 }
        CustomComboBox {
            id: sampleTimeBox
            objectName: "sampleTimeBox"
            width: 210; z: 2
            enabled: !chartRoot.measuring
            dataList: [50, 100, 200, 500, 1000]
            currentIndex: 1
            onCurrentIndexChanged: if (chartRoot.sc() && currentIndex >= 0) chartRoot.sc().onSampleTimeChanged(dataList[currentIndex])
        }
        Text { text: qsTr("DisplayRefresh [ms]") + chartRoot.lang; font.pixelSize: 14 }
        CustomComboBox {
            id: refreshBox
            objectName: "refreshBox"
            width: 210; z: 1
            enabled: !chartRoot.measuring
            dataList: [250, 500, 1000]
            currentIndex: 1
            onCurrentIndexChanged: if (chartRoot.sc() && currentIndex >= 0) chartRoot.sc().onDiplayUpdateTimeChanged(dataList[currentIndex])
        }
        CustomCheckBox {
            objectName: "backgroundModeBox"
            width: 210
            text: qsTr("BackgroundMode") + chartRoot.lang
            checked: chartRoot.item(StateEnums.BackgroundMode, true) === true
            onClicked: if (chartRoot.sc()) chartRoot.sc().onBackgroundModeCheckedChanged(checked)
        }
        CustomCheckBox {
            objectName: "legendBox"
            width: 210
            text: qsTr("Legend") + chartRoot.lang
            checked: chartRoot.item(StateEnums.LegendOn, true) === true
            onClicked: if (chartRoot.sc()) chartRoot.sc().onLegendOnCheckedChanged(checked)
        }
        CustomCheckBox {
            objectName: "gridBox"
            width: 210
            text: qsTr("Grid") + chartRoot.lang
            checked: chartRoot.item(StateEnums.GridOn, true) === true
            onClicked: if (chartRoot.sc()) chartRoot.sc().onGridOnCheckedChanged(checked)
        }
        CustomButton {
            objectName: "resetButton"
            width: 210; height: 44
            enabled: !chartRoot.measuring
            labelText: qsTr("Reset") + chartRoot.lang
            onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onResetChartClicked()
        }
        Row {
            spacing: 6
            Text {
                width: 120; height: 30
                text: qsTr("Cursor") + chartRoot.lang + ": " + chartRoot.item(StateEnums.CursorAxisValue, "???")
                font.pixelSize: 14
                verticalAlignment: Text.AlignVCenter
            }
            CustomButton {
                objectName: "resetCursorButton"
                width: 84; height: 30
                labelText: qsTr("Reset") + chartRoot.lang
                onButtonClicked: if (chartRoot.sc()) chartRoot.sc().onResetCursorClicked()
            }
        }
        Grid {
            columns: 2
            spacing: 4
            Repeater {
                model: [
                    { label: qsTr("X max"), position: StateEnums.X_MaxValue }, { label: qsTr("X min"), position: StateEnums.X_MinValue },
                    { label: qsTr("Y max"), position: StateEnums.Y_MaxValue }, { label: qsTr("Y min"), position: StateEnums.Y_MinValue }
                ]
                // A long value shrinks its text, and past the smallest size it is cut,
                // never drawn over its neighbour.
                delegate: Text {
                    objectName: "axisBound" + modelData.position
                    width: 103; height: 22
                    text: modelData.label + ": " + chartRoot.item(modelData.position, "")
                    font.pixelSize: 13
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    elide: Text.ElideRight
                }
            }
        }
    }

    // ---- menu -------------------------------------------------------------------------------
    Row {
        id: menu
        objectName: "menu"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        x: 20
        spacing: 10
        CustomButton {
            objectName: "saveButton"
            width: 150; height: 54
            labelText: qsTr("Save") + chartRoot.lang
            onButtonClicked: saveDialog.open()
        }
        CustomButton {
            objectName: "openButton"
            width: 150; height: 54
            enabled: !chartRoot.measuring
            labelText: qsTr("Open") + chartRoot.lang
            onButtonClicked: loadDialog.open()
        }
        CustomButton {
            objectName: "startButton"
            width: 150; height: 54
            enabled: !chartRoot.measuring
            labelText: qsTr("Start") + chartRoot.lang
            onButtonClicked: {
                if (chartRoot.sc()) {
                    chartRoot.sc().startMeasurement()
                    chartRoot.legendModel = chartRoot.sc().getLegendModel()
                }
            }
        }
        CustomButton {
            objectName: "stopButton"
            width: 150; height: 54
            enabled: chartRoot.measuring
            labelText: qsTr("Stop") + chartRoot.lang
            onButtonClicked: if (chartRoot.sc()) chartRoot.sc().stopMeasurement()
        }
        CustomButton {
            objectName: "backButton"
            width: 150; height: 54
            labelText: qsTr("Back") + chartRoot.lang
            onButtonClicked: {
                if (chartRoot.activeState !== StateEnums.DefaultState && chartRoot.sc()) {
                    chartRoot.sc().onBackClicked()
                    return
                }
                if (!chartRoot.sc() || chartRoot.sc().onBack())
                    chartRoot.leave()
            }
        }
        CustomButton {
            objectName: "homeButton"
            width: 150; height: 54
            labelText: qsTr("Home") + chartRoot.lang
            onButtonClicked: {
                if (!chartRoot.sc() || chartRoot.sc().onClosing())
                    chartRoot.leave()
            }
        }
    }

    // ---- save dialog -------------------------------------------------------------------------
    Rectangle {
        id: saveDialog
        objectName: "saveDialog"
        anchors.centerIn: parent
        width: 520; height: 330
        z: 10
        visible: false
        border.color: "#505050"
        border.width: 2
        function open() {
            nameInput.text = chartRoot.sc() ? chartRoot.sc().generateFilename(chartRoot.item(StateEnums.ActiveTabelItem, ""))
                                            : ""
            visible = true
        }
        Column {
            x: 20; y: 16
            width: parent.width - 40
            spacing: 10
            Text { text: qsTr("File name") + chartRoot.lang; font.pixelSize: 18 }
            Rectangle {
                width: parent.width; height: 36
                border.color: "#808080"
                TextInput {
                    id: nameInput
                    objectName: "saveNameInput"
                    anchors.fill: parent
                    anchors.margins: 6
                    font.pixelSize: 16
                    clip: true
                }
            }
            CustomCheckBox {
                id: saveTableBox
                objectName: "saveTableBox"
                width: parent.width
                checked: true
                text: qsTr("SavePLCVariableTable") + chartRoot.lang
            }
            CustomCheckBox {
                id: saveMeasurementBox
                objectName: "saveMeasurementBox"
                width: parent.width
                checked: true
                text: qsTr("SaveMeasurement") + chartRoot.lang
            }
            CustomCheckBox {
                id: overrideBox
                objectName: "overrideBox"
                width: parent.width
                checked: false
                text: qsTr("Overwrite") + chartRoot.lang
            }
            Row {
                spacing: 20
                CustomButton {
                    objectName: "saveOkButton"
                    width: 220
                    enabled: saveTableBox.checked || saveMeasurementBox.checked
                    labelText: qsTr("OK") + chartRoot.lang
                    onButtonClicked: {
                        saveDialog.visible = false
                        if (chartRoot.sc())
                            chartRoot.sc().onSaveBtnClicked(nameInput.text, overrideBox.checked, saveTableBox.checked,
                                                            saveMeasurementBox.checked)
                    }
                }
                CustomButton {
                    objectName: "saveCancelButton"
                    width: 220
                    labelText: qsTr("Cancel") + chartRoot.lang
                    onButtonClicked: saveDialog.visible = false
                }
            }
        }
    }

    // ---- load dialog -------------------------------------------------------------------------
    Rectangle {
        id: loadDialog
        objectName: "loadDialog"
        anchors.centerIn: parent
        width: 760; height: 460
        z: 10
        visible: false
        border.color: "#505050"
        border.width: 2
        property int selectedVar: -1
        property int selectedMeasure: -1
        function open() {
            selectedVar = -1
            selectedMeasure = -1
            chartRoot.varFiles = chartRoot.sc() ? chartRoot.sc().getVarFileList() : []
            chartRoot.measureFiles = chartRoot.sc() ? chartRoot.sc().getMeasureFileList() : []
            visible = true
        }
        Row {
            x: 20; y: 16
            spacing: 20
            Repeater {
                model: [
                    { title: qsTr("PLC variable tables"), files: chartRoot.varFiles, table: true },
                    { title: qsTr("Measurements"), files: chartRoot.measureFiles, table: false }
                ]
                delegate: Column {
                    spacing: 6
                    property bool isTable: modelData.table
                    Text { text: modelData.title + chartRoot.lang; font.pixelSize: 16 }
                    Rectangle {
                        width: 350; height: 320
                        border.color: "#808080"
                        ListView {
                            objectName: isTable ? "varFileList" : "measureFileList"
                            anchors.fill: parent
                            anchors.margins: 1
                            clip: true
                            model: modelData.files
                            delegate: Rectangle {
                                width: 348; height: 32
                                color: index === (isTable ? loadDialog.selectedVar : loadDialog.selectedMeasure)
                                       ? "#9ab8d8" : "white"
                                Text {
                                    anchors.fill: parent; anchors.leftMargin: 6
                                    text: modelData
                                    font.pixelSize: 14
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        if (isTable)
                                            loadDialog.selectedVar = index
                                        else
                                            loadDialog.selectedMeasure = index
                                    }
                                }
                            }
                        }
                    }
                    CustomButton {
                        objectName: isTable ? "loadTableButton" : "loadMeasurementButton"
                        width: 350
                        enabled: (isTable ? loadDialog.selectedVar : loadDialog.selectedMeasure) >= 0
                                 && !chartRoot.measuring
                        labelText: qsTr("Open") + chartRoot.lang
                        onButtonClicked: {
                            loadDialog.visible = false
                            if (!chartRoot.sc())
                                return
                            if (isTable)
                                chartRoot.sc().onLoadTable(chartRoot.varFiles[loadDialog.selectedVar])
                            else
                                chartRoot.sc().onLoadMeasurementClicked(chartRoot.measureFiles[loadDialog.selectedMeasure])
                            chartRoot.selectRow(-1)
                        }
                    }
                }
            }
        }
        CustomButton {
            objectName: "loadCancelButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            width: 120; height: 40
            labelText: qsTr("Cancel") + chartRoot.lang
            onButtonClicked: loadDialog.visible = false
        }
    }
}
