#pragma once

#include "hmi_commonsource/Backend/cbackendbase.h"
#include "updater/Backend/cfilebrowserscreen.h"

// The updater's application backend: publishes its backends and maps, registers
// the file-system model type, loads the main window and points the parameter
// access at its folder.
class CBackend final : public CBackendBase
{
    Q_OBJECT
    Q_DISABLE_COPY(CBackend)

public:
    explicit CBackend(QString applicationName, QObject *parent = nullptr);
    ~CBackend() override;

    void initApplicationEngineBackendObjects() override;
    void initApplicationEngineBackendData() override;
    bool populateConfiguration() override;

    // The updater's parts of the backend base: its home screen and QML types.
    static ProgramParts programParts();
    static void registerPelmarTypes();

private:
    CFileBrowserScreen m_fileBrowserScreen;
};
