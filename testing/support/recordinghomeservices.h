/*
 * Stands in for the home services when a single screen is tested. A test fills the public fields,
 * the screen then calls the interface, and the getters answer from those fields while the hooks
 * append a line to calls. Some setters also change a field that a getter reads back, so a screen
 * sees its own writes. The accessors that return references go through set(), which ends the run
 * when the field is still null, so those fields must be filled before the screen asks.
 */
#pragma once

#include "hmi/shell/base/ihomeservices.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>

// Home services for tests of single screens: the getters answer the objects the
// fields name, which a test sets before a screen asks for them (the test stops with
// the name of an unset one); the version table and the total protocol may stay null.
// The hooks are recorded in calls, each as its name followed by its value
// ("updateThicknessList: 1.5").
class RecordingHomeServices : public HMI::IHomeServices
{
public:
    // Entries stand in call order and are not cleared here, so a test that checks one step clears
    // the list itself or compares counts before and after.
    QStringList calls;

    bool homeScreen = false;
    bool initialized = false;
    // The pointers in this block are borrowed: nothing here deletes them, and the objects must
    // outlive the screen that uses them.
    ExternalStorage::usbManagement *usb = nullptr;
    HMI::CMessageBoxDialog *messageBox = nullptr;
    CAskAllDialog *askAll = nullptr;
    CL_Home::Util *util = nullptr;
    HMI_Controls::CMachineParameterController *parameterController = nullptr;
    VersionInfoModel *versions = nullptr;
    BetriebhUtil::BetriebsstundenLine *hoursReader = nullptr;
    BetriebhUtil::BetriebsstundenFile *totalHours = nullptr;
    MData::MultiData *multiData = nullptr;
    CSaveTestlaufScreen *saveTestlauf = nullptr;
    CAskSaveProgramScreen *saveScreen = nullptr;
    CServoMotorsScreen *servoMotors = nullptr;
    HMI::CSetupPopupScreen *popup = nullptr;
    QMap<QString, QVariant> controlData;
    int glueAggregat = 0;
    bool saveFlag = false;
    QStringList bluetoothAddresses;
    // Makes the connection of connectOperatingHoursNewData; none when unset.
    std::function<QMetaObject::Connection(QObject *, std::function<void(bool)>)> connectHours;

    // How often the hook of that name was called.
    int count(const QString &name) const
    {
        int n = 0;
        // The name must match whole or be followed by ": ", so a name that merely begins another
        // is not counted. "setAlarmHeaderVisible: true" counts for "setAlarmHeaderVisible" but not
        // for "setAlarmHeader".
        for (const QString &call : calls)
            n += call == name || call.startsWith(name + QLatin1String(": ")) ? 1 : 0;
        return n;
    }

