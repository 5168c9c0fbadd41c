// The calibration and servo pages in the running main window (real backends, real
// shared controls, the home page) against the PLC simulator.

#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

namespace {

using VorlaFixture::kHmi;
const QString kSym = QStringLiteral("Application.GV_Visu.");

using TestSupport::settle;

using TestSupport::findItem;

int countItems(QQuickItem *root, const QString &name)
{
    int count = 0;
    if (!root)
        return 0;
    for (QQuickItem *child : root->childItems())
        count += (child->objectName() == name && child->isVisible() ? 1 : 0) + countItems(child, name);
    return count;
}

} // namespace

class TestCalibrationPages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    static CCalibrationAggregate *calibration()
    {
        return qobject_cast<CCalibrationAggregate *>(evaluate("calibrationAggregateBackend").value<QObject *>());
    }
    static CServoMotorsScreen *servo() { return CBackend::getHomeScreenObject()->getServoMotorsBackend(); }
    PlcSim::Simulator &sim() { return m_fixture.simulator(); }

    void press(QQuickItem *item, bool down)
    {
        QVERIFY(item);
        settle(50);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (down)
            QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        else
            QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle(50);
    }
    void click(QQuickItem *item) { QVERIFY(TestSupport::clickCentre(item)); }
    QQuickItem *showPage(const char *show, const char *loaderName)
    {
        evaluate(QStringLiteral("homeScreen.%1()").arg(QLatin1String(show)));
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QQuickItem *loader = findItem(home, QLatin1String(loaderName));
        QQuickItem *page = loader ? qvariant_cast<QQuickItem *>(loader->property("item")) : nullptr;
        if (page) {
            page->setZ(50);
            settle(150);
        }
        return page;
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Automatic machine with the fence, radius scrapers, grooving and controller R2 rules.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x8049}, {75, 500}}));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(calibration());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        for (const char *control : {"VarIn", "VarOut", "Central", "CustomButton", "CustomCheckBox", "ModalBackground"})
            QTest::newRow(control) << QStringLiteral("qrc:/import/VorlaControls/%1.qml").arg(control);
        for (const char *page : {"CalibrationAggregate", "CalibrationElement", "CalibrationContent", "GroupBox1",
                                 "GroupBox2", "GroupBox3", "GroupBox4"})
            QTest::newRow(page) << QStringLiteral("qrc:/Forms/Pages/Aggregate/%1.qml").arg(page);
        for (const char *page : {"ServoMotors", "ServoMotorsElement"})
            QTest::newRow(page) << QStringLiteral("qrc:/Forms/Pages/Service/%1.qml").arg(page);
    }
    // Each file alone in a fresh engine (no backends) and in the program's engine.
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void calibrationPage()
    {
        QQuickItem *page = showPage("showCalibrationScreen", "calibrationLoader");
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showCalibrationScreen()"));

        // One tab per listed page type; a touch selects its page type.
        const QVariantList types = calibration()->controlPropertyData()->value("tabPage.Visible").toList();
        QCOMPARE(types.size(), 7); // 0 to 5 and grooving
        for (const QVariant &type : types)
            QCOMPARE(countItems(page, QStringLiteral("tabPage%1").arg(type.toInt() + 1)), 1);
        QCOMPARE(countItems(page, QStringLiteral("tabPage7")), 0);
        click(findItem(page, QStringLiteral("tabPage5")));
        QCOMPARE(calibration()->pageType(), 4);

        // The radios follow the backend's choice and write their states.
        int radio1 = 0;
        calibration()->pageHandlers(4).radio1 = [&radio1] { ++radio1; };
        calibration()->resettingRadioButtons(false, true, false);
        settle(50);
        QCOMPARE(calibration()->controlPropertyData()->value("m_rb_grb03_02.CheckedState").toBool(), true);
        QCOMPARE(calibration()->controlPropertyData()->value("m_rb_grb03_01.CheckedState").toBool(), false);

        // A group box follows "Enabled": entered with its Select key.
        QQuickItem *frame = findItem(page, QStringLiteral("m_grb_03"));
        QVERIFY(frame);
        QVERIFY(!frame->isEnabled());
        click(findItem(page, QStringLiteral("m_ib_Select_grb03")));
        QVERIFY(frame->isEnabled());
        // The key also reminds that this calibration needs the 3 mm roll edge type; the
        // box lies over the page until its OK key is touched.
        QQuickItem *box = findItem(page->window()->contentItem(), QStringLiteral("messageBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        settle(100);
        click(findItem(box, QStringLiteral("messageBox_cmd1")));
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(calibration()->controlPropertyData()->value("m_grb_03.Enabled").toBool(), true);
        click(findItem(frame, QStringLiteral("m_rb_grb03_01")));
        QCOMPARE(radio1, 1);
        QCOMPARE(calibration()->controlPropertyData()->value("m_rb_grb03_01.CheckedState").toBool(), true);
        QCOMPARE(calibration()->controlPropertyData()->value("m_rb_grb03_02.CheckedState").toBool(), false);
        calibration()->pageHandlers(4).radio1 = nullptr;

        // The texts take "ForeColor" where it is set and keep the style's colour without it.
        QQmlPropertyMap *data = calibration()->controlPropertyData();
        const QList<std::pair<QString, QByteArray>> texts {{QStringLiteral("m_VarIn_grb03_01"), "labelColor"},
                                                           {QStringLiteral("m_ib_grb03_Save"), "fontColor"},
                                                           {QStringLiteral("m_ib_Select_grb03"), ""}};
        auto colourOf = [page](const std::pair<QString, QByteArray> &text) {
            QQuickItem *item = findItem(page, text.first);
            if (item && text.second.isEmpty() && !item->childItems().isEmpty())
                return item->childItems().first()->property("color").value<QColor>();
            return item ? item->property(text.second.constData()).value<QColor>() : QColor();
        };
        QList<QColor> styled;
        for (const auto &text : texts) {
            styled.append(colourOf(text));
            QVERIFY2(styled.last().isValid(), qPrintable(text.first));
            data->insert(text.first + QStringLiteral(".ForeColor"), QStringLiteral("#123456"));
        }
        settle(20);
        for (const auto &text : texts)
            QCOMPARE(colourOf(text), QColor(QStringLiteral("#123456")));
        for (int i = 0; i < texts.size(); ++i) {
            data->clear(texts.at(i).first + QStringLiteral(".ForeColor"));
            settle(20);
            QCOMPARE(colourOf(texts.at(i)), styled.at(i));
        }
        click(findItem(page, QStringLiteral("m_ib_grb03_Res")));
        QVERIFY(!frame->isEnabled());
        QCOMPARE(calibration()->controlPropertyData()->value("lbStatus.Text").toString(),
                 QCoreApplication::translate("CCalibrationAggregate", "Abbruch"));

        PANEL_REVIEW_SCREENSHOT(page, QStringLiteral("calibration_aggregate"));

        // Soft key 2 leads to the servo axes.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(findItem(page, QStringLiteral("softKey2")));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showServoMotorsScreen()"));
        QVERIFY(!page->isVisible());
    }

    // VarIn scales an entry back by its decimals and divisor and writes the integer to
    // its target when set, else to its value.
    void varInEntry_data()
    {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<int>("written");
        QTest::newRow("one decimal") << 0 << false << 15;
        QTest::newRow("one decimal, divisor 10") << 10 << false << 150;
        QTest::newRow("to the target") << 0 << true << 15;
        QTest::newRow("to the target, divisor 10") << 10 << true << 150;
    }
    void varInEntry()
    {
        QFETCH(int, divisor);
        QFETCH(bool, withTarget);
        QFETCH(int, written);
        const QString value = kHmi + QStringLiteral("V_AxisKOOH.diVisuPositionAnzeige");
        const QString target = kHmi + QStringLiteral("V_AxisKOOH.diVisuPositionSoll");
        AppService::setValue(value, 0);
        AppService::setValue(target, 0);
        QQmlComponent component(engine());
        component.setData(QStringLiteral("import QtQuick 2.4\nimport VorlaControls 1.0\n"
                                         "VarIn { vwItem: \"%1\"; vwItemTarget: \"%2\"; precisionValue: 1; "
                                         "divideValueBy: %3 }")
                              .arg(value, withTarget ? target : QString())
                              .arg(divisor)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/varInProbe.qml")));
        std::unique_ptr<QObject> field(component.create());
        QVERIFY2(field, qPrintable(component.errorString()));
        QVariant accepted;
        QMetaObject::invokeMethod(field.get(), "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "1.5"));
        QVERIFY(accepted.toBool());
        const QString written_to = withTarget ? QStringLiteral("V_AxisKOOH.diVisuPositionSoll")
                                              : QStringLiteral("V_AxisKOOH.diVisuPositionAnzeige");
        QCOMPARE(sim().value(kSym + written_to).toInt(), written);
        if (withTarget)
            QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisKOOH.diVisuPositionAnzeige")).toInt(), 0);
        // Shown divided back.
        AppService::setValue(value, 250 * (divisor > 0 ? divisor : 1));
        settle(20);
        QCOMPARE(field->property("shownValue").toString(), QStringLiteral("25.0"));
    }

    void servoPage()
    {
        QQuickItem *page = showPage("showServoMotorsScreen", "servoMotorsLoader");
        QVERIFY(page);
        QVERIFY(page->isVisible());
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        // The fence (jog number 2) is shown and enabled with option 8.
        QQuickItem *fence = findItem(page, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll"));
        QVERIFY(fence);
        QVERIFY(fence->isVisible());
        click(fence);
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(2));
        QQuickItem *left = findItem(page, QStringLiteral("m_pbLeft"));
        QVERIFY(left);
        QTRY_VERIFY(left->isVisible());
        press(left, true);
        QCOMPARE(sim().value(tipp).toUInt(), 1026u);
        press(left, false);
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTRY_VERIFY(!servo()->jogStopPending());
        // A lost touch (the arrow loses its grab while held) withdraws the jog as a release does.
        press(left, true);
        QCOMPARE(sim().value(tipp).toUInt(), 1026u);
        QQuickItem *grabber = m_window->mouseGrabberItem();
        QVERIFY(grabber);
        QVERIFY(left->isAncestorOf(grabber));
        grabber->ungrabMouse();
        settle(50);
        QVERIFY(!grabber->property("pressed").toBool());
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTRY_VERIFY(!servo()->jogStopPending());
        QTest::mouseRelease(m_window, Qt::LeftButton);
        settle(50);

        PANEL_REVIEW_SCREENSHOT(page, QStringLiteral("servo_motors"));
        // Every key's caption is readable: no picture covers it.
        const QStringList covered = TestSupport::picturesOverCaptions(page);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));

        // A second touch withdraws the arrows; hiding the page too.
        click(fence);
        QVERIFY(!left->isVisible());
        click(fence);
        QVERIFY(left->isVisible());
        press(findItem(page, QStringLiteral("m_pbRight")), true);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        evaluate("homeScreen.showHomeScreen()");
        settle(50);
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTest::mouseRelease(m_window, Qt::LeftButton);
        settle(50);
        QTRY_VERIFY(!servo()->jogStopPending());
    }

    // A stop the link loses (its three sends) is sent again from the page's backend
    // until the PLC's jog word reads 0; the arrow shows on until then, and no new jog
    // starts meanwhile.
    void servoJogStopConfirmed_data()
    {
        QTest::addColumn<int>("how"); // 0 release, 1 lost touch, 2 page left, 3 release and a new jog
        QTest::newRow("release") << 0;
        QTest::newRow("lost touch") << 1;
        QTest::newRow("page left") << 2;
        QTest::newRow("new jog while unconfirmed") << 3;
    }
    void servoJogStopConfirmed()
    {
        QFETCH(int, how);
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        const QColor on(QStringLiteral("#f0c040"));
        QQmlPropertyMap *keys = servo()->controlPropertyData();
        QQuickItem *page = showPage("showServoMotorsScreen", "servoMotorsLoader");
        QVERIFY(page);
        QQuickItem *fence = findItem(page, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll"));
        QQuickItem *left = findItem(page, QStringLiteral("m_pbLeft"));
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        QVERIFY(fence && left && right);
        if (!right->isVisible())
            click(fence);
        QTRY_VERIFY(right->isVisible());
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(2));

        press(right, true);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        sim().clear();
        // The stop's three sends go lost (leaving the page withdraws the jog twice, the
        // page hiding and the arrow losing its touch: one stop is with the link at a time).
        sim().dropRequests(3, 3);
        if (how == 1) {
            QQuickItem *grabber = m_window->mouseGrabberItem();
            QVERIFY(grabber && right->isAncestorOf(grabber));
            grabber->ungrabMouse();
        } else if (how == 2) {
            evaluate("homeScreen.showHomeScreen()");
        } else {
            press(right, false);
        }
        // The three sends of the stop are lost: the PLC still jogs, and the arrow shows it.
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        QVERIFY(servo()->jogStopPending());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 1);
        if (how != 2)
            QCOMPARE(right->property("color").value<QColor>(), on);
        if (how != 0) {
            QTest::mouseRelease(m_window, Qt::LeftButton);
            settle(20);
        }
        if (how == 3) {
            // A touch on the other arrow starts nothing while the stop is unconfirmed.
            press(left, true);
            QCOMPARE(keys->value("m_pbLeft.VWItem.Value").toInt(), 0);
            QVERIFY(sim().value(tipp).toUInt() != 1026u);
            press(left, false);
        }
        // The link answers again: the stop arrives within two cycles (bounded generously).
        QTRY_COMPARE_WITH_TIMEOUT(sim().value(tipp).toUInt(), 0u, 5000);
        QTRY_VERIFY(!servo()->jogStopPending());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 0);
        QCOMPARE(keys->value("m_pbLeft.VWItem.Value").toInt(), 0);
        if (how != 2) {
            settle(50);
            QVERIFY(right->property("color").value<QColor>() != on);
            QVERIFY(left->property("color").value<QColor>() != on);
        }
        // Only stops were written, and none after the confirmation.
        const QVector<PlcSim::WriteRecord> writes = sim().writes();
        QVERIFY(!writes.isEmpty());
        for (const PlcSim::WriteRecord &write : writes)
            if (write.name == tipp)
                QCOMPARE(write.value.toUInt(), 0u);
        QTest::qWait(800);
        QCOMPARE(sim().writes().size(), writes.size());
        if (how == 2)
            return;
        // Jogging works again.
        press(left, true);
        QCOMPARE(sim().value(tipp).toUInt(), 1026u);
        press(left, false);
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTRY_VERIFY(!servo()->jogStopPending());
    }

    // The servo page with the fence chosen and its arrows shown.
    QQuickItem *servoWithFence()
    {
        QQuickItem *page = showPage("showServoMotorsScreen", "servoMotorsLoader");
        if (!page)
            return nullptr;
        QQuickItem *fence = findItem(page, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll"));
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        if (!fence || !right)
            return nullptr;
        if (HMI::VWVariables::getInkrementAndTipp_AxisNr() != 2 || !right->isVisible())
            click(fence);
        if (!right->isVisible())
            click(fence);
        return right->isVisible() && HMI::VWVariables::getInkrementAndTipp_AxisNr() == 2 ? page : nullptr;
    }
    static QString shownText(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QLatin1String(name));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }
    static QQuickItem *homeItem() { return qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>()); }

    // A late reply never confirms a lost stop: the jog's write answered only by the
    // reply to its first send, delayed past its second send (whose reply comes later
    // still), then the stop's three sends lost. Until the simulator holds 0 the page
    // shows the stop unconfirmed, and then the simulator does hold 0.
    void servoLateReplyNeverConfirmsALostStop()
    {
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        QQmlPropertyMap *keys = servo()->controlPropertyData();
        QQuickItem *page = servoWithFence();
        QVERIFY(page);
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        sim().clear();
        sim().delayReplies(3, 1100);
        QElapsedTimer held;
        held.start();
        press(right, true);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        sim().delayReplies(3, 0);
        sim().dropRequests(3, 3);
        // The operator holds the arrow a while: the PLC's report of the jog is in
        // "plcData" when the stop goes out, just before the reply to the jog's second
        // send (1 s + 1.1 s after the press).
        QTest::qWait(int(qMax<qint64>(0, 1900 - held.elapsed())));
        QCOMPARE(AppService::getValue(Calibration::plcTag("V_Maschine.Cmd.wCmdTipp")).toUInt(), 2050u);
        press(right, false);
        QElapsedTimer clock;
        clock.start();
        bool textSeen = false;
        while (sim().value(tipp).toUInt() != 0u && clock.elapsed() < 10000) {
            // Nothing ran on this thread between the read above and these checks.
            QVERIFY(servo()->jogStopPending());
            QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 1);
            textSeen = textSeen || shownText(page, "axisStopText").contains(QStringLiteral("Fence"));
            QTest::qWait(10);
        }
        QCOMPARE(sim().value(tipp).toUInt(), 0u);
        QVERIFY(textSeen);
        QTRY_VERIFY(!servo()->jogStopPending());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 0);
        QTRY_COMPARE(shownText(page, "axisStopText"), QString());
        QCOMPARE(sim().value(tipp).toUInt(), 0u);
    }

    // A pending stop stays with its axis: another axis chosen shows its own arrows
    // (off), the text still names the fence, a jog of the new axis is refused with
    // the reason, and the fence shows its arrow on again when chosen back.
    void servoPendingStopStaysWithItsAxis()
    {
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        const QColor on(QStringLiteral("#f0c040"));
        QQmlPropertyMap *keys = servo()->controlPropertyData();
        QQuickItem *page = servoWithFence();
        QVERIFY(page);
        QQuickItem *left = findItem(page, QStringLiteral("m_pbLeft"));
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        QQuickItem *fence = findItem(page, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll"));
        QQuickItem *other = findItem(page, QStringLiteral("servoElement_myVarIn043_KF_KoFrObenHoriz"));
        QVERIFY(other && other->isVisible());
        press(right, true);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        sim().clear();
        sim().dropRequests(3, 1000);
        press(right, false);
        QTRY_VERIFY(shownText(page, "axisStopText").contains(QStringLiteral("Fence")));

        click(other);
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(4));
        QTRY_VERIFY(left->isVisible());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 0);
        QCOMPARE(keys->value("m_pbLeft.VWItem.Value").toInt(), 0);
        settle(50);
        QVERIFY(right->property("color").value<QColor>() != on);
        QVERIFY(shownText(page, "axisStopText").contains(QStringLiteral("Fence")));
        QCOMPARE(servo()->pendingStopAxis(), 2);
        press(left, true);
        QCOMPARE(keys->value("m_pbLeft.VWItem.Value").toInt(), 0);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        QVERIFY(shownText(page, "jogRefusedText").contains(QStringLiteral("Fence")));
        press(left, false);

        click(fence);
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(2));
        QTRY_VERIFY(right->isVisible());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 1);

        sim().dropRequests(3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(sim().value(tipp).toUInt(), 0u, 5000);
        QTRY_VERIFY(!servo()->jogStopPending());
        QCOMPARE(keys->value("m_pbRight.VWItem.Value").toInt(), 0);
        QTRY_COMPARE(shownText(page, "axisStopText"), QString());
        QCOMPARE(shownText(page, "jogRefusedText"), QString());
        // Nothing but the stop reached the jog word.
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == tipp)
                QCOMPARE(write.value.toUInt(), 0u);
    }

    // Every write lost for 10 s while a stop is pending: the GUI thread never stalls
    // (a 20 ms timer's longest gap), the page and the home page name the axis, the
    // menu key opens the menu, the message box says it once after 10 s, and the stop
    // arrives soon after the writes come back.
    void servoSilentPlcNeverFreezesThePanel()
    {
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        QQuickItem *page = servoWithFence();
        QVERIFY(page);
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        QQuickItem *home = homeItem();
        QVERIFY(home);
        press(right, true);
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);

        qint64 longest = 0;
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.elapsed();
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = qMax(longest, now - last);
            last = now;
        });
        tick.start();

        sim().dropRequests(3, 100000);
        press(right, false);
        QTRY_VERIFY(shownText(page, "axisStopText").contains(QStringLiteral("Fence")));
        QVERIFY(shownText(home, "axisStopHeaderText").contains(QStringLiteral("Fence")));
        QTest::qWait(1000);
        // The menu key of the page's soft keys opens the main menu.
        QQuickItem *softKeys = findItem(page, QStringLiteral("servoSoftKeys"));
        QVERIFY(softKeys);
        click(findItem(softKeys, QStringLiteral("menuKey")));
        QQuickItem *menuLoader = findItem(home, QStringLiteral("mainMenuLoader"));
        QVERIFY(menuLoader);
        QTRY_VERIFY_WITH_TIMEOUT(qvariant_cast<QQuickItem *>(menuLoader->property("item"))
                                     && qvariant_cast<QQuickItem *>(menuLoader->property("item"))->isVisible(),
                                 1000);
        QVERIFY(servo()->jogStopPending());
        QVERIFY(shownText(home, "axisStopHeaderText").contains(QStringLiteral("Fence")));

        // After 10 s the message box, once.
        QQuickItem *box = findItem(home, QStringLiteral("messageBox"));
        QVERIFY(box);
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 12000);
        QVERIFY(clock.elapsed() >= 10000);
        QVERIFY(shownText(home, "messageBoxText").contains(QStringLiteral("Fence")));
        click(findItem(home, QStringLiteral("messageBoxClose")));
        QTRY_VERIFY(!box->isVisible());
        QTest::qWait(1000);
        QVERIFY(!box->isVisible());
        QVERIFY(servo()->jogStopPending());
        QCOMPARE(sim().value(tipp).toUInt(), 2050u);
        tick.stop();
        // 250 ms in the plain build; a sanitizer build runs several times slower, and
        // its bound still catches the seconds a blocking resend took.
        QVERIFY2(longest < 250 * TestSupport::slowBuildScale(),
                 qPrintable(QStringLiteral("longest gap %1 ms").arg(longest)));

        // The writes come back: the stop arrives (its send under way, then the next).
        sim().dropRequests(3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(sim().value(tipp).toUInt(), 0u, 3000);
        QTRY_VERIFY(!servo()->jogStopPending());
        QTRY_COMPARE(shownText(home, "axisStopHeaderText"), QString());
        evaluate("homeScreen.showHomeScreen()");
        settle(50);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestCalibrationPages)
#include "tst_calibrationpages.moc"
