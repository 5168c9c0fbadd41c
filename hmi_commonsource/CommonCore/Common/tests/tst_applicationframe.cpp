/*
 * Exercises the Frame helpers and the language switch: calls by name on a root object, conversion
 * between decimal and hexadecimal text, keypad number text, folder listings and the order of the
 * switch steps. The tests do not depend on each other. Root and the lambdas of the language test
 * take the place of a real window and real storage: they write down what reaches them, and the
 * test compares that record as a whole.
 */
#include "hmi_commonsource/CommonCore/Common/applicationframe.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlPropertyMap>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// A main window's root object: records the calls of its functions with their arguments.
class Root : public QObject
{
    Q_OBJECT
public:
    // One entry for each call, in call order, so that a single comparison covers names, arguments
    // and sequence.
    QStringList calls;
    // The callers give the function name as text, so each function needs its Q_INVOKABLE entry in
    // the meta-object. The parameters are QVariant, as those of untyped QML functions are.
    Q_INVOKABLE void none() { calls << QStringLiteral("none"); }
    Q_INVOKABLE void one(const QVariant &a) { calls << QStringLiteral("one ") + a.toString(); }
    Q_INVOKABLE void two(const QVariant &a, const QVariant &b)
    {
        calls << QStringLiteral("two %1 %2").arg(a.toString(), b.toString());
    }
    Q_INVOKABLE void three(const QVariant &a, const QVariant &b, const QVariant &c)
    {
        calls << QStringLiteral("three %1 %2 %3").arg(a.toString(), b.toString(), c.toString());
    }
};

} // namespace

class TestApplicationFrame : public QObject
{
    Q_OBJECT

private slots:
    void rootCallsPassZeroToThreeArguments()
    {
        Root root;
        Frame::callRootFunction(&root, "none");
        Frame::callRootFunction(&root, "one", {QStringLiteral("a")});
        // The bool travels as a QVariant, whose toString() gives "true"; the recorded call is
        // therefore "two a true".
        Frame::callRootFunction(&root, "two", {QStringLiteral("a"), true});
        Frame::callRootFunction(&root, "three", {QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("m")});
        QCOMPARE(root.calls, (QStringList {"none", "one a", "two a true", "three t x m"}));
        // Without a root object nothing is called (and nothing fails).
        Frame::callRootFunction(nullptr, "none");
    }

