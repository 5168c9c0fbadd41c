#pragma once

#include <QObject>
#include <QString>

namespace ParameterUtil {

// One finding of a comparison of two parameter sets: which parameter, its values
// in the left (the machine's) and right (the reference) set, and a description.
class CParameterCompareResultData : public QObject
{
    Q_OBJECT

public:
    explicit CParameterCompareResultData(QObject *parent = nullptr);
    ~CParameterCompareResultData() override = default;

    void setParamFileName(const QString &name) { m_strParamFileName = name; }
    QString getParamFileName() const { return m_strParamFileName; }
    void setParamId(qint32 id) { m_iParamId = id; }
    qint32 getParamId() const { return m_iParamId; }
    void setParamName(const QString &name) { m_strParamName = name; }
    QString getParamName() const { return m_strParamName; }
    void setLeftValue(qint32 value) { m_iLeftValue = value; }
    qint32 getLeftValue() const { return m_iLeftValue; }
    void setRightValue(qint32 value) { m_iRightValue = value; }
    qint32 getRightValue() const { return m_iRightValue; }
    void setDescription(const QString &description) { m_strDescription = description; }
    QString getDescription() const { return m_strDescription; }

private:
    QString m_strParamFileName;
    qint32 m_iParamId = -1;
    QString m_strParamName;
    qint32 m_iLeftValue = -1;
    qint32 m_iRightValue = -1;
    QString m_strDescription;
};

} // namespace ParameterUtil
