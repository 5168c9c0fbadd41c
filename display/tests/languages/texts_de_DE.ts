<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>StartUpScreen</name>
    <message><source>Exit</source><translation>Beenden</translation></message>
    <message><source>CreateBackup</source><translation>Sicherung erstellen</translation></message>
</context>
</TS>
