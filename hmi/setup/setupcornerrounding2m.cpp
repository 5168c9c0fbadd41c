// The two-motor corner rounding in the setup popup: its setup view, the view switch
// to the diagnosis table, the table with its colours, the detail of the chosen row
// with the help hints, and the saving of the diagnosis as a file.

#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/setup/setuppopupscreen.h"

#include "hmi/MData/multidata.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuplistrows.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

#include <exception>
#include <memory>
#include <vector>

namespace HMI {

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;

// Variable names are appended straight to this prefix, so it has to come with its closing
// separator.
const QString kPlc044 = HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_Maschine_Ag044_ER));
const QString kPreselectionWord2 = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2);
// The dot at the end belongs to the prefix: the detail view builds its keys by adding only the
// property name.
const QString kBar = QStringLiteral("m_bar_044_ER_Diagnose.");

// Module 2: limits of the start-point and adjusting-motor corrections.
constexpr quint8 byPLC2_000_MA_GKSTRPMIN = 1;
constexpr quint8 byPLC2_000_MA_GKSTRPMAX = 2;
constexpr quint8 byPLC2_000_MA_GKVMOTMIN = 3;
constexpr quint8 byPLC2_000_MA_GKVMOTMAX = 4;
// The diagnosis bit of the corner rounding in dwVorwahlVonVisu2.
constexpr int i044_ER_SETUP_VorwahlBitNumber = 0;
// Control bits of a diagnosis record.
constexpr quint32 kListedWithoutAll = 1;
constexpr quint32 kListedWithoutV2 = 2;
// Only the first help records can be selected by a bit set.
constexpr int kHelpRecordBits = 32;
constexpr int kTechnicianLevel = 400;

QString input(int n)
{
    return QStringLiteral("Row2ER2M_m_varin%1").arg(n);
}

// Builds nine picture names in a fixed order: the four states with cover digit 0, the same four
// with digit 1, then the inactive picture. For "Oben" and "OF", index 0 is
// Image_044_ER2M_Oben_VO1_HI1_OF0_Gr, index 4 is the same name with OF1, and index 8 is
// Image_044_ER2M_Oben_VO1_HI1_Inaktiv.
QStringList unitPictures(const QString &side, const QString &cover)
{
    const QString prefix = QStringLiteral("Image_044_ER2M_") + side + QStringLiteral("_");
    QStringList pictures;
    for (const int off : {0, 1})
        for (const char *state : {"VO1_HI1", "VO1_HI0", "VO0_HI1", "VO0_HI0"})
            pictures << prefix + QLatin1String(state) + QStringLiteral("_%1%2_Gr").arg(cover).arg(off);
    pictures << prefix + QStringLiteral("VO1_HI1_Inaktiv");
    return pictures;
}

// The rows live in the popup's lists; QML only borrows them.
template<typename Row> Row *newRow()
{
    auto *row = new Row();
    // The row has no parent, and QML may take over and garbage-collect a parentless object that a
    // method hands to it. Setting the ownership explicitly rules that out.
    QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
    return row;
}

// Tests the limits from the lowest upwards, so they must be in ascending order. A value equal to a
// limit falls into the band below it. With limits -10, -5, 5 and 10, the value -10 is red, -5
// orange, 5 green, 10 orange and 10.1 red.
QString colourOf(double d, const Program::ER2M_Diagnose &r)
{
    if (d <= r.getWert_Min())
        return QStringLiteral("red");
    if (d <= r.getWert_Min_OK())
        return QStringLiteral("orange");
    if (d <= r.getWert_Max_OK())
        return QStringLiteral("green");
    if (d <= r.getWert_Max())
        return QStringLiteral("orange");
    return QStringLiteral("red");
}

} // namespace

// ---- setup view ------------------------------------------------------------------------

