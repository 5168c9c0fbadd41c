#pragma once

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
}

// One row of the directory dialog: one directory, shown from a named component of its
// path on.
class CListOpenDirectoryViewData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString directoryName READ directoryName WRITE setDirectoryName NOTIFY directoryNameChanged)
public:
    CListOpenDirectoryViewData(const QString &fullPath, const QString &hiddenPart, bool hideFlag,
                               QObject *parent = nullptr);

    // The displayed form of the full path.
    QString directoryName() const;
    // Sets the full path (without notifying).
    void setDirectoryName(const QString &fullPath);
    QString getFullPath() const { return m_fullPath; }

    // The part of path from the first component equal to hiddenPart on, without a
    // final "/"; with hideFlag that component is dropped too (the result then begins
    // with "/", or is empty). Empty when no component equals hiddenPart.
    static QString hidePartOfDirectory(const QString &hiddenPart, const QString &path, bool hideFlag);

signals:
    void directoryNameChanged();

private:
    QString m_fullPath;
    QString m_hiddenPart;
    bool m_hideFlag = false;
};

// The backend of the directory dialog "Forms/Dialogs/File/OpenDirectory.qml": the
// operator picks a directory below a start directory. A screen calls Intialize, has
// the application show the dialog, and reads getSelectedDirectory() on accepted().
class COpenDirectoryScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(COpenDirectoryScreen)
public:
    COpenDirectoryScreen(HMI::IMainWindow &window, QObject *parent = nullptr);
    ~COpenDirectoryScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // Prepares the dialog at path (a final "/" removed): going up stops at a directory
    // named rootName, rows are shown from the component hiddenPart on, and hideFlag
    // hides that component too. A path that does not exist changes nothing.
    void Intialize(QString path, const QString &rootName, const QString &hiddenPart, bool hideFlag);
    // The chosen directory: the selected row's, else the listed directory; empty
    // without rows.
    QString getSelectedDirectory() const;
    QString currentDirectory() const { return m_currentDirectory; }
    QString getCurrentDirectoryName() const { return m_currentDirectory; }

    Q_INVOKABLE QList<QObject *> getProgramDirectoriesList() const;
    Q_INVOKABLE void navigate(QString strDirectory);
    Q_INVOKABLE void navigateUp();
    Q_INVOKABLE void m_listDirectories_SelectedIndexChanged(int index);
    Q_INVOKABLE void m_listDirectories_DoubleClick(int index);
    Q_INVOKABLE void m_ibNavigate_Click();
    Q_INVOKABLE void m_ibUp_Click();
    Q_INVOKABLE void m_ibOk_Click();
    Q_INVOKABLE void close();

    // The name of the file system's root directory above path (empty on the panel,
    // and on any failure).
    static QString GetDirectoryRoot(QString path);

signals:
    void accepted();
    void rejected();

private:
    void openRow(int index);
    QString displayed(const QString &path) const;

    // The rows the directory list shows.
    Common::QmlRowList m_rows;
    QQmlPropertyMap m_controlPropertyMap;
    QString m_currentDirectory;
    QString m_rootName;
    QString m_hiddenPart;
    QString m_basePath;
    bool m_hideFlag = false;
    HMI::IMainWindow &m_window;
};
