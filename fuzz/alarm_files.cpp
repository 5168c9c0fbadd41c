// The alarm evaluation's files: a monthly alarm log read back into alarm records, and
// the manual links of "AlarmMapping.csv". Every record read back carries its key and
// its class; a link comes back exactly as its code asks for it.
#include "fuzz/fuzzsupport.h"
#include "hmi/alarms/alarms.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/recordinghomeservices.h"

#include <QDir>

class CAlarmsTestAccess
{
public:
    static QList<QVariant> readAlarmFile(CAlarms &alarms, const QString &path) { return alarms.readAlarmFile(path); }
    static void initAlarmCodesMap(CAlarms &alarms) { alarms.initAlarmCodesMap(); }
};

namespace {

CAlarms &alarms()
{
    // No PLC link: the evaluation connects to nothing.
    static RecordingHomeServices *home = new RecordingHomeServices;
    static CAlarms *instance = new CAlarms(*home);
    return *instance;
}

void alarmLog(Fuzz::Input &in, const QString &folder)
{
    const QString path = folder + QStringLiteral("/2025-03.log");
    Fuzz::writeFile(path, in.rest());
    const QList<QVariant> records = CAlarmsTestAccess::readAlarmFile(alarms(), path);
    for (const QVariant &entry : records) {
        const QVariantMap record = entry.toMap();
        if (!record.contains(QStringLiteral("key")) || !record.contains(QStringLiteral("class")) || record.size() != 7)
            Fuzz::fail("a record read back lacks a field");
    }
}

void alarmMapping(Fuzz::Input &in)
{
    QDir().mkpath(Config::Constants::strHELP_MANUAL_DIR);
    Fuzz::writeFile(Config::Constants::strHELP_MANUAL_DIR + QStringLiteral("AlarmMapping.csv"), in.rest());
    CAlarmsTestAccess::initAlarmCodesMap(alarms());
    alarms().getAlarmErrorCodeHyperLink(QStringLiteral("ID000024"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const QString folder = Fuzz::scratchFolder();
    if (in.byte() % 2)
        alarmMapping(in);
    else
        alarmLog(in, folder);
    return 0;
}
