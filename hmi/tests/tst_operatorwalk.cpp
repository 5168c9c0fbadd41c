#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/textcoverage.h"
#include "testing/support/virtualdisplay.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlProperty>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

// A new operator's walk through Vorla under a private X server, against the PLC
// simulator and the desk user database: from the home page to every page of the main
// menu and the three pages behind the options page, only by presses through the
// window, logging on through the screen keyboard where an entry asks for it, and back
// home through each page's own key. One screenshot per page.
namespace {

const char kCloseRunArgument[] = "--close-application-run";

// The desk tool's database and password file for a run.
struct DeskUsers
{
    QString folder;
    QString passwordFile;
    QMap<QString, QString> passwords;

    QString make(const QString &root)
    {
        folder = root + "/opt/vorla";
        passwordFile = root + "/desk-users.txt";
        QDir().mkpath(folder);
        QProcess tool;
        tool.start(DESKUSERS_PATH,
                   {"--database", folder + "/" + CUserManagement::m_strDatabaseFilePath, "--passwords", passwordFile});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            return QStringLiteral("the desk tool failed: ") + QString::fromUtf8(tool.readAllStandardError());
        return read();
    }
    QString read()
    {
        QFile file(passwordFile);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("no password file");
        const QRegularExpression line("^(\\S+)\\s+(\\S+) \\(", QRegularExpression::MultilineOption);
        auto it = line.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            const auto match = it.next();
            passwords.insert(match.captured(1), match.captured(2));
        }
        return passwords.contains("technician") ? QString() : QStringLiteral("no technician in the password file");
    }
};

QQuickWindow *mainWindow()
{
    return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
}

// Home, the main menu, the options page, log-on as advanced user, "Close Application",
// OK. Runs inside the program's event loop, which the close ends.
bool closeApplication(OperatorWalk &walk, const DeskUsers &users)
{
    QQuickItem *home = walk.item("homeRoot");
    if (!walk.waitShown("homeMenuBar") || !walk.pressMenuKeyOfHomePage() || !walk.waitShown("mainMenu"))
        return false;
    if (!walk.press("mainMenuLogOn") || !walk.logOn("advanced", users.passwords.value("advanced")))
        return false;
    if (!walk.press("mainMenu_options") || !walk.waitShown("optionsScreen", home))
        return false;
    if (!walk.press("m_ibExit") || !walk.waitShown("messageBox"))
        return false;
    return walk.press("messageBox_cmd1");
}

} // namespace

