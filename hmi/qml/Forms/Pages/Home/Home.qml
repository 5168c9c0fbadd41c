import QtQuick 2.4
import QtQuick.Controls 1.4
import QtQuick.Window 2.2
import DiagnosisStateEnums 4.0
import VorlaControls 1.0
import "../../../StyleSheet"
import "../../Dialogs/UserManagement"
import "../Service/"
import "../../Dialogs/Info/"
import "../../Dialogs/Program/"
import "../Program/"
import "../../Dialogs/AskAll/"
import "../Protocol/"
import "../../Dialogs/"
import "../../../NumberPad"
import "Setup"
import "../../Dialogs/File" as FileDialogs
import "BitRange.js" as BitRange
import PlcTags 1.0
import UserGroupLevelEnum 4.0
import "KeyTable.js" as KeyTable

// The home page: the header with date, operator and alarm line, the machine panel,
// the programs panel and the soft keys; the host of every other page of the HMI,
// which it shows through the functions the main window and the pages call; and the
// modal layer above the pages (message box, error and message panels, the yes/no
// question, number pad, screen keyboard, busy indicator) and the key lock.
Item {
    id: homeRoot
    objectName: "homeRoot"
    anchors.fill: parent

    property int messageBoxRevision: 0
    // Read by the unit controls: the measuring system and the locale of numbers.
    property bool mmToInch: (typeof backendData !== "undefined" && backendData
                             && backendData["Umschaltung_mm_inch"] === true) || false
    property string languageCode: (typeof backendControlData !== "undefined" && backendControlData
                                   && backendControlData["languageCode"]) || "en_GB"
    // The display size in inch (10, 15 or 21) that the pages lay out their soft keys for.
    property int currentDisplaySize: (typeof homeScreenControlData !== "undefined" && homeScreenControlData
                                      && homeScreenControlData["byPLC1_Displaysize"]) || 10
    // Added to qsTr texts so that they follow a change of language.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    // The page or panel opened last through a show function.
    property Item activeScreen: null
    property string placeholderName: ""
    // The test-run open dialog, for the test-run page (null until it is first shown).
    property Item openTestLaufScreen: openTestRun

    // A key of the home screen's control data; absent keys (or no map) give the fallback.
    function homeValue(key, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData)
            return fallback
        var value = homeScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function setHomeValue(key, value) {
        if (typeof homeScreenControlData !== "undefined" && homeScreenControlData)
            homeScreenControlData[key] = value
    }
    function hasBackend(name) {
        return typeof homeScreenBackend !== "undefined" && homeScreenBackend !== null && name !== ""
    }

    // The PLC announces a multi-data telegram by changing this status byte. The
    // evaluator is called on the next turn of the event loop, once the whole batch
    // of values the change came with (the telegram among them) is stored; the
    // changes are handed on one by one, in order. Nothing is written back.
    property int m_sisMultiDataValue: (typeof plcData !== "undefined" && plcData
                                       && plcData[PlcTag.V_Maschine_Ma000_Ma_Status_byNewMultiData])
                                      || 0
    property var pendingMultiDataValues: []
    function flushMultiDataValues() {
        var values = pendingMultiDataValues
        pendingMultiDataValues = []
        if (typeof multiDataBackend === "undefined" || !multiDataBackend)
            return
        for (var i = 0; i < values.length; ++i)
            multiDataBackend.m_sisMultiData_Change(values[i])
    }
    onM_sisMultiDataValueChanged: {
        pendingMultiDataValues.push(m_sisMultiDataValue)
        Qt.callLater(flushMultiDataValues)
    }

    // The PLC announces a new operating-hours block the same way. The deferral
    // matters here too: a handshake that read the previous block would add it again.
    property int m_sisBetriebDataValue: (typeof plcData !== "undefined" && plcData
                                         && plcData[PlcTag.V_Maschine_Ma000_Ma_Status_byNewBetriebsstunden])
                                        || 0
    property var pendingBetriebDataValues: []
    function flushBetriebDataValues() {
        var values = pendingBetriebDataValues
        pendingBetriebDataValues = []
        if (typeof operatinghoursBackend === "undefined" || !operatinghoursBackend)
            return
        for (var i = 0; i < values.length; ++i)
            operatinghoursBackend.m_sisBetriebData_Change(values[i])
    }
    onM_sisBetriebDataValueChanged: {
        pendingBetriebDataValues.push(m_sisBetriebDataValue)
        Qt.callLater(flushBetriebDataValues)
    }


    // ---- the page host ----------------------------------------------------------------

    // Hides every hosted page and panel; the modal layer stays as it is.
    function hideAllScreens() {
        hidePages()
        hideSetupPage(setupUnitsRow1)
        hideSetupPage(setupUnitsRow2)
        hideSetupPage(setupWorkPiece)
        hideSetupPage(setupGlueAggregats)
        if (logOnDialog)
            logOnDialog.visible = false
        infoDialog.visible = false
        if (askDeleteProgram)
            askDeleteProgram.close()
        if (askSaveProgramScreen)
            askSaveProgramScreen.visible = false
        if (programInfoScreen)
            programInfoScreen.visible = false
        if (openDirectoryLoader.item)
            openDirectoryLoader.item.visible = false
        if (openTestRun)
            openTestRun.visible = false
        if (saveTestRun)
            saveTestRun.visible = false
    }
    function hidePages() {
        placeholderPanel.visible = false
        for (var name in pageLoaders) {
            var loader = pageLoaders[name]
            if (loader && loader.item)
                loader.item.visible = false
        }
        activeScreen = null
    }

    // The hosted pages: the loader's name, the page file and the show function. A
    // page is made when it is first shown (or, with atStart, with the home page)
    // and then stays, hidden while another page is shown.
    readonly property var pageTable: [
        { "name": "mainMenuLoader", "page": "qrc:/Forms/Pages/Menu/MainMenu.qml", "show": "showMainMenu" },
        { "name": "serviceParamLoader", "page": "qrc:/Forms/Pages/Service/ServiceParameter.qml",
          "show": "showServiceParamScreen" },
        // Made with the home page: it books the hours to the previous user on every
        // user change.
        { "name": "protocolLoader", "page": "qrc:/Forms/Pages/Protocol/Protocol.qml", "show": "showProtocolScreen",
          "atStart": true },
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
    // The loader of a page of the table; null for a name it does not hold.
    function pageLoader(name) {
        var loader = pageLoaders[name]
        return loader === undefined ? null : loader
    }
    // The loaders of the table by name, made with the home page.
    property var pageLoaders: ({})
    // Beneath the controls of a shown page, over its whole rectangle: a touch on the
    // page that none of its controls takes ends here, never on the home page.
    component PageTouchGuard: MouseArea {
        objectName: "pageTouchGuard"
        anchors.fill: parent
        z: -1
        enabled: parent !== null && parent.item !== null && parent.item !== undefined && parent.item.visible
        visible: enabled
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }
    Component {
        id: pageLoaderComponent
        Loader {
            anchors.fill: parent
            z: 5
            PageTouchGuard {}
        }
    }
    // The machine is in setup mode (the PLC's setup flag).
    readonly property bool setupMode: typeof plcData !== "undefined" && plcData
                                      && plcData[PlcTag.V_Maschine_Prog_bSetup] === true
    // A page or station setup page is shown over the home page: the home page's own
    // fields take no entry meanwhile.
    readonly property bool pageShown: {
        if (placeholderPanel.visible)
            return true
        for (var name in pageLoaders) {
            var loader = pageLoaders[name]
            if (loader && loader.item && loader.item.visible)
                return true
        }
        var setups = [setupUnitsRow1, setupUnitsRow2, setupWorkPiece, setupGlueAggregats]
        for (var i = 0; i < setups.length; ++i)
            if (setups[i].item && setups[i].item.visible)
                return true
        return false
    }
    function makePageLoaders() {
        var loaders = {}
        for (var i = 0; i < pageTable.length; ++i) {
            var row = pageTable[i]
            loaders[row.name] = pageLoaderComponent.createObject(homeRoot, {
                "objectName": row.name, "source": row.page, "active": row.atStart === true })
        }
        pageLoaders = loaders
    }
    // The page of a loader of the table, made now when it does not exist yet.
    function hostedPage(name) {
        var loader = pageLoader(name)
        if (!loader)
            return null
        loader.active = true
        return loader.item
    }
    // Makes (when needed) and shows one page of the table.
    function showHostedPage(name) {
        var page = hostedPage(name)
        if (page)
            openPage(page)
        return page
    }
    // Shows one page above the home page, alone.
    function openPage(page) {
        hidePages()
        if (!page)
            return
        page.visible = true
        activeScreen = page
    }
    // Hides the page or panel opened last.
    function resetActiveScreen() {
        if (activeScreen)
            activeScreen.visible = false
        activeScreen = null
    }
    // A page that is not built yet: a small panel naming it.
    function showPlaceholder(name) {
        placeholderName = name
        openPage(placeholderPanel)
    }
    function showHomeScreen() {
        hideAllScreens()
        setHomeValue("optionenProgramm.Visible", false)
        homeRoot.visible = true
    }

    function showErrorMessageDialog(message) {
        errorMessageBox.show(message)
    }
    function showMessageBoxScreen(message) {
        plainMessageBox.show(message)
    }
    function showMessageDialogBoxScreen() {
        messageBoxRevision++
        messageBox.visible = true
        messageBox.shownAt = Date.now()
    }
    function showAskDeleteProgramScreen() {
        madeDialog("askDeleteProgram").show()
        activeScreen = askDeleteProgram
    }
    // The question what to do with a changed program.
    function showsaveProgramScreen() {
        madeDialog("askSaveProgramScreen").visible = true
    }
    function showOpenDirectoryScreen() {
        openDirectoryLoader.active = true
        if (openDirectoryLoader.item) {
            openDirectoryLoader.item.show()
            activeScreen = openDirectoryLoader.item
        }
    }
    function showSaveTestRunScreen() {
        madeDialog("saveTestRun").visible = true
    }
    function hideSaveTestRunScreen() {
        if (saveTestRun)
            saveTestRun.visible = false
    }
    function showOpenTestRunScreen() {
        madeDialog("openTestRun").visible = true
    }
    function hideOpenTestRunScreen() {
        if (openTestRun)
            openTestRun.visible = false
    }
    // The service test-run page.
    function showServiceMaintainenceScreen() {
        showHostedPage("serviceMaintainenceLoader")
    }
    // The automatic diagnosis, started and cancelled from the alarm page. The
    // test-run page takes part in the PLC's step handshake, so it is made (and stays
    // hidden) before the run starts.
    function startServiceDiagnose() {
        if (typeof serviceMaintainenceScreenBackend === "undefined" || !serviceMaintainenceScreenBackend)
            return
        var page = hostedPage("serviceMaintainenceLoader")
        serviceMaintainenceScreenBackend.startServiceDiagnoseNeu()
        if (page)
            page.reload()
        serviceMaintainenceScreenBackend.startServiceDiagnoseReadLog()
        if (page)
            page.tickReadLog()
        serviceMaintainenceScreenBackend.startServiceDiagnoseStart()
        if (page)
            page.reload()
    }
    function cancelServiceDiagnose() {
        if (typeof serviceMaintainenceScreenBackend === "undefined" || !serviceMaintainenceScreenBackend)
            return
        serviceMaintainenceScreenBackend.diagnosisState = DiagnosisState.IDLE
        serviceMaintainenceScreenBackend.softKey4OnClick()
    }
    function showAlarmScreen() {
        showHostedPage("alarmPageLoader")
    }
    function showLogonScreen() {
        madeDialog("logOnDialog").visible = true
        activeScreen = logOnDialog
    }
    function showAskAllDialogScreen(title, text, message) {
        askAllQuestion.show(title, text, message)
    }
    function showUsbTelegramMonitoringScreen() {
        showHostedPage("usbTelegramMonitoringLoader")
    }
    function hideVirtualKeyboard() {
        screenKeyboard.visible = false
        // The field gives up the focus, so that its next touch opens the keyboard again.
        var window = homeRoot.Window.window
        if (window && typesWithKeyboard(window.activeFocusItem))
            homeRoot.forceActiveFocus()
    }
    // An editable text input that the screen keyboard types into: not the number
    // pad's own input, nor one inside an item that opens the pad itself
    // ("numericEntry").
    function typesWithKeyboard(item) {
        if (!item || item.readOnly !== false || item.cursorPosition === undefined
                || item.objectName === "numberPadTextInput")
            return false
        for (var up = item; up; up = up.parent)
            if (up.numericEntry === true)
                return false
        return true
    }
    // A text field that takes the focus (a touch on it) opens the screen keyboard.
    Connections {
        target: homeRoot.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            var window = homeRoot.Window.window
            if (window && homeRoot.typesWithKeyboard(window.activeFocusItem))
                homeRoot.showVirtualKeyboard()
        }
    }
    // The top of the screen keyboard, the page's height while it is closed: dialogs
    // with a text field stay above it.
    readonly property real keyboardTop: screenKeyboard.visible ? screenKeyboard.y : height
    // The keyboard's close key: what was typed into a value field is taken as Enter
    // takes it, then the keyboard closes. The log-on fields keep Enter as their only
    // way to log on.
    function closeVirtualKeyboard() {
        var window = homeRoot.Window.window
        var focused = window ? window.activeFocusItem : null
        if (focused && focused.objectName === "VarInNewValueText" && typesWithKeyboard(focused)
                && typeof backend !== "undefined" && backend)
            backend.simulateKeyEvents(Qt.Key_Return, "\r")
        hideVirtualKeyboard()
    }
    function showVirtualKeyboard() {
        if (typeof backend !== "undefined" && backend)
            backend.setRequestToShowKeyboard(true)
        screenKeyboard.visible = true
    }
    function hideNumericKeyPad() {
        numberPad.visible = false
    }
    // The limits of the home page's own field on a PLC variable, for the fields of
    // other pages on the same variable: { "min", "max" } in stored units, -1 each
    // for a variable no home field edits (the pad then checks the 32-bit range).
    function homeFieldLimits(variable) {
        var limit = function(key) {
            var value = Number(homeValue(key, -1))
            return isNaN(value) ? -1 : value
        }
        if (variable === PlcTag.Root + ".V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll") {
            // As the home field: only an upper limit, 0 for a parameter not set.
            var max = limit("Kantenstaerke.LimitMax")
            return max > 0 ? { "min": 0, "max": max } : { "min": -1, "max": -1 }
        }
        if (variable === PlcTag.Root + ".V_AxisHoeh.diVisuPositionSoll")
            return { "min": limit("KantenHoehe.LimitMin"), "max": limit("KantenHoehe.LimitMax") }
        return { "min": -1, "max": -1 }
    }
    // Whether the number pad is open (fields show their last values beside it).
    readonly property bool numberPadOpen: numberPad.visible
    // Opens the number pad for a field: the entry is accepted when it lies within the
    // limits (with precision decimals; a limit of -1 checks only the integer range)
    // and handed to accepted(value).
    function showNumericKeyPadWithLimits(value, minValue, maxValue, precision, accepted) {
        numberPad.open(value, minValue, maxValue, precision, accepted)
    }
    function hideTaskStatusScreen() {
        taskStatusScreen.hide()
    }
    function showTaskStatusScreen(strMessage) {
        taskStatusScreen.show(strMessage)
    }
    function startBusyIndicator() {
        busyIndicator.running = true
    }
    function stopBusyIndicator() {
        busyIndicator.running = false
    }
    // The operator's level, and what waits for a log-on that reaches a level.
    readonly property int userLevel: typeof userManagementBackend !== "undefined" && userManagementBackend
                                     ? userManagementBackend.currentUserGroupLevel : UserLevel.NotSet
    property var pendingAction: null
    property int pendingLevel: 0
    // Runs the action at once when the operator has the level, otherwise shows the
    // log-on dialog and runs it after a log-on that reaches the level. The pages
    // reserved to a level check it here, whichever key opened them.
    function withLevel(level, action) {
        if (userLevel >= level) {
            pendingAction = null
            action()
            return true
        }
        pendingAction = action
        pendingLevel = level
        showLogonScreen()
        return false
    }
    onUserLevelChanged: {
        if (pendingAction && userLevel >= pendingLevel) {
            var action = pendingAction
            pendingAction = null
            action()
        }
    }
    // A log-on dialog closed without the level drops what waited for it.
    Connections {
        target: homeRoot.logOnDialog
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            // A log-on reaches the level before its dialog closes.
            if (homeRoot.logOnDialog && !homeRoot.logOnDialog.visible)
                homeRoot.pendingAction = null
        }
    }
    // The side key's remote control, for a Technician.
    function startRemoteControl() {
        withLevel(UserLevel.Technician, function() {
            if (typeof serviceNetworkOptionsBackend !== "undefined" && serviceNetworkOptionsBackend)
                serviceNetworkOptionsBackend.m_ibStartRemoteControl_Click()
        })
    }
    // The network settings page, made when it is first shown; for a Technician.
    function showNetworkOptionsScreen() {
        withLevel(UserLevel.Technician, function() { showHostedPage("networkOptionsLoader") })
    }
    // The caliper page, made when it is first shown.
    function showBluetoothOptionsScreen() {
        showHostedPage("bluetoothOptionsLoader")
    }
    // The file-transfer page, made when it is first shown; for a Technician.
    function showFileTransferScreen() {
        withLevel(UserLevel.Technician, function() { showHostedPage("fileTransferLoader") })
    }
    function showServiceParamScreen() {
        showHostedPage("serviceParamLoader")
    }
    // The manual viewer, made when it is first shown.
    function showHelpViewerScreen() {
        showHostedPage("helpViewerLoader")
    }
    function showInfoScreen() {
        infoDialog.visible = true
        activeScreen = infoDialog
    }
    // The information tables of the current program (the programs page's
    // information button).
    function showProgramInfoScreen() {
        madeDialog("programInfoScreen").visible = true
    }
    // The machine configuration page, made when it is first shown.
    function showMachineConfigScreen() {
        showHostedPage("machineConfigLoader")
    }
    // The options page, made when it is first shown.
    function showOptionsScreen() {
        showHostedPage("optionsLoader")
    }
    function showProtocolScreen() {
        showHostedPage("protocolLoader")
    }
    // The maintenance page, made when it is first shown.
    function showMaintenanceScreen() {
        showHostedPage("maintenanceLoader")
    }
    // The I/O monitor, from the home page.
    function showInputOutputScreen() {
        showHostedPage("inputOutputLoader")
    }
    function showPlcVariableEditorScreen() {
        showHostedPage("plcVariableEditorLoader")
    }
    // The two views of the two-motor corner rounding.
    function hideEr2MScreens() {
        var pages = ["setUpUnitsRow2ER2MLoader", "setUpUnitsRow2Er2MHelpLoader"]
        for (var i = 0; i < pages.length; ++i) {
            var loader = pageLoader(pages[i])
            if (loader && loader.item)
                loader.item.visible = false
        }
    }
    // The help key of the setup view: the diagnosis view instead of the setup pages.
    function showSetupUnitsRow2Er2MHelpScreen() {
        showHostedPage("setUpUnitsRow2Er2MHelpLoader")
    }
    function showCalibrationScreen() {
        showHostedPage("calibrationLoader")
    }
    function showServoMotorsScreen() {
        showHostedPage("servoMotorsLoader")
    }
    // The signal chart, made when it is first shown and kept for the program's life:
    // a recording in background mode goes on while the page is hidden.
    function showSignalChartScreen() {
        showHostedPage("signalChartLoader")
    }
    // The main menu: the keys of the pages that no other page leads to.
    function showMainMenu() {
        showHostedPage("mainMenuLoader")
    }
    // The users page, with the password requirements page inside it.
    function showServiceUserScreen() {
        showHostedPage("serviceUserLoader")
    }
    // The key lock: locks at once and shows the log-on panel that unlocks.
    function showScreenLockLogonScreen() {
        if (hasBackend("setTastensperre"))
            homeScreenBackend.setTastensperre()
        setHomeValue("lockScreen.visible", true)
        setHomeValue("disableDisplay.visible", true)
    }
    function unlockScreen(userName, password) {
        if (typeof userManagementBackend === "undefined" || !userManagementBackend)
            return false
        if (!userManagementBackend.requestLogin(userName, password)) {
            clearLockFields()
            return false
        }
        if (hasBackend("resetTastensperre"))
            homeScreenBackend.resetTastensperre()
        setHomeValue("lockScreen.visible", false)
        setHomeValue("disableDisplay.visible", false)
        clearLockFields()
        return true
    }
    function clearLockFields() {
        if (keyLockPanelLoader.item)
            keyLockPanelLoader.item.clearFields()
    }

    // The state of a frame for a value (the rule is in BitRange.js).
    function getBitRangeData(value, bitNumber, bitRange, caller) {
        return BitRange.getBitRangeData(value, bitNumber, bitRange, caller)
    }

    // ---- the station setup pages ----------------------------------------------------

    // The glue station's page is open (the program page then leaves the program
    // list's designations alone).
    property QtObject m_pb020_LW_Heizung: QtObject {
        property bool open: homeRoot.homeValue("m_pb020_LW_Heizung.open", false) === true
    }
    function hideSetupScreens() {
        hideEr2MScreens()
        hideSetupPage(setupUnitsRow1)
        hideSetupPage(setupUnitsRow2)
        hideSetupPage(setupWorkPiece)
        hideSetupPage(setupGlueAggregats)
    }
    function showSetupUnitsRow1() {
        hideSetupScreens()
        showSetupPage(setupUnitsRow1)
    }
    function showSetupUnitsRow2() {
        hideSetupScreens()
        showSetupPage(setupUnitsRow2)
    }
    // The two-motor corner rounding has a page of its own.
    function showSetupUnitsRow2ER2MScreen() {
        hideSetupScreens()
        showHostedPage("setUpUnitsRow2ER2MLoader")
    }
    function showSetupWorkPieceScreen() {
        hideSetupScreens()
        showSetupPage(setupWorkPiece)
    }
    // The glue aggregates' page (glue pot, glue box, hot-air unit).
    function showSetupGlueAggregatsScreen() {
        hideSetupScreens()
        showSetupPage(setupGlueAggregats)
    }
    // After a station key's touch in setup mode: the page of the station that the
    // popup has taken up (a key whose station is not available leads to the program
    // page).
    function showSetupPageOfStation() {
        if (typeof setupScreenBackend === "undefined" || !setupScreenBackend
                || typeof setupScreenBackend.currentSetupAggregat !== "function")
            return
        var station = setupScreenBackend.currentSetupAggregat()
        if (station >= 1 && station <= 5)
            showSetupUnitsRow1()
        else if (station === 10)
            showSetupUnitsRow2ER2MScreen()
        else if ((station >= 6 && station <= 9) || station === 11 || station === 12)
            showSetupUnitsRow2()
        else if (station === 0 || station === 15)
            showSetupWorkPieceScreen()
        else if (station === 13)
            showSetupGlueAggregatsScreen()
        else
            hideSetupScreens()
    }

    // A key of the network page's control data (the remote-control indicator);
    // absent keys give the fallback.
    function networkValue(key, fallback) {
        if (typeof serviceNetworkOptionsBackendControlData === "undefined")
            return fallback
        var value = serviceNetworkOptionsBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }

    // A key of the message box's control data; absent keys give the fallback.
    function boxValue(key, fallback) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? fallback : value
    }

    // The message box takes an answer only once it has been shown for 300 ms: the
    // second tap of a double tap on the key that brought it up does not answer it.
    function answer(key) {
        if (Date.now() - messageBox.shownAt < 300)
            return
        messageBox.visible = false
        messageBoxDialogBackend.closeRequested(boxValue(key, -1))
    }

    // ---- date, operator and alarms of the header ------------------------------------------
    property string dateText: ""
    property string timeText: ""
    property var lastAlarms: []
    function refreshDate() {
        if (typeof homeScreenBackend === "undefined" || !homeScreenBackend)
            return
        dateText = homeScreenBackend.getdate()
        timeText = homeScreenBackend.getdateTime()
    }
    function refreshAlarms() {
        if (typeof homeScreenBackend === "undefined" || !homeScreenBackend
                || typeof homeScreenBackend.getLastAlarmList !== "function")
            return
        lastAlarms = homeScreenBackend.getLastAlarmList()
    }
    Timer {
        id: clockTimer
        interval: 60000
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: homeRoot.refreshDate()
    }
    Connections {
        target: typeof homeScreenBackend !== "undefined" ? homeScreenBackend : null
        ignoreUnknownSignals: true
        function onAlarmListChanged() { homeRoot.refreshAlarms() }
        function onDisplaySizeChanged(size) { Style.screenSize = size }
    }

    // The PLC reports its events in this word. Each change goes to the home screen
    // once, after the map holds the new value; the link also reports the value the
    // HMI itself has just written, which is a change only when it differs.
    property var lastStatusVonPLC: undefined
    Connections {
        target: typeof plcData !== "undefined" ? plcData : null
        ignoreUnknownSignals: true
        function onValueChanged(key, value) {
            if (key !== PlcTag.V_Maschine_Ma000_Ma_Status_dwStatusVonPLC)
                return
            if (value === homeRoot.lastStatusVonPLC)
                return
            homeRoot.lastStatusVonPLC = value
            if (typeof homeScreenBackend !== "undefined" && homeScreenBackend)
                homeScreenBackend.statusVonPLC_Change(value)
        }
    }

    Component.onCompleted: {
        makePageLoaders()
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend)
            homeScreenBackend.onHomeLoaded()
        refreshAlarms()
    }

    // Carries the PLC's answers of single-parameter executions to their controller.
    ParameterRWWatcher {
        id: parameterRWWatcher
    }

    // The first side button: a tap starts remote control, press and hold stops it.
    Rectangle {
        id: side1
        objectName: "side1"
        width: 110
        height: 110
        anchors { left: parent.left; top: parent.top; margins: 10 }
        color: "#d0d0d0"
        border.color: "black"

        Image {
            objectName: "side1Image"
            anchors { top: parent.top; topMargin: 4; horizontalCenter: parent.horizontalCenter }
            width: 72
            height: 72
            source: homeRoot.networkValue("side1.image", "qrc:/icons/Image_000_SB1-1_Service.png")
        }
        Text {
            objectName: "side1Text"
            anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 13
            font.bold: true
            visible: homeRoot.networkValue("side1TextIPinfo.visible", false) === true
            color: homeRoot.networkValue("side1Text.color", "black")
            text: homeRoot.networkValue("side1TextIPinfo.text", "")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.startRemoteControl()
            onPressAndHold: serviceNetworkOptionsBackend.m_ibStopRemoteControl_Click()
        }
    }

    // ---- the home page itself ---------------------------------------------------------

    // The header: date and time, the operator, and the alarm line while the PLC
    // reports a collective fault.
    Rectangle {
        id: header
        objectName: "homeHeader"
        anchors { left: side1.right; leftMargin: 10; right: softKeys.left; rightMargin: 10; top: parent.top; topMargin: 10 }
        height: 110
        color: "#303030"

        Column {
            anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 8 }
            spacing: 4
            Text {
                objectName: "headerDate"
                anchors.right: parent.right
                color: "white"
                font.pixelSize: 20
                text: homeRoot.dateText
            }
            Text {
                objectName: "headerTime"
                anchors.right: parent.right
                color: "white"
                font.pixelSize: 20
                text: homeRoot.timeText
            }
            Text {
                objectName: "headerUser"
                anchors.right: parent.right
                color: "white"
                font.pixelSize: 18
                text: (typeof backendData !== "undefined" && backendData && backendData["__CURRENT_USER.NAME"]) || ""
            }
        }

        Rectangle {
            id: alarmHeader
            objectName: "alarmHeader"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 6; right: parent.right; rightMargin: 200 }
            visible: homeRoot.homeValue("alarme.Visible", false) === true
            color: "#a00000"

            Text {
                id: alarmHeaderText
                objectName: "alarmHeaderText"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 20
                font.bold: true
                text: homeRoot.homeValue("lastAlarm.text", "")
            }
            ListView {
                objectName: "alarmHeaderList"
                anchors { left: parent.left; right: parent.right; top: alarmHeaderText.bottom; bottom: parent.bottom; margins: 6 }
                clip: true
                model: homeRoot.lastAlarms
                delegate: Text {
                    width: ListView.view ? ListView.view.width : 0
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 14
                    text: modelData
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: homeRoot.showAlarmScreen()
            }
        }

        // A jog stop of the servo page that the PLC has not confirmed, with its axis.
        Text {
            objectName: "axisStopHeaderText"
            readonly property string stopText: (typeof servoMotorsScreenControlData !== "undefined"
                && servoMotorsScreenControlData && servoMotorsScreenControlData["AxisStopNotConfirmed.Text"]) || ""
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6; rightMargin: 200 }
            visible: stopText !== ""
            elide: Text.ElideRight
            color: "#ffd040"
            font.pixelSize: 18
            font.bold: true
            text: stopText
        }
    }

    // The machine panel: station keys, input fields, glue and hot-air elements and the
    // result views.
    Rectangle {
        id: machinePanel
        objectName: "machinePanel"
        anchors { left: parent.left; right: softKeys.left; top: side1.bottom; bottom: homeMenuBar.top; margins: 10 }
        color: "#202020"
        border.color: "#505050"

        MachinePanel {
            id: machinePanelView
            anchors.fill: parent
            keypadHost: homeRoot
            enabled: !homeRoot.pageShown
            onSetupStationTouched: homeRoot.showSetupPageOfStation()
        }
        // Setup mode: a touch on a station opens its setup page instead of switching it.
        Rectangle {
            objectName: "setupModeBanner"
            visible: homeRoot.setupMode
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
            width: setupModeText.implicitWidth + 40
            height: setupModeText.implicitHeight + 12
            radius: 4
            color: "#f0b000"
            Text {
                id: setupModeText
                objectName: "setupModeText"
                anchors.centerIn: parent
                font.pixelSize: 18
                font.bold: true
                text: qsTr("Setup mode: touch a station to set it up") + homeRoot.lang
            }
        }
    }

    // The programs panel, over the right part of the machine panel, shown while
    // "optionenProgramm.Visible" is true.
    Programs {
        id: programsPanel
        anchors { right: softKeys.left; rightMargin: 10; top: machinePanel.top }
    }

    // The station setup pages over the machine panel, one at a time; each is made
    // when it is first shown and then stays, hidden while another is shown.
    Loader {
        id: setupUnitsRow1
        z: 4
        PageTouchGuard {}
        anchors.fill: machinePanel
        active: false
        sourceComponent: SetUpUnitsRow1 {
            visible: false
            homePage: homeRoot
        }
    }
    Loader {
        id: setupUnitsRow2
        z: 4
        PageTouchGuard {}
        anchors.fill: machinePanel
        active: false
        sourceComponent: SetUpUnitsRow2 {
            visible: false
            homePage: homeRoot
        }
    }
    Loader {
        id: setupWorkPiece
        z: 4
        PageTouchGuard {}
        anchors.fill: machinePanel
        active: false
        sourceComponent: SetupWorkPiece {
            visible: false
            homePage: homeRoot
        }
    }
    // The glue aggregates' page covers the home page: it has soft keys of its own.
    Loader {
        id: setupGlueAggregats
        z: 4
        PageTouchGuard {}
        anchors.fill: parent
        active: false
        sourceComponent: SetupGlueAggregats {
            visible: false
            homePage: homeRoot
        }
    }
    // Hides a setup page that exists; makes and shows one.
    function hideSetupPage(loader) {
        if (loader.item)
            loader.item.visible = false
    }
    function showSetupPage(loader) {
        loader.active = true
        if (loader.item)
            loader.item.visible = true
    }

    // The soft keys.
    Column {
        id: softKeys
        objectName: "softKeys"
        anchors { right: parent.right; top: parent.top; margins: 10 }
        width: 110
        spacing: 10

        Rectangle {
            objectName: "softKeySetup"
            width: 110
            height: 90
            enabled: true
            // Lit while the machine is in setup mode.
            color: homeRoot.setupMode ? "#f0b000" : enabled ? "#d0d0d0" : "#707070"
            border.color: "black"
            border.width: homeRoot.setupMode ? 3 : 1
            Text {
                anchors.centerIn: parent
                font.pixelSize: 16
                font.bold: true
                text: qsTr("Setup") + homeRoot.lang
            }
            MouseArea {
                anchors.fill: parent
                onClicked: homeRoot.softKeyClicked("softKeySetup")
            }
        }
        Rectangle {
            objectName: "softKey2"
            width: 110
            height: 90
            enabled: homeRoot.homeValue("SoftKey2.Enabled", true) === true
            color: enabled ? "#d0d0d0" : "#707070"
            border.color: "black"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 16
                font.bold: true
                text: qsTr("Programs") + homeRoot.lang
            }
            MouseArea {
                anchors.fill: parent
                onClicked: homeRoot.softKeyClicked("softKey2")
            }
        }
        Rectangle {
            objectName: "softKeyInfo"
            width: 110
            height: 90
            enabled: true
            color: enabled ? "#d0d0d0" : "#707070"
            border.color: "black"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 16
                font.bold: true
                text: qsTr("Info") + homeRoot.lang
            }
            MouseArea {
                anchors.fill: parent
                onClicked: homeRoot.softKeyClicked("softKeyInfo")
            }
        }
        Rectangle {
            objectName: "softKeyAlarm"
            width: 110
            height: 90
            enabled: true
            color: enabled ? "#d0d0d0" : "#707070"
            border.color: "black"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 16
                font.bold: true
                text: qsTr("Alarms") + homeRoot.lang
            }
            MouseArea {
                anchors.fill: parent
                onClicked: homeRoot.softKeyClicked("softKeyAlarm")
            }
        }
    }
    // The page's menu bar: the home key, empty places and the menu key.
    Central {
        id: homeMenuBar
        objectName: "homeMenuBar"
        readonly property int places: homeRoot.currentDisplaySize === 21 ? 9 : 6
        // Inside the window's black border, as the rest of the home page.
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        iconSources: {
            var icons = []
            while (icons.length < places)
                icons.push("")
            return icons
        }
        onHomeIconClicked: homeRoot.showHomeScreen()
        onMenuIconClicked: homeRoot.showMainMenu()
    }
    function softKeyClicked(name) {
        if (name === "softKeyInfo") {
            showInfoScreen()
        } else if (name === "softKeyAlarm") {
            showAlarmScreen()
        } else if (typeof homeScreenBackend !== "undefined" && homeScreenBackend) {
            if (name === "softKeySetup") {
                hideSetupScreens()
                homeScreenBackend.softKeySetupOnClick()
            }
            else if (name === "softKey2")
                homeScreenBackend.showoptionenProgram()
        }
    }

    // The two views of the two-motor corner rounding lead to each other.
    Connections {
        target: homeRoot.pageLoader("setUpUnitsRow2ER2MLoader") ? homeRoot.pageLoader("setUpUnitsRow2ER2MLoader").item : null
        ignoreUnknownSignals: true
        function onEr2MHelpClicked() { homeRoot.showSetupUnitsRow2Er2MHelpScreen() }
    }
    Connections {
        target: homeRoot.pageLoader("setUpUnitsRow2Er2MHelpLoader") ? homeRoot.pageLoader("setUpUnitsRow2Er2MHelpLoader").item : null
        ignoreUnknownSignals: true
        function onSetupViewRequested() { homeRoot.showSetupUnitsRow2ER2MScreen() }
        function onExitClicked() { homeRoot.showHomeScreen() }
    }

    // A manual link of the alarm page opens the manual viewer at the alarm's code.
    Connections {
        target: homeRoot.pageLoader("alarmPageLoader") ? homeRoot.pageLoader("alarmPageLoader").item : null
        ignoreUnknownSignals: true
        function onManualLinkRequested(link) {
            homeRoot.showHelpViewerScreen()
            var viewer = homeRoot.hostedPage("helpViewerLoader")
            if (viewer) {
                viewer.gotoAlarmCodeInPdf(link)
            }
        }
    }










    // The dialogs of the home page, each made when it is first shown and then kept.
    // Their z values keep the order in which they stack whichever is made first.
    property Item logOnDialog: null
    property Item askDeleteProgram: null
    property Item askSaveProgramScreen: null
    property Item programInfoScreen: null
    property Item openTestRun: null
    property Item saveTestRun: null
    readonly property var dialogComponents: ({
        "logOnDialog": logOnDialogComponent,
        "askDeleteProgram": askDeleteProgramComponent, "askSaveProgramScreen": askSaveProgramComponent,
        "programInfoScreen": programInfoComponent, "openTestRun": openTestRunComponent,
        "saveTestRun": saveTestRunComponent })
    // The dialog of that name, made now when it does not exist yet.
    function madeDialog(name) {
        if (!homeRoot[name])
            homeRoot[name] = dialogComponents[name].createObject(homeRoot)
        return homeRoot[name]
    }

    // The test-run open and save dialogs, above the pages.
    Component {
        id: openTestRunComponent
        FileDialogs.OpenTestLauf {
            objectName: "openTestRun"
            z: 9
            visible: false
            onExitClicked: homeRoot.hideOpenTestRunScreen()
        }
    }
    Component {
        id: saveTestRunComponent
        FileDialogs.SaveTestLauf {
            objectName: "saveTestRun"
            z: 9.1
            visible: false
            keyboardTop: homeRoot.keyboardTop
            onExitClicked: homeRoot.hideSaveTestRunScreen()
        }
    }








    // The PLC's emergency-log flag starts a USB bus capture.
    readonly property var emergencyLogFlag: typeof plcData !== "undefined" && plcData
        ? plcData[PlcTag.V_Maschine_Ma000_Ma_Cmd_bNotfall_Log_Aktiviert] : undefined
    onEmergencyLogFlagChanged: {
        if (emergencyLogFlag !== undefined && typeof usbTelegramMonitoringBackend !== "undefined"
                && usbTelegramMonitoringBackend)
            usbTelegramMonitoringBackend.startUsbTelegramMonitoring(!!emergencyLogFlag)
    }

    // The information tables of the current program, above the page that opened them.
    Component {
        id: programInfoComponent
        ProgramInfo {
            z: 6
            visible: false
        }
    }

    // The simulation panel, while the machine runs in simulation mode: made when it is
    // first shown and kept from then on. It places itself within the layer, which
    // covers the page.
    Item {
        id: simulationLayer
        z: 6.1
        anchors.fill: parent
        visible: typeof homeScreenControlData !== "undefined" && !!homeScreenControlData
                 && homeScreenControlData["simulationActive"] === true
        onVisibleChanged: if (visible) simulationDrawerLoader.active = true
        Component.onCompleted: if (visible) simulationDrawerLoader.active = true

        Loader {
            id: simulationDrawerLoader
            anchors.fill: parent
            active: false
            sourceComponent: Component {
                Item {
                    InternalSimulationDrawer {
                        objectName: "internalSimulationDrawer"
                    }
                }
            }
        }
    }

    // The save question; the log-on page opens above it.
    Component {
        id: askSaveProgramComponent
        AskSaveProgram {
            z: 9.2
            visible: false
            keyboardTop: homeRoot.keyboardTop
        }
    }

    // A page that is not part of the HMI yet: its name, and a way back.
    Rectangle {
        id: placeholderPanel
        objectName: "placeholderPanel"
        z: 5
        visible: false
        anchors.centerIn: parent
        width: 500
        height: 220
        color: "#404040"
        border.color: "white"
        border.width: 4

        Text {
            objectName: "placeholderName"
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 22
            text: homeRoot.placeholderName
        }
        Button {
            objectName: "placeholderClose"
            anchors { right: parent.right; top: parent.top; margins: 10 }
            text: "X"
            onClicked: homeRoot.resetActiveScreen()
        }
    }

    // The one log-on dialog; the message box and error panel open above it.
    Component {
        id: logOnDialogComponent
        LogOn {
            z: 10
        }
    }

    Component {
        id: askDeleteProgramComponent
        AskDeleteProgram {
            anchors.centerIn: parent
            z: 10.1
        }
    }

    // The key lock: while it holds, no touch reaches the pages; its log-on panel
    // unlocks.
    Rectangle {
        id: keyLock
        objectName: "keyLock"
        z: 15
        anchors.fill: parent
        color: "#c0000000"
        visible: homeRoot.homeValue("lockScreen.visible", false) === true
                 || homeRoot.homeValue("disableDisplay.visible", false) === true
        onVisibleChanged: if (visible) keyLockPanelLoader.active = true
        Component.onCompleted: if (visible) keyLockPanelLoader.active = true

        MouseArea { anchors.fill: parent }

        // The log-on panel, made when the lock first holds.
        Loader {
            id: keyLockPanelLoader
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
            active: false
            sourceComponent: Component {
                Rectangle {
                    objectName: "keyLockPanel"
                    width: 460
                    height: 260
                    color: "#404040"
                    border.color: "white"
                    border.width: 4

                    function clearFields() {
                        lockUserName.text = ""
                        lockPassword.text = ""
                    }

                    Column {
                        anchors { fill: parent; margins: 20 }
                        spacing: 14
                        Text {
                            color: "white"
                            font.pixelSize: 22
                            text: qsTranslate("CUserManagement", "Anmelden")
                        }
                        TextField {
                            id: lockUserName
                            objectName: "lockUserName"
                            width: parent.width
                            height: 44
                            font.pixelSize: 20
                            onActiveFocusChanged: if (activeFocus) homeRoot.showVirtualKeyboard()
                        }
                        TextField {
                            id: lockPassword
                            objectName: "lockPassword"
                            width: parent.width
                            height: 44
                            font.pixelSize: 20
                            echoMode: TextInput.Password
                            onActiveFocusChanged: if (activeFocus) homeRoot.showVirtualKeyboard()
                        }
                        Button {
                            objectName: "lockOk"
                            width: 120
                            height: 44
                            text: "OK"
                            onClicked: homeRoot.unlockScreen(lockUserName.text, lockPassword.text)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: messageBox
        z: 20
        objectName: "messageBox"
        visible: false
        anchors.centerIn: parent
        width: 600
        height: 300
        color: "white"
        border.color: "black"
        // When the question now shown came up.
        property double shownAt: 0
        onVisibleChanged: if (visible) messageBoxKeys.active = true

        // Touches on the box's background stay in the box: none reaches the page beneath.
        MouseArea {
            objectName: "messageBoxBlocker"
            anchors.fill: parent
        }

        Text {
            id: caption
            objectName: "messageBoxCaption"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 10
            text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("lblCaption.Text", "") : ""
        }

        Text {
            id: message
            objectName: "messageBoxText"
            anchors.centerIn: parent
            width: parent.width - 40
            wrapMode: Text.WordWrap
            text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("lblMessage.Text", "") : ""
        }

        // The box's keys and its progress bar, made when the box is first shown.
        Loader {
            id: messageBoxKeys
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                Button {
                    objectName: "messageBoxClose"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 10
                    width: 48
                    height: 48
                    text: "X"
                    enabled: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("m_ibExit.Enabled", true) : true
                    onClicked: homeRoot.answer("m_ibExit.DialogResult")
                }

                ProgressBar {
                    objectName: "messageBoxProgress"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.margins: 20
                    indeterminate: true
                    visible: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("progressBar.Visible", false) : false
                }

                Row {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.margins: 20
                    // Keys a finger hits one at a time: at least 120 x 48, 40 apart.
                    spacing: 40
                    visible: !(homeRoot.messageBoxRevision >= 0 && homeRoot.boxValue("progressBar.Visible", false))

                    Button {
                        objectName: "messageBox_cmd1"
                        width: Math.max(120, implicitWidth)
                        height: 48
                        text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd1.Text", "") : ""
                        visible: text !== ""
                        onClicked: homeRoot.answer("cmd1.DialogResult")
                    }
                    Button {
                        objectName: "messageBox_cmd2"
                        width: Math.max(120, implicitWidth)
                        height: 48
                        text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd2.Text", "") : ""
                        visible: text !== ""
                        onClicked: homeRoot.answer("cmd2.DialogResult")
                    }
                    Button {
                        objectName: "messageBox_cmd3"
                        width: Math.max(120, implicitWidth)
                        height: 48
                        text: homeRoot.messageBoxRevision >= 0 ? homeRoot.boxValue("cmd3.Text", "") : ""
                        visible: text !== ""
                        onClicked: homeRoot.answer("cmd3.DialogResult")
                    }
                }
            }
        }
    }

    // The one directory dialog of the program, made when it is first shown.
    Loader {
        id: openDirectoryLoader
        objectName: "openDirectoryLoader"
        anchors.fill: parent
        z: 10.2
        active: false
        source: "qrc:/Forms/Dialogs/File/OpenDirectory.qml"
    }

    // Made with the home page: on its creation it asks the PLC for the component
    // versions.
    InfoDialog {
        id: infoDialog
        visible: false
        anchors.centerIn: parent
        z: 10.3
    }

    // ---- the modal layer ------------------------------------------------------------------

    MessageBox {
        id: errorMessageBox
        objectName: "errorMessageBox"
        z: 30
        anchors.fill: parent
        visible: false
        title: qsTr("Error")
    }

    // The plain message panel of the backend's messages.
    MessageBox {
        id: plainMessageBox
        objectName: "plainMessageScreen"
        z: 30
        anchors.fill: parent
        visible: false
    }

    // The OK/Cancel question of the backend.
    AskAllDialog {
        id: askAllQuestion
        z: 30
        anchors.fill: parent
    }

    // The page's own busy indicator.
    BusyIndicator {
        id: busyIndicator
        objectName: "homeBusyIndicator"
        z: 35
        width: 100
        height: 100
        anchors.centerIn: parent
        running: false
        visible: running
    }

    // The waiting panel above every page.
    TaskStatusScreen {
        id: taskStatusScreen
        z: 40
        anchors.fill: parent
        visible: false
    }

    // The number pad of the numeric fields.
    NumberPad {
        id: numberPad
        objectName: "numberPad"
        z: 45
        anchors.centerIn: parent
        column1Visible: homeRoot.homeValue("numpadcolumn1.Visible", false) === true
    }

    // The screen keyboard: each key goes to the focused field through the backend.
    Rectangle {
        id: screenKeyboard
        objectName: "screenKeyboard"
        z: 50
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 300
        color: "#303030"

        onVisibleChanged: {
            if (visible)
                screenKeyboardKeys.active = true
            else
                shift = 0
            if (typeof backend !== "undefined" && backend)
                backend.setKeyboardVisibleState(visible)
        }
        // Shift: 0 off, 1 for the next letter, 2 locked (a second touch locks it, a
        // third releases it). The symbols layer replaces the letter rows.
        property int shift: 0
        property bool symbols: false
        readonly property var letterRows: ["1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm.-_"]
        function typeCharacter(character) {
            var shown = shift > 0 && !symbols ? character.toUpperCase() : character
            press(KeyTable.keyCode(character), shown)
            if (shift === 1)
                shift = 0
        }

        // Every touch inside the keyboard belongs to it: one between the keys or on
        // its edge reaches nothing beneath it and keeps the keyboard open.
        MouseArea {
            objectName: "screenKeyboardFrame"
            anchors.fill: parent
            onPressed: screenKeyboard.markActive()
            onReleased: screenKeyboard.markActive()
        }
        function markActive() {
            if (typeof backend !== "undefined" && backend)
                backend.setKeyBoardActive(true)
        }

        function press(code, text) {
            if (typeof backend === "undefined" || !backend)
                return
            backend.setKeyBoardActive(true)
            backend.simulateKeyEvents(code, text)
        }

        // The keys, made when the keyboard first shows.
        Loader {
            id: screenKeyboardKeys
            anchors { fill: parent; margins: 8 }
            active: false
            sourceComponent: Component {
                Column {
                    spacing: 6
                    Repeater {
                        // The last row's punctuation types addresses, paths and names;
                        // the symbols layer the rest.
                        model: screenKeyboard.symbols ? KeyTable.symbolRows : screenKeyboard.letterRows
                        delegate: Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 6
                            property string keys: modelData
                            Repeater {
                                model: keys.length
                                delegate: Rectangle {
                                    objectName: "key_" + keys.charAt(index)
                                    width: 80
                                    height: 52
                                    radius: 4
                                    color: "#d0d0d0"
                                    Text {
                                        anchors.centerIn: parent
                                        font.pixelSize: 22
                                        text: screenKeyboard.shift > 0 && !screenKeyboard.symbols ? keys.charAt(index).toUpperCase()
                                                                                                 : keys.charAt(index)
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: screenKeyboard.typeCharacter(keys.charAt(index))
                                    }
                                }
                            }
                        }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Repeater {
                            model: [
                                { "name": "key_shift", "label": "\u21e7", "code": -2, "text": "", "width": 80 },
                                { "name": "key_symbols", "label": "", "code": -3, "text": "", "width": 80 },
                                { "name": "key_backspace", "label": "<-", "code": Qt.Key_Backspace, "text": "", "width": 140 },
                                { "name": "key_space", "label": " ", "code": Qt.Key_Space, "text": " ", "width": 260 },
                                { "name": "key_enter", "label": "Enter", "code": Qt.Key_Return, "text": "\r", "width": 140 },
                                { "name": "key_close", "label": "X", "code": -1, "text": "", "width": 80 }
                            ]
                            delegate: Rectangle {
                                objectName: modelData.name
                                width: modelData.width
                                height: 52
                                radius: 4
                                // The shift key shows its state: held for one letter, locked.
                                color: modelData.code === -2 && screenKeyboard.shift === 2 ? "#f0c040"
                                       : modelData.code === -2 && screenKeyboard.shift === 1 ? "#e0e0a0" : "#b0b0b0"
                                Text {
                                    anchors.centerIn: parent
                                    font.pixelSize: 20
                                    text: modelData.code === -3 ? (screenKeyboard.symbols ? "abc" : "#+=") : modelData.label
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        if (modelData.code === -1) {
                                            homeRoot.closeVirtualKeyboard()
                                        } else if (modelData.code === -2) {
                                            screenKeyboard.markActive()
                                            screenKeyboard.shift = (screenKeyboard.shift + 1) % 3
                                        } else if (modelData.code === -3) {
                                            screenKeyboard.markActive()
                                            screenKeyboard.symbols = !screenKeyboard.symbols
                                        } else {
                                            screenKeyboard.press(modelData.code, modelData.text)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
