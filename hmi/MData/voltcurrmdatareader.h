#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Hardware {
class ElectronicComponent;
}

namespace MData {

// Decodes the current (kind 128) and supply-voltage (kind 256) telegrams of the six
// axis controllers. Stateless: reads only its arguments and the component model.
class VoltCurrMDataReader
{
public:
    // The adjusting axes whose currents the current hash carries.
    enum ControllerCurrents : int {
        KF_KoFrObenHoriz = 0,
        KF_KoFrObenVert = 1,
        KF_KoFrUntenHoriz = 2,
        KF_KoFrUntenVert = 3,
        RZ_RaZiehObenHoriz = 4,
        RZ_RaZiehObenVert = 5,
        RZ_RaZiehUntenHoriz = 6,
        RZ_RaZiehUntenVert = 7,
        ER1M = 8,
        ER2M_Oben = 9,
        ER2M_Unten = 10,
        DB_Hoehe = 11,
        FA_Lineal = 12,
        AP_Anpress = 13,
        NU_Nuten_V = 14,
        NU_Nuten_H = 15
    };

    // The telegram element of each voltage: 3n-2, 3n-1 and 3n are the pins CON6-2,
    // CON7-2 and CON8-2 of controller n.
    enum ControllerVoltages : int {
        R1_CON6 = 1,
        R1_CON7 = 2,
        R1_CON8 = 3,
        R2_CON6 = 4,
        R2_CON7 = 5,
        R2_CON8 = 6,
        R3_CON6 = 7,
        R3_CON7 = 8,
        R3_CON8 = 9,
        R4_CON6 = 10,
        R4_CON7 = 11,
        R4_CON8 = 12,
        R5_CON6 = 13,
        R5_CON7 = 14,
        R5_CON8 = 15,
        R6_CON6 = 16,
        R6_CON7 = 17,
        R6_CON8 = 18
    };

    using CurrentHash = QHash<ControllerCurrents, double>;
    using VoltageHash = QHash<ControllerVoltages, double>;

    VoltCurrMDataReader() = default;

    // The currents wired to the adjusting axes of this machine model; empty for a
    // telegram of 24 elements or fewer and for a model none of the tables knows.
    CurrentHash axisCurrentsToHash(const QVector<int> &telegram, double factor) const;
    // Each sets the keys of its model's column of the wiring table.
    void mapT21Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const;
    void mapT23Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const;
    void mapT25Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const;

    // The four output currents of every built-in controller, as they come. A
    // controller whose four elements are not all in the telegram is left out.
    QString getIMaxAxisCurrents(const QVector<int> &telegram, const double &factor) const;

    // The voltages of the built-in controllers; fills the list with six texts, one per
    // controller (empty when not built in). A telegram of 18 elements or fewer gives
    // an empty hash and leaves the list alone.
    VoltageHash axisVoltagesToHash(const QVector<int> &telegram, QStringList &texts, const double &factor) const;

    // "<designation> CON6-2=  24.0; CON7-2=  23.9; CON8-2=   0.0".
    QString createDesignatorForVoltages(const Hardware::ElectronicComponent *component, const double &con6,
                                        const double &con7, const double &con8) const;
};

} // namespace MData