class TestOperatorWalk : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    DeskUsers m_users;
    QImage m_homePicture;
    QString m_shotFolder;
    QStringList m_pagesSeen;
    QStringList m_keysShown;

    QQuickItem *homeRoot() { return OperatorWalk(mainWindow()).item("homeRoot"); }

    // Every English text of the program.
    QSet<QString> m_englishTexts;
    // Texts that the pages show as they are, in no language of their own: names,
    // units and terms of the trade.
    const QSet<QString> m_untranslated {
        QStringLiteral("TCP/IP"), QStringLiteral("IPv4"), QStringLiteral("Werkstück Einführung"),
        QStringLiteral("SFTP"),   QStringLiteral("USB"),  QStringLiteral("RAM"),
        QStringLiteral("PLC")};
    // The shown texts of the page that look like a translation key: one word in camel
    // case ("TotalSize", "cmdOK") or a word with a trailing ":" ("TotalSize:"), with
    // no English text of that wording.
    QStringList keyShapedTexts(QQuickItem *page) const
    {
        static const QRegularExpression camel(QStringLiteral("[a-z][A-Z]"));
        QStringList found;
        const QStringList texts = TestSupport::visibleTexts(page);
        for (const QString &shown : texts) {
            const QString text = shown.trimmed();
            if (text.isEmpty() || text.contains(QLatin1Char(' ')) || m_untranslated.contains(text))
                continue;
            // The names of PLC variables, as the variable lists show them, are data.
            if (text.startsWith(QLatin1String("Application.")) || text.startsWith(QLatin1String("Ch1.")))
                continue;
            const bool colon = text.endsWith(QLatin1Char(':'));
            const QString word = colon ? text.chopped(1) : text;
            if (!colon && !word.contains(camel))
                continue;
            if (m_englishTexts.contains(text) || m_englishTexts.contains(word))
                continue;
            found << text;
        }
        found.removeDuplicates();
        return found;
    }

    // Whether a shown, enabled item below `from` takes a touch at the window point.
    static bool takesTouch(QQuickItem *from, const QPointF &scenePoint)
    {
        if (!from || !from->isVisible() || !from->isEnabled() || from->opacity() <= 0)
            return false;
        if (from->acceptedMouseButtons() != Qt::NoButton && from->contains(from->mapFromScene(scenePoint)))
            return true;
        const auto children = from->childItems();
        for (QQuickItem *child : children)
            if (takesTouch(child, scenePoint))
                return true;
        return false;
    }
    // Whether a control of the home page itself (not one of the pages it hosts) takes
    // a touch at the point.
    bool homeControlAt(const QPointF &scenePoint)
    {
        OperatorWalk walk(mainWindow());
        for (const char *part : {"machinePanel", "softKeys", "homeMenuBar", "side1", "homeHeader"})
            if (takesTouch(walk.item(QLatin1String(part), homeRoot()), scenePoint))
                return true;
        return false;
    }
    // The page lies over the home page and takes every touch on it: a spot of the page
    // where none of its own controls lies (above a control of the home page where
    // there is one) reaches the page or its frame, and a touch there opens no number
    // pad or keyboard and writes nothing to the PLC.
    bool touchOnEmptySpot(OperatorWalk &walk, QQuickItem *page, const QString &name)
    {
        QTest::qWait(100);
        const QRectF window(QPointF(0, 0), QSizeF(walk.window()->size()));
        const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height())) & window;
        QPoint spot;
        bool overHome = false;
        for (qreal y = area.top() + 4; y < area.bottom() - 4 && !overHome; y += 9)
            for (qreal x = area.left() + 4; x < area.right() - 4 && !overHome; x += 9) {
                const QPointF at(x, y);
                if (takesTouch(page, at))
                    continue;
                const bool beneath = homeControlAt(at);
                if (spot.isNull() || beneath) {
                    spot = at.toPoint();
                    overHome = beneath;
                }
            }
        // A page that takes every touch itself has no empty spot: its centre is its own.
        const QPoint probe = spot.isNull() ? area.center().toPoint() : spot;
        QQuickItem *frame = page->parentItem();
        QQuickItem *target = TestSupport::touchTarget(walk.window()->contentItem(), probe);
        bool onPage = false;
        for (QQuickItem *up = target; up && !onPage; up = up->parentItem())
            onPage = up == page || (up == frame && frame->objectName().endsWith(QLatin1String("Loader")));
        if (!onPage)
            return walk.fail(QStringLiteral("%1: a touch at %2,%3 reaches %4, not the page")
                                 .arg(name)
                                 .arg(probe.x())
                                 .arg(probe.y())
                                 .arg(TestSupport::itemPath(target)));
        if (spot.isNull())
            return true;
        const int writesBefore = m_fixture.simulator().writes().size();
        QTest::mousePress(walk.window(), Qt::LeftButton, Qt::NoModifier, spot);
        QTest::qWait(20);
        QTest::mouseRelease(walk.window(), Qt::LeftButton, Qt::NoModifier, spot);
        QTest::qWait(400);
        for (const char *input : {"numberPad", "screenKeyboard"})
            if (OperatorWalk::shown(walk.item(QLatin1String(input))))
                return walk.fail(QStringLiteral("%1: a touch on an empty spot at %2,%3 opened the %4")
                                     .arg(name)
                                     .arg(spot.x())
                                     .arg(spot.y())
                                     .arg(QLatin1String(input)));
        QStringList written;
        const auto writes = m_fixture.simulator().writes();
        for (int i = writesBefore; i < writes.size(); ++i)
            written << writes.at(i).name;
        if (!written.isEmpty())
            return walk.fail(QStringLiteral("%1: a touch on an empty spot at %2,%3 wrote %4")
                                 .arg(name)
                                 .arg(spot.x())
                                 .arg(spot.y())
                                 .arg(written.join(", ")));
        if (!OperatorWalk::shown(page))
            return walk.fail(name + ": a touch on an empty spot closed the page");
        return true;
    }

    // The picture of the page: saved under its name, never the home page's, and
    // without a text that looks like a translation key.
    bool takePicture(OperatorWalk &walk, const QString &name, QQuickItem *page)
    {
        QTest::qWait(300);
        const QImage picture = walk.picture();
        if (picture.isNull())
            return walk.fail("no picture of " + name);
        if (!picture.save(m_shotFolder + "/" + name + ".png"))
            return walk.fail("cannot save the picture of " + name);
        if (picture == m_homePicture)
            return walk.fail(name + " looks like the home page");
        // Keys shown are gathered over the whole walk, to be named together at its end.
        if (page) {
            const QStringList keys = keyShapedTexts(page);
            if (!keys.isEmpty())
                m_keysShown << name + ": " + keys.join(", ");
        }
        m_pagesSeen << name;
        return true;
    }
    bool backHome(OperatorWalk &walk, QQuickItem *page, const QString &ownKey)
    {
        if (!walk.dismissMessages())
            return false;
        if (ownKey.isEmpty() ? !walk.pressHomeKey(page) : !walk.press(ownKey, page))
            return false;
        if (!OperatorWalk::waitFor([&] { return !OperatorWalk::shown(page); }))
            return walk.fail(page->objectName() + " stays after its way home");
        return walk.waitShown("homeMenuBar");
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        m_shotFolder = qEnvironmentVariableIsEmpty("PANEL_SCREENSHOT_DIR")
            ? TestSupport::sandboxPath("/screenshots")
            : qEnvironmentVariable("PANEL_SCREENSHOT_DIR");
        QVERIFY(QDir().mkpath(m_shotFolder));
        TestSupport::TranslationFile english;
        QVERIFY2(english.read(QStringLiteral(VORLA_ENGLISH_TS)).isEmpty(), VORLA_ENGLISH_TS);
        for (const auto &context : qAsConst(english.contexts))
            for (const QString &translation : context)
                if (!translation.isEmpty())
                    m_englishTexts.insert(translation);
        const QString made = m_users.make(TestSupport::sandboxRoot());
        QVERIFY2(made.isEmpty(), qPrintable(made));
        CUserManagement::setDatabaseFolder(m_users.folder);
        // An automatic machine (option word bit 0): it has the adjusting axes.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 1}}));
        // The program's own setting: no record of the home page's calls.
        m_fixture.setHomeCallRecording(false);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        QVERIFY(mainWindow());
        mainWindow()->show();
        mainWindow()->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // After start-up only the protocol page exists (it books the operating hours at
    // every change of operator); every other page is made when it is first shown.
    void pagesAreMadeOnFirstShow()
    {
        QQuickItem *home = homeRoot();
        QVERIFY(home);
        const QVariantList table = home->property("pageTable").toList();
        QVERIFY(table.size() >= 20);
        QStringList made;
        for (const QVariant &row : table) {
            const QString name = row.toMap().value("name").toString();
            QQuickItem *loader = OperatorWalk(mainWindow()).item(name, home);
            QVERIFY2(loader, qPrintable(name));
            if (loader->property("item").value<QObject *>())
                made << name;
        }
        QCOMPARE(made, QStringList());
    }

    // At the first frame the home page alone is made: no page, panel or dialog that the
    // frame does not show exists yet. The menu, and a page reached from it by presses,
    // are made when they are first shown, and work: the page goes home by its key.
    void onlyTheHomePageAtTheFirstFrame()
    {
        OperatorWalk walk(mainWindow());
        QVERIFY2(walk.waitShown("homeMenuBar"), qPrintable(walk.error()));
        for (const char *name : {"homeHeader", "machinePanel", "softKey2", "side1"})
            QVERIFY2(walk.shownItem(name), name);
        // Pages of the table, the dialogs, the panels and the modal layer's parts.
        for (const char *name : {"mainMenu",
                                 "optionsScreen",
                                 "serviceParamScreen",
                                 "alarmPage",
                                 "machineConfigScreen",
                                 "signalChartPage",
                                 "helpViewer",
                                 "logOnDialog",
                                 "openTestRun",
                                 "saveTestRun",
                                 "programInfoScreen",
                                 "homeBusyIndicator",
                                 "keyLockPanel",
                                 "internalSimulationDrawer",
                                 "key_q",
                                 "lockUserName",
                                 "protocolScreen",
                                 "messageBoxClose",
                                 "askAllDialogYes",
                                 "infoClose"})
            QVERIFY2(!walk.item(name), name);

        QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
        QQuickItem *menu = walk.shownItem("mainMenu");
        QVERIFY(!walk.item("optionsScreen"));
        QVERIFY2(walk.press("mainMenu_options", menu), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("optionsScreen"), qPrintable(walk.error()));
        QQuickItem *page = walk.shownItem("optionsScreen");
        QVERIFY(!OperatorWalk::shown(menu));
        QVERIFY2(backHome(walk, page, QString()), qPrintable(walk.error()));
        QVERIFY(walk.item("optionsScreen"));
    }

    // The recorder of the home page's calls stays empty in the program while a bound
    // PLC value changes 10 000 times.
    void recorderIsOff()
    {
        OperatorWalk walk(mainWindow());
        // A station frame of the setup pages follows its PLC value through the home
        // page's bit-range rule; the page is made when it is first shown.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showSetupWorkPieceScreen"));
        QQuickItem *frame = nullptr;
        std::function<void(QQuickItem *)> search = [&](QQuickItem *from) {
            for (QQuickItem *child : from->childItems()) {
                if (frame)
                    return;
                const QVariant shape = child->property("vwShapeItem");
                if (shape.isValid() && !shape.toString().isEmpty() && child->property("shapeItemValue").isValid())
                    frame = child;
                else
                    search(child);
            }
        };
        search(homeRoot());
        QVERIFY2(frame, "no frame bound to a PLC value");
        const QString tag = frame->property("vwShapeItem").toString();
        PlcDataMap *plc = AppService::getPlcData();
        for (int i = 1; i <= 10000; ++i) {
            plc->insert(tag, i % 7);
        }
        QTest::qWait(50);
        QCOMPARE(frame->property("shapeItemValue").toInt(), 10000 % 7);
        QCOMPARE(homeRoot()->property("calls").toList().size(), 0);
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "hideSetupScreens"));
    }

    // Nobody logged on: the options page, which anyone may open, leads to the network
    // and file-transfer pages through its menu bar; each asks for a log-on instead of
    // opening, and a cancelled log-on leaves it closed.
    void rightsHoldFromOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("file transfer") << "softKey1"
                                       << "fileTransferPage";
        QTest::newRow("network") << "softKey2"
                                 << "serviceNetworkOptionsPage";
    }
    void rightsHoldFromOptions()
    {
        QFETCH(QString, key);
        QFETCH(QString, pageName);
        OperatorWalk walk(mainWindow());
        QQuickItem *home = homeRoot();
        QVERIFY2(walk.waitShown("homeMenuBar"), qPrintable(walk.error()));
        QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
        QVERIFY2(walk.press("mainMenu_options"), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("optionsScreen", home), qPrintable(walk.error()));
        QQuickItem *options = walk.shownItem("optionsScreen", home);
        QVERIFY2(walk.press(key, walk.shownItem("menuBar", options)), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("logOnDialog"), qPrintable(walk.error()));
        QTest::qWait(200);
        QVERIFY(!OperatorWalk::shown(walk.item(pageName, home)));
        QVERIFY2(walk.press("logOnCancel", walk.shownItem("logOnDialog")), qPrintable(walk.error()));
        QVERIFY(OperatorWalk::waitFor([&] { return !OperatorWalk::shown(walk.item("logOnDialog")); }));
        QTest::qWait(200);
        QVERIFY(!OperatorWalk::shown(walk.item(pageName, home)));
        if (OperatorWalk::shown(walk.item("screenKeyboard")))
            QVERIFY2(walk.press("key_close"), qPrintable(walk.error()));
        if (OperatorWalk::shown(walk.item("optionsScreen", home)))
            QVERIFY2(walk.pressHomeKey(walk.shownItem("optionsScreen", home)), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("homeMenuBar"), qPrintable(walk.error()));
    }

    // Every page of the main menu, and the three behind the options page.
    void walk()
    {
        OperatorWalk walk(mainWindow());
        QQuickItem *home = homeRoot();
        QVERIFY2(walk.waitShown("homeMenuBar"), qPrintable(walk.error()));
        QTest::qWait(500);
        m_homePicture = walk.picture();
        QVERIFY(m_homePicture.save(m_shotFolder + "/home.png"));

        // The menu's table, as it shows it.
        QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
        QQuickItem *menu = walk.shownItem("mainMenu");
        QVERIFY2(takePicture(walk, "mainMenu", menu), qPrintable(walk.error()));
        QVERIFY2(touchOnEmptySpot(walk, menu, "mainMenu"), qPrintable(walk.error()));
        QVERIFY2(backHome(walk, menu, QString()), qPrintable(walk.error()));
        const QVariantList entries = menu->property("entries").toList();
        QVERIFY(entries.size() >= 16);

        // The pages with keys of their own instead of the menu bar.
        const QMap<QString, QString> ownKeys {{"helpViewer", "helpClose"},
                                              {"alarmPage", "exitKey"},
                                              {"serviceNetworkOptionsPage", "networkHome"},
                                              {"bluetoothOptionsPage", "bluetoothHome"},
                                              {"plcVariableEditorScreen", "closeButton"},
                                              {"signalChartPage", "homeButton"},
                                              {"fileTransferPage", "closeButton"},
                                              {"serviceUserPage", "serviceUserHome"}};
        bool loggedOn = false;
        QStringList notUsable;
        for (const QVariant &row : entries) {
            const QVariantMap entry = row.toMap();
            const QString name = entry.value("name").toString();
            const QString pageName = entry.value("page").toString();
            QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
            QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
            QQuickItem *key = walk.item("mainMenu_" + name, menu);
            QVERIFY2(key, qPrintable(name));
            if (!key->isVisible() || !key->isEnabled()) {
                // This machine has no such unit: the entry is hidden or disabled.
                notUsable << name;
                QVERIFY2(backHome(walk, menu, QString()), qPrintable(walk.error()));
                continue;
            }
            QVERIFY2(walk.press(key, name), qPrintable(walk.error()));
            if (entry.value("level").toInt() > 0 && !loggedOn) {
                // Above the level of nobody: the entry asks for a log-on first, then
                // opens its page.
                QVERIFY2(walk.waitShown("logOnDialog"), qPrintable(name + ": " + walk.error()));
                QVERIFY(!OperatorWalk::shown(walk.item(pageName, home)));
                QVERIFY2(walk.logOn("technician", m_users.passwords.value("technician")), qPrintable(walk.error()));
                loggedOn = true;
            }
            QVERIFY2(walk.waitShown(pageName, home), qPrintable(name + ": " + walk.error()));
            QQuickItem *page = walk.shownItem(pageName, home);
            QVERIFY2(takePicture(walk, name, page), qPrintable(walk.error()));
            QVERIFY2(walk.dismissMessages(), qPrintable(walk.error()));
            QVERIFY2(touchOnEmptySpot(walk, page, name), qPrintable(walk.error()));

            if (name == "options") {
                // Memory usage: its back key returns to the options page.
                QVERIFY2(walk.press("softKey0", page), qPrintable(walk.error()));
                QVERIFY2(walk.waitShown("memoryUsageScreen", page), qPrintable(walk.error()));
                QVERIFY2(takePicture(walk, "memoryUsage", walk.shownItem("memoryUsageScreen", page)),
                         qPrintable(walk.error()));
                QVERIFY2(walk.press("memoryUsageBack", page), qPrintable(walk.error()));
                QTRY_VERIFY(!OperatorWalk::shown(walk.item("memoryUsageScreen", page)));
                // File sharing.
                QVERIFY2(walk.press("softKey1", walk.shownItem("menuBar", page)), qPrintable(walk.error()));
                if (!loggedOn) {
                    // The page asks for the Technician's log-on itself, whichever key opens it.
                    QVERIFY2(walk.waitShown("logOnDialog"), qPrintable("file sharing: " + walk.error()));
                    QVERIFY(!OperatorWalk::shown(walk.item("fileTransferPage", home)));
                    QVERIFY2(walk.logOn("technician", m_users.passwords.value("technician")), qPrintable(walk.error()));
                    loggedOn = true;
                }
                QVERIFY2(walk.waitShown("fileTransferPage", home), qPrintable(walk.error()));
                QVERIFY2(takePicture(walk, "fileSharing", walk.shownItem("fileTransferPage", home)),
                         qPrintable(walk.error()));
                QVERIFY2(touchOnEmptySpot(walk, walk.shownItem("fileTransferPage", home), "fileSharing"),
                         qPrintable(walk.error()));
                QVERIFY2(backHome(walk, walk.shownItem("fileTransferPage", home), "closeButton"),
                         qPrintable(walk.error()));
                // TCP/IP.
                QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
                QVERIFY2(walk.press("mainMenu_options", menu), qPrintable(walk.error()));
                QVERIFY2(walk.waitShown("optionsScreen", home), qPrintable(walk.error()));
                QVERIFY2(walk.press("softKey2", walk.shownItem("menuBar", page)), qPrintable(walk.error()));
                QVERIFY2(walk.waitShown("serviceNetworkOptionsPage", home), qPrintable(walk.error()));
                QVERIFY2(takePicture(walk, "tcpIp", walk.shownItem("serviceNetworkOptionsPage", home)),
                         qPrintable(walk.error()));
                QVERIFY2(touchOnEmptySpot(walk, walk.shownItem("serviceNetworkOptionsPage", home), "tcpIp"),
                         qPrintable(walk.error()));
                QVERIFY2(backHome(walk, walk.shownItem("serviceNetworkOptionsPage", home), "networkHome"),
                         qPrintable(walk.error()));
                continue;
            }
            QVERIFY2(backHome(walk, page, ownKeys.value(pageName)), qPrintable(name + ": " + walk.error()));
        }
        QVERIFY2(loggedOn, "no entry asked for a log-on");
        QVERIFY2(notUsable.isEmpty(), qPrintable("not usable: " + notUsable.join(", ")));
        for (const QString &keys : qAsConst(m_keysShown))
            qInfo("keys shown on %s", qPrintable(keys));
        QVERIFY2(m_keysShown.isEmpty(), "pages show keys");
        // The log-on key names the operator and the level.
        QVERIFY2(walk.pressMenuKeyOfHomePage(), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown("mainMenu"), qPrintable(walk.error()));
        const QString user = walk.item("mainMenuUser", menu)->property("text").toString();
        QVERIFY2(user.contains("technician") && user.contains("400"), qPrintable(user));
        QVERIFY2(backHome(walk, menu, QString()), qPrintable(walk.error()));
        qInfo("pages seen: %s", qPrintable(m_pagesSeen.join(", ")));
    }

    // "Close Application" on the options page, answered OK, ends the program with exit
    // code 0 after the PLC stop, which the desk records through the system seam.
    void closeApplicationEndsTheProgram()
    {
        // A sandbox of its own, laid out as the test launcher lays one out.
        const QString root = TestSupport::sandboxPath("/close-run");
        for (const char *folder : {"home/quelto", "tmp/quelto/USB", "tmp/runtime", "dev/disk/by-label", "etc/init.d",
                                   "proc", "sys/class/graphics/fb0", "stubs", "bin", "deskhome"})
            QVERIFY(QDir().mkpath(root + "/" + folder));
        QVERIFY(QFile::setPermissions(root + "/tmp/runtime",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PANEL_ROOT", root);
        env.insert("TMPDIR", root + "/tmp");
        env.insert("HOME", root + "/deskhome");
        env.insert("XDG_RUNTIME_DIR", root + "/tmp/runtime");
        env.insert("PATH", root + "/stubs:" + env.value("PATH"));
        env.insert("PANEL_WALK_USERS_FOLDER", m_users.folder);
        env.insert("PANEL_WALK_PASSWORDS", m_users.passwordFile);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {kCloseRunArgument});
        QVERIFY(run.waitForStarted(10000));
        QVERIFY(run.waitForFinished(240000 * TestSupport::slowBuildScale() / 3));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QFile actions(root + "/system-actions.log");
        QVERIFY(actions.open(QIODevice::ReadOnly));
        const QString recorded = QString::fromUtf8(actions.readAll());
        QVERIFY2(recorded.contains("S90codesys") && recorded.contains("stop"), qPrintable(recorded));
    }
};

