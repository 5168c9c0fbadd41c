import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Protocol"

// The protocol page against a recording fake backend and real property maps.
TestCase {
    id: testCase
    name: "ProtocolPage"
    when: windowShown
    width: 1280
    height: 800

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        Protocol {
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
    function calls() { return protocolScreenBackend.calls }
    function lastCall() { var c = calls(); return c.length ? c[c.length - 1] : "" }

    function init() {
        page.visible = false
        pageMaps.reset()
        protocolScreenBackend.setRows(0)
        page.visible = true
        protocolScreenBackend.clearCalls()
    }

    function test_visibilityReachesTheBackend() {
        page.visible = false
        compare(calls(), ["onVisibleChanged(false)"])
        protocolScreenBackend.setRows(4)
        page.visible = true
        compare(calls()[1], "onVisibleChanged(true)")
        verify(calls().indexOf("getListViewProtocolData") > 1)
        compare(child(page, "m_listViewProtocol").rowCount, 4)
    }

    function test_softKeysFollowTheirKeys() {
        var bar = child(page, "menuBar")
        // Unset keys: every key disabled, keys 3 and 5 shown.
        compare(bar.disabledState.slice(0, 5), [true, true, true, true, true])
        compare(bar.iconSources[2] !== "", true)
        compare(bar.iconSources[4] !== "", true)

        var names = ["softKey1OnClick", "softKeyReloadOnClick", "softKey3OnClick", "softKey4OnClick", "softKey5OnClick"]
        for (var k = 1; k <= 5; ++k)
            protocolScreenControlData["SoftKey" + k + ".Enabled"] = true
        compare(bar.disabledState.slice(0, 5), [false, false, false, false, false])
        for (var i = 0; i < 5; ++i) {
            protocolScreenBackend.clearCalls()
            mouseClick(child(bar, "softKey" + i))
            compare(calls(), [names[i]])
        }

        // A disabled key calls nothing.
        protocolScreenControlData["SoftKey4.Enabled"] = false
        compare(bar.disabledState.slice(0, 5), [false, false, false, true, false])
        protocolScreenBackend.clearCalls()
        mouseClick(child(bar, "softKey3"))
        compare(calls(), [])

        // Keys 3 and 5 hidden by their keys.
        protocolScreenControlData["SoftKey3.Visible"] = false
        protocolScreenControlData["SoftKey5.Visible"] = false
        compare(bar.iconSources[2], "")
        compare(bar.iconSources[4], "")
        mouseClick(child(bar, "softKey2"))
        mouseClick(child(bar, "softKey4"))
        compare(calls(), [])
        protocolScreenControlData["SoftKey3.Visible"] = true
        verify(bar.iconSources[2] !== "")
    }

    function test_tableRefetches() {
        var table = child(page, "m_listViewProtocol")
        protocolScreenBackend.setRows(28)
        protocolScreenBackend.announceRows()
        compare(table.rowCount, 28)
        compare(lastCall(), "getListViewProtocolData")
        compare(table.getColumn(0).role, "bezeichnung")
        compare(table.getColumn(1).role, "bezeichnung2")
        compare(table.getColumn(2).role, "anzeigeGesamt")
        compare(table.getColumn(3).role, "anzeigeAuftrag")
        compare(table.getColumn(4).role, "unit")
        protocolScreenBackend.setRows(3)
        protocolScreenBackend.announceRows()
        compare(table.rowCount, 3)
        compare(String(table.evenColor), "#f0ffff")
        protocolScreenControlData["m_listViewProtocol.BackColorItemEven"] = "orange"
        protocolScreenControlData["m_listViewProtocol.BackColorItemOdd"] = "orange"
        compare(String(table.evenColor), "#ffa500")
        compare(String(table.oddColor), "#ffa500")
    }

    function test_userChoice() {
        var combo = child(page, "m_cbUser")
        var label = child(page, "m_labelEditUser")
        verify(!combo.visible)
        verify(!label.visible)
        protocolScreenControlData["m_cbUser.Visible"] = true
        protocolScreenControlData["m_labelEditUser.Visible"] = true
        verify(combo.visible)
        verify(label.visible)

        protocolScreenControlData["m_cbUser.List"] = ["Anna", "Bert", "Gesamt"]
        protocolScreenControlData["m_cbUser.Enabled"] = true
        protocolScreenControlData["m_cbUser.SelectedIndex"] = 0
        protocolScreenControlData["m_cbUser.SelectedText"] = "Anna"
        protocolScreenBackend.announceUserList()
        compare(combo.dataList, ["Anna", "Bert", "Gesamt"])
        compare(combo.currentIndex, 0)
        verify(combo.enabled)
        // Taking over the backend's list is no choice.
        compare(calls(), [])

        mouseClick(combo)
        verify(combo.expanded)
        waitForRendering(combo)
        var list = child(combo, "dropDown")
        mouseClick(list, list.width / 2, combo.headerHeight * 1.5)
        compare(combo.currentIndex, 1)
        compare(protocolScreenControlData["m_cbUser.SelectedText"], "Bert")
        compare(calls(), ["m_cbUser_SelectedIndexChanged(Bert)"])

        protocolScreenControlData["m_cbUser.Enabled"] = false
        protocolScreenBackend.announceUserList()
        verify(!combo.enabled)
    }

    function test_rowSelectionAndResetEntry() {
        var table = child(page, "m_listViewProtocol")
        var reset = child(page, "resetEntry")
        protocolScreenBackend.setRows(28)
        protocolScreenBackend.announceRows()
        protocolScreenBackend.clearCalls()
        table.currentRow = 26
        compare(calls(), ["checkCurrentIndex(26)"])
        // New rows keep the current row and check it again.
        protocolScreenBackend.clearCalls()
        protocolScreenBackend.announceRows()
        compare(calls(), ["getListViewProtocolData", "checkCurrentIndex(26)"])
        compare(table.currentRow, 26)
        verify(!reset.visible)
        protocolScreenControlData["ResetEntryVisible"] = true
        verify(reset.visible)
        protocolScreenBackend.clearCalls()
        mouseClick(reset)
        compare(calls(), ["resetEntryClicked(26)"])
        protocolScreenControlData["ResetEntryVisible"] = false
        verify(!reset.visible)
    }

    // The home page books the hours of a user change; the page, made later or not at
    // all, must not book them a second time.
    function test_userChangeIsNotBookedByThePage() {
        backendData["User.UserChange"] = 1
        backendData["User.UserChange"] = 2
        compare(calls(), [])
    }

    function test_labelsAndStatus() {
        var names = ["m_lblUserText", "m_lblUser", "m_lblUserDetail"]
        // Visible while their keys are unset.
        for (var i = 0; i < names.length; ++i) {
            verify(!pageMaps.hasControlValue(names[i] + ".Visible"))
            verify(child(page, names[i]).visible, names[i])
        }
        protocolScreenControlData["m_lblUser.Visible"] = false
        verify(!child(page, "m_lblUser").visible)
        verify(child(page, "m_lblUserDetail").visible)

        protocolScreenControlData["m_lblUser.Text"] = "Anna"
        protocolScreenControlData["m_lblUserDetail.Text"] = "Anna Example"
        protocolScreenControlData["m_lblUserDetail.BackColor"] = "orange"
        compare(child(page, "m_lblUserValue").text, "Anna")
        compare(child(page, "m_lblUserDetailValue").text, "Anna Example")
        compare(String(child(page, "m_lblUserDetail").color), "#ffa500")
        compare(String(child(page, "m_lblUser").color), "#dcdcdc")

        protocolScreenControlData["lbStatus.Text"] = "AuftragGeloescht: User: Anna"
        protocolScreenControlData["lbStatus.BackColor"] = "green"
        protocolScreenControlData["lbStatus.ForeColor"] = "white"
        compare(child(page, "lbStatusText").text, "AuftragGeloescht: User: Anna")
        compare(String(child(page, "lbStatus").color), "#008000")
        compare(String(child(page, "lbStatusText").color), "#ffffff")
    }

    function test_workpieceLength() {
        plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag013_KF.diWerkstuecklaenge"] = 2450
        compare(String(child(page, "workpieceLength").value), "2450")
        compare(calls(), [])
    }
}
