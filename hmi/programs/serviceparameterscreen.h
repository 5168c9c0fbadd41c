#pragma once

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
class IHomeServices;
class ISession;
} // namespace HMI

namespace Parameters {
class MachineParam;
class MachineParameterFile;
} // namespace Parameters

// One row of the service parameter table. The row owns its parameter record and
// deletes it with itself. Each property signals only a real change.
class CMachineParamsListViewData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMachineParamsListViewData)
    Q_PROPERTY(int colID READ colID WRITE setColID NOTIFY colIDChanged)
    Q_PROPERTY(QString colFile READ colFile WRITE setColFile NOTIFY colFileChanged)
    Q_PROPERTY(int colValue READ colValue WRITE setColValue NOTIFY colValueChanged)
    Q_PROPERTY(int colState READ colState WRITE setColState NOTIFY colStateChanged)
    Q_PROPERTY(QString colDescr READ colDescr WRITE setColDescr NOTIFY colDescrChanged)

public:
    explicit CMachineParamsListViewData(QObject *parent = nullptr);
    ~CMachineParamsListViewData() override;

    // The row's record; null for a new row.
    Parameters::MachineParam *getParam() const { return m_param; }
    // Takes the record over; a record held before is deleted.
    void setParam(Parameters::MachineParam *param);

    int colID() const { return m_colID; }
    void setColID(int value);
    QString colFile() const { return m_colFile; }
    void setColFile(const QString &value);
    int colValue() const { return m_colValue; }
    void setColValue(int value);
    int colState() const { return m_colState; }
    void setColState(int value);
    QString colDescr() const { return m_colDescr; }
    void setColDescr(const QString &value);

signals:
    void colIDChanged();
    void colFileChanged();
    void colValueChanged();
    void colStateChanged();
    void colDescrChanged();

private:
    Parameters::MachineParam *m_param = nullptr;
    int m_colID = 0;
    QString m_colFile;
    int m_colValue = 0;
    int m_colState = 0;
    QString m_colDescr;
};

// One line of the service parameter page's status list.
class CLogListViewStatusData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString info READ info WRITE setInfo NOTIFY infoChanged)

public:
    explicit CLogListViewStatusData(QObject *parent = nullptr);

    QString info() const { return m_info; }
    void setInfo(const QString &info);

signals:
    void infoChanged();

private:
    QString m_info;
};

// One entry of the parameter file list: the file name as listed (Par01.par) and its
// display name (Par01).
class ComboBoxItem : public QObject
{
    Q_OBJECT
public:
    ComboBoxItem(const QString &fileName, const QString &displayName, QObject *parent = nullptr);

    QString getFileName() const { return m_fileName; }
    QString getDisplayName() const { return m_displayName; }

private:
    QString m_fileName;
    QString m_displayName;
};

// The backend of the service parameter page: lists the parameter files of the
// parameter folder, loads one into table rows, copies the selected row into the
// edit fields and the edits back into the row, and saves, executes or discards
// the edits, each with an entry in the machine's yearly log.
class CServiceParameterScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CServiceParameterScreen)
    Q_PROPERTY(QString CurrentDirectory READ getCurrentDirectory WRITE setCurrentDirectory)

