/*
 * Checks the quantity classes of namespace Units and their ranged variants, first as plain values
 * and then with a minimum and maximum. A conversion row names its class and unit as a string and a
 * number; readEntry turns these into a concrete type and reads both factors and the symbol back.
 * Factors are compared bit for bit, because a fuzzy comparison would hide a change in the last
 * digit. The ranged tests look at the returned bool, the stored value or limit, and the signals
 * caught by a spy or LimitRecorder. Expected error messages are announced before the call that
 * logs them, since Qt Test fails a test whose announced message never arrives.
 */
#include "hmi_commonsource/CommonCore/Units/rangedunits.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include "testing/support/testsupport.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Units;

namespace {

// Doubles compared bit for bit (QCOMPARE on doubles is fuzzy).
#define COMPARE_EXACT(actual, expected) \
    do { \
        const double a_ = (actual); \
        const double e_ = (expected); \
        if (std::memcmp(&a_, &e_, sizeof(double)) != 0) \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                 .arg(QLatin1String(#actual)) \
                                 .arg(a_, 0, 'g', 17) \
                                 .arg(e_, 0, 'g', 17))); \
    } while (false)

// Counts the warnings and critical messages logged while it lives.
class MessageCounter
{
public:
    // Starts from zero and takes over the process-wide message handler, so create it just before
    // the calls whose messages matter.
    MessageCounter()
    {
        s_count = 0;
        m_previous = qInstallMessageHandler(&MessageCounter::handler);
    }
    // Puts the former handler back, also when a failing check returns from the test early. Several
    // counters would have to be destroyed in reverse order of creation, or a stale handler stays
    // installed.
    ~MessageCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Static because qInstallMessageHandler takes a plain function pointer. It does not pass the
    // message on, so nothing logged during the counter's life reaches the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++s_count;
    }
    // Shared by all counters, as the static handler has no object to write to. A second counter
    // created while one is alive would reset the count of the first.
    static int s_count;
    QtMessageHandler m_previous = nullptr;
};
int MessageCounter::s_count = 0;

// What one unit of one quantity class yields, in a form that no longer depends on the class, so
// that a single test can check them all.
struct TableEntry
{
    double toBase; // 1 in the unit, read in the base unit
    double fromBase; // 1 in the base unit, read in the unit
    QString symbol;
};

// Measures a unit in both directions. For Length and unit 1, one inch is read as 25.4 mm and one
// millimetre as 0.03937007874015748 inch. T has to provide UnitType and BaseUnit.
template<typename T> TableEntry readEntry(int unit)
{
    using U = typename T::UnitType;
    // The cast accepts any number, so a wrong one in a row shows up only as a logged error and a
    // zero value.
    const T one(1.0, static_cast<U>(unit));
    const T oneBase(1.0, T::BaseUnit);
    return {one.getValue(T::BaseUnit), oneBase.getValue(static_cast<U>(unit)), oneBase.getUnit(static_cast<U>(unit))};
}

// Picks the template instance at run time, because a data row can carry a class name but not a
// type. A new quantity class needs a branch here as well as rows in unitTables_data.
TableEntry readEntry(const QString &className, int unit)
{
    if (className == "Length")
        return readEntry<Length>(unit);
    if (className == "Angle")
        return readEntry<Angle>(unit);
    if (className == "Temperature")
        return readEntry<Temperature>(unit);
    if (className == "Velocity")
        return readEntry<Velocity>(unit);
    if (className == "VolumetricFlowRate")
        return readEntry<VolumetricFlowRate>(unit);
    if (className == "MassFlowRate")
        return readEntry<MassFlowRate>(unit);
    if (className == "Current")
        return readEntry<Current>(unit);
    if (className == "Voltage")
        return readEntry<Voltage>(unit);
    if (className == "Time")
        return readEntry<Time>(unit);
    if (className == "Percentage")
        return readEntry<Percentage>(unit);
    if (className == "Area")
        return readEntry<Area>(unit);
    // qFatal ends the process, so the function needs no return value for an unknown name.
    qFatal("unknown class %s", qPrintable(className));
}

// Records the limit objects that a ranged time's limit signals carry.
class LimitRecorder : public QList<const Time *>
{
public:
    // The lambda keeps this and the connection has no context object, so it lasts as long as the
    // ranged time. The recorder must therefore still exist whenever a limit signal is emitted. It
    // stores the bare pointers, which may dangle once a limit has been cleared.
    LimitRecorder(RangedTime *time, void (RangedTime::*signal)(const Time *))
    {
        QObject::connect(time, signal, [this](const Time *limit) { append(limit); });
    }
};

// Gives every ranged class a creator of the same signature, so that its address fits into a
// RangedFactory column. The caller owns the new object.
template<typename R> QObject *makeRanged()
{
    return new R;
}
using RangedFactory = QObject *(*)();

