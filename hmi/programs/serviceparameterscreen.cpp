#include "serviceparameterscreen.h"

#include "cexceptionlog.h"
#include "chelper.h"
#include "clogmessage.h"
#include "cmessageboxdialog.h"
#include "constants.h"
#include "cusergrouplevel.h"
#include "genericparser.h"
#include "iscreenhost.h"
#include "machineparametercontroller.h"
#include "machineparameters.h"
#include "parameteraccess.h"
#include "vwvariables.h"

#include <QDebug>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>

#include <exception>
#include <memory>

namespace {

using V = HMI::VWVariables;

const QString kFileList = QStringLiteral("m_cbParamFile.List");
const QString kFileEnabled = QStringLiteral("m_cbParamFile.Enabled");
const QString kFileIndex = QStringLiteral("m_cbParamFile.SelectedIndex");
const QString kFileText = QStringLiteral("m_cbParamFile.SelectedText");
const QString kRowIndex = QStringLiteral("m_listMachineParams.SelectedIndex");
const QString kStatusVisible = QStringLiteral("m_listStatus.Visible");
const QString kSoftKey0 = QStringLiteral("SoftKey0.Enabled");
const QString kSoftKey1 = QStringLiteral("SoftKey1.Enabled");
const QString kValueEnabled = QStringLiteral("m_varinValue.Enabled");
const QString kNewValue = QStringLiteral("m_varinValue.newValue");
const QString kNewState = QStringLiteral("m_VarinState.newValue");

// The wait cursor while a file is listed or loaded (only with a GUI application).
class WaitCursor
{
public:
    WaitCursor()
        : m_active(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active;
};

QString padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width);
}

QString dash()
{
    return QStringLiteral("%1").arg(QStringLiteral("-"), 8);
}

} // namespace

// ---- rows -----------------------------------------------------------------------------

CMachineParamsListViewData::CMachineParamsListViewData(QObject *parent)
    : QObject(parent)
{
}

CMachineParamsListViewData::~CMachineParamsListViewData()
{
    delete m_param;
    m_param = nullptr;
}

void CMachineParamsListViewData::setParam(Parameters::MachineParam *param)
{
    if (param == m_param)
        return;
    delete m_param;
    m_param = param;
}

void CMachineParamsListViewData::setColID(int value)
{
    if (m_colID == value)
        return;
    m_colID = value;
    emit colIDChanged();
}

void CMachineParamsListViewData::setColFile(const QString &value)
{
    if (m_colFile == value)
        return;
    m_colFile = value;
    emit colFileChanged();
}

void CMachineParamsListViewData::setColValue(int value)
{
    if (m_colValue == value)
        return;
    m_colValue = value;
    emit colValueChanged();
}

void CMachineParamsListViewData::setColState(int value)
{
    if (m_colState == value)
        return;
    m_colState = value;
    emit colStateChanged();
}

void CMachineParamsListViewData::setColDescr(const QString &value)
{
    if (m_colDescr == value)
        return;
    m_colDescr = value;
    emit colDescrChanged();
}

CLogListViewStatusData::CLogListViewStatusData(QObject *parent)
    : QObject(parent)
{
}

void CLogListViewStatusData::setInfo(const QString &info)
{
    if (m_info == info)
        return;
    m_info = info;
    emit infoChanged();
}

ComboBoxItem::ComboBoxItem(const QString &fileName, const QString &displayName, QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_displayName(displayName)
{
}

// ---- the screen -----------------------------------------------------------------------

QString CServiceParameterScreen::m_strStatus;
QString CServiceParameterScreen::m_strLogMessage;
QString CServiceParameterScreen::m_dirname;
QStringList CServiceParameterScreen::m_changedParameter_ID_Old_New;

CServiceParameterScreen::CServiceParameterScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of service parameter screen constructor"));
    setCurrentDirectory(Config::Constants::strPARAM_CONFIG_DIR);
    SetLineEditingControlsEnabledState(false);
    m_controlPropertyMap.insert(kRowIndex, -1);
    m_controlPropertyMap.insert(kFileIndex, -1);
    m_controlPropertyMap.insert(kFileText, QString(""));
    m_controlPropertyMap.insert(kStatusVisible, false);
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    RefreshDirectory();
    resetChangedParameter();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of service parameter screen constructor"));
}

