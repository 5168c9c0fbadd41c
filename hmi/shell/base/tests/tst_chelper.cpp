/*
 * Checks the rounding, list index, trimming and folder helpers of CHelper and CCommon. The first
 * two are table-driven: Qt Test runs the function once for each row of its _data partner. The file
 * tests work in temporary folders that are removed when the test function ends, so they leave
 * nothing behind for one another.
 */
#include "hmi/shell/base/chelper.h"
#include "testing/support/testsupport.h"

// The small helpers: rounding, the list-index test and trimming.
class TestCHelper : public QObject
{
    Q_OBJECT

private slots:
    // 2.5 * 0.3937 is 0.98425, which two decimals turn into 0.98. Zero or negative decimals mean
    // that the product is returned unrounded, not that it is rounded to a whole number.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("result");
        QTest::newRow("two decimals") << 2.5 << 0.3937 << 2 << 0.98;
        QTest::newRow("no rounding") << 2.5 << 0.3937 << 0 << 0.98425;
        QTest::newRow("negative decimals") << 2.5 << 0.3937 << -1 << 0.98425;
        QTest::newRow("one decimal") << 10.0 << 25.4 << 1 << 254.0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(double, factor);
        QFETCH(int, decimals);
        QFETCH(double, result);
        QCOMPARE(HMI::CHelper::MultiplyValueByFactor(value, factor, decimals), result);
    }

    // An index is selectable from 0 to count - 1, so with three items 2 passes and 3 does not, and
    // an empty list has no selectable index.
    void listIndex_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("(0,0)") << 0 << 0 << false;
        QTest::newRow("(3,2)") << 3 << 2 << true;
        QTest::newRow("(3,3)") << 3 << 3 << false;
        QTest::newRow("(3,-1)") << 3 << -1 << false;
        QTest::newRow("(1,0)") << 1 << 0 << true;
    }
    void listIndex()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, selectable);
        QCOMPARE(HMI::CHelper::SelectListViewItem(count, index), selectable);
    }

    // A whole run of the character goes at the chosen end, while one inside the text stays. A text
    // made up of nothing else becomes empty, and letter case counts: 'X' does not trim "x".
    void trimming()
    {
        QCOMPARE(CCommon::trim("//a/b//", '/'), QString("a/b"));
        QCOMPARE(CCommon::trimEnd("///", '/'), QString(""));
        QCOMPARE(CCommon::trimStart("//a/", '/'), QString("a/"));
        QCOMPARE(CCommon::trimEnd("/a//", '/'), QString("/a"));
        QCOMPARE(CCommon::trim("xAx", 'X'), QString("xAx"));
    }

    void subFolderNames()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("one");
        QDir(dir.path()).mkdir(".hidden");
        QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
        // The names passed in come first and the folders found are added behind them; the hidden
        // folder and the plain file are left out.
        QCOMPARE(HMI::CHelper::BuilSubDirectoriesList({"given"}, dir.path()), (QList<QString> {"given", "one"}));
    }

    // Copies of files and trees; hidden entries stay behind.
    void copies()
    {
        QTemporaryDir source, target;
        auto write = [](const QString &path) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            // QVERIFY leaves only the lambda when it fails; the test function itself runs on.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("new");
        };
        write(source.filePath("a.txt"));
        write(source.filePath(".h"));
        write(source.filePath("sub/b.txt"));
        write(source.filePath("sub/deeper/c.txt"));
        // A file of the same name with other contents waits in the target, so the copy has to
        // overwrite it to pass.
        QFile old(target.filePath("files/a.txt"));
        QDir().mkpath(target.filePath("files"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // This copy is flat: it takes the files directly in the source and leaves its subfolders
        // out.
        HMI::CHelper::CopyFilesfromDirectories(source.path(), target.filePath("files"));
        QFile copied(target.filePath("files/a.txt"));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("new"));
        QVERIFY(!QFile::exists(target.filePath("files/.h")));
        QVERIFY(!QFile::exists(target.filePath("files/sub")));

        // The tree copy also goes down into nested folders, and it creates the target although its
        // parent "tree" does not exist yet.
        HMI::CHelper::CopyDirectoriesAndFiles(source.path(), target.filePath("tree/x"));
        QVERIFY(QFile::exists(target.filePath("tree/x/a.txt")));
        QVERIFY(QFile::exists(target.filePath("tree/x/sub/deeper/c.txt")));
        QVERIFY(!QFile::exists(target.filePath("tree/x/.h")));

        // With a missing source, not even an empty target folder may appear.
        HMI::CHelper::CopyDirectoriesAndFiles(target.filePath("missing"), target.filePath("nothing"));
        QVERIFY(!QFileInfo::exists(target.filePath("nothing")));
    }
};

PANEL_TEST_MAIN(TestCHelper)
#include "tst_chelper.moc"
