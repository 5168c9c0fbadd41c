/*
 * Drives a calibration screen by writing string-keyed control properties and reading or writing
 * PLC variables and stored parameters. Ten page types share one set of group boxes. Selecting a
 * tab blanks and defaults the controls, then runs that page's init handler from m_pages. Box
 * clicks do the common colouring and enabling first and pass the page-specific part to the handler
 * chosen by m_pageType. A save ends in saveEpilogue, and a cancel reloads the stored offsets into
 * the Eich variables. The last part switches machine units on or off for the zero-point and
 * optimal-edge calibrations.
 */
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/calibration/calibrationaxes.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QVariantList>

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::plcTag;

// Prefixes a relative path with the machine node of the PLC tree. No separator is inserted here,
// so the prefix has to supply one if it is needed.
QString mTag(const char *path)
{
    return plcTag(HMI::PlcPath::V_Maschine) + QString::fromUtf8(path);
}

// Builds the "object.property" form that setControl and control use, so key("m_grb_02", "Visible")
// gives "m_grb_02.Visible".
QString key(const char *object, const char *property)
{
    return QString::fromUtf8(object) + QLatin1Char('.') + QString::fromUtf8(property);
}

// Tab images of the page types 0 to 9.
const char *const kTabImages[CCalibrationAggregate::PageTypeCount] = {"Image_013_KF_Tab_0",
                                                                      "Image_020_LB_Tab_0",
                                                                      "Image_015_KA_AllgemeinTab_0",
                                                                      "Image_030_Kantenueberstand_Tab_0",
                                                                      "Image_043_KF_BuendigObenTab_0",
                                                                      "Image_043_KF_BuendigUntenTab_0",
                                                                      "Image_050_RZ_ObenTab_0",
                                                                      "Image_050_RZ_UntenTab_0",
                                                                      "Image_044_ER_Tab_0",
                                                                      "Image_045_NU_Tab_0"};

// An unknown component counts as not built in, which hides the pages that depend on it.
bool axisControllerBuiltIn(Hardware::ElectronicComponent::AvialableComponents id)
{
    auto *component = Hardware::ElectronicComponentContainer::Get(false)->getComponent(id);
    return component && component->isBuiltInMachine();
}

} // namespace

// The order matters. Handlers are installed before the closing tab selection because that call
// runs the init handler of page 0, and the offsets are read before that page is set up.
CCalibrationAggregate::CCalibrationAggregate(QObject *parent)
    : QObject(parent)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of calibration screen constructor"));
    // Zero means that no calibration edge thickness has been entered; SetAggregateOptKante then
    // falls back to a stored parameter.
    AppService::setValue(QStringLiteral("Eich.040_FA_Eichkante"), 0);
    AppService::setValue(QStringLiteral("Eich.013_KF_WerkstueckGemessen"), 0);

    installTabHandlers();
    installTabHandlers6to9();
    Init_TabPageImage();

    for (const char *radio : {"m_rb_grb03_01", "m_rb_grb03_02", "m_rb_grb03_03"})
        setControl(key(radio, "CheckedState"), false);

    const bool autoOption = Util::CheckAggregatOption(C::uiMask000_MA_AUTO_Option);
    const bool heightMz = Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option);
    const bool v2 = Util::CheckAggregatOption(C::uiMask013_KF_V2_Option);
    // The button is hidden in one case only: the height option is set and the V2 option is not.
    setControl(QStringLiteral("m_pb012_DB_Hohe.Visible"), !(heightMz && !v2));
    setControl(QStringLiteral("myVarOut013_KF_V1_V2.Enable"), v2);

    // The height field needs the auto option and must not have the height MZ option. The program
    // variable carries the inverse of the visibility: with auto set and MZ clear the field is
    // shown and the variable becomes 0, otherwise the field is hidden and the variable becomes 1.
    // The fence below follows the same pattern with its own option.
    const bool heightHidden = !autoOption || heightMz;
    setControl(QStringLiteral("myVarIn012_DB_Höhe.Visible"), !heightHidden);
    AppService::setValue(QStringLiteral("Programm.Aggregate.012_DB"), heightHidden ? 1 : 0);

    const bool fenceHidden = !autoOption || Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option);
    setControl(QStringLiteral("myVarIn040_FA_LinealSoll.Visible"), !fenceHidden);
    AppService::setValue(QStringLiteral("Programm.Aggregate.040_FA_Lineal"), fenceHidden ? 1 : 0);

    ReadOffsetOptKante();
    setControl(QStringLiteral("SoftKey2.Visible"), autoOption);
    tabControl_Eichen_SelectedIndexFkt(0);
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of calibration screen constructor"));
}

CCalibrationAggregate::~CCalibrationAggregate() = default;

// Gives writable access to the handler set of a page. An out-of-range page yields m_none, which is
// emptied on each such call, so handlers assigned through it never reach a real page.
CCalibrationAggregate::PageHandlers &CCalibrationAggregate::pageHandlers(int pageType)
{
    if (pageType < 0 || pageType >= PageTypeCount)
        return m_none = PageHandlers();
    return m_pages[size_t(pageType)];
}

// Returns null when the selected index is not one of the page types. The click methods test for
// this and then run no page-specific part.
const CCalibrationAggregate::PageHandlers *CCalibrationAggregate::currentHandlers() const
{
    if (m_pageType < 0 || m_pageType >= PageTypeCount)
        return nullptr;
    return &m_pages[size_t(m_pageType)];
}

