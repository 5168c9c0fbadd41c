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

    // Changed by the user management after every log-on and log-off: the operating
    // hours up to the change are booked to the previous user, whether the protocol
    // page has been made or not.
    readonly property var userChange: typeof backendData !== "undefined" && backendData
                                      ? backendData["User.UserChange"] : undefined
    onUserChangeChanged: {
        // No value: the value map is going away with the program, not a user change.
        if (userChange !== undefined && userChange !== null
                && typeof protocolScreenBackend !== "undefined" && protocolScreenBackend)
            protocolScreenBackend.m_sisUserChange_Change()
    }

    // The PLC's event bytes and words, handed on to their backends.
    PlcEventRelay {
        id: plcEvents
    }
    readonly property alias m_sisMultiDataValue: plcEvents.m_sisMultiDataValue

    // ---- the page host ----------------------------------------------------------------

    // Hides every hosted page and panel; the modal layer stays as it is.
    function hideAllScreens() {
        hidePages()
        setupUnitsRow1.hidePage()
        setupUnitsRow2.hidePage()
        setupWorkPiece.hidePage()
        setupGlueAggregats.hidePage()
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
        for (var name in pageLoaders) {
            var loader = pageLoaders[name]
            if (loader && loader.item)
                loader.item.visible = false
        }
        activeScreen = null
    }

    // The hosted pages, each made when it is first shown.
    PageHost {
        id: pageHost
    }
    readonly property alias pageTable: pageHost.pageTable
    readonly property alias pageLoaders: pageHost.loaders
    function pageLoader(name) {
        return pageHost.loader(name)
    }
    function hostedPage(name) {
        return pageHost.page(name)
    }
    // The machine is in setup mode (the PLC's setup flag).
    readonly property bool setupMode: typeof plcData !== "undefined" && plcData
                                      && plcData[PlcTag.V_Maschine_Prog_bSetup] === true
    // A page or station setup page is shown over the home page: the home page's own
    // fields take no entry meanwhile.
    readonly property bool pageShown: {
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
        if (window && screenKeyboard.typesWithKeyboard(window.activeFocusItem))
            homeRoot.forceActiveFocus()
    }
    // The top of the screen keyboard, the page's height while it is closed: dialogs
    // with a text field stay above it.
    readonly property real keyboardTop: screenKeyboard.visible ? screenKeyboard.y : height
    // The keyboard's close key.
    function closeVirtualKeyboard() {
        screenKeyboard.close()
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
        setupUnitsRow1.hidePage()
        setupUnitsRow2.hidePage()
        setupWorkPiece.hidePage()
        setupGlueAggregats.hidePage()
    }
    function showSetupUnitsRow1() {
        hideSetupScreens()
        setupUnitsRow1.showPage()
    }
    function showSetupUnitsRow2() {
        hideSetupScreens()
        setupUnitsRow2.showPage()
    }
    // The two-motor corner rounding has a page of its own.
    function showSetupUnitsRow2ER2MScreen() {
        hideSetupScreens()
        showHostedPage("setUpUnitsRow2ER2MLoader")
    }
    function showSetupWorkPieceScreen() {
        hideSetupScreens()
        setupWorkPiece.showPage()
    }
    // The glue aggregates' page (glue pot, glue box, hot-air unit).
    function showSetupGlueAggregatsScreen() {
        hideSetupScreens()
        setupGlueAggregats.showPage()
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



    Component.onCompleted: {
        pageHost.makeLoaders(homeRoot)
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend)
            homeScreenBackend.onHomeLoaded()
        header.refreshAlarms()
    }

    // Carries the PLC's answers of single-parameter executions to their controller.
    ParameterRWWatcher {
        id: parameterRWWatcher
    }

    // The first side button: a tap starts remote control, press and hold stops it.
    SideKey {
        id: side1
    }

    // ---- the home page itself ---------------------------------------------------------

    // The header: date and time, the operator, and the alarm line while the PLC
    // reports a collective fault.
    HomeHeader {
        id: header
        anchors { left: side1.right; leftMargin: 10; right: softKeys.left; rightMargin: 10; top: parent.top; topMargin: 10 }
    }

    // The machine panel: station keys, input fields, glue and hot-air elements and the
    // result views.
    MachineArea {
        id: machinePanel
        anchors { left: parent.left; right: softKeys.left; top: side1.bottom; bottom: homeMenuBar.top; margins: 10 }
    }

    // The programs panel, over the right part of the machine panel, shown while
    // "optionenProgramm.Visible" is true.
    // Made with the home page, hidden or not: it reports the selected row to the
    // backend, which takes the current program from it.
    Programs {
        id: programsPanel
        anchors { right: softKeys.left; rightMargin: 10; top: machinePanel.top }
    }

    // The station setup pages over the machine panel, one at a time; each is made
    // when it is first shown and then stays, hidden while another is shown.
    StationSetupLoader {
        id: setupUnitsRow1
        anchors.fill: machinePanel
        page: "Setup/SetUpUnitsRow1.qml"
        homePage: homeRoot
    }
    StationSetupLoader {
        id: setupUnitsRow2
        anchors.fill: machinePanel
        page: "Setup/SetUpUnitsRow2.qml"
        homePage: homeRoot
    }
    StationSetupLoader {
        id: setupWorkPiece
        anchors.fill: machinePanel
        page: "Setup/SetupWorkPiece.qml"
        homePage: homeRoot
    }
    // The glue aggregates' page covers the home page: it has soft keys of its own.
    StationSetupLoader {
        id: setupGlueAggregats
        anchors.fill: parent
        page: "Setup/SetupGlueAggregats.qml"
        homePage: homeRoot
    }

    // The soft keys.
    HomeSoftKeys {
        id: softKeys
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
    HomeDialogs {
        id: homeDialogs
    }
    // The dialog of that name, made now when it does not exist yet.
    function madeDialog(name) {
        if (!homeRoot[name])
            homeRoot[name] = homeDialogs.make(name, homeRoot)
        return homeRoot[name]
    }

    // The simulation panel, while the machine runs in simulation mode: made when it is
    // first shown and kept from then on. It places itself within the layer, which
    // covers the page.
    SimulationLayer {
        id: simulationLayer
    }

    // The key lock: while it holds, no touch reaches the pages; its log-on panel
    // unlocks.
    KeyLock {
        id: keyLock
    }

    HomeMessageBox {
        id: messageBox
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

    // The page's own busy indicator, made when it first runs.
    Loader {
        id: busyIndicator
        property bool running: false
        z: 35
        width: 100
        height: 100
        anchors.centerIn: parent
        visible: running
        active: false
        onRunningChanged: if (running) active = true
        sourceComponent: BusyIndicator {
            objectName: "homeBusyIndicator"
            running: busyIndicator.running
        }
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
    ScreenKeyboard {
        id: screenKeyboard
    }
}
