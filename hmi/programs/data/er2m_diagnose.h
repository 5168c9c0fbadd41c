#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

#include <utility>

namespace Program {

// One diagnosis item of the corner-rounding unit with two motors. Read from
// "Help_ER2M_DG.txt", 18 fields separated by ";":
//   DG_Nr;BezKurz;Status1;AbweichungInProzMIN;AbweichungInProz;AbweichungInProzMAX;
//   Wert_Ist;Wert_Soll;Wert_Min;Wert_Min_OK;Wert_Max_OK;Wert_Max;MeldungWertKleiner;
//   MeldungWertGroesser;Bezeichnung1;Bezeichnung2;Prioritaet;Control
// The four limits are whole numbers in the file (a limit with a decimal point reads
// 0); the deviations may have decimals. Written as a line of the diagnosis run log,
// 8 fields: DG_Nr;BezKurz;Status1;the three deviations;Wert_Ist;Wert_Soll. A run log
// line therefore does not parse as an item. A line of another field count gives an
// empty record, which keeps its place in the list.
class ER2M_Diagnose : public Common::IParsable<ER2M_Diagnose>
{
public:
    ER2M_Diagnose() = default;

    ER2M_Diagnose *Parse(QString line) override;
    ~ER2M_Diagnose() override = default;
    virtual QString ToString();

    qint32 getDG_Nr() const { return m_DG_Nr; }
    void setDG_Nr(qint32 value) { m_DG_Nr = value; }
    QString getBezKurz() const { return m_BezKurz; }
    void setBezKurz(QString value) { m_BezKurz = std::move(value); }
    QString getStatus1() const { return m_Status1; }
    void setStatus1(QString value) { m_Status1 = std::move(value); }
    double getAbweichungInProzMIN() const { return m_AbweichungInProzMIN; }
    void setAbweichungInProzMIN(double value) { m_AbweichungInProzMIN = value; }
    double getAbweichungInProz() const { return m_AbweichungInProz; }
    void setAbweichungInProz(double value) { m_AbweichungInProz = value; }
    double getAbweichungInProzMAX() const { return m_AbweichungInProzMAX; }
    void setAbweichungInProzMAX(double value) { m_AbweichungInProzMAX = value; }
    qint32 getWert_Ist() const { return m_Wert_Ist; }
    void setWert_Ist(qint32 value) { m_Wert_Ist = value; }
    qint32 getWert_Soll() const { return m_Wert_Soll; }
    void setWert_Soll(qint32 value) { m_Wert_Soll = value; }
    double getWert_Min() const { return m_Wert_Min; }
    void setWert_Min(double value) { m_Wert_Min = value; }
    double getWert_Min_OK() const { return m_Wert_Min_OK; }
    void setWert_Min_OK(double value) { m_Wert_Min_OK = value; }
    double getWert_Max_OK() const { return m_Wert_Max_OK; }
    void setWert_Max_OK(double value) { m_Wert_Max_OK = value; }
    double getWert_Max() const { return m_Wert_Max; }
    void setWert_Max(double value) { m_Wert_Max = value; }
    quint32 getMeldungWertKleiner() const { return m_MeldungWertKleiner; }
    void setMeldungWertKleiner(quint32 value) { m_MeldungWertKleiner = value; }
    quint32 getMeldungWertGroesser() const { return m_MeldungWertGroesser; }
    void setMeldungWertGroesser(quint32 value) { m_MeldungWertGroesser = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(QString value) { m_Bezeichnung1 = std::move(value); }
    QString getBezeichnung2() const { return m_Bezeichnung2; }
    void setBezeichnung2(QString value) { m_Bezeichnung2 = std::move(value); }
    qint32 getPrioritaet() const { return m_Prioritaet; }
    void setPrioritaet(qint32 value) { m_Prioritaet = value; }
    quint32 getControl() const { return m_Control; }
    void setControl(quint32 value) { m_Control = value; }

private:
    qint32 m_DG_Nr = 0;
    QString m_BezKurz;
    QString m_Status1;
    double m_AbweichungInProzMIN = 0;
    double m_AbweichungInProz = 0;
    double m_AbweichungInProzMAX = 0;
    qint32 m_Wert_Ist = 0;
    qint32 m_Wert_Soll = 0;
    double m_Wert_Min = 0;
    double m_Wert_Min_OK = 0;
    double m_Wert_Max_OK = 0;
    double m_Wert_Max = 0;
    quint32 m_MeldungWertKleiner = 0;
    quint32 m_MeldungWertGroesser = 0;
    QString m_Bezeichnung1;
    QString m_Bezeichnung2;
    qint32 m_Prioritaet = 0;
    quint32 m_Control = 0;
};

// One help entry of "Help_ER2M_DGMINMAX.txt": "ID;Bezeichnung1;Bezeichnung2". The
// entry applies to an item whose MeldungWertKleiner or MeldungWertGroesser has the
// bit ID set. A line of another field count gives an empty record.
class ER2M_Help : public Common::IParsable<ER2M_Help>
{
public:
    ER2M_Help() = default;

    ER2M_Help *Parse(QString line) override;
    ~ER2M_Help() override = default;
    virtual QString ToString();

    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(QString value) { m_Bezeichnung1 = std::move(value); }
    QString getBezeichnung2() const { return m_Bezeichnung2; }
    void setBezeichnung2(QString value) { m_Bezeichnung2 = std::move(value); }

private:
    quint32 m_ID = 0;
    QString m_Bezeichnung1;
    QString m_Bezeichnung2;
};

} // namespace Program
