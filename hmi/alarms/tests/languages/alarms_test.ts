<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Alarms</name>
    <message>
        <source>Alarm_Machine_VorlaW01B08 %1</source>
        <translation>Error code %1; see code %1</translation>
    </message>
    <message>
        <source>Alarm_Machine_VorlaW00B00</source>
        <translation>Emergency stop</translation>
    </message>
</context>
</TS>