CServiceParameterScreen::~CServiceParameterScreen()
{
    qDeleteAll(m_fileItems);
    m_fileItems.clear();
    qDeleteAll(m_statusRows);
    m_statusRows.clear();
    qDeleteAll(m_parameterRows);
    m_parameterRows.clear();
}

void CServiceParameterScreen::setCurrentDirectory(QString dir)
{
    m_strCurrentDirectory = dir;
    m_controlPropertyMap.insert(QStringLiteral("m_labelParamDir.Text"), dir);
}

void CServiceParameterScreen::SetLineEditingControlsEnabledState(bool enabled)
{
    m_controlPropertyMap.insert(QStringLiteral("m_varinDescription.Enabled"), enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varinID.Enabled"), enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varinState.Enabled"), enabled);
    m_controlPropertyMap.insert(kValueEnabled, enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varoutFile.Enabled"), enabled);
}

CMachineParamsListViewData *CServiceParameterScreen::rowAt(int index) const
{
    return HMI::CHelper::SelectListViewItem(m_parameterRows.size(), index) ? m_parameterRows.at(index) : nullptr;
}

QList<QObject *> CServiceParameterScreen::getServiceParameterListViewData()
{
    QList<QObject *> rows;
    rows.reserve(m_parameterRows.size());
    for (CMachineParamsListViewData *row : qAsConst(m_parameterRows)) {
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        rows.append(row);
    }
    return rows;
}

QList<QObject *> CServiceParameterScreen::getServiceParameterLogStatusViewData()
{
    QList<QObject *> rows;
    rows.reserve(m_statusRows.size());
    for (CLogListViewStatusData *row : qAsConst(m_statusRows)) {
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        rows.append(row);
    }
    return rows;
}

void CServiceParameterScreen::createCompareParameterFile_Click()
{
}

void CServiceParameterScreen::m_iWerkeinstellungen_click()
{
}

void CServiceParameterScreen::softKey2OnClick()
{
}

void CServiceParameterScreen::softKey3OnClick()
{
}

void CServiceParameterScreen::softKey4OnClick()
{
}

// ---- files ------------------------------------------------------------------------------

bool CServiceParameterScreen::RefreshDirectory()
{
    const QStringList names =
        Parameters::MachineParameterParser::GetAllMachineParameterFilesInDirectory(m_strCurrentDirectory);
    if (names.isEmpty())
        return false;

    qDeleteAll(m_fileItems);
    m_fileItems.clear();
    QStringList displayNames;
    for (const QString &name : names) {
        const QString display = QFileInfo(name).completeBaseName();
        m_fileItems.append(new ComboBoxItem(name, display, this));
        displayNames.append(display);
    }
    m_controlPropertyMap.insert(kFileList, displayNames);
    m_controlPropertyMap.insert(kFileEnabled, true);
    m_controlPropertyMap.insert(kFileIndex, 0);
    m_controlPropertyMap.insert(kFileText, m_fileItems.first()->getFileName());
    return true;
}

void CServiceParameterScreen::m_cbParamFile_SelectedIndexChanged(int index)
{
    if (!validFileIndex(index))
        return;
    WaitCursor cursor;
    const QString fileName = m_fileItems.at(index)->getFileName();
    if (!fileName.isEmpty())
        RefreshFile(fileName);
}

bool CServiceParameterScreen::RefreshFile(QString fileName)
{
    clearMachineParamsData();
    const quint8 module = Parameters::MachineParameterFile::GetModuleFromFileName(fileName);
    QString note;
    std::unique_ptr<Parameters::MachineParameterFile> file;
    int taken = 0;
    try {
        file.reset(new Parameters::MachineParameterFile(Config::Constants::strPARAM_CONFIG_DIR + fileName));
        Parameters::MachineParameterParser::ReadAndMapParameterDescriptions(
            Parameters::MachineParamDescription::m_strCONFIG_PATH, {file.get()});
        const QString base = QFileInfo(file->getFilePath()).completeBaseName();
        const QList<Parameters::MachineParam *> records = file->getListParams();
        for (Parameters::MachineParam *record : records) {
            auto *row = new CMachineParamsListViewData(this);
            row->setColID(record->getId());
            row->setColFile(base);
            row->setColValue(record->getValue());
            row->setColState(record->getState());
            row->setColDescr(record->getDescription());
            record->setModul(module);
            row->setParam(record);
            ++taken;
            note = QStringLiteral("param.ID= %1 %2").arg(record->getId()).arg(record->getDescription());
            m_parameterRows.append(row);
        }
    } catch (const std::exception &e) {
        // The records no row took over die with the file object.
        if (file) {
            const QList<Parameters::MachineParam *> records = file->getListParams();
            for (int i = taken; i < records.size(); ++i)
                delete records.at(i);
        }
        if (m_host)
            m_host->showErrorMessage(fileName + QLatin1Char(' ') + note + QString::fromLocal8Bit(e.what()));
        return false;
    }
    // The records now belong to the rows; the file object does not delete them.
    file.reset();

    m_bChangesPending = false;
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    return true;
}

