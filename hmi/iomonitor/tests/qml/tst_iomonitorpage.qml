import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import UserGroupLevelEnum 4.0
import "qrc:/Forms/Pages/Service"
import "qrc:/Forms/Dialogs"

// The I/O page and the simulation panel against the real reader, the running backend
// and the PLC simulator; the home page and the user management are stubs.
TestCase {
    id: testCase
    name: "IoMonitorPage"
    when: windowShown
    width: 1280
    height: 800

    readonly property string io: "Ch1.ELxx_PLC.Application.GV_VISU."

    QtObject {
        id: homeRoot
        property int currentDisplaySize: 10
        property var calls: []
        function record(name) { calls = calls.concat([name]) }
        function showHomeScreen() { record("showHomeScreen") }
        function showLogonScreen() { record("showLogonScreen") }
        function showPlcVariableEditorScreen() { record("showPlcVariableEditorScreen") }
        function showSignalChartScreen() { record("showSignalChartScreen") }
    }

    QtObject {
        id: userManagementBackend
        property int currentUserGroupLevel: UserLevel.NotSet
    }

    QtObject {
        id: homeScreenControlData
        property var qtChartAvailable
    }

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        InputOutput {
            id: page
            visible: false
        }
        InternalSimulationDrawer {
            id: drawer
            visible: false
        }
    }

    function child(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = child(children[i], name)
            if (found)
                return found
        }
        return null
    }
    // The delegate of a row, by its designator; null while it is not shown.
    function rowItem(designator, item) {
        item = item || child(page, "ioTree")
        if (!item)
            return null
        if (item.designator === designator && item.vwItem !== undefined && item.visible)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = rowItem(designator, children[i])
            if (found)
                return found
        }
        return null
    }
    function cellOf(designator) { return child(rowItem(designator), "typeCell") }
    function boxOf(designator) { return child(rowItem(designator), "outputBox") }
    function setUser(level) {
        userManagementBackend.currentUserGroupLevel = level
        ioProbe.setLevel(level)
    }
    function setPlc(path, value) {
        verify(ioProbe.simSet(path, value))
        tryVerify(function() { return plcData[io + path] == value }, 5000, path + " = " + value)
    }
    function showPage() {
        page.visible = false
        page.visible = true
    }
    function expandAll() {
        mouseClick(child(page, "ExpandAll"))
        tryVerify(function() { return rowItem("I1") !== null })
    }

    function init() {
        homeRoot.calls = []
        setUser(UserLevel.NotSet)
        inputOutputReaderData["manual"] = false
    }

    // Showing the page loads the tabs and the first file; showing it again starts at
    // the first tab.
    function test_2_showPage() {
        showPage()
        compare(page.tabNames, ["Inputs", "Outputs"])
        compare(child(page, "tab0").title, "Inputs")
        compare(child(page, "tab1").title, "Outputs")
        compare(page.currentTab, 0)
        compare(inputOutputReaderData["HeaderCount"], 2)
        page.currentTab = 1
        compare(inputOutputReaderData["HeaderCount"], 2)
        showPage()
        compare(page.currentTab, 0)
        expandAll()
        compare(child(page, "ioTree").rowHeight, 44)
    }

    // Inputs light in "onColor" while a mask bit is set, from "plcData" for PLC names
    // and from "backendData" for others; bit 31 included.
    function test_3_inputColours() {
        showPage()
        expandAll()
        var cases = [[4, true], [5, true], [7, true], [0, false], [1, false], [3, false]]
        for (var i = 0; i < cases.length; ++i) {
            setPlc("V_IO.dwInputs", cases[i][0])
            backendData["LocalIn"] = cases[i][0]
            var expected = cases[i][1] ? "#008000" : "#ffffff"
            tryVerify(function() { return String(cellOf("I1").color) === expected }, 5000, "I1 at " + cases[i][0])
            tryVerify(function() { return String(cellOf("L1").color) === expected }, 5000, "L1 at " + cases[i][0])
        }
        setPlc("V_IO.dwInputs", 0x80000000)
        tryVerify(function() { return rowItem("I2") !== null && rowItem("I2").isOn })
        setPlc("V_IO.dwInputs", 0)
        compare(child(rowItem("I1"), "typeLabel").text, "DigitalIn")
    }

    // A click sets the lowest bit of the mask at the PLC and the box follows the
    // stored value; a refused write leaves the box unticked.
    function test_4_outputClicks() {
        showPage()
        expandAll()
        setPlc("V_IO.dwOutputs", 0)
        var box = boxOf("O1")
        verify(box.enabled)
        mouseClick(box)
        tryCompare(box, "ticked", true)
        compare(ioProbe.simValue("V_IO.dwOutputs"), 4)
        mouseClick(box)
        tryCompare(box, "ticked", false)
        compare(ioProbe.simValue("V_IO.dwOutputs"), 0)

        var locked = boxOf("P1")
        ioProbe.clearWrites()
        mouseClick(locked)
        wait(200)
        compare(ioProbe.simValue("V_IO.dwLocked"), 0)
        compare(Number(plcData[io + "V_IO.dwLocked"]), 0)
        compare(locked.ticked, false)
    }

    function test_5_outputEnabling_data() {
        return [{ tag: "NotSet, off", row: "O1", manual: false, level: UserLevel.Technician, enabled: true },
                { tag: "NotSet, on", row: "O1", manual: true, level: UserLevel.SuperUser, enabled: false },
                { tag: "User, off", row: "O2", manual: false, level: UserLevel.Technician, enabled: false },
                { tag: "User, on, User", row: "O2", manual: true, level: UserLevel.User, enabled: true },
                { tag: "User, on, Renter", row: "O2", manual: true, level: UserLevel.Renter, enabled: false }]
    }
    function test_5_outputEnabling(data) {
        showPage()
        expandAll()
        userManagementBackend.currentUserGroupLevel = data.level
        inputOutputReaderData["manual"] = data.manual
        compare(boxOf(data.row).enabled, data.enabled)
        compare(boxOf(data.row).opacity, data.enabled ? 1 : 0.5)
    }

    // The backend applies the rule per row itself, with the PLC's manual-mode bit and
    // the logged-on level: a box that the page shows enabled on a view that differs
    // (another level, another manual state) writes nothing where the rule says no.
    function test_5b_outputRights_data() {
        return [{ tag: "Technician row at level 300, manual on", row: "O3", manual: true, pageManual: true,
                  pageLevel: UserLevel.Technician, level: UserLevel.User, written: [] },
                { tag: "Technician row at level 400, manual on", row: "O3", manual: true, pageManual: true,
                  pageLevel: UserLevel.Technician, level: UserLevel.Technician, written: [32] },
                { tag: "NotSet row, manual on at the PLC", row: "O1", manual: true, pageManual: false,
                  pageLevel: UserLevel.Technician, level: UserLevel.Technician, written: [] },
                { tag: "NotSet row, manual off", row: "O1", manual: false, pageManual: false,
                  pageLevel: UserLevel.User, level: UserLevel.User, written: [4] }]
    }
    function test_5b_outputRights(data) {
        showPage()
        expandAll()
        setPlc("V_IO.dwOutputs", 0)
        setPlc("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel", data.manual)
        tryVerify(function() { return inputOutputReaderData["manual"] === data.manual })
        userManagementBackend.currentUserGroupLevel = data.pageLevel
        ioProbe.setLevel(data.level)
        inputOutputReaderData["manual"] = data.pageManual
        var box = boxOf(data.row)
        verify(box.enabled)
        ioProbe.clearWrites()
        mouseClick(box)
        wait(200)
        compare(ioProbe.writes("V_IO.dwOutputs"), data.written)
        setPlc("V_IO.dwOutputs", 0)
        setPlc("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel", false)
    }

    // At level 200 a page cannot go around the rights: the generic setters leave the
    // bits that output rows of the lists name alone (other bits of the word pass),
    // "plcData" takes no write from QML, and the level in "backendData" stays what
    // the user management set. Each refusal writes one trace warning.
    function test_5c_rightsPagesCannotGoAround() {
        showPage()
        expandAll()
        var outputs = io + "V_IO.dwOutputs"
        var manual = "V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel"
        setPlc("V_IO.dwOutputs", 0)
        setPlc(manual, false)
        setUser(UserLevel.User)
        ioProbe.setBackendLevel(UserLevel.User)
        ioProbe.clearWrites()
        var from = ioProbe.traceCount()

        // O3 (0x20, Technician), X1 of the second tab (0x1), O1 (0xC), O2 and O3 by word and range.
        backend.setBitDataWithMask(outputs, 0x20, true)
        backend.setBitDataWithMask(outputs, 0x1, true)
        backend.setBitData(outputs, 2, true)
        backend.setData(outputs, 0x30)
        backend.setBitRangeData(outputs, 4, 4, 3)
        wait(300)
        compare(ioProbe.writes("V_IO.dwOutputs"), [])
        compare(ioProbe.simValue("V_IO.dwOutputs"), 0)
        compare(Number(plcData[outputs]), 0)
        // A bit of the word that no output row names is written.
        backend.setBitDataWithMask(outputs, 0x2, true)
        tryVerify(function() { return ioProbe.simValue("V_IO.dwOutputs") === 2 }, 5000)
        compare(ioProbe.writes("V_IO.dwOutputs"), [2])

        // The level: neither the map nor the setter takes a write from a page.
        backendData["CURRENT_USER.LEVEL"] = UserLevel.SuperUser
        compare(Number(backendData["CURRENT_USER.LEVEL"]), UserLevel.User)
        backend.setData("CURRENT_USER.LEVEL", UserLevel.SuperUser)
        compare(Number(backendData["CURRENT_USER.LEVEL"]), UserLevel.User)

        // The PLC in manual mode; a page tells "plcData" otherwise, twice: the map
        // keeps the PLC's value, and a NotSet row's box writes nothing.
        setPlc(manual, true)
        plcData[io + manual] = false
        plcData[io + manual] = false
        compare(plcData[io + manual], true)
        inputOutputReaderData["manual"] = false
        var box = boxOf("O1")
        verify(box.enabled)
        ioProbe.clearWrites()
        mouseClick(box)
        wait(300)
        compare(ioProbe.writeCount(), 0)
        compare(ioProbe.simValue(manual), true)
        compare(ioProbe.simValue("V_IO.dwOutputs"), 2)

        var traces = ioProbe.traceTexts(from)
        function count(text) {
            return traces.filter(function(line) { return line.indexOf(text) >= 0 }).length
        }
        compare(count("are outputs of the I/O lists"), 5)
        compare(count("plcData is read-only from QML"), 1)
        compare(count("from QML is refused; the user management sets it"), 1)
        compare(count("CBackend::setData refused: CURRENT_USER.LEVEL"), 1)
        compare(count("InputOutputReader::switchOutput refused: O1"), 1)

        setPlc(manual, false)
        setPlc("V_IO.dwOutputs", 0)
        ioProbe.setBackendLevel(UserLevel.NotSet)
    }

    // An analog entry needs manual mode and the row's level, a NotSet row included.
    function test_6_analogEntry() {
        showPage()
        expandAll()
        var notSet = child(rowItem("N1"), "analogIn")
        var technician = child(rowItem("N2"), "analogIn")
        verify(notSet.visible)
        compare(notSet.shownValue, "12.3")
        compare(child(rowItem("M1"), "analogOut").shownValue, "12.3")
        compare(notSet.enabled, false)
        inputOutputReaderData["manual"] = true
        compare(notSet.enabled, true)
        compare(technician.enabled, false)
        userManagementBackend.currentUserGroupLevel = UserLevel.Technician
        compare(technician.enabled, true)
        verify(notSet.commit("45.6"))
        tryVerify(function() { return ioProbe.simValue("V_IO.dwAnalog") === 456 })
    }

    function test_7_can_data() {
        return [{ tag: "error and ok", error: 2, ok: 2, colour: "#ff0000" },
                { tag: "ok only", error: 1, ok: 3, colour: "#32cd32" },
                { tag: "neither", error: 0, ok: 0, colour: "#808080" }]
    }
    function test_7_can(data) {
        showPage()
        expandAll()
        setPlc("V_IO.dwCan_Error", data.error)
        setPlc("V_IO.dwCan_OK", data.ok)
        tryVerify(function() { return String(cellOf("C1").color) === data.colour })
        compare(child(rowItem("C1"), "typeLabel").text, "CAN")
    }

    // Paging does nothing while the rows fit; a tab switch and back keeps the open
    // group rows.
    function test_8_pagingAndTabs() {
        showPage()
        var tree = child(page, "ioTree")
        var headers = inputOutputReader.getAllHeaders()
        mouseClick(child(page, "CollapseAll"))
        verify(!tree.isExpanded(headers[0]))
        tree.expand(headers[0])
        verify(tree.isExpanded(inputOutputReader.getAllHeaders()[0]))
        verify(!tree.isExpanded(inputOutputReader.getAllHeaders()[1]))
        verify(tree.flickableItem.contentHeight <= tree.flickableItem.height)
        mouseClick(child(page, "PageDown"))
        compare(tree.flickableItem.contentY, 0)

        mouseClick(child(page, "tab1"))
        compare(page.currentTab, 1)
        verify(!tree.isExpanded(inputOutputReader.getAllHeaders()[0]))
        mouseClick(child(page, "tab0"))
        compare(page.currentTab, 0)
        verify(tree.isExpanded(inputOutputReader.getAllHeaders()[0]))
        verify(!tree.isExpanded(inputOutputReader.getAllHeaders()[1]))

        // A group row's click collapses it.
        tryVerify(function() { return rowItem("H1") !== null })
        mouseClick(rowItem("H1"))
        verify(!tree.isExpanded(inputOutputReader.getAllHeaders()[0]))
        expandAll()
        wait(100)
        compare(ioProbe.reviewShot(page, "io_monitor_page"), "")
    }

    // "Manual": a Technician switches manual mode at the PLC; a User with manual mode
    // off gets the log-on screen and writes nothing.
    function test_9_manualEntry() {
        showPage()
        setPlc("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel", false)
        var key = child(child(page, "menuBar"), "softKey2")
        setUser(UserLevel.User)
        ioProbe.clearWrites()
        mouseClick(key)
        compare(homeRoot.calls, ["showLogonScreen"])
        wait(100)
        compare(ioProbe.writeCount(), 0)

        setUser(UserLevel.Technician)
        mouseClick(key)
        compare(ioProbe.simValue("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel"), true)
        compare(inputOutputReaderData["manual"], true)
        compare(key.active, true)
        // Switching off is allowed below Technician.
        setUser(UserLevel.User)
        mouseClick(key)
        compare(ioProbe.simValue("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel"), false)
        compare(key.active, false)

        mouseClick(child(child(page, "menuBar"), "homeKey"))
        compare(page.visible, false)
        compare(homeRoot.calls, ["showLogonScreen", "showHomeScreen"])
    }

    // ---- the simulation panel ------------------------------------------------------

    function test_drawer_1_buttons() {
        page.visible = false
        drawer.visible = true
        setPlc("V_Simulation.dwCMD_VonVisu", 0)
        ioProbe.clearWrites()
        var start = child(drawer, "startButton")
        mousePress(start)
        mouseRelease(start)
        tryVerify(function() { return ioProbe.writes("V_Simulation.dwCMD_VonVisu").length === 2 })
        compare(ioProbe.writes("V_Simulation.dwCMD_VonVisu"), [2, 0])

        ioProbe.clearWrites()
        var notaus = child(drawer, "notausButton")
        mouseClick(notaus)
        compare(notaus.opacity, 0.4)
        mouseClick(notaus)
        compare(notaus.opacity, 1)
        compare(ioProbe.writes("V_Simulation.dwCMD_VonVisu"), [8, 0])

        setPlc("V_Simulation.dwCMD_VonVisu", 16)
        var workpiece = child(drawer, "workpieceButton")
        tryCompare(workpiece, "opacity", 0.4)
        ioProbe.clearWrites()
        mouseClick(workpiece)
        tryCompare(workpiece, "opacity", 1)
        mouseClick(workpiece)
        tryCompare(workpiece, "opacity", 0.4)
        compare(ioProbe.writes("V_Simulation.dwCMD_VonVisu"), [0, 16])
        setPlc("V_Simulation.dwCMD_VonVisu", 0)
    }

    function test_drawer_2_lamps() {
        drawer.visible = true
        var lamp = child(drawer, "lamp")
        setPlc("V_Simulation.dwStatus_VonPLC", 0)
        tryVerify(function() { return String(lamp.color) === "#008000" })
        setPlc("V_Simulation.dwStatus_VonPLC", 2)
        tryVerify(function() { return String(lamp.color) === "#ff0000" })
        compare(child(drawer, "resetButton").icon, "qrc:/icons/iconResetButton.png")
        setPlc("V_Simulation.dwStatus_VonPLC", 1)
        tryCompare(child(drawer, "resetButton"), "icon", "qrc:/icons/iconResetButtonWhite.png")
        compare(String(lamp.color), "#008000")
        compare(ioProbe.reviewShot(drawer, "internal_simulation_drawer"), "")
    }

    function test_drawer_3_pages() {
        drawer.visible = true
        homeScreenControlData.qtChartAvailable = undefined
        compare(child(drawer, "signalChartButton").visible, false)
        homeScreenControlData.qtChartAvailable = true
        compare(child(drawer, "signalChartButton").visible, true)
        mouseClick(child(drawer, "signalChartButton"))
        mouseClick(child(drawer, "plcVariableEditorButton"))
        compare(homeRoot.calls, ["showSignalChartScreen", "showPlcVariableEditorScreen"])
        homeScreenControlData.qtChartAvailable = false
        compare(child(drawer, "signalChartButton").visible, false)
        // The side button moves the panel between its two places.
        var x = drawer.x
        mouseClick(child(drawer, "sideButton"))
        verify(drawer.x !== x)
        mouseClick(child(drawer, "sideButton"))
        compare(drawer.x, x)
    }
}
