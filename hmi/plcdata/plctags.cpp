/*
 * Turns the tag rows of the variable table into name entries, offers them to QML as the singleton
 * PlcTag, and puts the root in front of a path.
 */
#include "hmi/plcdata/plctags.h"

#include "hmi/plcdata/frozennames.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QtQml>

#include <iterator>

namespace HMI::PlcTag {

namespace {

#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE)
#define VWV_PLC_TAG(ID, NAME) NamedText {#ID, ID},
constexpr NamedText kEntries[] = {
#include "hmi/plcdata/vwvariables_table.h"
};
#undef VWV_PLC_TAG
#undef VWV_ACCESSOR

QJSValue makeSingleton(QQmlEngine *, QJSEngine *engine)
{
    return frozenNames(engine, std::begin(kEntries), std::end(kEntries));
}

} // namespace

QString below(const QString &path)
{
    return QLatin1String(Root) + QLatin1Char('.') + path;
}

void registerQmlSingleton()
{
    // A local static is initialised once, so a repeated call registers no second type.
    static const bool registered = [] {
        qmlRegisterSingletonType("PlcTags", 1, 0, "PlcTag", makeSingleton);
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace HMI::PlcTag
