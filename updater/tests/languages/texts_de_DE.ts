<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>UserLogin</name>
    <message><source>TechnicianName</source><translation>Name des Technikers</translation></message>
</context>
<context>
    <name>StartUpScreen</name>
    <message><source>Change Language</source><translation>Sprache wechseln</translation></message>
</context>
</TS>
