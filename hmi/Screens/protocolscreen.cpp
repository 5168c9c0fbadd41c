/*
 * Books blocks of amounts read from the PLC into protocol files, one for the active user and one
 * for the total, and shows a protocol as table rows. A block runs from the reader through
 * AddBetriebsStundenLog() to addOperatingHours(), which changes the lines in place, writes the
 * file and then asks the PLC to clear its counters. m_protocolFiles owns the loaded protocols; the
 * total, user and selected pointers refer into it. Pending amounts are booked before a reset, a
 * deletion, a USB copy or a user change, since these rely on the files being up to date.
 */
#include "hmi/Screens/protocolscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/BetriebhUtil/protocolnames.h"
#include "hmi/Screens/protocoldata.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <exception>

using BetriebhUtil::BetriebsstundenFile;
using BetriebhUtil::BetriebsstundenLine;
namespace Names = BetriebhUtil::ProtocolNames;

QString CProtocolScreen::strCurrentUser = BetriebhUtil::ProtocolNames::noUser();
QString CProtocolScreen::strMessage;

namespace {

// When a line of the table is updated.
enum class Condition { Always, Option, Option98, Lubrication };

// One line position: the block element that feeds it, its second text (translated
// when it is one of the three words), its unit and when it is updated.
struct PositionRow
{
    // Index into the PLC block, which is not the line position: position 7 reads element 16 and
    // position 10 reads element 8.
    int blockElement;
    // An empty text and a single blank are stored as they are; the other texts are translated in
    // addOperatingHours().
    const char *secondText;
    CProtocolScreen::Unit unit;
    Condition condition;
    quint32 mask;
};

using C = Config::Constants;

// The index is the line position, and a line's iD is that index plus one. The order must match
// designatorSources(), and the length must equal ciLaengeProtokollListView: initializeUnitList()
// runs up to that constant and addOperatingHours() reaches position 27. The elements go up to 26,
// so a block needs at least 27 of them. Positions 8 and 9 share element 7, which carries report
// bits instead of an amount.
const PositionRow kPositions[28] = {
    {0, "", CProtocolScreen::Time, Condition::Always, 0},
    {1, "", CProtocolScreen::Time, Condition::Always, 0},
    {2, "", CProtocolScreen::Count, Condition::Always, 0},
    {3, "", CProtocolScreen::Length, Condition::Always, 0},
    {4, "", CProtocolScreen::Length, Condition::Option, C::uiMask053_PO_TM_Option},
    {5, "", CProtocolScreen::Length, Condition::Option, C::uiMask053_PO_AS_Option},
    {6, "", CProtocolScreen::Length, Condition::Option, C::uiMask053_PO_RM_Option},
    {16, "", CProtocolScreen::Length, Condition::Option98, C::uiMask053_PO_GLEIT_Option},
    {7, "Anzahl", CProtocolScreen::Count, Condition::Lubrication, C::uiMask013_KF_ZS_Option},
    {7, "Zeit", CProtocolScreen::Time, Condition::Lubrication, C::uiMask013_KF_ZS_Option},
    {8, "Anzahl", CProtocolScreen::Count, Condition::Always, 0},
    {9, "Anzahl", CProtocolScreen::Count, Condition::Always, 0},
    {10, "", CProtocolScreen::Time, Condition::Always, 0},
    {11, "", CProtocolScreen::Time, Condition::Always, 0},
    {12, "", CProtocolScreen::Time, Condition::Always, 0},
    {13, "", CProtocolScreen::Time, Condition::Always, 0},
    {14, "Anzahl", CProtocolScreen::Count, Condition::Always, 0},
    {15, "Anzahl", CProtocolScreen::Count, Condition::Always, 0},
    {17, " ", CProtocolScreen::Time, Condition::Option98, C::uiMask020_LW_Tavrin_Option},
    {18, "Anzahl", CProtocolScreen::Count, Condition::Option98, C::uiMask020_LW_Tavrin_Option},
    {19, " ", CProtocolScreen::Length, Condition::Option98, C::uiMask021_GB_Option},
    {20, "Anzahl", CProtocolScreen::Length, Condition::Option98, C::uiMask021_GB_Option},
    {21, " ", CProtocolScreen::Length, Condition::Always, 0},
    {22, " ", CProtocolScreen::Count, Condition::Option98, C::uiMask000_SPANNUNGSUEBERWACHUNGHWV1Option},
    {23, " ", CProtocolScreen::Count, Condition::Option98, C::uiMask000_SPANNUNGSUEBERWACHUNGHWV2Option},
    {24, " ", CProtocolScreen::Count, Condition::Option98, C::uiMask000_SPANNUNGSUEBERWACHUNGHWV2Option},
    {25, " ", CProtocolScreen::Time, Condition::Option98, C::uiMask021_GB_Option},
    {26, " ", CProtocolScreen::Time, Condition::Option98, C::uiMask021_GB_Option},
};

// The designators: source texts (translated one by one) and untranslated separators.
struct DesignatorPart
{
    const char *text;
    bool translate;
};

// Entry i is the caption of position i, so a new entry must go in at the same place here and in
// kPositions. The table is built once and holds source texts only; initializeDesignatorList()
// translates them at each call, which lets the captions follow a language change.
const QVector<QVector<DesignatorPart>> &designatorSources()
{
    static const DesignatorPart sp {" ", false};
    static const DesignatorPart plus {" + ", false};
    static const QVector<QVector<DesignatorPart>> table = {
        {{QT_TRANSLATE_NOOP("CBackend", "Hauptschalter"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Chain feeder"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "WorkPieceCounter"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "sumWorkpieces"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "O_V201_12_Trennmittel"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Antistatik"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Reinigungsmittel"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Gleitmittel"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Zentralschmierung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Zentralschmierung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Kappen"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Eckenrunden"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "O_Leimheizung_EIN"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "O_VS_Heizung_EIN"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Int."), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "O_Leimwalze_EIN"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "I_1_Werkstueckerkennung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "I_1_SensorKantenerkennung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Tavrin"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "Lufterhitzer"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "EIN"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Tavrin"), true}, sp, {QT_TRANSLATE_NOOP("CBackend", "Arbeitsstellung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "glueBox"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "glueStripLengthTotal"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "glueBox"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "glueStripLengthWorkpiece"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Kantenlänge"), true}, plus, {QT_TRANSLATE_NOOP("CBackend", "overhang"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "VoltageOutOfRange"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Überspannung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "Unterspannung"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "glueBox"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "preheatingZone"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "OperatingHours"), true}},
        {{QT_TRANSLATE_NOOP("CBackend", "glueBox"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "finalHeatingZone"), true},
         sp,
         {QT_TRANSLATE_NOOP("CBackend", "OperatingHours"), true}},
    };
    return table;
}

// A translated text must not break the line format: ";" and line breaks become ",".
QString lineSafe(QString text)
{
    // Each character is replaced on its own, so the length stays the same and "a;b\r\nc" becomes
    // "a,b,,c".
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QLatin1Char('\r'), QLatin1Char(','));
    text.replace(QLatin1Char('\n'), QLatin1Char(','));
    return text;
}

bool conditionHolds(const PositionRow &row)
{
    switch (row.condition) {
    case Condition::Always:
        return true;
    case Condition::Option:
        return CL_Home::Util::CheckAggregatOption(row.mask);
    case Condition::Option98:
        return CL_Home::Util::CheckAggregatOption98(row.mask);
    case Condition::Lubrication:
        // False keeps updateRow() away from positions 8 and 9. Their element 7 is a set of bits,
        // and adding it as an amount would spoil the totals.
        return false; // handled on its own
    }
    return false;
}

unsigned int commandWord()
{
    return HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
}

} // namespace

CProtocolScreen::CProtocolScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                                 QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Protocol screen: beginning of constructor"));
    // The unit map and the captions must be filled before readProtocol(), because showing a
    // protocol looks up both by line position.
    initializeUnitList();
    initializeDesignatorList();
    // The block used for resets: long enough to pass the length check in addOperatingHours(), and
    // zero throughout, so that nothing is added to a total.
    m_zeroBlock = QVector<quint64>(Config::Constants::ciLaengeBS_PLC_Data, 0);
    readProtocol(Names::totalUser(), m_pProtokollGesamt, false);
    readProtocol(GetActiveUser(), m_pProtokollUser, false);
    m_controlData.insert(QStringLiteral("SoftKey3.Visible"), true);
    m_controlData.insert(QStringLiteral("SoftKey5.Visible"), true);
    initializeDesignatorList();
    HMI::CExceptionLog::writeMemory(QStringLiteral("Protocol screen: end of constructor"));
}

CProtocolScreen::~CProtocolScreen()
{
    // The rows go first, while their lines still exist. The protocol pointers are cleared next,
    // since they only refer to objects owned by m_protocolFiles, and those are deleted last.
    releaseRows(false);
    m_pProtokollGesamt = nullptr;
    m_pProtokollUser = nullptr;
    m_pProtokollSelected = nullptr;
    const QList<BetriebsstundenFile *> files = m_protocolFiles.values();
    m_protocolFiles.clear();
    qDeleteAll(files);
}

void CProtocolScreen::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Protocol screen: initialize function"));
    // The unique connection keeps a repeated initialize() from adding a second one, which would
    // run the booking twice for one event.
    connect(&m_home.operatingHoursReader(), &BetriebsstundenLine::EventNewDataFromPLC, this,
            &CProtocolScreen::Data_EventNewDataFromPLC, Qt::UniqueConnection);
}

