#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class ISetupHooks;
class ISession;
} // namespace HMI

namespace setup {

// The glue-box tab of the glue aggregate page: heating power of the two zones,
// glue strip overhang corrections, the four units and the power reduction of the
// pre-heating zone. Created by the setup popup, as its child, only on a machine with
// the glue box. GUI thread only.
class setupGlueBoxScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(setupGlueBoxScreen)
public:
    setupGlueBoxScreen(HMI::ISetupHooks &home, HMI::ISession &session, QObject *parent = nullptr);
    ~setupGlueBoxScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    Q_INVOKABLE void glueOverhangValueChanged();
    Q_INVOKABLE void glueBoxPreHeatUnitClicked();
    Q_INVOKABLE void glueBoxFinalHeatUnitClicked();
    Q_INVOKABLE void glueBoxGlueFeederClicked();
    Q_INVOKABLE void glueBoxPressingUnitClicked();
    Q_INVOKABLE void updateAggregatUnitStates();
    Q_INVOKABLE void applySliderValues();
    Q_INVOKABLE void glueBoxPowerReductionClicked();

    void initializeFrontend();
    void initialize_PreheatFinalHeatControls();
    void initialize_GlueStripOverhang_FrontAndBack();

    // The close request of the glue-box tab. True when it asked the operator a
    // question, whose answer the setup popup passes on as closeWindow(apply);
    // false when it closed at once (closeWindow(false)).
    bool onClosing();

    // Deactivation bits of the units in dwVorwahlVonVisu2 (a set bit: unit off).
    static constexpr quint32 uiMaskglueBox_VorwaermZone_DeactivatedVorwahl = 4194304;
    static constexpr quint32 uiMaskglueBox_FinalwaermZone_DeactivatedVorwahl = 8388608;
    static constexpr quint32 uiMaskglueBox_Anpresseinheit_DeactivatedVorwahl = 16777216;
    static constexpr quint32 uiMaskglueBox_LeimstreifenVorschub_DeactivatedVorwahl = 33554432;
    // The operator level from which the units may be switched.
    static constexpr int kUnitSwitchLevel = 400;

public slots:
    // Not connected: the setup popup receives the message box's answers and passes
    // them on. Yes (7) closes with apply, any other answer without.
    void onMessageBoxClosed(int state);

signals:
    void closeWindow(bool apply);

private:
    // One unit click: refused below the technician level, else the status key, then
    // the PLC word with the unit's bit inverted.
    void unitClicked(const char *operation, quint32 mask, const QString &statusKey);
    // The slider position of the key as a whole number; false when absent, cleared
    // or not a number.
    bool sliderValue(const QString &key, int *value) const;

    HMI::ISetupHooks &m_home;
    HMI::ISession &m_session;
    QQmlPropertyMap m_controlPropertyMap;
};

} // namespace setup
