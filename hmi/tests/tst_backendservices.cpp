/*
 * Starts the whole backend once against a simulated PLC and checks its services through their
 * public calls, with a friend class for the private state. initTestCase() prepares the fixture,
 * writes the configuration and starts the backend. The test slots then run in the order of their
 * declaration on that one backend, so language, display size, units and input flags carry over
 * from one to the next. The soft-PLC restart has to come last, because it stops the link that
 * settersReachThePlc() writes through.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

// Reaches into the backend where a test must preset or read its state.
class CBackendTestAccess
{
public:
    // A size other than 0 is taken as already measured; 0 makes the next query measure the screen,
    // which displaySizeMeasured() relies on.
    static void setHardwareDisplaySize(quint16 size) { CBackend::m_hardwareDisplaySize = size; }
    // Null once the window is destroyed, since the backend keeps it in a guarded pointer.
    static QObject *root() { return CBackend::m_rootObject.data(); }
    // The backend has only setters for these four flags, so the tests read them from the state of
    // its input filter.
    static bool requestToShowKeyboard(const CBackend &b) { return b.m_input.state().requestToShowKeyboard; }
    static bool keyboardActive(const CBackend &b) { return b.m_input.state().keyboardActive; }
    static bool requestToShowNumberPad(const CBackend &b) { return b.m_input.state().requestToShowNumberPad; }
    static bool numberPadActive(const CBackend &b) { return b.m_input.state().numberPadActive; }
};

namespace {

// Opens the file anew at each call, so a test sees what the backend has just written. A file that
// cannot be opened gives an empty text, which makes the contains() checks fail.
QString configurationText()
{
    QFile file(Config::Configuration::m_strCONFIG_PATH);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The tests delete this file before the step they check, so that a file found afterwards must come
// from that step.
QString resolverPath()
{
    return TestSupport::sandboxPath("/tmp/resolv.conf");
}

// Receives the key presses that reach the window's focus item.
class KeySink : public QQuickItem
{
public:
    // Key code and text of each press, in the order of arrival.
    QList<QPair<int, QString>> presses;
    // Counted only to show that simulateKeyEvents() sends no release.
    int releases = 0;

protected:
    // The base class is not called: it would ignore the event and let it travel on to the parent
    // items.
    void keyPressEvent(QKeyEvent *event) override { presses.append({event->key(), event->text()}); }
    void keyReleaseEvent(QKeyEvent *) override { ++releases; }
};

} // namespace

// The backend's services after a full start-up: QML helpers, display size, units,
// configuration copy, file transfer, fonts, the screen keyboard and the soft-PLC
// restart.
class TestBackendServices : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Handed out by m_fixture.start() and not deleted here; not to be used after m_fixture.stop().
    CBackend *m_backend = nullptr;

    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    // The names of the recorded home page calls.
    static QStringList recordedCalls()
    {
        QStringList names;
        // Cuts each entry at its first bracket, so "hideNumericKeyPad()" becomes
        // "hideNumericKeyPad" and the arguments do not matter.
        for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
            names << call.section('(', 0, 0);
        return names;
    }
    // Called just before the step under test, so that calls of the start-up or of earlier tests
    // are not counted.
    static void clearCalls() { VorlaFixture::BackendFixture::clearHomePageCalls(); }

    // Replaces the whole file: a key that is not among the lines is gone afterwards. A failing
    // QVERIFY leaves only this helper; the calling test is marked as failed but runs on.
    static void writeConfiguration(const QStringList &lines)
    {
        QFile file(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join('\n') + '\n').toUtf8());
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        QVERIFY(QDir().mkpath(QDir::homePath()));
        // Adds two variables to the simulated PLC, each as name, type and start value.
        // settersReachThePlc() counts on these start values, 0 for the word and 0xFF for the byte.
        const QString error = m_fixture.prepare("Application.GV_Visu.Test.wWord;WORD;0\n"
                                                "Application.GV_Visu.Test.byByte;BYTE;0xFF\n");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An empty stored language installs nothing at start.
        writeConfiguration({"MaschinenNr=202.01.001.15", "LastLanguageCode="});
        // The start reads the stored language, so the configuration has to be written before it.
        m_backend = m_fixture.start();
        QVERIFY(CBackendTestAccess::root());
    }

    void linkRuns()
    {
        // A data service that is not null means the link is up; softPlcRestart() expects null from
        // the same call.
        QVERIFY(AppService::getPlcData());
        QVERIFY(VorlaFixture::BackendFixture::traceTexts().contains("Initialized PLC successfully"));
    }

    // Writes by name go to the PLC at once; other names stay in "backendData".
    void settersReachThePlc()
    {
        PlcSim::Simulator &sim = m_fixture.simulator();
        // The backend's names carry a channel prefix and GV_VISU in capitals, the simulator's
        // names do not. The test uses both forms to show that a write under the one arrives under
        // the other.
        const QString hmi = "Ch1.ELxx_PLC.Application.GV_VISU.";
        const QString plc = "Application.GV_Visu.";

        // Bits 3 and 5 of this word are the technician's diagnosis boxes: left clear here.
        m_backend->setData(hmi + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu", 0x12345650u);
        QCOMPARE(sim.value(plc + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu").toUInt(), 0x12345650u);
        // The bytes lie in little-endian order, lowest first: 0x12345650 is stored as 50 56 34 12.
        QCOMPARE(sim.raw(plc + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"), QByteArray("\x50\x56\x34\x12", 4));

        // The mask 0x0C covers bits 2 and 3, yet the word goes from 0 to 4: only the lowest bit of
        // the mask is set.
        m_backend->setBitDataWithMask(hmi + "Test.wWord", 0x0C, true);
        QCOMPARE(sim.value(plc + "Test.wWord").toUInt(), 4u);
        // A mask of 0 names no bit, so the number of write requests must be the same before and
        // after the call.
        const int writes = sim.requestCount(3);
        m_backend->setBitDataWithMask(hmi + "Test.wWord", 0, true);
        QCOMPARE(sim.requestCount(3), writes);

        // The byte starts at 0xFF. The result 0xEF means that bit 4 alone was cleared and the bits
        // above and below it kept their value.
        m_backend->setBitRangeData(hmi + "Test.byByte", 4, 3, 2);
        QCOMPARE(sim.value(plc + "Test.byByte").toUInt(), 0xEFu);

        const int before = sim.requestCount(3);
        m_backend->setData("SomeHmiValue", "x");
        QCOMPARE(AppService::getData()->value("SomeHmiValue").toString(), QString("x"));
        QCOMPARE(sim.requestCount(3), before);
    }

    // Has to run before numericKeypadFormat(), which changes the language: it checks the state
    // left by a start with an empty LastLanguageCode.
    void emptyStoredLanguage()
    {
        QCOMPARE(CBackend::getCurrentLCID(), QString(""));
        QCOMPARE(m_backend->controlPropertyData()->value("languageCode").toString(), QString(""));
    }

    void fileExists_data()
    {
        // The path and extension are what the backend is asked for; "present" lists the files that
        // are created on disk.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("exists");
        QTest::newRow("ends with it") << "a.csv"
                                      << ".csv" << QStringList {"a.csv"} << true;
        // "a" does not end with ".csv", so "a.csv" is looked for and found.
        QTest::newRow("appended") << "a"
                                  << ".csv" << QStringList {"a.csv"} << true;
        // ".CSV" does not count as ".csv", so the file looked for is "a.CSV.csv", which is missing
        // although "a.CSV" is there.
        QTest::newRow("case counts") << "a.CSV"
                                     << ".csv" << QStringList {"a.CSV"} << false;
        QTest::newRow("case counts, appended exists") << "a.CSV"
                                                      << ".csv" << QStringList {"a.CSV.csv"} << true;
        // An empty extension adds nothing: "a" itself is looked for, and "a.csv" does not answer
        // for it.
        QTest::newRow("no extension") << "a"
                                      << "" << QStringList {"a.csv"} << false;
    }
    void fileExists()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QStringList, present);
        QFETCH(bool, exists);
        // A new folder for each row, deleted at the end of the scope, so the files of one row
        // cannot answer for the next.
        QTemporaryDir dir;
        for (const QString &name : present) {
            // Opening for writing creates the empty file, and the destructor closes it.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(m_backend->fileExists(dir.filePath(path), extension), exists);
    }

    void filesInFolder()
    {
        // A missing folder gives an empty list, just as an empty one would.
        QCOMPARE(m_backend->getFilesInFolder(TestSupport::sandboxPath("/missing")), QStringList {});
        QTemporaryDir dir;
        QFile(dir.filePath("one")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("two.txt")).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("sub");
        QStringList names = m_backend->getFilesInFolder(dir.path());
        // Sorted here, so the test does not depend on the order in which the folder is listed.
        names.sort();
        // Subfolders are listed along with the files, but the entries "." and ".." are not.
        QCOMPARE(names, (QStringList {"one", "sub", "two.txt"}));
        QCOMPARE(m_backend->getFileName("/a/b/c.txt"), QString("c.txt"));
        QCOMPARE(m_backend->getMachineDirectoryPath(), QDir::homePath());
    }

    void numberConversions_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        QTest::newRow("255") << "255"
                             << "FF";
        // Negative numbers are written as a sign and a magnitude, not in two's complement: -255
        // gives "-FF" and not "FFFFFF01".
        QTest::newRow("-1") << "-1"
                            << "-1";
        QTest::newRow("-255") << "-255"
                              << "-FF";
        QTest::newRow("no number") << "abc"
                                   << "0";
        // One more than the largest 32-bit int, so it is treated like text that is no number and
        // gives "0".
        QTest::newRow("too large") << "2147483648"
                                   << "0";
        // The magnitude 2147483648 does not fit into a signed 32-bit int. Negating the value as an
        // int would overflow, so this row guards the conversion at its lower end.
        QTest::newRow("smallest") << "-2147483648"
                                  << "-80000000";
    }
    void numberConversions()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        QCOMPARE(m_backend->convertDecToHex(decimal), hex);
    }
    void hexToDecimal()
    {
        // Lower-case digits are accepted, text that is no hex number gives 0, and a sign in front
        // is kept: "-10" is minus 16.
        QCOMPARE(m_backend->convertHexToDec("ff"), 255.0);
        QCOMPARE(m_backend->convertHexToDec("zz"), 0.0);
        QCOMPARE(m_backend->convertHexToDec("-10"), -16.0);
    }

    void numericKeypadFormat_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The group separator is dropped and the decimal separator stays. Which is which depends
        // on the language: the comma goes in English, the point in German.
        QTest::newRow("en_GB") << "en_GB"
                               << "1,234.5"
                               << "1234.5";
        QTest::newRow("de_DE") << "de_DE"
                               << "1.234,5"
                               << "1234,5";
    }
    void numericKeypadFormat()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The language has to be set before the conversion, which follows it. The last row leaves
        // de_DE in force for the tests after this one.
        m_backend->changeLanguage(language);
        QCOMPARE(CBackend::getCurrentLCID(), language);
        QCOMPARE(m_backend->convertToNumericKeypadFormat(text), result);
    }

    void languageNameAndFont()
    {
        QCOMPARE(m_backend->nativeLanguageName("fr_FR"), QString::fromUtf8("Français"));
        QCOMPARE(m_backend->getcurrentLanguageCode(), CBackend::getCurrentLCID());
        QCOMPARE(QGuiApplication::font().family(), QString("DejaVu Sans"));
        // The text is still empty after the language changes of the test before, so only the
        // property's change signal can tell QML of a new language.
        QCOMPARE(m_backend->languageChangeTrigger(), QString(""));

        // Both fonts of the program's resources are the program's own fonts, taken from
        // the resources in place: the regular and the bold one.
        QStringList added;
        // Qt numbers application fonts from 0 and returns an empty list for an id it has not given
        // out. Asking for 16 ids therefore shows that there are two fonts and no third among them.
        for (int id = 0; id < 16; ++id)
            added << QFontDatabase::applicationFontFamilies(id);
        QCOMPARE(added, QStringList({"DejaVu Sans", "DejaVu Sans"}));
        QFont bold(QStringLiteral("DejaVu Sans"), 20);
        bold.setBold(true);
        // Qt can imitate a missing bold face by thickening the regular one, so the drawing below
        // would not prove that the bold font is there.
        QVERIFY(QFontDatabase().styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Bold")));
        // Their glyphs are drawn.
        for (const QFont &font : {QFont(QStringLiteral("DejaVu Sans"), 20), bold}) {
            QImage picture(120, 40, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Ag"));
            // The painter has to be finished before the pixels of its image are read.
            painter.end();
            int dark = 0;
            // Counts the pixels darker than mid-grey. A picture left blank gives 0, and the paler
            // edges of the glyphs do not count.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 128;
            QVERIFY2(dark > 50, qPrintable(font.toString()));
            QVERIFY(QFontMetrics(font).horizontalAdvance(QStringLiteral("Ag")) > 0);
        }
    }

    void displaySizeTable_data()
    {
        QTest::addColumn<uint>("width");
        QTest::addColumn<int>("size");
        // Each limit stands beside the next wider pixel count: 1280 is still 10 inches, 1281 is
        // already 15. At 1921 the size falls back to 10.
        for (auto row : QList<QPair<uint, int>> {
                 {800, 10}, {1280, 10}, {1281, 15}, {1366, 15}, {1367, 21}, {1920, 21}, {1921, 10}})
            QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
    }
    void displaySizeTable()
    {
        QFETCH(uint, width);
        QFETCH(int, size);
        // Widened to int because QCOMPARE wants the same type on both sides.
        QCOMPARE(int(HMI::displaySizeForScreenWidth(width)), size);
    }

    void displaySizeOn15InchPanel()
    {
        // With the size preset, the width of the offscreen screen plays no part in this test.
        CBackendTestAccess::setHardwareDisplaySize(15);
        // On a 15-inch panel 10 and 15 pass, 21 is larger than the hardware, and 12 is no panel
        // size at all.
        QCOMPARE(CBackend::isDisplaySizeValid(10), true);
        QCOMPARE(CBackend::isDisplaySizeValid(15), true);
        QCOMPARE(CBackend::isDisplaySizeValid(21), false);
        QCOMPARE(CBackend::isDisplaySizeValid(12), false);

        CHomeScreen *home = CBackend::getHomeScreenObject();
        QSignalSpy changed(home, &CHomeScreen::displaySizeChanged);
        QVERIFY(CBackend::changeDisplaySize(15));
        QCOMPARE(home->controlPropertyData()->value("byPLC1_Displaysize").toUInt(), 15u);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toUInt(), 15u);
        // Choosing the present size again succeeds but sends no second signal. The refused 12
        // sends none either, so the count stays at 1.
        QVERIFY(CBackend::changeDisplaySize(15));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!CBackend::changeDisplaySize(12));
        QCOMPARE(changed.count(), 1);
    }

    // The offscreen screen is 800 pixels wide: a 10-inch panel, measured once.
    void displaySizeMeasured()
    {
        // Clears the preset of the test before. The next call has to measure, finds 10 inches and
        // so refuses 15.
        CBackendTestAccess::setHardwareDisplaySize(0);
        QVERIFY(!CBackend::changeDisplaySize(15));
        QCOMPARE(int(CBackend::getHardwareDisplaySize()), 10);
        // Also takes the home screen back from 15 to 10 inches for the tests that follow.
        QVERIFY(CBackend::changeDisplaySize(10));
    }

    void units()
    {
        m_backend->setUnit(true);
        // Each switch is checked in two places, the file and the value the program works with. The
        // line break in the search text rules out a longer value that merely begins with "true".
        QVERIFY(configurationText().contains("Umschaltung_mm_inch=true\n"));
        QCOMPARE(HMI::VWVariables::getUmschaltung_mm_inch(), true);
        m_backend->m_cbUnitSwitchGrad_SelectedIndexChanged(true);
        QVERIFY(configurationText().contains("Umschaltung_Celsius_Fahrenheit=true\n"));
        QCOMPARE(HMI::VWVariables::getUmschaltung_Celsius_Fahrenheit(), true);
        // Works on the same setting as setUnit() and so turns inches off again; the temperature
        // switch stays on.
        m_backend->m_cbUnitSwitching_SelectedIndexChanged(false);
        QVERIFY(configurationText().contains("Umschaltung_mm_inch=false\n"));
        QCOMPARE(HMI::VWVariables::getUmschaltung_mm_inch(), false);
    }

    void configurationCopy()
    {
        writeConfiguration({"MaschinenNr=202.01.001.15", "LastProgramID=1:2:3:4:1", "LastKleberlisteID=7",
                            "Umschaltung_mm_inch=true", "Umschaltung_Celsius_Fahrenheit=false",
                            "BluetoothAddressOfLastConnectedDevices=00:11", "IpAddressToPingTo=10.0.0.9",
                            "StaticIPAddressActive=true", "StaticIPAddress=10.0.0.5", "SubnetMask=255.0.0.0",
                            "Gateway=10.0.0.1", "NameServer=10.0.0.1", "NameServer2="});
        // Removed first, since populateConfiguration() is expected to write it when the static
        // address is active.
        QFile::remove(resolverPath());
        QVERIFY(m_backend->populateConfiguration());
        // The keys keep their names in the copy, except that MaschinenNr arrives as
        // Maschine.SerienNr. The empty NameServer2 is expected as an empty text.
        const QList<QPair<const char *, const char *>> expected {{"Maschine.SerienNr", "202.01.001.15"},
                                                                 {"LastProgramID", "1:2:3:4:1"},
                                                                 {"LastKleberlisteID", "7"},
                                                                 {"Umschaltung_mm_inch", "true"},
                                                                 {"Umschaltung_Celsius_Fahrenheit", "false"},
                                                                 {"BluetoothAddressOfLastConnectedDevices", "00:11"},
                                                                 {"IpAddressToPingTo", "10.0.0.9"},
                                                                 {"StaticIPAddressActive", "true"},
                                                                 {"StaticIPAddress", "10.0.0.5"},
                                                                 {"SubnetMask", "255.0.0.0"},
                                                                 {"Gateway", "10.0.0.1"},
                                                                 {"NameServer", "10.0.0.1"},
                                                                 {"NameServer2", ""}};
        for (const auto &row : expected)
            QCOMPARE(AppService::getData()->value(row.first).toString(), QString(row.second));

        QFile resolver(resolverPath());
        QVERIFY(resolver.open(QIODevice::ReadOnly));
        // Only the first name server is configured, so there is a single nameserver line: the
        // empty second one leaves no line behind.
        QCOMPARE(resolver.readAll(), QByteArray("search localdomain \nnameserver 10.0.0.1\n\n"));
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        QVERIFY(trace.contains("Populate configuration invoked"));
        QVERIFY(trace.contains("end of populate configuration"));

        // With the static address off no resolver file may appear, although a name server is
        // given. MaschinenNr is absent now, and its copy must become empty instead of keeping the
        // earlier number.
        writeConfiguration({"StaticIPAddressActive=false", "NameServer=10.0.0.1"});
        QFile::remove(resolverPath());
        QVERIFY(m_backend->populateConfiguration());
        QVERIFY(!QFile::exists(resolverPath()));
        QCOMPARE(AppService::getData()->value("Maschine.SerienNr").toString(), QString(""));
    }

    void resolverFile_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QByteArray>("content");
        // The spaces around the first address have to be trimmed before it is written.
        QTest::newRow("both") << " 1.1.1.1 "
                              << "2.2.2.2"
                              << QByteArray("search localdomain \nnameserver 1.1.1.1\nnameserver 2.2.2.2\n\n");
        QTest::newRow("second only") << ""
                                     << "2.2.2.2" << QByteArray("search localdomain \nnameserver 2.2.2.2\n\n");
        // A single space counts as empty, so there is no server to write. Empty content stands for
        // two things in resolverFile(): the call returns false and no file exists.
        QTest::newRow("none") << " "
                              << "" << QByteArray();
    }
    void resolverFile()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QByteArray, content);
        // Without this the "none" row would find the file that the row before it left behind.
        QFile::remove(resolverPath());
        auto *network = CBackend::getHomeScreenObject()->getServiceNetworkOptionsBackend();
        QCOMPARE(network->createDnsNameServerFile(first, second), !content.isEmpty());
        QFile resolver(resolverPath());
        QCOMPARE(resolver.exists(), !content.isEmpty());
        // In the "none" row the file cannot be opened, and the comparison is skipped.
        if (resolver.open(QIODevice::ReadOnly))
            QCOMPARE(resolver.readAll(), content);
    }

    void fileTransfer()
    {
        QObject *root = CBackendTestAccess::root();
        QVERIFY(qmlContext(root)->contextProperty("fileTransferEditorManager").value<QObject *>());

        QQmlComponent component(qmlEngine(root));
        component.setData("import QtQuick 2.4\nimport FileTransferEditors 4.6\nFileTransferEditorManager {}", QUrl());
        QVERIFY(component.isError());
        // A missing module would be an error too; the exact text shows that the type is known to
        // QML and that its creation was refused.
        QVERIFY2(component.errorString().contains("Class is only creatable from the backend."),
                 qPrintable(component.errorString()));

        QSignalSpy changed(m_backend, &CBackend::fileTransferErrorChanged);
        m_backend->onFileTransferFinished(FileTransfer::CommunicationError::InvalidHostName);
        QCOMPARE(m_backend->fileTransferError(), QString("Invalid URL."));
        QCOMPARE(changed.count(), 1);
        // The same error a second time leaves the text unchanged, so the count stays at 1. NoError
        // then clears the text, which is the second change.
        m_backend->onFileTransferFinished(FileTransfer::CommunicationError::InvalidHostName);
        QCOMPARE(changed.count(), 1);
        m_backend->onFileTransferFinished(FileTransfer::CommunicationError::NoError);
        QCOMPARE(m_backend->fileTransferError(), QString(""));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_backend->property("fileTransferError").toString(), QString(""));
    }

    // The file-transfer settings reach the library from the settings store.
    void fileTransferSettings()
    {
        // A null value means the variable was not set at all, unlike an empty one. The end of the
        // test needs this to choose between removing and restoring it.
        const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        const QString configHome = TestSupport::sandboxPath("/deskhome/filetransfer-config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
        // Asked for after the variable is set, so the path already lies in the test's own
        // configuration folder.
        QFile::remove(Config::VorlaSettings::filePath());

        // Without a settings file: the shipped values.
        FileTransfer::SshTransferCommunication channel;
        CBackend::applyFileTransferSettings(channel);
        // Created after the settings were applied, so it is encrypted with the shipped phrases.
        const Encryption::EncryptedPassword written(QStringLiteral("Geheim!"));
        QCOMPARE(channel.knownHostsFile(), TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Data/sftp_known_hosts"));
        QCOMPARE(channel.connectTimeoutSeconds(), 10);
        QCOMPARE(channel.stallTimeoutSeconds(), 60);
        QByteArray stored;
        // The encrypted form is a list of decimal byte values joined by points, so "65.66" stands
        // for two bytes. They are put back together, and once uncompressed the text has to begin
        // with the configured prefix.
        for (const QString &part : written.getEncryptedPassword().split('.'))
            stored.append(char(part.toInt()));
        QVERIFY(qUncompress(stored).startsWith("Oka plesi tromb gavilo"));

        // Other phrases in the settings file: the password written with the shipped
        // ones reads wrongly.
        QVERIFY(QDir().mkpath(QFileInfo(Config::VorlaSettings::filePath()).absolutePath()));
        QFile ini(Config::VorlaSettings::filePath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The section name and the key make up the name used by the getters: PasswordPrefix below
        // [FileTransfer] is read as "FileTransfer/PasswordPrefix".
        ini.write("[FileTransfer]\nPasswordPrefix=Andere Worte\nPasswordSuffix=am Ende\n"
                  "KnownHostsFile="
                  + QFile::encodeName(TestSupport::sandboxPath("/home/quelto/hosts"))
                  + "\nConnectTimeoutSeconds=3\nStallTimeoutSeconds=7\n");
        // Closing writes the buffered text to disk; the settings are read from there in the next
        // step.
        ini.close();
        CBackend::applyFileTransferSettings(channel);
        QCOMPARE(channel.knownHostsFile(), TestSupport::sandboxPath("/home/quelto/hosts"));
        QCOMPARE(channel.connectTimeoutSeconds(), 3);
        QCOMPARE(channel.stallTimeoutSeconds(), 7);
        Encryption::EncryptedPassword read;
        read.setEncryptedPassword(written.getEncryptedPassword());
        QVERIFY(read.getPassword() != QStringLiteral("Geheim!"));

        QVERIFY(QFile::remove(Config::VorlaSettings::filePath()));
        // The shipped phrases are back. The same object now reads correctly without being set
        // again, so the phrases take effect when a password is read and are not tied to the
        // channel they were applied with.
        CBackend::applyFileTransferSettings(channel);
        QCOMPARE(read.getPassword(), QStringLiteral("Geheim!"));
        if (oldConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
    }

    // Flag states and the receivers of one mouse release.
    void keyboardAndNumberPad_data()
    {
        // The first two columns say what is shown, and "request" whether the keyboard is asked for
        // during the touch. "hidden" names the QML function expected to be called, empty for none.
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("numberPad");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("numberPadActiveBeforeCheck");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QString>("hidden");
        // A touch on the field being edited keeps the keyboard open.
        QTest::newRow("keyboard, on the value field")
            << true << false << false << false << QStringList {"VarInNewValueText"} << "";
        QTest::newRow("keyboard, elsewhere")
            << true << false << false << false << QStringList {"page"} << "hideVirtualKeyboard";
        QTest::newRow("keyboard, requested in the touch")
            << true << false << true << false << QStringList {"page"} << "";
        // When both are shown only the keyboard is hidden; the number pad stays untouched.
        QTest::newRow("both shown: keyboard only")
            << true << true << false << false << QStringList {"page"} << "hideVirtualKeyboard";
        // One release can reach several objects in turn. Here the number pad's own input gets it
        // first and the window after it, and the pad is hidden all the same.
        QTest::newRow("number pad, its input and the window")
            << false << true << false << false << QStringList {"numberPadTextInput", "window"} << "hideNumericKeyPad";
        QTest::newRow("number pad, key pressed before the check")
            << false << true << false << true << QStringList {"numberPadTextInput", "window"} << "";
        QTest::newRow("nothing shown") << false << false << false << false << QStringList {"page"} << "";
    }
    void keyboardAndNumberPad()
    {
        QFETCH(bool, keyboard);
        QFETCH(bool, numberPad);
        QFETCH(bool, request);
        QFETCH(bool, numberPadActiveBeforeCheck);
        QFETCH(QStringList, receivers);
        QFETCH(QString, hidden);

        m_backend->setKeyboardVisibleState(keyboard);
        m_backend->setNumberPadVisibleState(numberPad);
        // Cleared after the visible states are set, so only calls caused by the touch are counted.
        clearCalls();
        for (const QString &name : receivers) {
            // A plain object with the right name is enough: the backend sees the event in its
            // event filter, and the rows differ by the receiver's name.
            QObject receiver;
            receiver.setObjectName(name);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(&receiver, &release);
        }
        // The request comes after the release but before the event loop turns, so the check that
        // follows must take it into account.
        if (request)
            m_backend->setRequestToShowKeyboard(true);
        if (numberPadActiveBeforeCheck)
            m_backend->setNumberPadActive(true);
        // The check does not run within the release itself but from the event loop. The second
        // round handles what the first one may have queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        const QStringList calls = recordedCalls();
        QStringList hides = calls.filter("hide");
        // Two receivers may lead to the same call twice; what matters is which function was
        // called, not how often.
        hides.removeDuplicates();
        QCOMPARE(hides, hidden.isEmpty() ? QStringList {} : QStringList {hidden});
        // Each check clears its flags for the next touch.
        QCOMPARE(CBackendTestAccess::requestToShowKeyboard(*m_backend), false);
        // After a touch on the value field the flag is not checked here; it is cleared by hand
        // below.
        if (!receivers.contains("VarInNewValueText"))
            QCOMPARE(CBackendTestAccess::keyboardActive(*m_backend), false);
        QCOMPARE(CBackendTestAccess::numberPadActive(*m_backend), false);
        // The backend is shared, so the states are put back for the next row.
        m_backend->setKeyboardVisibleState(false);
        m_backend->setNumberPadVisibleState(false);
        m_backend->setKeyBoardActive(false);
    }

    void otherEventsChangeNoFlag()
    {
        // With the keyboard shown, a mouse release on "page" would hide it. A press, a move and a
        // key release must not.
        m_backend->setKeyboardVisibleState(true);
        clearCalls();
        QObject receiver;
        receiver.setObjectName("page");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&receiver, &press);
        QCoreApplication::sendEvent(&receiver, &move);
        QCoreApplication::sendEvent(&receiver, &key);
        QCoreApplication::processEvents();
        QCOMPARE(recordedCalls(), QStringList {});
        QCOMPARE(CBackendTestAccess::keyboardActive(*m_backend), false);
        m_backend->setKeyboardVisibleState(false);
    }

    void keyInjection()
    {
        auto *window = qobject_cast<QQuickWindow *>(CBackendTestAccess::root());
        QVERIFY(window);
        // Lives on the stack and so leaves the window when the test ends.
        KeySink sink;
        sink.setParentItem(window->contentItem());
        // The window passes key events to its focus item, so without the focus the sink would
        // receive nothing.
        sink.forceActiveFocus();
        QVERIFY(sink.hasActiveFocus());
        m_backend->simulateKeyEvents(Qt::Key_A, "a");
        // The text may be left out and is then empty, while the key code still arrives.
        m_backend->simulateKeyEvents(Qt::Key_B);
        QCoreApplication::processEvents();
        QCOMPARE(sink.presses.size(), 2);
        QCOMPARE(sink.presses.at(0), qMakePair(int(Qt::Key_A), QString("a")));
        QCOMPARE(sink.presses.at(1), qMakePair(int(Qt::Key_B), QString("")));
        QCOMPARE(sink.releases, 0);
        // An injected key press marks the keyboard as active. No mouse release follows here to
        // start the check that clears the flag, so it is reset by hand.
        QCOMPARE(CBackendTestAccess::keyboardActive(*m_backend), true);
        m_backend->setKeyBoardActive(false);
    }

    void processTest()
    {
        // Takes the place of pidof, with no output and exit code 1, as the real tool answers for
        // an unknown name.
        TestSupport::StubTool::install("pidof", {"", "", 1});
        QCOMPARE(HMI::CHelper::checkIfProcessIsRunning_ByName("nothing-of-that-name"), false);
        // The name must arrive as the only argument, in a single call.
        QCOMPARE(TestSupport::StubTool::calls("pidof"), QStringList {"nothing-of-that-name"});
        TestSupport::StubTool::install("pidof", {"1234\n", "", 0});
        QCOMPARE(HMI::CHelper::checkIfProcessIsRunning_ByName("codesyscontrol"), true);
    }

    // Last: the restart stops the link first, then runs the init script through the
    // seam, without a shell.
    void softPlcRestart_data()
    {
        QTest::addColumn<QByteArray>("pidof");
        QTest::addColumn<QString>("action");
        QTest::newRow("running") << QByteArray("1234\n") << "restart";
        QTest::newRow("not running") << QByteArray() << "start";
    }
    void softPlcRestart()
    {
        QFETCH(QByteArray, pidof);
        QFETCH(QString, action);
        // The exit code fits the output, 0 with a process number and 1 without, as with the real
        // tool.
        TestSupport::StubTool::install("pidof", {pidof, "", pidof.isEmpty() ? 1 : 0});
        // Actions recorded by earlier rows stay in the list; only those from this position on
        // belong to this call.
        const int before = TestSupport::systemActions().size();
        // In the second row the link is already down from the first, so the call also has to work
        // without one.
        m_backend->reStartPLC();
        // The link is stopped first and stays stopped.
        QVERIFY(!AppService::getPlcData());
        // No read request may reach the simulator during the next 800 ms; an equal count shows
        // that polling has really ended.
        const int reads = m_fixture.simulator().requestCount(2);
        QTest::qWait(800);
        QCOMPARE(m_fixture.simulator().requestCount(2), reads);
        const QStringList actions = TestSupport::systemActions().mid(before);
        QCOMPARE(actions.size(), 1);
        QVERIFY2(actions.first().endsWith("sudo /etc/init.d/S90codesys " + action), qPrintable(actions.first()));
        // The recorded command has to name the script's real path and not one below the sandbox.
        QVERIFY(!actions.first().contains(TestSupport::sandboxRoot()));
    }

    void cleanupTestCase()
    {
        // The shutdown has to clear the static home screen pointer, which would otherwise point to
        // a destroyed object.
        m_fixture.stop();
        QVERIFY(!CBackend::getHomeScreenObject());
    }
};

PANEL_GUI_TEST_MAIN(TestBackendServices)
#include "tst_backendservices.moc"
