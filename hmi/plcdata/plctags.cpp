#include "hmi/plcdata/plctags.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QtQml>

namespace HMI::PlcTag {

namespace {

struct Entry
{
    const char *id;
    const char *name;
};

#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE)
#define VWV_PLC_TAG(ID, NAME) Entry {#ID, ID},
constexpr Entry kEntries[] = {
#include "hmi/plcdata/vwvariables_table.h"
};
#undef VWV_PLC_TAG
#undef VWV_ACCESSOR

// A frozen object with one string property per name: pages read the names, never change them.
QJSValue makeSingleton(QQmlEngine *, QJSEngine *engine)
{
    QJSValue names = engine->newObject();
    for (const Entry &entry : kEntries)
        names.setProperty(QLatin1String(entry.id), QString::fromLatin1(entry.name));
    engine->globalObject().property(QStringLiteral("Object")).property(QStringLiteral("freeze")).call({names});
    return names;
}

} // namespace

QString below(const QString &path)
{
    return QLatin1String(Root) + QLatin1Char('.') + path;
}

void registerQmlSingleton()
{
    static const bool registered = [] {
        qmlRegisterSingletonType("PlcTags", 1, 0, "PlcTag", makeSingleton);
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace HMI::PlcTag
