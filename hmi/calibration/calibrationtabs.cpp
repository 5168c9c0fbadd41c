// The handler records of the chain conveyor, glue pot, height/fence/pressure unit,
// edge excess and combination trimmer tabs (page types 0 to 5).
#include "hmi/calibration/calibrationaggregate.h"

// Fills the records through references into m_pages, so the assignments act on the stored elements
// and not on copies. Every lambda captures this: the records may only be called while this object
// lives, and a copy of them in another object would still call this one. Slots not assigned for a
// page are left as they were.
void CCalibrationAggregate::installTabHandlers()
{
    PageHandlers &chain = m_pages[0];
    chain.init = [this] { Init_Controls_Kettenfoerderer(); };
    chain.selectGrb04 = [this] { m_ib_Select_grb04Fkt_Kettenfoerderer(); };
    // The save slots pass on the bool of their handler, while select, res, radio and init slots
    // return nothing. Dropping the return would lose the information whether the save went
    // through.
    chain.saveGrb04 = [this] { return m_ib_grb04_Save_Kettenfoerderer(); };
    chain.resGrb04 = [this] { m_ib_grb04_Res_Kettenfoerderer(); };

    // Only group 3 is served here besides init, and without a save slot, so code walking the
    // records must not expect every select to have a matching save.
    PageHandlers &gluePot = m_pages[1];
    gluePot.init = [this] { Init_Controls_Leimbecken(); };
    gluePot.selectGrb03 = [this] { m_ib_Select_grb03Fkt_Leimbecken(); };
    gluePot.resGrb03 = [this] { m_ib_grb03_Res_Leimbecken(); };

    // The only record in this function with a third radio slot: radio1 to radio3 stand for height,
    // fence and pressure in that order.
    PageHandlers &height = m_pages[2];
    height.init = [this] { Init_Controls_HoeheLinealAnpress(); };
    height.selectGrb02 = [this] { m_ib_Select_grb02Fkt_HoeheLinealAnpress(); };
    height.saveGrb02 = [this] { return m_ib_grb02_Save_HoeheLinealAnpress(); };
    height.resGrb02 = [this] { m_ib_grb02_Res_HoeheLinealAnpress(); };
    height.selectGrb03 = [this] { m_ib_Select_grb03Fkt_HoeheLinealAnpress(); };
    height.radio1 = [this] { m_rb_grb03_01_Hoehe(); };
    height.radio2 = [this] { m_rb_grb03_02_Lineal(); };
    height.radio3 = [this] { m_rb_grb03_03_Anpress(); };
    height.saveGrb03 = [this] { return m_ib_grb03_Save_HoeheLinealAnpress(); };
    height.resGrb03 = [this] { m_ib_grb03_Res_HoeheLinealAnpress(); };
    height.selectGrb04 = [this] { m_ib_Select_grb04Fkt_HoeheLinealAnpress(); };
    // The corner-rounding tab forwards its own group 4 save to this same handler, so a change to
    // it affects both pages.
    height.saveGrb04 = [this] { return m_ib_grb04_Save_HoeheLinealAnpress(); };
    height.resGrb04 = [this] { m_ib_grb04_Res_HoeheLinealAnpress(); };

    PageHandlers &edgeExcess = m_pages[3];
    edgeExcess.init = [this] { Init_Controls_EdgeExcess(); };
    edgeExcess.saveGrb04 = [this] { return m_ib_grb04_Save_EdgeExcess(); };

    // Records 4 and 5 fill the same twelve slots, with handlers ending in Oben for the top and
    // Unten for the bottom. A slot added to one normally needs its twin in the other.
    PageHandlers &top = m_pages[4];
    top.init = [this] { Init_Controls_KF_Oben(); };
    top.selectGrb02 = [this] { m_ib_Select_grb02Fkt_KF_Oben(); };
    top.saveGrb02 = [this] { return m_ib_grb02_Save_KF_Oben(); };
    // This handler is spelt Kombifraesen where its neighbours use KF, so a search for the KF names
    // misses it.
    top.resGrb02 = [this] { m_ib_grb02_Res_Kombifraesen_Oben(); };
    top.selectGrb03 = [this] { m_ib_Select_grb03Fkt_KF_Oben(); };
    top.radio1 = [this] { m_rb_grb03_01_KF_Oben(); };
    top.radio2 = [this] { m_rb_grb03_02_KF_Oben(); };
    top.saveGrb03 = [this] { return m_ib_grb03_Save_KF_Oben(); };
    top.resGrb03 = [this] { m_ib_grb03_Res_KF_Oben(); };
    top.selectGrb04 = [this] { m_ib_Select_grb04Fkt_KF_Oben(); };
    top.saveGrb04 = [this] { return m_ib_grb04_Save_KF_Oben(); };
    top.resGrb04 = [this] { m_ib_grb04_Res_KF_Oben(); };

    PageHandlers &bottom = m_pages[5];
    bottom.init = [this] { Init_Controls_KF_Unten(); };
    bottom.selectGrb02 = [this] { m_ib_Select_grb02Fkt_KF_Unten(); };
    bottom.saveGrb02 = [this] { return m_ib_grb02_Save_KF_Unten(); };
    bottom.resGrb02 = [this] { m_ib_grb02_Res_Kombifraesen_Unten(); };
    bottom.selectGrb03 = [this] { m_ib_Select_grb03Fkt_KF_Unten(); };
    bottom.radio1 = [this] { m_rb_grb03_01_KF_Unten(); };
    bottom.radio2 = [this] { m_rb_grb03_02_KF_Unten(); };
    bottom.saveGrb03 = [this] { return m_ib_grb03_Save_KF_Unten(); };
    bottom.resGrb03 = [this] { m_ib_grb03_Res_KF_Unten(); };
    bottom.selectGrb04 = [this] { m_ib_Select_grb04Fkt_KF_Unten(); };
    bottom.saveGrb04 = [this] { return m_ib_grb04_Save_KF_Unten(); };
    bottom.resGrb04 = [this] { m_ib_grb04_Res_KF_Unten(); };
}
