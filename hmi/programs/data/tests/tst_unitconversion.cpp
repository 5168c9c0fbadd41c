/*
 * Checks the conversion from tenths of a degree Celsius to Fahrenheit and the unit text shown with
 * temperatures. The conversion is pure arithmetic, while the text depends on a switch held in the
 * AppService data maps, so these are created before and released after each test.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/tests/recordlocale.h"
#include "hmi/programs/data/unit_convertion.h"
#include "testing/support/testsupport.h"

#include <QQmlPropertyMap>

using Program::Unit_Convertion;

class TestUnitConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { RecordLocale::addRows(); }
    void init()
    {
        RecordLocale::apply();
        // Fresh maps for each test keep a switch set in one from deciding the unit in another.
        AppService::createDataMaps();
    }
    void cleanup() { AppService::releaseDataMaps(); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void fahrenheit_data()
    {
        QTest::addColumn<double>("tenthsCelsius");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("fahrenheit");
        QTest::newRow("freezing") << 0.0 << 0 << 32.0;
        QTest::newRow("boiling") << 1000.0 << 0 << 212.0;
        QTest::newRow("minus 40") << -400.0 << 0 << -40.0;
        // One tenth of a degree: 0.1 * 1.8 + 32 = 32.18. Zero or negative decimals mean no
        // rounding; one decimal gives 32.2.
        QTest::newRow("unrounded") << 1.0 << 0 << 32.18;
        QTest::newRow("one decimal") << 1.0 << 1 << 32.2;
        QTest::newRow("negative decimals") << 1.0 << -1 << 32.18;
        QTest::newRow("two decimals") << 1234.0 << 2 << 254.12;
        QTest::newRow("rounds half away") << 5.0 << 1 << 32.9;
        QTest::newRow("negative one decimal") << -1.0 << 1 << 31.8;
    }

    void fahrenheit()
    {
        QFETCH(double, tenthsCelsius);
        QFETCH(int, decimals);
        QFETCH(double, fahrenheit);
        QCOMPARE(Unit_Convertion::CalcFahrenheitFromGradX10(tenthsCelsius, decimals), fahrenheit);
    }

    void temperatureUnitText()
    {
        // Clearing the key leaves an invalid value, as before anything has been stored. The text
        // must then fall back to °C.
        AppService::getData()->clear("Umschaltung_Celsius_Fahrenheit");
        QVERIFY(!AppService::getValue("Umschaltung_Celsius_Fahrenheit").isValid());
        QCOMPARE(Unit_Convertion::getTemperaturUnitString(), QString::fromUtf8("°C"));
        HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(false);
        QCOMPARE(Unit_Convertion::getTemperaturUnitString(), QString::fromUtf8("°C"));
        HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(true);
        QCOMPARE(Unit_Convertion::getTemperaturUnitString(), QString::fromUtf8("°F"));
    }
};

PANEL_TEST_MAIN(TestUnitConversion)
#include "tst_unitconversion.moc"
