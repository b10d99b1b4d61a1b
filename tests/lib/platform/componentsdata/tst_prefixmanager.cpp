// Identifier prefixes of the tree's Parts. They are part of every design identifier saved in a project,
// so they must not change.
#include "prefixmanager.h"

#include <QtTest>

using namespace ComponentsData;

class tst_PrefixManager : public QObject
{
    Q_OBJECT

private slots:
    void prefix_data();
    void prefix();
    void partWithoutPrefix_data();
    void partWithoutPrefix();
};

void tst_PrefixManager::prefix_data()
{
    QTest::addColumn<ComponentType>("type");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("system (16, 8192)") << ComponentType(16, 8192) << "S";
    QTest::newRow("node (32, 4098)") << ComponentType(32, 4098) << "N";
    QTest::newRow("module (96, 12560)") << ComponentType(96, 12560) << "M";
    QTest::newRow("submodule (97, 24604)") << ComponentType(97, 24604) << "SM";
    QTest::newRow("port (112, 4208)") << ComponentType(112, 4208) << "P";
    QTest::newRow("line element (176, 16208)") << ComponentType(176, 16208) << "E";
    QTest::newRow("power supply (128, 4128)") << ComponentType(128, 4128) << "PS";
}

void tst_PrefixManager::prefix()
{
    QFETCH(ComponentType, type);
    QFETCH(QString, prefix);
    QCOMPARE(PrefixManager::getPrefix(type), prefix);
}

// Element kinds and symbol groups are no components: they have no prefix.
void tst_PrefixManager::partWithoutPrefix_data()
{
    QTest::addColumn<int>("part");
    QTest::newRow("detection zone 259") << 259;
    QTest::newRow("call points 6") << 6;
    QTest::newRow("unknown 4000") << 4000;
}

void tst_PrefixManager::partWithoutPrefix()
{
    QFETCH(int, part);
    const ComponentType type(part, ComponentType::NO_SYMBOL);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No identifier prefix for ")));
    QCOMPARE(PrefixManager::getPrefix(type), QStringLiteral("X"));
}

QTEST_GUILESS_MAIN(tst_PrefixManager)
#include "tst_prefixmanager.moc"
