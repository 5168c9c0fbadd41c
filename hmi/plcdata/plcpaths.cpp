#include "hmi/plcdata/plcpaths.h"

#include "hmi/plcdata/frozennames.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QtQml>

#include <iterator>

namespace HMI::PlcPath {

namespace {

#define PLC_PATH(ID, PATH) NamedText {#ID, ID},
#define PLC_GROUP(ID, PATH) NamedText {#ID, ID},
constexpr NamedText kEntries[] = {
#include "hmi/plcdata/plcpaths_table.h"
};
#undef PLC_GROUP
#undef PLC_PATH

QJSValue makeSingleton(QQmlEngine *, QJSEngine *engine)
{
    return frozenNames(engine, std::begin(kEntries), std::end(kEntries));
}

} // namespace

void registerQmlSingleton()
{
    // Once per process: a second registration would add a second type of the name.
    static const int type = qmlRegisterSingletonType("PlcPaths", 1, 0, "PlcPath", makeSingleton);
    Q_UNUSED(type)
}

} // namespace HMI::PlcPath
