/*
 * Tests that the translation table is well formed, that quoted and unquoted key pieces become one
 * display text, and that unknown keys come back unchanged. Texts are built by initLanguages() and
 * then served by getTranslation(), so a newly installed translator shows only after another
 * initLanguages() call. The tests share the object behind Get(), which keeps its built texts from
 * one test to the next. They also share a list of captured debug lines, emptied before each test
 * row, which shows whether a lookup missed.
 */
#include "hmi/iomonitor/inputouttranslations.h"
#include "hmi/iomonitor/inputouttranslations_table.h"
#include "testing/support/testsupport.h"

#include <QSet>
#include <QTranslator>

namespace {

QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Keeps only debug messages for the assertions but forwards every message to the handler that was
// in place before, so normal test output is not swallowed.
void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        g_debugLines << message;
    g_previousHandler(type, context, message);
}

QString shown(const char *key)
{
    return InputOutTranslations::Get()->getTranslation(QString::fromUtf8(key));
}

// The two keys differ only in the case of the last piece, yet both must end in AUS, or OFF once
// translated. The bytes are read back with fromUtf8, so the umlaut has to be stored as UTF-8.
const char kAusKey[] = "Kappen+\" 1M \"+Schr\u00e4gachse+\" \"+Auf+\" \"+Aus";
const char kAUSKey[] = "Kappen+\" 1M \"+Schr\u00e4gachse+\" \"+Auf+\" \"+AUS";

} // namespace

// The built-in designation table: its keys, the assembly of its texts and the lookup.
class TestInputOutTranslations : public QObject
{
    Q_OBJECT

private slots:
    // The previous handler is saved here because recordDebug calls it without a null check.
    void initTestCase() { g_previousHandler = qInstallMessageHandler(recordDebug); }
    void init() { g_debugLines.clear(); }

    void tableCounts()
    {
        using IoTranslationTable::EntryKind;
        QMap<EntryKind, int> kinds;
        QSet<QString> keys;
        QSet<QString> partSources;
        for (int i = 0; i < IoTranslationTable::entryCount(); ++i) {
            const IoTranslationTable::Entry &entry = IoTranslationTable::entry(i);
            ++kinds[entry.kind];
            keys.insert(QString::fromUtf8(entry.key));
            // Each entry owns a run of partCount parts starting at firstPart. Parts marked fixed
            // are left out, so only translatable source texts are collected, with duplicates
            // merged by the set.
            for (int p = entry.firstPart; p < entry.firstPart + entry.partCount; ++p) {
                if (!IoTranslationTable::part(p).fixed)
                    partSources.insert(QString::fromUtf8(IoTranslationTable::part(p).text));
            }
        }
        // The four kinds must add up to the total: 142 + 52 + 217 + 3 = 414. An equal number of
        // distinct keys proves that no key occurs twice.
        QCOMPARE(IoTranslationTable::entryCount(), 414);
        QCOMPARE(keys.size(), 414);
        QCOMPARE(kinds.value(EntryKind::Single), 142);
        QCOMPARE(kinds.value(EntryKind::ComposedFixed), 52);
        QCOMPARE(kinds.value(EntryKind::ComposedSource), 217);
        QCOMPARE(kinds.value(EntryKind::Fixed), 3);
        QCOMPARE(partSources.size(), 283);
        QVERIFY(!partSources.contains("Aus"));
        // The two texts differ by a leading space and are separate translation sources, so
        // trimming one would merge them and change the count.
        QVERIFY(partSources.contains(" on") && partSources.contains("on"));
        // The lupdate list names exactly the texts the parts use.
        QSet<QString> listed;
        for (int i = 0; i < IoTranslationTable::sourceTextCount(); ++i)
            listed.insert(QString::fromUtf8(IoTranslationTable::sourceText(i)));
        // Count and set are both needed: the set alone would hide a text listed twice.
        QCOMPARE(IoTranslationTable::sourceTextCount(), 283);
        QCOMPARE(listed, partSources);
    }

