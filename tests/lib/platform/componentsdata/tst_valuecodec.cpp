// Value kinds of fields, parameters and properties: which JSON forms each accepts, and that every
// accepted value is written back in the same form.
#include "accessoriesfield.h"
#include "connectioncablevariantsfield.h"
#include "valuecodec.h"
#include "virtualbranchesfield.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace ComponentsData;

// Declaring Kind as a metatype lets it serve as a QTest column type.
Q_DECLARE_METATYPE(ComponentsData::ValueCodec::Kind)

namespace {

// A JSON value written as text (any JSON value, not only documents).
QJsonValue parse(const QString& json)
{
    // Qt's QJsonDocument only parses an array or an object at the top level, so the text is
    // wrapped in brackets and element 0 is taken. For example, "12.5" is parsed as "[12.5]".
    return QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8()).array().at(0);
}

QString text(const QJsonValue& value)
{
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // mid drops the first and last characters of the compact array, so [true] gives "true".
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// A row named after the kind and the JSON it reads.
void addRow(ValueCodec::Kind kind, const QString& json)
{
    // QTest::newRow takes a const char*, hence qPrintable. The name joins kindName and the JSON,
    // for example the Int kind's name, a space and "2147483647".
    QTest::newRow(qPrintable(ValueCodec::kindName(kind) + QLatin1Char(' ') + json)) << kind << json;
}

} // namespace

class tst_ValueCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ValueCodec::registerMetaTypes(); }
    void acceptedValuesComeBackInTheirForm_data();
    void acceptedValuesComeBackInTheirForm();
    void otherFormsAreRefused_data();
    void otherFormsAreRefused();
    void kindNames();
    void identicalOnlyWithTheSameForms_data();
    void identicalOnlyWithTheSameForms();
};

void tst_ValueCodec::acceptedValuesComeBackInTheirForm_data()
{
    QTest::addColumn<ValueCodec::Kind>("kind");
    QTest::addColumn<QString>("json");
    using K = ValueCodec::Kind;
    // Int accepts both ends of the 32-bit signed range, and the rows in otherFormsAreRefused show
    // the values one beyond each end refused.
    addRow(K::Int, QStringLiteral("-2147483648"));
    addRow(K::Int, QStringLiteral("2147483647"));
    addRow(K::Float, QStringLiteral("4.5"));
    addRow(K::Float, QStringLiteral("-0.25"));
    addRow(K::Bool, QStringLiteral("true"));
    addRow(K::Text, QStringLiteral("\"K 600\""));
    addRow(K::ComponentRef, QStringLiteral("\"S1.N1.M2.P1\""));
    addRow(K::Scalar, QStringLiteral("12"));
    addRow(K::Scalar, QStringLiteral("12.5"));
    // Scalar keeps numbers beyond 32 bits, strings and booleans, and writes each back in the form
    // it was read in.
    addRow(K::Scalar, QStringLiteral("4294967296"));
    addRow(K::Scalar, QStringLiteral("\"7700\""));
    addRow(K::Scalar, QStringLiteral("false"));
    addRow(K::ModeList, QStringLiteral("[26,8448]"));
    addRow(K::SymbolMap, QStringLiteral("{\"8192\":127,\"8239\":64}"));
    addRow(K::CurrentMap, QStringLiteral("{\"1\":0.5,\"4\":2.5}"));
    addRow(K::TypeList, QStringLiteral("[{\"part\":176,\"symbol\":16208}]"));
    // An empty type list is accepted, unlike the empty ModesField and Variants arrays refused
    // below.
    addRow(K::TypeList, QStringLiteral("[]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[1,2],\"id\":\"rail\"},{\"connections\":[7],"
                                            "\"id\":\"wpo\"}]"));
}

void tst_ValueCodec::acceptedValuesComeBackInTheirForm()
{
    QFETCH(ValueCodec::Kind, kind);
    QFETCH(QString, json);
    QString error;
    // error is only read as the failure message when the value comes back invalid.
    const QVariant value = ValueCodec::fromJson(kind, parse(json), &error);
    QVERIFY2(value.isValid(), qPrintable(error));
    // The comparison is on compact text, so the written form must match the input exactly,
    // including key order and how each number is printed.
    QCOMPARE(text(ValueCodec::toJson(value)), json);
}

