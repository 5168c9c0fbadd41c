import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1

TestCase {
    id: testCase
    name: "ProgramsPage"
    when: windowShown
    width: 800
    height: 600

    Window {
        id: window
        width: 800
        height: 600
        visible: true
    }

    // Records the calls the pages make.
    QtObject {
        id: backend
        property var calls: []
        property var list: []
        signal programDataChanged()
        function record(name, args) { calls = calls.concat([name + "(" + args.join(", ") + ")"]) }
        function getProgramList() { return list }
        function m_listPrograms_SelectedIndexChanged(row) { record("select", [row]) }
        function moveProgramList(direction, row) { record("move", [direction, row]); return true }
        function showDeleteProgramDialog() { record("askDelete", []) }
        function showProgramSaveDialog() { record("askSave", []) }
        function onDeleteConfirmed() { record("deleteConfirmed", []) }
    }
    QtObject {
        id: setupBackend
        property int confirmations: 0
        function onDeleteConfirmed() { confirmations++ }
    }

    function entry(number, text) {
        return { "number": number, "description": text, "description2": "" }
    }

    function makePanel() {
        testControlData["m_listPrograms.SelectedIndex"] = 0
        testControlData["IgnoreModelIndexChange"] = false
        testControlData["optionenProgramm.Visible"] = true
        backend.list = [entry(1, "one"), entry(2, "two"), entry(3, "three")]
        var component = Qt.createComponent("qrc:/Forms/Pages/Home/Programs.qml")
        compare(component.status, Component.Ready, component.errorString())
        var panel = component.createObject(window.contentItem,
                                           { "backend": backend, "controlData": testControlData, "userLevel": 200 })
        verify(panel !== null)
        backend.calls = []
        return panel
    }

    function test_rowSelection() {
        var panel = makePanel()
        compare(panel.programs.length, 3)
        var row = findChild(panel, "programRow2")
        verify(row !== null)
        mouseClick(row)
        compare(backend.calls, ["select(2)"])
        compare(testControlData["m_listPrograms.SelectedIndex"], 2)

        // The backend rebuilding its list moves the row without a report.
        testControlData["IgnoreModelIndexChange"] = true
        testControlData["m_listPrograms.SelectedIndex"] = 0
        testControlData["IgnoreModelIndexChange"] = false
        compare(backend.calls, ["select(2)"])
        compare(panel.currentRow, 0)
        panel.destroy()
    }

    function test_keys() {
        var panel = makePanel()
        testControlData["m_listPrograms.SelectedIndex"] = 1
        backend.calls = []
        mouseClick(findChild(panel, "rowuprec"))
        compare(backend.calls, ["move(up, 1)"])
        compare(panel.currentRow, 0)
        mouseClick(findChild(panel, "rowdownrec"))
        compare(backend.calls, ["move(up, 1)", "move(down, 0)"])
        mouseClick(findChild(panel, "deleterec"))
        mouseClick(findChild(panel, "m_saveIcon"))
        compare(backend.calls, ["move(up, 1)", "move(down, 0)", "askDelete()", "askSave()"])

        // A key is offered only while both of its keys allow it, and only from level 200.
        testControlData["m_ProgramsupRec.Enabled"] = false
        verify(!findChild(panel, "rowuprec").enabled)
        verify(findChild(panel, "rowdownrec").enabled)
        testControlData["m_ProgramsupRec.Enabled"] = true
        testControlData["rowuprec.Enabled"] = false
        verify(!findChild(panel, "rowuprec").enabled)
        testControlData["rowuprec.Enabled"] = true
        panel.userLevel = 199
        verify(!findChild(panel, "deleterec").enabled)
        verify(!findChild(panel, "rowdownrec").enabled)
        panel.destroy()
    }

    function test_deleteDialog() {
        var component = Qt.createComponent("qrc:/Forms/Dialogs/Program/AskDeleteProgram.qml")
        compare(component.status, Component.Ready, component.errorString())
        var dialog = component.createObject(window.contentItem, { "homeBackend": backend, "setupBackend": setupBackend })
        backend.calls = []
        dialog.show()
        mouseClick(findChild(dialog, "askDeleteCancel"))
        verify(!dialog.visible)
        dialog.show()
        mouseClick(findChild(dialog, "askDeleteExit"))
        verify(!dialog.visible)
        compare(backend.calls, [])
        compare(setupBackend.confirmations, 0)
        dialog.show()
        mouseClick(findChild(dialog, "askDeleteConfirm"))
        compare(backend.calls, ["deleteConfirmed()"])
        compare(setupBackend.confirmations, 1)
        verify(!dialog.visible)
        dialog.destroy()
    }
}
