#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
class IHomeServices;
class ISession;
} // namespace HMI

namespace BetriebhUtil {
class BetriebsstundenFile;
class BetriebsstundenLine;
} // namespace BetriebhUtil

// The operating-hours protocol page and the bookkeeping of the protocols: every block
// of amounts the PLC counted is added to the logged-on user's protocol and to the
// total protocol, both files are rewritten, and the PLC is asked to clear its
// counters.
//
// Each protocol file is held by one object, kept in a registry by path; the total,
// the user's and the selected protocol are references into it, so what one of them
// writes or re-reads every other sees. Rows of the table only point to lines and never
// delete them.
class CProtocolScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CProtocolScreen)
public:
    // Line positions of a protocol.
    enum BetriebsstundenIndex {
        Hauptschalter = 0,
        Chainfeeder,
        WorkPieceCounter,
        Kantenlaenge,
        Trennmittel,
        Antistatik,
        Reinigungsmittel,
        Gleitmittel,
        Zentralschmierung_Anzahl,
        Zentralschmierung_Zeit,
        Kappen,
        Eckenrunden,
        Leimheizung_EIN,
        VS_Heizung_EIN,
        Intern,
        Leimwalze_EIN,
        Werkstueckerkennung,
        SensorKantenerkennung,
        Tavrin_Lufterhitzer,
        Tavrin_Arbeitsstellung,
        GlueBox_Klebestreifenlaenge_Gesamt,
        GlueBox_Klebestreifenlaenge_AufWerstueck,
        KantenlaengeMitUeberstand,
        VoltageMonitoring_Alarm,
        VoltageMonitoring_OverVoltage,
        VoltageMonitoring_UnderVoltage,
        IRPreHeating,
        IRFinalHeating
    };
    Q_ENUM(BetriebsstundenIndex)

    // How a value is counted and shown.
    enum Unit { Count = 0, Time = 1, Length = 2 };

    enum class Controls { UpdateData = 0, ResetAll = 1, ResetIRPreHeatingGB = 2, ResetIRFinalHeatingGB = 3 };
    Q_ENUM(Controls)

    enum CmdLog { Add = 0, Set = 1 };

    CProtocolScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                    QObject *parent = nullptr);
    ~CProtocolScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlData; }

    void initialize();
    // Reads the PLC's block again and adds it to the protocols.
    Q_INVOKABLE void softKeyReloadOnClick();
    // Adds the last block (a fresh one when readPlc) to the user's and the total
    // protocol.
    void AddBetriebsStundenLog(bool readPlc);

    // The total protocol: one object for the whole run.
    BetriebhUtil::BetriebsstundenFile *getProtokoll_Gesamt() { return m_pProtokollGesamt; }

    // Designators, units and value texts.
    void initializeUnitList();
    void initializeDesignatorList();
    QString GetUnit(Unit unit);
    QString FormatBetriebsstunden(quint64 value, Unit unit);
    QString GetLengthUnitSwitchedValue(double metres);
    QStringList designatorList() const { return m_designatorList; }
    Unit unitOf(int position) const { return m_unitMap.value(static_cast<BetriebsstundenIndex>(position), Count); }

    // Protocol files.
    static QString GetGesamtFilePath();
    // Empty (refused, with a warning) when the user name cannot be part of a file name.
    static QString GetUserFilePath(const QString &user);
    static bool CreateNewProtocol(const QString &path);

    // Rows and the user list.
    Q_INVOKABLE QList<QObject *> getListViewProtocolData() { return m_listViewProtocolData.fetch(); }
    QString GetActiveUser();
    QString GetActiveUserDetail();
    bool RefreshUserList(QString user);
    void ShowInListView(QList<BetriebhUtil::BetriebsstundenLine *> lines);
    void ClearProgramList(QList<BetriebhUtil::BetriebsstundenLine *> keep);
    void updateBetriebsstunden(QList<BetriebhUtil::BetriebsstundenLine *> lines);
    void AddBetriebsstundenItem(BetriebhUtil::BetriebsstundenLine *line);

    // The page: soft keys, edit mode, visibility, choice of a user, user change and
    // row selection. Every handler checks the operator's rights itself as well; a
    // refused call changes nothing and leaves one warning in the trace.
    void SoftKeysEnDisable();
    Q_INVOKABLE void onVisibleChanged(bool visible);
    Q_INVOKABLE void m_cbUser_SelectedIndexChanged();
    // Copies the protocols onto the stick inserted last.
    Q_INVOKABLE void softKey1OnClick();
    // Enters or leaves the edit mode.
    Q_INVOKABLE void softKey3OnClick();
    // Clears the job values of the protocol chosen in the edit mode.
    Q_INVOKABLE void softKey4OnClick();
    // Deletes the protocol chosen in the edit mode, after a question.
    Q_INVOKABLE void softKey5OnClick();
    Q_INVOKABLE void m_sisUserChange_Change();
    Q_INVOKABLE void checkCurrentIndex(int entryIndex);
    bool editMode() const { return m_bEditMode; }

    // The commands on the protocols.
    void AuftragLoeschen(Controls controls);
    // Resets the infrared-heating line of the row (positions 26 and 27).
    Q_INVOKABLE void resetEntryClicked(int entryIndex);
    void BenutzerLoeschen();
    void SaveToUSB();

    // Bookkeeping.
    bool addOperatingHours(QString user, BetriebhUtil::BetriebsstundenFile *&file, Controls controls,
                           const QVector<quint64> &block, bool show);
    BetriebhUtil::BetriebsstundenLine *UpdateDatenUx(BetriebhUtil::BetriebsstundenLine *line, QString designator,
                                                     QString secondText, quint64 value, CmdLog cmd, Controls controls,
                                                     Unit unit, bool show);
    void readProtocol(QString user, BetriebhUtil::BetriebsstundenFile *&file, bool editView);

    static QString strCurrentUser;
    static QString strMessage;

