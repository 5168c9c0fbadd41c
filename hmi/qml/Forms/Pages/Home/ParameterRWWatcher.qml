import QtQuick 2.4

// Reports the changes of the PLC's single-parameter handshake (byControlVisu and
// byStatusPLC of V_ModulParameterRW) to the parameter execution. Draws nothing.
Connections {
    id: watcher

    readonly property string blockTag: "Ch1.ELxx_PLC.Application.GV_VISU.V_ModulParameterRW."

    target: typeof plcData !== "undefined" ? plcData : null
    ignoreUnknownSignals: true

    function onValueChanged(key, value) {
        if (typeof machineParameterControllerBackend === "undefined" || !machineParameterControllerBackend)
            return
        if (key === watcher.blockTag + "byControlVisu")
            machineParameterControllerBackend.m_itemserverControlByVisu_Change()
        else if (key === watcher.blockTag + "byStatusPLC")
            machineParameterControllerBackend.m_itemserverStatusPLC_Change()
    }
}