// Pages may leave handlers unset. Calling an empty std::function would throw
// std::bad_function_call, hence the test.
void CCalibrationAggregate::run(const std::function<void()> &handler)
{
    if (handler)
        handler();
}

// ---- tabs ---------------------------------------------------------------------------

void CCalibrationAggregate::Init_TabPageImage()
{
    // All eleven tabs are made visible first, so a repeated call also brings back tabs hidden by
    // an earlier one; the loop below then hides those that do not apply.
    for (int page = 1; page <= 11; ++page)
        setControl(QStringLiteral("tabPage%1.Visible").arg(page), true);

    // Page type 2 is dropped only if all three MZ options are set; a single missing one keeps it.
    const bool vmzAll = Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option)
        && Util::CheckAggregatOption(C::uiMask022_AP_V_MZ_Option)
        && Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option);
    const bool autoOption = Util::CheckAggregatOption(C::uiMask000_MA_AUTO_Option);
    const bool r2 = axisControllerBuiltIn(Hardware::ElectronicComponent::AchsRegler_2);
    // One entry per page type, in the order of kTabImages. Types 4 and 5 depend on the auto
    // option, types 6 and 7 on the second axis controller, and types 8 and 9 on their own axes.
    const bool shown[PageTypeCount] = {
        true, true, !vmzAll, true, autoOption, autoOption, r2, r2, Util::getAxisER_Used(), Util::getAxisNuten_Used()};

    QVariantList list;
    for (int type = 0; type < PageTypeCount; ++type) {
        // Tabs are numbered from 1 and page types from 0, so type 8 belongs to tabPage9.
        const QString page = QStringLiteral("tabPage%1").arg(type + 1);
        if (shown[type]) {
            setControl(page + QStringLiteral(".Tab.Image"), QString::fromLatin1(kTabImages[type]));
            list << type;
        } else {
            setControl(page + QStringLiteral(".Visible"), false);
        }
    }
    setControl(QStringLiteral("tabPage11.Tab.Image"), QString());
    setControl(QStringLiteral("tabPage11.Visible"), false);
    // The list holds page types, not tab numbers. If only types 0 to 3 apply, it is 0, 1, 2, 3 and
    // the length is 4.
    setControl(QStringLiteral("tabPage.Visible"), list);
    setControl(QStringLiteral("tabPage.Length"), list.size());
}

// Expects a page type, not a position in the list of visible tabs. The old page is closed and its
// bindings are blanked before m_pageType changes. Defaults come before the page's init handler so
// that whatever the handler sets wins. An index outside the page types leaves the controls blank
// and currentHandlers returning null.
void CCalibrationAggregate::tabControl_Eichen_SelectedIndexFkt(int index)
{
    m_ib_ResFkt_Allg();
    Init_Reset_Controls();
    m_pageType = index;
    if (index >= 0 && index < PageTypeCount) {
        Init_Controls_Default();
        run(m_pages[size_t(index)].init);
    }
    // Clears the radio buttons last, after the init handler has run, so no choice is carried over
    // from the previous page.
    resettingRadioButtons(false, false, false);
}

void CCalibrationAggregate::tabControl_Eichen_SelectedIndexChanged()
{ }

// Empties variable names and images so that a page which uses fewer fields does not keep showing
// those of the page before it.
void CCalibrationAggregate::Init_Reset_Controls()
{
    static const char *const names[] = {
        "m_VarIn_grb01_01",  "m_VarIn_grb01_02", "m_VarIn_grb01_03", "m_cb_grb01_03",    "m_VarIn_grb02_01",
        "m_VarIn_grb02_02",  "m_VarIn_grb02_03", "m_VarIn_grb03_01", "m_VarIn_grb03_02", "m_VarIn_grb03_03",
        "m_cb_grb03_03",     "m_VarIn_grb04_01", "m_VarIn_grb04_02", "m_VarIn_grb04_03", "m_VarOut_grb04_01",
        "m_VarOut_grb04_02", "m_VarOut_grb04_03"};
    static const char *const images[] = {"m_pb_grb01_01", "m_pb_grb01_02", "m_pb_grb01_03", "m_pb_grb02_01",
                                         "m_pb_grb02_02", "m_pb_grb02_03", "m_pb_grb03_01", "m_pb_grb03_02",
                                         "m_pb_grb03_03", "m_pb_grb03_11", "m_pb_grb03_12", "m_pb_grb03_13",
                                         "m_pb_grb04_01", "m_pb_grb04_02", "m_pb_grb04_03"};
    for (const char *name : names)
        setControl(key(name, "VWItem.Name"), QString());
    for (const char *image : images)
        setControl(key(image, "Images"), QString());
}

