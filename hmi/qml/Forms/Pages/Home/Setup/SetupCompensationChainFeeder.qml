import QtQuick 2.4

// The path-measurement table of the chain feeder on the first row page; its rows
// come with the popup's telegram reaction.
Item {
    id: table
    objectName: "SetupCompensationChainFeeder"
    width: 400
    height: 200
}
