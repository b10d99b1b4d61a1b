/*
 * Exercises the panel configuration model: per-family constants read from PanelData, the factory
 * content that createNewSystem builds, the adders for zones, scenarios, buttons, tasks and
 * schedules, the translation between panel objects and design elements through a ConfigurationMap,
 * the text phrases for ports and zones, and the conversion of six-byte serial numbers to and from
 * text. Most tests start from a fresh QtHalmarConfig, which holds no content until createNewSystem
 * fills the factory lists. They then check those lists by position, so reordering the factory data
 * breaks them. The ConfigurationMap is the state shared between a config and its panel objects.
 * Addresses of local ints stand as design elements, because the map only pairs pointers.
 */
#include "paneldata.h"
#include "qthalmarconfig.h"
#include "qthalmargrupawyjsc.h"
#include "qthalmarharmonogram.h"
#include "qthalmarkryterium.h"
#include "qthalmarprzyciskprogramowalny.h"
#include "qthalmarscenariusz.h"
#include "qthalmarstrefadozorowa.h"
#include "qthalmartemplates.h"
#include "qthalmarwariantalarmowania.h"
#include "qthalmarzaplanowanezadanie.h"

#include <QtTest>

// QTest runs each private slot as one test. A slot ending in _data fills the row table for the
// slot of the same name, which then runs once per row and reads the row through QFETCH.
class tst_QtHalmarConfig : public QObject
{
    Q_OBJECT

private slots:
    void constantsPresent_data();
    void constantsPresent();
    void constantRules_data();
    void constantRules();
    void moduleMax_data();
    void moduleMax();
    void newSystemContent();
    void newSystemIsRepeatable();
    void templates();
    void timersAndVignette();
    void zones();
    void factorySchedule();
    void addersReplaceAndRegister();
    void elementsThroughTheMap();
    void foreignPanelObjectsAreNotReferences();
    void criterionInputElements();
    void scenarioCriterionAndTaskSchedule();
    void portPhrases_data();
    void portPhrases();
    void shortAndZonePhrases();
    void serialNumberRoundTrip_data();
    void serialNumberRoundTrip();
    void serialNumberMalformed_data();
    void serialNumberMalformed();
};

// The constants the component model reads from the panel configuration, per family.
void tst_QtHalmarConfig::constantsPresent_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("constant");
    const QVector<int> family1 = {0,  1,  4,  6,  7,  8,  9,  10, 11, 13, 14,
                                  15, 16, 17, 32, 33, 36, 39, 40, 66, 70};
    const QVector<int> family3 = {8, 14, 16, 17, 32, 33, 39, 40, 66};
    // Family 4 holds every family 1 constant plus 42, which constantRules reads as the user
    // variant limit in place of constant 0.
    QVector<int> family4 = family1;
    family4 << 42;
    for (const int c : family1) {
        QTest::addRow("family 1 const %d", c) << 1 << c;
    }
    for (const int c : family3) {
        QTest::addRow("family 3 const %d", c) << 3 << c;
    }
    for (const int c : qAsConst(family4)) {
        QTest::addRow("family 4 const %d", c) << 4 << c;
    }
}

void tst_QtHalmarConfig::constantsPresent()
{
    QFETCH(int, family);
    QFETCH(int, constant);
    const PanelData::Family* f = PanelData::instance()->family(family);
    QVERIFY(f);
    // Only the presence of the constant in the family's data is checked, not its value.
    QVERIFY2(f->constants.contains(constant), "the constant is not stated in the data");
}

void tst_QtHalmarConfig::constantRules_data()
{
    QTest::addColumn<int>("family");
    QTest::newRow("family 1") << 1;
    QTest::newRow("family 4") << 4;
}

