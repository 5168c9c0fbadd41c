#pragma once

#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <functional>

class QObject;

namespace ExternalStorage {
class usbManagement;
}

class CAskAllDialog;
class CAskSaveProgramScreen;
class CSaveTestlaufScreen;
class CServoMotorsScreen;
class VersionInfoModel;

namespace CL_Home {
class Util;
}

namespace BetriebhUtil {
class BetriebsstundenFile;
class BetriebsstundenLine;
} // namespace BetriebhUtil

namespace HMI_Controls {
class CMachineParameterController;
}

namespace MData {
class MultiData;
}

namespace HMI {

class CMessageBoxDialog;
class CSetupPopupScreen;

// The home screen's shared objects and the home page's hooks, cut by what uses them.
// The home screen answers every role itself. The screens it builds are handed it while
// it is being built, but none of them asks it anything before the home screen's
// construction has returned; from then on the objects are there for as long as the
// home screen exists, so the getters answer references.

// The stick and the shared dialogs.
class IStickAndMessages
{
public:
    // The USB manager.
    virtual ExternalStorage::usbManagement &usbManagement() = 0;
    // The message box backend, whose dialogClosed carries the answers.
    virtual CMessageBoxDialog &messageBoxBackend() = 0;
    // The question dialog, whose closed signal carries the answer of the main
    // window's showAskAllDialog.
    virtual CAskAllDialog &askAllDialog() = 0;

protected:
    ~IStickAndMessages() = default;
};

// The machine's data and the objects that read or keep it.
class IMachineData
{
public:
    // The machine-data evaluator.
    virtual MData::MultiData &multiDataBackend() = 0;
    // The version table; with true it first asks the PLC for fresh versions. Null
    // while there is no version table yet.
    virtual VersionInfoModel *versionInfoModel(bool refresh) = 0;
    // The reader of the PLC's operating-hours block.
    virtual BetriebhUtil::BetriebsstundenLine &operatingHoursReader() = 0;
    // Calls the handler, in the context's thread and for the context's life, each
    // time the operating-hours reader announces a block (its EventNewData). For
    // libraries below the reader's own; an invalid connection without a context.
    virtual QMetaObject::Connection connectOperatingHoursNewData(QObject *context,
                                                                 std::function<void(bool)> handler) = 0;
    // The total operating-hours protocol of the protocol page; null while the
    // protocol page has none.
    virtual BetriebhUtil::BetriebsstundenFile *totalOperatingHoursProtocol() = 0;
    // The servo axes page, whose save and reload requests the backup sends.
    virtual CServoMotorsScreen &servoMotorsBackend() = 0;
    // The test-run save dialog, shared by the test-run page and the station setup
    // popup (the saved diagnosis of the corner rounding).
    virtual CSaveTestlaufScreen &saveTestlaufScreen() = 0;
    // The single-parameter execution on the PLC.
    virtual HMI_Controls::CMachineParameterController &machineParameterController() = 0;

protected:
    ~IMachineData() = default;
};

// The programs: the home page's utility object and the program save dialog.
class IProgramServices
{
public:
    // The utility object of the home page.
    virtual CL_Home::Util &homeUtilObject() = 0;
    // The program save dialog backend, whose dialogClosedWithoutAnswer tells that
    // the dialog was left by its exit key.
    virtual CAskSaveProgramScreen &saveScreenBackend() = 0;
    // Routes the save dialog's answers to the glue programs of the station setup
    // popup (true) or to the home page's programs.
    virtual void setSetupSaveFlag(bool value) = 0;
    // The glue aggregate chosen in the station setup popup (1024 glue box, 2048 glue
    // pot, 4096 hot-air unit).
    virtual int activeGlueAggregat() = 0;
    // Refreshes the home page's unsaved-changes mark of the save key.
    virtual void CheckColorSave() = 0;

protected:
    ~IProgramServices() = default;
};

// The home page's hooks of the station setup popup.
class ISetupHooks
{
public:
    // Whether the home screen exists.
    virtual bool hasHomeScreen() = 0;
    // The station setup popup.
    virtual CSetupPopupScreen &setupPopup() = 0;
    // A temperature in degrees Celsius in degrees Fahrenheit.
    virtual double convertCToF(double celsius) = 0;
    // The upper input limit of the hot-air nozzle temperature on the home page,
    // capped by the machine parameter.
    virtual void setTavrinDueseMaxTemp(unsigned short value) = 0;
    // Shows or hides the glue pot and pre-melter elements of the home page.
    virtual void ViewStandOdVS_Becken() = 0;

protected:
    ~ISetupHooks() = default;
};

// The home page's state and hooks.
class IHomePageHooks
{
public:
    // Whether the home screen has finished its second-stage initialisation.
    virtual bool homeScreenInitialized() = 0;
    // A value of the home screen's control data; invalid when absent.
    virtual QVariant homeScreenControlValue(const QString &key) = 0;
    // Sets one key of the home screen's control data.
    virtual void setHomeScreenControlData(const QString &key, const QVariant &value) = 0;
    // Lets the home page re-evaluate the enabled states of its controls for the
    // current operator level.
    virtual void setHomeScreenFrontendEnableStates() = 0;
    // Shows or hides the alarm header of the home page.
    virtual void setAlarmHeaderVisible(bool visible) = 0;
    // The diagnosis text of the alarm page.
    virtual void setServiceDiagnoseInfo(const QString &text) = 0;
    // Writes the comparison of the parameter folder with its references into the log
    // folder (the service parameter screen).
    virtual void compareParameterFiles() = 0;

protected:
    ~IHomePageHooks() = default;
};

// The saved Bluetooth devices and last-value lists, for the caliper page.
class ICaliperLists
{
public:
    // The address of the saved device at the index (0 the most recent).
    virtual QString bluetoothDeviceAddress(int index) = 0;
    // Makes the device the first saved one.
    virtual void updateSavedBluetoothDevicesList(const QString &address) = 0;
    virtual void clearSavedBluetoothDevicesList() = 0;
    // A reading in millimetres into the thickness, height or measured-value list.
    virtual void updateThicknessList(double value) = 0;
    virtual void updateHeightList(double value) = 0;
    virtual void updateMeassuredValuesList(double value) = 0;

protected:
    ~ICaliperLists() = default;
};

// All roles of the home screen together, for the screens that use several of them
// and for the static services that reach the running program's home screen.
class IHomeServices : public IStickAndMessages,
                      public IMachineData,
                      public IProgramServices,
                      public ISetupHooks,
                      public IHomePageHooks,
                      public ICaliperLists
{
public:
    IHomeServices() = default;
    IHomeServices(const IHomeServices &) = default;
    IHomeServices &operator=(const IHomeServices &) = default;
    IHomeServices(IHomeServices &&) = default;
    IHomeServices &operator=(IHomeServices &&) = default;
    virtual ~IHomeServices();
};

} // namespace HMI