// Seconds are the base unit of Time, so baseValue() of the result is s itself.
Time seconds(double s)
{
    return Time(s, TimeUnit::Seconds);
}

} // namespace

// Test data columns store their values by meta type, so the pointer types used in
// rangedMetaObjects_data have to be declared. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(RangedFactory)
Q_DECLARE_METATYPE(const QMetaObject *)

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
    // itself but fills the rows for the slot of the same name.
    void unitTables_data();
    void unitTables();
    void conversions();
    void getInt_data();
    void getInt();
    void invalidUnits();
    void valueSignals();
    void fuzzyEquality_data();
    void fuzzyEquality();
    void operatorsAndBoost();

    // From here on the tests cover the ranged classes, which add limits to the quantities tested
    // above.
    void guardedWrite_data();
    void guardedWrite();
    void crossingLimits();
    void clearingAndFuzzyLimits();
    void constructorWithLimits();
    void limitObjects();
    void rangedMetaObjects_data();
    void rangedMetaObjects();
};

// The units are given as plain numbers, so the rows also pin the numeric values of the enums. The
// row with factors 1 and 1 is the base unit where a class has only one such row, for example
// millimetre for Length and litre per minute for VolumetricFlowRate.
void TestUnits::unitTables_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("toBase");
    QTest::addColumn<double>("fromBase");

    QTest::newRow("Length Inch") << "Length" << 1 << QString::fromUtf16(u"inch") << double(25.4)
                                 << double(0.03937007874015748);
    // The digits are those the conversion really produces: 304.79999999999995, not 304.8.
    // Reordering the arithmetic of a conversion can change the last bit and fail such a row.
    QTest::newRow("Length Foot") << "Length" << 2 << QString::fromUtf16(u"foot") << double(304.79999999999995)
                                 << double(0.0032808398950131237);
    QTest::newRow("Length Yard") << "Length" << 3 << QString::fromUtf16(u"yard") << double(914.4)
                                 << double(0.0010936132983377078);
    // The symbol uses the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but would
    // not compare equal.
    QTest::newRow("Length Micrometer") << "Length" << 4 << QString::fromUtf16(u"\u03BCm") << double(0.001)
                                       << double(1000);
    QTest::newRow("Length HundredthMillimeter")
        << "Length" << 5 << QString::fromUtf16(u"cmm") << double(0.01) << double(100);
    QTest::newRow("Length TenthMillimeter") << "Length" << 6 << QString::fromUtf16(u"dmm") << double(0.1) << double(10);
    QTest::newRow("Length Millimeter") << "Length" << 7 << QString::fromUtf16(u"mm") << double(1) << double(1);
    QTest::newRow("Length Centimeter") << "Length" << 8 << QString::fromUtf16(u"cm") << double(10) << double(0.1);
    QTest::newRow("Length Decimeter") << "Length" << 9 << QString::fromUtf16(u"dm") << double(100) << double(0.01);
    QTest::newRow("Length Meter") << "Length" << 10 << QString::fromUtf16(u"m") << double(1000) << double(0.001);
    QTest::newRow("Length Kilometer") << "Length" << 11 << QString::fromUtf16(u"km") << double(1000000)
                                      << double(0.000001);
    QTest::newRow("Angle HundredthDegree")
        << "Angle" << 1 << QString::fromUtf16(u"c\u00B0") << double(0.01) << double(100);
    QTest::newRow("Angle TenthDegree") << "Angle" << 2 << QString::fromUtf16(u"d\u00B0") << double(0.1) << double(10);
    QTest::newRow("Angle Degree") << "Angle" << 3 << QString::fromUtf16(u"\u00B0") << double(1) << double(1);
    QTest::newRow("Angle Radians") << "Angle" << 4 << QString::fromUtf16(u"rad") << double(57.29577951308232)
                                   << double(0.017453292519943295);
    QTest::newRow("Temperature MilliCelsius")
        << "Temperature" << 1 << QString::fromUtf16(u"m\u00B0C") << double(0.001) << double(1000);
    QTest::newRow("Temperature HundredthCelsius")
        << "Temperature" << 2 << QString::fromUtf16(u"c\u00B0C") << double(0.01) << double(100);
    QTest::newRow("Temperature TenthCelsius")
        << "Temperature" << 3 << QString::fromUtf16(u"d\u00B0C") << double(0.1) << double(10);
    QTest::newRow("Temperature Celsius") << "Temperature" << 4 << QString::fromUtf16(u"\u00B0C") << double(1)
                                         << double(1);
    // Temperature scales have an offset, so the two factors are not reciprocals: 1 °F is about
    // -17.22 °C, while 1 °C is 33.8 °F.
    QTest::newRow("Temperature Fahrenheit") << "Temperature" << 5 << QString::fromUtf16(u"\u00B0F")
                                            << double((1.0 - 32.0) * 0.5555555555555556) << double(1.8 + 32.0);
    // Only the offset counts here: 1 K is -272.15 °C and 1 °C is 274.15 K.
    QTest::newRow("Temperature Kelvin") << "Temperature" << 6 << QString::fromUtf16(u"\u00B0K") << double(1.0 - 273.15)
                                        << double(1.0 + 273.15);
    QTest::newRow("Velocity DecimeterPerMinute")
        << "Velocity" << 1 << QString::fromUtf16(u"dm/min") << double(0.0016666666666666668) << double(600);
    QTest::newRow("Velocity MeterPerSecond") << "Velocity" << 2 << QString::fromUtf16(u"m/s") << double(1) << double(1);
    QTest::newRow("Velocity MeterPerMinute")
        << "Velocity" << 3 << QString::fromUtf16(u"m/min") << double(0.016666666666666666) << double(60);
    // Written as a quotient so that the compiler rounds it to the same double as dividing by the
    // factor; the value is about 0.00508 m/s.
    QTest::newRow("Velocity FeetPerMinute") << "Velocity" << 4 << QString::fromUtf16(u"ft/min")
                                            << double(1.0 / 196.85039370078744) << double(196.85039370078744);
    // The base unit is litre per minute, so one cubic metre per second gives just under 60000,
    // with the rounding error kept in the expected value.
    QTest::newRow("VolumetricFlowRate CubicmeterPerSecond")
        << "VolumetricFlowRate" << 1 << QString::fromUtf16(u"m\u00B3/s") << double(59999.99999999997)
        << double(0.000016666666666666667);
    QTest::newRow("VolumetricFlowRate MilliliterPerMinute")
        << "VolumetricFlowRate" << 2 << QString::fromUtf16(u"ml/min") << double(0.001) << double(1000);
    QTest::newRow("VolumetricFlowRate HundredthLiterPerMinute")
        << "VolumetricFlowRate" << 3 << QString::fromUtf16(u"cl/min") << double(0.01) << double(100);
    QTest::newRow("VolumetricFlowRate TenthLiterPerMinute")
        << "VolumetricFlowRate" << 4 << QString::fromUtf16(u"dl/min") << double(0.1) << double(10);
    QTest::newRow("VolumetricFlowRate LiterPerMinute")
        << "VolumetricFlowRate" << 5 << QString::fromUtf16(u"l/min") << double(1) << double(1);
    QTest::newRow("MassFlowRate KilogramsPerSecond")
        << "MassFlowRate" << 1 << QString::fromUtf16(u"kg/s") << double(1) << double(1);
    QTest::newRow("MassFlowRate GramsPerSecond")
        << "MassFlowRate" << 2 << QString::fromUtf16(u"g/s") << double(0.001) << double(1000);
    QTest::newRow("Current MilliAmpere") << "Current" << 1 << QString::fromUtf16(u"mA") << double(0.001)
                                         << double(1000);
    QTest::newRow("Current HundredthAmpere")
        << "Current" << 2 << QString::fromUtf16(u"cA") << double(0.01) << double(100);
    QTest::newRow("Current TenthAmpere") << "Current" << 3 << QString::fromUtf16(u"dA") << double(0.1) << double(10);
    QTest::newRow("Current Ampere") << "Current" << 4 << QString::fromUtf16(u"A") << double(1) << double(1);
    QTest::newRow("Voltage MilliVolt") << "Voltage" << 1 << QString::fromUtf16(u"mV") << double(0.001) << double(1000);
    QTest::newRow("Voltage HundredthVolt")
        << "Voltage" << 2 << QString::fromUtf16(u"cV") << double(0.01) << double(100);
    QTest::newRow("Voltage TenthVolt") << "Voltage" << 3 << QString::fromUtf16(u"dV") << double(0.1) << double(10);
    QTest::newRow("Voltage Volt") << "Voltage" << 4 << QString::fromUtf16(u"V") << double(1) << double(1);
    QTest::newRow("Time Nanoseconds") << "Time" << 1 << QString::fromUtf16(u"ns") << double(0.000000001)
                                      << double(1000000000);
    QTest::newRow("Time Microseconds") << "Time" << 2 << QString::fromUtf16(u"\u03BCs") << double(0.000001)
                                       << double(1000000);
    QTest::newRow("Time Milliseconds") << "Time" << 3 << QString::fromUtf16(u"ms") << double(0.001) << double(1000);
    QTest::newRow("Time Seconds") << "Time" << 4 << QString::fromUtf16(u"s") << double(1) << double(1);
    QTest::newRow("Time Minutes") << "Time" << 5 << QString::fromUtf16(u"min") << double(60)
                                  << double(0.016666666666666666);
    QTest::newRow("Time Hours") << "Time" << 6 << QString::fromUtf16(u"h") << double(3600)
                                << double(0.0002777777777777778);
    QTest::newRow("Time Days") << "Time" << 7 << QString::fromUtf16(u"d") << double(86400)
                               << double(0.000011574074074074073);
    QTest::newRow("Percentage MilliPercent")
        << "Percentage" << 1 << QString::fromUtf16(u"m%") << double(0.001) << double(1000);
    QTest::newRow("Percentage HundredthPercent")
        << "Percentage" << 2 << QString::fromUtf16(u"c%") << double(0.01) << double(100);
    QTest::newRow("Percentage TenthPercent")
        << "Percentage" << 3 << QString::fromUtf16(u"d%") << double(0.1) << double(10);
    QTest::newRow("Percentage Percent") << "Percentage" << 4 << QString::fromUtf16(u"%") << double(1) << double(1);
    // A share written as a decimal is 100 times smaller than in percent: 1 reads as 100 %, and 1 %
    // reads as 0.01.
    QTest::newRow("Percentage Decimal") << "Percentage" << 5 << QString::fromUtf16(u"") << double(100) << double(0.01);
    // The factor is the square of the length factor, 25.4 * 25.4 = 645.16.
    QTest::newRow("Area SquareInch") << "Area" << 1 << QString::fromUtf16(u"inch\u00B2") << double(645.16)
                                     << double(0.0015500031000062);
    QTest::newRow("Area SquareMillimeter") << "Area" << 2 << QString::fromUtf16(u"mm\u00B2") << double(1) << double(1);
    QTest::newRow("Area SquareMeter") << "Area" << 3 << QString::fromUtf16(u"m\u00B2") << double(1000000)
                                      << double(0.000001);
}

