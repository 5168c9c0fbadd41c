#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/programscreens.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// Touch entry on the home page of the running backend against the simulated PLC:
// the number pad and the screen keyboard pressed key by key through the window, the
// machine panel's fields and their last values, the programs panel over the fields,
// and the momentary keys of the simulation panel.
// Records the items that a press reaches.
class PressProbe : public QObject
{
public:
    QList<QPointer<QQuickItem>> reached;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto *quickItem = qobject_cast<QQuickItem *>(watched))
                reached << quickItem;
        return false;
    }
};

// A language that knows the texts the backends make when they are built: the version
// table's names and the password requirements page's status line.
class ItalianTexts : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        static const struct
        {
            const char *context;
            const char *source;
            const char *text;
        } texts[] = {{"VersionInfoModel", "MachineType", "Tipo di macchina"},
                     {"VersionInfoModel", "ProgrammInfo", "Programma"},
                     {"CHomeScreen", "tpgStandard", "Programma standard"},
                     {"Hardware::AxisControler", "AxisController", "Regolatore d'asse"},
                     {"CMultiUserPermissions", "Status", "Stato"},
                     {"CMultiUserPermissions", "Speichern", "Salvato"}};
        for (const auto &text : texts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(source, text.source) == 0)
                return QString::fromUtf8(text.text);
        return QString();
    }
};

class TestHomeTouch : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CHomeScreen *m_home = nullptr;

    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &e) { return VorlaFixture::BackendFixture::evaluate(e); }
    static QQuickItem *item(const QString &name) { return TestSupport::findItem(window()->contentItem(), name); }
    static bool shown(const QString &name)
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    ControlDataMap &map() { return *m_home->controlPropertyData(); }

    // A press and release at the item's centre, through the window.
    static bool touch(QQuickItem *i) { return TestSupport::clickCentre(i); }
    static bool touchKey(const QString &name)
    {
        QQuickItem *key = item(name);
        if (!key || !key->isVisible())
            return false;
        TestSupport::clickCentre(key);
        // The operator's next touch comes after the backend's check of this one.
        TestSupport::settle(50);
        return true;
    }
    // The part made from the QML file (its objects' class is named after the file),
    // shown and photographed for review; empty when it is, else what is wrong.
    static QString shownPartOfFile(const char *file)
    {
        const QByteArray prefix = QByteArray(file) + "_QMLTYPE";
        const QList<QQuickItem *> items = window()->findChildren<QQuickItem *>();
        for (QQuickItem *i : items) {
            if (!QByteArray(i->metaObject()->className()).startsWith(prefix))
                continue;
            if (!i->isVisible())
                return QString::fromLatin1(file) + QStringLiteral(" is made but not shown");
            return TestSupport::grabReviewScreenshot(i, QStringLiteral("first-show-") + QLatin1String(file));
        }
        return QString::fromLatin1(file) + QStringLiteral(" is not made");
    }
    // Whether some visible item at the window point takes touches.
    static bool takesTouch(QQuickItem *from, const QPointF &scenePoint)
    {
        if (!from->isVisible() || !from->isEnabled())
            return false;
        if (from->acceptedMouseButtons() != Qt::NoButton && from->contains(from->mapFromScene(scenePoint)))
            return true;
        for (QQuickItem *child : from->childItems())
            if (takesTouch(child, scenePoint))
                return true;
        return false;
    }
    // A point of the window where no item takes a touch; null point when none.
    static QPoint emptyPoint()
    {
        for (int y = 20; y < window()->height(); y += 15)
            for (int x = 20; x < window()->width(); x += 15)
                if (!takesTouch(window()->contentItem(), QPointF(x, y)))
                    return QPoint(x, y);
        return QPoint();
    }
    static QQuickItem *field(const QString &name)
    {
        QQuickItem *f = item(name);
        return f ? TestSupport::findItem(f, QStringLiteral("varInTouch")) : nullptr;
    }
    static QString thicknessField() { return QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke"); }
    static QString plc(const QString &name) { return QStringLiteral("Application.GV_Visu.") + name; }

    void showPanelFields()
    {
        for (const QString &key :
             {QStringLiteral("myVarIn040_FA_Kantenstaerke.Visible"),
              QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke.Enabled"),
              QStringLiteral("myVarIn012_DB_H\u00f6he.Visible"), QStringLiteral("myVarIn012_DB_H\u00f6he.Enabled"),
              QStringLiteral("myVarIn040_FA_LinealSoll.Visible"), QStringLiteral("myVarIn040_FA_LinealSoll.Enabled")})
            map().insert(key, true);
        for (const char *key : {"Kantenstaerke.LimitMax", "KantenHoehe.LimitMin", "KantenHoehe.LimitMax"})
            map().insert(QLatin1String(key), -1);
        map().insert(QStringLiteral("optionenProgramm.Visible"), false);
    }
    // Enters the keys on the number pad, touching each; the pad stays open between them.
    void typeOnPad(const QString &keys)
    {
        for (const QChar key : keys) {
            QVERIFY2(touchKey(QStringLiteral("numberPadKey_") + key), qPrintable(QString(key)));
            QVERIFY2(shown("numberPad"), qPrintable(QStringLiteral("the pad closed after ") + key));
        }
    }

    // Whether the item of that name is shown and is the one `kept` holds from an
    // earlier opening (when it holds one); it holds this one afterwards.
    // The names of the info dialog's shown rows.
    static QStringList infoRowNames()
    {
        QStringList names;
        QQuickItem *list = item(QStringLiteral("infoVersionList"));
        auto *rows = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!rows)
            return names;
        for (QQuickItem *row : rows->childItems()) {
            QQuickItem *rowName = TestSupport::findItem(row, QStringLiteral("infoRowName"));
            if (row->isVisible() && rowName)
                names << rowName->property("text").toString();
        }
        return names;
    }
    // The menu key of the home page's menu bar.
    static bool touchMenuKey()
    {
        QQuickItem *bar = item(QStringLiteral("homeMenuBar"));
        QQuickItem *key = bar ? TestSupport::findItem(bar, QStringLiteral("menuKey")) : nullptr;
        if (!key || !key->isVisible())
            return false;
        TestSupport::clickCentre(key);
        TestSupport::settle(50);
        return true;
    }
    // The content of the info dialog's shown row of that name; empty when none shows.
    static QString infoRowContent(const QString &name)
    {
        QQuickItem *list = item(QStringLiteral("infoVersionList"));
        auto *rows = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!rows)
            return QString();
        for (QQuickItem *row : rows->childItems()) {
            QQuickItem *rowName = TestSupport::findItem(row, QStringLiteral("infoRowName"));
            QQuickItem *content = TestSupport::findItem(row, QStringLiteral("infoRowContent"));
            if (row->isVisible() && rowName && content && rowName->property("text").toString() == name)
                return content->property("text").toString();
        }
        return QString();
    }
    static bool shownAsBefore(const QString &name, QPointer<QQuickItem> &kept)
    {
        QQuickItem *now = item(name);
        if (!now || !now->isVisible() || (kept && kept.data() != now))
            return false;
        kept = now;
        return true;
    }

    static void closeInputs()
    {
        evaluate(QStringLiteral("homeScreen.hideNumericKeyPad()"));
        evaluate(QStringLiteral("homeScreen.hideVirtualKeyboard()"));
        TestSupport::settle(30);
    }