void CServiceParameterScreen::clearMachineParamsData()
{
    // The page's table may still hold the rows until it fetches the new list.
    for (CMachineParamsListViewData *row : qAsConst(m_parameterRows))
        row->deleteLater();
    m_parameterRows.clear();
}

void CServiceParameterScreen::m_ibReload_Click()
{
    {
        WaitCursor cursor;
        RefreshDirectory();
    }
    resetChangedParameter();
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    m_bChangesPending = false;
}

// ---- selection and edits ---------------------------------------------------------------

void CServiceParameterScreen::m_listMachineParams_SelectedIndexChanged(int index)
{
    CMachineParamsListViewData *row = rowAt(index);
    if (!row) {
        SetLineEditingControlsEnabledState(false);
        return;
    }
    SetLineEditingControlsEnabledState(true);
    m_bUpdatingFields = true;
    V::setParameter_ID(quint8(row->colID()));
    V::setParameter_State(quint8(row->colState()));
    V::setParameter_Value(row->colValue());
    V::setParameter_Description(row->colDescr());
    V::setParameter_File(row->colFile());
    m_bUpdatingFields = false;
}

void CServiceParameterScreen::m_varinID_Change(int newValue)
{
    if (m_bUpdatingFields)
        return;
    int index = newValue;
    if (!HMI::CHelper::SelectListViewItem(m_parameterRows.size(), V::getParameter_ID())) {
        if (m_parameterRows.isEmpty()) {
            index = -1;
            V::setParameter_ID(255);
        } else {
            index = 0;
            V::setParameter_ID(0);
        }
    }
    m_controlPropertyMap.insert(kRowIndex, index);
    m_listMachineParams_SelectedIndexChanged(index);
}

void CServiceParameterScreen::m_varinValue_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row)
        return;
    setChangedParameterList(ValueModified);
    const int value = V::getParameter_Value();
    row->setColValue(value);
    if (row->getParam())
        row->getParam()->setValue(value);
    m_controlPropertyMap.insert(kSoftKey1, true);
    m_bChangesPending = true;
    m_controlPropertyMap.insert(kStatusVisible, false);
    m_controlPropertyMap.insert(kSoftKey0, true);
}

void CServiceParameterScreen::m_varinState_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row)
        return;
    setChangedParameterList(StateModified);
    const quint8 state = V::getParameter_State();
    row->setColState(state);
    if (row->getParam())
        row->getParam()->setState(state);
    m_controlPropertyMap.insert(kSoftKey0, true);
    m_controlPropertyMap.insert(kSoftKey1, true);
    m_bChangesPending = true;
    m_controlPropertyMap.insert(kStatusVisible, false);
}

void CServiceParameterScreen::m_varinDescription_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row)
        return;
    const QString description = V::getParameter_Description();
    row->setColDescr(description);
    if (row->getParam())
        row->getParam()->setDescription(description);
}

void CServiceParameterScreen::m_varinState_Click()
{
    m_controlPropertyMap.insert(kStatusVisible, false);
}

// ---- recorded edits and the log -------------------------------------------------------

