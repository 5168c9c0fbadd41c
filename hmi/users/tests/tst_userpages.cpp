/*
 * Drives the user administration of a running panel application through its real QML items and
 * checks the result in the backend, the user database and the PLC simulator. One fixture, started
 * once, serves the whole run: items are looked up by object name, filled and clicked, and the
 * backend's state is then compared. The cases share the logged-on operator and the users page, so
 * they depend on running in declaration order. The users page is built in one case and reused by
 * the later ones, which expect an operator who may manage users. Error texts are read from
 * recorded calls to the home page, not from the screen.
 */
#include "hmi/users/tests/userfixture.h"

#include "hmi/Screens/protocolscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {

// Read back from the simulator as an unsigned number; the mask 0x10000000 picks bit 28, expected
// set after a log-on and clear after a log-off.
const QString kWord1 = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";

// Each URL becomes one data row of the load check, so a page added here is tested without further
// code.
const char *const kPages[] = {
    "qrc:/Forms/Dialogs/UserManagement/LogOn.qml",
    "qrc:/Forms/Dialogs/UserManagement/UserDialog.qml",
    "qrc:/Forms/Pages/Service/ServiceUser.qml",
    "qrc:/Forms/Pages/Users/MultiUserPermissions.qml",
};

QVariant evaluate(const QString &expression)
{
    return VorlaFixture::BackendFixture::evaluate(expression);
}

// Keeps the event loop turning for at least ms milliseconds, in slices of up to 10 ms, so that
// bindings, timers and rendering catch up. It waits for time, not for a condition; where a
// condition exists, QTRY_VERIFY is the better fit.
void settle(int ms = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// The user pages against the running backend: load checks, the log-on dialog, the
// user dialog's checks, the users page and the password requirements page, with
// their review screenshots.
class TestUserPages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Borrowed from the home screen object and set only after the fixture has started.
    CUserManagement *m_users = nullptr;
    QQuickItem *m_home = nullptr;
    // Owned here, since setParentItem gives the page a visual parent but no QObject owner. Stays
    // empty until usersPage() has run; later cases use the same instance.
    std::unique_ptr<QQuickItem> m_usersPage;

    // The main window's own engine, so that test components see the same context properties and
    // types as the application.
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }

    // Searches the QObject tree recursively, not the visual one, and gives null for a null root or
    // an unknown name. The users page is only a visual child of the home page, which is why it
    // needs its own lookup through inPage().
    static QQuickItem *find(QQuickItem *root, const char *objectName)
    {
        return root ? root->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
    }
    QQuickItem *inHome(const char *objectName) { return find(m_home, objectName); }
    QQuickItem *inPage(const char *objectName) { return find(m_usersPage.get(), objectName); }

    // setProperty returns false when the item has no such property, so a renamed property fails
    // here instead of silently creating a dynamic one. A failing QVERIFY leaves only this helper;
    // the calling test goes on with the failure recorded.
    static void setText(QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        QVERIFY(field->setProperty("text", text));
    }
    // Emits the clicked signal directly, without a mouse event. That would also work on a disabled
    // button, hence the explicit check; visibility is not checked, so a button in a hidden dialog
    // can be pressed too.
    static void press(QQuickItem *button)
    {
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    }

    // The page, created as a child of the home page in the home page's own context
    // (that of the items the home page declares), so that it reaches it as homeRoot.
    QQuickItem *createInHome(const QString &url)
    {
        // Creation is split in two so that the parent is set before completeCreate() runs the
        // bindings and completion handlers, which may look at the parent. Returns null, with the
        // errors logged, if the URL does not load or its root is not an item; otherwise the caller
        // owns the result.
        QQmlComponent component(engine(), QUrl(url));
        QObject *object = component.beginCreate(qmlContext(inHome("messageBox")));
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            qWarning() << component.errors();
            delete object;
            return nullptr;
        }
        item->setParentItem(m_home);
        component.completeCreate();
        return item;
    }

    // Arguments of the recorded showErrorMessageDialog calls. Call clearHomePageCalls() before the
    // action under test, or messages from earlier steps are counted as well.
    QStringList errorDialogTexts()
    {
        return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
    }

