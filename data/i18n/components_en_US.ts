<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pl_PL">
<context>
    <name>QtHalmar::FactoryCriteria</name>
    <message>
        <source>Pożar w dowolnej strefie</source>
        <translation>Fire in any zone</translation>
    </message>
    <message>
        <source>Alarm I stopnia w dowolnej strefie</source>
        <translation>First-stage alarm in any zone</translation>
    </message>
    <message>
        <source>Uszkodzenie w systemie</source>
        <translation>Fault in the system</translation>
    </message>
    <message>
        <source>Koincydencja dwóch stref</source>
        <translation>Two-zone coincidence</translation>
    </message>
</context>
<context>
    <name>QtHalmar::FactoryOutputGroups</name>
    <message>
        <source>Sygnalizatory alarmowe</source>
        <translation>Alarm sounders</translation>
    </message>
    <message>
        <source>Przekaźnik pożarowy</source>
        <translation>Fire relay</translation>
    </message>
    <message>
        <source>Przekaźnik uszkodzeniowy</source>
        <translation>Fault relay</translation>
    </message>
    <message>
        <source>Urządzenia transmisji alarmu</source>
        <translation>Alarm transmission equipment</translation>
    </message>
</context>
<context>
    <name>QtHalmar::FactoryAlarmVariants</name>
    <message>
        <source>Alarm jednostopniowy</source>
        <translation>One-stage alarm</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy</source>
        <translation>Two-stage alarm</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy z koincydencją czujek</source>
        <translation>Two-stage alarm with detector coincidence</translation>
    </message>
    <message>
        <source>Alarm jednostopniowy z koincydencją czujek</source>
        <translation>One-stage alarm with detector coincidence</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy, personel nieobecny: jednostopniowy</source>
        <translation>Two-stage alarm, one-stage when personnel is absent</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy z koincydencją stref</source>
        <translation>Two-stage alarm with zone coincidence</translation>
    </message>
    <message>
        <source>Alarm jednostopniowy z koincydencją stref</source>
        <translation>One-stage alarm with zone coincidence</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy ze wstępnym kasowaniem</source>
        <translation>Two-stage alarm with pre-reset</translation>
    </message>
    <message>
        <source>Alarm jednostopniowy ze wstępnym kasowaniem</source>
        <translation>One-stage alarm with pre-reset</translation>
    </message>
    <message>
        <source>Alarm wstępny</source>
        <translation>Pre-alarm</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy, ROP: jednostopniowy</source>
        <translation>Two-stage alarm, one-stage for call points</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy z koincydencją grupową</source>
        <translation>Two-stage alarm with group coincidence</translation>
    </message>
    <message>
        <source>Alarm interaktywny</source>
        <translation>Interactive alarm</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy z przyspieszeniem</source>
        <translation>Two-stage alarm with acceleration</translation>
    </message>
    <message>
        <source>Alarm dwustopniowy bez blokowania</source>
        <translation>Two-stage alarm without blocking</translation>
    </message>
</context>
<context>
    <name>QtHalmar::NodeNames</name>
    <message>
        <source>Centrala główna</source>
        <translation>Main control panel</translation>
    </message>
    <message>
        <source>Centrala</source>
        <translation>Control panel</translation>
    </message>
</context>
<context>
    <name>QtHalmar::OutputsPlural</name>
    <message>
        <source>Wyjścia</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Wejścia HV</source>
        <translation>HV inputs</translation>
    </message>
</context>
<context>
    <name>QtHalmar::AddressableLines</name>
    <message>
        <source>Linie dozorowe adresowalne</source>
        <translation>Addressable detection lines</translation>
    </message>
</context>
<context>
    <name>QtHalmar::ConventionalLines</name>
    <message>
        <source>Linie dozorowe konwencjonalne</source>
        <translation>Conventional detection lines</translation>
    </message>
</context>
<context>
    <name>QtHalmar::ExtinguishingPorts</name>
    <message>
        <source>Al. 1 st. - odliczanie opóźnienia, strefa nr %1</source>
        <translation>Stage 1 alarm - delay countdown, zone %1</translation>
    </message>
    <message>
        <source>Al. 2 st. - po upływie T1/T2, strefa nr %1</source>
        <translation>Stage 2 alarm - after T1/T2, zone %1</translation>
    </message>
    <message>
        <source>Al. 2 st. - uruchomienie procedury gaszenia, strefa nr %1</source>
        <translation>Stage 2 alarm - extinguishing procedure started, zone %1</translation>
    </message>
    <message>
        <source>Al. 2 st. - wyładowanie, strefa nr %1</source>
        <translation>Stage 2 alarm - discharge, zone %1</translation>
    </message>
    <message>
        <source>Sterowanie ręczne, strefa nr %1</source>
        <translation>Manual control, zone %1</translation>
    </message>
    <message>
        <source>Blokada gaszenia, strefa nr %1</source>
        <translation>Extinguishing blocked, zone %1</translation>
    </message>
    <message>
        <source>Wyłączenie opóźnienia (tryb personel nieobecny)</source>
        <translation>Delay off (personnel absent mode)</translation>
    </message>
    <message>
        <source>Włączenie poziomu dostępu (otwarcie drzwi)</source>
        <translation>Access level on (door open)</translation>
    </message>
    <message>
        <source>TPR nr %1, linia nr %2</source>
        <translation>TPR %1, line %2</translation>
    </message>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>LS</translation>
    </message>
    <message>
        <source>LK</source>
        <translation>LK</translation>
    </message>
    <message>
        <source>Uruchom procedurę gaszenia w strefie nr %1</source>
        <translation>Start the extinguishing procedure in zone %1</translation>
    </message>
    <message>
        <source>Włącz blokdę gaszenia w strefie nr %1</source>
        <translation>Block extinguishing in zone %1</translation>
    </message>
    <message>
        <source>Zdalne potwierdzenie w VORKA</source>
        <translation>Remote acknowledge in VORKA</translation>
    </message>
    <message>
        <source>Zdalne kasowanie stanu alarmu w VORKA</source>
        <translation>Remote alarm reset in VORKA</translation>
    </message>