// Runs once per row and needs a valid unit to convert both ways, name its symbol and log nothing.
void TestUnits::unitTables()
{
    QFETCH(QString, className);
    QFETCH(int, unit);
    QFETCH(QString, symbol);
    QFETCH(double, toBase);
    QFETCH(double, fromBase);

    // Has to exist before readEntry, or an error logged during the conversions would go uncounted.
    MessageCounter messages;
    const TableEntry entry = readEntry(className, unit);
    COMPARE_EXACT(entry.toBase, toBase);
    COMPARE_EXACT(entry.fromBase, fromBase);
    QCOMPARE(entry.symbol, symbol);
    QCOMPARE(messages.count(), 0);
}

void TestUnits::conversions()
{
    const Time ninety(90, TimeUnit::Seconds);
    COMPARE_EXACT(ninety.getValue(TimeUnit::Minutes), 1.5);
    // 90 s are 1.5 minutes, and getInt rounds the half up to 2 instead of cutting it off.
    QCOMPARE(ninety.getInt(TimeUnit::Minutes), 2);
    COMPARE_EXACT(Time(1, TimeUnit::Days).getValue(TimeUnit::Seconds), 86400.0);
    QCOMPARE(Time(1500, TimeUnit::Milliseconds).getInt(TimeUnit::Seconds), 2);

    const Temperature boiling(100, Temperature::TemperatureUnit::Celsius);
    COMPARE_EXACT(boiling.getValue(Temperature::TemperatureUnit::Fahrenheit), 212.0);
    COMPARE_EXACT(boiling.getValue(Temperature::TemperatureUnit::Kelvin), 373.15);
    // The offset is taken off before scaling: (32 - 32) * 5/9 is exactly 0.
    COMPARE_EXACT(Temperature(32, Temperature::TemperatureUnit::Fahrenheit).baseValue(), 0.0);

    COMPARE_EXACT(Percentage(0.25, Percentage::PercentageUnit::Decimal).baseValue(), 25.0);

    const Length foot(1, Length::LengthUnit::Foot);
    // The inexact base value must still read back as exactly 1 foot in the next check.
    COMPARE_EXACT(foot.baseValue(), 304.79999999999995);
    COMPARE_EXACT(foot.getValue(Length::LengthUnit::Foot), 1.0);

    // Multiplying two lengths yields an Area, not a Length: 2 mm * 3 mm = 6 mm².
    const Area area = Length(2, Length::LengthUnit::Millimeter) * Length(3, Length::LengthUnit::Millimeter);
    COMPARE_EXACT(area.getValue(Area::AreaUnit::SquareMillimeter), 6.0);

    const Velocity feed(10, Velocity::VelocityUnit::FeetPerMinute);
    // 10 / 196.85039370078744 is 0.0508 only up to rounding, hence the tolerance. The way back to
    // feet per minute has to be exact again.
    QVERIFY(std::abs(feed.baseValue() - 0.0508) < 1e-12);
    COMPARE_EXACT(feed.getValue(Velocity::VelocityUnit::FeetPerMinute), 10.0);
}