void CSetupPopupScreen::InitEckenrunden2M()
{
    // The view is described purely by entries of the form element.property in this map. A later
    // insert replaces an earlier one for the same key, so the order of the blocks below decides
    // the final state.
    SetupControlMap &m = m_controlPropertyMap;
    auto visible = [&m](const QString &element, bool shown) { m.insert(element + QStringLiteral(".Visible"), shown); };
    auto parameter = [](quint8 module, quint8 position) { return Parameters::ParameterAccess::Get(module, position); };

    // 1, 2
    for (const QString &element :
         {input(2), input(1), QStringLiteral("m_pb5"), input(5), input(4), input(3), QStringLiteral("m_pb6"), input(6)})
        visible(element, true);
    // Buttons 1 to 4 are hidden while their input fields stay visible.
    for (int n = 1; n <= 4; ++n)
        visible(QStringLiteral("m_pb%1").arg(n), false);
    for (int n = 1; n <= 4; ++n)
        visible(input(n), true);
    // 3
    for (int n = 1; n <= 4; ++n)
        m.insert(input(n) + QStringLiteral(".LimitMin.Value"), parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    for (int n = 1; n <= 4; ++n)
        m.insert(input(n) + QStringLiteral(".LimitMax.Value"), parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    // 4, 5
    visible(QStringLiteral("m_myvarin21"), false);
    visible(QStringLiteral("m_ibHelp"), true);
    visible(QStringLiteral("m_myvarin21"), false);
    for (int n = 1; n <= 4; ++n)
        m.insert(input(n) + QStringLiteral(".VWItem.DecPoint"), 1);
    // 6
    const char *variables[] = {"diKorrVorneObenRetour", "diKorrekturStrPktHinten", "diKorrekturStrPktVorne",
                               "diKorrHintenUntenRetour"};
    // Input n takes array entry n - 1, so input 1 gets diKorrVorneObenRetour and input 4 gets
    // diKorrHintenUntenRetour. Reordering the array would tie a field to a different correction
    // value.
    for (int n = 1; n <= 4; ++n)
        m.insert(input(n) + QStringLiteral(".VWItem.Name"), kPlc044 + QLatin1String(variables[n - 1]));
    // 7, 8
    visible(QStringLiteral("m_pb13"), true);
    m.insert(QStringLiteral("m_pb13.imageList"), unitPictures(QStringLiteral("Oben"), QStringLiteral("OF")));
    m.insert(QStringLiteral("m_pb13.VWItem.Name"), QStringLiteral("Programm.Aggregate.044_ER"));
    visible(QStringLiteral("m_pb15"), true);
    m.insert(QStringLiteral("m_pb15.imageList"), unitPictures(QStringLiteral("Unten"), QStringLiteral("UF")));
    m.insert(QStringLiteral("m_pb15.VWItem.Name"), QStringLiteral("Programm.Aggregate.044_ER2M_U"));
    // 9
    if (Util::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option)) {
        const struct
        {
            int number;
            const char *picture;
            const char *variable;
        } motors[] = {{5, "Image_044_ER2M_ObenHorizSet_0", "diKorrVMotorHor"},
                      {6, "Image_044_ER2M_UntenHorizSet_0", "diKorrVMotorHorUnten"}};
        // Each entry sets up one button and input pair. These inputs take the GKVMOT limits, not
        // the GKSTRP limits that inputs 1 to 4 use.
        for (const auto &motor : motors) {
            const QString button = QStringLiteral("m_pb%1").arg(motor.number);
            visible(button, true);
            visible(input(motor.number), true);
            m.insert(input(motor.number) + QStringLiteral(".LimitMin.Value"),
                     parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
            m.insert(input(motor.number) + QStringLiteral(".LimitMax.Value"),
                     parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
            m.insert(button + QStringLiteral(".imageList"), QStringList {QLatin1String(motor.picture)});
            m.insert(input(motor.number) + QStringLiteral(".VWItem.DecPoint"), 2);
            m.insert(input(motor.number) + QStringLiteral(".VWItem.Name"), kPlc044 + QLatin1String(motor.variable));
        }
    } else {
        // The first block has already made these four elements visible, so without the option they
        // must be hidden again here.
        for (const QString &element : {QStringLiteral("m_pb5"), input(5), QStringLiteral("m_pb6"), input(6)})
            visible(element, false);
    }
    // 10
    visible(QStringLiteral("m_cbVorwahlVonVisu"), true);
    // The chain feeder page toggles bit 17 of this same word, so the check box must stay confined
    // to its own bit, number 0.
    m.insert(QStringLiteral("m_cbVorwahlVonVisu.VWItem.Name"), kPreselectionWord2);
    m.insert(QStringLiteral("m_cbVorwahlVonVisu.VWItem.BitNumber"), int(i044_ER_SETUP_VorwahlBitNumber));
    // 11, 12
    const QStringList states {QStringLiteral("Image_044_ER2M_VO_SOK0"), QStringLiteral("Image_044_ER2M_VO_SOK1")};
    visible(QStringLiteral("m_pb12"), true);
    visible(QStringLiteral("m_sh12"), true);
    m.insert(QStringLiteral("m_pb12.imageList"), states);
    m.insert(QStringLiteral("m_pb12.VWItem.Name"), QStringLiteral("Programm.Aggregate.044_ER_O_SOK_V"));
    m.insert(QStringLiteral("m_pb12.usedByCornerRounding"), true);
    visible(QStringLiteral("m_pb14"), true);
    visible(QStringLiteral("m_sh14"), true);
    m.insert(QStringLiteral("m_pb14.imageList"), states);
    m.insert(QStringLiteral("m_pb14.VWItem.Name"), QStringLiteral("Programm.Aggregate.044_ER_O_SOK_H"));
}

// ---- view switch and table -------------------------------------------------------------

void CSetupPopupScreen::InitEckenrunden2M_SetupHelp()
{
    // The visibility entry of the list is the only record of which view is open. If the key is
    // absent, the value converts to false, so the first call opens the table and the next one
    // returns to the setup view.
    const bool shown = m_controlPropertyMap.value(QStringLiteral("m_listStatus.Visible")).toBool();
    m_controlPropertyMap.insert(QStringLiteral("m_listStatus.Visible"), !shown);
    if (shown) {
        // InitEckenrunden2M writes only its own elements and leaves those of the table view, such
        // as m_imageControl or comboBox1, as it finds them. The reset therefore comes first; run
        // afterwards, it could undo the new entries.
        InitReset();
        InitEckenrunden2M();
        return;
    }
    // Not the member function of the same name: that one loads the help texts and is reached
    // through group 0 of ReadHelpER2M in the next step.
    MData::MultiData::ReadER2MHelp();
    ReadHelpER2M(0);
}

// Rebuilds the table rows from the diagnosis records. The group selects a range of record indexes:
// 0 takes all records, the other known groups take adjoining blocks between 0 and 75. An unknown
// group keeps last at -1 and so yields no rows.
void CSetupPopupScreen::ReadHelpER2M(int group)
{
    // The old rows live on until no view can reach them.
    m_listStatusData.clear();
    // Announces the emptied list before new rows are added, so that views let go of the old ones.
    // The list item stays hidden from here until the refilled list has been announced at the end.
    emit listStatusDataUpdated();
    m_controlPropertyMap.insert(QStringLiteral("m_listItem.Visible"), false);

    const QList<Program::ER2M_Diagnose *> &records = MData::MultiData::m_listER2M_Log;
    int first = 0;
    int last = -1;
    switch (group) {
    case 0:
        // Only group 0 reloads the help texts; the other groups go on using those already in
        // memory.
        InitTabView_listStatus();
        last = records.size() - 1;
        break;
    case 1:
        first = 0, last = 7;
        break;
    case 2:
        first = 8, last = 19;
        break;
    case 3:
        first = 20, last = 27;
        break;
    case 4:
        first = 28, last = 39;
        break;
    case 100:
        first = 40, last = 57;
        break;
    case 200:
        first = 58, last = 75;
        break;
    default:
        break;
    }
    // Keeps the range inside the records that exist. With 50 records, group 100 covers indexes 40
    // to 49, while group 200 gets first 58 and last 49, so its loop does not run.
    last = qMin(last, records.size() - 1);

    if (!records.isEmpty()) {
        // The popup that the home page shows is this object.
        setlistStatusColor(QString());
        // Until the check box has an entry in the map this is false, and only records carrying the
        // kListedWithoutAll bit can be listed.
        const bool all = m_controlPropertyMap.value(QStringLiteral("m_cbVorwahlVonVisu_2.VWItem.State")).toBool();
        const bool v2 = Util::CheckAggregatOption(C::uiMask044_ER_V2_Option);
        for (int p = first; p <= last; ++p) {
            const Program::ER2M_Diagnose *record = records.at(p);
            if (!record)
                continue;
            const quint32 control = record->getControl();
            // Both conditions must hold. Control 3 is listed in any case, control 1 only with the
            // V2 option, control 2 only while the box is ticked, and control 0 only when both
            // apply.
            if (!(all || (control & kListedWithoutAll)) || !(v2 || (control & kListedWithoutV2)))
                continue;
            auto *row = newRow<CER2MListViewData>();
            // Because records are filtered out, a row's position says nothing about its record.
            // This number is the way back to it when the row is selected.
            row->setDG_Nr(record->getDG_Nr());
            row->setBezKurz(record->getBezKurz());
            row->setStatus1(record->getStatus1());
            row->setAbweichungInProz(record->getAbweichungInProz());
            row->setPrioritaet(record->getPrioritaet());
            row->setControl(int(control));
            setlistStatusColor(colourOf(record->getAbweichungInProz(), *record));
            m_listStatusData.append(row);
            m_controlPropertyMap.insert(QStringLiteral("m_listStatusER2M.SelectedIndex"), 0);
        }

        const int rows = m_listStatusData.size();
        // Restores the operator's last selection after a rebuild. -1 means nothing has been chosen
        // yet and selects row 0; a remembered index 12 in a list of only 8 rows also falls back to
        // row 0.
        if (m_listStatus_LastIndex < rows)
            m_controlPropertyMap.insert(QStringLiteral("m_listStatusER2M.SelectedIndex"),
                                        m_listStatus_LastIndex == -1 ? 0 : m_listStatus_LastIndex);
        else if (rows > 0)
            m_controlPropertyMap.insert(QStringLiteral("m_listStatusER2M.SelectedIndex"), 0);
    }

    emit listStatusDataUpdated();
    m_controlPropertyMap.insert(QStringLiteral("m_listItem.Visible"), true);
}

// ---- detail of a row -------------------------------------------------------------------

void CSetupPopupScreen::m_listStatus_SelectedIndexChangedER2M(int i)
{
    // The index comes from the view and may not fit the current list, for instance 0 while the
    // list is empty. Such a call changes nothing.
    if (i < 0 || i >= m_listStatusData.size())
        return;
    // The cast gives null for a row of another type, which then has no diagnosis detail to show.
    const auto *row = qobject_cast<CER2MListViewData *>(m_listStatusData.at(i));
    if (!row)
        return;
    // Remembered so that ReadHelpER2M can select the same position again after it has rebuilt the
    // rows.
    m_listStatus_LastIndex = i;

    // The number counts from 1 and the record list from 0, so number 9 leads to index 8. This
    // relies on the records being stored in the order of their numbers; the check below covers
    // only the range and null entries.
    const int n = row->dG_Nr();
    const QList<Program::ER2M_Diagnose *> &records = MData::MultiData::m_listER2M_Log;
    if (n < 1 || n > records.size() || !records.at(n - 1))
        return;
    // The figures as they are now; a telegram may change the record meanwhile.
    const Program::ER2M_Diagnose r = *records.at(n - 1);
    SetupControlMap &m = m_controlPropertyMap;

    // The bar's visibility doubles as the mark that the detail layout is in place, so this block
    // runs only for the first selection. Code that goes back to the setup view has to clear that
    // entry, or the next selection would leave the setup controls showing.
    if (!m.value(kBar + QStringLiteral("Visible")).toBool()) {
        for (const char *element :
             {"m_pb13", "m_pb15", "m_pb1", "m_pb2", "m_pb3", "m_pb4", "Row2ER2M_m_varin1", "m_varin2", "m_varin3",
              "m_varin4", "m_pb12", "m_sh12", "m_pb14", "m_sh14", "m_pb5", "m_pb6", "m_varin5", "m_varin6", "m_pb10"})
            m.insert(QLatin1String(element) + QStringLiteral(".Visible"), false);
        // The state of this box is what ReadHelpER2M reads to decide whether to list all records.
        m.insert(QStringLiteral("m_cbVorwahlVonVisu_2.Visible"), true);
        m.insert(QStringLiteral("m_cbVorwahlVonVisu_2.VWItem.Name"), QStringLiteral("__UNLINKED_I2"));
        m.insert(QStringLiteral("m_cbVorwahlVonVisu_2.VWItem.BitNumber"), 0);
        m.insert(QStringLiteral("comboBox1.Visible"), true);
        m.insert(QStringLiteral("lbStatus3.BackColor"), QStringLiteral("white"));
        m.insert(QStringLiteral("lbStatus3.ForeColor"), QStringLiteral("black"));
        m.insert(QStringLiteral("m_imageControl.Visible"), true);
        m.insert(kBar + QStringLiteral("Visible"), true);
        m.insert(QStringLiteral("lbStatus7.Visible"), true);
        m.insert(QStringLiteral("m_listviewHelpRec.Visible"), true);
    }

    const double d = r.getAbweichungInProz();
    m.insert(QStringLiteral("lbStatus3.Text"), r.getBezeichnung1() + QStringLiteral("  /  ") + r.getBezeichnung2());
    m.insert(kBar + QStringLiteral("VWItem.Value"), d);
    // One call with five strings fills all markers in a single pass. The quoted percent signs are
    // kept as text because no digit follows them. Format 'g' with 6 gives at most six significant
    // digits, so 12.3456789 is shown as 12.3457.
    m.insert(QStringLiteral("lbStatus7.Text"),
             QStringLiteral("'%'min=%1 '%'=%2 '%'max=%3 Ist=%4 Soll=%5")
                 .arg(QString::number(r.getAbweichungInProzMIN(), 'g', 6), QString::number(d, 'g', 6),
                      QString::number(r.getAbweichungInProzMAX(), 'g', 6), QString::number(r.getWert_Ist()),
                      QString::number(r.getWert_Soll())));
    m.insert(kBar + QStringLiteral("Limits0.Value"), r.getWert_Min());
    m.insert(kBar + QStringLiteral("Limits1.Value"), r.getWert_Min_OK());
    m.insert(kBar + QStringLiteral("Limits2.Value"), r.getWert_Max_OK());
    m.insert(kBar + QStringLiteral("Limits3.Value"), r.getWert_Max());
    m.insert(kBar + QStringLiteral("Limits4.Value"), r.getWert_Max() + 0.1);
    // Stretches the scale so that the current value still fits on the bar. With limits -10 and 10
    // it runs from -20 to 20; a value of -25 moves the lower end to -35, and 25 moves the upper
    // end to 35. This works only with a negative minimum and a positive maximum.
    m.insert(kBar + QStringLiteral("MinValue.Value"), d < r.getWert_Min() ? d + r.getWert_Min() : 2 * r.getWert_Min());
    m.insert(kBar + QStringLiteral("MaxValue.Value"), d > r.getWert_Max() ? d + r.getWert_Max() : 2 * r.getWert_Max());

    // Chooses the help by the side on which the value leaves the OK band, and each side has its
    // own mask in the record. With OK limits -5 and 5, the value -5 gives direction -1, 0 gives 0
    // and 6 gives 1.
    if (d <= r.getWert_Min_OK())
        ShowHelpER2M(-1, r.getMeldungWertKleiner());
    else if (d >= r.getWert_Max_OK())
        ShowHelpER2M(1, r.getMeldungWertGroesser());
    else
        ShowHelpER2M(0, 0);
    ShowImageHelpER2M(n);
}

// Lists the help records whose ID shares at least one bit with the mask: with IDs 1, 2, 4 and 8,
// mask 5 picks the first and the third. Direction -1 shows their first text, 1 their second.
// Direction 0 comes with mask 0, which matches no record, so only the OK message and a blank row
// appear.
void CSetupPopupScreen::ShowHelpER2M(int direction, unsigned int mask)
{
    m_listViewDetailData.clear();
    emit listViewDetailDataUpdated();

    auto append = [this](const QString &message) {
        auto *row = newRow<CER2MListViewDetailData>();
        row->setMessage(message);
        m_listViewDetailData.append(row);
    };
    // The limit counts positions in the list, not bits of the ID, so a help record from the 33rd
    // onwards is not looked at.
    const int count = qMin(kHelpRecordBits, m_listER2M_Help.size());
    for (int k = 0; k < count; ++k) {
        const Program::ER2M_Help *help = m_listER2M_Help.at(k);
        if (!help || (help->getID() & mask) == 0)
            continue;
        append(direction == -1 ? help->getBezeichnung1() : direction == 1 ? help->getBezeichnung2() : QString());
    }
    if (direction == 0) {
        append(QStringLiteral("Bewegung ==> OK"));
        append(QString());
    }
    emit listViewDetailDataUpdated();
}

// Only composes the file name from the diagnosis number, 7 giving Image_044_ER2M_DG_Setup_7.png;
// whether that picture exists is not checked here.
void CSetupPopupScreen::ShowImageHelpER2M(int dgNr)
{
    m_controlPropertyMap.insert(QStringLiteral("m_imageControl.Image"),
                                QStringLiteral("%1Image_044_ER2M_DG_Setup_%2.png").arg(C::strIMAGEHELP_DIR).arg(dgNr));
}

// ---- help records --------------------------------------------------------------------------

void CSetupPopupScreen::InitTabView_listStatus()
{
    ReadER2MHelp();
}

void CSetupPopupScreen::ReadER2MHelp()
{
    const QString path = C::strHELP_DIR + QStringLiteral("Help_ER2M_DGMINMAX.txt");
    // The popup owns these records. They are deleted before the file is looked at, so a failed
    // read leaves an empty help list and not an outdated one.
    qDeleteAll(m_listER2M_Help);
    m_listER2M_Help.clear();
    try {
        QFile file(path);
        // The file is opened only to find out whether it can be read, since readRecordLines gets
        // the path and not this handle. A missing or unreadable file ends the load without a
        // message; a failure after this point is reported.
        if (!file.exists() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        file.close();
        Common::LineFile::ReadOptions options;
        options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
        Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
        const QStringList lines = Common::LineFile::readRecordLines(path, &status, options);
        if (status != Common::LineFile::ReadStatus::Read) {
            m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + QStringLiteral(". ")
                                      + Common::LineFile::statusText(status));
            return;
        }
        // Records are collected here first. If parsing a line throws, the unique pointers free
        // what was read so far, and the member list stays empty instead of half filled.
        std::vector<std::unique_ptr<Program::ER2M_Help>> records;
        Program::ER2M_Help parser;
        for (const QString &line : lines)
            records.emplace_back(parser.Parse(line));
        // release() passes the ownership on to the member list, whose entries are deleted at the
        // next load.
        for (auto &record : records)
            AddER2MHelpItem(record.release());
    } catch (const std::exception &ex) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                                  + QString::fromUtf8(ex.what()));
    }
}

// Takes over the item. A null item is dropped, so ShowHelpER2M counts only real records towards
// its limit of 32.
void CSetupPopupScreen::AddER2MHelpItem(Program::ER2M_Help *item)
{
    if (item)
        m_listER2M_Help.append(item);
}

// ---- saving the diagnosis ------------------------------------------------------------------

bool CSetupPopupScreen::hasDiagnosisSaveLevel(const char *function) const
{
    // The level of the operator logged on at user management, not the HMI value
    // that pages can write.
    const int level = userLevel();
    // Level 400 itself is enough, and higher levels pass as well.
    if (level >= kTechnicianLevel)
        return true;
    // Both callers pass their own name, so the log shows whether the request or the later
    // confirmation was refused.
    HMI::CExceptionLog::writeMemory(
        QStringLiteral(
            "Warning: HMI::CSetupPopupScreen::%1 refused: needs the user level Technician (400), logged on: %2")
            .arg(QLatin1String(function))
            .arg(level));
    return false;
}

// First half of the saving: it proposes a name and opens the dialog, but writes nothing. The file
// is written in onSaveLaufAccepted once the operator confirms.
void CSetupPopupScreen::WriteProgramFile()
{
    if (!hasDiagnosisSaveLevel("WriteProgramFile"))
        return;
    // The stamp goes down to the minute, so two requests within the same minute propose the same
    // name.
    const QString name =
        QStringLiteral("ER2M_DIAGNOSE_") + Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm"));
    if (MData::MultiData::m_listER2M_Log.isEmpty())
        return;
    CSaveTestlaufScreen *dialog = m_home.saveTestlaufScreen();
    if (!dialog)
        return;
    // Set only after all early returns, so that no stale mark is left behind, and before the
    // dialog opens, so that even an immediate answer is recognised.
    m_bER2MSavePending = true;
    dialog->setProgramPath(name);
    m_window.openSaveTestlaufDialog();
}

void CSetupPopupScreen::onSaveLaufAccepted()
{
    // The dialog serves the test-run page as well: only an answer to this popup's
    // question counts.
    if (!m_bER2MSavePending)
        return;
    // Cleared before the remaining checks, so each request is used up by one answer whatever its
    // outcome. Otherwise a later confirmation meant for the test-run page would save the diagnosis
    // again.
    m_bER2MSavePending = false;
    // Checked a second time because another operator may have logged on while the dialog was open.
    if (!hasDiagnosisSaveLevel("onSaveLaufAccepted"))
        return;
    CSaveTestlaufScreen *dialog = m_home.saveTestlaufScreen();
    if (!dialog)
        return;

    // The operator may have typed any name: it must stay one file directly in the
    // log folder.
    const QString folder = C::strTESTLAUF_DIR;
    const QString suffix = QStringLiteral(".log");
    const QString path = dialog->getProgramPath();
    // Used only in the error message, to have a path to show when the dialog returns none; the
    // file is never written under this name.
    const QString shown = path.isEmpty() ? folder + HMI::VWVariables::getProgramm_DateiSpeichernUnter() + suffix : path;
    bool safe = !path.isEmpty() && path.startsWith(folder) && path.endsWith(suffix);
    if (safe) {
        // Cuts out the part between folder and suffix, which must be a plain file name. In
        // addition, the cleaned absolute path must have the log folder as its direct parent, so a
        // name such as sub/x is refused.
        const QString name = path.mid(folder.size(), path.size() - folder.size() - suffix.size());
        const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        safe = Common::isPlainFileName(name)
            && QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    if (!safe) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(shown));
        return;
    }

    try {
        // A copy: the evaluator may replace its records while the file is written.
        std::vector<std::unique_ptr<Program::ER2M_Diagnose>> copies;
        QList<Program::ER2M_Diagnose *> records;
        for (const Program::ER2M_Diagnose *record : MData::MultiData::m_listER2M_Log) {
            if (!record)
                continue;
            // The vector owns the copies and the list only points to them, so copies has to
            // outlive the write below. Null records are left out of the file.
            copies.emplace_back(new Program::ER2M_Diagnose(*record));
            records.append(copies.back().get());
        }
        Common::GenericParser<Program::ER2M_Diagnose>::Write(path, records);
    } catch (const std::exception &ex) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                                  + QString::fromUtf8(ex.what()));
    }
}

void CSetupPopupScreen::onSaveLaufRejected()
{
    // Without this, the mark would outlive a cancelled dialog, and the next confirmation on the
    // test-run page would be taken as the answer to this popup's question.
    m_bER2MSavePending = false;
}

} // namespace HMI
