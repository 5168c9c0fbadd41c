import QtQuick 2.15
import Units 4.6

// Shows and edits a Length quantity of the backend.
UnitControl {
    property Length quantity: null
    property Length previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Length.Millimeter
    imperialUnit: Length.Inch
    metricPrecision: 1
    imperialPrecision: 3

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
