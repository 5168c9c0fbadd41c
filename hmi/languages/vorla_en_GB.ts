<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Alarms</name>
    <message><source>Acknowledge All</source><translation>Acknowledge All</translation></message>
    <message><source>Alarm history</source><translation>Alarm history</translation></message>
    <message><source>Current alarms</source><translation>Current alarms</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>History</source><translation>History</translation></message>
    <message><source>ID</source><translation>ID</translation></message>
    <message><source>Manual</source><translation>Manual</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>Time</source><translation>Time</translation></message>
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
