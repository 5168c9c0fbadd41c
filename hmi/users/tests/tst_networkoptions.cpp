/*
 * Drives the network page through the slots its buttons would call and judges it by what it leaves
 * behind. A test installs stub answers, puts values into the shared variables, triggers a click
 * and then reads the control property map, the files on disk, the window calls recorded in m_host
 * and the command lines recorded by StubTool. The variables, the files and the configuration
 * outlive a single test, while init() drops the stubs and builds a new screen before each test
 * row. A test therefore has to set the files and values it depends on itself. Ping answers from
 * the worker arrive through the event loop, so those checks wait with QTRY macros.
 */
#include "hmi/users/servicenetworksoptionsscreen.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/recordingroles.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

// The network page's backend: its two files, Save, the ping worker, the network
// information and remote control, with stubs for every tool and "lo" as the
// panel's interface.
namespace {

using TestSupport::StubAnswer;
using TestSupport::StubCase;
using TestSupport::StubTool;
using VW = HMI::VWVariables;

// Filled while collectMessages is installed as the message handler, and emptied by init(), so that
// the tests can compare the exact number of messages.
QStringList messages;

void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The number of the message type goes first, so a test can tell a warning from a debug message
    // with the same text. QtDebugMsg is 0 and QtWarningMsg is 1, so a warning is stored as "1 "
    // followed by its text.
    messages << QString::number(int(type)) + " " + text;
}

// Stands for a file that cannot be opened. It keeps an absent file apart from an empty one, which
// bytesOf() returns as an empty array.
const QByteArray kMissing("<missing>");
const QByteArray kOldInterfaces("old interfaces\n");
const QByteArray kOldResolver("old resolver\n");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : kMissing;
}

// Creates the folder when needed and replaces the whole contents. Without Truncate semantics, the
// end of a longer earlier file could survive behind shorter new bytes and spoil the byte
// comparisons.
void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString interfacesFile()
{
    return Config::Constants::strStaticIPAddress_File;
}
QString resolverFile()
{
    return Config::Constants::strDnsNameServer_File;
}
QString configFile()
{
    return Config::Configuration::m_strCONFIG_PATH;
}

// Builds the interfaces file a test expects. The blanks before the line ends and the tabs are part
// of the comparison. An empty gateway leaves its line out altogether. The first check in
// filesGoldenBytes() spells the same layout out in full, so a mistake in this helper does not go
// unnoticed there.
QByteArray interfaces(const QString &address, const QString &mask, const QString &gateway)
{
    QByteArray text = "auto lo \niface lo inet loopback \nauto eth0 \n\niface eth0 inet static \n";
    text += "\t address " + address.toUtf8() + "\n";
    text += "\t netmask " + mask.toUtf8() + "\n";
    if (!gateway.isEmpty())
        text += "\t gateway " + gateway.toUtf8() + "\n";
    return text + "\t hostname kv-linux\n";
}

// The three ping outputs differ in the number of packets received out of two. Only two of two
// counts as an answer: with one of two, Save still treats the address as free and the ping button
// reports a failure.
const QByteArray kTwoReceived = "PING 1 (1): 56 data bytes\n\n--- ping statistics ---\n"
                                "2 packets transmitted, 2 packets received, 0% packet loss\n";
const QByteArray kOneReceived = "--- ping statistics ---\n2 packets transmitted, 1 packets received, 50% packet loss\n";
const QByteArray kNoneReceived =
    "--- ping statistics ---\n2 packets transmitted, 0 packets received, 100% packet loss\n";

QByteArray lookupAnswer(const QString &mode)
{
    if (mode == "nxdomain")
        return "Server:    10.0.0.2\nAddress 1: 10.0.0.2\n\n** server can't find 50.1.168.192.in-addr.arpa: NXDOMAIN\n";
    if (mode == "timeout")
        return ";; connection timed out; no servers could be reached\n";
    return "Server:    10.0.0.2\nAddress 1: 10.0.0.2\n\nName:      77.1.168.192.in-addr.arpa\nAddress 1: 192.168.1.77 "
           "plc.local\n";
}

// Sets the variables that Save reads. The ping target defaults to a valid address because Save
// checks it too: a bad one would stop Save before it reached the field under test.
void setValues(bool staticActive, const QString &address, const QString &mask, const QString &gateway,
               const QString &nameServer, const QString &nameServer2, const QString &pingTo = "10.0.0.9")
{
    VW::setIpAddressToPingTo(pingTo);
    VW::setStaticIPAddressActive(staticActive);
    VW::setStaticIPAddress(address);
    VW::setSubnetMask(mask);
    VW::setGateway(gateway);
    VW::setNameServer(nameServer);
    VW::setNameServer2(nameServer2);
}

QString configValue(const QString &key)
{
    const QStringList lines = TestSupport::readLines(configFile());
    for (const QString &line : lines)
        if (line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    return "<absent>";
}

} // namespace

