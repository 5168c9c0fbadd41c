/*
 * Drives the file-transfer feature from outside, through the job file, the QML page and the files
 * that arrive on a test sshd, and compares these with the state of the backend. A test first puts
 * the job file into the state it needs, then starts the backend, because the stored targets are
 * there to be found at start-up. Page tests raise the user level, open the page through the menu
 * and find its items by object name. After a test cleanup() stops the backend, while the shared
 * server runs on, so a test that looks at uploaded files empties the server's folder first or uses
 * a server of its own.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/filetransfermessageconverter.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "testing/support/writefault.h"
#include "tools/sshd-test-server/sshdtestserver.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace FileTransfer;

// The file-transfer page in the running HMI, against a real sshd: start-up with a
// due automatic upload, the page's controls, save, upload now and the outcome text.
namespace {

QString userFile()
{
    // The job file in the sandbox. Tests remove or rewrite it before they start the backend, so
    // that no target of an earlier test is left in it.
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_push_data.json"));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The byte count is compared as well, so a short write is a failure just like the -1 of a
    // failed one.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A failed QVERIFY in a helper like this leaves only the helper: the test is marked as failed, but
// its caller goes on with the next line.
void writeFixtureLogs()
{
    // The upload tests expect these two logs on the server with the ending .txt: 2024-3.log
    // arrives as 2024-3.txt.
    QVERIFY(writeBytes(FilePaths::protocolsPath + "BS_Protokoll_Gesamt.log", "2024-03-01 Start\n"));
    QVERIFY(writeBytes(FilePaths::alarmsPath + "2024-3.log", "A100\n"));
}

// The first item of that name in the visual tree below item.
QQuickItem *findInTree(QQuickItem *item, const QString &name)
{
    // Depth first: the item itself, then the subtree of one child after the other, so of two items
    // with the same name the one met first in childItems() order wins. The search follows the
    // visual parents, which can differ from the QObject parents that findChild() uses.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findInTree(child, name))
            return found;
    }
    return nullptr;
}

QObject *findItem(const QString &name)
{
    // The item is looked up anew at each call. Null stands for a missing window as well as for an
    // unknown name, so callers check the result before they use it.
    auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
    return window ? findInTree(window->contentItem(), name) : nullptr;
}

// Types into a text field of the page and finishes the edit.
void enterText(const QString &field, const QString &text)
{
    QObject *item = findItem(field);
    QVERIFY2(item, qPrintable(field));
    // Setting the property puts the text into the field but does not end the edit, so the signal
    // that does is sent by hand afterwards. The order matters: the page takes the text over on
    // editingFinished. setProperty() returns false when the item has no such declared property, so
    // a wrong item fails here.
    QVERIFY(item->setProperty("text", text));
    QVERIFY(QMetaObject::invokeMethod(item, "editingFinished"));
}

// A touch on the button, at its centre in the window.
void click(const QString &button)
{
    auto *item = qobject_cast<QQuickItem *>(findItem(button));
    QVERIFY2(item, qPrintable(button));
    // A hidden or disabled button would not react to a press at its centre. Checking first gives a
    // failure with the button's name instead of a missing effect later on.
    QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(button));
    QVERIFY(TestSupport::clickCentre(item));
}

// The file-transfer page as an operator opens it, by presses: the home page's menu
// key, then the menu's entry. The page, null (with the reason in *why) when it does
// not come up.
QQuickItem *openPageByMenu(QString *why)
{
    OperatorWalk walk(qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()));
    // The conditions run from left to right and stop at the first that fails, so each press waits
    // until the item before it is shown, and walk.error() is read straight after the step that
    // failed. The window comes first because the later steps need one.
    if (!walk.window() || !walk.waitShown(QStringLiteral("homeMenuBar")) || !walk.pressMenuKeyOfHomePage()
        || !walk.waitShown(QStringLiteral("mainMenu")) || !walk.press(QStringLiteral("mainMenu_fileTransfer"))
        || !walk.waitShown(QStringLiteral("fileTransferPage"))) {
        *why = walk.window() ? walk.error() : QStringLiteral("no main window");
        return nullptr;
    }
    return walk.shownItem(QStringLiteral("fileTransferPage"));
}

} // namespace

class TestFileTransferPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Started by the first test that asks for it and stopped in cleanupTestCase(). Files uploaded
    // by one test are therefore still there for the next one, which is why clearRemote() exists.
    // The tests that save a target from the page start a peer of their own on port 22.
    SshdTestServer m_server;
    // Set by each test from m_fixture.start() and reset in cleanup(), so the pointer is good for
    // one data row and must not be kept beyond it.
    CBackend *m_backend = nullptr;

    EditorManager *manager() const
    {
        // Asks QML for the object by its context name, so the tests look at the same manager as
        // the page. Null when the name does not lead to an EditorManager.
        return qobject_cast<EditorManager *>(
            VorlaFixture::BackendFixture::evaluate(QStringLiteral("fileTransferEditorManager")).value<QObject *>());
    }

    bool startServer()
    {
        // False covers both a machine without a usable sshd and a server that did not start; the
        // callers turn either into a skip. A server that is already running is kept, so its port
        // and password stay the same between tests.
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            return false;
        if (m_server.isRunning())
            return true;
        QString error;
        return m_server.start(&error);
    }

    // A user file whose machine-data target points at the server, due since a day.
    void writeDueUserFile(const QString &password)
    {
        // The phrases have to be set before setPassword() below: the file is written before this
        // test's backend starts, and the backend must be able to read the password back for the
        // log-on.
        Encryption::EncryptedPassword::setPhrases(Config::VorlaSettings::fileTransferPasswordPrefix(),
                                                  Config::VorlaSettings::fileTransferPasswordSuffix());
        FileTransferConfig machine;
        machine.uploadType = UploadType::MachineData;
        machine.automaticUpload = true;
        // The last upload is two days old and the interval is one day, so the upload has been due
        // for one day when the backend starts.
        machine.lastUploaded = QDateTime::currentDateTime().addDays(-2);
        machine.remoteUrl = m_server.host();
        machine.port = m_server.port();
        machine.remotePath = m_server.uploadFolder();
        machine.userName = m_server.userName();
        machine.password.setPassword(password);
        machine.uploadInterval.setValue(1, Units::TimeUnit::Days);
        machine.shownUnit = Units::TimeUnit::Days;
        machine.uploadData = {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Maintenance};
        FileTransferConfig backup;
        backup.uploadType = UploadType::Backup;
        backup.remoteUrl = QStringLiteral("backup.example");
        backup.uploadInterval.setValue(2, Units::TimeUnit::Days);
        backup.shownUnit = Units::TimeUnit::Days;
        backup.uploadData = {UploadContent::CompleteBackup};
        // Starts from no file, then writes the two targets one after the other. The second write
        // keeps the first target, and the tests read the machine data back as entry 0.
        QFile::remove(userFile());
        JsonJobFileParser parser(userFile());
        QVERIFY(parser.write(machine));
        QVERIFY(parser.write(backup));
    }

    QStringList remoteFiles() const { return QDir(m_server.uploadFolder()).entryList(QDir::Files); }

    void clearRemote()
    {
        // The name is appended without a separator, so uploadFolder() has to end with a slash. The
        // result of the removal is not looked at here; the tests compare the folder's content
        // themselves.
        for (const QString &name : remoteFiles())
            QFile::remove(m_server.uploadFolder() + name);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        writeFixtureLogs();
    }

    void cleanup()
    {
        // Qt Test calls this after each data row, also after a failed or skipped one, so a test
        // may return early and the next still starts a backend of its own.
        m_fixture.stop();
        m_backend = nullptr;
        m_server.printLogIfFailed();
    }

    void cleanupTestCase() { m_server.stop(); }

    void dueUploadAfterStartUp_data()
    {
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("right password") << true;
        QTest::newRow("wrong password") << false;
    }

    void dueUploadAfterStartUp()
    {
        QFETCH(bool, rightPassword);
        if (!startServer())
            QSKIP("no sshd test peer here");
        clearRemote();
        // The file has to be complete before start(), as the automatic upload is to come from
        // start-up and not from an action in the test.
        writeDueUserFile(rightPassword ? m_server.password() : QStringLiteral("wrong-password"));

        m_backend = m_fixture.start();
        // The constructor has returned without talking to the server.
        QVERIFY(m_server.connectionPids().isEmpty());
        QVERIFY(remoteFiles().isEmpty());
        // An error is planted so that both rows have something to change: a successful upload
        // empties the text, a refused log-on replaces it with another one. The spy is created
        // after this, so the planted change is not counted.
        m_backend->onFileTransferFinished(CommunicationError::InvalidHostName);
        QVERIFY(!m_backend->fileTransferError().isEmpty());
        QSignalSpy changed(m_backend, &CBackend::fileTransferErrorChanged);

        // The upload begins once the event loop runs, which this wait provides; 30 seconds leave
        // time for a real log-on and transfer.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 30000);
        // Some more time in the event loop, so that a second report of the same outcome would be
        // caught by the next comparison.
        QTest::qWait(200);
        QCOMPARE(changed.size(), 1);
        if (rightPassword) {
            QCOMPARE(m_backend->fileTransferError(), QString());
            // entryList() sorts by name, so the expected list has to be in that order. It is also
            // exact: one file more or less on the server fails the test. BS_Protokoll_NoUser.txt
            // and Wartung_Ist.txt have no counterpart in writeFixtureLogs().
            QCOMPARE(
                remoteFiles(),
                (QStringList {"2024-3.txt", "BS_Protokoll_Gesamt.txt", "BS_Protokoll_NoUser.txt", "Wartung_Ist.txt"}));
            bool ok = false;
            const QList<FileTransferConfig> stored = JsonJobFileParser(userFile()).parse(&ok);
            QVERIFY(ok);
            // The file was written with a time two days back, that is 172800 seconds. Less than 60
            // seconds shows that the successful upload stored its own time.
            QVERIFY(stored.at(0).lastUploaded.secsTo(QDateTime::currentDateTime()) < 60);
        } else {
            QCOMPARE(m_backend->fileTransferError(),
                     FileTransferMessageConverter().getErrorMessage(CommunicationError::InvalidUsernamePassword));
            QVERIFY(remoteFiles().isEmpty());
        }
    }

    void badJobFileAtStartUp_data()
    {
        QTest::addColumn<double>("intervalSeconds");
        QTest::addColumn<int>("port"); // 0: a free port of 127.0.0.1
        // Still a finite double, whose limit is about 1.8e308, but a conversion to milliseconds
        // would overflow to infinity.
        QTest::newRow("interval 1e308 s") << 1e308 << 0;
        QTest::newRow("interval 0") << 0.0 << 0;
        QTest::newRow("port 70000") << 86400.0 << 70000;
        QTest::newRow("port -1") << 86400.0 << -1;
        // Port 0 needs a code of its own, because 0 in this column already means that the free
        // port stays in the file. The test turns -2 into a stored 0.
        QTest::newRow("port 0") << 86400.0 << -2;
    }
    // A job file out of range, with an automatic upload due since two days: Vorla
    // starts, the target is not scheduled and nothing is tried.
    void badJobFileAtStartUp()
    {
        QFETCH(double, intervalSeconds);
        QFETCH(int, port);
        Encryption::EncryptedPassword::setPhrases(Config::VorlaSettings::fileTransferPasswordPrefix(),
                                                  Config::VorlaSettings::fileTransferPasswordSuffix());
        FileTransferConfig machine;
        machine.uploadType = UploadType::MachineData;
        machine.automaticUpload = true;
        machine.lastUploaded = QDateTime::currentDateTime().addDays(-2);
        machine.remoteUrl = QStringLiteral("127.0.0.1");
        // A port in range, so in the interval rows the interval is the one value that can hold the
        // upload back.
        machine.port = SshdTestServer::freePort();
        machine.remotePath = QStringLiteral("/up/");
        machine.userName = QStringLiteral("anna");
        machine.password.setPassword(QStringLiteral("pw-of-anna"));
        machine.uploadInterval.setValue(1, Units::TimeUnit::Days);
        machine.shownUnit = Units::TimeUnit::Days;
        machine.uploadData = {UploadContent::Protocols};
        QFile::remove(userFile());
        // The file is first written in good order by the parser, and then a few values are
        // replaced in the JSON text. The rest of the target stays valid and due, so a target left
        // unscheduled is down to the value of the row.
        QVERIFY(JsonJobFileParser(userFile()).write(machine));
        // The out-of-range values go into the file as another writer would put them.
        QFile file(userFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        // toObject() returns a copy. The changes below reach the file only because the changed
        // target is inserted into the root again.
        QJsonObject target = root.value(QStringLiteral("MachineData")).toObject();
        target.insert(QStringLiteral("pushDataIntervallValue_Seconds"), intervalSeconds);
        if (port != 0)
            target.insert(QStringLiteral("sftpPort"), port == -2 ? 0 : port);
        root.insert(QStringLiteral("MachineData"), target);
        // Truncated, because the new text can be shorter than the old one, whose tail would
        // otherwise remain and break the JSON.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(QJsonDocument(root).toJson()) > 0);
        file.close();

        m_backend = m_fixture.start();
        QVERIFY(m_backend);
        // The spy starts after start() has returned. An attempt made from the event loop within
        // the next 500 ms would end in an error text and so in a signal.
        QSignalSpy finished(m_backend, &CBackend::fileTransferErrorChanged);
        QTest::qWait(500);
        QCOMPARE(finished.size(), 0);
        QVERIFY(CBackend::getHomeScreenObject());
    }

    // The page loads without warnings, and with it the control it is made of,
    // TransferSettingsControl.qml of the module "FileTransferControls".
    void pageLoadsWithoutWarnings()
    {
        // Without a job file the page is loaded with the editor's defaults and does not depend on
        // what an earlier test saved.
        QFile::remove(userFile());
        m_backend = m_fixture.start();
        EditorManager *editors = manager();
        QVERIFY(editors);
        QVERIFY(VorlaFixture::BackendFixture::evaluate(QStringLiteral("fileTransferEditorManager.networkFileSharing"))
                    .toBool());

        // The page is loaded a second time, apart from the running home page. What it takes from
        // its surroundings has to be supplied here: the import path for its module and the two
        // context objects, which are those of the running backend.
        TestSupport::QmlLoadOptions options;
        options.importPaths << QStringLiteral("qrc:/import");
        options.contextProperties.insert(QStringLiteral("fileTransferEditorManager"),
                                         QVariant::fromValue<QObject *>(editors));
        options.contextProperties.insert(QStringLiteral("backend"), QVariant::fromValue<QObject *>(m_backend));
        // The text stands in for the home page: it gives the id homeRoot and the properties the
        // page reads from it. The URL lies in the page's own folder, so the type FileTransfer is
        // found beside it; Check.qml itself need not exist, since the text is passed in directly.
        const QStringList problems = TestSupport::qmlLoadProblemsFromText(
            "import QtQuick 2.4\n"
            "Item { id: homeRoot; width: 1024; height: 768\n"
            "  property bool mmToInch: false; property string languageCode: \"en_GB\"\n"
            "  FileTransfer { anchors.fill: parent } }\n",
            QUrl(QStringLiteral("qrc:/Forms/Pages/FileTransfer/Check.qml")), options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void pageEndToEnd()
    {
        // Every target saved from the page carries port 22: the peer listens there.
        SshdTestServer peer;
        // Without a server on port 22 the test still runs: page, editor, save and error text are
        // checked with made-up values, and the skip comes just before the upload.
        bool server = SshdTestServer::skipReason().isEmpty() && SshdTestServer::portIsFree(22);
        if (server) {
            peer.setPort(22);
            QString error;
            server = peer.start(&error);
            if (!server)
                qWarning() << "sshd on port 22:" << error;
        }
        writeFixtureLogs();
        QFile::remove(userFile());
        m_backend = m_fixture.start();
        QCoreApplication::processEvents();
        EditorManager *editors = manager();
        QVERIFY(editors);
        // The object behind the page's fields. Comparing with it after an entry shows that the
        // text went from the page into the backend, before anything is saved.
        IFileTransferEditor *editor = editors->getMachineDataFileTransferEditor();

        // The page opens for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QString why;
        QVERIFY2(openPageByMenu(&why), qPrintable(why));
        // The menu entry has to go through the home page's own function; a page that became
        // visible in another way would not be enough.
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains(QStringLiteral("showFileTransferScreen()")));
        QObject *page = findItem(QStringLiteral("fileTransferPage"));
        QVERIFY2(page, qPrintable(VorlaFixture::BackendFixture::homePageCalls().join(',')));
        QVERIFY(page->property("visible").toBool());

        enterText(QStringLiteral("description"), QStringLiteral("Nightly logs"));
        QCOMPARE(editor->description(), QStringLiteral("Nightly logs"));
        QVERIFY(editors->hasChanges());

        QObject *unitBox = findItem(QStringLiteral("intervalUnit"));
        QVERIFY(unitBox);
        // activated is the signal a combo box sends for a choice by the user; a change of
        // currentIndex from code does not send it. Index 0 is minutes, so 1 is hours.
        QVERIFY(QMetaObject::invokeMethod(unitBox, "activated", Q_ARG(int, 1)));
        QCOMPARE(editor->intervalUnit(), int(Units::TimeUnit::Hours));
        // Entered after the unit, because the number is taken in the unit then chosen: 2 hours are
        // 2 x 3600 = 7200 seconds.
        enterText(QStringLiteral("interval"), QStringLiteral("2"));
        QCOMPARE(editor->interval()->getValue(Units::TimeUnit::Seconds), 7200.0);

        QCOMPARE(findItem(QStringLiteral("password"))->property("echoMode").toInt(), 2); // TextInput.Password

        // With a server the values must be the real ones, as the upload below logs on with them.
        // Without one they are just saved and compared.
        const QString password = server ? peer.password() : QStringLiteral("secret");
        enterText(QStringLiteral("serverURL"), QStringLiteral("127.0.0.1"));
        enterText(QStringLiteral("remoteDirectory"), server ? peer.uploadFolder() : QStringLiteral("/up/"));
        enterText(QStringLiteral("userName"), server ? peer.userName() : QStringLiteral("anna"));
        enterText(QStringLiteral("password"), password);
        QCOMPARE(editor->serverURL(), QStringLiteral("127.0.0.1"));
        QCOMPARE(editor->password(), password);

        click(QStringLiteral("saveButton"));
        QVERIFY(!editors->hasChanges());
        QVERIFY(QFileInfo::exists(userFile()));
        // Mode 0600: the file holds the stored password.
        const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // permissions() also reports the rights of the current user in separate bits. The mask
        // removes them, so that what remains can be compared with plain owner read and write.
        QCOMPARE(QFileInfo(userFile()).permissions() & modeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Puts an error on the page before the upload. This shows that the text follows the
        // backend, and gives the successful upload below something to clear.
        m_backend->onFileTransferFinished(CommunicationError::ConnectionError);
        QObject *errorText = findItem(QStringLiteral("fileTransferError"));
        QVERIFY(errorText);
        QCOMPARE(errorText->property("text").toString(), m_backend->fileTransferError());
        QVERIFY(errorText->property("visible").toBool());

        PANEL_REVIEW_SCREENSHOT(qobject_cast<QQuickItem *>(page), QStringLiteral("FileTransfer"));

        if (!server)
            QSKIP("no sshd test peer on port 22 here: the upload is not tried");
        // Created after the planted error, so the count of 1 belongs to the upload. The comparison
        // after the click needs no waiting, since the transfer has ended when the click returns.
        QSignalSpy changed(m_backend, &CBackend::fileTransferErrorChanged);
        click(QStringLiteral("uploadNow")); // the whole transfer runs inside the click
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_backend->fileTransferError(), QString());
        QCOMPARE(errorText->property("visible").toBool(), false);
        QCOMPARE(QDir(peer.uploadFolder()).entryList(QDir::Files),
                 (QStringList {"2024-3.txt", "BS_Protokoll_Gesamt.txt", "BS_Protokoll_NoUser.txt", "Wartung_Ist.txt"}));
        QVERIFY(!editor->lastUpload().isEmpty());
        peer.printLogIfFailed();
    }

    // A password with a capital, a digit and symbols, typed key by key on the screen
    // keyboard into the page's password field, logs on to the sshd: the server takes
    // exactly that password and refuses one typed without the capital.
    void passwordTypedOnTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("accepted");
        // The first key_symbols changes to the symbol keys and the last one back to the letters.
        // Between them lie /, 1, : and @, so the first row types Ab/1:@ and the second ab/1:@.
        // Shift holds for one letter: the b after the A is small.
        const QStringList symbols {"key_symbols", "key_/", "key_1", "key_:", "key_@", "key_symbols"};
        QTest::newRow("as set on the server") << (QStringList {"key_shift", "key_a", "key_b"} + symbols) << true;
        QTest::newRow("without the capital") << (QStringList {"key_a", "key_b"} + symbols) << false;
    }
    void passwordTypedOnTheKeyboard()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, accepted);
        const QString skip = SshdTestServer::skipReason();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        // Every target saved from the page carries port 22: the peer listens there.
        if (!SshdTestServer::portIsFree(22))
            QSKIP("port 22 of 127.0.0.1 is taken: the page's target cannot reach the test sshd");
        SshdTestServer peer;
        peer.setPort(22);
        // Has to be what the keys of the accepted row produce; a change here needs the same change
        // in the data function. It is set before start(), as is the port.
        peer.setPassword(QStringLiteral("Ab/1:@"));
        QString error;
        QVERIFY2(peer.start(&error), qPrintable(error));
        writeFixtureLogs();
        QFile::remove(userFile());
        // A panel that has not met this server yet (each row's server has a new key).
        QFile::remove(TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_known_hosts")));
        m_backend = m_fixture.start();
        QVERIFY(m_backend);
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        OperatorWalk walk(window);

        // The page through the main menu, for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QString why;
        QQuickItem *page = openPageByMenu(&why);
        QVERIFY2(page, qPrintable(why));

        // These fields are not what is tested, so their text is set directly. The user name and
        // the password go through the screen keyboard.
        enterText(QStringLiteral("interval"), QStringLiteral("30"));
        enterText(QStringLiteral("serverURL"), peer.host());
        enterText(QStringLiteral("remoteDirectory"), peer.uploadFolder());
        QVERIFY2(walk.press(QStringLiteral("userName"), page), qPrintable(walk.error()));
        QVERIFY2(walk.type(peer.userName()), qPrintable(walk.error()));
        // Closed after the user name, so that the keyboard awaited below is the one opened for the
        // password field.
        QVERIFY2(walk.press(QStringLiteral("key_close")), qPrintable(walk.error()));
        QVERIFY2(walk.press(QStringLiteral("password"), page), qPrintable(walk.error()));
        QVERIFY2(walk.waitShown(QStringLiteral("screenKeyboard")), qPrintable(walk.error()));
        QQuickItem *keyboard = walk.shownItem(QStringLiteral("screenKeyboard"));
        for (const QString &key : qAsConst(keys))
            QVERIFY2(walk.press(key, keyboard), qPrintable(walk.error()));
        QVERIFY2(walk.press(QStringLiteral("key_close"), keyboard), qPrintable(walk.error()));
        // Waits until the keyboard has gone before the save button is pressed. The item is looked
        // up at each try, so the wait also copes with a keyboard that is removed instead of
        // hidden.
        QVERIFY(
            OperatorWalk::waitFor([&] { return !OperatorWalk::shown(walk.item(QStringLiteral("screenKeyboard"))); }));
        QVERIFY2(walk.press(QStringLiteral("saveButton"), page), qPrintable(walk.error()));
        QVERIFY(!manager()->hasChanges());

        QVERIFY2(walk.press(QStringLiteral("uploadNow"), page), qPrintable(walk.error()));
        // A function and not a stored list: the retrying comparison below calls it again each time
        // and so sees files that arrive later.
        const auto uploaded = [&] { return QDir(peer.uploadFolder()).entryList(QDir::Files); };
        // The server's own account of the log-on.
        if (accepted) {
            QTRY_VERIFY2_WITH_TIMEOUT(peer.log().contains(QStringLiteral("Accepted password for sftptest")),
                                      qPrintable(peer.log()), 30000);
            // The log-on is logged before the files are there, so their arrival needs a wait of
            // its own.
            QTRY_COMPARE(
                uploaded(),
                (QStringList {"2024-3.txt", "BS_Protokoll_Gesamt.txt", "BS_Protokoll_NoUser.txt", "Wartung_Ist.txt"}));
            QCOMPARE(m_backend->fileTransferError(), QString());
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(peer.log().contains(QStringLiteral("Failed password for sftptest")),
                                      qPrintable(peer.log()), 30000);
            QTRY_COMPARE(m_backend->fileTransferError(),
                         FileTransferMessageConverter().getErrorMessage(CommunicationError::InvalidUsernamePassword));
            // Checked after the refusal has shown up in both the log and the backend. Any earlier,
            // the missing line and the empty folder would prove nothing.
            QVERIFY2(!peer.log().contains(QStringLiteral("Accepted password")), qPrintable(peer.log()));
            QVERIFY(uploaded().isEmpty());
        }
        peer.printLogIfFailed();
    }

    // On a new panel the unit box and the editor hold the same unit: a save of the
    // page as it comes stores the target. With the card full, the save says so and
    // the edits stay pending.
    void saveTellsTheTruth_data()
    {
        QTest::addColumn<bool>("cardFull");
        QTest::newRow("factory default unit") << false;
        QTest::newRow("card full") << true;
    }
    void saveTellsTheTruth()
    {
        QFETCH(bool, cardFull);
        QFile::remove(userFile());
        m_backend = m_fixture.start();
        QVERIFY(m_backend);
        EditorManager *editors = manager();
        QVERIFY(editors);
        IFileTransferEditor *editor = editors->getMachineDataFileTransferEditor();
        // The page opens for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QString why;
        QVERIFY2(openPageByMenu(&why), qPrintable(why));
        QObject *page = findItem(QStringLiteral("fileTransferPage"));
        QVERIFY(page);
        QVERIFY(page->property("visible").toBool());
        QObject *unitBox = findItem(QStringLiteral("intervalUnit"));
        QVERIFY(unitBox);
        // The box shows its first unit, minutes; the editor holds the same.
        QCOMPARE(unitBox->property("currentIndex").toInt(), 0);
        QCOMPARE(editor->intervalUnit(), int(Units::TimeUnit::Minutes));

        enterText(QStringLiteral("description"), QStringLiteral("Nightly logs"));
        enterText(QStringLiteral("interval"), QStringLiteral("30"));
        QVERIFY(editors->hasChanges());
        // Drops the calls made while the page was opened, so the dialogs read below come from the
        // save.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        if (cardFull)
            TestSupport::failWritesIn(QFileInfo(userFile()).absolutePath());
        click(QStringLiteral("saveButton"));
        // The write fault is lifted right after the click and before the first check, because a
        // failed check leaves the test at once and would carry the fault into the next one. If
        // click() itself fails, it returns to here and the fault is lifted as well.
        TestSupport::failWritesIn(QString());
        const QStringList errors =
            VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showErrorMessageDialog"));
        if (cardFull) {
            // The message names the file that could not be written, and the list comparison
            // requires exactly one dialog.
            QCOMPARE(errors, QStringList {QStringLiteral("Write_error: ") + userFile()});
            QVERIFY(editors->hasChanges());
            QCOMPARE(editor->description(), QStringLiteral("Nightly logs"));
            // A failed save leaves no file behind, not even an empty one, which the next start
            // would find in place of a missing one.
            QVERIFY(!QFileInfo::exists(userFile()));
            return;
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(!editors->hasChanges());
        bool ok = false;
        const QList<FileTransferConfig> stored = JsonJobFileParser(userFile()).parse(&ok);
        QVERIFY(ok);
        QCOMPARE(stored.at(0).userComment, QStringLiteral("Nightly logs"));
        QCOMPARE(stored.at(0).shownUnit, Units::TimeUnit::Minutes);
        // 30 minutes are 30 x 60 = 1800 seconds. The shown unit is stored beside the value, so the
        // page can show 30 minutes again.
        QCOMPARE(stored.at(0).uploadInterval.getValue(Units::TimeUnit::Seconds), 1800.0);
    }

    // The job file names the test sshd's port plus 65536: Upload now refuses it as
    // the scheduler does, and nothing reaches the sshd on the port's low 16 bits.
    void uploadNowRefusesAPortOutOfRange()
    {
        if (!startServer())
            QSKIP("no sshd test peer here");
        clearRemote();
        writeDueUserFile(m_server.password());
        QFile file(userFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject target = root.value(QStringLiteral("MachineData")).toObject();
        // With the server on port 2222, say, the file would hold 67758. Cut down to 16 bits that
        // is 2222 again, so a narrowing conversion on the way would reach the running server and
        // be noticed below.
        target.insert(QStringLiteral("sftpPort"), m_server.port() + 65536);
        // The target is overdue; with the automatic upload switched off, the click is what
        // triggers the attempt.
        target.insert(QStringLiteral("automaticUploadEnabled"), false);
        root.insert(QStringLiteral("MachineData"), target);
        QVERIFY(TestSupport::writeFile(userFile(), QJsonDocument(root).toJson()));
        bool ok = false;
        // The parser hands the port on unreduced, so the refusal below is not owed to a value lost
        // while reading.
        QCOMPARE(JsonJobFileParser(userFile()).parse(&ok).at(0).port, m_server.port() + 65536);

        m_backend = m_fixture.start();
        QVERIFY(m_backend);
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QString why;
        QVERIFY2(openPageByMenu(&why), qPrintable(why));
        QObject *page = findItem(QStringLiteral("fileTransferPage"));
        QVERIFY(page);
        QSignalSpy changed(m_backend, &CBackend::fileTransferErrorChanged);
        click(QStringLiteral("uploadNow"));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(m_backend->fileTransferError(),
                 FileTransferMessageConverter().getErrorMessage(CommunicationError::ConfigurationError));
        // The error is there by now; the extra time would let a connection opened in spite of it
        // become visible on the server.
        QTest::qWait(500);
        QVERIFY(m_server.connectionPids().isEmpty());
        QVERIFY(remoteFiles().isEmpty());
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestFileTransferPage)
#include "tst_filetransferpage.moc"
