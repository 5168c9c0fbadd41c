// The typed accessors of HMI::VWVariables, one row per value:
//   VWV_ACCESSOR(value type, getter, setter, "value name", read form, write form)
//
// Read forms:
//   Std          the conversion of the value type (see vwvariables.cpp)
//   ParseUShort  the stored text parsed with QString::toUShort
//   ParseShort   the stored text parsed with QString::toShort
//   ParseUInt16  the stored text parsed with QString::toUInt, low 16 bits kept
//   Truth        toBool(), returned as the value type (0 or 1)
//   Level        the operator level as its number (toInt())
//   List         the elements "name[0]", "name[1]", ... converted one by one
//   DwordList    the elements as PLC double words (0 for anything else)
// Write forms:
//   ByValue      the setter takes the value type by value
//   ByConstRef   the setter takes the value type by constant reference
//   List         a QVector whose elements are written one by one
//   IntValue     the setter takes an int, stored whole, whatever the getter's type
//
// Only this file lists values; add new accessors as further rows.

// HMI values (kept in "backendData")
VWV_ACCESSOR(QString, __getCURRENT_USER_NAME, __setCURRENT_USER_NAME, "__CURRENT_USER.NAME", Std, ByValue)
VWV_ACCESSOR(QString, __getCURRENT_USER_FULLNAME, __setCURRENT_USER_FULLNAME, "__CURRENT_USER.FULLNAME", Std, ByValue)
VWV_ACCESSOR(QString, __getCURRENT_USER_GROUPNAME, __setCURRENT_USER_GROUPNAME, "__CURRENT_USER.GROUPNAME", Std,
             ByValue)
VWV_ACCESSOR(QString, __getCURRENT_USER_GROUPTEXT, __setCURRENT_USER_GROUPTEXT, "__CURRENT_USER.GROUPTEXT", Std,
             ByValue)
VWV_ACCESSOR(unsigned int, getIOCANValue, setIOCANValue, "IO.CAN.Value", Std, ByValue)
VWV_ACCESSOR(CUserGroupLevel::Level, __getCURRENT_USER_LEVEL, __setCURRENT_USER_LEVEL, "CURRENT_USER.LEVEL", Level,
             ByValue)
VWV_ACCESSOR(short, getParameter_TxState, setParameter_TxState, "Parameter.TxState", Truth, ByValue)
VWV_ACCESSOR(short, getParameter_CurrentFile, setParameter_CurrentFile, "Parameter.CurrentFile", Std, ByValue)
VWV_ACCESSOR(unsigned char, getParameter_ID, setParameter_ID, "Parameter.ID", Std, ByValue)
VWV_ACCESSOR(QString, getParameter_File, setParameter_File, "Parameter.File", Std, ByValue)
VWV_ACCESSOR(unsigned char, getParameter_State, setParameter_State, "Parameter.State", Std, ByValue)
VWV_ACCESSOR(int, getParameter_Value, setParameter_Value, "Parameter.Value", Std, ByValue)
VWV_ACCESSOR(QString, getParameter_Description, setParameter_Description, "Parameter.Description", Std, ByValue)
VWV_ACCESSOR(int, getParameter_KonfWinkel, setParameter_KonfWinkel, "Parameter.KonfWinkel", Std, ByValue)
VWV_ACCESSOR(int, getParameter_KonfParallel, setParameter_KonfParallel, "Parameter.KonfParallel", Std, ByValue)
VWV_ACCESSOR(int, getParameter_KonfDrehLangsam, setParameter_KonfDrehLangsam, "Parameter.KonfDrehLangsam", Std, ByValue)
VWV_ACCESSOR(int, getParameter_KonfDrehMittel, setParameter_KonfDrehMittel, "Parameter.KonfDrehMittel", Std, ByValue)
VWV_ACCESSOR(int, getParameter_KonfDrehSchnell, setParameter_KonfDrehSchnell, "Parameter.KonfDrehSchnell", Std, ByValue)
VWV_ACCESSOR(unsigned int, getParameter_Optionen, setParameter_Optionen, "Parameter.Optionen", Std, ByValue)
VWV_ACCESSOR(unsigned int, getParameter_Optionen2, setParameter_Optionen2, "Parameter.Optionen2", Std, ByValue)
VWV_ACCESSOR(short, getTipp_Modus, setTipp_Modus, "Tipp.Modus", Std, ByValue)
VWV_ACCESSOR(unsigned short, getWartung_iAktuelleTestlaufNr, setWartung_iAktuelleTestlaufNr,
             "Wartung.iAktuelleTestlaufNr", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_Bezeichnung, setWartung_Bezeichnung, "Wartung.Bezeichnung", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_A, setWartung_A, "Wartung.A", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_DateiSpeichernUnter, setWartung_DateiSpeichernUnter, "Wartung.DateiSpeichernUnter",
             Std, ByValue)
VWV_ACCESSOR(QString, getWartung_B, setWartung_B, "Wartung.B", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_C, setWartung_C, "Wartung.C", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_D, setWartung_D, "Wartung.D", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_E, setWartung_E, "Wartung.E", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_F, setWartung_F, "Wartung.F", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_NoticeB, setWartung_NoticeB, "Wartung.NoticeB", Std, ByValue)
VWV_ACCESSOR(QString, getWartung_NoticeC, setWartung_NoticeC, "Wartung.NoticeC", Std, ByValue)
VWV_ACCESSOR(QString, getMaschine_MATyp, setMaschine_MATyp, "Maschine.MATyp", Std, ByValue)
VWV_ACCESSOR(QString, getMaschine_SerienNr, setMaschine_SerienNr, "Maschine.SerienNr", Std, ByValue)
VWV_ACCESSOR(unsigned short, getProgramm_iAktuelleProgNr, setProgramm_iAktuelleProgNr, "Programm.iAktuelleProgNr",
             ParseUShort, ByValue)
