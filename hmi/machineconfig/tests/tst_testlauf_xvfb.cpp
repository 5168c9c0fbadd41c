// End to end on a virtual X server: the backend and its main window against the PLC
// simulator. The test-run page shows the step text of the PLC's operator
// instruction, and its "Read Log" and "SDO Log" boxes meet the PLC's command word.
// A run started and stopped by the page's soft keys takes a repeated step whose
// acknowledgement was lost once.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/tests/userfixture.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/plcsim/testrunbehaviour.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

const QString kCommandSymbol = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kInstructionSymbol = QStringLiteral("Application.GV_Visu.V_Maschine.Testlauf.wBedienerAnweisung");

using TestSupport::findItem;

} // namespace

class TestTestlaufXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_page = nullptr;
    PlcSim::TestrunBehaviour *m_testrun = nullptr;

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::qWait(200); // positioners place their children at the next polish
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(50);
    }

    // The visible item under root that shows exactly this text.
    static QQuickItem *shownText(QQuickItem *root, const QString &text)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->property("text").toString() == text && root->width() > 0 && root->height() > 0)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = shownText(child, text))
                return found;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        UserFixture::useSandboxSettings();
        QVERIFY(UserFixture::create());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_fixture.simulator().setTickInterval(20);
        auto testrun = std::make_unique<PlcSim::TestrunBehaviour>(QVector<PlcSim::TestrunBehaviour::Step>());
        m_testrun = testrun.get();
        m_fixture.simulator().addBehaviour(std::move(testrun));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        // The step texts of the machine class; a run would read them at its start.
        QFile texts(Config::Configuration::m_strPROJECT_DIR + QStringLiteral("TestlaufDefinition.ini"));
        QVERIFY(texts.open(QIODevice::WriteOnly | QIODevice::Truncate));
        texts.write("11;Open the hood\n12;Insert the test board\n");
        texts.close();
        CServiceMaintainenceScreen::ReadDefSchrittTexte();

        // As an operator reaches the page: the home page's menu key, the menu's "Test
        // run" entry, and the Technician's log-on it asks for, through the keyboard.
        OperatorWalk walk(m_window);
        QVERIFY2(walk.waitShown("homeMenuBar"), qPrintable(walk.error()));
        QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
        QVERIFY2(walk.press("mainMenu_testRun"), qPrintable(walk.error()));
        QVERIFY2(walk.logOn("tech", "geheim"), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("serviceMaintainenceScreen"), qPrintable(walk.error()));
        auto *homePage =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        m_page = qvariant_cast<QQuickItem *>(findItem(homePage, "serviceMaintainenceLoader")->property("item"));
        QVERIFY(m_page && m_page->isVisible());
    }
    void cleanupTestCase()
    {
        m_fixture.stop();
        CServiceMaintainenceScreen::m_aschrittText.clear();
    }

    void operatorInstruction()
    {
        QQuickItem *label = findItem(m_page, "m_labelAnweisungBediener");
        QVERIFY(label);
        QVERIFY(m_fixture.simulator().setValue(kInstructionSymbol, 12));
        QTRY_COMPARE(label->property("text").toString(), QString("Insert the test board"));
        QVERIFY(m_fixture.simulator().setValue(kInstructionSymbol, 13));
        QTRY_COMPARE(label->property("text").toString(), QString("Schritt nicht definiert"));
    }

    void logBoxesMeetTheCommandWord()
    {
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, 0u));
        QQuickItem *readLog = findItem(m_page, "readLogCheckBox");
        QQuickItem *sdoLog = findItem(m_page, "m_cbSetSDOLOG");
        QTRY_COMPARE(readLog->property("checked").toBool(), false);
        click(readLog);
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt() & (1u << 25), 1u << 25);
        QVERIFY(readLog->property("checked").toBool());

        QVERIFY(!sdoLog->property("checked").toBool());
        const quint32 word = m_fixture.simulator().value(kCommandSymbol).toUInt();
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, word | (1u << 9)));
        QTRY_VERIFY(sdoLog->property("checked").toBool());
        QVERIFY(readLog->property("checked").toBool());
    }

    // The page's save and open keys, touched through the window, open the home page's
    // dialogs, made on their first opening and kept: the run saved under the proposed
    // name is listed by the open dialog, and opening it brings its rows back.
    void saveAndOpenByTheSoftKeys()
    {
        auto *homePage =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(homePage);
        QVERIFY(!homePage->property("saveTestRun").value<QObject *>());
        QVERIFY(!homePage->property("openTestRun").value<QObject *>());
        CServiceMaintainenceScreen *testRun = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        const QString file = Config::Constants::strTESTLAUF_DIR + QStringLiteral("RoundTrip.log");
        QFile::remove(file);
        testRun->setProgramHeaderText(QStringLiteral("RoundTrip"));
        testRun->NewTextline(QStringLiteral("saved row"), "1", "", "", "", "", "", "");
        emit testRun->updateMaintainenceData(); // as after a step of a run
        QQuickItem *table = findItem(m_page, "m_listTestlauf");
        QVERIFY(table);
        QTRY_COMPARE(table->property("rowCount").toInt(), 1);
        QQuickItem *keys = findItem(m_page, "central");
        QVERIFY(keys);

        click(findItem(keys, "softKey0"));
        QQuickItem *save = nullptr;
        QTRY_VERIFY((save = homePage->property("saveTestRun").value<QQuickItem *>()) && save->isVisible());
        QCOMPARE(findItem(save, "m_varinProgName")->property("value").toString(), QString("RoundTrip"));
        click(findItem(save, "m_ibOk"));
        QTRY_VERIFY(!save->isVisible());
        QTRY_VERIFY(QFile::exists(file));

        // A row added after the save is not in the file.
        testRun->NewTextline(QStringLiteral("unsaved row"), "2", "", "", "", "", "", "");
        emit testRun->updateMaintainenceData(); // as after a step of a run
        QTRY_COMPARE(table->property("rowCount").toInt(), 2);
        QQuickItem *open = nullptr;
        for (int touch = 0; touch < 2; ++touch) {
            click(findItem(keys, "softKey1"));
            QQuickItem *shown = nullptr;
            QTRY_VERIFY((shown = homePage->property("openTestRun").value<QQuickItem *>()) && shown->isVisible());
            if (open)
                QCOMPARE(shown, open);
            open = shown;
            if (touch == 0) {
                click(findItem(open, "m_ibCancel"));
                QTRY_VERIFY(!open->isVisible());
                QCOMPARE(table->property("rowCount").toInt(), 2);
            }
        }
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = shownText(open, QStringLiteral("RoundTrip.log"))));
        click(entry);
        QQuickItem *ok = findItem(open, "m_ibOk");
        QTRY_VERIFY(ok->isEnabled());
        click(ok);
        QTRY_VERIFY(!open->isVisible());
        QTRY_COMPARE(table->property("rowCount").toInt(), 1);
        const QList<QObject *> rows = testRun->getServiceMaintainenceListViewData();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->property("programmBezeichnung1").toString(), QString("saved row"));
        QVERIFY(shownText(m_page, QStringLiteral("saved row")));
        QFile::remove(file);
    }

    // Steps 11, 11 and 12, the second acknowledgement lost with all its sends: the
    // PLC's wSchritt_Rx holds 11 from the step before, so only the answer to the
    // write counts, and the acknowledgement is sent again until it is answered. The
    // run goes on to its last step, one acknowledgement per step reaches the PLC,
    // and the Stop key ends it as FINISHED with every row.
    void repeatedStepByTheSoftKeys()
    {
        using Step = PlcSim::TestrunBehaviour::Step;
        QVector<Step> steps;
        for (const int number : {11, 11, 12}) {
            Step step;
            step.number = quint16(number);
            step.values = {0, number, 2, 3, 4, 5, 6, 7, int(steps.size()) + 1, 3};
            steps << step;
        }
        m_testrun->setSteps(steps);
        CServiceMaintainenceScreen *testRun = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        const int rowsBefore = testRun->getServiceMaintainenceListViewData().size();
        const int acksBefore = m_testrun->acknowledgements().size();
        m_fixture.simulator().dropWritesOf(QString::fromLatin1(PlcSim::TestrunBehaviour::acknowledgeWord()), 1, 1);
        QQuickItem *keys = findItem(m_page, "central");
        QVERIFY(keys);
        click(findItem(keys, "softKey3"));
        QTRY_COMPARE(testRun->diagnosisState(), CServiceMaintainenceScreen::DiagnosisState::RUNNING);
        QTRY_COMPARE_WITH_TIMEOUT(m_testrun->acknowledgements().mid(acksBefore), (QVector<quint16> {11, 11, 12}),
                                  30000);
        QTRY_COMPARE(testRun->getServiceMaintainenceListViewData().size(), rowsBefore + 3);
        QTest::qWait(1000);
        QCOMPARE(m_testrun->acknowledgements().mid(acksBefore), (QVector<quint16> {11, 11, 12}));
        click(findItem(keys, "softKey4"));
        QTRY_COMPARE(testRun->diagnosisState(), CServiceMaintainenceScreen::DiagnosisState::FINISHED);
        const QList<QObject *> rows = testRun->getServiceMaintainenceListViewData();
        QCOMPARE(rows.size(), rowsBefore + 3);
        QStringList texts;
        for (int i = rowsBefore; i < rows.size(); ++i)
            texts << rows.at(i)->property("programmBezeichnung1").toString() + "|"
                    + rows.at(i)->property("colA").toString();
        QCOMPARE(texts, (QStringList {"Open the hood|11", "Open the hood|11", "Insert the test board|12"}));
        m_fixture.simulator().dropWritesOf(QString(), 0, 0);
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestTestlaufXvfb>(
        argc, argv, QSize(1280, 800), [] { QCoreApplication::setApplicationVersion(VORLA_VERSION); });
}

#include "tst_testlauf_xvfb.moc"
