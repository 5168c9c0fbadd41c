// The multi-data telegrams of the PLC: any array of up to 40 elements, read through
// the PLC data map as the home page's call reads it, at a technician's level or
// without one, with the one-motor or two-motor corner rounding and a diagnosis help
// file of the fuzzer's lines. The evaluation never reads past the array, a short
// array is skipped without a signal, and the diagnosis list keeps the help file's
// records. The current, voltage and version decoders, which callers may hand any
// vector, take the array of any length on their own as well.
#include "fuzz/fuzzsupport.h"
#include "hmi/MData/multidata.h"
#include "hmi/MData/versionnumbermdatainterpreter.h"
#include "hmi/MData/voltcurrmdatareader.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/recordingroles.h"

#include <QCoreApplication>
#include <QQmlPropertyMap>

#include <iterator>

namespace {

RecordingRoles &host()
{
    static RecordingRoles *instance = new RecordingRoles;
    return *instance;
}

const QString kArray = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.arMultiData");

// The machine type of module 0: none, T21, T23 or T25.
void setMachineType(int choice)
{
    static int current = -1;
    if (current == choice)
        return;
    current = choice;
    static const char *const types[] = {"0", "450311", "600611", "601211"};
    QDir().mkpath(Config::Constants::strPARAM_CONFIG_DIR);
    Fuzz::writeFile(Config::Constants::strPARAM_CONFIG_DIR + QStringLiteral("Par00.par"),
                    QByteArray("0;") + types[choice & 3] + ";0\n");
    Parameters::ParameterAccess::finalize();
}

void setTwoMotor(bool on)
{
    static int current = -1;
    if (current == int(on))
        return;
    current = int(on);
    QDir().mkpath(Config::Constants::strPARAM_CONFIG_DIR);
    Fuzz::writeFile(Config::Constants::strPARAM_CONFIG_DIR + QStringLiteral("Par01.par"),
                    on ? QByteArray("0;16384;0\n") : QByteArray("0;0;0\n"));
    Parameters::ParameterAccess::finalize();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::quietStart();
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app)
    Config::Configuration::restoreBuiltInConstants();
    const QString logs = Fuzz::scratchFolder() + QStringLiteral("/Log/");
    QDir().mkpath(logs);
    HMI::CLogMessage::setLogFolder([logs] { return logs; });
    Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    AppService::createDataMaps();
    HMI::setCurrent(host().roles());
    // The home screen's finalisation does this in the program.
    std::atexit([] {
        MData::MultiData::ClearMultiData();
        Parameters::ParameterAccess::finalize();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static MData::MultiData *evaluator = new MData::MultiData;
    Fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    host().session.userLevel = (flags & 1) ? 1000 : 0;
    setTwoMotor(flags & 2);
    setMachineType((flags >> 2) & 3);

    // The help file: lines of the fuzzer's bytes up to a zero byte.
    QByteArray help;
    for (uint8_t b = in.byte(); b != 0 && !in.empty(); b = in.byte())
        help += char(b);
    QDir().mkpath(Config::Constants::strHELP_DIR);
    Fuzz::writeFile(Config::Constants::strHELP_DIR + QStringLiteral("Help_ER2M_DG.txt"), help);
    MData::MultiData::ReadER2MHelp();
    const int records = MData::MultiData::m_listER2M_Log.size();

    // The telegram: the kind from a short list or free, then four bytes per element.
    static const int kinds[] = {1, 32, 8, 16, 512, 2, 4, 128, 256, 16384, 32768, 64, 1024, 2048, 4096};
    const uint8_t kindByte = in.byte();
    QVector<int> telegram;
    while (telegram.size() < 40 && in.size() >= 4) {
        const QByteArray b = in.take(4);
        telegram << int(quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16
                        | quint32(quint8(b[3])) << 24);
    }
    if (!telegram.isEmpty() && kindByte < 2 * std::size(kinds))
        telegram[0] = kinds[kindByte % std::size(kinds)];

    // Fresh maps for a shorter array: a cleared key of a property map stays, with
    // an invalid value.
    static int stored = 0;
    if (telegram.size() < stored) {
        AppService::releaseDataMaps();
        AppService::createDataMaps();
    }
    stored = telegram.size();
    PlcDataMap *plc = AppService::getPlcData();
    for (int i = 0; i < telegram.size(); ++i)
        plc->insert(kArray + QStringLiteral("[%1]").arg(i), telegram.at(i));

    int announced = 0;
    const QMetaObject::Connection c =
        QObject::connect(evaluator, &MData::MultiData::EventNewData, [&announced](bool) { ++announced; });
    evaluator->m_sisMultiData_Change(1);
    QObject::disconnect(c);

    if (telegram.size() < MData::MultiData::getCiLaengeMultiData()) {
        if (announced != 0)
            Fuzz::fail("a short telegram was announced");
    } else if (announced != 1 || MData::MultiData::ariMultiData != telegram) {
        Fuzz::fail("a full telegram was not evaluated once");
    }
    if (MData::MultiData::m_listER2M_Log.size() != records)
        Fuzz::fail("the diagnosis list changed its length");

    const MData::VoltCurrMDataReader reader;
    QStringList texts;
    if (reader.axisCurrentsToHash(telegram, 0.1).size() > 16)
        Fuzz::fail("more currents than axes");
    reader.getIMaxAxisCurrents(telegram, 0.1);
    const auto voltages = reader.axisVoltagesToHash(telegram, texts, 0.1);
    if (telegram.size() > 18 && texts.size() != 6)
        Fuzz::fail("not one voltage text per controller");
    if (voltages.size() > 18)
        Fuzz::fail("more voltages than pins");
    MData::MultiData::assignAxisControllerVoltageStringToMembers(texts);
    MData::VersionNumberMDataInterpreter().setVersions(telegram, flags & 16);
    return 0;
}