private slots:
    void initTestCase()
    {
        // The largest edge thickness of each edge type, 8 mm: the HMI cuts a larger entry.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{14, 800}, {15, 800}, {16, 800}, {17, 800}}));
        // An automatic machine (option word bit 0): its height and fence are axes, which
        // the calibration page shows too.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 1}}));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(m_home);
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        // Nothing left over the page by an earlier case.
        for (const char *name : {"messageBox", "errorMessageBox", "plainMessageBox"})
            if (QQuickItem *box = item(QLatin1String(name)))
                box->setVisible(false);
        map().insert(QStringLiteral("lockScreen.visible"), false);
        map().insert(QStringLiteral("disableDisplay.visible"), false);
        evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
        evaluate(QStringLiteral("homeScreen.hideNumericKeyPad()"));
        evaluate(QStringLiteral("homeScreen.hideVirtualKeyboard()"));
        showPanelFields();
        TestSupport::settle(100);
    }

    // The number pad's keys, the screen keyboard's keys, the key lock's log-on panel
    // and the message box's keys are made when each first opens, not with the home
    // page (the first case, before any other opens them); once made, each opening
    // shows the same keys.
    void keysAreMadeWhenFirstOpened()
    {
        QVERIFY(item(QStringLiteral("numberPad")) && item(QStringLiteral("screenKeyboard"))
                && item(QStringLiteral("keyLock")));
        QVERIFY(item(QStringLiteral("messageBox")) && item(QStringLiteral("infoVersionList")));
        // What is made at a first opening is made without a QML warning.
        QStringList warnings;
        const QMetaObject::Connection collecting = QObject::connect(
            qmlEngine(window()->contentItem()), &QQmlEngine::warnings, [&warnings](const QList<QQmlError> &list) {
                for (const QQmlError &e : list)
                    warnings << e.toString();
            });
        for (const char *made :
             {"numberPadOk", "numberPadKey_7", "key_enter", "key_q", "keyLockPanel", "lockUserName", "messageBox_cmd1",
              "messageBoxClose", "messageBoxProgress", "infoRowName", "infoClose", "askAllDialogYes", "askAllDialogNo"})
            QVERIFY2(!item(QLatin1String(made)), made);
        for (const char *file :
             {"NumberPadKeys", "HomeMessageBoxKeys", "InfoCloseKey", "KeyLockPanel", "AskAllDialogKeys"})
            QCOMPARE(shownPartOfFile(file), QString::fromLatin1(file) + QStringLiteral(" is not made"));

        QQuickItem *thickness = field(thicknessField());
        QVERIFY(thickness);
        QPointer<QQuickItem> ok, panel, enter;
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(touch(thickness));
            QTRY_VERIFY(shown("numberPad"));
            QVERIFY(shownAsBefore(QStringLiteral("numberPadOk"), ok));
            QCOMPARE(shownPartOfFile("NumberPadKeys"), QString());
            QVERIFY(touchKey(QStringLiteral("numberPadCancel")));
            QTRY_VERIFY(!shown("numberPad"));
        }
        QVERIFY(!item(QStringLiteral("key_enter")));

        // The backend's message box: its keys come with its first showing and answer.
        QPointer<QQuickItem> okKey;
        QSignalSpy closed(m_home->getMessageBoxDialogBackend(), &HMI::CMessageBoxDialog::dialogClosed);
        for (int opening = 0; opening < 2; ++opening) {
            HMI::CMessageBoxDialog::Show(QStringLiteral("question"), QStringLiteral("caption"), HMI::OK, false);
            QTRY_VERIFY(shown("messageBox"));
            QVERIFY(shownAsBefore(QStringLiteral("messageBox_cmd1"), okKey));
            QCOMPARE(shownPartOfFile("HomeMessageBoxKeys"), QString());
            QVERIFY(touchKey(QStringLiteral("messageBox_cmd1")));
            QTRY_COMPARE(closed.count(), opening + 1);
            QCOMPARE(closed.last().at(0).toInt(), 5);
            QVERIFY(!shown("messageBox"));
        }
        // A box with progress shows its bar instead of the answer keys; its close key
        // still closes it.
        HMI::CMessageBoxDialog::Show(QStringLiteral("copying"), QStringLiteral("caption"), true);
        QTRY_VERIFY(shown("messageBoxProgress"));
        QVERIFY(!shown("messageBox_cmd1"));
        QVERIFY(touchKey(QStringLiteral("messageBoxClose")));
        QTRY_COMPARE(closed.count(), 3);
        QVERIFY(!shown("messageBox"));

        // The info dialog's rows, from its soft key: the HMI's row shows with its version.
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(touchKey(QStringLiteral("softKeyInfo")));
            QTRY_VERIFY(shown("infoDialog"));
            QTRY_VERIFY(!infoRowContent(QStringLiteral("HMI")).isEmpty());
            QCOMPARE(shownPartOfFile("InfoCloseKey"), QString());
            QVERIFY(touchKey(QStringLiteral("infoClose")));
            QTRY_VERIFY(!shown("infoDialog"));
        }

        // The backend's question: its Yes and No keys come with its first showing, and
        // a press of either through the window answers it.
        QList<int> answers;
        const QMetaObject::Connection answering =
            QObject::connect(m_home->getAskAllDialog(), &CAskAllDialog::closed,
                             [&answers](QDialog::DialogCode code) { answers << code; });
        for (int opening = 0; opening < 2; ++opening) {
            CBackend::showAskAllDialog(QStringLiteral("title"), QStringLiteral("question"), QStringLiteral("object"));
            QTRY_VERIFY(shown("askAllDialog"));
            QCOMPARE(shownPartOfFile("AskAllDialogKeys"), QString());
            QTest::qWait(350); // a press in its first 300 ms is taken for a double tap
            const QString key = opening == 0 ? QStringLiteral("askAllDialogYes") : QStringLiteral("askAllDialogNo");
            QVERIFY(touchKey(key));
            QTRY_COMPARE(answers.size(), opening + 1);
            QCOMPARE(answers.last(), int(opening == 0 ? QDialog::Accepted : QDialog::Rejected));
            QVERIFY(!shown("askAllDialog"));
        }
        QObject::disconnect(answering);

        for (int opening = 0; opening < 2; ++opening) {
            map().insert(QStringLiteral("lockScreen.visible"), true);
            QTRY_VERIFY(shown("keyLockPanel"));
            QVERIFY(shownAsBefore(QStringLiteral("keyLockPanel"), panel));
            QCOMPARE(shownPartOfFile("KeyLockPanel"), QString());
            QVERIFY(touch(item(QStringLiteral("lockUserName"))));
            QTRY_VERIFY(shown("screenKeyboard"));
            QVERIFY(shownAsBefore(QStringLiteral("key_enter"), enter));
            QVERIFY(touchKey(QStringLiteral("key_close")));
            QTRY_VERIFY(!shown("screenKeyboard"));
            map().insert(QStringLiteral("lockScreen.visible"), false);
            QTRY_VERIFY(!shown("keyLock"));
        }
        QObject::disconnect(collecting);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // "Edge thickness": 1.5 mm typed key by key reaches the PLC as 150 hundredths; the
    // pad stays open between the keys, the list file holds 150 once, the field offers
    // 1.5 mm, and a touch on it writes 150 again. A touch on an empty part of the
    // page closes the pad.
    void thicknessThroughThePad()
    {
        const QString target = plc(QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll"));
        QFile::remove(Config::Constants::strDATA_DIR + QStringLiteral("Thickness.csv"));
        QVERIFY(sim().setValue(target, 0));
        QTRY_COMPARE(
            evaluate(QStringLiteral(
                         "plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll']"))
                .toInt(),
            0);

        QQuickItem *thickness = field(thicknessField());
        QVERIFY(thickness);
        QVERIFY(touch(thickness));
        QTRY_VERIFY(shown("numberPad"));
        TestSupport::settle(50);
        QVERIFY(shown("numberPad"));
        typeOnPad(QStringLiteral("1.5"));
        QCOMPARE(item("numberPadTextInput")->property("text").toString(), QStringLiteral("1.5"));
        QVERIFY(touchKey(QStringLiteral("numberPadOk")));
        QTRY_COMPARE(sim().value(target).toInt(), 150);
        QTRY_VERIFY(!shown("numberPad"));
        QCOMPARE(TestSupport::readLines(Config::Constants::strDATA_DIR + QStringLiteral("Thickness.csv")),
                 QStringList {"150"});

        // The offered last value, in millimetres; a touch on it writes 150 again.
        QVERIFY(sim().setValue(target, 70));
        QTRY_COMPARE(
            evaluate(QStringLiteral(
                         "plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll']"))
                .toInt(),
            70);
        QVERIFY(touch(thickness));
        QTRY_VERIFY(shown("numberPad"));
        QQuickItem *values = TestSupport::findItem(item(thicknessField()), QStringLiteral("lastValues"));
        QVERIFY(values);
        QTRY_VERIFY(values->isVisible());
        QQuickItem *offered = nullptr;
        for (QQuickItem *entry : values->childItems())
            if (entry->property("color").isValid() && entry->childItems().size() >= 1
                && entry->childItems().at(0)->property("text").toString() == QStringLiteral("1.5"))
                offered = entry;
        QVERIFY2(offered, "1.5 not offered");
        QVERIFY(touch(offered));
        QTRY_COMPARE(sim().value(target).toInt(), 150);
        QTRY_VERIFY(!shown("numberPad"));
        QCOMPARE(TestSupport::readLines(Config::Constants::strDATA_DIR + QStringLiteral("Thickness.csv")),
                 QStringList {"150"});

        // Open again, then a touch where nothing takes it.
        QVERIFY(touch(thickness));
        QTRY_VERIFY(shown("numberPad"));
        const QPoint empty = emptyPoint();
        QVERIFY(!empty.isNull());
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, empty);
        QTRY_VERIFY(!shown("numberPad"));
    }

    // A dialog with a name field stays above the screen keyboard, so that its keys can
    // be pressed while it is open; the keyboard's close key takes the typed name as
    // Enter does, and the dialog's key then uses it.
    void closeKeyKeepsTheTypedName_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("save program") << "showsaveProgramScreen()"
                                      << "varIn_Bezeichnung"
                                      << "m_ibSaveAsNewProgram"
                                      << "Programm.Save.Bezeichung1";
        QTest::newRow("save test run") << "showSaveTestRunScreen()"
                                       << "m_varinProgName"
                                       << "m_ibOk"
                                       << "Programm.DateiSpeichernUnter";
    }
    void closeKeyKeepsTheTypedName()
    {
        QFETCH(QString, show);
        QFETCH(QString, fieldName);
        QFETCH(QString, key);
        QFETCH(QString, value);
        AppService::setValue(value, QString());
        CAskSaveProgramScreen *saveBackend = m_home->getSaveScreenBackend();
        QVERIFY(saveBackend);
        QSignalSpy saved(saveBackend, &CAskSaveProgramScreen::dialogAccepted);
        QString nameAtSave;
        const QMetaObject::Connection watch = connect(saveBackend, &CAskSaveProgramScreen::dialogAccepted, this, [&] {
            nameAtSave =
                saveBackend->getControlPropertyData(QStringLiteral("varIn_Bezeichnung.VWItem.Value")).toString();
        });
        evaluate(QStringLiteral("homeScreen.") + show);
        QQuickItem *fieldItem = nullptr;
        QTRY_VERIFY((fieldItem = item(fieldName)) && fieldItem->isVisible());
        TestSupport::settle(100);
        QQuickItem *text = TestSupport::findItem(fieldItem, QStringLiteral("VarInNewValueText"));
        QVERIFY(text);
        QVERIFY(touch(text));
        QTRY_VERIFY(shown("screenKeyboard"));
        TestSupport::settle(100);
        QQuickItem *dialogKey = item(key);
        QVERIFY(dialogKey && dialogKey->isVisible());
        QVERIFY2(TestSupport::reachableAtCentre(dialogKey),
                 qPrintable(key + " lies under "
                            + TestSupport::itemPath(TestSupport::touchTarget(
                                window()->contentItem(),
                                dialogKey->mapToScene(QPointF(dialogKey->width() / 2, dialogKey->height() / 2))))));
        for (const char *k : {"key_w", "key_a", "key_l", "key_k"})
            QVERIFY2(touchKey(QLatin1String(k)), k);
        QVERIFY(touchKey(QStringLiteral("key_close")));
        QTRY_VERIFY(!shown("screenKeyboard"));
        QTRY_COMPARE(AppService::getValue(value).toString(), QStringLiteral("walk"));
        if (key == QLatin1String("m_ibSaveAsNewProgram")) {
            QVERIFY(touchKey(key));
            QTRY_COMPARE(saved.count(), 1);
            QCOMPARE(nameAtSave, QStringLiteral("walk"));
        }
        disconnect(watch);
        evaluate(QStringLiteral("homeScreen.hideAllScreens()"));
    }

    // Height and fence: the axes' own variables, one decimal.
    void axesThroughThePad_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("listFile");
        QTest::newRow("height") << QStringLiteral("myVarIn012_DB_H\u00f6he") << "V_AxisHoeh.diVisuPositionSoll"
                                << "25" << 250 << "Height.csv";
        QTest::newRow("fence") << "myVarIn040_FA_LinealSoll"
                               << "V_AxisLine.diVisuPositionSoll"
                               << "12.5" << 125 << "";
    }
    void axesThroughThePad()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, variable);
        QFETCH(QString, keys);
        QFETCH(int, written);
        QFETCH(QString, listFile);
        if (!listFile.isEmpty())
            QFile::remove(Config::Constants::strDATA_DIR + listFile);
        QVERIFY(sim().setValue(plc(variable), 7));
        QQuickItem *input = field(fieldName);
        QVERIFY(input);
        // The field shows the axis value (0.7 at one decimal).
        QTRY_VERIFY(TestSupport::findItem(item(fieldName), QStringLiteral("VarInNewValueText"))
                        ->property("text")
                        .toString()
                        .startsWith(QStringLiteral("0.7")));
        QVERIFY(touch(input));
        QTRY_VERIFY(shown("numberPad"));
        typeOnPad(keys);
        QVERIFY(touchKey(QStringLiteral("numberPadOk")));
        QTRY_COMPARE(sim().value(plc(variable)).toInt(), written);
        if (!listFile.isEmpty())
            QCOMPARE(TestSupport::readLines(Config::Constants::strDATA_DIR + listFile),
                     QStringList {QString::number(written)});
    }

    // An entry outside the field's limits: OK leaves the pad open with the entry in red
    // and the allowed range beside it, and nothing reaches the PLC; the next key starts
    // a new entry, which OK writes. The home page's thickness and height fields, and
    // the calibration and servo pages' height fields, which take the home field's limits.
    void refusedEntryKeepsThePadOpen_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("written");
        QTest::newRow("home thickness") << QString() << thicknessField()
                                        << "V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll"
                                        << "9" << QStringLiteral("0 \u2026 8") << "2" << 200;
        QTest::newRow("home height") << QString() << QStringLiteral("myVarIn012_DB_H\u00f6he")
                                     << "V_AxisHoeh.diVisuPositionSoll"
                                     << "999" << QStringLiteral("10 \u2026 100") << "50" << 500;
        QTest::newRow("calibration height")
            << "showCalibrationScreen()" << QStringLiteral("myVarIn012_DB_H\u00f6he") << "V_AxisHoeh.diVisuPositionSoll"
            << "999" << QStringLiteral("10 \u2026 100") << "50" << 500;
        QTest::newRow("calibration height below")
            << "showCalibrationScreen()" << QStringLiteral("myVarIn012_DB_H\u00f6he") << "V_AxisHoeh.diVisuPositionSoll"
            << "-5" << QStringLiteral("10 \u2026 100") << "10" << 100;
        QTest::newRow("servo height") << "showServoMotorsScreen()" << QStringLiteral("myVarIn012_DB_H\u00f6he")
                                      << "V_AxisHoeh.diVisuPositionSoll"
                                      << "999" << QStringLiteral("10 \u2026 100") << "50" << 500;
    }
    void refusedEntryKeepsThePadOpen()
    {
        QFETCH(QString, page);
        QFETCH(QString, fieldName);
        QFETCH(QString, variable);
        QFETCH(QString, refused);
        QFETCH(QString, range);
        QFETCH(QString, taken);
        QFETCH(int, written);
        // The machine's limits: thickness up to 8 mm, height 10 to 100 mm.
        map().insert(QStringLiteral("Kantenstaerke.LimitMax"), 800);
        map().insert(QStringLiteral("KantenHoehe.LimitMin"), 100);
        map().insert(QStringLiteral("KantenHoehe.LimitMax"), 1000);
        QVERIFY(sim().setValue(plc(variable), 70));
        QTRY_COMPARE(evaluate(QStringLiteral("plcData['Ch1.ELxx_PLC.Application.GV_VISU.%1']").arg(variable)).toInt(),
                     70);
        QQuickItem *from = window()->contentItem();
        if (!page.isEmpty()) {
            evaluate(QStringLiteral("homeScreen.") + page);
            const QString pageName = page.contains(QLatin1String("Servo"))
                ? QStringLiteral("servoMotorsScreen")
                : QStringLiteral("calibrationAggregateScreen");
            QTRY_VERIFY((from = item(pageName)) && from->isVisible());
            TestSupport::settle(200);
        }
        QQuickItem *fieldItem = TestSupport::findItem(from, fieldName);
        QVERIFY(fieldItem && fieldItem->isVisible());
        QQuickItem *input = TestSupport::findItem(fieldItem, QStringLiteral("varInTouch"));
        QVERIFY2(input && input->isVisible(), "the field opens no number pad");
        QVERIFY(touch(input));
        QTRY_VERIFY(shown("numberPad"));
        QVERIFY(!shown("screenKeyboard"));
        const int writesBefore = sim().writes().size();

        typeOnPad(refused);
        QVERIFY(touchKey(QStringLiteral("numberPadOk")));
        TestSupport::settle(150);
        QVERIFY2(shown("numberPad"), "a refused entry closed the pad");
        QQuickItem *entry = item(QStringLiteral("numberPadTextInput"));
        QCOMPARE(entry->property("text").toString(), refused);
        QCOMPARE(entry->property("color").value<QColor>(), QColor("red"));
        QVERIFY(shown("numberPadRange"));
        QCOMPARE(item(QStringLiteral("numberPadRange"))->property("text").toString(), range);
        TestSupport::settle(200);
        for (const PlcSim::WriteRecord &write : sim().writes().mid(writesBefore))
            QVERIFY2(!write.name.endsWith(variable), qPrintable(write.name + " written"));
        QCOMPARE(sim().value(plc(variable)).toInt(), 70);

        // The next key replaces the refused entry.
        typeOnPad(taken);
        QCOMPARE(entry->property("text").toString(), taken);
        QVERIFY(touchKey(QStringLiteral("numberPadOk")));
        QTRY_COMPARE(sim().value(plc(variable)).toInt(), written);
        QTRY_VERIFY(!shown("numberPad"));
        evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
    }

    // The screen keyboard: a touch on a text field opens it, "abc" typed key by key
    // and Enter leave the text in the field, the keyboard open meanwhile; closed, it
    // opens again at the next touch on the same field.
    void keyboardThroughTheWindow()
    {
        evaluate(QStringLiteral("homeScreen.showScreenLockLogonScreen()"));
        QTRY_VERIFY(shown("keyLock"));
        QQuickItem *name = item(QStringLiteral("lockUserName"));
        QVERIFY(name);
        name->setProperty("text", QString());
        QVERIFY(!shown("screenKeyboard"));
        QVERIFY(touch(name));
        QTRY_VERIFY(shown("screenKeyboard"));
        TestSupport::settle(50);
        QVERIFY(shown("screenKeyboard"));
        for (const char *key : {"key_a", "key_b", "key_c", "key_enter"}) {
            QVERIFY2(touchKey(QLatin1String(key)), key);
            QVERIFY2(shown("screenKeyboard"), key);
        }
        QCOMPARE(name->property("text").toString(), QStringLiteral("abc"));
        QVERIFY(touchKey(QStringLiteral("key_close")));
        QTRY_VERIFY(!shown("screenKeyboard"));
        QVERIFY(touch(name));
        QTRY_VERIFY(shown("screenKeyboard"));
        TestSupport::settle(50);
        QVERIFY(shown("screenKeyboard"));
        // Addresses and names take the punctuation keys of the last row.
        for (const char *key : {"key_d", "key_.", "key_-", "key__"})
            QVERIFY2(touchKey(QLatin1String(key)), key);
        QCOMPARE(name->property("text").toString(), QStringLiteral("abcd.-_"));
        name->setProperty("text", QString());
        evaluate(QStringLiteral("homeScreen.hideVirtualKeyboard()"));
        map().insert(QStringLiteral("lockScreen.visible"), false);
        map().insert(QStringLiteral("disableDisplay.visible"), false);
    }

    // The number pad and the keyboard take every touch inside their frame: a touch on
    // the border or between the keys reaches nothing beneath (no home-page function,
    // no PLC write), leaves the input open and the entry as it was, and the keys still
    // work afterwards.
    void padAndKeyboardTakeTouchesInTheirFrame()
    {
        const QString target = plc(QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll"));
        QVERIFY(sim().setValue(target, 0));
        QVERIFY(touch(field(thicknessField())));
        QTRY_VERIFY(shown("numberPad"));
        TestSupport::settle(50);
        typeOnPad(QStringLiteral("1"));
        QQuickItem *pad = item(QStringLiteral("numberPad"));
        QQuickItem *seven = item(QStringLiteral("numberPadKey_7"));
        QQuickItem *eight = item(QStringLiteral("numberPadKey_8"));
        QQuickItem *four = item(QStringLiteral("numberPadKey_4"));
        QVERIFY(pad && seven && eight && four);
        const auto between = [](QQuickItem *a, QQuickItem *b) {
            return ((a->mapToScene(QPointF(a->width() / 2, a->height() / 2))
                     + b->mapToScene(QPointF(b->width() / 2, b->height() / 2)))
                    / 2)
                .toPoint();
        };
        const QList<QPoint> padPoints {pad->mapToScene(QPointF(2, pad->height() / 2)).toPoint(),
                                       pad->mapToScene(QPointF(pad->width() - 2, pad->height() - 2)).toPoint(),
                                       between(seven, eight), between(seven, four)};
        VorlaFixture::BackendFixture::clearHomePageCalls();
        for (const QPoint point : padPoints) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point);
            TestSupport::settle(60);
            QVERIFY2(shown("numberPad"), qPrintable(QStringLiteral("closed at %1,%2").arg(point.x()).arg(point.y())));
            QCOMPARE(item("numberPadTextInput")->property("text").toString(), QStringLiteral("1"));
        }
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList());
        typeOnPad(QStringLiteral("2"));
        QCOMPARE(item("numberPadTextInput")->property("text").toString(), QStringLiteral("12"));
        QVERIFY(touchKey(QStringLiteral("numberPadCancel")));
        QTRY_VERIFY(!shown("numberPad"));
        TestSupport::settle(100);
        QCOMPARE(sim().value(target).toInt(), 0);

        evaluate(QStringLiteral("homeScreen.showScreenLockLogonScreen()"));
        QTRY_VERIFY(shown("keyLock"));
        QQuickItem *name = item(QStringLiteral("lockUserName"));
        name->setProperty("text", QString());
        QVERIFY(touch(name));
        QTRY_VERIFY(shown("screenKeyboard"));
        TestSupport::settle(50);
        QVERIFY(touchKey(QStringLiteral("key_a")));
        QQuickItem *kb = item(QStringLiteral("screenKeyboard"));
        QQuickItem *a = item(QStringLiteral("key_a"));
        QQuickItem *s = item(QStringLiteral("key_s"));
        QQuickItem *z = item(QStringLiteral("key_z"));
        QVERIFY(kb && a && s && z);
        const QList<QPoint> keyboardPoints {kb->mapToScene(QPointF(2, kb->height() / 2)).toPoint(),
                                            kb->mapToScene(QPointF(kb->width() - 2, 2)).toPoint(),
                                            kb->mapToScene(QPointF(kb->width() / 2, kb->height() - 2)).toPoint(),
                                            between(a, s),
                                            a->mapToScene(QPointF(a->width() / 2, a->height() + 3)).toPoint()};
        VorlaFixture::BackendFixture::clearHomePageCalls();
        for (const QPoint point : keyboardPoints) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point);
            TestSupport::settle(60);
            QVERIFY2(shown("screenKeyboard"),
                     qPrintable(QStringLiteral("closed at %1,%2").arg(point.x()).arg(point.y())));
            QVERIFY(shown("keyLock"));
            QVERIFY(!shown("numberPad"));
            QCOMPARE(name->property("text").toString(), QStringLiteral("a"));
        }
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList());
        QVERIFY(touchKey(QStringLiteral("key_b")));
        QCOMPARE(name->property("text").toString(), QStringLiteral("ab"));
        QVERIFY(touchKey(QStringLiteral("key_close")));
        QTRY_VERIFY(!shown("screenKeyboard"));
        name->setProperty("text", QString());
        map().insert(QStringLiteral("lockScreen.visible"), false);
        map().insert(QStringLiteral("disableDisplay.visible"), false);
    }

    // The keyboard types capitals (shift for one letter, a second touch locks it, a
    // third releases it) and the symbols of addresses, paths and passwords; in a
    // password field the text shows as dots.
    void keyboardTypesCapitalsAndSymbols()
    {
        evaluate(QStringLiteral("homeScreen.showScreenLockLogonScreen()"));
        QTRY_VERIFY(shown("keyLock"));
        QQuickItem *name = item(QStringLiteral("lockUserName"));
        name->setProperty("text", QString());
        QVERIFY(touch(name));
        QTRY_VERIFY(shown("screenKeyboard"));
        TestSupport::settle(50);
        const QStringList keys {"key_shift", "key_a", "key_b",       "key_shift",   "key_shift", "key_c", "key_d",
                                "key_shift", "key_e", "key_symbols", "key_/",       "key_@",     "key_:", "key_1",
                                "key_(",     "key_)", "key_#",       "key_symbols", "key_f"};
        for (const QString &key : keys) {
            QVERIFY2(touchKey(key), qPrintable(key));
            QVERIFY2(shown("screenKeyboard"), qPrintable(QStringLiteral("the keyboard closed after ") + key));
        }
        QCOMPARE(name->property("text").toString(), QStringLiteral("AbCDe/@:1()#f"));
        // Every symbol of the layer types itself.
        QVERIFY(touchKey(QStringLiteral("key_symbols")));
        QString all;
        for (const char *row : {"/@:.-_!?#$", "%&*+=()"}) {
            for (const char *c = row; *c; ++c) {
                QVERIFY2(touchKey(QStringLiteral("key_") + QLatin1Char(*c)), c);
                all += QLatin1Char(*c);
            }
        }
        QCOMPARE(name->property("text").toString(), QStringLiteral("AbCDe/@:1()#f") + all);
        QVERIFY(touchKey(QStringLiteral("key_symbols")));

        QQuickItem *password = item(QStringLiteral("lockPassword"));
        QVERIFY(password);
        password->setProperty("text", QString());
        QVERIFY(touch(password));
        TestSupport::settle(50);
        QVERIFY(shown("screenKeyboard"));
        for (const char *key : {"key_shift", "key_a", "key_b", "key_symbols", "key_/", "key_1", "key_:", "key_@"})
            QVERIFY2(touchKey(QLatin1String(key)), key);
        QCOMPARE(password->property("text").toString(), QStringLiteral("Ab/1:@"));
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QVERIFY(password->property("displayText").toString() != QStringLiteral("Ab/1:@"));
        QVERIFY(touchKey(QStringLiteral("key_symbols")));
        QVERIFY(touchKey(QStringLiteral("key_close")));
        QTRY_VERIFY(!shown("screenKeyboard"));
        name->setProperty("text", QString());
        password->setProperty("text", QString());
        map().insert(QStringLiteral("lockScreen.visible"), false);
        map().insert(QStringLiteral("disableDisplay.visible"), false);
    }

    // A touch on the open programs panel, where the thickness field lies beneath it,
    // opens nothing; the home function closes the panel.
    void programsPanelTakesItsTouches()
    {
        map().insert(QStringLiteral("optionenProgramm.Visible"), true);
        QQuickItem *panel = item(QStringLiteral("programsPanel"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QQuickItem *thickness = field(thicknessField());
        QVERIFY(thickness);
        // A point of the field under the panel where none of the panel's keys or rows lies.
        QPoint between;
        for (int y = 2; y < thickness->height() && between.isNull(); y += 4)
            for (int x = 2; x < thickness->width() && between.isNull(); x += 4) {
                const QPointF scene = thickness->mapToScene(QPointF(x, y));
                if (!panel->contains(panel->mapFromScene(scene)))
                    continue;
                bool onKey = false;
                for (QQuickItem *child : panel->childItems())
                    if (child->objectName() != QLatin1String("programsPanelBlocker") && takesTouch(child, scene))
                        onKey = true;
                if (!onKey)
                    between = scene.toPoint();
            }
        QVERIFY2(!between.isNull(), "the panel covers no free part of the field");
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, between);
        TestSupport::settle(100);
        QVERIFY(!shown("numberPad"));
        QVERIFY(!shown("screenKeyboard"));
        QCOMPARE(
            VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showNumericKeyPadWithLimits")).size(),
            0);

        evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(map().value(QStringLiteral("optionenProgramm.Visible")).toBool(), false);
    }

    // A question, a file dialog, the log-on or the info dialog lies over the page: a
    // touch on any part of it that holds none of its own keys reaches nothing beneath.
    void dialogsTakeTheirTouches_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("message box") << "showMessageDialogBoxScreen()"
                                     << "messageBox";
        QTest::newRow("delete question") << "showAskDeleteProgramScreen()"
                                         << "askDeleteProgram";
        QTest::newRow("info dialog") << "showInfoScreen()"
                                     << "infoDialog";
        QTest::newRow("save question") << "showsaveProgramScreen()"
                                       << "askSaveProgramScreen";
        QTest::newRow("log-on") << "showLogonScreen()"
                                << "logOnDialog";
        QTest::newRow("test-run open") << "showOpenTestRunScreen()"
                                       << "openTestRun";
        QTest::newRow("test-run save") << "showSaveTestRunScreen()"
                                       << "saveTestRun";
    }
    void dialogsTakeTheirTouches()
    {
        QFETCH(QString, show);
        QFETCH(QString, dialog);
        evaluate(QStringLiteral("homeScreen.") + show);
        QQuickItem *box = nullptr;
        QTRY_VERIFY((box = item(dialog)) && box->isVisible());
        TestSupport::settle(100);
        QStringList beneath;
        QPoint background;
        for (int y = 3; y < int(box->height()); y += 12) {
            for (int x = 3; x < int(box->width()); x += 12) {
                const QPointF scene = box->mapToScene(QPointF(x, y));
                QQuickItem *target = TestSupport::touchTarget(window()->contentItem(), scene);
                bool inside = !target;
                for (QQuickItem *up = target; up && !inside; up = up->parentItem())
                    inside = up == box;
                if (!inside)
                    beneath << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(TestSupport::itemPath(target));
                // The dialog's own background: an item of it as large as the dialog.
                const bool onBlocker =
                    target && target != box && target->width() >= box->width() && target->height() >= box->height();
                if (background.isNull() && (!inside || onBlocker))
                    background = scene.toPoint();
            }
        }
        QVERIFY2(beneath.isEmpty(),
                 qPrintable(QString::number(beneath.size()) + QStringLiteral(" points, first ")
                            + beneath.mid(0, 3).join(QStringLiteral("; "))));
        // A real touch on the background leaves the dialog open and presses nothing.
        QVERIFY(!background.isNull());
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, background);
        TestSupport::settle(100);
        QVERIFY(box->isVisible());
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList());
        evaluate(QStringLiteral("homeScreen.hideAllScreens()"));
        box->setVisible(false);
    }

    // The message box's keys are large enough for a finger and far enough apart that
    // a touch meant for one does not hit its neighbour ("PLC will be switched off",
    // OK and Cancel).
    void messageBoxKeysFitAFinger()
    {
        QSignalSpy closed(m_home->getMessageBoxDialogBackend(), &HMI::CMessageBoxDialog::dialogClosed);
        HMI::CMessageBoxDialog::Show(QStringLiteral("PLC will be switched off"), QStringLiteral("caption"),
                                     HMI::YesNoCancel, false);
        QTRY_VERIFY(shown("messageBox"));
        TestSupport::settle(100);
        QList<QRectF> keys;
        for (const char *name : {"messageBox_cmd1", "messageBox_cmd2", "messageBox_cmd3", "messageBoxClose"}) {
            QQuickItem *key = item(QLatin1String(name));
            QVERIFY2(key && key->isVisible(), name);
            QVERIFY2(key->width() >= 48 && key->height() >= 48, name);
            if (QLatin1String(name) != QLatin1String("messageBoxClose")) {
                QVERIFY2(key->width() >= 120, name);
                keys << key->mapRectToScene(QRectF(0, 0, key->width(), key->height()));
            }
        }
        for (int i = 1; i < keys.size(); ++i)
            QVERIFY2(keys.at(i).left() - keys.at(i - 1).right() >= 40, qPrintable(QString::number(i)));
        QVERIFY(touchKey(QStringLiteral("messageBox_cmd2")));
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.last().at(0).toInt(), 3);
    }

    // The message box's keys follow the installed translators: the English file
    // installed while a box is open (as a language change or a review picture does)
    // gives the keys their English texts, and removing it the texts before.
    void messageBoxKeysFollowTheLanguage()
    {
        HMI::CMessageBoxDialog::Show(QStringLiteral("question"), QStringLiteral("caption"), HMI::OKCancel, false);
        QTRY_VERIFY(shown("messageBox"));
        const QString before =
            HMI::CMessageBoxDialog::controlPropertyData()->value(QStringLiteral("cmd1.Text")).toString();
        QCOMPARE(before, QStringLiteral("cmdOK"));
        QTranslator english;
        QVERIFY(english.load(qEnvironmentVariable("PANEL_ENGLISH_QM")));
        const QString ok = english.translate("HMI::CMessageBoxDialog", "cmdOK");
        QVERIFY(!ok.isEmpty() && ok != before);
        QVERIFY(QCoreApplication::installTranslator(&english));
        TestSupport::settle(50);
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value(QStringLiteral("cmd1.Text")).toString(), ok);
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value(QStringLiteral("cmd2.Text")).toString(),
                 english.translate("HMI::CMessageBoxDialog", "cmdCancel"));
        QVERIFY(QCoreApplication::removeTranslator(&english));
        TestSupport::settle(50);
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value(QStringLiteral("cmd1.Text")).toString(),
                 QStringLiteral("cmdOK"));
        item(QStringLiteral("messageBox"))->setVisible(false);
    }

    // The texts the backends made when they were built follow a change of language:
    // the version table's names and program in the info dialog, and the status line of
    // the password requirements page, also after a save has reported there.
    void textsMadeAtTheStartFollowTheLanguage()
    {
        const auto text = [](const char *context, const char *source) {
            return QCoreApplication::translate(context, source);
        };
        QVERIFY(touchKey(QStringLiteral("softKeyInfo")));
        QTRY_VERIFY(shown("infoDialog"));
        QTRY_VERIFY(infoRowNames().contains(text("VersionInfoModel", "MachineType")));
        QCOMPARE(infoRowContent(text("VersionInfoModel", "ProgrammInfo")), text("CHomeScreen", "tpgStandard"));
        QVERIFY(touchKey(QStringLiteral("infoClose")));
        QTRY_VERIFY(!shown("infoDialog"));

        ItalianTexts italian;
        QVERIFY(QCoreApplication::installTranslator(&italian));
        m_fixture.backend()->changeLanguage(QStringLiteral("it_IT"));
        QVERIFY(touchKey(QStringLiteral("softKeyInfo")));
        QTRY_VERIFY(shown("infoDialog"));
        QTRY_VERIFY2(infoRowNames().contains(QStringLiteral("Tipo di macchina")), qPrintable(infoRowNames().join(',')));
        QVERIFY(infoRowNames().contains(QStringLiteral("Programma")));
        QCOMPARE(infoRowContent(QStringLiteral("Programma")), QStringLiteral("Programma standard"));
        QVERIFY2(infoRowNames().contains(QStringLiteral("Regolatore d'asse 1 Software")),
                 qPrintable(infoRowNames().join(',')));
        QVERIFY(touchKey(QStringLiteral("infoClose")));
        QTRY_VERIFY(!shown("infoDialog"));

        // The page through the menu, for a Technician.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QVERIFY(touchMenuKey());
        QTRY_VERIFY(shown("mainMenu"));
        QVERIFY(touchKey(QStringLiteral("mainMenu_users")));
        QTRY_VERIFY(shown("serviceUserPage"));
        QVERIFY(touchKey(QStringLiteral("menuPasswordRequirements")));
        QTRY_VERIFY(shown("multiUserPermissionsPage"));
        QQuickItem *status = item(QStringLiteral("m_lbStatusText"));
        QVERIFY(status && status->isVisible());
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Stato"));
        QVERIFY(touchKey(QStringLiteral("softKeySave")));
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Salvato"));

        // Back to the language before: the report stays, in that language.
        QVERIFY(QCoreApplication::removeTranslator(&italian));
        m_fixture.backend()->changeLanguage(QStringLiteral("en_GB"));
        QTRY_COMPARE(status->property("text").toString(), text("CMultiUserPermissions", "Speichern"));
        QVERIFY(touchKey(QStringLiteral("multiUserPermissionsHome")));
        QTRY_VERIFY(!shown("multiUserPermissionsPage"));
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
        QVERIFY(touchKey(QStringLiteral("softKeyInfo")));
        QTRY_VERIFY(infoRowNames().contains(text("VersionInfoModel", "MachineType")));
        QVERIFY(touchKey(QStringLiteral("infoClose")));
        QTRY_VERIFY(!shown("infoDialog"));
    }

    // A double tap on a main-menu entry opens its page once, and its second tap
    // reaches nothing on that page (nor the home page); a later touch at the same
    // spot reaches the page.
    void doubleTapOnAMenuEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("options") << "options"
                                 << "optionsScreen";
        QTest::newRow("protocol") << "protocol"
                                  << "protocolScreen";
        QTest::newRow("maintenance") << "maintenance"
                                     << "maintenanceScreen";
        QTest::newRow("alarms") << "alarms"
                                << "alarmPage";
    }
    void doubleTapOnAMenuEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        evaluate(QStringLiteral("homeScreen.showMainMenu()"));
        QTRY_VERIFY(shown(QStringLiteral("mainMenu")));
        TestSupport::settle(100);
        QQuickItem *key = item(QStringLiteral("mainMenu_") + entry);
        QVERIFY(key && key->isVisible());
        QQuickItem *menu = item(QStringLiteral("mainMenu"));
        const QPoint spot = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();

        PressProbe probe;
        qApp->installEventFilter(&probe);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, spot);
        TestSupport::settle(100);
        qApp->removeEventFilter(&probe);
        QTRY_VERIFY(shown(page));
        QVERIFY(!shown(QStringLiteral("numberPad")) && !shown(QStringLiteral("screenKeyboard")));
        QStringList outside;
        for (const QPointer<QQuickItem> &reached : qAsConst(probe.reached)) {
            bool inMenu = false;
            for (QQuickItem *up = reached.data(); up && !inMenu; up = up->parentItem())
                inMenu = up == menu;
            if (!inMenu)
                outside << TestSupport::itemPath(reached.data());
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        QVERIFY(!probe.reached.isEmpty());

        // The operator's next touch there is the page's.
        probe.reached.clear();
        qApp->installEventFilter(&probe);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, spot);
        TestSupport::settle(100);
        qApp->removeEventFilter(&probe);
        QVERIFY(!probe.reached.isEmpty());
        evaluate(QStringLiteral("homeScreen.hideAllScreens()"));
        closeInputs();
    }
    // Setup mode shows on the home page while the PLC holds it: the setup soft key is
    // lit and a banner over the machine panel says what a station touch does now.
    void setupModeIsShown()
    {
        const QString flag = plc(QStringLiteral("V_Maschine.Prog.bSetup"));
        QVERIFY(sim().setValue(flag, false));
        QQuickItem *key = item(QStringLiteral("softKeySetup"));
        QVERIFY(key);
        QTRY_VERIFY(!shown(QStringLiteral("setupModeBanner")));
        const QColor normal = key->property("color").value<QColor>();
        QVERIFY(touchKey(QStringLiteral("softKeySetup")));
        QTRY_VERIFY(sim().value(flag).toBool());
        QTRY_VERIFY(shown(QStringLiteral("setupModeBanner")));
        QVERIFY(key->property("color").value<QColor>() != normal);
        QCOMPARE(item(QStringLiteral("setupModeText"))->property("text").toString(),
                 QStringLiteral("Setup mode: touch a station to set it up"));
        QVERIFY(touchKey(QStringLiteral("softKeySetup")));
        QTRY_VERIFY(!sim().value(flag).toBool());
        QTRY_VERIFY(!shown(QStringLiteral("setupModeBanner")));
        QCOMPARE(key->property("color").value<QColor>(), normal);
    }
    // A double tap on a key that stays shown reaches it with both presses (a digit of
    // the number pad).
    void doubleTapOnAPadKey()
    {
        QQuickItem *thickness = field(thicknessField());
        QVERIFY(thickness);
        QVERIFY(touch(thickness));
        QTRY_VERIFY(shown("numberPad"));
        TestSupport::settle(50);
        QQuickItem *one = item(QStringLiteral("numberPadKey_1"));
        QVERIFY(one && one->isVisible());
        PressProbe probe;
        qApp->installEventFilter(&probe);
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier,
                           one->mapToScene(QPointF(one->width() / 2, one->height() / 2)).toPoint());
        qApp->removeEventFilter(&probe);
        int onKey = 0;
        for (const QPointer<QQuickItem> &reached : qAsConst(probe.reached))
            for (QQuickItem *up = reached.data(); up; up = up->parentItem())
                if (up == one) {
                    ++onKey;
                    break;
                }
        QCOMPARE(onKey, 2);
        closeInputs();
    }

    // Every page and dialog of the home page: each editable text field it shows,
    // touched at its centre, opens the number pad or the screen keyboard.
    void everyFieldOpensPadOrKeyboard()
    {
        const QStringList pages {QStringLiteral("showHomeScreen()"),
                                 QStringLiteral("showLogonScreen()"),
                                 QStringLiteral("showScreenLockLogonScreen()"),
                                 QStringLiteral("showsaveProgramScreen()"),
                                 QStringLiteral("showOpenDirectoryScreen()"),
                                 QStringLiteral("showSaveTestRunScreen()"),
                                 QStringLiteral("showOpenTestRunScreen()"),
                                 QStringLiteral("showServiceMaintainenceScreen()"),
                                 QStringLiteral("showAlarmScreen()"),
                                 QStringLiteral("showUsbTelegramMonitoringScreen()"),
                                 QStringLiteral("showNetworkOptionsScreen()"),
                                 QStringLiteral("showBluetoothOptionsScreen()"),
                                 QStringLiteral("showFileTransferScreen()"),
                                 QStringLiteral("showServiceParamScreen()"),
                                 QStringLiteral("showHelpViewerScreen()"),
                                 QStringLiteral("showInfoScreen()"),
                                 QStringLiteral("showProgramInfoScreen()"),
                                 QStringLiteral("showMachineConfigScreen()"),
                                 QStringLiteral("showOptionsScreen()"),
                                 QStringLiteral("showProtocolScreen()"),
                                 QStringLiteral("showMaintenanceScreen()"),
                                 QStringLiteral("showInputOutputScreen()"),
                                 QStringLiteral("showPlcVariableEditorScreen()"),
                                 QStringLiteral("showCalibrationScreen()"),
                                 QStringLiteral("showServoMotorsScreen()"),
                                 QStringLiteral("showSignalChartScreen()"),
                                 QStringLiteral("showSetupWorkPieceScreen()"),
                                 QStringLiteral("showSetupGlueAggregatsScreen()"),
                                 QStringLiteral("showMainMenu()"),
                                 QStringLiteral("showServiceUserScreen()")};
        QStringList failures;
        QStringList pressed;
        // The network and file-transfer pages open for a Technician only.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        for (const QString &page : pages) {
            evaluate(QStringLiteral("homeScreen.hideAllScreens()"));
            map().insert(QStringLiteral("lockScreen.visible"), false);
            map().insert(QStringLiteral("disableDisplay.visible"), false);
            // Message boxes a page or a touch may have left.
            for (const char *name : {"messageBox", "errorMessageBox", "plainMessageBox"})
                if (QQuickItem *box = item(QLatin1String(name)))
                    box->setVisible(false);
            closeInputs();
            evaluate(QStringLiteral("homeScreen.") + page);
            TestSupport::settle(200);
            const QList<QQuickItem *> inputs = TestSupport::editableTextInputs(
                window()->contentItem(), {QStringLiteral("numberPad"), QStringLiteral("screenKeyboard")});
            for (QQuickItem *input : qAsConst(inputs)) {
                closeInputs();
                if (!input->isVisible() || !TestSupport::reachableAtCentre(input))
                    continue;
                TestSupport::clickCentre(input);
                TestSupport::settle(50);
                pressed << page + QLatin1Char(' ') + TestSupport::itemPath(input);
                if (!shown("numberPad") && !shown("screenKeyboard"))
                    failures << page + QLatin1Char(' ') + TestSupport::itemPath(input);
            }
        }
        closeInputs();
        evaluate(QStringLiteral("homeScreen.hideAllScreens()"));
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
        map().insert(QStringLiteral("lockScreen.visible"), false);
        map().insert(QStringLiteral("disableDisplay.visible"), false);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // The fields the operator types on: none left out because the table found none.
        const QString all = pressed.join('\n');
        for (const char *name :
             {"logOnUserName", "logOnPassword", "lockPassword", "varIn_Bezeichnung", "m_varinProgName",
              "m_varinBezeichnung", "field_IpAddressToPingTo", "transferSettings/password", "m_VarinValue",
              "m_VarinDescription", "helpSearchText", "m_mvMaschinenNr"})
            QVERIFY2(all.contains(QLatin1String(name)), name);
    }

    // The simulation panel, made when simulation mode first shows it, stands at the
    // page's right edge and works by touch: its emergency-stop key toggles its bit of the
    // PLC's command word, and its handle, dragged to the right, slides it out to the
    // edge, where the handle stays to drag it back in.
    void simulationPanelByTouch()
    {
        const QString word = plc(QStringLiteral("V_Simulation.dwCMD_VonVisu"));
        const quint32 notausBit = Config::Constants::uiMaskbSIM_NotHaltVorwahl;
        QVERIFY(sim().setValue(word, 0));
        map().insert(QStringLiteral("simulationActive"), true);
        QTRY_VERIFY(shown("internalSimulationDrawer"));
        QCOMPARE(shownPartOfFile("SimulationDrawerHolder"), QString());
        QQuickItem *drawer = item(QStringLiteral("internalSimulationDrawer"));
        TestSupport::settle(100);
        const qreal edge = window()->contentItem()->width();
        const auto left = [drawer] { return drawer->mapToScene(QPointF(0, 0)).x(); };
        QCOMPARE(left() + drawer->width(), edge);
        // The page left of the panel stays free.
        QVERIFY2(left() > edge / 2, qPrintable(QString::number(left())));

        QQuickItem *notaus = TestSupport::findItem(drawer, QStringLiteral("notausButton"));
        QVERIFY(notaus);
        QVERIFY2(TestSupport::reachableAtCentre(notaus), qPrintable(TestSupport::itemPath(notaus)));
        const QPoint key = notaus->mapToScene(QPointF(notaus->width() / 2, notaus->height() / 2)).toPoint();
        for (const quint32 expected : {notausBit, 0u}) {
            QTest::mousePress(window(), Qt::LeftButton, {}, key);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, key);
            QTRY_COMPARE(quint32(sim().value(word).toULongLong()) & notausBit, expected);
        }

        QQuickItem *handle = TestSupport::findItem(drawer, QStringLiteral("drawerHandle"));
        QVERIFY(handle);
        const auto drag = [this, handle](int dx) {
            QPoint at = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
            QTest::mousePress(window(), Qt::LeftButton, {}, at);
            for (int step = 0; step < 10; ++step) {
                at.rx() += dx / 10;
                QTest::mouseMove(window(), at, 10);
            }
            QTest::mouseRelease(window(), Qt::LeftButton, {}, at, 10);
            TestSupport::settle(100);
        };
        drag(int(drawer->width()));
        QTRY_COMPARE(left(), edge - handle->width());
        QVERIFY2(TestSupport::reachableAtCentre(handle), qPrintable(TestSupport::itemPath(handle)));
        drag(-int(drawer->width()));
        QTRY_COMPARE(left() + drawer->width(), edge);
        map().insert(QStringLiteral("simulationActive"), false);
        QTRY_VERIFY(!shown("internalSimulationDrawer"));
    }

    // The simulation panel's Start, Stop and Reset are held while pressed: a press
    // that is cancelled (the touch taken away) releases them as a release does.
    void momentaryKeysReleaseOnCancel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("start") << "startButton" << quint32(Config::Constants::uiMaskbSIM_GruenerTasterVorwahl);
        QTest::newRow("stop") << "stopButton" << quint32(Config::Constants::uiMaskbSIM_RoterTasterVorwahl);
        QTest::newRow("reset") << "resetButton" << quint32(Config::Constants::uiMaskbSIM_BlauerTasterVorwahl);
    }
    void momentaryKeysReleaseOnCancel()
    {
        QFETCH(QString, key);
        QFETCH(quint32, mask);
        const QString word = plc(QStringLiteral("V_Simulation.dwCMD_VonVisu"));
        QVERIFY(sim().setValue(word, 0));
        map().insert(QStringLiteral("simulationActive"), true);
        QTRY_VERIFY(shown("internalSimulationDrawer"));
        QQuickItem *button = TestSupport::findItem(item(QStringLiteral("internalSimulationDrawer")), key);
        QVERIFY(button);
        TestSupport::settle(100);
        QVERIFY2(TestSupport::reachableAtCentre(button), qPrintable(TestSupport::itemPath(button)));
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        static QTouchDevice *device = QTest::createTouchDevice();
        QTest::touchEvent(window(), device).press(0, at, window());
        QTRY_COMPARE(quint32(sim().value(word).toULongLong()) & mask, mask);
        // The touch is cancelled instead of released.
        QTouchEvent cancel(QEvent::TouchCancel, device);
        QCoreApplication::sendEvent(window(), &cancel);
        QTRY_COMPARE(quint32(sim().value(word).toULongLong()) & mask, 0u);
        map().insert(QStringLiteral("simulationActive"), false);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestHomeTouch)
#include "tst_hometouch.moc"
