import QtQuick 2.15
import Units 4.6

// Shows and edits a VolumetricFlowRate quantity of the backend.
UnitControl {
    property VolumetricFlowRate quantity: null
    property VolumetricFlowRate previousQuantity: null

    useImperialUnits: homeRoot.mmToInch
    metricUnit: VolumetricFlowRate.LiterPerMinute
    imperialUnit: VolumetricFlowRate.LiterPerMinute
    metricPrecision: 1
    imperialPrecision: 1

    onQuantityChanged: initializeUnitControl()
    Component.onCompleted: initializeUnitControl()
}
