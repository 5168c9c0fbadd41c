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
<context>
    <name>COpenDirectoryScreen</name>
    <message><source>DirNotFound</source><translation>Directory not found</translation></message>
</context>
<context>
    <name>HelpViewer</name>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Search</source><translation>Search</translation></message>
    <message><source>Find</source><translation>Find</translation></message>
    <message><source>Not found</source><translation>Not found</translation></message>
</context>
<context>
    <name>Home</name>
    <message><source>Error</source><translation>Error</translation></message>
</context>
<context>
    <name>MessageBox</name>
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>OpenDirectory</name>
    <message><source>Select Directory</source><translation>Select Directory</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>OpenFile</name>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Open folder</source><translation>Open folder</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
</TS>
