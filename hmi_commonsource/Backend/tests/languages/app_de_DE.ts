<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Test</name>
    <message><source>fromApp</source><translation>App Deutsch</translation></message>
</context>
</TS>
