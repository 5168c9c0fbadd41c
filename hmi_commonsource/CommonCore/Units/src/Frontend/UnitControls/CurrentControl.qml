import QtQuick 2.15
import Units 4.6

// Shows and edits a Current quantity of the backend.
UnitControl {
    property Current quantity: null
    property Current previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Current.Ampere
    imperialUnit: Current.Ampere
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
