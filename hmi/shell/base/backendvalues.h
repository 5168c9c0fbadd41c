#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace HMI {

// How the shell's services read and write the HMI's named values ("backendData"),
// which the PLC data service above them holds. The service installs its access
// when it creates its maps; until then reads give an invalid value and writes are
// dropped, as with the service's maps absent.
class BackendValues
{
public:
    BackendValues() = delete;

    using Getter = std::function<QVariant(const QString &name)>;
    using Setter = std::function<void(const QString &name, const QVariant &value)>;

    static void install(Getter getter, Setter setter);

    static QVariant get(const QString &name);
    static void set(const QString &name, const QVariant &value);
};

} // namespace HMI