// Covers rounding, with halves going away from zero, and the values an int cannot hold.
void TestUnits::getInt_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("expected");

    const int s = int(TimeUnit::Seconds);
    QTest::newRow("2.5 rounds up") << 2.5 << s << 3;
    QTest::newRow("-2.5 rounds away from zero") << -2.5 << s << -3;
    QTest::newRow("2.4") << 2.4 << s << 2;
    QTest::newRow("-2.4") << -2.4 << s << -2;
    // 86400 s are 8.64e13 ns, far above INT_MAX (2147483647), so the result stops at the limit
    // instead of overflowing.
    QTest::newRow("a day in ns saturates") << 86400.0 << int(TimeUnit::Nanoseconds) << INT_MAX;
    QTest::newRow("minus a day in ns saturates") << -86400.0 << int(TimeUnit::Nanoseconds) << INT_MIN;
    QTest::newRow("largest int") << 2147483647.0 << s << INT_MAX;
    QTest::newRow("smallest int") << -2147483648.0 << s << INT_MIN;
    // NaN has no nearest integer and gives 0, while infinity is treated like any value that is too
    // large.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << s << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << s << INT_MAX;
}

// The value goes in as seconds and is read in the row's unit, so conversion comes before rounding
// and saturation.
void TestUnits::getInt()
{
    QFETCH(double, seconds);
    QFETCH(int, unit);
    QFETCH(int, expected);
    QCOMPARE(Time(seconds, TimeUnit::Seconds).getInt(static_cast<TimeUnit>(unit)), expected);
}

