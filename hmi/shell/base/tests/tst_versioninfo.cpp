/*
 * Pins down how version texts are parsed, printed and compared. The parsing table gives the
 * expected numbers in the order major, minor, patch, build, fourth and SV, with -1 for an absent
 * one, and the text that toString() makes of them. The other tests cover the ordering, which looks
 * at fewer fields than equality does, and the ownership of values made by parse().
 */
#include "hmi/shell/base/versioninfo.h"
#include "testing/support/testsupport.h"

using Version::VersionInfo;

class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fourthIsBuild");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fourth as build") << "4.5.9.1" << true << QList<int> {4, 5, 9, 1, -1, -1} << "4.5.9  Build: 1";
        QTest::newRow("fourth kept") << "4.5.9.1" << false << QList<int> {4, 5, 9, -1, 1, -1} << "4.5.9.1";
        QTest::newRow("build and sv") << "V2.1.0  Build: 45  SV: 2" << true << QList<int> {2, 1, 0, 45, -1, 2}
                                      << "2.1.0  Build: 45  SV: 2";
        // The flag only rules a fourth dotted number; a number after "Build:" is the build either
        // way.
        QTest::newRow("build and sv, flag false")
            << "V2.1.0  Build: 45  SV: 2" << false << QList<int> {2, 1, 0, 45, -1, 2} << "2.1.0  Build: 45  SV: 2";
        QTest::newRow("two numbers") << "3.14" << true << QList<int> {3, 14, -1, -1, -1, -1} << "3.14";
        QTest::newRow("one number") << "V7" << false << QList<int> {-1, -1, -1, -1, -1, -1} << "Unknown";
        // "Build: 9" is read first and then overwritten by the fourth number, 4.
        QTest::newRow("fourth beats Build:")
            << "1.2.3.4 Build: 9" << true << QList<int> {1, 2, 3, 4, -1, -1} << "1.2.3  Build: 4";
        // The 0 is stored, but toString() prints an SV number only above 0.
        QTest::newRow("sv 0 not shown") << "1.2.3 SV: 0" << true << QList<int> {1, 2, 3, -1, -1, 0} << "1.2.3";
        // Parts that are not numbers become 0, so two of them still make a usable version.
        QTest::newRow("letters") << "x.y" << true << QList<int> {0, 0, -1, -1, -1, -1} << "0.0";
        QTest::newRow("empty") << "" << true << QList<int> {-1, -1, -1, -1, -1, -1} << "Unknown";
        // Only a capital "V" is removed, so "v4" is not a number and gives 0.
        QTest::newRow("lower-case v") << "v4.5" << true << QList<int> {0, 5, -1, -1, -1, -1} << "0.5";
    }

    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, fourthIsBuild);
        QFETCH(QList<int>, fields);
        QFETCH(QString, shown);
        const VersionInfo v(text, nullptr, fourthIsBuild);
        QCOMPARE((QList<int> {v.m_major, v.m_minor, v.m_patch, v.m_build, v.m_fourth, v.m_sv}), fields);
        QCOMPARE(v.toString(), shown);
    }

    void ordering()
    {
        const VersionInfo v45("4.5", nullptr, true), v450("4.5.0", nullptr, true);
        // The missing patch of "4.5" is -1 and sorts before the 0 of "4.5.0".
        QVERIFY(v45 < v450 && v450 > v45 && !(v45 >= v450) && v450 >= v45);

        VersionInfo built("4.5.9", nullptr, true), plain("4.5.9", nullptr, true);
        built.m_build = 2;
        QVERIFY(built > plain && !(built < plain));

        const VersionInfo a("1.2.3.4", nullptr, false), b("1.2.3.5", nullptr, false);
        // With the flag false, 4 and 5 land in m_fourth, which no comparison reads.
        QVERIFY(a == b && !(a < b) && !(b < a) && !(a > b) && !(b > a));

        VersionInfo s1("1.2.3", nullptr, true), s2("1.2.3", nullptr, true);
        s1.m_sv = 1;
        s2.m_sv = 2;
        // Different SV numbers make two versions unequal, yet neither is smaller, so >= holds both
        // ways.
        QVERIFY(!(s1 == s2) && !(s1 < s2) && !(s2 < s1) && s1 >= s2 && s2 >= s1);

        QVERIFY(VersionInfo("V4.5.9.1", nullptr, true) == VersionInfo("4.5.9.1", nullptr, true));
    }

    void parseMakesChildren()
    {
        VersionInfo keeper("1.0", nullptr, false);
        QVERIFY(!keeper.parse(""));
        QVERIFY(!keeper.parse("7"));
        VersionInfo *child = keeper.parse("4.5.9.1");
        QVERIFY(child);
        QCOMPARE(child->parent(), &keeper);
        QCOMPARE(child->m_fourth, 1); // the parent's rule
        QCOMPARE(child->m_build, -1);
        QCOMPARE(keeper.toString(), QStringLiteral("1.0"));
        // The two failed calls above must leave no child behind.
        QCOMPARE(keeper.children().size(), 1);

        VersionInfo plain;
        QCOMPARE(plain.toString(), QStringLiteral("0.0.0"));
        QVERIFY(plain.m_fourthIsBuild);
        plain.resetVersion();
        QCOMPARE(plain.toString(), QStringLiteral("Unknown"));
    }
};

PANEL_TEST_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
