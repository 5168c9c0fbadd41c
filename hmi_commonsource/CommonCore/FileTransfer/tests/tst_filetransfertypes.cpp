#include "filetransfertypes.h"
#include "testsupport.h"

using FileTransfer::CommunicationError;

namespace {
QStringList messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &text) { messages << text; }
} // namespace

class TestFileTransferTypes : public QObject
{
    Q_OBJECT

private slots:
    void keyNames()
    {
        const QMetaEnum keys = QMetaEnum::fromType<CommunicationError>();
        const QStringList expected{"NoError", "InitializationError", "ConfigurationError", "ConnectionError",
                                   "KnownHostsError", "AuthenticationError", "LocalWriteError", "LocalReadError",
                                   "RemoteReadError", "RemoteWriteError", "InvalidHostName",
                                   "InvalidUsernamePassword", "InvalidRemotePath", "ConnectionTimeout",
                                   "UnknownError"};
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
        const QtMessageHandler old = qInstallMessageHandler(collect);
        qDebug() << CommunicationError::ConnectionTimeout;
        qInstallMessageHandler(old);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("ConnectionTimeout"), qPrintable(messages.first()));

        const int id = FileTransfer::registerCommunicationErrorType();
        QCOMPARE(QMetaType::type("FileTransfer::CommunicationError"), id);
        QCOMPARE(QVariant::fromValue(CommunicationError::InvalidHostName).value<CommunicationError>(),
                 CommunicationError::InvalidHostName);
    }
};

PANEL_TEST_MAIN(TestFileTransferTypes)
#include "tst_filetransfertypes.moc"
