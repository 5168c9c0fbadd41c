/*
 * Turns one table of rows into typed static accessors over a shared QQmlPropertyMap, so C++ calls
 * and QML bindings work on the same named values. The table is expanded here for the declarations
 * and again in the source file for the bodies, which makes a row the single place where a key, its
 * types and its conversion are set. A setter casts its argument to the stored type and inserts it;
 * the getter looks up the same key, converts and casts back. A getter can't tell a key that was
 * never set from one that holds zero or an empty text.
 */
#pragma once

#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QQmlPropertyMap>
#include <QString>

// The keys of the global value map, one row each:
//   getter, setter, key text, stored type, QVariant reading, result type, argument type.
// A key exists in the map from the first call of its setter on.
#define HMI_GLOBAL_VARIABLES(X) \
    X(__getCURRENT_USER_NAME, __setCURRENT_USER_NAME, "__CURRENT_USER.NAME", QString, toString, QString, QString) \
    X(__getCURRENT_USER_FULLNAME, __setCURRENT_USER_FULLNAME, "__CURRENT_USER.FULLNAME", QString, toString, QString, \
      QString) \
    X(__getCURRENT_USER_GROUPNAME, __setCURRENT_USER_GROUPNAME, "__CURRENT_USER.GROUPNAME", QString, toString, \
      QString, QString) \
    X(__getCURRENT_USER_GROUPTEXT, __setCURRENT_USER_GROUPTEXT, "__CURRENT_USER.GROUPTEXT", QString, toString, \
      QString, QString) \
    X(__getCURRENT_USER_LEVEL, __setCURRENT_USER_LEVEL, "CURRENT_USER.LEVEL", qint32, toInt, CUserGroupLevel::Level, \
      CUserGroupLevel::Level) \
    X(getUmschaltung_mm_inch, setUmschaltung_mm_inch, "Umschaltung_mm_inch", bool, toBool, bool, bool) \
    X(getUmschaltung_Celsius_Fahrenheit, setUmschaltung_Celsius_Fahrenheit, "Umschaltung_Celsius_Fahrenheit", bool, \
      toBool, bool, bool) \
    X(getParameter_CurrentFile, setParameter_CurrentFile, "Parameter.CurrentFile", qint32, toInt, qint16, qint16) \
    X(getParameter_ID, setParameter_ID, "Parameter.ID", qint32, toUInt, quint8, quint8) \
    X(getParameter_File, setParameter_File, "Parameter.File", QString, toString, QString, QString) \
    X(getParameter_State, setParameter_State, "Parameter.State", qint32, toUInt, quint8, quint8) \
    X(getParameter_Value, setParameter_Value, "Parameter.Value", qint32, toInt, qint32, qint32) \
    X(getParameter_Description, setParameter_Description, "Parameter.Description", QString, toString, QString, \
      QString) \
    X(getWartung_iAktuelleTestlaufNr, setWartung_iAktuelleTestlaufNr, "Wartung.iAktuelleTestlaufNr", qint32, toUInt, \
      quint16, quint16) \
    X(getWartung_Bezeichnung, setWartung_Bezeichnung, "Wartung.Bezeichnung", QString, toString, QString, QString) \
    X(getWartung_A, setWartung_A, "Wartung.A", QString, toString, QString, QString) \
    X(getWartung_B, setWartung_B, "Wartung.B", QString, toString, QString, QString) \
    X(getWartung_C, setWartung_C, "Wartung.C", QString, toString, QString, QString) \
    X(getWartung_D, setWartung_D, "Wartung.D", QString, toString, QString, QString) \
    X(getWartung_E, setWartung_E, "Wartung.E", QString, toString, QString, QString) \
    X(getWartung_F, setWartung_F, "Wartung.F", QString, toString, QString, QString) \
    X(getWartung_NoticeB, setWartung_NoticeB, "Wartung.NoticeB", QString, toString, QString, QString) \
    X(getWartung_NoticeC, setWartung_NoticeC, "Wartung.NoticeC", QString, toString, QString, QString) \
    X(getWartung_DateiSpeichernUnter, setWartung_DateiSpeichernUnter, "Wartung.DateiSpeichernUnter", QString, \
      toString, QString, QString) \
    X(getMaschine_SerienNr, setMaschine_SerienNr, "Maschine.SerienNr", QString, toString, QString, QString) \
    X(getAlarm_M_Intern_W0B00, setAlarm_M_Intern_W0B00_store, "Alarm.M_Intern_W0B00", quint32, toUInt, quint32, \
      quint32) \
    X(getAlarm_InX_Tagen, setAlarm_InX_Tagen, "Alarm_InX_Tagen", qint64, toLongLong, qint64, qint64) \
    X(getIpAddressToPingTo, setIpAddressToPingTo, "IpAddressToPingTo", QString, toString, QString, QString) \
    X(getStaticIPAddressActive, setStaticIPAddressActive, "StaticIPAddressActive", bool, toBool, bool, bool) \
    X(getStaticIPAddress, setStaticIPAddress, "StaticIPAddress", QString, toString, QString, QString) \
    X(getSubnetMask, setSubnetMask, "SubnetMask", QString, toString, QString, QString) \
    X(getGateway, setGateway, "Gateway", QString, toString, QString, QString) \
    X(getNameServer, setNameServer, "NameServer", QString, toString, QString, QString) \
    X(getNameServer2, setNameServer2, "NameServer2", QString, toString, QString, QString) \
    X(getUser_UserChange, setUser_UserChange, "User.UserChange", qint32, toInt, qint32, qint32) \
    X(getUser_OptionIntern, setUser_OptionIntern, "User.OptionIntern", qint32, toUInt, qint32, qint32) \
    X(getDisplaySize, setDisplaySize, "Displaysize", quint32, toUInt, quint32, quint32) \
    X(getLineal_Referenz, setLineal_Referenz, "Lineal_Referenz", qint32, toInt, qint32, qint32) \
    X(getHoehe_Wert_Referenz, setHoehe_Wert_Referenz, "Hoehe_Wert_Referenz", qint32, toInt, qint32, qint32) \
    X(getRam_TotalSize, setRam_TotalSize, "Ram.TotalSize", QString, toString, QString, QString) \
    X(getRam_FreeSize, setRam_FreeSize, "Ram.FreeSize", QString, toString, QString, QString) \
    X(getRam_UsedSize, setRam_UsedSize, "Ram.UsedSize", QString, toString, QString, QString) \
    X(getRam_UsedPercentage, setRam_UsedPercentage, "Ram.UsedPercentage", QString, toString, QString, QString) \
    X(getUsb_TotalSize, setUsb_TotalSize, "Usb.TotalSize", QString, toString, QString, QString) \
    X(getUsb_UsedSize, setUsb_UsedSize, "Usb.UsedSize", QString, toString, QString, QString) \
    X(getUsb_FreeSize, setUsb_FreeSize, "Usb.FreeSize", QString, toString, QString, QString) \
    X(getUsb_UsedPercentage, setUsb_UsedPercentage, "Usb.UsedPercentage", QString, toString, QString, QString) \
    X(getUsb_Connected, setUsb_Connected, "Usb.Connected", bool, toBool, bool, bool) \
    X(getsdCardPart_OS_TotalSize, setsdCardPart_OS_TotalSize, "sdCardPart_OS.TotalSize", QString, toString, QString, \
      QString) \
    X(getsdCardPart_OS_UsedSize, setsdCardPart_OS_UsedSize, "sdCardPart_OS.UsedSize", QString, toString, QString, \
      QString) \
    X(getsdCardPart_OS_FreeSize, setsdCardPart_OS_FreeSize, "sdCardPart_OS.FreeSize", QString, toString, QString, \
      QString) \
    X(getsdCardPart_OS_UsedPercentage, setsdCardPart_OS_UsedPercentage, "sdCardPart_OS.UsedPercentage", QString, \
      toString, QString, QString) \
    X(getsdCardPart_Data_TotalSize, setsdCardPart_Data_TotalSize, "sdCardPart_Data.TotalSize", QString, toString, \
      QString, QString) \
    X(getsdCardPart_Data_UsedSize, setsdCardPart_Data_UsedSize, "sdCardPart_Data.UsedSize", QString, toString, \
      QString, QString) \
    X(getsdCardPart_Data_FreeSize, setsdCardPart_Data_FreeSize, "sdCardPart_Data.FreeSize", QString, toString, \
      QString, QString) \
    X(getsdCardPart_Data_UsedPercentage, setsdCardPart_Data_UsedPercentage, "sdCardPart_Data.UsedPercentage", QString, \
      toString, QString, QString) \
    X(getPlcEditor_Name, setPlcEditor_Name, "PlcEditor.Name", QString, toString, QString, QString) \
    X(getPlcEditor_Mask, setPlcEditor_Mask, "PlcEditor.Mask", QString, toString, QString, QString) \
    X(getPlcEditor_Value, setPlcEditor_Value, "PlcEditor.Value", QString, toString, QString, QString)