// An invalid unit is reported as a critical message and the call still returns: reads give 0 or an
// empty symbol. The texts are matched in full, so rewording a message breaks this test.
void TestUnits::invalidUnits()
{
    Time time(5, TimeUnit::Seconds);

    QTest::ignoreMessage(QtCriticalMsg,
                         "Invalid unit type while calling 'Time::getValue': Units::Time::TimeUnit::Undefined");
    COMPARE_EXACT(time.getValue(TimeUnit::Undefined), 0.0);

    // A number without an enumerator is printed as TimeUnit(99), whereas Undefined is printed by
    // name. The message names getValue although getInt is called.
    QTest::ignoreMessage(QtCriticalMsg, "Invalid unit type while calling 'Time::getValue': Units::Time::TimeUnit(99)");
    QCOMPARE(time.getInt(static_cast<TimeUnit>(99)), 0);

    QTest::ignoreMessage(QtCriticalMsg,
                         "Invalid unit type while calling 'Time::getUnit': Units::Time::TimeUnit::Undefined");
    QCOMPARE(time.getUnit(TimeUnit::Undefined), QString());

    QTest::ignoreMessage(QtCriticalMsg,
                         "Invalid unit type while calling 'VolumetricFlowRate': "
                         "Units::VolumetricFlowRate::VolumetricFlowUnit::Undefined");
    // The constructor drops the 3, since it cannot be converted, and starts at 0.
    COMPARE_EXACT(VolumetricFlowRate(3, VolumetricFlowRate::VolumetricFlowUnit::Undefined).baseValue(), 0.0);

    // A write in an invalid unit stores 0, emits and reports success.
    QSignalSpy changed(&time, &Time::valueChanged);
    QTest::ignoreMessage(QtCriticalMsg, "Invalid unit type while calling 'Time': Units::Time::TimeUnit(99)");
    QVERIFY(time.setValue(7, static_cast<TimeUnit>(99)));
    COMPARE_EXACT(time.baseValue(), 0.0);
    QCOMPARE(changed.count(), 1);

    // 12 is one past 11, the highest Length unit in unitTables_data.
    QTest::ignoreMessage(QtCriticalMsg,
                         "Invalid unit type while calling 'Length::getUnit': Units::Length::LengthUnit(12)");
    QCOMPARE(Length().getUnit(static_cast<Length::LengthUnit>(12)), QString());
}

// Assignment and setValue differ: assigning an equal value is silent, while setValue on a plain
// quantity emits even if nothing changes.
void TestUnits::valueSignals()
{
    Time time(10, TimeUnit::Seconds);
    QSignalSpy changed(&time, &Time::valueChanged);

    time = Time(10, TimeUnit::Seconds);
    QCOMPARE(changed.count(), 0);
    time = Time(11, TimeUnit::Seconds);
    QCOMPARE(changed.count(), 1);
    COMPARE_EXACT(time.baseValue(), 11.0);

    // The value is 11 already, and yet the count goes from 1 to 2.
    QVERIFY(time.setValue(11, TimeUnit::Seconds));
    QCOMPARE(changed.count(), 2);

    // A null pointer is refused: the call returns false, keeps the value and emits nothing.
    QVERIFY(!time.setValue(nullptr));
    QCOMPARE(changed.count(), 2);
    COMPARE_EXACT(time.baseValue(), 11.0);

    // Copies are new parentless objects that keep no connection of the original.
    QObject parent;
    Time child(3, TimeUnit::Seconds);
    // parent is declared before child and so destroyed after it, which keeps parent from deleting
    // an object on the stack.
    child.setParent(&parent);
    const Time copy(child);
    QCOMPARE(copy.parent(), nullptr);
    COMPARE_EXACT(copy.baseValue(), 3.0);
    // Assignment copies the value (11 becomes 3) but not the parent. The spy still counts it, so
    // the target keeps its own connections.
    time = child;
    QCOMPARE(time.parent(), nullptr);
    QCOMPARE(changed.count(), 3);
    child.setParent(nullptr);
}

