/*
 * Splits the words of a version telegram into dotted texts and stores them on the machine's
 * components. The constructor connects the signal and fills the table that pairs telegram
 * positions with components. The two public setters for hardware and software share one storing
 * loop, then emit the signal so that a connected model can react.
 */
#include "hmi/MData/versionnumbermdatainterpreter.h"

#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/shell/base/screenroles.h"

namespace MData {

VersionNumberMDataInterpreter::VersionNumberMDataInterpreter(QObject *parent)
    : QObject(parent)
{
    // Without home services or a model the signal stays unconnected; versions are stored all the
    // same.
    if (HMI::IHomeServices *home = HMI::current().home)
        if (VersionInfoModel *model = home->versionInfoModel(false))
            connect(this, &VersionNumberMDataInterpreter::overideVersionInfo, model,
                    &VersionInfoModel::onOverideVersionInfo);
    mapVersionIndexToElectricalComponent();
}

void VersionNumberMDataInterpreter::mapVersionIndexToElectricalComponent()
{
    using C = Hardware::ElectronicComponent;
    // Positions without an entry (0, 9, 10, 13, 19 and 29) are ignored.
    m_table = {
        {AchsRegler_1, C::AchsRegler_1},
        {AchsRegler_2, C::AchsRegler_2},
        {AchsRegler_3, C::AchsRegler_3},
        {AchsRegler_4, C::AchsRegler_4},
        {AchsRegler_5, C::AchsRegler_5},
        {AchsRegler_6, C::AchsRegler_6},
        {IOModul_1, C::IOModul_1},
        {IOModul_2, C::IOModul_2},
        {Analog_Ausgang1, C::Analog_Ausgang1},
        {VentilInsel_1, C::VentilInsel_1},
        {SMCC_Stepp_LW, C::SMCC_Stepp_LW},
        {SMCC_Stepp_GB, C::SMCC_Stepp_GB},
        {FU_KettenFoerderer, C::FU_KettenFoerderer},
        {FU_Fuegen, C::FU_Fuegen},
        {FU_Anpress, C::FU_Anpress},
        {FU_Sammel_1, C::FU_Sammel},
        {FU_Sammel_2, C::FU_Sammel},
        {FU_EckenRunden, C::FU_EckenRunden},
        {FU_Nutfraesen, C::FU_Nutfraesen},
        {Servo_EckenrundenOben, C::Servo_EckenrundenOben},
        {Servo_EckenrundenUnten, C::Servo_EckenrundenUnten},
        {IO_ThermoElement_Modul_1, C::IO_ThermoElement_Modul_1},
        {IO_PWM_Zusatzmodul, C::IO_PWM_Zusatzmodul},
        {Analog_Ausgang2, C::Analog_Ausgang2},
        {AnalogModule, C::AnalogModule},
    };
}

QString VersionNumberMDataInterpreter::readVersion(int word)
{
    const quint32 w = quint32(word);
    return QStringLiteral("V%1.%2.%3.%4")
        .arg((w >> 24) & 0xFF)
        .arg((w >> 16) & 0xFF)
        .arg((w >> 8) & 0xFF)
        .arg(w & 0xFF);
}

void VersionNumberMDataInterpreter::setVersions(const QVector<int> &telegram, bool software)
{
    Hardware::ElectronicComponentContainer *container = Hardware::ElectronicComponentContainer::Get(false);
    if (!container)
        return;
    const auto type =
        software ? Hardware::ElectronicComponent::SoftwareVersion : Hardware::ElectronicComponent::HardwareVersion;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        // A short telegram is no error: with 9 elements, positions 1 to 8 are stored and the other
        // components are not touched.
        if (int(it.key()) >= telegram.size())
            continue;
        container->setVersionInfo(it.value(), readVersion(telegram.at(it.key())), type);
    }
}

void VersionNumberMDataInterpreter::setHardwareInfoVersions(const QVector<int> &telegram)
{
    setVersions(telegram, false);
    // Emitted after storing, so that receivers find the new texts; it is also emitted when nothing
    // could be stored.
    emit overideVersionInfo();
}

void VersionNumberMDataInterpreter::setSoftwareInfoVerions(const QVector<int> &telegram)
{
    setVersions(telegram, true);
    emit overideVersionInfo();
}

} // namespace MData
