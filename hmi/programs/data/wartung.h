#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

#include <utility>

namespace Program {

// The maintenance tables: lines of fields separated by ";". A line of another field
// count gives an empty record (every number 0, texts empty), which keeps its place
// in the list; written back, it replaces the original line. Texts are taken as
// they are, spaces around a number are ignored, a field that is not a valid number
// reads 0.

// One maintenance item of "Wartung_Soll.txt":
// "ID;Control;CheckNachStunden_Soll;CheckNachLaufmeter_Soll;Wert_Warnung;Wert_Alarm".
// The thresholds are written with six significant digits ("12.3457", "1e+06").
class WartungSoll : public Common::IParsable<WartungSoll>
{
public:
    WartungSoll() = default;

    WartungSoll *Parse(QString line) override;
    ~WartungSoll() override = default;
    virtual QString ToString();

    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    // Flags Config::Constants::wMaskWartung_*.
    quint32 getControl() const { return m_Control; }
    void setControl(quint32 value) { m_Control = value; }
    qint32 getCheckNachStunden_Soll() const { return m_CheckNachStunden_Soll; }
    void setCheckNachStunden_Soll(qint32 value) { m_CheckNachStunden_Soll = value; }
    qint32 getCheckNachLaufmeter_Soll() const { return m_CheckNachLaufmeter_Soll; }
    void setCheckNachLaufmeter_Soll(qint32 value) { m_CheckNachLaufmeter_Soll = value; }
    double getWert_Warnung() const { return m_Wert_Warnung; }
    void setWert_Warnung(double value) { m_Wert_Warnung = value; }
    double getWert_Alarm() const { return m_Wert_Alarm; }
    void setWert_Alarm(double value) { m_Wert_Alarm = value; }

private:
    quint32 m_ID = 0;
    quint32 m_Control = 0;
    qint32 m_CheckNachStunden_Soll = 0;
    qint32 m_CheckNachLaufmeter_Soll = 0;
    double m_Wert_Warnung = 0;
    double m_Wert_Alarm = 0;
};

// The counter of one maintenance item in "Wartung_Ist.log":
// "ID;CheckNachStunden_Ist;CheckNachLaufmeter_Ist;CheckNachStunden_Ist_Proz;
// CheckNachLaufmeter_Ist_Proz", the percentages with exactly one decimal.
class WartungIst : public Common::IParsable<WartungIst>
{
public:
    WartungIst() = default;

    WartungIst *Parse(QString line) override;
    ~WartungIst() override = default;
    virtual QString ToString();

    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    qint32 getCheckNachStunden_Ist() const { return m_CheckNachStunden_Ist; }
    void setCheckNachStunden_Ist(qint32 value) { m_CheckNachStunden_Ist = value; }
    qint32 getCheckNachLaufmeter_Ist() const { return m_CheckNachLaufmeter_Ist; }
    void setCheckNachLaufmeter_Ist(qint32 value) { m_CheckNachLaufmeter_Ist = value; }
    double getCheckNachStunden_Ist_Proz() const { return m_CheckNachStunden_Ist_Proz; }
    void setCheckNachStunden_Ist_Proz(double value) { m_CheckNachStunden_Ist_Proz = value; }
    double getCheckNachLaufmeter_Ist_Proz() const { return m_CheckNachLaufmeter_Ist_Proz; }
    void setCheckNachLaufmeter_Ist_Proz(double value) { m_CheckNachLaufmeter_Ist_Proz = value; }

private:
    quint32 m_ID = 0;
    qint32 m_CheckNachStunden_Ist = 0;
    qint32 m_CheckNachLaufmeter_Ist = 0;
    double m_CheckNachStunden_Ist_Proz = 0;
    double m_CheckNachLaufmeter_Ist_Proz = 0;
};

// The caption of one maintenance item in "Wartung_<language code>.txt":
// "ID;Bezeichnung1".
class WartungBez : public Common::IParsable<WartungBez>
{
public:
    WartungBez() = default;

    WartungBez *Parse(QString line) override;
    ~WartungBez() override = default;
    virtual QString ToString();

    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(QString value) { m_Bezeichnung1 = std::move(value); }

private:
    quint32 m_ID = 0;
    QString m_Bezeichnung1;
};

// One instruction line of a maintenance item in "WartungHelp_<language code>.txt":
// "ID;SubIndex;Anweisung1".
class WartungHelp : public Common::IParsable<WartungHelp>
{
public:
    WartungHelp() = default;

    WartungHelp *Parse(QString line) override;
    ~WartungHelp() override = default;
    virtual QString ToString();

    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    qint32 getSubIndex() const { return m_SubIndex; }
    void setSubIndex(qint32 value) { m_SubIndex = value; }
    QString getAnweisung1() const { return m_Anweisung1; }
    void setAnweisung1(QString value) { m_Anweisung1 = std::move(value); }

private:
    quint32 m_ID = 0;
    qint32 m_SubIndex = 0;
    QString m_Anweisung1;
};

} // namespace Program
