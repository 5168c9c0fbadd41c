/*
 * Drives the log operations against a folder in the test sandbox and reads the files back to check
 * names, header lines, stamped entries, replaced empty messages and the handling of an absent
 * folder. The logger's folder and its create flag are static settings that outlast a test, so
 * init() sets both again and starts with an empty folder. In the table test one number picks both
 * the operation and its LogFile value, which ties the order of the two together. For the failure
 * case a message handler gathers the debug output.
 */
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using HMI::CLogMessage;
using LogFile = CLogMessage::LogFile;

namespace {

// Kept at file scope because a Qt message handler is a plain function and cannot capture a local
// list.
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    debugLines << text;
}

// The slash at the end is needed: the tests put file names straight behind this text.
QString folder()
{
    return TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/");
}

// Uses the logger's own naming for the current date; namedLogs() checks that naming against fixed
// names.
QString today(LogFile log)
{
    return folder() + CLogMessage::fileName(log, QDate::currentDate());
}

// The stamp takes 20 characters: 10 for the date, 8 for the time and a semicolon after each.
// Everything from position 20 on must equal the message, so extra text at the end fails too.
bool isEntry(const QString &line, const QString &message)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2};\\d{2}:\\d{2}:\\d{2};"));
    return stamp.match(line).hasMatch() && line.mid(20) == message;
}

using Operation = void (*)(QString &);
// The position in this table must match the number of the LogFile value, since namedLogs() uses
// one index for both. The cast on the last entry picks the LogCode overload without a stream.
const Operation operations[] = {
    CLogMessage::LogBS_Protokoll,
    CLogMessage::LogWartung,
    CLogMessage::LogBS_Wartung,
    CLogMessage::LogEichung,
    CLogMessage::LogKappenDiagnose,
    CLogMessage::LogBearbeitung,
    CLogMessage::LogBearbeitungER2M,
    CLogMessage::LogERDiagnose,
    CLogMessage::LogERSetup,
    CLogMessage::LogAdjustedPathMeasurement,
    CLogMessage::LogLeim,
    CLogMessage::LogMaschineDiagnose,
    static_cast<Operation>(CLogMessage::LogCode),
};

} // namespace

