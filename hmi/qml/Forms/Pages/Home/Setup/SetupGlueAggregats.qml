import QtQuick 2.9
import VorlaControls 1.0
import "../../../../StyleSheet"
import PlcTags 1.0

// The glue aggregate page of the setup popup: one tab per glue aggregate of the
// machine (glue pot, glue box, hot-air unit), the status lines below them and the
// soft-key bar. The page decides how the popup is left: through the home key,
// through any other hiding, or through the answer ("closeWindow") of the popup or
// of the glue-box page to the close request. Reads "setupScreenControlData" and
// "homeScreenControlData", calls "setupScreenBackend", "setupGlueBoxScreenBackend"
// (only on a machine with the glue box) and "homeScreenBackend", and the home
// page's functions through homePage.
Rectangle {
    id: page
    objectName: "SetupGlueAggregats"

    // The home page: hiding the setup pages, the home page and the save question.
    property var homePage: null
    // The operator left through the home key (or the glue pot's Activate key).
    property bool homeClicked: false
    // The page asked the popup to close and waits for its answer; the answer of a
    // close request that another caller made is not the page's business.
    property bool closeRequested: false
    // The tab shown: 0 glue pot, 1 glue box, 2 hot-air unit; -1 while hidden.
    property int currentTab: -1
    property bool created: false
    // The glue aggregate of each tab (the values of "SelectedGlueAggregat").
    readonly property var tabAggregats: [gluePotAggregat, glueBoxAggregat, tavrinAggregat]
    readonly property int gluePotAggregat: 2048
    readonly property int glueBoxAggregat: 1024
    readonly property int tavrinAggregat: 4096
    readonly property int technicianLevel: 400
    readonly property int fontSize: Style.screenSize === 21 ? 20 : 16

    // The soft-key bar: icons of keys 0 to 5 on the 10- and 15-inch panels, of keys
    // 0 to 8 on the 21-inch panel or without a size entry; the labels of all nine.
    readonly property var displaySize: homeValue("byPLC1_Displaysize", undefined)
    readonly property int softKeyIconCount: displaySize !== undefined && Number(displaySize) !== 21 ? 6 : 9
    readonly property var softKeyIcons: {
        var icons = []
        for (var k = 0; k < softKeyIconCount; ++k)
            icons.push(String(cd("gluePotSetup.Softkey" + k + ".iconSources", "")))
        return icons
    }
    readonly property var softKeyTexts: {
        var texts = []
        for (var k = 0; k < 9; ++k)
            texts.push(String(cd("gluePotSetup.Softkey" + k + ".iconTexts", "")))
        return texts
    }
    // Key 0 is lit in setup mode, key 1 while the program has unsaved changes.
    readonly property bool setupMode: {
        if (typeof plcData === "undefined" || !plcData)
            return false
        return plcData[PlcTag.V_Maschine_Prog_bSetup] === true
    }
    readonly property var softKeyActive: {
        var states = [setupMode, homeValue("m_saveIcon_Aktive", false) === true]
        for (var k = 2; k < 9; ++k)
            states.push(false)
        return states
    }

    function cd(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function homeValue(key, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData)
            return fallback
        var value = homeScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function callOn(target, name, args) {
        if (target === undefined || target === null || typeof target[name] !== "function")
            return undefined
        return target[name].apply(target, args || [])
    }
    function popupCall(name, args) {
        return callOn(typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null, name, args)
    }
    function glueBoxCall(name, args) {
        return callOn(typeof setupGlueBoxScreenBackend !== "undefined" ? setupGlueBoxScreenBackend : null, name, args)
    }
    function homeCall(name, args) {
        return callOn(typeof homeScreenBackend !== "undefined" ? homeScreenBackend : null, name, args)
    }
    function hostCall(name, args) {
        return callOn(homePage, name, args)
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
                ? Number(userManagementBackend.currentUserGroupLevel) : 0
    }

    function activeAggregat() {
        var value = Number(popupCall("getActiveGlueAggregat", []))
        return isNaN(value) ? gluePotAggregat : value
    }
    function tabShown(tab) {
        if (tab === 1)
            return cd("glueBoxAggregatScreen.Visible", false) === true
        if (tab === 2)
            return cd("tavrinAggregatScreen.Visible", false) === true
        return tab === 0
    }
    // The tab of the glue aggregate; the glue pot when its tab is not shown.
    function tabOf(aggregat) {
        var tab = tabAggregats.indexOf(aggregat)
        return tab > 0 && tabShown(tab) ? tab : 0
    }
    function chooseTab(tab) {
        if (tabShown(tab))
            currentTab = tab
    }
    function isGlueAggregat(aggregat) {
        return aggregat === glueBoxAggregat || aggregat === gluePotAggregat
    }

    // Back to the home page after the home key, once the close request is answered.
    function returnHome() {
        closeRequested = false
        if (homeClicked) {
            homeCall("setOptionenProgrammVisible", [])
            hostCall("showHomeScreen", [])
        }
        homeClicked = false
    }
    function requestClose() {
        closeRequested = true
        popupCall("onClosing", [])
    }
    function homeKeyClicked() {
        homeClicked = true
        // The hot-air unit has nothing to apply: home at once.
        if (isGlueAggregat(activeAggregat()))
            requestClose()
        else
            returnHome()
    }
    function softKeyClicked(key) {
        var aggregat = activeAggregat()
        if (key === 0) {
            hostCall("hideSetupScreens", [])
            homeCall("softKeySetupOnClick", [])
            homeCall("setupClick", [""])
        } else if (key === 1) {
            if (!isGlueAggregat(aggregat))
                return
            if (aggregat === glueBoxAggregat)
                glueBoxCall("applySliderValues", [])
            homeCall("setOptionenProgrammVisible", [])
            popupCall("m_ibSave_Click", [])
            hostCall("showsaveProgramScreen", [])
        } else if (key === 2) {
            popupCall("iconButton2_Click", [])
            if (aggregat === glueBoxAggregat) {
                glueBoxCall("applySliderValues", [])
            } else if (aggregat === gluePotAggregat) {
                homeClicked = true
                hostCall("hideSetupScreens", [])
            }
        } else if (key === 3) {
            popupCall("iconButton3_Click", [])
            if (gluePotLoader.item)
                gluePotLoader.item.glueList.takeRows()
        }
    }

    function shown() {
        homeClicked = false
        closeRequested = false
        currentTab = tabOf(activeAggregat())
    }
    function hidden() {
        currentTab = -1
        popupCall("saveLastUsedGlueAggregatType", [])
        if (!homeClicked)
            requestClose()
    }

    width: Style.width
    height: Style.height
    color: "#e6e6e6"
    Component.onCompleted: {
        created = true
        if (visible)
            shown()
    }
    onVisibleChanged: {
        if (!created)
            return
        if (visible)
            shown()
        else
            hidden()
    }

    // The answers to the page's close request.
    Connections {
        target: typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null
        enabled: page.closeRequested
        ignoreUnknownSignals: true
        function onCloseWindow(apply) {
            if (apply)
                page.popupCall("iconButton2_Click", [])
            page.returnHome()
        }
    }
    Connections {
        target: typeof setupGlueBoxScreenBackend !== "undefined" ? setupGlueBoxScreenBackend : null
        enabled: page.closeRequested
        ignoreUnknownSignals: true
        function onCloseWindow(apply) {
            if (apply)
                page.glueBoxCall("applySliderValues", [])
            page.returnHome()
        }
    }

    Row {
        id: tabBar
        objectName: "glueAggregatTabs"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
        height: 64
        spacing: 4
        Repeater {
            model: [
                { name: "gluePotTab", icon: "Image_021_LW_GluePot_Tab_0" },
                { name: "glueBoxTab", icon: "Image_021_LW_GlueBox_Tab_0" },
                { name: "tavrinTab", icon: "Image_020_LW_Tavrin_Tab_0" }
            ]
            delegate: Rectangle {
                objectName: modelData.name
                width: 120
                height: 64
                radius: 4
                visible: page.tabShown(index)
                color: page.currentTab === index ? "#f0c040" : "#d0d0d0"
                border.color: "black"
                Image {
                    anchors.fill: parent
                    anchors.margins: 3
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/" + modelData.icon + ".png"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.chooseTab(index)
                }
            }
        }
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: statusLines.top; topMargin: 4 }
        clip: true

        // Each tab is made when it is shown and announces its glue aggregate then.
        // The tabs are named by file, so that a tab's imports are resolved only
        // when it is shown.
        Loader {
            id: gluePotLoader
            objectName: "gluePotTabLoader"
            anchors.fill: parent
            active: page.currentTab === 0
            source: "SetupGluePotScreen.qml"
            onLoaded: item.fontSize = page.fontSize
        }
        Loader {
            id: glueBoxLoader
            objectName: "glueBoxTabLoader"
            anchors.fill: parent
            active: page.currentTab === 1
            source: "SetupGlueBoxScreen.qml"
            onLoaded: item.homePage = page.homePage
        }
        Loader {
            id: tavrinLoader
            objectName: "tavrinTabLoader"
            anchors.fill: parent
            active: page.currentTab === 2
            source: "SetupTavrinScreen.qml"
            onLoaded: item.homePage = page.homePage
        }
    }

    Column {
        id: statusLines
        anchors { left: parent.left; right: parent.right; bottom: softKeys.top; margins: 4 }
        spacing: 2
        Repeater {
            model: ["lbStatus", "lbStatus2", "lbStatus5"]
            delegate: StatusLabel {
                objectName: modelData
                width: parent.width
                height: 30
                visible: page.cd(modelData + ".Visible", false) === true
                         && (modelData !== "lbStatus5" || page.userLevel() >= page.technicianLevel)
                color: page.cd(modelData + ".BackColor", "transparent")
                textColor: page.cd(modelData + ".ForeColor", "black")
                statusText: String(page.cd(modelData + ".Text", ""))
                fontSize: page.fontSize
            }
        }
    }

    Central {
        id: softKeys
        objectName: "gluePotSetupSoftKeys"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        iconSources: page.softKeyIcons
        iconTexts: page.softKeyTexts
        activeState: page.softKeyActive
        fontSize: page.fontSize - 2
        onHomeIconClicked: page.homeKeyClicked()
        onIconClicked: page.softKeyClicked(element)
    }
}
