#include "plcclient.h"

#include "kvplchandler.h"

#include "opcuaclient.h"

PlcClient *PlcClient::CreateClient(KV_CLIENT kind)
{
    if (kind == KV_CLIENT_OPCUA)
        return new OpcUaClient;
    return new KvPlcHandler;
}
