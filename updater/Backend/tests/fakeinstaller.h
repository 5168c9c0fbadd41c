/*
 * Replaces the real installer in tests: install, update and restore succeed, initalize returns the
 * result given to the constructor, and no dependency file is ever supplied.
 */
#pragma once

#include "updater/Backend/Installation/iinstallusb.h"

// An installer with scripted results.
class FakeInstaller : public Installation::IInstallUSB
{
    Q_OBJECT

public:
    FakeInstaller(ErrorCode initResult, const QString &version, QObject *parent)
        : IInstallUSB(nullptr, parent)
        , m_initResult(initResult)
    {
        setVersion(version);
        ++alive;
    }
    ~FakeInstaller() override { --alive; }

    ErrorCode initalize(MachineType::MachineClass machineClass) override
    {
        initialisedClass = machineClass;
        return m_initResult;
    }
    ErrorCode install(MachineType::MachineTypeNumber) override { return Successful; }
    ErrorCode update(MachineType::MachineTypeNumber) override { return Successful; }
    ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber, RestorationType) override { return Successful; }
    QString copyDependencyFileToTmp(bool &copied) override
    {
        // A workflow that needs the dependency file therefore stops there.
        copied = false;
        return {};
    }

    // Shared by all instances; 0 means that each fake created has been destroyed.
    static inline int alive = 0;
    // Stays -1 until initalize is called.
    int initialisedClass = -1;

private:
    ErrorCode m_initResult;
};
