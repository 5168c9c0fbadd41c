/*
 * Runs the backend on a virtual X screen and checks the panel size it derives from that screen.
 * The backend starts once, in initTestCase(), and the slots share it, so change() begins with the
 * size that start-up put into the home page. main() passes the application class, the test class
 * and the screen size to the helper that supplies the display.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QThread>

// The display size measured on a 1366 x 768 screen of a virtual X server: a 15-inch
// panel, on which 21 inch is not allowed.
class TestDisplaySizeXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CBackend *m_backend = nullptr;

private slots:
    void initTestCase()
    {
        // Checked before the backend starts, so that a run on another platform or screen stops
        // here and does not show up later as a wrong size.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().width(), 1366);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_backend = m_fixture.start();
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void measured()
    {
        QCOMPARE(m_backend->controlPropertyData()->value("hardwareDisplaySize").toInt(), 15);
        QCOMPARE(int(CBackend::getHardwareDisplaySize()), 15);
    }

    void validSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("valid");
        QTest::newRow("10") << 10 << true;
        QTest::newRow("15") << 15 << true;
        QTest::newRow("21") << 21 << false;
        // 12 lies between two accepted sizes and is still refused, so the check is more than an
        // upper limit.
        QTest::newRow("12") << 12 << false;
    }
    void validSizes()
    {
        QFETCH(int, size);
        QFETCH(bool, valid);
        QCOMPARE(CBackend::isDisplaySizeValid(quint16(size)), valid);
    }

    void change()
    {
        CHomeScreen *home = CBackend::getHomeScreenObject();
        // No size stored: the home page took the panel's own.
        QCOMPARE(home->controlPropertyData()->value("byPLC1_Displaysize").toUInt(), 15u);
        QSignalSpy changed(home, &CHomeScreen::displaySizeChanged);
        QVERIFY(CBackend::changeDisplaySize(10));
        QCOMPARE(home->controlPropertyData()->value("byPLC1_Displaysize").toUInt(), 10u);
        QCOMPARE(changed.count(), 1);
        // The same size again counts as success but is not announced: the signal count stays at
        // the 1 from the step 15 to 10.
        QVERIFY(CBackend::changeDisplaySize(10));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!CBackend::changeDisplaySize(21));
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QGuiApplication, TestDisplaySizeXvfb>(
        argc, argv, QSize(1366, 768), [] { QCoreApplication::setApplicationVersion(VORLA_VERSION); });
}

#include "tst_displaysize_xvfb.moc"
