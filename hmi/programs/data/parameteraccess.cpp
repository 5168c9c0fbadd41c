#include "parameteraccess.h"

namespace Parameters {

// m_strParameterFilesRootPath is defined beside the folder constants, whose value
// it copies, so that it is initialised after them.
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
