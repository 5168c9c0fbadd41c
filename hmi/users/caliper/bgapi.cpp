/*
 * Translates between C calls and the byte messages of the dongle's BGAPI protocol. A ble_cmd
 * function lays out its payload, and send() adds the four-byte header from the message table and
 * passes both to the output hook. In the other direction bglib_dispatch finds the table row for a
 * received header, checks the length and runs the row's decoder, which reads the fields and calls
 * the matching handler. The output hook is the only state that changes; it must be set before a
 * command can go out, otherwise the command returns -1.
 */
#include "hmi/users/caliper/bgapi.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QtGlobal>

#include <atomic>
#include <cstring>

namespace {

// Atomic, so one thread can set or clear the hook while another sends.
std::atomic<bglib_output_t> g_output {nullptr};

// ---- payload reader: every field is taken byte by byte with a bounds check ----------

class PayloadReader
{
public:
    // Keeps only the pointer: the payload must outlive the reader and each array taken from it.
    PayloadReader(const uint8_t *data, size_t length)
        : m_data(data)
        , m_length(length)
    { }

    bool u8(uint8_t &value)
    {
        // m_pos never passes m_length, so this unsigned difference cannot wrap. Comparing what is
        // left, not a sum, keeps that true in each reader below.
        if (m_length - m_pos < 1)
            return false;
        value = m_data[m_pos++];
        return true;
    }
    bool i8(int8_t &value)
    {
        uint8_t raw = 0;
        if (!u8(raw))
            return false;
        // Reads the byte as two's complement: 0xC4 becomes -60.
        value = static_cast<int8_t>(raw);
        return true;
    }
    bool u16(uint16_t &value)
    {
        if (m_length - m_pos < 2)
            return false;
        // Least significant byte first: 0x34 0x12 gives 0x1234.
        value = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool address(bd_addr &value)
    {
        if (m_length - m_pos < 6)
            return false;
        // Kept in the order of the message, with no reversal; ble_cmd_gap_connect_direct sends an
        // address in the same order.
        std::memcpy(value.addr, m_data + m_pos, 6);
        m_pos += 6;
        return true;
    }
    bool array(uint8array &value)
    {
        uint8_t length = 0;
        // The length byte is consumed first, so the second test compares it with what remains
        // after it. A length of 5 with 4 bytes left fails.
        if (!u8(length) || m_length - m_pos < length)
            return false;
        value.len = length;
        // Points into the payload without copying. A handler that needs the bytes after it returns
        // must copy them.
        value.data = m_data + m_pos;
        m_pos += length;
        return true;
    }

private:
    const uint8_t *m_data;
    size_t m_length;
    size_t m_pos = 0;
};

using Decoder = bool (*)(PayloadReader &reader, const bglib_handlers *handlers);

// Part of the lookup key, because class and id alone are ambiguous: 4 and 1 name a command, its
// response and an unrelated event.
enum Kind : uint8_t { Command, Response, Event };

// One row of the message table.
struct Message
{
    // Used in the log lines and returned by bglib_message_name.
    const char *name;
    Kind kind;
    uint8_t cls;
    uint8_t id;
    uint8_t fixedLength; // the payload's fixed part (an array counts its length byte)
    Decoder decode; // responses and events; null: consumed by an empty handler
};

// ---- decoders -------------------------------------------------------------------------

template<typename Hook> bool noFields(PayloadReader &, Hook hook)
{
    // A null hook means nobody is interested; the message still counts as decoded.
    if (hook)
        hook();
    return true;
}

// This and the next five decoders have no fields to read, so they only pick the hook.
bool decodeRspFlashPsDump(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->rsp_flash_ps_dump);
}
bool decodeRspFlashPsEraseAll(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->rsp_flash_ps_erase_all);
}
bool decodeRspFlashPsErase(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->rsp_flash_ps_erase);
}
bool decodeRspSmSetBondableMode(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->rsp_sm_set_bondable_mode);
}
bool decodeRspSmSetParameters(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->rsp_sm_set_parameters);
}
bool decodeEvtSystemBoot(PayloadReader &r, const bglib_handlers *h)
{
    return noFields(r, h->evt_system_boot);
}

