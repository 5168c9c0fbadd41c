import QtQuick 2.4
import QtQuick.Controls 2.2
import Xpdf 4.2
import "qrc:/Forms/Dialogs/File"

// The help page: a PDF manual with its table of contents, zoom, page navigation and
// text search. It opens helpViewerBackend.defaultFile; "Open" picks another manual
// through the file-open dialog. Manuals of the service folder open with the password
// the backend holds.
Item {
    id: helpViewer
    objectName: "helpViewer"
    anchors.fill: parent

    property bool validDocument: false
    property string fileName: ""

    function openManual(path) {
        outlineView.model = null
        fileName = ""
        validDocument = false
        pdf.closeFile()
        pdf.src = path
        if (path === undefined || path === "")
            return false
        var result
        if (path.indexOf("/service/") >= 0)
            result = pdf.loadFileWithPassword(path, helpViewerBackend.getPdfFilePassword())
        else
            result = pdf.loadFile(path)
        if (result !== 0)
            return false
        validDocument = helpViewerBackend.fileExists(path)
        fileName = helpViewerBackend.getFileName(path)
        outlineView.model = pdf.outlineModel
        flick.contentX = 0
        flick.contentY = 0
        return true
    }

    // Shows the first place of the shown manual that names the alarm code.
    function gotoAlarmCodeInPdf(code) {
        if (!validDocument)
            return false
        flick.contentY = 0
        return pdf.find(code)
    }

    Component.onCompleted: openManual(helpViewerBackend.defaultFile)

    Connections {
        target: helpViewerBackend
        function onDefaultFileChanged() { helpViewer.openManual(helpViewerBackend.defaultFile) }
    }

    Rectangle {
        anchors.fill: parent
        color: "#d0d0d0"
    }

    Rectangle {
        id: toolbar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: "#404040"

        Row {
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 8

            Button {
                objectName: "helpOpen"
                width: 90; height: 48
                text: qsTr("Open")
                onClicked: openFileDialog.show()
            }
            Button {
                objectName: "helpZoomOut"
                width: 48; height: 48
                text: "-"
                enabled: helpViewer.validDocument && pdf.zoom > 25
                onClicked: pdf.zoom = pdf.zoom - 25
            }
            Text {
                objectName: "helpZoom"
                width: 70
                height: 48
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.pixelSize: 18
                text: Math.round(pdf.zoom) + " %"
            }
            Button {
                objectName: "helpZoomIn"
                width: 48; height: 48
                text: "+"
                enabled: helpViewer.validDocument && pdf.zoom < 400
                onClicked: pdf.zoom = pdf.zoom + 25
            }
            Button {
                objectName: "helpPreviousPage"
                width: 48; height: 48
                text: "<"
                enabled: helpViewer.validDocument && pdf.currentPage > 1
                onClicked: { pdf.gotoPage(pdf.currentPage - 1); flick.contentY = 0 }
            }
            Text {
                objectName: "helpPage"
                width: 90
                height: 48
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.pixelSize: 18
                text: pdf.pageCount > 0 ? pdf.currentPage + " / " + pdf.pageCount : ""
            }
            Button {
                objectName: "helpNextPage"
                width: 48; height: 48
                text: ">"
                enabled: helpViewer.validDocument && pdf.currentPage < pdf.pageCount
                onClicked: { pdf.gotoPage(pdf.currentPage + 1); flick.contentY = 0 }
            }
            TextField {
                id: searchText
                objectName: "helpSearchText"
                width: 220; height: 48
                placeholderText: qsTr("Search")
                onAccepted: searchButton.clicked()
            }
            Button {
                id: searchButton
                objectName: "helpSearch"
                width: 90; height: 48
                text: qsTr("Find")
                enabled: helpViewer.validDocument && searchText.text !== ""
                onClicked: {
                    if (!pdf.find(searchText.text))
                        notFound.visible = true
                    else
                        notFound.visible = false
                }
            }
            Text {
                id: notFound
                objectName: "helpNotFound"
                visible: false
                height: 48
                verticalAlignment: Text.AlignVCenter
                color: "#ffb000"
                font.pixelSize: 16
                text: qsTr("Not found")
            }
        }

        // Back to the home page.
        Button {
            objectName: "helpClose"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: 110; height: 48
            text: qsTr("Close")
            onClicked: {
                if (typeof homeRoot !== "undefined" && homeRoot)
                    homeRoot.showHomeScreen()
                else
                    helpViewer.visible = false
            }
        }
    }

    Text {
        id: fileNameText
        objectName: "helpFileName"
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; leftMargin: 12; rightMargin: 12 }
        height: 36
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideMiddle
        text: helpViewer.fileName
    }

    Rectangle {
        id: outlinePane
        anchors { left: parent.left; top: fileNameText.bottom; bottom: parent.bottom; margins: 6 }
        width: 280
        color: "white"

        ListView {
            id: outlineView
            objectName: "helpOutline"
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            delegate: Rectangle {
                width: ListView.view.width
                height: 40
                color: model.page === pdf.currentPage ? "#d8e4f8" : "white"
                Text {
                    anchors { left: parent.left; leftMargin: 8 + model.level * 16; right: parent.right; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    text: model.title
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (model.page > 0) {
                            pdf.gotoPage(model.page)
                            flick.contentY = 0
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "helpPageArea"
        anchors { left: outlinePane.right; right: parent.right; top: fileNameText.bottom; bottom: parent.bottom; margins: 6 }
        clip: true
        contentWidth: pdf.width
        contentHeight: pdf.height
        boundsBehavior: Flickable.StopAtBounds

        XpdfItem {
            id: pdf
            objectName: "helpPdf"
            width: implicitWidth
            height: implicitHeight
        }
    }

    OpenFile {
        id: openFileDialog
        onAccepted: helpViewer.openManual(filePath)
    }
}