// The second process of closeApplicationEndsTheProgram: the backend in its own
// sandbox, driven from inside its event loop as the program runs it.
static int closeApplicationRun(int argc, char *argv[])
{
    TestSupport::initTestProcess();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QCoreApplication::setApplicationVersion(VORLA_VERSION);
    DeskUsers users;
    users.folder = qEnvironmentVariable("PANEL_WALK_USERS_FOLDER");
    users.passwordFile = qEnvironmentVariable("PANEL_WALK_PASSWORDS");
    const QString read = users.read();
    if (!read.isEmpty()) {
        std::fprintf(stderr, "close run: %s\n", qPrintable(read));
        return 3;
    }
    CUserManagement::setDatabaseFolder(users.folder);
    VorlaFixture::BackendFixture fixture;
    fixture.setHomeCallRecording(false);
    const QString error = fixture.prepare();
    if (!error.isEmpty() || !fixture.start() || !mainWindow()) {
        std::fprintf(stderr, "close run: no backend: %s\n", qPrintable(error));
        return 3;
    }
    mainWindow()->show();
    int failed = 0;
    QTimer::singleShot(0, [&] {
        OperatorWalk walk(mainWindow());
        if (!QTest::qWaitForWindowExposed(mainWindow()) || !closeApplication(walk, users)) {
            std::fprintf(stderr, "close run: %s\n", qPrintable(walk.error()));
            failed = 3;
            QCoreApplication::exit(3);
        }
    });
    // A close that never comes ends the run as a failure.
    QTimer::singleShot(180000 * TestSupport::slowBuildScale() / 3, [&] {
        std::fprintf(stderr, "close run: the program did not end\n");
        failed = 4;
        QCoreApplication::exit(4);
    });
    const int code = app.exec();
    fixture.stop();
    return failed ? failed : code;
}

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], kCloseRunArgument) == 0)
            return closeApplicationRun(1, argv);
    return TestSupport::execUnderVirtualDisplay<QApplication, TestOperatorWalk>(
        argc, argv, QSize(1280, 800), [] { QCoreApplication::setApplicationVersion(VORLA_VERSION); });
}

#include "tst_operatorwalk.moc"
