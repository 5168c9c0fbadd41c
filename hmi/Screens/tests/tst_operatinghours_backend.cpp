#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/Screens/protocolscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QTest>

#include <memory>

using PlcSim::OperatingHoursBehaviour;

namespace {

const QString kStatusTag =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden");

QString protocolPath(const QString &user)
{
    return Config::Constants::strTESTLAUF_DIR + QStringLiteral("BS_Protokoll_%1.log").arg(user);
}

// Field f of the line at the position of a protocol file.
QString field(const QString &user, int position, int f)
{
    QFile file(protocolPath(user));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.value(position).section(QLatin1Char(';'), f, f);
}

QString totals(const QString &user)
{
    return field(user, 1, 3) + QLatin1Char('/') + field(user, 2, 3);
}

int firstWith(const QVector<quint32> &bits, quint32 mask)
{
    for (int i = 0; i < bits.size(); ++i)
        if (bits.at(i) & mask)
            return i;
    return -1;
}

} // namespace

// Stands in for the operating-hours object on the home page: records every call.
class RecordingReader : public QObject
{
    Q_OBJECT
public:
    QVariantList values;
    Q_INVOKABLE void m_sisBetriebData_Change(QVariant value) { values << value; }
};

class TestOperatingHoursBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    OperatingHoursBehaviour *m_behaviour = nullptr;

    // The PLC has answered every request of the HMI: no bit of the exchange is
    // pending in the command word, the status byte is 0 in the PLC and in the map.
    bool plcIdle()
    {
        const quint32 pending = OperatingHoursBehaviour::ClearMask | OperatingHoursBehaviour::RecordedMask;
        // The HMI's own copy of the command word too: a request it has just decided on
        // may not have reached the PLC yet.
        const QString command =
            QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
        return (m_fixture.simulator().value(PlcSim::AlarmAckBehaviour::commandWord()).toUInt() & pending) == 0
            && (AppService::getValue(command).toUInt() & pending) == 0
            && m_fixture.simulator().value(OperatingHoursBehaviour::statusByte()).toInt() == 0
            && AppService::getValue(kStatusTag).toInt() == 0;
    }

private slots:
    void initTestCase()
    {
        // The status byte first: a hand-over reaches the map in the PLC's order.
        const QString error = m_fixture.prepare(QString(), {OperatingHoursBehaviour::statusByte()});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto behaviour = std::make_unique<OperatingHoursBehaviour>();
        m_behaviour = behaviour.get();
        m_fixture.simulator().addBehaviour(std::move(behaviour));
        // The PLC program's cycle.
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(CBackend::getHomeScreenObject());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void exchangeWithThePlc()
    {
        // The start-up ran one reload of the empty block into both protocols.
        QTRY_COMPARE_WITH_TIMEOUT(totals("NoUser"), QString("0/0"), 30000);
        QCOMPARE(totals("Gesamt"), QString("0/0"));
        // The PLC has answered the start-up's clear request.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        m_behaviour->clearRecord();

        QVector<quint32> block(27, 0);
        block[1] = 3600;
        block[2] = 5;
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        QTRY_COMPARE_WITH_TIMEOUT(totals("Gesamt"), QString("3600/5"), 30000);
        QCOMPARE(totals("NoUser"), QString("3600/5"));
        QTRY_VERIFY_WITH_TIMEOUT(firstWith(m_behaviour->commandBits(), OperatingHoursBehaviour::RecordedMask) >= 0,
                                 30000);
        const QVector<quint32> bits = m_behaviour->commandBits();
        QVERIFY(firstWith(bits, OperatingHoursBehaviour::ClearMask) >= 0);
        QVERIFY(firstWith(bits, OperatingHoursBehaviour::ClearMask)
                < firstWith(bits, OperatingHoursBehaviour::RecordedMask));
        // The PLC cleared its block and the status byte.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.simulator().value(OperatingHoursBehaviour::statusByte()).toInt(), 0, 30000);
        QCOMPARE(m_fixture.simulator().value(OperatingHoursBehaviour::blockElement(1)).toUInt(), 0u);

        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        QTRY_COMPARE_WITH_TIMEOUT(totals("Gesamt"), QString("7200/10"), 30000);
        QCOMPARE(totals("NoUser"), QString("7200/10"));

        // Reload pressed twice right after the hand-over adds nothing more.
        CProtocolScreen *screen = CBackend::getHomeScreenObject()->getProtocolBackend();
        screen->softKeyReloadOnClick();
        screen->softKeyReloadOnClick();
        QTest::qWait(300);
        screen->softKeyReloadOnClick();
        QCOMPARE(totals("Gesamt"), QString("7200/10"));
        QCOMPARE(totals("NoUser"), QString("7200/10"));
        QCOMPARE(screen->getProtokoll_Gesamt()->ListBS().at(2)->anzeigeGesamt, QString("10"));
    }

    void unitChangeFormatsTheLengthsAgain()
    {
        QVector<quint32> block(27, 0);
        block[3] = 10000;
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        QTRY_COMPARE_WITH_TIMEOUT(field("Gesamt", 3, 5), QString("1.0"), 30000);
        CBackend *backend = m_fixture.backend();
        QVERIFY(backend);
        backend->setUnit(true);
        QCOMPARE(field("Gesamt", 3, 5), QString("3.3"));
        QCOMPARE(field("Gesamt", 3, 7), QString("Feet"));
        QCOMPARE(field("NoUser", 3, 5), QString("3.3"));
        backend->setUnit(false);
        QCOMPARE(field("Gesamt", 3, 7), QString("Meter"));
    }

    void homePageHandsOnEveryChange()
    {
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        QQmlPropertyMap plcData;
        RecordingReader recorder;
        QQmlContext context(qmlContext(window));
        context.setContextProperty("plcData", &plcData);
        context.setContextProperty("operatinghoursBackend", &recorder);
        QQmlComponent component(qmlEngine(window), QUrl(QStringLiteral("qrc:/Forms/Pages/Home/Home.qml")));
        std::unique_ptr<QObject> page(component.create(&context));
        QVERIFY2(page, qPrintable(component.errorString()));
        QCoreApplication::processEvents();
        QCOMPARE(recorder.values, QVariantList());

        plcData.insert(kStatusTag, 1);
        QCOMPARE(recorder.values, QVariantList()); // on the next turn of the event loop
        QTRY_COMPARE(recorder.values, QVariantList({1}));
        plcData.insert(kStatusTag, 1); // no change
        plcData.insert(kStatusTag, 0);
        plcData.insert(kStatusTag, 3);
        QCOMPARE(recorder.values, QVariantList({1}));
        QTRY_COMPARE(recorder.values, QVariantList({1, 0, 3}));
        QTest::qWait(50);
        QCOMPARE(recorder.values, QVariantList({1, 0, 3}));
        QCOMPARE(plcData.value(kStatusTag).toInt(), 3); // nothing written back
    }
};

PANEL_GUI_TEST_MAIN(TestOperatingHoursBackend)
#include "tst_operatinghours_backend.moc"