// Sets up the common layout: two rows in each group box, with the third row, the info texts and
// the reset-to-zero button hidden. A page only has to state where it differs. A control that some
// page shows or hides belongs in one of these two lists, or its state would persist into the next
// page.
void CCalibrationAggregate::Init_Controls_Default()
{
    static const char *const visible[] = {
        "m_grb_01",         "m_pb_grb01_01",     "m_pb_grb01_02",     "m_VarIn_grb01_01",  "m_VarIn_grb01_02",
        "m_ib_grb01_Start", "m_ib_Select_grb02", "m_grb_02",          "m_pb_grb02_01",     "m_pb_grb02_02",
        "m_VarIn_grb02_01", "m_VarIn_grb02_02",  "m_ib_grb02_Save",   "m_ib_grb02_Res",    "m_ib_Select_grb03",
        "m_grb_03",         "m_pb_grb03_01",     "m_pb_grb03_02",     "m_VarIn_grb03_01",  "m_VarIn_grb03_02",
        "m_pb_grb03_11",    "m_pb_grb03_12",     "m_rb_grb03_01",     "m_rb_grb03_02",     "m_ib_grb03_Save",
        "m_ib_grb03_Res",   "m_ib_Select_grb04", "m_grb_04",          "m_VarIn_grb04_01",  "m_pb_grb04_01",
        "m_pb_grb04_02",    "m_VarIn_grb04_02",  "m_VarOut_grb04_01", "m_VarOut_grb04_02", "m_ib_grb04_Save",
        "m_ib_grb04_Res"};
    static const char *const hidden[] = {"m_pb_grb01_03",    "m_sh045_NU_Nuten_H", "m_VarIn_grb01_03",  "m_cb_grb01_03",
                                         "m_pb_grb02_03",    "m_VarIn_grb02_03",   "m_ib_grb02_Reset0", "m_pb_grb03_03",
                                         "m_VarIn_grb03_03", "m_pb_grb03_13",      "m_cb_grb03_03",     "m_rb_grb03_03",
                                         "m_pb_grb04_03",    "m_VarIn_grb04_03",   "m_VarOut_grb04_03", "txtInfo01",
                                         "txtInfo02"};
    for (const char *name : visible)
        setControl(key(name, "Visible"), true);
    for (const char *name : hidden)
        setControl(key(name, "Visible"), false);
    setControl(QStringLiteral("txtInfo01.Text"), QString());
    setControl(QStringLiteral("txtInfo02.Text"), QString());
    // Builds zero-padded names from m_VarIn_grb01_01 to m_VarIn_grb04_03 and gives all twelve
    // inputs two decimals.
    for (int box = 1; box <= 4; ++box)
        for (int row = 1; row <= 3; ++row)
            setControl(QStringLiteral("m_VarIn_grb%1_%2.VWItem.DecPoint")
                           .arg(box, 2, 10, QLatin1Char('0'))
                           .arg(row, 2, 10, QLatin1Char('0')),
                       2);
    setControl(QStringLiteral("m_VarOut_grb04_01.VWItem.DecPoint"), 2);
    setControl(QStringLiteral("m_VarIn_grb03_01.VWItem.divideValueBy"), 0);
    setControl(QStringLiteral("m_VarIn_grb03_02.VWItem.divideValueBy"), 0);
    setControl(QStringLiteral("m_grb_02.LocalizedText"), tr("OffsetOptimaleKante"));
    setControl(QStringLiteral("m_grb_03.LocalizedText"), tr("Zero point"));
}

// ---- group boxes --------------------------------------------------------------------

void CCalibrationAggregate::m_ib_ResFkt_Allg()
{
    setPreselection(C::uiMaskRZ_Eichung0_Punkt_Vorwahl, false);
    setPreselection(C::uiMaskKF_Eichung0_Punkt_Vorwahl, false);
    for (int box = 2; box <= 4; ++box) {
        const QString n = QString::number(box);
        setControl(QStringLiteral("m_ib_Select_grb0%1.Enabled").arg(n), true);
        setControl(QStringLiteral("m_ib_Select_grb0%1.BackColor").arg(n), QStringLiteral("#909090"));
        setControl(QStringLiteral("m_ib_Select_grb0%1.borderColorUp").arg(n), QStringLiteral("transparent"));
        setControl(QStringLiteral("groupBox%1.BorderColor").arg(n), QStringLiteral("white"));
        setControl(QStringLiteral("m_grb_0%1.Enabled").arg(n), false);
        setControl(QStringLiteral("m_grb_0%1.BackColor").arg(n), QStringLiteral("#9c9c9c"));
        setControl(QStringLiteral("m_ib_grb0%1_Save.BackColor").arg(n), QStringLiteral("#9c9c9c"));
        setControl(QStringLiteral("m_ib_grb0%1_Res.BackColor").arg(n), QStringLiteral("#9c9c9c"));
    }
}

// Opens one of the boxes 2 to 4 and locks the select buttons of the other two, so that only one
// calibration step is in progress. The lock is lifted by m_ib_ResFkt_Allg, which runs on cancel or
// after a successful save.
void CCalibrationAggregate::enterGroupBox(int box)
{
    // Only box 2 starts from the full idle state. For boxes 3 and 4 the zero-point preselections
    // are left as they are.
    if (box == 2)
        m_ib_ResFkt_Allg();
    const QString n = QString::number(box);
    setControl(QStringLiteral("m_grb_0%1.Enabled").arg(n), true);
    setControl(QStringLiteral("m_grb_0%1.BackColor").arg(n), QStringLiteral("#808080"));
    setControl(QStringLiteral("m_ib_Select_grb0%1.BackColor").arg(n), QStringLiteral("orange"));
    setControl(QStringLiteral("m_ib_Select_grb0%1.borderColorUp").arg(n), QStringLiteral("orange"));
    setControl(QStringLiteral("groupBox%1.BorderColor").arg(n), QStringLiteral("orange"));
    setControl(QStringLiteral("m_ib_grb0%1_Save.BackColor").arg(n), QStringLiteral("#909090"));
    setControl(QStringLiteral("m_ib_grb0%1_Res.BackColor").arg(n), QStringLiteral("#909090"));
    for (int other = 2; other <= 4; ++other) {
        if (other == box)
            continue;
        setControl(QStringLiteral("m_ib_Select_grb0%1.Enabled").arg(other), false);
        setControl(QStringLiteral("m_ib_Select_grb0%1.BackColor").arg(other), QStringLiteral("#909090"));
    }
    setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("yellow"));
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("black"));
}

