import QtQuick 2.15
import Units 4.6

// Shows and edits a Velocity quantity of the backend.
UnitControl {
    property Velocity quantity: null
    property Velocity previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Velocity.MeterPerMinute
    imperialUnit: Velocity.FeetPerMinute
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
