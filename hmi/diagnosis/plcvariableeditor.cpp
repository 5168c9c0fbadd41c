#include "plcvariableeditor.h"

CPlcVariableEditor::CPlcVariableEditor(QObject *parent)
    : QObject(parent)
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
