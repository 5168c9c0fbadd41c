import QtQuick 2.4

// The base of a full page: fills its parent, shown and hidden by the navigation.
Rectangle {
    id: baseScreen
    anchors.fill: parent
    color: "#e6e6e6"
    visible: false
}
