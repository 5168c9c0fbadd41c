/*
 * Drives a CBackendBase with a bare home screen inside the sandbox and checks language switching,
 * display sizes, conversions, the anonymous OPC UA setting and the closing of the on-screen
 * keypads. One backend, built in initTestCase(), serves all test functions, so language,
 * translators and counters carry over from one to the next. The early functions therefore depend
 * on their order: storedCodeRefusedAtStart() needs the state straight after construction, and
 * switchLanguage() counts on from there. Calls to the main window are caught by a recorder object
 * that stands in as the root object.
 */
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/Backend/languagemanager.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QSignalSpy>

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

class TestHomeScreen : public IHomeScreen
{
public:
    using IHomeScreen::IHomeScreen;
    // The getters hand out addresses of members, so these pointers are valid only as long as this
    // home screen lives.
    HMI::CMessageBoxDialog *getMessageBoxDialogBackend() override { return &box; }
    ExternalStorage::IUsbManagement *getUsbManagementBackend() override { return &usb; }
    HMI::CMemoryUsage *getMemoryUsageBackend() override { return &memory; }
    QQmlPropertyMap *controlPropertyData() override { return &map; }
    void onLanguageChanged() override { ++languageChanges; }

    HMI::CMessageBoxDialog box;
    ExternalStorage::UsbManagement usb;
    HMI::CMemoryUsage memory;
    QQmlPropertyMap map;
    int languageChanges = 0;
};

class TestBackend : public CBackendBase
{
public:
    // The base receives a function that makes the home screen instead of a finished one, because
    // TestHomeScreen needs the backend's pointer in its own constructor.
    TestBackend()
        : CBackendBase(nullptr, {[](CBackendBase *b) -> IHomeScreen * { return new TestHomeScreen(b); }, {}})
    { }
    void initApplicationEngineBackendObjects() override { }
    void initApplicationEngineBackendData() override { }
    bool populateConfiguration() override { return false; }
};

// Stands for the main window: records the functions called by name.
class RootRecorder : public QObject
{
    Q_OBJECT
public:
    // Calls are kept in order, so a test can compare the whole list and also notice a call too
    // many. Q_INVOKABLE lets the meta-object system find the functions by name.
    QStringList calls;
    Q_INVOKABLE void hideVirtualKeyboard() { calls << "hideVirtualKeyboard"; }
    Q_INVOKABLE void hideNumericKeyPad() { calls << "hideNumericKeyPad"; }
    Q_INVOKABLE void showMessageBoxScreen(const QVariant &message) { calls << "message " + message.toString(); }
};

// Receives the mouse releases of the event filter tests.
class Receiver : public QObject
{
public:
    int releases = 0;
    bool event(QEvent *event) override
    {
        // Counted only when the release really arrives; an event filter that swallowed it would
        // leave the count unchanged.
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return QObject::event(event);
    }
};

// sendEvent() delivers before it returns and does not take ownership, so the event may live on the
// stack. Calls that a filter queues are still pending afterwards.
void release(QObject *target)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// translate() returns the key itself when no installed translator knows it, so a result equal to
// the key means "not translated".
QString translated(const char *key)
{
    return QCoreApplication::translate("Test", key);
}

} // namespace

class TestUpdaterBackendBase : public QObject
{
    Q_OBJECT

    QString config;
    QScopedPointer<TestBackend> backend;
    TestHomeScreen *home = nullptr;

private slots:
    void initTestCase()
    {
        // The stub and the configuration must be in place before the backend is built, because the
        // construction already reads the stored language code.
        TestSupport::StubTool::install("blkid");
        config = TestSupport::sandboxPath("/home/quelto/Configuration.ini");
        putFile(config, "LastLanguageCode=de-DE\n");
        backend.reset(new TestBackend);
        // The cast holds because the function passed by TestBackend's constructor creates exactly
        // this type.
        home = static_cast<TestHomeScreen *>(CBackendBase::getHomeScreenObject());
        QVERIFY(home);
    }