VWV_ACCESSOR(QString, getProgramm_DateiSpeichernUnter, setProgramm_DateiSpeichernUnter, "Programm.DateiSpeichernUnter",
             Std, ByValue)
VWV_ACCESSOR(QString, getProgramm_Edit_Bezeichnung1, setProgramm_Edit_Bezeichnung1, "Programm.Edit.Bezeichnung1", Std,
             ByValue)
VWV_ACCESSOR(QString, getProgramm_Edit_Bezeichnung2, setProgramm_Edit_Bezeichnung2, "Programm.Edit.Bezeichnung2", Std,
             ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_Werkstueckhoehe, setProgramm_Edit_Werkstueckhoehe, "Programm.Edit.Werkstueckhoehe",
             Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_Kantenstaerke, setProgramm_Edit_Kantenstaerke, "Programm.Edit.Kantenstaerke", Std,
             ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_KantenTyp, setProgramm_Edit_KantenTyp, "Programm.Edit.KantenTyp", Std, ByValue)
VWV_ACCESSOR(short, getProgramm_Edit_Nummer, setProgramm_Edit_Nummer, "Programm.Edit.Nummer", Std, ByValue)
VWV_ACCESSOR(QString, getProgramm_Edit_Hersteller, setProgramm_Edit_Hersteller, "Programm.Edit.Hersteller", Std,
             ByValue)
VWV_ACCESSOR(QString, getProgramm_Edit_ArtikelNr, setProgramm_Edit_ArtikelNr, "Programm.Edit.ArtikelNr", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_Lineal, setProgramm_Edit_Lineal, "Programm.Edit.Lineal", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_Option1, setProgramm_Edit_Option1, "Programm.Edit.Option1", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Edit_Option3, setProgramm_Edit_Option3, "Programm.Edit.Option3", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_LeimSoll, setProgramm_Maschine_LeimSoll, "Programm.Maschine.LeimSoll", Std,
             ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_LeimOffset, setProgramm_Maschine_LeimOffset, "Programm.Maschine.LeimOffset", Std,
             ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_ZeitStandBy, setProgramm_Maschine_ZeitStandBy, "Programm.Maschine.ZeitStandBy",
             Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_ZeitAus, setProgramm_Maschine_ZeitAus, "Programm.Maschine.ZeitAus", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_ZeitTempAusgleich, setProgramm_Maschine_ZeitTempAusgleich,
             "Programm.Maschine.ZeitTempAusgleich", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_Nuten_WZ_Durchmesser, setProgramm_Maschine_Nuten_WZ_Durchmesser,
             "Programm.Maschine.Nuten_WZ_Durchmesser", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_Nuten_WZ_ZB, setProgramm_Maschine_Nuten_WZ_ZB, "Programm.Maschine.Nuten_WZ_ZB",
             Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_Nuten_WZ_SK, setProgramm_Maschine_Nuten_WZ_SK, "Programm.Maschine.Nuten_WZ_SK",
             Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_ZeitTempAusgleichVoll, setProgramm_Maschine_ZeitTempAusgleichVoll,
             "Programm.Maschine.ZeitTempAusgleichVoll", Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Maschine_Nuten_WZ_Off_Spindelring, setProgramm_Maschine_Nuten_WZ_Off_Spindelring,
             "Programm.Maschine.Nuten_WZ_Off_Spindelring", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_043_KF_u, setProgramm_Aggregate_043_KF_u,
             "Programm.Aggregate.043_KF_u", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_053_PO_Trennmittel, setProgramm_Aggregate_053_PO_Trennmittel,
             "Programm.Aggregate.053_PO_Trennmittel", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_040_FA, setProgramm_Aggregate_040_FA, "Programm.Aggregate.040_FA",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_044_ER, setProgramm_Aggregate_044_ER, "Programm.Aggregate.044_ER",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_050_RZ, setProgramm_Aggregate_050_RZ, "Programm.Aggregate.050_RZ",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_031_KA, setProgramm_Aggregate_031_KA, "Programm.Aggregate.031_KA",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_015_KZ, setProgramm_Aggregate_015_KZ, "Programm.Aggregate.015_KZ",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_053_PO, setProgramm_Aggregate_053_PO, "Programm.Aggregate.053_PO",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_000_MA, setProgramm_Aggregate_000_MA, "Programm.Aggregate.000_MA",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_022_AP, setProgramm_Aggregate_022_AP, "Programm.Aggregate.022_AP",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_043_KF_o, setProgramm_Aggregate_043_KF_o,
             "Programm.Aggregate.043_KF_o", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_051_FZ, setProgramm_Aggregate_051_FZ, "Programm.Aggregate.051_FZ",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_031_KA_Schwenk, setProgramm_Aggregate_031_KA_Schwenk,
             "Programm.Aggregate.031_KA_Schwenk", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_040_FA_Lineal, setProgramm_Aggregate_040_FA_Lineal,
             "Programm.Aggregate.040_FA_Lineal", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_015_KZ_Lampe, setProgramm_Aggregate_015_KZ_Lampe,
             "Programm.Aggregate.015_KZ_Lampe", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_030_SS, setProgramm_Aggregate_030_SS, "Programm.Aggregate.030_SS",
             Std, ByValue)
VWV_ACCESSOR(unsigned int, getProgramm_Aggregate_Status, setProgramm_Aggregate_Status, "Programm.Aggregate.Status", Std,
             ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_015_Programm, setProgramm_Aggregate_015_Programmquint8,
             "Programm.Aggregate.015_Programm", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_020_LW, setProgramm_Aggregate_020_LW, "Programm.Aggregate.020_LW",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_053_PO_AS, setProgramm_Aggregate_053_PO_AS,
             "Programm.Aggregate.053_PO_AS", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_ERG_SA, setProgramm_Aggregate_ERG_SA, "Programm.Aggregate.ERG_SA",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_ERG_WA, setProgramm_Aggregate_ERG_WA, "Programm.Aggregate.ERG_WA",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_045_NUT, setProgramm_Aggregate_045_NUT, "Programm.Aggregate.045_NUT",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_014_LUE, setProgramm_Aggregate_014_LUE, "Programm.Aggregate.014_LUE",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_043_TB_O, setProgramm_Aggregate_043_TB_O,
             "Programm.Aggregate.043_TB_O", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_043_TB_U, setProgramm_Aggregate_043_TB_U,
             "Programm.Aggregate.043_TB_U", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_045_NUT_V, setProgramm_Aggregate_045_NUT_V,
             "Programm.Aggregate.045_NUT_V", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_012_DB, setProgramm_Aggregate_012_DB, "Programm.Aggregate.012_DB",
             Std, ByValue)