// The limits leave room for what the model adds on top of the factory content.
void tst_QtHalmarConfig::constantRules()
{
    QFETCH(int, family);
    const QtHalmarConfig cfg(family);
    // The cast lets the rules below name constants by number. Any int is turned into a
    // Hardware::SystemConst without a range check.
    const auto c = [&cfg](int n) { return cfg.getConst(static_cast<Hardware::SystemConst>(n)); };
    // Family 1 takes the user variant limit from constant 0, and every other family tested here
    // takes it from constant 42.
    const int userVariantsMax = family == 1 ? c(0) : c(42);
    QVERIFY(c(1) >= 1);
    QVERIFY(c(1) <= userVariantsMax);
    // Each comparison keeps one constant strictly below, or not above, another, so data that
    // removes this headroom fails here rather than in the model.
    QVERIFY(c(10) < c(9));
    QVERIFY(c(11) >= 2);
    QVERIFY(c(13) >= 2);
    QVERIFY(c(14) < c(13));
    QVERIFY(c(39) <= c(40));
    QVERIFY(c(4) >= 1);
    // an unlisted constant has the family's default
    QCOMPARE(c(75), 0);
}

void tst_QtHalmarConfig::moduleMax_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("max");
    // the single-module symbols answer 1 in every family
    for (const int family : {1, 3, 4}) {
        for (const int symbol : {12560, 12561, 12562, 12563, 12564, 20752}) {
            QTest::addRow("family %d symbol %d", family, symbol) << family << symbol << 1;
        }
    }
    // The line module is the one symbol whose limit differs by family: 64 in family 1 and 2 in
    // family 3.
    QTest::newRow("family 1 line module") << 1 << 4368 << 64;
    QTest::newRow("family 3 line module") << 3 << 4368 << 2;
    // A symbol missing from family 1's list falls back to 32 instead of failing.
    QTest::newRow("family 1 unlisted symbol") << 1 << 9999 << 32;
}

void tst_QtHalmarConfig::moduleMax()
{
    QFETCH(int, family);
    QFETCH(int, symbol);
    QFETCH(int, max);
    QCOMPARE(QtHalmarConfig(family).getModuleMaxConst(symbol), max);
}

void tst_QtHalmarConfig::newSystemContent()
{
    QtHalmarConfig cfg;
    // A default-constructed config starts empty, which shows that the factory content comes only
    // from createNewSystem.
    QVERIFY(cfg.getWariantyAlarmowania().isEmpty());
    cfg.createNewSystem();

    const QList<QtHalmarWariantAlarmowania*> variants = cfg.getWariantyAlarmowania();
    // The list sizes follow the factory count constants, so changing a constant changes how many
    // entries createNewSystem makes.
    QCOMPARE(variants.size(), cfg.getConst(Hardware::ConstFactoryAlarmVariants));
    QCOMPARE(variants.at(0)->getNumer(), 1);
    QCOMPARE(variants.at(0)->getTrybAlarmowania(), quint8(1));
    QCOMPARE(variants.at(0)->getOpisUzytkownika(), QStringLiteral("Alarm jednostopniowy"));
    QCOMPARE(variants.at(2)->getKoincydencja(), quint8(1));
    QCOMPARE(variants.at(2)->getCzasKoincydencji(), qint16(60));
    QCOMPARE(variants.at(4)->gettrybAlarmowaniaPN(),
             quint8(1)); // two-stage, one-stage when personnel is absent
    QCOMPARE(variants.at(4)->getTrybAlarmowania(), quint8(2));
    // The loop covers every factory variant: each has a description and reports editable as 0.
    for (const QtHalmarWariantAlarmowania* v : variants) {
        QVERIFY(!v->getOpisUzytkownika().isEmpty());
        QCOMPARE(v->getEditable(), quint8(0));
    }

    const QList<QtHalmarKryterium*> criteria = cfg.getKryteria();
    QCOMPARE(criteria.size(), cfg.getConst(Hardware::ConstFactoryCriteria));
    QCOMPARE(criteria.at(0)->GetNazwa(), QStringLiteral("Pożar w dowolnej strefie"));
    const QList<QtHalmarKryteriumWejscie*> inputs = cfg.getKryteriaWejscie(criteria.at(0));
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs.at(0)->getCriterionEvent(), Hardware::CriterionEventAlarmStage2);
    QCOMPARE(inputs.at(0)->getInputsRange(), Hardware::InputsRangeDetectionZones);
    // Each input carries the id of the criterion that owns it, which is 1 for the first criterion
    // here.
    QCOMPARE(inputs.at(0)->GetKryteriumOwnerId(), 1);
    // the fault criterion has an input of the event the K8800 panel does not take over
    const QList<QtHalmarKryteriumWejscie*> faultInputs = cfg.getKryteriaWejscie(criteria.at(2));
    QCOMPARE(faultInputs.size(), 3);
    QCOMPARE(faultInputs.at(1)->getCriterionEvent(), Hardware::CriterionEventMaintenance);
    // Criterion 3 is built as K-out-of-N coincidence with K equal to 2.
    QCOMPARE(criteria.at(3)->getCriterionCoincidence(), Hardware::CriterionCoincidenceKOutOfN);
    QCOMPARE(criteria.at(3)->GetK(), 2u);
    // A null criterion yields an empty input list.
    QVERIFY(cfg.getKryteriaWejscie(nullptr).isEmpty());

    const QList<QtHalmarGrupaWyjsc*> groups = cfg.getGrupyWyjsc();
    QCOMPARE(groups.size(), cfg.getConst(Hardware::ConstFactoryOutputsGroups));
    // Output groups are looked up by id starting at 1, not by list index. An id with no group,
    // such as 99, yields null.
    QCOMPARE(cfg.getGrypaWyjscPtr(1)->getOpisUzytkownika(), QStringLiteral("Sygnalizatory alarmowe"));
    QCOMPARE(cfg.getGrypaWyjscPtr(1)->getKryteriumId(), 1);
    QCOMPARE(cfg.getGrypaWyjscPtr(4)->getDelayTime(), 60);
    QVERIFY(!cfg.getGrypaWyjscPtr(99));

    QVERIFY(cfg.getStrefyDozorowe().isEmpty());
}