class TestCLogMessage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so each one writes the first entry of its file
    // and gets a header. The create flag must be set back to true because missingLogFolder() can
    // leave it false.
    void init()
    {
        QDir(TestSupport::sandboxPath("/home/quelto")).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        CLogMessage::setLogFolder([] { return folder(); });
        CLogMessage::setCreateMissingFolder(true);
    }

    void firstEntryWritesTheHeader()
    {
        QString message = QStringLiteral("Kalibrierung 022_AP");
        CLogMessage::LogEichung(message);
        QString second = QStringLiteral("zweite");
        CLogMessage::LogEichung(second);
        // The name is built by hand here, so this test does not lean on fileName().
        const QString path = folder() + QString::number(QDate::currentDate().year()) + "_Log.log";
        const QStringList lines = TestSupport::readLines(path);
        // One header and two entries: the second call finds the file and adds no further header.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("date;time;"));
        QVERIFY2(isEntry(lines.at(1), "Kalibrierung 022_AP"), qPrintable(lines.at(1)));
        QVERIFY2(isEntry(lines.at(2), "zweite"), qPrintable(lines.at(2)));
    }

    // Each row gives the operation's index, the file name expected for 7 March 2024 and the full
    // header line. Daily files carry month and day without leading zeros, as in 2024_3_7; yearly
    // files carry only the year.
    void namedLogs_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("fileOn7March2024");
        QTest::addColumn<QString>("header");
        const QString plain = QStringLiteral("date;time;");
        QTest::newRow("BS_Protokoll") << 0 << "2024_BS_Status_Protokoll.log" << plain;
        QTest::newRow("Wartung") << 1 << "2024_Wartungsbuch.log" << plain;
        QTest::newRow("BS_Wartung") << 2 << "2024_BS_Wartung.log" << plain;
        QTest::newRow("Eichung") << 3 << "2024_Log.log" << plain;
        QTest::newRow("KappenDiagnose")
            << 4 << "Kappen_Diagnose_2024_3_7.log"
            << "date;time;12_Hoehe;1_OnU_Zyl_1=>0;2_OnU_W_1=>0;3_UnO_W_0=>1;4_UnO_W_0=>1;5_OnU_W_1=>0;6_OnU_W_1=>0;"
               "7_OnU_G_W_1=>0;8_UnO_G_W_0=>1;9_OnU_G_W_1=>0;10_UnO_G_W_0=>1;11_UnO_G_W_0=>1";
        QTest::newRow("Bearbeitung")
            << 5 << "Bearbeitung_2024_3_7.log"
            << QString::fromUtf8("date;time;12_Hoehe;13_WkstkLänge;1_UnO_UW_1=>0;2_UnO_UE_0=>1;3_UnO_UE_1=>0;"
                                 "4_UnO_VOE_0=>1;5_OnU_VOE_1=>0;6_OnU_UE_0=>1;7_OnU_UE_1=>0;8_OnU_UW_0=>1;"
                                 "10_UnO_UW_1=>0;11_Stopp_1=>0;15_Kap_ZylOb_1=>0;16_Kap_W_1=>0;17_Kap_W_0=>1;"
                                 "18_Kap_ZylOb_0=>1");
        // Same file name as the row before but another header. The rows do not disturb each other
        // because init() empties the folder between them.
        QTest::newRow("BearbeitungER2M")
            << 6 << "Bearbeitung_2024_3_7.log"
            << "date;time;20_WkstkLaenge;19_Status;1_OV_Auf_SU;2_OV_Auf_SU;3_OV_Auf_SO;4_OV_Ab_SO;5_OV_Ab_SU;"
               "6_OH_Ab_SO;7_OH_Ab_SU;8_OH_Auf_SU;9_OH_Auf_SO;10_UV_Ab_SO;11_UV_Ab_SO;12_UV_Ab_SU;13_UV_Auf_SU;"
               "14_UV_Auf_SO;15_UH_Auf_SU;16_UH_Auf_SO;17_UH_Ab_SO;18_UH_Ab_SU";
        QTest::newRow("ERDiagnose") << 7 << "ER_Diagnose_2024_3_7.log"
                                    << "date;time;Parameter;1;2;3;4;5;6;7;8;9;10;11;12 Hoehe;13 Werkstuecklaenge";
        QTest::newRow("ERSetup")
            << 8 << "ER_Diagnose_2024_3_7.log"
            << "date;time;OH_AbP2_SO;OH_AbP2_SU;OH_AbP1_SO;OH_AbP1_SU;OH_AbP0_SO;OH_AbP0_SU;OH_AufPSys_SU;"
               "OH_AufPSys_SO;OV_AbP3_SO;OV_AbP3_SU;OV_AbP0_SO;OV_AbP0_SU;OV_AufP2_SU;OV_AufP2_SO;OV_AufP1_SU;"
               "OV_AufP1_SO;OV_AufProgV2_SU;OV_AufProgV2_SO;OV_AufProgV1_SU;OV_AufProgV1_SO;UH_AufP2_SU;"
               "UH_AufP2_SO;UH_AbPDiff_SO;UH_AbPDiff_SU;UH_AufP1_SU;UH_AufP1_SO;UH_AbPDiff_SO;UH_AbPDiff_SU;"
               "UV_AufPSys_SU;UV_AufPSys_SO;UV_AbP2_SO;UV_AbP2_SU;UV_AbP1_SO;UV_AbP1_SU;UV_AbProgV2_SO;"
               "UV_AbProgV2_SU;UV_AbProgV1_SO;UV_AbProgV1_SU;UV_AbP0_SO;UV_AbP0_SU";
        QTest::newRow("AdjustedPathMeasurement")
            << 9 << "2024_AdjustedPathMeasurement.log"
            << "date;time;Work piece number;Correction front side;Correction back side";
        QTest::newRow("Leim") << 10 << "Leim_2024.log"
                              << QString::fromUtf8("date;time;Temp Becken [°C];Aufheizzeit Becken [sec];Temp VS [°C];"
                                                   "Aufheizzeit VS [sec]");
        QTest::newRow("MaschineDiagnose") << 11 << "MaschineDiagnose_2024.log" << plain;
        QTest::newRow("Code") << 12 << "2024_Code.log"
                              << "date;time;procedure";
    }

    void namedLogs()
    {
        QFETCH(int, operation);
        QFETCH(QString, fileOn7March2024);
        QFETCH(QString, header);
        const auto log = LogFile(operation);
        // The fixed date checks the naming; the entry below goes to the file of the current date.
        QCOMPARE(CLogMessage::fileName(log, QDate(2024, 3, 7)), fileOn7March2024);

        QString message = QStringLiteral("1;2;3");
        operations[operation](message);
        QFile file(today(log));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Checked on the raw bytes, since the split below skips empty parts and would hide an
        // absent line end.
        QVERIFY(bytes.endsWith('\n'));
        const QStringList lines = QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), header);
        QVERIFY(isEntry(lines.at(1), message));
        // The degree sign has to reach the file as UTF-8, the two bytes C2 B0. The expected
        // literal is broken in two so that the C after it is not read as another hex digit of the
        // escape.
        if (log == LogFile::Leim)
            QVERIFY(bytes.contains("[\xC2\xB0"
                                   "C]"));
    }

    // Both operations write to one daily file. The header comes from whichever writes first, here
    // LogERSetup, and the later diagnosis entry goes below it unchanged.
    void sharedDailyFileKeepsTheFirstHeader()
    {
        QString setup = QStringLiteral("s");
        CLogMessage::LogERSetup(setup);
        QString diagnosis = QStringLiteral("d");
        CLogMessage::LogERDiagnose(diagnosis);
        const QStringList lines = TestSupport::readLines(today(LogFile::ERDiagnose));
        QCOMPARE(lines.size(), 3);
        const QStringList header = lines.at(0).split(';');
        // 42 columns are date, time and the 40 of the setup header; the diagnosis header would
        // give 16. Two column names occur twice in the setup header, and the repeats must be kept.
        QCOMPARE(header.size(), 42);
        QCOMPARE(header.count("UH_AbPDiff_SO"), 2);
        QCOMPARE(header.count("UH_AbPDiff_SU"), 2);
        QVERIFY(isEntry(lines.at(2), "d"));
    }

    // An empty string and a null string get different texts. isEmpty() is true for both, so null
    // has to be told apart by isNull(). The replacement is made in the caller's string, which is
    // why the operations take a reference.
    void emptyAndNullMessages()
    {
        QString empty(QLatin1String(""));
        CLogMessage::LogCode(empty);
        QCOMPARE(empty, QStringLiteral("String is Empty"));
        QString null;
        CLogMessage::LogCode(null);
        const QStringList lines = TestSupport::readLines(today(LogFile::Code));
        QVERIFY(isEntry(lines.at(1), "String is Empty"));
        QVERIFY(isEntry(lines.at(2), "String is NULL"));

        QString kept = QStringLiteral("x");
        CLogMessage::checkAndSetUnvalidString(kept);
        QCOMPARE(kept, QStringLiteral("x"));
    }

    void headerColumnsArePrefixedWhenWritten()
    {
        QString path = folder() + "own.log";
        QStringList columns {"a"};
        QString message = QStringLiteral("m");
        // The file is new, so the header is written and the caller's list gains "date" and "time"
        // in front. The second call finds the file and must leave the list alone, or the two names
        // would pile up.
        CLogMessage::writeLogToFile(path, columns, message);
        QCOMPARE(columns, (QStringList {"date", "time", "a"}));
        CLogMessage::writeLogToFile(path, columns, message);
        QCOMPARE(columns, (QStringList {"date", "time", "a"}));
    }

    void entryLineWithMilliseconds()
    {
        QByteArray bytes;
        QTextStream stream(&bytes);
        QString message = QStringLiteral("schritt");
        // With a stream the entry goes to that stream, and its stamp has milliseconds that the
        // file entries lack. The bytes are read while the stream still exists, so the entry must
        // already be flushed.
        CLogMessage::LogCode(message, &stream);
        QVERIFY(QRegularExpression("^\\d{4}\\.\\d{2}\\.\\d{2};\\d{2}:\\d{2}:\\d{2}\\.\\d{3};schritt\n$")
                    .match(QString::fromUtf8(bytes))
                    .hasMatch());
    }

    // The fields are only joined with semicolons and ended with a line feed. Even in a new file no
    // header comes first, so the file holds exactly these bytes.
    void changedParametersHaveNoStamp()
    {
        QStringList fields {"\tChanged Parameters:\n\t\t\tPar", "ID", "OldValue"};
        CLogMessage::logChangedParameter(fields);
        QFile file(today(LogFile::Eichung));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\tChanged Parameters:\n\t\t\tPar;ID;OldValue\n"));
    }

    void missingLogFolder_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("created (HMI)") << true;
        QTest::newRow("not created (updater)") << false;
    }

    void missingLogFolder()
    {
        QFETCH(bool, create);
        CLogMessage::setCreateMissingFolder(create);
        // init() has just created the folder, so it must go again before the log calls.
        QDir(folder()).removeRecursively();

        debugLines.clear();
        // The handler is in place only for the two log calls and is put back before the checks, so
        // the test library's own output does not land in debugLines.
        const QtMessageHandler old = qInstallMessageHandler(collect);
        QString message = QStringLiteral("Eintrag");
        CLogMessage::LogEichung(message);
        QStringList fields {"a", "b"};
        CLogMessage::logChangedParameter(fields);
        qInstallMessageHandler(old);

        const QString path = today(LogFile::Eichung);
        QCOMPARE(QFileInfo(folder()).isDir(), create);
        if (create) {
            QCOMPARE(debugLines, QStringList());
            const QStringList lines = TestSupport::readLines(path);
            // Header and entry come from LogEichung, the third line from logChangedParameter,
            // which writes to the same file.
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.at(2), QStringLiteral("a;b"));
        } else {
            QVERIFY(!QFileInfo::exists(path));
            // The two calls leave four messages in all. The last three start with the LogEichung
            // prefix, so the prefix does not show which call reported.
            QCOMPARE(debugLines.size(), 4);
            QVERIFY(debugLines.at(0).contains(path));
            QCOMPARE(debugLines.at(1), "CLogMessage::LogEichung: open failed!! " + path);
            QVERIFY(debugLines.at(2).startsWith("CLogMessage::LogEichung: open failed!! "));
            QCOMPARE(debugLines.at(3), QStringLiteral("CLogMessage::LogEichung: open failed!! 5"));
        }
    }
};

PANEL_TEST_MAIN(TestCLogMessage)
#include "tst_clogmessage.moc"
