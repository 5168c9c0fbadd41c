/*
 * Checks the process-wide value store behind HMI::GlobalVariablesBase, where typed static setters
 * and getters share one property map. The slots depend on their order: the first needs an
 * untouched map, the table then fills it, and the last one clears what the others left behind. In
 * between, the tests fix the key texts, the stored number types, the change signal and the
 * conversion of values put into the map directly. Since the map is static, a value written in one
 * slot is still there in the next.
 */
#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"
#include "testing/support/testsupport.h"

#include <QSignalSpy>

using G = HMI::GlobalVariablesBase;

class TestGlobalVariables : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: nothing has been written yet.
    void defaultsBeforeAnyWrite()
    {
        QVERIFY(G::getMap()->keys().isEmpty());
        // With no key in the map, each getter falls back to the default of its own type; the unit
        // text falls back to "mm".
        QCOMPARE(G::__getCURRENT_USER_NAME(), QString());
        QCOMPARE(G::__getCURRENT_USER_LEVEL(), CUserGroupLevel::NotSet);
        QCOMPARE(G::getUsb_Connected(), false);
        QCOMPARE(G::getAlarm_InX_Tagen(), qint64(0));
        QCOMPARE(G::getCurrentUnit(), QStringLiteral("mm"));
        // Clearing an empty map must not create keys as a side effect.
        G::clearMap();
        QVERIFY(G::getMap()->keys().isEmpty());
    }

    // The writing happens here, not in the test body: Qt Test runs this function once before the
    // first row is checked, so all setters have run by then.
    void settersReadBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QVariant>("readBack");
        QTest::addColumn<QVariant>("inMap");

        // One setter and getter pair; the functions are stored and called later, so building the
        // list writes nothing yet.
        struct Row
        {
            const char *name;
            std::function<void()> set;
            std::function<QVariant()> get;
            // Written out by hand, since the key can't be derived from the method name: the user
            // name key starts with two underscores, the level key has none, and DisplaySize is
            // stored as "Displaysize".
            const char *key;
            QVariant expected;
        };
        // Many values sit at the edge of a type: 255 for an 8-bit id, 65535 for 16 bits,
        // 0x80000000 just above the signed 32-bit range, and 1 << 40, which 32 bits would cut to
        // 0.
        const QList<Row> rows = {
            {"user name", [] { G::__setCURRENT_USER_NAME("anna"); },
             [] { return QVariant(G::__getCURRENT_USER_NAME()); }, "__CURRENT_USER.NAME", "anna"},
            {"user level", [] { G::__setCURRENT_USER_LEVEL(CUserGroupLevel::Technician); },
             [] { return QVariant(int(G::__getCURRENT_USER_LEVEL())); }, "CURRENT_USER.LEVEL", 400},
            {"parameter id", [] { G::setParameter_ID(255); }, [] { return QVariant(int(G::getParameter_ID())); },
             "Parameter.ID", 255},
            {"current file", [] { G::setParameter_CurrentFile(-1); },
             [] { return QVariant(int(G::getParameter_CurrentFile())); }, "Parameter.CurrentFile", -1},
            {"test run", [] { G::setWartung_iAktuelleTestlaufNr(65535); },
             [] { return QVariant(int(G::getWartung_iAktuelleTestlaufNr())); }, "Wartung.iAktuelleTestlaufNr", 65535},
            {"alarm days negative", [] { G::setAlarm_InX_Tagen(-3); }, [] { return QVariant(G::getAlarm_InX_Tagen()); },
             "Alarm_InX_Tagen", qint64(-3)},
            {"alarm days wide", [] { G::setAlarm_InX_Tagen(qint64(1) << 40); },
             [] { return QVariant(G::getAlarm_InX_Tagen()); }, "Alarm_InX_Tagen", qint64(1) << 40},
            {"option intern", [] { G::setUser_OptionIntern(-2); }, [] { return QVariant(G::getUser_OptionIntern()); },
             "User.OptionIntern", -2},
            {"display size", [] { G::setDisplaySize(21); }, [] { return QVariant(G::getDisplaySize()); }, "Displaysize",
             21u},
            {"alarm word", [] { G::setAlarm_M_Intern_W0B00(0x80000000u); },
             [] { return QVariant(G::getAlarm_M_Intern_W0B00()); }, "Alarm.M_Intern_W0B00", 0x80000000u},
            {"ram free", [] { G::setRam_FreeSize("456M"); }, [] { return QVariant(G::getRam_FreeSize()); },
             "Ram.FreeSize", "456M"},
            {"usb connected", [] { G::setUsb_Connected(true); }, [] { return QVariant(G::getUsb_Connected()); },
             "Usb.Connected", true},
            {"sd data used", [] { G::setsdCardPart_Data_UsedPercentage("5%"); },
             [] { return QVariant(G::getsdCardPart_Data_UsedPercentage()); }, "sdCardPart_Data.UsedPercentage", "5%"},
            {"plc editor", [] { G::setPlcEditor_Value("x"); }, [] { return QVariant(G::getPlcEditor_Value()); },
             "PlcEditor.Value", "x"},
            {"maintenance", [] { G::setWartung_DateiSpeichernUnter("f"); },
             [] { return QVariant(G::getWartung_DateiSpeichernUnter()); }, "Wartung.DateiSpeichernUnter", "f"},
            {"celsius", [] { G::setUmschaltung_Celsius_Fahrenheit(true); },
             [] { return QVariant(G::getUmschaltung_Celsius_Fahrenheit()); }, "Umschaltung_Celsius_Fahrenheit", true},
            {"static ip", [] { G::setStaticIPAddressActive(true); },
             [] { return QVariant(G::getStaticIPAddressActive()); }, "StaticIPAddressActive", true},
            {"reference", [] { G::setHoehe_Wert_Referenz(-7); }, [] { return QVariant(G::getHoehe_Wert_Referenz()); },
             "Hoehe_Wert_Referenz", -7},
        };
        for (const Row &row : rows) {
            row.set();
            // Getter and map are read right after the write. Two rows share the key
            // Alarm_InX_Tagen, so reading later would show the second value, 1 << 40, for the row
            // that wrote -3.
            QTest::newRow(row.name) << QString(row.key) << row.expected << row.get() << G::getMap()->value(row.key);
        }
    }

    // Each row is written, then read back through its getter and the map under the
    // key text; a misspelt key leaves the map entry invalid.
    void settersReadBack()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        QFETCH(QVariant, readBack);
        QFETCH(QVariant, inMap);
        QVERIFY2(inMap.isValid(), qPrintable(key));
        // Compared as text, so an int 21 and an unsigned 21 count as equal here; storedKinds()
        // checks the types.
        QCOMPARE(readBack.toString(), expected.toString());
        QCOMPARE(inMap.toString(), expected.toString());
    }

    // The type inside the map can differ from the getter's: the parameter id is returned as quint8
    // but stored as a plain int.
    void storedKinds()
    {
        G::setParameter_ID(7);
        QCOMPARE(G::getMap()->value("Parameter.ID").userType(), int(QMetaType::Int));
        G::setDisplaySize(15);
        QCOMPARE(G::getMap()->value("Displaysize").userType(), int(QMetaType::UInt));
        G::setAlarm_InX_Tagen(1);
        QCOMPARE(G::getMap()->value("Alarm_InX_Tagen").userType(), int(QMetaType::LongLong));
    }

    // The getter converts whatever the map holds at that moment: the text "12" reads as 12, and
    // text that is no number reads as 0 instead of failing.
    void valueWrittenThroughTheMap()
    {
        G::getMap()->insert("Parameter.Value", "12");
        QCOMPARE(G::getParameter_Value(), 12);
        G::getMap()->insert("Parameter.Value", "x");
        QCOMPARE(G::getParameter_Value(), 0);
    }

    void onlyTheAlarmWordEmits()
    {
        // The spy must exist before the writes, as it records only signals sent after its
        // creation.
        QSignalSpy spy(G::getMap(), &QQmlPropertyMap::valueChanged);
        G::setAlarm_M_Intern_W0B00(5);
        // Writing the same 5 again still emits, so two writes give two signals; the RAM and unit
        // setters that follow add none.
        G::setAlarm_M_Intern_W0B00(5);
        G::setRam_UsedSize("1M");
        G::setUmschaltung_mm_inch(true);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Alarm.M_Intern_W0B00"));
        QCOMPARE(spy.at(0).at(1), QVariant::fromValue(quint32(5)));
        QCOMPARE(G::getCurrentUnit(), QStringLiteral("Inch"));
    }

    // Relies on the earlier slots: without their writes the key list would be empty and the check
    // below would fail.
    void clearKeepsKeys()
    {
        const QStringList keys = G::getMap()->keys();
        QVERIFY(!keys.isEmpty());
        G::clearMap();
        // Clearing empties the values but leaves the keys, and the getters then return the same
        // defaults as before any write.
        QCOMPARE(G::getMap()->keys(), keys);
        QCOMPARE(G::getRam_FreeSize(), QString());
        QCOMPARE(G::getParameter_ID(), quint8(0));
        QCOMPARE(G::getUsb_Connected(), false);
        QCOMPARE(G::__getCURRENT_USER_LEVEL(), CUserGroupLevel::NotSet);
        // The previous slot left the unit at "Inch", so "mm" here shows that the switch was reset
        // too.
        QCOMPARE(G::getCurrentUnit(), QStringLiteral("mm"));
    }
};

PANEL_TEST_MAIN(TestGlobalVariables)
#include "tst_updaterglobals.moc"
