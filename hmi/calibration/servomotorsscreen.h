#pragma once

#include "hmi/MData/voltcurrmdatareader.h"
#include "hmi/shell/base/controldatamap.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QTimer>
#include <QVariantList>

namespace HMI {
class IMachineData;
}

// The supply voltages of the axis controllers built into the machine, one row per
// controller (R1 to R6, those built in), each the current text that the machine-data
// evaluation keeps for it.
class VoltageModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit VoltageModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Resets the model, so that views read every text anew.
    void update();

private:
    QList<const QString *> m_texts;
};

// The servo axes page: positions, targets, current bars and voltages of the
// adjusting axes, jogging, positioning, presets and two PLC commands. GUI thread only.
class CServoMotorsScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CServoMotorsScreen)
public:
    CServoMotorsScreen(HMI::IMachineData &home, QObject *parent = nullptr);
    ~CServoMotorsScreen() override;

    ControlDataMap *controlPropertyData() { return &m_controlPropertyMap; }

    // Connects the machine-data events and decides visibility, enabling and images.
    void initialize();

    Q_INVOKABLE QAbstractItemModel *getVoltageModel();
    // The axes as the page lays them out, in the order of the servo table: each a map
    // of its object names ("input", "actual", "bar", "picture"; "picture" empty when
    // it has no keys), its jog number ("jogNumber") and its decimals ("decimals").
    Q_INVOKABLE QVariantList getAxisTable() const;
    Q_INVOKABLE void onExpandVoltageViewButtonClicked();
    Q_INVOKABLE void MultiData_EventNewData(bool sender);

    // Jogging: the chosen axis ("InkrementAndTipp.AxisNr") to one side while an
    // arrow is held; the release (or a lost touch) withdraws the jog. A withdrawal
    // counts only when the PLC confirms it: the stop's write answered, then the jog
    // word read back from the PLC as 0. Until then it is queued again at the cycle
    // period (never waited for on the GUI thread), also after resetButtons(true),
    // after the page is left and after another axis is chosen; it stays with the
    // axis it stopped. Its arrow shows on while that axis is chosen, the key
    // "AxisStopNotConfirmed.Text" names the axis, a new jog is refused with the
    // reason in "JogRefused.Text", and after 10 s the message box says it once.
    // Leaving the program while an axis jogs or its stop is unconfirmed writes the
    // stop once more, waiting for the PLC, before the link closes.
    Q_INVOKABLE void m_pbLeft_MouseDown();
    Q_INVOKABLE void m_pbRight_MouseDown();
    Q_INVOKABLE void m_pbLeft_MouseUp();
    Q_INVOKABLE void m_pbRight_MouseUp();
    Q_INVOKABLE void resetButtons(bool value);

    Q_INVOKABLE void softKey0OnClick();
    Q_INVOKABLE void softKeySaveOnClick();
    Q_INVOKABLE void softKey2OnClick();
    Q_INVOKABLE void softKeyReloadOnClick();
    Q_INVOKABLE void softKey4OnClick();
    Q_INVOKABLE void softKey5OnClick();

    // Writes the jog command for the mode (1, 2, 4 or 8) and the chosen axis; any
    // other mode, and any mode while a stop is unconfirmed, writes nothing. True when
    // the command was sent.
    bool SetAxesModeForTippAndInkr(quint8 mode);
    // True while a withdrawn jog has not yet been confirmed by the PLC.
    bool jogStopPending() const { return m_stopPending; }
    // The axis (jog number) of the stop not yet confirmed; 0 when none.
    int pendingStopAxis() const { return m_stopPending ? m_stopAxis : 0; }

private:
    void initializeComponent();
    void updateStatus();
    double getAxisCurrentPercentage(const QHash<MData::VoltCurrMDataReader::ControllerCurrents, double> &currents,
                                    int id, int position, double factor);
    int getParameterFileForAxisCurrent(int id);
    void withdrawJog();
    void sendJogStop();
    void onStopOutcome(bool confirmed);
    void confirmJogStop();
    void onStopTick();
    void refreshArrows();
    void refreshTexts();
    int stopPeriod() const;
    void presetTargets(quint8 position);
    void onBackendValueChanged(const QString &name);
    void setKey(const QString &key, const QVariant &value) { m_controlPropertyMap.insert(key, value); }
    bool shownAndEnabled(const char *input) const;

    ControlDataMap m_controlPropertyMap {QStringLiteral("servoMotorsScreenControlData")};
    VoltageModel *m_voltageModel = nullptr;
    HMI::IMachineData &m_home;
    bool m_backendWatched = false;
    // Queues the jog stop again, at the cycle period, until the PLC confirms it.
    QTimer m_stopTimer;
    // The jog written last (jog number, mode 4 or 8) and whether its arrow is held.
    int m_jogAxis = 0;
    int m_jogMode = 0;
    bool m_jogHeld = false;
    // The stop not yet confirmed, its axis and direction, and whether one of its
    // writes is still with the link.
    bool m_stopPending = false;
    int m_stopAxis = 0;
    bool m_stopInFlight = false;
    // Set once the stop went unconfirmed for a cycle: the texts show from then on.
    bool m_stopOverdue = false;
    bool m_jogRefused = false;
    bool m_stopBoxShown = false;
    QElapsedTimer m_stopSince;
};
