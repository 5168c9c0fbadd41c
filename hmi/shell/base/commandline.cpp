/*
 * Collects key=value start arguments in a hash and looks up the PLC address there.
 */
#include "hmi/shell/base/commandline.h"

namespace HMI {

QHash<QString, QString> keyValueArguments(const QStringList &arguments)
{
    QHash<QString, QString> values;
    for (int i = 1; i < arguments.size(); ++i) {
        // "A=B=C" splits into three parts and is dropped, so a value cannot contain an equals
        // sign.
        const QStringList parts = arguments.at(i).split(QLatin1Char('='));
        if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
            values.insert(parts.at(0), parts.at(1));
    }
    return values;
}

QString plcAddressFromArguments(const QStringList &arguments)
{
    return keyValueArguments(arguments).value(QStringLiteral("PLC"), QStringLiteral("127.0.0.1"));
}

} // namespace HMI
