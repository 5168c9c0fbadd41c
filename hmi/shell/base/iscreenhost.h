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

namespace CL_Home {
class Util;
}

namespace BetriebhUtil {
class BetriebsstundenLine;
}
class CAlarms;

namespace HMI_Controls {
class CMachineParameterController;
}

class VersionInfoModel;
namespace BetriebhUtil {
class BetriebsstundenFile;
}
namespace MData {
class MultiData;
}

namespace HMI {

class CMessageBoxDialog;
class CSetupPopupScreen;

// What the screens and the shell's services ask of the application above them: the
// main window's dialogs and the home screen's shared objects. CBackend answers it,
// passing on to the home screen what the home screen holds. Each screen backend is
// handed it at construction; the static services reach the one of the running
// program through current().
class IScreenHost
{
public:
    virtual ~IScreenHost() = default;

    // Opens the main window's error dialog with the text.
    virtual void showErrorMessage(const QString &text) = 0;
    // Opens the message box with its current control data.
    virtual void showMessageBox() = 0;
    // The USB manager of the home screen; null while there is no home screen.
    virtual ExternalStorage::usbManagement *usbManagement() = 0;
    // Writes the comparison of the parameter folder with its references into the
    // log folder (the service parameter screen); nothing while there is no home
    // screen.
    virtual void compareParameterFiles() = 0;
    // The current language code (such as "de_DE"); empty before one is chosen.
    virtual QString currentLanguageCode() = 0;
    // Lets the home page re-evaluate the enabled states of its controls for the
    // current operator level; nothing while there is no home screen.
    virtual void setHomeScreenFrontendEnableStates() {}
    // The message box backend of the home screen, whose dialogClosed carries the
    // answers; null while there is no home screen.
    virtual CMessageBoxDialog *messageBoxBackend() { return nullptr; }
    // A value of the home screen's control data; invalid when absent.
    virtual QVariant homeScreenControlValue(const QString &key)
    {
        Q_UNUSED(key)
        return QVariant();
    }

    // The home screen's utility object; null while there is no home screen.
    virtual CL_Home::Util *homeUtilObject() { return nullptr; }
    // Whether the home screen has finished its initialisation.
    virtual bool homeScreenInitialized() { return false; }
    // Sets one key of the home screen's control data; nothing while there is no
    // home screen.
    virtual void setHomeScreenControlData(const QString &key, const QVariant &value)
    {
        Q_UNUSED(key)
        Q_UNUSED(value)
    }
    // The glue aggregate chosen in the station setup popup (1024 glue box, 2048
    // glue pot, 4096 hot-air unit); 0 while there is no home screen.
    virtual int activeGlueAggregat() { return 0; }
    // Shows or hides the alarm header of the home page; nothing while there is no
    // home screen (and in a host without one).
    virtual void setAlarmHeaderVisible(bool visible);

    // The home screen's saved Bluetooth devices and last-value lists, for the caliper
    // page; nothing (an empty text) while there is no home screen.
    // The address of the saved device at the index (0 the most recent).
    virtual QString bluetoothDeviceAddress(int index) { Q_UNUSED(index) return QString(); }
    // Makes the device the first saved one.
    virtual void updateSavedBluetoothDevicesList(const QString &address) { Q_UNUSED(address) }
    virtual void clearSavedBluetoothDevicesList() {}
    // A reading in millimetres into the thickness, height or measured-value list.
    virtual void updateThicknessList(double value) { Q_UNUSED(value) }
    virtual void updateHeightList(double value) { Q_UNUSED(value) }
    virtual void updateMeassuredValuesList(double value) { Q_UNUSED(value) }
    // The panel image's version text; empty when the host does not know it.
    virtual QString readImageVersion() { return QString(); }
    // The level of the operator logged on at the home screen's user management
    // (0 nobody, 100 renter ... 400 technician, 1000 super user); 0 while there is
    // no home screen.
    virtual int currentUserGroupLevel() { return 0; }
    // Opens the main window's log-on page; nothing without a main window.
    virtual void openLogonScreen() {}

    // Brings the main window's home page to the front; nothing without a main window.
    virtual void showHomeScreen() {}
    // The size in inch (10, 15 or 21) of the panel's own display; 10 without a host
    // that knows it.
    virtual unsigned int hardwareDisplaySize() { return 10; }
    // Applies a display size in inch (10, 15 or 21, not larger than the panel's
    // display); false, without effect, for any other size or without home screen.
    virtual bool applyDisplaySize(unsigned int size)
    {
        Q_UNUSED(size)
        return false;
    }
    // The home screen's single-parameter execution on the PLC; null while there is
    // no home screen.
    virtual HMI_Controls::CMachineParameterController *machineParameterController() { return nullptr; }
    // The home screen's version table; with true it first asks the PLC for fresh
    // versions. Null while there is no home screen or no version table yet.
    virtual VersionInfoModel *versionInfoModel(bool refresh)
    {
        Q_UNUSED(refresh)
        return nullptr;
    }

