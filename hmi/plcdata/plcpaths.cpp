#include "hmi/plcdata/plcpaths.h"

#include "hmi/plcdata/frozennames.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QtQml>

#include <iterator>

void HMI::PlcPath::registerQmlSingleton()
{
    // A structure's row is a name as a variable's is.
#define PLC_PATH(ID, PATH) NamedText {#ID, ID},
#define PLC_GROUP PLC_PATH
    static constexpr NamedText kPaths[] = {
#include "hmi/plcdata/plcpaths_table.h"
    };
#undef PLC_GROUP
#undef PLC_PATH
    // Once per process: a second registration would add a second type of the name.
    static const int type = qmlRegisterSingletonType("PlcPaths", 1, 0, "PlcPath", [](QQmlEngine *, QJSEngine *engine) {
        return frozenNames(engine, std::begin(kPaths), std::end(kPaths));
    });
    Q_UNUSED(type)
}