void tst_QtHalmarConfig::newSystemIsRepeatable()
{
    QtHalmarConfig cfg;
    cfg.createNewSystem();
    cfg.addStrefaDozorowa(3, 1, 2, QStringLiteral("Hala"));
    cfg.setVignette(QStringLiteral("Firma"), QString(), QString(), QString(), QString());
    // A second createNewSystem discards the zone and the vignette added since the first call, and
    // it rebuilds the factory lists without doubling them.
    cfg.createNewSystem();
    QCOMPARE(cfg.getWariantyAlarmowania().size(), cfg.getConst(Hardware::ConstFactoryAlarmVariants));
    QCOMPARE(cfg.getKryteria().size(), cfg.getConst(Hardware::ConstFactoryCriteria));
    QVERIFY(cfg.getStrefyDozorowe().isEmpty());
    QString company, person, tel1, tel2, notes;
    cfg.getVignette(company, person, tel1, tel2, notes);
    QVERIFY(company.isEmpty());
}

void tst_QtHalmarConfig::templates()
{
    // A default config is used only to read ConstZoneListMarkerFirst. The templates themselves are
    // fetched without any config.
    const QtHalmarConfig cfg;
    const QList<QtHalmarWariantAlarmowania*> templates = QtHalmarTemplates::getWariantyAlarmowaniaSzablony();
    QVERIFY(!templates.isEmpty());
    bool firstMarker = false;
    for (const QtHalmarWariantAlarmowania* t : templates) {
        // Each template's number must equal its getZnacznikWariantuPodstawowego marker, and at
        // least one marker must equal the first-marker constant.
        QCOMPARE(t->getNumer(), int(t->getZnacznikWariantuPodstawowego()));
        QVERIFY(!t->getOpisUzytkownika().isEmpty());
        firstMarker = firstMarker || t->getZnacznikWariantuPodstawowego() ==
                                         cfg.getConst(Hardware::ConstZoneListMarkerFirst);
    }
    QVERIFY(firstMarker);
}

void tst_QtHalmarConfig::timersAndVignette()
{
    QtHalmarConfig cfg;
    // Passing true asks for the full timer list, which is empty before the factory content exists.
    QVERIFY(cfg.getSystemTimers(true).isEmpty());
    cfg.createNewSystem();
    const QVector<QtHalmarConfig::Timer> all = cfg.getSystemTimers(true);
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.at(0).timer, 0);
    QCOMPARE(all.at(0).time, quint16(30));
    // Setting timer 4 updates it in place, so the full list stays at 5. Asking with false leaves
    // one timer out, which gives 4.
    cfg.setSystemTimer({4, 20, 2});
    QCOMPARE(cfg.getSystemTimers(true).size(), 5);
    QCOMPARE(cfg.getSystemTimers(false).size(), 4);

    cfg.setVignette(QStringLiteral("Firma"), QStringLiteral("Jan"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("uwagi"));
    QString company, person, tel1, tel2, notes;
    // The five vignette strings come back through out parameters in the same order in which
    // setVignette takes them.
    cfg.getVignette(company, person, tel1, tel2, notes);
    QCOMPARE(QStringList({company, person, tel1, tel2, notes}),
             QStringList({QStringLiteral("Firma"), QStringLiteral("Jan"), QStringLiteral("1"),
                          QStringLiteral("2"), QStringLiteral("uwagi")}));
}

