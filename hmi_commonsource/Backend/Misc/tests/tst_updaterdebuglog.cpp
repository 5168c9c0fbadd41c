/*
 * Sends messages through an installed message handler and checks what arrives in its log file:
 * rotation of older logs, line format, the debug switch, lines held back while the file cannot be
 * opened, and a second program that logs by itself. initTestCase() creates the one handler that
 * all tests share, and its file path is static. init() deletes the current log before each test,
 * so line counts start from zero. Tests that change the path or a switch must therefore set it
 * back before they end.
 */
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

// A category besides the default one, to show that its messages reach the log too.
Q_LOGGING_CATEGORY(otherCategory, "panel.other")

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

// A message as Qt's own modules send it: no code position.
void logWithoutContext(QtMsgType type, const QString &text)
{
    // Default-constructed loggers and contexts carry no file, line or function. The "%s" format
    // keeps percent signs in the text from being read as format specifiers. Types other than fatal
    // and critical are sent as warnings.
    if (type == QtFatalMsg) // handed to the handler directly: qFatal would end the test
        Logging::CMessageHandler::customMessageOutput(type, QMessageLogContext(), text);
    else if (type == QtCriticalMsg)
        QMessageLogger().critical("%s", qPrintable(text));
    else
        QMessageLogger().warning("%s", qPrintable(text));
}

} // namespace

class TestMessageHandler : public QObject
{
    Q_OBJECT

    QString logFolder;
    // Full path of the log in use, built in initTestCase() from the folder and the application
    // name.
    QString current;
    QScopedPointer<Logging::CMessageHandler> handler;

    QStringList logLines() { return TestSupport::readLines(current); }

private slots:
    void initTestCase()
    {
        QVERIFY(Logging::QT_DEFAULT_MESSAGE_HANDLER != nullptr);
        logFolder = TestSupport::sandboxPath("/home/quelto/Log/");
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, logFolder);
        QVERIFY(QDir().mkpath(logFolder));
        const QString base = logFolder + QCoreApplication::applicationName() + "_HMIDebugOutput";
        current = base + ".log";
        // Each file's content names its place before the rotation, so the checks below can tell
        // which file went where.
        putFile(current, "current\n");
        putFile(base + "#1.log", "one\n");
        putFile(base + "#2.log", "two\n");
        putFile(base + "#3.log", "three\n");

        // Creating the handler shifts the logs by one: the current one becomes #1, #1 becomes #2,
        // #2 becomes #3, and the old #3 is dropped. The empty argument selects the folder in
        // strTESTLAUF_DIR.
        handler.reset(new Logging::CMessageHandler(QString()));
        QCOMPARE(Logging::CMessageHandler::debugFilePath, current);
        // The new log does not exist until the first message is written.
        QVERIFY(!QFile::exists(current));
        QCOMPARE(fileBytes(base + "#1.log"), QByteArray("current\n"));
        QCOMPARE(fileBytes(base + "#2.log"), QByteArray("one\n"));
        QCOMPARE(fileBytes(base + "#3.log"), QByteArray("two\n"));

