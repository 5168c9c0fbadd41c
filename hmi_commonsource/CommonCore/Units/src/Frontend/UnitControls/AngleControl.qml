import QtQuick 2.15
import Units 4.6

// Shows and edits a Angle quantity of the backend.
UnitControl {
    property Angle quantity: null
    property Angle previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Angle.Degree
    imperialUnit: Angle.Degree
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