// The differences lie on both sides of the tolerance: 1e-13 counts as equal and 2e-12 does not,
// near 0 as well as near 1.
void TestUnits::fuzzyEquality_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("0 and 1e-13") << 0.0 << 1e-13 << true;
    QTest::newRow("0 and 2e-12") << 0.0 << 2e-12 << false;
    QTest::newRow("2e-12 and 0") << 2e-12 << 0.0 << false;
    QTest::newRow("1 and 1 + 1e-13") << 1.0 << 1.0 + 1e-13 << true;
    QTest::newRow("1 and 1 + 2e-12") << 1.0 << 1.0 + 2e-12 << false;
    QTest::newRow("-5 and 5") << -5.0 << 5.0 << false;
}

void TestUnits::fuzzyEquality()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, equal);
    const Time left(a, TimeUnit::Seconds);
    const Time right(b, TimeUnit::Seconds);
    // Both operators are checked, since != has to be the exact opposite of == within the tolerance
    // too.
    QCOMPARE(left == right, equal);
    QCOMPARE(left != right, !equal);
}

void TestUnits::operatorsAndBoost()
{
    // The operands may have different units: 30 s + 2 min = 30 + 120 = 150 s.
    const Time sum = Time(30, TimeUnit::Seconds) + Time(2, TimeUnit::Minutes);
    COMPARE_EXACT(sum.getValue(TimeUnit::Seconds), 150.0);
    // The comparison is strict, so equal values are not greater than each other.
    QVERIFY(!(seconds(5) > seconds(5)));
    QVERIFY(seconds(6) > seconds(5));

    const Time fromBoost(3.0 * boost::units::si::seconds);
    COMPARE_EXACT(fromBoost.baseValue(), 3.0);
    // from_value takes a bare number in the unit of the Boost type, which is percent here and
    // millimetre for the length below.
    const Percentage percent(BoostUnits::Percentage::from_value(42.5));
    COMPARE_EXACT(percent.getValue(Percentage::PercentageUnit::Percent), 42.5);
    const Length millimetres(BoostUnits::Length::from_value(7.25));
    COMPARE_EXACT(millimetres.getValue(Length::LengthUnit::Millimeter), 7.25);
}

// The rows are written to a time of 5 s limited to 1 s ... 10 s. Both limits belong to the range.
void TestUnits::guardedWrite_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("accepted");

    const int s = int(TimeUnit::Seconds);
    QTest::newRow("maximum") << 10.0 << s << true;
    QTest::newRow("minimum") << 1.0 << s << true;
    QTest::newRow("above") << 10.5 << s << false;
    QTest::newRow("below") << 0.5 << s << false;
    // The limits apply to the converted value: 6 alone would fit, but 6 minutes are 360 s.
    QTest::newRow("6 minutes") << 6.0 << int(TimeUnit::Minutes) << false;
    QTest::newRow("current value") << 5.0 << s << true;
    // NaN is neither below the minimum nor above the maximum, so the limits do not stop it.
    QTest::newRow("NaN passes") << std::numeric_limits<double>::quiet_NaN() << s << true;
}

void TestUnits::guardedWrite()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(bool, accepted);

    const Time minimum = seconds(1), maximum = seconds(10);
    RangedTime time(seconds(5), &minimum, &maximum);
    QSignalSpy changed(&time, &Time::valueChanged);

    QCOMPARE(time.setValue(value, static_cast<TimeUnit>(unit)), accepted);
    // An accepted value is converted by a plain Time for comparison; after a refused one the
    // starting value of 5 s has to remain.
    const double expected = accepted ? Time(value, static_cast<TimeUnit>(unit)).baseValue() : 5.0;
    // NaN is tested by kind, because its bit pattern may vary and COMPARE_EXACT compares bits.
    if (std::isnan(expected))
        QVERIFY(std::isnan(time.baseValue()));
    else
        COMPARE_EXACT(time.baseValue(), expected);
    // Writing the current value 5 is accepted but silent, unlike setValue on a plain Time in
    // valueSignals. NaN differs from 5 and so counts as a change.
    QCOMPARE(changed.count(), accepted && expected != 5.0 ? 1 : 0);

    // The quantity's own write passes the same check when called through the base.
    Time &base = time;
    QCOMPARE(base.setValue(0.25, TimeUnit::Seconds), false);
}