// Each row is a JSON form a kind must refuse, with the reason it gives.
void tst_ValueCodec::otherFormsAreRefused_data()
{
    QTest::addColumn<ValueCodec::Kind>("kind");
    QTest::addColumn<QString>("json");
    using K = ValueCodec::Kind;
    // Int refuses values one beyond its range, an exponent form beyond it, fractions and numbers
    // given as strings.
    addRow(K::Int, QStringLiteral("2147483648"));
    addRow(K::Int, QStringLiteral("-2147483649"));
    addRow(K::Int, QStringLiteral("1e10"));
    addRow(K::Int, QStringLiteral("2.5"));
    addRow(K::Int, QStringLiteral("\"3\""));
    // 1e300 is a finite JSON number that Float still refuses; CurrentMap refuses the same value
    // below.
    addRow(K::Float, QStringLiteral("1e300"));
    addRow(K::Float, QStringLiteral("\"4.5\""));
    // Bool takes only true and false, not 1.
    addRow(K::Bool, QStringLiteral("1"));
    addRow(K::Text, QStringLiteral("null"));
    addRow(K::Scalar, QStringLiteral("[1]"));
    addRow(K::ModeList, QStringLiteral("[26,2.5]"));
    addRow(K::ModeList, QStringLiteral("{\"26\":1}"));
    // Keys in another form of their number would never be found by a look-up.
    addRow(K::SymbolMap, QStringLiteral("{\"08192\":127}"));
    addRow(K::SymbolMap, QStringLiteral("{\" 8192\":127}"));
    addRow(K::SymbolMap, QStringLiteral("{\"+8192\":127}"));
    addRow(K::SymbolMap, QStringLiteral("{\"system\":127}"));
    // Symbol map values must be whole numbers.
    addRow(K::SymbolMap, QStringLiteral("{\"8192\":12.5}"));
    addRow(K::CurrentMap, QStringLiteral("{\"01\":0.5}"));
    addRow(K::CurrentMap, QStringLiteral("{\"1\":1e300}"));
    addRow(K::CurrentMap, QStringLiteral("{\"1\":\"0.5 mA\"}"));
    // In a type list, part and symbol must both be present as whole numbers in range, and extra
    // members or an array in place of an object are refused.
    addRow(K::TypeList, QStringLiteral("[{\"part\":176.5,\"symbol\":16208}]"));
    addRow(K::TypeList, QStringLiteral("[{\"part\":1e10,\"symbol\":16208}]"));
    addRow(K::TypeList, QStringLiteral("[{\"part\":176,\"symbol\":16208.5}]"));
    // 4294967296 is 2 to the power 32, one more than the largest unsigned 32-bit value.
    addRow(K::TypeList, QStringLiteral("[{\"part\":176,\"symbol\":4294967296}]"));
    addRow(K::TypeList, QStringLiteral("[{\"part\":176}]"));
    addRow(K::TypeList, QStringLiteral("[{\"part\":176,\"symbol\":16208,\"x\":1}]"));
    addRow(K::TypeList, QStringLiteral("[[176,16208]]"));
    // A cable variant needs a non-empty list of whole-number connections. The accepted row uses 1,
    // 2 and 7, while 0 and 8 are refused here.
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[],\"id\":\"none\"}]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[0,1],\"id\":\"loose end\"}]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[8],\"id\":\"unknown\"}]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[1.5],\"id\":\"fraction\"}]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[\"1\"],\"id\":\"text\"}]"));
    // The id must be present, non-empty and different from every other variant's id.
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[1],\"id\":\"\"}]"));
    addRow(K::CableVariants,
           QStringLiteral("[{\"connections\":[1],\"id\":\"a\"},{\"connections\":[2],\"id\":\"a\"}]"));
    addRow(K::CableVariants, QStringLiteral("[{\"connections\":[1]}]"));
    addRow(K::ModesField, QStringLiteral("[]"));
    addRow(K::Variants, QStringLiteral("[]"));
}

