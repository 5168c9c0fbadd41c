/*
 * Drives a maintenance page that lists service tasks, shows details, help texts and pictures for
 * the selected one, and lets the operator mark tasks as done. The task data sits in lists shared
 * through WartungUtil, and the values for the page go out through the row lists and a property
 * map. Every refresh runs the same path: reread the remaining amounts, rebuild the rows for the
 * chosen view, select one row, then fill in its texts, colours, picture and arrows. Targets,
 * captions and remaining amounts are matched by list position, so these lists must keep the same
 * order.
 */
#include "hmi/Screens/maintainencescreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/wartungutil.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/wartung.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <limits>

using MData::WartungUtil;

namespace {

// A percentage kept as a whole number: cut toward zero, held inside the range of
// int (a value that is no number reads 0).
qint32 wholePercent(double value)
{
    // NaN has to be caught first: every comparison with it is false, so it would slip past both
    // range checks and reach the cast.
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(value);
    // Casting a double outside the range of the integer type is undefined in C++, so both ends are
    // clamped before the cast. Both limits are exact as doubles.
    if (cut <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (cut >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(cut);
}

const QString kSelectedIndex = QStringLiteral("m_listStatus.SelectedIndex");

} // namespace

// ---- rows -------------------------------------------------------------------------

CStatusListViewData::CStatusListViewData(QObject *parent)
    : QObject(parent)
{ }

void CStatusListViewData::setColumn0(int value)
{
    if (m_column0 == value)
        return;
    m_column0 = value;
    emit m_Column0Changed();
}

void CStatusListViewData::setColumn1(const QString &value)
{
    if (m_column1 == value)
        return;
    m_column1 = value;
    emit m_Column1Changed();
}

// The change is judged on the stored whole number, not on the value passed in: going from 57.2 to
// 57.9 keeps 57 and emits nothing.
void CStatusListViewData::setColumn2(double value)
{
    const qint32 whole = wholePercent(value);
    if (m_column2 == whole)
        return;
    m_column2 = whole;
    emit m_Column2Changed();
}

void CStatusListViewData::setColumn3(double value)
{
    const qint32 whole = wholePercent(value);
    if (m_column3 == whole)
        return;
    m_column3 = whole;
    emit m_Column3Changed();
}

CListViewHelpData::CListViewHelpData(QObject *parent)
    : QObject(parent)
{ }

void CListViewHelpData::setHeader(const QString &value)
{
    if (m_header == value)
        return;
    m_header = value;
    emit m_headerChanged();
}

// ---- page -------------------------------------------------------------------------

CMaintainenceScreen::CMaintainenceScreen(HMI::IMainWindow &window, HMI::IMachineData &home, HMI::ISession &session,
                                         QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
    , m_controlPropertyMap(std::make_unique<QQmlPropertyMap>())
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Maintainence Screen: beginning of constructor"));
    m_bTaeglich = false;
    m_bWoechentlich = false;
    // The WartungUtil lists outlive this object, so a page built later finds the captions in place
    // and skips reading these files again.
    if (WartungUtil::m_listWartungBez.isEmpty()) {
        WartungUtil::ReadWartungSoll();
        WartungUtil::ReadWartungBez();
        WartungUtil::ReadWartungHelp();
    }
    // Gives the map a "nothing selected" state before the first refresh. RefreshData then replaces
    // the first of these entries as soon as there are targets.
    m_controlPropertyMap->insert(kSelectedIndex, -1);
    m_controlPropertyMap->insert(QStringLiteral("m_listStatus.currentRow"), -1);
    RefreshData();
    getMapWartung();
    HMI::CExceptionLog::writeMemory(QStringLiteral("Maintainence Screen: end of constructor"));
}

CMaintainenceScreen::~CMaintainenceScreen()
{
    m_listStatusRows.releaseAll();
    m_listHelpRows.releaseAll();
    m_mapImageHelp.clear();
    m_controlPropertyMap.reset();
}

// The unique connection lets this run more than once without Data_EventNewData being called
// several times for one signal.
void CMaintainenceScreen::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Maintainence Screen: initialize"));
    connect(&m_home.operatingHoursReader(), &BetriebhUtil::BetriebsstundenLine::EventNewData, this,
            &CMaintainenceScreen::Data_EventNewData, Qt::UniqueConnection);
}

QList<QObject *> CMaintainenceScreen::getMaintainenceListViewData()
{
    return m_listStatusRows.fetch();
}

QList<QObject *> CMaintainenceScreen::getMaintainenceHelpListViewData()
{
    return m_listHelpRows.fetch();
}

// Captions and help lines depend on the language, so they are read again when the session's code
// differs from the one last noted. The targets are not reread here. An empty code counts as no
// change.
void CMaintainenceScreen::m_WartungActivated()
{
    const QString code = m_session.currentLanguageCode();
    if (!code.isEmpty() && code != WartungUtil::iLastLCID) {
        WartungUtil::ReadWartungBez();
        WartungUtil::ReadWartungHelp();
    }
    RefreshData();
}

// The three view keys keep at most one of the two flags set. Both false means the view by
// operating hours and running metres, which is also the state after construction.
void CMaintainenceScreen::softKey0OnClick()
{
    m_bTaeglich = true;
    m_bWoechentlich = false;
    RefreshData();
}

void CMaintainenceScreen::softKey1OnClick()
{
    m_bTaeglich = false;
    m_bWoechentlich = true;
    RefreshData();
}

void CMaintainenceScreen::softKey2OnClick()
{
    m_bTaeglich = false;
    m_bWoechentlich = false;
    RefreshData();
}

void CMaintainenceScreen::softKey4OnClick()
{
    const int level = int(HMI::VWVariables::__getCURRENT_USER_LEVEL());
    // Level 200 and above passes over this block. Levels 101 to 199 end here with a logged
    // warning, and at 100 or below the logon screen opens only if the customer option is set.
    if (level < 200) {
        if (level > 100) {
            const QString text =
                QStringLiteral("CMaintainenceScreen: softKey4OnClick refused at level %1: needs level 200").arg(level);
            HMI::CExceptionLog::writeMemory(QStringLiteral("Warning: ") + text);
            qCWarning(lcScreens).noquote() << text;
            return;
        }
        if (CL_Home::Util::CheckAggregatOptionKunde(Config::Constants::uiMask000_Wartung_PW_Option)) {
            m_window.openLogonScreen();
            return;
        }
    }
    // The weekly view confirms the week as a whole, while the other two views reset the single
    // selected task.
    if (m_bWoechentlich) {
        // The alarm variable is cleared only once the file has been written. After a failed write
        // the alarm stays, so the weekly service still shows as due.
        if (WartungUtil::WriteLastWartungWeek()) {
            HMI::VWVariables::setAlarm_M_Intern_W0B00(0);
        } else {
            m_window.showErrorMessage(QStringLiteral("Write_error: ") + Config::Constants::strWARTUNGWEEK_PATHFILE);
        }
    } else {
        ResetLine(m_iSollIndex);
    }
    // Runs after a failed write too, so the page shows the amounts as they are read back.
    RefreshData();
}

void CMaintainenceScreen::softKey5OnClick()
{ }

void CMaintainenceScreen::Data_EventNewData()
{
    RefreshData();
}

// Shared by construction, activation, the keys and the signal for new operating data. The
// selection is worked out anew on each call when there are targets, so a row picked by the
// operator can give way to the most urgent one.
void CMaintainenceScreen::RefreshData()
{
    WartungUtil::ReadWartungIst();
    ShowListWartung(0);
}

void CMaintainenceScreen::ShowListWartung(int unused)
{
    Q_UNUSED(unused)
    m_listStatusRows.clear();
    const QList<Program::WartungSoll *> &targets = WartungUtil::m_listWartungSoll;
    if (targets.isEmpty()) {
        // With no targets there is no task to page through, so the arrows go. The signal is still
        // needed for the view to drop its old rows.
        setArrows(false, false, false, false);
        emit refreshListView();
        return;
    }

    quint32 mask = 0;
    // The interval view accepts a task with either the hours bit or the metres bit, and only this
    // view shows the two bars.
    const bool interval = !m_bTaeglich && !m_bWoechentlich;
    if (m_bTaeglich)
        mask = Config::Constants::wMaskWartung_Taeglich;
    else if (m_bWoechentlich)
        mask = Config::Constants::wMaskWartung_Woechentlich;
    else
        mask = Config::Constants::wMaskWartung_NachX_Stunden | Config::Constants::wMaskWartung_NachX_Laufmeter;
    m_controlPropertyMap->insert(QStringLiteral("m_barZeit.Visible"), interval);
    m_controlPropertyMap->insert(QStringLiteral("m_barLaufmeter.Visible"), interval);

    for (int i = 0; i < targets.size(); ++i) {
        // The index i runs over all targets, including those filtered out, because it also
        // addresses the caption and the amounts of the same task. The row number cannot serve for
        // that: it falls behind i as soon as one target is skipped.
        const Program::WartungSoll *target = targets.at(i);
        if (!(target->getControl() & mask))
            continue;
        auto *row = new CStatusListViewData(this);
        row->setColumn0(int(target->getID()));
        // Captions and remaining amounts come from files of their own: a missing
        // one leaves the caption empty and the values 0.
        if (i < WartungUtil::m_listWartungBez.size())
            row->setColumn1(WartungUtil::m_listWartungBez.at(i)->getBezeichnung1());
        if (i < WartungUtil::m_listWartungIst.size()) {
            row->setColumn2(WartungUtil::m_listWartungIst.at(i)->getCheckNachStunden_Ist_Proz());
            row->setColumn3(WartungUtil::m_listWartungIst.at(i)->getCheckNachLaufmeter_Ist_Proz());
        }
        m_listStatusRows.append(row);
    }

    // The most urgent row: the smallest operating-time share below 100; the first
    // row when none is below.
    double smallest = 100;
    // Shares of 100, 40, 75 and 40 select row 1: the strict comparison keeps the first of equal
    // values. The comparison uses the cut whole numbers, so 99.6 counts as 99 and is below 100. An
    // overdue task with a negative share comes before the positive ones.
    int selected = 0;
    for (int i = 0; i < m_listStatusRows.size(); ++i) {
        const double value = static_cast<CStatusListViewData *>(m_listStatusRows.at(i))->column2();
        if (value != 100 && value < smallest) {
            smallest = value;
            selected = i;
        }
    }
    // Must be stored before the handler below is called, since the handler returns at once while
    // the map still holds -1. With no rows it stores 0, so readers must also check the row count.
    m_controlPropertyMap->insert(kSelectedIndex, selected);
    if (m_listStatusRows.isEmpty())
        setArrows(false, false, false, false);
    else
        m_listStatus_SelectedIndexChanged(selected);
    emit refreshListView();
}

int CMaintainenceScreen::selectedIndex() const
{
    const QVariant value = m_controlPropertyMap->value(kSelectedIndex);
    // A missing entry reads as -1, the same as "nothing selected".
    return value.isValid() ? value.toInt() : -1;
}

// Searches from the end, so the last entry wins when an ID occurs twice: for the IDs 3, 5, 5 a
// search for 5 gives position 2. Returns -1 when the ID is not found. Display and reset both use
// this lookup and so agree on the entry.
int CMaintainenceScreen::lastTargetWithId(unsigned int id)
{
    const QList<Program::WartungSoll *> &targets = WartungUtil::m_listWartungSoll;
    for (int i = targets.size() - 1; i >= 0; --i)
        if (targets.at(i)->getID() == id)
            return i;
    return -1;
}

// Turns a row number into a position in the target list by way of the task ID, then fills in all
// details for it. The detour is needed because the rows are a filtered selection of the targets.
void CMaintainenceScreen::m_listStatus_SelectedIndexChanged(int i)
{
    if (i < 0 || selectedIndex() == -1 || i >= m_listStatusRows.size())
        return;
    // A newly selected task starts with its first picture; the number left over from the previous
    // task has no meaning for it.
    m_iImageIndex = 0;
    m_uiWartungID = quint32(static_cast<CStatusListViewData *>(m_listStatusRows.at(i))->column0());
    const int position = lastTargetWithId(m_uiWartungID);
    if (position >= 0)
        m_iSollIndex = position;

    // Default objects stand in when the position lies outside a list, so the code below can read
    // through both pointers without checking them again.
    const Program::WartungSoll none;
    const Program::WartungIst noAmounts;
    const Program::WartungSoll *soll = (m_iSollIndex >= 0 && m_iSollIndex < WartungUtil::m_listWartungSoll.size())
        ? WartungUtil::m_listWartungSoll.at(m_iSollIndex)
        : &none;
    const Program::WartungIst *ist = (m_iSollIndex >= 0 && m_iSollIndex < WartungUtil::m_listWartungIst.size())
        ? WartungUtil::m_listWartungIst.at(m_iSollIndex)
        : &noAmounts;

    QQmlPropertyMap *map = m_controlPropertyMap.get();
    const bool dailyOrWeekly = m_bTaeglich || m_bWoechentlich;
    if (dailyOrWeekly) {
        // Cleared first so that a text from the interval view does not linger. If a task carries
        // both bits, the weekly text is written last and stays.
        map->insert(QStringLiteral("lbStatus3.Text"), QString());
        map->insert(QStringLiteral("lbStatus7.Text"), QString());
        if (soll->getControl() & Config::Constants::wMaskWartung_Taeglich)
            map->insert(QStringLiteral("lbStatus3.Text"), QStringLiteral("1x: ") + tr("taeglich"));
        if (soll->getControl() & Config::Constants::wMaskWartung_Woechentlich)
            map->insert(QStringLiteral("lbStatus3.Text"), QStringLiteral("1x: ") + tr("woechentlich"));
    } else {
        map->insert(QStringLiteral("m_barZeit.VWItem.Value"), ist->getCheckNachStunden_Ist_Proz());
        // The stored time is divided by 3600 for hours and the stored length by 10000 for metres:
        // 7200 shows as 2[h] and 50000 as 5[m].
        map->insert(QStringLiteral("lbStatus3.Text"),
                    QStringLiteral("100%= %1[h]").arg(soll->getCheckNachStunden_Soll() / 3600)
                        + QStringLiteral("%1: %2[h]").arg(tr("Service in")).arg(ist->getCheckNachStunden_Ist() / 3600));
        map->insert(QStringLiteral("m_barLaufmeter.VWItem.Value"), ist->getCheckNachLaufmeter_Ist_Proz());
        map->insert(
            QStringLiteral("lbStatus7.Text"),
            QStringLiteral("100%=%1[m] ").arg(soll->getCheckNachLaufmeter_Soll() / 10000)
                + QStringLiteral("%1: %2[m]").arg(tr("Service in")).arg(ist->getCheckNachLaufmeter_Ist() / 10000));
    }

    // The alarm limit is tested before the warning limit, and a value equal to a limit does not
    // fall under it. With an alarm limit of 10 and a warning limit of 25, 9 gives red, 10 gives
    // orange and 25 gives white.
    auto colour = [soll](double percent) {
        if (percent < soll->getWert_Alarm())
            return QStringLiteral("red");
        if (percent < soll->getWert_Warnung())
            return QStringLiteral("orange");
        return QStringLiteral("white");
    };
    map->insert(QStringLiteral("lbStatus3.BackColor"), colour(ist->getCheckNachStunden_Ist_Proz()));
    map->insert(QStringLiteral("lbStatus7.BackColor"), colour(ist->getCheckNachLaufmeter_Ist_Proz()));
    // Percentages say nothing about daily and weekly tasks, so this replaces the colours just set
    // and has to follow them. Red is then left for a weekly task whose alarm bit is set.
    if (dailyOrWeekly) {
        map->insert(QStringLiteral("lbStatus3.BackColor"), QStringLiteral("white"));
        map->insert(QStringLiteral("lbStatus7.BackColor"), QStringLiteral("white"));
        if ((soll->getControl() & Config::Constants::wMaskWartung_Woechentlich)
            && (HMI::VWVariables::getAlarm_M_Intern_W0B00() & Config::Constants::wMaskError_WeeklyWartung_Durchfuehren))
            map->insert(QStringLiteral("lbStatus3.BackColor"), QStringLiteral("red"));
    }

    ShowImageHelpER2M(m_uiWartungID);
}

// Sets the remaining amounts of a task back to its full interval, saves them and logs what had run
// up. The position passed in is a fallback, used only if the ID of the selected row is not among
// the targets.
void CMaintainenceScreen::ResetLine(int position)
{
    m_iImageIndex = 0;
    // Only the task of a row the operator sees is reset.
    const int row = selectedIndex();
    if (row < 0 || row >= m_listStatusRows.size())
        return;
    m_uiWartungID = quint32(static_cast<CStatusListViewData *>(m_listStatusRows.at(row))->column0());
    const int last = lastTargetWithId(m_uiWartungID);
    if (last >= 0)
        position = last;

    const QList<Program::WartungSoll *> &targets = WartungUtil::m_listWartungSoll;
    QList<Program::WartungIst *> &amounts = WartungUtil::m_listWartungIst;
    // Both lists are checked because they are filled separately and the amounts may be shorter
    // than the targets.
    if (targets.isEmpty() || position < 0 || position >= targets.size() || amounts.isEmpty()
        || amounts.size() <= position)
        return;
    const Program::WartungSoll *soll = targets.at(position);
    Program::WartungIst *ist = amounts.at(position);

    // What has run since the last reset is the interval minus the remainder, and must be taken
    // before the remainder is overwritten below. With 360000 as interval and 90000 remaining,
    // (360000 - 90000) / 3600 gives 75 hours. Widening to 64 bits keeps the subtraction from
    // overflowing when the remainder is far below zero.
    const qint64 hoursRun = (qint64(soll->getCheckNachStunden_Soll()) - ist->getCheckNachStunden_Ist()) / 3600;
    const qint64 metresRun = (qint64(soll->getCheckNachLaufmeter_Soll()) - ist->getCheckNachLaufmeter_Ist()) / 10000;
    QString line = QStringLiteral("%1 %2 %3").arg(m_uiWartungID).arg(hoursRun).arg(metresRun);

    // Put back when the file cannot be written: the page and the book stay as they were.
    const Program::WartungIst before(*ist);
    ist->setCheckNachStunden_Ist(soll->getCheckNachStunden_Soll());
    ist->setCheckNachLaufmeter_Ist(soll->getCheckNachLaufmeter_Soll());
    // A task without a positive interval has no share to compute: it starts full.
    auto share = [](qint32 remaining, qint32 interval) {
        return interval > 0 ? double(remaining) / double(interval) * 100.0 : 100.0;
    };
    // Only the shares the task is actually measured by are touched. The remainder equals the
    // interval by now, so a positive interval gives exactly 100.
    if (soll->getControl() & Config::Constants::wMaskWartung_NachX_Stunden)
        ist->setCheckNachStunden_Ist_Proz(share(ist->getCheckNachStunden_Ist(), soll->getCheckNachStunden_Soll()));
    if (soll->getControl() & Config::Constants::wMaskWartung_NachX_Laufmeter)
        ist->setCheckNachLaufmeter_Ist_Proz(
            share(ist->getCheckNachLaufmeter_Ist(), soll->getCheckNachLaufmeter_Soll()));
    if (!WartungUtil::WriteProgramFile()) {
        // All four values changed above are restored, shares included, because the list is shared
        // and would otherwise differ from the file.
        ist->setCheckNachStunden_Ist(before.getCheckNachStunden_Ist());
        ist->setCheckNachLaufmeter_Ist(before.getCheckNachLaufmeter_Ist());
        ist->setCheckNachStunden_Ist_Proz(before.getCheckNachStunden_Ist_Proz());
        ist->setCheckNachLaufmeter_Ist_Proz(before.getCheckNachLaufmeter_Ist_Proz());
        m_window.showErrorMessage(QStringLiteral("Write_error: ") + WartungUtil::wartungIstPath());
        return;
    }
    // Reached only after a successful write, so the log holds no reset that was not saved.
    HMI::CLogMessage::LogWartung(line);
}

// ---- help pictures ----------------------------------------------------------------

QString CMaintainenceScreen::imagePath(unsigned int id, int picture) const
{
    // The folder constant is joined without a separator, so it has to bring its own trailing
    // slash. Task 7 with picture 2 ends in Image_Wartung_7_2.png.
    return Config::Constants::strIMAGEHELP_DIR + QStringLiteral("Image_Wartung_%1_%2.png").arg(id).arg(picture);
}

void CMaintainenceScreen::setArrows(bool up, bool down, bool right, bool left)
{
    m_controlPropertyMap->insert(QStringLiteral("pfeilOben.visible"), up);
    m_controlPropertyMap->insert(QStringLiteral("pfeilUnten.visible"), down);
    m_controlPropertyMap->insert(QStringLiteral("pfeilRechts.visible"), right);
    m_controlPropertyMap->insert(QStringLiteral("pfeilLinks.visible"), left);
}

// Shows the picture for the current number and corrects that number if no such file exists. It
// relies on the callers having set m_iImageIndex, which may be one past the last picture.
void CMaintainenceScreen::ShowImageHelpER2M(unsigned int id)
{
    QString file;
    try {
        file = imagePath(id, m_iImageIndex);
        if (!QFileInfo::exists(file)) {
            // One step back covers paging past the end: with pictures 0 and 1, number 2 falls back
            // to 1. If that file is missing too, the number returns to 0, and a task without
            // picture 0 gets the general picture 0_0.
            --m_iImageIndex;
            file = imagePath(id, m_iImageIndex);
            if (!QFileInfo::exists(file)) {
                m_iImageIndex = 0;
                file = imagePath(id, 0);
                if (!QFileInfo::exists(file))
                    file = Config::Constants::strIMAGEHELP_DIR + QStringLiteral("Image_Wartung_0_0.png");
            }
        }
        // If even the general picture is missing, the source entry keeps its previous value.
        if (QFileInfo::exists(file))
            m_controlPropertyMap->insert(QStringLiteral("m_imageControl.source"), file);
    } catch (const std::exception &e) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(file)
                                  + QString::fromLocal8Bit(e.what()));
    }

    // Comes after the search because the help lines are chosen by the corrected picture number and
    // must match the picture shown.
    ShowHelpWartung(0, id, m_iImageIndex);

    if (m_listStatusRows.isEmpty()) {
        setArrows(false, false, false, false);
        return;
    }
    const auto first = quint32(static_cast<CStatusListViewData *>(m_listStatusRows.at(0))->column0());
    const auto last =
        quint32(static_cast<CStatusListViewData *>(m_listStatusRows.at(m_listStatusRows.size() - 1))->column0());
    // A task without an entry in the map counts as 0, which hides both sideways arrows.
    const int highest = m_mapImageHelp.value(int(id), 0);
    // The four arguments are up, down, right and left. Up and down compare task IDs, not row
    // positions, so they fit a list whose IDs rise from top to bottom. With rows 3, 5 and 9, task
    // 5 selected, highest picture 2 and current picture 1, all four arrows show.
    setArrows(first < id, id<last, highest> 0 && m_iImageIndex<highest, highest> 0 && m_iImageIndex > 0);
}

