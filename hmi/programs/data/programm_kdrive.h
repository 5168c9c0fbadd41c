/*
 * Holds one machining program in memory between reading its line from a list and writing it back.
 * Parse fills a new record, the setters change single values, and ToString gives the line for the
 * file. Numbers are stored as given, without a range check, whereas texts are filtered on the way
 * in, which is what keeps the written line well formed. The edge type does not travel in the line,
 * so code that loads a list has to set it on the records itself. No setter signals a change or
 * takes a lock.
 */
#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QString>

namespace Program {

// The program type, which is also the edge type of the programs of its list and
// selects the list file: 0 "Prog1.csv" to 3 "Prog4.csv". A value outside 0 to 3
// stands for no list.
enum ProgrammTyp : qint32 {
    // The value also fixes the list: the file number is the value plus one, so 0 belongs to
    // "Prog1.csv" and 2 to "Prog3.csv". Renumbering would pair programs with the wrong file. A
    // fresh record holds 0 as its edge type, so an edge type that was not set cannot be told from
    // this one.
    ProgTyp_Rolle_1 = 0, // roll edge 1 mm
    ProgTyp_Rolle_3 = 1, // roll edge 3 mm
    ProgTyp_Stab_1 = 2, // strip edge 1 mm
    ProgTyp_Stab_10 = 3, // strip edge 10 mm
};

// One machining program: one line of a program list ("Prog1.csv" to "Prog4.csv"),
// 49 pairs "KEY=value|". The edge type and the two option values are not part of
// the line and live in memory only.
//
// The four texts hold operator input: their setters put a blank in place of a line
// break, "|" and "=", so that a text can neither end the line nor add a pair to it.
// Parse stores through the same setters. A line that does not begin with "PRGNR="
// still gives a record, the all-zero one; written back, it replaces the original
// line in the file.
class Programm_kDrive : public Common::IParsable<Programm_kDrive>
{
public:
    // Gives the all-zero record: number 0, empty texts and 0 in the numeric members, all through
    // the member initializers at the end of the class. A numeric member added without an
    // initializer would hold an indeterminate value here.
    Programm_kDrive() = default;

    // A new record from the line; this record is not changed. A line that does not
    // begin with "PRGNR=" gives the all-zero record.
    Programm_kDrive *Parse(QString line) override;
    // Overrides the virtual destructor of the base, so deleting a record through a
    // Common::IParsable pointer also releases the texts.
    ~Programm_kDrive() override = default;
    // Not const, so a record held by a const reference or const pointer cannot be written out. A
    // trip through ToString and Parse does not carry over the edge type or the option values.
    virtual QString ToString();

    // Writes a new program list at the path holding one program, number 1 of the
    // edge type; the configuration start creates missing lists with it.
    static void writeDefaultProgramList(const QString &path, int edgeType);

