/*
 * Checks how program arguments become key and value pairs and how the PLC address is picked from
 * them. Both functions under test take the complete argument list, whose first element is the
 * program name.
 */
#include "hmi/shell/base/commandline.h"
#include "testing/support/testsupport.h"

// The PLC address comes from the first-class key=value arguments only.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void plcAddress_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("address");
        QTest::newRow("none") << QStringList {} << "127.0.0.1";
        QTest::newRow("given") << QStringList {"PLC=10.1.2.3"} << "10.1.2.3";
        QTest::newRow("later wins") << QStringList {"PLC=1.1.1.1", "PLC=2.2.2.2"} << "2.2.2.2";
        QTest::newRow("empty value") << QStringList {"PLC="} << "127.0.0.1";
        QTest::newRow("empty key") << QStringList {"=x"} << "127.0.0.1";
        QTest::newRow("two equals") << QStringList {"PLC=1.2.3.4=5"} << "127.0.0.1";
        QTest::newRow("a=b=c") << QStringList {"a=b=c"} << "127.0.0.1";
        QTest::newRow("lower-case key") << QStringList {"plc=1.2.3.4"} << "127.0.0.1";
        QTest::newRow("empty then valid") << QStringList {"PLC=", "PLC=10.0.0.9"} << "10.0.0.9";
        QTest::newRow("valid then empty") << QStringList {"PLC=10.0.0.9", "PLC="} << "10.0.0.9";
    }
    void plcAddress()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, address);
        QCOMPARE(HMI::plcAddressFromArguments(QStringList {"Vorla"} + arguments), address);
    }

    void programNameIsNoArgument()
    {
        // The only element stands in the program name's place, so it is skipped although it looks
        // like an argument.
        QVERIFY(HMI::keyValueArguments({"PLC=9.9.9.9"}).isEmpty());
        const auto values = HMI::keyValueArguments({"Vorla", "plc=1.2.3.4", "A=b"});
        // Keys keep their letter case here; "plc" is stored as written and simply is not the key
        // that the address lookup wants.
        QCOMPARE(values.value("plc"), QString("1.2.3.4"));
        QCOMPARE(values.value("A"), QString("b"));
        QCOMPARE(values.size(), 2);
    }
};

PANEL_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
