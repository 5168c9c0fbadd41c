import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Service"

// The service parameter page against a fake backend that records its calls.
TestCase {
    id: testCase
    name: "ServiceParameterPage"
    when: windowShown
    width: 1280
    height: 800

    // The application backend: language trigger and PLC writes.
    QtObject {
        id: backend
        property string languageChangeTrigger: ""
        property var calls: []
        function setData(name, value) { calls = calls.concat([["setData", name, value]]) }
        function setBitData(name, bit, value) { calls = calls.concat([["setBitData", name, bit, value]]) }
    }

    // The home page.
    QtObject {
        id: homeRoot
        property int currentDisplaySize: 10
        property int homeShown: 0
        function showHomeScreen() { homeShown++ }
    }

    QtObject {
        id: row
        property int colID: 0
        property string colFile: "Par01"
        property int colValue: 10
        property int colState: 0
        property string colDescr: "Feed"
    }

    // The service parameter backend: records every call; pending edits make the
    // save question return true.
    QtObject {
        id: serviceParameterScreenBackend
        signal dataChanged()
        property var calls: []
        property bool pending: false
        property var rows: [row, row, row, row, row]
        function record(name, args) { calls = calls.concat([[name].concat(args || [])]) }
        function names() { return calls.map(function(c) { return c[0] }) }
        function warningSaveBevorCloseWindow() { record("warningSaveBevorCloseWindow"); return pending }
        function getServiceParameterListViewData() { record("getServiceParameterListViewData"); return rows }
        function getServiceParameterLogStatusViewData() { record("getServiceParameterLogStatusViewData"); return [] }
        function createCompareParameterFile_Click() { record("createCompareParameterFile_Click") }
        function m_cbParamFile_SelectedIndexChanged(index) { record("m_cbParamFile_SelectedIndexChanged", [index]) }
        function m_ibReload_Click() {
            record("m_ibReload_Click")
            serviceParameterScreenBackendControlData["m_cbParamFile.List"] = ["Par00", "Par01", "Par02"]
            serviceParameterScreenBackendControlData["m_cbParamFile.Enabled"] = true
            serviceParameterScreenBackendControlData["m_cbParamFile.SelectedIndex"] = 0
        }
        function m_iWerkeinstellungen_click() { record("m_iWerkeinstellungen_click") }
        function m_listMachineParams_SelectedIndexChanged(index) { record("m_listMachineParams_SelectedIndexChanged", [index]) }
        function m_varinDescription_Change() { record("m_varinDescription_Change") }
        function m_varinID_Change(value) { record("m_varinID_Change", [value]) }
        function m_varinState_Change() { record("m_varinState_Change") }
        function m_varinValue_Change() { record("m_varinValue_Change") }
        function setHomeScreenRequested(show) { record("setHomeScreenRequested", [show]) }
        function softKey0OnClick() { record("softKey0OnClick") }
        function softKey1OnClick() { record("softKey1OnClick") }
        function showList() { serviceParameterScreenBackendControlData["m_listStatus.Visible"] = true }
        function softKey2OnClick() { record("softKey2OnClick"); showList() }
        function softKey3OnClick() { record("softKey3OnClick"); showList() }
        function softKey4OnClick() { record("softKey4OnClick"); showList() }
    }

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        ServiceParameter {
            id: page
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

    function init() {
        page.visible = false
        pageMaps.reset()
        homeRoot.currentDisplaySize = 10
        homeRoot.homeShown = 0
        serviceParameterScreenBackend.pending = false
        page.visible = true
        serviceParameterScreenBackend.calls = []
        backend.calls = []
    }

    function test_reloadReselectsFileAndRow() {
        var combo = child(page, "m_cbParamFile")
        var table = child(page, "m_listMachineParams")
        combo.currentIndex = 2
        table.currentRow = 3
        compare(serviceParameterScreenBackendControlData["m_listMachineParams.SelectedIndex"], 3)
        for (var round = 0; round < 2; ++round) {
            serviceParameterScreenBackend.calls = []
            table.currentRow = 1
            serviceParameterScreenBackendControlData["m_listMachineParams.SelectedIndex"] = 3
            mouseClick(child(page, "m_ibReload"))
            // The backend's reload chose file 0; the page goes back to file 2 and row 3.
            compare(combo.currentIndex, 2)
            compare(serviceParameterScreenBackendControlData["m_cbParamFile.SelectedIndex"], 2)
            var calls = serviceParameterScreenBackend.calls
            verify(calls.some(function(c) { return c[0] === "m_cbParamFile_SelectedIndexChanged" && c[1] === 2 }),
                   JSON.stringify(calls))
            compare(table.currentRow, 3)
        }
    }

    function test_dropDownAsksAndCollapsesWithPendingEdits() {
        var combo = child(page, "m_cbParamFile")
        serviceParameterScreenBackend.pending = true
        combo.expandDropDown()
        compare(combo.expanded, false)
        compare(serviceParameterScreenBackend.names().indexOf("warningSaveBevorCloseWindow") >= 0, true)
        serviceParameterScreenBackend.pending = false
        combo.expandDropDown()
        compare(combo.expanded, true)
        verify(combo.z > child(page, "m_listMachineParams").z)
        combo.collapseDropDown()
        compare(combo.z, child(page, "m_listMachineParams").z)
    }

    function test_softKeyMarks() {
        var bar = child(page, "menuBar")
        var list = child(page, "m_listStatusRec")
        bar.iconClicked(3)
        verify(list.visible)
        compare(bar.activeState.slice(2, 5), [false, true, false])
        compare(serviceParameterScreenBackend.names().filter(function(n) { return n === "softKey3OnClick" }).length, 1)
        bar.iconClicked(3)
        verify(!list.visible)
        compare(bar.activeState.slice(2, 5), [false, false, false])

        bar.iconClicked(3)
        bar.iconClicked(2)
        verify(list.visible)
        compare(bar.activeState.slice(2, 5), [true, false, false])
        compare(serviceParameterScreenBackend.names().indexOf("softKey2OnClick") >= 0, true)
    }

    function test_logPlcWritesBit18() {
        var box = child(page, "checkBox2")
        mouseClick(box)
        compare(backend.calls, [["setBitData", "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu", 18, true]])
        plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"] = 0x40000
        compare(box.checked, true)
        plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"] = 0x80000
        compare(box.checked, false)
    }

    function test_homeKey() {
        var bar = child(page, "menuBar")
        serviceParameterScreenBackend.pending = true
        bar.homeIconClicked()
        compare(serviceParameterScreenBackend.calls.slice(-1)[0], ["setHomeScreenRequested", true])
        verify(page.visible)
        compare(homeRoot.homeShown, 0)
        serviceParameterScreenBackend.pending = false
        bar.homeIconClicked()
        verify(!page.visible)
        compare(homeRoot.homeShown, 1)
    }

    function test_softKeyPlacesAndStates() {
        var bar = child(page, "menuBar")
        compare(bar.iconSources.length, 6)
        compare(bar.iconSources, ["SaveSD", "Start", "ParamFaktUser", "ParamInstall", "ParamCont", ""])
        compare(bar.iconTexts.slice(0, 5), ["Save", "Apply", "Compare Werk", "Compare Install", "Compare AxisController"])
        // Absent keys count as enabled.
        compare(bar.disabledState, [false, false, false, false, false, false])
        serviceParameterScreenBackendControlData["SoftKey0.Enabled"] = false
        compare(bar.disabledState.slice(0, 2), [true, false])
        serviceParameterScreenBackendControlData["SoftKey1.Enabled"] = false
        serviceParameterScreenBackendControlData["SoftKey0.Enabled"] = true
        compare(bar.disabledState.slice(0, 2), [false, true])
        homeRoot.currentDisplaySize = 21
        compare(bar.iconSources.length, 9)
        compare(bar.iconTexts.length, 9)
        compare(bar.disabledState.length, 9)
        compare(bar.activeState.length, 9)
    }

    function test_factoryButtonVisibility() {
        var button = child(page, "m_iWerkeinstellungen")
        verify(button.visible)
        machineConfigScreenBackendControlData["m_iWerkeinstellungen.Visible"] = false
        verify(!button.visible)
        machineConfigScreenBackendControlData["m_iWerkeinstellungen.Visible"] = true
        verify(button.visible)
        mouseClick(button)
        compare(serviceParameterScreenBackend.names().slice(-1)[0], "m_iWerkeinstellungen_click")
    }

    function test_dataChangedRefetchesTable() {
        var table = child(page, "m_listMachineParams")
        serviceParameterScreenBackendControlData["m_listMachineParams.SelectedIndex"] = 2
        serviceParameterScreenBackend.dataChanged()
        compare(serviceParameterScreenBackend.names().indexOf("getServiceParameterListViewData") >= 0, true)
        compare(table.currentRow, 2)
    }

    function test_editsReachTheBackend() {
        var value = child(page, "m_VarinValue")
        var state = child(page, "m_VarinState")
        value.commit("42")
        compare(serviceParameterScreenBackendControlData["m_varinValue.newValue"], 42)
        compare(value.oldValue, 42)
        state.commit("2")
        compare(serviceParameterScreenBackendControlData["m_VarinState.newValue"], 2)
        child(page, "m_VarinDescription").commit("Feed 2")
        compare(backend.calls.slice(-1)[0], ["setData", "Parameter.Description", "Feed 2"])
        var names = serviceParameterScreenBackend.names()
        verify(names.indexOf("m_varinValue_Change") >= 0 && names.indexOf("m_varinState_Change") >= 0
               && names.indexOf("m_varinDescription_Change") >= 0)
    }
}
