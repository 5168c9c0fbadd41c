#include "parameteraccess.h"

#include "constants.h"

namespace Parameters {

QString ParameterAccess::m_strParameterFilesRootPath = Config::Constants::builtInParameterConfigDir();
QMap<quint8, MachineParameterFile *> ParameterAccess::m_dictCache;
QString MachineParamDescription::m_strCONFIG_PATH;
QString MachineParameterParser::m_strLastDir;
QString MachineParameterParser::m_strLogMessage;

void ParameterAccess::setParameterFilesRootPath(const QString &path)
{
    m_strParameterFilesRootPath = path;
}

QString ParameterAccess::getParameterFilesRootPath()
{
    return m_strParameterFilesRootPath;
}

void ParameterAccess::initialize()
{
}

void ParameterAccess::finalize()
{
}

} // namespace Parameters
