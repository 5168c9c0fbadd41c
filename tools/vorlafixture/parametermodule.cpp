/*
 * Turns a sparse map of parameter values into a module file without gaps, replacing the module's
 * earlier file.
 */
#include "tools/vorlafixture/parametermodule.h"

#include "hmi/shell/base/constants.h"

#include <QDir>
#include <QFile>

namespace VorlaFixture {

bool writeParameterModule(quint8 module, const QMap<int, qint32> &values)
{
    const QString folder = Config::Constants::strPARAM_CONFIG_DIR;
    if (!QDir().mkpath(folder))
        return false;
    QByteArray text;
    // QMap sorts its keys, so the last is the highest: {2: 7} gives "0;0;0", "1;0;0" and "2;7;0",
    // an empty map an empty file.
    const int last = values.isEmpty() ? -1 : values.lastKey();
    for (int position = 0; position <= last; ++position)
        text += QStringLiteral("%1;%2;0\n").arg(position).arg(values.value(position, 0)).toUtf8();
    QFile file(QDir(folder).filePath(QStringLiteral("Par%1.par").arg(module, 2, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

} // namespace VorlaFixture
