<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en_US">
<context>
    <name>ComponentsData::ComponentPosition</name>
    <message>
        <source>Default place</source>
        <translation>Miejsce domyślne</translation>
    </message>
    <message>
        <source>All places</source>
        <translation>Wszystkie miejsca</translation>
    </message>
    <message>
        <source>Cell of the cabinet grid</source>
        <translation>Komórka siatki szaf</translation>
    </message>
    <message>
        <source>Slot on the rail</source>
        <translation>Gniazdo na szynie</translation>
    </message>
    <message>
        <source>Position on the line</source>
        <translation>Pozycja na linii</translation>
    </message>
    <message>
        <source>Previous element</source>
        <translation>Poprzedni element</translation>
    </message>
    <message>
        <source>Next element</source>
        <translation>Następny element</translation>
    </message>
    <message>
        <source>On the loop</source>
        <translation>W pętli</translation>
    </message>
    <message>
        <source>On a branch</source>
        <translation>Na odgałęzieniu</translation>
    </message>
    <message>
        <source>West side</source>
        <translation>Strona zachodnia</translation>
    </message>
    <message>
        <source>East side</source>
        <translation>Strona wschodnia</translation>
    </message>
    <message>
        <source>Operator panel in the cabinet door</source>
        <translation>Panel obsługi w drzwiach szafy</translation>
    </message>
    <message>
        <source>Operator panel left of the cabinets</source>
        <translation>Panel obsługi na lewo od szaf</translation>
    </message>
    <message>
        <source>Operator panel right of the cabinets</source>
        <translation>Panel obsługi na prawo od szaf</translation>
    </message>
    <message>
        <source>Operator panel above the cabinets</source>
        <translation>Panel obsługi nad szafami</translation>
    </message>
    <message>
        <source>Operator panel in the middle of the cabinets</source>
        <translation>Panel obsługi pośrodku szaf</translation>
    </message>
    <message>
        <source>Operator panel below the cabinets</source>
        <translation>Panel obsługi pod szafami</translation>
    </message>
    <message>
        <source>Submodule number</source>
        <translation>Numer podmodułu</translation>
    </message>
    <message>
        <source>Batteries in the node cabinet</source>
        <translation>Akumulatory w szafie węzła</translation>
    </message>
    <message>
        <source>Batteries in a cabinet on the left</source>
        <translation>Akumulatory w szafie po lewej</translation>
    </message>
    <message>
        <source>Batteries in a cabinet on the right</source>
        <translation>Akumulatory w szafie po prawej</translation>
    </message>
    <message>
        <source>Batteries in a cabinet above</source>
        <translation>Akumulatory w szafie powyżej</translation>
    </message>
    <message>
        <source>Batteries in a cabinet below</source>
        <translation>Akumulatory w szafie poniżej</translation>
    </message>
    <message>
        <source>Cabinet type fixed</source>
        <translation>Typ szafy ustalony</translation>
    </message>
    <message>
        <source>Marked for renumbering</source>
        <translation>Oznaczony do przenumerowania</translation>
    </message>
    <message>
        <source>Power supply number</source>
        <translation>Numer zasilacza</translation>
    </message>
    <message>
        <source>Line number</source>
        <translation>Numer linii</translation>
    </message>