    bool hasHomeScreen() override { return homeScreen; }
    bool homeScreenInitialized() override { return initialized; }
    ExternalStorage::usbManagement &usbManagement() override { return set(usb, "usb"); }
    HMI::CMessageBoxDialog &messageBoxBackend() override { return set(messageBox, "messageBox"); }
    CAskAllDialog &askAllDialog() override { return set(askAll, "askAll"); }
    CL_Home::Util &homeUtilObject() override { return set(util, "util"); }
    HMI_Controls::CMachineParameterController &machineParameterController() override
    {
        return set(parameterController, "parameterController");
    }
    // Returned without set(), so null reaches the caller as a valid answer.
    VersionInfoModel *versionInfoModel(bool) override { return versions; }
    BetriebhUtil::BetriebsstundenLine &operatingHoursReader() override { return set(hoursReader, "hoursReader"); }
    QMetaObject::Connection connectOperatingHoursNewData(QObject *context, std::function<void(bool)> handler) override
    {
        // Without a function the result is a default Connection, which tests as false, and the
        // handler is dropped without being called.
        return connectHours ? connectHours(context, std::move(handler)) : QMetaObject::Connection();
    }
    BetriebhUtil::BetriebsstundenFile *totalOperatingHoursProtocol() override { return totalHours; }
    MData::MultiData &multiDataBackend() override { return set(multiData, "multiData"); }
    CSaveTestlaufScreen &saveTestlaufScreen() override { return set(saveTestlauf, "saveTestlauf"); }
    CAskSaveProgramScreen &saveScreenBackend() override { return set(saveScreen, "saveScreen"); }
    CServoMotorsScreen &servoMotorsBackend() override { return set(servoMotors, "servoMotors"); }
    HMI::CSetupPopupScreen &setupPopup() override { return set(popup, "popup"); }
    // An unknown key gives an invalid QVariant.
    QVariant homeScreenControlValue(const QString &key) override { return controlData.value(key); }
    void setHomeScreenControlData(const QString &key, const QVariant &value) override
    {
        controlData.insert(key, value);
        // The key and value share one entry, such as "setHomeScreenControlData: speed = 5". The
        // stored variant keeps its type; only the record is text.
        record("setHomeScreenControlData", key + QLatin1String(" = ") + value.toString());
    }
    int activeGlueAggregat() override { return glueAggregat; }
    // Kept only in the field and not in calls, so a test reads saveFlag instead of using count().
    void setSetupSaveFlag(bool value) override { saveFlag = value; }
    // Really computed, so screens show plausible numbers: 100 gives 212.
    double convertCToF(double celsius) override { return celsius * 9 / 5 + 32; }

    void compareParameterFiles() override { record("compareParameterFiles"); }
    void setHomeScreenFrontendEnableStates() override { record("setHomeScreenFrontendEnableStates"); }
    void setAlarmHeaderVisible(bool visible) override { record("setAlarmHeaderVisible", visible ? "true" : "false"); }
    void setTavrinDueseMaxTemp(unsigned short value) override
    {
        record("setTavrinDueseMaxTemp", QString::number(value));
    }
    void ViewStandOdVS_Becken() override { record("ViewStandOdVS_Becken"); }
    void CheckColorSave() override { record("CheckColorSave"); }
    void setServiceDiagnoseInfo(const QString &text) override { record("setServiceDiagnoseInfo", text); }

    // The saved devices are kept as the home screen keeps them: the one saved last
    // first.
    QString bluetoothDeviceAddress(int index) override { return bluetoothAddresses.value(index); }
    void updateSavedBluetoothDevicesList(const QString &address) override
    {
        record("updateSavedBluetoothDevicesList", address);
        // Removing first keeps each address once: saving A, B and then A again leaves A, B. The
        // index passed to bluetoothDeviceAddress counts from the newest, and one out of range
        // gives an empty text.
        bluetoothAddresses.removeAll(address);
        bluetoothAddresses.prepend(address);
    }
    void clearSavedBluetoothDevicesList() override
    {
        record("clearSavedBluetoothDevicesList");
        bluetoothAddresses.clear();
    }
    // The readings are recorded with two decimals.
    void updateThicknessList(double value) override { record("updateThicknessList", QString::number(value, 'f', 2)); }
    // 1.5 is recorded as "updateHeightList: 1.50", so an exact comparison needs both decimals.
    void updateHeightList(double value) override { record("updateHeightList", QString::number(value, 'f', 2)); }
    void updateMeassuredValuesList(double value) override
    {
        record("updateMeassuredValuesList", QString::number(value, 'f', 2));
    }

private:
    template<typename T> static T &set(T *object, const char *field)
    {
        // qFatal ends the whole test program, which names the forgotten field instead of binding a
        // reference to null.
        if (!object)
            qFatal("RecordingHomeServices: the test did not set %s", field);
        return *object;
    }
    void record(const char *name, const QString &value = QString())
    {
        QString call = QLatin1String(name);
        // Null and empty differ here: a hook without a value records its bare name, while an empty
        // but non-null text records the name with ": " after it. count() accepts both forms.
        if (!value.isNull())
            call += QLatin1String(": ") + value;
        calls << call;
    }
};