    void untranslatedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("fixed first") << QString("\"ER2M \"+Unten+\" \"+Vorne+\" \"+Auf+\" P1\"")
                                     << QString("ER2M Unten Vorne Auf P1");
        QTest::newRow("source first") << QString("Tavrin+\" \"+Durchflusssensor+\" [l/min]\"")
                                      << QString("Tavrin Durchflusssensor [l/min]");
        // Two spaces are expected: one ends the quoted piece " p1 " and the other begins the
        // unquoted piece " on".
        QTest::newRow("leading space") << QString("Anpressonheit+\" p1 \"+ on") << QString("Anpressonheit p1  on");
        QTest::newRow("fixed key") << QString("\"CAN\"") << QString("CAN");
        QTest::newRow("single") << QString("I_Spannungs\u00fcberwachung") << QString("I_Spannungs\u00fcberwachung");
        QTest::newRow("doubled spaces") << QString("Kappen+\" \"+rear+\"  V1 \"+downCommand")
                                        << QString("Kappen rear  V1 downCommand");
        QTest::newRow("departure") << QString::fromUtf8(kAusKey)
                                   << QString::fromUtf8("Kappen 1M Schr\u00e4gachse Auf AUS");
        QTest::newRow("its sibling") << QString::fromUtf8(kAUSKey)
                                     << QString::fromUtf8("Kappen 1M Schr\u00e4gachse Auf AUS");
    }

    void untranslatedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Rebuilds the texts for each row, so a row does not depend on what an earlier test left
        // in the shared object.
        InputOutTranslations::Get()->initLanguages();
        QCOMPARE(InputOutTranslations::Get()->getTranslation(key), text);
        QVERIFY(g_debugLines.isEmpty());
    }

    void translatorChangesTextsAfterInitLanguages()
    {
        InputOutTranslations::Get()->initLanguages();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(IO_TEST_QM)));
        QVERIFY(QCoreApplication::installTranslator(&translator));

        // Not before the table is built again.
        QCOMPARE(shown("\"ER2M \"+Unten+\" \"+Vorne+\" \"+Auf+\" P1\""), QString("ER2M Unten Vorne Auf P1"));

        InputOutTranslations::Get()->initLanguages();
        // Only Unten changes here; pieces without a translation, such as Vorne, keep their source
        // text.
        QCOMPARE(shown("\"ER2M \"+Unten+\" \"+Vorne+\" \"+Auf+\" P1\""), QString("ER2M Bottom Vorne Auf P1"));
        QCOMPARE(shown("Anpressonheit+\" p1 \"+ on"), QString("Anpressonheit p1  ON"));
        // The translation of " on" must not reach the piece "on", which stays lower case.
        QCOMPARE(shown("Anpressonheit+\" p2 \"+on"), QString("Anpressonheit p2 on"));
        QCOMPARE(shown(kAusKey), QString("Kappen 1M Bevel axis Auf OFF"));
        QCOMPARE(shown(kAUSKey), QString("Kappen 1M Bevel axis Auf OFF"));
        QCOMPARE(shown("\"PLATZHALTER\""), QString("PLATZHALTER"));
        QCOMPARE(shown("Unten"), QString("Unten")); // parts are no keys of their own

        QVERIFY(QCoreApplication::removeTranslator(&translator));
        // Removing the translator does not alter texts already built, so this rebuild is what
        // brings the German ones back, also for the tests that follow.
        InputOutTranslations::Get()->initLanguages();
        QCOMPARE(shown("\"ER2M \"+Unten+\" \"+Vorne+\" \"+Auf+\" P1\""), QString("ER2M Unten Vorne Auf P1"));
        QCOMPARE(shown(kAusKey), QString::fromUtf8("Kappen 1M Schr\u00e4gachse Auf AUS"));
    }

    void unknownAndEmptyKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("plain text") << QString("Motor 3") << 1;
        QTest::newRow("other case") << QString("inputs") << 1;
        // Lookup is exact: this key lacks the space before [l/min] that the known key has, so it
        // misses, returns itself and logs one line.
        QTest::newRow("other spacing") << QString("Tavrin+\" \"+Durchflusssensor+\"[l/min]\"") << 1;
    }

    void unknownAndEmptyKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, lines);
        QCOMPARE(InputOutTranslations::Get()->getTranslation(key), key);
        QCOMPARE(g_debugLines.size(), lines);
        // Guarded because first() must not be called on an empty list, which is what the empty key
        // leaves.
        if (lines)
            QCOMPARE(g_debugLines.first(), QString("Translation not found"));
    }
};

PANEL_TEST_MAIN(TestInputOutTranslations)
#include "tst_inputouttranslations.moc"
