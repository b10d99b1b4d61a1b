// Accessories of a component: offered by the catalogue, chosen by the user, texts and names for the
// price list and the legacy configurator.
#include "accessoriesfield.h"
#include "componentsdatabase.h"

#include <QtTest>

using namespace ComponentsData;

namespace {

// Returns the default AccessoriesField of type (176, 16208), taken from property 20 of mode 8448.
// The mode and property pointers are used without a null check, so the catalogue must contain
// both, which tst_Catalogue also requires.
AccessoriesField detectorAccessories()
{
    const ModeRecord* mode = ComponentsDatabase::getModesField(ComponentType(176, 16208)).getMode(8448);
    return mode->getProperty(20)->getDefaultValue().value<AccessoriesField>();
}

} // namespace

class tst_AccessoriesField : public QObject
{
    Q_OBJECT

private slots:
    void catalogueOffersAccessoriesUnchosen();
    void checkedTextsAndNames();
    void setCheckedByNames_data();
    void setCheckedByNames();
    void notOfferedAccessoryCannotBeChosen();
};

void tst_AccessoriesField::catalogueOffersAccessoriesUnchosen()
{
    const AccessoriesField field = detectorAccessories();
    // The default value lists the offered accessories, but none of them is chosen yet.
    QVERIFY(!field.isEmpty());
    QVERIFY(field.getChecked().isEmpty());
}

void tst_AccessoriesField::checkedTextsAndNames()
{
    AccessoriesField field = detectorAccessories();
    // setChecked reports success for an offered id; the chosen accessory is then reported both by
    // its text and by its name.
    QVERIFY(field.setChecked(6144, true));
    QCOMPARE(field.getCheckedTexts(), QStringList{QStringLiteral("DB-100")});
    QCOMPARE(field.getCheckedNames(), QStringList{QStringLiteral("ACC_DB_100")});
}

void tst_AccessoriesField::setCheckedByNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("resolved");
    QTest::newRow("one known") << QStringList{QStringLiteral("ACC_DB_100R")} << 1;
    QTest::newRow("known and not offered")
        << QStringList{QStringLiteral("ACC_DB_100"), QStringLiteral("ACC_CP_COVER")} << 1;
    QTest::newRow("none") << QStringList() << 0;
}

void tst_AccessoriesField::setCheckedByNames()
{
    QFETCH(QStringList, names);
    QFETCH(int, resolved);
    AccessoriesField field = detectorAccessories();
    // One accessory is chosen before the call. The final count equals resolved even in the "none"
    // row, so setCheckedByNames replaces the earlier choice instead of adding to it.
    field.setChecked(6152, true);
    if (names.contains(QStringLiteral("ACC_CP_COVER"))) {
        // A name that is not offered is skipped with this warning and is not counted in the return
        // value.
        QTest::ignoreMessage(QtWarningMsg, "Accessory not offered: ACC_CP_COVER");
    }
    QCOMPARE(field.setCheckedByNames(names), resolved);
    // Exactly the resolved names are chosen afterwards.
    QCOMPARE(field.getChecked().size(), resolved);
}

void tst_AccessoriesField::notOfferedAccessoryCannotBeChosen()
{
    AccessoriesField field = detectorAccessories();
    // Choosing an id the catalogue does not offer fails and leaves that id unchecked.
    QVERIFY(!field.setChecked(6149, true));
    QVERIFY(!field.isChecked(6149));
}

QTEST_GUILESS_MAIN(tst_AccessoriesField)
#include "tst_accessoriesfield.moc"