bool decodeRspConnectionDisconnect(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_connection_disconnect_rsp_t m {};
    // The operands run from left to right and stop at the first failure, so their order is the
    // order of the bytes in the payload. The other decoders with fields depend on this too:
    // swapping two reads would fill the wrong fields.
    if (!r.u8(m.connection) || !r.u16(m.result))
        return false;
    // The handler gets a pointer to a local struct, valid only during the call.
    if (h->rsp_connection_disconnect)
        h->rsp_connection_disconnect(&m);
    return true;
}

using AttclientHook = void (*)(const ble_msg_attclient_rsp_t *);

// Three responses share this layout of connection and result. The member pointer given as template
// argument selects the handler, so each table row gets its own function of the plain Decoder type.
template<AttclientHook bglib_handlers::*Hook> bool decodeRspAttclient(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_attclient_rsp_t m {};
    if (!r.u8(m.connection) || !r.u16(m.result))
        return false;
    if (h->*Hook)
        (h->*Hook)(&m);
    return true;
}

using ResultHook = void (*)(const ble_msg_result_rsp_t *);

// The same scheme for responses that carry only a result code.
template<ResultHook bglib_handlers::*Hook> bool decodeRspResult(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_result_rsp_t m {};
    if (!r.u16(m.result))
        return false;
    if (h->*Hook)
        (h->*Hook)(&m);
    return true;
}

bool decodeRspSmEncryptStart(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_sm_encrypt_start_rsp_t m {};
    if (!r.u8(m.handle) || !r.u16(m.result))
        return false;
    if (h->rsp_sm_encrypt_start)
        h->rsp_sm_encrypt_start(&m);
    return true;
}

bool decodeRspGapConnectDirect(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_gap_connect_direct_rsp_t m {};
    // Here the result comes before the connection handle, the reverse of the disconnect response.
    if (!r.u16(m.result) || !r.u8(m.connection_handle))
        return false;
    if (h->rsp_gap_connect_direct)
        h->rsp_gap_connect_direct(&m);
    return true;
}

bool decodeEvtFlashPsKey(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_flash_ps_key_evt_t m {};
    // The fixed part is 3 bytes, two for the key and one for the array's length; the value itself
    // may be empty.
    if (!r.u16(m.key) || !r.array(m.value))
        return false;
    if (h->evt_flash_ps_key)
        h->evt_flash_ps_key(&m);
    return true;
}

bool decodeEvtConnectionStatus(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_connection_status_evt_t m {};
    // Adds up to the 16 fixed bytes of its table row: 1 + 1 + 6 + 1 + 2 + 2 + 2 + 1. A field added
    // here needs the row changed as well.
    if (!r.u8(m.connection) || !r.u8(m.flags) || !r.address(m.address) || !r.u8(m.address_type)
        || !r.u16(m.conn_interval) || !r.u16(m.timeout) || !r.u16(m.latency) || !r.u8(m.bonding))
        return false;
    if (h->evt_connection_status)
        h->evt_connection_status(&m);
    return true;
}

bool decodeEvtConnectionDisconnected(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_connection_disconnected_evt_t m {};
    if (!r.u8(m.connection) || !r.u16(m.reason))
        return false;
    if (h->evt_connection_disconnected)
        h->evt_connection_disconnected(&m);
    return true;
}

bool decodeEvtAttclientProcedureCompleted(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_attclient_procedure_completed_evt_t m {};
    if (!r.u8(m.connection) || !r.u16(m.result) || !r.u16(m.chrhandle))
        return false;
    if (h->evt_attclient_procedure_completed)
        h->evt_attclient_procedure_completed(&m);
    return true;
}

