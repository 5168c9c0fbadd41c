/*
 * Keeps one process-wide set of key texts that is either complete and marked configured, or empty.
 * Readers get the texts by value, and nothing here locks the shared store.
 */
#include "updater/ZipLib/ZipLibLibary/cipherkeys.h"

namespace CipherKeys {

namespace {

struct Store
{
    QByteArray aesKey;
    QByteArray initVector;
    bool configured = false;
};

Store &store()
{
    static Store keys;
    return keys;
}

// Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
// unsigned, they fail the upper one.
bool isKeyText(const QByteArray &text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

} // namespace

bool set(const QByteArray &aesKey, const QByteArray &initVector)
{
    // Clearing first means a rejected pair never leaves the earlier keys in use.
    clear();
    if (!isKeyText(aesKey) || !isKeyText(initVector))
        return false;
    Store &keys = store();
    keys.aesKey = aesKey;
    // The store gets a buffer of its own, apart from the caller's shared one, for wipe to
    // overwrite later.
    keys.aesKey.detach();
    keys.initVector = initVector;
    keys.initVector.detach();
    keys.configured = true;
    return true;
}

void clear()
{
    Store &keys = store();
    wipe(keys.aesKey);
    wipe(keys.initVector);
    keys.configured = false;
}

bool isConfigured()
{
    return store().configured;
}

QByteArray aesKey()
{
    return store().aesKey;
}

QByteArray initVector()
{
    return store().initVector;
}

QByteArray xorKey()
{
    return store().initVector + store().aesKey;
}

} // namespace CipherKeys
