<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Test</name>
    <message><source>fromOther</source><translation>Other Deutsch</translation></message>
</context>
</TS>
