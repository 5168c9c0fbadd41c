#include "plcvariableeditor.h"

CPlcVariableEditor::CPlcVariableEditor(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CPlcVariableEditor::~CPlcVariableEditor() = default;

void CPlcVariableEditor::setProjectDirPath(const QString &path)
{
    m_projectDirPath = path;
}

QString CPlcVariableEditor::projectDirPath() const
{
    return m_projectDirPath;
}
