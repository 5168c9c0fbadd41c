#pragma once

#include <QLoggingCategory>

// The logging categories of the three programs, one per area. Every category is on
// for every level, as the messages were before they had one; QT_LOGGING_RULES turns an
// area down or up, e.g. QT_LOGGING_RULES="panel.plc.debug=false;panel.filetransfer=false".
// The OPC UA client has its own (lcOpcUa, "panel.opcua"), the updater's message
// handler too (LogMessageHandler, "msgHandler").
//
// Header only, so that every library of the project can log in its area without a
// link of its own; each function makes its category once, on first use.
#define PANEL_LOGGING_CATEGORY(function, name) \
    inline const QLoggingCategory &function() \
    { \
        static const QLoggingCategory category(name); \
        return category; \
    }

// Vorla
PANEL_LOGGING_CATEGORY(lcPlc, "panel.plc") // PLC link and the PLC data service
PANEL_LOGGING_CATEGORY(lcShell, "panel.shell") // start-up, shutdown, backend, shared helpers
PANEL_LOGGING_CATEGORY(lcHome, "panel.home") // home screen, component and version models
PANEL_LOGGING_CATEGORY(lcSetup, "panel.setup") // set-up screens (glue box, glue list)
PANEL_LOGGING_CATEGORY(lcAlarms, "panel.alarms") // alarm list
PANEL_LOGGING_CATEGORY(lcCalibration, "panel.calibration") // calibration and servo motors
PANEL_LOGGING_CATEGORY(lcDiagnosis, "panel.diagnosis") // signal chart and its files
PANEL_LOGGING_CATEGORY(lcIoMonitor, "panel.iomonitor") // inputs and outputs
PANEL_LOGGING_CATEGORY(lcMachineConfig, "panel.machineconfig") // machine configuration, options, test run
PANEL_LOGGING_CATEGORY(lcPrograms, "panel.programs") // parameter files, programs, parameter compare
PANEL_LOGGING_CATEGORY(lcUsers, "panel.users") // users, rights, service network, caliper
PANEL_LOGGING_CATEGORY(lcScreens, "panel.screens") // protocol and maintenance screens
PANEL_LOGGING_CATEGORY(lcOperatingHours, "panel.operatinghours") // operating hours file
// shared by the programs
PANEL_LOGGING_CATEGORY(lcCommon, "panel.common") // Common: paths, processes, files, parsers
PANEL_LOGGING_CATEGORY(lcUsb, "panel.usb") // sticks: mounting, labels, management
PANEL_LOGGING_CATEGORY(lcFileTransfer, "panel.filetransfer") // SFTP transfers, jobs, the job editor
PANEL_LOGGING_CATEGORY(lcUnits, "panel.units") // units and their conversions
PANEL_LOGGING_CATEGORY(lcBackup, "panel.backup") // machine backup onto a stick
PANEL_LOGGING_CATEGORY(lcRestore, "panel.restore") // restore of a backup, recovery
PANEL_LOGGING_CATEGORY(lcCrash, "panel.crash") // crash handler and its logs
// Pelmar and Dorvin
PANEL_LOGGING_CATEGORY(lcUpdater, "panel.updater") // updater library and Pelmar's screens
PANEL_LOGGING_CATEGORY(lcInstall, "panel.install") // installation from a stick or an archive
PANEL_LOGGING_CATEGORY(lcZip, "panel.zip") // zip archives and their ciphers
PANEL_LOGGING_CATEGORY(lcDisplay, "panel.display") // Dorvin: display, touch sensor, recovery screens

#undef PANEL_LOGGING_CATEGORY
