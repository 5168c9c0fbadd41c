/*
 * Keeps the installed access functions in function-local statics, which are constructed on first
 * use and so are ready even during static initialization.
 */
#include "hmi/shell/base/backendvalues.h"

namespace HMI {

namespace {

BackendValues::Getter &getter()
{
    static BackendValues::Getter instance;
    return instance;
}

BackendValues::Setter &setter()
{
    static BackendValues::Setter instance;
    return instance;
}

} // namespace

void BackendValues::install(Getter get, Setter set)
{
    getter() = std::move(get);
    setter() = std::move(set);
}

QVariant BackendValues::get(const QString &name)
{
    // Calling an empty std::function would throw, hence the test.
    return getter() ? getter()(name) : QVariant();
}

void BackendValues::set(const QString &name, const QVariant &value)
{
    if (setter())
        setter()(name, value);
}

} // namespace HMI
