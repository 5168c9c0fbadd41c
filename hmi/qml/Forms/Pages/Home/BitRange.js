.pragma library

// The state of a frame for a value, as the home page's pages ask for it: for
// "MachineConfig.qml" 1 when the bit is set, else 0; bit number -1 gives the value
// itself; a range of 2 or less gives 0 for a clear bit, else 2 for bit 25 and 1
// otherwise; ranges 3 and 4 give the 2 bits from the bit number, 5 or more the 3
// bits, shifted down.
function getBitRangeData(value, bitNumber, bitRange, caller) {
    var v = Number(value) >>> 0
    if (caller === "MachineConfig.qml")
        return ((v >>> bitNumber) & 1) ? 1 : 0
    if (bitNumber === -1)
        return value
    if (bitRange <= 2) {
        if (!((v >>> bitNumber) & 1))
            return 0
        return bitNumber === 25 ? 2 : 1
    }
    if (bitRange <= 4)
        return (v >>> bitNumber) & 3
    return (v >>> bitNumber) & 7
}
