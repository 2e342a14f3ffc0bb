/*
 * Holds one count on a host interface and releases it when the pointer is destroyed or given
 * another. Constructors that query, from an object or from a UID in a database, receive the
 * interface already counted and add nothing; copying adds a count and moving hands it over. A
 * failed query leaves the pointer null, so test it before use.
 */
#pragma once
// The reference-counted pointer to a host interface.

#include "IDataBase.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

#include <utility>

template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Takes over a pointer that was already counted for the caller (the Query... functions).
    explicit InterfacePtr(T* counted) : p_(counted) {}
    InterfacePtr(const IPMUnknown* from, PMIID iid) : p_(query(from, iid)) {}
    InterfacePtr(const IPMUnknown* from, UseDefaultIID) : p_(query(from, PMIID(T::kDefaultIID))) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& from, PMIID iid) : p_(query(from.get(), iid)) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& from, UseDefaultIID) : p_(query(from.get(), PMIID(T::kDefaultIID))) {}
    // A null database gives a null pointer, and the UIDRef constructors inherit this by passing
    // through here.
    InterfacePtr(IDataBase* db, UID uid, PMIID iid)
        : p_(db ? static_cast<T*>(db->Instantiate(uid, iid)) : nullptr) {}
    InterfacePtr(IDataBase* db, UID uid, UseDefaultIID) : InterfacePtr(db, uid, PMIID(T::kDefaultIID)) {}
    InterfacePtr(const UIDRef& ref, PMIID iid) : InterfacePtr(ref.GetDataBase(), ref.GetUID(), iid) {}
    InterfacePtr(const UIDRef& ref, UseDefaultIID) : InterfacePtr(ref.GetDataBase(), ref.GetUID(), PMIID(T::kDefaultIID)) {}

    InterfacePtr(const InterfacePtr& other) : p_(other.p_) {
        if (p_) p_->AddRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // The argument is already a counted copy, or moved in; after the swap it releases the old
    // interface on leaving. Assigning a pointer to itself therefore keeps the object.
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~InterfacePtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The pointer stays counted; the caller now owns that count.
    T* forget() { return std::exchange(p_, nullptr); }
    // Takes over the caller's count without adding one.
    void reset(T* counted = nullptr) {
        if (p_) p_->Release();
        p_ = counted;
    }

private:
    // The cast is unchecked, so iid must name the interface T.
    static T* query(const IPMUnknown* from, PMIID iid) {
        return from ? static_cast<T*>(from->QueryInterface(iid)) : nullptr;
    }
    T* p_ = nullptr;
};
