import QtQuick 2.15
import Units 4.6

// Shows and edits a Temperature quantity of the backend.
UnitControl {
    property Temperature quantity: null
    property Temperature previousQuantity: null

    useImperialUnits: !homeRoot.tempInC
    metricUnit: Temperature.Celsius
    imperialUnit: Temperature.Fahrenheit
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