// Splits the picture into touch zones, the side quarters taking precedence over top and bottom. At
// a width of 400, x below 100 pages back, x above 300 pages on, and the strip between them moves
// the selection up or down.
void CMaintainenceScreen::m_imageControl_MouseDown(int x, int y, int width, int height, int maxrow)
{
    const int quarter = width / 4;
    const int half = height / 2;
    const int selected = selectedIndex();
    if (x < quarter) {
        if (m_iImageIndex > 0) {
            --m_iImageIndex;
            ShowImageHelpER2M(m_uiWartungID);
        }
    } else if (x > width - quarter) {
        // Raised without a check for a next picture, because ShowImageHelpER2M steps the number
        // back when the file does not exist.
        ++m_iImageIndex;
        ShowImageHelpER2M(m_uiWartungID);
    } else if (y < half && selected > 0) {
        // Only the selected index in the map changes here and in the branch below. Texts and
        // picture follow when m_listStatus_SelectedIndexChanged is called for the new row.
        m_controlPropertyMap->insert(kSelectedIndex, selected - 1);
    } else if (y > height - half && selected < maxrow - 1) {
        m_controlPropertyMap->insert(kSelectedIndex, selected + 1);
    }
}

void CMaintainenceScreen::ShowHelpWartung(int unused, unsigned int id, int picture)
{
    Q_UNUSED(unused)
    m_listHelpRows.clear();
    // ID 0 stands for no task and leaves the help list empty. The signal at the end goes out in
    // that case too, so that old lines disappear from the view.
    if (id != 0) {
        for (const Program::WartungHelp *line : qAsConst(WartungUtil::m_listWartungHelp)) {
            // A help line belongs to one picture of one task, so both numbers must match. Several
            // lines may match and keep their order from the list.
            if (line->getID() != id || line->getSubIndex() != picture)
                continue;
            auto *row = new CListViewHelpData(this);
            row->setHeader(line->getAnweisung1());
            m_listHelpRows.append(row);
        }
    }
    emit refreshListView();
}

