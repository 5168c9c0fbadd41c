#pragma once

#include "iparsable.h"

#include <QString>

namespace Program {

// One machining program: one line of a program list ("Prog1.csv" to "Prog4.csv"),
// 49 pairs "KEY=value|". The edge type and the two option values are not part of
// the line and live in memory only.
class Programm_kDrive : public Common::IParsable<Programm_kDrive>
{
public:
    Programm_kDrive() = default;

    // A new record from the line; this record is not changed. A line that does not
    // begin with "PRGNR=" gives the all-zero record.
    Programm_kDrive *Parse(QString line) override;
    ~Programm_kDrive() override = default;
    virtual QString ToString();

    // Writes a new program list at the path holding one program, number 1 of the
    // edge type; the configuration start creates missing lists with it.
    static void writeDefaultProgramList(const QString &path, int edgeType);

    qint32 getNummer() const { return m_Nummer; }
    void setNummer(qint32 value) { m_Nummer = value; }
    qint32 getKantenTyp() const { return m_KantenTyp; }
    void setKantenTyp(qint32 value) { m_KantenTyp = value; }

private:
    quint32 m_Status = 0;
    quint32 m_Status2 = 0;
    qint32 m_Nummer = 0;
    QString m_Bezeichnung1;
    QString m_Bezeichnung2;
    qint32 m_TavrinSollTemp = 0;
    qint32 m_TavrinAggTemp = 0;
    qint32 m_TavrinSollVentil = 0;
    qint32 m_GlueBoxPowerPreHeatingZone = 0;
    qint32 m_GlueBoxPowerFinalHeatingZone = 0;
    qint32 m_Werkstueckhoehe = 0;
    qint32 m_Kantenstaerke = 0;
    QString m_ArtikelNr;
    QString m_Hersteller;
    qint32 m_KantenTyp = 0;
    qint32 m_FraeserTyp = 0;
    qint32 m_LinealVerstellmotor = 0;
    qint32 m_FuegefraesenKorrekturNachlauf = 0;
    qint32 m_LeimbeckenKorrekturVorne = 0;
    qint32 m_LeimbeckenKorrekturHinten = 0;
    qint32 m_KantenzufuehrungKorrekturNachlauf = 0;
    qint32 m_SchlagschereKorrektur = 0;
    qint32 m_AnpresseinheitKorrekturVorne = 0;
    qint32 m_AnpresseinheitKorrekturHinten = 0;
    qint32 m_AnpresseinheitKorrektur = 0;
    qint32 m_KappenKorrekturNachlauf = 0;
    qint32 m_KombiRadiusObenHorz = 0;
    qint32 m_KombiRadiusObenVert = 0;
    qint32 m_KombiBuendigObenHorz = 0;
    qint32 m_KombiBuendigObenVert = 0;
    qint32 m_KombiRadiusUntenHorz = 0;
    qint32 m_KombiRadiusUntenVert = 0;
    qint32 m_KombiBuendigUntenHorz = 0;
    qint32 m_KombiBuendigUntenVert = 0;
    qint32 m_RadienziehObenVert = 0;
    qint32 m_RadienziehObenHorz = 0;
    qint32 m_RadienziehUntenHorz = 0;
    qint32 m_RadienziehUntenVert = 0;
    qint32 m_EckenrundenKorrekturVorne = 0;
    qint32 m_EckenrundenKorrVorneObenRetour = 0;
    qint32 m_EckenrundenKorrekturHinten = 0;
    qint32 m_EckenrundenKorrHintenUntenRetour = 0;
    qint32 m_FlaechenziehObenVorne = 0;
    qint32 m_FlaechenziehObenHinten = 0;
    qint32 m_FlaechenziehUntenVorne = 0;
    qint32 m_FlaechenziehUntenHinten = 0;
    qint32 m_NutenHorizontalNuttiefe = 0;
    qint32 m_EckenrundenHoriz = 0;
    qint32 m_EckenrundenHorizUnten = 0;
    qint32 m_NutenVertikalNuttiefe = 0;
    qint32 m_Option4 = 0;
    qint32 m_Option5 = 0;
};

} // namespace Program