VWV_ACCESSOR(int, getProgramm_Aggregate_013_KF_SollSpeed, setProgramm_Aggregate_013_KF_SollSpeed,
             "Programm.Aggregate.013_KF_SollSpeed", Std, ByValue)
VWV_ACCESSOR(unsigned int, getProgramm_Aggregate_Status2, setProgramm_Aggregate_Status2, "Programm.Aggregate.Status2",
             Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_044_ER2M_U, setProgramm_Aggregate_044_ER2M_U,
             "Programm.Aggregate.044_ER2M_U", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_044_ER2M_O, setProgramm_Aggregate_044_ER2M_O,
             "Programm.Aggregate.044_ER2M_O", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_020_LW_VS_EXPR, setProgramm_Aggregate_020_LW_VS_EXPR,
             "Programm.Aggregate.020_LW_VS_EXPR", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_020_LW_GL, setProgramm_Aggregate_020_LW_GL,
             "Programm.Aggregate.020_LW_GL", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_015_KZ_Sensor, setProgramm_Aggregate_015_KZ_Sensor,
             "Programm.Aggregate.015_KZ_Sensor", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_044_ER_O_SOK_V, setProgramm_Aggregate_044_ER_O_SOK_V,
             "Programm.Aggregate.044_ER_O_SOK_V", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_044_ER_O_SOK_H, setProgramm_Aggregate_044_ER_O_SOK_H,
             "Programm.Aggregate.044_ER_O_SOK_H", Std, ByValue)
VWV_ACCESSOR(unsigned char, getProgramm_Aggregate_040_FA_GL_AB, setProgramm_Aggregate_040_FA_GL_AB,
             "Programm.Aggregate.040_FA_GL_AB", Std, ByValue)
VWV_ACCESSOR(short, getProgramm_Save_Nr, setProgramm_Save_Nr, "Programm.Save.Nr", Std, ByValue)
VWV_ACCESSOR(QString, getProgramm_Save_Bezeichung1, setProgramm_Save_Bezeichung1, "Programm.Save.Bezeichung1", Std,
             ByValue)
VWV_ACCESSOR(int, getEich_043_KF_BuendigObenHorizOffWerk, setEich_043_KF_BuendigObenHorizOffWerk,
             "Eich.043_KF_BuendigObenHorizOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_RadiusObenHorizOffWerk, setEich_043_KF_RadiusObenHorizOffWerk,
             "Eich.043_KF_RadiusObenHorizOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_BuendigObenVertOffWerk, setEich_043_KF_BuendigObenVertOffWerk,
             "Eich.043_KF_BuendigObenVertOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_RadiusObenVertOffWerk, setEich_043_KF_RadiusObenVertOffWerk,
             "Eich.043_KF_RadiusObenVertOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_BuendigUntenHorizOffWerk, setEich_043_KF_BuendigUntenHorizOffWerk,
             "Eich.043_KF_BuendigUntenHorizOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_RadiusUntenHorizOffWerk, setEich_043_KF_RadiusUntenHorizOffWerk,
             "Eich.043_KF_RadiusUntenHorizOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_BuendigUntenVertOffWerk, setEich_043_KF_BuendigUntenVertOffWerk,
             "Eich.043_KF_BuendigUntenVertOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_RadiusUntenVertOffWerk, setEich_043_KF_RadiusUntenVertOffWerk,
             "Eich.043_KF_RadiusUntenVertOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_050_RZ_OffWerkObenHoriz, setEich_050_RZ_OffWerkObenHoriz, "Eich.050_RZ_OffWerkObenHoriz", Std,
             ByValue)
VWV_ACCESSOR(int, getEich_050_RZ_OffWerkObenVert, setEich_050_RZ_OffWerkObenVert, "Eich.050_RZ_OffWerkObenVert", Std,
             ByValue)
VWV_ACCESSOR(int, getEich_050_RZ_OffWerkUntenHoriz, setEich_050_RZ_OffWerkUntenHoriz, "Eich.050_RZ_OffWerkUntenHoriz",
             Std, ByValue)
VWV_ACCESSOR(int, getEich_050_RZ_OffWerkUntenVert, setEich_050_RZ_OffWerkUntenVert, "Eich.050_RZ_OffWerkUntenVert", Std,
             ByValue)
VWV_ACCESSOR(int, getEich_043_KF_OHOffRZ, setEich_043_KF_OHOffRZ, "Eich.043_KF_OHOffRZ", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_OVOffRZ, setEich_043_KF_OVOffRZ, "Eich.043_KF_OVOffRZ", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_UHOffRZ, setEich_043_KF_UHOffRZ, "Eich.043_KF_UHOffRZ", Std, ByValue)
VWV_ACCESSOR(int, getEich_043_KF_UVOffRZ, setEich_043_KF_UVOffRZ, "Eich.043_KF_UVOffRZ", Std, ByValue)
VWV_ACCESSOR(int, getEich_022_AP_AnpressOffWerk, setEich_022_AP_AnpressOffWerk, "Eich.022_AP_AnpressOffWerk", Std,
             ByValue)
VWV_ACCESSOR(int, getEich_013_KF_WerkstueckGemessen, setEich_013_KF_WerkstueckGemessen,
             "Eich.013_KF_WerkstueckGemessen", Std, ByValue)
