/*
 * Tests TrBox, which translates panel phrases looked up by a numbered context key together with
 * the source text. Before each test, init installs the en_US translator obtained from Environment,
 * and cleanup removes it afterwards, so every test starts with English active. numberedContext
 * checks that each listed key has a context and that translate returns the English text.
 * withoutTranslator reuses the same rows but removes the translator first and expects the source
 * text back unchanged. The last two tests show that an unknown key or an unknown phrase also falls
 * back to the source text.
 */
#include "environment.h"
#include "trbox.h"

#include <QTranslator>
#include <QtTest>

class tst_TrBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void numberedContext_data();
    void numberedContext();
    void withoutTranslator_data();
    void withoutTranslator();
    void unknownKeyKeepsSource();
    void unknownTextKeepsSource();

private:
    // Held from init to cleanup. The shared pointer keeps the translator alive while
    // QCoreApplication refers to it, because installTranslator does not take ownership.
    QSharedPointer<QTranslator> m_english;
};

void tst_TrBox::init()
{
    m_english = Environment::instance()->loadTranslator(QStringLiteral("en_US"));
    // A translator that fails to load stops the test here, before any comparison is made against
    // untranslated text.
    QVERIFY(m_english);
    QVERIFY(QCoreApplication::installTranslator(m_english.data()));
}

void tst_TrBox::cleanup()
{
    // removeTranslator simply returns false when the translator is not installed, which is the
    // case after withoutTranslator has already removed it.
    QCoreApplication::removeTranslator(m_english.data());
    m_english.reset();
}

// One panel phrase of every numbered context, with its English translation.
void tst_TrBox::numberedContext_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("english");
    // addRow builds the row name from the key and the source, so rows that share a key, such as 7
    // and 26, still get distinct names.
    const auto row = [](int key, const char* source, const char* english) {
        QTest::addRow("%d %s", key, source) << key << QByteArray(source) << QString::fromUtf8(english);
    };
    row(5, "Centrala główna", "Main control panel");
    row(7, "Wyjścia", "Outputs");
    row(7, "Wejścia HV", "HV inputs");
    row(15, "Linie dozorowe adresowalne", "Addressable detection lines");
    row(16, "Linie dozorowe konwencjonalne", "Conventional detection lines");
    // The %1 placeholder stays in both texts, and translate returns it unfilled.
    row(24, "Blokada gaszenia, strefa nr %1", "Extinguishing blocked, zone %1");
    row(25, "Wejścia", "Inputs");
    row(26, "Urządzenia włączone", "Devices enabled");
    row(26, "Urządzenia uszkodzone", "Devices faulty");
    row(30, "Linia dozorowa", "Detection line");
    row(32, "Wyjście PKU", "PKU output");
    // The trailing space is part of the lookup text and must match exactly.
    row(34, "Wejście ", "Input ");
    row(40, "Linia sygnałowa LS%1", "LS%1 signalling line");
    row(54, "Wyjścia niezadeklarowane", "Undeclared outputs");
    row(60, "Grupa wyjść", "Output group");
    row(62, "Wyjście WZ", "WZ output");
}

void tst_TrBox::numberedContext()
{
    QFETCH(int, key);
    QFETCH(QByteArray, source);
    QFETCH(QString, english);
    // Every key used must have a context. translate receives the raw bytes of the source as const
    // char*.
    QVERIFY(TrBox::context(key));
    QCOMPARE(TrBox::translate(key, source.constData()), english);
}

void tst_TrBox::withoutTranslator_data()
{
    // Uses the same rows as numberedContext, so every phrase is also checked for falling back to
    // its source.
    numberedContext_data();
}

void tst_TrBox::withoutTranslator()
{
    QFETCH(int, key);
    QFETCH(QByteArray, source);
    // Removed only for this test. cleanup's second removal then has nothing to do.
    QCoreApplication::removeTranslator(m_english.data());
    // With no translator, the result equals the source decoded as UTF-8, so translate reads its
    // char* argument as UTF-8.
    QCOMPARE(TrBox::translate(key, source.constData()), QString::fromUtf8(source));
}

void tst_TrBox::unknownKeyKeepsSource()
{
    // Key 99 has no context, yet translate still returns the source and not an empty string.
    QVERIFY(!TrBox::context(99));
    QCOMPARE(TrBox::translate(99, "Urządzenia uszkodzone"), QStringLiteral("Urządzenia uszkodzone"));
}

void tst_TrBox::unknownTextKeepsSource()
{
    // Key 26 is known, but this phrase is not among its translations, so the source text comes
    // back.
    QCOMPARE(TrBox::translate(26, "Urządzenia nieznane"), QStringLiteral("Urządzenia nieznane"));
}

QTEST_GUILESS_MAIN(tst_TrBox)
#include "tst_trbox.moc"