void tst_QtHalmarConfig::zones()
{
    QtHalmarConfig cfg;
    // The arguments are zone id, variant, personnel-absent variant and description, as
    // shortAndZonePhrases confirms.
    QVERIFY(cfg.addStrefaDozorowa(5, 2, 1, QStringLiteral("Magazyn")));
    QVERIFY(cfg.addStrefaDozorowa(2, 1, 1, QStringLiteral("Biuro")));
    // ignoreMessage must come before the call, and the test fails if the warning is not emitted.
    // Zone id 0 is refused and returns null.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing panel detection zone")));
    QVERIFY(!cfg.addStrefaDozorowa(0, 1, 1, QString()));
    const QList<QtHalmarStrefaDozorowa*> zones = cfg.getStrefyDozorowe();
    QCOMPARE(zones.size(), 2);
    // Zones are kept in ascending id order whatever the insertion order: 5 then 2 gives 2 first.
    QCOMPARE(zones.at(0)->getId(), 2); // ascending
    QCOMPARE(cfg.getStrefaDozorowaPtr(5)->getOpis(), QStringLiteral("Magazyn"));
    // Adding an existing id replaces that zone in place: the count stays 2 and zone 5 now has
    // variant 3.
    cfg.addStrefaDozorowa(5, 3, 3, QStringLiteral("Magazyn 2"));
    QCOMPARE(cfg.getStrefyDozorowe().size(), 2);
    QCOMPARE(cfg.getStrefaDozorowaPtr(5)->getWariant(), 3);
}

void tst_QtHalmarConfig::factorySchedule()
{
    QtHalmarConfig cfg;
    cfg.createNewSystem();
    const QList<QtHalmarHarmonogram*> schedules = cfg.getHarmonogramy();
    QCOMPARE(schedules.size(), 1);
    const QtHalmarHarmonogram* s = schedules.first();
    // The factory content has exactly one schedule, with id 1, days 1 to 5, one period from 7:00
    // to 17:00, and the editable flag set. It has no scenarios, buttons or tasks.
    QCOMPARE(s->getId(), 1);
    QCOMPARE(s->getDays(), (QVector<int>{1, 2, 3, 4, 5}));
    QCOMPARE(s->getPeriods().size(), 1);
    QCOMPARE(s->getPeriods().first().getFrom(), QTime(7, 0));
    QCOMPARE(s->getPeriods().first().getTo(), QTime(17, 0));
    QVERIFY(s->getEditable());
    QVERIFY(cfg.getScenariusze().isEmpty());
    QVERIFY(cfg.getPrzyciskiProgramowalne().isEmpty());
    QVERIFY(cfg.getZaplanowaneZadania().isEmpty());
}

void tst_QtHalmarConfig::addersReplaceAndRegister()
{
    QtHalmarConfig cfg;
    ComponentsData::ConfigurationMap map;
    // designA and designB exist only for their addresses, which the map stores as design elements.
    int designA = 0;
    int designB = 0;
    QtHalmarScenariusz* first = cfg.addScenariusz(3, Hardware::EventTypeActivate, &map, &designA);
    // The adder registers the new scenario in the map under part 268 together with the given
    // design element.
    QCOMPARE(map.getDesignElement(first), ComponentsData::SystemElementGenericPointer(268, &designA));
    QtHalmarScenariusz* second = cfg.addScenariusz(3, Hardware::EventTypeDisable, &map, &designB);
    // A second scenario with the same number 3 replaces the first, so only one remains and it is
    // the second.
    QCOMPARE(cfg.getScenariusze().size(), 1);
    QCOMPARE(cfg.getScenariusze().first(), second);
    QCOMPARE(second->eventType(), Hardware::EventTypeDisable);
    QVERIFY(!map.getPanelObject(&designA)); // the replaced panel object left the map
    QCOMPARE(map.getPanelObject(&designB), static_cast<const void*>(second));
    // without a map nothing is registered
    QVERIFY(cfg.addPrzyciskProgramowalny(1, Hardware::EventTypeReset, nullptr, &designA));
    QVERIFY(cfg.addZaplanowaneZadanie(2, Hardware::EventTypeDayMode, nullptr, nullptr));
    // A map with a null design element registers nothing either. The map keeps only the second
    // scenario's pair, so its size is 1.
    QVERIFY(cfg.addHarmonogram(4, &map, nullptr, 4));
    QCOMPARE(map.size(), 1);
}

