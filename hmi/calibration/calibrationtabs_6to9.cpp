/*
 * Connects page types 6 to 9 to their handlers and provides two helpers for the save handlers.
 * Each record in m_pages receives lambdas that forward to member functions of the same object, so
 * pages differ only in what their record holds. One helper stores parameter changes and then
 * requests a re-initialisation. The other reports that nothing was preselected. The
 * corner-rounding tab uses both: the first when saving its offsets, the second when its zero point
 * is saved with no radio button checked.
 */
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/shell/base/constants.h"

// The handler records of the grooving, radius scraper and corner-rounding tabs (page
// types 6 to 9).
void CCalibrationAggregate::installTabHandlers6to9()
{
    PageHandlers &top = m_pages[6];
    top.init = [this] { Init_Controls_RZ_Oben(); };
    top.selectGrb02 = [this] { m_ib_Select_grb02Fkt_RZ_Oben(); };
    top.saveGrb02 = [this] { return m_ib_grb02_Save_RZ_Oben(); };
    top.resGrb02 = [this] { m_ib_grb02_Res_Radienziehklinge_Oben(); };
    // Among page types 0 to 9, only 6 and 7 get a reset0Grb02 slot. Like a save, it hands back the
    // handler's result.
    top.reset0Grb02 = [this] { return m_ib_grb02_Reset0_RZ_Oben(); };
    // The offset row is chosen after the Select, also when its edge-type check refused.
    top.selectGrb03 = [this] {
        // No result is taken from the Select, so the lambda cannot tell a refusal from a success.
        // The radio handler must stay second: run first, its choice could be replaced by whatever
        // the Select sets.
        m_ib_Select_grb03Fkt_RZ_Oben();
        m_rb_grb03_02_RZ_Oben();
    };
    top.saveGrb03 = [this] { return m_ib_grb03_Save_RZ_Oben(); };
    top.resGrb03 = [this] { m_ib_grb03_Res_RZ_Oben(); };
    top.radio1 = [this] { m_rb_grb03_01_RZ_Oben(); };
    top.radio2 = [this] { m_rb_grb03_02_RZ_Oben(); };
    top.selectGrb04 = [this] { m_ib_Select_grb04Fkt_RZ_Oben(); };
    top.saveGrb04 = [this] { return m_ib_grb04_Save_RZ_Oben(); };
    top.resGrb04 = [this] { m_ib_grb04_Res_RZ_Oben(); };

    PageHandlers &bottom = m_pages[7];
    bottom.init = [this] { Init_Controls_RZ_Unten(); };
    bottom.selectGrb02 = [this] { m_ib_Select_grb02Fkt_RZ_Unten(); };
    bottom.saveGrb02 = [this] { return m_ib_grb02_Save_RZ_Unten(); };
    bottom.resGrb02 = [this] { m_ib_grb02_Res_Radienziehklinge_Unten(); };
    bottom.reset0Grb02 = [this] { return m_ib_grb02_Reset0_RZ_Unten(); };
    // The same two-step sequence as for the top scraper. Both calls have to name the Unten
    // handlers, or the bottom page would switch the row of the other one.
    bottom.selectGrb03 = [this] {
        m_ib_Select_grb03Fkt_RZ_Unten();
        m_rb_grb03_02_RZ_Unten();
    };
    bottom.saveGrb03 = [this] { return m_ib_grb03_Save_RZ_Unten(); };
    bottom.resGrb03 = [this] { m_ib_grb03_Res_RZ_Unten(); };
    bottom.radio1 = [this] { m_rb_grb03_01_RZ_Unten(); };
    bottom.radio2 = [this] { m_rb_grb03_02_RZ_Unten(); };
    bottom.selectGrb04 = [this] { m_ib_Select_grb04Fkt_RZ_Unten(); };
    bottom.saveGrb04 = [this] { return m_ib_grb04_Save_RZ_Unten(); };
    bottom.resGrb04 = [this] { m_ib_grb04_Res_RZ_Unten(); };

    PageHandlers &corner = m_pages[8];
    corner.init = [this] { Init_Controls_Eckenrunden(); };
    corner.selectGrb02 = [this] { m_ib_Select_grb02Fkt_Eckenrunden(); };
    corner.saveGrb02 = [this] { return m_ib_grb02_Save_Eckenrunden(); };
    corner.resGrb02 = [this] { m_ib_grb02_Res_Eckenrunden(); };
    corner.selectGrb03 = [this] { m_ib_Select_grb03Fkt_Eckenrunden(); };
    corner.saveGrb03 = [this] { return m_ib_grb03_Save_Eckenrunden(); };
    corner.resGrb03 = [this] { m_ib_grb03_Res_Eckenrunden(); };
    corner.radio1 = [this] { m_rb_grb03_01_Eckenrunden(); };
    // Despite the 01 in its name, this handler belongs to the second radio button: it passes false
    // for the first and true for the second.
    corner.radio2 = [this] { m_rb_grb03_01_EckenrundenUnten(); };
    corner.selectGrb04 = [this] { m_ib_Select_grb04Fkt_Eckenrunden(); };
    corner.saveGrb04 = [this] { return m_ib_grb04_Save_Eckenrunden(); };
    corner.resGrb04 = [this] { m_ib_grb04_Res_Eckenrunden(); };

    // The grooving tab has no radio-button handlers.
    PageHandlers &grooving = m_pages[9];
    grooving.init = [this] { Init_Controls_Nuten(); };
    grooving.selectGrb02 = [this] { m_ib_Select_grb02Fkt_Nuten(); };
    grooving.saveGrb02 = [this] { return m_ib_grb02_Save_Nuten(); };
    grooving.resGrb02 = [this] { m_ib_grb02_Res_Nuten(); };
    grooving.selectGrb03 = [this] { m_ib_Select_grb03Fkt_Nuten(); };
    grooving.saveGrb03 = [this] { return m_ib_grb03_Save_Nuten(); };
    grooving.resGrb03 = [this] { m_ib_grb03_Res_Nuten(); };
    grooving.selectGrb04 = [this] { m_ib_Select_grb04Fkt_Nuten(); };
    grooving.saveGrb04 = [this] { return m_ib_grb04_Save_Nuten(); };
    grooving.resGrb04 = [this] { m_ib_grb04_Res_Nuten(); };
}

// Returns false when the parameters could not be saved, and then leaves the preselection
// untouched. For example, the corner-rounding offsets arrive as the pairs {44, top} and {59,
// bottom} and are stored in one call.
bool CCalibrationAggregate::saveModule1AndReInit(const ParameterChanges &changes)
{
    if (!saveParameters(Config::Constants::Par01, changes))
        return false;
    // Set only after the save has succeeded, so a failed save never requests a re-initialisation.
    setPreselection(Config::Constants::uiMaskReInit_PLC_Vorwahl, true);
    return true;
}

// Overwrites m_statusText as well as showing it. A later cancel that logs m_statusText, as the
// corner-rounding zero point does with no radio button checked, therefore logs this error text and
// not the one from the Select.
void CCalibrationAggregate::showNoPreselectionError()
{
    m_statusText = tr("KeineVorwahl");
    showErrorBox(m_statusText);
    showStatus(m_statusText, QStringLiteral("red"), QStringLiteral("white"));
}
