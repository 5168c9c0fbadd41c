/*
 * Builds a script object from the rows in [begin, end) and freezes it with the engine's own
 * Object.freeze, whose shallow effect suffices for string properties.
 */
#include "hmi/plcdata/frozennames.h"

#include <QJSEngine>

namespace HMI {

QJSValue frozenNames(QJSEngine *engine, const NamedText *begin, const NamedText *end)
{
    QJSValue names = engine->newObject();
    for (const NamedText *row = begin; row != end; ++row)
        names.setProperty(QLatin1String(row->property), QString::fromLatin1(row->text));
    engine->globalObject().property(QStringLiteral("Object")).property(QStringLiteral("freeze")).call({names});
    return names;
}

} // namespace HMI
