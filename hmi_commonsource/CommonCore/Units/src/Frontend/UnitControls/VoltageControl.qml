import QtQuick 2.15
import Units 4.6

// Shows and edits a Voltage quantity of the backend.
UnitControl {
    property Voltage quantity: null
    property Voltage previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: Voltage.Volt
    imperialUnit: Voltage.Volt
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
