#pragma once

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "hmi/programs/serviceparameterscreen.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
class IProgramServices;
class ISession;
} // namespace HMI

namespace HMI {

// One row of the program information tables: a label and its value text.
class CProgramInfoTableViewData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString bezeichnung1 READ bezeichnung1 WRITE setBezeichnung1 NOTIFY bezeichnung1Changed)
    Q_PROPERTY(QString bezeichnung2 READ bezeichnung2 WRITE setBezeichnung2 NOTIFY bezeichnung2Changed)
public:
    explicit CProgramInfoTableViewData(QObject *parent = nullptr);
    CProgramInfoTableViewData(const QString &label, const QString &value, QObject *parent = nullptr);

    QString bezeichnung1() const { return m_bezeichnung1; }
    QString bezeichnung2() const { return m_bezeichnung2; }
    // Store and signal only when the text differs.
    void setBezeichnung1(const QString &value);
    void setBezeichnung2(const QString &value);

signals:
    void bezeichnung1Changed();
    void bezeichnung2Changed();

private:
    QString m_bezeichnung1;
    QString m_bezeichnung2;
};

// The program information table: the settings of the current program in three
// tables of label/value rows (identity, station corrections, axis positions). The
// object owns the rows; they stay valid until the next setProgramInfoData().
class ProgramInfo : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ProgramInfo)
public:
    ProgramInfo(QObject *parent = nullptr);
    ~ProgramInfo() override;

    // Rebuilds the three tables from the current program, the machine options and
    // the grooving tool's parameters; three empty tables without a current program.
    Q_INVOKABLE void setProgramInfoData();
    Q_INVOKABLE QList<QObject *> getProgramInfoData1() const { return m_table1.fetch(); }
    Q_INVOKABLE QList<QObject *> getProgramInfoData2() const { return m_table2.fetch(); }
    Q_INVOKABLE QList<QObject *> getProgramInfoData3() const { return m_table3.fetch(); }

    // Appends a row to table 1, 2 or 3; any other table number adds nothing.
    void AddProgramInfoData(QString label, QString value, int table);

private:
    void clearTables();

    // The rows of the three tables.
    Common::QmlRowList m_table1;
    Common::QmlRowList m_table2;
    Common::QmlRowList m_table3;
};

} // namespace HMI

// The backend of the page that asks what to do with a changed program: overwrite it,
// save it as a new program or discard the changes. The home screen fills the control
// data and handles the answers, which arrive through direct signals; the dialog
// writes every key it owns before it emits. The station setup popup opens the same
// page for its glue programs.
class CAskSaveProgramScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CAskSaveProgramScreen)
public:
    CAskSaveProgramScreen(HMI::IMainWindow &window, HMI::IProgramServices &home, HMI::ISession &session,
                          QObject *parent = nullptr);
    ~CAskSaveProgramScreen() override;

    // The level an operator needs to save while the customer options lock programs
    // or protect their overwriting.
    static constexpr int kRequiredLevel = 200;

    // Does nothing; called by the constructor.
    void initialise();

    // The operator's choice: true overwrite, false save as new (or nothing).
    bool getOverWrite() const { return m_bOverWrite; }
    void setOverWrite(bool value) { m_bOverWrite = value; }

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    void setControlPropertyData(const QString &key, const QVariant &value);
    // Invalid for an unknown key.
    QVariant getControlPropertyData(const QString &key) const;

    // Shows or hides the save-as-new button.
    Q_INVOKABLE void enableNewOption(bool bEnable);
    Q_INVOKABLE void m_ibSaveAsNewProgram_Click();
    Q_INVOKABLE void m_ibOverwrite_Click();
    // Discards the program's changes.
    Q_INVOKABLE void m_ibReset_Click();
    // The close button: no answer.
    Q_INVOKABLE void m_ibExit_Click_1();
    // Remembers the designation shown when the page opens.
    Q_INVOKABLE void askSaveProgram_Load();
    // Enables the buttons by the customer options and "CURRENT_USER.LEVEL".
    Q_INVOKABLE void setAskSaveProgramScreenFrontendEnableStates();

signals:
    // Save: overwrite (getOverWrite() true) or as a new program (false).
    void dialogAccepted();
    // Discard the changes.
    void dialogRejected();
    // The page was closed without an answer.
    void dialogClosedWithoutAnswer();

private:
    // False, after opening the log-on page and writing the refusal to the trace,
    // while the logged-on operator is below the level the save needs.
    bool hasRequiredLevel(const char *function);

    QQmlPropertyMap m_controlPropertyMap;
    HMI::IMainWindow &m_window;
    HMI::IProgramServices &m_home;
    HMI::ISession &m_session;
    bool m_bOverWrite = false;
    QString m_strBezeichnungAtLoad;
};
