#pragma once

// The caliper link: one Bluetooth LE caliper reached through a BGAPI USB dongle on a
// serial port. One dongle, one connection and one reader thread per process.
//
// Every function may be called from any thread; only CalListGet waits for the dongle.
// The scan, state and value callbacks run on the reader thread (the state callback
// of CalConnect's state 1 on the caller's); callers hand their data over to their own
// thread. A callback must not call CalInit, CalClose or CalReset.

#include "hmi/users/caliper/bgapi.h"

#include <cstdint>

extern "C" {

// 0 idle or disconnected, 1 connecting, 2 connected (never entered), 3 connected and
// encrypted, 4 finding services, 5 finding attributes, 6 listening for measurements.
typedef int CalState;

// The reason is 0, a BGAPI result or disconnection code, or CAL_REASON_LINK_LOST.
typedef void (*CalStateCallback)(CalState state, int reason, void *userData);
typedef void (*CalScanCallback)(const bd_addr_t *address, const char *name, int nameLength, int rssi, void *userData);
typedef void (*CalValueCallback)(const char *value, int length, void *userData);

// The reason of the state callback when the link ended because the port failed (a
// write or read failed or the dongle went away); no BGAPI code has this value.
enum { CAL_REASON_LINK_LOST = 0xFFFF };

struct CalListEntry
{
    uint16_t key;
    int length; // 0 to 64
    uint8_t data[64];
};

// 0 started; -106 already open; -1 port could not be opened (or the first command
// could not be written); -2 reader thread could not be started.
int CalInit(const char *devicePath, CalStateCallback stateCallback, void *userData);
// -22 no callback; 1 port closed; 0 sent.
int CalScan(CalScanCallback scanCallback);
void CalStopScan();
// -4 no callback; 1 port closed; 0 sent.
int CalConnect(bd_addr_t address, CalValueCallback valueCallback, void *userData);
void CalDisconnect();
CalState CalGetCurrentState();
// The connected device's 6 bytes in state 6, else null.
const uint8_t *CalGetConnectedAddress();
int CalGetVersion();
// -1 a request is running; 1 port closed; -2 the dongle did not end the dump in time;
// otherwise the number of entries filled.
int CalListGet(CalListEntry *list, int capacity);
int CalListDelete(uint16_t key);
int CalListClear();
// Forgets the state and value callbacks, ends the reader thread (returns after it has
// ended) and closes the port: 0 or the result of closing it.
int CalClose();
// Restarts the dongle, closes the port and sleeps 2 s.
void CalReset();

// The longest wait of CalListGet in ms (5000 unless changed; for tests).
void CalSetListGetTimeout(int milliseconds);

// Serial port of the dongle (used by the link only).
int uart_open(const char *path);
int uart_close();
int uart_is_open();
int uart_tx(int length, const unsigned char *data);
int uart_rx(int length, unsigned char *data, int timeoutMs);
void uart_list_devices();

} // extern "C"
