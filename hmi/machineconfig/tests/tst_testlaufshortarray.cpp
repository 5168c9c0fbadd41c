// A PLC whose diagnosis array holds six elements only: the step handler treats it as
// a failed read (state FAILED, two lines in the yearly log, the values of the
// previous step in the row) and reads nothing past its end.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/testrunbehaviour.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using State = CServiceMaintainenceScreen::DiagnosisState;
using Step = PlcSim::TestrunBehaviour::Step;

// One simulated step, number 11, is played to the service screen; the test slot then checks the
// acknowledgement, the screen's state and list row, the static diagnosis array and the log file.
// initTestCase has to succeed first, because it sets up the symbol list, the simulated run and the
// connection that hands the step word to the screen.
class TestTestlaufShortArray : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CServiceMaintainenceScreen *m_screen = nullptr;
    // Not owned: the behaviour goes to the simulator by unique_ptr, and this pointer just reads
    // its acknowledgements.
    PlcSim::TestrunBehaviour *m_plc = nullptr;

private slots:
    void initTestCase()
    {
        m_fixture.replaceSymbol("Application.GV_Visu.arDiagnoseData[0..9]",
                                "Application.GV_Visu.arDiagnoseData[0..5];DINT");
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        Step step;
        step.number = 11;
        // Ten values for an array of six. Elements 1 to 5 differ from the preset 1 to 5 of the
        // test, so a partly taken over read would show in the comparison.
        step.values = {0, 21, 22, 23, 24, 25, 0, 0, 0, 0};
        auto testrun = std::make_unique<PlcSim::TestrunBehaviour>(QVector<Step> {step});
        // Taken before the move below, which leaves the unique_ptr empty.
        m_plc = testrun.get();
        m_fixture.simulator().addBehaviour(std::move(testrun));
        QVERIFY(m_fixture.start());
        m_screen = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        // The page's part: every change of the step word while the run is preselected.
        connect(
            AppService::getPlcData(), &PlcDataMap::valueChanged, this,
            [this](const QString &key, const QVariant &value) {
                if (key == "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Testlauf.wSchritt"
                    && AppService::getValue("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf")
                           .toBool())
                    m_screen->m_stateitemserverAddLine_Change(value);
            });
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void shortArray()
    {
        // Stands for the previous step. The value of each element is its index, so the 7 expected
        // in colG and the 8 / 9 in the label can be told from the simulated values, which are 0
        // there.
        CServiceMaintainenceScreen::ariDiagnoseData = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        const QString yearly =
            Config::Constants::strTESTLAUF_DIR + QString("%1_Log.log").arg(QDate::currentDate().year());
        m_screen->softKey3OnClick();
        // A failed read must still be acknowledged, or the run would hang at step 11. The wait
        // also ensures that the step was handled before the checks below.
        QTRY_COMPARE_WITH_TIMEOUT(m_plc->acknowledgements(), QVector<quint16> {11}, 20000);

        QCOMPARE(m_screen->diagnosisState(), State::FAILED);
        QCOMPARE(CServiceMaintainenceScreen::ariDiagnoseData, (QVector<qint32> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        const QList<QObject *> rows = m_screen->getServiceMaintainenceListViewData();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->property("colA").toString(), QString("1"));
        QCOMPARE(rows.first()->property("colG").toString(), QString("7"));
        QCOMPARE(m_screen->controlPropertyData()->value("m_lblLogInfo.Text").toString(), QString("8 / 9"));

        QFile log(yearly);
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        // The message and the line ending in a time of day must follow each other directly. The
        // check of at + 1 against the size comes first, so that lines.at(at + 1) stays inside the
        // list.
        const int at = lines.indexOf(QRegularExpression(
            ".*;FServiceWartung: m_stateitemserverAddLine_Change! arDiagnoseData holds fewer than 10 entries$"));
        QVERIFY2(at >= 0 && at + 1 < lines.size(), qPrintable(lines.join('\n')));
        QVERIFY2(QRegularExpression(".*;\\d\\d:\\d\\d:\\d\\d$").match(lines.at(at + 1)).hasMatch(),
                 qPrintable(lines.at(at + 1)));
    }
};

PANEL_GUI_TEST_MAIN(TestTestlaufShortArray)
#include "tst_testlaufshortarray.moc"
