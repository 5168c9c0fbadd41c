import QtQuick 2.15
import Units 4.6

// Shows and edits a Area quantity of the backend.
UnitControl {
    property Area quantity: null
    property Area previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Area.SquareMillimeter
    imperialUnit: Area.SquareInch
    metricPrecision: 1
    imperialPrecision: 3

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
