#include "configurationvalue.h"
#include "cusergrouplevel.h"
#include "genericparser.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

QStringList g_messages;

void collectMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages.append(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using Records = QList<Config::ConfigurationValue *>;
using Parser = Common::GenericParser<Config::ConfigurationValue>;

QStringList render(const Records &records)
{
    QStringList lines;
    for (auto *r : records)
        lines << r->ToString();
    return lines;
}

} // namespace

class TestLineRecords : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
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
        QTest::newRow("plain") << "MaschinenNr=7" << "MaschinenNr" << "7";
        QTest::newRow("blanks belong to key and value") << "MaschinenNr = 7" << "MaschinenNr " << " 7";
        QTest::newRow("empty value") << "Gateway=" << "Gateway" << "";
        QTest::newRow("two equals signs") << "a=b=c" << "" << "";
        QTest::newRow("no equals sign") << "garbage" << "" << "";
        QTest::newRow("empty line") << "" << "" << "";
        QTest::newRow("umlaut") << QString::fromUtf8("Bezeichnung=Länge") << "Bezeichnung"
                                << QString::fromUtf8("Länge");
    }

    void parseConfigurationLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Config::ConfigurationValue prototype(QStringLiteral("keep"), QStringLiteral("me"));
        QScopedPointer<Config::ConfigurationValue> record(prototype.Parse(line));
        QVERIFY(record);
        QCOMPARE(record->getKey(), key);
        QCOMPARE(record->getValue(), value);
        QCOMPARE(prototype.ToString(), QStringLiteral("keep=me"));
        QCOMPARE(record->ToString(), key + "=" + value);
    }

    void readFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no trailing line feed") << QByteArray("a=1\nb=2") << QStringList{"a=1", "b=2"};
        QTest::newRow("windows line ends") << QByteArray("a=1\r\nb=2\r\n") << QStringList{"a=1", "b=2"};
        QTest::newRow("blank lines skipped") << QByteArray("\n   \n\t\na=1\n\n") << QStringList{"a=1"};
        QTest::newRow("only blanks") << QByteArray(" \n  \n") << QStringList{};
        QTest::newRow("leading white space kept") << QByteArray("  a=1\n") << QStringList{"  a=1"};
        QTest::newRow("utf-8") << QString::fromUtf8("k=Länge\n").toUtf8()
                               << QStringList{QString::fromUtf8("k=Länge")};
    }

    void readFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, lines);
        const QString path = folder + "/in.ini";
        putFile(path, contents);
        const Records records = Parser::Read(path);
        QCOMPARE(render(records), lines);
        qDeleteAll(records);
    }

    void readMissingFileGivesNothing()
    {
        QVERIFY(Parser::Read(folder + "/missing.ini").isEmpty());
        QVERIFY(Parser::Read(folder).isEmpty()); // a folder cannot be read as a file
    }

    void writeReplacesFileAndReadsBack()
    {
        const QString path = folder + "/out.ini";
        putFile(path, "old content that is longer than the new one\n");
        Records records{new Config::ConfigurationValue("a", "1"),
                        new Config::ConfigurationValue("b", QString::fromUtf8("Höhe")),
                        new Config::ConfigurationValue("c", "")};
        Parser::Write(path, records);
        QCOMPARE(fileBytes(path), QString::fromUtf8("a=1\nb=Höhe\nc=\n").toUtf8());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"out.ini"});

        const Records back = Parser::Read(path);
        QCOMPARE(render(back), render(records));
        qDeleteAll(back);
        qDeleteAll(records);

        Parser::Write(path, {});
        QCOMPARE(fileBytes(path), QByteArray());
    }

    void writeFailureLogsTwoLinesAndKeepsOldFile()
    {
        const QString plain = folder + "/plain";
        putFile(plain, "keep");
        const QString target = plain + "/Configuration.ini";
        Records records{new Config::ConfigurationValue("a", "1")};

        g_messages.clear();
        const QtMessageHandler old = qInstallMessageHandler(collectMessages);
        Parser::Write(target, records);
        qInstallMessageHandler(old);
        qDeleteAll(records);

        QCOMPARE(g_messages.size(), 2);
        QCOMPARE(g_messages.at(0), QStringLiteral("Write_error: ") + target);
        QCOMPARE(g_messages.at(1), qt_error_string(ENOTDIR) + " ;" + QString::number(QFileDevice::OpenError));
        QCOMPARE(fileBytes(plain), QByteArray("keep"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"plain"});
    }

    void userLevelIsPublishedToQml()
    {
        CUserGroupLevel::declareQML();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport UserGroupLevelEnum 4.0\n"
                          "QtObject { property var levels: [UserLevel.NotSet, UserLevel.Renter, UserLevel.User,"
                          " UserLevel.AdvancedUser, UserLevel.Technician, UserLevel.SuperUser] }",
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("levels").toList(),
                 (QVariantList{0, 100, 200, 300, 400, 1000}));
    }
};

PANEL_TEST_MAIN(TestLineRecords)
#include "tst_linerecords.moc"
