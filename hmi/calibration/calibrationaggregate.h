#pragma once

#include "hmi/shell/base/controldatamap.h"

#include <QObject>
#include <QPair>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

namespace Calibration {
struct ScraperTwin;
}

// The zero-point and offset calibration of the adjusting axes. One tab per unit (its
// page type, 0 to 9); each tab is the same four group boxes, whose buttons reach the
// handlers of the current page type through the page's handler record. GUI thread
// only.
class CCalibrationAggregate : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CCalibrationAggregate)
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

    CCalibrationAggregate(QObject *parent = nullptr);
    ~CCalibrationAggregate() override;

    ControlDataMap *controlPropertyData() { return &m_controlPropertyMap; }

    // The handler record of a page type (0 to 9); the tabs fill them.
    PageHandlers &pageHandlers(int pageType);
    int pageType() const { return m_pageType; }
    QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text) { m_statusText = text; }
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
    void declareControlKeys();
    void setControl(const QString &key, const QVariant &value) { m_controlPropertyMap.insert(key, value); }
    QVariant control(const QString &key) const { return m_controlPropertyMap.value(key); }

    // ---- steps the tabs share (calibrationsteps.cpp) -------------------------------
    // The PLC variable below HMI::PlcTag::Root (HMI::PlcPath::V_AxisHoeh_diIstPosOhneKorrektur).
    static QVariant readPlc(const QString &path);
    static qint32 readPlcInt(const QString &path);
    // Writes a value below V_ tags. True when the PLC answered the write and a read
    // of the variable sent after that answer gives the value back: the PLC's own
    // value, never the one the write left in "plcData".
    static bool writePlc(const QString &path, const QVariant &value);
    // Sets or clears the bits of the mask in "dwVorwahlVonVisu", each by a read-modify-write
    // from the freshest value.
    static void setPreselection(quint32 mask, bool on);
    // Aggregate status bits, one at a time in the given order.
    static void setAggregateBits(std::initializer_list<std::pair<quint32, bool>> bits);
    // Edge-type check: true on the 3-mm roll edge; otherwise the edge-type message, red
    // status, and false (the handler then ends).
    bool checkEdgeTypeRoll3mm();
    // Zero-point preparation: aggregate status cached, the preselection bits of the mask
    // set, the aggregates in their zero-point state.
    void prepareZeroPoint(quint32 preselectionMask);
    // Aggregate finish: constraints, apply, group box 2 images.
    void finishAggregates();
    // The status text in the status bar, on the given colour with black text.
    void showStatusYellow(const QString &backColor = QStringLiteral("yellow"));
    // The status text in the status bar, green with white text.
    void showStatusGreen();
    // A logged value: raw / divisor in fixed notation with the given decimals.
    static QString logValue(qint32 raw, int divisor = 100, int precision = 2);
    // The line becomes the status text and is appended to the calibration log.
    void logCalibration(const QString &line);
    // The translation of "Fraesertyp" followed by the current cutter type.
    QString cutterTypeText();
    // Edge thickness target (and fence target where the fence has its own axis) := the
    // cutter radius of the current cutter type.
    void ZuweisKSuLineal0_PunktKombi();
    // Writes the cached parameter module to its file; on failure the file access message
    // (message box and status text) and false.
    bool saveParameterModule(quint8 module);
    // Positions and their new values within one parameter module.
    using ParameterChanges = QVector<QPair<quint8, qint32>>;
    // Sets the positions in the cached module and saves it (saveParameterModule). On
    // failure the positions go back to their previous cache values, so that the cache
    // keeps what the file holds and a later save writes only what was confirmed.
    bool saveParameters(quint8 module, const ParameterChanges &changes);
    // Fence target := value, when the fence station is fitted with its own axis on this
    // tab (option 8 set, the fence's V_MZ option clear).
    static void setFenceTargetIfFenceAxis(qint32 value);

    // ---- chain conveyor, glue pot, edge excess (calibrationtabs_feed.cpp) ----------
    void Init_Controls_Kettenfoerderer();
    void m_ib_Select_grb04Fkt_Kettenfoerderer();
    bool m_ib_grb04_Save_Kettenfoerderer();
    void m_ib_grb04_Res_Kettenfoerderer();
    void Init_Controls_Leimbecken();
    void m_ib_Select_grb03Fkt_Leimbecken();
    void m_ib_grb03_Res_Leimbecken();
    void Init_Controls_EdgeExcess();
    bool m_ib_grb04_Save_EdgeExcess();

    // ---- height, fence and pressure unit (calibrationtabs_height.cpp) --------------
    void Init_Controls_HoeheLinealAnpress();
    void m_ib_Select_grb02Fkt_HoeheLinealAnpress();
    bool m_ib_grb02_Save_HoeheLinealAnpress();
    void m_ib_grb02_Res_HoeheLinealAnpress();
    void m_ib_Select_grb03Fkt_HoeheLinealAnpress();
    void m_rb_grb03_01_Hoehe();
    void m_rb_grb03_02_Lineal();
    void m_rb_grb03_03_Anpress();
    bool m_ib_grb03_Save_HoeheLinealAnpress();
    void Hoehe_0PunktSave();
    void Lineal_0PunktSave();
    void Anpress_0PunktSave();
    void m_ib_grb03_Res_HoeheLinealAnpress();
    // Group box 4 (calibrationsteps.cpp); the Select and Save bodies serve other tabs too.
    void m_ib_Select_grb04Fkt_HoeheLinealAnpress();
    bool m_ib_grb04_Save_HoeheLinealAnpress();
    void m_ib_grb04_Res_HoeheLinealAnpress();

    // ---- combination trimmers (calibrationtabs_trimmers.cpp) ------------------------
    void Init_Controls_KF_Oben();
    void Init_Controls_KF_Unten();
    void m_ib_Select_grb02Fkt_KF_Oben();
    void m_ib_Select_grb02Fkt_KF_Unten();
    bool m_ib_grb02_Save_KF_Oben();
    bool m_ib_grb02_Save_KF_Unten();
    void m_ib_grb02_Res_Kombifraesen_Oben();
    void m_ib_grb02_Res_Kombifraesen_Unten();
    void m_ib_Select_grb03Fkt_KF_Oben();
    void m_ib_Select_grb03Fkt_KF_Unten();
    void m_rb_grb03_01_KF_Oben();
    void m_rb_grb03_01_KF_Unten();
    void m_rb_grb03_02_KF_Oben();
    void m_rb_grb03_02_KF_Unten();
    bool m_ib_grb03_Save_KF_Oben();
    bool m_ib_grb03_Save_KF_Unten();
    void KFO_0PunktSaveMitStufe();
    void KFO_0PunktSaveMitRadius();
    void KFU_0PunktSaveMitStufe();
    void KFU_0PunktSaveMitRadius();
    void m_ib_grb03_Res_KF_Oben();
    void m_ib_grb03_Res_KF_Unten();
    // Group box 4 (calibrationsteps.cpp); the bottom Select body serves other tabs too.
    void m_ib_Select_grb04Fkt_KF_Oben();
    void m_ib_Select_grb04Fkt_KF_Unten();
    bool m_ib_grb04_Save_KF_Oben();
    bool m_ib_grb04_Save_KF_Unten();
    void m_ib_grb04_Res_KF_Oben();
    void m_ib_grb04_Res_KF_Unten();

    // The handler records of the tabs, filled once by the constructor: page types 0 to 5
    // (calibrationtabs.cpp) and 6 to 9 (calibrationtabs_6to9.cpp).
    void installTabHandlers();
    void installTabHandlers6to9();

    // ---- radius scrapers, page types 6 and 7 (calibrationtabs_scrapers.cpp) --------
    void Init_Controls_RZ_Oben();
    void Init_Controls_RZ_Unten();
    void m_ib_Select_grb02Fkt_RZ_Oben();
    void m_ib_Select_grb02Fkt_RZ_Unten();
    bool m_ib_grb02_Save_RZ_Oben();
    bool m_ib_grb02_Save_RZ_Unten();
    void m_ib_grb02_Res_Radienziehklinge_Oben();
    void m_ib_grb02_Res_Radienziehklinge_Unten();
    bool m_ib_grb02_Reset0_RZ_Oben();
    bool m_ib_grb02_Reset0_RZ_Unten();
    void m_ib_Select_grb03Fkt_RZ_Oben();
    void m_ib_Select_grb03Fkt_RZ_Unten();
    void m_rb_grb03_01_RZ_Oben();
    void m_rb_grb03_01_RZ_Unten();
    void m_rb_grb03_02_RZ_Oben();
    void m_rb_grb03_02_RZ_Unten();
    bool m_ib_grb03_Save_RZ_Oben();
    bool m_ib_grb03_Save_RZ_Unten();
    void m_ib_grb03_Res_RZ_Oben();
    void m_ib_grb03_Res_RZ_Unten();
    void m_ib_Select_grb04Fkt_RZ_Oben();
    void m_ib_Select_grb04Fkt_RZ_Unten();
    bool m_ib_grb04_Save_RZ_Oben();
    bool m_ib_grb04_Save_RZ_Unten();
    void m_ib_grb04_Res_RZ_Oben();
    void m_ib_grb04_Res_RZ_Unten();
    // The one handler set of both tabs, over the tab's twin record.
    void rzInitControls(const Calibration::ScraperTwin &twin);
    void rzPrepareAggregates();
    void rzSelectGrb02(const Calibration::ScraperTwin &twin);
    bool rzSaveGrb02(const Calibration::ScraperTwin &twin);
    void rzResGrb02(const Calibration::ScraperTwin &twin);
    bool rzReset0(const Calibration::ScraperTwin &twin);
    void rzSelectGrb03(const Calibration::ScraperTwin &twin);
    void rzRadio1(const Calibration::ScraperTwin &twin);
    void rzRadio2(const Calibration::ScraperTwin &twin);
    bool rzSaveGrb03(const Calibration::ScraperTwin &twin);
    void rzResGrb03(const Calibration::ScraperTwin &twin);
    void rzResGrb04(const Calibration::ScraperTwin &twin);

    // ---- corner rounding, page type 8 (calibrationtabs_cornerrounding.cpp) ---------
    void Init_Controls_Eckenrunden();
    void erPrepareAggregates();
    void m_ib_Select_grb02Fkt_Eckenrunden();
    bool m_ib_grb02_Save_Eckenrunden();
    void m_ib_grb02_Res_Eckenrunden();
    void m_ib_Select_grb03Fkt_Eckenrunden();
    void m_rb_grb03_01_Eckenrunden();
    void m_rb_grb03_01_EckenrundenUnten();
    bool m_ib_grb03_Save_Eckenrunden();
    void m_ib_grb03_Res_Eckenrunden();
    void m_ib_Select_grb04Fkt_Eckenrunden();
    bool m_ib_grb04_Save_Eckenrunden();
    void m_ib_grb04_Res_Eckenrunden();

    // ---- grooving, page type 9 (calibrationtabs_grooving.cpp) ----------------------
    void Init_Controls_Nuten();
    void m_ib_Select_grb02Fkt_Nuten();
    bool m_ib_grb02_Save_Nuten();
    void m_ib_grb02_Res_Nuten();
    void m_ib_Select_grb03Fkt_Nuten();
    bool m_ib_grb03_Save_Nuten();
    // The zero-point line of every side with an entered calibration depth, horizontal first.
    QStringList Nuten_0PunktSave();
    void m_ib_grb03_Res_Nuten();
    void m_ib_Select_grb04Fkt_Nuten();
    bool m_ib_grb04_Save_Nuten();
    void m_ib_grb04_Res_Nuten();

    // Saves the changes to machine parameter module 1 (saveParameters) and asks the PLC
    // to take it over; a failed write is reported, rolled back in the cache and gives
    // false (calibrationtabs_6to9.cpp).
    bool saveModule1AndReInit(const ParameterChanges &changes);
    // No radio button or calibration depth chosen at a zero-point save: message box,
    // red status (calibrationtabs_6to9.cpp).
    void showNoPreselectionError();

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

    ControlDataMap m_controlPropertyMap {QStringLiteral("calibrationControlData")};
    int m_pageType = 0;
    QString m_statusText;
    int m_cutterValueR = 0;
    std::array<PageHandlers, PageTypeCount> m_pages;
    PageHandlers m_none;
};
