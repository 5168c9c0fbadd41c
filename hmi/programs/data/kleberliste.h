#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

#include <QStringList>
#include <utility>

namespace Program {

// One glue program: one line of "Kleberliste.csv", 17 pairs "KEY=value" joined by
// "|" (no "|" at the end), beginning with "KLBNR=".
//
// The two designations hold operator input: their setters put a blank in place of
// a line break, "|" and "=". Parse stores through the same setters. A line that
// does not begin with "KLBNR=" still gives a record, number 0 and every value 0;
// written back, it replaces the original line in the file.
class Kleberliste : public Common::IParsable<Kleberliste>
{
public:
    Kleberliste();

    // A new record from the line; this record is not changed. A pair is split at
    // "=", a part without "=" is skipped and a value ends at a second "=".
    Kleberliste *Parse(QString line) override;
    ~Kleberliste() override = default;
    virtual QString ToString();

    // The 15 numbers and then both designations are equal; the key list is not
    // compared.
    bool operator==(const Kleberliste &other) const;

    qint32 getNummer() const { return m_Nummer; }
    void setNummer(qint32 value) { m_Nummer = value; }
    quint32 getTyp() const { return m_Typ; }
    void setTyp(quint32 value) { m_Typ = value; }
    qint32 getSolltemperatur() const { return m_Solltemperatur; }
    void setSolltemperatur(qint32 value) { m_Solltemperatur = value; }
    qint32 getSolltemperaturVS() const { return m_SolltemperaturVS; }
    void setSolltemperaturVS(qint32 value) { m_SolltemperaturVS = value; }
    qint32 getZeitTempausgleichStandardbecken() const { return m_ZeitTempausgleichStandardbecken; }
    void setZeitTempausgleichStandardbecken(qint32 value) { m_ZeitTempausgleichStandardbecken = value; }
    qint32 getZeitTempausgleichVSLeer() const { return m_ZeitTempausgleichVSLeer; }
    void setZeitTempausgleichVSLeer(qint32 value) { m_ZeitTempausgleichVSLeer = value; }
    qint32 getZeitTempausgleichVSVoll() const { return m_ZeitTempausgleichVSVoll; }
    void setZeitTempausgleichVSVoll(qint32 value) { m_ZeitTempausgleichVSVoll = value; }
    qint32 getTempOffsetStandBy() const { return m_TempOffsetStandBy; }
    void setTempOffsetStandBy(qint32 value) { m_TempOffsetStandBy = value; }
    qint32 getZeitStandBy() const { return m_ZeitStandBy; }
    void setZeitStandBy(qint32 value) { m_ZeitStandBy = value; }
    qint32 getZeitAUS() const { return m_ZeitAUS; }
    void setZeitAUS(qint32 value) { m_ZeitAUS = value; }
    qint32 getTavrinSolltemperatur() const { return m_TavrinSolltemperatur; }
    void setTavrinSolltemperatur(qint32 value) { m_TavrinSolltemperatur = value; }
    qint32 getTavrinOffset() const { return m_TavrinOffset; }
    void setTavrinOffset(qint32 value) { m_TavrinOffset = value; }
    qint32 getTavrinHystereseRegelung() const { return m_TavrinHystereseRegelung; }
    void setTavrinHystereseRegelung(qint32 value) { m_TavrinHystereseRegelung = value; }
    qint32 getTavrinHystereseOK() const { return m_TavrinHystereseOK; }
    void setTavrinHystereseOK(qint32 value) { m_TavrinHystereseOK = value; }
    qint32 getTavrinSollTemperaturLufterhitzer() const { return m_TavrinSollTemperaturLufterhitzer; }
    void setTavrinSollTemperaturLufterhitzer(qint32 value) { m_TavrinSollTemperaturLufterhitzer = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(QString value);
    QString getBezeichnung2() const { return m_Bezeichnung2; }
    void setBezeichnung2(QString value);

private:
    QStringList m_keys; // the keys of the line in line order
    qint32 m_Nummer = 0;
    quint32 m_Typ = 0;
    qint32 m_Solltemperatur = 0;
    qint32 m_SolltemperaturVS = 0;
    qint32 m_ZeitTempausgleichStandardbecken = 0;
    qint32 m_ZeitTempausgleichVSLeer = 0;
    qint32 m_ZeitTempausgleichVSVoll = 0;
    qint32 m_TempOffsetStandBy = 0;
    qint32 m_ZeitStandBy = 0;
    qint32 m_ZeitAUS = 0;
    qint32 m_TavrinSolltemperatur = 0;
    qint32 m_TavrinOffset = 0;
    qint32 m_TavrinHystereseRegelung = 0;
    qint32 m_TavrinHystereseOK = 0;
    qint32 m_TavrinSollTemperaturLufterhitzer = 0;
    QString m_Bezeichnung1;
    QString m_Bezeichnung2;
};

// The display rules and limits of one glue program field: one line of
// "KleberlisteDEF.txt", "ID;Control;Default;Komma;ValueMIN;ValueMAX". The n-th line
// describes the n-th value of a glue program. A line of another field count gives
// an empty record, which keeps its place and so the positions of the lines after it.
class KleberlisteDEF : public Common::IParsable<KleberlisteDEF>
{
public:
    KleberlisteDEF() = default;

    KleberlisteDEF *Parse(QString line) override;
    ~KleberlisteDEF() override = default;
    virtual QString ToString();

    QString getID() const { return m_ID; }
    void setID(QString value) { m_ID = std::move(value); }
    // Flags Config::Constants::wMaskKlebderL_*.
    quint32 getControl() const { return m_Control; }
    void setControl(quint32 value) { m_Control = value; }
    QString getDefault() const { return m_Default; }
    void setDefault(QString value) { m_Default = std::move(value); }
    qint32 getKomma() const { return m_Komma; }
    void setKomma(qint32 value) { m_Komma = value; }
    qint32 getValueMIN() const { return m_ValueMIN; }
    void setValueMIN(qint32 value) { m_ValueMIN = value; }
    qint32 getValueMAX() const { return m_ValueMAX; }
    void setValueMAX(qint32 value) { m_ValueMAX = value; }

private:
    QString m_ID;
    quint32 m_Control = 0;
    QString m_Default;
    qint32 m_Komma = 0;
    qint32 m_ValueMIN = 0;
    qint32 m_ValueMAX = 0;
};

// The caption of one glue program field in one language: one line of
// "KleberlisteBEZ_<language number>.txt", "ID;Bezeichnung1". A line of another
// field count gives an empty record, which keeps its place.
class KleberlisteBEZ : public Common::IParsable<KleberlisteBEZ>
{
public:
    KleberlisteBEZ() = default;

    KleberlisteBEZ *Parse(QString line) override;
    ~KleberlisteBEZ() override = default;
    virtual QString ToString();

    QString getID() const { return m_ID; }
    void setID(QString value) { m_ID = std::move(value); }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(QString value) { m_Bezeichnung1 = std::move(value); }

private:
    QString m_ID;
    QString m_Bezeichnung1;
};

} // namespace Program
