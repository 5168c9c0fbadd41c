/*
 * Runs the caliper page of the HMI against a scripted dongle, from the scan through the connection
 * to a reading stored in the data files. The dongle's answers are set up before the backend
 * starts, and the page is then reached through the menu as an operator would. Two further tests
 * call the home screen directly to check its lists of measured values and saved devices, along
 * with the files that mirror them. The tests share one backend, so list contents carry over unless
 * a test clears them.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/bluetoothoptionsscreen.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/fakedongle/fakedongle.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// A language that knows one text of the caliper page: the state it reports last.
class StateTexts : public QTranslator
{
public:
    // A translator with no file loaded counts as empty, and installTranslator() would then
    // announce no language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "CBluetoothOptionsScreen") == 0 && qstrcmp(source, "ListeningMeasurements") == 0)
            return QStringLiteral("Listening for measurements");
        // A null string, not merely an empty one, makes Qt go on to the next installed translator.
        return QString();
    }
};

} // namespace

// The caliper page in the running HMI: a fake dongle at <root>/dev/ttyACM0 answers a
// scan, a connection and one reading; the home screen's lists take the reading.
class TestBluetoothCaliper : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Has to outlive the running backend, which talks to it through the linked port.
    std::unique_ptr<FakeDongle::Dongle> m_dongle;

    static QString dataFile(const QString &name) { return Config::Constants::strDATA_DIR + name; }
    // Searches again on each call and returns null while the page is not loaded, so QTRY_VERIFY
    // can poll it.
    static QObject *pageChild(const char *name)
    {
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        return window ? window->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(QDir::homePath()));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(VorlaFixture::writeParameterModule(4, {{3, 50}, {4, 600}}));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{17, 1000}}));
        QFile config(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The placeholder in the last entry has to be replaced by the caliper's address once it
        // has connected.
        config.write("MaschinenNr=202.01.001.15\nLastLanguageCode=en_GB\n"
                     "BluetoothAddressOfLastConnectedDevices=No Device connected yet\n");
        // Closing writes out the buffered text before the backend starts.
        config.close();

        m_dongle = std::make_unique<FakeDongle::Dongle>();
        QVERIFY(m_dongle->isValid());
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/dev")));
        // The link has to exist before the start: the first test expects the page to have found
        // the dongle there without an error.
        QVERIFY(m_dongle->linkAt(TestSupport::sandboxPath("/dev/ttyACM0")));
        using FakeDongle::Dongle;
        // The address travels lowest byte first, so these bytes appear on the page as
        // c1:b2:05:00:ae:7d.
        const QByteArray caliper = QByteArray::fromHex("7dae0005b2c1");
        // The answer to a scan: one device whose advertising data holds its flags (type 0x01) and
        // its complete name (type 0x09).
        m_dongle->after("gap_discover",
                        {Dongle::scanResponse(caliper, -62,
                                              Dongle::adStructure(0x01, QByteArray::fromHex("06"))
                                                  + Dongle::adStructure(0x09, "SY295"))});
        m_dongle->scriptCaliper(true);
        // The reading is sent only after an attribute has been written, so it cannot arrive before
        // the connection has got that far. Length 6 takes in the zero byte that ends "12.34".
        m_dongle->after(
            "attclient_attribute_write",
            {Dongle::procedureCompleted(0, 0, 0x0025), Dongle::attributeValue(0, 0x0024, QByteArray("12.34", 6))});
        QVERIFY(m_fixture.start());
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
    }

    void cleanupTestCase()
    {
        // The backend stops first, so its port does not vanish while it is still running.
        m_fixture.stop();
        m_dongle.reset();
    }

    void scanConnectAndRead()
    {
        CBluetoothOptionsScreen *page = CBackend::getHomeScreenObject()->getBluetoothOptionsBackend();
        QCOMPARE(page->error(), QString());
        QCOMPARE(page->getBluetoothDongleAddress(), TestSupport::sandboxPath("/dev/ttyACM0"));
        // The page through the main menu, for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        OperatorWalk walk(qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()));
        QVERIFY(walk.window());
        // Each step runs only if the one before it succeeded, so the error text belongs to the
        // step that failed.
        QVERIFY2(walk.waitShown(QStringLiteral("homeMenuBar")) && walk.pressMenuKeyOfHomePage()
                     && walk.waitShown(QStringLiteral("mainMenu")) && walk.press(QStringLiteral("mainMenu_bluetooth")),
                 qPrintable(walk.error()));
        QTRY_VERIFY(pageChild("bluetoothOptionsPage"));
        auto *pageItem = qobject_cast<QQuickItem *>(pageChild("bluetoothOptionsPage"));
        QVERIFY(pageItem);
        QTRY_VERIFY(pageItem->isVisible());

        // The operator searches and finds the caliper.
        QObject *scan = pageChild("bluetoothScan");
        QVERIFY(scan && scan->property("enabled").toBool());
        // Emits the signal directly, which would work on a disabled button too. That is why the
        // enabled state is checked first.
        QMetaObject::invokeMethod(scan, "clicked");
        // The dongle's answer arrives through the event loop, so the result has to be waited for.
        QTRY_COMPARE(page->rowCount(), 1);
        QObject *available = pageChild("bluetoothAvailableDevices");
        QTRY_COMPARE(available->property("count").toInt(), 1);
        // Role 258 is Qt::UserRole + 2, the address as text. Role 260, used below, gives the same
        // device's address as the number that calConnect() takes.
        QCOMPARE(page->data(page->index(0), 258).toString(), QString("c1:b2:05:00:ae:7d"));

        // ... taps it, and the page follows the link to the reading.
        QCOMPARE(page->calConnect(page->data(page->index(0), 260).toULongLong()), 0);
        // The state as the installed translators give it (its key where none knows it).
        QTRY_VERIFY(pageChild("bluetoothStatus")
                        ->property("text")
                        .toString()
                        .endsWith(QCoreApplication::translate("CBluetoothOptionsScreen", "ListeningMeasurements")));
        QTRY_COMPARE(page->value(), QString("12.34"));
        QTRY_VERIFY(!TestSupport::readLines(dataFile("MeassuredValues.csv")).isEmpty());
        // Stored as a whole number of hundredths: 12.34 becomes 1234.
        QCOMPARE(TestSupport::readLines(dataFile("MeassuredValues.csv")).first(), QString("1234"));
        // Heights are kept in tenths and rounded: 12.34 gives 123.4, stored as 123. The reading
        // goes to the height list only, so there must be no thickness file.
        QCOMPARE(TestSupport::readLines(dataFile("Height.csv")), QStringList {"123"});
        QVERIFY(!QFile::exists(dataFile("Thickness.csv")));
        // Each line is address;name. The saved address has no leading zeros, so 05 and 00 turn
        // into 5 and 0, unlike the text shown in the scan list. The name field holds the address
        // again, not the advertised SY295.
        QCOMPARE(TestSupport::readLines(dataFile("SavedBluetoothDevices.csv")),
                 QStringList {"c1:b2:5:0:ae:7d;c1:b2:5:0:ae:7d"});
        QVERIFY(TestSupport::readLines(Config::Configuration::m_strCONFIG_PATH)
                    .contains("BluetoothAddressOfLastConnectedDevices=c1:b2:5:0:ae:7d"));
        QTRY_COMPARE(pageChild("bluetoothMeasuredValues")->property("count").toInt(), 1);
        QTRY_COMPARE(pageChild("bluetoothSavedDevices")->property("count").toInt(), 1);
        // With a caliper connected, no new scan can be started.
        QCOMPARE(scan->property("enabled").toBool(), false);
        PANEL_REVIEW_SCREENSHOT(pageItem, "bluetooth_options");

        // A change of language shows the state reported before it in the new language.
        StateTexts language;
        // Installed before the language changes, so the text is already there when the page asks
        // for it. The caliper reports nothing new here, so the page has to translate the state it
        // already shows.
        QCoreApplication::installTranslator(&language);
        m_fixture.backend()->changeLanguage(QStringLiteral("it_IT"));
        QTRY_VERIFY2(pageChild("bluetoothStatus")->property("text").toString().endsWith("Listening for measurements"),
                     qPrintable(pageChild("bluetoothStatus")->property("text").toString()));
        QCoreApplication::removeTranslator(&language);
    }

    // The home screen's lists as the page and the home page change them.
    void homeScreenLists()
    {
        CHomeScreen *home = CBackend::getHomeScreenObject();
        QSignalSpy undo(home, &CHomeScreen::updateUndoList);
        // A repeated value moves to the front and is not stored twice: 100, then 200 100, then 100
        // 200. Each of the three steps changes the order, hence three signals.
        for (double v : {1.0, 2.0, 1.0})
            home->updateThicknessList(v);
        QCOMPARE(home->getThicknessDataList(), QStringList({"100", "200"}));
        QCOMPARE(undo.size(), 3);
        home->updateThicknessList(1.0); // already first: nothing
        QCOMPARE(undo.size(), 3);
        // The list holds five values with the newest first, so 100 and 200 drop off the end.
        for (double v : {3.0, 4.0, 5.0, 6.0, 7.0})
            home->updateThicknessList(v);
        QCOMPARE(home->getThicknessDataList(), QStringList({"700", "600", "500", "400", "300"}));
        QCOMPARE(TestSupport::readLines(dataFile("Thickness.csv")), home->getThicknessDataList());
        // In tenths these are 122.5 and -2.5. Both halves round upwards, to 123 and -2, not away
        // from zero.
        home->updateHeightList(12.25);
        home->updateHeightList(-0.25);
        QCOMPARE(home->getHeightDataList().mid(0, 2), QStringList({"-2", "123"}));

        // Removes the caliper saved by the previous test, so the positions below start from an
        // empty list.
        home->clearSavedBluetoothDevicesList();
        QCOMPARE(TestSupport::readLines(dataFile("SavedBluetoothDevices.csv")), QStringList());
        // Six devices for five places: the first one drops out, leaving 6, 5, 4, 3, 2.
        for (int i = 1; i <= 6; ++i)
            home->updateBluetoothList(QString("0:0:0:0:0:%1").arg(i), QString("dev%1").arg(i));
        QCOMPARE(home->getSavedBluetoothDevicesList().size(), 5);
        QCOMPARE(home->getBluetoothDeviceAddress(0), QString("0:0:0:0:0:6"));
        QCOMPARE(home->getBluetoothDeviceAddress(4), QString("0:0:0:0:0:2"));
        // An index past the end gives an empty string.
        QCOMPARE(home->getBluetoothDeviceAddress(5), QString());
        // With false as the last argument the entry is renamed where it stands, at index 2. The
        // call after it moves the device to the front and keeps the new name.
        home->updateBluetoothList("0:0:0:0:0:4", "renamed", false);
        QCOMPARE(home->getSavedBluetoothDevicesList().at(2), QString("0:0:0:0:0:4;renamed"));
        home->updateSavedBluetoothDevicesList("0:0:0:0:0:4");
        QCOMPARE(home->getSavedBluetoothDevicesList().first(), QString("0:0:0:0:0:4;renamed"));
        // An address made only of blanks is ignored, so the list stays at five.
        home->updateBluetoothList("   ", "blank");
        QCOMPARE(home->getSavedBluetoothDevicesList().size(), 5);
        QCOMPARE(TestSupport::readLines(dataFile("SavedBluetoothDevices.csv")), home->getSavedBluetoothDevicesList());
    }

    void deviceNamesCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        // Stored whole, the text after the line break would read back as a second device with the
        // address 0:0:0:0:0:9.
        QTest::newRow("line break") << QStringLiteral("Caliper\n0:0:0:0:0:9;bogus") << QStringLiteral("Caliper");
        QTest::newRow("carriage return") << QStringLiteral("Caliper\rX") << QStringLiteral("Caliper");
        QTest::newRow("separator") << QStringLiteral("Cal;iper") << QStringLiteral("Cal");
        QTest::newRow("NUL") << (QStringLiteral("Cal") + QChar(0) + QStringLiteral("iper")) << QStringLiteral("Cal");
        QTest::newRow("tab") << QStringLiteral("Cal\tiper") << QStringLiteral("Cal");
        // Letters outside ASCII are no reason to cut, so this name is stored in full.
        QTest::newRow("plain, not ASCII")
            << QString::fromUtf8("Messschieber \u00e4") << QString::fromUtf8("Messschieber \u00e4");
    }
    // A device's name is cut at its first control character or ";" before it is
    // stored: the file keeps one line per device.
    void deviceNamesCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        CHomeScreen *home = CBackend::getHomeScreenObject();
        // The rows share one home screen. Without clearing, devices from earlier tests would still
        // be listed and the comparison with a single entry would fail.
        home->clearSavedBluetoothDevicesList();
        home->updateBluetoothList(QStringLiteral("0:0:0:0:0:7"), name);
        QCOMPARE(home->getSavedBluetoothDevicesList(), QStringList {QStringLiteral("0:0:0:0:0:7;") + stored});
        QCOMPARE(TestSupport::readLines(dataFile("SavedBluetoothDevices.csv")),
                 QStringList {QStringLiteral("0:0:0:0:0:7;") + stored});
        // The address list leaves out the name and the separator.
        QCOMPARE(home->getBluetoothAddressList(), QStringList {QStringLiteral("0:0:0:0:0:7")});
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestBluetoothCaliper)
#include "tst_bluetoothcaliper.moc"
