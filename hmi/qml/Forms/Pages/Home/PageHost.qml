import QtQuick 2.4

// The page table of the home page and the loaders of its pages, made on the home
// page and kept; each page is made when it is first shown.
QtObject {
    id: host

    // The hosted pages: the loader's name, the page file and the show function. A
    // page is made when it is first shown and then stays, hidden while another page
    // is shown.
    readonly property var pageTable: [
        { "name": "mainMenuLoader", "page": "qrc:/Forms/Pages/Menu/MainMenu.qml", "show": "showMainMenu" },
        { "name": "serviceParamLoader", "page": "qrc:/Forms/Pages/Service/ServiceParameter.qml",
          "show": "showServiceParamScreen" },
        { "name": "protocolLoader", "page": "qrc:/Forms/Pages/Protocol/Protocol.qml", "show": "showProtocolScreen" },
        { "name": "inputOutputLoader", "page": "qrc:/Forms/Pages/Service/InputOutput.qml",
          "show": "showInputOutputScreen" },
        { "name": "plcVariableEditorLoader", "page": "qrc:/Forms/Pages/Service/PlcVariableEditor.qml",
          "show": "showPlcVariableEditorScreen" },
        { "name": "usbTelegramMonitoringLoader", "page": "qrc:/Forms/Pages/Service/UsbTelegramMonitoring.qml",
          "show": "showUsbTelegramMonitoringScreen" },
        { "name": "setUpUnitsRow2ER2MLoader", "page": "qrc:/Forms/Pages/Home/Setup/SetUpUnitsRow2ER2M.qml",
          "show": "showSetupUnitsRow2ER2MScreen" },
        { "name": "setUpUnitsRow2Er2MHelpLoader", "page": "qrc:/Forms/Pages/Home/Setup/SetUpUnitsRow2Er2MHelp.qml",
          "show": "showSetupUnitsRow2Er2MHelpScreen" },
        { "name": "machineConfigLoader", "page": "qrc:/Forms/Pages/Service/MachineConfig.qml",
          "show": "showMachineConfigScreen" },
        { "name": "optionsLoader", "page": "qrc:/Forms/Pages/Service/Options.qml", "show": "showOptionsScreen" },
        { "name": "maintenanceLoader", "page": "qrc:/Forms/Pages/Service/Maintenance.qml",
          "show": "showMaintenanceScreen" },
        // The test-run page; a diagnosis makes it before the run starts.
        { "name": "serviceMaintainenceLoader", "page": "qrc:/Forms/Pages/Service/ServiceMaintainence.qml",
          "show": "showServiceMaintainenceScreen" },
        { "name": "alarmPageLoader", "page": "qrc:/Forms/Pages/Alarms/Alarms.qml", "show": "showAlarmScreen" },
        { "name": "calibrationLoader", "page": "qrc:/Forms/Pages/Aggregate/CalibrationAggregate.qml",
          "show": "showCalibrationScreen" },
        { "name": "servoMotorsLoader", "page": "qrc:/Forms/Pages/Service/ServoMotors.qml",
          "show": "showServoMotorsScreen" },
        // Kept for the program's life once made: a recording in background mode goes
        // on while the page is hidden.
        { "name": "signalChartLoader", "page": "qrc:/Forms/Pages/Service/SignalChart.qml",
          "show": "showSignalChartScreen" },
        { "name": "helpViewerLoader", "page": "qrc:/HelpViewer/HelpViewer.qml", "show": "showHelpViewerScreen" },
        { "name": "networkOptionsLoader", "page": "qrc:/Forms/Pages/Service/ServiceNetworkOptions.qml",
          "show": "showNetworkOptionsScreen" },
        { "name": "bluetoothOptionsLoader", "page": "qrc:/Forms/Pages/Service/BluetoothOptions.qml",
          "show": "showBluetoothOptionsScreen" },
        { "name": "fileTransferLoader", "page": "qrc:/Forms/Pages/FileTransfer/FileTransfer.qml",
          "show": "showFileTransferScreen" },
        { "name": "serviceUserLoader", "page": "qrc:/Forms/Pages/Service/ServiceUser.qml",
          "show": "showServiceUserScreen" }
    ]
    // The loaders of the table by name, made with the home page (makeLoaders).
    property var loaders: ({})
    // The loader of a page of the table; null for a name it does not hold.
    function loader(name) {
        var found = loaders[name]
        return found === undefined ? null : found
    }
    readonly property Component pageLoaderComponent: Component {
        Loader {
            anchors.fill: parent
            z: 5
            PageTouchGuard {}
        }
    }
    function makeLoaders(parent) {
        var loaders = {}
        for (var i = 0; i < pageTable.length; ++i) {
            var row = pageTable[i]
            loaders[row.name] = pageLoaderComponent.createObject(parent, {
                "objectName": row.name, "source": row.page, "active": false })
        }
        host.loaders = loaders
    }
    // The page of a loader of the table, made now when it does not exist yet.
    function page(name) {
        var found = host.loader(name)
        if (!found)
            return null
        found.active = true
        return found.item
    }
}
