#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

namespace OpcUa {

// Settings of the OPC UA client. The defaults are the client's standard configuration.
struct ClientConfig
{
    quint32 requestTimeoutMs = 5000;
    quint32 secureChannelLifetimeMs = 600000;
    double sessionTimeoutMs = 1200000;
    quint32 receiveBufferSize = 65535;
    quint32 sendBufferSize = 65535;
    quint32 maxMessageSize = 16 * 1024 * 1024;
    quint32 maxChunkCount = 0; // 0 = no limit
};

} // namespace OpcUa

Q_DECLARE_LOGGING_CATEGORY(lcOpcUa)
