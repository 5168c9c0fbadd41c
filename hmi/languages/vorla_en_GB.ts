<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CL_Home::Util</name>
    <message><source>BefehlNichtErlaubt</source><translation>Command not allowed</translation></message>
    <message><source>ChangeHightOrGlueAggregat</source><translation>Change the workpiece height or the glue unit</translation></message>
    <message><source>ChangeHightOrSpeedOrGlueAggregat</source><translation>Change the workpiece height, the feed speed or the glue unit</translation></message>
    <message><source>Deactivated</source><translation>Deactivated</translation></message>
    <message><source>Die Datei &lt;%1&gt; ist nicht vorhanden</source><translation>The file &lt;%1&gt; does not exist</translation></message>
    <message><source>Leimbecken</source><translation>Glue pot</translation></message>
    <message><source>LeimbeckenStandard</source><translation>Standard glue pot</translation></message>
    <message><source>LeimbeckenVorschmelzer</source><translation>Premelter</translation></message>
    <message><source>ProcessingTavrinNotPossible</source><translation>Processing with the hot-air unit is not possible</translation></message>
    <message><source>ProgrammName</source><translation>Program</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>cmdRemove</source><translation>Remove</translation></message>
</context>
<context>
    <name>Parameters::MachineParameterParser</name>
    <message><source>Erstellen der Datei &lt;%1&gt; fehlgeschlagen</source><translation>Creating the file &lt;%1&gt; failed</translation></message>
</context>
<context>
    <name>ParameterUtil::CParameterCompare</name>
    <message><source>DirNotFound</source><translation>Directory not found</translation></message>
    <message><source>Directory %1 does not contain parameter files</source><translation>Directory %1 does not contain parameter files</translation></message>
    <message><source>FileNotFound</source><translation>File not found</translation></message>
    <message><source>InsufficientParameterFile</source><translation>Insufficient parameter file</translation></message>
</context>
<context>
    <name>CHomeScreen</name>
    <message><source>Sonderauftrag</source><translation>Special order</translation></message>
    <message><source>tpgStandard</source><translation>Standard</translation></message>
</context>
<context>
    <name>Hardware::AxisControler</name>
    <message><source>AxisController</source><translation>AxisController</translation></message>
</context>
<context>
    <name>Hardware::GenerelComponent</name>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Modul</source><translation>Modul</translation></message>
    <message><source>Oben</source><translation>Top</translation></message>
    <message><source>Servo Motors</source><translation>Servo Motors</translation></message>
    <message><source>ThermoElement</source><translation>ThermoElement</translation></message>
    <message><source>Unten</source><translation>Bottom</translation></message>
    <message><source>ValveTerminal</source><translation>ValveTerminal</translation></message>
</context>
<context>
    <name>Hardware::IOModule</name>
    <message><source>AnalogModule</source><translation>AnalogModule</translation></message>
    <message><source>AnalogOutput</source><translation>AnalogOutput</translation></message>
    <message><source>Modul</source><translation>Modul</translation></message>
</context>
<context>
    <name>Hardware::InverterComponent</name>
    <message><source>Anpresseinheit</source><translation>Pressure unit</translation></message>
    <message><source>Chain feeder</source><translation>Chain feeder</translation></message>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Fuegeaggregat</source><translation>Jointing unit</translation></message>
    <message><source>Inverter</source><translation>Inverter</translation></message>
    <message><source>Mulitfunctionaggregate</source><translation>Multifunction unit</translation></message>
    <message><source>Nutfraesen</source><translation>Grooving unit</translation></message>
</context>
<context>
    <name>Hardware::StepperMotorControlerCAN</name>
    <message><source>StepperController</source><translation>StepperController</translation></message>
</context>
<context>
    <name>InfoDialog</name>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Special version</source><translation>Special version</translation></message>
</context>
<context>
    <name>VersionInfoModel</name>
    <message><source>MachineType</source><translation>Machine type</translation></message>
    <message><source>MaschinenNr</source><translation>Machine number</translation></message>
    <message><source>ProgrammInfo</source><translation>Program</translation></message>
</context>
</TS>
