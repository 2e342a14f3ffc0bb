#pragma once
// An object of a class: it aggregates one implementation per interface ID, each created on first
// query from the registry. Reference counting of the implementations is the boss's.

#include "BinaryStream.h"
#include "HostContext.h"
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "JournalChange.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IDataBase;
struct ImplementationNode;

// The persistent data of an object: implementation ID -> the bytes its ReadWrite streams.
using ObjectState = std::map<ImplementationID, Bytes>;

class Boss final : public IPMUnknown {
public:
    // A counted boss of the class; kept in a database when db is given.
    static Boss* Create(const HostContext& context, ClassID cls, IDataBase* db = nullptr, UID uid = kInvalidUID);

    IPMUnknown* QueryInterface(PMIID iid) const override {
        if (iid != IID_IBOSSIDENTITY)
            if (const Slot* slot = recentSlot(iid)) {
                AddRef();
                return slot->object;
            }
        return queryInterface(iid);
    }
    void AddRef() const override { ++refs_; }
    void Release() const override {
        if (--refs_ == 0) delete this;
    }

    ClassID GetClass() const { return class_; }
    const HostContext& Context() const { return context_; }
    // The database that keeps the object; null when it is none's or its database is closed.
    IDataBase* GetDataBase() const;
    UID GetUID() const { return uid_; }
    // Announces a change of the persistent data of one of the boss's implementations, named or
    // given as itself (journal and modified state).
    void PreDirty(const IPMUnknown* implementation, ImplementationID impl = kInvalidImpl) const;
    // Announces a change of the implementation's persistent data with the operation that undoes it.
    void ReportChange(const IPMUnknown* implementation, std::unique_ptr<const JournalChange> undo) const;

    // Persistent implementations, each created when needed: (implementation ID, object) in
    // implementation order.
    using PersistentList = std::vector<std::pair<ImplementationID, IPMUnknown*>>;
    PersistentList PersistentObjects() const;
    // The object of the implementation in such a list; null when the list has none.
    static IPMUnknown* FindIn(const PersistentList& objects, ImplementationID impl);
    // The persistent implementation of that ID; null when the class has none.
    IPMUnknown* Implementation(ImplementationID impl) const;
    // Data of implementations that are not registered (their plug-in is absent): kept and written
    // back, and read by the implementation once its library is loaded and the object makes it.
    ObjectState& UnknownData() { return unknown_; }
    // Its database's change count when the object last changed (0: not since it was made or read).
    uint64_t ChangedAt() const { return changedAt_; }
    void SetChangedAt(uint64_t count) { changedAt_ = count; }

    ObjectState CaptureState() const;
    void RestoreState(const ObjectState& state);
    // The data of one persistent implementation; false when the object has none of that ID.
    bool CaptureImplementation(ImplementationID impl, Bytes& bytes) const;
    void RestoreImplementation(ImplementationID impl, const Bytes& bytes);

private:
    Boss(const HostContext& context, ClassID cls, IDataBase* db, UID uid);
    ~Boss() override;
    struct Slot {
        PMIID iid;
        const ImplementationNode* node;
        IPMUnknown* object;
        uint64_t checked;  // the registry's generation when the class last had the interface
    };
    // The slot remembered for the interface, while the class tables stay as they were when the
    // class last had it; null when none is remembered. Inline: most queries end here.
    const Slot* recentSlot(PMIID iid) const {
        const uint16_t recent = recent_[recentIndex(iid)];
        if (recent >= slots_.size()) return nullptr;
        const Slot& slot = slots_[recent];
        return slot.iid == iid && slot.checked == generation_ ? &slot : nullptr;
    }
    IPMUnknown* queryInterface(PMIID iid) const;
    const Slot* slotFor(PMIID iid) const;
    // The first slot whose interface ID is not below iid.
    std::vector<Slot>::iterator lowerSlot(PMIID iid) const;
    // One entry of PersistentObjects(), without making the others.
    IPMUnknown* persistentObject(ImplementationID impl) const;
    ImplementationID implementationOf(const IPMUnknown* implementation) const;
    // A library loaded after the object was read: its new implementation reads the data kept for it.
    void adoptUnknownData(const ImplementationNode& node, IPMUnknown* object) const;

    const HostContext& context_;
    const uint64_t& generation_;  // the registry's count of changes of its tables
    ClassID class_;
    uint32_t dbSerial_;  // a boss may outlive its database while someone holds it
    UID uid_;
    mutable int32_t refs_ = 1;
    uint64_t changedAt_ = 0;
    // Sorted by interface ID: a boss has few interfaces, and every query searches them.
    mutable std::vector<Slot> slots_;
    // The slots found last, one per hash of the interface ID: callers ask a boss for a few
    // interfaces over and over, in turns. An entry is only a hint: the slot it names is checked.
    // Emptied when a slot is inserted (the slots after it move).
    static constexpr size_t kRecentSlots = 8;
    static constexpr uint16_t kNoSlot = UINT16_MAX;
    static size_t recentIndex(PMIID iid) { return (iid.Get() * 0x9E3779B1u) >> 29; }
    mutable std::array<uint16_t, kRecentSlots> recent_;
    mutable ObjectState unknown_;
};

// The boss behind any of its interfaces, not counted; null for null.
Boss* GetBoss(const IPMUnknown* object);
IDataBase* GetDataBase(const IPMUnknown* object);
UID GetUID(const IPMUnknown* object);
class UIDRef GetUIDRef(const IPMUnknown* object);
// A new object of a non-persistent class of the running host, counted, queried for the interface
// (null when absent).
IPMUnknown* CreateObject(ClassID cls, PMIID iid);