public:
    enum WhatHasBeenModified { StateModified = 0, ValueModified = 1 };
    enum ChangedParameterState { Saved = 0, Executed = 1, Discarded = 2 };

    CServiceParameterScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                            QObject *parent = nullptr);
    ~CServiceParameterScreen() override;

    // The page's interface, in the order the page knows it.
    Q_INVOKABLE bool warningSaveBevorCloseWindow();
    Q_INVOKABLE QList<QObject *> getServiceParameterListViewData();
    Q_INVOKABLE QList<QObject *> getServiceParameterLogStatusViewData();
    // Compares the machine's parameter folder with its references and writes the
    // differences into the log folder.
    Q_INVOKABLE void createCompareParameterFile_Click();
    Q_INVOKABLE void m_cbParamFile_SelectedIndexChanged(int index);
    Q_INVOKABLE void m_ibReload_Click();
    Q_INVOKABLE void m_iWerkeinstellungen_click();
    Q_INVOKABLE void m_listMachineParams_SelectedIndexChanged(int index);
    Q_INVOKABLE void m_varinDescription_Change();
    Q_INVOKABLE void m_varinID_Change(int newValue);
    Q_INVOKABLE void m_varinState_Change();
    Q_INVOKABLE void m_varinState_Click();
    Q_INVOKABLE void m_varinValue_Change();
    Q_INVOKABLE void setHomeScreenRequested(bool show);
    Q_INVOKABLE void softKey0OnClick();
    Q_INVOKABLE void softKey1OnClick();
    Q_INVOKABLE void softKey2OnClick();
    Q_INVOKABLE void softKey3OnClick();
    Q_INVOKABLE void softKey4OnClick();

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    QString getCurrentDirectory() const { return m_strCurrentDirectory; }
    // Stores the folder and shows it; the files are not listed again here.
    void setCurrentDirectory(QString dir);

    void SetLineEditingControlsEnabledState(bool enabled);
    // Whether the row stands for a line of the file that could not be read.
    static bool isUnreadableLine(const CMachineParamsListViewData *row);
    // Whether the file holds a NUL byte or no line of three fields.
    static bool holdsNoParameterText(const Parameters::MachineParameterFile &file);
    // Lists the parameter files of the current folder; false, with nothing changed,
    // when it holds none.
    bool RefreshDirectory();
    // Loads the file of the parameter folder into the table.
    bool RefreshFile(QString fileName);
    // Deletes every row with its record.
    void clearMachineParamsData();

    // Records one edit of the selected row (before the row changes).
    void setChangedParameterList(const WhatHasBeenModified &what);
    void resetChangedParameter();
    // Writes the loaded file (Saved) and the log entry of the ending. False only
    // when the file of a save could not be written; nothing is logged then.
    bool logChangedParameter(ChangedParameterState state);
    // Saves the loaded file and asks the PLC to read the parameter files again.
    // True when the file was written.
    bool save();
    // The answer to the save question.
    void onAcceptedMessageDialog(int answer);

    // The comparison of two parameter folders as the status list shows it: two
    // header lines, then one line per difference or problem.
    QStringList compareParameter(QString left, QString right, bool withDescription);
    // Appends one status line per text.
    void updateInfoList(QStringList lines);
    // Checks the parameter files of a folder against the parameter cache and lists
    // the differences; false when the folder is missing, a file does not open or the
    // check fails.
    bool CheckParameter(QString folder, QString label, bool logToFile);
    // Appends the status text as a status line, and to the yearly log with logToFile.
    void ShowStatus(bool logToFile);
    // The folder's parameter files, in name order ignoring case.
    QStringList GetAllMachineParameterFilesInDirectory(QString folder);
    // Copies the parameter files of the folder into the parameter folder.
    void RestoreParameters(QString folder);

    bool changesPending() const { return m_bChangesPending; }
    bool homeScreenRequested() const { return m_bHomeScreenRequested; }
    // The name of the file the table shows ("Par01.par"); empty before the first load.
    QString loadedFileName() const { return m_strLoadedFile; }

    static QString m_strStatus;
    static QString m_strLogMessage;
    static QString m_dirname;
    static QStringList m_changedParameter_ID_Old_New;

signals:
    void dataChanged();

private:
    // Whether the logged-on user may change the parameters; a refusal is traced
    // with the function's name.
    bool userMayChangeParameters(const char *function);
    // One comparison view: the reference folder against the parameter folder.
    void showComparison(const QString &reference, const QString &label);
    void clearStatusRows();
    bool validFileIndex(int index) const { return index >= 0 && index < m_fileItems.size(); }
    // The index of the file item of that name; -1 when the list has none.
    int fileIndexOf(const QString &fileName) const;
    CMachineParamsListViewData *rowAt(int index) const;
    void disconnectAnswer();

    bool m_bUpdatingFields = false;
    QQmlPropertyMap m_controlPropertyMap;
    QString m_strCurrentDirectory;
    // The rows of the parameter table and of the log status list.
    Common::QmlRowList m_parameterRows;
    Common::QmlRowList m_statusRows;
    QList<ComboBoxItem *> m_fileItems;
    // The file the rows were read from, and whether it was read to its end: a file
    // that was not is never written back from the (empty) table.
    QString m_strLoadedFile;
    bool m_bLoadedFileRead = false;
    bool m_bChangesPending = false;
    bool m_bHomeScreenRequested = false;
    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    HMI::ISession &m_session;
};