void CCalibrationAggregate::m_ib_Select_grb02Fkt_Allg()
{
    enterGroupBox(2);
}
void CCalibrationAggregate::m_ib_Select_grb03Fkt_Allg()
{
    enterGroupBox(3);
}
void CCalibrationAggregate::m_ib_Select_grb04Fkt_Allg()
{
    enterGroupBox(4);
}

// Colours the status line by result and closes the box only on success. After a failed save the
// box stays open, so the operator can correct the value and try again or cancel. The status text
// is not changed here, so a message set by the save handler remains readable.
void CCalibrationAggregate::saveEpilogue(int box, bool saved)
{
    Q_UNUSED(box)
    setControl(QStringLiteral("lbStatus.BackColor"), saved ? QStringLiteral("green") : QStringLiteral("red"));
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
    if (saved)
        m_ib_ResFkt_Allg();
}

void CCalibrationAggregate::m_ib_grb02_Save_Allg(bool saved)
{
    saveEpilogue(2, saved);
}
void CCalibrationAggregate::m_ib_grb03_Save_Allg(bool saved)
{
    saveEpilogue(3, saved);
}
void CCalibrationAggregate::m_ib_grb04_Save_Allg(bool saved)
{
    saveEpilogue(4, saved);
}

// Discards unsaved edits by reloading the offsets from the stored parameters over the Eich
// variables. The abort message comes last and replaces any earlier status text.
void CCalibrationAggregate::cancel()
{
    m_ib_ResFkt_Allg();
    ReadOffsetOptKante();
    MessageAbbruch();
}

void CCalibrationAggregate::m_ib_Select_grb02_Click()
{
    m_ib_Select_grb02Fkt_Allg();
    if (const PageHandlers *h = currentHandlers())
        run(h->selectGrb02);
}

void CCalibrationAggregate::m_ib_Select_grb03_Click()
{
    m_ib_Select_grb03Fkt_Allg();
    if (const PageHandlers *h = currentHandlers())
        run(h->selectGrb03);
    // Preselects a radio button after the page handler has run, so visibility changes made by that
    // handler are taken into account. Pages 0, 1 and 3 leave the buttons alone.
    switch (m_pageType) {
    case 0:
    case 1:
    case 3:
        break;
    case 2:
        // Page 2 prefers the first button and takes the third when the first is hidden.
        if (control(QStringLiteral("m_rb_grb03_01.Visible")).toBool())
            resettingRadioButtons(true, false, false);
        else
            resettingRadioButtons(false, false, true);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        resettingRadioButtons(false, true, false);
        break;
    default:
        resettingRadioButtons(true, false, false);
        break;
    }
}

void CCalibrationAggregate::m_ib_Select_grb04_Click()
{
    m_ib_Select_grb04Fkt_Allg();
    // The prompt is set before the page handler runs, so the handler can still replace it.
    if (m_pageType == 3)
        setControl(QStringLiteral("lbStatus.Text"), tr("EnterMeasuredExcessEdgeLengthMM"));
    if (const PageHandlers *h = currentHandlers())
        run(h->selectGrb04);
}

void CCalibrationAggregate::m_ib_grb02_Save_Click()
{
    // If the motors are not in position the check has already shown its message; returning here
    // skips the epilogue and leaves the box open.
    if (!PruefVerstellmotorAufPos())
        return;
    const PageHandlers *h = currentHandlers();
    // A page without a save handler is treated as a failed save: the status turns red and the box
    // stays open. The saves for boxes 3 and 4 and the reset to zero follow the same rule.
    m_ib_grb02_Save_Allg(h && h->saveGrb02 ? h->saveGrb02() : false);
}

void CCalibrationAggregate::m_ib_grb03_Save_Click()
{
    // Page 9 may save box 3 regardless of the motor state.
    if (m_pageType != 9 && !PruefVerstellmotorAufPos())
        return;
    const PageHandlers *h = currentHandlers();
    m_ib_grb03_Save_Allg(h && h->saveGrb03 ? h->saveGrb03() : false);
}

void CCalibrationAggregate::m_ib_grb04_Save_Click()
{
    const PageHandlers *h = currentHandlers();
    m_ib_grb04_Save_Allg(h && h->saveGrb04 ? h->saveGrb04() : false);
}

void CCalibrationAggregate::m_ib_grb02_Res_Click()
{
    // Here the page handler runs before the common cancel, so the reloaded offsets and the abort
    // message have the last word. Boxes 3 and 4 do it the other way round, and their handlers can
    // override both.
    if (const PageHandlers *h = currentHandlers())
        run(h->resGrb02);
    cancel();
}