void tst_ValueCodec::otherFormsAreRefused()
{
    QFETCH(ValueCodec::Kind, kind);
    QFETCH(QString, json);
    QString error;
    const QVariant value = ValueCodec::fromJson(kind, parse(json), &error);
    // If a value is wrongly accepted, the failure message shows how it would be written.
    QVERIFY2(!value.isValid(), qPrintable(text(ValueCodec::toJson(value))));
    // Every refusal must fill in a reason.
    QVERIFY(!error.isEmpty());
}

void tst_ValueCodec::kindNames()
{
    // The loop assumes that the kinds run from 0 without gaps and that Variants is the last one; a
    // kind placed after Variants would go unchecked.
    for (int k = 0; k <= static_cast<int>(ValueCodec::Kind::Variants); ++k) {
        const auto kind = static_cast<ValueCodec::Kind>(k);
        bool ok = false;
        QCOMPARE(ValueCodec::kindFromName(ValueCodec::kindName(kind), &ok), kind);
        QVERIFY(ok);
    }
    bool ok = true;
    // Since every kindName reads back with ok set, this refusal proves that kindName does not give
    // the bare enumerator spelling "Int".
    ValueCodec::kindFromName(QStringLiteral("Int"), &ok);
    QVERIFY(!ok);
}

namespace {

AccessoriesField accessories(bool firstChecked)
{
    AccessoriesField field;
    // Only the first accessory's checked state follows the argument; the second one uses
    // addAccessory's default.
    field.addAccessory(6144, firstChecked);
    field.addAccessory(6145);
    return field;
}

} // namespace

// Values that QVariant takes as equal but that are written differently are not identical.
void tst_ValueCodec::identicalOnlyWithTheSameForms_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("identical");
    const QVariantMap currents{{QStringLiteral("1"), 0.5f}, {QStringLiteral("4"), 2.5f}};
    QVariantMap otherCurrents = currents;
    // Key "4" gets the same number 2.5, but as a double where the original map holds a float.
    otherCurrents.insert(QStringLiteral("4"), 2.5);
    QTest::newRow("no values") << QVariant() << QVariant() << true;
    QTest::newRow("equal integers") << QVariant(7) << QVariant(7) << true;
    // These rows are equal or convertible as QVariants, yet each would be written differently, so
    // identical must say false.
    QTest::newRow("integer and double of one value") << QVariant(7) << QVariant(7.0) << false;
    QTest::newRow("integer and text of one value") << QVariant(7) << QVariant(QStringLiteral("7")) << false;
    QTest::newRow("no value and a value") << QVariant() << QVariant(0) << false;
    QTest::newRow("0.0 and -0.0") << QVariant(0.0) << QVariant(-0.0) << false;
    QTest::newRow("equal texts") << QVariant(QStringLiteral("K 600")) << QVariant(QStringLiteral("K 600"))
                                 << true;
    QTest::newRow("null and empty text") << QVariant(QString()) << QVariant(QLatin1String("")) << false;
    QTest::newRow("equal current maps") << QVariant(currents) << QVariant(currents) << true;
    QTest::newRow("current maps with a double for a float")
        << QVariant(currents) << QVariant(otherCurrents) << false;
    QTest::newRow("equal accessories")
        << QVariant::fromValue(accessories(false)) << QVariant::fromValue(accessories(false)) << true;
    QTest::newRow("accessories chosen differently")
        << QVariant::fromValue(accessories(true)) << QVariant::fromValue(accessories(false)) << false;
    QTest::newRow("equal hashes (order not vouched for)")
        << QVariant(QVariantHash{{QStringLiteral("a"), 1}})
        << QVariant(QVariantHash{{QStringLiteral("a"), 1}}) << false;
}

void tst_ValueCodec::identicalOnlyWithTheSameForms()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, identical);
    // Both argument orders are checked, so identical must be symmetric.
    QCOMPARE(ValueCodec::identical(a, b), identical);
    QCOMPARE(ValueCodec::identical(b, a), identical);
}

QTEST_GUILESS_MAIN(tst_ValueCodec)
#include "tst_valuecodec.moc"