// A limit that would cross the other one is refused with a message, and the limit in place stays
// as it was.
void TestUnits::crossingLimits()
{
    const char *message = "Error while setting limits to 'RangedUnit'. Minimum cannot be larger than maximum.";
    {
        const Time minimum = seconds(10), maximum = seconds(20), lower = seconds(5);
        RangedTime time(seconds(15), &minimum, &maximum);
        LimitRecorder maxChanged(&time, &RangedTime::maximumChanged);
        QTest::ignoreMessage(QtCriticalMsg, message);
        // 5 s would lie below the minimum of 10 s, so the maximum stays at 20 s and no signal is
        // sent.
        QVERIFY(!time.setMaximum(&lower));
        COMPARE_EXACT(time.getMaximum()->baseValue(), 20.0);
        QCOMPARE(maxChanged.count(), 0);
    }
    {
        RangedTime time;
        const Time minimum = seconds(20), maximum = seconds(5);
        LimitRecorder minChanged(&time, &RangedTime::minimumChanged);
        LimitRecorder maxChanged(&time, &RangedTime::maximumChanged);
        QTest::ignoreMessage(QtCriticalMsg, message);
        // setLimits applies the maximum first: 5 s is taken, then the minimum of 20 s is refused
        // because it is above 5 s. The result is still true, since one of the limits changed.
        QVERIFY(time.setLimits(&minimum, &maximum));
        QVERIFY(time.hasMaximum());
        COMPARE_EXACT(time.getMaximum()->baseValue(), 5.0);
        QVERIFY(!time.hasMinimum());
        QCOMPARE(minChanged.count(), 0);
        QCOMPARE(maxChanged.count(), 1);
    }
}

void TestUnits::clearingAndFuzzyLimits()
{
    const Time minimum = seconds(1), maximum = seconds(10);
    RangedTime time(seconds(5), &minimum, &maximum);
    LimitRecorder minChanged(&time, &RangedTime::minimumChanged);
    LimitRecorder maxChanged(&time, &RangedTime::maximumChanged);

    // Limits are compared with the fuzzy equality of the quantities. 1 + 1e-13 counts as the
    // current 1, so the call returns false and even the tiny difference is not stored.
    const Time nearlyMinimum = seconds(1 + 1e-13);
    QVERIFY(!time.setMinimum(&nearlyMinimum));
    QCOMPARE(minChanged.count(), 0);
    COMPARE_EXACT(time.getMinimum()->baseValue(), 1.0);

    QVERIFY(time.setLimits(nullptr, nullptr));
    QCOMPARE(minChanged.count(), 1);
    QCOMPARE(maxChanged.count(), 1);
    // A cleared limit is announced with a null pointer, so receivers of the limit signals have to
    // expect null.
    QCOMPARE(minChanged.at(0), nullptr);
    QCOMPARE(maxChanged.at(0), nullptr);
    QVERIFY(!time.hasMinimum());
    QVERIFY(!time.hasMaximum());

    // Clearing limits that are already clear changes nothing, hence false and no further signals.
    QVERIFY(!time.setLimits(nullptr, nullptr));
    QCOMPARE(minChanged.count(), 1);
    QCOMPARE(maxChanged.count(), 1);

    // Without limits any value is taken.
    QVERIFY(time.setValue(1e9, TimeUnit::Seconds));
}

// Limits guard writes only; they do not correct the stored value, which can therefore lie outside
// them.
void TestUnits::constructorWithLimits()
{
    const Time minimum = seconds(1), maximum = seconds(10);
    RangedTime time(seconds(50), &minimum, &maximum);
    // 50 s is above the maximum, so the starting value is dropped and 0 remains, although 0 itself
    // is below the minimum of 1 s.
    COMPARE_EXACT(time.baseValue(), 0.0);
    QVERIFY(time.hasMinimum());
    QVERIFY(time.hasMaximum());

    QVERIFY(time.setValue(8, TimeUnit::Seconds));
    const Time lower = seconds(6);
    // Lowering the maximum to 6 s leaves the stored 8 s alone. The next write of 7 s is
    // nevertheless refused, even though it is closer to the range.
    QVERIFY(time.setMaximum(&lower));
    COMPARE_EXACT(time.baseValue(), 8.0);
    QVERIFY(!time.setValue(7, TimeUnit::Seconds));
    COMPARE_EXACT(time.baseValue(), 8.0);

    // A minimum above the given maximum is left unset.
    QTest::ignoreMessage(QtCriticalMsg,
                         "Error while setting limits to 'RangedUnit'. Minimum cannot be larger than maximum.");
    const Time high = seconds(20);
    // The 1 s object serves as the maximum here. It is set first, so the minimum of 20 s is
    // refused, and the starting value of 3 s is above 1 s and gives way to 0.
    RangedTime crossed(seconds(3), &high, &minimum);
    QVERIFY(!crossed.hasMinimum());
    QVERIFY(crossed.hasMaximum());
    COMPARE_EXACT(crossed.baseValue(), 0.0);

    const RangedTime plain(90, TimeUnit::Seconds);
    COMPARE_EXACT(plain.getValue(TimeUnit::Minutes), 1.5);
    QVERIFY(!plain.hasMinimum() && !plain.hasMaximum());
}