bool decodeEvtAttclientGroupFound(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_attclient_group_found_evt_t m {};
    // The uuid has a variable length, so the handler must look at its len before reading it.
    if (!r.u8(m.connection) || !r.u16(m.start) || !r.u16(m.end) || !r.array(m.uuid))
        return false;
    if (h->evt_attclient_group_found)
        h->evt_attclient_group_found(&m);
    return true;
}

bool decodeEvtAttclientFindInformationFound(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_attclient_find_information_found_evt_t m {};
    if (!r.u8(m.connection) || !r.u16(m.chrhandle) || !r.array(m.uuid))
        return false;
    if (h->evt_attclient_find_information_found)
        h->evt_attclient_find_information_found(&m);
    return true;
}

bool decodeEvtAttclientAttributeValue(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_attclient_attribute_value_evt_t m {};
    // The value's bytes lie in the received payload, after 5 fixed bytes: connection, two for the
    // handle, type and array length.
    if (!r.u8(m.connection) || !r.u16(m.atthandle) || !r.u8(m.type) || !r.array(m.value))
        return false;
    if (h->evt_attclient_attribute_value)
        h->evt_attclient_attribute_value(&m);
    return true;
}

bool decodeEvtSmBondingFail(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_sm_bonding_fail_evt_t m {};
    if (!r.u8(m.handle) || !r.u16(m.result))
        return false;
    if (h->evt_sm_bonding_fail)
        h->evt_sm_bonding_fail(&m);
    return true;
}

bool decodeEvtGapScanResponse(PayloadReader &r, const bglib_handlers *h)
{
    ble_msg_gap_scan_response_evt_t m {};
    // The signal strength is the one signed field, hence i8. The fixed part is 11 bytes: 1 + 1 + 6
    // + 1 + 1 and the array's length byte.
    if (!r.i8(m.rssi) || !r.u8(m.packet_type) || !r.address(m.sender) || !r.u8(m.address_type) || !r.u8(m.bond)
        || !r.array(m.data))
        return false;
    if (h->evt_gap_scan_response)
        h->evt_gap_scan_response(&m);
    return true;
}

// The numbers of the dongle's published BGAPI protocol: class, command or event id and
// the fixed part of the payload of every message the caliper link sends or reads.
enum MessageIndex {
    // Each value is the index of a row in kMessages, so both must keep the same order. A new
    // command needs an entry here and a row at the same place there.
    CmdSystemReset,
    CmdFlashPsDump,
    CmdFlashPsEraseAll,
    CmdFlashPsErase,
    CmdConnectionDisconnect,
    CmdAttclientReadByGroupType,
    CmdAttclientFindInformation,
    CmdAttclientAttributeWrite,
    CmdSmEncryptStart,
    CmdSmSetBondableMode,
    CmdSmDeleteBonding,
    CmdSmSetParameters,
    CmdGapDiscover,
    CmdGapConnectDirect,
    CmdGapEndProcedure,
    // Equals the number of commands, 15, and so the index of the first response row, where
    // findReceived starts.
    FirstReceived,
};

