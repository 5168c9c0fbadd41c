import QtQuick 2.15
import Units 4.6

// Shows and edits a Time quantity of the backend.
UnitControl {
    property Time quantity: null
    property Time previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Time.Seconds
    imperialUnit: Time.Seconds
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