    void decimalToHex_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("signedForm");
        QTest::addColumn<QString>("twosComplement");
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0";
        QTest::newRow("positive") << "255"
                                  << "FF"
                                  << "FF";
        QTest::newRow("largest") << "2147483647"
                                 << "7FFFFFFF"
                                 << "7FFFFFFF";
        // The signed form puts a minus before the hex of the amount. Two's complement in 64 bits
        // is 2^64 - 255, which is FFFFFFFFFFFFFF01.
        QTest::newRow("negative") << "-255"
                                  << "-FF"
                                  << "FFFFFFFFFFFFFF01";
        QTest::newRow("smallest") << "-2147483648"
                                  << "-80000000"
                                  << "FFFFFFFF80000000";
        // One above the largest 32-bit value. Both forms give "0" instead of wrapping to a
        // negative number.
        QTest::newRow("too large") << "2147483648"
                                   << "0"
                                   << "0";
        // The leading digits are not used on their own: the whole text has to be a number.
        QTest::newRow("not a number") << "12a"
                                      << "0"
                                      << "0";
        QTest::newRow("empty") << ""
                               << "0"
                               << "0";
    }
    void decimalToHex()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, signedForm);
        QFETCH(QString, twosComplement);
        QCOMPARE(Frame::convertDecToHex(decimal, Frame::NegativeHex::Signed), signedForm);
        QCOMPARE(Frame::convertDecToHex(decimal, Frame::NegativeHex::TwosComplement64), twosComplement);
    }

    void hexToDecimal()
    {
        QCOMPARE(Frame::convertHexToDec("ff"), 255.0);
        QCOMPARE(Frame::convertHexToDec("-FF"), -255.0);
        QCOMPARE(Frame::convertHexToDec("7FFFFFFF"), 2147483647.0);
        // Past 32 bits, or not hexadecimal: 0.
        QCOMPARE(Frame::convertHexToDec("80000000"), 0.0);
        QCOMPARE(Frame::convertHexToDec("xyz"), 0.0);
    }

    void numberPadDropsTheGroupSeparator()
    {
        QCOMPARE(Frame::convertToNumericKeypadFormat("1,234,567.5", "en_GB"), QString("1234567.5"));
        // The language decides which sign is dropped: in de_DE the point groups the digits and
        // goes, while the comma is the decimal sign and stays.
        QCOMPARE(Frame::convertToNumericKeypadFormat("1.234,5", "de_DE"), QString("1234,5"));
    }

    void folderListingAndFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        for (const char *name : {"a.txt", ".hidden"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList all = Frame::getFilesInFolder(dir.path(), {QDir::AllEntries | QDir::Hidden | QDir::System, true});
        // The listing is sorted here because its order is not under test. The expected names also
        // hold no "." or "..", although the filter does not exclude them.
        all.sort();
        QCOMPARE(all, (QStringList {".hidden", "a.txt", "sub"}));
        QStringList visible = Frame::getFilesInFolder(dir.path(), {QDir::AllEntries | QDir::Drives, false});
        visible.sort();
        QCOMPARE(visible, (QStringList {"a.txt", "sub"}));
        QVERIFY(Frame::getFilesInFolder(dir.filePath("missing"), {QDir::AllEntries, false}).isEmpty());
        // QDir reads an empty path as the working directory, so an empty path has to be handled
        // apart to give an empty list.
        QVERIFY(Frame::getFilesInFolder(QString(), {QDir::AllEntries, true}).isEmpty());

        // The ending is added only when the name lacks it: "a" finds a.txt, and "a.txt" is not
        // looked up as a.txt.txt. With ".log" the existing a.txt does not count.
        QVERIFY(Frame::fileExists(dir.filePath("a"), ".txt"));
        QVERIFY(Frame::fileExists(dir.filePath("a.txt"), ".txt"));
        QVERIFY(Frame::fileExists(dir.filePath("a.txt"), QString()));
        QVERIFY(!Frame::fileExists(dir.filePath("a"), QString()));
        QVERIFY(!Frame::fileExists(dir.filePath("a.txt"), ".log"));
        // This file was never created; the name is cut from the path text alone.
        QCOMPARE(Frame::getFileName(dir.filePath("sub/b.par")), QString("b.par"));
    }

    void nativeLanguageNames()
    {
        QCOMPARE(Frame::nativeLanguageName("de_DE"), QString("Deutsch"));
        QCOMPARE(Frame::nativeLanguageName("fr_FR"), QString("Français"));
    }

    // The steps in their order; a refused or unchanged code takes none of them.
    void languageSwitchSteps()
    {
        QString current;
        QList<QTranslator *> translators;
        QQmlPropertyMap data;
        QStringList order;
        Language::Switching::Steps steps;
        steps.refused = [&](const QString &code) { order << "refused " + code; };
        // Adds the value of current at the time of the call, so "taken de_DE de_DE" shows that it
        // was already set when this step ran.
        steps.taken = [&](const QString &code) { order << "taken " + code + " " + current; };
        steps.store = [&](const QString &code) { order << "store " + code; };
        steps.controlData = &data;
        // Reads the code back from the map, which shows that the map is updated before this step
        // runs.
        steps.changed = [&] { order << "changed " + data.value("languageCode").toString(); };
        steps.announce = [&] { order << "announce"; };

        QVERIFY(Language::Switching::switchLanguage(current, translators, this, "de_DE", steps));
        QCOMPARE(current, QString("de_DE"));
        QCOMPARE(order, (QStringList {"taken de_DE de_DE", "store de_DE", "changed de_DE", "announce"}));

        order.clear();
        // The unchanged code returns false without a call to refused, while "../x" is reported.
        // That is why the two calls leave just one entry.
        QVERIFY(!Language::Switching::switchLanguage(current, translators, this, "de_DE", steps));
        QVERIFY(!Language::Switching::switchLanguage(current, translators, this, "../x", steps));
        QCOMPARE(order, QStringList {"refused ../x"});
        QCOMPARE(current, QString("de_DE"));
        QCOMPARE(data.value("languageCode").toString(), QString("de_DE"));

        // Without the optional steps only the shared ones run.
        QVERIFY(Language::Switching::switchLanguage(current, translators, this, "en_GB", {}));
        QCOMPARE(current, QString("en_GB"));
        // The translators still in the list are deleted here; a QTranslator takes itself out of
        // the application when it is destroyed.
        qDeleteAll(translators);
    }
};

QTEST_MAIN(TestApplicationFrame)
#include "tst_applicationframe.moc"
