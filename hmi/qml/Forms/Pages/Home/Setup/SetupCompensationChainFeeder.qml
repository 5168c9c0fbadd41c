import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0

// The adjusted path measurements of the chain feeder: the five newest corrections of
// the front and back side with their workpiece numbers. The table grows with its rows.
Item {
    id: compensationRoot
    objectName: "setupCompensationChainFeeder"

    readonly property var lang: typeof backend !== "undefined" && backend && backend.languageChangeTrigger !== undefined
                                   ? backend.languageChangeTrigger : ""
    readonly property int headerHeight: 32
    readonly property int rowHeight: 30
    readonly property int rowCount: {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return 0
        var value = setupScreenControlData["m_TableAdjustedPathMeasurement.rowCount"]
        return value === undefined || value === null ? 0 : Number(value)
    }

    function popupPresent() {
        return typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
    }
    function loadRows() {
        if (popupPresent())
            m_TableAdjustedPathMeasurement.model = setupScreenBackend.getListViewAdjustedPathMeasurementData()
    }

    width: 600
    height: m_TableAdjustedPathMeasurement.height
    onVisibleChanged: if (visible) loadRows()
    Component.onCompleted: if (visible) loadRows()

    Connections {
        target: compensationRoot.popupPresent() ? setupScreenBackend : null
        ignoreUnknownSignals: true
        function onRefreshAdjustedPathMeasurementTable() { compensationRoot.loadRows() }
    }

    CustomTableView {
        id: m_TableAdjustedPathMeasurement
        objectName: "m_TableAdjustedPathMeasurement"
        width: parent.width
        height: compensationRoot.headerHeight + compensationRoot.rowCount * compensationRoot.rowHeight
        frameVisible: false
        alternatingRowColors: true
        selectionMode: SelectionMode.NoSelection
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        verticalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        // A display only: no selection, no column moved or resized.
        enabled: false
        model: []
        TableViewColumn {
            role: "workpieceNumber"
            title: qsTr("WorkPieceCounter") + compensationRoot.lang
            width: m_TableAdjustedPathMeasurement.width * 0.3
            movable: false
            resizable: false
        }
        TableViewColumn {
            role: "correctionFrontSide"
            title: qsTr("CorrectionFrontSide") + " / mm" + compensationRoot.lang
            width: m_TableAdjustedPathMeasurement.width * 0.35
            movable: false
            resizable: false
        }
        TableViewColumn {
            role: "correctionBackSide"
            title: qsTr("CorrectionBackSide") + " / mm" + compensationRoot.lang
            width: m_TableAdjustedPathMeasurement.width * 0.35
            movable: false
            resizable: false
        }
    }
}
