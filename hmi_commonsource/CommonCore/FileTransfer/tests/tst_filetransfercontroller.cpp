/*
 * Drives the controller with real parsers, editors and job factory over job files in a sandbox,
 * while the channel to the server is scripted. The clock is fixed before each test, so due times
 * can be compared exactly. A test writes the job files, builds the fixture and then turns the
 * event loop, because the controller fills its editors at once but queues the scheduling of
 * uploads. After that the tests act through the editor manager's click handlers and look at the
 * channel calls, the appointments, the editors and the file on disk.
 */
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/delayedfiletransferentity.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransfercontroller.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/filetransferdoubles.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QtTest>

using namespace FileTransfer;
using Doubles::ScriptedChannel;
using Units::TimeUnit;

namespace {

const QDateTime kNow(QDate(2024, 3, 2), QTime(14, 5, 0));

QString userFile()
{
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_push_data.json"));
}

QString factoryFile()
{
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data/sftp_push_factorydata.json"));
}

// The server name is repeated in the comment and the password, so a value found later shows which
// file it came from. The port is left at the config's own default, and a call without a date
// describes a target that was never uploaded.
FileTransferConfig target(UploadType type, const QString &server, bool automatic, double hours,
                          const QDateTime &lastUploaded = QDateTime())
{
    FileTransferConfig config;
    config.uploadType = type;
    config.automaticUpload = automatic;
    config.lastUploaded = lastUploaded;
    config.userComment = QStringLiteral("comment ") + server;
    config.remoteUrl = server;
    config.remotePath = QStringLiteral("/up");
    config.userName = QStringLiteral("anna");
    config.password.setPassword(QStringLiteral("pw-") + server);
    config.uploadInterval.setValue(hours, TimeUnit::Hours);
    config.shownUnit = TimeUnit::Hours;
    config.uploadData = type == UploadType::MachineData
        ? QList<UploadContent> {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Maintenance}
        : QList<UploadContent> {UploadContent::CompleteBackup};
    return config;
}

// A job file as the program writes it, with the given objects.
bool writeJobFile(const QString &path, const QList<FileTransferConfig> &targets)
{
    const QMetaEnum units = QMetaEnum::fromType<TimeUnit>();
    const QMetaEnum contents = QMetaEnum::fromType<UploadContent>();
    QJsonObject root;
    for (const FileTransferConfig &t : targets) {
        QJsonArray data;
        for (UploadContent c : t.uploadData)
            data.append(QString::fromLatin1(contents.valueToKey(int(c))));
        // The interval is written in seconds whatever unit is shown, so 2 hours gives 7200 beside
        // the unit Hours. A target without a last upload has an invalid date, whose text is empty.
        QJsonObject object {
            {"automaticUploadEnabled", t.automaticUpload},
            {"lastUploadedDateTime", t.lastUploaded.toString(Qt::ISODate)},
            {"userComment", t.userComment},
            {"sftpUrl", t.remoteUrl},
            {"sftpPort", t.port},
            {"sftpPath", t.remotePath},
            {"sftpUser", t.userName},
            {"sftpPassword", t.password.getEncryptedPassword()},
            {"pushDataIntervallValue_Seconds", t.uploadInterval.getValue(TimeUnit::Seconds)},
            {"pushDataIntervallUnit", QString::fromLatin1(units.valueToKey(int(t.shownUnit)))},
            {"data", data},
        };
        root.insert(JsonJobFileParser::m_jsonFileObjects.value(t.uploadType), object);
    }
    // Opening a file for writing does not create its directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(root).toJson()) > 0;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parser's success flag is dropped, so a failure shows only in the list. Callers use index 0
// for machine data and 1 for the backup, and need those entries to be there.
QList<FileTransferConfig> readUserFile()
{
    bool ok = false;
    return JsonJobFileParser(userFile()).parse(&ok);
}

// The controller over real parsers on the sandbox's job files, the real factory,
// broker and adapter, and a scripted channel.
struct Fixture
{
    // Members are built in this order: the channel and the editors must exist before the
    // controller takes them, and the spy needs a complete controller, so it records nothing
    // emitted during construction. The fixture itself deletes none of the raw pointers it hands
    // over.
    ScriptedChannel *channel = new ScriptedChannel;
    SSHFileTransferEditor *machine = new SSHFileTransferEditor;
    SSHFileTransferEditor *backup = new SSHFileTransferEditor;
    FileTransferController controller {machine, backup, new JsonJobFileParser(userFile()),
                                       new JsonJobFileParser(factoryFile()), new FileTransferJobFactory(channel)};
    QSignalSpy finished {&controller, &FileTransferController::fileTransferFinished};

    EditorManager *manager() { return controller.getEditorManager(); }
    const QList<QSharedPointer<DelayedFileTransferEntity>> &appointments() const
    {
        return controller.delayedEntityContainer()->storedEntities();
    }
    // Gives a null pointer when the type has no appointment, so tests check the number of
    // appointments before they use the result.
    QSharedPointer<DelayedFileTransferEntity> appointment(UploadType type) const
    {
        for (const auto &a : appointments()) {
            if (a->entity().uploadType == type)
                return a;
        }
        return {};
    }
    // filter() matches substrings, so the trailing space limits the count to entries that go on
    // with a target, such as "connect factory.m:22 anna".
    int connects() const { return channel->calls.filter(QStringLiteral("connect ")).size(); }
};

// processEvents() leaves deferred deletions pending, so they are sent by hand; otherwise objects
// given to deleteLater() would outlive the step.
void turnEventLoop()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFileTransferController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogCapture::install();
        registerCommunicationErrorType();
        qRegisterMetaType<FileTransferConfig>();
    }

