#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

namespace Program {
class ER2M_Help;
}

namespace HMI {
class CMessageBoxDialog;
}

namespace setup {

// The setup page of the glue box.
class setupGlueBoxScreen : public QObject
{
    Q_OBJECT
public:
    explicit setupGlueBoxScreen(QObject *parent = nullptr);
    ~setupGlueBoxScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};

} // namespace setup

namespace HMI {

// The setup popup of the machine stations.
class CSetupPopupScreen : public QObject
{
    Q_OBJECT
public:
    // The glue aggregate the popup works on.
    enum SelectedGlueAggregat {
        NoGlueAggregat = 0,
        GlueBox = 1024,
        GluePot = 2048,
        HotAirUnit = 4096,
    };

    CSetupPopupScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CSetupPopupScreen() override;

    SelectedGlueAggregat getActiveGlueAggregat() const { return m_activeGlueAggregat; }
    void setActiveGlueAggregat(SelectedGlueAggregat aggregat) { m_activeGlueAggregat = aggregat; }

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Registers the QML types of this page.
    static void declareQML();

    void initialize();
    // The message box the popup asks its questions with.
    void getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox);
    // The glue-box page, or null when the machine has none.
    setup::setupGlueBoxScreen *getSetupGlueBoxScreenObject() const { return nullptr; }
    int GetNextProgNummer();
    void logAdjustedPathMeasurement();
    void saveLastUsedGlueAggregatType();
    void reloadLimitsOfEnergyControlTable();

    // Set while the glue-pot tab has asked to delete a glue program; the program
    // delete confirmation then does nothing.
    static bool isGlueDeleteRequested() { return m_bGlueDeleteRequested; }
    static void clearGlueDeleteRequested() { m_bGlueDeleteRequested = false; }
    static bool m_bGlueDeleteRequested;

public slots:
    void onSaveLaufAccepted();
    void onSaveLaufRejected();
    // The answers of the program save dialog while it saves a glue program.
    void onSaveScreenDialogResultOkFunktion(bool overwrite);
    void onSaveScreenDialogResultCancel();

private:
    HMI::CMessageBoxDialog *m_messageBox = nullptr;
    SelectedGlueAggregat m_activeGlueAggregat = NoGlueAggregat;

public:

    static QList<Program::ER2M_Help *> m_listER2M_Help;

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace HMI
