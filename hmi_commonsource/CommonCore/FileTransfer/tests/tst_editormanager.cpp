/*
 * Checks SSHFileTransferEditor, which holds the values of one settings page, and EditorManager,
 * which ties a machine data editor and a backup editor to their stored entities.
 * writeEntityToEditor fills an editor, the setters then make tracked changes, and saving sends
 * both entities through saveClicked, while reloading goes back to the committed values. The stored
 * entity is kept apart from the editor's values, and upload now reads the stored one. Many tests
 * compare the exact number or order of signals, so a setter that emits once more or in another
 * order fails here.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace FileTransfer;
using Units::TimeUnit;

namespace {

// Records the names of the signals an object emits, in order.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    // Connects every signal the object's own class and its bases below QObject declare to one
    // slot, found at run time through the meta object, so new signals are logged without a change
    // here.
    explicit SignalLog(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        const int slot = metaObject()->indexOfSlot("record()");
        // Starting after QObject's own methods leaves out destroyed and objectNameChanged.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QMetaObject::connect(watched, i, this, slot);
        }
    }
    QStringList names;

public slots:
    // sender() and senderSignalIndex() are valid only while a signal is calling this slot; called
    // directly, sender() would be null.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// Derives the texts from the server name, so that a mixed-up entity or field shows in a
// comparison. The port 2200 and the single upload content differ from what saving produces, which
// lets saveBuildsEntities tell built values from copied ones.
FileTransferConfig entity(UploadType type, const QString &server)
{
    FileTransferConfig config;
    config.uploadType = type;
    config.automaticUpload = true;
    config.userComment = QStringLiteral("comment of ") + server;
    config.remoteUrl = server;
    config.port = 2200;
    config.remotePath = QStringLiteral("/up/") + server;
    config.userName = QStringLiteral("user-") + server;
    config.password.setPassword(QStringLiteral("pw-") + server);
    config.uploadInterval.setValue(2, TimeUnit::Hours);
    config.shownUnit = TimeUnit::Hours;
    config.uploadData = {UploadContent::Protocols};
    return config;
}

// Members are initialised in the order of declaration, so both editors must stay above the manager
// that receives them.
struct Managed
{
    SSHFileTransferEditor *machine = new SSHFileTransferEditor;
    SSHFileTransferEditor *backup = new SSHFileTransferEditor;
    EditorManager manager {machine, backup};
};

} // namespace

class TestEditorManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogCapture::install();
        // QSignalSpy keeps signal arguments as QVariant and needs these types registered before it
        // can record them.
        qRegisterMetaType<FileTransferConfig>();
        qRegisterMetaType<QList<FileTransferConfig>>();
        qRegisterMetaType<Encryption::EncryptedPassword>();
    }

    // Each value must differ from the editor's default, otherwise the setter would rightly emit
    // nothing and the row would fail.
    void trackedSetters_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("signal");
        QTest::newRow("automatic upload")
            << QByteArray("automaticUploadActive") << QVariant(true) << "automaticUploadActiveChanged";
        QTest::newRow("description") << QByteArray("description") << QVariant("nightly") << "descriptionChanged";
        QTest::newRow("server") << QByteArray("serverURL") << QVariant("sftp.example") << "serverURLChanged";
        QTest::newRow("remote folder") << QByteArray("remoteDirectory") << QVariant("/up") << "remoteDirectoryChanged";
        QTest::newRow("user") << QByteArray("userName") << QVariant("anna") << "userNameChanged";
        QTest::newRow("password") << QByteArray("password") << QVariant("secret") << "passwordChanged";
        QTest::newRow("unit") << QByteArray("intervalUnit") << QVariant(int(TimeUnit::Hours)) << "intervalUnitChanged";
    }

    void trackedSetters()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, signal);
        SSHFileTransferEditor editor;
        const QVariant original = editor.property(property);
        SignalLog log(&editor);

        // Writing the value already held must stay silent and must not mark the editor as changed.
        QVERIFY(editor.setProperty(property, original));
        QVERIFY(log.names.isEmpty());

        QVERIFY(editor.setProperty(property, value));
        // The change flag is updated before the property's own signal, so a receiver of that
        // signal already sees the new hasChanges.
        QCOMPARE(log.names, (QStringList {"hasChangesChanged", signal}));
        QCOMPARE(editor.property(property), value);
        QVERIFY(editor.hasChanges());

        log.names.clear();
        QVERIFY(editor.setProperty(property, value));
        QVERIFY(log.names.isEmpty());
        // Changes are judged against the committed value: going back to it by hand clears the flag
        // without any commit.
        QVERIFY(editor.setProperty(property, original));
        QCOMPARE(log.names, (QStringList {"hasChangesChanged", signal}));
        QVERIFY(!editor.hasChanges());
    }

    void passwordAndUnitForms()
    {
        SSHFileTransferEditor editor;
        QSignalSpy passwordSpy(&editor, &IFileTransferEditor::passwordChanged);
        editor.setPassword(QStringLiteral("one"));
        QCOMPARE(passwordSpy.size(), 1);
        editor.setPassword(QStringLiteral("one"));
        QCOMPARE(passwordSpy.size(), 1);
        QCOMPARE(passwordSpy.at(0).at(0).value<Encryption::EncryptedPassword>().getPassword(), QStringLiteral("one"));

        // The stored form compares bytes: the same plain text in another stored form counts.
        Encryption::EncryptedPassword same(QStringLiteral("one"));
        editor.setPassword(same);
        Encryption::EncryptedPassword other(QStringLiteral("two"));
        editor.setPassword(other);
        QCOMPARE(editor.password(), QStringLiteral("two"));
        QCOMPARE(passwordSpy.size(), 2);

        QSignalSpy unitSpy(&editor, &IFileTransferEditor::intervalUnitChanged);
        // The unit is a plain int here and is neither clamped nor refused: 99 reads back as 99.
        editor.setIntervalUnit(99);
        QCOMPARE(editor.intervalUnit(), 99);
        QCOMPARE(unitSpy.size(), 1);
    }

    void intervalAndLimits()
    {
        Managed m;
        SSHFileTransferEditor &editor = *m.machine;
        QSignalSpy intervalSpy(&editor, &IFileTransferEditor::intervalChanged);
        QSignalSpy changes(&editor, &DesignPatterns::AbstractEditor::hasChangesChanged);

        // Null, NaN and infinity are ignored without any signal, so the page never shows them and
        // the editor does not count as changed.
        editor.setInterval(nullptr);
        const Units::Time nan(std::numeric_limits<double>::quiet_NaN(), TimeUnit::Seconds);
        editor.setInterval(&nan);
        const Units::Time inf(std::numeric_limits<double>::infinity(), TimeUnit::Seconds);
        editor.setInterval(&inf);
        QVERIFY(intervalSpy.isEmpty());
        QVERIFY(changes.isEmpty());

        const Units::Time tenMinutes(10, TimeUnit::Minutes);
        editor.setInterval(&tenMinutes);
        QCOMPARE(intervalSpy.size(), 1);
        QCOMPARE(editor.interval()->getValue(TimeUnit::Seconds), 600.0);
        // Makes 10 minutes the committed value, so that changes from here on are measured against
        // it.
        editor.commitChanges();

        // Below the minimum: tracked, while the page's value keeps 10 minutes.
        FileTransferConfig config = entity(UploadType::MachineData, QStringLiteral("a"));
        // 30 s lies under the 60 s minimum that the manager has set on the editor.
        config.uploadInterval.setValue(30, TimeUnit::Seconds);
        config.shownUnit = TimeUnit::Minutes;
        m.manager.writeEntityToEditor(config, true);
        QCOMPARE(editor.interval()->getValue(TimeUnit::Seconds), 600.0);
        QVERIFY(!editor.hasChanges());
        QList<FileTransferConfig> saved;
        connect(&m.manager, &EditorManager::saveClicked, [&](const QList<FileTransferConfig> &e) { saved = e; });
        m.manager.saveFileTransferEditorsClicked();
        // Saving sends one entity per editor, also for the backup editor, to which nothing was
        // written in this test.
        QCOMPARE(saved.size(), 2);
        for (const FileTransferConfig &e : qAsConst(saved)) {
            if (e.uploadType == UploadType::MachineData)
                QCOMPARE(e.uploadInterval.getValue(TimeUnit::Seconds), 600.0);
        }

        // The manager's limits: 1 minute to 365 days.
        QCOMPARE(editor.interval()->getMinimum()->getValue(TimeUnit::Seconds), 60.0);
        QCOMPARE(editor.interval()->getMaximum()->getValue(TimeUnit::Days), 365.0);
        // The QML engine may take over and delete objects without a parent that it gets from a
        // method call. C++ ownership stops it from freeing the limits and the interval while the
        // editor still uses them.
        QCOMPARE(QQmlEngine::objectOwnership(editor.interval()->getMinimum()), QQmlEngine::CppOwnership);
        QCOMPARE(QQmlEngine::objectOwnership(editor.interval()), QQmlEngine::CppOwnership);
        const int from = LogCapture::mark();
        // 400 days as the minimum would lie above the maximum of 365 days. The call is refused as
        // a whole: it logs a critical message and both old limits stay.
        const Units::Time tooHigh(400, TimeUnit::Days);
        editor.setIntervalLowerLimit(&tooHigh);
        QVERIFY(LogCapture::since(from, QtCriticalMsg)
                    .contains("Error while setting limits to 'RangedUnit'. Minimum cannot be larger than maximum."));
        QCOMPARE(editor.interval()->getMinimum()->getValue(TimeUnit::Seconds), 60.0);
        QCOMPARE(editor.interval()->getMaximum()->getValue(TimeUnit::Days), 365.0);
    }

    void lastUploadText()
    {
        SSHFileTransferEditor editor;
        QCOMPARE(editor.lastUpload(), QString());
        QSignalSpy spy(&editor, &IFileTransferEditor::lastUploadChanged);
        QSignalSpy changes(&editor, &DesignPatterns::AbstractEditor::hasChangesChanged);
        editor.setLastUploadDate(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 30)));
        // The same date again must not emit a second time, hence one entry in the spy. The text
        // drops the seconds, so 14:05:30 reads 14:05.
        editor.setLastUploadDate(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 30)));
        QCOMPARE(editor.property("lastUpload").toString(), QStringLiteral("2024.03.02, 14:05"));
        QCOMPARE(spy.size(), 1);
        // The last upload is information for the page and not an edit, so it never leads to
        // unsaved changes.
        QVERIFY(changes.isEmpty());
    }

    void missingEditors()
    {
        const int from = LogCapture::mark();
        // With one editor missing the manager logs the failure and sets no interval limits on the
        // other, but it can still be asked for its editor and properties.
        EditorManager manager(new SSHFileTransferEditor, nullptr);
        QVERIFY(LogCapture::since(from, QtCriticalMsg).contains("Initialization failed"));
        QVERIFY(!manager.getMachineDataFileTransferEditor()->interval()->hasMinimum());
        QVERIFY(manager.property("networkFileSharing").toBool());
    }

    void saveBuildsEntities()
    {
        Managed m;
        // The flag true commits the written values, so that a freshly loaded page has no unsaved
        // changes.
        m.manager.writeEntityToEditor(entity(UploadType::MachineData, QStringLiteral("m")), true);
        m.manager.writeEntityToEditor(entity(UploadType::Backup, QStringLiteral("b")), true);
        QVERIFY(!m.manager.hasChanges());
        QCOMPARE(m.machine->serverURL(), QStringLiteral("m"));
        QCOMPARE(m.backup->password(), QStringLiteral("pw-b"));

        QSignalSpy managerChanges(&m.manager, &DesignPatterns::AbstractEditorManager::hasChangesChanged);
        const Units::Time ninetyMinutes(90, TimeUnit::Minutes);
        m.machine->setInterval(&ninetyMinutes);
        m.machine->setIntervalUnit(int(TimeUnit::Hours));
        m.machine->setPassword(QStringLiteral("new"));
        QVERIFY(m.manager.property("hasChanges").toBool());

        QSignalSpy save(&m.manager, &EditorManager::saveClicked);
        m.manager.saveFileTransferEditorsClicked();
        QVERIFY(!m.manager.hasChanges());
        // One signal when the first edit sets the flag and one when saving clears it; the edits in
        // between leave it set and stay silent.
        QCOMPARE(managerChanges.size(), 2);
        QCOMPARE(save.size(), 1);
        const auto entities = save.at(0).at(0).value<QList<FileTransferConfig>>();
        QCOMPARE(entities.size(), 2);
        for (const FileTransferConfig &e : entities) {
            // The entities were loaded with port 2200 and Protocols alone. Saving builds them anew
            // with port 22 and a content list fixed by the upload type, so neither is carried over
            // from the loaded entity.
            QCOMPARE(e.port, 22);
            if (e.uploadType == UploadType::MachineData) {
                QCOMPARE(e.uploadData,
                         (QList<UploadContent> {UploadContent::Protocols, UploadContent::Alarms,
                                                UploadContent::Maintenance}));
                // 90 minutes are 5400 s; the shown unit is kept separately and does not round the
                // interval to whole hours.
                QCOMPARE(e.uploadInterval.getValue(TimeUnit::Seconds), 5400.0);
                QCOMPARE(e.shownUnit, TimeUnit::Hours);
                QCOMPARE(e.password.getPassword(), QStringLiteral("new"));
                QCOMPARE(e.remotePath, QStringLiteral("/up/m"));
            } else {
                QCOMPARE(e.uploadType, UploadType::Backup);
                QCOMPARE(e.uploadData, QList<UploadContent> {UploadContent::CompleteBackup});
                QCOMPARE(e.userComment, QStringLiteral("comment of b"));
            }
        }
    }

    void reloadRestoresEditedValuesOnly()
    {
        Managed m;
        m.manager.writeEntityToEditor(entity(UploadType::MachineData, QStringLiteral("m")), true);
        m.machine->setServerURL(QStringLiteral("other"));
        m.machine->setPassword(QStringLiteral("other"));
        const Units::Time oneDay(1, TimeUnit::Days);
        m.machine->setInterval(&oneDay);
        m.machine->setAutomaticUploadActive(false);
        SignalLog log(m.machine);
        m.manager.reloadFileTransferEditorsClicked();
        // Only the four edited values signal. Automatic upload, server and password go back while
        // the interval still differs, so the change flag clears with the interval, the last
        // difference, and again just before that value's own signal.
        QCOMPARE(log.names,
                 (QStringList {"automaticUploadActiveChanged", "serverURLChanged", "passwordChanged",
                               "hasChangesChanged", "intervalChanged"}));
        QCOMPARE(m.machine->serverURL(), QStringLiteral("m"));
        QCOMPARE(m.machine->password(), QStringLiteral("pw-m"));
        QCOMPARE(m.machine->interval()->getValue(TimeUnit::Hours), 2.0);
        QVERIFY(m.machine->automaticUploadActive());
        QVERIFY(!m.manager.hasChanges());
    }

    void resetAndUploadNow()
    {
        Managed m;
        QSignalSpy restore(&m.manager, &EditorManager::restoreFactoryDataClicked);
        QSignalSpy upload(&m.manager, &EditorManager::uploadNowClicked);
        const int from = LogCapture::mark();
        // Nothing has been written to the manager yet, so there is no stored entity to send: each
        // request logs a critical message and emits nothing.
        m.manager.restoreMachineFileTransferEditorClicked();
        m.manager.uploadNowBackupFileTransferEditorClicked();
        const QStringList critical = LogCapture::since(from, QtCriticalMsg);
        QVERIFY(critical.contains("Can't restore factory settings: no entity was stored for type MachineData"));
        QVERIFY(critical.contains("Can't upload data: no entity was stored for type Backup"));
        QVERIFY(restore.isEmpty());
        QVERIFY(upload.isEmpty());

        // Upload now sends the stored values, not the unsaved edits.
        m.manager.writeEntityToEditor(entity(UploadType::MachineData, QStringLiteral("saved")), true);
        m.machine->setServerURL(QStringLiteral("unsaved"));
        m.manager.uploadNowMachineFileTransferEditorClicked();
        QCOMPARE(upload.size(), 1);
        QCOMPARE(upload.at(0).at(0).value<FileTransferConfig>().remoteUrl, QStringLiteral("saved"));

        // Reset shows factory values as changes; reload brings the saved ones back,
        // while the stored entity stays the factory one.
        m.manager.restoreMachineFileTransferEditorClicked();
        QCOMPARE(restore.size(), 1);
        // Drops the unsaved server first, so that the changes found below can come only from the
        // factory values.
        m.manager.reloadFileTransferEditorsClicked();
        // The flag false stores the entity but does not commit it in the editor, so the committed
        // values stay those of "saved" and the factory ones count as edits.
        m.manager.writeEntityToEditor(entity(UploadType::MachineData, QStringLiteral("factory")), false);
        QVERIFY(m.manager.hasChanges());
        QCOMPARE(m.machine->serverURL(), QStringLiteral("factory"));
        m.manager.reloadFileTransferEditorsClicked();
        QCOMPARE(m.machine->serverURL(), QStringLiteral("saved"));
        QVERIFY(!m.manager.hasChanges());
        // The reload changed only the editor. Upload now still reads the stored entity, which the
        // last write replaced with the factory one.
        m.manager.uploadNowMachineFileTransferEditorClicked();
        QCOMPARE(upload.last().at(0).value<FileTransferConfig>().remoteUrl, QStringLiteral("factory"));

        // Uploading flag and last upload through the manager; an unknown type only logs.
        FileTransferConfig undefined;
        const int mark = LogCapture::mark();
        // A default configuration has the type Undefined and belongs to neither editor.
        m.manager.updateIsUploading(undefined, true);
        QVERIFY(LogCapture::since(mark, QtCriticalMsg).contains("Invalid upload type: Undefined"));
        FileTransferConfig machine = entity(UploadType::MachineData, QStringLiteral("x"));
        m.manager.updateIsUploading(machine, true);
        QVERIFY(m.machine->isUploading());
        // A new last upload also ends the upload: the uploading flag clears without a separate
        // updateIsUploading call.
        m.manager.updateLastUpload(machine, QDateTime(QDate(2024, 3, 2), QTime(14, 5)));
        QVERIFY(!m.machine->isUploading());
        QCOMPARE(m.machine->lastUpload(), QStringLiteral("2024.03.02, 14:05"));
        QCOMPARE(m.manager.getEditors(), (QList<DesignPatterns::AbstractEditor *> {m.machine, m.backup}));
    }
};

// Starts a core application without a GUI. The include after it brings in the generated code for
// both Q_OBJECT classes, SignalLog and the test class, which is needed because they are declared
// in a source file.
QTEST_GUILESS_MAIN(TestEditorManager)
#include "tst_editormanager.moc"