    void cleanupTestCase()
    {
        backend.reset();
        // Puts Qt's default message handler back once the backend is gone.
        qInstallMessageHandler(nullptr);
    }

    // The stored "de-DE" has a hyphen where an underscore is needed. It is refused with one log
    // line, no language becomes current, and the file keeps its bytes.
    void storedCodeRefusedAtStart()
    {
        const QString log =
            TestSupport::sandboxPath("/home/quelto/Log/") + QCoreApplication::applicationName() + "_HMIDebugOutput.log";
        QCOMPARE(TestSupport::readLines(log).filter("Language code refused").size(), 1);
        QCOMPARE(CBackendBase::getCurrentLCID(), QString());
        QCOMPARE(backend->controlPropertyData()->value("languageCode").toString(), QString());
        QCOMPARE(fileBytes(config), QByteArray("LastLanguageCode=de-DE\n"));
        QCOMPARE(translated("fromApp"), QStringLiteral("fromApp"));
        QCOMPARE(home->languageChanges, 1); // the signal at the end of the construction
    }

    void switchLanguage()
    {
        QSignalSpy spy(backend.data(), &CBackendBase::languageChangeTriggerChanged);
        backend->changeLanguage("de_DE");
        QCOMPARE(spy.count(), 1);
        // The three keys show the lookup: German text first, English for a key that German lacks,
        // and the bare key for a text whose file this backend does not load.
        QCOMPARE(translated("fromApp"), QStringLiteral("App Deutsch"));
        QCOMPARE(translated("onlyEnglish"), QStringLiteral("Only English"));
        QCOMPARE(translated("fromOther"), QStringLiteral("fromOther"));
        QCOMPARE(backend->controlPropertyData()->value("languageCode").toString(), QStringLiteral("de_DE"));
        QVERIFY(TestSupport::readLines(config).contains("LastLanguageCode=de_DE"));

        // Choosing the current language again does nothing, so the signal count stays at 1.
        backend->changeLanguage("de_DE");
        QCOMPARE(spy.count(), 1);

        // Without a configuration file the switch still takes effect, but the file is not created
        // for it.
        QFile::remove(config);
        backend->changeLanguage("GB");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(translated("fromApp"), QStringLiteral("App English"));
        QVERIFY(!QFile::exists(config));
        // One call from the construction, one for de_DE and one for GB; the repeated de_DE adds
        // none.
        QCOMPARE(home->languageChanges, 3);

        // No file of the language: English beneath, not the keys; the code is stored
        // and published all the same.
        putFile(config, "LastLanguageCode=GB\n");
        backend->changeLanguage("fr_FR");
        QCOMPARE(spy.count(), 3);
        QCOMPARE(translated("fromApp"), QStringLiteral("App English"));
        QCOMPARE(translated("onlyEnglish"), QStringLiteral("Only English"));
        QCOMPARE(backend->controlPropertyData()->value("languageCode").toString(), QStringLiteral("fr_FR"));
        QVERIFY(TestSupport::readLines(config).contains("LastLanguageCode=fr_FR"));
    }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("code");
        // The code is stored in a one-line entry, so an accepted line break would add a second
        // entry to the configuration.
        QTest::newRow("line break") << "de_DE\nRUN_UPDATE_SCRIPT=1";
        QTest::newRow("three groups") << "de_DE_x";
        QTest::newRow("double separator") << "de__DE";
        QTest::newRow("hyphen") << "de-DE";
        // In a regular expression "$" also matches before a final line feed, so a pattern that
        // ends that way would let this row and the next one through.
        QTest::newRow("line feed after language") << "de\n";
        QTest::newRow("line feed after region") << "de_DE\n";
    }

    void refusedCodes()
    {
        QFETCH(QString, code);
        // Sets a known language and file content before the spy exists, so that only the refused
        // code could raise the count or change the bytes.
        backend->changeLanguage("en_GB");
        putFile(config, "LastLanguageCode=en_GB\n");
        QSignalSpy spy(backend.data(), &CBackendBase::languageChangeTriggerChanged);
        backend->changeLanguage(code);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(CBackendBase::getCurrentLCID(), QStringLiteral("en_GB"));
        QCOMPARE(fileBytes(config), QByteArray("LastLanguageCode=en_GB\n"));
    }

    void managerLoadsEveryFile()
    {
        Language::LanguageManager manager(backend.data());
        QSignalSpy spy(&manager, &Language::LanguageManager::languageChangeTriggerChanged);
        manager.changeLanguage("de_DE");
        QCOMPARE(spy.count(), 1);
        // The manager used directly finds this text, while in switchLanguage() the backend gave
        // back the bare key.
        QCOMPARE(translated("fromOther"), QStringLiteral("Other Deutsch"));
        QCOMPARE(translated("onlyEnglish"), QStringLiteral("Only English"));
        // A native name needs no translation file: fr_FR has none, as its fallback to English in
        // switchLanguage() shows.
        QCOMPARE(Language::LanguageManager::nativeLanguageName("fr_FR"), QStringLiteral("Fran\u00e7ais"));
        QCOMPARE(backend->nativeLanguageName("de_DE"), QStringLiteral("Deutsch"));
    }

    void displaySize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("inches");
        // The widths sit on both sides of each limit: up to 1280 gives 10, up to 1366 gives 15, up
        // to 1920 gives 21. Anything wider falls back to 10.
        for (const auto &row :
             QList<QPair<int, int>> {{1280, 10}, {1281, 15}, {1366, 15}, {1367, 21}, {1920, 21}, {1921, 10}, {0, 10}})
            QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
    }

    void displaySize()
    {
        QFETCH(int, width);
        QFETCH(int, inches);
        QCOMPARE(int(CBackendBase::displaySizeForWidth(width)), inches);
    }

    void displaySizeValidity()
    {
        CBackendBase::setHardwareDisplaySize(10);
        QVERIFY(!CBackendBase::isDisplaySizeValid(15));
        QVERIFY(CBackendBase::isDisplaySizeValid(10));
        QVERIFY(!CBackendBase::isDisplaySizeValid(12));
        // A size is valid when it is a known one and no larger than the hardware's: 15 now passes,
        // while 12 fails although it is smaller than 21.
        CBackendBase::setHardwareDisplaySize(21);
        QVERIFY(CBackendBase::isDisplaySizeValid(15));
        QVERIFY(!CBackendBase::isDisplaySizeValid(12));
    }

    void conversions()
    {
        QCOMPARE(backend->convertDecToHex("255"), QStringLiteral("FF"));
        // Negative input appears as 64-bit two's complement, hence sixteen digits; text that is no
        // number gives 0.
        QCOMPARE(backend->convertDecToHex("-1"), QStringLiteral("FFFFFFFFFFFFFFFF"));
        QCOMPARE(backend->convertDecToHex("x"), QStringLiteral("0"));
        QCOMPARE(backend->convertHexToDec("ff"), 255.0);
        // 80000000 is 2147483648, one above the largest signed 32-bit integer, and gives 0.
        QCOMPARE(backend->convertHexToDec("80000000"), 0.0);
        // Set directly, without changeLanguage(), so that the comma is read as a thousands
        // separator and dropped.
        CBackendBase::m_LanguageCode = "en_GB";
        QCOMPARE(backend->convertToNumericKeypadFormat("1,234.5"), QStringLiteral("1234.5"));

        const QString file = TestSupport::sandboxPath("/home/quelto/data.csv");
        putFile(file, "");
        QVERIFY(backend->fileExists(file));
        QVERIFY(backend->fileExists(file, ".csv"));
        // The extension is added when the path lacks it, and in the check above it is not doubled
        // when already there.
        QVERIFY(backend->fileExists(file.chopped(4), ".csv"));
        QVERIFY(!backend->fileExists(file, ".txt"));
        QCOMPARE(backend->getFileName(file), QStringLiteral("data.csv"));
        QVERIFY(backend->getFilesInFolder(TestSupport::sandboxPath("/home/quelto")).contains("data.csv"));
        QVERIFY(backend->getFilesInFolder(TestSupport::sandboxPath("/none")).isEmpty());
    }

    void anonymousAccess_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("anonymous");
        QTest::newRow("commented out") << QByteArray(";UserMgmtAllowAnonymous=NO\n") << true;
        QTest::newRow("no") << QByteArray("[x]\nUserMgmtAllowAnonymous=NO\n") << false;
        QTest::newRow("yes and no") << QByteArray("UserMgmtAllowAnonymous=YES NO\n") << true;
        // The search stops at the first matching entry, so the later YES has no effect.
        QTest::newRow("first line decides")
            << QByteArray("UserMgmtAllowAnonymous=NO\nUserMgmtAllowAnonymous=YES\n") << false;
    }

    void anonymousAccess()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, anonymous);
        const QString path = TestSupport::sandboxPath("/home/quelto/codesys/CODESYSControl.cfg");
        putFile(path, contents);
        QCOMPARE(backend->isAnonymousOPCUAConnection(), anonymous);
        QFile::remove(path);
        // A missing file counts as anonymous access allowed, the same result as for a
        // commented-out entry.
        QVERIFY(backend->isAnonymousOPCUAConnection());
    }

    void keyboardClosesOnAnotherObject()
    {
        RootRecorder root;
        CBackendBase::m_rootObject = &root;
        Receiver other;
        Receiver input;
        input.setObjectName("VarInNewValueText");

        backend->setKeyboardVisibleState(true);
        release(&other);
        QCOMPARE(other.releases, 1);
        QVERIFY(root.calls.isEmpty()); // deferred until the event loop turns
        QTRY_COMPARE(root.calls, QStringList {"hideVirtualKeyboard"});

        root.calls.clear();
        release(&input);
        // Gives a queued hide call the chance to run, so an empty list proves that none was queued
        // for the keyboard's own input field.
        QCoreApplication::processEvents();
        QVERIFY(root.calls.isEmpty());
        backend->setKeyboardVisibleState(false);

        Receiver pad;
        pad.setObjectName("numberPadTextInput");
        backend->setNumberPadVisibleState(true);
        release(&pad);
        QCoreApplication::processEvents();
        QVERIFY(root.calls.isEmpty());
        release(&other);
        QTRY_COMPARE(root.calls, QStringList {"hideNumericKeyPad"});
        QCOMPARE(other.releases, 2);

        // A release that asked for the number pad again keeps it open.
        root.calls.clear();
        release(&other);
        // Set after the release but before the event loop turns, so only a check made when the
        // deferred call runs can see it.
        backend->setRequestToShowNumberPad(true);
        QCoreApplication::processEvents();
        QVERIFY(root.calls.isEmpty());
        backend->setNumberPadVisibleState(false);

        backend->ShowMessageBoxScreen("hello");
        // Checked without turning the event loop: unlike the hide calls, the message reaches the
        // root object at once.
        QCOMPARE(root.calls.last(), QStringLiteral("message hello"));
        // The recorder lives on this function's stack, so the static pointer must not outlast it.
        CBackendBase::m_rootObject = nullptr;
    }

    void imageVersionHook()
    {
        // Holds only while no test version has been set; after that, the set text replaces the
        // system's version.
        QCOMPARE(backend->ReadImageVersion(), QSysInfo::productVersion());
        CBackendBase::setImageVersionForTest("4.6.1");
        QCOMPARE(backend->ReadImageVersion(), QStringLiteral("4.6.1"));
        CBackendBase::setImageVersionForTest(QString());
    }
};

PANEL_GUI_TEST_MAIN(TestUpdaterBackendBase)
#include "tst_updaterbackendbase.moc"
