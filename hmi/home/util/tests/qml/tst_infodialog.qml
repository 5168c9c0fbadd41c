import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1

TestCase {
    id: testCase
    name: "InfoDialog"
    when: windowShown
    width: 700
    height: 520

    Window {
        id: window
        width: 700
        height: 520
        visible: true
    }

    function test_everyOpeningSendsARequest() {
        var component = Qt.createComponent("qrc:/Forms/Dialogs/Info/InfoDialog.qml")
        compare(component.status, Component.Ready, component.errorString())
        versionRequests.clear()
        var dialog = component.createObject(window.contentItem, { "visible": false })
        verify(dialog !== null)
        // Its creation takes the table with a request as well.
        tryVerify(function() { return versionRequests.writes() === 1 }, 3000)
        versionRequests.clear()

        dialog.visible = true
        tryVerify(function() { return versionRequests.writes() === 1 }, 3000)
        verify(dialog.versionModel !== null)
        compare(dialog.versionModel.rowCount() > 7, true)

        // Hiding sends nothing; the second opening sends the second request.
        dialog.visible = false
        wait(100)
        compare(versionRequests.writes(), 1)
        dialog.visible = true
        tryVerify(function() { return versionRequests.writes() === 2 }, 3000)
        wait(100)
        compare(versionRequests.writes(), 2)
        dialog.destroy()
    }
}
