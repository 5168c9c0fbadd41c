#pragma once

#include "hmi/home/util/electriccomponentbase.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

namespace MData {

// Turns the version words of a hardware (0x4000) or software (0x8000) version
// telegram into version texts, stores them on their components and makes the home
// screen's version table refresh itself. Lives for one telegram.
class VersionNumberMDataInterpreter : public QObject
{
    Q_OBJECT
public:
    // Positions of the version words in the telegram.
    enum VersionIndex : int {
        AchsRegler_1 = 1,
        AchsRegler_2 = 2,
        AchsRegler_3 = 3,
        AchsRegler_4 = 4,
        AchsRegler_5 = 5,
        AchsRegler_6 = 6,
        IOModul_1 = 7,
        IOModul_2 = 8,
        Analog_Ausgang1 = 11,
        VentilInsel_1 = 12,
        SMCC_Stepp_LW = 14,
        SMCC_Stepp_GB = 15,
        FU_KettenFoerderer = 16,
        FU_Fuegen = 17,
        FU_Anpress = 18,
        FU_Sammel_1 = 20,
        FU_Sammel_2 = 21,
        FU_EckenRunden = 22,
        FU_Nutfraesen = 23,
        Servo_EckenrundenOben = 24,
        Servo_EckenrundenUnten = 25,
        IO_ThermoElement_Modul_1 = 26,
        IO_PWM_Zusatzmodul = 27,
        Analog_Ausgang2 = 28,
        AnalogModule = 30
    };

    // Connects overideVersionInfo() to the version table of the home screen, when
    // there is one.
    explicit VersionNumberMDataInterpreter(QObject *parent = nullptr);

    // "V<b3>.<b2>.<b1>.<b0>", the bytes from the most significant down, unsigned.
    static QString readVersion(int word);

    // Stores the version of every table element the telegram holds; emits nothing.
    void setVersions(const QVector<int> &telegram, bool software);
    void setHardwareInfoVersions(const QVector<int> &telegram);
    void setSoftwareInfoVerions(const QVector<int> &telegram);

    // The table from telegram element to component.
    const QMap<VersionIndex, Hardware::ElectronicComponent::AvialableComponents> &table() const { return m_table; }

signals:
    void overideVersionInfo();

private:
    void mapVersionIndexToElectricalComponent();

    // Ordered by element, so that of elements 20 and 21 the text of 21 stays.
    QMap<VersionIndex, Hardware::ElectronicComponent::AvialableComponents> m_table;
};

} // namespace MData
