#pragma once
// A persistent object named by its database and UID, and a list of UIDs of one database. Both hold
// the database's serial number, not its address: once the document is closed, the reference answers
// no database, however long it is kept.

#include "HostTypes.h"

#include <vector>

class IDataBase;

class UIDRef {
public:
    UIDRef() = default;
    UIDRef(IDataBase* db, UID uid);
    // Null when there is none or it has been closed.
    IDataBase* GetDataBase() const;
    UID GetUID() const { return uid_; }
    // The database's serial number (IDataBase::GetSerial); 0 for none.
    uint32_t GetDataBaseSerial() const { return serial_; }
    bool operator==(const UIDRef&) const = default;
    static const UIDRef gNull;

private:
    uint32_t serial_ = 0;
    UID uid_ = kInvalidUID;
};

class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db);
    explicit UIDList(const UIDRef& ref) : serial_(ref.GetDataBaseSerial()), uids_{ref.GetUID()} {}
    // Null when there is none or it has been closed.
    IDataBase* GetDataBase() const;
    int32_t Length() const { return static_cast<int32_t>(uids_.size()); }
    bool IsEmpty() const { return uids_.empty(); }
    UID At(int32_t index) const { return uids_.at(static_cast<size_t>(index)); }
    UID operator[](int32_t index) const { return At(index); }
    UIDRef GetRef(int32_t index) const;
    void Append(UID uid) { uids_.push_back(uid); }
    void Clear() { uids_.clear(); }

private:
    uint32_t serial_ = 0;
    std::vector<UID> uids_;
};
