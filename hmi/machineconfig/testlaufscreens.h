#pragma once

#include <QColor>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
class IHomeServices;
} // namespace HMI

namespace Program {
class Testlauf;
}

// One file of the test-run folder in the open dialog's list.
class CListTestLaufViewHelpData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
public:
    explicit CListTestLaufViewHelpData(QObject *parent = nullptr);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

signals:
    void fileNameChanged();

private:
    QString m_fileName;
};

// The dialog that opens a stored test run: the ".log" files of the test-run folder,
// of which the operator opens or deletes one. Its control data:
// "m_listProgFiles.SelectedIndex" (the chosen row, -1 for none) and
// "m_labelCurrFile.Text" (the chosen file name, without folder).
class COpenTestlaufScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(COpenTestlaufScreen)
    Q_PROPERTY(QString ProgramPath READ getProgramPath WRITE setProgramPath)
public:
    COpenTestlaufScreen(HMI::IMainWindow &window, QObject *parent = nullptr);
    ~COpenTestlaufScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }

    // Rebuilds the list from the test-run folder.
    Q_INVOKABLE void onActivated();
    // The rows, in listing order; the dialog keeps owning them.
    Q_INVOKABLE QList<QObject *> getProgramFilesList() const;
    // Deletes the file of the chosen row. The machine's own logs in the same
    // folder are refused, and a file that cannot be removed keeps its row; both
    // open the error dialog.
    Q_INVOKABLE void m_ibDelete_Click();
    Q_INVOKABLE void m_ibOk_Click();
    Q_INVOKABLE void closeScreen();

    // The chosen file name ("m_labelCurrFile.Text"), without folder.
    QString getProgramPath() const;
    void setProgramPath(const QString &name);
    // Whether the name is the file name of a row of the list.
    bool isListedFileName(const QString &name) const;

signals:
    void accepted();
    void rejected();

private:
    void clearRows();

    QQmlPropertyMap m_controlPropertyData;
    // The rows of the file list.
    Common::QmlRowList m_listProgramFiles;
    HMI::IMainWindow &m_window;
};

// The dialog that asks for the file name of a test run. The name lives in the HMI
// value "Programm.DateiSpeichernUnter"; the test-run page and the station setup
// popup share the dialog, each acting on its answers only after its own request.
class CSaveTestlaufScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CSaveTestlaufScreen)
    Q_PROPERTY(QString ProgramPath READ getProgramPath WRITE setProgramPath)
public:
    CSaveTestlaufScreen(HMI::IMainWindow &window, QObject *parent = nullptr);
    ~CSaveTestlaufScreen() override;

    // The test-run folder, the name and ".log"; empty while the name is not a
    // plain file name or names one of the machine's own logs.
    QString getProgramPath() const;
    // Takes a bare file name, without folder and extension.
    void setProgramPath(const QString &name);

    // Whether the name may become a test-run file: a plain file name (also with
    // ".log" added) that is not one of the machine's own logs.
    static bool isAcceptableName(const QString &name);

    // Emits accepted for an acceptable name; otherwise opens the error dialog and
    // emits nothing.
    Q_INVOKABLE void m_ibOk_Click();
    Q_INVOKABLE void closeScreen();

signals:
    void accepted();
    void rejected();

private:
    HMI::IMainWindow &m_window;
};

// One line of the test-run table. The row owns its record.
class CListViewMaintainenceData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CListViewMaintainenceData)
    Q_PROPERTY(int zeilenNr READ zeilenNr WRITE setZeilenNr NOTIFY zeilenNrChanged)
    Q_PROPERTY(QString timeLog READ timeLog WRITE setTimeLog NOTIFY timeChanged)
    Q_PROPERTY(QString programmBezeichnung1 READ programmBezeichnung1 WRITE setProgrammBezeichnung1 NOTIFY
                   programmBezeichnung1Changed)
    Q_PROPERTY(QString colA READ colA WRITE setColA NOTIFY colAChanged)
    Q_PROPERTY(QString colB READ colB WRITE setColB NOTIFY colBChanged)
    Q_PROPERTY(QString colC READ colC WRITE setColC NOTIFY colCChanged)
    Q_PROPERTY(QString colD READ colD WRITE setColD NOTIFY colDChanged)
    Q_PROPERTY(QString colE READ colE WRITE setColE NOTIFY colEChanged)
    Q_PROPERTY(QString colF READ colF WRITE setColF NOTIFY colFChanged)
    Q_PROPERTY(QString colG READ colG WRITE setColG NOTIFY colGChanged)
