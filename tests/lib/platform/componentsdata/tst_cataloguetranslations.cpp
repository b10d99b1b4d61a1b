// Every text of the catalogue that the component model shows translated has a Polish translation.
#include "componentposition.h"
#include "componenttype.h"
#include "environment.h"

#include <QTranslator>
#include <QtTest>

#include <algorithm>

using namespace ComponentsData;

namespace {

// One row per entry of a catalogue table, named after the entry: "<context> <id> <text>".
void addTableRows(const char* context, const IdNameTable& table)
{
    // Sorting the keys gives the rows, and so their names, the same order on every run, whatever
    // order the table hands its keys out in.
    QList<int> ids = table.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        const QString text = table.value(id);
        // The row name carries context, id and text, so a failing row points straight at its
        // catalogue entry. The context column later chooses the translation context for the
        // lookup.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(context)).arg(id).arg(text)))
            << QString::fromLatin1(context) << text;
    }
}

} // namespace

class tst_CatalogueTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void polishTranslationExists_data();
    void polishTranslationExists();

private:
    QSharedPointer<QTranslator> m_polish;
};

void tst_CatalogueTranslations::initTestCase()
{
    // The pl_PL translator is loaded once and shared by all rows. A null pointer fails the whole
    // test case before any row runs.
    m_polish = Environment::instance()->loadTranslator(QStringLiteral("pl_PL"));
    QVERIFY(m_polish);
}

void tst_CatalogueTranslations::polishTranslationExists_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    // Each table is looked up under the context string given here, so a text translated under any
    // other context counts as missing.
    addTableRows("ComponentsData::ComponentType::Part", ComponentType::s_PartIdDescriptions);
    addTableRows("ComponentsData::ComponentPosition", ComponentPosition::s_LocationIdDescriptions);
}

void tst_CatalogueTranslations::polishTranslationExists()
{
    QFETCH(QString, context);
    QFETCH(QString, text);
    // An empty catalogue text fails as such and is never looked up, because an empty source text
    // says nothing about the translation.
    QVERIFY(!text.isEmpty());
    // QTranslator::translate returns an empty string when it has no entry for this context and
    // source text. Both are passed as UTF-8.
    const QString polish = m_polish->translate(context.toUtf8().constData(), text.toUtf8().constData());
    QVERIFY2(!polish.isEmpty(), qPrintable(QStringLiteral("no Polish for \"%1\"").arg(text)));
}

QTEST_GUILESS_MAIN(tst_CatalogueTranslations)
#include "tst_cataloguetranslations.moc"
