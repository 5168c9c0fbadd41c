/*
 * Checks the texts that FileTransferMessageConverter gives for file transfer error codes, for
 * codes it does not know and under an installed translator. The converter is built anew in each
 * test, because its texts are fixed at construction. A message handler and a fake translator stand
 * in for the log and for a language file.
 */
#include "hmi/shell/base/filetransfermessageconverter.h"
#include "testing/support/testsupport.h"

#include <QTranslator>

using FileTransfer::CommunicationError;

namespace {

// A Qt message handler is a plain function without user data, so the collected texts have to live
// at file scope and be cleared before use.
QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// Translates a single text of a single context. The null string returned for the rest means "no
// translation", and Qt then uses the source text.
class FakeTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        if (QByteArray(context) == "FileTransferMessageConverter" && QByteArray(source) == "Invalid URL.")
            return QStringLiteral("Ungültige URL.");
        return QString();
    }
    // No file is loaded, so the base class would report itself as empty and installTranslator()
    // would return false.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestFileTransferMessageConverter : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The position in this array is the numeric value of the error code, from 0 for no error
        // to 14 for the unknown error; code 10, for example, reads "Invalid URL.". Reordering the
        // enum breaks these rows.
        const char *texts[] = {"",
                               "An initialization error occured.",
                               "An configuration error occured.",
                               "An connection error occured.",
                               "Could not verify the known hosts.",
                               "An authentication error occured.",
                               "Could not write to local file.",
                               "Could not read the local file.",
                               "Could not read the remote file.",
                               "Could not write to remote file.",
                               "Invalid URL.",
                               "Invalid username or password.",
                               "Invalid remote path.",
                               "Connection timed out.",
                               "An unknown error occured."};
        for (int i = 0; i < 15; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i << QString::fromLatin1(texts[i]);
    }

    void texts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        const FileTransferMessageConverter converter;
        QCOMPARE(converter.getErrorMessage(CommunicationError(code)), text);
    }

    void unknownCodeReadsAsFailure()
    {
        const FileTransferMessageConverter converter;
        warnings.clear();
        const QtMessageHandler old = qInstallMessageHandler(collect);
        // 99 lies outside the codes 0 to 14. It has to give the same text as code 14 and one
        // warning that names the number.
        const QString text = converter.getErrorMessage(static_cast<CommunicationError>(99));
        // The old handler goes back before the first check, because a failing QCOMPARE leaves the
        // function at once and would keep collect() installed for later tests.
        qInstallMessageHandler(old);
        QCOMPARE(text, QStringLiteral("An unknown error occured."));
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith("File transfer error message not found for:"));
        QVERIFY(warnings.first().contains("99"));
    }

    void translatedOnceWhenBuilt()
    {
        // `before` is built without a translator and `after` with one. Each keeps its language
        // when the translator comes or goes, so a change of language needs a new converter.
        const FileTransferMessageConverter before;
        FakeTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const FileTransferMessageConverter after;
        QCOMPARE(after.getErrorMessage(CommunicationError::InvalidHostName), QString::fromUtf8("Ungültige URL."));
        QCOMPARE(before.getErrorMessage(CommunicationError::InvalidHostName), QStringLiteral("Invalid URL."));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(after.getErrorMessage(CommunicationError::InvalidHostName), QString::fromUtf8("Ungültige URL."));
        QCOMPARE(after.getErrorMessage(CommunicationError::NoError), QString());
    }
};

PANEL_TEST_MAIN(TestFileTransferMessageConverter)
#include "tst_filetransfermessageconverter.moc"
