#pragma once

#include <QString>

namespace Common {

// A record of a one-line-per-record table file. Parse builds a new record from one
// line; the object it is called on is only a prototype and stays unchanged. Each
// record class declares its own ToString() that renders the record as one line.
template<typename T> class IParsable
{
public:
    // Never returns null: a line the record cannot use gives a record with its
    // default values. The caller owns the new record.
    virtual T *Parse(QString line) = 0;
    virtual ~IParsable() = default;
};

} // namespace Common
