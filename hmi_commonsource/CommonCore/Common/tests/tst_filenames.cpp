/*
 * Runs a table of names through isPlainFileName, which accepts a single path component: not empty,
 * no dot in front, no slash, backslash or control character, and at most 255 bytes in UTF-8.
 */
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "testing/support/testsupport.h"

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("simple") << "Pelmar" << true;
        // A dot is refused only as the first character.
        QTest::newRow("with dot inside") << "kv-update.zip" << true;
        QTest::newRow("blank inside") << "Machine Backup.bin" << true;
        QTest::newRow("umlaut") << QString::fromUtf8("Übersicht.csv") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("leading dot") << ".hidden" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "sub/x" << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("absolute") << "/usr/bin" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("tab") << "a\tb" << false;
        // The delete character lies above the printable ASCII range, so a check for codes below
        // the blank would not catch it.
        QTest::newRow("delete") << QString("a") + QChar(0x7f) << false;
        // The longest name accepted, 255 bytes, which is also the usual limit of Linux file
        // systems for one name.
        QTest::newRow("255 bytes") << QString(255, 'a') << true;
        QTest::newRow("256 bytes") << QString(256, 'a') << false;
        // 128 two-byte characters: 256 bytes although only 128 characters.
        QTest::newRow("256 bytes of umlauts") << QString(128, QChar(0xe4)) << false;
    }
    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(Common::isPlainFileName(name), plain);
    }
};

PANEL_TEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