private slots:
    // The order matters: settings and user database are written first, then the database folder is
    // set, and only then is the backend prepared and started. The pointers to the user management
    // and the home page are fetched last, from the running application.
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        QVERIFY(QDir().mkpath(QDir::homePath()));
        UserFixture::writeSettings({{"Users/Pbkdf2Iterations", UserFixture::kIterations}});
        QVERIFY(UserFixture::create());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_fixture.start();
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
        m_users = CBackend::getHomeScreenObject()->getUserManagement();
        m_home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(m_home);
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        // Later steps take screenshots and send clicks through the window, which needs it to be on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // The page lives in the home page's context and engine, so it has to go before the fixture
    // stops them.
    void cleanupTestCase()
    {
        m_usersPage.reset();
        m_fixture.stop();
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        for (const char *page : kPages)
            QTest::newRow(page) << QString(page);
    }
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The object is created once and its property is a binding, so the later comparisons pass only
    // if a log-on notifies QML and the binding is evaluated again. Expected are false at first,
    // true for "tech" (level 400) and false for "adv". Logging off at the end gives the next case
    // a start without an operator.
    void levelInQml()
    {
        QQmlComponent component(engine());
        // The URL names no existing resource; it only serves as base address and as file name in
        // error messages.
        component.setData("import QtQml 2.2\nimport UserGroupLevelEnum 4.0\n"
                          "QtObject { property bool service: "
                          "userManagementBackend.currentUserGroupLevel >= UserLevel.Technician }",
                          QUrl("qrc:/levelcheck.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("service").toBool(), false);
        QVERIFY(m_users->requestLogin("tech", "geheim"));
        QCOMPARE(object->property("service").toBool(), true);
        QVERIFY(m_users->requestLogin("adv", "Adv-9pass"));
        QCOMPARE(object->property("service").toBool(), false);
        m_users->requestLogout();
    }

    void logOnDialog()
    {
        // Made when it is first shown.
        QQuickItem *dialog = inHome("logOnDialog");
        // Either no dialog exists yet or it is hidden. The pointer may be null here, so it is
        // looked up again after showing.
        QVERIFY(!dialog || !dialog->isVisible());
        CBackend::showLogonScreen();
        dialog = inHome("logOnDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());

        // A wrong password empties both fields and keeps the dialog open.
        setText(inHome("logOnUserName"), "tech");
        setText(inHome("logOnPassword"), "wrong");
        press(inHome("logOnOk"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(inHome("logOnUserName")->property("text").toString(), QString());
        QCOMPARE(inHome("logOnPassword")->property("text").toString(), QString());
        // Level 0 means that nobody is logged on.
        QCOMPARE(int(m_users->currentUserGroupLevel()), 0);

        // Filled through the item tree, OK logs on and the PLC sees the log-on bit.
        setText(inHome("logOnUserName"), "tech");
        setText(inHome("logOnPassword"), "geheim");
        // Lets the typed text be drawn before the screenshot is taken.
        settle();
        PANEL_REVIEW_SCREENSHOT(dialog, "users_logon_dialog");
        press(inHome("logOnOk"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(int(m_users->currentUserGroupLevel()), 400);
        // The home page booked the change to the protocols, though the protocol page
        // has never been shown: the protocol screen now books to the new user.
        QCOMPARE(CProtocolScreen::strCurrentUser, QStringLiteral("tech"));
        QVERIFY(!inHome("protocolScreen"));
        QVERIFY(m_fixture.simulator().value(kWord1).toUInt() & 0x10000000u);

        // "Log Off" logs off and closes; hiding empties the fields.
        CBackend::showLogonScreen();
        setText(inHome("logOnUserName"), "typed");
        // Read before the press, so that the check is for a rise of exactly one, whatever the
        // counter's present value.
        const int change = HMI::VWVariables::getUser_UserChange();
        press(inHome("logOnLogOff"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(int(m_users->currentUserGroupLevel()), 0);
        QCOMPARE(HMI::VWVariables::getUser_UserChange(), change + 1);
        QCOMPARE(m_fixture.simulator().value(kWord1).toUInt() & 0x10000000u, 0u);
        QCOMPARE(inHome("logOnUserName")->property("text").toString(), QString());
        CBackend::showLogonScreen();
        press(inHome("logOnCancel"));
        QVERIFY(!dialog->isVisible());
    }

    // Creates the page that the cases below rely on, and leaves "adv" logged on for them.
    void usersPage()
    {
        QVERIFY(m_users->requestLogin("adv", "Adv-9pass"));
        m_usersPage.reset(createInHome("qrc:/Forms/Pages/Service/ServiceUser.qml"));
        QVERIFY(m_usersPage);
        // Lifts the page above siblings with a lower z in the home page, so that it is in front
        // for the screenshot and for the real clicks of the keyboard case.
        m_usersPage->setZ(5);
        QQuickItem *table = inPage("userTable");
        QVERIFY(table);
        // Compared with the backend's list instead of a fixed number, so the check holds for
        // whichever operator is logged on.
        QCOMPARE(table->property("count").toInt(), m_users->userData().size());
        QVERIFY(!inPage("cmdChange")->isEnabled());
        QVERIFY(!inPage("cmdRemove")->isEnabled());
        settle();
        PANEL_REVIEW_SCREENSHOT(m_usersPage.get(), "users_page");

        // A selected row may be removed: its name goes to the home screen's data and
        // the confirmation opens.
        m_usersPage->setProperty("selectedRow", 1);
        QVERIFY(inPage("cmdChange")->isEnabled());
        // Taken before the press, to compare it with the name handed over under "strUserData".
        const QString selected =
            m_usersPage->property("selectedUser").value<QObject *>()->property("userName").toString();
        press(inPage("cmdRemove"));
        QCOMPARE(CBackend::getHomeScreenObject()->controlPropertyData()->value("strUserData").toString(), selected);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("msgRemoveUser"));
        // Answers the question with Cancel, since this case tests only the request; later cases
        // still need accounts such as "user1".
        CBackend::getHomeScreenObject()->getMessageBoxDialogBackend()->closeRequested(HMI::AnswerCancel);

        // The page refreshes on a change of operator.
        QVERIFY(m_users->requestLogin("tech", "geheim"));
        QCOMPARE(table->property("count").toInt(), m_users->userData().size());
        // Row 1 was selected before; after the refresh it could stand for another account, so the
        // selection has to be dropped.
        QCOMPARE(m_usersPage->property("selectedRow").toInt(), -1);
        QVERIFY(m_users->requestLogin("adv", "Adv-9pass"));
    }

    // The rows also fix the order of the checks. "no name" has a blank full name, no group and
    // unequal passwords too, yet expects only the name message; the following rows mend one fault
    // after another. Names of blanks count as empty. The two empty passwords are equal and so get
    // as far as the length check.
    void userDialogChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "  "
                                 << "" << -1 << "a"
                                 << "b"
                                 << "UnknownUser";
        QTest::newRow("no full name") << "new"
                                      << " " << -1 << "a"
                                      << "b"
                                      << "NoFullName";
        QTest::newRow("no group") << "new"
                                  << "New" << -1 << "a"
                                  << "b" << QString::fromUtf8("Bitte Benutzergruppe auswählen!");
        QTest::newRow("passwords differ") << "new"
                                          << "New" << 1 << "a"
                                          << "b"
                                          << "PasswordsNotEqual";
        QTest::newRow("empty password") << "new"
                                        << "New" << 1 << ""
                                        << ""
                                        << "InvalidPasswordLength";
        // Passes the dialog's own checks, so the refusal comes from the backend, which compares
        // the name with the accounts it has.
        QTest::newRow("existing name") << "user1"
                                       << "New" << 1 << "a"
                                       << "a"
                                       << "UserExists";
    }
    void userDialogChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, fullName);
        QFETCH(int, group);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QVERIFY(m_usersPage);
        press(inPage("cmdAdd"));
        QQuickItem *dialog = inPage("userDialog");
        QVERIFY(dialog->isVisible());
        setText(inPage("userDialogName"), name);
        setText(inPage("userDialogFullName"), fullName);
        // An index of -1 leaves the group box without a choice.
        QVERIFY(inPage("userDialogGroup")->setProperty("currentIndex", group));
        setText(inPage("userDialogPassword"), password);
        setText(inPage("userDialogRepeatPassword"), repeat);
        // Drops the calls of earlier rows, so that exactly one message is expected below.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        const int rows = UserFixture::rowCount();
        press(inPage("userDialogOk"));
        QCOMPARE(errorDialogTexts(), QStringList({message}));
        QCOMPARE(UserFixture::rowCount(), rows);
        // A check that fails keeps the dialog open; the backend's answer closes it.
        QCOMPARE(dialog->isVisible(), message != "UserExists");
        // For "UserExists" the dialog is already hidden; press() still works, as it needs only an
        // enabled button. Either way the next row starts from a closed dialog.
        press(inPage("userDialogCancel"));
    }

    void userDialogAddsAndChanges()
    {
        press(inPage("cmdAdd"));
        QQuickItem *groupBox = inPage("userDialogGroup");
        QCOMPARE(groupBox->property("model").toStringList(), QStringList({"Renter", "User", "AdvancedUser"}));
        setText(inPage("userDialogName"), "fresh");
        setText(inPage("userDialogFullName"), "Fred Fresh");
        // Index 2 in the list checked above is "AdvancedUser", the group looked for in the
        // database below.
        groupBox->setProperty("currentIndex", 2);
        setText(inPage("userDialogPassword"), "Fresh-1pass");
        setText(inPage("userDialogRepeatPassword"), "Fresh-1pass");
        settle();
        PANEL_REVIEW_SCREENSHOT(inPage("userDialog"), "users_user_dialog");
        VorlaFixture::BackendFixture::clearHomePageCalls();
        press(inPage("userDialogOk"));
        QVERIFY(errorDialogTexts().isEmpty());
        QVERIFY(!inPage("userDialog")->isVisible());
        QCOMPARE(UserFixture::column("fresh", "groupName"), QStringList({"AdvancedUser"}));
        QCOMPARE(inPage("userTable")->property("count").toInt(), m_users->userData().size());

        // Changing: the account's group is chosen, name and full name are fixed, and
        // the password fields open only with "Change Password".
        QVERIFY(QMetaObject::invokeMethod(inPage("userDialog"), "openForEdit", Q_ARG(QVariant, "user1"),
                                          Q_ARG(QVariant, "Ulla User"), Q_ARG(QVariant, "User")));
        QCOMPARE(groupBox->property("currentIndex").toInt(), 1);
        QVERIFY(inPage("userDialogName")->property("readOnly").toBool());
        QVERIFY(!inPage("userDialogPassword")->isEnabled());
        // Index 0 is "Renter". The password fields stay untouched, and the log-on with "Us3r-pass"
        // below shows that a change of group keeps the old password.
        groupBox->setProperty("currentIndex", 0);
        press(inPage("userDialogOk"));
        QCOMPARE(UserFixture::column("user1", "groupName"), QStringList({"Renter"}));
        QVERIFY(m_users->requestLogin("user1", "Us3r-pass"));
        // Back to "adv", whose view of the users page the next case expects.
        QVERIFY(m_users->requestLogin("adv", "Adv-9pass"));
    }

    void passwordRequirementsPage()
    {
        // 0x1149 has bits 0, 3, 6, 8 and 12 set. checkBox1 stands for bit 6 (0x40): unticking it
        // gives 0x1149 - 0x40 = 0x1109, with the other bits kept.
        AppService::setValue("User.OptionIntern", 0x1149);
        press(inPage("menuPasswordRequirements"));
        QQuickItem *page = inPage("multiUserPermissionsPage");
        QVERIFY(page->isVisible());
        QCOMPARE(inPage("checkBox1")->property("checked").toBool(), true);
        QCOMPARE(inPage("m_cbProgrammePW_Erforderlich")->property("checked").toBool(), false);
        QCOMPARE(inPage("loginRequired_ChainFeeder")->property("checked").toBool(), false);
        QVERIFY(!inPage("m_cbStartsimulation")->isVisible());
        QCOMPARE(inPage("m_lbStatusText")->property("text").toString(), QString("Status"));

        // A click reaches the backend with the box's new state.
        QQuickItem *maintenance = inPage("checkBox1");
        // Emitting the signal does not toggle the box, so the new state is set first, as a real
        // click would have done.
        maintenance->setProperty("checked", false);
        QVERIFY(QMetaObject::invokeMethod(maintenance, "clicked"));
        QCOMPARE(HMI::VWVariables::getUser_OptionIntern(), 0x1109);
        QCOMPARE(maintenance->property("checked").toBool(), false);
        // The box must go on following the value after it has been clicked: setting bit 6 again
        // ticks it without a click.
        AppService::setValue("User.OptionIntern", 0x1149);
        QCOMPARE(maintenance->property("checked").toBool(), true);

        // The start simulation box was hidden for "adv" and appears for "tech" while the page is
        // open.
        QVERIFY(m_users->requestLogin("tech", "geheim"));
        QVERIFY(inPage("m_cbStartsimulation")->isVisible());
        settle();
        PANEL_REVIEW_SCREENSHOT(page, "users_password_requirements");
        press(inPage("softKeyBack"));
        QVERIFY(!page->isVisible());
        QVERIFY(m_usersPage->isVisible());
    }

    // The user dialog opened by its key on the users page: each of its fields,
    // touched through the window, opens the screen keyboard.
    void userDialogFieldsOpenTheKeyboard()
    {
        // The previous case ends with "tech" logged on.
        QVERIFY(m_users->requestLogin("adv", "Adv-9pass"));
        QVERIFY(m_usersPage);
        m_usersPage->setVisible(true);
        // The refusals of the earlier cases.
        for (const char *box : {"errorMessageBox", "messageBox", "plainMessageBox"})
            if (QQuickItem *open = inHome(box))
                open->setVisible(false);
        settle(100);
        QQuickItem *add = inPage("cmdAdd");
        // On failure the message names the item that would receive a touch at the button's centre,
        // that is, what covers it.
        QVERIFY2(TestSupport::reachableAtCentre(add),
                 qPrintable(TestSupport::itemPath(TestSupport::touchTarget(
                     add->window()->contentItem(), add->mapToScene(QPointF(add->width() / 2, add->height() / 2))))));
        QVERIFY(TestSupport::clickCentre(add));
        QQuickItem *dialog = inPage("userDialog");
        QTRY_VERIFY(dialog && dialog->isVisible());
        QQuickItem *keyboard = inHome("screenKeyboard");
        QVERIFY(keyboard);
        QStringList touched;
        QStringList failures;
        for (QQuickItem *input : TestSupport::editableTextInputs(dialog)) {
            // Hidden before each field, or a keyboard left open by the previous one would count as
            // a success.
            evaluate("homeScreen.hideVirtualKeyboard()");
            settle();
            // Fields that cannot be touched at their centre are skipped here; the loop at the end
            // still demands the four named ones.
            if (!TestSupport::reachableAtCentre(input))
                continue;
            TestSupport::clickCentre(input);
            touched << TestSupport::itemPath(input);
            // Either the keyboard or the number pad will do. Failures are collected, so that one
            // run reports each field concerned.
            if (!keyboard->isVisible() && !inHome("numberPad")->isVisible())
                failures << TestSupport::itemPath(input);
        }
        // The keyboard goes first, since it could cover the Cancel button; the dialog is closed
        // before the results are checked, so a failure does not leave it open.
        evaluate("homeScreen.hideVirtualKeyboard()");
        QVERIFY(TestSupport::clickCentre(inPage("userDialogCancel")));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // The touched input may lie inside the named field, so the name is looked for anywhere in
        // the item paths.
        for (const char *name :
             {"userDialogName", "userDialogFullName", "userDialogPassword", "userDialogRepeatPassword"})
            QVERIFY2(touched.join('\n').contains(QLatin1String(name)), qPrintable(touched.join('\n')));
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
PANEL_TEST_MAIN_IMPL(QApplication, TestUserPages)
#include "tst_userpages.moc"