// Commands come first, in the order of MessageIndex; the order of the rows after them does not
// matter, as they are searched. The fixed length is checked only for received messages that have a
// decoder. For a command it is not read, and send() uses the length its caller gives.
const Message kMessages[] = {
    // commands (payload: the fixed part)
    {"system_reset", Command, 0, 0, 1, nullptr},
    {"flash_ps_dump", Command, 1, 1, 0, nullptr},
    {"flash_ps_erase_all", Command, 1, 2, 0, nullptr},
    {"flash_ps_erase", Command, 1, 5, 2, nullptr},
    {"connection_disconnect", Command, 3, 0, 1, nullptr},
    {"attclient_read_by_group_type", Command, 4, 1, 6, nullptr},
    {"attclient_find_information", Command, 4, 3, 5, nullptr},
    {"attclient_attribute_write", Command, 4, 5, 4, nullptr},
    {"sm_encrypt_start", Command, 5, 0, 2, nullptr},
    {"sm_set_bondable_mode", Command, 5, 1, 1, nullptr},
    {"sm_delete_bonding", Command, 5, 2, 1, nullptr},
    {"sm_set_parameters", Command, 5, 3, 3, nullptr},
    {"gap_discover", Command, 6, 2, 1, nullptr},
    {"gap_connect_direct", Command, 6, 3, 15, nullptr},
    {"gap_end_procedure", Command, 6, 4, 0, nullptr},
    // responses
    {"flash_ps_dump", Response, 1, 1, 0, decodeRspFlashPsDump},
    {"flash_ps_erase_all", Response, 1, 2, 0, decodeRspFlashPsEraseAll},
    {"flash_ps_erase", Response, 1, 5, 0, decodeRspFlashPsErase},
    {"connection_disconnect", Response, 3, 0, 3, decodeRspConnectionDisconnect},
    {"attclient_read_by_group_type", Response, 4, 1, 3,
     decodeRspAttclient<&bglib_handlers::rsp_attclient_read_by_group_type>},
    {"attclient_find_information", Response, 4, 3, 3,
     decodeRspAttclient<&bglib_handlers::rsp_attclient_find_information>},
    {"attclient_attribute_write", Response, 4, 5, 3,
     decodeRspAttclient<&bglib_handlers::rsp_attclient_attribute_write>},
    {"sm_encrypt_start", Response, 5, 0, 3, decodeRspSmEncryptStart},
    {"sm_set_bondable_mode", Response, 5, 1, 0, decodeRspSmSetBondableMode},
    {"sm_delete_bonding", Response, 5, 2, 2, decodeRspResult<&bglib_handlers::rsp_sm_delete_bonding>},
    {"sm_set_parameters", Response, 5, 3, 0, decodeRspSmSetParameters},
    {"gap_discover", Response, 6, 2, 2, decodeRspResult<&bglib_handlers::rsp_gap_discover>},
    {"gap_connect_direct", Response, 6, 3, 3, decodeRspGapConnectDirect},
    {"gap_end_procedure", Response, 6, 4, 2, decodeRspResult<&bglib_handlers::rsp_gap_end_procedure>},
    // events
    {"system_boot", Event, 0, 0, 0, decodeEvtSystemBoot},
    {"flash_ps_key", Event, 1, 0, 3, decodeEvtFlashPsKey},
    {"connection_status", Event, 3, 0, 16, decodeEvtConnectionStatus},
    {"connection_version_ind", Event, 3, 1, 0, nullptr},
    {"connection_feature_ind", Event, 3, 2, 0, nullptr},
    {"connection_disconnected", Event, 3, 4, 3, decodeEvtConnectionDisconnected},
    {"attclient_indicated", Event, 4, 0, 0, nullptr},
    {"attclient_procedure_completed", Event, 4, 1, 5, decodeEvtAttclientProcedureCompleted},
    {"attclient_group_found", Event, 4, 2, 6, decodeEvtAttclientGroupFound},
    {"attclient_find_information_found", Event, 4, 4, 4, decodeEvtAttclientFindInformationFound},
    {"attclient_attribute_value", Event, 4, 5, 5, decodeEvtAttclientAttributeValue},
    {"sm_bonding_fail", Event, 5, 1, 3, decodeEvtSmBondingFail},
    {"sm_bond_status", Event, 5, 4, 0, nullptr},
    {"gap_scan_response", Event, 6, 0, 11, decodeEvtGapScanResponse},
    {"gap_mode_changed", Event, 6, 1, 0, nullptr},
};