namespace HMI {

// The process-wide named values of the updater programs, held in one property map
// that is created on first use. Static only.
class GlobalVariablesBase
{
public:
    // The class has no data members, so copying or moving an object carries no values along: every
    // object and every static call works on the same map.
    GlobalVariablesBase(const GlobalVariablesBase &) = default;
    GlobalVariablesBase &operator=(const GlobalVariablesBase &) = default;
    // The moves are spelled out because the declared copy operations and destructor keep the
    // compiler from adding them itself.
    GlobalVariablesBase(GlobalVariablesBase &&) = default;
    GlobalVariablesBase &operator=(GlobalVariablesBase &&) = default;
    // Declaring any constructor, even a defaulted copy constructor, removes the implicit default
    // one, so derived classes and plain objects need this line.
    GlobalVariablesBase() = default;
    // Virtual, so that a derived object can be deleted through a pointer to this class. It leaves
    // the map alone, which outlives the objects.
    virtual ~GlobalVariablesBase() { }

    // The map; it belongs to the class.
    static QQmlPropertyMap *getMap();
    // Invalidates every value; the keys stay.
    static void clearMap();
    // "Inch" while the inch switch is on, otherwise "mm".
    static QString getCurrentUnit();

// Uses only the names and the result and argument types of a row; key, stored type and reading
// matter to the bodies alone. The row for getUsb_Connected becomes "static bool
// getUsb_Connected();" and "static void setUsb_Connected(bool value);". Each row must fill all
// seven columns, and a type with a comma in it, such as a two-parameter template, would be split
// into two columns and needs an alias first.
#define HMI_GLOBAL_VARIABLE_DECLARE(getter, setter, key, stored, reading, result, argument) \
    static result getter(); \
    static void setter(argument value);
    // A new row adds both accessors here and their bodies in the source file, with nothing else to
    // edit. The result type can be narrower than what the map holds, as QML may write there
    // directly: 300 under "Parameter.ID" comes back from getParameter_ID() as the quint8 44. The
    // user level is stored as a plain qint32 and cast back to the enumeration without a range
    // check, so an unset level reads as the enumeration value 0.
    HMI_GLOBAL_VARIABLES(HMI_GLOBAL_VARIABLE_DECLARE)
#undef HMI_GLOBAL_VARIABLE_DECLARE

    // The internal alarm word also announces every write through the map's
    // valueChanged signal.
    static void setAlarm_M_Intern_W0B00(quint32 value);
};

} // namespace HMI
