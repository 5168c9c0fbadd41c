<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CBluetoothOptionsScreen</name>
    <message><source>BlueToothDongleNotDetected</source><translation>Bluetooth dongle not detected</translation></message>
    <message><source>Connected</source><translation>Connected</translation></message>
    <message><source>ConnectedEncrypted</source><translation>Connected and encrypted</translation></message>
    <message><source>Connecting</source><translation>Connecting</translation></message>
    <message><source>FindingAttributes</source><translation>Finding attributes</translation></message>
    <message><source>FindingServices</source><translation>Finding services</translation></message>
    <message><source>InsertDongleAndRestartMachine</source><translation>Insert the dongle and restart the machine</translation></message>
    <message><source>ListeningMeasurements</source><translation>Listening for measurements</translation></message>
    <message><source>Messschieber nicht mit Maschine gekoppelt</source><translation>Caliper not paired with the machine</translation></message>
    <message><source>Messschieber oder Bluetooth Option inaktiv</source><translation>Caliper or Bluetooth option inactive</translation></message>
    <message><source>Messschieber ueberpruefen/Bluetooth Option zuruecksetzten</source><translation>Check the caliper / reset the Bluetooth option</translation></message>
    <message><source>Verbindung getrennt</source><translation>Disconnected</translation></message>
    <message><source>Verbindung zu Messschieber verloren</source><translation>Connection to the caliper lost</translation></message>
</context>
<context>
    <name>BluetoothOptions</name>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>Geraete entkoppeln</source><translation>Unpair devices</translation></message>
    <message><source>Gespeicherte Geräte</source><translation>Saved devices</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>Messschieber</source><translation>Caliper</translation></message>
    <message><source>Nach Geraeten suchen</source><translation>Search for devices</translation></message>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>Suche stoppen</source><translation>Stop search</translation></message>
    <message><source>Verbindung trennen</source><translation>Disconnect</translation></message>
    <message><source>Verbindung wiederherstellen</source><translation>Reconnect</translation></message>
    <message><source>Verfügbare Geräte</source><translation>Available devices</translation></message>
    <message><source>Zuletzt gemessene Werte</source><translation>Last measured values</translation></message>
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
