#pragma once

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI_Dialogs_IO {

// One entry of the file-open dialog: a folder or a PDF file, by name.
class CFileData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDir READ isDir WRITE setIsDir NOTIFY isDirChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
public:
    CFileData(QString fileName, bool isDir);

    bool isDir() const { return m_isDir; }
    void setIsDir(bool isDir);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

signals:
    void isDirChanged();
    void fileNameChanged();

private:
    bool m_isDir = false;
    QString m_fileName;
};

// The backend of the file-open dialog "Forms/Dialogs/File/OpenFile.qml": the operator
// picks a PDF manual below the allowed top-level folder, which going up never leaves.
class CFileOpen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CFileOpen)
    Q_PROPERTY(bool validFile READ isValidFile WRITE setValidFileSelected NOTIFY validFileSelectionChanged)
public:
    CFileOpen(QObject *parent = nullptr);
    ~CFileOpen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    Q_INVOKABLE void refreshFileList();
    Q_INVOKABLE QList<QObject *> getFilesList() const;
    Q_INVOKABLE void m_listFiles_SelectedIndexChanged(QVariant e);
    Q_INVOKABLE void m_ibNavigate_Click();
    Q_INVOKABLE void m_ibUp_Click();
    Q_INVOKABLE QString getAllowedTopLevelPath() const { return m_allowedTopLevelPath; }
    // Sets the top folder; the next refreshFileList() lists it.
    Q_INVOKABLE void setAllowedTopLevelPath(QString value);
    // The path with each byte of its UTF-8 form as one character (the form in which the
    // panel's Latin-1 file-name codec finds the file); null for a null path.
    Q_INVOKABLE QString getConvertedPath(QString path) const;

    void setCurrentDirectory(QString directory);
    QString getCurrentDirectory() const { return m_currentDirectory; }
    QString getFilePath() const;
    void setFilePath(const QString &path);
    bool getAllowNavigation() const;
    void setAllowNavigation(bool allow);
    bool getAllowUp() const;
    void setAllowUp(bool allow);
    bool isValidFile() const { return m_validFile; }
    // Sets the flag and always notifies.
    void setValidFileSelected(bool valid);

signals:
    void validFileSelectionChanged();

private:
    void navigate(const QString &path);
    bool isAllowedTopLevel(const QString &path) const;

    QString m_currentDirectory;
    QString m_allowedTopLevelPath;
    QQmlPropertyMap m_controlPropertyMap;
    QStringList m_nameFilters;
    // The rows the file list shows.
    Common::QmlRowList m_entries;
    bool m_validFile = false;
};

} // namespace HMI_Dialogs_IO
