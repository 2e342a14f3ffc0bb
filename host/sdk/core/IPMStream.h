#pragma once
// The stream through which persistent implementations read and write their data. The same
// ReadWrite routine serves both directions: writing takes the values, reading replaces them.

#include "HostTypes.h"

#include <cstdint>
#include <string>

class IPMStream {
public:
    virtual ~IPMStream() = default;
    virtual bool IsReading() const = 0;
    bool IsWriting() const { return !IsReading(); }
    // True once a read ran past the end or met a value of another kind; the values read after
    // that are left as they were.
    virtual bool Failed() const = 0;
    // The stream's state as the host reports it: a reader of data written by an older version
    // that ends early sees kStreamStateEOF once every byte is read, and reads no further field.
    enum StreamState : int32_t { kStreamStateGood = 0, kStreamStateEOF = 1, kStreamStateFailure = 2 };
    virtual int32_t GetStreamState() const { return Failed() ? kStreamStateFailure : kStreamStateGood; }
    // A reading stream over memory can start again from its beginning (an import provider that
    // first checks the stream reads it twice); other streams answer false.
    virtual bool Rewind() { return false; }

    virtual void XferBool(bool& value) = 0;
    virtual void XferByte(uint8_t& value) = 0;
    virtual void XferInt16(int16_t& value) = 0;
    virtual void XferInt32(int32_t& value) = 0;
    virtual void XferInt64(int64_t& value) = 0;
    virtual void XferReal(double& value) = 0;
    virtual void XferUID(UID& value) = 0;
    // A wide string in the host's own string format.
    virtual void XferWideString(std::u16string& value) = 0;
};