        qInfo() << "first line";
        QCOMPARE(logLines().size(), 1);
    }

    void init() { QFile::remove(current); }

    void backupWithoutLogsRenamesNothing()
    {
        const QStringList before = QDir(logFolder).entryList(QDir::Files);
        const QString base = logFolder + QCoreApplication::applicationName() + "_HMIDebugOutput";
        for (const QString &name : before)
            QFile::remove(logFolder + name);
        // With every log deleted there is nothing to shift, so this must neither create a file nor
        // complain about a failed rename.
        Logging::CMessageHandler::backupOldLogs();
        QVERIFY(QDir(logFolder).entryList(QDir::Files).isEmpty());
        qWarning() << "after";
        QCOMPARE(logLines().size(), 1);
        QVERIFY(!logLines().first().contains("Couldn't rename"));
    }

    void lineFormat()
    {
        // Holds the number of the line directly below, which the expected text contains. The two
        // lines must stay adjacent, or the first check fails.
        const int line = __LINE__ + 1;
        qWarning() << "text";
        logWithoutContext(QtCriticalMsg, "bare");
        qCDebug(otherCategory) << "category";
        // The %1 must come out unchanged. Filling in a line with chained QString::arg() calls
        // could replace it with a later argument.
        qInfo("%s", "info %1");
        logWithoutContext(QtFatalMsg, "fatal text"); // the handler itself does not end the program

        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 5);
        const QString time = QStringLiteral("^\\d\\d:\\d\\d:\\d\\d ");
        // The fixed part is escaped because the function signature and the | separator contain
        // characters with a meaning in regular expressions.
        const QRegularExpression warning(time
                                         + QRegularExpression::escape(QStringLiteral("WARNING: text  |  FUNC: ")
                                                                      + QString::fromUtf8(Q_FUNC_INFO)
                                                                      + QStringLiteral(" - LINE: %1").arg(line))
                                         + "$");
        QVERIFY2(warning.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        // The $ right after the text proves that a message without a code position gets no FUNC
        // and LINE part.
        QVERIFY2(QRegularExpression(time + "CRITICAL: bare$").match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
        QVERIFY2(QRegularExpression(time + "DEBUG: category  \\|  FUNC: ").match(lines.at(2)).hasMatch(),
                 qPrintable(lines.at(2)));
        QVERIFY2(lines.at(3).contains(" INFO: info %1  |  FUNC: "), qPrintable(lines.at(3)));
        QVERIFY2(QRegularExpression(time + "FATAL: fatal text$").match(lines.at(4)).hasMatch(),
                 qPrintable(lines.at(4)));
    }

    void debugSwitchedOff()
    {
        QSignalSpy changed(handler.data(), &Logging::CMessageHandler::logDebugChanged);
        handler->setLogDebug(false);
        // Setting the same value again must not emit the signal, hence one change after two calls.
        handler->setLogDebug(false);
        QCOMPARE(changed.count(), 1);
        qDebug() << "hidden";
        qWarning() << "shown";
        // Switches debug output back on for the later tests as well, since they use the same
        // handler.
        handler->setLogDebug(true);
        QCOMPARE(changed.count(), 2);
        qDebug() << "visible again";
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains("WARNING: shown"));
        QVERIFY(lines.at(1).contains("DEBUG: visible again"));
    }

    void unwritableFolderKeepsTenLines()
    {
        const QString folder = TestSupport::sandboxPath("/home/quelto/Log2/");
        QVERIFY(QDir().mkpath(folder));
        Logging::CMessageHandler::setDefaultDebugFileName(folder);
        const QString path = Logging::CMessageHandler::debugFilePath;
        // Replacing the folder with a file of the same name means the log can neither be opened
        // nor its folder be created again.
        QVERIFY(QDir(folder).removeRecursively());
        putFile(TestSupport::sandboxPath("/home/quelto/Log2"), "a file, not a folder");

        for (int i = 1; i <= 11; ++i)
            logWithoutContext(QtWarningMsg, QStringLiteral("line %1").arg(i));
        QVERIFY(QFile::remove(TestSupport::sandboxPath("/home/quelto/Log2")));
        QVERIFY(QDir().mkpath(folder));
        // The first message after the folder is back also brings out the stored lines, which come
        // before it in their old order.
        logWithoutContext(QtWarningMsg, "next");

        QStringList texts;
        // Cuts off the time, eight characters as in 12:34:56, and the blank after it.
        for (const QString &line : TestSupport::readLines(path))
            texts << line.mid(9);
        QStringList expected;
        for (int i = 2; i <= 11; ++i)
            expected << QStringLiteral("WARNING: line %1").arg(i);
        expected << "WARNING: next";
        QCOMPARE(texts, expected);

        // An empty folder name returns to the default folder, and the static path is again the one
        // the other tests read.
        Logging::CMessageHandler::setDefaultDebugFileName(QString());
        QCOMPARE(Logging::CMessageHandler::debugFilePath, current);
    }

    void pathStaysAfterClassChange()
    {
        // The log path is fixed when it is set, so changing the folder variable later must not
        // move a running log.
        Config::ConfigurationBase::strTESTLAUF_DIR = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/");
        qWarning() << "still here";
        QCOMPARE(Logging::CMessageHandler::debugFilePath, current);
        QCOMPARE(logLines().size(), 1);
        Config::ConfigurationBase::strTESTLAUF_DIR = logFolder;
    }

    void constants()
    {
        QCOMPARE(Language::space, Language::dotSpace);
        // The text does not end in a newline, so 37 newlines separate 38 rules.
        QCOMPARE(Logging::CMD_QT_DEFAULT_CAT_DISABLE.count('\n'), 37);
        QVERIFY(Logging::CMD_QT_DEFAULT_CAT_DISABLE.startsWith(
            "qt.text.font.db.debug=false\nqt.text.font.match.debug=false\n"));
        QVERIFY(Logging::CMD_QT_DEFAULT_CAT_DISABLE.endsWith(
            "qt.qml.binding.removal.debug=false\nqt.qml.binding.removal.info=false"));
        QCOMPARE(Logging::CMD_ALL_ENABLED.split('\n').size(), 5);
    }

    void programRunsTwice()
    {
        const QString peer = QCoreApplication::applicationDirPath() + "/updaterlogpeer";
        const QString log = logFolder + "updaterlogpeer_HMIDebugOutput.log";
        // The second run must move the log of the first to #1. Each file then holds the two lines
        // of one run; appending would give four in the current log.
        for (int run = 0; run < 2; ++run) {
            QProcess process;
            process.start(peer, QStringList());
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
        }
        const QStringList lines = TestSupport::readLines(log);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains("WARNING: peer warning  |  FUNC: "));
        QVERIFY(lines.at(1).contains("DEBUG: peer debug  |  FUNC: "));
        QCOMPARE(TestSupport::readLines(logFolder + "updaterlogpeer_HMIDebugOutput#1.log").size(), 2);
    }
};

PANEL_TEST_MAIN(TestMessageHandler)
#include "tst_updaterdebuglog.moc"
