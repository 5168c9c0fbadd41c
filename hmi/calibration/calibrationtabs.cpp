// The handler records of the chain conveyor, glue pot, height/fence/pressure unit,
// edge excess and combination trimmer tabs (page types 0 to 5).
#include "calibrationaggregate.h"

void CCalibrationAggregate::installTabHandlers()
{
    PageHandlers &height = m_pages[2];
    height.selectGrb04 = [this] { m_ib_Select_grb04Fkt_HoeheLinealAnpress(); };
    height.saveGrb04 = [this] { return m_ib_grb04_Save_HoeheLinealAnpress(); };
    height.resGrb04 = [this] { m_ib_grb04_Res_HoeheLinealAnpress(); };

    PageHandlers &top = m_pages[4];
    top.selectGrb04 = [this] { m_ib_Select_grb04Fkt_KF_Oben(); };
    top.saveGrb04 = [this] { return m_ib_grb04_Save_KF_Oben(); };
    top.resGrb04 = [this] { m_ib_grb04_Res_KF_Oben(); };

    PageHandlers &bottom = m_pages[5];
    bottom.selectGrb04 = [this] { m_ib_Select_grb04Fkt_KF_Unten(); };
    bottom.saveGrb04 = [this] { return m_ib_grb04_Save_KF_Unten(); };
    bottom.resGrb04 = [this] { m_ib_grb04_Res_KF_Unten(); };
}