signals:
    void refreshListView();
    void refreshFrontendUserList();

public slots:
    void Data_EventNewDataFromPLC(bool newData);

private slots:
    void onAskAllDialogAccepted(QDialog::DialogCode closeCode);

private:
    // The name chosen in the combo box ("m_cbUser.SelectedText").
    QString selectedUser() const;
    // Whether the name is one that the last RefreshUserList listed.
    bool isListedUser(const QString &name) const;
    // Someone is logged on, and the group is not "Renter".
    bool editingUserLoggedOn();
    // The rule of the edit-mode keys that change protocols: edit mode and a logged-on
    // user who is not a renter; refuses the handler's call otherwise.
    bool editKeyAllowed(const char *handler);
    // One warning in the trace naming the refused handler and what it needs.
    void refuse(const char *handler, const QString &needs);
    void setStatus(const QString &text, const QString &back, const QString &fore = QStringLiteral("white"));
    // The view-mode state of the page: edit mode off, grey and azure colours, both
    // protocols read again.
    void leaveEditMode();
    QString activeStatusText() const;
    QString translated(const char *source) const;
    void showAccessError(const QString &path, const QString &what);
    // Deletes the registry's objects that none of the three references holds.
    void releaseUnreferencedProtocols();
    void requestCommandBits(quint32 bits);
    // Unhooks the rows from their lines and retires them (later) or frees them now.
    void releaseRows(bool later);

    // References into m_protocolFiles; never owning.
    BetriebhUtil::BetriebsstundenFile *m_pProtokollGesamt = nullptr;
    BetriebhUtil::BetriebsstundenFile *m_pProtokollUser = nullptr;
    BetriebhUtil::BetriebsstundenFile *m_pProtokollSelected = nullptr;
    bool m_bEditMode = false;
    QString m_strStatusText;
    QStringList m_designatorList;
    QMap<BetriebsstundenIndex, Unit> m_unitMap;
    QVector<quint64> m_zeroBlock;
    QQmlPropertyMap m_controlData;
    // The rows the protocol table shows.
    Common::QmlRowList m_listViewProtocolData;
    // The names the last RefreshUserList offered in the combo box.
    QStringList m_listedUsers;
    // The protocol objects by path; owned.
    QMap<QString, BetriebhUtil::BetriebsstundenFile *> m_protocolFiles;
    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    HMI::ISession &m_session;
};
