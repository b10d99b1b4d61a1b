// The map between panel objects and design elements stays one-to-one in both directions.
#include "configurationmap.h"

#include <QtTest>

using namespace ComponentsData;

class tst_ConfigurationMap : public QObject
{
    Q_OBJECT

private slots:
    void pairsAreFoundBothWays();
    void reRegisteringReplacesBothSides();
    void panelNumbersAreOneToOnePerKind();
    void elementsByNumberAreOneToOnePerKind();
};

// The ints are never read; they only supply distinct addresses that stand for a panel object and a
// design element.
void tst_ConfigurationMap::pairsAreFoundBothWays()
{
    int panelZone = 0;
    int designZone = 0;
    ConfigurationMap map;
    map.insert(&panelZone, SystemElementGenericPointer(259, &designZone));
    QCOMPARE(map.getDesignElement(&panelZone), SystemElementGenericPointer(259, &designZone));
    QCOMPARE(map.getPanelObject(&designZone), static_cast<const void*>(&panelZone));
    // Removing the design side must also clear the lookup from the panel side.
    map.removeDesignElement(&designZone);
    QVERIFY(map.getDesignElement(&panelZone).isNull());
}

void tst_ConfigurationMap::reRegisteringReplacesBothSides()
{
    int panelA = 0;
    int panelB = 0;
    int design = 0;
    ConfigurationMap map;
    map.insert(&panelA, SystemElementGenericPointer(265, &design));
    // Registering the same design element with a second panel object drops panelA's mapping. Only
    // one pair is left, so size() counts pairs, not entries on both sides.
    map.insert(&panelB, SystemElementGenericPointer(265, &design));
    QVERIFY(map.getDesignElement(&panelA).isNull());
    QCOMPARE(map.getPanelObject(&design), static_cast<const void*>(&panelB));
    QCOMPARE(map.size(), 1);
}

void tst_ConfigurationMap::panelNumbersAreOneToOnePerKind()
{
    ConfigurationMap map;
    // Arguments are kind, panel number and design id. Giving the same id number 6 drops number 5
    // for kind 260.
    map.insertId(260, 5, QStringLiteral("S1.N1.M2.P3"));
    map.insertId(260, 6, QStringLiteral("S1.N1.M2.P3"));
    // Kind 265 has its own numbering, so number 5 is free to reuse there.
    map.insertId(265, 5, QStringLiteral("S1.N1.M2.P4"));
    QVERIFY(map.getDesignId(260, 5).isEmpty());
    QCOMPARE(map.getPanelNumber(260, QStringLiteral("S1.N1.M2.P3")), 6);
    QCOMPARE(map.getDesignId(265, 5), QStringLiteral("S1.N1.M2.P4"));
    // The id is registered only under kind 260, so kind 265 reports -1 for it.
    QCOMPARE(map.getPanelNumber(265, QStringLiteral("S1.N1.M2.P3")), -1);
}

void tst_ConfigurationMap::elementsByNumberAreOneToOnePerKind()
{
    int port = 0;
    int other = 0;
    ConfigurationMap map;
    map.insertElement(261, 7, SystemElementGenericPointer(261, &port));
    map.insertElement(261, 8, SystemElementGenericPointer(261, &port)); // renumbered
    // Number 7 was freed when the port moved to 8, so another element can take it.
    map.insertElement(261, 7, SystemElementGenericPointer(261, &other));
    map.insertElement(176, 7, SystemElementGenericPointer(176, &port)); // another kind keeps its own numbers
    QCOMPARE(map.getDesignElement(261, 8), SystemElementGenericPointer(261, &port));
    QCOMPARE(map.getDesignElement(261, 7), SystemElementGenericPointer(261, &other));
    QCOMPARE(map.getPanelNumber(261, &port), 8);
    QCOMPARE(map.getPanelNumber(176, &port), 7);
    // A kind with no entries answers -1 for numbers and null for elements.
    QCOMPARE(map.getPanelNumber(262, &port), -1);
    QVERIFY(map.getDesignElement(262, 7).isNull());
    QVERIFY(!map.isEmpty());
    map.clear();
    QVERIFY(map.isEmpty());
    // After clear(), lookups that worked before give -1.
    QCOMPARE(map.getPanelNumber(261, &port), -1);
}

QTEST_GUILESS_MAIN(tst_ConfigurationMap)
#include "tst_configurationmap.moc"