// The screen receives references into m_host, so m_host is declared before m_screen and is
// destroyed after it. A test that needs a special user level sets it in m_host.session before the
// click.
class TestNetworkOptions : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    std::unique_ptr<CServiceNetworksOptionsScreen> m_screen;

    QString status() { return m_screen->controlPropertyData()->value("m_lbStatus.Text").toString(); }
    QString colour() { return m_screen->controlPropertyData()->value("m_lbStatus.BackColor").toString(); }
    // The keys have the form "control.property". A control that the page has not touched yet has
    // no key, and the result is then an invalid QVariant, which reads as false or as an empty
    // string.
    QVariant control(const char *key) { return m_screen->controlPropertyData()->value(QLatin1String(key)); }

    // Prepares ping for exactly one command line, the address followed by "-c 2". Callers check
    // afterwards that StubTool::rejected("ping") is empty, which shows that the page asked for
    // nothing else.
    void installPing(const QString &address, const QByteArray &output)
    {
        StubTool::installStrict("ping", {{{address, "-c", "2"}, {output, "", 0, 0}}});
    }

private slots:
    void initTestCase()
    {
        CServiceNetworksOptionsScreen::setInterfaceNameForTest("lo");
        CServiceNetworksOptionsScreen::setCommandTimeoutMs(10000);
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto/P_Vorla_17")));
        AppService::createDataMaps();
        Config::Configuration::initialize();
        QVERIFY(QFileInfo::exists(configFile()));
    }

    void cleanupTestCase()
    {
        // The screen has to go before the data maps are released. After a normal cleanup() the
        // pointer is already empty and this does nothing.
        m_screen.reset();
        AppService::releaseDataMaps();
        Config::Configuration::finalize();
    }

    // QtTest calls this before each test function and, for a test with data, before each row.
    // Taking the stubs away first means that a tool is there only if the test installs it, which
    // the row "no lookup tool" of save_data() relies on. The user level goes back to 0 because
    // ipInformation() raises it.
    void init()
    {
        for (const char *tool : {"ping", "nslookup", "ifconfig", "ip", "cat", "kv-vncserver", "sudo"})
            StubTool::remove(tool);
        m_host.window.calls.clear();
        m_host.session.userLevel = 0;
        messages.clear();
        m_screen.reset(new CServiceNetworksOptionsScreen(m_host.window, m_host.session));
    }

    // Runs after a failed test as well. Deleting the screen must also end a ping that is still
    // under way, so no task may be alive once reset() has returned.
    void cleanup()
    {
        m_screen.reset();
        QCOMPARE(CLongTask::liveCount(), 0);
    }

    void startsWithStatus()
    {
        QCOMPARE(status(), QString("Status"));
        // The colour has no key yet, so colour() returns an empty string until an action sets it.
        QCOMPARE(m_screen->controlPropertyData()->keys(), QStringList {"m_lbStatus.Text"});
    }

    // An address is four decimal parts from 0 to 255, written with plain ASCII digits and nothing
    // around them. A single 0 is a valid part, but a zero before further digits is not.
    void addressTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.50" << true;
        QTest::newRow("zeros") << "0.0.0.0" << true;
        QTest::newRow("top") << "255.255.255.255" << true;
        QTest::newRow("three parts") << "192.168.1" << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false;
        QTest::newRow("letter") << "1.2.3.4a" << false;
        QTest::newRow("above 255") << "256.1.1.1" << false;
        QTest::newRow("leading zero") << "192.168.01.5" << false;
        // Many address parsers read a leading zero as octal, so 010 would mean 8 to one program
        // and 10 to another. Refusing the form avoids two readings of the same text.
        QTest::newRow("octal") << "010.1.1.1" << false;
        QTest::newRow("four digits") << "1.2.3.1000" << false;
        // The values end up as lines in text files. A line break inside one would add a line of
        // its own, here "x=y".
        QTest::newRow("line break") << "1.2.3.4\nx=y" << false;
        QTest::newRow("blank") << " 1.2.3.4" << false;
        QTest::newRow("empty part") << "1..3.4" << false;
        QTest::newRow("sign") << "+1.2.3.4" << false;
        // 0x0664 is the Arabic-Indic digit four. Unicode-aware tests such as QChar::isDigit()
        // accept it as a digit, so the check has to be limited to 0 to 9.
        QTest::newRow("arabic digit") << QString("1.2.3.") + QChar(0x0664) << false;
        QTest::newRow("empty") << "" << false;
    }
    void addressTest()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CServiceNetworksOptionsScreen::isDottedQuad(text), valid);
    }

    // The exact bytes of both files, and that a value that is no address writes
    // nothing at all.
    void filesGoldenBytes()
    {
        // Starting without the files shows which of them a call creates. With both name servers
        // empty, the resolver file must still be missing after the first call.
        QFile::remove(interfacesFile());
        QFile::remove(resolverFile());
        QVERIFY(m_screen->createStaticIPFile("192.168.1.50", "255.255.255.0", "192.168.1.1", "", ""));
        QCOMPARE(bytesOf(interfacesFile()),
                 QByteArray("auto lo \niface lo inet loopback \nauto eth0 \n\niface eth0 inet static \n"
                            "\t address 192.168.1.50\n\t netmask 255.255.255.0\n\t gateway 192.168.1.1\n"
                            "\t hostname kv-linux\n"));
        QCOMPARE(bytesOf(resolverFile()), kMissing);

        // Only the second name server is given, with blanks around it. It is written trimmed and
        // as the single nameserver line, and the empty first one leaves no gap. The empty gateway
        // drops its line from the interfaces file.
        QVERIFY(m_screen->createStaticIPFile("192.168.1.50", "255.255.255.0", "", "", " 10.0.0.2 "));
        QCOMPARE(bytesOf(interfacesFile()), interfaces("192.168.1.50", "255.255.255.0", ""));
        QCOMPARE(bytesOf(resolverFile()), QByteArray("search localdomain \nnameserver 10.0.0.2\n\n"));

        QVERIFY(m_screen->createDnsNameServerFile("10.0.0.1", "10.0.0.2"));
        QCOMPARE(bytesOf(resolverFile()),
                 QByteArray("search localdomain \nnameserver 10.0.0.1\nnameserver 10.0.0.2\n\n"));

        // Two blank name servers mean there is nothing to write: the call returns false and the
        // existing resolver file stays as it is.
        putFile(resolverFile(), kOldResolver);
        QVERIFY(!m_screen->createDnsNameServerFile(" ", ""));
        QCOMPARE(bytesOf(resolverFile()), kOldResolver);

        // No temporary file is left beside either file.
        const QStringList etc = QDir(QFileInfo(interfacesFile()).absolutePath()).entryList(QDir::Files);
        QCOMPARE(etc, QStringList {"interfaces"});
    }

    // In each row one value is wrong, and the key is the name the warning must contain. An empty
    // mask is refused, whereas an empty gateway or name server is simply left out. The last row
    // would slip a second nameserver line into the resolver file if the line break got through.
    void filesRefuseValuesThatAreNoAddress_data()
    {
        QTest::addColumn<QStringList>("values"); // address, mask, gateway, name server, name server 2
        QTest::addColumn<QString>("key");
        QTest::newRow("address") << QStringList {"192.168.1", "255.255.255.0", "", "", ""} << "StaticIPAddress";
        QTest::newRow("mask") << QStringList {"192.168.1.5", "", "", "", ""} << "SubnetMask";
        QTest::newRow("gateway") << QStringList {"192.168.1.5", "255.255.255.0", "1.2.3.4\nx", "", ""} << "Gateway";
        QTest::newRow("name server") << QStringList {"192.168.1.5", "255.255.255.0", "", "a.b.c.d", ""} << "NameServer";
        QTest::newRow("name server 2") << QStringList {"192.168.1.5", "255.255.255.0", "", "10.0.0.1",
                                                       "10.0.0.2\nnameserver 6.6.6.6"}
                                       << "NameServer2";
    }
    void filesRefuseValuesThatAreNoAddress()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, key);
        putFile(interfacesFile(), kOldInterfaces);
        putFile(resolverFile(), kOldResolver);
        qInstallMessageHandler(collectMessages);
        // The result is kept and checked later, because a failing QVERIFY returns from the
        // function at once and would leave collectMessages installed.
        const bool written = m_screen->createStaticIPFile(values[0], values[1], values[2], values[3], values[4]);
        qInstallMessageHandler(nullptr);
        QVERIFY(!written);
        // Both files must be unchanged even where only a name server is wrong and the address
        // itself is good. So the values have to be checked before the first of the two files is
        // written.
        QCOMPARE(bytesOf(interfacesFile()), kOldInterfaces);
        QCOMPARE(bytesOf(resolverFile()), kOldResolver);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QString::number(QtWarningMsg)) && messages.first().contains(key),
                 qPrintable(messages.first()));
        // The two name server rows are tried again through the function that writes only the
        // resolver file, as it can be called on its own and has to refuse them by itself.
        if (key.startsWith("NameServer")) {
            messages.clear();
            qInstallMessageHandler(collectMessages);
            QVERIFY(!m_screen->createDnsNameServerFile(values[3], values[4]));
            qInstallMessageHandler(nullptr);
            QCOMPARE(bytesOf(resolverFile()), kOldResolver);
            QCOMPARE(messages.size(), 1);
            QVERIFY(messages.first().contains(key));
        }
    }

    void deleteRemovesBothFiles()
    {
        putFile(interfacesFile(), kOldInterfaces);
        putFile(resolverFile(), kOldResolver);
        m_screen->deleteStaticIPFile();
        QCOMPARE(bytesOf(interfacesFile()), kMissing);
        QCOMPARE(bytesOf(resolverFile()), kMissing);
        m_screen->deleteStaticIPFile(); // nothing there: no error
        QCOMPARE(bytesOf(interfacesFile()), kMissing);
    }

    // Each row: the values and the tools' answers; the status, the two files and the
    // stored settings afterwards. Both files exist with old contents beforehand.
    void save_data()
    {
        QTest::addColumn<bool>("staticActive");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("nameServer2");
        QTest::addColumn<QByteArray>("pingOutput");
        QTest::addColumn<QString>("lookup"); // nxdomain, timeout, name, missing
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<QString>("expectedColour");
        QTest::addColumn<QByteArray>("expectedInterfaces");
        QTest::addColumn<QByteArray>("expectedResolver");

        // With DHCP both files are expected to be gone, not merely left alone. The answers of the
        // tools do not matter here, since save() expects neither of them to be called.
        QTest::newRow("DHCP") << false << "192.168.220.220"
                              << "255.255.255.0"
                              << ""
                              << "" << kTwoReceived << "name"
                              << "IPConfigurationSetToDCHPRestart Machine"
                              << "green" << kMissing << kMissing;
        QTest::newRow("own address") << true << "127.0.0.1"
                                     << "255.0.0.0"
                                     << ""
                                     << "" << kTwoReceived << "name"
                                     << "StaticIPAdressSetTo 127.0.0.1 Restart Machine"
                                     << "green" << interfaces("127.0.0.1", "255.0.0.0", "") << kOldResolver;
        QTest::newRow("free, one answer, NXDOMAIN")
            << true << "192.168.1.50"
            << "255.255.255.0"
            << ""
            << "" << kOneReceived << "nxdomain"
            << "StaticIPAdressSetTo 192.168.1.50 Restart Machine"
            << "green" << interfaces("192.168.1.50", "255.255.255.0", "") << kOldResolver;
        // A lookup that reaches no server says nothing about the address, so it counts as free.
        // Here the gateway and the second name server are set as well, so both files are written
        // anew.
        QTest::newRow("free, lookup timed out") << true << "192.168.1.50"
                                                << "255.255.255.0"
                                                << "192.168.1.1"
                                                << "10.0.0.2" << kNoneReceived << "timeout"
                                                << "StaticIPAdressSetTo 192.168.1.50 Restart Machine"
                                                << "green" << interfaces("192.168.1.50", "255.255.255.0", "192.168.1.1")
                                                << QByteArray("search localdomain \nnameserver 10.0.0.2\n\n");
        QTest::newRow("answers the ping") << true << "192.168.1.77"
                                          << "255.255.255.0"
                                          << ""
                                          << "" << kTwoReceived << "nxdomain"
                                          << "ThisIPAddressIsAlreadyUsedInTheNetwork 192.168.1.77"
                                          << "red" << kOldInterfaces << kOldResolver;
        QTest::newRow("has a name") << true << "192.168.1.77"
                                    << "255.255.255.0"
                                    << ""
                                    << "" << kNoneReceived << "name"
                                    << "ThisIPAddressIsAlreadyUsedInTheNetwork 192.168.1.77"
                                    << "red" << kOldInterfaces << kOldResolver;
        // Without nslookup the page cannot tell whether the address has a name. It takes the
        // cautious side, reports the address as used and leaves both files alone.
        QTest::newRow("no lookup tool") << true << "192.168.1.77"
                                        << "255.255.255.0"
                                        << ""
                                        << "" << kNoneReceived << "missing"
                                        << "ThisIPAddressIsAlreadyUsedInTheNetwork 192.168.1.77"
                                        << "red" << kOldInterfaces << kOldResolver;
    }
    void save()
    {
        QFETCH(bool, staticActive);
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, nameServer2);
        QFETCH(QByteArray, pingOutput);
        QFETCH(QString, lookup);
        QFETCH(QString, expectedStatus);
        QFETCH(QString, expectedColour);
        QFETCH(QByteArray, expectedInterfaces);
        QFETCH(QByteArray, expectedResolver);

        putFile(interfacesFile(), kOldInterfaces);
        putFile(resolverFile(), kOldResolver);
        installPing(address, pingOutput);
        if (lookup != "missing")
            StubTool::installStrict("nslookup", {{{address}, {lookupAnswer(lookup), "", 0, 0}}});
        setValues(staticActive, address, mask, gateway, "", nameServer2);
        // Taken before the click, so that the DHCP row can show that Save left the stored static
        // values untouched.
        QStringList staticBefore;
        for (const char *key : {"StaticIPAddress", "SubnetMask", "Gateway", "NameServer", "NameServer2"})
            staticBefore << configValue(key);

        m_screen->softKey1OnClick();

        QCOMPARE(status(), expectedStatus);
        QCOMPARE(colour(), expectedColour);
        QCOMPARE(bytesOf(interfacesFile()), expectedInterfaces);
        QCOMPARE(bytesOf(resolverFile()), expectedResolver);
        QCOMPARE(StubTool::calls("ping").size(), staticActive ? 1 : 0);
        const bool answered = pingOutput == kTwoReceived;
        // The lookup follows only when the ping was not answered. In the row "answers the ping"
        // there is one ping and no lookup, in "has a name" one of each. Without the tool there is
        // no stub that could record a call, hence 0.
        QCOMPARE(StubTool::calls("nslookup").size(), staticActive && !answered && lookup != "missing" ? 1 : 0);
        QVERIFY(StubTool::rejected("ping").isEmpty());
        QVERIFY(StubTool::rejected("nslookup").isEmpty());

        // The settings are stored whatever the outcome; in DHCP mode the hidden static
        // fields keep their stored values.
        QCOMPARE(configValue("IpAddressToPingTo"), QString("10.0.0.9"));
        QCOMPARE(configValue("StaticIPAddressActive"), QString(staticActive ? "true" : "false"));
        if (!staticActive) {
            QStringList staticAfter;
            for (const char *key : {"StaticIPAddress", "SubnetMask", "Gateway", "NameServer", "NameServer2"})
                staticAfter << configValue(key);
            QCOMPARE(staticAfter, staticBefore);
            // The checks below compare the stored static values with the row, which holds only
            // when a static address is active.
            return;
        }
        QCOMPARE(configValue("StaticIPAddress"), address);
        QCOMPARE(configValue("SubnetMask"), mask);
        QCOMPARE(configValue("Gateway"), gateway);
        QCOMPARE(configValue("NameServer"), QString());
        QCOMPARE(configValue("NameServer2"), nameServer2);
    }

    // The folder of the interfaces file is a plain file: the write fails and says so,
    // and the settings are stored all the same.
    void saveWhenTheInterfacesFileCannotBeWritten()
    {
        // The folder is replaced by a plain file of the same name, so no file can be created below
        // it. Taking away write permission would not be enough for a test run as root.
        const QString etc = QFileInfo(interfacesFile()).absolutePath();
        QVERIFY(QDir(etc).removeRecursively());
        putFile(etc, "not a folder\n");
        installPing("192.168.1.50", kNoneReceived);
        StubTool::installStrict("nslookup", {{{"192.168.1.50"}, {lookupAnswer("nxdomain"), "", 0, 0}}});
        setValues(true, "192.168.1.50", "255.255.255.0", "", "", "10.0.0.2");

        qInstallMessageHandler(collectMessages);
        m_screen->softKey1OnClick();
        qInstallMessageHandler(nullptr);

        // A failed write is reported together with the note that the panel is on DHCP, although
        // the stored setting checked below remains static.
        QCOMPARE(status(), QString("FailedToSetStaticIPAddress192.168.1.50IPConfigurationSetToDCHP"));
        QCOMPARE(colour(), QString("red"));
        QVERIFY(messages.contains(QString::number(QtDebugMsg) + " Write_error: " + interfacesFile()));
        QCOMPARE(configValue("StaticIPAddress"), QString("192.168.1.50"));
        QCOMPARE(configValue("StaticIPAddressActive"), QString("true"));

        // The plain file has to make way for the folder again, because mkpath() cannot create a
        // folder where a file stands and later tests write the interfaces file there.
        QVERIFY(QFile::remove(etc));
        QVERIFY(QDir().mkpath(etc));
    }

    // A value that is no address stops Save before any tool, file or setting.
    void saveRefusesValuesThatAreNoAddress_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Three keys with five values give 15 rows. The line break is replaced in the row name
        // only, so that the name stays on one line, while the value passed to the test keeps it.
        for (const char *key : {"StaticIPAddress", "Gateway", "IpAddressToPingTo"})
            for (const char *value : {"192.168.1", "1.2.3.4a", "256.1.1.1", "192.168.01.5", "1.2.3.4\nx=y"})
                QTest::addRow("%s %s", key, QByteArray(value).replace('\n', "\\n").constData()) << key << value;
    }
    void saveRefusesValuesThatAreNoAddress()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // These stubs are not tied to one command line, so a call made by mistake would be
        // recorded whatever its arguments were.
        StubTool::install("ping", {kTwoReceived, "", 0, 0});
        StubTool::install("nslookup", {lookupAnswer("nxdomain"), "", 0, 0});
        putFile(interfacesFile(), kOldInterfaces);
        putFile(resolverFile(), kOldResolver);
        // Valid values go in first and then one is overwritten by its key, so the refusal can come
        // from that field alone. The key is also the name that the status text must show.
        setValues(true, "192.168.1.50", "255.255.255.0", "", "", "");
        AppService::setValue(key, value);
        const QByteArray configBefore = bytesOf(configFile());

        m_screen->softKey1OnClick();

        QCOMPARE(status(), "InvalidAddress " + key);
        QCOMPARE(colour(), QString("red"));
        // The whole configuration file is compared: one bad value keeps the good ones from being
        // stored too.
        QCOMPARE(bytesOf(configFile()), configBefore);
        QCOMPARE(bytesOf(interfacesFile()), kOldInterfaces);
        QCOMPARE(bytesOf(resolverFile()), kOldResolver);
        QVERIFY(StubTool::calls("ping").isEmpty());
        QVERIFY(StubTool::calls("nslookup").isEmpty());

        // The plain commands refuse it on their own as well.
        if (key == "StaticIPAddress") {
            QVERIFY(!m_screen->sendPingtoAddress(value));
            QVERIFY(!m_screen->checkifIPIsAlreadyUsedbyDNS(value));
            QVERIFY(StubTool::calls("ping").isEmpty());
            QVERIFY(StubTool::calls("nslookup").isEmpty());
        }
    }

    // DHCP leaves the hidden static fields as they are: not checked, and not stored
    // (the configuration keeps what it had), so a value that is no longer valid does
    // not keep DHCP from being saved.
    void saveChecksStaticFieldsOnlyAsFarAsTheyAreUsed()
    {
        // Gives a known starting point with DHCP already stored. The static values read afterwards
        // are whatever the configuration held before, since this Save does not store them.
        setValues(false, "", "", "", "", "");
        m_screen->softKey1OnClick();
        QCOMPARE(colour(), QString("green"));
        const QString storedAddress = configValue("StaticIPAddress");
        const QString storedGateway = configValue("Gateway");
        setValues(false, "192.168.1", "255.255.255.0", "1.2.3.4\nx=y", "", "");
        m_screen->softKey1OnClick();
        QCOMPARE(colour(), QString("green"));
        QCOMPARE(status(), QString("IPConfigurationSetToDCHPRestart Machine"));
        QCOMPARE(configValue("StaticIPAddressActive"), QString("false"));
        QCOMPARE(configValue("StaticIPAddress"), storedAddress);
        QCOMPARE(configValue("Gateway"), storedGateway);
        QVERIFY(!bytesOf(configFile()).contains("x=y"));
        // The shared variable keeps what was typed, so the text is still there when the static
        // fields are shown again. Only the stored copy is protected from it.
        QCOMPARE(HMI::VWVariables::getStaticIPAddress(), QString("192.168.1"));
        // The same address that passed under DHCP is refused as soon as the static mode is active.
        // The mask and name server cases below follow the same rule.
        setValues(true, "192.168.1", "255.255.255.0", "", "", "");
        m_screen->softKey1OnClick();
        QCOMPARE(status(), QString("InvalidAddress StaticIPAddress"));
        setValues(true, "192.168.1.50", "", "", "", "");
        m_screen->softKey1OnClick();
        QCOMPARE(status(), QString("InvalidAddress SubnetMask"));
        setValues(true, "192.168.1.50", "255.255.255.0", "", "8.8.8.8x", "");
        m_screen->softKey1OnClick();
        QCOMPARE(status(), QString("InvalidAddress NameServer"));
    }

    void syncCommandsTreatEmptyAddressesAsNothing()
    {
        StubTool::install("ping", {kTwoReceived, "", 0, 0});
        StubTool::install("nslookup", {lookupAnswer("name"), "", 0, 0});
        QVERIFY(!m_screen->sendPingtoAddress("  "));
        QVERIFY(!m_screen->checkifIPIsAlreadyUsedbyDNS(""));
        QVERIFY(StubTool::calls("ping").isEmpty());
        QVERIFY(StubTool::calls("nslookup").isEmpty());
        QVERIFY(m_screen->sendPingtoAddress("10.1.1.1"));
        QVERIFY(m_screen->checkifIPIsAlreadyUsedbyDNS("10.1.1.1"));
        QCOMPARE(StubTool::calls("ping"), QStringList {"10.1.1.1 -c 2"});
    }

    void pingButtonIgnoresEmptyAndRefusesInvalidAddresses()
    {
        StubTool::install("ping", {kTwoReceived, "", 0, 0});
        // A blank target is ignored silently and the status keeps its first text, while an
        // incomplete address such as "1.2.3" is reported in red.
        VW::setIpAddressToPingTo("  ");
        m_screen->m_ibPing_Click();
        QVERIFY(m_host.window.calls.isEmpty());
        QCOMPARE(status(), QString("Status"));

        VW::setIpAddressToPingTo("1.2.3");
        m_screen->m_ibPing_Click();
        QVERIFY(m_host.window.calls.isEmpty());
        QCOMPARE(status(), QString("InvalidAddress IpAddressToPingTo"));
        QCOMPARE(colour(), QString("red"));
        // Lets the event loop run for a moment, so that a ping started by mistake would have time
        // to show up in the recorded calls.
        QTest::qWait(50);
        QVERIFY(StubTool::calls("ping").isEmpty());
        QCOMPARE(CLongTask::liveCount(), 0);
    }

    void pingButtonRunsOnTheWorker_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("reached") << kTwoReceived << "Ping successful!";
        QTest::newRow("one of two") << kOneReceived << "Ping failed";
    }
    void pingButtonRunsOnTheWorker()
    {
        QFETCH(QByteArray, output);
        QFETCH(QString, message);
        installPing("10.0.0.9", output);
        VW::setIpAddressToPingTo("10.0.0.9");

        // Three rounds on the same screen show that a finished ping leaves the page ready for the
        // next one. The stub must therefore have been called three times at the end.
        for (int round = 0; round < 3; ++round) {
            m_host.window.calls.clear();
            m_screen->m_ibPing_Click();
            // Checked right after the click, before the event loop has run: the click returns with
            // only the progress message shown and does not wait for ping.
            QCOMPARE(m_host.window.calls, QStringList {"showTaskStatus: PingingInProgress\nBitteWarten"});
            QTRY_COMPARE_WITH_TIMEOUT(m_host.window.calls.size(), 3, 15000);
            QCOMPARE(m_host.window.calls.at(1), QString("hideTaskStatus"));
            QCOMPARE(m_host.window.calls.at(2), "showPlainMessage: " + message);
            // The first check makes sure that a thread was recorded at all. A null pointer would
            // also differ from the current thread and let the second check pass.
            QVERIFY(CLongTask::lastPingThread());
            QVERIFY(CLongTask::lastPingThread() != QThread::currentThread());
            // The task goes once it has answered.
            QTRY_COMPARE(CLongTask::liveCount(), 0);
        }
        QCOMPARE(StubTool::calls("ping").size(), 3);
        QVERIFY(StubTool::rejected("ping").isEmpty());
    }

    // The screen goes while its ping still runs: the destructor returns only after
    // the worker has ended and its task is gone, and no answer arrives afterwards.
    void destroyingTheScreenWaitsForTheWorker()
    {
        StubTool::install("ping", {"", "", 0, 1});
        VW::setIpAddressToPingTo("10.0.0.9");
        m_screen->m_ibPing_Click();
        // Waits until ping has really been started, since destroying the screen earlier would not
        // test the wait for a running worker.
        QTRY_COMPARE_WITH_TIMEOUT(StubTool::calls("ping").size(), 1, 10000);
        m_screen.reset();
        QCOMPARE(CLongTask::liveCount(), 0);
        // Gives an answer that was still queued the chance to be delivered. The comparison after
        // it then shows that neither hideTaskStatus nor a result reached the window.
        QTest::qWait(100);
        QCOMPARE(m_host.window.calls, QStringList {"showTaskStatus: PingingInProgress\nBitteWarten"});
    }

    // Below level 400 only the address changes; from 400 on the box toggles and the
    // four outputs fill the text.
    void ipInformation()
    {
        // The stubs return more than the page shows. Of this output the first two lines reach the
        // text, of the routes only the default one, and of the resolver file only the nameserver
        // line.
        StubTool::install("ifconfig",
                          {"eth0      Link encap:Ethernet  HWaddr 00:11:22:33:44:55\n"
                           "          inet addr:192.168.1.50  Bcast:192.168.1.255  Mask:255.255.255.0\n"
                           "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n",
                           "", 0, 0});
        StubTool::install("ip", {"default via 192.168.1.1 dev eth0\n192.168.1.0/24 dev eth0 scope link\n", "", 0, 0});
        StubTool::installStrict("cat",
                                {{{"/etc/resolv.conf"}, {"search localdomain\nnameserver 10.0.0.2\n", "", 0, 0}}});
        // The size is given because a QByteArray made from a plain literal ends at the first zero
        // byte. "Name: localhost" has 15 characters, and with the zero byte and "junk" that makes
        // 20. The expected text stops before the zero byte.
        StubTool::installStrict("nslookup", {{{"127.0.0.1"}, {QByteArray("Name: localhost\0junk", 20), "", 0, 0}}});

        m_host.session.userLevel = 200;
        m_screen->m_ibNetInfo_Click();
        QStringList keys = m_screen->controlPropertyData()->keys();
        // Sorted so that the comparison does not depend on the order in which the property map
        // returns its keys.
        keys.sort();
        QCOMPARE(keys, (QStringList {"ipInfoLabel.Text", "m_lbStatus.Text"}));
        QCOMPARE(control("ipInfoLabel.Text").toString(), QString("127.0.0.1"));
        QVERIFY(StubTool::calls("ifconfig").isEmpty());

        m_host.session.userLevel = 400;
        m_screen->m_ibNetInfo_Click();
        QCOMPARE(control("networInformationRectangle.visible").toBool(), true);
        const QString expected = "Network Information : \n"
                                 "eth0      Link encap:Ethernet  HWaddr 00:11:22:33:44:55\n"
                                 "          inet addr:192.168.1.50  Bcast:192.168.1.255  Mask:255.255.255.0\n\n"
                                 "Gateway Information : \n"
                                 "default via 192.168.1.1 dev eth0\n\n"
                                 "DNS Information : \n"
                                 "nameserver 10.0.0.2\n\n"
                                 "Computername Information : \n"
                                 "Name: localhost";
        QCOMPARE(control("networInformationText.Text").toString(), expected);
        // ifconfig is asked about eth0 although the interface name is set to "lo" for the tests.
        // That name decides the panel's own address, which is why nslookup is asked about
        // 127.0.0.1.
        QCOMPARE(StubTool::calls("ifconfig"), QStringList {"eth0"});
        QCOMPARE(StubTool::calls("ip"), QStringList {"r"});
        QVERIFY(StubTool::rejected("cat").isEmpty());
        QVERIFY(StubTool::rejected("nslookup").isEmpty());

        m_screen->m_ibNetInfo_Click();
        QCOMPARE(control("networInformationRectangle.visible").toBool(), false);
    }

    // Without an address of its own the panel asks nslookup nothing.
    void networkInformationWithoutAnAddress()
    {
        StubTool::install("nslookup", {"Name: x\n", "", 0, 0});
        CServiceNetworksOptionsScreen::setInterfaceNameForTest("nosuchif0");
        m_screen->readallNetworkInformation();
        // The interface name is shared by the whole class and would carry over to later tests. It
        // is put back before the first check, because a failing check returns at once.
        CServiceNetworksOptionsScreen::setInterfaceNameForTest("lo");
        // The heading stays, with nothing after it.
        QVERIFY(control("networInformationText.Text").toString().endsWith("Computername Information : \n"));
        QVERIFY(StubTool::calls("nslookup").isEmpty());
        QCOMPARE(m_screen->getCurrentIPAddress(), QString("127.0.0.1"));
    }

    void remoteControl()
    {
        StubTool::install("kv-vncserver");
        StubTool::installStrict("sudo", {{{"killall", "-9", "kv-vncserver"}, {}}});
        const QString green = "qrc:/icons/Image_000_SB1-1_ServiceGreen.png";

        m_screen->m_ibStartRemoteControl_Click();
        QCOMPARE(control("side1TextIPinfo.visible").toBool(), true);
        QCOMPARE(control("side1TextIPinfo.text").toString(), QString("IP:127.0.0.1"));
        QCOMPARE(control("side1Text.color").toString(), QString("#64B928"));
        QCOMPARE(control("side1.image").toString(), green);
        // A second click hides the address line but keeps its text, the colour and the icon. It
        // also starts the server once more, so two calls are expected below.
        m_screen->m_ibStartRemoteControl_Click();
        QCOMPARE(control("side1TextIPinfo.visible").toBool(), false);
        QCOMPARE(control("side1TextIPinfo.text").toString(), QString("IP:127.0.0.1"));
        QCOMPARE(control("side1Text.color").toString(), QString("#64B928"));
        QCOMPARE(control("side1.image").toString(), green);
        // The servers run in the background and the click does not wait for them, so their calls
        // may appear a little later.
        QTRY_COMPARE(StubTool::calls("kv-vncserver").size(), 2);
        // The finished servers are disposed of.
        QTRY_COMPARE(m_screen->findChildren<QProcess *>().size(), 0);

        m_screen->m_ibStopRemoteControl_Click();
        // Compared without waiting, so the kill command must have finished its work by the time
        // the click returns. Stopping also empties the address text, which the second start click
        // had only hidden.
        QCOMPARE(StubTool::calls("sudo"), QStringList {"killall -9 kv-vncserver"});
        QVERIFY(StubTool::rejected("sudo").isEmpty());
        QCOMPARE(control("side1TextIPinfo.visible").toBool(), false);
        QCOMPARE(control("side1TextIPinfo.text").toString(), QString());
        QCOMPARE(control("side1Text.color").toString(), QString("black"));
        QCOMPARE(control("side1.image").toString(), QString("qrc:/icons/Image_000_SB1-1_Service.png"));
        // The log of system actions tells the two kinds of command apart: "start" for the server
        // left running in the background, "tool" for a command run to its end.
        QVERIFY(TestSupport::systemActions().contains("start kv-vncserver"));
        QVERIFY(TestSupport::systemActions().contains("tool sudo killall -9 kv-vncserver"));
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included
// here, after the class has been declared.
PANEL_TEST_MAIN(TestNetworkOptions)
#include "tst_networkoptions.moc"
