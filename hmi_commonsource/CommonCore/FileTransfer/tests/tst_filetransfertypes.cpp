/*
 * Pins down the names and numbers of the transfer enumerations and the value behaviour of
 * FileTransferConfig. The enum slots go through Qt's meta-object data, so a renamed, moved or
 * added key shows up as a failure. The config slots check the defaults, that a copy shares no
 * state with its source, and that the upload type alone decides whether two entities are of the
 * same type.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"
#include "testing/support/testsupport.h"

using FileTransfer::CommunicationError;
using FileTransfer::FileTransferConfig;
using FileTransfer::JobFailureBehaviour;
using FileTransfer::UploadContent;
using FileTransfer::UploadType;

namespace {
// Kept outside the class because a Qt message handler is a plain function pointer and cannot carry
// an object or captured state.
QStringList messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages << text;
}
} // namespace

class TestFileTransferTypes : public QObject
{
    Q_OBJECT

private slots:
    // Expects the values to run from 0 without gaps in the order of the list, so a key inserted in
    // the middle shifts all later ones and fails here.
    void keyNames()
    {
        const QMetaEnum keys = QMetaEnum::fromType<CommunicationError>();
        const QStringList expected {"NoError",           "InitializationError", "ConfigurationError",
                                    "ConnectionError",   "KnownHostsError",     "AuthenticationError",
                                    "LocalWriteError",   "LocalReadError",      "RemoteReadError",
                                    "RemoteWriteError",  "InvalidHostName",     "InvalidUsernamePassword",
                                    "InvalidRemotePath", "ConnectionTimeout",   "UnknownError"};
        // The loop below walks the expected names, so an extra key at the end would go unnoticed
        // without this count.
        QCOMPARE(keys.keyCount(), 15);
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(QString::fromLatin1(keys.key(i)), expected.at(i));
            QCOMPARE(keys.value(i), i);
        }
        QCOMPARE(QString::fromLatin1(keys.scope()), QStringLiteral("FileTransfer"));
    }

    void debugOutputAndMetaType()
    {
        messages.clear();
        // The handler is replaced for a single debug line and restored before the checks, so that
        // their own output is not swallowed by collect().
        const QtMessageHandler old = qInstallMessageHandler(collect);
        qDebug() << CommunicationError::ConnectionTimeout;
        qInstallMessageHandler(old);
        // Also makes first() valid on the next line, as QCOMPARE leaves the slot when the list is
        // empty.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("ConnectionTimeout"), qPrintable(messages.first()));

        const int id = FileTransfer::registerCommunicationErrorType();
        // The type must be found under its full name with the namespace, as signal arguments and
        // lookups by string depend on that spelling.
        QCOMPARE(QMetaType::type("FileTransfer::CommunicationError"), id);
        QCOMPARE(QVariant::fromValue(CommunicationError::InvalidHostName).value<CommunicationError>(),
                 CommunicationError::InvalidHostName);
    }

    void otherEnumerationsByName()
    {
        // The lookups go both ways, number to name and name to number. keyToValue() gives -1 for
        // an unknown key, so a renamed one fails the comparison.
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<UploadContent>().valueToKey(4)),
                 QStringLiteral("CompleteBackup"));
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<JobFailureBehaviour>().valueToKey(4)),
                 QStringLiteral("RestartProcess"));
        QCOMPARE(QMetaEnum::fromType<UploadType>().keyToValue("MachineData"), 1);
        QCOMPARE(QMetaEnum::fromType<FileTransfer::JobType>().keyToValue("Disconnect"), 5);
        QCOMPARE(QMetaEnum::fromType<UploadContent>().keyCount(), 5);
        QCOMPARE(QMetaEnum::fromType<JobFailureBehaviour>().keyCount(), 6);
    }

    // A fresh config stands for "nothing set up": undefined type and unit, no upload time, no
    // automatic upload. The port is the exception and starts at 22.
    void defaultEntity()
    {
        const FileTransferConfig entity;
        QCOMPARE(entity.uploadType, UploadType::Undefined);
        QCOMPARE(entity.automaticUpload, false);
        QCOMPARE(entity.port, 22);
        QVERIFY(entity.lastUploaded.isNull());
        QVERIFY(entity.password.getEncryptedPassword().isEmpty());
        // An unset password reads back as empty in both forms, so reading it needs no check
        // beforehand.
        QVERIFY(entity.password.getPassword().isEmpty());
        QVERIFY(entity.password == Encryption::EncryptedPassword());
        QCOMPARE(entity.uploadInterval.baseValue(), 0.0);
        QCOMPARE(entity.shownUnit, Units::TimeUnit::Undefined);
        QVERIFY(entity.uploadData.isEmpty());
        QVERIFY(entity.remoteUrl.isEmpty() && entity.remotePath.isEmpty() && entity.userName.isEmpty()
                && entity.userComment.isEmpty());
    }

    void copiesAreIndependentAndTypeIsTheIdentity()
    {
        // The phrases belong to the class and are set before the first setPassword(), so that the
        // passwords below are stored and read back under the same ones.
        Encryption::EncryptedPassword::setPhrases(QStringLiteral("pre "), QStringLiteral(" post"));
        FileTransferConfig a;
        a.uploadType = UploadType::MachineData;
        a.remoteUrl = QStringLiteral("server-a");
        a.password.setPassword(QStringLiteral("Geheim!"));
        // 90 minutes are read back further down as 90 * 60 = 5400 seconds.
        a.uploadInterval.setValue(90, Units::TimeUnit::Minutes);
        a.uploadData = {UploadContent::Alarms};

        FileTransferConfig b(a);
        QCOMPARE(b.password, a.password);
        QCOMPARE(b.password.getPassword(), QStringLiteral("Geheim!"));
        QCOMPARE(b.uploadInterval.getValue(Units::TimeUnit::Seconds), 5400.0);
        // The copy is changed after it was made. If password or interval were shared, a would now
        // read "other" and 3600 seconds.
        b.remoteUrl = QStringLiteral("server-b");
        b.password.setPassword(QStringLiteral("other"));
        b.uploadInterval.setValue(1, Units::TimeUnit::Hours);
        QCOMPARE(a.password.getPassword(), QStringLiteral("Geheim!"));
        QCOMPARE(a.uploadInterval.getValue(Units::TimeUnit::Seconds), 5400.0);
        QVERIFY(a.isSameTypeOfEntity(b)); // same target, other server

        FileTransferConfig c;
        c = a;
        // Here just the type differs, the reverse of the check above, where type was the same and
        // server, password and interval differed.
        c.uploadType = UploadType::Backup;
        QVERIFY(!a.isSameTypeOfEntity(c)); // every other field equal
        QCOMPARE(c.password, a.password);
        // Two default entities count as the same type too, since both are Undefined.
        QVERIFY(FileTransferConfig().isSameTypeOfEntity(FileTransferConfig()));
    }
};

PANEL_TEST_MAIN(TestFileTransferTypes)
#include "tst_filetransfertypes.moc"
