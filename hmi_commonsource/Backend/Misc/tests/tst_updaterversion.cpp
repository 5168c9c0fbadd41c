/*
 * Checks how VersionInfo reads, prints and compares version text. The slots whose names end in
 * _data fill tables, and Qt Test runs the slot of the same name without that ending once per row,
 * so each row's values must follow the order and types of its columns. The parsing test takes each
 * text down two routes, parse() on an owner object and the text constructor, and expects the same
 * numbers from both. The other slots cover the printed form, the comparison operators and the 4.6
 * threshold.
 */
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "testing/support/testsupport.h"

using Version::VersionInfo;

namespace {
// Gathers the five numbers as major, minor, patch, build, sv, so that one QCOMPARE covers them
// all; the expected lists in the tables use this order.
QList<int> parts(const VersionInfo &v)
{
    return {v.m_major, v.m_minor, v.m_patch, v.m_build, v.m_sv};
}
} // namespace

// Since this Q_OBJECT class lives in a .cpp file, its generated moc code has to be included at the
// end of the file.
class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("buildFlag");
        QTest::addColumn<QString>("printed");
        QTest::newRow("empty") << "" << false << QList<int> {-1, -1, -1, -1, -1} << false << "Unknown";
        QTest::newRow("V4") << "V4" << false << QList<int> {-1, -1, -1, -1, -1} << false << "Unknown";
        QTest::newRow("4") << "4" << false << QList<int> {-1, -1, -1, -1, -1} << false << "Unknown";
        // The empty text after the dot counts as a second part and reads as 0, so "4." parses
        // while "4" does not.
        QTest::newRow("4.") << "4." << true << QList<int> {4, 0, -1, -1, -1} << false << "4.0";
        QTest::newRow("V4.1.5.8") << "V4.1.5.8" << true << QList<int> {4, 1, 5, 8, -1} << false << "4.1.5.8";
        // Only a capital V is removed. "v4" is then no number and reads as 0, giving 0.1.
        QTest::newRow("lower-case v") << "v4.1" << true << QList<int> {0, 1, -1, -1, -1} << false << "0.1";
        QTest::newRow("build and sv") << "1.3.7 Build: 12 SV: 2" << true << QList<int> {1, 3, 7, 12, 2} << true
                                      << "1.3.7 Build: 12 SV: 2";
        QTest::newRow("five parts") << "1.2.3.4.5" << true << QList<int> {1, 2, 3, 4, 5} << false << "1.2.3.4 SV: 5";
        // Everything after "SV:" is taken as its number. "2 Build: 3" does not convert, so sv
        // becomes 0, and the build part is never seen.
        QTest::newRow("sv cuts the rest")
            << "4.1 SV: 2 Build: 3" << true << QList<int> {4, 1, -1, -1, 0} << false << "4.1 SV: 0";
        // "zip" lands in the fourth place and reads as 0, so the build is 0 and not -1.
        QTest::newRow("package name") << "4.6.1.zip" << true << QList<int> {4, 6, 1, 0, -1} << false << "4.6.1.0";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, buildFlag);
        QFETCH(QString, printed);
        VersionInfo owner;
        VersionInfo *parsed = owner.parse(text);
        QCOMPARE(parsed != nullptr, parses);
        // parse() puts its result in a new object, so the owner must still hold its initial -1
        // values.
        QCOMPARE(parts(owner), (QList<int> {-1, -1, -1, -1, -1}));
        if (parsed) {
            QCOMPARE(parts(*parsed), numbers);
            QCOMPARE(parsed->m_isBuildNumber, buildFlag);
            QCOMPARE(parsed->toString(), printed);
            // The owner's destructor frees the parsed child, so the test does not delete it.
            QCOMPARE(parsed->parent(), &owner);
        }
        // The constructor takes the build flag from its argument and not from the text, so the
        // row's flag is passed in to get the same printed form.
        const VersionInfo fromText(text, nullptr, buildFlag);
        QCOMPARE(parts(fromText), numbers);
        QCOMPARE(fromText.toString(), printed);
        // The constructor parses through a temporary child; none may remain afterwards.
        QVERIFY(fromText.children().isEmpty());
    }

    void textFormOfTheBuildFlag()
    {
        // The text says "Build:", but the flag passed is false, so the build prints as a plain
        // fourth part.
        const VersionInfo withoutFlag("1.3.7 Build: 12", nullptr, false);
        QCOMPARE(withoutFlag.toString(), QStringLiteral("1.3.7.12"));
        VersionInfo numbers;
        numbers.m_major = 4;
        numbers.m_minor = 1;
        // With no patch set, the build follows the minor number directly: 4, 1 and build 8 print
        // as "4.1.8".
        numbers.m_build = 8;
        QCOMPARE(numbers.toString(), QStringLiteral("4.1.8"));
        numbers.m_sv = 2;
        QCOMPARE(numbers.toString(), QStringLiteral("4.1.8 SV: 2"));
        numbers.m_isBuildNumber = true;
        // Resetting clears the numbers but keeps the build flag.
        numbers.resetVersion();
        QVERIFY(numbers.m_isBuildNumber);
        QCOMPARE(numbers.toString(), QStringLiteral("Unknown"));
    }

    void order_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("expected"); // -1 left lower, 0 equal, 1 left higher
        QTest::newRow("missing patch is a wildcard") << "4.1"
                                                     << "4.1.5" << 0;
        QTest::newRow("4.1 and 4.1.7") << "4.1"
                                       << "4.1.7" << 0;
        QTest::newRow("patch decides") << "4.1.5"
                                       << "4.1.7" << -1;
        QTest::newRow("patch before build") << "4.1.3.9"
                                            << "4.1.5.2" << -1;
        QTest::newRow("mirrored") << "4.1.5.2"
                                  << "4.1.3.9" << 1;
        QTest::newRow("build flag ignored") << "1.3.7 Build: 12"
                                            << "1.3.7.12" << 0;
        // Unknown versions hold -1 as major, which is lower than 0. Major and minor have no
        // wildcard rule.
        QTest::newRow("unknown below 0.0") << ""
                                           << "0.0" << -1;
        QTest::newRow("unknown equals unknown") << "x"
                                                << "" << 0;
        // Parts compare as numbers, so 10 is above 9, where a text comparison would put "4.10"
        // first.
        QTest::newRow("minor as number") << "4.10"
                                         << "4.9" << 1;
        QTest::newRow("sv decides last") << "4.1.5 SV: 1"
                                         << "4.1.5 SV: 2" << -1;
    }

    void order()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, expected);
        const VersionInfo a(left, nullptr), b(right, nullptr);
        QCOMPARE(a == b, expected == 0);
        QCOMPARE(a < b, expected < 0);
        QCOMPARE(a > b, expected > 0);
        QCOMPARE(a <= b, expected <= 0);
        QCOMPARE(a >= b, expected >= 0);
        // Swapping the operands must mirror the result, wildcards included.
        QCOMPARE(b<a, expected> 0);
    }

    void targetVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("target");
        // Each text doubles as its row name. "4.10" belongs here because 10 is at least 6 as a
        // number.
        for (const char *yes : {"4.6", "4.10", "5.0", "5.6", "6.2"})
            QTest::newRow(yes) << yes << true;
        for (const char *no : {"4.5.9", "3.9", "Unknown"})
            QTest::newRow(no) << no << false;
    }

    void targetVersion()
    {
        QFETCH(QString, text);
        QFETCH(bool, target);
        QCOMPARE(VersionInfo(text, nullptr).targetVersionIs_4_6_X_orHigher(), target);
    }
};

PANEL_TEST_MAIN(TestVersionInfo)
#include "tst_updaterversion.moc"
