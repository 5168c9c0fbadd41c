/*
 * Makes an OpcUaClient for KV_CLIENT_OPCUA and a KvPlcHandler for other kinds.
 */
#include "hmi/PlcApi/plcclient.h"

#include "hmi/PlcApi/kvplchandler.h"

#include "hmi/PlcApi/opcuaclient.h"

PlcClient *PlcClient::CreateClient(KV_CLIENT kind)
{
    if (kind == KV_CLIENT_OPCUA)
        return new OpcUaClient;
    return new KvPlcHandler;
}
