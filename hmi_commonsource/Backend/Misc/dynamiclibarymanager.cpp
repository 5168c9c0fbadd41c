/*
 * Wraps one QLibrary: load() creates and loads it, and the other methods report on that object.
 */
#include "hmi_commonsource/Backend/Misc/dynamiclibarymanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace DynamicLibaries {

DynamicLib::DynamicLib(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{ }

DynamicLib::~DynamicLib() = default;

bool DynamicLib::load()
{
    // A missing file returns before m_library is touched, so on a first call it stays null and
    // getName() stays empty.
    if (!QFileInfo::exists(m_path)) {
        qCCritical(lcUpdater).noquote() << "lib file not found: " + QFileInfo(m_path).fileName();
        return false;
    }
    // The object is stored before loading because the failure message below needs its error text
    // and name.
    m_library = std::make_unique<QLibrary>(m_path);
    if (m_library->load()) {
        qCDebug(lcUpdater).noquote() << getName() << "library loaded";
        return true;
    }
    qCCritical(lcUpdater).noquote() << m_library->errorString() + QStringLiteral(" while loading ") + getName();
    return false;
}

bool DynamicLib::isLoaded() const
{
    return m_library && m_library->isLoaded();
}

QString DynamicLib::getName() const
{
    if (!m_library)
        return QString();
    return m_library->fileName().split(QLatin1Char('/')).last();
}

} // namespace DynamicLibaries