void CCalibrationAggregate::m_ib_grb03_Res_Click()
{
    cancel();
    if (const PageHandlers *h = currentHandlers())
        run(h->resGrb03);
}

void CCalibrationAggregate::m_ib_grb04_Res_Click()
{
    cancel();
    if (const PageHandlers *h = currentHandlers())
        run(h->resGrb04);
}

void CCalibrationAggregate::m_ib_grb02_Reset0_Click()
{
    const PageHandlers *h = currentHandlers();
    m_ib_grb02_Save_Allg(h && h->reset0Grb02 ? h->reset0Grb02() : false);
}

void CCalibrationAggregate::m_rb_grb03_01_Click()
{
    if (const PageHandlers *h = currentHandlers())
        run(h->radio1);
}

void CCalibrationAggregate::m_rb_grb03_02_Click()
{
    if (const PageHandlers *h = currentHandlers())
        run(h->radio2);
}

void CCalibrationAggregate::m_rb_grb03_03_Click()
{
    if (const PageHandlers *h = currentHandlers())
        run(h->radio3);
}

// Emits the radio button state that best fits the request and the currently visible buttons. The
// first button that is both requested and visible wins. With nothing requested all are cleared. If
// only hidden buttons were requested, the first visible one is used: a request for the second with
// only the first visible selects the first. With none visible all are cleared.
void CCalibrationAggregate::resettingRadioButtons(bool first, bool second, bool third)
{
    const bool visible[3] = {control(QStringLiteral("m_rb_grb03_01.Visible")).toBool(),
                             control(QStringLiteral("m_rb_grb03_02.Visible")).toBool(),
                             control(QStringLiteral("m_rb_grb03_03.Visible")).toBool()};
    const bool wanted[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        if (wanted[i] && visible[i]) {
            emit resetRadioButton(i == 0, i == 1, i == 2);
            return;
        }
    }
    if (!first && !second && !third) {
        emit resetRadioButton(0, 0, 0);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (visible[i]) {
            emit resetRadioButton(i == 0, i == 1, i == 2);
            return;
        }
    }
    emit resetRadioButton(0, 0, 0);
}

// Binds the two inputs and images of box 2 to the offsets matching the current cutter state, on
// pages 4 and 5 only. The state is read from the aggregate status, so callers must change that
// status before calling this.
void CCalibrationAggregate::ShowImages()
{
    if (m_pageType != 4 && m_pageType != 5)
        return;
    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QString());
    setControl(QStringLiteral("m_VarIn_grb02_02.VWItem.Name"), QString());
    setControl(QStringLiteral("m_pb_grb02_01.Images"), QString());
    setControl(QStringLiteral("m_pb_grb02_02.Images"), QString());
    const bool top = m_pageType == 4;
    const bool flush = Util::GetAggregatStatus(top ? Util::Agg043_KF_Oben2 : Util::Agg043_KF_Unten2);
    const QString side = top ? QStringLiteral("Oben") : QStringLiteral("Unten");
    const QString kind = flush ? QStringLiteral("Buendig") : QStringLiteral("Radius");
    // For page 4 with the status bit set this gives Eich.043_KF_BuendigObenHorizOffWerk, and with
    // the bit clear Eich.043_KF_RadiusObenHorizOffWerk. The built names must match those filled by
    // ReadOffsetOptKante.
    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"),
               QStringLiteral("Eich.043_KF_%1%2HorizOffWerk").arg(kind, side));
    setControl(QStringLiteral("m_VarIn_grb02_02.VWItem.Name"),
               QStringLiteral("Eich.043_KF_%1%2VertOffWerk").arg(kind, side));
    setControl(QStringLiteral("m_pb_grb02_01.Images"), QStringLiteral("Image_043_KF_%1%2SetX_0").arg(kind, side));
    setControl(QStringLiteral("m_pb_grb02_02.Images"), QStringLiteral("Image_043_KF_%1%2SetY_0").arg(kind, side));
}

// ---- group box 1 --------------------------------------------------------------------

void CCalibrationAggregate::m_ib_grb01_Start_Click()
{
    AppService::setValue(mTag("Ma000_Ma.Cmd.bStartAchsenPositionieren"), true);
    m_statusText = tr("SollpositionAnfahren");
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
    setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("Grey"));
}

void CCalibrationAggregate::m_pb_grb01_01_Click()
{
    if (m_pageType != 9)
        return;
    // The aggregate status is cached, changed and then applied as one sequence. Changes belong
    // between the two outer calls; the other page 9 handlers keep the same order.
    Util::CacheAggregatStatus();
    Util::Click045_NU_Nuten();
    Util::ApplyAggregatStatus();
    // Divides by 100.0 to keep the fraction: a raw value of 850 is shown as 8.50.
    const auto depth = [](const char *name) {
        return QString::number(AppService::getValue(mTag(name)).toInt() / 100.0, 'f', 2);
    };
    m_statusText = QStringLiteral("NutHoriz: Soll= %1|Ist= %2 NutVert: Soll= %3|Ist= %4")
                       .arg(depth("Ag045_NU.diHorizVisuNuttiefeSoll"), depth("Ag045_NU.diHorizNuttiefeAnzeigeIst"),
                            depth("Ag045_NU.diVertVisuNuttiefeSoll"), depth("Ag045_NU.diVertNuttiefeAnzeigeIst"));
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
}

