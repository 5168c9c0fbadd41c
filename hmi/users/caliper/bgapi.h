#pragma once

// The dongle's BGAPI serial protocol: framing, the commands the caliper link sends and
// the responses and events it reads.
//
// A message is a 4-byte header and its payload. Header byte 0: bit 7 set for an event
// (clear for a command and its response), bits 3 to 6 the technology (0), bits 0 to 2
// the high bits of the payload length; byte 1 the low 8 bits of the length; byte 2 the
// class; byte 3 the command or event id. Integers are little-endian, an uint8array is
// a length byte and its bytes, a bd_addr 6 bytes with the least significant first. A
// response carries its command's class and id.

#include <cstddef>
#include <cstdint>

extern "C" {

struct bd_addr
{
    uint8_t addr[6];
};
typedef bd_addr bd_addr_t;

// A length byte and its bytes; the bytes point into the received payload.
struct uint8array
{
    uint8_t len;
    const uint8_t *data;
};

// The output hook of the encoders: one call per command with the header and the
// payload. Returns 0 when the whole command went out, -1 otherwise.
typedef int (*bglib_output_t)(uint8_t headerLength, const uint8_t *header, uint16_t payloadLength,
                              const uint8_t *payload);
void bglib_set_output(bglib_output_t hook);
bglib_output_t bglib_get_output();

// ---- commands: each encodes its message and hands it to the output hook once; the
// result is the hook's (-1 without a hook) ------------------------------------------
int ble_cmd_system_reset(uint8_t boot_in_dfu);
int ble_cmd_flash_ps_dump();
int ble_cmd_flash_ps_erase_all();
int ble_cmd_flash_ps_erase(uint16_t key);
int ble_cmd_connection_disconnect(uint8_t connection);
int ble_cmd_attclient_read_by_group_type(uint8_t connection, uint16_t start, uint16_t end, uint8_t uuid_len,
                                         const uint8_t *uuid_data);
int ble_cmd_attclient_find_information(uint8_t connection, uint16_t start, uint16_t end);
int ble_cmd_attclient_attribute_write(uint8_t connection, uint16_t atthandle, uint8_t data_len,
                                      const uint8_t *data_data);
int ble_cmd_sm_encrypt_start(uint8_t handle, uint8_t bonding);
int ble_cmd_sm_set_bondable_mode(uint8_t bondable);
int ble_cmd_sm_delete_bonding(uint8_t handle);
int ble_cmd_sm_set_parameters(uint8_t mitm, uint8_t min_key_size, uint8_t io_capabilities);
int ble_cmd_gap_discover(uint8_t mode);
int ble_cmd_gap_connect_direct(const bd_addr *address, uint8_t addr_type, uint16_t conn_interval_min,
                               uint16_t conn_interval_max, uint16_t timeout, uint16_t latency);
int ble_cmd_gap_end_procedure();

// ---- decoded responses and events ---------------------------------------------------
struct ble_msg_connection_disconnect_rsp_t
{
    uint8_t connection;
    uint16_t result;
};
struct ble_msg_attclient_rsp_t // read_by_group_type, find_information, attribute_write
{
    uint8_t connection;
    uint16_t result;
};
struct ble_msg_sm_encrypt_start_rsp_t
{
    uint8_t handle;
    uint16_t result;
};
struct ble_msg_result_rsp_t // sm_delete_bonding, gap_discover, gap_end_procedure
{
    uint16_t result;
};
struct ble_msg_gap_connect_direct_rsp_t
{
    uint16_t result;
    uint8_t connection_handle;
};
struct ble_msg_gap_scan_response_evt_t
{
    int8_t rssi;
    uint8_t packet_type;
    bd_addr sender;
    uint8_t address_type;
    uint8_t bond;
    uint8array data;
};
struct ble_msg_connection_status_evt_t
{
    uint8_t connection;
    uint8_t flags;
    bd_addr address;
    uint8_t address_type;
    uint16_t conn_interval;
    uint16_t timeout;
    uint16_t latency;
    uint8_t bonding;
};
struct ble_msg_connection_disconnected_evt_t
{
    uint8_t connection;
    uint16_t reason;
};
struct ble_msg_attclient_procedure_completed_evt_t
{
    uint8_t connection;
    uint16_t result;
    uint16_t chrhandle;
};
struct ble_msg_attclient_group_found_evt_t
{
    uint8_t connection;
    uint16_t start;
    uint16_t end;
    uint8array uuid;
};
struct ble_msg_attclient_find_information_found_evt_t
{
    uint8_t connection;
    uint16_t chrhandle;
    uint8array uuid;
};
struct ble_msg_attclient_attribute_value_evt_t
{
    uint8_t connection;
    uint16_t atthandle;
    uint8_t type;
    uint8array value;
};
struct ble_msg_sm_bonding_fail_evt_t
{
    uint8_t handle;
    uint16_t result;
};
struct ble_msg_flash_ps_key_evt_t
{
    uint16_t key;
    uint8array value;
};

// The receiver of the decoded messages: one hook per response or event; a null hook
// consumes the message (an empty handler).
struct bglib_handlers
{
    void (*rsp_flash_ps_dump)();
    void (*rsp_flash_ps_erase_all)();
    void (*rsp_flash_ps_erase)();
    void (*rsp_connection_disconnect)(const ble_msg_connection_disconnect_rsp_t *msg);
    void (*rsp_attclient_read_by_group_type)(const ble_msg_attclient_rsp_t *msg);
    void (*rsp_attclient_find_information)(const ble_msg_attclient_rsp_t *msg);
    void (*rsp_attclient_attribute_write)(const ble_msg_attclient_rsp_t *msg);
    void (*rsp_sm_encrypt_start)(const ble_msg_sm_encrypt_start_rsp_t *msg);
    void (*rsp_sm_set_bondable_mode)();
    void (*rsp_sm_delete_bonding)(const ble_msg_result_rsp_t *msg);
    void (*rsp_sm_set_parameters)();
    void (*rsp_gap_discover)(const ble_msg_result_rsp_t *msg);
    void (*rsp_gap_connect_direct)(const ble_msg_gap_connect_direct_rsp_t *msg);
    void (*rsp_gap_end_procedure)(const ble_msg_result_rsp_t *msg);
    void (*evt_system_boot)();
    void (*evt_flash_ps_key)(const ble_msg_flash_ps_key_evt_t *msg);
    void (*evt_connection_status)(const ble_msg_connection_status_evt_t *msg);
    void (*evt_connection_disconnected)(const ble_msg_connection_disconnected_evt_t *msg);
    void (*evt_attclient_procedure_completed)(const ble_msg_attclient_procedure_completed_evt_t *msg);
    void (*evt_attclient_group_found)(const ble_msg_attclient_group_found_evt_t *msg);
    void (*evt_attclient_find_information_found)(const ble_msg_attclient_find_information_found_evt_t *msg);
    void (*evt_attclient_attribute_value)(const ble_msg_attclient_attribute_value_evt_t *msg);
    void (*evt_sm_bonding_fail)(const ble_msg_sm_bonding_fail_evt_t *msg);
    void (*evt_gap_scan_response)(const ble_msg_gap_scan_response_evt_t *msg);
};

// Results of bglib_dispatch.
enum bglib_dispatch_result {
    BGLIB_HANDLED = 0, // decoded and handed to its hook (or consumed by an empty one)
    BGLIB_UNKNOWN = -2, // the header is not in the message table
    BGLIB_DROPPED = -3, // the payload did not fit the message; one log line was written
};

// Looks the header up in the message table, decodes the payload field by field and
// calls the message's hook. The payload length is the one that was read.
int bglib_dispatch(const uint8_t header[4], const uint8_t *payload, size_t payloadLength,
                   const bglib_handlers *handlers);

// The name of the message of a header ("gap_scan_response"); null when unknown.
const char *bglib_message_name(const uint8_t header[4]);

} // extern "C"