void CMaintainenceScreen::getMapWartung()
{
    // One listing of the folder finds what a probe of every task number (0 to 100)
    // and picture number (0 to 15) would: the names as imagePath writes them (no
    // leading zeros), and only those that exist (a link to nothing does not). The
    // highest picture number of each task is kept.
    static const QRegularExpression pattern(QStringLiteral("^Image_Wartung_(\\d{1,3})_(\\d{1,2})\\.png$"));
    // The folder is cut out of a path built by imagePath, so the listing looks in the same place
    // the pictures are later loaded from.
    const QString probe = imagePath(0, 0);
    const QString folder = probe.left(probe.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    QMap<int, int> highest;
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const int task = match.captured(1).toInt();
        const int picture = match.captured(2).toInt();
        if (task > 100 || picture > 15)
            continue;
        const QString path = imagePath(unsigned(task), picture);
        // Rebuilding the name from the parsed numbers weeds out other spellings:
        // Image_Wartung_007_1.png parses as task 7, but imagePath writes Image_Wartung_7_1.png, so
        // it is skipped. The existence check drops links whose target is gone, which the listing
        // can include.
        if (path != folder + name || !QFileInfo::exists(path))
            continue;
        // The listing is unsorted, so a lower number may follow a higher one: pictures 0, 2 and 1
        // must still leave 2.
        if (!highest.contains(task) || highest.value(task) < picture)
            highest.insert(task, picture);
    }
    for (auto it = highest.cbegin(); it != highest.cend(); ++it)
        m_mapImageHelp.insert(it.key(), it.value());
}
