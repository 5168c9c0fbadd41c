import QtQuick 2.4
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Units 4.6

// The settings of one upload target. Shows what it is given and reports every edit
// by a request signal; the page writes the request into the target's editor.
Item {
    id: settingsControl

    property bool automaticUploadActive: false
    property string description: ""
    property string serverURL: ""
    property string remoteDirectory: ""
    property string userName: ""
    property string password: ""
    // The editor's ranged interval; the unit control writes the operator's value into it.
    property var interval: null
    property int intervalUnit: 0
    property string lastUpload: ""
    property bool isUploading: false
    property bool hasChanges: false

    signal uploadActiveChangeRequested(bool uploadActive)
    signal descriptionChangeRequested(string description)
    signal serverURLChangeRequested(string serverURL)
    signal remoteDirectoryChangeRequested(string remoteDirectory)
    signal userNameChangeRequested(string userName)
    signal passWordChangeRequested(string password)
    signal intervalQuantityChangeRequested(var interval)
    signal intervalUnitChangeRequested(int intervalUnit)
    signal uploadNowClicked()
    signal resetClicked()

    // The units the interval is shown in, in the order of the unit box.
    readonly property var intervalUnits: [Time.Minutes, Time.Hours, Time.Days]
    readonly property int shownUnit: intervalUnits.indexOf(intervalUnit) >= 0 ? intervalUnit : Time.Minutes

    implicitWidth: 700
    implicitHeight: grid.implicitHeight

    TimeControl {
        id: intervalControl
        quantity: settingsControl.interval
        metricUnit: settingsControl.shownUnit
        imperialUnit: settingsControl.shownUnit
        metricPrecision: 0
        imperialPrecision: 0
    }

    GridLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        columns: 2
        columnSpacing: 20
        rowSpacing: 10

        Label { text: qsTr("Automatic upload") }
        CheckBox {
            objectName: "automaticUpload"
            checked: settingsControl.automaticUploadActive
            onClicked: settingsControl.uploadActiveChangeRequested(checked)
        }

        Label { text: qsTr("Description") }
        TextField {
            objectName: "description"
            Layout.fillWidth: true
            text: settingsControl.description
            onEditingFinished: if (text !== settingsControl.description) settingsControl.descriptionChangeRequested(text)
        }

        Label { text: qsTr("Server") }
        TextField {
            objectName: "serverURL"
            Layout.fillWidth: true
            text: settingsControl.serverURL
            onEditingFinished: if (text !== settingsControl.serverURL) settingsControl.serverURLChangeRequested(text)
        }

        Label { text: qsTr("Remote folder") }
        TextField {
            objectName: "remoteDirectory"
            Layout.fillWidth: true
            text: settingsControl.remoteDirectory
            onEditingFinished: if (text !== settingsControl.remoteDirectory)
                                   settingsControl.remoteDirectoryChangeRequested(text)
        }

        Label { text: qsTr("User") }
        TextField {
            objectName: "userName"
            Layout.fillWidth: true
            text: settingsControl.userName
            onEditingFinished: if (text !== settingsControl.userName) settingsControl.userNameChangeRequested(text)
        }

        Label { text: qsTr("Password") }
        TextField {
            objectName: "password"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            text: settingsControl.password
            onEditingFinished: if (text !== settingsControl.password) settingsControl.passWordChangeRequested(text)
        }

        Label { text: qsTr("Interval") }
        RowLayout {
            spacing: 10
            TextField {
                id: intervalField
                objectName: "interval"
                Layout.preferredWidth: 150
                text: intervalControl.displayString
                onEditingFinished: {
                    if (text === intervalControl.displayString)
                        return
                    intervalControl.userString = text
                    settingsControl.intervalQuantityChangeRequested(settingsControl.interval)
                }
            }
            ComboBox {
                objectName: "intervalUnit"
                Layout.preferredWidth: 150
                model: [qsTr("Minutes"), qsTr("Hours"), qsTr("Days")]
                currentIndex: settingsControl.intervalUnits.indexOf(settingsControl.intervalUnit)
                onActivated: settingsControl.intervalUnitChangeRequested(settingsControl.intervalUnits[index])
            }
        }

        Label { text: qsTr("Last upload") }
        Label {
            objectName: "lastUpload"
            text: settingsControl.lastUpload
        }

        Item { width: 1; height: 1 }
        RowLayout {
            spacing: 10
            Button {
                objectName: "uploadNow"
                text: qsTr("Upload now")
                enabled: !settingsControl.isUploading
                onClicked: settingsControl.uploadNowClicked()
            }
            Button {
                objectName: "reset"
                text: qsTr("Reset")
                enabled: !settingsControl.isUploading
                onClicked: settingsControl.resetClicked()
            }
        }
    }
}
