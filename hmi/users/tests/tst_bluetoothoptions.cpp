#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/users/bluetoothoptionsscreen.h"
#include "hmi/users/caliper/caliper.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/fakedongle/fakedongle.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>

// The caliper page's backend against the fake dongle, with recording roles for what
// the page asks of the home screen.
namespace {

using FakeDongle::Dongle;

// What the page's QML needs of the home screen.
class HomeStub : public QObject
{
    Q_OBJECT
public:
    // Fixed lists for the QML page. The second saved entry has nothing after its semicolon, so a
    // device without a name occurs as well.
    QStringList measured {"48", "1234"};
    QStringList saved {"c1:b2:5:0:ae:7d;Caliper 1", "11:22:33:44:55:66;"};
    Q_INVOKABLE QStringList getMeassuredValuesList() const { return measured; }
    Q_INVOKABLE QStringList getSavedBluetoothDevicesList() const { return saved; }
    Q_INVOKABLE void updateBluetoothList(QString, QString, bool) { }
};

// Writes one line for each position from 0 to the highest key and fills gaps with 0. Module 4 with
// positions 3 and 4 gives Par04.par with five lines, the last two being "3;50;0" and "4;600;0".
// The map must not be empty, because lastKey() needs an entry.
void writeParameterModule(quint8 module, const QMap<int, int> &values)
{
    const QString folder = TestSupport::sandboxPath("/home/quelto/parameters/");
    QDir().mkpath(folder);
    QByteArray text;
    for (int position = 0; position <= values.lastKey(); ++position)
        text += QString("%1;%2;0\n").arg(position).arg(values.value(position, 0)).toUtf8();
    QFile file(QDir(folder).filePath(QString("Par%1.par").arg(module, 2, 10, QLatin1Char('0'))));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    Parameters::ParameterAccess::setParameterFilesRootPath(folder);
}

} // namespace

class TestBluetoothOptions : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    // The page is declared after the dongle and the roles it works with, so it is destroyed before
    // them.
    std::unique_ptr<Dongle> m_dongle;
    std::unique_ptr<CBluetoothOptionsScreen> m_page;
    QStringList m_offThread; // signals emitted off the GUI thread

    void watchThreads(CBluetoothOptionsScreen *page)
    {
        // Builds a slot that notes the signal's name if it runs outside the GUI thread. The name
        // is captured because the slot itself cannot tell which signal called it.
        auto guard = [this](const char *name) {
            return [this, name] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    m_offThread << name;
            };
        };
        // Direct connections are essential: the slot then runs in the emitting thread. A queued
        // one would run on the GUI thread and hide the very thing being checked.
        connect(page, &CBluetoothOptionsScreen::valueChanged, page, guard("valueChanged"), Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::stateChanged, page, guard("stateChanged"), Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::newScanData, page, guard("newScanData"), Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::lastAddressChanged, page, guard("lastAddressChanged"),
                Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::updateSavedBluetoothDevicesList, page,
                guard("updateSavedBluetoothDevicesList"), Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::updateMeassuredList, page, guard("updateMeassuredList"),
                Qt::DirectConnection);
        connect(page, &CBluetoothOptionsScreen::errorChanged, page, guard("errorChanged"), Qt::DirectConnection);
        connect(page, &QAbstractItemModel::dataChanged, page, guard("dataChanged"), Qt::DirectConnection);
        connect(page, &QAbstractItemModel::rowsInserted, page, guard("rowsInserted"), Qt::DirectConnection);
    }

    // A page over a fresh fake dongle at <root>/dev/ttyACM0.
    void makePage()
    {
        // The old page goes before its dongle is replaced. The new link must exist before the page
        // is built, since the page looks for the device while it is constructed.
        m_page.reset();
        m_dongle = std::make_unique<Dongle>();
        QVERIFY(m_dongle->isValid());
        QVERIFY(m_dongle->linkAt(TestSupport::sandboxPath("/dev/ttyACM0")));
        m_page = std::make_unique<CBluetoothOptionsScreen>(m_host.window, m_host.home);
        watchThreads(m_page.get());
        // Waits for the start-up command before clearing the records, so that commands and home
        // calls seen later come from the test case itself.
        QVERIFY(m_dongle->waitForCommand("sm_set_parameters"));
        m_dongle->clearCommands();
        m_host.home.calls.clear();
    }

    void connectToListening()
    {
        m_dongle->scriptCaliper(true);
        QCOMPARE(m_page->calConnect(0x112233445566ULL), 0);
        QTRY_COMPARE(m_page->stateInteger(), 6);
    }

