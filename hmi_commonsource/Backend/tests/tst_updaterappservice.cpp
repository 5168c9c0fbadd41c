/*
 * Checks the name-to-value store behind AppService's static functions: its behaviour before
 * initialize(), its change signals, and its bit and bit-range writes. Qt Test runs init() and
 * cleanup() around each test function and each data row, so initialize() and finalize() bracket
 * every case. Only initTestCase() comes before the first init(), which makes it the place to see
 * the store without a map.
 */
#include "hmi_commonsource/Backend/appservice.h"
#include "testing/support/testsupport.h"

#include <QSignalSpy>

class TestUpdaterAppService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With no map yet, writes are dropped, and reads give an invalid QVariant or 0.
        QVERIFY(!AppService::getData());
        AppService::setValue("a", 1);
        AppService::setValueBit("a", 3, true);
        QVERIFY(!AppService::getValue("a").isValid());
        QCOMPARE(AppService::getValueBit("a", 0), 0);
    }

    void init() { AppService::initialize(); }
    void cleanup() { AppService::finalize(); }

    void initializeKeepsTheMap()
    {
        QQmlPropertyMap *map = AppService::getData();
        AppService::setValue("kept", 1);
        AppService::initialize();
        QCOMPARE(AppService::getData(), map);
        QCOMPARE(AppService::getValue("kept"), QVariant(1));
    }

    void sameValueEmitsOnce()
    {
        QSignalSpy spy(AppService::getData(), &QQmlPropertyMap::valueChanged);
        AppService::setValue("v", 5);
        AppService::setValue("v", 5);
        QCOMPARE(spy.count(), 1);
        // Each element gets its own name, from "Axis[0]" to "Axis[2]"; the index past the end
        // stays unknown.
        AppService::setValueList("Axis", {1, 2, 3});
        QCOMPARE(AppService::getValue("Axis[0]"), QVariant(1));
        QCOMPARE(AppService::getValue("Axis[2]"), QVariant(3));
        QVERIFY(!AppService::getValue("Axis[3]").isValid());
    }

    void bits_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<QVariant>("after");
        // The count is not a number of bits: 4 covers only bits 4 and 5. 255 - 48 = 207, plus 2 <<
        // 4 = 32, gives 239.
        QTest::newRow("field of two bits") << QVariant(255) << 4 << 4 << 2 << QVariant(239);
        QTest::newRow("count 0 changes nothing") << QVariant(255) << 4 << 0 << 2 << QVariant(255);
        QTest::newRow("one-bit field") << QVariant(0) << 2 << 1 << 1 << QVariant(4);
        // The value is not cut to its field: 6 also sets bit 2.
        QTest::newRow("wide value reaches above") << QVariant(0) << 0 << 2 << 6 << QVariant(6);
        QTest::newRow("field beyond bit 31") << QVariant(1) << 31 << 4 << 1 << QVariant(1);
        QTest::newRow("top bit") << QVariant(0) << 31 << 2 << 1 << QVariant(qint32(0x80000000u));
        // bits() stores nothing for an invalid start value, so the missing name counts as 0 and 1
        // << 1 gives 2.
        QTest::newRow("missing name") << QVariant() << 1 << 2 << 1 << QVariant(2);
    }

    void bits()
    {
        QFETCH(QVariant, before);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, value);
        QFETCH(QVariant, after);
        if (before.isValid())
            AppService::setValue("w", before);
        AppService::setValueBitRange("w", start, count, value);
        QCOMPARE(AppService::getValue("w").toInt(), after.toInt());
    }

    void singleBits()
    {
        AppService::setValueBit("flags", 3, true);
        QCOMPARE(AppService::getValue("flags"), QVariant(8));
        AppService::setValueBit("flags", 3, false);
        QCOMPARE(AppService::getValue("flags"), QVariant(0));
        AppService::setValue("minus", -1);
        // -1 has all 32 bits set. Positions 32 and -1 are out of range: the read gives 0 and the
        // writes change nothing.
        QCOMPARE(AppService::getValueBit("minus", 31), 1);
        QCOMPARE(AppService::getValueBit("minus", 32), 0);
        AppService::setValueBit("minus", 32, false);
        AppService::setValueBit("minus", -1, false);
        QCOMPARE(AppService::getValue("minus"), QVariant(-1));
    }
};

PANEL_TEST_MAIN(TestUpdaterAppService)
#include "tst_updaterappservice.moc"