// The ranged time keeps its limits in Time objects of its own. Changing a limit updates that
// object, and clearing the limit destroys it.
void TestUnits::limitObjects()
{
    const Time minimum = seconds(1), maximum = seconds(10);
    RangedTime time(seconds(5), &minimum, &maximum);
    Time *const maxObject = time.getMaximum();
    QVERIFY(maxObject != &maximum);
    QCOMPARE(maxObject->parent(), nullptr);
    // The limit objects have no parent, and the QML engine may take ownership of parentless
    // objects returned by a method. C++ ownership keeps its garbage collector from deleting them.
    QCOMPARE(QQmlEngine::objectOwnership(time.getMinimum()), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(maxObject), QQmlEngine::CppOwnership);

    QSignalSpy ownChanged(maxObject, &Time::valueChanged);
    LimitRecorder maxChanged(&time, &RangedTime::maximumChanged);
    const Time higher = seconds(12);
    // The object is updated in place from 10 s to 12 s, so pointers and bindings to it stay valid.
    // Its valueChanged and the ranged time's maximumChanged are each sent once.
    QVERIFY(time.setMaximum(&higher));
    QCOMPARE(time.getMaximum(), maxObject);
    COMPARE_EXACT(maxObject->baseValue(), 12.0);
    QCOMPARE(ownChanged.count(), 1);
    QCOMPARE(maxChanged.count(), 1);
    QCOMPARE(maxChanged.at(0), maxObject);

    // A QPointer becomes null when its object is deleted, which shows that clearing the limit
    // deletes it at once. A raw pointer from getMinimum() must not be used after that.
    QPointer<Time> minObject = time.getMinimum();
    QVERIFY(time.setMinimum(nullptr));
    QVERIFY(minObject.isNull());
    QCOMPARE(time.getMinimum(), nullptr);
}

void TestUnits::rangedMetaObjects_data()
{
    QTest::addColumn<RangedFactory>("factory");
    QTest::addColumn<const QMetaObject *>("quantityMeta");
    QTest::addColumn<QString>("name");

// Builds a row from one class name: for Time it becomes the creator of RangedTime, the meta object
// of Time and the text "Time".
#define ROW(X) QTest::newRow(#X) << &makeRanged<Ranged##X> << &X::staticMetaObject << QString(#X)
    ROW(Length);
    ROW(Angle);
    ROW(Temperature);
    ROW(Velocity);
    ROW(VolumetricFlowRate);
    ROW(MassFlowRate);
    ROW(Current);
    ROW(Voltage);
    ROW(Time);
    ROW(Percentage);
    ROW(Area);
#undef ROW
}

// Checks what QML and string-based calls see of a ranged class. A changed parameter type or a
// missing invokable would compile but fail here.
void TestUnits::rangedMetaObjects()
{
    QFETCH(RangedFactory, factory);
    QFETCH(const QMetaObject *, quantityMeta);
    QFETCH(QString, name);

    QScopedPointer<QObject> ranged(factory());
    const QMetaObject *meta = ranged->metaObject();
    QCOMPARE(meta->className(), qPrintable("Units::Ranged" + name));
    // The direct superclass in the meta object has to be the quantity itself, which lets a ranged
    // object pass where the plain quantity is expected.
    QCOMPARE(meta->superClass(), quantityMeta);
    QVERIFY(ranged->qt_metacast(qPrintable("RangedUnit<" + name + ">")) != nullptr);
    for (const char *signal : {"minimumChanged", "maximumChanged"}) {
        // Gives "minimumChanged(const Time*)" for Time. The lookup compares text, so the type has
        // to appear without its namespace, just as written here.
        const QByteArray signature = QString("%1(const %2*)").arg(QLatin1String(signal), name).toLatin1();
        QVERIFY2(meta->indexOfSignal(signature) >= 0, signature.constData());
    }
    // The first entry is only the start of a signature, as its parameter types depend on the
    // quantity; the others are complete.
    for (const char *method : {"setLimits(const ", "getMinimum()", "getMaximum()", "hasMinimum()", "hasMaximum()"}) {
        QByteArray signature = method;
        // Completes the entry to "setLimits(const Time*,const Time*)", without a space after the
        // comma, as in Qt's normalized signatures.
        if (signature.endsWith("const "))
            signature += name.toLatin1() + "*,const " + name.toLatin1() + "*)";
        QVERIFY2(meta->indexOfMethod(signature) >= 0, signature.constData());
    }
    // The loop above has already found getMinimum(), so the index is valid. Its return type has to
    // be the bare pointer type, for example "Time*".
    QCOMPARE(QByteArray(meta->method(meta->indexOfMethod("getMinimum()")).typeName()), name.toLatin1() + "*");
}

PANEL_TEST_MAIN(TestUnits)
#include "tst_units.moc"
