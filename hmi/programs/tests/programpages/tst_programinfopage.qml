import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Program"

// The program information page over the running backend's current program.
TestCase {
    id: testCase
    name: "ProgramInfoPage"
    when: windowShown
    width: 1280
    height: 800

    Window {
        id: window
        width: 1280
        height: 800
        visible: true
        ProgramInfo {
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

    function table(number) { return child(page, "programInfoTable" + number) }

    function test_tablesAndRefetch() {
        currentProgram.select(true)
        currentProgram.setName("Kante")
        page.visible = true
        compare(table(1).rowCount, 4)
        compare(table(2).rowCount, 9)
        compare(table(3).rowCount, 9)
        compare(table(1).model[0].bezeichnung2, "Prg.Nr: 12  Kante")
        compare(table(2).model[0].bezeichnung2, "Stab 1mm")
        var first = table(1).model[0]

        // The tables keep the state of the last opening; the next one rebuilds.
        currentProgram.setName("Buche")
        compare(table(1).model[0].bezeichnung2, "Prg.Nr: 12  Kante")
        page.visible = false
        page.visible = true
        compare(table(1).rowCount, 4)
        verify(table(1).model[0] !== first)
        compare(table(1).model[0].bezeichnung2, "Prg.Nr: 12  Buche")
        wait(50)
        compare(table(3).rowCount, 9)

        // Without a current program the tables are empty.
        currentProgram.select(false)
        page.visible = false
        page.visible = true
        compare(table(1).rowCount, 0)
        compare(table(2).rowCount, 0)
        compare(table(3).rowCount, 0)
        currentProgram.select(true)
    }
}
