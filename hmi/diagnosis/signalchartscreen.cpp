/*
 * Drives a signal-chart page: it connects the channel table, the sampler, the chart manager and
 * the screenshot sequence, and keeps the page's visible state in one property map under the keys
 * Item0, Item1 and so on. initialize builds the parts, startMeasurement copies the table into the
 * sampler and hands its queue to the chart manager, and stopMeasurement ends both. With background
 * mode on, terminate leaves the parts alive for the next initialize. Questions to the user are
 * answered asynchronously: the purpose stored with a message selects what onMessageBoxClosed does.
 */
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/filemanager.h"
#include "hmi/diagnosis/plcvariablemodel.h"
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/diagnosis/screenshotsequencehandler.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/opendirectoryscreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml>

#include <algorithm>
#include <numeric>

namespace Diagnosis {

namespace {

constexpr int kMaxPlcUpdateTime = 300;
constexpr int kDefaultSampleTime = 100;
constexpr int kDefaultRefreshTime = 500;
// How long the end of a picture waits for the page's grab to be written.
constexpr int kScreenShotTimeout = 5000;

// Texts are looked up by key in the translations; a key without an entry comes back as it is.
QString text(const char *key)
{
    return QCoreApplication::translate("Diagnosis::CSignalChartScreen", key);
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// Six significant digits, not decimals: 0.1234567 gives 0.123457 and 1234567 gives 1.23457e+06.
QString sixDigits(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

CSignalChartScreen::CSignalChartScreen(HMI::IMainWindow &window, HMI::IStickAndMessages &home, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_screenShotTimeout(new QTimer(this))
{
    m_screenShotTimeout->setSingleShot(true);
    m_screenShotTimeout->setInterval(kScreenShotTimeout);
    connect(m_screenShotTimeout, &QTimer::timeout, this,
            [this] {
                qCWarning(lcDiagnosis).noquote()
                    << QStringLiteral("Signal chart: the picture was not written within %1 ms").arg(kScreenShotTimeout);
                finishScreenShot();
            });
    setUpControlData();
}

CSignalChartScreen::~CSignalChartScreen()
{
    // A stick this screen still holds is given back while the stick manager exists.
    if (m_usbMounted && m_usbManagement)
        dismountLatestUSB(false);
    // The chart parts are children of this screen and still deleted by it, when the
    // page is torn down and here, in this order, while the screen is whole.
    delete m_screenShotHandler;
    delete m_sampler;
    delete m_chartManager;
    delete m_plcVariableModel;
    delete m_chartDataModel;
}

void CSignalChartScreen::declareQML()
{
    // Has to run before a page importing SignalChartEnums 4.0 loads, and before the named pointer
    // types pass between QML and C++.
    qmlRegisterType<CSignalChartEnumStates>("SignalChartEnums", 4, 0, "StateEnums");
    qRegisterMetaType<COpenDirectoryScreen *>("COpenDirectoryScreen*");
    qRegisterMetaType<QtCharts::QAbstractAxis *>("QAbstractAxis*");
}

void CSignalChartScreen::getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox)
{
    // When the page brings a new dialog, the old one must no longer deliver answers here; passing
    // the same dialog again keeps its connection.
    if (m_messageBox && m_messageBox != messageBox)
        disconnect(m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CSignalChartScreen::onMessageBoxClosed);
    m_messageBox = messageBox;
}

// ---- control data -----------------------------------------------------------------

void CSignalChartScreen::setPropertyMapItem(int item, const QVariant &value)
{
    const QString key = QStringLiteral("Item") + QString::number(item);
    m_controlPropertyMap.insert(key, value);
    // insert() notifies nobody; the page binds to the map's change signal.
    emit m_controlPropertyMap.valueChanged(key, value);
}

QVariant CSignalChartScreen::getPorpertyMapItem(int item) const
{
    return m_controlPropertyMap.value(QStringLiteral("Item") + QString::number(item));
}

bool CSignalChartScreen::itemFlag(int item) const
{
    // An item not yet written reads as an invalid variant, hence as false.
    return getPorpertyMapItem(item).toBool();
}

bool CSignalChartScreen::measuring() const
{
    return itemFlag(Items::MeasuringState);
}

void CSignalChartScreen::setUpControlData()
{
    setPropertyMapItem(Items::X_MaxValue, QStringLiteral("10.00"));
    setPropertyMapItem(Items::X_MinValue, QStringLiteral("0.00"));
    setPropertyMapItem(Items::Y_MaxValue, QStringLiteral("10.00"));
    setPropertyMapItem(Items::Y_MinValue, QStringLiteral("0.00"));
    setPropertyMapItem(Items::NameInputForm, QString());
    setPropertyMapItem(Items::MaskInputForm, QString());
    setPropertyMapItem(Items::MultiplierInputForm, QString());
    setPropertyMapItem(Items::OffsetInputForm, QString());
    setPropertyMapItem(Items::MeasuringState, false);
    setPropertyMapItem(Items::ActiveState, int(Items::DefaultState));
    setPropertyMapItem(Items::BackgroundMode, true);
    setPropertyMapItem(Items::PlotAreaWidth, 0);
    setPropertyMapItem(Items::PlotAreaHeight, 0);
    setPropertyMapItem(Items::XModeDisabled, false);
    setPropertyMapItem(Items::UnsavedTableChanges, false);
    setPropertyMapItem(Items::UnsavedMeasurement, false);
    setPropertyMapItem(Items::LegendOn, true);
    setPropertyMapItem(Items::ActiveTabelItem, QStringLiteral("NEW TABLE"));
    setPropertyMapItem(Items::CursorPosition, 0);
    setPropertyMapItem(Items::AutoIncreaseYMode, true);
    setPropertyMapItem(Items::GridOn, true);
    setPropertyMapItem(Items::ScreenShotFileName, QString());
    setPropertyMapItem(Items::LoadProgress, -1);
    if (m_chartManager)
        m_chartManager->setAutoAdjustY(true);
    updateCursor();
    setWorkspace(MyDirectories::GetSDDataDirectory());
    setPlcUpdateTime(kMaxPlcUpdateTime);
}

void CSignalChartScreen::setPlcUpdateTime(int ms)
{
    // A sample time of 100 ms sets a cycle of 100 ms, while one of 1000 ms still sets 300, so slow
    // sampling cannot push the shared cycle beyond that.
    AppService::setCycleTime(std::min(ms, kMaxPlcUpdateTime));
}

// ---- set-up and tear-down ---------------------------------------------------------

void CSignalChartScreen::initialize(QObject *chart, QtCharts::QAbstractAxis *xaxis, QtCharts::QAbstractAxis *yaxis,
                                    double plotAreaWidth, double plotAreaHeight)
{
    // After a background terminate all four parts still exist, and this block with its resets is
    // skipped, so table, chart and settings carry on.
    if (!m_chartDataModel && !m_plcVariableModel && !m_chartManager && !m_sampler) {
        m_chartDataModel = new ChartDataModel(this);
        m_plcVariableModel = new PLCVariableModel(this);
        m_chartManager = new ChartManager(this, ChartManager::AutoScale, kDefaultRefreshTime, false, plotAreaWidth,
                                          plotAreaHeight, chart, xaxis, yaxis);
        // The sample time comes from a member rather than the default, because onSampleTimeChanged
        // can set it while no sampler exists.
        m_sampler = new PLCVariableSampler(this, m_sampleTimeMs);
        m_screenShotHandler = new ScreenShotSequenceHandler(this);

        // The message box is connected while a message of this screen is open
        // (ShowMessageBox), so that answers to other screens' messages never reach it.
        connect(m_chartManager, &ChartManager::notEnoughSpace, this, &CSignalChartScreen::onNotEnoughSpace);
        connect(m_chartManager, &ChartManager::scratchLimitReached, this, &CSignalChartScreen::onScratchLimitReached);
        connect(m_chartManager, &ChartManager::loadProgress, this, &CSignalChartScreen::onLoadProgress);
        connect(m_chartManager, &ChartManager::loadFinished, this, &CSignalChartScreen::onLoadFinished);
        connect(m_chartManager, &ChartManager::propertySetRequest, this, &CSignalChartScreen::onPropertySetRequest);
        connect(m_chartManager, &ChartManager::lastestSampleTime, this, &CSignalChartScreen::onlastestSampleTime);
        connect(m_screenShotHandler, &ScreenShotSequenceHandler::makeScreenshot, this,
                &CSignalChartScreen::makeScreenshot);
        connect(m_screenShotHandler, &ScreenShotSequenceHandler::propertySetRequest, this,
                &CSignalChartScreen::onPropertySetRequest);
        connect(m_screenShotHandler, &ScreenShotSequenceHandler::screenShotcompleted, this,
                &CSignalChartScreen::screenshotCompleted);

        // Runs after the chart manager exists, so that the Y adjustment setting reaches it and the
        // cursor text comes from its axis.
        setUpControlData();
        initializePLCList();
    }
    if (!m_usbManagement)
        m_usbManagement = &m_home.usbManagement();
    // While the page is shown the PLC cycle follows the sampler (one cyclic list
    // serves the whole HMI, so the sampler sees new values only as often).
    m_pageShown = true;
    if (m_sampler)
        setPlcUpdateTime(m_sampler->getSampeltime_ms());
}

void CSignalChartScreen::terminate()
{
    if (!m_chartDataModel && !m_plcVariableModel && !m_chartManager && !m_sampler)
        return;
    m_pageShown = false;
    if (itemFlag(Items::BackgroundMode)) {
        // A recording goes on in the background at its sample time; without one
        // the PLC cycle goes back to 300 ms.
        if (!measuring())
            setPlcUpdateTime(kMaxPlcUpdateTime);
        // Leaving here keeps the models, the connections and a running recording alive while the
        // page is away; MeasuringState and the unsaved flags stay as they were.
        return;
    }
    // Cut before the deletes, so that nothing the manager emits while it is destroyed reaches a
    // screen whose parts are half gone.
    if (m_chartManager)
        disconnect(m_chartManager, nullptr, this, nullptr);
    if (m_screenShotHandler) {
        disconnect(m_screenShotHandler, &ScreenShotSequenceHandler::makeScreenshot, this,
                   &CSignalChartScreen::makeScreenshot);
        disconnect(m_screenShotHandler, &ScreenShotSequenceHandler::propertySetRequest, this,
                   &CSignalChartScreen::onPropertySetRequest);
    }
    // Each pointer is cleared with its object, because initialize builds new parts when the four
    // main ones are null and the other methods test them before use.
    delete m_chartDataModel;
    m_chartDataModel = nullptr;
    delete m_plcVariableModel;
    m_plcVariableModel = nullptr;
    delete m_chartManager;
    m_chartManager = nullptr;
    delete m_sampler;
    m_sampler = nullptr;
    delete m_screenShotHandler;
    m_screenShotHandler = nullptr;
    m_screenShotPending = false;
    m_finishAfterScreenShot = false;
    m_screenShotTimeout->stop();
    // Whatever ran has gone with its objects, a load too.
    setPropertyMapItem(Items::MeasuringState, false);
    setPropertyMapItem(Items::LoadProgress, -1);
    setPlcUpdateTime(kMaxPlcUpdateTime);
    dismountLatestUSB(false);
}

QAbstractItemModel *CSignalChartScreen::getChartDataModel()
{
    // Explicit C++ ownership stops the QML engine from garbage-collecting a model that terminate
    // or the destructor deletes.
    if (m_chartDataModel)
        QQmlEngine::setObjectOwnership(m_chartDataModel, QQmlEngine::CppOwnership);
    return m_chartDataModel;
}

QAbstractItemModel *CSignalChartScreen::getPLCVariableModel()
{
    if (m_plcVariableModel)
        QQmlEngine::setObjectOwnership(m_plcVariableModel, QQmlEngine::CppOwnership);
    return m_plcVariableModel;
}

QAbstractItemModel *CSignalChartScreen::getLegendModel()
{
    if (!m_chartManager || !m_chartManager->getLegendModel())
        return nullptr;
    QQmlEngine::setObjectOwnership(m_chartManager->getLegendModel(), QQmlEngine::CppOwnership);
    return m_chartManager->getLegendModel();
}

void CSignalChartScreen::initializePLCList()
{
    if (!m_plcVariableModel || m_plcVariableModel->rowCount() > 0)
        return;
    PlcDataMap *plcData = AppService::getPlcData();
    if (!plcData)
        return;
    const QStringList keys = plcData->keys();
    for (const QString &key : keys)
        m_plcVariableModel->add(key);
}

// ---- page state ---------------------------------------------------------------------

void CSignalChartScreen::onAddVariableBtnCLicked()
{
    setPropertyMapItem(Items::ActiveState, int(Items::AddVariableState));
}

void CSignalChartScreen::onBackClicked()
{
    setPropertyMapItem(Items::ActiveState, int(Items::DefaultState));
}

void CSignalChartScreen::onExpandBtnClicked()
{
    // Any state but the default one returns to the default: 0 becomes 1, while 1 and 2 become 0.
    const bool isDefault = getPorpertyMapItem(Items::ActiveState).toInt() == Items::DefaultState;
    setPropertyMapItem(Items::ActiveState, int(isDefault ? Items::ExpandedState : Items::DefaultState));
}

// ---- channel table ------------------------------------------------------------------

void CSignalChartScreen::onAddPlcVariableClicked(int index)
{
    // The range test comes first because at throws for a row outside the list. The new row starts
    // with mask 0, multiplier 1 and offset 0, which leaves the sampled value unmasked.
    if (m_chartDataModel && m_plcVariableModel && index >= 0 && index < m_plcVariableModel->rowCount())
        m_chartDataModel->addCharData(m_chartDataModel->generateNewName(), m_plcVariableModel->at(index), 0, 1.0, 0.0,
                                      true, QStringLiteral("live"));
    setPropertyMapItem(Items::ActiveState, int(Items::DefaultState));
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onCurrentRowChanged(int row)
{
    updateInputForms(row);
}

void CSignalChartScreen::updateInputForms(int row)
{
    // Row -1 or a row past the end empties the four fields, so that they do not go on showing
    // another channel.
    if (!m_chartDataModel || row < 0 || row >= m_chartDataModel->rowCount()) {
        for (int item :
             {Items::NameInputForm, Items::MaskInputForm, Items::MultiplierInputForm, Items::OffsetInputForm})
            setPropertyMapItem(item, QString());
        return;
    }
    const QSharedPointer<ChartData> channel = m_chartDataModel->at(row);
    setPropertyMapItem(Items::NameInputForm, channel->getName());
    setPropertyMapItem(Items::MaskInputForm, writeChartMask(channel->getMask()));
    setPropertyMapItem(Items::MultiplierInputForm, sixDigits(channel->getMultiplier()));
    setPropertyMapItem(Items::OffsetInputForm, sixDigits(channel->getOffset()));
}

void CSignalChartScreen::onNameChanged(QString name, int row)
{
    // The variable-set file separates its fields by ";" and its rows by line ends.
    if (name.contains(QLatin1Char(';')) || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return;
    if (m_chartDataModel && row >= 0)
        m_chartDataModel->mySetData(row, name, ChartDataModel::NameRole);
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onMaskChanged(QString mask, int row)
{
    if (!m_chartDataModel || row < 0)
        return;
    bool ok = false;
    // A text that does not read as a mask changes neither the table nor the unsaved flag.
    const int value = readChartMask(mask, &ok);
    if (!ok)
        return;
    m_chartDataModel->mySetData(row, value, ChartDataModel::MaskRole);
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onMulitplierChanged(double multiplier, int row)
{
    if (m_chartDataModel && row >= 0)
        m_chartDataModel->mySetData(row, multiplier, ChartDataModel::MultiplierRole);
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onOffsetChanged(double offset, int row)
{
    if (m_chartDataModel && row >= 0)
        m_chartDataModel->mySetData(row, offset, ChartDataModel::OffsetRole);
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onDisplayInChartChanged(int state, int row)
{
    if (m_chartDataModel)
        m_chartDataModel->mySetData(row, state != 0, ChartDataModel::DisplayInChartRole);
}

void CSignalChartScreen::onSortUpClicked(int row)
{
    if (m_chartDataModel && row > 0)
        m_chartDataModel->sortUp(row);
}

void CSignalChartScreen::onSortDownClicked(int row)
{
    if (m_chartDataModel)
        m_chartDataModel->sortDown(row);
}

void CSignalChartScreen::onRemoveClicked(int row)
{
    if (m_chartDataModel && row >= 0)
        m_chartDataModel->remove(row);
    setPropertyMapItem(Items::UnsavedTableChanges, true);
}

void CSignalChartScreen::onMaskInfoClicked()
{
    ShowMessageBox(text("MaskInfo"), text("Message"), HMI::OK, NoAction);
}

// ---- recording -----------------------------------------------------------------------

void CSignalChartScreen::updatePLCVarSamplerLegendModel()
{
    if (!m_chartDataModel || !m_sampler)
        return;
    // The sampler's channels follow the order of the table rows, without those not marked for
    // plotting, so table row and channel number can differ: if row 0 is skipped, row 1 becomes
    // channel 0.
    for (int row = 0; row < m_chartDataModel->rowCount(); ++row) {
        const QSharedPointer<ChartData> channel = m_chartDataModel->at(row);
        if (!channel->getPlot())
            continue;
        QString name = channel->getName();
        // addChannel refuses a name already taken, so a second channel of the same name is renamed
        // until one is free. The new name lives in the local copy and goes to the recording; the
        // table keeps its own.
        while (!m_sampler->addChannel(name, channel->getMultiplier(), channel->getOffset(), channel->getMask(),
                                      channel->getplcVariableName()))
            name = ChartManager::generateNewName(name);
    }
}

void CSignalChartScreen::startMeasurement()
{
    // The start ends here while the last recording is unsaved; on OK, onMessageBoxClosed clears
    // the flag and calls this method again.
    if (itemFlag(Items::UnsavedMeasurement)) {
        showDiscardQuestion(RestartMeasurement);
        return;
    }
    if (!m_sampler || !m_chartManager)
        return;
    // A recording that still runs ends first, so that the new one starts cleanly.
    if (measuring())
        stopMeasurement();
    m_sampleTimeWarned = false;
    m_sampleTimes.clear();
    m_sampler->stop();
    // Channels left from an earlier start would make addChannel refuse their names, and the same
    // channels would return under generated names next to the old ones.
    m_sampler->clear();
    updatePLCVarSamplerLegendModel();

    QList<QSharedPointer<ChartData>> records;
    QQueue<double> *queue = nullptr;
    // Fails when no row is marked for plotting. On success the timer already runs and the first
    // row is queued before the manager gets the queue.
    if (!m_sampler->start(records, queue)) {
        ShowMessageBox(text("SelectAtLeastOneSignal"), text("Message"), HMI::OK, NoAction);
        return;
    }
    const int result = m_chartManager->start(queue, records);
    // 0 means the recording runs, 2 is reported as lack of space and any other result with a
    // general message.
    if (result == 0) {
        setPropertyMapItem(Items::MeasuringState, true);
        // Set at the start already, not at the end: restarting or resetting the chart asks from
        // the first sample on.
        setPropertyMapItem(Items::UnsavedMeasurement, true);
        return;
    }
    // The sampler was started above and would go on filling a queue that no recording drains.
    m_sampler->stop();
    m_sampler->clear();
    ShowMessageBox(result == 2 ? text("NotEnoughSpace") : text("CantStartMeasurement"), text("Error"), HMI::OK,
                   NoAction);
}

void CSignalChartScreen::stopMeasurement()
{
    // The manager stops before the sampler's clear empties the queue both of them use.
    if (m_chartManager)
        m_chartManager->stop();
    if (m_sampler) {
        m_sampler->stop();
        m_sampler->clear();
    }
    setPropertyMapItem(Items::MeasuringState, false);
    // A background recording that ends while the page is away gives the cycle back.
    if (!m_pageShown)
        setPlcUpdateTime(kMaxPlcUpdateTime);
}

// Checks how far the real sampling falls behind, on the average of eleven reported times. For a
// sample time of 100 ms an average above 200 warns and one above 2000 stops the recording.
// Division drops the fraction: a sum of 2210 gives 200 and no warning.
void CSignalChartScreen::onlastestSampleTime(int sampletime_ms)
{
    if (m_sampleTimeWarned)
        return;
    m_sampleTimes.push_back(sampletime_ms);
    if (m_sampleTimes.size() <= 10)
        return;
    const long long sum = std::accumulate(m_sampleTimes.begin(), m_sampleTimes.end(), 0LL);
    const long long average = sum / static_cast<long long>(m_sampleTimes.size());
    m_sampleTimes.clear();
    const int sampleTime = m_sampler ? m_sampler->getSampeltime_ms() : kDefaultSampleTime;
    if (average > 20LL * sampleTime) {
        ShowMessageBox(text("MeasurementStopped") + QLatin1Char('\n') + text("InaccurateSampleTime"), text("Message"),
                       HMI::OK, NoAction);
        stopMeasurement();
    } else if (average > 2LL * sampleTime) {
        ShowMessageBox(text("InaccurateSampleTime"), text("Message"), HMI::OK, NoAction);
        // The flag silences further checks until startMeasurement resets it, so the warning
        // appears once per recording.
        m_sampleTimeWarned = true;
    }
}

void CSignalChartScreen::onScratchLimitReached()
{
    // The rows recorded so far stay in the scratch file and can be saved.
    stopMeasurement();
    ShowMessageBox(text("ScratchFileLimitReached"), text("Message"), HMI::OK, NoAction);
}

void CSignalChartScreen::onNotEnoughSpace()
{
    stopMeasurement();
    ShowMessageBox(text("MeasurementStopped") + QLatin1Char('\n') + text("NotEnoughSpace"), text("Error"), HMI::OK,
                   NoAction);
}

void CSignalChartScreen::onResetChartClicked()
{
    // Same detour as in startMeasurement: after OK the flag is cleared and the reset runs again
    // from the top.
    if (itemFlag(Items::UnsavedMeasurement)) {
        showDiscardQuestion(ResetChart);
        return;
    }
    // Emptying the sampler under running timers would mix the rows of two tables.
    if (measuring())
        stopMeasurement();
    if (m_sampler)
        m_sampler->clear();
    if (m_chartManager) {
        // A load that runs ends with its series.
        if (m_chartManager->isLoading()) {
            setPropertyMapItem(Items::LoadProgress, -1);
            dismountLatestUSB(true);
        }
        m_chartManager->removeAllSeries();
        m_chartManager->setXMax(10, true);
        m_chartManager->setXMin(0, true);
        m_chartManager->setYMax(10, true);
        m_chartManager->setYMin(0, true);
    }
    setPropertyMapItem(Items::CursorPosition, 0);
    updateCursor();
}

// ---- chart view ----------------------------------------------------------------------

void CSignalChartScreen::onXModeChanged(QString mode)
{
    if (m_chartManager)
        m_chartManager->setmode(mode);
}

QString CSignalChartScreen::onXMaxChanged(double xmax)
{
    // The manager may refuse a limit; the map then keeps the old text and the caller gets that
    // back. With 10.00 stored and a refused 3, the result is 10.00.
    if (m_chartManager && m_chartManager->setXMax(xmax, true))
        setPropertyMapItem(Items::X_MaxValue, twoDecimals(xmax));
    return twoDecimals(getPorpertyMapItem(Items::X_MaxValue).toDouble());
}

QString CSignalChartScreen::onXMinChanged(double xmin)
{
    if (m_chartManager && m_chartManager->setXMin(xmin, true))
        setPropertyMapItem(Items::X_MinValue, twoDecimals(xmin));
    return twoDecimals(getPorpertyMapItem(Items::X_MinValue).toDouble());
}

QString CSignalChartScreen::onYMaxChanged(double ymax)
{
    if (m_chartManager && m_chartManager->setYMax(ymax, true)) {
        // The cursor keeps its position in the plot area, so a new Y range changes the value it
        // marks.
        updateCursor();
        setPropertyMapItem(Items::Y_MaxValue, twoDecimals(ymax));
    }
    return twoDecimals(getPorpertyMapItem(Items::Y_MaxValue).toDouble());
}

QString CSignalChartScreen::onYMinChanged(double ymin)
{
    if (m_chartManager && m_chartManager->setYMin(ymin, true)) {
        updateCursor();
        setPropertyMapItem(Items::Y_MinValue, twoDecimals(ymin));
    }
    return twoDecimals(getPorpertyMapItem(Items::Y_MinValue).toDouble());
}

void CSignalChartScreen::onSampleTimeChanged(int sampletime)
{
    // Zero and negative times are dropped before they can reach the timer or the PLC cycle.
    if (sampletime <= 0)
        return;
    if (!m_sampler) {
        m_sampleTimeMs = sampletime; // taken by the next sampler
        return;
    }
    // The sampler refuses a change while it runs. Then the remembered time and the PLC cycle stay
    // too, so none of the three changes alone.
    if (m_sampler->setSampeltime_ms(sampletime)) {
        m_sampleTimeMs = sampletime;
        setPlcUpdateTime(sampletime);
    }
}

void CSignalChartScreen::onDiplayUpdateTimeChanged(int updatetime)
{
    if (m_chartManager)
        m_chartManager->setRefreshtime_ms(updatetime);
}

void CSignalChartScreen::onBackgroundModeCheckedChanged(bool state)
{
    setPropertyMapItem(Items::BackgroundMode, state);
}

void CSignalChartScreen::onLegendOnCheckedChanged(bool state)
{
    setPropertyMapItem(Items::LegendOn, state);
}

void CSignalChartScreen::onGridOnCheckedChanged(bool state)
{
    setPropertyMapItem(Items::GridOn, state);
}

void CSignalChartScreen::onAutoIncreaseYCheckedChanged(bool state)
{
    if (m_chartManager)
        m_chartManager->setAutoAdjustY(state);
}

void CSignalChartScreen::onPlotAreaChanged(double width, double height)
{
    setPropertyMapItem(Items::PlotAreaWidth, width);
    setPropertyMapItem(Items::PlotAreaHeight, height);
    if (!m_chartManager)
        return;
    m_chartManager->setPlotArea(width, height);
    // Here the value leads and the position follows: the cursor keeps marking the same axis value
    // in a plot area of another size. The value is read back from its text, so it carries three
    // decimals at most.
    const double shown = getPorpertyMapItem(Items::CursorAxisValue).toDouble();
    setPropertyMapItem(Items::CursorPosition, m_chartManager->getCursorValueFromAxis(shown));
    updateCursor();
}

void CSignalChartScreen::onPinch(double scale, double previousScale, double x, double y)
{
    // A zoom during a recording marks the X mode as disabled; onResumeXModeClicked clears the mark
    // and has the manager resume.
    if (measuring())
        setPropertyMapItem(Items::XModeDisabled, true);
    if (m_chartManager)
        m_chartManager->zoom(scale, previousScale, x, y);
    updateCursor();
}

void CSignalChartScreen::onInitializeDrag(double x_mouse, double y_mouse)
{
    if (measuring())
        setPropertyMapItem(Items::XModeDisabled, true);
    if (m_chartManager)
        m_chartManager->initializeDrag(x_mouse, y_mouse);
}

void CSignalChartScreen::onDragging(double x_mouse, double y_mouse)
{
    if (m_chartManager)
        m_chartManager->drag(x_mouse, y_mouse);
    updateCursor();
}

void CSignalChartScreen::onResumeXModeAppears()
{
    if (m_chartManager)
        m_chartManager->onXModeDisabled();
}

void CSignalChartScreen::onResumeXModeClicked()
{
    setPropertyMapItem(Items::XModeDisabled, false);
    if (m_chartManager)
        m_chartManager->resumeXMode();
    updateCursor();
}

void CSignalChartScreen::onCursorMoved(double ypos)
{
    if (!m_chartManager)
        return;
    const double height = getPorpertyMapItem(Items::PlotAreaHeight).toDouble();
    // Kept within the plot area: with a height of 300, 340 becomes 300 and -5 becomes 0.
    setPropertyMapItem(Items::CursorPosition, std::max(0.0, std::min(ypos, height)));
    updateCursor();
}

void CSignalChartScreen::onResetCursorClicked()
{
    setPropertyMapItem(Items::CursorPosition, 0);
    updateCursor();
}

void CSignalChartScreen::updateCursor()
{
    if (!m_chartManager) {
        setPropertyMapItem(Items::CursorAxisValue, QStringLiteral("???"));
        setPropertyMapItem(Items::CursorPosition, 0);
        return;
    }
    const double position = getPorpertyMapItem(Items::CursorPosition).toDouble();
    setPropertyMapItem(Items::CursorAxisValue,
                       QString::number(m_chartManager->getAxisValueFromCursor(position), 'f', 3));
}

void CSignalChartScreen::onPropertySetRequest(int item, QVariant value)
{
    // Lets the chart manager and the screenshot sequence write page items through a signal,
    // without knowing this screen. A new page state is followed by a cursor update.
    setPropertyMapItem(item, value);
    if (item == Items::ActiveState)
        updateCursor();
}

// ---- leaving -------------------------------------------------------------------------

bool CSignalChartScreen::onClosing()
{
    // True lets the page close at once; false means the question is open, and an OK emits close
    // later. Under background mode nothing is asked, because terminate then keeps the table and
    // the recording.
    if (!itemFlag(Items::UnsavedTableChanges) && !itemFlag(Items::UnsavedMeasurement))
        return true;
    if (itemFlag(Items::BackgroundMode))
        return true;
    showDiscardQuestion(CloseScreen);
    return false;
}

bool CSignalChartScreen::onBack()
{
    // Same rules as onClosing, except that OK emits back.
    if (!itemFlag(Items::UnsavedTableChanges) && !itemFlag(Items::UnsavedMeasurement))
        return true;
    if (itemFlag(Items::BackgroundMode))
        return true;
    showDiscardQuestion(GoBack);
    return false;
}

// ---- messages ------------------------------------------------------------------------

void CSignalChartScreen::showDiscardQuestion(MessageBoxPurposes purpose)
{
    // Cancel leaves everything as it was, since onMessageBoxClosed acts on these purposes on OK
    // alone.
    ShowMessageBox(text("ÄnderungsAbfrageTitel") + QLatin1Char('\n') + text("ÄnderungenVerwerfen") + QLatin1Char('?'),
                   text("Message"), HMI::OKCancel, purpose);
}

void CSignalChartScreen::ShowMessageBox(const QString &message, const QString &caption, HMI::MessageBoxButtons buttons,
                                        MessageBoxPurposes purpose)
{
    HMI::CMessageBoxDialog::Show(message, caption, buttons, false);
    // The dialog is shared with other screens. Its text is kept as the mark by which
    // onMessageBoxClosed tells whether the closed message is still this one; it is read back from
    // the dialog, so both sides of that comparison come from the same source.
    m_shownMessage = HMI::CMessageBoxDialog::getText();
    m_messageBoxPurpose = purpose;
    // A unique connection keeps a second message, shown before the first was answered, from
    // calling the slot twice. The second also replaces the purpose, so the first one's action is
    // dropped.
    if (m_messageBox)
        connect(m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CSignalChartScreen::onMessageBoxClosed,
                Qt::UniqueConnection);
}

void CSignalChartScreen::onMessageBoxClosed(int state)
{
    // The purpose is copied and the connection cut before anything runs, because an action below
    // can show its own message. That message sets a new purpose and connects again, and a clean-up
    // afterwards would undo both.
    const MessageBoxPurposes purpose = m_messageBoxPurpose;
    m_messageBoxPurpose = NoAction;
    if (m_messageBox)
        disconnect(m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CSignalChartScreen::onMessageBoxClosed);
    // Another screen's message replaced this screen's one: the answer is not ours.
    if (HMI::CMessageBoxDialog::getText() != m_shownMessage)
        return;
    const bool ok = state == HMI::AnswerOK;
    switch (purpose) {
    case NoAction:
        break;
    case SaveMeasurementNew:
        saveMeasurement(false);
        break;
    case SaveMeasurementOverwrite:
        saveMeasurement(true);
        break;
    case CloseScreen:
        if (ok)
            emit close();
        break;
    case GoBack:
        if (ok)
            emit back();
        break;
    case RestartMeasurement:
        if (ok) {
            // Cleared before the call, otherwise startMeasurement would put the same question
            // again.
            setPropertyMapItem(Items::UnsavedMeasurement, false);
            startMeasurement();
        }
        break;
    case ResetChart:
        if (ok) {
            // Here too the cleared flag is what lets the second call get past its question.
            setPropertyMapItem(Items::UnsavedMeasurement, false);
            onResetChartClicked();
        }
        break;
    case TakeScreenshot:
        // Runs whatever the answer was. The current page state and legend setting go along so that
        // the sequence can restore them after the picture; the file name run1 becomes run1.jpg.
        // Without a handler no picture is taken and just the stick is given back.
        if (m_screenShotHandler)
            m_screenShotHandler->start(
                m_pendingFileName + QStringLiteral(".jpg"),
                static_cast<CSignalChartEnumStates::MyStates>(getPorpertyMapItem(Items::ActiveState).toInt()),
                itemFlag(Items::LegendOn));
        else
            dismountLatestUSB(true);
        break;
    case LoadTable:
        if (ok) {
            // OK gives up the table's changes, so the flag is cleared ahead of the load; Cancel
            // keeps both table and flag.
            setPropertyMapItem(Items::UnsavedTableChanges, false);
            onLoadTable(m_pendingFileName);
        }
        break;
    }
}

} // namespace Diagnosis
