#pragma once

#include "hmi/shell/base/controldatamap.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariantList>

namespace HMI {
class IMainWindow;
class IHomePageHooks;
class ISession;
} // namespace HMI

class COpenDirectoryScreen;

// The machine configuration page: the 59 option switches over the two option words
// ("Parameter.Optionen", "Parameter.Optionen2"), the machine number, the display size,
// the save into the machine parameters and the restore of parameter files from a
// chosen folder.
//
// The option words live in "backendData" while edited; only the save writes them into
// machine parameter module 1 (positions 0 and 98). The states of the switches are the
// keys "<control>.CurrentState" of the control data.
class CMachineConfigScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMachineConfigScreen)
public:
    CMachineConfigScreen(HMI::IMainWindow &window, HMI::IHomePageHooks &home, HMI::ISession &session,
                         QObject *parent = nullptr);
    ~CMachineConfigScreen() override;

    ControlDataMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();
    // The display-size switches from the size the panel shows now.
    void resetDisplaySizeData();
    // Which dependent switches may be used, from the option words as edited.
    Q_INVOKABLE void checkVisibilityOfSymbols();

    // 10, 15 and 21 inch: the switch states, the chosen size in the parameter cache
    // (written by the save), the status line and "Displaysize".
    Q_INVOKABLE void switch_000_MA_Display_Size_Option1_Click();
    Q_INVOKABLE void switch_000_MA_Display_Size_Option2_Click();
    Q_INVOKABLE void switch_000_MA_Display_Size_Option3_Click();

    // The picture of the trimming unit's infeed switch for "on" or "off"; empty for
    // anything else and for every other aggregate.
    Q_INVOKABLE QString getMaschineConfigImage(QString onoff, QString Aggregat);

    // "Config": the parameter restore from a chosen folder (Technician and above).
    Q_INVOKABLE void softKey0OnClick();
    // "Save" (Technician and above).
    Q_INVOKABLE void softKey1OnClick();
    // "Reload": the option words as saved.
    Q_INVOKABLE void softKey3OnClick();
    // Whether the factory user is logged on ("m_iWerkeinstellungen.Visible").
    Q_INVOKABLE void softKey5OnClick();
    // Brings the sign of the corner-rounding spindle compensation (module 17,
    // position 18) into line with the two-motor corner-rounding switch.
    Q_INVOKABLE void ParameterOptionsabhaengig();

    // Connects the shared directory chooser (once per chooser).
    Q_INVOKABLE void setOpenDirectoryInstance(COpenDirectoryScreen *m_openDirectory);
    // The page's items without those that this program version does not offer yet
    // (their "versionAvialable" at or above the application version).
    Q_INVOKABLE QVariantList removeNextVersionItems(QVariantList list);

    void OpenKonfigParameter();
    void RestoreParameters(QString folder);

    // The factory user's name: the configuration key "FactoryUserName" when present,
    // else the built-in name.
    static QString factoryUserName();

    // The text of the last machine log entry of the save or the spindle check.
    QString logText() const { return m_logText; }
    int openDirectoryState() const { return m_openDirectoryState; }

    // The option switches, one method per switch, in the order of the switch table
    // (machineconfigswitches.cpp): the words' bits from the lowest up, word 1 first.
    Q_INVOKABLE void switch000_MA_AUTO_Option_Click();
    Q_INVOKABLE void switch053_PO_TM_Option_Click();
    Q_INVOKABLE void switch015_KZ_IR_Option_Click();
    Q_INVOKABLE void switch040_FA_Option_Click();
    Q_INVOKABLE void switch043_KF_TB_Option_Click();
    Q_INVOKABLE void switch053_PO_AS_Option_Click();
    Q_INVOKABLE void switch050_RZ_Option_Click();
    Q_INVOKABLE void switch044_ER_Option_Click();
    Q_INVOKABLE void switch051_FZ_Option_Click();
    Q_INVOKABLE void switch053_PO_RM_Option_Click();
    Q_INVOKABLE void switch053_PO_Option_Click();
    Q_INVOKABLE void switch043_KF_MZ_Option_Click();
    Q_INVOKABLE void switch050_RZ_MZ_Option_Click();
    Q_INVOKABLE void switch031_KA_15_MZ_TB_Option_Click();
    Q_INVOKABLE void switch044_ER_2M_Option_Click();
    Q_INVOKABLE void switch045_NUT_Option_Click();
    Q_INVOKABLE void switch044_ER_HorizAutoOption_Click();
    Q_INVOKABLE void switch012_DB_V_MZ_Option_Click();
    Q_INVOKABLE void switch022_AP_V_MZ_Option_Click();
    Q_INVOKABLE void switch040_FA_V_MZ_Option_Click();
    Q_INVOKABLE void switch050_RZ_V_MZ_Option_Click();
    Q_INVOKABLE void switch013_KF_V2_Option_Click();
    Q_INVOKABLE void switch013_KF_ZS_Option_Click();
    Q_INVOKABLE void switch020_LW_VS_Option_Click();
    Q_INVOKABLE void switch051_FZ_INV_Option_Click();
    Q_INVOKABLE void switch051_FZ_TB_Option_Click();
    Q_INVOKABLE void switch044_ER_V2_Option_Click();
    Q_INVOKABLE void switch020_LW_GL_Option_Click();
    Q_INVOKABLE void switch015_KZ_OhneSensor_Option_Click();
    Q_INVOKABLE void switch020_LW_HotAir_Option_Click();
    Q_INVOKABLE void switch031_KA_V_EL_Click();
    Q_INVOKABLE void switch040_FA_HWV2_Option_Click();
    Q_INVOKABLE void switch031_KA_HWV3_Option_Click();
    Q_INVOKABLE void switch031_KA_HWV4_Option_Click();
    Q_INVOKABLE void switch044_ER_2M_HWV2_Option_Click();
    Q_INVOKABLE void switch040_FA_HWV3_Option_Click();
    Q_INVOKABLE void switch053_PO_GLEIT_Option_Click();
    Q_INVOKABLE void switch020_LW_tavrin_Option_Click();
    Q_INVOKABLE void switch_000_ExternesAnalogModulDormag_Click();
    Q_INVOKABLE void switch044_ER_HWV2_Option_Click();
    Q_INVOKABLE void switch055_WS_Retour_Option_Click();
    Q_INVOKABLE void switch015_KZ_Streifenmagazin_Option_Click();
    Q_INVOKABLE void switch031_KA_HWV5_Option_Click();
    Q_INVOKABLE void switch020_LW_tavrin_Prof_Option_Click();
    Q_INVOKABLE void switch020_LW_STEPP_Option_Click();
    Q_INVOKABLE void switch050_RZ_TB_Option_Click();
    Q_INVOKABLE void switch056_GB_Option_Click();
    Q_INVOKABLE void switch_044_ER_2M_HWV3_Option_Click();
    Q_INVOKABLE void switch_043_VF_Option_Click();
    Q_INVOKABLE void switch_043_VF_V_MZ_Option_Click();
    Q_INVOKABLE void switch_000_ZS_AGG_AUTO_Option_Click();
    Q_INVOKABLE void switch_000_STEUER_MAN_BED_Option_Click();
    Q_INVOKABLE void switch_016_KM_AUTO_HWV1_Option_Click();
    Q_INVOKABLE void switch_015_KEE_AUTO_HWV1_Option_Click();
    Q_INVOKABLE void switch_020_LW_VS_PUR_HWV2_Option_Click();
    Q_INVOKABLE void switch_052_WB_Option_Click();
    Q_INVOKABLE void switch_054_SR_Option_Click();
    Q_INVOKABLE void switch_000_SPG_UEBERWACH_HWV1_Option_Click();
    Q_INVOKABLE void switch_000_SPG_UEBERWACH_HWV2_Option_Click();

    // The switch table (see machineconfigswitches.cpp).
    struct SwitchRow
    {
        const char *key; // the click method without "_Click"
        const char *control; // the prefix of the control-data keys
        quint8 word; // 1 or 2
        quint32 mask;
        QString (*statusText)(bool on); // null: the click writes no text of its own
        bool visibility; // checkVisibilityOfSymbols() ends the click
        char action; // 'A' to 'F', or 0
    };
    static const SwitchRow *switchRows(int *count);
    // The row of a key; null when none.
    static const SwitchRow *switchRow(const QString &key);

private slots:
    void openDirectoryAccepted();
    void resetOpenDirectoryState();

private:
    void switchClicked(int row);
    bool state(const QString &control) const;
    void setState(const QString &control, bool on);
    void setStatusLabel(const QString &text);
    void applyDisplaySizeSwitch(unsigned int size);
    // Refused below Technician, with one warning in the trace.
    bool levelAllows(const char *function) const;
    QString buildSaveLogText() const;

    QString m_logText;
    COpenDirectoryScreen *m_openDirectory = nullptr;
    int m_openDirectoryState = 0;
    ControlDataMap m_controlPropertyMap {QStringLiteral("machineConfigScreenBackendControlData")};
    HMI::IMainWindow &m_window;
    HMI::IHomePageHooks &m_home;
    HMI::ISession &m_session;
};
