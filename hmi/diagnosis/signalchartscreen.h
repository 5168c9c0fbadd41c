#pragma once

#include "hmi/diagnosis/signalchartenumstates.h"
#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include <QtCharts/QAbstractAxis>

class QAbstractItemModel;
class QTimer;
class COpenDirectoryScreen;

namespace HMI {
class IMainWindow;
class IStickAndMessages;
class CMessageBoxDialog;
} // namespace HMI

namespace ExternalStorage {
class usbManagement;
}

namespace Diagnosis {

class ChartDataModel;
class PLCVariableModel;
class ChartManager;
class PLCVariableSampler;
class ScreenShotSequenceHandler;

// The signal-chart recorder of chosen PLC variables: the channel table, the live
// chart, the recording, the variable-set and measurement files with the picture of
// a saved measurement, and the workspace on the SD card or a USB stick.
class CSignalChartScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CSignalChartScreen)
public:
    // What the answer to the last message of this screen leads to.
    enum MessageBoxPurposes {
        NoAction = 0,
        SaveMeasurementNew = 1,
        SaveMeasurementOverwrite = 2,
        CloseScreen = 3,
        GoBack = 4,
        RestartMeasurement = 5,
        ResetChart = 6,
        TakeScreenshot = 7,
        LoadTable = 8
    };
    Q_ENUM(MessageBoxPurposes)

    CSignalChartScreen(HMI::IMainWindow &window, HMI::IStickAndMessages &home, QObject *parent = nullptr);
    ~CSignalChartScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Registers the QML types of this page.
    static void declareQML();

    // The message box the recorder reports with (a setter, despite its name).
    void getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox);

    // The page's set-up and tear-down.
    Q_INVOKABLE void initialize(QObject *chart, QtCharts::QAbstractAxis *xaxis, QtCharts::QAbstractAxis *yaxis,
                                double plotAreaWidth, double plotAreaHeight);
    Q_INVOKABLE void terminate();

    Q_INVOKABLE QAbstractItemModel *getChartDataModel();
    Q_INVOKABLE QAbstractItemModel *getPLCVariableModel();
    Q_INVOKABLE QAbstractItemModel *getLegendModel();

    // Page state.
    Q_INVOKABLE void onAddVariableBtnCLicked();
    Q_INVOKABLE void onBackClicked();
    Q_INVOKABLE void onExpandBtnClicked();

    // The channel table.
    Q_INVOKABLE void onAddPlcVariableClicked(int index);
    Q_INVOKABLE void onCurrentRowChanged(int row);
    Q_INVOKABLE void onNameChanged(QString name, int row);
    Q_INVOKABLE void onMaskChanged(QString mask, int row);
    Q_INVOKABLE void onMulitplierChanged(double multiplier, int row);
    Q_INVOKABLE void onOffsetChanged(double offset, int row);
    Q_INVOKABLE void onDisplayInChartChanged(int state, int row);
    Q_INVOKABLE void onSortUpClicked(int row);
    Q_INVOKABLE void onSortDownClicked(int row);
    Q_INVOKABLE void onRemoveClicked(int row);
    Q_INVOKABLE void onMaskInfoClicked();

    // The recording.
    Q_INVOKABLE void startMeasurement();
    Q_INVOKABLE void stopMeasurement();
    Q_INVOKABLE void onResetChartClicked();

    // Files (the saved table's file name with extension, or "").
    Q_INVOKABLE QString onSaveBtnClicked(QString filename, bool override, bool saveTable, bool saveMeasurement);
    Q_INVOKABLE void onLoadTable(QString filename);
    Q_INVOKABLE void onLoadMeasurementClicked(QString filename);
    Q_INVOKABLE QStringList getVarFileList();
    Q_INVOKABLE QStringList getMeasureFileList();
    Q_INVOKABLE QString generateFilename(QString tableTitle);

    // The chart view.
    Q_INVOKABLE void onXModeChanged(QString mode);
    Q_INVOKABLE QString onXMaxChanged(double xmax);
    Q_INVOKABLE QString onXMinChanged(double xmin);
    Q_INVOKABLE QString onYMaxChanged(double ymax);
    Q_INVOKABLE QString onYMinChanged(double ymin);
    Q_INVOKABLE void onSampleTimeChanged(int sampletime);
    Q_INVOKABLE void onDiplayUpdateTimeChanged(int updatetime);
    Q_INVOKABLE void onBackgroundModeCheckedChanged(bool state);
    Q_INVOKABLE void onLegendOnCheckedChanged(bool state);
    Q_INVOKABLE void onGridOnCheckedChanged(bool state);
    Q_INVOKABLE void onAutoIncreaseYCheckedChanged(bool state);
    Q_INVOKABLE void onPlotAreaChanged(double width, double height);
    Q_INVOKABLE void onPinch(double scale, double previousScale, double x, double y);
    Q_INVOKABLE void onInitializeDrag(double x_mouse, double y_mouse);
    Q_INVOKABLE void onDragging(double x_mouse, double y_mouse);
    Q_INVOKABLE void onResumeXModeAppears();
    Q_INVOKABLE void onResumeXModeClicked();
    Q_INVOKABLE void onCursorMoved(double ypos);
    Q_INVOKABLE void onResetCursorClicked();

    // Whether the page may close or go back now.
    Q_INVOKABLE bool onClosing();
    Q_INVOKABLE bool onBack();

    // The workspace.
    Q_INVOKABLE void setOpenDirectoryInstance(COpenDirectoryScreen *openDirectory);
    Q_INVOKABLE void openDirectoryDialog();
    Q_INVOKABLE void changeToSD();
    Q_INVOKABLE bool enableStateUSBWorkspaceOption();
    Q_INVOKABLE void saveScreenShot(QObject *shader);
    // The page's answer to "save" once the grabbed picture is written (or failed).
    Q_INVOKABLE void screenshotSaved();

    Q_INVOKABLE QVariant getPorpertyMapItem(int item) const;