public:
    explicit CListViewMaintainenceData(QObject *parent = nullptr);
    // Destroys the record with the row.
    ~CListViewMaintainenceData() override;

    int zeilenNr() const { return m_zeilenNr; }
    void setZeilenNr(int value);
    QString timeLog() const { return m_timeLog; }
    void setTimeLog(const QString &value);
    QString programmBezeichnung1() const { return m_programmBezeichnung1; }
    void setProgrammBezeichnung1(const QString &value);
    QString colA() const { return m_colA; }
    void setColA(const QString &value);
    QString colB() const { return m_colB; }
    void setColB(const QString &value);
    QString colC() const { return m_colC; }
    void setColC(const QString &value);
    QString colD() const { return m_colD; }
    void setColD(const QString &value);
    QString colE() const { return m_colE; }
    void setColE(const QString &value);
    QString colF() const { return m_colF; }
    void setColF(const QString &value);
    QString colG() const { return m_colG; }
    void setColG(const QString &value);

    Program::Testlauf *testLauf() const { return m_testLauf; }
    void setTestLauf(Program::Testlauf *record) { m_testLauf = record; }

signals:
    void zeilenNrChanged();
    void timeChanged();
    void programmBezeichnung1Changed();
    void colAChanged();
    void colBChanged();
    void colCChanged();
    void colDChanged();
    void colEChanged();
    void colFChanged();
    void colGChanged();

private:
    int m_zeilenNr = 0;
    QString m_timeLog;
    QString m_programmBezeichnung1;
    QString m_colA;
    QString m_colB;
    QString m_colC;
    QString m_colD;
    QString m_colE;
    QString m_colF;
    QString m_colG;
    Program::Testlauf *m_testLauf = nullptr;
};

// The service test-run page with its automatic diagnosis: a test-run program of
// numbered lines, edited by hand, saved to and opened from the test-run folder,
// built new from the component versions, and extended by the PLC's step reports.
class CServiceMaintainenceScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CServiceMaintainenceScreen)
    Q_PROPERTY(bool isListUpdateAllowed READ isListUpdateAllowed)
    Q_PROPERTY(DiagnosisState diagnosisState READ diagnosisState WRITE setDiagnosisState NOTIFY diagnosisStateChanged)
public:
    // The state of a test run and of the automatic diagnosis.
    enum class DiagnosisState {
        IDLE = 0,
        RUNNING = 1,
        FINISHED = 2,
        SAVING = 3,
        SAVED = 4,
        CANCELED = 5,
        FAILED = 6,
        NOTHINGTODO = 7
    };
    Q_ENUM(DiagnosisState)

    CServiceMaintainenceScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, QObject *parent = nullptr);
    ~CServiceMaintainenceScreen() override;

    // Registers the enumeration as "DiagnosisState" in the QML module
    // "DiagnosisStateEnums" 4.0 (once; the constructor does it as well).
    static void declareQML();

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }
    COpenTestlaufScreen *getOpenTestlaufScreenBackend() { return &m_openTestlaufScreen; }

    bool isListUpdateAllowed() const;

    DiagnosisState diagnosisState() const { return m_diagnosisState; }
    void setDiagnosisState(DiagnosisState state);

    // The status label of the test-run page ("m_lbStatus.Text", "m_lbStatus.BackColor").
    void setLabelStringAndBackgroundColor(const QString &text, const QColor &colour);

    // The program name ("m_labelHeader.Text").
    void setProgramHeaderText(const QString &text);
    // Destroys every line; the selection stays as it is.
    void ClearProgramList();
    int GetHighestProgLineNr() const;
    // Appends a line for the record, which the line then owns, and selects it.
    void AddTestlaufItem(Program::Testlauf *record);
    void NewTextline(const QString &bezeichnung, const QString &a, const QString &b, const QString &c, const QString &d,
                     const QString &e, const QString &f, const QString &g);
    void NewNoticeB(const QString &code, const QString &text);
    void NewNoticeC(const QString &code, const QString &text);
    void SetButtonsEnabledState(bool enabled);
    void SetLineEditingControlsEnabledState(bool enabled);
    void ProjectForms_FormChanged();

    // Program files.
    // True when the file was written.
    bool WriteProgramFile(const QString &path);
    void ReadProgramFile(const QString &path);
    void NewProgram();
    void ReadSchrittTexte(const QString &key);
    static QString ReadSchrittText(const QString &key);
    static void ReadDefSchrittTexte();

    // The run and the diagnosis.
    void TestlaufWeiter();
    void StartTestlauf();
    void StopTestlauf();
    void toggleDiagnosisTimers(bool on);
    // The diagnosis time-out (60000 ms) and the wait between entering SAVING and
    // writing the backup (200 ms); tests shorten them.
    void setDiagnosisTimeout(int milliseconds);
    void setDiagnosisBackupDelay(int milliseconds) { m_diagnosisBackupDelayMs = milliseconds; }

    Q_INVOKABLE QList<QObject *> getServiceMaintainenceListViewData() const;
    Q_INVOKABLE void m_labelAnweisungBediener_Change(QString strKey);
    Q_INVOKABLE void listViewOnSelectedIndexChanged(int index);
    Q_INVOKABLE void buttonUpOnClick();
    Q_INVOKABLE void buttonDownOnClick();
    Q_INVOKABLE void buttonAddOnClick();
    Q_INVOKABLE void buttonRemoveOnClick();
    Q_INVOKABLE void m_mvA_Change();
    Q_INVOKABLE void m_varinBezeichnung_Change();
    Q_INVOKABLE void m_varinProgNr_Change();
    Q_INVOKABLE void m_mvNoticeB_Change();
    Q_INVOKABLE void m_mvNoticeC_Change();
    Q_INVOKABLE void softKey0OnClick();
    Q_INVOKABLE void softKey1OnClick();
    Q_INVOKABLE void softKey2OnClick();
    Q_INVOKABLE void softKey3OnClick();
    Q_INVOKABLE void softKey4OnClick();
    Q_INVOKABLE void softKey5OnClick();
    Q_INVOKABLE void onAutoUpdateChange(bool newValue);
    Q_INVOKABLE void m_stateitemserverAddLine_Change(QVariant value);
    Q_INVOKABLE void m_ibReadLogClick();
    Q_INVOKABLE void startServiceDiagnoseNeu();
    Q_INVOKABLE void startServiceDiagnoseReadLog();
    Q_INVOKABLE void startServiceDiagnoseStart();

