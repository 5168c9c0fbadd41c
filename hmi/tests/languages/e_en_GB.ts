<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>LanguageFixture</name>
    <message>
        <source>Hello</source>
        <translation>Hello (English)</translation>
    </message>
    <message>
        <source>Goodbye</source>
        <translation>Goodbye (English)</translation>
    </message>
</context>
</TS>