</context>
<context>
    <name>ComponentsData::ComponentType::Part</name>
    <message>
        <source>No part</source>
        <translation>Brak rodzaju</translation>
    </message>
    <message>
        <source>Call points</source>
        <translation>Ręczne ostrzegacze pożarowe</translation>
    </message>
    <message>
        <source>Elements that are never adjacent on a branch</source>
        <translation>Elementy, które nigdy nie sąsiadują ze sobą na odgałęzieniu</translation>
    </message>
    <message>
        <source>Elements that are never placed on a branch</source>
        <translation>Elementy, których nigdy nie umieszcza się na odgałęzieniu</translation>
    </message>
    <message>
        <source>Fire alarm system</source>
        <translation>System sygnalizacji pożarowej</translation>
    </message>
    <message>
        <source>Cluster of systems</source>
        <translation>Zespół systemów</translation>
    </message>
    <message>
        <source>Control panel node</source>
        <translation>Węzeł centrali</translation>
    </message>
    <message>
        <source>Cabinet</source>
        <translation>Szafa</translation>
    </message>
    <message>
        <source>Operator panel</source>
        <translation>Panel obsługi</translation>
    </message>
    <message>
        <source>Fire brigade control panel</source>
        <translation>Panel sterowania straży pożarnej</translation>
    </message>
    <message>
        <source>Network output extension</source>
        <translation>Sieciowe rozszerzenie wyjść</translation>
    </message>
    <message>
        <source>Telephone notifier</source>
        <translation>Powiadamiacz telefoniczny</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drukarka</translation>
    </message>
    <message>
        <source>Mounting rail</source>
        <translation>Szyna montażowa</translation>
    </message>
    <message>
        <source>Short mounting rail</source>
        <translation>Krótka szyna montażowa</translation>
    </message>
    <message>
        <source>DIN rail</source>
        <translation>Szyna DIN</translation>
    </message>
    <message>
        <source>Rail base board</source>
        <translation>Płyta bazowa szyny</translation>
    </message>
    <message>
        <source>Rail support</source>
        <translation>Wspornik szyny</translation>
    </message>
    <message>
        <source>Rail bus</source>
        <translation>Magistrala szyny</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Moduł</translation>
    </message>
    <message>
        <source>Submodule</source>
        <translation>Podmoduł</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Zasilacz</translation>
    </message>
    <message>
        <source>Power supply module</source>
        <translation>Moduł zasilacza</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akumulator</translation>
    </message>
    <message>
        <source>Node link module</source>
        <translation>Moduł łącza węzłów</translation>
    </message>
    <message>
        <source>Line element</source>
        <translation>Element liniowy</translation>
    </message>
    <message>
        <source>Accessory</source>
        <translation>Akcesorium</translation>
    </message>
    <message>
        <source>Device version</source>
        <translation>Wersja urządzenia</translation>
    </message>
    <message>
        <source>Conventional element</source>
        <translation>Element konwencjonalny</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Addressable detection line</source>
        <translation>Adresowalna linia dozorowa</translation>
    </message>
    <message>
        <source>Conventional detection line</source>
        <translation>Konwencjonalna linia dozorowa</translation>
    </message>
    <message>
        <source>Detection zone</source>
        <translation>Strefa dozorowa</translation>
    </message>
    <message>
        <source>Output group</source>
        <translation>Grupa wyjść</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Harmonogram</translation>
    </message>
    <message>
        <source>Scheduled task</source>
        <translation>Zaplanowane zadanie</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>Kryterium</translation>
    </message>
    <message>
        <source>Criterion input</source>
        <translation>Wejście kryterium</translation>
    </message>
    <message>
        <source>Alarm variant</source>
        <translation>Wariant alarmowania</translation>
    </message>
    <message>
        <source>Scenario</source>
        <translation>Scenariusz</translation>
    </message>
    <message>
        <source>User button</source>
        <translation>Przycisk użytkownika</translation>
    </message>
    <message>
        <source>Detection zone group</source>
        <translation>Grupa stref dozorowych</translation>
    </message>
    <message>
        <source>Module input</source>
        <translation>Wejście modułu</translation>
    </message>
    <message>
        <source>Module output</source>
        <translation>Wyjście modułu</translation>
    </message>
    <message>
        <source>Universal input/output</source>
        <translation>Uniwersalne wejście/wyjście</translation>
    </message>
    <message>
        <source>Line element state</source>
        <translation>Stan elementu liniowego</translation>
    </message>
    <message>
        <source>Devices state</source>
        <translation>Stan urządzeń</translation>
    </message>
</context>
<context>
    <name>Hardware::AbstractComponent</name>
    <message>
        <source>Component</source>
        <translation>Komponent</translation>
    </message>
</context>
<context>
    <name>Hardware::Battery</name>
    <message>
        <source>Battery</source>
        <translation>Akumulator</translation>
    </message>
</context>
<context>
    <name>Hardware::IOPort</name>
    <message>
        <source>Adressable detection line</source>
        <translation>Linia dozorowa adresowalna</translation>
    </message>
    <message>
        <source>Conventional detection line</source>
        <translation>Linia dozorowa konwencjonalna</translation>
    </message>
    <message>
        <source>Optical output</source>
        <translation>Wyjście optyczne</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sygnalizator</translation>
    </message>
    <message>
        <source>Universal</source>
        <translation>Uniwersalne</translation>
    </message>
    <message>
        <source>Universals</source>
        <translation>Uniwersalne</translation>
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