VWV_ACCESSOR(int, getEich_040_FA_Eichkante, setEich_040_FA_Eichkante, "Eich.040_FA_Eichkante", Std, ByValue)
VWV_ACCESSOR(int, getEich_044_ER_HorizOffWerk, setEich_044_ER_HorizOffWerk, "Eich.044_ER_HorizOffWerk", Std, ByValue)
VWV_ACCESSOR(int, getEich_044_ER_HorizOffWerkUnten, setEich_044_ER_HorizOffWerkUnten, "Eich.044_ER_HorizOffWerkUnten",
             Std, ByValue)
VWV_ACCESSOR(int, getEich_045_NU_NH_OFFH, setEich_045_NU_NH_OFFH, "Eich.045_NU_NH_OFFH", Std, ByValue)
VWV_ACCESSOR(int, getEich_045_NU_NH_OFFV, setEich_045_NU_NH_OFFV, "Eich.045_NU_NH_OFFV", Std, ByValue)
VWV_ACCESSOR(int, getEich_045_NU_NV_OFFH, setEich_045_NU_NV_OFFH, "Eich.045_NU_NV_OFFH", Std, ByValue)
VWV_ACCESSOR(int, getEich_045_NU_NV_OFFV, setEich_045_NU_NV_OFFV, "Eich.045_NU_NV_OFFV", Std, ByValue)
VWV_ACCESSOR(int, getUser_UserChange, setUser_UserChange, "User.UserChange", Std, ByValue)
VWV_ACCESSOR(int, getUser_OptionIntern, setUser_OptionIntern, "User.OptionIntern", Std, ByValue)
VWV_ACCESSOR(unsigned int, getAlarm_M_Intern_W0B00, setAlarm_M_Intern_W0B00, "Alarm.M_Intern_W0B00", Std, ByValue)
VWV_ACCESSOR(int, getSetup_ER2M_Vorwahl, setSetup_ER2M_Vorwahl, "Setup.ER2M_Vorwahl", Std, ByValue)
VWV_ACCESSOR(QString, getSetup_strDummy, setSetup_strDummy, "Setup.strDummy", Std, ByValue)
VWV_ACCESSOR(int, getSetup_iDummy, setSetup_iDummy, "Setup.iDummy", Std, ByValue)
VWV_ACCESSOR(QString, getSetup_Bezeichnung1, setSetup_Bezeichnung1, "Setup.Bezeichnung1", Std, ByValue)
VWV_ACCESSOR(short, getInkrementAndTipp_AxisCmd, setInkrementAndTipp_AxisCmd, "InkrementAndTipp.AxisCmd", Std, ByValue)
VWV_ACCESSOR(short, getInkrementAndTipp_AxisNr, setInkrementAndTipp_AxisNr, "InkrementAndTipp.AxisNr", Std, ByValue)
VWV_ACCESSOR(bool, getUmschaltung_mm_inch, setUmschaltung_mm_inch, "Umschaltung_mm_inch", Std, ByValue)
VWV_ACCESSOR(short, getUmschaltung_KommaVerschiebung, setUmschaltung_KommaVerschiebung, "Umschaltung_KommaVerschiebung",
             Std, ByValue)
VWV_ACCESSOR(QString, getNetworkPath, setNetworkPath, "NetworkPath", Std, ByValue)
VWV_ACCESSOR(QString, getMapping, setMapping, "Mapping", Std, ByValue)
VWV_ACCESSOR(QString, getUsername, setUsername, "Username", Std, ByValue)
VWV_ACCESSOR(QString, getPassword, setPassword, "Password", Std, ByValue)
VWV_ACCESSOR(bool, getMappingActive, setMappingActive, "MappingActive", Std, ByValue)
VWV_ACCESSOR(QString, getNetzLaufwerk, setNetzLaufwerk, "NetzLaufwerk", Std, ByValue)
VWV_ACCESSOR(bool, getUmschaltung_Celsius_Fahrenheit, setUmschaltung_Celsius_Fahrenheit,
             "Umschaltung_Celsius_Fahrenheit", Std, ByValue)
VWV_ACCESSOR(QString, getIpAddressToPingTo, setIpAddressToPingTo, "IpAddressToPingTo", Std, ByValue)
VWV_ACCESSOR(bool, getStaticIPAddressActive, setStaticIPAddressActive, "StaticIPAddressActive", Std, ByValue)
VWV_ACCESSOR(QString, getStaticIPAddress, setStaticIPAddress, "StaticIPAddress", Std, ByValue)
VWV_ACCESSOR(QString, getSubnetMask, setSubnetMask, "SubnetMask", Std, ByValue)
VWV_ACCESSOR(QString, getGateway, setGateway, "Gateway", Std, ByValue)
VWV_ACCESSOR(QString, getNameServer, setNameServer, "NameServer", Std, ByValue)
VWV_ACCESSOR(QString, getNameServer2, setNameServer2, "NameServer2", Std, ByValue)
VWV_ACCESSOR(bool, getBetriebsmodus, setBetriebsmodus, "Betriebsmodus", Std, ByValue)
VWV_ACCESSOR(bool, getLockControls, setLockControls, "LockControls", Std, ByValue)
VWV_ACCESSOR(unsigned int, getDisplaySize, setDisplaySize, "Displaysize", Std, ByValue)
VWV_ACCESSOR(int, getGlueBoxglueBox_glueOverhang_Front, setGlueBoxglueBox_glueOverhang_Front,
             "glueBox_glueOverhang_Front", Std, ByValue)
VWV_ACCESSOR(int, getGlueBoxglueBox_glueOverhang_Back, setGlueBoxglueBox_glueOverhang_Back, "glueBox_glueOverhang_Back",
             Std, ByValue)
VWV_ACCESSOR(bool, getFreigabeHoehe, setFreigabeHoehe, "FreigabeHoehe", Std, ByValue)
VWV_ACCESSOR(bool, getFreigabeKantenstaerke, setFreigabeKantenstaerke, "FreigabeKantenstaerke", Std, ByValue)

