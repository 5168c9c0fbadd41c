import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Dialogs/Program"

// The program save page against a fake backend that records its calls and answers
// as the real one does.
TestCase {
    id: testCase
    name: "AskSaveProgramPage"
    when: windowShown
    width: 1280
    height: 800

    // The application backend: HMI value writes of the name field.
    QtObject {
        id: backend
        property string languageChangeTrigger: ""
        function setData(name, value) { backendData[name] = value }
    }

    QtObject {
        id: saveScreenBackend
        property var calls: []
        function record(name) { calls = calls.concat([name]) }
        function close() { pageMaps.setControl("closeSaveScreen", true) }
        function askSaveProgram_Load() { record("askSaveProgram_Load") }
        function setAskSaveProgramScreenFrontendEnableStates() { record("setAskSaveProgramScreenFrontendEnableStates") }
        function m_ibSaveAsNewProgram_Click() { record("m_ibSaveAsNewProgram_Click"); close() }
        function m_ibOverwrite_Click() { record("m_ibOverwrite_Click"); close() }
        function m_ibReset_Click() { record("m_ibReset_Click"); close() }
        function m_ibExit_Click_1() { record("m_ibExit_Click_1") }
    }

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        AskSaveProgram {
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

    function open() {
        page.visible = false
        saveScreenBackend.calls = []
        page.visible = true
    }

    function init() {
        page.visible = false
        pageMaps.reset()
        saveScreenBackend.calls = []
    }

    function test_openingResetsAndLoads() {
        pageMaps.setControl("closeSaveScreen", true)
        backendData["Programm.Save.Bezeichung1"] = "Kante"
        backendData["Programm.Save.Nr"] = 12
        open()
        verify(page.visible)
        compare(saveScreenBackendControlData["closeSaveScreen"], false)
        compare(saveScreenBackendControlData["Programm.Save.Bezeichung1"], "Kante")
        compare(saveScreenBackend.calls, ["askSaveProgram_Load", "setAskSaveProgramScreenFrontendEnableStates"])
        compare(child(page, "varIn_Bezeichnung").value, "Kante")
        compare(child(page, "varout1").value, 12)
        // Absent keys: every button shown and enabled.
        verify(child(page, "m_ibSaveAsNewProgram").visible)
        verify(child(page, "m_ibSaveAsNewProgram").enabled)
        verify(child(page, "m_ibOverwrite").enabled)
    }

    function test_buttonsCallTheirSlotsAndClose_data() {
        return [
            { tag: "save as new", name: "m_ibSaveAsNewProgram", slot: "m_ibSaveAsNewProgram_Click" },
            { tag: "overwrite", name: "m_ibOverwrite", slot: "m_ibOverwrite_Click" },
            { tag: "discard", name: "m_ibReset", slot: "m_ibReset_Click" },
        ]
    }
    function test_buttonsCallTheirSlotsAndClose(data) {
        open()
        saveScreenBackend.calls = []
        var button = child(page, data.name)
        mouseClick(button)
        compare(saveScreenBackend.calls, [data.slot])
        verify(!page.visible)
    }

    function test_closeButton() {
        open()
        saveScreenBackend.calls = []
        mouseClick(child(page, "m_ibExit"))
        compare(saveScreenBackend.calls, ["m_ibExit_Click_1"])
        verify(!page.visible)
        compare(saveScreenBackendControlData["closeSaveScreen"], false)
    }

    function test_nameEditReachesBothKeys() {
        backendData["Programm.Save.Bezeichung1"] = "Kante"
        pageMaps.setControl("varIn_Bezeichnung.VWItem.Value", "Kante")
        open()
        var field = child(page, "varIn_Bezeichnung")
        verify(field.commit("Kante weiss"))
        compare(backendData["Programm.Save.Bezeichung1"], "Kante weiss")
        compare(saveScreenBackendControlData["varIn_Bezeichnung.VWItem.Value"], "Kante weiss")
        compare(saveScreenBackendControlData["Programm.Save.Bezeichung1"], "Kante weiss")
    }

    function test_disabledKeys() {
        open()
        var saveAsNew = child(page, "m_ibSaveAsNewProgram")
        var overwrite = child(page, "m_ibOverwrite")
        compare(String(saveAsNew.shownIcon), "qrc:/icons/IconSaveSDas.png")
        compare(String(overwrite.shownIcon), "qrc:/icons/IconSaveSD.png")

        pageMaps.setControl("m_ibOverwrite.Enabled", false)
        pageMaps.setControl("m_ibSaveAsNewProgramRec.Enabled", false)
        compare(String(saveAsNew.shownIcon), "qrc:/icons/IconSaveSDasDisabled.png")
        compare(String(overwrite.shownIcon), "qrc:/icons/IconSaveSDDisabled.png")
        saveScreenBackend.calls = []
        mouseClick(saveAsNew)
        mouseClick(overwrite)
        compare(saveScreenBackend.calls, [])
        verify(page.visible)

        pageMaps.setControl("m_ibSaveAsNewProgram.Visible", false)
        verify(!saveAsNew.visible)
    }
}
