<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HMI::CMessageBoxDialog</name>
    <message><source>cmdOK</source><translation>OK</translation></message>
    <message><source>cmdCancel</source><translation>Cancel</translation></message>
    <message><source>cmdYes</source><translation>Yes</translation></message>
    <message><source>cmdNo</source><translation>No</translation></message>
    <message><source>cmdAbort</source><translation>Abort</translation></message>
    <message><source>cmdRetry</source><translation>Retry</translation></message>
    <message><source>cmdIgnore</source><translation>Ignore</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
</context>
<context>
    <name>HMI::HmiUtil</name>
    <message><source>Copy</source><translation>Copy</translation></message>
</context>
<context>
    <name>Parameters::MachineParameterParser</name>
    <message><source>CreationOfFileFailed %1</source><translation>The file %1 could not be created.</translation></message>
</context>
</TS>
