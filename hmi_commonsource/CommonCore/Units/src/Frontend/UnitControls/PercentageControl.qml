import QtQuick 2.15
import Units 4.6

// Shows and edits a Percentage quantity of the backend.
UnitControl {
    property Percentage quantity: null
    property Percentage previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Percentage.Percent
    imperialUnit: Percentage.Percent
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