void CServiceParameterScreen::setChangedParameterList(const WhatHasBeenModified &what)
{
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    const int rowIndex = m_controlPropertyMap.value(kRowIndex).toInt();
    const int newValue = m_controlPropertyMap.value(kNewValue).toInt();
    const int newState = m_controlPropertyMap.value(kNewState).toInt();
    const CMachineParamsListViewData *row = rowAt(rowIndex);
    if (!row)
        return;

    QStringList edit;
    edit << QStringLiteral("\n\t\t\t") + padded(fileIndex, 3) << padded(rowIndex, 2);
    switch (what) {
    case ValueModified:
        edit << padded(row->colValue(), 8) << padded(newValue, 8) << dash() << dash();
        break;
    case StateModified:
        edit << dash() << dash() << padded(row->colState(), 8) << padded(newState, 8);
        break;
    default:
        return;
    }
    m_changedParameter_ID_Old_New.append(edit);
}

void CServiceParameterScreen::resetChangedParameter()
{
    m_changedParameter_ID_Old_New.clear();
}

bool CServiceParameterScreen::logChangedParameter(ChangedParameterState state)
{
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    const int rowIndex = m_controlPropertyMap.value(kRowIndex).toInt();
    // Without a chosen file item the line names the parameter folder alone.
    const QString filePath = Config::Constants::strPARAM_CONFIG_DIR +
                             (validFileIndex(fileIndex) ? m_fileItems.at(fileIndex)->getFileName() : QString());

    QString text;
    switch (state) {
    case Executed: {
        const CMachineParamsListViewData *row = rowAt(rowIndex);
        const Parameters::MachineParam *param = row ? row->getParam() : nullptr;
        text = QStringLiteral("ServiceParameter Execute: File= %1 ,ID= %2, Wert= %3 ")
                   .arg(m_controlPropertyMap.value(kFileText).toString())
                   .arg(param ? param->getId() : 0)
                   .arg(param ? param->getValue() : 0);
        break;
    }
    case Discarded:
        text = QStringLiteral("ServiceParameter changes discarded: File= %1").arg(filePath);
        break;
    case Saved: {
        const int currentSize = m_host ? m_host->homeScreenControlValue(QStringLiteral("byPLC1_Displaysize")).toInt() : 0;
        QList<Parameters::MachineParam *> records;
        for (CMachineParamsListViewData *row : qAsConst(m_parameterRows)) {
            Parameters::MachineParam *param = row->getParam();
            if (!param)
                continue;
            records.append(param);
            if (param->getModul() != Config::Constants::Par01 || param->getId() != Config::Constants::byPLC1_Displaysize ||
                param->getValue() == currentSize)
                continue;
            const bool applied = m_host && param->getValue() >= 0 && m_host->applyDisplaySize(unsigned(param->getValue()));
            if (!applied) {
                Parameters::ParameterAccess::Set(Config::Constants::Par01, Config::Constants::byPLC1_Displaysize,
                                                 currentSize);
                param->setValue(currentSize);
                qDebug().noquote() << QStringLiteral("ServiceParameterScreen :change display size failed: reset the value to ") +
                                          QString::number(currentSize);
            }
        }
        if (!Common::GenericParser<Parameters::MachineParam>::Write(filePath, records)) {
            // The edits stay recorded and pending; the PLC is not asked to re-read.
            if (m_host)
                m_host->showErrorMessage(QStringLiteral("Writing parameter file failed! ") + filePath);
            return false;
        }
        // The cache must not write its older copy of this module back later.
        if (validFileIndex(fileIndex))
            Parameters::ParameterAccess::ReLoad(
                Parameters::MachineParameterFile::GetModuleFromFileName(m_fileItems.at(fileIndex)->getFileName()));
        text = QStringLiteral("ServiceParameter Save: File= %1").arg(filePath);
        break;
    }
    default:
        text = QStringLiteral("ServiceParameter unknonwn State %1: File= %2").arg(int(state)).arg(filePath);
        break;
    }

    m_strLogMessage = text;
    HMI::CLogMessage::LogEichung(text);
    if (!m_changedParameter_ID_Old_New.isEmpty()) {
        QStringList entry{QStringLiteral("\tChanged Parameters:\n\t\t\tPar"), QStringLiteral("ID"),
                          QStringLiteral("OldValue"), QStringLiteral("NewValue"),
                          QStringLiteral("OldState"), QStringLiteral("NewState")};
        entry.append(m_changedParameter_ID_Old_New);
        HMI::CLogMessage::logChangedParameter(entry);
    }
    resetChangedParameter();
    return true;
}

// ---- save, execute, the save question -----------------------------------------------------

