<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Test</name>
    <message><source>fromApp</source><translation>App English</translation></message>
    <message><source>onlyEnglish</source><translation>Only English</translation></message>
</context>
</TS>
