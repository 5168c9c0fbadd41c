#pragma once

#include <QMetaObject>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace HMI {
class ISession;
}

// The editor of PLC variable sets with live values: lists of PLC variables with a
// display name and an optional bit mask, kept as ".plcVarSet" files in the project
// folder's "plcmonitoring/".
class CPlcVariableEditor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CPlcVariableEditor)
public:
    CPlcVariableEditor(HMI::ISession &session, QObject *parent = nullptr);
    ~CPlcVariableEditor() override;

    // Sets the folder to the path followed by "plcmonitoring/" and creates it.
    void setProjectDirPath(const QString &path);
    QString projectDirPath() const;

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void terminate();
    Q_INVOKABLE QStringList getFileList() const { return m_fileList; }
    Q_INVOKABLE QVariantList getCurrentFileData() const { return m_currentFileData; }
    Q_INVOKABLE QVariantList getAllPlcVariableList() const { return m_allPlcVariableList; }
    Q_INVOKABLE QString getFileDirectory() const { return m_fileDirectory; }
    Q_INVOKABLE int getSelectedFileIndex() const;
    Q_INVOKABLE int getRequestedFileIndex() const;
    Q_INVOKABLE int getSelectedPlcVariableIndex() const { return m_selectedPlcVariableIndex; }
    Q_INVOKABLE void onSelectedFileChanged(const QString &newFile);
    Q_INVOKABLE void onSelectedPlcVariableChanged(int index);
    Q_INVOKABLE void saveData(const QString &fileName);
    Q_INVOKABLE void onNameChanged(const QString &newName);
    Q_INVOKABLE void onMaskChanged(const QString &newMask);
    // Both write a PLC variable: from the user level Technician (400) only; below it
    // one trace warning and nothing changes.
    Q_INVOKABLE void onStateChanged(int newState, int rowIndex);
    Q_INVOKABLE void onPlcValueChanged(int newValue);
    Q_INVOKABLE void addPlcVariable(int index);
    Q_INVOKABLE void removePlcVariable(int index);
    Q_INVOKABLE void moveUpPlcVariable(int currentIndex);
    Q_INVOKABLE void moveDownPlcVariable(int currentIndex);

    // -1 when the mask is empty or does not read as a base-16 int, else whether a
    // masked bit is set in the value.
    static int getStateValue(const QString &mask, int value);

    bool hasUnsavedChanges() const { return m_unsavedChanges; }

signals:
    void fileListChanged();
    void plcDataChanged();
    void allPlcDataChanged();
    void displaySaveDialog(QString fileName);

public slots:
    void onValueChanged(const QString &key, const QVariant &value);

private:
    bool writeAllowed(const char *function) const;
    QVariantList readFile(const QString &fileName) const;
    void selectRow(int index);
    void clearInputFields();
    bool validRow(int index) const { return index >= 0 && index < m_currentFileData.size(); }

    QVariantList m_allPlcVariableList;
    QVariantList m_currentFileData;
    QStringList m_fileList;
    QString m_currentFileName;
    QString m_fileDirectory;
    int m_selectedPlcVariableIndex = -1;
    bool m_unsavedChanges = false;
    QString m_requestedFileName;

    QString m_projectDirPath;
    QMetaObject::Connection m_valueConnection;
    HMI::ISession &m_session;
};
