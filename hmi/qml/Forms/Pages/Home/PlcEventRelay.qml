import QtQuick 2.4
import PlcTags 1.0

// The PLC's event bytes and words, each change handed on to its backend.
Item {
    id: plcEvents

    // The PLC announces a multi-data telegram by changing this status byte. The
    // evaluator is called on the next turn of the event loop, once the whole batch
    // of values the change came with (the telegram among them) is stored; the
    // changes are handed on one by one, in order. Nothing is written back.
    property int m_sisMultiDataValue: (typeof plcData !== "undefined" && plcData
                                       && plcData[PlcTag.V_Maschine_Ma000_Ma_Status_byNewMultiData])
                                      || 0
    property var pendingMultiDataValues: []
    function flushMultiDataValues() {
        var values = pendingMultiDataValues
        pendingMultiDataValues = []
        if (typeof multiDataBackend === "undefined" || !multiDataBackend)
            return
        for (var i = 0; i < values.length; ++i)
            multiDataBackend.m_sisMultiData_Change(values[i])
    }
    onM_sisMultiDataValueChanged: {
        pendingMultiDataValues.push(m_sisMultiDataValue)
        Qt.callLater(flushMultiDataValues)
    }

    // The PLC announces a new operating-hours block the same way. The deferral
    // matters here too: a handshake that read the previous block would add it again.
    property int m_sisBetriebDataValue: (typeof plcData !== "undefined" && plcData
                                         && plcData[PlcTag.V_Maschine_Ma000_Ma_Status_byNewBetriebsstunden])
                                        || 0
    property var pendingBetriebDataValues: []
    function flushBetriebDataValues() {
        var values = pendingBetriebDataValues
        pendingBetriebDataValues = []
        if (typeof operatinghoursBackend === "undefined" || !operatinghoursBackend)
            return
        for (var i = 0; i < values.length; ++i)
            operatinghoursBackend.m_sisBetriebData_Change(values[i])
    }
    onM_sisBetriebDataValueChanged: {
        pendingBetriebDataValues.push(m_sisBetriebDataValue)
        Qt.callLater(flushBetriebDataValues)
    }

    // The PLC reports its events in this word. Each change goes to the home screen
    // once, after the map holds the new value; the link also reports the value the
    // HMI itself has just written, which is a change only when it differs.
    property var lastStatusVonPLC: undefined
    Connections {
        target: typeof plcData !== "undefined" ? plcData : null
        ignoreUnknownSignals: true
        function onValueChanged(key, value) {
            if (key !== PlcTag.V_Maschine_Ma000_Ma_Status_dwStatusVonPLC)
                return
            if (value === plcEvents.lastStatusVonPLC)
                return
            plcEvents.lastStatusVonPLC = value
            if (typeof homeScreenBackend !== "undefined" && homeScreenBackend)
                homeScreenBackend.statusVonPLC_Change(value)
        }
    }

    // The PLC's emergency-log flag starts a USB bus capture.
    readonly property var emergencyLogFlag: typeof plcData !== "undefined" && plcData
        ? plcData[PlcTag.V_Maschine_Ma000_Ma_Cmd_bNotfall_Log_Aktiviert] : undefined
    onEmergencyLogFlagChanged: {
        if (emergencyLogFlag !== undefined && typeof usbTelegramMonitoringBackend !== "undefined"
                && usbTelegramMonitoringBackend)
            usbTelegramMonitoringBackend.startUsbTelegramMonitoring(!!emergencyLogFlag)
    }
}
