#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace HMI {
class IScreenHost;
}

// The zero-point and offset calibration of the adjusting axes. One tab per unit (its
// page type, 0 to 9); each tab is the same four group boxes, whose buttons reach the
// handlers of the current page type through the page's handler record. GUI thread
// only.
class CCalibrationAggregate : public QObject
{
    Q_OBJECT
public:
    // The handlers of one page type: an initialiser and one slot per button. An empty
    // slot means the page type has no handler for that button; the dispatcher then
    // does only its general part (and a Save passes false to its epilogue).
    struct PageHandlers
    {
        std::function<void()> init;
        std::function<void()> selectGrb02;
        std::function<void()> selectGrb03;
        std::function<void()> selectGrb04;
        std::function<bool()> saveGrb02;
        std::function<bool()> saveGrb03;
        std::function<bool()> saveGrb04;
        std::function<void()> resGrb02;
        std::function<void()> resGrb03;
        std::function<void()> resGrb04;
        std::function<bool()> reset0Grb02;
        std::function<void()> radio1;
        std::function<void()> radio2;
        std::function<void()> radio3;
    };
    static constexpr int PageTypeCount = 10;

    CCalibrationAggregate(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CCalibrationAggregate() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // The handler record of a page type (0 to 9); the tabs fill them.
    PageHandlers &pageHandlers(int pageType);
    int pageType() const { return m_pageType; }
    QString statusText() const { return m_statusText; }
    int cutterValueR() const { return m_cutterValueR; }

    // ---- QML-callable operations ----------------------------------------------------
    Q_INVOKABLE void tabControl_Eichen_SelectedIndexFkt(int index);
    Q_INVOKABLE void m_ib_grb01_Start_Click();
    Q_INVOKABLE void m_pb_grb01_01_Click();
    Q_INVOKABLE void m_pb_grb01_02_Click();
    Q_INVOKABLE void myVarIn_grb01_01_VerifyEditValue();
    Q_INVOKABLE void myVarIn_grb01_03_VerifyEditValue();
    Q_INVOKABLE void m_ib_Select_grb02_Click();
    Q_INVOKABLE void m_ib_Select_grb03_Click();
    Q_INVOKABLE void m_ib_Select_grb04_Click();
    Q_INVOKABLE void m_ib_grb02_Save_Click();
    Q_INVOKABLE void m_ib_grb03_Save_Click();
    Q_INVOKABLE void m_ib_grb04_Save_Click();
    Q_INVOKABLE void m_ib_grb02_Res_Click();
    Q_INVOKABLE void m_ib_grb03_Res_Click();
    Q_INVOKABLE void m_ib_grb04_Res_Click();
    Q_INVOKABLE void m_ib_grb02_Reset0_Click();
    Q_INVOKABLE void m_rb_grb03_01_Click();
    Q_INVOKABLE void m_rb_grb03_02_Click();
    Q_INVOKABLE void m_rb_grb03_03_Click();
    Q_INVOKABLE void m_pb043_KF_KombiFraes_Oben_Click();
    Q_INVOKABLE void m_pb043_KF_KombiFraes_Unten_Click();
    Q_INVOKABLE void m_pb050_RZ_RadZiehklinge_Click();
    Q_INVOKABLE void m_pb040_FA_Lineal_Click();
    Q_INVOKABLE void myVarOut013_KF_V1_V2_Click();
    Q_INVOKABLE void aggregat_MouseDown();
    Q_INVOKABLE void aggregat_MouseUp();
    Q_INVOKABLE void m_reloadOffsetOptKante();
    Q_INVOKABLE void myVarIn012_DB_Hoehe_VerifyEditValue();
    Q_INVOKABLE void myVarIn040_FA_Kantenstaerke_VerifyEditValue();
    Q_INVOKABLE void myVarIn040_FA_LinealSoll_VerifyEditValue();

    void tabControl_Eichen_SelectedIndexChanged();
    void myVarIn040_FA_Kantenstaerke_Change();

    // ---- tab set-up and the general parts the tabs share ----------------------------
    void Init_TabPageImage();
    void Init_Reset_Controls();
    void Init_Controls_Default();
    void m_ib_ResFkt_Allg();
    void m_ib_Select_grb02Fkt_Allg();
    void m_ib_Select_grb03Fkt_Allg();
    void m_ib_Select_grb04Fkt_Allg();
    void m_ib_grb02_Save_Allg(bool saved);
    void m_ib_grb03_Save_Allg(bool saved);
    void m_ib_grb04_Save_Allg(bool saved);
    void resettingRadioButtons(bool first, bool second, bool third);
    void ShowImages();

    // ---- shared checks, status texts, log and aggregate settings --------------------
    int PruefGrenzenOffset(int &value, int min, int max);
    int PruefVerstellmotorAufPos();
    void MessageAbbruch();
    void ShowMessageNurRolle3mm();
    void ShowStatusGreen(const QString &text);
    void EichLog();
    int GetFraesertyp();
    void ReadOffsetOptKante();
    void ReadOffsetNutTyp();
    void KorrVMotorSetNull();
    void SetAggregate0Punkt();
    void SetAggregateOptKante();

    // Sets the status member and shows it in the status bar with the colours.
    void showStatus(const QString &text, const QString &backColor, const QString &foreColor);
    void setControl(const QString &key, const QVariant &value) { m_controlPropertyMap.insert(key, value); }
    QVariant control(const QString &key) const { return m_controlPropertyMap.value(key); }

signals:
    void resetRadioButton(int controlName1, int controlName2, int controlName3);

private:
    // The cancel of every Res button: general reset, stored offsets, "Abbruch".
    void cancel();
    void enterGroupBox(int box);
    void saveEpilogue(int box, bool saved);
    static void run(const std::function<void()> &handler);
    const PageHandlers *currentHandlers() const;
    void showErrorBox(const QString &text);

    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
    int m_pageType = 0;
    QString m_statusText;
    int m_cutterValueR = 0;
    std::array<PageHandlers, PageTypeCount> m_pages;
    PageHandlers m_none;
};
