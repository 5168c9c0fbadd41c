#pragma once

#include "hmi_commonsource/Backend/cbackendbase.h"

namespace HMI {
class CMemoryUsage;
class CrashHandler;
} // namespace HMI

// The display tool's application backend: publishes every backend of the tool to
// QML, loads the main window and, after a crash, lets the crash handler ask the
// operator once the pages are built.
class CBackend final : public CBackendBase
{
    Q_OBJECT
    Q_DISABLE_COPY(CBackend)

public:
    CBackend(QString startMessage, HMI::CrashHandler *crashHandler, QObject *parent = nullptr);
    ~CBackend() override;

    Q_INVOKABLE QString getStartMessage();
    Q_INVOKABLE void onLoaded();

    static HMI::CMemoryUsage *getMemoryUsageBackend();

    void initApplicationEngineBackendObjects() override;
    void initApplicationEngineBackendData() override;
    bool populateConfiguration() override;

    // The tool's parts of the backend base: its home screen and its types; also
    // installs the tool's variants of the shared classes.
    static ProgramParts programParts();

    static HMI::CMemoryUsage *m_memoryUsage;
    static QString m_startMessage;

private:
    // Stores the start message before the base builds the home screen, which shows it.
    static ProgramParts programPartsWithStartMessage(const QString &startMessage);

    HMI::CrashHandler *m_crashHandler = nullptr;
};
