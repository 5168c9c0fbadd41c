/*
 * Checks how CommunicationErrorParser turns the text of a failed connection into a
 * CommunicationError. Each row of messages_data gives one message, the expected error and whether
 * a warning is due, and messages runs once per row with a fresh parser. Text that matches nothing
 * gives UnknownError and exactly one warning that quotes it, while matched text stays silent.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/communicationerrorparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

using FileTransfer::CommunicationError;

class TestCommunicationErrorParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogCapture::install(); }

    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("warned");
        QTest::newRow("host") << "Failed to resolve hostname nohost.invalid (Name or service not known)"
                              << int(CommunicationError::InvalidHostName) << false;
        QTest::newRow("password") << "Access denied for 'password'. Authentication that can continue: password"
                                  << int(CommunicationError::InvalidUsernamePassword) << false;
        QTest::newRow("timeout") << "Timeout connecting to 127.0.0.1" << int(CommunicationError::ConnectionTimeout)
                                 << false;
        // Matching is case-sensitive: the row above, with a capital T, gives ConnectionTimeout,
        // this one UnknownError and a warning.
        QTest::newRow("other case") << "timeout connecting to 127.0.0.1" << int(CommunicationError::UnknownError)
                                    << true;
        QTest::newRow("refused") << "Connection refused" << int(CommunicationError::UnknownError) << true;
        QTest::newRow("empty") << "" << int(CommunicationError::UnknownError) << true;
    }

    void messages()
    {
        QFETCH(QString, message);
        QFETCH(int, error);
        QFETCH(bool, warned);
        FileTransfer::CommunicationErrorParser parser;
        // Warnings of earlier rows stay in the shared log, so the mark is taken just before
        // parsing.
        const int mark = LogCapture::mark();
        QCOMPARE(int(parser.parseErrorMessage(message)), error);
        const QStringList warnings = LogCapture::since(mark, QtWarningMsg);
        QCOMPARE(warnings.size(), warned ? 1 : 0);
        // first() needs a non-empty list; a failed size check above has already left the test.
        if (warned)
            QCOMPARE(warnings.first(), QStringLiteral("No communication error found for message: \"%1\"").arg(message));
    }
};

PANEL_TEST_MAIN(TestCommunicationErrorParser)
#include "tst_communicationerrorparser.moc"