bool CServiceParameterScreen::userMayChangeParameters(const char *function)
{
    const int level = m_host ? m_host->currentUserGroupLevel() : 0;
    if (level >= CUserGroupLevel::Technician)
        return true;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("CServiceParameterScreen::%1 refused: needs the user level Technician (400), logged on: %2")
            .arg(QLatin1String(function))
            .arg(level));
    return false;
}

bool CServiceParameterScreen::save()
{
    if (!userMayChangeParameters("save"))
        return false;
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    if (!validFileIndex(fileIndex)) {
        if (m_host)
            m_host->showErrorMessage(QStringLiteral("Writing parameter file failed!") +
                                     QStringLiteral("Wrong index selectedIndex = %1 ; m_comboBoxData.count() = %2")
                                         .arg(fileIndex)
                                         .arg(m_fileItems.size()));
        return false;
    }
    try {
        if (!logChangedParameter(Saved))
            return false;
        m_controlPropertyMap.insert(kStatusVisible, false);
        // Read right before the write, so that a change of the PLC is overwritten
        // only within this short window.
        const quint32 command = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
            command | Config::Constants::uiMaskReInit_PLC_Vorwahl);
    } catch (const std::exception &e) {
        if (m_host)
            m_host->showErrorMessage(QStringLiteral("Writing parameter file failed! ") + QString::fromLocal8Bit(e.what()));
    }
    m_bChangesPending = false;
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    return true;
}

void CServiceParameterScreen::softKey0OnClick()
{
    save();
}

void CServiceParameterScreen::softKey1OnClick()
{
    if (!userMayChangeParameters("softKey1OnClick"))
        return;
    if (!m_controlPropertyMap.value(kValueEnabled).toBool()) {
        if (m_host)
            m_host->showErrorMessage(tr("Error: No ID Selected"));
        return;
    }
    try {
        CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
        if (row && row->getParam()) {
            Parameters::MachineParam *param = row->getParam();
            if (HMI_Controls::CMachineParameterController *controller =
                    m_host ? m_host->machineParameterController() : nullptr) {
                param->setModul(Parameters::MachineParameterFile::GetModuleFromFileName(
                    m_controlPropertyMap.value(kFileText).toString()));
                controller->executeParameter(param);
            }
            logChangedParameter(Executed);
        }
    } catch (const std::exception &e) {
        if (m_host)
            m_host->showErrorMessage(tr("Executing parameter failed!") + QString::fromLocal8Bit(e.what()));
    }
}

bool CServiceParameterScreen::warningSaveBevorCloseWindow()
{
    if (!m_bChangesPending)
        return false;
    // One connection however often the question is asked before its answer.
    if (HMI::CMessageBoxDialog *box = m_host ? m_host->messageBoxBackend() : nullptr)
        connect(box, &HMI::CMessageBoxDialog::dialogClosed, this, &CServiceParameterScreen::onAcceptedMessageDialog,
                Qt::UniqueConnection);
    HMI::CMessageBoxDialog::Show(tr("Do you want to save the changes?"), tr("AboutDlgHeader"), HMI::YesNo, false);
    return true;
}

void CServiceParameterScreen::disconnectAnswer()
{
    if (HMI::CMessageBoxDialog *box = m_host ? m_host->messageBoxBackend() : nullptr)
        disconnect(box, &HMI::CMessageBoxDialog::dialogClosed, this, &CServiceParameterScreen::onAcceptedMessageDialog);
}

void CServiceParameterScreen::onAcceptedMessageDialog(int answer)
{
    disconnectAnswer();
    bool showHome = m_bHomeScreenRequested;
    m_bHomeScreenRequested = false;

    if (answer == HMI::AnswerYes) {
        // A refused or failed save keeps the edits, and the page stays.
        if (!save())
            showHome = false;
    } else if (answer == HMI::AnswerNo) {
        const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
        if (validFileIndex(fileIndex))
            m_cbParamFile_SelectedIndexChanged(fileIndex);
        logChangedParameter(Discarded);
        emit dataChanged();
    } else {
        // The answer of another box that replaced the question: nothing is decided.
        showHome = false;
    }

    if (showHome && m_host)
        m_host->showHomeScreen();
}

void CServiceParameterScreen::setHomeScreenRequested(bool show)
{
    m_bHomeScreenRequested = show;
}
