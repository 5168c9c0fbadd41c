/*
 * Drives the multi-data evaluator with constructed telegrams and checks the texts, machine log
 * lines and diagnosis records that come out. A telegram takes one of two ways: storeTelegram()
 * puts it into the PLC data map for m_sisMultiData_Change() to read, while evaluate() writes it
 * straight into the class data and calls MultiDataAuswerten(). Results are static members, so
 * init() and cleanup() reset them around every test and data row. Files steer the rest:
 * setOptions() selects the machine layout, and writeHelpFile() supplies the records that
 * calculations are compared with. Both have to be in place before the telegram is evaluated.
 */
#include "hmi/MData/multidata.h"
#include "hmi/MData/tests/multidatatestsupport.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QQmlPropertyMap>
#include <QSignalSpy>

#include <stdexcept>

using HMI::CLogMessage;
using MData::MultiData;
using Log = HMI::CLogMessage::LogFile;
using namespace MultiDataTest;

namespace {

// Tag name of the array without an index; storeTelegram() appends "[0]", "[1]" and so on, and also
// uses it as the prefix to find old elements.
const QString kArray = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.arMultiData");

// The application above the evaluator: the operator level and the error dialog.

QStringList allTexts()
{
    // The texts that start out empty, used to prove that a skipped telegram left no trace.
    // strBezPowerR1A1 is not among them because it starts as "DB", and of the controller voltages
    // the first and the last stand for the row.
    return {MultiData::strStatus_VS_Info,        MultiData::strStatus_VS_DG,     MultiData::strStatus_DG_Kantenzufuhr,
            MultiData::strStatus_DG_Kappen,      MultiData::strStatus_DG_ER,     MultiData::strStatus_Bearbeitung_ER,
            MultiData::strStatus_Bearbeitung_KA, MultiData::strStatus_Leim_DG,   MultiData::strVerstellmotoren_IstPos,
            MultiData::strVerstellmotoren_Imax,  MultiData::strReglerR1Spannung, MultiData::strReglerR6Spannung,
            MultiData::m_strLogMessage,          MultiData::strMessage};
}

// Stores the telegram under the array's element tags, as the PLC link does.
void storeTelegram(const QVector<int> &t)
{
    // Old element tags are cleared first. Otherwise a shorter telegram would be completed by
    // leftovers of the previous one, and a 30-element telegram could still look like one of 31.
    PlcDataMap *plc = AppService::getPlcData();
    for (const QString &key : plc->keys())
        if (key.startsWith(kArray))
            plc->clear(key);
    // A telegram of 31 elements ends at tag "[30]"; an empty one stores nothing, which is how the
    // "no array" case is made.
    for (int i = 0; i < t.size(); ++i)
        plc->insert(kArray + QStringLiteral("[%1]").arg(i), t.at(i));
}

// Evaluates the telegram held in the class data. One evaluator for the whole run:
// its destruction clears the diagnosis list.
void evaluate(const QVector<int> &t)
{
    // Parented to the application object so that it lives beyond the single test. A local
    // evaluator would empty m_listER2M_Log on leaving this function, before the caller could look
    // at the records.
    static MultiData *evaluator = new MultiData(QCoreApplication::instance());
    MultiData::ariMultiData = t;
    evaluator->MultiDataAuswerten();
}

// Machine options: the option word (module 1, position 0) and option word 98.
void setOptions(qint32 word0, qint32 word98)
{
    // The module file is written first and finalize() called after it; cornerRoundingDetails()
    // depends on the next telegram then being evaluated with the new option words.
    QVERIFY(VorlaFixture::writeParameterModule(1, {{0, word0}, {98, word98}}));
    Parameters::ParameterAccess::finalize();
}

// One value per record in list order, so a position in the result is the record's index. The
// records are dereferenced unchecked: the list must hold no null entry when this is called.
QList<int> actualValues()
{
    QList<int> values;
    for (const Program::ER2M_Diagnose *record : qAsConst(MultiData::m_listER2M_Log))
        values << record->getWert_Ist();
    return values;
}

// The indices of the records whose actual value is not 0.
QList<int> touchedRecords()
{
    // An actual value of 0 counts as untouched, so telegrams used with this helper must give
    // non-zero values for the positions under test. countingTelegram() does so for elements 1 to
    // 22, apart from the two the caller sets.
    QList<int> touched;
    const QList<int> values = actualValues();
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) != 0)
            touched << i;
    return touched;
}

// Both ends are included: range(0, 7) gives eight indices. It is empty when first is greater than
// last.
QList<int> range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}

// A telegram whose elements 1 to 22 hold n * 1000 (so the records receive n).
QVector<int> countingTelegram(int kind, int e19, int e20)
{
    // Dividing by 1000 turns element n back into n, so a text such as "14=14" shows directly which
    // element was used. Elements 23 to 30 stay 0.
    QVector<int> t = telegram(kind);
    for (int n = 1; n <= 22; ++n)
        t[n] = n * 1000;
    // Set after the loop, which would otherwise overwrite them. Depending on the kind, element 19
    // carries the status bits and element 20 the setup step or the workpiece length, so they
    // cannot simply count on.
    t[19] = e19;
    t[20] = e20;
    return t;
}

} // namespace

// The host roles are a member, so the user level and the error list they hold outlive each test
// function; init() has to reset both.
class TestMultiData : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;

