/*
 * Names objects by value: a UIDRef pairs a database pointer with a UID, while a UIDList keeps one
 * pointer for many UIDs and builds a UIDRef on request. Neither owns the database.
 */
#pragma once
// A persistent object named by its database and UID, and a list of UIDs of one database.

#include "HostTypes.h"

#include <vector>

class IDataBase;

class UIDRef {
public:
    UIDRef() = default;
    UIDRef(IDataBase* db, UID uid) : db_(db), uid_(uid) {}
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    bool operator==(const UIDRef&) const = default;
    static const UIDRef gNull;

private:
    IDataBase* db_ = nullptr;
    UID uid_ = kInvalidUID;
};

class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db) : db_(db) {}
    // A null reference still gives a list of length 1, holding kInvalidUID.
    explicit UIDList(const UIDRef& ref) : db_(ref.GetDataBase()), uids_{ref.GetUID()} {}
    IDataBase* GetDataBase() const { return db_; }
    int32_t Length() const { return static_cast<int32_t>(uids_.size()); }
    bool IsEmpty() const { return uids_.empty(); }
    // An index out of range throws, a negative one too, as it turns into a huge size_t.
    UID At(int32_t index) const { return uids_.at(static_cast<size_t>(index)); }
    UID operator[](int32_t index) const { return At(index); }
    UIDRef GetRef(int32_t index) const { return UIDRef(db_, At(index)); }
    void Append(UID uid) { uids_.push_back(uid); }
    void Clear() { uids_.clear(); }

private:
    IDataBase* db_ = nullptr;
    std::vector<UID> uids_;
};
