#pragma once

#include "hmi/users/bluetoothoptionsscreen.h"
#include "hmi/users/fileopen.h"
#include "hmi/users/helpviewer.h"
#include "hmi/users/opendirectoryscreen.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

class CUserManagement;

// The password requirements page: which machine functions need a log-on and which
// permissions are withdrawn (bits of the customer option word "User.OptionIntern",
// stored as the machine parameter at module 1, position 45), and the start of the
// PLC's simulation.
class CMultiUserPermissions : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMultiUserPermissions)
public:
    CMultiUserPermissions(QObject *parent = nullptr);
    ~CMultiUserPermissions() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // The source of the operator level that guards the simulation box.
    void setUserManagement(CUserManagement *userManagement) { m_userManagement = userManagement; }
    // Makes the status line's text again in the installed language (called on every
    // change of translators).
    void retranslate();

    Q_INVOKABLE void m_cbProtokollPasswortErforderlich_Click(bool bCheckedState);
    Q_INVOKABLE void maintainenceCheckboxoptionChanged(bool bCheckedState);
    Q_INVOKABLE void m_cbProgrammePW_Erforderlich_Click(bool bCheckedState);
    Q_INVOKABLE void saveProgrammeCheckBoxChanged(bool bCheckedState);
    Q_INVOKABLE void m_cbStartsimulation_Click(bool bCheckedState);
    // Save: stores the whole word and reports on the status label.
    Q_INVOKABLE void softKey1OnClick();

private:
    void setOptionBit(quint32 mask, bool on);
    // Writes the word into the parameter file of module 1; false when not written.
    bool storeOptionWord();
    void showStatus(bool stored);

    QQmlPropertyMap m_controlPropertyMap;
    CUserManagement *m_userManagement = nullptr;
    // The source text of the status line: its first text until a save reports.
    const char *m_statusSource = nullptr;
};
