/*
 * Holds the tables that give a PLC type index its name and byte size, and the allocate and release
 * pair behind the value buffers.
 */
#include "hmi/PlcApi/plcclient.h"

#include <cstring>
#include <new>

const char *const PlcHandlerTypeName[PlcHandlerTypeNameCount] = {
    "BOOL", "SINT",  "USINT", "BYTE",    "INT",       "UINT", "WORD", "DINT",        "UDINT", "DWORD",
    "REAL", "LREAL", "TIME",  "STRING",  "BITORBYTE", "DATE", "TOD",  "DT",          "REF",   "VOID",
    "LINT", "ULINT", "LTIME", "WSTRING", "LWORD",     "BIT",  "MAX",  "Unsupported",
};

// One entry shorter than the name table: index 27, "Unsupported", fails the range check in
// plcTypeSize and gets 0.
const unsigned int KvPlcSymbolTypeSize[KvPlcSymbolTypeSizeCount] = {
    1, 1, 1, 1,   2, 2, 2, 4, 4, 4, // BOOL .. DWORD
    4, 8, 4, 255, 1, 4, 4, 4, 0, 0, // REAL .. VOID
    8, 8, 8, 512, 8, 1, 0, // LINT .. MAX
};

const char *plcTypeName(int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= PlcHandlerTypeNameCount)
        return PlcHandlerTypeName[PLC_TYPE_UNSUPPORTED];
    return PlcHandlerTypeName[typeIndex];
}

unsigned int plcTypeSize(int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= KvPlcSymbolTypeSizeCount)
        return 0;
    return KvPlcSymbolTypeSize[typeIndex];
}

namespace PlcValue {

PlcVarValue *allocate(std::size_t valueLength)
{
    // A 1-byte value takes 12 + 8 + 3 = 23 bytes.
    const std::size_t total = HeaderSize + capacityFor(valueLength);
    auto *block = new unsigned char[total]();
    return reinterpret_cast<PlcVarValue *>(block);
}

void release(PlcVarValue *v)
{
    // delete[] needs the element type that allocate() used with new[], hence the cast back.
    delete[] reinterpret_cast<unsigned char *>(v);
}

} // namespace PlcValue

CPLCHandlerCallback::~CPLCHandlerCallback() = default;

PlcClient::~PlcClient() = default;