// A scenario's elements go from design elements to panel references and back through the map: panel
// objects (zones, groups, criteria) through their pairs, ports and devices through their panel numbers.
void tst_QtHalmarConfig::elementsThroughTheMap()
{
    QtHalmarConfig cfg;
    cfg.createNewSystem();
    ComponentsData::ConfigurationMap map;
    int zone = 0;
    int group = 0;
    int criterion = 0;
    int port = 0;
    int unknown = 0;
    QtHalmarStrefaDozorowa* panelZone = cfg.addStrefaDozorowa(7, 1, 1, QStringLiteral("Hala"));
    // appendToLoadConfigurationMap pairs a panel object with a design element given as {part,
    // pointer}.
    QtHalmarConfig::appendToLoadConfigurationMap(&map, panelZone, {259, &zone});
    QtHalmarConfig::appendToLoadConfigurationMap(&map, cfg.getGrypaWyjscPtr(2), {260, &group});
    QtHalmarConfig::appendToLoadConfigurationMap(&map, cfg.getKryteriumPtr(4), {265, &criterion});
    // A port has no panel object here, so it is registered by its panel number 1001.
    map.insertElement(261, 1001, {261, &port});

    QtHalmarScenariusz* scenario = cfg.addScenariusz(1, Hardware::EventTypeActivate, nullptr, nullptr);
    const QList<ComponentsData::SystemElementGenericPointer> elements = {
        {259, &zone}, {260, &group}, {265, &criterion}, {261, &port}, {262, &unknown}};
    // setSystemElements turns each design element into a (part, panel number) reference through
    // the map: zone id 7, group 2, criterion 4 and port 1001.
    scenario->setSystemElements(elements, map);
    QCOMPARE(
        scenario->elementRefs(),
        (QtHalmarElementRefs{{259, 7}, {260, 2}, {265, 4}, {261, 1001}})); // the unknown element is left out
    // getSystemElements reverses the translation in the same order, so it yields the first four
    // input elements.
    QCOMPARE(scenario->getSystemElements(&cfg, map), elements.mid(0, 4));

    // a panel reference whose design element is gone is left out
    map.removeDesignElement(&group);
    // Removing the group's design element leaves 3 of the 4 references resolvable.
    QCOMPARE(scenario->getSystemElements(&cfg, map).size(), 3);
}

void tst_QtHalmarConfig::foreignPanelObjectsAreNotReferences()
{
    QtHalmarConfig cfg;
    QtHalmarConfig other;
    cfg.createNewSystem();
    other.createNewSystem();
    ComponentsData::ConfigurationMap map;
    int criterion = 0;
    QtHalmarConfig::appendToLoadConfigurationMap(&map, other.getKryteriumPtr(1), {265, &criterion});
    // The criterion belongs to other, so only other turns it into a reference: {265, 1}.
    QCOMPARE(other.elementRef({265, &criterion}, map), (QtHalmarElementRef{265, 1}));
    // For cfg the same design element gives a reference with part 0, which marks the absence of a
    // reference.
    QCOMPARE(cfg.elementRef({265, &criterion}, map).part, 0);
}