public slots:
    void onSaveLaufAccepted();
    void onSaveLaufRejected();
    void onOpenLaufAccepted();
    void initNewProgram();
    void handleDiagnosisState();
    void handleDiagnosisBackupUSB();
    void handleDiagnosisTimeout();
    void handleSaveUsbAfterDiagnosis();

signals:
    // The row list was rebuilt.
    void updateMaintainenceData();
    void diagnosisStateChanged();

public:
    static QVector<qint32> ariDiagnoseData;
    static QVector<qint32> ariVersion;
    static QString m_KeyText;
    static QHash<QString, QString> m_aschrittText;

private:
    int selection() const;
    void setSelection(int index);
    // The row at the selection; null when the selection reaches no row.
    CListViewMaintainenceData *selectedRow() const;
    // Exchanges the records of two rows; line number, time and column G stay.
    void exchangeRecords(int first, int second);

    bool m_bSelectionLoading = false;
    QQmlPropertyMap m_controlPropertyData;
    // The rows of the test-run table; each owns its record.
    Common::QmlRowList m_listViewData;
    COpenTestlaufScreen m_openTestlaufScreen;
    bool m_bSaveLaufRequested = false;
    bool m_bAutoUpdate = true;
    QElapsedTimer m_stepElapsedTimer;
    QTimer m_diagnosisTimer;
    QTimer m_acknowledgeTimer;
    quint16 m_acknowledgedStep = 0;
    // The PLC answered the last write of the acknowledgement.
    bool m_acknowledgementAnswered = false;
    // wSchritt_Rx held the step already before it was acknowledged (the same step
    // number again, with 0 in the step word between): its read-back proves nothing.
    bool m_acknowledgementRepeated = false;
    double m_totalStepSeconds = 0;
    QList<quint64> m_stepDurations;
    DiagnosisState m_diagnosisState = DiagnosisState::IDLE;

    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    QMetaObject::Connection m_versionsConnection;
    int m_diagnosisBackupDelayMs = 200;

    // The step number in "plcData" as the PLC's unsigned word (the typed accessor
    // reads a step above 32767 as 0).
    static quint16 plcStepNumber();
    // Writes the step number into wSchritt_Rx. Until it is delivered (see below) the
    // acknowledgement is sent again at the cycle period, until the step word changes
    // or the run ends.
    void acknowledgeStep(quint16 step);
    void repeatAcknowledgement();
    // Whether the PLC has the acknowledgement: its write was answered, or, for a new
    // step number, wSchritt_Rx holds it (a lost write is put back in "plcData").
    bool acknowledgementDelivered() const;
    // Saves the run under its current name, without a dialog; true when it was written.
    bool saveRunWithoutDialog();
    // The save asked for by the save key, under the name of the save dialog.
    bool saveRequestedRun();
    void showDiagnosisText(const QString &text);
    // The label of the stick inserted last; empty when there is none.
    QString lastInsertedStickLabel() const;
    void disconnectStickWait();
};