    // The home page's waiting panel with a text above every page, until it is hidden;
    // nothing in a host without a main window.
    virtual void showTaskStatus(const QString &text) { Q_UNUSED(text) }
    virtual void hideTaskStatus() {}
    // The home page's plain message panel with an OK button.
    virtual void showPlainMessage(const QString &text) { Q_UNUSED(text) }
    // Opens the main window's directory chooser page (the shared chooser); nothing
    // without a main window.
    virtual void showOpenDirectoryChooser() {}
    // The home screen's reader of the PLC's operating-hours block; null while there
    // is no home screen.
    virtual BetriebhUtil::BetriebsstundenLine *operatingHoursReader() { return nullptr; }
    // The home screen's question dialog, whose closed signal carries the answer of
    // showAskAllQuestion; null while there is no home screen.
    virtual CAskAllDialog *askAllDialog() { return nullptr; }
    // Opens the main window's OK/Cancel question with its title, question and the
    // object it is about; nothing in a host without a main window.
    virtual void showAskAllQuestion(const QString &title, const QString &text, const QString &message)
    {
        Q_UNUSED(title)
        Q_UNUSED(text)
        Q_UNUSED(message)
    }
    // Calls the handler, in the context's thread and for the context's life, each time
    // the operating-hours reader announces a block (its EventNewData). For libraries
    // below the reader's own; an invalid connection while there is no reader.
    virtual QMetaObject::Connection connectOperatingHoursNewData(QObject *context, std::function<void(bool)> handler)
    {
        Q_UNUSED(context)
        Q_UNUSED(handler)
        return QMetaObject::Connection();
    }
    // The main window's alarm page and log-on dialog; nothing without a main window.
    virtual void showAlarmPage() {}
    virtual void showLogonDialog() {}

    // For the station setup popup; nothing (null) while there is no home screen.
    // The home screen's machine-data evaluator.
    virtual MData::MultiData *multiDataBackend() { return nullptr; }
    // The upper input limit of the hot-air nozzle temperature on the home page,
    // capped by the machine parameter.
    virtual void setTavrinDueseMaxTemp(unsigned short value) { Q_UNUSED(value) }
    // Shows or hides the glue pot and pre-melter elements of the home page.
    virtual void viewStandOdVS_Becken() {}
    // Refreshes the home page's unsaved-changes mark of the save key.
    virtual void checkColorSave() {}
    // The test-run save dialog of the home screen, shared by the test-run page and
    // the station setup popup (the saved diagnosis of the corner rounding); null
    // while there is no home screen.
    virtual CSaveTestlaufScreen *saveTestlaufScreen() { return nullptr; }
    // Opens the test-run save dialog (CBackend::showSaveTestLaufScreen); nothing
    // without a main window.
    virtual void openSaveTestlaufDialog() {}
    // The total operating-hours protocol of the protocol page; null while there is
    // none.
    virtual BetriebhUtil::BetriebsstundenFile *totalOperatingHoursProtocol() { return nullptr; }
    // Whether the home screen exists (it does not yet while it is being built).
    virtual bool hasHomeScreen() { return false; }
    // A temperature in degrees Celsius in degrees Fahrenheit, as the home screen
    // converts it.
    virtual double convertCToF(double celsius) { return celsius * 9 / 5 + 32; }
    // The home screen's setup popup; null while there is no home screen.
    virtual CSetupPopupScreen *setupPopup() { return nullptr; }
    // Loads the glue box's last glue strip length into the PLC, as the home page
    // does when it shows the length.
    virtual void loadGlueBoxGlueStripLength() {}

    // The alarms object of the running program; null while there is none.
    virtual CAlarms *alarmsBackend() { return nullptr; }
    // The program save dialog and the program delete confirmation of the main
    // window; nothing without a main window.
    // (CBackend::showAskSaveProgram and CBackend::showAskDeleteDialog).
    virtual void showAskSaveProgramScreen() {}
    virtual void showAskDeleteProgramScreen() {}
    // The home screen's program save dialog backend, whose dialogClosedWithoutAnswer
    // tells that the dialog was left by its exit key; null while there is no home
    // screen.
    virtual CAskSaveProgramScreen *saveScreenBackend() { return nullptr; }
    // The home screen's routing of its save dialog's answers to the glue programs
    // of the station setup popup (CHomeScreen::m_bSetupSaveFlag).
    virtual bool setupSaveFlag() { return false; }
    virtual void setSetupSaveFlag(bool value) { Q_UNUSED(value) }

    // The USB bus capture screen of the home page; nothing without a main window
    // (CBackend::ShowUsbTelegramMonitoring).
    virtual void showUsbTelegramMonitoring() {}

    // The main window's busy indicator (CBackend::startBusyIndicator and
    // CBackend::stopBusyIndicator); nothing without a main window.
    virtual void showBusyIndicator() {}
    virtual void hideBusyIndicator() {}
    // The servo axes page of the home screen, whose save and reload requests the
    // backup sends; null while there is no home screen.
    virtual CServoMotorsScreen *servoMotorsBackend() { return nullptr; }
    // The diagnosis text of the alarm page (CHomeScreen::setServiceDiagnoseInfo);
    // nothing while there is no home screen.
    virtual void setServiceDiagnoseInfo(const QString &text) { Q_UNUSED(text) }

    // The host of the running program; null before it is set and after it ends.
    static IScreenHost *current();
    // Set by the host at its start and cleared (with null) at its end.
    static void setCurrent(IScreenHost *host);
};

} // namespace HMI
