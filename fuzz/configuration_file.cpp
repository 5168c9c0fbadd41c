// The configuration files of both programs ("Configuration.ini", key=value lines):
// the machine HMI's reader (the table parser with its key/value record) and the
// updater's. A map written back reads as the same map.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QMap>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/Configuration.ini");
    const QString copy = Fuzz::scratchFolder() + QStringLiteral("/Configuration-copy.ini");
    Fuzz::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), int(size)));

    // The HMI reads the records into a map, one value per key, the last line winning.
    const QList<Config::ConfigurationValue *> records = Common::GenericParser<Config::ConfigurationValue>::Read(path);
    QMap<QString, QString> hmi;
    for (Config::ConfigurationValue *r : records)
        hmi.insert(r->getKey(), r->getValue());
    qDeleteAll(records);

    // The updater's reader and writer.
    Config::Configuration::Read(path);
    const QMap<QString, QString> first = Config::Configuration::getValues();
    for (auto it = hmi.cbegin(); it != hmi.cend(); ++it) {
        if (first.value(it.key()) != it.value())
            Fuzz::fail("the two programs read the configuration differently");
    }
    if (!Config::Configuration::Write(copy))
        Fuzz::fail("configuration not written");
    // The writer leaves out an entry that would break the line format (a key with "=",
    // a line break or carriage return inside a key or value; a lone carriage return
    // stays inside its line when read); every other entry reads back the same.
    QMap<QString, QString> expected;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const auto breaks = [](const QString &text) {
            return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
        };
        if (!it.key().contains(QLatin1Char('=')) && !breaks(it.key()) && !breaks(it.value()))
            expected.insert(it.key(), it.value());
    }
    // A reader without the glue-list key gives it its default.
    if (!expected.contains(QStringLiteral("LastKleberlisteID")))
        expected.insert(QStringLiteral("LastKleberlisteID"), QStringLiteral("0"));
    Config::Configuration::Read(copy);
    if (Config::Configuration::getValues() != expected)
        Fuzz::fail("a written configuration does not read back the same");
    return 0;
}