void CCalibrationAggregate::m_pb_grb01_02_Click()
{
    if (m_pageType != 9)
        return;
    Util::CacheAggregatStatus();
    Util::SetAggregatStatus(Util::Agg045_NU_Nuten, false);
    Util::SetCmdVorwahlVonVisu(0, true);
    Util::ApplyAggregatStatus();
}

// An edited value on page 9 switches the unit on and marks the program as loaded before the status
// is applied. The constraints are checked only afterwards, against the applied state.
void CCalibrationAggregate::myVarIn_grb01_01_VerifyEditValue()
{
    if (m_pageType != 9)
        return;
    Util::CacheAggregatStatus();
    Util::SetAggregatStatus(Util::Agg045_NU_Nuten, true);
    AppService::setValue(mTag("Prog.bProgLoaded"), true);
    Util::ApplyAggregatStatus();
    Util::CheckAggregatConstraints();
}

void CCalibrationAggregate::myVarIn_grb01_03_VerifyEditValue()
{
    myVarIn_grb01_01_VerifyEditValue();
}

// ---- machine element ----------------------------------------------------------------

void CCalibrationAggregate::aggregat_MouseDown()
{
    Util::CacheAggregatStatus();
}
void CCalibrationAggregate::aggregat_MouseUp()
{
    Util::ApplyAggregatStatus();
}

void CCalibrationAggregate::m_pb043_KF_KombiFraes_Oben_Click()
{
    Util::Click043_KF_KombiFraes_Oben();
    ShowImages();
}

void CCalibrationAggregate::m_pb043_KF_KombiFraes_Unten_Click()
{
    Util::Click043_KF_KombiFraes_Unten();
    ShowImages();
}

void CCalibrationAggregate::m_pb050_RZ_RadZiehklinge_Click()
{
    Util::Click050_RZ_RadZiehklinge();
    ShowImages();
}

void CCalibrationAggregate::m_pb040_FA_Lineal_Click()
{
    Util::Click040_FA();
    ShowImages();
}

void CCalibrationAggregate::myVarOut013_KF_V1_V2_Click()
{
    Util::ToggleAggregat2Status(Util::Agg2_013_KF_V2);
    Util::CheckAggregatConstraints();
}

void CCalibrationAggregate::m_reloadOffsetOptKante()
{
    ReadOffsetOptKante();
}
void CCalibrationAggregate::myVarIn012_DB_Hoehe_VerifyEditValue()
{
    Util::Change040_FA_Kantenstaerke();
}
void CCalibrationAggregate::myVarIn040_FA_Kantenstaerke_VerifyEditValue()
{
    Util::Change040_FA_Kantenstaerke();
}
void CCalibrationAggregate::myVarIn040_FA_Kantenstaerke_Change()
{
    Util::Change040_FA_Kantenstaerke();
}
void CCalibrationAggregate::myVarIn040_FA_LinealSoll_VerifyEditValue()
{ }

// ---- shared checks and status texts -------------------------------------------------

void CCalibrationAggregate::showStatus(const QString &text, const QString &backColor, const QString &foreColor)
{
    m_statusText = text;
    setControl(QStringLiteral("lbStatus.Text"), text);
    setControl(QStringLiteral("lbStatus.BackColor"), backColor);
    setControl(QStringLiteral("lbStatus.ForeColor"), foreColor);
}

void CCalibrationAggregate::showErrorBox(const QString &text)
{
    HMI::CMessageBoxDialog::Show(text, tr("Error"), HMI::OK, false);
}

// Checks an offset against its limits and returns 1 if it is acceptable, otherwise 0 after showing
// a message. Outside the limits the caller's value is clamped; beyond half a limit it is reported
// but left unchanged. With limits of -500 and 500, -600 becomes -500, -300 is reported as it
// stands, and 250 passes because the comparison is strict.
int CCalibrationAggregate::PruefGrenzenOffset(int &value, int min, int max)
{
    QString form;
    QString back = QStringLiteral("red");
    int limit = min;
    if (value < min) {
        value = min;
        form = tr("%1 < MIN (%2 %3)> %4 => %5");
    } else if (value < min / 2) {
        form = tr("%1 < MIN/2 (%2 %3) => %4 => %5");
        back = QStringLiteral("orange");
    } else if (value > max) {
        value = max;
        limit = max;
        form = tr("%1 > MAX (%2 %3) => %4 => %5");
    } else if (value > max / 2) {
        limit = max;
        form = tr("%1 > MAX/2 (%2 %3) => %4 => %5");
    } else {
        return 1;
    }
    // The limit is kept in hundredths, so -500 is displayed as -5.00. Passing all five texts in
    // one arg call keeps a percent sign in one of them from being taken for a placeholder.
    const QString text = form.arg(tr("Value"), tr("WzDBAnzeigeLimit"), QString::number(limit / 100.0, 'f', 2),
                                  tr("Zero point"), tr("cmdRetry"));
    showStatus(text, back, QStringLiteral("white"));
    showErrorBox(m_statusText);
    return 0;
}

