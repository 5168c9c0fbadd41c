// The caliper dongle's BGAPI stream: frames as the link reads them (a 4-byte header,
// then as many bytes as its length byte says), decoded by the message table.
#include "fuzz/fuzzsupport.h"
#include "hmi/users/caliper/bgapi.h"

namespace {

const uint8_t *g_begin = nullptr;
const uint8_t *g_end = nullptr;
volatile unsigned g_sink = 0;

// Every array a decoder hands out lies inside the payload it was read from.
void touch(const uint8array &a)
{
    if (a.len && (a.data < g_begin || a.data + a.len > g_end))
        Fuzz::fail("an array points outside its payload");
    for (unsigned i = 0; i < a.len; ++i)
        g_sink += a.data[i];
}

bglib_handlers handlers()
{
    bglib_handlers h {};
    h.evt_flash_ps_key = [](const ble_msg_flash_ps_key_evt_t *m) { touch(m->value); };
    h.evt_attclient_group_found = [](const ble_msg_attclient_group_found_evt_t *m) { touch(m->uuid); };
    h.evt_attclient_find_information_found = [](const ble_msg_attclient_find_information_found_evt_t *m) {
        touch(m->uuid);
    };
    h.evt_attclient_attribute_value = [](const ble_msg_attclient_attribute_value_evt_t *m) { touch(m->value); };
    h.evt_gap_scan_response = [](const ble_msg_gap_scan_response_evt_t *m) { touch(m->data); };
    h.evt_connection_status = [](const ble_msg_connection_status_evt_t *m) { g_sink += m->flags + m->address.addr[5]; };
    return h;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bglib_handlers h = handlers();
    size_t pos = 0;
    while (size - pos >= 4) {
        const uint8_t *header = data + pos;
        const size_t length = header[1];
        pos += 4;
        const size_t available = size - pos < length ? size - pos : length;
        // The payload in a buffer of its own size, so a read past it is caught.
        std::unique_ptr<uint8_t[]> payload(new uint8_t[available ? available : 1]);
        std::memcpy(payload.get(), data + pos, available);
        g_begin = payload.get();
        g_end = payload.get() + available;
        const int result = bglib_dispatch(header, payload.get(), available, &h);
        if (result != BGLIB_HANDLED && result != BGLIB_UNKNOWN && result != BGLIB_DROPPED)
            Fuzz::fail("an unexpected dispatch result");
        pos += available;
    }
    return 0;
}