    // Runs before each test and each data row, so none sees a job file left by another. Of the
    // factory targets only machine data is automatic, which is why a start without a user file
    // gives one appointment.
    void init()
    {
        Platform::setLocalDateTimeForTest(kNow);
        QFile::remove(userFile());
        QFile::remove(factoryFile());
        QVERIFY(writeJobFile(factoryFile(),
                             {target(UploadType::MachineData, "factory.m", true, 24),
                              target(UploadType::Backup, "factory.b", false, 48)}));
    }

    void cleanup() { Platform::setLocalDateTimeForTest(QDateTime()); }

    void startUpWithUserFile()
    {
        // Machine data was uploaded 3600 s ago with a 2 hour interval, so 7200 - 3600 = 3600 s
        // remain. The backup has never been uploaded, so its full 3 hours count from now.
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", true, 2, kNow.addSecs(-3600)),
                              target(UploadType::Backup, "user.b", true, 3)}));
        Fixture f;
        QCOMPARE(f.machine->serverURL(), QStringLiteral("user.m"));
        QCOMPARE(f.machine->password(), QStringLiteral("pw-user.m"));
        QCOMPARE(f.machine->lastUpload(), QStringLiteral("2024.03.02, 13:05"));
        QCOMPARE(f.backup->serverURL(), QStringLiteral("user.b"));
        QCOMPARE(f.backup->interval()->getValue(TimeUnit::Hours), 3.0);
        QVERIFY(!f.manager()->hasChanges());
        QVERIFY(f.appointments().isEmpty());

        turnEventLoop();
        QCOMPARE(f.appointments().size(), 2);
        QCOMPARE(f.appointment(UploadType::MachineData)->dueTime(), kNow.addSecs(3600));
        QCOMPARE(f.appointment(UploadType::Backup)->dueTime(), kNow.addSecs(3 * 3600));
        QVERIFY(f.channel->calls.isEmpty());
    }

    void startUpFallback()
    {
        {
            const int mark = LogCapture::mark();
            Fixture f;
            QVERIFY(LogCapture::since(mark, QtWarningMsg)
                        .contains("No user configuration found, loading factory settings."));
            QCOMPARE(f.machine->serverURL(), QStringLiteral("factory.m"));
            QCOMPARE(f.backup->serverURL(), QStringLiteral("factory.b"));
            QVERIFY(!f.machine->hasChanges());
            QVERIFY(!f.backup->hasChanges());
            turnEventLoop();
            QCOMPARE(f.appointments().size(), 1);
            QCOMPARE(f.appointment(UploadType::MachineData)->dueTime(), kNow.addDays(1));
            // Falling back must not create a user file, or the next start would take the factory
            // settings for the user's own.
            QVERIFY(!QFileInfo::exists(userFile()));
        }
        // Now neither file exists: the controller still has to come up, with empty editors and
        // nothing scheduled.
        QFile::remove(factoryFile());
        const int mark = LogCapture::mark();
        Fixture f;
        QVERIFY(LogCapture::since(mark, QtCriticalMsg).contains("Cannot read entites from parser"));
        turnEventLoop();
        QVERIFY(f.appointments().isEmpty());
        QVERIFY(f.machine->serverURL().isEmpty());
    }

    void saveSchedules()
    {
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", true, 2, kNow.addSecs(-600)),
                              target(UploadType::Backup, "user.b", false, 3)}));
        Fixture f;
        turnEventLoop();
        QCOMPARE(f.appointments().size(), 1);

        f.machine->setAutomaticUploadActive(false);
        // The save writes the file and updates the schedule within the call: the appointment is
        // gone without a turn of the event loop.
        f.manager()->saveFileTransferEditorsClicked();
        QVERIFY(f.appointments().isEmpty());
        QCOMPARE(readUserFile().at(0).automaticUpload, false);
        QCOMPARE(readUserFile().at(0).port, 22);

        f.machine->setAutomaticUploadActive(true);
        f.backup->setAutomaticUploadActive(true);
        f.manager()->saveFileTransferEditorsClicked();
        QCOMPARE(f.appointments().size(), 2);
        // The last upload date survives switching off and on again: 7200 - 600 = 6600 s remain
        // rather than a full interval.
        QCOMPARE(f.appointment(UploadType::MachineData)->dueTime(), kNow.addSecs(2 * 3600 - 600));
        QCOMPARE(f.appointment(UploadType::Backup)->dueTime(), kNow.addSecs(3 * 3600)); // never uploaded
        QVERIFY(f.channel->calls.isEmpty());
    }

    void uploadNow_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("fail");
        QTest::newRow("automatic, success") << true << false;
        QTest::newRow("manual, success") << false << false;
        QTest::newRow("automatic, failure") << true << true;
    }

    void uploadNow()
    {
        QFETCH(bool, automatic);
        QFETCH(bool, fail);
        const QDateTime earlier = kNow.addSecs(-600); // not due yet
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", automatic, 2, earlier),
                              target(UploadType::Backup, "user.b", false, 3)}));
        Fixture f;
        turnEventLoop();
        if (fail)
            f.channel->failConnect = qMakePair(CommunicationError::InvalidUsernamePassword, QStringLiteral("denied"));
        // Taken before the upload, because a failed one must leave the file the same byte for
        // byte.
        const QByteArray before = readAll(userFile());
        QList<bool> uploading;
        QObject::connect(f.machine, &IFileTransferEditor::isUploadingChanged,
                         [&uploading](bool on) { uploading << on; });
        // The clock moves on by 90 s so that the time of the upload differs from that of the
        // start. The new due time is then end + 7200 s, while the schedule made at the start had
        // kNow - 600 + 7200.
        const QDateTime end = kNow.addSecs(90);
        Platform::setLocalDateTimeForTest(end);

        // The whole upload, with both state changes and the finished signal, has to be over when
        // the click handler returns; the event loop is not turned before the checks.
        f.manager()->uploadNowMachineFileTransferEditorClicked();
        QCOMPARE(uploading, (QList<bool> {true, false}));
        QCOMPARE(f.connects(), 1);
        QCOMPARE(f.finished.size(), 1);
        const auto error = f.finished.at(0).at(0).value<CommunicationError>();
        QCOMPARE(error, fail ? CommunicationError::InvalidUsernamePassword : CommunicationError::NoError);
        if (fail) {
            QCOMPARE(readAll(userFile()), before);
            QCOMPARE(f.machine->lastUploadDate(), earlier);
        } else {
            QCOMPARE(readUserFile().at(0).lastUploaded, end);
            QCOMPARE(readUserFile().at(1).remoteUrl, QStringLiteral("user.b"));
            QCOMPARE(f.machine->lastUploadDate(), end);
        }
        QVERIFY(!f.machine->isUploading());
        // The new appointment counts from the end of the attempt even after a failure, although
        // the last upload date stays at the earlier one. Counting from that date would make the
        // target due sooner. A manual target gets no appointment from a successful upload either.
        if (automatic) {
            QCOMPARE(f.appointments().size(), 1);
            QCOMPARE(f.appointment(UploadType::MachineData)->dueTime(), end.addSecs(2 * 3600));
        } else {
            QVERIFY(f.appointments().isEmpty());
        }
    }

    void dueAtStartUpRunsFromEventLoop()
    {
        // Two days have passed on a 24 hour interval, so the target is already overdue by a day
        // when the controller is built.
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", true, 24, kNow.addDays(-2)),
                              target(UploadType::Backup, "user.b", false, 3)}));
        Fixture f;
        QVERIFY(f.channel->calls.isEmpty());
        QVERIFY(f.finished.isEmpty());
        turnEventLoop();
        // The scheduling is queued, and a target due already is reported through
        // the event loop as well.
        QTRY_COMPARE(f.connects(), 1);
        QCOMPARE(f.finished.size(), 1);
        QCOMPARE(f.finished.at(0).at(0).value<CommunicationError>(), CommunicationError::NoError);
        QCOMPARE(f.appointments().size(), 1);
        // The clock stands still, so the upload counts as made at kNow and the next one is a day
        // later.
        QCOMPARE(f.appointment(UploadType::MachineData)->dueTime(), kNow.addDays(1));
        turnEventLoop();
        QCOMPARE(f.connects(), 1);
    }

    void startUpCallEndsWithController()
    {
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", true, 24, kNow.addDays(-2)),
                              target(UploadType::Backup, "user.b", false, 3)}));
        const int mark = LogCapture::mark();
        {
            // The fixture goes out of scope before the event loop has turned, so the scheduling is
            // still queued when the controller is destroyed.
            Fixture f;
        }
        turnEventLoop(); // the queued scheduling went with the controller: nothing runs
        QVERIFY(LogCapture::since(mark).filter("SFTP").filter("connect").isEmpty());
    }

    void zeroInterval()
    {
        // With an interval of 0 a target would be due again as soon as it had run, and uploads
        // would follow one another without end. It is left out of the schedule with one warning
        // instead, even though its last upload is two days old.
        QVERIFY(writeJobFile(userFile(),
                             {target(UploadType::MachineData, "user.m", true, 0, kNow.addDays(-2)),
                              target(UploadType::Backup, "user.b", false, 3)}));
        const int mark = LogCapture::mark();
        Fixture f;
        turnEventLoop();
        QVERIFY(f.channel->calls.isEmpty());
        QVERIFY(f.appointments().isEmpty());
        QCOMPARE(LogCapture::since(mark, QtWarningMsg).filter("Upload target not scheduled:").size(), 1);
    }

    void restoreFactory()
    {
        QVERIFY(writeJobFile(
            userFile(),
            {target(UploadType::MachineData, "user.m", true, 2), target(UploadType::Backup, "user.b", false, 3)}));
        Fixture f;
        const QByteArray before = readAll(userFile());

        // Restoring fills the editor from the factory file and marks it as changed, but the user
        // file stays as it is, so reloading can bring user.m back into the editor.
        f.manager()->restoreMachineFileTransferEditorClicked();
        QCOMPARE(f.machine->serverURL(), QStringLiteral("factory.m"));
        QCOMPARE(f.machine->interval()->getValue(TimeUnit::Hours), 24.0);
        QVERIFY(f.manager()->hasChanges());
        QCOMPARE(readAll(userFile()), before);
        f.manager()->reloadFileTransferEditorsClicked();
        QCOMPARE(f.machine->serverURL(), QStringLiteral("user.m"));
        // The stored entity is the factory one until the next save.
        f.manager()->uploadNowMachineFileTransferEditorClicked();
        QVERIFY(f.channel->calls.contains(QStringLiteral("connect factory.m:22 anna")));

        // A factory file without a backup object changes nothing.
        QVERIFY(writeJobFile(factoryFile(), {target(UploadType::MachineData, "factory.m", true, 24)}));
        // The factory file is readable and has its machine data object; only the requested backup
        // is missing, and the editor must keep its user values instead of being emptied.
        const int mark = LogCapture::mark();
        f.manager()->restoreBackupFileTransferEditorClicked();
        QVERIFY(LogCapture::since(mark, QtCriticalMsg).contains("Cannot read entites from parser"));
        QCOMPARE(f.backup->serverURL(), QStringLiteral("user.b"));
        QVERIFY(!f.backup->hasChanges());
    }
};

// This main creates a QCoreApplication, which provides the event loop that the queued scheduling
// needs without requiring a display.
QTEST_GUILESS_MAIN(TestFileTransferController)
#include "tst_filetransfercontroller.moc"
