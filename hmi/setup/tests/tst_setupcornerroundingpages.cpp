/*
 * Runs pages of a machine setup screen inside the real main window while a simulated controller
 * answers, and checks both what the pages show and which bits arrive in the controller's word. One
 * fixture owns the simulator and the application: it is prepared, fed with files and parameter
 * modules, then started once, and the tests share that running state. Pages are opened by
 * evaluating QML calls or pressing keys, found by object name, and driven through properties,
 * signals or mouse clicks. Effects that travel through the controller come back with a delay, so
 * they are polled with the QTRY macros.
 */
#include "hmi/MData/multidata.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/telegraminjector.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

using Popup = HMI::CSetupPopupScreen;
using C = Config::Constants;

// The variable as the simulator addresses it. The HMI side reads it under a longer path with the
// prefix "Ch1.ELxx_PLC." and GV_VISU in capitals, so a change here needs the same change in
// setWord2.
const QString kWord2 = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kPages = QStringLiteral("qrc:/Forms/Pages/Home/Setup/");

// Returns true only if the file opened and every byte was accepted, so callers can wrap it in
// QVERIFY. An existing file is replaced.
bool writeText(const QString &path, const QByteArray &text)
{
    // The folder has to exist before the open, because QFile creates files but no directories. A
    // failure here shows up as a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

// The pages of the two-motor corner rounding and the chain-feeder compensation table
// in the running main window, against the PLC simulator.
class TestSetupCornerRoundingPages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    // The shortcuts below fetch their object anew on each call and keep no pointer. They chain
    // from the home screen, so they can be used only once the fixture has started.
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }
    // Walks the QObject tree below the main window and gives null if there is no window or no
    // match. It does not wait, so a page must already exist when it is looked up.
    static QQuickItem *item(const QString &name)
    {
        QObject *root = VorlaFixture::BackendFixture::mainWindow();
        return root ? root->findChild<QQuickItem *>(name) : nullptr;
    }
    // Searches the visual children as well: items made by a Repeater have no
    // object parent.
    static QQuickItem *child(QQuickItem *parent, const QString &name)
    {
        if (!parent)
            return nullptr;
        // The QObject tree is tried first. Only if that fails does the search go down the visual
        // children, repeating both steps at each level, so a named item inside a Repeater delegate
        // is found too.
        if (QQuickItem *found = parent->findChild<QQuickItem *>(name))
            return found;
        for (QQuickItem *item : parent->childItems()) {
            if (item->objectName() == name)
                return item;
            if (QQuickItem *found = child(item, name))
                return found;
        }
        return nullptr;
    }
    quint32 simWord() { return m_fixture.simulator().value(kWord2).toUInt(); }
    // Sets the second preselection word at the simulator and waits until the HMI has it.
    void setWord2(quint32 value)
    {
        // The wait keeps a test from clicking while the HMI still holds the old word. A timeout
        // marks the test as failed but returns only from this helper, so the caller's next lines
        // still run.
        m_fixture.simulator().setValue(kWord2, value);
        QTRY_COMPARE(
            AppService::getValue("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2").toUInt(),
            value);
    }

    // A page of the setup folder on its own, on top of the main window, 1280 x 800.
    QQuickItem *createPage(const QString &file)
    {
        // The main window's engine is used so that the page shares its imports and type
        // registrations.
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        // A name starting with "qrc:" is taken as a full address; any other is looked up in the
        // setup folder.
        QQmlComponent component(engine, QUrl(file.startsWith("qrc:") ? file : kPages + file));
        auto *page = qobject_cast<QQuickItem *>(component.create());
        // Null covers a component that did not compile as well as a root object that is not a
        // QQuickItem.
        if (!page) {
            qWarning() << component.errors();
            return nullptr;
        }
        // This sets the visual parent only. The caller owns the returned page and has to delete
        // it, which the tests do with a QScopedPointer.
        page->setParentItem(window()->contentItem());
        page->setZ(100);
        return page;
    }