private slots:
    void initTestCase()
    {
        // The parameter values and the data folder are in place before the configuration is
        // initialised.
        writeParameterModule(4, {{3, 50}, {4, 600}});
        writeParameterModule(0, {{17, 1000}});
        QDir().mkpath(TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Data"));
        Config::Configuration::initialize();
    }

    void cleanupTestCase()
    {
        Parameters::ParameterAccess::finalize();
        Config::Configuration::finalize();
    }

    void init()
    {
        // Assigns into the existing object, so its address stays the same. The previous page is
        // already gone, because cleanup() resets it.
        m_host = RecordingRoles();
        m_offThread.clear();
        makePage();
    }

    void cleanup()
    {
        // The link's state outlives the page: back to 0 for the next case.
        if (m_page && CalGetCurrentState() != 0) {
            // 0x0216 is 534, the reason that reasons() lists as "other": it sets no error and
            // starts no reconnect, so the state settles at 0.
            m_dongle->send(Dongle::connectionDisconnected(0, 0x0216));
            QTRY_COMPARE(CalGetCurrentState(), 0);
        }
        m_page.reset();
        m_dongle.reset();
        // Checked after the page is gone, so signals sent during its destruction are covered as
        // well.
        QCOMPARE(m_offThread, QStringList());
    }

    void startsIdleOnTheDongle()
    {
        QCOMPARE(m_page->getBluetoothDongleAddress(), TestSupport::sandboxPath("/dev/ttyACM0"));
        QCOMPARE(m_page->stateInteger(), 0);
        QCOMPARE(m_page->state(), QString("Verbindung getrennt"));
        QCOMPARE(m_page->error(), QString());
        // The role numbers start at Qt::UserRole + 1, which is 257.
        QCOMPARE(m_page->roleNames(),
                 (QHash<int, QByteArray> {{257, "name"}, {258, "address"}, {259, "rssi"}, {260, "id"}}));
        // A second page finds the link open.
        RecordingRoles other;
        CBluetoothOptionsScreen second(other.window, other.home);
        // The first page still holds the link, so the second one finds the device path but cannot
        // use it. The path in the text sets this case apart from a missing dongle, where nothing
        // follows "No USB Dongle ".
        QCOMPARE(second.error(), "No USB Dongle " + TestSupport::sandboxPath("/dev/ttyACM0"));
    }

    void scanResults()
    {
        QSignalSpy inserted(m_page.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(m_page.get(), &QAbstractItemModel::dataChanged);
        QCOMPARE(m_page->calScan(), 0);
        QVERIFY(m_dongle->waitForCommand("gap_discover"));
        // Only the first device sends a name. The second one must still get a row, with an empty
        // name.
        const QByteArray named = Dongle::adStructure(0x09, "SY295");
        // The address travels with its lowest byte first, so 7d, first on the wire, is the last
        // pair in the text and the lowest byte of the id.
        m_dongle->send(Dongle::scanResponse(QByteArray::fromHex("7dae0005b2c1"), -70, named));
        m_dongle->send(Dongle::scanResponse(QByteArray::fromHex("665544332211"), -80, QByteArray()));
        QTRY_COMPARE(m_page->rowCount(), 2);
        // The same address again with a new signal strength must update the existing row and not
        // add a third.
        m_dongle->send(Dongle::scanResponse(QByteArray::fromHex("7dae0005b2c1"), -55, named));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(inserted.size(), 2);
        // Argument 1 of rowsInserted is the first new row, so the second device was appended at
        // row 1.
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        const QModelIndex first = m_page->index(0);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), first);
        // Only the signal strength role is announced as changed, since the name and address are
        // the same as before.
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int> {259});
        QCOMPARE(m_page->data(first, 257).toString(), QString("SY295"));
        // The model pads each byte to two digits, as in "05:00". The saved form checked in other
        // cases writes the same bytes as "5:0".
        QCOMPARE(m_page->data(first, 258).toString(), QString("c1:b2:05:00:ae:7d"));
        QCOMPARE(m_page->data(first, 259).toInt(), -55);
        QCOMPARE(m_page->data(first, 260).toULongLong(), 0xc1b20500ae7dULL);
        QCOMPARE(m_page->data(m_page->index(1), 258).toString(), QString("11:22:33:44:55:66"));
        QCOMPARE(m_page->data(m_page->index(1), 257).toString(), QString());
        // Row 2 is past the end, so index() is invalid and data() has to return an empty variant.
        QVERIFY(!m_page->data(m_page->index(2), 258).isValid());
    }

    void reasons_data()
    {
        // Of the five reasons, four set an error text, and only 520 also leads to a new connection
        // attempt.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("reconnects");
        QTest::newRow("385") << 385 << "Messschieber ueberpruefen/Bluetooth Option zuruecksetzten" << false;
        QTest::newRow("518") << 518 << "Messschieber nicht mit Maschine gekoppelt" << false;
        QTest::newRow("520") << 520 << "Verbindung zu Messschieber verloren" << true;
        QTest::newRow("531") << 531 << "Messschieber oder Bluetooth Option inaktiv" << false;
        QTest::newRow("other") << 0x0216 << "" << false;
    }
    void reasons()
    {
        QFETCH(int, reason);
        QFETCH(QString, error);
        QFETCH(bool, reconnects);
        // The device connected below is neither of these two, so the reconnect check shows that
        // the first saved address is used and not the one just lost.
        m_host.home.bluetoothAddresses = QStringList {"c1:b2:5:0:ae:7d", "11:22:33:44:55:66"};
        QCOMPARE(m_page->calConnect(0x010203040506ULL), 0);
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct"));
        QTRY_COMPARE(m_page->stateInteger(), 1);
        // Created after the connection is under way, so it counts only what the disconnect causes.
        QSignalSpy errors(m_page.get(), &CBluetoothOptionsScreen::errorChanged);
        m_dongle->send(Dongle::connectionDisconnected(0, uint16_t(reason)));
        if (error.isEmpty()) {
            QTRY_COMPARE(m_page->stateInteger(), 0);
            QCOMPARE(m_page->state(), QString("Verbindung getrennt"));
        } else {
            QTRY_COMPARE(m_page->error(), error);
        }
        QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
        if (reconnects) {
            // The 2 asks for the second connect command; the first one came from calConnect()
            // above.
            QVERIFY(m_dongle->waitForCommand("gap_connect_direct", 2));
            QCOMPARE(m_dongle->commandsNamed("gap_connect_direct").at(1).payload.left(6).toHex(),
                     QByteArray("7dae0005b2c1"));
            QCOMPARE(m_page->lastAddress(), QString("c1:b2:5:0:ae:7d"));
        } else {
            // A missing command cannot be awaited, so the test gives a reconnect 200 ms to show up
            // and then checks that there is still only one.
            QTest::qWait(200);
            QCOMPARE(m_dongle->commandsNamed("gap_connect_direct").size(), 1);
        }
    }

    void listeningSavesTheDevice()
    {
        // An old error must vanish once listening begins. It is set before the spies exist, so
        // they do not count it.
        m_page->setError("old");
        QSignalSpy last(m_page.get(), &CBluetoothOptionsScreen::lastAddressChanged);
        QSignalSpy errors(m_page.get(), &CBluetoothOptionsScreen::errorChanged);
        m_dongle->scriptCaliper(true);
        QCOMPARE(m_page->calConnect(0xc1b20500ae7dULL), 0);
        // State 6 is the listening state. Reaching it is what makes the page save the address,
        // tell the home screen and write the configuration entry.
        QTRY_COMPARE(m_page->stateInteger(), 6);
        QTRY_COMPARE(m_page->error(), QString());
        QCOMPARE(m_page->state(), QString("ListeningMeasurements"));
        QCOMPARE(m_page->lastAddress(), QString("c1:b2:5:0:ae:7d"));
        QCOMPARE(m_host.home.calls, QStringList {"updateSavedBluetoothDevicesList: c1:b2:5:0:ae:7d"});
        QCOMPARE(last.size(), 1);
        QVERIFY(errors.size() >= 1);
        QCOMPARE(Config::Configuration::getValues().value("BluetoothAddressOfLastConnectedDevices"),
                 QString("c1:b2:5:0:ae:7d"));

        // The saved form connects with the whole bytes on the wire.
        m_dongle->send(Dongle::connectionDisconnected(0, 0x0213));
        QTRY_COMPARE(m_page->stateInteger(), 0);
        // Without this, the command from the first connection would satisfy the wait below and the
        // check would look at the wrong payload.
        m_dongle->clearCommands();
        QCOMPARE(m_page->connectToLastAddress(), 0);
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct"));
        // The saved text has "5" and "0" as single digits. They must come out as the full bytes 05
        // and 00, in reversed order on the wire.
        QCOMPARE(m_dongle->commandsNamed("gap_connect_direct").first().payload.left(6).toHex(),
                 QByteArray("7dae0005b2c1"));
        QTRY_COMPARE(m_page->stateInteger(), 6);
    }

    void readings_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("calls");
        // The calls list is exact and ordered: a height call comes before a thickness call, and
        // the measured value list comes last.
        QTest::newRow("thickness") << QByteArray("0.48")
                                   << QStringList {"updateThicknessList: 0.48", "updateMeassuredValuesList: 0.48"};
        // Six decimals mark this reading as inches: 0.480000 times 25.4 is 12.192, passed on as
        // 12.19. The same figure with two decimals, in the row above, goes through unconverted.
        QTest::newRow("inches") << QByteArray("0.480000")
                                << QStringList {"updateHeightList: 12.19", "updateMeassuredValuesList: 12.19"};
        QTest::newRow("both") << QByteArray("7.00")
                              << QStringList {"updateHeightList: 7.00", "updateThicknessList: 7.00",
                                              "updateMeassuredValuesList: 7.00"};
        QTest::newRow("below") << QByteArray("0.05") << QStringList {"updateMeassuredValuesList: 0.05"};
        // Text that is no number still reaches the measured value list, as 0.00, but neither the
        // height nor the thickness list.
        QTest::newRow("not a number") << QByteArray("abc") << QStringList {"updateMeassuredValuesList: 0.00"};
    }
    void readings()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, calls);
        // Collects both signals in one list, because two separate spies could not show which came
        // first.
        QStringList order;
        connect(m_page.get(), &CBluetoothOptionsScreen::valueChanged, this, [&] { order << "valueChanged"; });
        connect(m_page.get(), &CBluetoothOptionsScreen::updateMeassuredList, this,
                [&] { order << "updateMeassuredList"; });
        QCOMPARE(m_page->calConnect(0x112233445566ULL), 0);
        // The value is sent with a closing zero byte, which must not appear in value().
        m_dongle->send(Dongle::attributeValue(0, 0x0024, value + '\0'));
        QTRY_COMPARE(order, QStringList({"valueChanged", "updateMeassuredList"}));
        // The page keeps the reading as it was received, so the inches row still shows "0.480000"
        // here while the home screen gets 12.19.
        QCOMPARE(m_page->value(), QString::fromLatin1(value));
        QCOMPARE(m_host.home.calls, calls);
    }

    void noSavedDeviceAndNoDongle()
    {
        QSignalSpy last(m_page.get(), &CBluetoothOptionsScreen::lastAddressChanged);
        m_host.home.bluetoothAddresses.clear();
        // With no saved device the call returns 0 as well, so only the empty command list shows
        // that nothing was attempted.
        QCOMPARE(m_page->connectToLastAddress(), 0);
        QTest::qWait(200);
        QVERIFY(m_dongle->commands().isEmpty());
        QCOMPARE(last.size(), 0);

        // Without a dongle: the error dialog, the text and a closed link.
        m_page.reset();
        QFile::remove(TestSupport::sandboxPath("/dev/ttyACM0"));
        RecordingRoles host;
        CBluetoothOptionsScreen page(host.window, host.home);
        QCOMPARE(page.error(), QString("No USB Dongle "));
        QCOMPARE(host.window.calls,
                 QStringList {"showErrorMessage: BlueToothDongleNotDetected. InsertDongleAndRestartMachine"});
        // With the link closed, each request reports 1 where an open link gives 0.
        QCOMPARE(page.calScan(), 1);
        QCOMPARE(page.calConnect(1), 1);
        QCOMPARE(page.unpairAllDevices(), 1);
        // The second device path is taken when the first is missing.
        QVERIFY(m_dongle->linkAt(TestSupport::sandboxPath("/dev/ttyACM1")));
        QCOMPARE(page.getBluetoothDongleAddressFromDevices(), TestSupport::sandboxPath("/dev/ttyACM1"));
        QFile::remove(TestSupport::sandboxPath("/dev/ttyACM1"));
        // Puts back a working page and dongle for cleanup() and the next case.
        makePage();
    }

    void pageLoadsAndFollowsTheState()
    {
        HomeStub home;
        QQmlPropertyMap homeData;
        TestSupport::QmlLoadOptions options;
        options.contextProperties = {{"bluetoothOptionsBackend", QVariant::fromValue<QObject *>(m_page.get())},
                                     {"homeScreenBackend", QVariant::fromValue<QObject *>(&home)},
                                     {"homeScreenControlData", QVariant::fromValue<QObject *>(&homeData)}};
        const QUrl url("qrc:/Forms/Pages/Service/BluetoothOptions.qml");
        // A first load only collects warnings. The page is then built again below in an engine
        // that the test controls.
        const QStringList problems = TestSupport::qmlLoadProblems(url, options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(":/import"));
        for (auto it = options.contextProperties.cbegin(); it != options.contextProperties.cend(); ++it)
            engine.rootContext()->setContextProperty(it.key(), it.value());
        // The window, component and item are declared after the engine, so they are destroyed
        // before it.
        QQuickWindow window;
        window.resize(1280, 800);
        QQmlComponent component(&engine, url);
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(item, qPrintable(component.errorString()));
        item->setParentItem(window.contentItem());
        window.show();

        // A missing object also counts as not enabled. The positive checks right below prove that
        // both names exist, which gives the later negative checks their meaning.
        auto enabled = [&](const char *name) {
            QObject *o = item->findChild<QObject *>(name);
            return o ? o->property("enabled").toBool() : false;
        };
        QVERIFY(enabled("bluetoothScan"));
        QVERIFY(enabled("bluetoothReconnect"));

        QCOMPARE(m_page->calScan(), 0);
        m_dongle->send(
            Dongle::scanResponse(QByteArray::fromHex("7dae0005b2c1"), -70, Dongle::adStructure(0x09, "SY295")));
        m_dongle->send(
            Dongle::scanResponse(QByteArray::fromHex("665544332211"), -80, Dongle::adStructure(0x09, "Other")));
        QTRY_COMPARE(m_page->rowCount(), 2);
        QTRY_COMPARE(item->findChild<QObject *>("bluetoothAvailableDevices")->property("count").toInt(), 2);

        // No reply is scripted for the connect command, so the state stays at 1 and the buttons
        // can be checked while connecting.
        m_dongle->after("gap_connect_direct", {});
        QCOMPARE(m_page->calConnect(0x112233445566ULL), 0);
        QTRY_COMPARE(m_page->stateInteger(), 1);
        // While a connection is being made, scanning and reconnecting are blocked, but unpairing
        // stays possible.
        QVERIFY(!enabled("bluetoothScan"));
        QVERIFY(!enabled("bluetoothReconnect"));
        QVERIFY(enabled("bluetoothUnpair"));
        QVERIFY(item->findChild<QObject *>("bluetoothStatus")->property("text").toString().endsWith("Connecting"));
    }
};

// The moc file included after this line is needed because classes with Q_OBJECT are declared in
// this .cpp and not in a header.
PANEL_GUI_TEST_MAIN(TestBluetoothOptions)
#include "tst_bluetoothoptions.moc"
