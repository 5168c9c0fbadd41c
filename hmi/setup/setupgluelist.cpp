/*
 * Shows the glue programs of the setup popup as a list with a detail view, and lets the operator
 * edit, save, copy and delete them. The records live in Util::m_kleberliste; the row objects are
 * copies for display, and a list row has the same index as its record. Choosing a program builds
 * its detail rows from definitions and captions, choosing a detail prepares the input, and a
 * takeover writes the input into the record in memory. The file changes only on a save answer or a
 * confirmed delete, after which records and rows are built anew. Row indices and pending row
 * changes travel through the control property map.
 */
#include "hmi/setup/setupgluelist.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/programscreens.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>

#include <algorithm>
#include <memory>

namespace HMI {

// ---- rows ------------------------------------------------------------------------------------

CListViewData::CListViewData(QObject *parent)
    : QObject(parent)
{ }

CListViewData::~CListViewData() = default;

// Like the other row setters, it returns early on an equal value, so bound views are notified only
// of a real change.
void CListViewData::setNummer(int value)
{
    if (m_nummer == value)
        return;
    m_nummer = value;
    emit nummerChanged();
}

void CListViewData::setBezeichnung1(const QString &value)
{
    if (m_bezeichnung1 == value)
        return;
    m_bezeichnung1 = value;
    emit bezeichnung1Changed();
}

void CListViewData::setBezeichnung2(const QString &value)
{
    if (m_bezeichnung2 == value)
        return;
    m_bezeichnung2 = value;
    emit bezeichnung2Changed();
}

CListViewDetailsData::CListViewDetailsData(QObject *parent)
    : QObject(parent)
{ }

CListViewDetailsData::~CListViewDetailsData() = default;

// The sub-index links a detail row to its field in the program. It has to be set from the
// definition's position, not from the row's place in the list.
void CListViewDetailsData::setSubIndex(int value)
{
    if (m_subIndex == value)
        return;
    m_subIndex = value;
    emit subIndexChanged();
}

void CListViewDetailsData::setKleberlisteValue(const QString &value)
{
    if (m_kleberlisteValue == value)
        return;
    m_kleberlisteValue = value;
    emit kleberlisteValueChanged();
}

void CListViewDetailsData::setBezeichnung1(const QString &value)
{
    if (m_bezeichnung1 == value)
        return;
    m_bezeichnung1 = value;
    emit bezeichnung1Changed();
}

// ---- glue programs of the setup popup -----------------------------------------------------------

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;
using V = HMI::VWVariables;

// The row that takeover, save and delete work on. The key below is only written here, to move the
// page's selection.
const QString kCurrentIndex = QStringLiteral("m_listStatus.currentIndex");
const QString kSelectedIndex = QStringLiteral("m_listStatus.SelectedIndex");
const QString kListVisible = QStringLiteral("m_listStatus.Visible");
// With the key below it forms a request for a row change that waits for the save dialog's answer;
// takeGlueRowChange consumes both.
const QString kCalledByRowChange = QStringLiteral("glueListcalledByRowChange");
const QString kSetRowTo = QStringLiteral("glueListsetRowTo");
const QString kDetailSelected = QStringLiteral("m_listViewDetail.SelectedIndex");
// Hands a number between the two halves of an edit: choosing a detail stores the current value
// here, and takeOverGlueProgramValue reads the input back from it.
const QString kInitHeizung = QStringLiteral("Setup.InitHeizung");
const QString kSetupTag = QString::fromLatin1(HMI::PlcTag::V_Maschine_Prog_bSetup);

// The glue program at the row; null outside the list.
Program::Kleberliste *glueProgramAt(int row)
{
    // A row of -1, which controlInt returns for a missing index, ends here as null. Entries of the
    // list may be null too, so callers have to test the pointer either way. The list keeps
    // ownership.
    if (row < 0 || row >= Util::m_kleberliste.size())
        return nullptr;
    return Util::m_kleberliste.at(row);
}

Program::KleberlisteDEF *definitionAt(int subIndex)
{
    // The sub-index is a position in this list, and captionAt uses the same number for the
    // captions. Both lists therefore need the same order.
    if (subIndex < 0 || subIndex >= Util::m_kleberlisteDEF.size())
        return nullptr;
    return Util::m_kleberlisteDEF.at(subIndex);
}

Program::KleberlisteBEZ *captionAt(int subIndex)
{
    if (subIndex < 0 || subIndex >= Util::m_kleberlisteBEZ.size())
        return nullptr;
    return Util::m_kleberlisteBEZ.at(subIndex);
}

// Target temperatures and the stand-by offset are temperatures.
bool isTemperatureField(int subIndex)
{
    return subIndex == 2 || subIndex == 3 || subIndex == 7;
}

// The stored value of a field of the program by its position (1 TYP ... 9 TIAUS);
// the fields from 10 on are not shown as numbers.
bool storedFieldValue(const Program::Kleberliste &program, int subIndex, qint32 *value)
{
    // The case numbers are positions in the definition list and have to agree with storeFieldValue
    // and isTemperatureField. A field added in one place only would be shown but not stored, or
    // the reverse.
    switch (subIndex) {
    case 1:
        *value = qint32(program.getTyp());
        return true;
    case 2:
        *value = program.getSolltemperatur();
        return true;
    case 3:
        *value = program.getSolltemperaturVS();
        return true;
    case 4:
        *value = program.getZeitTempausgleichStandardbecken();
        return true;
    case 5:
        *value = program.getZeitTempausgleichVSLeer();
        return true;
    case 6:
        *value = program.getZeitTempausgleichVSVoll();
        return true;
    case 7:
        *value = program.getTempOffsetStandBy();
        return true;
    case 8:
        *value = program.getZeitStandBy();
        return true;
    case 9:
        *value = program.getZeitAUS();
        return true;
    default:
        *value = 0;
        return false;
    }
}

// Stores an edited value in the field of the sub-index; other sub-indices store
// nothing.
void storeFieldValue(Program::Kleberliste &program, int subIndex, qint32 value)
{
    // Mirrors storedFieldValue except for 1: the type can be read, but an edit does not change it.
    switch (subIndex) {
    case 2:
        program.setSolltemperatur(value);
        break;
    case 3:
        program.setSolltemperaturVS(value);
        break;
    case 4:
        program.setZeitTempausgleichStandardbecken(value);
        break;
    case 5:
        program.setZeitTempausgleichVSLeer(value);
        break;
    case 6:
        program.setZeitTempausgleichVSVoll(value);
        break;
    case 7:
        program.setTempOffsetStandBy(value);
        break;
    case 8:
        program.setZeitStandBy(value);
        break;
    case 9:
        program.setZeitAUS(value);
        break;
    default:
        break;
    }
}

double celsiusToFahrenheit(double value)
{
    return value * 9 / 5 + 32;
}

// A number field as the detail list shows it: tenths for one decimal, Fahrenheit
// for a temperature when it is selected.
QString numberText(const Program::KleberlisteDEF &definition, int subIndex, qint32 stored, bool fahrenheit)
{
    if (definition.getKomma() != 1)
        return QString::number(stored);
    // A stored 1805 is 180.5; as a temperature field in Fahrenheit it becomes 180.5 * 9 / 5 + 32 =
    // 356.9. Only the text is converted, the record stays in tenths of a degree Celsius.
    double value = stored / 10.0;
    if (fahrenheit && isTemperatureField(subIndex))
        value = celsiusToFahrenheit(value);
    // This format drops trailing zeros: 1800 appears as 180, not as 180.0.
    return QString::number(value, 'g', 6);
}

// "Setup.InitHeizung" as an unsigned 16-bit number; 0 when it is none.
quint16 initHeizungValue()
{
    bool ok = false;
    // The conversion fails for text, for negative numbers and for numbers above 65535, so -5 and
    // 70000 both come out as 0. The limit check in takeOverGlueProgramValue then decides whether 0
    // is accepted.
    const quint16 value = AppService::getValue(kInitHeizung).toString().toUShort(&ok);
    return ok ? value : 0;
}

int controlInt(QQmlPropertyMap &map, const QString &key, int fallback = -1)
{
    // A missing key or a value that is no number gives the fallback. The default of -1 lies
    // outside every list, so the bounds checks of the callers reject it.
    bool ok = false;
    const int value = map.value(key).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Swaps in a complete set of rows and tells the page. statusList chooses only the signal, so it
// has to fit the list passed as rows; an empty fresh clears the view.
void CSetupPopupScreen::replaceRows(Common::QmlRowList &rows, const QList<QObject *> &fresh, bool statusList)
{
    // The old rows live on until no view can reach them.
    rows.replace(fresh);
    if (statusList)
        emit listStatusDataUpdated();
    else
        emit listViewDetailDataUpdated();
}

void CSetupPopupScreen::initGluepotProgramList()
{
    // The definitions are read once and shared by later openings, while the captions are read
    // again each time the list is set up.
    if (Util::m_kleberlisteDEF.isEmpty()) {
        Util::ReadKleberlisteDEF();
        Util::SetKleberlisteDEF();
    }
    if (m_SetupAggregat == Heizung)
        InitHeizungKleberliste(0);
}

// Makes no call to read the programs themselves: the rows show what Util::m_kleberliste holds at
// this moment.
void CSetupPopupScreen::InitHeizungKleberliste(int index)
{
    Q_UNUSED(index)
    Util::ReadKleberlisteBEZ();
    replaceRows(m_listStatusData, {}, true);
    ReloadViewKleberliste();
    // Set after the rows are in place, because a selection made on the emptied list would have no
    // row to stand on.
    m_controlPropertyMap.insert(kSelectedIndex, Util::GetLastUsedKleberlisteNr());
    emit listStatusDataUpdated();
    m_controlPropertyMap.insert(kListVisible, true);
}

// A null record still gets a row, left at its defaults. Skipping it would shift the rows after it,
// and an edit or delete would then hit the wrong program.
void CSetupPopupScreen::ReloadViewKleberliste()
{
    QList<QObject *> rows;
    for (const Program::Kleberliste *program : qAsConst(Util::m_kleberliste)) {
        auto *row = new CListViewData();
        if (program) {
            row->setNummer(program->getNummer());
            row->setBezeichnung1(program->getBezeichnung1());
        }
        rows.append(row);
    }
    replaceRows(m_listStatusData, rows, true);
}

void CSetupPopupScreen::m_listStatus_SelectedIndexChangedHeizung(int i)
{
    // Emptied before the checks, so an invalid row leaves no details of the previous program on
    // the page.
    replaceRows(m_listViewDetailData, {}, false);

    const Program::Kleberliste *program = glueProgramAt(i);
    if (!program || i >= m_listStatusData.size())
        return;

    const bool fahrenheit = V::getUmschaltung_Celsius_Fahrenheit();
    // Picks the control bit that marks the fields for this program type. An unknown type keeps 0,
    // which matches no field, so its detail list stays empty.
    quint32 typeMask = 0;
    switch (program->getTyp()) {
    case 0:
        typeMask = C::wMaskKlebderL_ShowDetailStdB;
        break;
    case 1:
        typeMask = C::wMaskKlebderL_ShowDetailVSB;
        break;
    case 2:
        typeMask = C::wMaskKlebderL_ShowDetailReinigung;
        break;
    default:
        break;
    }

    QList<QObject *> rows;
    // Starts at 1, since storedFieldValue numbers the fields from 1; the definition at position 0
    // is not listed.
    for (int s = 1; s < Util::m_kleberlisteDEF.size(); ++s) {
        qint32 stored = 0;
        const bool numberField = storedFieldValue(*program, s, &stored);
        QString text = numberField ? QString::number(stored) : QString();
        const Program::KleberlisteBEZ *caption = captionAt(s);
        const Program::KleberlisteDEF *definition = definitionAt(s);
        // Ends the list rather than skipping the field: when there are fewer captions than
        // definitions, the rows built so far are still shown.
        if (!caption || !definition)
            break;
        // Only the low five bits take part in choosing the field and its form of display.
        const quint32 control = definition->getControl() & 0x1Fu;
        if ((control & typeMask) == 0)
            continue;
        if (control & C::wMaskKlebderL_AnzeigeIstZahl) {
            text = numberText(*definition, s, stored, fahrenheit);
        } else if (control & C::wMaskKlebderL_AnzeigeIstNrToText) {
            switch (program->getTyp()) {
            case 0:
                text = tr("LeimbeckenStandard");
                break;
            case 1:
                text = tr("LeimbeckenVorschmelzer");
                break;
            case 2:
                text = tr("Reinigungsprogramm");
                break;
            default:
                text = tr("KeineVorwahl");
                break;
            }
        }
        QString captionText = caption->getBezeichnung1();
        if (fahrenheit && isTemperatureField(s)) {
            // Captions spell the unit in two ways, so both are replaced. The change is made on a
            // copy, and the caption record keeps its Celsius text.
            captionText.replace(QStringLiteral("[°C]"), QStringLiteral("[°F]"));
            captionText.replace(QStringLiteral("[C°]"), QStringLiteral("[°F]"));
        }
        auto *row = new CListViewDetailsData();
        // Hidden fields leave no gap, so row and sub-index drift apart: with fields 1, 2 and 4
        // shown, the row at position 2 has the sub-index 4.
        row->setSubIndex(s);
        row->setKleberlisteValue(text);
        row->setBezeichnung1(captionText);
        rows.append(row);
    }
    replaceRows(m_listViewDetailData, rows, false);
    m_controlPropertyMap.insert(kDetailSelected, 0);
}

// Opens the logon screen itself when it refuses, so a caller only has to stop. Without the
// customer option any level passes; with it, a renter's 100 is refused and 200 is enough.
bool CSetupPopupScreen::glueProgramAccessAllowed()
{
    // Decided by the operator's level alone: nobody logged on reads 0, a renter 100.
    if (Util::CheckAggregatOptionKunde(C::uiMask000_PR_PW_Option) && userLevel() < 200) {
        m_window.openLogonScreen();
        return false;
    }
    return true;
}

void CSetupPopupScreen::m_listViewDetail_SelectedIndexChangedHeizung(int i)
{
    if (i < 0 || i >= m_listViewDetailData.size())
        return;
    auto *row = qobject_cast<CListViewDetailsData *>(m_listViewDetailData.at(i));
    if (!row)
        return;

    // Set only while this method runs. The local object below clears it in its destructor, so
    // every early return resets it as well.
    m_bDetailEditSetup = true;
    struct ClearOnExit
    {
        ClearOnExit(const ClearOnExit &) = delete;
        ClearOnExit &operator=(const ClearOnExit &) = delete;
        bool &flag;
        ~ClearOnExit() { flag = false; }
    } clearOnExit {m_bDetailEditSetup};

    // Hidden before the access check, so a refused operator does not keep the input of the detail
    // chosen before.
    m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.Visible"), false);
    if (!glueProgramAccessAllowed())
        return;

    const int subIndex = row->subIndex();
    const Program::KleberlisteDEF *definition = definitionAt(subIndex);
    const quint32 control = definition ? definition->getControl() : 0;
    if (definition && (control & C::wMaskKlebderL_AnzeigeIstZahl)) {
        // The value comes from the program itself, in input units (tenths for one
        // decimal, always Celsius), never from the text shown.
        qint32 value = 0;
        // i counts detail rows here; the program comes from the current row of the program list.
        // Without a valid program the input starts at 0.
        if (const Program::Kleberliste *program = glueProgramAt(controlInt(m_controlPropertyMap, kCurrentIndex)))
            storedFieldValue(*program, subIndex, &value);
        const bool oneDecimal = definition->getKomma() == 1;
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.VWItem.Name"), kInitHeizung);
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.VWItem.Value"), value);
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.VWItem.DecPoint"), oneDecimal ? 1 : 0);
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.isTemperatureValue"), oneDecimal);
        // Preloads the number that takeOverGlueProgramValue reads, so a takeover without typing
        // stores the value already there.
        AppService::setValue(kInitHeizung, value);
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.LimitMin.Value"), definition->getValueMIN());
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.LimitMax.Value"), definition->getValueMAX());
        // Shown last, when name, value, decimals and limits all belong to the new field.
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.Visible"), true);
        m_controlPropertyMap.insert(QStringLiteral("m_varinBezeichnung2.Visible"), false);
    } else if (control & C::wMaskKlebderL_AnzeigeIstNrToText) {
        m_controlPropertyMap.insert(QStringLiteral("m_varinBezeichnung2.Visible"), false);
    } else {
        m_controlPropertyMap.insert(QStringLiteral("m_varinBezeichnung2.VWItem.Name"),
                                    QStringLiteral("Setup.strDummy"));
        // Text fields take their start value from the row itself; takeOverGlueProgramDescription
        // reads this key back.
        m_controlPropertyMap.insert(QStringLiteral("m_varinBezeichnung2.VWItem.Value"), row->kleberlisteValue());
        m_controlPropertyMap.insert(QStringLiteral("m_varinBezeichnung2.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("Program_m_varin1.Visible"), false);
    }
}

// False means that program, row, definition or caption is missing. True does not mean that a value
// was stored: a field that is no number and a value outside its limits return true as well.
bool CSetupPopupScreen::takeOverGlueProgramValue()
{
    const int i = controlInt(m_controlPropertyMap, kCurrentIndex);
    const int d = controlInt(m_controlPropertyMap, kDetailSelected);
    Program::Kleberliste *program = glueProgramAt(i);
    if (!program || i >= m_listStatusData.size() || !qobject_cast<CListViewData *>(m_listStatusData.at(i)))
        return false;
    if (d < 0 || d >= m_listViewDetailData.size())
        return false;
    auto *row = qobject_cast<CListViewDetailsData *>(m_listViewDetailData.at(d));
    if (!row)
        return false;
    const int s = row->subIndex();
    const Program::KleberlisteDEF *definition = definitionAt(s);
    const Program::KleberlisteBEZ *caption = captionAt(s);
    if (!definition || !caption)
        return false;

    if ((definition->getControl() & C::wMaskKlebderL_AnzeigeIstZahl) == 0)
        return true;
    const qint32 e = initHeizungValue();
    // A rejected value leaves the record, the row and the unsaved flag as they were.
    if (!Util::CheckMinMax(e, definition->getValueMIN(), definition->getValueMAX(), definition->getDefault().toInt(),
                           definition->getKomma(), caption->getBezeichnung1()))
        return true;
    Util::m_bKleberlisteHasUnsavedValues = true;
    // Shown as the list shows it; the stored value stays in input units.
    row->setKleberlisteValue(numberText(*definition, s, e, V::getUmschaltung_Celsius_Fahrenheit()));
    // Changes the record in memory only; the file follows when the save dialog is answered. An
    // input of 1805 is stored as 1805 while the row shows 180.5.
    storeFieldValue(*program, s, e);
    return true;
}

void CSetupPopupScreen::takeOverGlueProgramDescription()
{
    const int i = controlInt(m_controlPropertyMap, kCurrentIndex);
    const int d = controlInt(m_controlPropertyMap, kDetailSelected);
    Program::Kleberliste *program = glueProgramAt(i);
    if (!program || i >= m_listStatusData.size())
        return;
    auto *statusRow = qobject_cast<CListViewData *>(m_listStatusData.at(i));
    if (!statusRow || d < 0 || d >= m_listViewDetailData.size())
        return;
    auto *row = qobject_cast<CListViewDetailsData *>(m_listViewDetailData.at(d));
    if (!row)
        return;
    const QString text = m_controlPropertyMap.value(QStringLiteral("m_varinBezeichnung2.VWItem.Value")).toString();
    row->setKleberlisteValue(text);
    // 15 and 16 are the two descriptions. The list row is filled from the record after the store,
    // so it shows what the program really holds.
    if (row->subIndex() == 15) {
        program->setBezeichnung1(text);
        statusRow->setBezeichnung1(program->getBezeichnung1());
    } else if (row->subIndex() == 16) {
        program->setBezeichnung2(text);
        statusRow->setBezeichnung2(program->getBezeichnung2());
    }
    m_home.homeUtilObject().setProgHasUnsavedChanges(true);
}

// Compares the record in memory with the one at the same position in the file, so the result
// relies on both having the same order. A row without a program counts as unchanged.
bool CSetupPopupScreen::currentGlueProgrammWasChanged(int index)
{
    const Program::Kleberliste *program = glueProgramAt(index);
    if (!program)
        return false;
    const QString path = C::strDATA_DIR + QStringLiteral("Kleberliste.csv");
    const QList<Program::Kleberliste *> records = Common::GenericParser<Program::Kleberliste>::Read(path);
    // Stays true when the file holds no record at this position, as for a program that has not
    // been saved yet.
    bool changed = true;
    if (index < records.size() && records.at(index))
        changed = !(*records.at(index) == *program);
    // The records were read for this comparison alone and belong to this method. Nothing may keep
    // a pointer to them.
    qDeleteAll(records);
    return changed;
}

// ---- save dialog -------------------------------------------------------------------------------

void CSetupPopupScreen::ShowProgramSaveDialog()
{
    // With no current row the dialog offers the first program.
    int r = controlInt(m_controlPropertyMap, kCurrentIndex);
    if (r < 0)
        r = 0;
    if (const Program::Kleberliste *program = glueProgramAt(r)) {
        // Directs the dialog's answer to the setup popup instead of the home screen. It is reset
        // when the dialog closes without an answer.
        m_home.setSetupSaveFlag(true);
        // The connection outlives the dialog, and this method runs for each save. The unique type
        // keeps a second opening from connecting the slot twice.
        connect(&m_home.saveScreenBackend(), &CAskSaveProgramScreen::dialogClosedWithoutAnswer, this,
                &CSetupPopupScreen::onSaveScreenDialogClosedWithoutAnswer, Qt::UniqueConnection);
        m_bGlueSaveDialogOpen = true;
        m_askSaveProgramScreen.setControlPropertyData(QStringLiteral("varOut1.VWItem.Value"), program->getNummer());
        m_askSaveProgramScreen.setControlPropertyData(QStringLiteral("varIn_Bezeichnung.VWItem.Value"),
                                                      program->getBezeichnung1());
        // The dialog's name travels through this variable: onSaveScreenDialogResultOkFunktion
        // reads it from here as the name to save.
        V::setProgramm_Save_Bezeichung1(program->getBezeichnung1());
        V::setProgramm_Save_Nr(short(program->getNummer()));
        m_window.showAskSaveProgramScreen();
    }
    m_home.homeUtilObject().setProgHasUnsavedChanges(false);
}

void CSetupPopupScreen::onSaveScreenDialogClosedWithoutAnswer()
{
    // The exit key gives no answer: the next answer of the home screen's own save
    // dialog must stay with the home screen. The edits stay in memory.
    if (!m_bGlueSaveDialogOpen)
        return;
    m_bGlueSaveDialogOpen = false;
    m_home.setSetupSaveFlag(false);
}

// Takes a waiting row change exactly once: both keys are reset, so the next answer does not jump
// again. Callers that must tell no request from a request without a valid row pass -2, because
// controlInt already uses -1 for the latter.
int CSetupPopupScreen::takeGlueRowChange(int fallback)
{
    if (!m_controlPropertyMap.value(kCalledByRowChange).toBool())
        return fallback;
    const int row = controlInt(m_controlPropertyMap, kSetRowTo);
    m_controlPropertyMap.insert(kCalledByRowChange, false);
    m_controlPropertyMap.insert(kSetRowTo, -1);
    return row;
}

// Moves both indices to the row. The current index comes first, so it is already right when the
// page reacts to the selection.
void CSetupPopupScreen::selectGlueProgramRow(int row)
{
    m_controlPropertyMap.insert(kCurrentIndex, row);
    // An equal value would notify nothing; the page ignores rows below 0.
    m_controlPropertyMap.insert(kSelectedIndex, -1);
    m_controlPropertyMap.insert(kSelectedIndex, row);
}

void CSetupPopupScreen::onSaveScreenDialogResultOk()
{
    qCDebug(lcSetup)
        << "CSetupPopupScreen::onSaveScreenDialogResultOk: the glue program save answers arrive through the "
           "home screen";
}

// Overwrite renames and saves the program in place; otherwise the edited program becomes a new one
// under a free number. In both cases a waiting row change decides which row is selected at the
// end.
void CSetupPopupScreen::onSaveScreenDialogResultOkFunktion(bool bOverwrite)
{
    m_bGlueSaveDialogOpen = false;
    // Taken before the list is hidden, so an overwrite reaches the program the dialog was opened
    // for even if the page moves its row meanwhile.
    const int r = controlInt(m_controlPropertyMap, kCurrentIndex);
    m_controlPropertyMap.insert(kListVisible, false);
    const QString name = V::getProgramm_Save_Bezeichung1();

    // Remembered because the copy can still fail for want of a free number; the edits are then
    // still unsaved and the flag has to return.
    const bool hadUnsavedValues = Util::m_bKleberlisteHasUnsavedValues;
    Util::m_bKleberlisteHasUnsavedValues = false;
    // The page may move its row while the list is hidden: read it again.
    const int h = controlInt(m_controlPropertyMap, kCurrentIndex);

    if (bOverwrite) {
        if (Program::Kleberliste *program = glueProgramAt(r)) {
            program->setBezeichnung1(name);
            // Updates the name on the page only if it still stands on the saved program.
            if (h == r)
                V::setSetup_Bezeichnung1(program->getBezeichnung1());
            // A failed write keeps the edits in memory: reading the old file back
            // would lose them.
            if (Util::SaveKleberliste())
                Util::ReadKleberliste();
            ReloadViewKleberliste();
            selectGlueProgramRow(takeGlueRowChange(h));
        }
    } else {
        if (const Program::Kleberliste *source = glueProgramAt(h)) {
            const int n = GetNextProgNummer();
            if (n <= 0) {
                // Every number is taken: a copy would repeat its source's number.
                m_window.showErrorMessage(tr("BefehlNichtErlaubt") + QStringLiteral(": ")
                                          + tr("KeineFreieProgrammNummer"));
                Util::m_bKleberlisteHasUnsavedValues = hadUnsavedValues;
                const int row = takeGlueRowChange(-2);
                if (row != -2) {
                    m_controlPropertyMap.insert(kCurrentIndex, row);
                    m_controlPropertyMap.insert(kSelectedIndex, row);
                }
                m_controlPropertyMap.insert(kListVisible, true);
                return;
            }
            // The copy is taken before the read, which replaces every record.
            auto *copy = new Program::Kleberliste(*source);
            // Brings the source back to its saved state, so the edits end up in the copy alone.
            // The source pointer must not be used after this line.
            Util::ReadKleberliste();
            copy->setNummer(n);
            copy->setBezeichnung1(name);
            // The list takes over the copy; it is not deleted here.
            Util::AddItemKleberliste(copy);
            if (Util::SaveKleberliste())
                Util::ReadKleberliste();
            ReloadViewKleberliste();
            int s = Util::m_kleberliste.size();
            // Looks the copy up by its number, since the list may have been read back from the
            // file and the copy pointer is then no longer valid.
            for (int k = 0; k < Util::m_kleberliste.size(); ++k) {
                if (Util::m_kleberliste.at(k) && Util::m_kleberliste.at(k)->getNummer() == n) {
                    s = k;
                    break;
                }
            }
            selectGlueProgramRow(takeGlueRowChange(s));
        }
    }
    m_controlPropertyMap.insert(kListVisible, true);
}

void CSetupPopupScreen::onSaveScreenDialogResultCancel()
{
    m_bGlueSaveDialogOpen = false;
    m_controlPropertyMap.insert(kListVisible, false);
    m_home.homeUtilObject().setProgHasUnsavedChanges(false);
    m_controlPropertyMap.insert(kListVisible, true);
    // Cancel writes and reads no file, so edits stay in memory, but a row change that was waiting
    // for the answer is still carried out.
    const int row = takeGlueRowChange(-2);
    if (row != -2) {
        m_controlPropertyMap.insert(kCurrentIndex, row);
        m_controlPropertyMap.insert(kSelectedIndex, row);
    }
}

int CSetupPopupScreen::GetNextProgNummer()
{
    QList<int> numbers;
    for (const Program::Kleberliste *program : qAsConst(Util::m_kleberliste))
        if (program)
            numbers.append(program->getNummer());
    // The numbers follow the order of the list, not their size, so they are sorted before the
    // search. The caller treats a result of 0 or less as no number left.
    std::sort(numbers.begin(), numbers.end());
    return Config::Configuration::GetNextProgramId(numbers, 200);
}

// ---- delete ------------------------------------------------------------------------------------

void CSetupPopupScreen::ShowKleberlisteDeleteDialog()
{
    const Program::Kleberliste *program = glueProgramAt(controlInt(m_controlPropertyMap, kCurrentIndex));
    if (!program)
        return;
    // Number and name are put where the dialog can show them. The program itself is removed only
    // in onDeleteConfirmed.
    AppService::setValue(QStringLiteral("Programm.iAktuelleProgNr"), program->getNummer());
    AppService::setValue(QStringLiteral("Programm.Save.Bezeichung1"), program->getBezeichnung1());
    m_bGlueDeleteRequested = true;
    m_window.showAskDeleteProgramScreen();
}

void CSetupPopupScreen::onDeleteConfirmed()
{
    // Only a confirmation of the dialog this popup opened deletes a glue program.
    if (!m_bGlueDeleteRequested)
        return;
    m_bGlueDeleteRequested = false;

    const int a = controlInt(m_controlPropertyMap, kCurrentIndex);
    m_controlPropertyMap.insert(kListVisible, false);
    // Checked again at the answer, because the row or the setup state may have changed while the
    // dialog was open. The list is shown again before leaving.
    if (!glueProgramAt(a) || !AppService::getValue(kSetupTag).toBool()) {
        m_controlPropertyMap.insert(kListVisible, true);
        return;
    }
    // Selects the row to be deleted first, so that the later step to a - 1 is a real change and
    // notifies the page.
    m_controlPropertyMap.insert(kSelectedIndex, a);
    // takeAt only removes the pointer from the list, so the record has to be deleted here.
    delete Util::m_kleberliste.takeAt(a);
    // Read back only after a successful write; otherwise the old file would bring the deleted
    // program back into the list.
    if (Util::SaveKleberliste())
        Util::ReadKleberliste();
    ReloadViewKleberliste();
    // The program above the deleted one takes its place: after deleting row 3, row 2 is loaded and
    // selected.
    LoadKleberlisteToPLC(a - 1, 0);
    m_controlPropertyMap.insert(kSelectedIndex, a - 1);
    m_controlPropertyMap.insert(kListVisible, true);
}

} // namespace HMI
