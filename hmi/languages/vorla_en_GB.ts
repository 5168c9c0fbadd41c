<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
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