private slots:
    // Runs once before the first test.
    void initTestCase()
    {
        // The parameter root below is taken from Config::Constants, so the constants are restored
        // before it is read.
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    }

    // Runs before every test function and again before every data row, so rows do not see each
    // other's results.
    void init()
    {
        // logEntries() reads the whole log file of the day. Without an empty folder the entries of
        // earlier tests would be counted too.
        QDir(Config::Constants::strTESTLAUF_DIR).removeRecursively();
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        // Tests start without a help file; those that need records write their own, and
        // missingHelpFileIsRetried() relies on its absence.
        QFile::remove(helpFilePath());
        AppService::createDataMaps();
        MultiData::resetClassDataForTest();
        m_host.session.userLevel = 0;
        m_host.window.errors.clear();
        HMI::setCurrent(m_host.roles());
        // Option words of 0 select the one-motor layout, the default for tests that do not call
        // setOptions() themselves.
        setOptions(0, 0);
    }

    // Qt Test calls this after a failed test as well, so a test that stops early does not hand its
    // roles, records or options on to the next one.
    void cleanup()
    {
        HMI::setCurrent({});
        MultiData::resetClassDataForTest();
        AppService::releaseDataMaps();
        Parameters::ParameterAccess::finalize();
    }

    // ---- frame ---------------------------------------------------------------

    void startValues()
    {
        QCOMPARE(MultiData::ariMultiData, QVector<qint32>(31, 0));
        for (const QString &text : allTexts())
            QVERIFY(text.isEmpty());
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());
        QCOMPARE(MultiData::strBezPowerR1A1, QString("DB"));
        QCOMPARE(MultiData::getCiLaengeMultiData(), 31);
        // The slot is looked up by its normalized signature, as a caller going through the
        // meta-object would do; changing the parameter type from QVariant would break such callers
        // even though C++ calls still compile.
        QCOMPARE(MultiData::staticMetaObject.indexOfMethod("m_sisMultiData_Change(QVariant)") >= 0, true);
        // The same count as QObject means that the class declares no properties of its own.
        QCOMPARE(MultiData::staticMetaObject.propertyCount(), QObject::staticMetaObject.propertyCount());
    }

    // "x" and an invalid QVariant both convert to the number 0, so the three rows take the same
    // way out.
    void statusByteWithoutTelegramValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("0") << QVariant(0);
        QTest::newRow("text") << QVariant("x");
        QTest::newRow("invalid") << QVariant();
    }
    void statusByteWithoutTelegramValue()
    {
        QFETCH(QVariant, value);
        // A valid telegram is waiting in the data map. If the status value were not checked,
        // element 0 would become 2048 and the information text would change.
        storeTelegram(telegram(2048, {{1, 7}}));
        MultiData evaluator;
        QSignalSpy spy(&evaluator, &MultiData::EventNewData);
        evaluator.m_sisMultiData_Change(value);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(MultiData::ariMultiData, QVector<qint32>(31, 0));
        for (const QString &text : allTexts())
            QVERIFY(text.isEmpty());
    }

    // The status value is not compared with the previous one: 1 followed by 1 reads the array
    // twice. The PLC may therefore announce a new telegram without changing the number.
    void sameValueTwiceEvaluatesTwice()
    {
        MultiData evaluator;
        QSignalSpy spy(&evaluator, &MultiData::EventNewData);
        storeTelegram(telegram(2048, {{1, 7}}));
        evaluator.m_sisMultiData_Change(1);
        QCOMPARE(MultiData::strStatus_VS_Info, QString("Neue Daten2048 /7"));
        storeTelegram(telegram(2048, {{1, 8}}));
        evaluator.m_sisMultiData_Change(1);
        QCOMPARE(MultiData::strStatus_VS_Info, QString("Neue Daten2048 /8"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(MultiData::ariMultiData, telegram(2048, {{1, 8}}));
    }

    // The header line consists of the kind and element 1, for example 2048 and 7 give "Neue
    // Daten2048 /7". The first three kinds replace it with "keine Infos".
    void kindsWithoutInformation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("info");
        QTest::newRow("0") << 0 << "keine Infos";
        QTest::newRow("8192") << 8192 << "keine Infos";
        QTest::newRow("-1") << -1 << "keine Infos";
        QTest::newRow("2048") << 2048 << "Neue Daten2048 /7";
        QTest::newRow("4096") << 4096 << "Neue Daten4096 /7";
        // Kinds whose branches leave the information text keep the header line.
        QTest::newRow("128") << 128 << "Neue Daten128 /7";
        QTest::newRow("32768") << 32768 << "Neue Daten32768 /7";
    }
    void kindsWithoutInformation()
    {
        QFETCH(int, kind);
        QFETCH(QString, info);
        // Preset texts show whether a foreign branch ran: they have to survive unchanged, which an
        // empty start value could not prove.
        MultiData::strStatus_DG_ER = "er";
        MultiData::strStatus_VS_DG = "vs";
        MultiData::m_strLogMessage = "log";
        MultiData evaluator;
        QSignalSpy spy(&evaluator, &MultiData::EventNewData);
        // Elements 3 and 12 are filled because the pre-melter line needs a stroke count and the
        // other branches print a height; a wrongly chosen branch would then be visible.
        storeTelegram(telegram(kind, {{1, 7}, {3, 5}, {12, 235}}));
        evaluator.m_sisMultiData_Change(3);
        // The signal is sent for unknown kinds too, so it means that a telegram was taken over,
        // not that it brought new texts.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(MultiData::strStatus_VS_Info, info);
        QCOMPARE(MultiData::strStatus_DG_ER, QString("er"));
        QCOMPARE(MultiData::strStatus_VS_DG, QString("vs"));
        QCOMPARE(MultiData::m_strLogMessage, QString("log"));
        QVERIFY(MultiData::strStatus_DG_Kappen.isEmpty());
        QVERIFY(MultiData::strStatus_DG_Kantenzufuhr.isEmpty());
    }

    // 30 elements is the largest length that is too short; 0 stands for an array that is not in
    // the data map.
    void shortTelegramIsSkipped_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("30 elements") << 30;
        QTest::newRow("no array") << 0;
    }
    void shortTelegramIsSkipped()
    {
        QFETCH(int, length);
        // The held telegram differs from the stored one in element 1, 50 against 210, so the
        // comparison below shows that a rejected telegram does not replace it, even in part.
        MultiData::ariMultiData = telegram(1, {{1, 50}});
        storeTelegram(telegram(1, {{1, 210}}).mid(0, length));
        MultiData evaluator;
        QSignalSpy spy(&evaluator, &MultiData::EventNewData);
        evaluator.m_sisMultiData_Change(1);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(MultiData::ariMultiData, telegram(1, {{1, 50}}));
        for (const QString &text : allTexts())
            QVERIFY(text.isEmpty());
        // Code 210 would set this confirmation value to 1 if the short telegram were evaluated
        // after all.
        QCOMPARE(AppService::getValue("Vorschmelzer.Benutzer").toInt(), 0);
        QCOMPARE(logEntries(Log::Code),
                 QStringList {QStringLiteral("MultiData: invalid telegram length: %1").arg(length)});
    }

    // The branch fails after the array and the header line have been stored but before the signal.
    // The exception must not leave m_sisMultiData_Change(), and listeners are not told of a
    // half-evaluated telegram.
    void exceptionInBranchIsLogged()
    {
        // The hook throws for kind 32 alone, so it can stay installed while the 2048 telegram
        // further down proves that evaluation goes on.
        MultiData::setDispatchHookForTest([](int kind) {
            if (kind == 32)
                throw std::runtime_error("broken branch");
        });
        MultiData evaluator;
        QSignalSpy spy(&evaluator, &MultiData::EventNewData);
        storeTelegram(telegram(32, {{1, 5}}));
        evaluator.m_sisMultiData_Change(1);
        QCOMPARE(spy.count(), 0);
        // What was stored before the exception stays stored.
        QCOMPARE(MultiData::ariMultiData, telegram(32, {{1, 5}}));
        QCOMPARE(MultiData::strStatus_VS_Info, QString("Neue Daten32 /5"));
        QCOMPARE(MultiData::strMessage, QString("MultiData : e.Quality.Data: e.Quality.Limit: "));
        const QStringList code = logEntries(Log::Code);
        // Two entries in this order: first the text also kept in strMessage, then the exception's
        // own message.
        QCOMPARE(code, (QStringList {"MultiData : e.Quality.Data: e.Quality.Limit: ", "Exception:broken branch"}));
        // The next telegram is evaluated again.
        storeTelegram(telegram(2048, {{1, 1}}));
        evaluator.m_sisMultiData_Change(2);
        QCOMPARE(spy.count(), 1);
    }

    // ---- pre-melter and edge feed ------------------------------------------------

    void preMelterState_data()
    {
        QTest::addColumn<int>("subCode");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("confirmation");
        QTest::newRow("0") << 0 << "0: Vorschmelzer" << 0;
        QTest::newRow("5") << 5 << "5: Vorschmelzer -> VorschmelzerLeimbeckenNichtAngeschl" << 0;
        QTest::newRow("20") << 20 << "20: Vorschmelzer -> VS_WartenBisLeimbeckenBereit" << 0;
        QTest::newRow("40") << 40 << "40: Vorschmelzer -> VS_WartenBisLeimbeckenBereit" << 0;
        QTest::newRow("50") << 50 << "50: Vorschmelzer -> VS_Vorschubzylinder -> Vor" << 0;
        QTest::newRow("60") << 60 << "60: Vorschmelzer" << 0;
        QTest::newRow("70") << 70 << "70: Vorschmelzer -> VS_Vorschubzylinder -> Zurueck" << 0;
        QTest::newRow("210") << 210 << "210: Vorschmelzer -> Spuelen -> Spuelposition -> BestaetigungDurchBediener"
                             << 1;
        QTest::newRow("220") << 220 << "220: Vorschmelzer -> Spuelen -> Error" << 0;
        QTest::newRow("270") << 270 << "270: Vorschmelzer -> Spuelen -> VS_Vorschubzylinder -> Zurueck" << 0;
        QTest::newRow("300") << 300 << "300: Vorschmelzer -> Spuelen -> SpuelenFertig -> BestaetigungDurchBediener"
                             << 0;
        QTest::newRow("508") << 508 << "508: Vorschmelzer -> Spuelen -> Abbrechen -> BestaetigungDurchBediener" << 0;
        QTest::newRow("509") << 509 << "509: Vorschmelzer" << 0;
        QTest::newRow("negative") << -5 << "-5: Vorschmelzer" << 0;
    }
    void preMelterState()
    {
        QFETCH(int, subCode);
        QFETCH(QString, state);
        QFETCH(int, confirmation);
        // The spy is created before the first telegram so that it catches the change. The expected
        // confirmation serves as the expected number of changes as well: 0 or 1.
        QSignalSpy changes(AppService::getData(), &QQmlPropertyMap::valueChanged);
        evaluate(telegram(1, {{1, subCode}}));
        QCOMPARE(MultiData::strStatus_VS_Info, state);
        QVERIFY(MultiData::strStatus_VS_DG.isEmpty());
        QCOMPARE(AppService::getValue("Vorschmelzer.Benutzer").toInt(), confirmation);
        QCOMPARE(changes.count(), confirmation);
        // A second flush-position telegram finds the value set already.
        evaluate(telegram(1, {{1, subCode}}));
        QCOMPARE(changes.count(), confirmation);
    }

    // Element 3 is the stroke count, 4 the current and 5 the mean time. The line is written
    // whenever the count is not 0, so -2 is printed, while a count of 0 leaves the old line in
    // place although the state text moves on.
    void preMelterDiagnosisLine()
    {
        evaluate(telegram(1, {{1, 50}, {3, -2}, {4, 7}, {5, 9}}));
        const QString line = "ServiceWartung O_VS_VorschubzylinderVor: | -2 x | Akt.: 7 sec | Mittel: 9 sec";
        QCOMPARE(MultiData::strStatus_VS_DG, line);
        // Without strokes the line of the earlier telegram stays.
        evaluate(telegram(1, {{1, 70}, {3, 0}, {4, 8}, {5, 8}}));
        QCOMPARE(MultiData::strStatus_VS_DG, line);
        QCOMPARE(MultiData::strStatus_VS_Info, QString("70: Vorschmelzer -> VS_Vorschubzylinder -> Zurueck"));
    }

    // Element 12 is the height in tenths, so 235 gives 23.5. Element 1 is divided by 1000 and cut
    // towards zero: 4600 gives 4 and -1999 gives -1. The other printed elements appear as they
    // are. In the last row elements 6, 14 and 21 hold 99, which must not show up.
    void edgeFeed_data()
    {
        QTest::addColumn<QVector<int>>("t");
        QTest::addColumn<QString>("text");
        const QString zeros = " ZH=0 ZW=0 ZKS=0 ZWS=0 KFSH=0 KFSL=0 KFMax=0 KFMin=0";
        QTest::newRow("height") << telegram(32, {{12, 235}, {1, 4600}, {2, 3}}) << "H=23.5 TS=4 ZV=3" + zeros;
        QTest::newRow("negative height") << telegram(32, {{12, -5}}) << "H=-0.5 TS=0 ZV=0" + zeros;
        QTest::newRow("below one") << telegram(32, {{1, 999}}) << "H=0.0 TS=0 ZV=0" + zeros;
        QTest::newRow("negative thousandths") << telegram(32, {{1, -1999}}) << "H=0.0 TS=-1 ZV=0" + zeros;
        QTest::newRow("all labels") << telegram(32,
                                                {{12, 100},
                                                 {1, 2000},
                                                 {2, 3},
                                                 {3, 4},
                                                 {4, 5},
                                                 {5, 6},
                                                 {13, 7},
                                                 {17, 8},
                                                 {18, 9},
                                                 {19, 10},
                                                 {20, 11},
                                                 {6, 99},
                                                 {14, 99},
                                                 {21, 99}})
                                    << "H=10.0 TS=2 ZV=3 ZH=4 ZW=5 ZKS=6 ZWS=7 KFSH=8 KFSL=9 KFMax=10 KFMin=11";
    }
    void edgeFeed()
    {
        QFETCH(QVector<int>, t);
        QFETCH(QString, text);
        MultiData::strStatus_VS_DG = "vs";
        evaluate(t);
        QCOMPARE(MultiData::strStatus_DG_Kantenzufuhr, text);
        QCOMPARE(MultiData::strStatus_VS_Info, QStringLiteral("Neue Daten32 /%1").arg(t.at(1)));
        QCOMPARE(MultiData::strStatus_VS_DG, QString("vs"));
    }

    // ---- trimming and corner-rounding diagnosis ----------------------------------

    void trimmingByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("logged");
        for (int level : {0, 100, 200, 300})
            QTest::addRow("%d", level) << level << false;
        for (int level : {400, 1000})
            QTest::addRow("%d", level) << level << true;
    }
    void trimmingByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, logged);
        m_host.session.userLevel = level;
        evaluate(telegram(8, {{12, 235}}));
        // The trimming height is divided as a whole number, 235 / 10 = 23, and then shown with one
        // decimal as 23.0. The log line uses a decimal comma and separates its fields with
        // semicolons.
        QCOMPARE(MultiData::strStatus_DG_Kappen, QString("H=23.0 1=0 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=0 11=0"));
        const QString line = "23,0;0;0;0;0;0;0;0;0;0;0;0";
        QCOMPARE(logEntries(Log::KappenDiagnose), logged ? QStringList {line} : QStringList());
        QCOMPARE(MultiData::m_strLogMessage, logged ? line : QString());

        // Corner rounding, other layout, at the same level.
        evaluate(telegram(16, {{12, 235}}));
        // For corner rounding the same 235 appears as 23.5 in the screen text but as 23,0 in the
        // log line. The two are formatted separately, so a change to one does not carry over to
        // the other.
        QCOMPARE(MultiData::strStatus_DG_ER, QString("H=23.5 1=0 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=0 11=0 14=0 15=0"));
        QCOMPARE(logEntries(Log::ERDiagnose), logged ? QStringList {"23,0;0;0;0;0;0;0;0;0;0;0;0;0;0"} : QStringList());
    }

    // Cutting goes towards zero for negative values as well: -239 / 10 gives -23 and -1500 / 1000
    // gives -1. Element 13 is filled to show that trimming prints nothing beyond element 11 except
    // the height.
    void trimmingValues_data()
    {
        QTest::addColumn<QVector<int>>("t");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("height drops tenths")
            << telegram(8, {{12, 239}}) << "H=23.0 1=0 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=0 11=0"
            << "23,0;0;0;0;0;0;0;0;0;0;0;0";
        QTest::newRow("negative and below one")
            << telegram(8, {{1, -1500}, {2, 999}, {11, 12345}, {12, -239}, {13, 5000}})
            << "H=-23.0 1=-1 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=0 11=12"
            << "-23,0;-1;0;0;0;0;0;0;0;0;0;12";
    }
    void trimmingValues()
    {
        QFETCH(QVector<int>, t);
        QFETCH(QString, text);
        QFETCH(QString, line);
        m_host.session.userLevel = 400;
        evaluate(t);
        QCOMPARE(MultiData::strStatus_DG_Kappen, text);
        QCOMPARE(logEntries(Log::KappenDiagnose), QStringList {line});
        QCOMPARE(MultiData::strStatus_VS_Info, QStringLiteral("Neue Daten8 /%1").arg(t.at(1)));
    }

    // Bit 16384 of option word 0 or bit 8 of word 98 selects the two-motor layout; one of them is
    // enough. The third row sets every lower bit of both words and must still get the other
    // layout.
    void cornerRoundingLayouts_data()
    {
        QTest::addColumn<qint32>("word0");
        QTest::addColumn<qint32>("word98");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // Here the height comes from element 9: 9000 tenths give 900.0. Elements 9 and 10 are
        // therefore missing from the numbered values, and the log line has 16 fields without a
        // height.
        const QString twoMotorText = "H=900.0 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 11=11 12=12 13=13 14=14 15=15 16=16 "
                                     "17=17 18=18";
        const QString twoMotorLine = "1;2;3;4;5;6;7;8;11;12;13;14;15;16;17;18";
        QTest::newRow("hardware 1") << qint32(16384) << qint32(0) << twoMotorText << twoMotorLine;
        QTest::newRow("hardware 2") << qint32(0) << qint32(8) << twoMotorText << twoMotorLine;
        // The other layout takes the height from element 12, 12000 tenths giving 1200.0. Value 15
        // is a difference: (15000 - 10000) / 1000 = 5.
        QTest::newRow("other bits only") << qint32(16383) << qint32(7)
                                         << "H=1200.0 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9 10=10 11=11 14=14 15=5"
                                         << "1200,0;1;2;3;4;5;6;7;8;9;10;11;14;5";
    }
    void cornerRoundingLayouts()
    {
        QFETCH(qint32, word0);
        QFETCH(qint32, word98);
        QFETCH(QString, text);
        QFETCH(QString, line);
        setOptions(word0, word98);
        m_host.session.userLevel = 400;
        evaluate(countingTelegram(16, 19000, 20000));
        QCOMPARE(MultiData::strStatus_DG_ER, text);
        QCOMPARE(logEntries(Log::ERDiagnose), QStringList {line});
        QCOMPARE(MultiData::m_strLogMessage, line);
    }

    void cornerRoundingDetails()
    {
        m_host.session.userLevel = 400;
        // Other layout: value 15 is element 15 minus element 10, then divided.
        evaluate(telegram(16, {{15, 5000}, {10, 1000}}));
        QVERIFY2(MultiData::strStatus_DG_ER.endsWith(" 14=0 15=4"), qPrintable(MultiData::strStatus_DG_ER));
        evaluate(telegram(16, {{15, 1000}, {10, 2500}}));
        QVERIFY(MultiData::strStatus_DG_ER.endsWith(" 15=-1"));
        // The largest possible difference is 2147483647 + 2147483648 = 4294967295, which does not
        // fit into 32 bits. The subtraction has to be done in a wider type to reach 4294967 after
        // the division.
        evaluate(telegram(16, {{15, INT_MAX}, {10, INT_MIN}}));
        QVERIFY(MultiData::strStatus_DG_ER.endsWith(" 15=4294967"));
        QCOMPARE(logEntries(Log::ERDiagnose).size(), 3);
        QCOMPARE(logEntries(Log::ERDiagnose).at(0).split(';').size(), 14);

        // A changed option takes effect with the next telegram.
        setOptions(16384, 0);
        // With the two-motor layout the height is read from element 9, 57 giving 5.7, and element
        // 12 becomes an ordinary value, 3000 giving 3. The layout is thus chosen per telegram and
        // not once at start.
        evaluate(telegram(16, {{9, 57}, {12, 3000}}));
        QCOMPARE(MultiData::strStatus_DG_ER.left(6), QString("H=5.7 "));
        QVERIFY(MultiData::strStatus_DG_ER.contains(" 12=3 "));
        QVERIFY(!MultiData::strStatus_DG_ER.contains(" 9="));
        QVERIFY(!MultiData::strStatus_DG_ER.contains(" 10="));
        QCOMPARE(logEntries(Log::ERDiagnose).last().split(';').size(), 16);
        setOptions(0, 0);
        evaluate(telegram(16, {{9, 57}, {12, 235}}));
        QCOMPARE(MultiData::strStatus_DG_ER.left(7), QString("H=23.5 "));
    }

    // ---- ER setup, processing and the diagnosis list ------------------------------

    void erSetupBelowTechnician()
    {
        QVERIFY(writeHelpFile(76));
        m_host.session.userLevel = 300;
        MultiData::strStatus_DG_Kappen = "kappen";
        evaluate(countingTelegram(512, 19000, 3));
        QCOMPARE(MultiData::strStatus_DG_ER, QString("A=3 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9 10=10 11=11 12=12"));
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());
        QVERIFY(MultiData::m_strLogMessage.isEmpty());
        QCOMPARE(logEntries(Log::ERSetup), QStringList());
        QCOMPARE(MultiData::strStatus_DG_Kappen, QString("kappen"));
    }

    // The four steps share one log row of 40 columns and the first 40 help records. They bring 8,
    // 12, 8 and 12 values, and each starts where the previous one ends: at 0, 8, 20 and 28.
    void erSetupSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("1") << 1 << 0 << 8 << range(0, 7);
        QTest::newRow("2") << 2 << 8 << 12 << range(8, 19);
        QTest::newRow("3") << 3 << 20 << 8 << range(20, 27);
        QTest::newRow("4") << 4 << 28 << 12 << range(28, 39);
    }
    void erSetupSteps()
    {
        QFETCH(int, step);
        QFETCH(int, leading);
        QFETCH(int, count);
        QFETCH(QList<int>, records);
        QVERIFY(writeHelpFile(76));
        m_host.session.userLevel = 400;
        QVector<int> t = countingTelegram(512, 0, step);
        t[1] = 12345;
        evaluate(t);
        // Empty columns come first, then the values with a semicolon after each, then the
        // remaining empty columns, which makes 40 semicolons for every step. Step 2, for example,
        // has 8 leading, 12 with values and 20 trailing. Rows of different steps thus line up in
        // the log.
        QString expected = QString(leading, ';') + "12;";
        for (int n = 2; n <= count; ++n)
            expected += QString::number(n) + ';';
        expected += QString(40 - leading - count, ';');
        QCOMPARE(logEntries(Log::ERSetup), QStringList {expected});
        QCOMPARE(MultiData::m_strLogMessage, expected);
        QCOMPARE(MultiData::m_listER2M_Log.size(), 76);
        QCOMPARE(touchedRecords(), records);
        // Element 1 was set to 12345, so the first record of the step receives 12 and not 1. This
        // ties the start of the telegram to the start of the record range.
        QCOMPARE(MultiData::m_listER2M_Log.at(records.first())->getWert_Ist(), 12);
    }

    // Valid steps are 1 to 4. For 7, 0 and 5 no new row is built: the notice is appended to the
    // previous log message, here the trimming line, and that is logged. The notice must not be
    // appended again, or the text would grow with each such telegram.
    void erSetupStepOutsideRange()
    {
        QVERIFY(writeHelpFile(76));
        m_host.session.userLevel = 400;
        evaluate(telegram(8, {{12, 235}}));
        evaluate(countingTelegram(512, 0, 7));
        QCOMPARE(logEntries(Log::ERSetup), QStringList {"23,0;0;0;0;0;0;0;0;0;0;0;0Nothing was added to the string"});
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());

        // Further such telegrams log the same text: the notice is there once.
        evaluate(countingTelegram(512, 0, 0));
        evaluate(countingTelegram(512, 0, 5));
        const QString once = QStringLiteral("23,0;0;0;0;0;0;0;0;0;0;0;0Nothing was added to the string");
        QCOMPARE(logEntries(Log::ERSetup), (QStringList {once, once, once}));
        QCOMPARE(MultiData::m_strLogMessage, once);
    }

    // Bit 0 of the status in element 19 chooses between two blocks of 18 records that follow the
    // 40 setup records: 40 to 57 when clear, 58 to 75 when set. That is why the full help file has
    // 76 lines.
    void twoMotorProcessing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("bit 0 set") << 3 << range(58, 75);
        QTest::newRow("bit 0 clear") << 2 << range(40, 57);
    }
    void twoMotorProcessing()
    {
        QFETCH(int, status);
        QFETCH(QList<int>, records);
        QVERIFY(writeHelpFile(76));
        setOptions(0, 8);
        m_host.session.userLevel = 1000;
        MultiData::strStatus_Bearbeitung_KA = "ka";
        // Element 20 is the length and is printed undivided, as are elements 21 and 22. The log
        // line leaves out the latter two: length, status and 18 values make 20 fields.
        evaluate(countingTelegram(2, status, 2500));
        QCOMPARE(MultiData::strStatus_Bearbeitung_ER,
                 QStringLiteral("WL=2500 ST=%1:X 21=21000 22=22000 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9 10=10 11=11 "
                                "12=12 13=13 14=14 15=15 16=16 17=17 18=18")
                     .arg(status));
        QCOMPARE(MultiData::strStatus_Bearbeitung_KA, QString("ka"));
        const QString line = QStringLiteral("2500;%1;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18").arg(status);
        QCOMPARE(logEntries(Log::BearbeitungER2M), QStringList {line});
        QCOMPARE(line.split(';').size(), 20);
        QCOMPARE(touchedRecords(), records);
        QCOMPARE(MultiData::m_listER2M_Log.at(records.last())->getWert_Ist(), 18);
    }

    // With one motor a single telegram fills both texts: elements 1 to 8, 10 and 11 go to the
    // first and 15 to 18 to the second. Height and length head both. No comparison with the help
    // records takes place, so the list stays empty although the file exists.
    void oneMotorProcessing()
    {
        QVERIFY(writeHelpFile(76));
        m_host.session.userLevel = 400;
        QVector<int> t = countingTelegram(2, 19000, 20000);
        t[12] = 235;
        t[13] = 1234;
        evaluate(t);
        QCOMPARE(MultiData::strStatus_Bearbeitung_ER,
                 QString("H=23.5 WL=  123.40 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 10=10 11=11"));
        QCOMPARE(MultiData::strStatus_Bearbeitung_KA, QString("H=23.5 WL=  123.40 15=15 16=16 17=17 18=18"));
        QCOMPARE(logEntries(Log::Bearbeitung), QStringList {"23,5;123,4;1;2;3;4;5;6;7;8;10;11;15;16;17;18"});
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());

        // Below the technician both texts change, and nothing is logged.
        m_host.session.userLevel = 300;
        t[13] = -5;
        evaluate(t);
        QCOMPARE(MultiData::strStatus_Bearbeitung_KA, QString("H=23.5 WL=   -0.50 15=15 16=16 17=17 18=18"));
        QCOMPARE(logEntries(Log::Bearbeitung).size(), 1);
    }

    // The deviation is (actual - target) * 100 / target in whole numbers, so 1009 against 1000
    // gives 900 / 1000 = 0. It is judged against the bands: 5 lies outside -3..3 and gives "+-",
    // -11 lies outside -10..10 and gives "> LIMIT".
    void deviation_data()
    {
        QTest::addColumn<QList<int>>("actuals");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("limits");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("status");
        const QString bands = "-10;-3;3;10";
        QTest::newRow("105/100") << QList<int> {105} << 100 << bands << 5.0 << 5.0 << 5.0 << "+-   D=0";
        QTest::newRow("89/100") << QList<int> {89} << 100 << bands << -11.0 << -11.0 << -11.0 << "> LIMIT   D=0";
        QTest::newRow("1009/1000") << QList<int> {1009} << 1000 << bands << 0.0 << 0.0 << 0.0 << "OK   D=0";
        // The first call gives -5 and the second 6, so the spread D is 6 - (-5) = 11 and the
        // result counts as unstable. A spread of 5, two rows further down, is still rated slightly
        // unstable.
        QTest::newRow("worked example") << QList<int> {95, 106} << 100 << bands << 6.0 << -5.0 << 6.0
                                        << "+- NICHT STABIL !!!   D=11";
        // A stored extreme of 0 means "not yet set". The exact hit of 100 leaves the minimum at 0,
        // so the following 5 becomes both minimum and maximum and the spread is 0, not 5.
        QTest::newRow("zero minimum unset") << QList<int> {100, 105} << 100 << bands << 5.0 << 5.0 << 5.0 << "+-   D=0";
        QTest::newRow("slightly unstable")
            << QList<int> {98, 103} << 100 << bands << 3.0 << -2.0 << 3.0 << "OK leicht instabil   D=5";
        // A target of 0 cannot be divided by; the deviation counts as 0 for the status. In the
        // next row the OK band starts at 2, so even this 0 falls outside it.
        QTest::newRow("target 0") << QList<int> {250} << 0 << "-10;-3;3;10" << 0.0 << 0.0 << 0.0 << "OK   D=0";
        QTest::newRow("target 0 outside OK")
            << QList<int> {250} << 0 << "-10;2;3;10" << 0.0 << 0.0 << 0.0 << "+-   D=0";
        QTest::newRow("negative target") << QList<int> {-95} << -100 << bands << -5.0 << -5.0 << -5.0 << "+-   D=0";
    }
    void deviation()
    {
        QFETCH(QList<int>, actuals);
        QFETCH(int, target);
        QFETCH(QString, limits);
        QFETCH(double, deviation);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, status);
        QDir().mkpath(Config::Constants::strHELP_DIR);
        QFile file(helpFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpLine(1, target, limits));
        file.close();
        // Offset -1 maps telegram position 1 to record 0. The first call loads the help file
        // because the list is empty; later calls meet the same record, which lets minimum and
        // maximum build up over the actual values.
        for (int actual : actuals)
            MultiData::m_ER2M_Berechnung(1, 1, -1, telegram(0, {{1, actual * 1000}}));
        QCOMPARE(MultiData::m_listER2M_Log.size(), 1);
        const Program::ER2M_Diagnose *record = MultiData::m_listER2M_Log.first();
        QCOMPARE(record->getWert_Ist(), actuals.last());
        QCOMPARE(record->getAbweichungInProz(), deviation);
        QCOMPARE(record->getAbweichungInProzMIN(), minimum);
        QCOMPARE(record->getAbweichungInProzMAX(), maximum);
        QCOMPARE(record->getStatus1(), status);
    }

    // With a target of 0 the calculation stores the actual value but leaves deviation, minimum and
    // maximum as the help file set them.
    void targetZeroKeepsStoredDeviation()
    {
        QDir().mkpath(Config::Constants::strHELP_DIR);
        QFile file(helpFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // After the empty third field come minimum -4, deviation 7 and maximum 9; the eighth field
        // is the target 0. The spread in the status is 9 - (-4) = 13.
        file.write("1;DG1;;-4;7;9;0;0;-10;-3;3;10;0;0;B;B;0;0\n");
        file.close();
        MultiData::m_ER2M_Berechnung(1, 1, -1, telegram(0, {{1, 5000}}));
        const Program::ER2M_Diagnose *record = MultiData::m_listER2M_Log.first();
        QCOMPARE(record->getWert_Ist(), 5);
        QCOMPARE(record->getAbweichungInProz(), 7.0);
        QCOMPARE(record->getAbweichungInProzMIN(), -4.0);
        QCOMPARE(record->getAbweichungInProzMAX(), 9.0);
        // Judged on a deviation of 0, with the stored spread of 13.
        QCOMPARE(record->getStatus1(), QString("OK NICHT STABIL !!!   D=13"));
    }

    // Positions without a record are passed over. With status bit 0 clear, processing aims at
    // records 40 to 57: a file of 40 lines has none of them, one of 50 lines has 40 to 49.
    void shortHelpFile_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("processed");
        QTest::newRow("40 lines") << 40 << QList<int>();
        QTest::newRow("50 lines") << 50 << range(40, 49);
    }
    void shortHelpFile()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, processed);
        QVERIFY(writeHelpFile(lines));
        setOptions(16384, 0);
        m_host.session.userLevel = 400;
        // The four setup steps together touch records 0 to 39 and need no more than these 40
        // lines.
        for (int step = 1; step <= 4; ++step)
            evaluate(countingTelegram(512, 0, step));
        QCOMPARE(touchedRecords(), range(0, 39));
        // Reloading sets the actual values back to those in the file, here 0. Without it the
        // records touched by the setup steps would still show up in the next check.
        MultiData::ReadER2MHelp();
        evaluate(countingTelegram(2, 0, 100));
        QCOMPARE(touchedRecords(), processed);
        QVERIFY(!MultiData::strStatus_Bearbeitung_ER.isEmpty());
        QCOMPARE(logEntries(Log::BearbeitungER2M).size(), 1);
    }

    // A missing file leaves the list empty, and an empty list makes the next telegram try again.
    // The file can therefore be supplied while the program runs. Text and log line are produced
    // all the same, and no error dialog opens.
    void missingHelpFileIsRetried()
    {
        m_host.session.userLevel = 400;
        evaluate(countingTelegram(512, 0, 1));
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());
        QCOMPARE(logEntries(Log::ERSetup).size(), 1);
        QVERIFY(MultiData::strStatus_DG_ER.startsWith("A=1 1=1"));
        QVERIFY(m_host.window.errors.isEmpty());
        QVERIFY(writeHelpFile(76));
        evaluate(countingTelegram(512, 0, 1));
        QCOMPARE(MultiData::m_listER2M_Log.size(), 76);
        QCOMPARE(touchedRecords(), range(0, 7));
    }

    // Empty and blank lines are skipped, and spaces around a line are trimmed. A line with 17
    // instead of 18 fields still yields a record, with its values at 0 or empty: records are
    // addressed by position, so dropping it would shift the ones that follow.
    void helpFileLines()
    {
        QDir().mkpath(Config::Constants::strHELP_DIR);
        QFile file(helpFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpLine(1));
        file.write("\n   \n");
        file.write("  " + helpLine(2).trimmed() + " \t\n");
        file.write("3;DG3;;0;0;0;0;1000;-10;-3;3;10;0;0;B;B;0\n"); // 17 fields
        file.write(QString::fromUtf8("4;Höhe;;0;0;0;0;1000;-10;-3;3;10;0;0;B;B;0;0").toUtf8()); // no line end
        file.close();
        MultiData::ReadER2MHelp();
        QCOMPARE(MultiData::m_listER2M_Log.size(), 4);
        QCOMPARE(MultiData::m_listER2M_Log.at(0)->getDG_Nr(), 1);
        QCOMPARE(MultiData::m_listER2M_Log.at(1)->getDG_Nr(), 2);
        QCOMPARE(MultiData::m_listER2M_Log.at(1)->getControl(), 0u);
        QCOMPARE(MultiData::m_listER2M_Log.at(1)->getBezeichnung1(), QString("Bez2"));
        const Program::ER2M_Diagnose *zero = MultiData::m_listER2M_Log.at(2);
        QCOMPARE(zero->getDG_Nr(), 0);
        QCOMPARE(zero->getWert_Soll(), 0);
        QVERIFY(zero->getBezKurz().isEmpty());
        QCOMPARE(MultiData::m_listER2M_Log.at(3)->getBezKurz(), QString::fromUtf8("Höhe"));

        // A reload discards what the calculations gathered.
        MultiData::m_ER2M_Berechnung(1, 1, -1, telegram(0, {{1, 1050000}}));
        QCOMPARE(MultiData::m_listER2M_Log.at(0)->getWert_Ist(), 1050);
        MultiData::ReadER2MHelp();
        QCOMPARE(MultiData::m_listER2M_Log.at(0)->getWert_Ist(), 0);
    }

    // The list accepts a null entry, and both the calculation and the clearing have to cope with
    // it.
    void clearingTheList()
    {
        QVERIFY(writeHelpFile(5));
        MultiData::ReadER2MHelp();
        MultiData::AddER2MItem(new Program::ER2M_Diagnose());
        MultiData::AddER2MItem(nullptr);
        QCOMPARE(MultiData::m_listER2M_Log.size(), 7);
        // Positions 1 to 7 with offset -1 cover all seven entries: five from the file, the default
        // record at index 5, which receives element 6, and the null entry at index 6. The list is
        // not empty, so the file is not loaded again and the added entries stay.
        MultiData::m_ER2M_Berechnung(1, 7, -1, countingTelegram(2, 0, 0));
        QCOMPARE(MultiData::m_listER2M_Log.at(5)->getWert_Ist(), 6);
        MultiData::ClearMultiData();
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());
        // Clearing an empty list again must do no harm; a record deleted by the first call must
        // not be deleted twice.
        MultiData::ClearMultiData();
        {
            QVERIFY(writeHelpFile(3));
            MultiData::ReadER2MHelp();
            // The evaluator leaves its scope at the closing brace, and its destructor deletes the
            // three records just read, although they are class data and not its own.
            MultiData evaluator;
        }
        QVERIFY(MultiData::m_listER2M_Log.isEmpty());
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the moc output has to
// be included here, after the class, for the test to link.
PANEL_TEST_MAIN(TestMultiData)
#include "tst_multidata.moc"