// ---------------------------------------------------------------------------------
// PLC variables. A row names the path steps below the root VWV_PLC_ROOT; the accessor
// names and the value name are made from the same steps:
//   VWV_PLC2(int, V_AxisHoeh, diVisuPositionSoll, Std, ByValue) is the value
//   VWV_PLC_ROOT ".V_AxisHoeh.diVisuPositionSoll" with
//   getCh1_ELxx_PLC_Application_GV_VISU_V_AxisHoeh_diVisuPositionSoll and its setter.
// Each PLC row also gives its value name to VWV_PLC_TAG(identifier, value name) when
// the includer defines it, the identifier being the steps joined by "_"
// (V_AxisHoeh_diVisuPositionSoll): plctags.h makes the constants HMI::PlcTag::... of them.
#define VWV_PLC_ROOT "Ch1.ELxx_PLC.Application.GV_VISU"
#ifndef VWV_PLC_TAG
#    define VWV_PLC_TAG(ID, NAME)
#    define VWV_PLC_TAG_LOCAL
#endif
#define VWV_PLC1(T, A, READ, WRITE) \
    VWV_ACCESSOR(T, getCh1_ELxx_PLC_Application_GV_VISU_##A, setCh1_ELxx_PLC_Application_GV_VISU_##A, \
                 VWV_PLC_ROOT "." #A, READ, WRITE) \
    VWV_PLC_TAG(A, VWV_PLC_ROOT "." #A)
#define VWV_PLC2(T, A, B, READ, WRITE) \
    VWV_ACCESSOR(T, getCh1_ELxx_PLC_Application_GV_VISU_##A##_##B, setCh1_ELxx_PLC_Application_GV_VISU_##A##_##B, \
                 VWV_PLC_ROOT "." #A "." #B, READ, WRITE) \
    VWV_PLC_TAG(A##_##B, VWV_PLC_ROOT "." #A "." #B)
#define VWV_PLC3(T, A, B, C, READ, WRITE) \
    VWV_ACCESSOR(T, getCh1_ELxx_PLC_Application_GV_VISU_##A##_##B##_##C, \
                 setCh1_ELxx_PLC_Application_GV_VISU_##A##_##B##_##C, VWV_PLC_ROOT "." #A "." #B "." #C, READ, WRITE) \
    VWV_PLC_TAG(A##_##B##_##C, VWV_PLC_ROOT "." #A "." #B "." #C)
#define VWV_PLC4(T, A, B, C, D, READ, WRITE) \
    VWV_ACCESSOR(T, getCh1_ELxx_PLC_Application_GV_VISU_##A##_##B##_##C##_##D, \
                 setCh1_ELxx_PLC_Application_GV_VISU_##A##_##B##_##C##_##D, VWV_PLC_ROOT "." #A "." #B "." #C "." #D, \
                 READ, WRITE) \
    VWV_PLC_TAG(A##_##B##_##C##_##D, VWV_PLC_ROOT "." #A "." #B "." #C "." #D)
// Members of V_Maschine.
#define VWV_MA2(T, A, B, READ, WRITE) VWV_PLC3(T, V_Maschine, A, B, READ, WRITE)
#define VWV_MA3(T, A, B, C, READ, WRITE) VWV_PLC4(T, V_Maschine, A, B, C, READ, WRITE)

// The seven members of a positioning axis.
#define VWV_POSITIONING_AXIS(AX) \
    VWV_PLC3(int, AX, cmd, di0x4B_WriteReferenzWithValue, Std, ByValue) \
    VWV_PLC3(unsigned short, AX, Error, w0, ParseUShort, ByValue) \
    VWV_PLC3(unsigned int, AX, Error, dwCode0, Std, ByValue) \
    VWV_PLC2(int, AX, diVisuPositionSoll, Std, ByValue) \
    VWV_PLC2(int, AX, diIstPosOhneKorrektur, Std, ByValue) \
    VWV_PLC2(int, AX, diVisuPositionAnzeige, Std, ByValue) \
    VWV_PLC2(unsigned short, AX, wVisuPositionStatus, ParseUShort, ByValue)
// The six members of an axis controller.
#define VWV_AXIS_CONTROLLER(AX) \
    VWV_PLC3(unsigned short, AX, Error, w0, ParseUShort, ByValue) \
    VWV_PLC3(unsigned short, AX, Error, w1, ParseUShort, ByValue) \
    VWV_PLC3(unsigned int, AX, Error, dwCode0, Std, ByValue) \
    VWV_PLC3(unsigned int, AX, Error, dwCode1, Std, ByValue) \
    VWV_PLC3(unsigned int, AX, State, dwBy0_By3, Std, ByValue) \
    VWV_PLC3(unsigned int, AX, State, dwBy4_By7, Std, ByValue)
// The one member of the further axes (setter by constant reference).
#define VWV_FURTHER_AXIS(AX) VWV_PLC2(int, AX, diIstPosOhneKorrektur, Std, ByConstRef)

// PLC variables: requests, axes, lists and some members of V_Maschine

VWV_MA2(unsigned short, Cmd, wCmdTipp, Std, ByValue)
VWV_MA2(bool, Cmd, bStartRequestVisu, Std, ByValue)

VWV_PLC2(unsigned char, V_ModulParameterRW, byModul, Std, ByValue)
VWV_PLC2(unsigned char, V_ModulParameterRW, byParameterNr, Std, ByValue)
VWV_PLC2(int, V_ModulParameterRW, diDataRead, Std, ByValue)
VWV_PLC2(int, V_ModulParameterRW, diDataWrite, Std, ByValue)
VWV_PLC2(unsigned char, V_ModulParameterRW, byControlVisu, Std, ByValue)
VWV_PLC2(unsigned char, V_ModulParameterRW, byStatusPLC, Std, ByValue)

VWV_PLC2(unsigned char, V_SDO_RW, byNodeID, Std, ByValue)
VWV_PLC2(unsigned short, V_SDO_RW, wIndex, ParseUInt16, ByValue)
VWV_PLC2(unsigned char, V_SDO_RW, bySubIndex, Std, ByValue)
VWV_PLC2(unsigned char, V_SDO_RW, byLength, Std, ByValue)
VWV_PLC2(int, V_SDO_RW, diDataWrite, Std, ByValue)
VWV_PLC2(unsigned char, V_SDO_RW, byControlVisu, Std, ByValue)
VWV_PLC2(int, V_SDO_RW, diDataRead, Std, ByValue)
VWV_PLC2(unsigned char, V_SDO_RW, byStatusPLC, Std, ByValue)

VWV_PLC2(unsigned char, V_ParContRead, byModul, Std, ByValue)
VWV_PLC2(unsigned char, V_ParContRead, byParameterNr, Std, ByValue)
VWV_PLC2(int, V_ParContRead, diDataRead, Std, ByValue)
VWV_PLC2(unsigned char, V_ParContRead, byControlVisu, Std, ByValue)
VWV_PLC2(unsigned char, V_ParContRead, byStatusPLC, Std, ByValue)
VWV_PLC2(bool, V_ParContRead, bContReadLocked, Std, ByValue)

VWV_POSITIONING_AXIS(V_Axis3)
VWV_POSITIONING_AXIS(V_AxisAnpr)
VWV_AXIS_CONTROLLER(V_AxisContr_K1)
VWV_AXIS_CONTROLLER(V_AxisContr_K2)
VWV_AXIS_CONTROLLER(V_AxisContr_K3)
VWV_POSITIONING_AXIS(V_AxisHoeh)
VWV_POSITIONING_AXIS(V_AxisKOOH)
VWV_POSITIONING_AXIS(V_AxisKOOV)
VWV_POSITIONING_AXIS(V_AxisKOUH)
VWV_POSITIONING_AXIS(V_AxisKOUV)
VWV_POSITIONING_AXIS(V_AxisLine)
VWV_POSITIONING_AXIS(V_AxisRZOH)
VWV_POSITIONING_AXIS(V_AxisRZOV)
VWV_POSITIONING_AXIS(V_AxisRZUH)
VWV_POSITIONING_AXIS(V_AxisRZUV)

// arDataVisu is one int under the array's plain name.
VWV_PLC1(int, arDataVisu, Std, ByValue)
VWV_PLC1(QVector<int>, arDiagnoseData, List, List)
VWV_PLC1(QVector<int>, arMultiData, List, List)

VWV_MA3(unsigned int, Ma000_Ma, Status, dwStatusVonPLC, Std, ByValue)
VWV_MA3(short, Ma000_Ma, Status, iAnzeigeBlauenTasterBetaetigen, Std, ByValue)

VWV_PLC2(unsigned int, V_Simulation, dwStatus_VonPLC, Std, ByValue)
VWV_PLC2(unsigned int, V_Simulation, dwCMD_VonVisu, Std, ByValue)

VWV_MA2(unsigned int, IO, I_dwBy0_By3, Std, ByValue)
VWV_MA2(unsigned int, IO, I_dwBy4_By7, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwBy0_By3, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwBy4_By7, Std, ByValue)
VWV_MA2(unsigned int, IO, I_dwStatus_LB, Std, ByValue)

VWV_MA3(unsigned short, Ma000_Ma, Error, w3, ParseUShort, ByValue)

VWV_MA2(bool, Ag021_GB, bLeimstreifenlaengeZuKurz, Std, ByValue)
VWV_MA2(int, Ag021_GB, diLeimstreifenlaenge, Std, ByValue)
VWV_MA2(int, Ag021_GB, diLeimstreifenlaengeIST, Std, ByValue)
VWV_MA2(unsigned char, Ag021_GB, byStateGB, Std, ByValue)
VWV_MA2(int, Ag021_GB, diTargetPowerPreHeatingZone, Std, ByValue)
VWV_MA2(int, Ag021_GB, diTargetPowerFinalHeatingZone, Std, ByValue)

VWV_MA3(bool, Ma000_Ma, Cmd, bNotfall_Log_Aktiviert, Std, ByValue)

VWV_FURTHER_AXIS(V_AxisVFOH)
VWV_FURTHER_AXIS(V_AxisVFOV)
VWV_FURTHER_AXIS(V_AxisVFUH)
VWV_FURTHER_AXIS(V_AxisVFUV)
VWV_FURTHER_AXIS(V_AxisEROH)
VWV_FURTHER_AXIS(V_AxisEROV)
VWV_FURTHER_AXIS(V_AxisERUH)
VWV_FURTHER_AXIS(V_AxisERUV)
VWV_FURTHER_AXIS(V_AxisKNH)

VWV_MA2(QVector<int>, Version, diNr, List, List)
VWV_PLC2(QVector<unsigned long long>, V_rBetriebsstunden, ardwData, DwordList, List)

// Machine variables: members of V_Maschine

VWV_MA3(unsigned int, Ma000_Ma, Cmd, dwAggregateAktiv, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Cmd, dwAggregateAktiv2, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Cmd, dwVorwahlVonVisu, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Cmd, dwVorwahlVonVisu2, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Cmd, dwVorwahlLeimTemp, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bVorwahlManuel, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bMaschineEIN, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bVorwahlReferenz, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bStartAchsenPositionieren, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bVorwahlUpdateAchsregler, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bVorwahlUploadAchsregler, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bVorwahlTestlauf, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bTestlaufWeiter, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Cmd, bStartRequestVisu, Std, ByValue)

VWV_MA3(unsigned short, Ma000_Ma, Error, w0, Std, ByValue)
VWV_MA3(unsigned short, Ma000_Ma, Error, w1, ParseUShort, ByValue)
VWV_MA3(unsigned short, Ma000_Ma, Error, w2, ParseUShort, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Error, dwCode0, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Error, dwCode1, Std, ByValue)

VWV_MA3(bool, Ma000_Ma, Status, bTippBetrieb, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Status, bEingabeSperren, Std, ByValue)
VWV_MA3(bool, Ma000_Ma, Status, bSimulationOhneIOAktiv, Std, ByValue)
VWV_MA3(unsigned char, Ma000_Ma, Status, byNewBetriebsstunden, Std, ByValue)
VWV_MA3(unsigned char, Ma000_Ma, Status, byNewMultiData, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwModulSDO_OK, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwModulSDO_OK_2, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwModulSDO_Error, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwModulSDO_Error_2, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwFarbeStatusBalken, Std, ByValue)
VWV_MA3(unsigned int, Ma000_Ma, Status, dwFarbeStatusBalken2, Std, ByValue)

VWV_MA2(unsigned char, Ag012_DB, byState, Std, ByValue)

VWV_MA2(unsigned char, Ag013_KF, byState, Std, ByValue)
VWV_MA2(int, Ag013_KF, diWerkstuecklaenge, Std, ByValue)
VWV_MA2(short, Ag013_KF, iKettenradFlankeHigh, ParseShort, ByValue)
VWV_MA2(short, Ag013_KF, iKettenradFlankeLow, ParseShort, ByValue)
VWV_MA2(short, Ag013_KF, iKettenradSpeedMax, ParseShort, ByValue)
VWV_MA2(short, Ag013_KF, iKettenradSpeedMin, ParseShort, ByValue)
VWV_MA2(unsigned short, Ag013_KF, wVisuPositionStatus, ParseUShort, ByValue)

VWV_MA2(unsigned char, Ag014_WZ, byState, Std, ByValue)
VWV_MA2(unsigned char, Ag014_WZ, byStateLuecke, Std, ByValue)

VWV_MA2(int, Ag015_KZ, diVisuKantenstaerkeSoll, Std, ByValue)
VWV_MA2(int, Ag015_KZ, diVisuKantenstaerkeAnzeige, Std, ByValue)
VWV_MA2(int, Ag015_KZ, diKorrekturStrPktNachlauf, Std, ByValue)
VWV_MA2(unsigned char, Ag015_KZ, byStateKantenstaerke, Std, ByValue)

VWV_MA2(int, Ag020_LW, diTempLeimSoll, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTavrinTempDuese, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTavrinTempLufterhitzer, Std, ByValue)
VWV_MA2(short, Ag020_LW, wLufterhitzerDurchflussSoll, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTempLeimIst, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTempLeimAnzeige, Std, ByValue)
VWV_MA2(unsigned short, Ag020_LW, wTempLeimStatus, Std, ByValue)
VWV_MA2(unsigned char, Ag020_LW, byState, Std, ByValue)
VWV_MA2(unsigned char, Ag020_LW, byStateLWGL, Std, ByValue)
VWV_MA2(unsigned char, Ag020_LW, byStateLW_Spuelen, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTempVSLeimSoll, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTempVSLeimIst, Std, ByValue)
VWV_MA2(int, Ag020_LW, diTempVSLeimAnzeige, Std, ByValue)
VWV_MA2(unsigned short, Ag020_LW, wTempVSLeimStatus, ParseUShort, ByValue)
VWV_MA2(unsigned char, Ag020_LW, byStateVS, Std, ByValue)
VWV_MA2(unsigned char, Ag020_LW, byStateVS_Spuelen, Std, ByValue)
VWV_MA2(short, Ag020_LW, iVS_LVB_AktFuellstandProz, Std, ByValue)
VWV_MA2(short, Ag020_LW, iVS_LVB_Reichweite, Std, ByValue)

VWV_MA2(int, Ag020_LB, diKorrekturVorne, Std, ByValue)
VWV_MA2(int, Ag020_LB, diKorrekturHinten, Std, ByValue)

VWV_MA2(int, Ag022_AP, diKorrVMotor, Std, ByValue)
VWV_MA2(int, Ag022_AP, diKorrekturStrPktVorne, Std, ByValue)
VWV_MA2(int, Ag022_AP, diKorrekturStrPktHinten, Std, ByValue)

VWV_MA2(int, Ag030_SS, diKorrekturStrPktEIN, Std, ByValue)

VWV_MA2(int, Ag031_KA, diKorrekturStrPktHinten, Std, ByValue)

VWV_MA2(int, Ag040_FA, diKorrekturStrPktHinten, Std, ByValue)

VWV_MA2(unsigned char, Ag043_KF, byStateRadiusTAN, Std, ByValue)
VWV_MA2(unsigned char, Ag043_KF, byStateTB_Oben, Std, ByValue)
VWV_MA2(unsigned char, Ag043_KF, byStateTB_Unten, Std, ByValue)
VWV_MA2(int, Ag043_KF, diFraeserRadiusAktuell, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorRadiusObenHor, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorRadiusObenVert, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorRadiusUntenHor, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorRadiusUntenVert, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorBuendigObenHor, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorBuendigObenVert, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorBuendigUntenHor, Std, ByValue)
VWV_MA2(int, Ag043_KF, diKorrVMotorBuendigUntenVert, Std, ByValue)

VWV_MA2(int, Ag044_ER, diKorrekturStrPktVorne, Std, ByValue)
VWV_MA2(int, Ag044_ER, diKorrVorneObenRetour, Std, ByValue)
VWV_MA2(int, Ag044_ER, diKorrekturStrPktHinten, Std, ByValue)
VWV_MA2(int, Ag044_ER, diKorrHintenUntenRetour, Std, ByValue)
VWV_MA2(int, Ag044_ER, diKorrVMotorHor, Std, ByValue)
VWV_MA2(int, Ag044_ER, diKorrVMotorHorUnten, Std, ByValue)
VWV_MA2(int, Ag044_ER, diVisuHorizSoll, Std, ByValue)
VWV_MA2(int, Ag044_ER, diVisuHorizSollUnten, Std, ByValue)
VWV_MA2(int, Ag044_ER, diVisuHorizAnzeige, Std, ByValue)
VWV_MA2(int, Ag044_ER, diVisuHorizAnzeigeUnten, Std, ByValue)
VWV_MA2(unsigned char, Ag044_ER, byStateHoriz, Std, ByValue)
VWV_MA2(unsigned char, Ag044_ER, byState_O1, Std, ByValue)
VWV_MA2(unsigned char, Ag044_ER, byState_O_SOK_H, Std, ByValue)

VWV_MA2(unsigned char, Ag045_NU, byStateNut_V, Std, ByValue)
VWV_MA2(int, Ag045_NU, diHorizVisuNuttiefeSoll, Std, ByValue)
VWV_MA2(int, Ag045_NU, diHorizVisuNuttiefeAnzeige, Std, ByValue)
VWV_MA2(int, Ag045_NU, diHorizNuttiefeAnzeigeIst, Std, ByValue)
VWV_MA2(unsigned char, Ag045_NU, byHorizStateNuttiefe, Std, ByValue)
VWV_MA2(int, Ag045_NU, diHorizEichNuttiefeSoll, Std, ByValue)
VWV_MA2(int, Ag045_NU, diVertVisuNuttiefeSoll, Std, ByValue)
VWV_MA2(int, Ag045_NU, diVertVisuNuttiefeAnzeige, Std, ByValue)
VWV_MA2(int, Ag045_NU, diVertNuttiefeAnzeigeIst, Std, ByValue)
VWV_MA2(unsigned char, Ag045_NU, byVertStateNuttiefe, Std, IntValue)
VWV_MA2(int, Ag045_NU, diVertEichNuttiefeSoll, Std, ByValue)

VWV_MA2(int, Ag050_RZ, diKorrVMotorObenHor, Std, ByValue)
VWV_MA2(int, Ag050_RZ, diKorrVMotorObenVert, Std, ByValue)
VWV_MA2(int, Ag050_RZ, diKorrVMotorUntenHor, Std, ByValue)
VWV_MA2(int, Ag050_RZ, diKorrVMotorUntenVert, Std, ByValue)

VWV_MA2(int, Ag051_FZ, diKorrekturStrPktObenVorne, Std, ByValue)
VWV_MA2(int, Ag051_FZ, diKorrekturStrPktObenHinten, Std, ByValue)
VWV_MA2(int, Ag051_FZ, diKorrekturStrPktUntenVorne, Std, ByValue)
VWV_MA2(int, Ag051_FZ, diKorrekturStrPktUntenHinten, Std, ByValue)

VWV_MA2(unsigned char, Prog, byKantentyp, Std, ByValue)
VWV_MA2(unsigned char, Prog, byFraesertyp, Std, ByValue)
VWV_MA2(short, Prog, iProgNr, Std, ByValue)
VWV_MA2(bool, Prog, bSetup, Std, ByValue)
VWV_MA2(bool, Prog, bProgLoaded, Std, ByValue)

VWV_MA2(short, Testlauf, wSchritt, ParseShort, ByValue)
VWV_MA2(short, Testlauf, wSchritt_Rx, Std, ByValue)
VWV_MA2(short, Testlauf, wBedienerAnweisung, ParseShort, ByValue)

VWV_MA3(unsigned short, IO, Error, w0, Std, ByValue)
VWV_MA3(unsigned short, IO, Error, w1, ParseUShort, ByValue)
VWV_MA3(unsigned int, IO, Error, dwCode0, Std, ByValue)
VWV_MA3(unsigned int, IO, Error, dwCode1, Std, ByValue)

VWV_MA3(unsigned short, IO, ErrorEAM, w0, ParseUShort, ByValue)
VWV_MA3(unsigned short, IO, ErrorEAM, w1, ParseUShort, ByValue)
VWV_MA3(unsigned int, IO, ErrorEAM, dwCode0, Std, ByValue)
VWV_MA3(unsigned int, IO, ErrorEAM, dwCode1, Std, ByValue)

VWV_MA2(unsigned int, IO, I_dwEAM201, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwEAM201, Std, ByValue)
VWV_MA2(unsigned int, IO, I_dwEAM88, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwEAM88, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwFesto0_3, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwFesto4_7, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwFestoK2_0_3, Std, ByValue)
VWV_MA2(unsigned int, IO, I_dwEAM201_1, Std, ByValue)
VWV_MA2(unsigned int, IO, O_dwEAM201_1, Std, ByValue)

// The R3 positioning axes
VWV_POSITIONING_AXIS(V_R3Axis1)
VWV_POSITIONING_AXIS(V_R3Axis2)
VWV_POSITIONING_AXIS(V_R3Axis3)
VWV_POSITIONING_AXIS(V_R3Axis4)
VWV_POSITIONING_AXIS(V_R3Axis5)
VWV_POSITIONING_AXIS(V_R3Axis6)

// PLC names without an accessor: the root, and values that are only written or shown
// under their name (no getter or setter of VWVariables).
VWV_PLC_TAG(Root, VWV_PLC_ROOT)
VWV_PLC_TAG(V_Maschine_Ma000_Ma_Cmd_bVisuReady, VWV_PLC_ROOT ".V_Maschine.Ma000_Ma.Cmd.bVisuReady")
VWV_PLC_TAG(V_Maschine_Cmd_iAktProtzeile, VWV_PLC_ROOT ".V_Maschine.Cmd.iAktProtzeile")

#undef VWV_FURTHER_AXIS
#undef VWV_AXIS_CONTROLLER
#undef VWV_POSITIONING_AXIS
#undef VWV_MA3
#undef VWV_MA2
#undef VWV_PLC4
#undef VWV_PLC3
#undef VWV_PLC2
#undef VWV_PLC1
#undef VWV_PLC_ROOT
#ifdef VWV_PLC_TAG_LOCAL
#    undef VWV_PLC_TAG
#    undef VWV_PLC_TAG_LOCAL
#endif
