#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace Firmware {

// Which of the touch controller maker's programs runFirmwareCommand runs.
enum ExecuteCommand { UpdateFirmware = 0, TestSensor = 1, ReadControllerInfo = 2 };

// Firmware update of the touch controller of the 15- and 21-inch panels: copies the
// package "touch_update_V*.tar.xz" from the stick, unpacks it, checks its hash list
// and whether its version suits the controller, then flashes the firmware and runs
// the sensor test with the maker's programs from the package. The home screen owns it.
class CUpdateTouchSensor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CUpdateTouchSensor)

public:
    explicit CUpdateTouchSensor(QObject *parent = nullptr);
    ~CUpdateTouchSensor() override;

    QQmlPropertyMap *getControlPropertyData() { return &m_controlPropertyData; }

    Q_INVOKABLE void updateTouchSensorFirmware_click();

    bool runFirmwareCommand(QDir folder, ExecuteCommand command);
    bool setTouchControllerTypeName(QDir folder);
    bool touchControllerIsKnown();
    bool touchControllerIsSecondGeneration();
    bool copyFileFromUSBToSD();
    bool extractFileOnSD();
    bool checkMD5OfAllFilesInDir(QDir folder, QFile &hashFile);
    bool checkVersionCompatibility(QDir folder);

    QString controllerType() const { return m_controllerType; }
    QFileInfo packageInfo() const { return m_packageInfo; }

    // How long the controller information program may take (10000 ms unless changed).
    static void setControllerQueryTimeoutMs(int ms);

private:
    QQmlPropertyMap m_controlPropertyData;
    QFileInfo m_packageInfo;
    QString m_controllerType;
};

} // namespace Firmware