// State 0 lets the save go on. Any other state shows the message in a box and in the status line
// and returns 0.
int CCalibrationAggregate::PruefVerstellmotorAufPos()
{
    if (AppService::getValue(mTag("Ag015_KZ.byStateKantenstaerke")).toInt() == 0)
        return 1;
    m_statusText = tr("VerstellmotorenNichtPos");
    showErrorBox(m_statusText);
    showStatus(m_statusText, QStringLiteral("red"), QStringLiteral("white"));
    return 0;
}

void CCalibrationAggregate::MessageAbbruch()
{
    showStatus(tr("Abbruch"), QStringLiteral("red"), QStringLiteral("white"));
}

void CCalibrationAggregate::ShowMessageNurRolle3mm()
{
    m_statusText = tr("EichungNurMitKantentypRolle3mm");
    showErrorBox(m_statusText);
    showStatus(m_statusText, QStringLiteral("red"), QStringLiteral("white"));
}

// Unlike showStatus, this leaves m_statusText unchanged.
void CCalibrationAggregate::ShowStatusGreen(const QString &text)
{
    setControl(QStringLiteral("lbStatus.Text"), text);
    setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("green"));
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
}

// Writes one log line for each axis that has a reference value waiting, with the actual position
// and the new value. It has to run while the references are still pending, since -1 marks an axis
// as having none; 0 is a valid reference and is logged. With several axes pending the status line
// ends up showing the last one.
void CCalibrationAggregate::EichLog()
{
    for (const Calibration::AxisRow &axis : Calibration::kAxes) {
        const QVariant reference =
            AppService::getValue(Calibration::axisTag(axis, "cmd.di0x4B_WriteReferenzWithValue"));
        // No value pending (or no such variable in this PLC program).
        if (!reference.isValid() || reference.toInt() == -1)
            continue;
        const qint32 actual = AppService::getValue(Calibration::axisTag(axis, "diIstPosOhneKorrektur")).toInt();
        // The cast avoids integer division. With a divisor of 100 and two decimals, 1234 would be
        // logged as 12.34.
        const auto scaled = [&axis](qint32 raw) {
            return QString::number(double(raw) / axis.logDivisor, 'f', axis.logDecimals);
        };
        QString line = QStringLiteral("Calibration;%1;Manual;Save;%1_Ist=%2;%1_Eich=%3")
                           .arg(QString::fromLatin1(axis.logName), scaled(actual), scaled(reference.toInt()));
        m_statusText = line;
        HMI::CLogMessage::LogEichung(line);
        setControl(QStringLiteral("lbStatus.Text"), m_statusText);
        setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("green"));
        setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
    }
}

// Reads the stored value for the current cutter type and keeps it in m_cutterValueR for
// SetAggregateOptKante. Types other than the 1 mm one, including the 2 mm type, share the second
// parameter.
int CCalibrationAggregate::GetFraesertyp()
{
    const int type = AppService::getValue(mTag("Prog.byFraesertyp")).toInt();
    if (type == C::byMask043_KF_Typ_RF_1mm)
        m_cutterValueR = Parameters::ParameterAccess::Get(31, 59);
    else
        m_cutterValueR = Parameters::ParameterAccess::Get(2, 8);
    return m_cutterValueR;
}

// Copies the stored offsets into the Eich variables shown on screen, overwriting any unsaved edits
// there. It runs at start-up, on cancel and on an explicit reload.
void CCalibrationAggregate::ReadOffsetOptKante()
{
    using Parameters::ParameterAccess;
    const auto load = [](const char *name, quint8 position) {
        AppService::setValue(QString::fromLatin1(name), ParameterAccess::Get(1, position));
    };
    load("Eich.022_AP_AnpressOffWerk", 42);
    load("Eich.043_KF_OHOffRZ", 14);
    load("Eich.043_KF_OVOffRZ", 15);
    load("Eich.043_KF_UHOffRZ", 16);
    load("Eich.043_KF_UVOffRZ", 17);
    load("Eich.044_ER_HorizOffWerk", 44);
    load("Eich.044_ER_HorizOffWerkUnten", 59);

    // These offsets exist twice in the parameters, once for the 2 mm cutter and once for all other
    // types. The first row reads position 26 with the 2 mm cutter and 34 otherwise. A position
    // changed here must match the one used when saving.
    struct OffsetRow
    {
        const char *name;
        quint8 twoMm;
        quint8 other;
    };
    static const OffsetRow rows[] = {
        {"Eich.043_KF_BuendigObenHorizOffWerk", 26, 34},  {"Eich.043_KF_BuendigObenVertOffWerk", 28, 36},
        {"Eich.043_KF_RadiusObenHorizOffWerk", 27, 35},   {"Eich.043_KF_RadiusObenVertOffWerk", 29, 37},
        {"Eich.043_KF_BuendigUntenHorizOffWerk", 30, 38}, {"Eich.043_KF_BuendigUntenVertOffWerk", 32, 40},
        {"Eich.043_KF_RadiusUntenHorizOffWerk", 31, 39},  {"Eich.043_KF_RadiusUntenVertOffWerk", 33, 41},
        {"Eich.050_RZ_OffWerkObenHoriz", 18, 20},         {"Eich.050_RZ_OffWerkObenVert", 19, 21},
        {"Eich.050_RZ_OffWerkUntenHoriz", 22, 24},        {"Eich.050_RZ_OffWerkUntenVert", 23, 25}};
    const bool twoMm = AppService::getValue(mTag("Prog.byFraesertyp")).toInt() == C::byMask043_KF_Typ_RF_2mm;
    for (const OffsetRow &row : rows)
        load(row.name, twoMm ? row.twoMm : row.other);

    if (Util::getAxisNuten_Used())
        ReadOffsetNutTyp();
}

