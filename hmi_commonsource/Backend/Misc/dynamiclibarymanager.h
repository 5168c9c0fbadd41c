#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLibrary;

namespace DynamicLibaries {

// One shared library of a machine class's libs folder. The library object is made
// by the first load() and kept after a failed load, so that look-ups still have an
// object to resolve through (they then find nothing and give their defaults).
class DynamicLib : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DynamicLib)

public:
    DynamicLib(const QString &path, QObject *parent = nullptr);
    // Deletes the library object; the library itself is not unloaded.
    ~DynamicLib() override;

    bool load();
    bool isLoaded() const;
    // The file name of the library object's path; empty before the first load().
    QString getName() const;

    // The library object, null before the first load().
    QLibrary *library() const { return m_library.get(); }
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLibrary> m_library;
};

} // namespace DynamicLibaries