    // Number 0 marks a record that was not filled, for example from a line Parse did not
    // recognise; the default list starts at 1. Uniqueness within a list is not checked by the
    // setter.
    qint32 getNummer() const { return m_Nummer; }
    void setNummer(qint32 value) { m_Nummer = value; }
    qint32 getKantenTyp() const { return m_KantenTyp; }
    // Takes a plain integer, so values outside ProgrammTyp are stored too; 4, for example, is kept
    // and stands for no list. Setting it does not move the program to another file.
    void setKantenTyp(qint32 value) { m_KantenTyp = value; }
    // Both status words are unsigned, so all 32 bits are usable as they are. A negative argument
    // wraps: setStatus(-1) stores 4294967295.
    quint32 getStatus() const { return m_Status; }
    void setStatus(quint32 value) { m_Status = value; }
    quint32 getStatus2() const { return m_Status2; }
    void setStatus2(quint32 value) { m_Status2 = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    // The stored text can differ from the one passed in: "Oak=2|3" reads back as "Oak 2 3".
    // Compare against the getter, not against the input, to find out whether a text changed.
    void setBezeichnung1(QString value);
    QString getBezeichnung2() const { return m_Bezeichnung2; }
    void setBezeichnung2(QString value);
    // The numeric values from here on are independent of each other: setting one neither adjusts
    // nor checks another, even where two belong to the same unit.
    qint32 getTavrinSollTemp() const { return m_TavrinSollTemp; }
    void setTavrinSollTemp(qint32 value) { m_TavrinSollTemp = value; }
    qint32 getTavrinAggTemp() const { return m_TavrinAggTemp; }
    void setTavrinAggTemp(qint32 value) { m_TavrinAggTemp = value; }
    qint32 getTavrinSollVentil() const { return m_TavrinSollVentil; }
    void setTavrinSollVentil(qint32 value) { m_TavrinSollVentil = value; }
    qint32 getGlueBoxPowerPreHeatingZone() const { return m_GlueBoxPowerPreHeatingZone; }
    void setGlueBoxPowerPreHeatingZone(qint32 value) { m_GlueBoxPowerPreHeatingZone = value; }
    qint32 getGlueBoxPowerFinalHeatingZone() const { return m_GlueBoxPowerFinalHeatingZone; }
    void setGlueBoxPowerFinalHeatingZone(qint32 value) { m_GlueBoxPowerFinalHeatingZone = value; }
    // Whole numbers without unit conversion or scaling; reader and writer of the value have to
    // agree on the unit.
    qint32 getWerkstueckhoehe() const { return m_Werkstueckhoehe; }
    void setWerkstueckhoehe(qint32 value) { m_Werkstueckhoehe = value; }
    qint32 getKantenstaerke() const { return m_Kantenstaerke; }
    void setKantenstaerke(qint32 value) { m_Kantenstaerke = value; }
    QString getArtikelNr() const { return m_ArtikelNr; }
    // Kept as text, so leading zeros and letters survive: "007" stays "007". It goes through the
    // same filter as the other texts.
    void setArtikelNr(QString value);
    QString getHersteller() const { return m_Hersteller; }
    void setHersteller(QString value);
    qint32 getFraeserTyp() const { return m_FraeserTyp; }
    void setFraeserTyp(qint32 value) { m_FraeserTyp = value; }
    // The correction values are signed, so an offset such as -5 is stored as it is. Limits have to
    // be enforced before the setter is called.
    qint32 getLinealVerstellmotor() const { return m_LinealVerstellmotor; }
    void setLinealVerstellmotor(qint32 value) { m_LinealVerstellmotor = value; }
    qint32 getFuegefraesenKorrekturNachlauf() const { return m_FuegefraesenKorrekturNachlauf; }
    void setFuegefraesenKorrekturNachlauf(qint32 value) { m_FuegefraesenKorrekturNachlauf = value; }
    qint32 getLeimbeckenKorrekturVorne() const { return m_LeimbeckenKorrekturVorne; }
    void setLeimbeckenKorrekturVorne(qint32 value) { m_LeimbeckenKorrekturVorne = value; }
    qint32 getLeimbeckenKorrekturHinten() const { return m_LeimbeckenKorrekturHinten; }
    void setLeimbeckenKorrekturHinten(qint32 value) { m_LeimbeckenKorrekturHinten = value; }
    qint32 getKantenzufuehrungKorrekturNachlauf() const { return m_KantenzufuehrungKorrekturNachlauf; }
    void setKantenzufuehrungKorrekturNachlauf(qint32 value) { m_KantenzufuehrungKorrekturNachlauf = value; }
    qint32 getSchlagschereKorrektur() const { return m_SchlagschereKorrektur; }
    void setSchlagschereKorrektur(qint32 value) { m_SchlagschereKorrektur = value; }
    qint32 getAnpresseinheitKorrekturVorne() const { return m_AnpresseinheitKorrekturVorne; }
    void setAnpresseinheitKorrekturVorne(qint32 value) { m_AnpresseinheitKorrekturVorne = value; }
    qint32 getAnpresseinheitKorrekturHinten() const { return m_AnpresseinheitKorrekturHinten; }
    void setAnpresseinheitKorrekturHinten(qint32 value) { m_AnpresseinheitKorrekturHinten = value; }
    // A third value beside the front and rear corrections. It is stored separately, not derived
    // from them, so changing either of those leaves it as it was.
    qint32 getAnpresseinheitKorrektur() const { return m_AnpresseinheitKorrektur; }
    void setAnpresseinheitKorrektur(qint32 value) { m_AnpresseinheitKorrektur = value; }
    qint32 getKappenKorrekturNachlauf() const { return m_KappenKorrekturNachlauf; }
    void setKappenKorrekturNachlauf(qint32 value) { m_KappenKorrekturNachlauf = value; }
    // Eight separate values follow, one for each combination of radius or flush, top or bottom,
    // and horizontal or vertical. The names differ in one word only, so a mixed-up call still
    // compiles and puts the value on the wrong axis.
    qint32 getKombiRadiusObenHorz() const { return m_KombiRadiusObenHorz; }
    void setKombiRadiusObenHorz(qint32 value) { m_KombiRadiusObenHorz = value; }
    qint32 getKombiRadiusObenVert() const { return m_KombiRadiusObenVert; }
    void setKombiRadiusObenVert(qint32 value) { m_KombiRadiusObenVert = value; }
    qint32 getKombiBuendigObenHorz() const { return m_KombiBuendigObenHorz; }
    void setKombiBuendigObenHorz(qint32 value) { m_KombiBuendigObenHorz = value; }
    qint32 getKombiBuendigObenVert() const { return m_KombiBuendigObenVert; }
    void setKombiBuendigObenVert(qint32 value) { m_KombiBuendigObenVert = value; }
    qint32 getKombiRadiusUntenHorz() const { return m_KombiRadiusUntenHorz; }
    void setKombiRadiusUntenHorz(qint32 value) { m_KombiRadiusUntenHorz = value; }
    qint32 getKombiRadiusUntenVert() const { return m_KombiRadiusUntenVert; }
    void setKombiRadiusUntenVert(qint32 value) { m_KombiRadiusUntenVert = value; }
    qint32 getKombiBuendigUntenHorz() const { return m_KombiBuendigUntenHorz; }
    void setKombiBuendigUntenHorz(qint32 value) { m_KombiBuendigUntenHorz = value; }
    qint32 getKombiBuendigUntenVert() const { return m_KombiBuendigUntenVert; }
    void setKombiBuendigUntenVert(qint32 value) { m_KombiBuendigUntenVert = value; }
    // Here the vertical value of the top pair comes before the horizontal one, unlike in the
    // groups above and the bottom pair below. Copy code by name, not by position.
    qint32 getRadienziehObenVert() const { return m_RadienziehObenVert; }
    void setRadienziehObenVert(qint32 value) { m_RadienziehObenVert = value; }
    qint32 getRadienziehObenHorz() const { return m_RadienziehObenHorz; }
    void setRadienziehObenHorz(qint32 value) { m_RadienziehObenHorz = value; }
    qint32 getRadienziehUntenHorz() const { return m_RadienziehUntenHorz; }
    void setRadienziehUntenHorz(qint32 value) { m_RadienziehUntenHorz = value; }
    qint32 getRadienziehUntenVert() const { return m_RadienziehUntenVert; }
    void setRadienziehUntenVert(qint32 value) { m_RadienziehUntenVert = value; }
    qint32 getEckenrundenKorrekturVorne() const { return m_EckenrundenKorrekturVorne; }
    void setEckenrundenKorrekturVorne(qint32 value) { m_EckenrundenKorrekturVorne = value; }
    qint32 getEckenrundenKorrVorneObenRetour() const { return m_EckenrundenKorrVorneObenRetour; }
    void setEckenrundenKorrVorneObenRetour(qint32 value) { m_EckenrundenKorrVorneObenRetour = value; }
    qint32 getEckenrundenKorrekturHinten() const { return m_EckenrundenKorrekturHinten; }
    void setEckenrundenKorrekturHinten(qint32 value) { m_EckenrundenKorrekturHinten = value; }
    qint32 getEckenrundenKorrHintenUntenRetour() const { return m_EckenrundenKorrHintenUntenRetour; }
    void setEckenrundenKorrHintenUntenRetour(qint32 value) { m_EckenrundenKorrHintenUntenRetour = value; }
    qint32 getFlaechenziehObenVorne() const { return m_FlaechenziehObenVorne; }
    void setFlaechenziehObenVorne(qint32 value) { m_FlaechenziehObenVorne = value; }
    qint32 getFlaechenziehObenHinten() const { return m_FlaechenziehObenHinten; }
    void setFlaechenziehObenHinten(qint32 value) { m_FlaechenziehObenHinten = value; }
    qint32 getFlaechenziehUntenVorne() const { return m_FlaechenziehUntenVorne; }
    void setFlaechenziehUntenVorne(qint32 value) { m_FlaechenziehUntenVorne = value; }
    qint32 getFlaechenziehUntenHinten() const { return m_FlaechenziehUntenHinten; }
    void setFlaechenziehUntenHinten(qint32 value) { m_FlaechenziehUntenHinten = value; }
    // The two groove depths are not neighbours: the corner rounding values stand between this one
    // and the vertical depth.
    qint32 getNutenHorizontalNuttiefe() const { return m_NutenHorizontalNuttiefe; }
    void setNutenHorizontalNuttiefe(qint32 value) { m_NutenHorizontalNuttiefe = value; }
    qint32 getEckenrundenHoriz() const { return m_EckenrundenHoriz; }
    void setEckenrundenHoriz(qint32 value) { m_EckenrundenHoriz = value; }
    qint32 getEckenrundenHorizUnten() const { return m_EckenrundenHorizUnten; }
    void setEckenrundenHorizUnten(qint32 value) { m_EckenrundenHorizUnten = value; }
    qint32 getNutenVertikalNuttiefe() const { return m_NutenVertikalNuttiefe; }
    void setNutenVertikalNuttiefe(qint32 value) { m_NutenVertikalNuttiefe = value; }
    // Memory only: the option values are gone once the list is written and read again, and a fresh
    // record starts with 0 for both.
    qint32 getOption4() const { return m_Option4; }
    void setOption4(qint32 value) { m_Option4 = value; }
    qint32 getOption5() const { return m_Option5; }
    void setOption5(qint32 value) { m_Option5 = value; }

private:
    // Of the 52 members, 49 are saved as pairs; the edge type and the two option values make up
    // the difference. A new saved member has to be added to both Parse and ToString, or it is lost
    // on the next write.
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
    // Stands among the saved values but is not one of them. After Parse it has to come from the
    // list the line was read from.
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