void tst_QtHalmarConfig::criterionInputElements()
{
    QtHalmarConfig cfg;
    cfg.createNewSystem();
    ComponentsData::ConfigurationMap map;
    int zone3 = 0;
    int zone5 = 0;
    QtHalmarConfig::appendToLoadConfigurationMap(&map, cfg.addStrefaDozorowa(3, 1, 1, QString()),
                                                 {259, &zone3});
    QtHalmarConfig::appendToLoadConfigurationMap(&map, cfg.addStrefaDozorowa(5, 1, 1, QString()),
                                                 {259, &zone5});
    QtHalmarKryteriumWejscie* input = cfg.getKryteriaWejscie(cfg.getKryteriumPtr(1)).first();
    // A fresh input has no element numbers, so it resolves to no design elements.
    QVERIFY(input->GetElementy(Hardware::InputsRangeDetectionZones, map).isEmpty());
    input->setElementNumbers({5, 3, 9});
    // Element numbers resolve in the order given, 5 then 3. Number 9 has no mapped zone and is
    // dropped.
    QCOMPARE(input->GetElementy(Hardware::InputsRangeDetectionZones, map), (QVector<void*>{&zone5, &zone3}));
    // a range without elements gives none
    QVERIFY(input->GetElementy(Hardware::InputsRangeNone, map).isEmpty());
}