public slots:
    void onMessageBoxClosed(int state);
    void onNotEnoughSpace();
    void onScratchLimitReached();
    void onLoadProgress(int percent);
    void onLoadFinished(bool ok);
    void onPropertySetRequest(int item, QVariant value);
    void onlastestSampleTime(int sampletime_ms);
    void openDirectoryAccepted();
    void openDirectoryRejected();
    void screenshotCompleted();

signals:
    void close();
    void back();
    void makeScreenshot();

private:
    using Items = CSignalChartEnumStates;

    void setUpControlData();
    void setPropertyMapItem(int item, const QVariant &value);
    void updateCursor();
    void updateInputForms(int row);
    void initializePLCList();
    void updatePLCVarSamplerLegendModel();
    void setPlcUpdateTime(int ms);
    void ShowMessageBox(const QString &text, const QString &caption, HMI::MessageBoxButtons buttons,
                        MessageBoxPurposes purpose);
    void showDiscardQuestion(MessageBoxPurposes purpose);
    bool measuring() const;
    bool itemFlag(int item) const;

    // Files and workspace.
    void saveMeasurement(bool override);
    void setWorkspace(const QString &path);
    QString mountLatestUSB(bool checkWorkspace);
    void dismountLatestUSB(bool checkWorkspace);
    bool isConnectedUSB();
    bool workspaceOnUsb() const;
    bool workspaceOnSd() const;
    // Syncs a file written on the SD card or a stick to its medium.
    void syncWritten(const QString &path) const;
    // The end of a picture: synced, and the stick given back.
    void finishScreenShot();

    QQmlPropertyMap m_controlPropertyMap;
    ChartDataModel *m_chartDataModel = nullptr;
    PLCVariableModel *m_plcVariableModel = nullptr;
    ChartManager *m_chartManager = nullptr;
    PLCVariableSampler *m_sampler = nullptr;
    ScreenShotSequenceHandler *m_screenShotHandler = nullptr;
    HMI::CMessageBoxDialog *m_messageBox = nullptr;
    MessageBoxPurposes m_messageBoxPurpose = NoAction;
    COpenDirectoryScreen *m_openDirectory = nullptr;
    QPointer<ExternalStorage::usbManagement> m_usbManagement;
    QString m_workspace;
    QString m_pendingFileName;
    bool m_usbMounted = false;
    QString m_mountedUsbLabel;
    std::vector<int> m_sampleTimes;
    // The chosen sample time; it outlives the sampler, so that the page, a new
    // sampler and the PLC cycle agree after the page is left and entered again.
    int m_sampleTimeMs = 100;
    // Between initialize and terminate: the page is shown.
    bool m_pageShown = false;
    bool m_sampleTimeWarned = false;

    // The stick this screen mounted, unmounted as such.
    ExternalStorage::usbStorageDevice m_mountedDevice;
    // The text of the message this screen shows last; an answer to a message that
    // replaced it is not taken for an answer to this screen.
    QString m_shownMessage;
    // The directory chooser was opened by this screen and has not answered yet.
    bool m_openDirectoryRequested = false;
    HMI::IMainWindow &m_window;
    HMI::IStickAndMessages &m_home;
    // The page grabs the picture asynchronously: "save" answered true and the picture
    // is not written yet.
    bool m_screenShotPending = false;
    // The screenshot sequence has ended while the picture was pending.
    bool m_finishAfterScreenShot = false;
    // Bounds the wait for a picture that is never written.
    QTimer *m_screenShotTimeout = nullptr;
};

} // namespace Diagnosis