</context>
<context>
    <name>QtHalmar::PortsPlural</name>
    <message>
        <source>Wejścia</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Wyjścia LS</source>
        <translation>LS outputs</translation>
    </message>
    <message>
        <source>Wyjścia PK</source>
        <translation>PK outputs</translation>
    </message>
</context>
<context>
    <name>QtHalmar::DeviceStates</name>
    <message>
        <source>Urządzenia włączone</source>
        <translation>Devices enabled</translation>
    </message>
    <message>
        <source>Urządzenia uszkodzone</source>
        <translation>Devices faulty</translation>
    </message>
</context>
<context>
    <name>QtHalmar::LineKinds</name>
    <message>
        <source>Linia dozorowa</source>
        <translation>Detection line</translation>
    </message>
</context>
<context>
    <name>QtHalmar::PowerOutputs</name>
    <message>
        <source>Wyjście PKU</source>
        <translation>PKU output</translation>
    </message>
    <message>
        <source>Wyjście PK1</source>
        <translation>PK1 output</translation>
    </message>
</context>
<context>
    <name>QtHalmar::PortKinds</name>
    <message>
        <source>Wejście </source>
        <translation>Input </translation>
    </message>
    <message>
        <source>Wyjście </source>
        <translation>Output </translation>
    </message>
    <message>
        <source>Wejście</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>QtHalmar::DevicePorts</name>
    <message>
        <source>Wejście: HV%d</source>
        <translation>Input: HV%d</translation>
    </message>
    <message>
        <source>Alarm próg %1</source>
        <translation>Alarm threshold %1</translation>
    </message>
    <message>
        <source>Wejście LK%1</source>
        <translation>LK%1 input</translation>
    </message>
    <message>
        <source>Stan wysterowania wyjścia PK%1</source>
        <translation>PK%1 output state</translation>
    </message>
    <message>
        <source>Stan wysterowania wyjścia MAG</source>
        <translation>MAG output state</translation>
    </message>
    <message>
        <source>Stan wysterowania wyjścia potencjałowego</source>
        <translation>Voltage output state</translation>
    </message>
    <message>
        <source>Stan przekaźnika PK</source>
        <translation>PK relay state</translation>
    </message>
    <message>
        <source>PK%1</source>
        <translation>PK%1</translation>
    </message>
    <message>
        <source>LS%1</source>
        <translation>LS%1</translation>
    </message>
    <message>
        <source>Wyjście MAG</source>
        <translation>MAG output</translation>
    </message>
    <message>
        <source>Zdalne potwierdzenie JRX</source>
        <translation>JRX remote acknowledge</translation>
    </message>
    <message>
        <source>Zdalne kasowanie JRX</source>
        <translation>JRX remote reset</translation>
    </message>
    <message>
        <source>Wyjście potencjałowe</source>
        <translation>Voltage output</translation>
    </message>
    <message>
        <source>Zdalne potwierdzenie mJRX</source>
        <translation>mJRX remote acknowledge</translation>
    </message>
    <message>
        <source>Zdalne kasowanie mJRX</source>
        <translation>mJRX remote reset</translation>
    </message>
    <message>
        <source>Przekaźnik uszkodzenia PU</source>
        <translation>PU fault relay</translation>
    </message>
    <message>
        <source>Przekaźnik konfigurowalny PK</source>
        <translation>PK configurable relay</translation>
    </message>
    <message>
        <source>Linia sygnałowa LS%1</source>
        <translation>LS%1 signalling line</translation>
    </message>
    <message>
        <source>Konwencjonalna</source>
        <translation>Conventional</translation>
    </message>
</context>
<context>
    <name>QtHalmar::UndeclaredOutputs</name>
    <message>
        <source>Wyjścia niezadeklarowane</source>
        <translation>Undeclared outputs</translation>
    </message>
</context>
<context>
    <name>QtHalmar::OutputGroups</name>
    <message>
        <source>Grupa wyjść</source>
        <translation>Output group</translation>
    </message>
</context>
<context>
    <name>QtHalmar::WzOutputs</name>
    <message>
        <source>Wyjście WZ</source>
        <translation>WZ output</translation>
    </message>
</context>
</TS>
