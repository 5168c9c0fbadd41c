/*
 * Checks the text-file layer that keeps one key=value record per line, from parsing a single line
 * to rewriting a whole file. Most tests put exact bytes into a scratch folder, read them through
 * the parser or the line reader beneath it, and compare the rendered records or the bytes written
 * back. The records are heap objects held by plain pointers, so the tests that receive or create
 * them also delete them. Read errors are injected by file name and log output is caught by a
 * replaced message handler; both are process-wide settings that a test undoes before it checks
 * results. The last test covers user level numbers as QML sees them.
 */
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "testing/support/readfault.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sits at file scope because a Qt message handler is a plain function and cannot carry state of
// its own. A test clears it before installing the handler, so that earlier messages do not count.
QStringList g_messages;

// Drops severity and source position: the tests compare the wording and the number of messages.
void collectMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages.append(text);
}

// A file that cannot be opened yields a marker text instead of an empty array, so a check for an
// empty file fails when the file is gone.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY here returns from this helper alone: the failure is recorded, but the calling
// test runs on. The file is closed when f goes out of scope, so the bytes are on disk before the
// caller reads them.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using Records = QList<Config::ConfigurationValue *>;
using Parser = Common::GenericParser<Config::ConfigurationValue>;

// Turns records into their line form so that a whole file compares in one step against a list of
// strings. The records stay with the caller, who still has to delete them.
QStringList render(const Records &records)
{
    QStringList lines;
    for (auto *r : records)
        lines << r->ToString();
    return lines;
}

} // namespace

