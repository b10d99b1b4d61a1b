<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en_US">
<context>
    <name>Hardware::AbstractComponent</name>
    <message>
        <source>Component</source>
        <translation>Komponent</translation>
    </message>
</context>
<context>
    <name>Hardware::SystemConfig</name>
    <message>
        <source>2-Stage Alarming with acceleration by other zones/elements</source>
        <translation>Alarmowanie dwustopniowe z przyspieszeniem przez inne strefy/elementy</translation>
    </message>
</context>
<context>
    <name>fasdesign</name>
    <message>
        <source>Code page of the project language: %1</source>
        <translation>Strona kodowa języka projektu: %1</translation>
    </message>
</context>
</TS>
