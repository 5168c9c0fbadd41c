import QtQuick 2.15
import Units 4.6

// Shows and edits a MassFlowRate quantity of the backend.
UnitControl {
    property MassFlowRate quantity: null
    property MassFlowRate previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: MassFlowRate.GramsPerSecond
    imperialUnit: MassFlowRate.GramsPerSecond
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
