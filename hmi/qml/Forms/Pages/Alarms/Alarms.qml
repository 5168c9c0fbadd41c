import QtQuick 2.7
import QtQuick.Controls 1.4
import DiagnosisStateEnums 4.0

// The alarm page: the current alarms, or the alarm history while "History" is on,
// the acknowledgement of all alarms, the manual link of an alarm code and the line
// of the automatic diagnosis.
Rectangle {
    id: alarmPage
    objectName: "alarmPage"
    width: 1280
    height: 800
    color: "#e8e8e8"

    // A touch on a row's manual link; the page that holds this page opens the link
    // in the help viewer.
    signal manualLinkRequested(string link)

    readonly property color alarmColor: "#f4a6a6"
    readonly property color messageColor: "#fff1a8"
    readonly property bool showHistory: historySwitch.checked
    // The list shown. The history is taken only while it is shown.
    property var rows: []

    function refresh() {
        rows = showHistory ? alarms.historicalAlarms : alarms.currentAlarms
    }

    // The text of a record in the language of the moment, with its value.
    function alarmText(record) {
        var value = record.paramValue === undefined ? "" : record.paramValue
        var key = record.textVal === undefined ? "" : record.textVal
        return qsTranslate("Alarms", key).replace(/%1/g, value)
    }

    function field(record, name) {
        var value = record[name]
        return value === undefined ? "" : value
    }

    function acknowledgeAll() {
        alarms.sendacknowledgeAlarmsPLC()
        alarms.acknowledgeCurrentAlarms()
    }

    function diagnosisText() {
        var text = homeScreenControlData["AlarmServcieDiagnose.Text"]
        return text === undefined ? "" : text
    }

    // The automatic diagnosis of the test-run page: its state (DiagnosisState, IDLE
    // while there is no backend), read again at each diagnosisStateChanged.
    readonly property bool hasDiagnosis: typeof serviceMaintainenceScreenBackend !== "undefined"
                                         && serviceMaintainenceScreenBackend !== null
    readonly property int diagnosisState: hasDiagnosis ? serviceMaintainenceScreenBackend.diagnosisState : DiagnosisState.IDLE
    // RUNNING, FINISHED (waiting for a stick) and SAVING: a diagnosis is under way.
    readonly property bool diagnosisActive: diagnosisState >= DiagnosisState.RUNNING
                                             && diagnosisState <= DiagnosisState.SAVING
    readonly property bool hasHome: typeof homeRoot !== "undefined" && homeRoot !== null
    function startDiagnosis() {
        if (hasHome)
            homeRoot.startServiceDiagnose()
    }
    function cancelDiagnosis() {
        if (hasHome)
            homeRoot.cancelServiceDiagnose()
    }

    onShowHistoryChanged: refresh()
    Component.onCompleted: refresh()

    Connections {
        target: alarms
        function onCurrentAlarmsChanged() {
            if (!alarmPage.showHistory)
                alarmPage.refresh()
        }
        function onHistoricalAlarmsChanged() {
            if (alarmPage.showHistory)
                alarmPage.refresh()
        }
    }

    Text {
        id: title
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 16
        font.pixelSize: 28
        font.bold: true
        text: alarmPage.showHistory ? qsTr("Alarm history") : qsTr("Current alarms")
    }

    Row {
        id: historyRow
        anchors.verticalCenter: title.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 16
        spacing: 10

        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 20
            text: qsTr("History")
        }
        Switch {
            id: historySwitch
            objectName: "historySwitch"
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // Column titles.
    Row {
        id: header
        anchors.top: title.bottom
        anchors.left: list.left
        anchors.topMargin: 12
        height: 32
        Repeater {
            model: [
                { "title": qsTr("Time"), "width": 200 },
                { "title": qsTr("Group"), "width": 170 },
                { "title": qsTr("ID"), "width": 120 },
                { "title": qsTr("Text"), "width": list.width - 630 },
                { "title": qsTr("Manual"), "width": 140 }
            ]
            Text {
                width: modelData.width
                height: header.height
                verticalAlignment: Text.AlignVCenter
                leftPadding: 6
                font.pixelSize: 18
                font.bold: true
                text: modelData.title
            }
        }
    }

    ListView {
        id: list
        objectName: "alarmList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: diagnosisLine.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 8
        clip: true
        spacing: 2
        model: alarmPage.rows

        delegate: Rectangle {
            id: rowItem
            objectName: "alarmRow" + index
            readonly property var record: modelData
            readonly property string link: alarms.getAlarmErrorCodeHyperLink(alarmPage.field(record, "ID"))
            width: list.width
            height: 40
            color: alarmPage.field(record, "class") === "Alarm" ? alarmPage.alarmColor : alarmPage.messageColor

            Row {
                anchors.fill: parent
                Text {
                    width: 200; height: parent.height
                    verticalAlignment: Text.AlignVCenter; leftPadding: 6
                    font.pixelSize: 16
                    text: alarmPage.field(rowItem.record, "time")
                }
                Text {
                    width: 170; height: parent.height
                    verticalAlignment: Text.AlignVCenter; leftPadding: 6
                    font.pixelSize: 16
                    elide: Text.ElideRight
                    text: alarmPage.field(rowItem.record, "group")
                }
                Text {
                    width: 120; height: parent.height
                    verticalAlignment: Text.AlignVCenter; leftPadding: 6
                    font.pixelSize: 16
                    text: alarmPage.field(rowItem.record, "ID")
                }
                Text {
                    objectName: "alarmText"
                    width: list.width - 630; height: parent.height
                    verticalAlignment: Text.AlignVCenter; leftPadding: 6
                    font.pixelSize: 16
                    elide: Text.ElideRight
                    text: alarmPage.alarmText(rowItem.record)
                }
                Item {
                    width: 140; height: parent.height
                    Button {
                        objectName: "manualLink"
                        anchors.centerIn: parent
                        width: 120
                        visible: rowItem.link !== ""
                        text: qsTr("Manual")
                        onClicked: alarmPage.manualLinkRequested(rowItem.link)
                    }
                }
            }
        }
    }

    // The automatic diagnosis: its state line, and the place of its start and cancel
    // keys.
    Row {
        id: diagnosisLine
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: keys.top
        anchors.margins: 16
        height: 36
        spacing: 12

        Text {
            id: diagnosisText
            objectName: "diagnosisText"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 18
            // Read again whenever the page is shown.
            text: alarmPage.visible ? alarmPage.diagnosisText() : ""
            visible: text !== ""
        }
        Row {
            id: diagnosisKeys
            objectName: "diagnosisKeys"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            visible: alarmPage.hasDiagnosis

            Button {
                objectName: "startDiagnosisKey"
                width: 200
                height: 36
                text: qsTr("Start diagnosis")
                enabled: !alarmPage.diagnosisActive
                onClicked: alarmPage.startDiagnosis()
            }
            Button {
                objectName: "cancelDiagnosisKey"
                width: 200
                height: 36
                text: qsTr("Cancel diagnosis")
                enabled: alarmPage.diagnosisActive
                onClicked: alarmPage.cancelDiagnosis()
            }
        }
    }

    Row {
        id: keys
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 16

        Button {
            objectName: "acknowledgeAll"
            width: 200
            height: 56
            text: qsTr("Acknowledge All")
            onClicked: alarmPage.acknowledgeAll()
        }
        Button {
            objectName: "exitKey"
            width: 140
            height: 56
            text: qsTr("Exit")
            onClicked: alarmPage.visible = false
        }
    }
}