// Loads only the offset pair for the active groove type: positions 51 and 52 when the program
// variable is non-zero, else 49 and 50. The other pair keeps its old values, so a change of type
// needs another read.
void CCalibrationAggregate::ReadOffsetNutTyp()
{
    using Parameters::ParameterAccess;
    if (HMI::VWVariables::getProgramm_Aggregate_045_NUT() != 0) {
        AppService::setValue(QStringLiteral("Eich.045_NU_NV_OFFH"), ParameterAccess::Get(1, 51));
        AppService::setValue(QStringLiteral("Eich.045_NU_NV_OFFV"), ParameterAccess::Get(1, 52));
    } else {
        AppService::setValue(QStringLiteral("Eich.045_NU_NH_OFFH"), ParameterAccess::Get(1, 49));
        AppService::setValue(QStringLiteral("Eich.045_NU_NH_OFFV"), ParameterAccess::Get(1, 50));
    }
}

// Clears the motor corrections in the PLC so that earlier ones do not enter a new calibration.
// Both SetAggregate methods finish with it.
void CCalibrationAggregate::KorrVMotorSetNull()
{
    static const char *const corrections[] = {"Ag022_AP.diKorrVMotor",
                                              "Ag043_KF.diKorrVMotorRadiusObenHor",
                                              "Ag043_KF.diKorrVMotorRadiusObenVert",
                                              "Ag043_KF.diKorrVMotorRadiusUntenHor",
                                              "Ag043_KF.diKorrVMotorRadiusUntenVert",
                                              "Ag043_KF.diKorrVMotorBuendigObenHor",
                                              "Ag043_KF.diKorrVMotorBuendigObenVert",
                                              "Ag043_KF.diKorrVMotorBuendigUntenHor",
                                              "Ag043_KF.diKorrVMotorBuendigUntenVert",
                                              "Ag044_ER.diKorrVMotorHor",
                                              "Ag044_ER.diKorrVMotorHorUnten",
                                              "Ag050_RZ.diKorrVMotorObenHor",
                                              "Ag050_RZ.diKorrVMotorObenVert",
                                              "Ag050_RZ.diKorrVMotorUntenHor",
                                              "Ag050_RZ.diKorrVMotorUntenVert"};
    for (const char *name : corrections)
        AppService::setValue(mTag(name), qint32(0));
}

// For the zero-point calibration only bit 0x1 stays on. The other fourteen bits are cleared one by
// one, so no unit from the previous setup remains active. SetAggregateOptKante writes the same
// fifteen bits; a bit added to one list should be considered for the other.
void CCalibrationAggregate::SetAggregate0Punkt()
{
    Util::SetAggregatStatus(Util::AggregatBit(0x1), true);
    for (quint32 bit : {0x400u, 0x4u, 0x8u, 0x40u, 0x20u, 0x10u, 0x80u, 0x100u, 0x8000u, 0x100000u, 0x200000u,
                        0x1000000u, 0x400000u, 0x800000u})
        Util::SetAggregatStatus(Util::AggregatBit(bit), false);
    KorrVMotorSetNull();
}

// Each bit is written explicitly, on or off, so the result does not depend on what was active
// before.
void CCalibrationAggregate::SetAggregateOptKante()
{
    static const std::pair<quint32, bool> bits[] = {
        {0x1, true},       {0x400, true},     {0x4, false},       {0x8, true},       {0x40, true},
        {0x20, true},      {0x10, true},      {0x80, true},       {0x100, true},     {0x8000, false},
        {0x100000, false}, {0x200000, false}, {0x1000000, false}, {0x400000, false}, {0x800000, false}};
    for (const auto &bit : bits)
        Util::SetAggregatStatus(Util::AggregatBit(bit.first), bit.second);

    const int type = AppService::getValue(mTag("Prog.byFraesertyp")).toInt();
    // Refreshes m_cutterValueR, which the fallback below uses for these types; without this call
    // it could hold the value of a previously fitted cutter.
    if (type != C::byMask043_KF_Typ_RF_2mm)
        GetFraesertyp();
    // An entered thickness takes priority, so 300 is passed on unchanged. With 0 the 2 mm type
    // takes its own parameter and the other types take the value just refreshed.
    qint32 thickness = AppService::getValue(QStringLiteral("Eich.040_FA_Eichkante")).toInt();
    if (thickness == 0)
        thickness = type == C::byMask043_KF_Typ_RF_2mm ? Parameters::ParameterAccess::Get(2, 7) : m_cutterValueR;
    AppService::setValue(mTag("Ag015_KZ.diVisuKantenstaerkeSoll"), thickness);

    // The target position is written only if the fence option is present without its MZ variant.
    if (Util::CheckAggregatOption(C::uiMask040_FA_Option) && !Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option))
        AppService::setValue(plcTag(HMI::PlcPath::V_AxisLine_diVisuPositionSoll), qint32(200));
    KorrVMotorSetNull();
}