private slots:
    void initTestCase()
    {
        // The order matters: prepare the fixture, write the files and modules, then start. The
        // home screen and the user level are touched only after the start.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        // Both option flags are combined into element 0 of module 1. The setup view test relies on
        // them when it checks which variable input 5 is bound to.
        QVERIFY(VorlaFixture::writeParameterModule(
            1, {{0, qint32(C::uiMask044_ER_V2_Option | C::uiMask044_ER_H_AUTO_Option)}}));
        QVERIFY(VorlaFixture::writeParameterModule(2, {{1, -50}, {2, 50}, {3, -200}, {4, 200}}));
        QByteArray records;
        // Writes twelve records, the row count the diagnosis tests expect. The first arg call
        // fills every %1 and the second fills %2, so k = 1 gives "1;D1;S1;-1;-10;..." and k = 12
        // gives "12;D12;S12;-1;12;...".
        for (int k = 1; k <= 12; ++k)
            records += QStringLiteral("%1;D%1;S%1;-1;%2;1;95;100;-10;-5;5;10;1;2;Top front;Return;1;3\n")
                           .arg(k)
                           .arg(k * 2 - 12)
                           .toUtf8();
        QVERIFY(writeText(C::strHELP_DIR + "Help_ER2M_DG.txt", records));
        QVERIFY(writeText(C::strHELP_DIR + "Help_ER2M_DGMINMAX.txt",
                          "1;Move the motor forward;Move it back\n"
                          "2;Check the sensor;Check the sensor\n"));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        Parameters::ParameterAccess::finalize();
        QVERIFY(window());
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
    }
    // QtTest calls this even when initTestCase has failed, so stop can also meet a fixture that
    // was never started.
    void cleanupTestCase() { m_fixture.stop(); }

    void loadCheck_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("setup view") << "SetUpUnitsRow2ER2M.qml";
        QTest::newRow("diagnosis view") << "SetUpUnitsRow2Er2MHelp.qml";
        QTest::newRow("compensation table") << "SetupCompensationChainFeeder.qml";
    }
    void loadCheck()
    {
        QFETCH(QString, file);
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        // Loads the page with the running window's engine; an empty list means success, otherwise
        // all problems appear in the failure message.
        const QStringList problems = TestSupport::qmlLoadProblems(
            QUrl(kPages + file), options, qmlEngine(VorlaFixture::BackendFixture::mainWindow()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void setupViewDiagnosisBox()
    {
        // Bit 0 starts clear and bit 8 is set as a marker. A write that replaced the whole word
        // instead of changing one bit would lose the marker and fail the comparison with 0x101.
        setWord2(0x100u);
        popup()->setAggregat(Popup::Eckenrunden2M);
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showSetupUnitsRow2ER2MScreen()"));
        QQuickItem *page = item(QStringLiteral("setUpUnitsRow2ER2M"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QQuickItem *box = child(page, QStringLiteral("m_cbVorwahlVonVisu"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->property("checked").toBool(), false);
        // Setting the property does not emit clicked, so the signal is raised by hand afterwards.
        // The state has to be set first, because the handler runs inside the invokeMethod call.
        box->setProperty("checked", true);
        QVERIFY(QMetaObject::invokeMethod(box, "clicked"));
        QTRY_COMPARE(simWord(), 0x101u);
        // Checked again after the word has arrived, so a box that falls back to its old state is
        // noticed.
        QTRY_COMPARE(box->property("checked").toBool(), true);
        // The inputs 5 and 6 follow the option.
        QQuickItem *fifth = child(page, QStringLiteral("m_varin5"));
        QVERIFY(fifth);
        QCOMPARE(fifth->property("vwItem").toString(),
                 QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag044_ER.diKorrVMotorHor"));
        PANEL_REVIEW_SCREENSHOT(page, QStringLiteral("setup_er2m_setupview"));
    }

    void diagnosisViewSideAndScreenshot()
    {
        popup()->setAggregat(Popup::Eckenrunden2M);
        // Empties the record of page calls, so the later check can be met only by a call made in
        // this test.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showSetupUnitsRow2ER2MScreen()"));
        QQuickItem *setupView = item(QStringLiteral("setUpUnitsRow2ER2M"));
        QVERIFY(setupView);
        // The help key of the setup view raises er2MHelpClicked: the diagnosis view.
        QQuickItem *help = child(setupView, QStringLiteral("m_ibHelp"));
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QVERIFY(QMetaObject::invokeMethod(help, "buttonClicked"));
        QQuickItem *page = item(QStringLiteral("setUpUnitsRow2Er2MHelp"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QVERIFY(!setupView->isVisible());
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showSetupUnitsRow2Er2MHelpScreen()"));
        QCOMPARE(map()->value("m_listStatus.Visible").toBool(), true);

        QQuickItem *table = child(page, QStringLiteral("m_listStatus"));
        QVERIFY(table);
        QTRY_COMPARE(table->property("rowCount").toInt(), 12);
        // Rows count from 0, so 3 is the fourth record. "Top front" stands in all twelve records;
        // the index check after it is what ties the selection to this row.
        table->setProperty("currentRow", 3);
        QTRY_VERIFY(map()->value("lbStatus3.Text").toString().contains("Top front"));
        QCOMPARE(map()->value("m_listStatusER2M.SelectedIndex").toInt(), 3);
        QQuickItem *detail = child(page, QStringLiteral("m_listViewDetail"));
        QVERIFY(detail);
        QTRY_VERIFY(detail->property("rowCount").toInt() > 0);

        // The "Diagnostic" box of this view sets and clears bit 0 of the same word,
        // the other bits as the simulator holds them.
        setWord2(0x100u);
        QQuickItem *diagnostic = child(page, QStringLiteral("m_cbVorwahlVonVisu"));
        QVERIFY(diagnostic);
        QVERIFY(diagnostic->isVisible());
        QCOMPARE(diagnostic->property("text").toString(), QStringLiteral("Diagnostic"));
        QTRY_COMPARE(diagnostic->property("checked").toBool(), false);
        diagnostic->setProperty("checked", true);
        QVERIFY(QMetaObject::invokeMethod(diagnostic, "clicked"));
        QTRY_COMPARE(simWord(), 0x101u);
        QTRY_COMPARE(diagnostic->property("checked").toBool(), true);
        // Clearing must take away bit 0 alone: 0x101 becomes 0x100.
        diagnostic->setProperty("checked", false);
        QVERIFY(QMetaObject::invokeMethod(diagnostic, "clicked"));
        QTRY_COMPARE(simWord(), 0x100u);
        QTRY_COMPARE(diagnostic->property("checked").toBool(), false);

        // "Unten Hinten": bits 1 to 3 become 3, the other bits stay.
        setWord2(0x101u);
        QQuickItem *side = child(page, QStringLiteral("comboBox1"));
        QVERIFY(side);
        QCOMPARE(side->property("currentIndex").toInt(), 0);
        // The index goes into the word shifted left by one: 3 becomes 6, and 0x101 with 6 added is
        // 0x107. Bits 0 and 8 are set beforehand to show that the neighbours survive.
        side->setProperty("currentIndex", 3);
        QTRY_COMPARE(simWord(), 0x107u);
        QTRY_COMPARE(side->property("currentIndex").toInt(), 3);

        PANEL_REVIEW_SCREENSHOT(page, QStringLiteral("setup_er2m_diagnosisview"));

        // The help key goes back to the setup view.
        QQuickItem *back = child(page, QStringLiteral("m_ibHelp"));
        QVERIFY(back);
        QVERIFY(QMetaObject::invokeMethod(back, "buttonClicked"));
        QTRY_VERIFY(setupView->isVisible());
        QCOMPARE(map()->value("m_listStatus.Visible").toBool(), false);
        // Goes back to the home screen, so the next test opens its page from there.
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
    }

    // The diagnosis view shows the rows of the chosen record; its help key goes back to
    // the setup view and empties both lists while the hidden view still holds their
    // rows. The help key of the setup view shows the diagnosis view again: its tables
    // redraw the rows they hold before they take the new ones, and read them whole.
    void helpKeyRebuildsListsTheViewShows()
    {
        popup()->setAggregat(Popup::Eckenrunden2M);
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showSetupUnitsRow2ER2MScreen()"));
        QQuickItem *setupView = item(QStringLiteral("setUpUnitsRow2ER2M"));
        QVERIFY(setupView);
        QTRY_VERIFY(setupView->isVisible());
        // Reads every row of a view's model, as a delegate's bindings do.
        const auto readRows = [](QQuickItem *view, const QString &role) {
            // The expression runs with the view as scope object, so "model" means that view's own
            // model. A null model gives an empty string, and two rows "a" and "b" give "a|b".
            QQmlExpression read(qmlContext(view), view,
                                QStringLiteral("(function() { var m = model; var t = [];"
                                               " for (var i = 0; m && i < m.length; ++i) t.push(m[i].%1);"
                                               " return t.join('|'); })()")
                                    .arg(role));
            const QString text = read.evaluate().toString();
            // A row that is null makes the script throw, and the "error: " prefix turns that into
            // text the caller can test for.
            return read.hasError() ? QStringLiteral("error: ") + read.error().toString() : text;
        };

        // From the second round on, the diagnosis view opens while it still holds the rows of the
        // round before, which is the case under test.
        for (int round = 0; round < 3; ++round) {
            QQuickItem *help = child(setupView, QStringLiteral("m_ibHelp"));
            QVERIFY(help);
            QTRY_VERIFY(help->isVisible());
            QVERIFY(TestSupport::clickCentre(help));
            QQuickItem *page = item(QStringLiteral("setUpUnitsRow2Er2MHelp"));
            QVERIFY(page);
            QTRY_VERIFY(page->isVisible());
            QQuickItem *table = child(page, QStringLiteral("m_listStatus"));
            QQuickItem *detail = child(page, QStringLiteral("m_listViewDetail"));
            QVERIFY(table && detail);
            QTRY_COMPARE(table->property("rowCount").toInt(), 12);
            const QString records = readRows(table, QStringLiteral("bezKurz"));
            // A touch on the fourth row shows its help rows.
            const QPointF point = table->mapToScene(QPointF(table->width() / 2, 32 + 30 * 3 + 15));
            // The click needs window coordinates, hence mapToScene. The height is 32 above the
            // first row, three rows of 30 and half a row: 32 + 90 + 15 = 137, the middle of the
            // fourth row.
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
            QTRY_COMPARE(map()->value("m_listStatusER2M.SelectedIndex").toInt(), 3);
            QTRY_VERIFY(detail->property("rowCount").toInt() > 0);
            const QString shown = readRows(detail, QStringLiteral("message"));
            // Kept as the reference for the comparison after the page is hidden, so it must be
            // neither an error text nor empty.
            QVERIFY2(!shown.startsWith(QLatin1String("error")) && !shown.isEmpty(), qPrintable(shown));

            // The help key of the diagnosis view: back to the setup view, both lists
            // emptied and rebuilt while the hidden view holds the old rows.
            QQuickItem *back = child(page, QStringLiteral("m_ibHelp"));
            QVERIFY(back);
            QVERIFY(TestSupport::clickCentre(back));
            QTRY_VERIFY(setupView->isVisible());
            QVERIFY(!page->isVisible());
            // Gives pending updates time to run, so the comparisons below see the state after the
            // lists were rebuilt.
            TestSupport::settle(100);
            // The hidden view's rows are still whole.
            QCOMPARE(readRows(detail, QStringLiteral("message")), shown);
            QCOMPARE(readRows(table, QStringLiteral("bezKurz")), records);
        }
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
    }

    void compensationTableGrows()
    {
        // The table on a white page of 1280 x 800 above the main window.
        QScopedPointer<QQuickItem> backdrop(createPage(QStringLiteral("qrc:/import/VorlaControls/BaseScreen.qml")));
        QVERIFY(backdrop);
        backdrop->setVisible(true);
        backdrop->setProperty("color", QColor(Qt::white));
        QScopedPointer<QQuickItem> page(createPage(QStringLiteral("SetupCompensationChainFeeder.qml")));
        QVERIFY(page);
        // Moves the page from the window's content item onto the backdrop, so that the screenshot
        // of the backdrop includes it.
        page->setParentItem(backdrop.data());
        page->setWidth(1280);
        QQuickItem *table = child(page.data(), QStringLiteral("m_TableAdjustedPathMeasurement"));
        QVERIFY(table);
        // A display only: it takes no input.
        QVERIFY(!table->isEnabled());
        // Rows may already be present, so the expected counts build on this number instead of
        // assuming zero.
        const int start = popup()->getListViewAdjustedPathMeasurementData().size();
        QCOMPARE(int(table->height()), 32 + start * 30);
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(VorlaFixture::injectMultiDataTelegram({2048, n, 10 * n, -5 * n}));
            // The table stops at five rows. Starting from 0 the counts are 1, 2, 3 with heights
            // 62, 92, 122; starting from 3 they are 4, 5, 5.
            const int rows = qMin(5, start + n);
            QTRY_COMPARE(table->property("rowCount").toInt(), rows);
            QCOMPARE(int(table->height()), 32 + rows * 30);
        }
        // The growing table must not stretch the page around it.
        QCOMPARE(int(backdrop->width()), 1280);
        QCOMPARE(int(backdrop->height()), 800);
        PANEL_REVIEW_SCREENSHOT(backdrop.data(), QStringLiteral("setup_compensation_chainfeeder"));
        // Deletes the page before the backdrop that displays it. On an early return the reverse
        // order of destruction of the two pointers does the same.
        page.reset();
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
PANEL_TEST_MAIN_IMPL(QApplication, TestSetupCornerRoundingPages)
#include "tst_setupcornerroundingpages.moc"