void tst_QtHalmarConfig::scenarioCriterionAndTaskSchedule()
{
    QtHalmarConfig cfg;
    cfg.createNewSystem();
    QtHalmarScenariusz* scenario = cfg.addScenariusz(1, Hardware::EventTypeActivate, nullptr, nullptr);
    scenario->setCriterion(&cfg, 2);
    QCOMPARE(scenario->getCriterion(), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the panel has no criterion 99")));
    // An id the config lacks is refused with a warning and the previous criterion, 2, is kept.
    scenario->setCriterion(&cfg, 99);
    QCOMPARE(scenario->getCriterion(), 2);
    // Id 0 is accepted and clears the criterion without a warning.
    scenario->setCriterion(&cfg, 0);
    QCOMPARE(scenario->getCriterion(), 0);

    QtHalmarZaplanowaneZadanie* task =
        cfg.addZaplanowaneZadanie(1, Hardware::EventTypeDayMode, nullptr, nullptr);
    task->setScheduleId(&cfg, 1);
    QCOMPARE(task->scheduleId(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the panel has no schedule 8")));
    // Only factory schedule 1 exists, so 8 is refused with a warning and the task keeps 1.
    task->setScheduleId(&cfg, 8);
    QCOMPARE(task->scheduleId(), 1);
}

void tst_QtHalmarConfig::portPhrases_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<QVector<int>>("args"); // node, module symbol, module number, line, element number,
                                            // submodule, port symbol, port number
    QTest::addColumn<QString>("phrase");
    QTest::newRow("input on a module")
        << true << QVector<int>{1, 12561, 1, 0, 0, 0, 4224, 3} << QStringLiteral("C1 QRU-16/1 WE3");
    QTest::newRow("output on a module")
        << false << QVector<int>{2, 12561, 1, 0, 0, 0, 4260, 2} << QStringLiteral("C2 QRU-16/1 WY2");
    // A non-zero line replaces the module part with L<line> E<element>.
    QTest::newRow("input on an element")
        << true << QVector<int>{1, 4368, 2, 3, 15, 0, 4226, 1} << QStringLiteral("C1 L3 E15 WE1");
    // A non-zero submodule adds P<submodule> after the element.
    QTest::newRow("output on a submodule")
        << false << QVector<int>{1, 4368, 2, 3, 15, 2, 4265, 1} << QStringLiteral("C1 L3 E15 P2 WY1");
    QTest::newRow("line port") << true << QVector<int>{1, 4368, 1, 0, 0, 0, 4208, 2}
                               << QStringLiteral("C1 QHE-2/1 LD2");
}

void tst_QtHalmarConfig::portPhrases()
{
    QFETCH(bool, input);
    QFETCH(QVector<int>, args);
    QFETCH(QString, phrase);
    const QtHalmarConfig cfg;
    // The fifth argument is passed as 0 on every row and is not part of the table.
    const QString text = input ? cfg.getInputPortPhrase(args[0], args[1], args[2], args[3], 0, args[4],
                                                        args[5], args[6], args[7])
                               : cfg.getOutputPortPhrase(args[0], args[1], args[2], args[3], 0, args[4],
                                                         args[5], args[6], args[7]);
    QCOMPARE(text, phrase);
    if (input) {
        // With false the status phrase equals the plain input phrase. With true it gets the fixed
        // prefix.
        QCOMPARE(cfg.getDeviceStatusAndInputPortPhrase(false, args[0], args[1], args[2], args[3], 0, args[4],
                                                       args[5], args[6], args[7]),
                 phrase);
        QCOMPARE(cfg.getDeviceStatusAndInputPortPhrase(true, args[0], args[1], args[2], args[3], 0, args[4],
                                                       args[5], args[6], args[7]),
                 QStringLiteral("Stan urządzenia: ") + phrase);
    }
}

void tst_QtHalmarConfig::shortAndZonePhrases()
{
    const QtHalmarConfig cfg;
    // The prefix depends on the port symbol: 4224 gives WE, 4260 gives WY and 4208 gives LD. The
    // number follows it.
    QCOMPARE(cfg.getShortPortPhrase(12561, 4224, 3), QStringLiteral("WE3"));
    QCOMPARE(cfg.getShortPortPhrase(12561, 4260, 4), QStringLiteral("WY4"));
    QCOMPARE(cfg.getShortPortPhrase(4368, 4208, 1), QStringLiteral("LD1"));
    QCOMPARE(cfg.getDetectionZonePhrase(5), QStringLiteral("Strefa 5"));
    // The description is appended after a colon only when it is given.
    QCOMPARE(cfg.getDetectionZonePhrase(5, QStringLiteral("Hala")), QStringLiteral("Strefa 5: Hala"));

    QtHalmarConfig withZones;
    withZones.addStrefaDozorowa(2, 3, 4, QStringLiteral("Biuro"));
    // Each list entry carries the four values that were passed to addStrefaDozorowa.
    const auto zones = withZones.getDetectionZoneList();
    QCOMPARE(zones.size(), 1);
    QCOMPARE(zones.first().id, 2);
    QCOMPARE(zones.first().variant, 3);
    QCOMPARE(zones.first().personnelAbsentVariant, 4);
    QCOMPARE(zones.first().description, QStringLiteral("Biuro"));
}

void tst_QtHalmarConfig::serialNumberRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zeros") << QByteArray(6, '\0') << QStringLiteral("000000000000");
    QTest::newRow("default signature")
        << QByteArray("\x10\x13\xFF\x00\x00\x07", 6) << QStringLiteral("1013ff000007");
    QTest::newRow("all ff") << QByteArray(6, '\xFF') << QStringLiteral("ffffffffffff");
    // Each byte becomes two lowercase hex digits in byte order, for example bytes 16 20 01 AB CD
    // EF become "162001abcdef".
    QTest::newRow("mixed") << QByteArray("\x16\x20\x01\xAB\xCD\xEF", 6) << QStringLiteral("162001abcdef");
}

void tst_QtHalmarConfig::serialNumberRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    QCOMPARE(QtHalmarConfig::serialNumberToString(raw), text);
    // back is prefilled with ones so that the comparison proves every one of the six bytes is
    // written.
    unsigned char back[6] = {1, 1, 1, 1, 1, 1};
    QVERIFY(QtHalmarConfig::stringToSerialNumber(text, back));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back), 6), bytes);
    // Parsing also accepts uppercase digits.
    QVERIFY(QtHalmarConfig::stringToSerialNumber(text.toUpper(), back));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back), 6), bytes);
}

void tst_QtHalmarConfig::serialNumberMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("eleven") << QStringLiteral("10130000000");
    QTest::newRow("thirteen") << QStringLiteral("1013000000000");
    QTest::newRow("non hex") << QStringLiteral("10130000000G");
    QTest::newRow("hash marks") << QStringLiteral("1013##000000");
    QTest::newRow("blank") << QStringLiteral("1013 0000000");
}

void tst_QtHalmarConfig::serialNumberMalformed()
{
    QFETCH(QString, text);
    // On any failure all six bytes are zeroed, which the prefilled 9s make visible. Input is
    // refused unless it is exactly twelve hex digits, so blanks and '#' are refused too.
    unsigned char bytes[6] = {9, 9, 9, 9, 9, 9};
    QVERIFY(!QtHalmarConfig::stringToSerialNumber(text, bytes));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes), 6), QByteArray(6, '\0'));
}

QTEST_GUILESS_MAIN(tst_QtHalmarConfig)
#include "tst_qthalmarconfig.moc"