const Message *findReceived(const uint8_t header[4])
{
    // The top bit of the first byte marks an event; its other bits are ignored here. A header of
    // 80 0b 06 00 finds gap_scan_response, 00 02 06 02 the gap_discover response.
    const Kind kind = (header[0] & 0x80) ? Event : Response;
    for (size_t i = FirstReceived; i < sizeof(kMessages) / sizeof(kMessages[0]); ++i) {
        const Message &m = kMessages[i];
        if (m.kind == kind && m.cls == header[2] && m.id == header[3])
            return &m;
    }
    return nullptr;
}

// Frames the command of the row and hands it to the output hook.
int send(MessageIndex index, const uint8_t *payload, size_t length)
{
    const Message &m = kMessages[index];
    // The length is split into three high bits and a low byte: 261, the longest payload built
    // below, becomes 0x01 0x05. The mask keeps the top bits of the first byte clear.
    const uint8_t header[4] = {static_cast<uint8_t>((length >> 8) & 0x07), static_cast<uint8_t>(length & 0xFF), m.cls,
                               m.id};
    // Loaded once, so the pointer tested is the one called even if the hook is replaced in
    // between.
    const bglib_output_t output = g_output.load();
    if (!output)
        return -1;
    // The hook's own return value becomes the result of the command. Header and payload live on
    // the callers' stacks, so a hook that sends later must copy them.
    return output(4, header, static_cast<uint16_t>(length), length ? payload : nullptr);
}

