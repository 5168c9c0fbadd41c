#pragma once

#include "hmi/MData/voltcurrmdatareader.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QTimer>
#include <QVariantList>

namespace HMI {
class IHomeServices;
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
public:
    CServoMotorsScreen(HMI::IHomeServices &home, QObject *parent = nullptr);
    ~CServoMotorsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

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
    // arrow is held; the release (or a lost touch) withdraws the jog. A withdrawal is
    // confirmed against the PLC's jog word and repeated at the cycle period until the
    // word reads 0, also after resetButtons(true) and after the page is left; the
    // arrows show off and a new jog starts only once the stop is confirmed.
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
    // True while a withdrawn jog has not yet read back as stopped.
    bool jogStopPending() const { return m_stopPending; }

private:
    void initializeComponent();
    void updateStatus();
    double getAxisCurrentPercentage(const QHash<MData::VoltCurrMDataReader::ControllerCurrents, double> &currents,
                                    int id, int position, double factor);
    int getParameterFileForAxisCurrent(int id);
    void withdrawJog();
    void sendJogStop();
    void confirmJogStop();
    void presetTargets(quint8 position);
    void onBackendValueChanged(const QString &name);
    void setKey(const QString &key, const QVariant &value) { m_controlPropertyMap.insert(key, value); }
    bool shownAndEnabled(const char *input) const;

    QQmlPropertyMap m_controlPropertyMap;
    VoltageModel *m_voltageModel = nullptr;
    HMI::IHomeServices &m_home;
    bool m_backendWatched = false;
    // Repeats the jog stop until the PLC's jog word reads 0.
    QTimer m_stopTimer;
    bool m_stopPending = false;
};