void CProtocolScreen::softKeyReloadOnClick()
{
    AddBetriebsStundenLog(true);
}

void CProtocolScreen::Data_EventNewDataFromPLC(bool newData)
{
    if (newData)
        AddBetriebsStundenLog(false);
}

QString CProtocolScreen::translated(const char *source) const
{
    // Captions and second texts end up in the stored lines, so they pass lineSafe() here.
    // backendText() further down serves status and dialog texts and leaves them as translated.
    return lineSafe(QCoreApplication::translate("CBackend", source));
}

// ---- Designators, units and value texts ----

void CProtocolScreen::initializeUnitList()
{
    m_unitMap.clear();
    for (int i = 0; i < Config::Constants::ciLaengeProtokollListView; ++i)
        m_unitMap.insert(static_cast<BetriebsstundenIndex>(i), kPositions[i].unit);
}

void CProtocolScreen::initializeDesignatorList()
{
    // Built anew so that the captions are in the current language. Position 22, for example, is
    // the translated "Kantenlänge", then " + ", then the translated "overhang".
    m_designatorList.clear();
    for (const QVector<DesignatorPart> &parts : designatorSources()) {
        QString designator;
        for (const DesignatorPart &part : parts)
            designator += part.translate ? translated(part.text) : QString::fromUtf8(part.text);
        m_designatorList.append(designator);
    }
}

QString CProtocolScreen::GetUnit(Unit unit)
{
    switch (unit) {
    case Count:
        return translated(QT_TRANSLATE_NOOP("CBackend", "Anzahl"));
    case Time:
        return QStringLiteral("h:min:ss");
    case Length:
        return HMI::VWVariables::getUmschaltung_mm_inch() ? translated(QT_TRANSLATE_NOOP("CBackend", "Feet"))
                                                          : translated(QT_TRANSLATE_NOOP("CBackend", "Meter"));
    }
    return QStringLiteral("");
}

QString CProtocolScreen::FormatBetriebsstunden(quint64 value, Unit unit)
{
    switch (unit) {
    case Count:
        return QString::number(value);
    case Time:
        // Hours have at least two digits and are not split into days: 3725 gives "01:02:05" and
        // 360000 gives "100:00:00".
        return QStringLiteral("%1:%2:%3")
            .arg(value / 3600, 2, 10, QLatin1Char('0'))
            .arg((value % 3600) / 60, 2, 10, QLatin1Char('0'))
            .arg(value % 60, 2, 10, QLatin1Char('0'));
    case Length:
        // A length counts 10000 per metre, that is tenths of a millimetre: 1234567 is 123.4567 m,
        // shown as "123.5" when metres are set.
        return GetLengthUnitSwitchedValue(static_cast<double>(value) / 10000.0);
    }
    return QString();
}

QString CProtocolScreen::GetLengthUnitSwitchedValue(double metres)
{
    double shown = metres;
    // Metres become millimetres, then inches, then feet of 12 inches, to match the "Feet" caption
    // that GetUnit() picks by the same flag. The conversion touches the shown text only; the
    // stored amount keeps its unit.
    if (HMI::VWVariables::getUmschaltung_mm_inch())
        shown = metres * 1000 * Config::Constants::i_MM_TO_INCH_FACTOR / 12;
    return QString::number(shown, 'f', 1);
}

// ---- Protocol files ----

QString CProtocolScreen::GetGesamtFilePath()
{
    return Config::Constants::strTESTLAUF_DIR + Names::filePrefix() + Names::totalFileSuffix();
}

QString CProtocolScreen::GetUserFilePath(const QString &user)
{
    // The user name becomes part of a path, so a name that gives no plain file name yields an
    // empty path. Callers must test for it: readProtocol() then loads nothing, and SaveToUSB()
    // reports a failed copy.
    const QString fileName = Names::filePrefix() + user + Names::fileSuffix();
    if (!Common::isPlainFileName(fileName)) {
        qCWarning(lcScreens) << "Refused operating hours protocol for the user name:" << user;
        return QString();
    }
    return Config::Constants::strTESTLAUF_DIR + fileName;
}

bool CProtocolScreen::CreateNewProtocol(const QString &path)
{
    QList<BetriebsstundenLine *> lines;
    for (int i = 1; i <= Config::Constants::ciLaengeProtokollListView; ++i) {
        auto *line = new BetriebsstundenLine;
        // The iD counts from 1, one above the list position. UpdateDatenUx() relies on this when
        // it picks out lines by iD.
        line->iD = static_cast<quint16>(i);
        lines.append(line);
    }
    const bool written = BetriebsstundenFile::writeLines(path, lines);
    qDeleteAll(lines);
    return written;
}

