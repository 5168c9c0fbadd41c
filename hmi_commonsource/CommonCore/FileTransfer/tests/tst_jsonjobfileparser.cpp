/*
 * Checks JsonJobFileParser against real files in a sandbox folder: what it reads from a job file
 * and what it leaves on disk after a write. The reading rows feed it texts made by jobFile() and
 * compare the entities, the ok flag and the log line. The writing tests start from
 * machineDataEntity(), look at the raw bytes and permissions, and then parse the file again. The
 * tests share one folder and one path, and init() empties the folder before each of them. The
 * captured log is shared too: a test takes a mark first and looks at the lines that came after it.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using FileTransfer::FileTransferConfig;
using FileTransfer::JsonJobFileParser;
using FileTransfer::UploadContent;
using FileTransfer::UploadType;

namespace {

// Searched for in the written file and, at the end of the run, in the whole log, so it has to be a
// text that nothing else would produce.
const QString kSecret = QStringLiteral("Geheim!");

// A job file with the given members in its two objects (JSON member texts joined by
// ","); a null text leaves the object out.
QByteArray jobFile(const QString &machineData, const QString &backup)
{
    // Null and empty differ here: jobFile("\"a\": 1", QString()) gives {"MachineData": {"a": 1}},
    // while an empty but non-null second text would add "Backup": {}.
    QStringList objects;
    if (!machineData.isNull())
        objects << QStringLiteral("\"MachineData\": {%1}").arg(machineData);
    if (!backup.isNull())
        objects << QStringLiteral("\"Backup\": {%1}").arg(backup);
    return QStringLiteral("{%1}").arg(objects.join(QStringLiteral(", "))).toUtf8();
}

// The members that the "good" rows expect back: port 22, Hours, Protocols, automatic upload on.
// User, password, path and comment are left out, and the rows still expect ok, so a member may be
// absent without failing its object.
const QString kGoodMembers = QStringLiteral(
    "\"automaticUploadEnabled\": true, \"sftpUrl\": \"sftp.example\", \"sftpPort\": 22, "
    "\"pushDataIntervallValue_Seconds\": 3600, \"pushDataIntervallUnit\": \"Hours\", \"data\": [\"Protocols\"]");

// Turns the enum values into plain ints, so that they fit the QList<int> test column and an
// unknown name can be expected as -1.
QList<int> contentNumbers(const QList<UploadContent> &contents)
{
    QList<int> numbers;
    for (const UploadContent c : contents)
        numbers << int(c);
    return numbers;
}

// Matches a part of a line, because many messages go on with a path or an error text that the rows
// don't spell out.
bool anyLineContains(const QStringList &lines, const QString &text)
{
    for (const QString &line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// A file that can't be opened reads as empty, so a caller can't tell a missing file from an empty
// one by this result.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the whole text was taken. The file is closed when the function returns, so a parser
// called afterwards sees the complete content.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A valid entity that write() accepts; other tests change single fields of it. The port isn't set,
// so the 22 found later is the default of FileTransferConfig. The 250 ms in the time are there to
// show that the file keeps whole seconds, and the non-ASCII letter in the comment shows the
// encoding.
FileTransferConfig machineDataEntity()
{
    FileTransferConfig entity;
    entity.uploadType = UploadType::MachineData;
    entity.automaticUpload = true;
    entity.lastUploaded = QDateTime(QDate(2024, 3, 2), QTime(14, 5, 30, 250));
    entity.userComment = QStringLiteral("Halle 3 \u00fcber Tor");
    entity.remoteUrl = QStringLiteral("sftp.example");
    entity.remotePath = QStringLiteral("/upload");
    entity.userName = QStringLiteral("machine");
    entity.password.setPassword(kSecret);
    // 5400 seconds with Hours as the shown unit: the value and the unit are stored apart, so the
    // file has to hold 5400 and "Hours", not 1.5.
    entity.uploadInterval.setValue(5400, Units::TimeUnit::Seconds);
    entity.shownUnit = Units::TimeUnit::Hours;
    entity.uploadData = {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Maintenance};
    return entity;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before every test
// function and every data row. No test may count on a file left by the one before it.
class TestJsonJobFileParser : public QObject
{
    Q_OBJECT

    QString m_folder;
    // The job file that most tests write and parse. It lies directly in m_folder, which init()
    // makes afresh.
    QString m_path;

private slots:
    // The log capture comes first, so that the secret search at the end covers the whole run. The
    // phrases are set before any test calls setPassword() through machineDataEntity().
    void initTestCase()
    {
        LogCapture::install();
        Encryption::EncryptedPassword::setPhrases(QStringLiteral("Oka plesi tromb gavilo"),
                                                  QStringLiteral("bemitol sorke flintaven"));
        m_folder = TestSupport::sandboxPath(QStringLiteral("/home/quelto/P_Vorla_17/Data"));
        m_path = m_folder + QStringLiteral("/sftp_push_data.json");
    }

    // Gives each test an empty folder. Two removals are needed because writeFailures() leaves a
    // plain file at this path: removeRecursively() deals with a folder, QFile::remove() with a
    // file, and mkpath() would fail if that file were still there.
    void init()
    {
        QDir(m_folder).removeRecursively();
        QFile::remove(m_folder);
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Each row gives the file content, the number of entities, the ok flag, one expected log line
    // with its level, and the values of the first entity. Rows with count 0 fill the entity
    // columns with dummies, as reading() stops before it compares them.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<missing>": no file at all
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("logType");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<int>>("contents");
        QTest::addColumn<bool>("automatic");

        const QList<int> protocols {int(UploadContent::Protocols)};
        const int hours = int(Units::TimeUnit::Hours);
        // Padded with spaces up to the limit: JSON allows white space after the root object, so
        // the file stays valid and its size alone decides. One more space makes 1000001 bytes,
        // which is refused; exactly 1000000 still passes.
        QByteArray exactly = jobFile(kGoodMembers, kGoodMembers);
        exactly.append(QByteArray(int(JsonJobFileParser::maxFileSize) - exactly.size(), ' '));

        QTest::newRow("missing file") << QByteArray("<missing>") << 0 << false << int(QtCriticalMsg)
                                      << "File not found:" << 0 << 0 << QList<int>() << false;
        QTest::newRow("1000001 bytes") << (exactly + ' ') << 0 << false << int(QtCriticalMsg)
                                       << "File size too big: 1000001 bytes / 1000000 bytes." << 0 << 0 << QList<int>()
                                       << false;
        QTest::newRow("exactly 1000000 bytes") << exactly << 2 << true << int(QtInfoMsg)
                                               << "SFTP configuration read from:" << 22 << hours << protocols << true;
        // An existing file of 0 bytes gets past the file check and fails in the JSON parser, hence
        // a different message from the missing file.
        QTest::newRow("empty file") << QByteArray() << 0 << false << int(QtCriticalMsg)
                                    << "Could not parse raw data to JSON, error:" << 0 << 0 << QList<int>() << false;
        QTest::newRow("root array") << QByteArray("[{\"MachineData\": {}}]") << 0 << false << int(QtWarningMsg)
                                    << "Implementation needed (reading json array)" << 0 << 0 << QList<int>() << false;
        // MachineData is read first and is kept although the call as a whole fails: one entity
        // with ok false. A caller must therefore look at the flag and not just at the list.
        QTest::newRow("Backup missing") << jobFile(kGoodMembers, QString()) << 1 << false << int(QtCriticalMsg)
                                        << "JSON object not found: \"Backup\"" << 22 << hours << protocols << true;
        // The reverse of the row above: with the first object missing, the good Backup isn't
        // returned either.
        QTest::newRow("MachineData missing")
            << jobFile(QString(), kGoodMembers) << 0 << false << int(QtCriticalMsg)
            << "JSON object not found: \"MachineData\"" << 0 << 0 << QList<int>() << false;
        // The member text already has "sftpPort": 22, and the second one wins because it comes
        // later. 2222.9 is cut to 2222, not rounded to 2223.
        QTest::newRow("port with fraction")
            << jobFile(kGoodMembers + QStringLiteral(", \"sftpPort\": 2222.9"), kGoodMembers) << 2 << true
            << int(QtInfoMsg) << "SFTP configuration read from:" << 2222 << hours << protocols << true;
        // A wrong JSON type fails the whole object, even for a text that looks like a number. As
        // this is MachineData, the list stays empty.
        QTest::newRow("port as text") << jobFile(QStringLiteral("\"sftpPort\": \"2222\""), kGoodMembers) << 0 << false
                                      << int(QtCriticalMsg) << "Unexpected entry 4 for datatype: 3" << 0 << 0
                                      << QList<int>() << false;
        // The type is right but 1e12 doesn't fit an int. That costs a warning and leaves the
        // default 22; the entity is kept and ok stays true.
        QTest::newRow("port out of range")
            << jobFile(QStringLiteral("\"sftpPort\": 1e12"), kGoodMembers) << 2 << true << int(QtWarningMsg)
            << "Value out of range: \"sftpPort\"" << 22 << 0 << QList<int>() << false;
        // The number 5 is dropped without failing the object, and the two names around it keep
        // their order.
        QTest::newRow("contents skip non-texts")
            << jobFile(QStringLiteral("\"data\": [\"Alarms\", 5, \"Protocols\"]"), kGoodMembers) << 2 << true
            << int(QtInfoMsg) << "SFTP configuration read from:" << 22 << 0
            << QList<int> {int(UploadContent::Alarms), int(UploadContent::Protocols)} << false;
        // An unknown name isn't dropped as a non-text is: it stays in the list as -1.
        QTest::newRow("unknown content name")
            << jobFile(QStringLiteral("\"data\": [\"Pictures\"]"), kGoodMembers) << 2 << true << int(QtInfoMsg)
            << "SFTP configuration read from:" << 22 << 0 << QList<int> {-1} << false;
        // An unknown unit is read as -1 and the call still succeeds. unknownUnitIsWrittenEmpty()
        // shows what becomes of it in the next write.
        QTest::newRow("unknown unit") << jobFile(QStringLiteral("\"pushDataIntervallUnit\": \"Fortnights\""),
                                                 kGoodMembers)
                                      << 2 << true << int(QtInfoMsg) << "SFTP configuration read from:" << 22 << -1
                                      << QList<int>() << false;
        // An unknown member is passed over with a warning, and the member after it is still read:
        // the port is 2022.
        QTest::newRow("unknown member") << jobFile(QStringLiteral("\"foo\": true, \"sftpPort\": 2022"), kGoodMembers)
                                        << 2 << true << int(QtWarningMsg) << "Unknown entry: \"foo\"" << 2022 << 0
                                        << QList<int>() << false;
        // A JSON null doesn't count as an absent member: it fails the object, whereas leaving
        // "sftpUser" out is accepted.
        QTest::newRow("null member") << jobFile(QStringLiteral("\"sftpUser\": null"), kGoodMembers) << 0 << false
                                     << int(QtCriticalMsg) << "Unexpected datatype" << 0 << 0 << QList<int>() << false;
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(bool, ok);
        QFETCH(int, logType);
        QFETCH(QString, logLine);
        QFETCH(int, port);
        QFETCH(int, unit);
        QFETCH(QList<int>, contents);
        QFETCH(bool, automatic);

        // For the marker no file is written, and init() has already emptied the folder, so the
        // path really doesn't exist.
        if (file != "<missing>")
            QVERIFY(writeBytes(m_path, file));
        const JsonJobFileParser parser(m_path);
        const int mark = LogCapture::mark();
        // Starts as the opposite of the expected value, so the comparison below fails if parse()
        // doesn't set the flag at all.
        bool parsedOk = !ok;
        const QList<FileTransferConfig> entities = parser.parse(&parsedOk);
        QCOMPARE(entities.size(), count);
        QCOMPARE(parsedOk, ok);
        const QStringList lines = LogCapture::since(mark, logType);
        // On failure the lines of all levels are printed, which shows a message that came with
        // another level than expected.
        QVERIFY2(anyLineContains(lines, logLine), qPrintable(LogCapture::since(mark).join('\n')));
        // With no entity there is nothing to compare, and first() must not be called on an empty
        // list.
        if (count == 0)
            return;
        const FileTransferConfig &machineData = entities.first();
        QCOMPARE(machineData.uploadType, UploadType::MachineData);
        QCOMPARE(machineData.port, port);
        QCOMPARE(int(machineData.shownUnit), unit);
        QCOMPARE(contentNumbers(machineData.uploadData), contents);
        QCOMPARE(machineData.automaticUpload, automatic);
        if (count == 2)
            QCOMPARE(entities.at(1).uploadType, UploadType::Backup);
    }

    void noPath()
    {
        // The braces matter: with round brackets, parser(QString()) would declare a function
        // instead of an object.
        const JsonJobFileParser parser {QString()};
        const int mark = LogCapture::mark();
        bool ok = true;
        QVERIFY(parser.parse(&ok).isEmpty());
        QVERIFY(!ok);
        // QStringList::contains() compares whole lines, so the message has to be exactly this
        // text, unlike the checks through anyLineContains().
        QVERIFY(LogCapture::since(mark, QtCriticalMsg).contains(QStringLiteral("No file path set.")));
    }

    // Writes one target where no file exists, checks the layout byte by byte and then reads
    // everything back. write() looks for the existing content first, so a missing file brings a
    // warning, but the write still succeeds and fills the other target with a placeholder.
    void writeIntoMissingFile()
    {
        JsonJobFileParser parser(m_path);
        const FileTransferConfig entity = machineDataEntity();
        const int mark = LogCapture::mark();
        QVERIFY(parser.write(entity));
        QVERIFY(anyLineContains(LogCapture::since(mark, QtWarningMsg),
                                QStringLiteral("Couldn't read existing files while parsing.")));
        QVERIFY(anyLineContains(LogCapture::since(mark, QtInfoMsg), QStringLiteral("SFTP configuration saved to:")));

        const QByteArray bytes = readAll(m_path);
        // Fixes the layout: four spaces per level, and "Backup" ahead of "MachineData" although
        // only the latter was passed to write().
        QVERIFY2(bytes.startsWith("{\n    \"Backup\": {\n        \"automaticUploadEnabled\": false,\n"),
                 bytes.constData());
        QVERIFY(bytes.endsWith("}\n"));
        // These are the three bytes of a UTF-8 byte order mark, which must not precede the JSON.
        QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
        // The 250 ms are gone, and no time zone is added.
        QVERIFY(bytes.contains("\"lastUploadedDateTime\": \"2024-03-02T14:05:30\""));
        QVERIFY(bytes.contains("\"pushDataIntervallValue_Seconds\": 5400,"));
        QVERIFY(bytes.contains("\"sftpPort\": 22,"));
        QVERIFY(bytes.contains("\"pushDataIntervallUnit\": \"Hours\""));
        // The literal is split because a hex escape takes every hex digit that follows: in
        // "\xbcber" the b and e would become part of the escape. The bytes c3 bc are the UTF-8
        // form of the letter.
        QVERIFY(bytes.contains("\"userComment\": \"Halle 3 \xc3\xbc"
                               "ber Tor\""));
        QVERIFY(!bytes.contains(kSecret.toUtf8()));

        // The backup placeholder, then the machine data, each with its members sorted.
        const int machineStart = bytes.indexOf("\"MachineData\": {");
        QVERIFY(machineStart > 0);
        const QByteArray backupPart = bytes.left(machineStart);
        // The placeholder has an undefined unit and interval 0. refusedEntities() shows that
        // write() rejects an entity with either value, so that check applies to the entity passed
        // in and not to the placeholder.
        QVERIFY(backupPart.contains("\"pushDataIntervallUnit\": \"Undefined\""));
        QVERIFY(backupPart.contains("\"pushDataIntervallValue_Seconds\": 0,"));
        QVERIFY(backupPart.contains("\"sftpPassword\": \"\""));
        QVERIFY(backupPart.contains("\"lastUploadedDateTime\": \"\""));
        // Must itself stay in ascending order, since the loop below takes this order as the
        // expected one.
        const QList<QByteArray> keys {"automaticUploadEnabled",
                                      "data",
                                      "lastUploadedDateTime",
                                      "pushDataIntervallUnit",
                                      "pushDataIntervallValue_Seconds",
                                      "sftpPassword",
                                      "sftpPath",
                                      "sftpPort",
                                      "sftpUrl",
                                      "sftpUser",
                                      "userComment"};
        for (const QByteArray &part : {backupPart, bytes.mid(machineStart)}) {
            // A missing key is caught too: indexOf() then gives -1, which isn't greater than last,
            // not even for the first key. The eight spaces in the search text tie the match to a
            // member at the second level.
            int last = -1;
            for (const QByteArray &key : keys) {
                const int at = part.indexOf("        \"" + key + "\": ");
                QVERIFY2(at > last, key.constData());
                last = at;
            }
        }

        bool ok = false;
        const QList<FileTransferConfig> read = parser.parse(&ok);
        QVERIFY(ok);
        QCOMPARE(read.size(), 2);
        const FileTransferConfig &back = read.first();
        QCOMPARE(back.uploadType, UploadType::MachineData);
        QCOMPARE(back.automaticUpload, true);
        // Compared with a time without milliseconds, since entity.lastUploaded still has its 250
        // ms and would not be equal.
        QCOMPARE(back.lastUploaded, QDateTime(QDate(2024, 3, 2), QTime(14, 5, 30)));
        QCOMPARE(back.userComment, entity.userComment);
        QCOMPARE(back.remoteUrl, entity.remoteUrl);
        QCOMPARE(back.port, 22);
        QCOMPARE(back.remotePath, entity.remotePath);
        QCOMPARE(back.userName, entity.userName);
        QVERIFY(back.password == entity.password);
        QCOMPARE(back.password.getPassword(), kSecret);
        QCOMPARE(back.uploadInterval.getValue(Units::TimeUnit::Seconds), 5400.0);
        QCOMPARE(back.shownUnit, Units::TimeUnit::Hours);
        QCOMPARE(back.uploadData, entity.uploadData);

        const FileTransferConfig &placeholder = read.at(1);
        QCOMPARE(placeholder.uploadType, UploadType::Backup);
        QVERIFY(!placeholder.automaticUpload);
        QVERIFY(placeholder.lastUploaded.isNull());
        QCOMPARE(placeholder.port, 22);
        // The "" in the file comes back as no password at all, not as the encrypted form of an
        // empty text.
        QVERIFY(placeholder.password.getEncryptedPassword().isEmpty());
        QCOMPARE(placeholder.shownUnit, Units::TimeUnit::Undefined);
        QVERIFY(placeholder.uploadData.isEmpty());

        // Readable by the panel user only, and no temporary file stays behind.
        QCOMPARE(QFileInfo(m_path).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList {QStringLiteral("sftp_push_data.json")});
    }

    // Two writes in a row for different targets: the second must carry over the MachineData object
    // that the first one stored, including its password.
    void writeKeepsTheOtherTarget()
    {
        JsonJobFileParser parser(m_path);
        QVERIFY(parser.write(machineDataEntity()));
        // Opens the file to other users on purpose, so that the check after the next write proves
        // that write() sets the permissions anew instead of keeping those of the old file.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        FileTransferConfig backup;
        backup.uploadType = UploadType::Backup;
        backup.remoteUrl = QStringLiteral("backup.example");
        backup.uploadInterval.setValue(2, Units::TimeUnit::Days);
        backup.shownUnit = Units::TimeUnit::Days;
        backup.uploadData = {UploadContent::CompleteBackup};
        QVERIFY(parser.write(backup));
        // Qt reports the rights of the owner and of the current user separately, so both pairs are
        // expected although the file has just one read and one write bit for them.
        QCOMPARE(QFileInfo(m_path).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

        bool ok = false;
        const QList<FileTransferConfig> read = parser.parse(&ok);
        QVERIFY(ok);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).password.getPassword(), kSecret);
        QCOMPARE(read.at(0).remoteUrl, QStringLiteral("sftp.example"));
        QCOMPARE(read.at(1).remoteUrl, QStringLiteral("backup.example"));
        // 2 days * 86400 = 172800 seconds: the file stores seconds whatever unit is shown.
        QCOMPARE(read.at(1).uploadInterval.getValue(Units::TimeUnit::Seconds), 172800.0);
        QCOMPARE(read.at(1).uploadData, QList<UploadContent> {UploadContent::CompleteBackup});
    }

    // The interval is written as whole seconds. 90.5 tells rounding away from zero (91) from
    // rounding to even (90). 3.0e6 seconds are 3.0e9 milliseconds, more than a signed 32-bit int
    // can hold (2147483647), so an int in between would spoil the value.
    void intervalRounding_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("90") << 90.0 << QByteArray("90");
        QTest::newRow("90.6") << 90.6 << QByteArray("91");
        QTest::newRow("90.5 away from zero") << 90.5 << QByteArray("91");
        QTest::newRow("beyond 32-bit milliseconds") << 3.0e6 << QByteArray("3000000");
    }

    void intervalRounding()
    {
        QFETCH(double, seconds);
        QFETCH(QByteArray, written);
        JsonJobFileParser parser(m_path);
        FileTransferConfig entity = machineDataEntity();
        entity.uploadInterval.setValue(seconds, Units::TimeUnit::Seconds);
        QVERIFY(parser.write(entity));
        // The colon before and the comma after the number make it an exact match: without the
        // comma, 90 would also be found in 900. The placeholder can't be mistaken for it, as its
        // interval is 0.
        QVERIFY2(readAll(m_path).contains("\"pushDataIntervallValue_Seconds\": " + written + ","),
                 readAll(m_path).constData());
    }

    // Each row breaks one condition for a write: a known target, a defined unit, or an interval
    // that isn't too small. 0.0004 seconds are 0.4 ms and are refused just like 0. The missing
    // target has its own message, because without it there is no object name to write under.
    void refusedEntities_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("no target") << int(UploadType::Undefined) << int(Units::TimeUnit::Hours) << 60.0
                                   << "No object name found for upload type:";
        QTest::newRow("no unit") << int(UploadType::MachineData) << int(Units::TimeUnit::Undefined) << 60.0
                                 << "Couldn't save invalid entity.";
        QTest::newRow("interval 0") << int(UploadType::Backup) << int(Units::TimeUnit::Hours) << 0.0
                                    << "Couldn't save invalid entity.";
        QTest::newRow("interval below a millisecond")
            << int(UploadType::Backup) << int(Units::TimeUnit::Hours) << 0.0004 << "Couldn't save invalid entity.";
    }

    void refusedEntities()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        QFETCH(double, seconds);
        QFETCH(QString, logLine);
        JsonJobFileParser parser(m_path);
        // A good file comes first, so that the comparison at the end shows that a refused write
        // leaves existing content untouched.
        QVERIFY(parser.write(machineDataEntity()));
        const QByteArray before = readAll(m_path);

        FileTransferConfig entity = machineDataEntity();
        entity.uploadType = UploadType(type);
        entity.shownUnit = Units::TimeUnit(unit);
        entity.uploadInterval.setValue(seconds, Units::TimeUnit::Seconds);
        const int mark = LogCapture::mark();
        QVERIFY(!parser.write(entity));
        QVERIFY(anyLineContains(LogCapture::since(mark, QtCriticalMsg), logLine));
        QCOMPARE(readAll(m_path), before);
    }

    // The text in "sftpPort" makes the Backup object unreadable. Writing the other target doesn't
    // fail on that: the broken object is replaced by a placeholder, so its readable "sftpUrl" is
    // lost as well, and the file parses without error afterwards.
    void brokenObjectBecomesPlaceholder()
    {
        QVERIFY(writeBytes(m_path, jobFile(kGoodMembers, QStringLiteral("\"sftpPort\": \"x\", \"sftpUrl\": \"b\""))));
        JsonJobFileParser parser(m_path);
        QVERIFY(parser.write(machineDataEntity()));
        bool ok = false;
        const QList<FileTransferConfig> read = parser.parse(&ok);
        QVERIFY(ok);
        QCOMPARE(read.size(), 2);
        QVERIFY(read.at(1).remoteUrl.isEmpty());
        QCOMPARE(read.at(1).shownUnit, Units::TimeUnit::Undefined);
        QVERIFY(read.at(1).uploadData.isEmpty());
    }

    void unknownUnitIsWrittenEmpty()
    {
        QVERIFY(writeBytes(m_path,
                           jobFile(kGoodMembers,
                                   QStringLiteral("\"pushDataIntervallUnit\": \"Fortnights\", "
                                                  "\"pushDataIntervallValue_Seconds\": 60"))));
        JsonJobFileParser parser(m_path);
        QVERIFY(parser.write(machineDataEntity()));
        const QByteArray bytes = readAll(m_path);
        // "Backup" comes first in the file, so the part up to "MachineData" holds just that
        // object. An unknown unit becomes an empty text here, which differs from the "Undefined"
        // of a placeholder.
        QVERIFY(bytes.left(bytes.indexOf("\"MachineData\"")).contains("\"pushDataIntervallUnit\": \"\""));
    }

    // Two targets that can't be written: one that is itself a folder and one whose parent is a
    // plain file. Both must report the path and leave what is there as it was.
    void writeFailures()
    {
        JsonJobFileParser parser(m_path);
        QVERIFY(parser.write(machineDataEntity()));

        // The target is a folder with a file in it: refused, the folder stays.
        const QString folderTarget = m_folder + QStringLiteral("/folder.json");
        QVERIFY(QDir().mkpath(folderTarget));
        QVERIFY(writeBytes(folderTarget + QStringLiteral("/keep"), "kept"));
        JsonJobFileParser onFolder(folderTarget);
        int mark = LogCapture::mark();
        QVERIFY(!onFolder.write(machineDataEntity()));
        QVERIFY(anyLineContains(LogCapture::since(mark, QtCriticalMsg),
                                QStringLiteral("Can't open file for writing: \"%1\"").arg(folderTarget)));
        QCOMPARE(readAll(folderTarget + QStringLiteral("/keep")), QByteArray("kept"));
        // The entry list also shows hidden files, so a temporary file left inside the folder would
        // be noticed.
        QCOMPARE(QDir(folderTarget).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList {QStringLiteral("keep")});

        // The "Data" folder is a plain file: nothing can be written below it.
        QVERIFY(QDir(m_folder).removeRecursively());
        // parser still points to m_path, whose parent is now this file. The next init(), or
        // cleanupTestCase() after the last test, takes it away.
        QVERIFY(writeBytes(m_folder, "not a folder"));
        mark = LogCapture::mark();
        QVERIFY(!parser.write(machineDataEntity()));
        QVERIFY(anyLineContains(LogCapture::since(mark, QtCriticalMsg),
                                QStringLiteral("Can't open file for writing: \"%1\"").arg(m_path)));
        QCOMPARE(readAll(m_folder), QByteArray("not a folder"));
    }

    // Runs after all tests, so the search covers the successful, refused and failed writes alike.
    // The last test leaves a plain file at m_folder, hence QFile::remove().
    void cleanupTestCase()
    {
        QVERIFY(LogCapture::containing(kSecret).isEmpty());
        QFile::remove(m_folder);
    }
};

PANEL_TEST_MAIN(TestJsonJobFileParser)
#include "tst_jsonjobfileparser.moc"
