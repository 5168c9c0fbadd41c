/*
 * Writes small dependency files, reads them with DependencyFileReader and asks its two checks for
 * an answer. The two sections work in opposite directions: a machine type row gives the highest
 * software version allowed for that type, an image row the lowest panel image for that software
 * version. Whatever has no row is accepted, provided a software version is given. The table test
 * covers parsing and comparison; the second test covers deleting the file and what a failed read
 * does to the tables.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Misc/dependencyfilereader.h"

#include <QFile>

using MachineType::MachineTypeNumber;
using Version::DependencyFileReader;

namespace {

// Has to be the type whose row starts with 608, as readAndRemove() expects that row to reject it.
const auto kType608 = MachineTypeNumber::Galvory_608_qDrivePlus;

} // namespace

// The dependency file of a package: its two sections and the two checks.
class TestDependencyFileReader : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the file, then one check: "type <number>" or "image <panel image>",
    // the package's software version, the expected answer and out text.
    void checks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("software");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("out");

        // Allows type 608 up to 4.6.1 and type 610 up to 4.5.0, and asks for image 1.4.0 or higher
        // with software 4.6.1.
        const QByteArray both = "MachineType;Version\n608;4.6.1\n610;4.5.0\n\nImageversion;Version\n4.6.1;1.4.0\n";
        const QByteArray imageFirst = "Imageversion;Version\n4.6.1;1.4.0\nMachineType;Version\n608;4.6.1\n";
        QTest::newRow("listed version") << both << "type 608"
                                        << "V4.6.1" << true << "";
        // 4.6.2 lies above the limit 4.6.1, so the answer is false and the out text names the
        // limit, with a "V" that the file does not have.
        QTest::newRow("one part higher") << both << "type 608"
                                         << "V4.6.2" << false << "V4.6.1";
        QTest::newRow("lower version") << both << "type 610"
                                       << "4.4.9" << true << "";
        QTest::newRow("type without a row") << both << "type 710"
                                            << "9.9.9" << true << "";
        QTest::newRow("image at the minimum") << both << "image 1.4.0"
                                              << "V4.6.1" << true << "";
        // Here the row is a lower bound: 1.3.9 is below 1.4.0 and fails, while the higher 2.0.0 in
        // the next row passes.
        QTest::newRow("image below the minimum") << both << "image 1.3.9"
                                                 << "V4.6.1" << false << "V1.4.0";
        QTest::newRow("image above the minimum") << both << "image 2.0.0"
                                                 << "4.6.1" << true << "";
        // The image table is keyed by software version. 4.5.0 has no row there, so even image
        // 0.1.0 passes.
        QTest::newRow("software without an image row") << both << "image 0.1.0"
                                                       << "4.5.0" << true << "";
        QTest::newRow("image section first, type") << imageFirst << "type 608"
                                                   << "4.6.2" << false << "V4.6.1";
        QTest::newRow("image section first, image") << imageFirst << "image 1.3.9"
                                                    << "4.6.1" << false << "V1.4.0";
        QTest::newRow("only an image section") << QByteArray("Imageversion;Version\n4.6.1;1.4.0\n") << "type 608"
                                               << "99.0.0" << true << "";
        // The row "610;4.6" stops the reading of the section, but what was read before it still
        // counts: 608 stays limited to 4.6.1.
        QTest::newRow("two-part version ends the section, earlier row stays")
            << QByteArray("MachineType;Version\n608;4.6.1\n610;4.6\n710;4.0.0\n") << "type 608"
            << "4.6.2" << false << "V4.6.1";
        // Same file, seen from behind the stop: the limit 4.0.0 for 710 is not read, so 4.6.2
        // passes as for a type without a row.
        QTest::newRow("two-part version ends the section, later row lost")
            << QByteArray("MachineType;Version\n608;4.6.1\n610;4.6\n710;4.0.0\n") << "type 710"
            << "4.6.2" << true << "";
        // Unlike a two-part version, a row with three fields does not end the section. The 4.0.0
        // row after it is read and rejects 4.1.0.
        QTest::newRow("three-field row skipped")
            << QByteArray("MachineType;Version\n608;4.6.1;x\n608;4.0.0\n") << "type 608"
            << "4.1.0" << false << "V4.0.0";
        // If the row above the header counted, 4.6.1 would exceed its 1.0.0 and fail.
        QTest::newRow("lines before the header ignored")
            << QByteArray("710;1.0.0\n\nMachineType;Version\n  \n608;4.6.1\n") << "type 710"
            << "4.6.1" << true << "";
        QTest::newRow("later row wins") << QByteArray("MachineType;Version\n608;4.6.1\n608;4.0.0\n") << "type 608"
                                        << "4.6.1" << false << "V4.0.0";
        // The 608 row follows the image header and so does not limit the machine type.
        QTest::newRow("the other header ends the section")
            << QByteArray("MachineType;Version\nImageversion;Version\n608;4.0.0\n") << "type 608"
            << "4.6.1" << true << "";
        // The software version loses its "V" before the lookup but the key in the file keeps it,
        // so the two do not meet and the image is accepted.
        QTest::newRow("image row keyed with V never found")
            << QByteArray("Imageversion;Version\nV4.6.1;1.4.0\n") << "image 1.0.0"
            << "V4.6.1" << true << "";
        // Type 710 has no row and would pass with any version given; an empty version is refused
        // regardless, and the out text is left alone.
        QTest::newRow("empty software, type") << both << "type 710"
                                              << "" << false << "";
        QTest::newRow("empty software, image") << both << "image 9.0.0"
                                               << "" << false << "";
    }
    void checks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, check);
        QFETCH(QString, software);
        QFETCH(bool, valid);
        QFETCH(QString, out);

        const QString path = TestSupport::sandboxPath("/tmp/software_dependencies.csv");
        TestFiles::putFile(path, file);
        DependencyFileReader reader;
        // With false the file has to survive the reading, which the next line checks.
        QVERIFY(reader.read(path, false));
        QVERIFY(QFile::exists(path));

        const QStringList parts = check.split(' ');
        // A marker text, since the out text is written just when a limit is broken. An empty "out"
        // column therefore means the marker must still be there.
        QString text = "untouched";
        const bool answer = parts.first() == "type"
            ? reader.hasVaildMachineType(MachineTypeNumber(parts.at(1).toInt()), software, &text)
            : reader.hasVaildImage(parts.at(1), software, &text);
        QCOMPARE(answer, valid);
        QCOMPARE(text, out.isEmpty() ? QString("untouched") : out);
        // The out text is optional.
        QCOMPARE(parts.first() == "type" ? reader.hasVaildMachineType(MachineTypeNumber(parts.at(1).toInt()), software)
                                         : reader.hasVaildImage(parts.at(1), software),
                 valid);
    }

    // With the remove flag the file goes; a second read fails and empties both
    // tables, so every check with a version passes again.
    void readAndRemove()
    {
        const QString path = TestSupport::sandboxPath("/tmp/software_dependencies.csv");
        TestFiles::putFile(path, "MachineType;Version\n608;4.0.0\nImageversion;Version\n4.6.1;1.4.0\n");
        DependencyFileReader reader;
        QVERIFY(reader.read(path, true));
        QVERIFY(!QFile::exists(path));
        // Both checks fail here, 4.6.1 being above 4.0.0 and image 1.0.0 below 1.4.0. This proves
        // that the tables were filled before the second read empties them.
        QVERIFY(!reader.hasVaildMachineType(kType608, "4.6.1"));
        QVERIFY(!reader.hasVaildImage("1.0.0", "4.6.1"));

        LogCapture log;
        QVERIFY(!reader.read(path, true));
        QVERIFY(log.contains("file not found: " + path));
        QVERIFY(reader.hasVaildMachineType(kType608, "4.6.1"));
        QVERIFY(reader.hasVaildImage("1.0.0", "4.6.1"));
    }
};

PANEL_TEST_MAIN(TestDependencyFileReader)
#include "tst_dependencyfilereader.moc"
