/*
 * Checks how parameter and description lines become records and turn back into text, without the
 * cache in between. MachineParameterFile reads a module file line by line into records and writes
 * them back, while MachineParam and MachineParamDescription parse a single line, with one object
 * serving as a prototype that returns a new record. init() empties the sandbox folder, so a case
 * finds just the files it puts there itself.
 */
#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

using TestFiles::fileBytes;
using TestFiles::putFile;

class TestMachineParam : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
    void init()
    {
        folder = TestSupport::sandboxPath("/home/quelto/Config");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    void roundTrip()
    {
        const QString path = folder + "/Par44.par";
        // Seven lines give six records. The blank line is skipped; the lines with two and four
        // fields each log a warning and become the default record 0;n;0, which keeps the records
        // behind them in place. A CR LF and a missing last line end are accepted.
        putFile(path, "0;5;1\n\n1;n;0\r\n12;500\n12;500;1;9\n7; 20 ;1\n300;4;1");
        LogCapture log;
        Parameters::MachineParameterFile file(path);
        const auto params = file.getListParams();
        QCOMPARE(params.size(), 6);
        QCOMPARE(
            log.texts(QtWarningMsg),
            (QStringList {"Invalid data size, returning empty pointer", "Invalid data size, returning empty pointer"}));
        QCOMPARE(params.at(1)->property("value"), QVariant(QStringLiteral("n")));
        QCOMPARE(params.at(4)->property("value"), QVariant(QStringLiteral(" 20 ")));
        // Ids keep their low 8 bits: 300 - 256 = 44.
        QCOMPARE(params.at(5)->property("id").toUInt(), 44u);
        QCOMPARE(params.at(0)->property("state").toUInt(), 1u);

        QVERIFY(file.Write());
        QCOMPARE(fileBytes(path), QByteArray("0;5;1\n1;n;0\n0;n;0\n0;n;0\n7; 20 ;1\n44;4;1\n"));

        // An integer set through the property is written in decimal.
        params.at(1)->setProperty("value", -12);
        QVERIFY(file.Write(folder + "/copy.par"));
        QVERIFY(fileBytes(folder + "/copy.par").startsWith("0;5;1\n1;-12;0\n"));
    }

    void parseFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        // Id and state are both cut to 8 bits: 257 - 256 = 1 and 511 - 256 = 255.
        QTest::newRow("id and state keep 8 bits") << "257;x;511"
                                                  << "1;x;255";
        QTest::newRow("blanks around the id") << " 7 ;1;0"
                                              << "7;1;0";
        QTest::newRow("id not a number") << "a;1;2"
                                         << "0;1;2";
        QTest::newRow("id beyond 16 bits") << "65536;1;2"
                                           << "0;1;2";
        // The closing separator starts a fourth, empty field, so the line has the wrong size and
        // yields the default record.
        QTest::newRow("trailing separator") << "12;500;1;"
                                            << "0;n;0";
        QTest::newRow("empty value kept") << "3;;0"
                                          << "3;;0";
        // Found by the parameter-file fuzz target: a value with "%<digit>" was taken
        // for a place marker when the line was written ("0;101;%3").
        QTest::newRow("percent sign and digit in the value") << ";10%0;0"
                                                             << "0;10%0;0";
        QTest::newRow("place markers in the value") << "4;%1%2%3;1"
                                                    << "4;%1%2%3;1";
    }

    void parseFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, written);
        Parameters::MachineParam prototype;
        // Parse leaves the prototype as it was and hands out a new object that the caller has to
        // delete, hence the scoped pointer.
        QScopedPointer<Parameters::MachineParam> record(prototype.Parse(line));
        QCOMPARE(record->ToString(), written);
        QCOMPARE(prototype.ToString(), QStringLiteral("0;n;0"));
    }

    void missingFileIsNotCreated()
    {
        LogCapture log;
        Parameters::MachineParameterFile file(folder + "/Par05.par");
        QVERIFY(file.getListParams().isEmpty());
        QVERIFY(!file.wasReadFromFile());
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        QVERIFY(log.texts(QtWarningMsg).first().startsWith("Invalid file path:"));
        QVERIFY(!QFile::exists(folder + "/Par05.par"));
    }

    void moduleFromFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("module");
        QTest::newRow("two digits") << "Par07.par" << 7;
        QTest::newRow("with folder") << "/a/b.c/Par64.par" << 64;
        QTest::newRow("no number") << "ParX.par" << 0;
        // The module number keeps 8 bits, like an id in a record: 300 - 256 = 44.
        QTest::newRow("low byte") << "Par300.par" << 44;
        QTest::newRow("description file") << "ParameterNames.ini" << 0;
    }

    void moduleFromFileName()
    {
        QFETCH(QString, name);
        QFETCH(int, module);
        QCOMPARE(int(Parameters::MachineParameterFile::GetModuleFromFileName(name)), module);
    }

    void descriptionLines()
    {
        QStringList boxes;
        HMI::ErrorBox::setHandler([&boxes](const QString &text) { boxes << text; });
        Parameters::MachineParamDescription prototype;
        // The semicolon inside the text makes four fields, so the line is refused with an error
        // box and the record has its default text 0;;.
        QScopedPointer<Parameters::MachineParamDescription> good(prototype.Parse("261;Par01;Feed; rate"));
        QCOMPARE(boxes, QStringList {"Error Read Parxx: 261;Par01;Feed; rate"});
        QCOMPARE(good->ToString(), QStringLiteral("0;;"));

        QScopedPointer<Parameters::MachineParamDescription> ok(prototype.Parse("261;Par01;Feed rate"));
        // getId() and the written line keep the full 261, while the id property gives the low 8
        // bits, 261 - 256 = 5.
        QCOMPARE(ok->getId(), 261);
        QCOMPARE(ok->property("id").toUInt(), 5u);
        QCOMPARE(ok->ToString(), QStringLiteral("261;Par01;Feed rate"));
        QCOMPARE(boxes.size(), 1);
        // The handler refers to the local list boxes, so it has to go before this case ends.
        // Without a handler the same error lands in the critical log, which the last check uses.
        HMI::ErrorBox::setHandler({});

        LogCapture log;
        QScopedPointer<Parameters::MachineParamDescription> bad(prototype.Parse("x"));
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Error Read Parxx: x"});
    }
};

PANEL_TEST_MAIN(TestMachineParam)
#include "tst_updaterparamfile.moc"
