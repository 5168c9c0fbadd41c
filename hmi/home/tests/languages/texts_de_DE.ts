<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Options</name>
    <message><source>LogPLC</source><translation>SPS-Protokoll</translation></message>
</context>
</TS>
