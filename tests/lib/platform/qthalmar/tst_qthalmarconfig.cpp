#include "paneldata.h"
#include "qthalmarconfig.h"
#include "qthalmargrupawyjsc.h"
#include "qthalmarkryterium.h"
#include "qthalmarstrefadozorowa.h"
#include "qthalmartemplates.h"
#include "qthalmarwariantalarmowania.h"

#include <QtTest>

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
    const auto c = [&cfg](int n) { return cfg.getConst(static_cast<Hardware::SystemConst>(n)); };
    const int userVariantsMax = family == 1 ? c(0) : c(42);
    QVERIFY(c(1) >= 1);
    QVERIFY(c(1) <= userVariantsMax);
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
    QTest::newRow("family 1 line module") << 1 << 4368 << 64;
    QTest::newRow("family 3 line module") << 3 << 4368 << 2;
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
    QVERIFY(cfg.getWariantyAlarmowania().isEmpty());
    cfg.createNewSystem();

    const QList<QtHalmarWariantAlarmowania*> variants = cfg.getWariantyAlarmowania();
    QCOMPARE(variants.size(), cfg.getConst(Hardware::ConstFactoryAlarmVariants));
    QCOMPARE(variants.at(0)->getNumer(), 1);
    QCOMPARE(variants.at(0)->getTrybAlarmowania(), quint8(1));
    QCOMPARE(variants.at(0)->getOpisUzytkownika(), QStringLiteral("Alarm jednostopniowy"));
    QCOMPARE(variants.at(2)->getKoincydencja(), quint8(1));
    QCOMPARE(variants.at(2)->getCzasKoincydencji(), qint16(60));
    QCOMPARE(variants.at(4)->gettrybAlarmowaniaPN(),
             quint8(1)); // two-stage, one-stage when personnel is absent
    QCOMPARE(variants.at(4)->getTrybAlarmowania(), quint8(2));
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
    QCOMPARE(inputs.at(0)->GetKryteriumOwnerId(), 1);
    // the fault criterion has an input of the event the K8800 panel does not take over
    const QList<QtHalmarKryteriumWejscie*> faultInputs = cfg.getKryteriaWejscie(criteria.at(2));
    QCOMPARE(faultInputs.size(), 3);
    QCOMPARE(faultInputs.at(1)->getCriterionEvent(), Hardware::CriterionEventMaintenance);
    QCOMPARE(criteria.at(3)->getCriterionCoincidence(), Hardware::CriterionCoincidenceKOutOfN);
    QCOMPARE(criteria.at(3)->GetK(), 2u);
    QVERIFY(cfg.getKryteriaWejscie(nullptr).isEmpty());

    const QList<QtHalmarGrupaWyjsc*> groups = cfg.getGrupyWyjsc();
    QCOMPARE(groups.size(), cfg.getConst(Hardware::ConstFactoryOutputsGroups));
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
    const QtHalmarConfig cfg;
    const QList<QtHalmarWariantAlarmowania*> templates = QtHalmarTemplates::getWariantyAlarmowaniaSzablony();
    QVERIFY(!templates.isEmpty());
    bool firstMarker = false;
    for (const QtHalmarWariantAlarmowania* t : templates) {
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
    QVERIFY(cfg.getSystemTimers(true).isEmpty());
    cfg.createNewSystem();
    const QVector<QtHalmarConfig::Timer> all = cfg.getSystemTimers(true);
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.at(0).timer, 0);
    QCOMPARE(all.at(0).time, quint16(30));
    cfg.setSystemTimer({4, 20, 2});
    QCOMPARE(cfg.getSystemTimers(true).size(), 5);
    QCOMPARE(cfg.getSystemTimers(false).size(), 4);

    cfg.setVignette(QStringLiteral("Firma"), QStringLiteral("Jan"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("uwagi"));
    QString company, person, tel1, tel2, notes;
    cfg.getVignette(company, person, tel1, tel2, notes);
    QCOMPARE(QStringList({company, person, tel1, tel2, notes}),
             QStringList({QStringLiteral("Firma"), QStringLiteral("Jan"), QStringLiteral("1"),
                          QStringLiteral("2"), QStringLiteral("uwagi")}));
}

void tst_QtHalmarConfig::zones()
{
    QtHalmarConfig cfg;
    QVERIFY(cfg.addStrefaDozorowa(5, 2, 1, QStringLiteral("Magazyn")));
    QVERIFY(cfg.addStrefaDozorowa(2, 1, 1, QStringLiteral("Biuro")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing panel detection zone")));
    QVERIFY(!cfg.addStrefaDozorowa(0, 1, 1, QString()));
    const QList<QtHalmarStrefaDozorowa*> zones = cfg.getStrefyDozorowe();
    QCOMPARE(zones.size(), 2);
    QCOMPARE(zones.at(0)->getId(), 2); // ascending
    QCOMPARE(cfg.getStrefaDozorowaPtr(5)->getOpis(), QStringLiteral("Magazyn"));
    cfg.addStrefaDozorowa(5, 3, 3, QStringLiteral("Magazyn 2"));
    QCOMPARE(cfg.getStrefyDozorowe().size(), 2);
    QCOMPARE(cfg.getStrefaDozorowaPtr(5)->getWariant(), 3);
}

void tst_QtHalmarConfig::serialNumberRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zeros") << QByteArray(6, '\0') << QStringLiteral("000000000000");
    QTest::newRow("default signature")
        << QByteArray("\x10\x13\xFF\x00\x00\x07", 6) << QStringLiteral("1013ff000007");
    QTest::newRow("all ff") << QByteArray(6, '\xFF') << QStringLiteral("ffffffffffff");
    QTest::newRow("mixed") << QByteArray("\x16\x20\x01\xAB\xCD\xEF", 6) << QStringLiteral("162001abcdef");
}

void tst_QtHalmarConfig::serialNumberRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    QCOMPARE(QtHalmarConfig::serialNumberToString(raw), text);
    unsigned char back[6] = {1, 1, 1, 1, 1, 1};
    QVERIFY(QtHalmarConfig::stringToSerialNumber(text, back));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back), 6), bytes);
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
    unsigned char bytes[6] = {9, 9, 9, 9, 9, 9};
    QVERIFY(!QtHalmarConfig::stringToSerialNumber(text, bytes));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes), 6), QByteArray(6, '\0'));
}

QTEST_GUILESS_MAIN(tst_QtHalmarConfig)
#include "tst_qthalmarconfig.moc"
