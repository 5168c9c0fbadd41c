#include "plcclient.h"

PlcClient *PlcClient::CreateClient(KV_CLIENT kind)
{
    (void)kind;
    return nullptr;
}
