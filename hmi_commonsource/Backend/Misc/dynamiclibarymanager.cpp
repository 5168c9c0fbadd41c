#include "hmi_commonsource/Backend/Misc/dynamiclibarymanager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace DynamicLibaries {

DynamicLib::DynamicLib(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{ }

DynamicLib::~DynamicLib()
{
    delete m_library;
}

bool DynamicLib::load()
{
    if (!QFileInfo::exists(m_path)) {
        qCritical().noquote() << "lib file not found: " + QFileInfo(m_path).fileName();
        return false;
    }
    delete m_library;
    m_library = new QLibrary(m_path);
    if (m_library->load()) {
        qDebug().noquote() << getName() << "library loaded";
        return true;
    }
    qCritical().noquote() << m_library->errorString() + QStringLiteral(" while loading ")
            + getName();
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