// ---- Rows and the user list ----

QString CProtocolScreen::GetActiveUser()
{
    const QString name = HMI::VWVariables::__getCURRENT_USER_NAME();
    // Amounts that arrive with nobody logged on still need a protocol, so the placeholder name
    // stands in. The key handlers compare with noUser() to find out whether someone is logged on.
    return name.isEmpty() ? Names::noUser() : name;
}

QString CProtocolScreen::GetActiveUserDetail()
{
    const QString name = HMI::VWVariables::__getCURRENT_USER_FULLNAME();
    return name.isEmpty() ? QStringLiteral("") : name;
}

// Rebuilds the user list from the files in the protocol folder, so that a user without a file
// cannot be picked. The names go to m_listedUsers, against which isListedUser() checks a selection
// before it is loaded, reset or deleted.
bool CProtocolScreen::RefreshUserList(QString user)
{
    // The folder the protocols are written to.
    const QDir folder(Config::Constants::strTESTLAUF_DIR);
    const QStringList files = folder.entryList({Names::filePrefix() + QStringLiteral("*") + Names::fileSuffix()},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString selected = user.trimmed().isEmpty() ? GetActiveUser() : user;
    // Emptied before the test for files: with none found, no name counts as listed, while the
    // combo box entries in m_controlData stay as they were.
    m_listedUsers.clear();
    if (files.isEmpty())
        return false;
    QStringList names;
    int index = -1;
    // The folder list is ascending and is walked backwards, so the names come out descending. For
    // files of the users A, B and C with A selected, names becomes C, B, A and index becomes 2. A
    // selected user without a file leaves -1 and an empty text.
    for (int i = files.size() - 1; i >= 0; --i) {
        QString name = QFileInfo(files.at(i)).completeBaseName();
        name.remove(Names::filePrefix(), Qt::CaseSensitive);
        names.append(name);
        if (name == selected)
            index = names.size() - 1;
    }
    m_listedUsers = names;
    m_controlData.insert(QStringLiteral("m_cbUser.Enabled"), !names.isEmpty());
    m_controlData.insert(QStringLiteral("m_cbUser.SelectedText"), index >= 0 ? selected : QStringLiteral(""));
    m_controlData.insert(QStringLiteral("m_cbUser.SelectedIndex"), index);
    m_controlData.insert(QStringLiteral("m_cbUser.List"), names);
    emit refreshFrontendUserList();
    return true;
}

void CProtocolScreen::ShowInListView(QList<BetriebsstundenLine *> lines)
{
    try {
        // The order matters: the old rows go, the lines get their captions and units, and only
        // then are new rows made, because AddBetriebsstundenItem() copies the texts as they are at
        // that moment. The signal comes last, so that the page fetches the complete list.
        ClearProgramList(lines);
        updateBetriebsstunden(lines);
        for (BetriebsstundenLine *line : lines) {
            if (!line)
                qCWarning(lcScreens) << "Invalid line (operating hours)";
            else
                AddBetriebsstundenItem(line);
        }
        emit refreshListView();
    } catch (const std::exception &e) {
        m_window.showErrorMessage(QCoreApplication::translate("CBackend", "Zugriff auf die Datei <%1> fehlgeschlagen")
                                      .arg(GetGesamtFilePath())
                                  + QString::fromLocal8Bit(e.what()));
    }
}

void CProtocolScreen::releaseRows(bool later)
{
    // Rows are cut off from their lines before they are released, because a retired row may
    // outlive the protocol whose line it shows.
    for (QObject *row : m_listViewProtocolData.rows())
        if (auto *data = qobject_cast<CProtocolData *>(row))
            data->setBetriebStundenLine(nullptr);
    if (later)
        m_listViewProtocolData.clear();
    else
        m_listViewProtocolData.releaseAll();
}

void CProtocolScreen::ClearProgramList(QList<BetriebsstundenLine *> keep)
{
    // Rows only point to their lines; the protocols own them. The rows are retired,
    // so that QML never reads a destroyed row before it fetches the new list.
    Q_UNUSED(keep)
    releaseRows(true);
}

void CProtocolScreen::updateBetriebsstunden(QList<BetriebsstundenLine *> lines)
{
    initializeDesignatorList();
    for (int i = 0; i < lines.size(); ++i) {
        BetriebsstundenLine *line = lines.at(i);
        // An empty bezeichnung marks a line that has not been booked for display, for instance one
        // whose option is not set, and it stays without a caption. The list position, not the iD,
        // picks caption and unit.
        if (!line || line->bezeichnung.isEmpty() || i >= m_designatorList.size())
            continue;
        line->bezeichnung = m_designatorList.at(i);
        line->unit = GetUnit(unitOf(i));
    }
}

void CProtocolScreen::AddBetriebsstundenItem(BetriebsstundenLine *line)
{
    if (!line)
        return;
    auto *row = new CProtocolData;
    row->setProperty("iD", static_cast<unsigned int>(line->iD));
    row->setProperty("bezeichnung", line->bezeichnung);
    row->setProperty("bezeichnung2", line->bezeichnung2);
    row->setProperty("gesamtInSekunden", QVariant::fromValue<quint64>(line->gesamtInSekunden));
    row->setProperty("auftragInSekunden", QVariant::fromValue<quint64>(line->auftragInSekunden));
    row->setProperty("anzeigeGesamt", line->anzeigeGesamt);
    row->setProperty("anzeigeAuftrag", line->anzeigeAuftrag);
    row->setProperty("unit", line->unit);
    row->setBetriebStundenLine(line);
    m_listViewProtocolData.append(row);
}

// ---- Bookkeeping ----

void CProtocolScreen::requestCommandBits(quint32 bits)
{
    // The bits are OR-ed into the word as it stands. Writing them alone would drop earlier
    // requests, such as the lubrication request that the same booking may have made just before it
    // asks for the counters to be cleared.
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(commandWord()
                                                                                                   | bits);
}

void CProtocolScreen::showAccessError(const QString &path, const QString &what)
{
    // The log gets the full path, the operator just the file name: "/a/b.txt" gives "b.txt".
    // Without a slash lastIndexOf() is -1, so mid() starts at 0 and the whole text is shown.
    qCCritical(lcScreens) << "Exception:" << what << "Couldn't access file:" << path;
    m_window.showErrorMessage(QCoreApplication::translate("CBackend", "Zugriff auf die Datei <%1> fehlgeschlagen")
                                  .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1))
                              + QStringLiteral(". ") + what);
}