// Qt Test runs a slot once per row of the table filled by the slot of the same name ending in
// _data. The folder member is set afresh by init before the rows use it.
class TestLineRecords : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
    // Qt Test calls this before each test function and again before each data row, so a file left
    // by one row cannot help or disturb the next.
    void init()
    {
        folder = TestSupport::sandboxPath("/home/quelto/records");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    void parseConfigurationLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "MaschinenNr=7"
                               << "MaschinenNr"
                               << "7";
        // Blanks around the equals sign are not trimmed: the key is "MaschinenNr " with its
        // trailing blank and the value is " 7". Trimming would alter lines on a rewrite.
        QTest::newRow("blanks belong to key and value") << "MaschinenNr = 7"
                                                        << "MaschinenNr "
                                                        << " 7";
        QTest::newRow("empty value") << "Gateway="
                                     << "Gateway"
                                     << "";
        // A second equals sign spoils the whole line instead of going into the value: neither "a"
        // nor "b=c" comes back, both parts are empty. The line without any equals sign ends the
        // same way.
        QTest::newRow("two equals signs") << "a=b=c"
                                          << ""
                                          << "";
        QTest::newRow("no equals sign") << "garbage"
                                        << ""
                                        << "";
        QTest::newRow("empty line") << ""
                                    << ""
                                    << "";
        QTest::newRow("umlaut") << QString::fromUtf8("Bezeichnung=Länge") << "Bezeichnung"
                                << QString::fromUtf8("Länge");
    }

    // Parse is called on an existing record but returns a new one that the caller owns, hence the
    // scoped pointer. A malformed line still gives an object, with key and value both empty, and
    // not null.
    void parseConfigurationLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The prototype starts with contents of its own so that the check further down can show
        // that parsing left it untouched.
        Config::ConfigurationValue prototype(QStringLiteral("keep"), QStringLiteral("me"));
        QScopedPointer<Config::ConfigurationValue> record(prototype.Parse(line));
        QVERIFY(record);
        QCOMPARE(record->getKey(), key);
        QCOMPARE(record->getValue(), value);
        QCOMPARE(prototype.ToString(), QStringLiteral("keep=me"));
        // The line form is key, equals sign, value, even when both parts are empty: the record
        // parsed from "garbage" renders as "=".
        QCOMPARE(record->ToString(), key + "=" + value);
    }

    void readFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("lines");
        // The last line counts although no line feed closes it.
        QTest::newRow("no trailing line feed") << QByteArray("a=1\nb=2") << QStringList {"a=1", "b=2"};
        QTest::newRow("windows line ends") << QByteArray("a=1\r\nb=2\r\n") << QStringList {"a=1", "b=2"};
        // Converted to Windows line ends twice: read as the file it was, so that a
        // rewrite (with "\n") reads back the same lines.
        QTest::newRow("doubled windows line ends")
            << QByteArray("a=1\r\r\nb=2\r\r\r\nc=3\r\r") << QStringList {"a=1", "b=2", "c=3"};
        // Five line feeds, one record: lines that are empty or hold just blanks or a tab give no
        // record at all, not even an empty one.
        QTest::newRow("blank lines skipped") << QByteArray("\n   \n\t\na=1\n\n") << QStringList {"a=1"};
        QTest::newRow("only blanks") << QByteArray(" \n  \n") << QStringList {};
        // White space matters for deciding whether a line is blank, but it is not cut from a line
        // that has text.
        QTest::newRow("leading white space kept") << QByteArray("  a=1\n") << QStringList {"  a=1"};
        QTest::newRow("utf-8") << QString::fromUtf8("k=Länge\n").toUtf8() << QStringList {QString::fromUtf8("k=Länge")};
    }

    void readFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, lines);
        const QString path = folder + "/in.ini";
        putFile(path, contents);
        // Read hands over newly made records; qDeleteAll at the end of the test frees them.
        const Records records = Parser::Read(path);
        QCOMPARE(render(records), lines);
        qDeleteAll(records);
    }

    // Both cases give an empty list. A caller that must tell a failed read from an empty file
    // needs the optional flag that the read error test uses.
    void readMissingFileGivesNothing()
    {
        QVERIFY(Parser::Read(folder + "/missing.ini").isEmpty());
        QVERIFY(Parser::Read(folder).isEmpty()); // a folder cannot be read as a file
    }

    void writeReplacesFileAndReadsBack()
    {
        const QString path = folder + "/out.ini";
        // The old file has 44 bytes and the new one 15, so a writer that overwrote without cutting
        // the file would leave a visible tail.
        putFile(path, "old content that is longer than the new one\n");
        Records records {new Config::ConfigurationValue("a", "1"),
                         new Config::ConfigurationValue("b", QString::fromUtf8("Höhe")),
                         new Config::ConfigurationValue("c", "")};
        Parser::Write(path, records);
        QCOMPARE(fileBytes(path), QString::fromUtf8("a=1\nb=Höhe\nc=\n").toUtf8());
        // Hidden files are listed too, so a temporary file left behind by the writer would show up
        // here.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"out.ini"});

        const Records back = Parser::Read(path);
        QCOMPARE(render(back), render(records));
        qDeleteAll(back);
        qDeleteAll(records);

        // An empty list leaves an empty file in place. Were the file removed instead, fileBytes
        // would give its marker text and the check would fail.
        Parser::Write(path, {});
        QCOMPARE(fileBytes(path), QByteArray());
    }

    // Lines that are not UTF-8 (Latin-1 text, a cut sequence, a byte that never
    // starts one) are written back byte for byte when another line is edited; the
    // edited line is written as UTF-8.
    void bytesOfKeptLinesSurviveAnEdit_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("latin-1 value") << QByteArray("Bezeichnung=K\xFChlung \xD6l");
        QTest::newRow("latin-1 key") << QByteArray("L\xE4nge=5");
        // C3 announces a second byte, but the line feed comes next. That line feed must still end
        // the line, or the following record would be swallowed and the count of three would fail.
        QTest::newRow("cut sequence") << QByteArray("a=\xC3");
        // E2 82 waits for a third byte and gets "x". The two bytes are kept raw, "x" stays a
        // letter, and C3 A4 after it is a proper character again.
        QTest::newRow("sequence cut by another") << QByteArray("a=\xE2\x82x\xC3\xA4");
        // Decoded plainly, ED B2 80 is U+DC80. Since a raw FF is read as U+DCFF (see the mark
        // tests below), U+DC80 would likewise mean a raw 80, and one byte would be written back
        // for three.
        QTest::newRow("encoded surrogate") << QByteArray("a=\xED\xB2\x80");
        // Decoded loosely, C0 AF gives 2F, an ordinary slash, and one byte would come back for
        // two. F5 and FF occur nowhere in valid UTF-8.
        QTest::newRow("overlong") << QByteArray("a=\xC0\xAF\xF5\xFF");
        // The same letter appears once as UTF-8 (C3 A4) and once as Latin-1 (E4), so the choice
        // has to be made per sequence and not per line. The four-byte character becomes a
        // surrogate pair in a QString, which must not be mistaken for raw bytes.
        QTest::newRow("beside valid utf-8") << QByteArray("a=L\xC3\xA4nge \xE4 \xF0\x9F\x98\x80");
        // A byte-order mark inside a line is text of the line, also right after a byte
        // that is no UTF-8.
        QTest::newRow("mark after a raw byte") << QByteArray("a=\xFF\xEF\xBB\xBF\xEF\xBB\xBF"
                                                             "b");
        QTest::newRow("mark between raw bytes") << QByteArray("a=\xE4\xEF\xBB\xBF\xE4");
    }
    // The line under test stands between a plain one and the edited one, so damage to its line end
    // would shift its neighbours. Writing goes through all records, which means the kept line is
    // decoded and encoded again, not copied from the old file.
    void bytesOfKeptLinesSurviveAnEdit()
    {
        QFETCH(QByteArray, kept);
        const QString path = folder + "/latin.ini";
        putFile(path, "first=1\n" + kept + "\nedit=old\n");
        const Records records = Parser::Read(path);
        QCOMPARE(records.size(), 3);
        records.at(2)->setValue(QString::fromUtf8("Höhe"));
        QVERIFY(Parser::Write(path, records));
        qDeleteAll(records);
        QCOMPARE(fileBytes(path), "first=1\n" + kept + "\n" + QString::fromUtf8("edit=Höhe\n").toUtf8());
    }

    // A byte-order mark at the start of any line (a file pieced together from files
    // saved with one) is no part of the line. A rewrite can make any line the first
    // (the records before it removed), and there the mark is dropped on reading; a
    // record keeps its key through every rewrite only when it is dropped everywhere.
    void markAtALineStartIsNoPartOfIt_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("lines");
        // The literal is split before "b" because b is a hex digit: written in one piece, the
        // escape would run on and swallow it.
        QTest::newRow("second line") << QByteArray("a=1\n\xEF\xBB\xBF"
                                                   "b=2\n")
                                     << QStringList {"a=1", "b=2"};
        // Both marks are dropped, not just the first. The raw byte FF appears in the text as
        // U+DCFF, that is 0xDC00 plus the byte, which is how the writer can give it back
        // unchanged.
        QTest::newRow("two marks, then a raw byte") << QByteArray("a=1\r\n\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                  "b=\xFF\n")
                                                    << QStringList {"a=1", QString::fromUtf8("b=") + QChar(0xDCFF)};
        // Once its mark is dropped the second line is empty, and it is skipped like other blank
        // lines.
        QTest::newRow("a line of marks only") << QByteArray("a=1\n\xEF\xBB\xBF\nb=2\n") << QStringList {"a=1", "b=2"};
    }
    void markAtALineStartIsNoPartOfIt()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, lines);
        const QString path = folder + "/pieced.ini";
        putFile(path, contents);
        Records records = Parser::Read(path);
        QCOMPARE(render(records), lines);

        // The first record removed: the next one is written first and reads the same.
        delete records.takeFirst();
        QVERIFY(Parser::Write(path, records));
        const Records back = Parser::Read(path);
        QCOMPARE(render(back), render(records));
        // Compares with the original expectation as well, so a change that hit the records in
        // memory and the file alike would still be noticed.
        QCOMPARE(render(back), lines.mid(1));
        qDeleteAll(back);
        qDeleteAll(records);
    }

    void writeFailureLogsTwoLinesAndKeepsOldFile()
    {
        // A regular file stands where the target path needs a folder. Opening then fails with
        // ENOTDIR whatever rights the test runs with, which a permission bit could not ensure
        // under root.
        const QString plain = folder + "/plain";
        putFile(plain, "keep");
        const QString target = plain + "/Configuration.ini";
        Records records {new Config::ConfigurationValue("a", "1")};

        g_messages.clear();
        const QtMessageHandler old = qInstallMessageHandler(collectMessages);
        Parser::Write(target, records);
        // The old handler comes back before the first check: a failing QCOMPARE returns at once
        // and would otherwise leave the collecting handler installed for later tests.
        qInstallMessageHandler(old);
        qDeleteAll(records);

        QCOMPARE(g_messages.size(), 2);
        QCOMPARE(g_messages.at(0), QStringLiteral("Write_error: ") + target);
        // The second message joins the system's error text, " ;" and the number of the Qt file
        // error.
        QCOMPARE(g_messages.at(1), qt_error_string(ENOTDIR) + " ;" + QString::number(QFileDevice::OpenError));
        QCOMPARE(fileBytes(plain), QByteArray("keep"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {"plain"});
    }

    // A read that stops with an error is no end of file: no line at all, and the
    // status tells the caller, also after a part was read.
    void readErrorIsAFailedRead_data()
    {
        QTest::addColumn<qint64>("afterBytes");
        // The rows fail before any data, inside the first lines and deep in the file. The file has
        // 110890 bytes, so 70000 is still well before its end; 200 bytes cover 17 whole lines and
        // part of the next, lines a careless reader might return.
        QTest::newRow("first read") << qint64(0);
        QTest::newRow("after 200 bytes") << qint64(200);
        QTest::newRow("after 70000 bytes") << qint64(70000);
    }
    void readErrorIsAFailedRead()
    {
        QFETCH(qint64, afterBytes);
        const QString path = folder + "/faulty.ini";
        QByteArray contents;
        for (int i = 0; i < 8000; ++i)
            contents += "key" + QByteArray::number(i) + "=value\n";
        putFile(path, contents);
        TestSupport::failReadsOf(QStringLiteral("faulty.ini"), afterBytes);
        // Starts as success, like readOk below, so the check proves that the reader itself set the
        // failure.
        Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
        const QStringList lines = Common::LineFile::readRecordLines(path, &status);
        bool readOk = true;
        const Records records = Parser::Read(path, &readOk);
        // The fault is lifted before the checks, because a failing one returns immediately and
        // would leave reads of this file broken for the next row.
        TestSupport::failReadsOf(QString());
        QVERIFY(lines.isEmpty());
        QCOMPARE(int(status), int(Common::LineFile::ReadStatus::ReadFailed));
        QVERIFY(records.isEmpty());
        QVERIFY(!readOk);
        // The same file now gives all 8000 lines, so the injected fault was the sole cause of the
        // empty results.
        QCOMPARE(Common::LineFile::readRecordLines(path).size(), 8000);

        // The reader of every line holds to the same contract.
        TestSupport::failReadsOf(QStringLiteral("faulty.ini"), afterBytes);
        const QStringList all = Common::LineFile::readTextLines(path, &status);
        TestSupport::failReadsOf(QString());
        QVERIFY(all.isEmpty());
        QCOMPARE(int(status), int(Common::LineFile::ReadStatus::ReadFailed));
    }

    // Every line in file order, blank ones kept (a header or a position counts them);
    // a file over its bound or a folder is refused, never read in part.
    void textLinesKeepBlankLines_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        using S = Common::LineFile::ReadStatus;
        // The mark before "head" is dropped and both kinds of line end are accepted, yet the empty
        // line and the line of two blanks keep their places. A maxBytes of -1 sets no bound.
        QTest::newRow("blank lines and line ends") << QByteArray("\xEF\xBB\xBFhead\r\n\n  \nlast") << qint64(-1)
                                                   << int(S::Read) << QStringList {"head", "", "  ", "last"};
        QTest::newRow("blank first line")
            << QByteArray("\nrow\n") << qint64(-1) << int(S::Read) << QStringList {"", "row"};
        // Four bytes against a bound of three: even the first line, which would fit, is withheld.
        QTest::newRow("over its bound") << QByteArray("a\nb\n") << qint64(3) << int(S::TooLarge) << QStringList();
        QTest::newRow("folder in place of the file")
            << QByteArray() << qint64(-1) << int(S::OpenFailed) << QStringList();
    }
    void textLinesKeepBlankLines()
    {
        QFETCH(QByteArray, contents);
        QFETCH(qint64, maxBytes);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        const QString path = folder + "/text.log";
        QFile::remove(path);
        QDir(path).removeRecursively();
        // The expected status decides what is set up: for OpenFailed the path becomes a folder and
        // the contents column is not used.
        if (status == int(Common::LineFile::ReadStatus::OpenFailed))
            QVERIFY(QDir().mkpath(path));
        else
            putFile(path, contents);
        Common::LineFile::ReadOptions options;
        options.maxBytes = maxBytes;
        Common::LineFile::ReadStatus read = Common::LineFile::ReadStatus::Read;
        QCOMPARE(Common::LineFile::readTextLines(path, &read, options), lines);
        QCOMPARE(int(read), status);
        QDir(path).removeRecursively();
    }

    void readOptions_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("carriageReturn");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        using S = Common::LineFile::ReadStatus;
        // By default a carriage return inside a line is ordinary text, while one at the end of the
        // line is still stripped: "a=1\rb=2\r" is one record line, "a=1\rb=2".
        QTest::newRow("lone CR kept by default")
            << QByteArray("a=1\rb=2\r") << false << qint64(-1) << int(S::Read) << QStringList {"a=1\rb=2"};
        QTest::newRow("lone CR ends a line")
            << QByteArray("a=1\rb=2\r") << true << qint64(-1) << int(S::Read) << QStringList {"a=1", "b=2"};
        // With the option set, the carriage returns after "c=3" merely produce empty lines, which
        // the record reader skips, so four lines remain.
        QTest::newRow("mixed line ends") << QByteArray("a=1\r\nb=2\rc=3\n\r\rd=4") << true << qint64(-1) << int(S::Read)
                                         << QStringList {"a=1", "b=2", "c=3", "d=4"};
        // The bound is inclusive: four bytes pass a limit of four, and the five bytes of the next
        // row do not.
        QTest::newRow("at the bound") << QByteArray("a=1\n") << false << qint64(4) << int(S::Read)
                                      << QStringList {"a=1"};
        QTest::newRow("past the bound") << QByteArray("a=1\nb") << false << qint64(4) << int(S::TooLarge)
                                        << QStringList {};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a=1\n")
                                         << false << qint64(-1) << int(S::Read) << QStringList {"a=1"};
    }
    void readOptions()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, carriageReturn);
        QFETCH(qint64, maxBytes);
        const QString path = folder + "/options.ini";
        putFile(path, contents);
        Common::LineFile::ReadOptions options;
        options.carriageReturnEndsLine = carriageReturn;
        options.maxBytes = maxBytes;
        // Starts with a status that no row expects, so a reader that forgot to set it would fail
        // here.
        Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Missing;
        QTEST(Common::LineFile::readRecordLines(path, &status, options), "lines");
        QTEST(int(status), "status");
    }

    // Run as root, the mode bits decide: a read-only record file stays as it was and
    // the write fails with EACCES; the shared writer's plain rule still replaces it.
    void recordWriterLeavesReadOnlyFiles()
    {
        const QString path = folder + "/locked.ini";
        putFile(path, "a=old\n");
        // Root may open a file for writing whatever its mode, so the writer has to look at the
        // mode bits itself for the refusal to hold there.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        int error = 0;
        QVERIFY(!Common::LineFile::writeRecordLinesQuietly(path, {"a=new"}, &error));
        QCOMPARE(error, EACCES);
        Records records {new Config::ConfigurationValue("a", "new")};
        g_messages.clear();
        const QtMessageHandler old = qInstallMessageHandler(collectMessages);
        QVERIFY(!Parser::Write(path, records));
        qInstallMessageHandler(old);
        qDeleteAll(records);
        // value(0) gives an empty string when nothing was logged, so the check fails cleanly where
        // at(0) would stop the program.
        QCOMPARE(g_messages.value(0), QStringLiteral("Write_error: ") + path);
        QCOMPARE(fileBytes(path), QByteArray("a=old\n"));
        struct stat st
        {
        };
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The mask strips the file type and leaves the permission bits, showing that the refused
        // write did not change the mode either.
        QCOMPARE(int(st.st_mode & 07777), 0444);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"locked.ini"});

        // The refusal belongs to the record writer: the general atomic writer replaces the same
        // read-only file.
        QVERIFY(Platform::writeFileAtomic(path, "a=other\n"));
        QCOMPARE(fileBytes(path), QByteArray("a=other\n"));
    }

    // A linked record file stays a link; the file it names gets the new contents.
    void recordWriterKeepsLinks()
    {
        QVERIFY(QDir().mkpath(folder + "/real"));
        const QString target = folder + "/real/values.ini";
        putFile(target, "a=old\n");
        const QString link = folder + "/values.ini";
        // A relative link target counts from the folder of the link, not from the working folder.
        // The second link is absolute, so one write has to follow both kinds, from chain.ini
        // through values.ini to the real file.
        QVERIFY(::symlink("real/values.ini", QFile::encodeName(link).constData()) == 0);
        const QString chain = folder + "/chain.ini";
        QVERIFY(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(chain).constData()) == 0);

        QVERIFY(Common::LineFile::writeRecordLines(chain, {"a=new", "b=2"}));
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        QCOMPARE(QFileInfo(chain).symLinkTarget(), link);
        QVERIFY(QFileInfo(chain).isSymLink());
        QCOMPARE(fileBytes(target), QByteArray("a=new\nb=2\n"));
        // Looks for leftovers beside the real file, the folder where a replacement would be
        // prepared.
        QCOMPARE(QDir(folder + "/real").entryList(QDir::Files | QDir::Hidden), QStringList {"values.ini"});

        // A link to a read-only file is refused like the file.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
        QVERIFY(!Common::LineFile::writeRecordLines(link, {"a=third"}));
        QCOMPARE(fileBytes(target), QByteArray("a=new\nb=2\n"));
    }

    void userLevelIsPublishedToQml()
    {
        // The types have to be registered before the component is built, or the import of
        // UserGroupLevelEnum cannot be resolved.
        CUserGroupLevel::declareQML();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport UserGroupLevelEnum 4.0\n"
                          "QtObject { property var levels: [UserLevel.NotSet, UserLevel.Renter, UserLevel.User,"
                          " UserLevel.AdvancedUser, UserLevel.Technician, UserLevel.SuperUser] }",
                          QUrl());
        // create returns null when the source does not compile, and the next check then prints the
        // QML error text.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Pins the numbers behind the names, in ascending order of rights; an enumerator missing
        // from QML would read as undefined and break the comparison.
        QCOMPARE(object->property("levels").toList(), (QVariantList {0, 100, 200, 300, 400, 1000}));
    }
};

PANEL_TEST_MAIN(TestLineRecords)
#include "tst_linerecords.moc"
