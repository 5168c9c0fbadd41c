import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Service"
import "qrc:/StyleSheet/"

// The maintenance page against a fake backend that records its calls.
TestCase {
    id: testCase
    name: "MaintenancePage"
    when: windowShown
    width: 1280
    height: 800

    QtObject {
        id: homeRoot
        property int homeShown: 0
        function showHomeScreen() { homeShown++ }
    }

    Component {
        id: rowComponent
        QtObject {
            property int column0: 0
            property string column1: ""
            property double column2: 0
            property double column3: 0
        }
    }
    Component {
        id: helpComponent
        QtObject { property string header: "" }
    }

    // The page backend: records every call; the row lists are set by the tests.
    QtObject {
        id: maintainenceScreenBackend
        signal refreshListView()
        property var calls: []
        property var rows: []
        property var helpRows: []
        function record(name, args) { calls = calls.concat([[name].concat(args || [])]) }
        function names() { return calls.map(function(c) { return c[0] }) }
        function getMaintainenceListViewData() { record("getMaintainenceListViewData"); return rows }
        function getMaintainenceHelpListViewData() { record("getMaintainenceHelpListViewData"); return helpRows }
        function m_WartungActivated() { record("m_WartungActivated") }
        function m_listStatus_SelectedIndexChanged(i) { record("m_listStatus_SelectedIndexChanged", [i]) }
        function m_imageControl_MouseDown(x, y, w, h, rows) { record("m_imageControl_MouseDown", [x, y, w, h, rows]) }
        function softKey0OnClick() { record("softKey0OnClick") }
        function softKey1OnClick() { record("softKey1OnClick") }
        function softKey2OnClick() { record("softKey2OnClick") }
        function softKey4OnClick() { record("softKey4OnClick") }
        function softKey5OnClick() { record("softKey5OnClick") }
    }

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        Maintenance {
            id: page
        }
    }

    function child(item, name) {
        return findChild(item, name)
    }
    function makeRows(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(rowComponent.createObject(testCase, { "column0": i + 1, "column1": "Task " + (i + 1),
                                                              "column2": 50 + i, "column3": 0 }))
        return list
    }
    function showPage() {
        page.visible = true
        waitForRendering(page)
    }

    function init() {
        Style.screenSize = 10
        pageMaps.reset()
        maintainenceScreenBackend.rows = makeRows(3)
        maintainenceScreenBackend.helpRows = [helpComponent.createObject(testCase, { "header": "Open the cover" })]
        maintainenceScreenControlData["m_listStatus.SelectedIndex"] = 0
        page.visible = false
        maintainenceScreenBackend.calls = []
    }

    function test_gaugeColours_data() {
        return [
            { tag: "10", value: 10, colour: "red" },
            { tag: "10.5", value: 10.5, colour: "orange" },
            { tag: "20", value: 20, colour: "orange" },
            { tag: "20.5", value: 20.5, colour: "green" }
        ]
    }
    function test_gaugeColours(data) {
        showPage()
        maintainenceScreenControlData["m_barZeit.VWItem.Value"] = data.value
        maintainenceScreenControlData["m_barLaufmeter.VWItem.Value"] = data.value
        page.reloadModels()
        verify(Qt.colorEqual(child(page, "m_barZeit").barColor, data.colour))
        verify(Qt.colorEqual(child(page, "m_barLaufmeter").barColor, data.colour))
        compare(child(page, "m_barZeit").value, data.value)
    }

    function test_undefinedKeys() {
        showPage()
        compare(child(page, "lbStatus3Text").text, "")
        compare(child(page, "lbStatus7Text").text, "")
        verify(Qt.colorEqual(child(page, "lbStatus3").color, page.color))
        compare(child(page, "m_barZeit").minimumValue, -20)
        compare(child(page, "m_barLaufmeter").minimumValue, -20)
        compare(child(page, "m_barZeit").visible, true)
        compare(child(page, "m_barZeit").value, 0)
        compare(child(page, "m_imageControl").source.toString(), "")
        for (var name of ["pfeilOben", "pfeilUnten", "pfeilRechts", "pfeilLinks"])
            compare(child(page, name).visible, false)

        maintainenceScreenControlData["lbStatus3.Text"] = "100%= 1000[h]Service in: 820[h]"
        maintainenceScreenControlData["lbStatus3.BackColor"] = "orange"
        maintainenceScreenControlData["m_barZeit.Visible"] = false
        maintainenceScreenControlData["m_imageControl.source"] = pageMaps.picture
        page.reloadModels()
        compare(child(page, "lbStatus3Text").text, "100%= 1000[h]Service in: 820[h]")
        verify(Qt.colorEqual(child(page, "lbStatus3").color, "orange"))
        compare(child(page, "m_barZeit").visible, false)
        compare(child(page, "m_imageControl").source.toString(), "file://" + pageMaps.picture)
        tryCompare(child(page, "m_imageControl"), "status", Image.Ready)
    }

    function test_picturePresses_data() {
        return [
            { tag: "left quarter", fx: 0.02, fy: 0.5 },
            { tag: "right quarter", fx: 0.98, fy: 0.5 },
            { tag: "upper middle", fx: 0.5, fy: 0.05 },
            { tag: "lower middle", fx: 0.5, fy: 0.95 }
        ]
    }
    function test_picturePresses(data) {
        showPage()
        var area = child(page, "m_imageControlArea")
        var image = child(page, "m_imageControl")
        var x = Math.round(area.width * data.fx)
        var y = Math.round(area.height * data.fy)
        maintainenceScreenBackend.calls = []
        mouseClick(area, x, y)
        var presses = maintainenceScreenBackend.calls.filter(function(c) { return c[0] === "m_imageControl_MouseDown" })
        compare(presses.length, 1)
        compare(presses[0].slice(1), [x, y, Math.round(image.width), Math.round(image.height), 3])
        // The click reloads the models.
        verify(maintainenceScreenBackend.names().lastIndexOf("getMaintainenceListViewData")
               > maintainenceScreenBackend.names().indexOf("m_imageControl_MouseDown"))
    }

    // An arrow passes its press as a point of the picture.
    function test_arrowPress() {
        showPage()
        maintainenceScreenControlData["pfeilRechts.visible"] = true
        maintainenceScreenControlData["pfeilOben.visible"] = true
        page.reloadModels()
        var arrow = child(page, "pfeilRechts")
        compare(arrow.visible, true)
        compare(child(page, "pfeilOben").visible, true)
        compare(child(page, "pfeilLinks").visible, false)
        maintainenceScreenBackend.calls = []
        mouseClick(arrow)
        var press = maintainenceScreenBackend.calls.filter(function(c) { return c[0] === "m_imageControl_MouseDown" })[0]
        var image = child(page, "m_imageControl")
        verify(press[1] > image.width * 3 / 4)
        compare(press[3], Math.round(image.width))
        maintainenceScreenControlData["pfeilRechts.visible"] = false
        compare(arrow.visible, false)
    }

    function test_reloadGuard() {
        showPage()
        var table = child(page, "m_listStatus")
        compare(table.currentRow, 0)
        maintainenceScreenBackend.calls = []
        maintainenceScreenControlData["m_listStatus.SelectedIndex"] = 2
        page.reloadModels()
        compare(table.currentRow, 2)
        compare(maintainenceScreenBackend.names().indexOf("m_listStatus_SelectedIndexChanged"), -1)
        // The operator's change of the row is handed on.
        table.currentRow = 1
        compare(maintainenceScreenControlData["m_listStatus.SelectedIndex"], 1)
        compare(maintainenceScreenBackend.calls.filter(function(c) { return c[0] === "m_listStatus_SelectedIndexChanged" }),
                [["m_listStatus_SelectedIndexChanged", 1]])
        compare(maintainenceScreenBackend.names()[maintainenceScreenBackend.calls.length - 1],
                "getMaintainenceHelpListViewData")
    }

    function test_keys() {
        showPage()
        var bar = child(page, "menuBar")
        compare(bar.iconSources, ["Utilities", "Utilities", "Utilities", "", "AuftragDel", ""])
        compare(bar.iconTexts, ["Daily", "Week", "Hours", "", "Reset -> 0", ""])
        maintainenceScreenBackend.calls = []
        mouseClick(child(bar, "softKey0"))
        var names = maintainenceScreenBackend.names()
        compare(names.slice(0, 3), ["softKey0OnClick", "m_listStatus_SelectedIndexChanged", "getMaintainenceListViewData"])
        compare(maintainenceScreenBackend.calls[1], ["m_listStatus_SelectedIndexChanged", 0])
        maintainenceScreenBackend.calls = []
        mouseClick(child(bar, "softKey1"))
        compare(maintainenceScreenBackend.names().slice(0, 3),
                ["softKey1OnClick", "m_listStatus_SelectedIndexChanged", "getMaintainenceListViewData"])
        maintainenceScreenBackend.calls = []
        mouseClick(child(bar, "softKey2"))
        compare(maintainenceScreenBackend.names().slice(0, 2), ["softKey2OnClick", "getMaintainenceListViewData"])
        maintainenceScreenBackend.calls = []
        mouseClick(child(bar, "softKey4"))
        compare(maintainenceScreenBackend.names().slice(0, 2), ["softKey4OnClick", "getMaintainenceListViewData"])
        maintainenceScreenBackend.calls = []
        mouseClick(child(bar, "softKey3"))
        mouseClick(child(bar, "softKey5"))
        compare(maintainenceScreenBackend.calls, [])

        var shown = homeRoot.homeShown
        mouseClick(child(bar, "homeKey"))
        compare(homeRoot.homeShown, shown + 1)
        compare(page.visible, false)
    }

    function test_nineKeysAt21() {
        Style.screenSize = 21
        showPage()
        var bar = child(page, "menuBar")
        compare(bar.iconSources.length, 9)
        compare(bar.iconTexts.length, 9)
    }

    function test_visibility() {
        showPage()
        compare(maintainenceScreenBackend.names().slice(0, 2), ["m_WartungActivated", "getMaintainenceListViewData"])
        compare(child(page, "m_listStatus").rowCount, 3)
        compare(child(page, "m_listviewHelp").count, 1)
        page.visible = false
        compare(child(page, "m_listStatus").rowCount, 0)
        compare(child(page, "m_listviewHelp").count, 0)
    }

    function test_refreshListView() {
        showPage()
        maintainenceScreenBackend.calls = []
        maintainenceScreenBackend.rows = makeRows(5)
        maintainenceScreenBackend.helpRows = []
        maintainenceScreenBackend.refreshListView()
        compare(maintainenceScreenBackend.names().slice(0, 2),
                ["getMaintainenceListViewData", "getMaintainenceHelpListViewData"])
        compare(child(page, "m_listStatus").rowCount, 5)
        compare(child(page, "m_listviewHelp").count, 0)
    }
}