void put16(uint8_t *at, uint16_t value)
{
    // The counterpart of PayloadReader::u16: 0x1234 is written as 0x34 0x12.
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

extern "C" {

void bglib_set_output(bglib_output_t hook)
{
    // Passing null takes the hook out; commands then return -1.
    g_output.store(hook);
}

bglib_output_t bglib_get_output()
{
    return g_output.load();
}

int ble_cmd_system_reset(uint8_t boot_in_dfu)
{
    // A single-byte payload needs no buffer: the address of the parameter is enough for the
    // duration of the call.
    return send(CmdSystemReset, &boot_in_dfu, 1);
}

int ble_cmd_flash_ps_dump()
{
    return send(CmdFlashPsDump, nullptr, 0);
}

int ble_cmd_flash_ps_erase_all()
{
    return send(CmdFlashPsEraseAll, nullptr, 0);
}

int ble_cmd_flash_ps_erase(uint16_t key)
{
    // Built byte by byte, which makes the result independent of the processor's byte order.
    uint8_t p[2];
    put16(p, key);
    return send(CmdFlashPsErase, p, sizeof p);
}

int ble_cmd_connection_disconnect(uint8_t connection)
{
    return send(CmdConnectionDisconnect, &connection, 1);
}

int ble_cmd_attclient_read_by_group_type(uint8_t connection, uint16_t start, uint16_t end, uint8_t uuid_len,
                                         const uint8_t *uuid_data)
{
    // Room for the 6 fixed bytes and the longest array an eight-bit length can describe, so the
    // copy below cannot overrun.
    uint8_t p[6 + 255];
    p[0] = connection;
    put16(p + 1, start);
    put16(p + 3, end);
    p[5] = uuid_len;
    // With length 0 the data pointer may be null, and memcpy must not be given a null pointer.
    if (uuid_len)
        std::memcpy(p + 6, uuid_data, uuid_len);
    // Sends only the part in use: a two-byte uuid makes 8 bytes, not the whole buffer.
    return send(CmdAttclientReadByGroupType, p, 6u + uuid_len);
}

int ble_cmd_attclient_find_information(uint8_t connection, uint16_t start, uint16_t end)
{
    uint8_t p[5];
    p[0] = connection;
    put16(p + 1, start);
    put16(p + 3, end);
    return send(CmdAttclientFindInformation, p, sizeof p);
}

int ble_cmd_attclient_attribute_write(uint8_t connection, uint16_t atthandle, uint8_t data_len,
                                      const uint8_t *data_data)
{
    // Laid out like the group type command, with 4 fixed bytes before the array.
    uint8_t p[4 + 255];
    p[0] = connection;
    put16(p + 1, atthandle);
    p[3] = data_len;
    if (data_len)
        std::memcpy(p + 4, data_data, data_len);
    return send(CmdAttclientAttributeWrite, p, 4u + data_len);
}

int ble_cmd_sm_encrypt_start(uint8_t handle, uint8_t bonding)
{
    // The order of the initialisers is the order of the bytes sent.
    const uint8_t p[2] = {handle, bonding};
    return send(CmdSmEncryptStart, p, sizeof p);
}

int ble_cmd_sm_set_bondable_mode(uint8_t bondable)
{
    return send(CmdSmSetBondableMode, &bondable, 1);
}

int ble_cmd_sm_delete_bonding(uint8_t handle)
{
    return send(CmdSmDeleteBonding, &handle, 1);
}

int ble_cmd_sm_set_parameters(uint8_t mitm, uint8_t min_key_size, uint8_t io_capabilities)
{
    const uint8_t p[3] = {mitm, min_key_size, io_capabilities};
    return send(CmdSmSetParameters, p, sizeof p);
}

int ble_cmd_gap_discover(uint8_t mode)
{
    return send(CmdGapDiscover, &mode, 1);
}

int ble_cmd_gap_connect_direct(const bd_addr *address, uint8_t addr_type, uint16_t conn_interval_min,
                               uint16_t conn_interval_max, uint16_t timeout, uint16_t latency)
{
    // Six address bytes, one for the type and four 16-bit values make 15; the offsets below leave
    // no gap.
    uint8_t p[15];
    std::memcpy(p, address->addr, 6);
    p[6] = addr_type;
    put16(p + 7, conn_interval_min);
    put16(p + 9, conn_interval_max);
    put16(p + 11, timeout);
    put16(p + 13, latency);
    return send(CmdGapConnectDirect, p, sizeof p);
}

int ble_cmd_gap_end_procedure()
{
    return send(CmdGapEndProcedure, nullptr, 0);
}

int bglib_dispatch(const uint8_t header[4], const uint8_t *payload, size_t payloadLength,
                   const bglib_handlers *handlers)
{
    // The search covers responses and events only, as commands are never received.
    const Message *m = findReceived(header);
    if (!m)
        return BGLIB_UNKNOWN;
    // A known message without a decoder is consumed silently, its length unchecked, and so stays
    // distinct from an unknown one.
    if (!m->decode)
        return BGLIB_HANDLED;
    const char *kind = m->kind == Event ? "event" : "response";
    // Checking the fixed part first means a decoder can fail afterwards only on an array whose
    // length byte claims too much, which is what the second warning reports. Bytes beyond the
    // decoded fields are ignored.
    if (payloadLength < m->fixedLength) {
        qCWarning(lcUsers, "BGAPI %s %s dropped: payload of %u bytes, shorter than its %u fixed bytes", kind, m->name,
                  unsigned(payloadLength), unsigned(m->fixedLength));
        return BGLIB_DROPPED;
    }
    // Stands in for a null handler table, so decoders can use h without a check. The payload is
    // still decoded, and a malformed message is still reported as dropped.
    static const bglib_handlers kNone {};
    PayloadReader reader(payload, payloadLength);
    // The handler runs inside this call, on the caller's thread, and only once all fields have
    // been read; a dropped message reaches no handler.
    if (!m->decode(reader, handlers ? handlers : &kNone)) {
        qCWarning(lcUsers, "BGAPI %s %s dropped: an array runs past the payload of %u bytes", kind, m->name,
                  unsigned(payloadLength));
        return BGLIB_DROPPED;
    }
    return BGLIB_HANDLED;
}

const char *bglib_message_name(const uint8_t header[4])
{
    const Message *m = findReceived(header);
    // Null for a header not in the table; otherwise a string literal the caller must not free.
    return m ? m->name : nullptr;
}

} // extern "C"
