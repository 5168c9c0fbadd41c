import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Service"

// The PLC variable editor page against the real editor and the PLC simulator.
TestCase {
    id: testCase
    name: "PlcVariableEditorPage"
    when: windowShown
    width: 1280
    height: 800

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        PlcVariableEditor {
            id: page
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
    function listChild(list, name) {
        return child(list.contentItem, name)
    }

    function test_1_selectAndWrite() {
        page.visible = true
        tryCompare(page, "rows", page.rows)
        tryVerify(function() { return page.rows.length === 2 })
        compare(page.files, ["Set.plcVarSet"])
        compare(page.rows[0]["Value"], 6)
        var rowList = child(page, "rowList")
        var nameField = child(page, "nameField")
        var maskField = child(page, "maskField")
        var valueField = child(page, "valueField")
        // The three fields fill with the selected row: one with a mask, one without.
        var row0 = listChild(rowList, "row0")
        verify(row0)
        mouseClick(row0)
        compare(page.selectedRow, 0)
        tryCompare(nameField, "text", "Word one")
        compare(maskField.text, "4")
        compare(valueField.text, "6")
        var row1 = listChild(rowList, "row1")
        verify(row1)
        mouseClick(row1)
        compare(page.selectedRow, 1)
        tryCompare(nameField, "text", "Word two")
        compare(maskField.text, "")
        compare(valueField.text, "3")
        // Mask 4 on the value 6: the box is ticked; a click clears the bit.
        var stateBox = listChild(rowList, "stateBox0")
        verify(stateBox && stateBox.visible && stateBox.checked)
        verify(!listChild(rowList, "stateBox1").visible)

        editorProbe.clearWrites()
        // The page lives in a window of its own: the entry is put in and committed.
        valueField.text = "42"
        valueField.accepted()
        compare(editorProbe.writes("dwWord2"), [42])
        tryVerify(function() { return page.rows[1]["Value"] === 42 })
        compare(editorProbe.simValue("dwWord2"), 42)

        // The rows were refilled meanwhile: the box is a new one.
        stateBox = listChild(rowList, "stateBox0")
        verify(stateBox && stateBox.checked)
        mouseClick(stateBox)
        compare(editorProbe.writes("dwWord1"), [2])
        tryVerify(function() { return page.rows[0]["State"] === 0 })
    }

    // Below Technician the state boxes and the value field are disabled: a touch on a
    // box writes nothing.
    function test_1b_writesForTechnicianOnly() {
        var rowList = child(page, "rowList")
        var stateBox = listChild(rowList, "stateBox0")
        verify(stateBox && stateBox.enabled)
        editorProbe.setLevel(300)
        verify(!stateBox.enabled)
        verify(!child(page, "valueField").enabled)
        verify(child(page, "nameField").enabled)
        editorProbe.clearWrites()
        var before = stateBox.checked
        mouseClick(stateBox)
        wait(100)
        compare(editorProbe.writes("dwWord1"), [])
        compare(stateBox.checked, before)
        editorProbe.setLevel(400)
        verify(stateBox.enabled)
    }

    function test_2_reviewScreenshot() {
        compare(editorProbe.reviewShot(page, "plc_variable_editor_page"), "")
        page.visible = false
        compare(page.rows.length, 0)
    }
}
