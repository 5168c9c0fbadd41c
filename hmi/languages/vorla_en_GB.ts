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
</TS>
