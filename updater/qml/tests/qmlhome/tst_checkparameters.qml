import QtQuick 2.15
import QtTest 1.15
import "../../Forms/Pages"

Item {
    id: root
    width: 1024
    height: 700

    Column {
        anchors.fill: parent
        UpdateFunktionen {
            id: funktionen
            width: parent.width
            height: 360
        }
        UpdateTabellen {
            id: tabellen
            width: parent.width
            height: 300
        }
    }

    TestCase {
        name: "CheckParameters"
        when: windowShown

        function test_checkParametersFillsInformationList() {
            funktionen.selectTab(0)
            var button = findChild(funktionen, "checkParametersButton")
            verify(button.visible)
            mouseClick(button)
            tryCompare(tabellen, "infoList", [
                "CheckParameters ( Config / Factory settings )",
                "ParameterMismatchesFound: 0",
                "CheckParameters ( LogConfig / Factory settings )",
                "ParameterMismatchesFound: 0",
                "CheckParametersFinished. CheckDifferencesManually!"
            ])
            compare(tabellen.errorList, [])
            compare(findChild(funktionen, "statusText").text, "CheckParametersFinished. CheckDifferencesManually!")
        }
    }
}
