import QtQuick 2.4
import PlcTags 1.0

// Reports the changes of the PLC's single-parameter handshake (byControlVisu and
// byStatusPLC of V_ModulParameterRW) to the parameter execution. Draws nothing.
Connections {
    target: typeof plcData !== "undefined" ? plcData : null
    ignoreUnknownSignals: true

    function onValueChanged(key, value) {
        var block = PlcTag.Root + ".V_ModulParameterRW."
        if (key !== block + "byControlVisu" && key !== block + "byStatusPLC")
            return
        if (typeof machineParameterControllerBackend === "undefined" || !machineParameterControllerBackend)
            return
        if (key === block + "byControlVisu")
            machineParameterControllerBackend.m_itemserverControlByVisu_Change()
        else
            machineParameterControllerBackend.m_itemserverStatusPLC_Change()
    }
}