// Books one block into one protocol and returns true only when the file was written. A reset takes
// the same route with m_zeroBlock and a reset control, so nothing is added while UpdateDatenUx()
// clears the counters. The file argument decides where the amounts go; user serves the messages
// and the choice whether to refresh the table.
bool CProtocolScreen::addOperatingHours(QString user, BetriebsstundenFile *&file, Controls controls,
                                        const QVector<quint64> &block, bool show)
{
    const int lines = Config::Constants::ciLaengeProtokollListView;
    if (!file) {
        qCWarning(lcScreens) << "Invalid operating hours file. User:" << user;
        return false;
    }
    if (block.size() < Config::Constants::ciLaengeBS_PLC_Data) {
        qCWarning(lcScreens) << "Invalid plc data length:" << block.size() << "User:" << user;
        return false;
    }
    if (m_designatorList.size() < lines) {
        qCWarning(lcScreens) << "Invalid designator data length:" << m_designatorList.size() << "User:" << user;
        return false;
    }
    // Together with the later test for too many lines this admits a list of exactly the expected
    // length, since the positions are fixed. A protocol that could not be read and has too few
    // lines is thus left alone instead of being written back.
    if (file->ListBS().size() < lines) {
        qCWarning(lcScreens) << "Invalid protocol data length:" << file->ListBS().size() << "User:" << user;
        return false;
    }
    try {
        initializeDesignatorList();
        QList<BetriebsstundenLine *> list = file->ListBS();
        if (list.size() > lines) {
            qCWarning(lcScreens) << "Invalid protocol data length:" << list.size() << "User:" << user;
            return false;
        }
        // list is a local copy, but its pointers are the protocol's own lines, so the changes
        // reach the file object without handing the list back. A null line passes through:
        // UpdateDatenUx() returns null for it.
        auto update = [&](int position, quint64 value, CmdLog cmd, const QString &second, Unit unit) {
            list[position] = UpdateDatenUx(list.at(position), m_designatorList.at(position), second, value, cmd,
                                           controls, unit, true);
        };
        auto secondText = [&](int position) {
            const char *text = kPositions[position].secondText;
            return (qstrcmp(text, "") == 0 || qstrcmp(text, " ") == 0) ? QString::fromLatin1(text) : translated(text);
        };
        auto updateRow = [&](int position) {
            const PositionRow &row = kPositions[position];
            // A line whose option is not set is left as it is, texts included.
            if (conditionHolds(row))
                update(position, block.at(row.blockElement), Add, secondText(position), row.unit);
        };

        // This loop ends at position 10, and position 1 is booked only in the last loop. The t1
        // read in between is therefore the chain feeder's total without this block, both for the
        // comparison and as the new lubrication mark.
        for (int position = 27; position >= 10; --position)
            updateRow(position);

        // Lubrication request: the chain feeder ran longer than the interval since the
        // last lubrication. A total below the last lubrication's (a damaged file)
        // requests nothing.
        const quint64 t1 = list.at(1) ? list.at(1)->gesamtInSekunden : 0;
        const quint64 t9 = list.at(9) ? list.at(9)->gesamtInSekunden : 0;
        // The way through qint64 turns a negative parameter into a huge interval, so that nothing
        // is requested: -1 becomes 2^64 - 1.
        const quint64 interval = static_cast<quint64>(static_cast<qint64>(
            Parameters::ParameterAccess::Get(Config::Constants::Par02, Config::Constants::byPLC2_013_KF_ZS_TIME)));
        // With t1 = 40000, t9 = 3600 and an interval of 36000 the difference is 36400 and the
        // request goes out. The first test also guards the subtraction: the unsigned 3600 - 40000
        // would wrap to a huge number and look like an overdue lubrication.
        if (t1 > t9 && t1 - t9 > interval)
            requestCommandBits(Config::Constants::uiMask013_KF_ZS_LZ_Vorwahl);

        // A report other than zero counts as one lubrication, however many bits it has. The log
        // bits set position 9 to t1, from which the next interval is measured; with both bits set
        // the value is the same and the second text ends up as "Zeit". The zero block of a reset
        // skips this step.
        const quint64 report = block.at(7);
        if (CL_Home::Util::CheckAggregatOption(Config::Constants::uiMask013_KF_ZS_Option) && report != 0) {
            update(8, 1, Add, translated(QT_TRANSLATE_NOOP("CBackend", "Anzahl")), Count);
            if (report & Config::Constants::uiMask013_KF_ZS_VMIN_LOG_)
                update(9, t1, Set, translated(QT_TRANSLATE_NOOP("CBackend", "Geschwindigkeit")), Time);
            if (report & Config::Constants::uiMask013_KF_ZS_LZ_LOG_)
                update(9, t1, Set, translated(QT_TRANSLATE_NOOP("CBackend", "Zeit")), Time);
            BetriebsstundenLine *count = list.at(8);
            BetriebsstundenLine *time = list.at(9);
            if (count && time) {
                m_strStatusText = QStringLiteral("ID: %1; Z: %2 %3 KFT: %4")
                                      .arg(count->iD)
                                      .arg(FormatBetriebsstunden(count->gesamtInSekunden, Count), time->bezeichnung2,
                                           FormatBetriebsstunden(time->gesamtInSekunden, Time));
                HMI::CLogMessage::LogBS_Wartung(m_strStatusText);
            }
        }

        for (int position = 7; position >= 0; --position) {
            if (position == 8 || position == 9)
                continue;
            updateRow(position);
        }

        // The lines were changed in place; the list keeps its order.
        if (!file->Write()) {
            qCCritical(lcScreens) << "Couldn't write protocol file:" << file->getFilePath() << "User:" << user
                                  << "- the block is missing from this protocol";
            // Memory now holds amounts that the file lacks. Reading again brings the two back in
            // step, so that booking the same block once more does not add it twice.
            file->Read();
            return false;
        }
        // A user's booking refreshes the table outside the edit mode; the total protocol is shown
        // here only on request, as after a reset.
        if (show || (user != Names::totalUser() && !m_bEditMode))
            ShowInListView(file->ListBS());
        // Comes only after a successful write: had the PLC been asked to clear its counters
        // earlier, a failed write would lose the amounts.
        requestCommandBits(Config::Constants::uiMaskBetriebsstundenLoeschen_Vorwahl);
        return true;
    } catch (const std::exception &e) {
        showAccessError(GetUserFilePath(user), QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// Changes one line in memory: the total first, then the job amount as controls demands, then the
// shown texts, which are formatted from the results. The caption is set at the top because the
// reset branches read it. Returns the line it was given, or null for null; writing the file is
// left to the caller.
BetriebsstundenLine *CProtocolScreen::UpdateDatenUx(BetriebsstundenLine *line, QString designator, QString secondText,
                                                    quint64 value, CmdLog cmd, Controls controls, Unit unit, bool show)
{
    if (!line) {
        qCWarning(lcScreens) << "Invalid pointer instance, returning nullptr";
        return nullptr;
    }
    if (show)
        line->bezeichnung = designator;
    else
        line->bezeichnung.clear();
    line->bezeichnung2 = secondText;
    if (cmd == Add)
        line->gesamtInSekunden += value;
    else if (cmd == Set)
        line->gesamtInSekunden = value;

    // iD 9 and 10 are positions 8 and 9, the lubrication count and time. They carry no job amount:
    // a booking neither raises nor formats it.
    const bool lubrication = line->iD == 9 || line->iD == 10;
    // Must run before the counters are zeroed, because the message quotes the job amount that is
    // about to be lost.
    auto reportReset = [&]() {
        m_strStatusText = QStringLiteral("Auftrag löschen: ID: %1 ,Bez.: %2 , Value: %3")
                              .arg(line->iD)
                              .arg(line->bezeichnung, FormatBetriebsstunden(line->auftragInSekunden, unit));
        HMI::CLogMessage::LogBS_Protokoll(m_strStatusText);
        m_controlData.insert(QStringLiteral("lbStatus.Text"), m_strStatusText);
        m_controlData.insert(QStringLiteral("lbStatus.BackColor"), QStringLiteral("green"));
        m_controlData.insert(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
    };
    switch (controls) {
    case Controls::ResetAll:
        // iD 3 and 4 are positions 2 and 3, the work piece counter and the work piece length sum.
        // These two leave a log entry; ResetAll zeroes the other lines without one.
        if (line->iD == 3 || line->iD == 4)
            reportReset();
        line->auftragInSekunden = 0;
        break;
    case Controls::ResetIRPreHeatingGB:
    case Controls::ResetIRFinalHeatingGB: {
        const int position = controls == Controls::ResetIRPreHeatingGB ? IRPreHeating : IRFinalHeating;
        // The heating reset passes over the other lines too and finds its own by the caption,
        // which was set from m_designatorList above, so both texts are in the same language.
        // Unlike ResetAll it clears the total as well as the job amount; lines that do not match
        // keep both.
        if (line->bezeichnung == m_designatorList.value(position)) {
            reportReset();
            line->auftragInSekunden = 0;
            line->gesamtInSekunden = 0;
        }
        break;
    }
    default:
        if (!lubrication) {
            if (cmd == Add)
                line->auftragInSekunden += value;
            else if (cmd == Set)
                line->auftragInSekunden = value;
        }
        break;
    }
    if (show) {
        line->anzeigeGesamt = FormatBetriebsstunden(line->gesamtInSekunden, unit);
        if (!lubrication)
            line->anzeigeAuftrag = FormatBetriebsstunden(line->auftragInSekunden, unit);
        line->unit = GetUnit(unit);
    } else {
        line->anzeigeGesamt.clear();
        line->anzeigeAuftrag.clear();
        line->unit.clear();
    }
    return line;
}

void CProtocolScreen::AddBetriebsStundenLog(bool readPlc)
{
    // A protocol that is empty or could not be read gets another chance before the booking,
    // because addOperatingHours() refuses a protocol without its full set of lines.
    if (m_pProtokollUser && (m_pProtokollUser->isEmpty() || m_pProtokollUser->readFailed()))
        m_pProtokollUser->Read();
    if (m_pProtokollGesamt && m_pProtokollGesamt != m_pProtokollUser && m_pProtokollGesamt->readFailed())
        m_pProtokollGesamt->Read();
    BetriebsstundenLine &reader = m_home.operatingHoursReader();
    if (readPlc)
        reader.ReadBlockPLC_Data();
    // A copy: the bookkeeping must not see the block change under it.
    const QVector<quint64> block = BetriebsstundenLine::ardwData_BS;
    bool cleared = false;
    if (m_pProtokollUser && m_pProtokollUser == m_pProtokollGesamt) {
        // A user named like the total protocol: one object, booked once.
        qCWarning(lcScreens) << "The logged-on user" << GetActiveUser()
                             << "names the total protocol; the block is booked to the total protocol only";
    } else {
        cleared = addOperatingHours(GetActiveUser(), m_pProtokollUser, Controls::UpdateData, block, false);
    }
    // The call stands to the left of ||, since a successful user booking would otherwise
    // short-circuit it and the total protocol would miss the block.
    cleared = addOperatingHours(Names::totalUser(), m_pProtokollGesamt, Controls::UpdateData, block, false) || cleared;
    // One successful booking is enough to mark the block as used; booked again, it would count
    // twice in the protocol that already has it.
    if (cleared)
        reader.markBlockConsumed();
}

// Loads a user's protocol into the member passed by reference, which is one of the total, user and
// selected pointers, and creates the file if it does not exist. m_protocolFiles is keyed by path,
// so two members that name the same user share one object and see the same amounts.
void CProtocolScreen::readProtocol(QString user, BetriebsstundenFile *&file, bool editView)
{
    if (user.isEmpty()) {
        qCWarning(lcScreens) << "No user to read a protocol from.";
        return;
    }
    const QString path = GetUserFilePath(user);
    try {
        if (file) {
            // The rows are retired before Read() can touch their lines. The old object stays in
            // m_protocolFiles until the end of the method, so reading the same path finds it
            // again.
            ClearProgramList(file->ListBS());
            file = nullptr;
        }
        if (path.isEmpty()) {
            releaseUnreferencedProtocols();
            return;
        }
        if (!QFileInfo::exists(path)) {
            qCInfo(lcScreens) << "Creating new protocol file at:" << path;
            CreateNewProtocol(path);
        }
        BetriebsstundenFile *protocol = m_protocolFiles.value(path);
        if (!protocol) {
            protocol = new BetriebsstundenFile;
            protocol->set(path);
            m_protocolFiles.insert(path, protocol);
        }
        protocol->Read();
        // An unreadable protocol stays unread: no lines of zeros, no rewrite.
        if (protocol->readFailed())
            HMI::showFileError(QCoreApplication::translate("CBackend", "Zugriff auf die Datei <%1> fehlgeschlagen")
                                   .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1))
                               + QStringLiteral(". ") + Common::LineFile::statusText(protocol->readStatus()));
        // Fills a short protocol up to its full length. With 26 of 28 lines the first line is
        // appended at i = 27 and the second at i = 28, so each new iD is one above its position; a
        // complete protocol gets none.
        for (int i = 0; i <= Config::Constants::ciLaengeProtokollListView && !protocol->readFailed(); ++i) {
            if (protocol->ListBS().size() < i) {
                auto *line = new BetriebsstundenLine;
                line->iD = static_cast<quint16>(i);
                protocol->appendLine(line);
            }
        }
        file = protocol;
        // The edit view goes to the table in any case. A user's own protocol fills it only outside
        // the edit mode, and the total protocol is loaded without being shown.
        if (editView) {
            ShowInListView(file->ListBS());
            m_controlData.insert(QStringLiteral("m_lblUser.Text"), QStringLiteral("!!! M O D E !!!"));
            m_controlData.insert(QStringLiteral("m_lblUserDetail.Text"), QStringLiteral("!!! E D I T !!!"));
        } else if (user != Names::totalUser()) {
            if (!m_bEditMode)
                ShowInListView(file->ListBS());
            m_controlData.insert(QStringLiteral("m_lblUser.Text"), GetActiveUser());
            m_controlData.insert(QStringLiteral("m_lblUserDetail.Text"), GetActiveUserDetail());
        }
    } catch (const std::exception &e) {
        showAccessError(path, QString::fromLocal8Bit(e.what()));
    }
    // Runs after an exception too, since the member has changed by then and its former protocol
    // may no longer be in use.
    releaseUnreferencedProtocols();
}

void CProtocolScreen::releaseUnreferencedProtocols()
{
    // erase() returns the next position, so the iterator is advanced by hand only for a kept
    // protocol. A protocol shared by two members stays until neither points to it.
    for (auto it = m_protocolFiles.begin(); it != m_protocolFiles.end();) {
        BetriebsstundenFile *protocol = it.value();
        if (protocol == m_pProtokollGesamt || protocol == m_pProtokollUser || protocol == m_pProtokollSelected) {
            ++it;
            continue;
        }
        it = m_protocolFiles.erase(it);
        delete protocol;
    }
}

// ---- The page ----

namespace {

const QString kRenterGroup = QStringLiteral("Renter");
// Operator levels (the user management's): a renter, a technician.
constexpr int kRenterLevel = 100;
constexpr int kTechnicianLevel = 400;

// View-mode colours.
QString userLabelGrey()
{
    return QColor(220, 220, 220).name();
}
QString oddRowYellow()
{
    return QColor(255, 255, 192).name();
}
QString statusGrey()
{
    return QColor(64, 64, 64).name();
}

QString backendText(const char *source)
{
    return QCoreApplication::translate("CBackend", source);
}

} // namespace

QString CProtocolScreen::selectedUser() const
{
    // The selection lives in m_controlData, apart from m_listedUsers, so the two can differ;
    // callers check the name with isListedUser() before they act on it.
    return m_controlData.value(QStringLiteral("m_cbUser.SelectedText")).toString();
}

bool CProtocolScreen::isListedUser(const QString &name) const
{
    return !name.isEmpty() && m_listedUsers.contains(name);
}

bool CProtocolScreen::editingUserLoggedOn()
{
    return GetActiveUser() != Names::noUser() && HMI::VWVariables::__getCURRENT_USER_GROUPNAME() != kRenterGroup;
}

void CProtocolScreen::refuse(const char *handler, const QString &needs)
{
    const QString text =
        QStringLiteral("CProtocolScreen::%1 refused: needs %2 (user: %3, group: %4, level: %5, edit mode: %6)")
            .arg(QLatin1String(handler), needs, GetActiveUser(), HMI::VWVariables::__getCURRENT_USER_GROUPNAME())
            .arg(m_session.currentUserGroupLevel())
            .arg(m_bEditMode ? QStringLiteral("on") : QStringLiteral("off"));
    qCWarning(lcScreens).noquote() << text;
    HMI::CExceptionLog::writeMemory(text);
}

void CProtocolScreen::setStatus(const QString &text, const QString &back, const QString &fore)
{
    m_controlData.insert(QStringLiteral("lbStatus.Text"), text);
    m_controlData.insert(QStringLiteral("lbStatus.BackColor"), back);
    m_controlData.insert(QStringLiteral("lbStatus.ForeColor"), fore);
}

QString CProtocolScreen::activeStatusText() const
{
    return backendText(QT_TRANSLATE_NOOP("CBackend", "ProtokollAktiv"));
}

void CProtocolScreen::SoftKeysEnDisable()
{
    // keys[i] belongs to SoftKey i + 1. With nobody logged on only key 2 is enabled, for the group
    // "Renter" keys 1 and 2, for other users keys 1 to 3, and in their edit mode keys 3 to 5. The
    // handlers of keys 1, 3, 4 and 5 test the conditions again, so these flags just steer the
    // page.
    bool keys[5] = {false, true, false, false, false};
    if (GetActiveUser() != Names::noUser()) {
        if (HMI::VWVariables::__getCURRENT_USER_GROUPNAME() == kRenterGroup) {
            keys[0] = true;
        } else if (!m_bEditMode) {
            keys[0] = true;
            keys[2] = true;
        } else {
            keys[1] = false;
            keys[2] = true;
            keys[3] = true;
            keys[4] = true;
        }
    }
    for (int i = 0; i < 5; ++i)
        m_controlData.insert(QStringLiteral("SoftKey%1.Enabled").arg(i + 1), keys[i]);
}

void CProtocolScreen::leaveEditMode()
{
    // The flag goes first, because readProtocol() shows the user's protocol only with the edit
    // mode off. Reading it again brings the table back from the edited protocol to the user's own.
    m_bEditMode = false;
    m_controlData.insert(QStringLiteral("m_cbUser.Visible"), false);
    m_controlData.insert(QStringLiteral("m_labelEditUser.Visible"), false);
    m_controlData.insert(QStringLiteral("m_lblUser.BackColor"), userLabelGrey());
    m_controlData.insert(QStringLiteral("m_lblUserDetail.BackColor"), userLabelGrey());
    m_controlData.insert(QStringLiteral("m_listViewProtocol.BackColorItemEven"), QStringLiteral("azure"));
    m_controlData.insert(QStringLiteral("m_listViewProtocol.BackColorItemOdd"), oddRowYellow());
    readProtocol(Names::totalUser(), m_pProtokollGesamt, false);
    readProtocol(GetActiveUser(), m_pProtokollUser, false);
}

void CProtocolScreen::onVisibleChanged(bool visible)
{
    if (visible) {
        SoftKeysEnDisable();
        m_strStatusText = activeStatusText();
        setStatus(m_strStatusText, statusGrey());
        return;
    }
    // Hiding the page ends the edit mode, so it does not open in it the next time. The five keys
    // are enabled here; SoftKeysEnDisable() sets them by user when the page is shown again.
    leaveEditMode();
    m_strStatusText = activeStatusText();
    setStatus(m_strStatusText, statusGrey());
    for (int i = 1; i <= 5; ++i)
        m_controlData.insert(QStringLiteral("SoftKey%1.Enabled").arg(i), true);
}

void CProtocolScreen::m_cbUser_SelectedIndexChanged()
{
    const QString name = selectedUser();
    if (name.isEmpty())
        return;
    // Without this test readProtocol() would create a protocol file for a name that has none.
    if (!isListedUser(name)) {
        qCDebug(lcScreens) << "CProtocolScreen::m_cbUser_SelectedIndexChanged: not a listed protocol:" << name;
        return;
    }
    readProtocol(name, m_pProtokollSelected, true);
}

void CProtocolScreen::softKey1OnClick()
{
    if (GetActiveUser() == Names::noUser()) {
        refuse("softKey1OnClick", QStringLiteral("a logged-on user"));
        return;
    }
    if (m_bEditMode && HMI::VWVariables::__getCURRENT_USER_GROUPNAME() != kRenterGroup) {
        refuse("softKey1OnClick", QStringLiteral("the edit mode off or the group \"Renter\""));
        return;
    }
    SaveToUSB();
}

void CProtocolScreen::softKey3OnClick()
{
    if (!m_bEditMode) {
        if (GetActiveUser() == Names::noUser()) {
            refuse("softKey3OnClick", QStringLiteral("a logged-on user"));
            return;
        }
        if (HMI::VWVariables::__getCURRENT_USER_GROUPNAME() == kRenterGroup) {
            refuse("softKey3OnClick", QStringLiteral("a group other than \"Renter\""));
            return;
        }
        // The empty name preselects the active user.
        RefreshUserList(QString());
        m_bEditMode = true;
        m_controlData.insert(QStringLiteral("m_cbUser.Visible"), true);
        m_controlData.insert(QStringLiteral("m_labelEditUser.Visible"), true);
        for (const char *key : {"m_lblUser.BackColor", "m_lblUserDetail.BackColor",
                                "m_listViewProtocol.BackColorItemEven", "m_listViewProtocol.BackColorItemOdd"})
            m_controlData.insert(QLatin1String(key), QStringLiteral("orange"));
        m_strStatusText = backendText(QT_TRANSLATE_NOOP("CBackend", "ProtokollBearbeiten"));
        setStatus(m_strStatusText, QStringLiteral("orange"));
        SoftKeysEnDisable();
        return;
    }
    // Leaving asks for no rights, so the edit mode can still be ended after the user has logged
    // off.
    leaveEditMode();
    m_strStatusText = activeStatusText();
    setStatus(m_strStatusText, statusGrey());
    SoftKeysEnDisable();
}

bool CProtocolScreen::editKeyAllowed(const char *handler)
{
    // The mode alone does not settle it: the logged-on user can change while the edit mode stays
    // on, since m_sisUserChange_Change() does not end it.
    if (!m_bEditMode) {
        refuse(handler, QStringLiteral("the edit mode"));
        return false;
    }
    if (!editingUserLoggedOn()) {
        refuse(handler, QStringLiteral("a logged-on user of a group other than \"Renter\""));
        return false;
    }
    return true;
}

void CProtocolScreen::softKey4OnClick()
{
    if (!editKeyAllowed("softKey4OnClick"))
        return;
    AuftragLoeschen(Controls::ResetAll);
}

void CProtocolScreen::softKey5OnClick()
{
    if (!editKeyAllowed("softKey5OnClick"))
        return;
    BenutzerLoeschen();
}

void CProtocolScreen::m_sisUserChange_Change()
{
    // The hours up to the change still belong to the previous user.
    AddBetriebsStundenLog(true);
    strCurrentUser = GetActiveUser();
    // Only now may m_pProtokollUser move on. The booking above goes to the protocol this pointer
    // refers to, so the reverse order would credit the previous user's hours to the new one.
    readProtocol(strCurrentUser, m_pProtokollUser, false);
}

void CProtocolScreen::checkCurrentIndex(int entryIndex)
{
    const QString debugText = QStringLiteral("void CProtocolScreen::checkCurrentIndex(int)")
        + QStringLiteral(" with entry Index = ") + QString::number(entryIndex);
    qCDebug(lcScreens).noquote() << debugText + QStringLiteral(" called");
    // An index outside the list leaves ResetEntryVisible as it was.
    if (entryIndex < 0 || entryIndex >= m_listViewProtocolData.size())
        return;
    auto *row = m_listViewProtocolData.rowAt<CProtocolData>(entryIndex);
    BetriebsstundenLine *line = row ? row->betriebStundenLine() : nullptr;
    if (!line)
        return;
    bool visible = false;
    // Only the two heating rows can be reset singly, and only from level 400 up. A row is
    // recognised by its caption, so its text and m_designatorList must be in the same language.
    if (line->bezeichnung == m_designatorList.value(IRPreHeating)
        || line->bezeichnung == m_designatorList.value(IRFinalHeating))
        visible = m_session.currentUserGroupLevel() >= kTechnicianLevel;
    m_controlData.insert(QStringLiteral("ResetEntryVisible"), visible);
    qCDebug(lcScreens).noquote() << debugText + QStringLiteral(" completed");
}

// ---- The commands ----

void CProtocolScreen::AuftragLoeschen(Controls controls)
{
    const QString selected = selectedUser();
    bool ok = false;
    if (!selected.isEmpty()) {
        if (!isListedUser(selected)) {
            qCWarning(lcScreens) << "Job reset refused: not a listed protocol:" << selected;
        } else {
            // The PLC's pending block first, whichever protocol is reset: the reset
            // clears the PLC's counters, and the block belongs to the logged-on user's
            // protocol and the total one.
            AddBetriebsStundenLog(true);
            // The active user's protocol has just been booked through m_pProtokollUser. Reading it
            // by the same path gives m_pProtokollSelected the same object with the block in it.
            // For another user the protocol loaded by m_cbUser_SelectedIndexChanged() is used; if
            // there is none, addOperatingHours() refuses the null pointer.
            if (selected == GetActiveUser())
                readProtocol(selected, m_pProtokollSelected, true);
            // A reset adds nothing: the last block is already in the protocols.
            if (selected != Names::totalUser())
                ok = addOperatingHours(selected, m_pProtokollSelected, controls, m_zeroBlock, true);
            else
                ok = addOperatingHours(Names::totalUser(), m_pProtokollGesamt, controls, m_zeroBlock, true);
        }
    }
    // ok is also false for an empty or unlisted selection, so these end in the same red status as
    // a failed write.
    if (ok) {
        m_strStatusText = backendText(QT_TRANSLATE_NOOP("CBackend", "AuftragGeloescht: User: %1")).arg(selected);
        setStatus(m_strStatusText, QStringLiteral("green"));
    } else {
        m_strStatusText = backendText(QT_TRANSLATE_NOOP("CBackend", "Error while deleting task")) + QStringLiteral("! ")
            + backendText(QT_TRANSLATE_NOOP("CBackend", "User")) + QStringLiteral(": ") + selected;
        setStatus(m_strStatusText, QStringLiteral("red"));
    }
    HMI::CLogMessage::LogBS_Protokoll(m_strStatusText);
    RefreshUserList(selected);
}

void CProtocolScreen::resetEntryClicked(int entryIndex)
{
    const QString debugText = QStringLiteral("void CProtocolScreen::resetEntryClicked(int)")
        + QStringLiteral(" with entry Index = ") + QString::number(entryIndex);
    qCDebug(lcScreens).noquote() << debugText + QStringLiteral(" called");
    const int level = m_session.currentUserGroupLevel();
    // The level is tested here as well, because ResetEntryVisible only tells the page what to
    // show.
    if (level < kTechnicianLevel) {
        refuse("resetEntryClicked", QStringLiteral("the user level 400 (Technician)"));
        return;
    }
    if (entryIndex < 0 || entryIndex >= m_listViewProtocolData.size())
        return;
    auto *row = m_listViewProtocolData.rowAt<CProtocolData>(entryIndex);
    BetriebsstundenLine *line = row ? row->betriebStundenLine() : nullptr;
    if (!line)
        return;
    // A copy of the text, because the reset rebuilds the rows and may read the protocol again;
    // line must not be used after it.
    const QString designator = line->bezeichnung;
    if (designator == m_designatorList.value(IRPreHeating))
        AuftragLoeschen(Controls::ResetIRPreHeatingGB);
    else if (designator == m_designatorList.value(IRFinalHeating))
        AuftragLoeschen(Controls::ResetIRFinalHeatingGB);
    qCDebug(lcScreens).noquote() << debugText + QStringLiteral(" completed");
}

void CProtocolScreen::BenutzerLoeschen()
{
    const QString selected = selectedUser();
    if (selected.isEmpty())
        return;
    if (!isListedUser(selected)) {
        qCDebug(lcScreens) << "CProtocolScreen::BenutzerLoeschen: not a listed protocol:" << selected;
        return;
    }
    try {
        // Connected for this question only; onAskAllDialogAccepted() disconnects again, so that a
        // later closing of the dialog does not delete a protocol. Nothing is deleted here, since
        // the answer arrives with the closed signal.
        connect(&m_home.askAllDialog(), &CAskAllDialog::closed, this, &CProtocolScreen::onAskAllDialogAccepted,
                Qt::AutoConnection);
        m_window.showAskAllQuestion(backendText(QT_TRANSLATE_NOOP("CBackend", "AskProtokollLoeschenKurz")),
                                    backendText(QT_TRANSLATE_NOOP("CBackend", "AskProtokollLoeschen")), selected);
    } catch (const std::exception &e) {
        m_window.showErrorMessage(backendText(QT_TRANSLATE_NOOP("CBackend", "Betriebsstunden löschen => nicht möglich"))
                                  + QString::fromLocal8Bit(e.what()));
    }
}

void CProtocolScreen::onAskAllDialogAccepted(QDialog::DialogCode closeCode)
{
    // Each question is answered once, however often it was asked.
    disconnect(&m_home.askAllDialog(), &CAskAllDialog::closed, this, &CProtocolScreen::onAskAllDialogAccepted);
    if (closeCode == QDialog::Rejected)
        return;

    // The selection is read and tested again, since it may have changed while the question was
    // open.
    const QString selected = selectedUser();
    if (!isListedUser(selected)) {
        qCDebug(lcScreens) << "CProtocolScreen::onAskAllDialogAccepted: not a listed protocol:" << selected;
        return;
    }
    // The PLC's pending block is booked before the deletion clears its counters.
    AddBetriebsStundenLog(true);
    if (selected == GetActiveUser())
        readProtocol(selected, m_pProtokollSelected, true);
    const QString path = GetUserFilePath(selected);
    // The total protocol must not be deleted. Comparing the paths catches it by the file that the
    // selected name leads to.
    if (path == GetGesamtFilePath()) {
        m_window.showErrorMessage(backendText(QT_TRANSLATE_NOOP("CBackend", "BefehlNichtErlaubt")));
        return;
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;

    QString message = backendText(QT_TRANSLATE_NOOP("CBackend", "BenutzerProtokollGeloescht")) + QStringLiteral(":")
        + QCoreApplication::translate("CProtocolScreen", "User") + QStringLiteral(":") + selected;
    HMI::CLogMessage::LogBS_Protokoll(message);

    // The content stays in the operating-hours log.
    if (m_pProtokollSelected) {
        try {
            for (BetriebsstundenLine *line : m_pProtokollSelected->ListBS()) {
                if (!line)
                    continue;
                m_strStatusText = QStringLiteral("Daten: %1").arg(line->ToString());
                HMI::CLogMessage::LogBS_Protokoll(m_strStatusText);
            }
        } catch (const std::exception &e) {
            m_window.showErrorMessage(backendText(QT_TRANSLATE_NOOP("CBackend", "Log Betriebsstunden-file failed"))
                                      + QStringLiteral("! ") + QString::fromLocal8Bit(e.what()));
        }
    }

    QFile file(path);
    if (!file.remove()) {
        // The protocol is still there: no fresh one, no success reported.
        showAccessError(path, file.errorString());
        return;
    }
    // The file is gone, so readProtocol() creates a new one. Booking the zero block then gives its
    // lines their captions and formatted values, writes and shows them. If the user is the active
    // one, m_pProtokollUser refers to the same object and goes on with the new protocol.
    readProtocol(selected, m_pProtokollSelected, true);
    addOperatingHours(selected, m_pProtokollSelected, Controls::ResetAll, m_zeroBlock, true);
    setStatus(message, QStringLiteral("green"));
    RefreshUserList(selected);
}

void CProtocolScreen::SaveToUSB()
{
    // The copy is taken from the files, so pending amounts have to be written to them first.
    AddBetriebsStundenLog(true);
    m_controlData.insert(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));

    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    const ExternalStorage::usbStorageDevice device = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    const QString noDevice = backendText(QT_TRANSLATE_NOOP("CBackend", "ErrorNoRemoveableDevice"));
    if (device.isEmpty()) {
        m_strStatusText = noDevice;
        m_controlData.insert(QStringLiteral("lbStatus.Text"), m_strStatusText);
        m_controlData.insert(QStringLiteral("lbStatus.BackColor"), QStringLiteral("red"));
        return;
    }
    if (!usb.mount(device)) {
        m_strStatusText = noDevice;
        m_controlData.insert(QStringLiteral("lbStatus.Text"), m_strStatusText);
        m_controlData.insert(QStringLiteral("lbStatus.BackColor"), QStringLiteral("red"));
        m_window.showErrorMessage(m_strStatusText);
        return;
    }

    // The folder the protocols are written to.
    const QString source = Config::Constants::strTESTLAUF_DIR;
    QString target = device.getMountPath();
    // The paths below are joined without a separator, so the target needs the slash. The source
    // has to end with one as well, as GetUserFilePath() also assumes.
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');

    bool ok = true;
    QStringList names;
    // At the renter level only the user's own protocol is copied, and only if it is a regular
    // file; other levels get the files that match the protocol name pattern. Links are left out in
    // both branches.
    if (m_session.currentUserGroupLevel() == kRenterLevel) {
        const QString path = GetUserFilePath(GetActiveUser());
        if (path.isEmpty())
            ok = false; // a name that cannot be a file name has no protocol to copy
        else if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
            names << QFileInfo(path).fileName();
    } else {
        names = QDir(source).entryList({Names::filePrefix() + QStringLiteral("*") + Names::fileSuffix()},
                                       QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    }
    // A failed copy does not stop the others; ok just remembers that there was one.
    for (const QString &name : names) {
        // An existing file on the stick is kept and counts as a failed copy.
        if (!QFile::copy(source + name, target + name)) {
            qCWarning(lcScreens) << "Couldn't copy the protocol" << name << "to" << target;
            ok = false;
        }
    }
    m_strStatusText = (ok ? QStringLiteral("Copy Files To: %1 ... OK") : QStringLiteral("Copy Files To: %1 ... NOT OK"))
                          .arg(device.getLabel());
    m_controlData.insert(QStringLiteral("lbStatus.Text"), m_strStatusText);
    m_controlData.insert(QStringLiteral("lbStatus.BackColor"), ok ? QStringLiteral("green") : QStringLiteral("red"));
    // No return lies between the successful mount and this line, so the stick is also unmounted
    // after a failed copy.
    usb.unmountUSB(device);
}
