// A boss: one implementation per interface, created on first query, and its reference counting.
#include "Boss.h"

#include "HostApp.h"
#include "IDataBase.h"
#include "ImplementationRegistry.h"
#include "UIDRef.h"

#include <algorithm>

// Builds an object out of implementations that the registry creates on demand, and saves and
// restores their data. A query that the inline lookup in the header cannot answer goes through
// queryInterface to slotFor, which searches the sorted slots and then asks the registry. Capturing
// and restoring stream each persistent implementation through its registry node, and data without
// an implementation waits in unknown_. All interfaces share the boss's one count, which starts at
// 1 for the caller of Create.
Boss* Boss::Create(const HostContext& context, ClassID cls, IDataBase* db, UID uid) {
    return new Boss(context, cls, db, uid);
}

Boss::Boss(const HostContext& context, ClassID cls, IDataBase* db, UID uid)
    : context_(context), generation_(context.registry.GenerationCounter()), class_(cls), dbSerial_(db ? db->GetSerial() : 0), uid_(uid) {
    recent_.fill(kNoSlot);
}

IDataBase* Boss::GetDataBase() const { return IDataBase::FromSerial(dbSerial_); }

Boss::~Boss() {
    for (const Slot& slot : slots_) slot.node->destroy(slot.object);
}

// Null when the class lacks the interface or the registry has no node for it. The pointer is good
// only until another slot is inserted, so callers take the object from it at once. A slot from an
// older generation is confirmed with the registry; if the class has lost the interface the answer
// is null, but the slot and its object stay until the boss is destroyed.
const Boss::Slot* Boss::slotFor(PMIID iid) const {
    ImplementationRegistry& registry = context_.registry;
    // Unless the class tables changed since, an interface the class had it still has.
    if (const Slot* slot = recentSlot(iid)) return slot;
    auto it = lowerSlot(iid);
    const bool known = it != slots_.end() && it->iid == iid;
    if (known && it->checked == registry.Generation()) {
        recent_[recentIndex(iid)] = static_cast<uint16_t>(it - slots_.begin());
        return &*it;
    }
    ImplementationID impl = registry.FindImplementation(class_, iid);
    if (!impl.IsValid()) return nullptr;
    if (known) {
        it->checked = registry.Generation();
        return &*it;
    }
    const ImplementationNode* node = registry.FindNode(impl);
    if (!node) return nullptr;
    IPMUnknown* object = node->create(const_cast<Boss*>(this));
    // Creating the implementation may have queried the boss for others: search again.
    it = lowerSlot(iid);
    // A nested query has already made this interface, and its object may have been handed out, so
    // that one is kept and the new one destroyed.
    if (it != slots_.end() && it->iid == iid) {
        node->destroy(object);
        return &*it;
    }
    slots_.insert(it, Slot{iid, node, object, registry.Generation()});
    recent_.fill(kNoSlot);  // the slots after it moved
    // Reading may query the boss again, which may insert slots: the slot is looked up afterwards.
    adoptUnknownData(*node, object);
    return &*lowerSlot(iid);
}

void Boss::adoptUnknownData(const ImplementationNode& node, IPMUnknown* object) const {
    // Only byte slots: data of named properties is never kept for an absent library.
    if (!node.readWrite || node.properties) return;
    // By now the object has its slot, so a query for the same interface during reading finds it
    // instead of creating a second one.
    auto kept = unknown_.find(node.id);
    if (kept == unknown_.end()) return;
    BinaryStream stream(kept->second, nullptr);
    node.readWrite(object, &stream, node.id);
    // Erased only after reading, because the stream reads straight from these bytes.
    unknown_.erase(kept);
}

std::vector<Boss::Slot>::iterator Boss::lowerSlot(PMIID iid) const {
    return std::lower_bound(slots_.begin(), slots_.end(), iid, [](const Slot& slot, PMIID id) { return slot.iid < id; });
}

IPMUnknown* Boss::queryInterface(PMIID iid) const {
    // The identity is the boss itself and has no slot; GetBoss relies on this answer being a Boss.
    if (iid == IID_IBOSSIDENTITY) {
        AddRef();
        return const_cast<Boss*>(this);
    }
    const Slot* slot = slotFor(iid);
    if (!slot) return nullptr;
    AddRef();
    return slot->object;
}

// Compares addresses among the slots made so far; null or a foreign object gives kInvalidImpl.
ImplementationID Boss::implementationOf(const IPMUnknown* implementation) const {
    for (const Slot& slot : slots_)
        if (slot.object == implementation) return slot.node->id;
    return kInvalidImpl;
}

void Boss::PreDirty(const IPMUnknown* implementation, ImplementationID impl) const {
    IDataBase* db = GetDataBase();
    // Objects outside a database, or whose database is closed, have nothing to record.
    if (!db) return;
    db->PreDirty(uid_, impl.IsValid() ? impl : implementationOf(implementation));
}

// When the change is recorded as a whole-object snapshot instead, the undo operation passed in is
// simply discarded.
void Boss::ReportChange(const IPMUnknown* implementation, std::unique_ptr<const JournalChange> undo) const {
    IDataBase* db = GetDataBase();
    if (!db) return;
    ImplementationID impl = implementationOf(implementation);
    // Not one of the boss's persistent implementations: only a snapshot of the whole object is sure.
    if (!impl.IsValid())
        db->PreDirty(uid_);
    else
        db->ReportChange(uid_, impl, std::move(undo));
}

IPMUnknown* Boss::Implementation(ImplementationID impl) const {
    for (const Slot& slot : slots_)
        if (slot.node->id == impl) return slot.object;
    return persistentObject(impl);
}

IPMUnknown* Boss::persistentObject(ImplementationID impl) const {
    // The last of the interfaces sharing the implementation wins, as in PersistentObjects().
    IPMUnknown* object = nullptr;
    // The loop does not stop at the first match, so a later interface of the same implementation
    // replaces an earlier one.
    for (const InterfaceEntry& entry : context_.registry.PersistentInterfaces(class_))
        if (entry.impl == impl)
            if (const Slot* slot = slotFor(entry.iid)) object = slot->object;
    return object;
}

Boss::PersistentList Boss::PersistentObjects() const {
    const std::vector<InterfaceEntry>& entries = context_.registry.PersistentInterfaces(class_);
    PersistentList result;
    result.reserve(entries.size());
    // The entries are in implementation order: interfaces sharing one implementation are
    // neighbours, and the last of them wins.
    for (const InterfaceEntry& entry : entries) {
        const Slot* slot = slotFor(entry.iid);
        if (!slot) continue;
        // If interfaces A and B share implementation 5 and C has 7, the list is 5 with B's object,
        // then 7 with C's. One entry per ID in rising order is what the binary search in FindIn
        // needs.
        if (!result.empty() && result.back().first == entry.impl)
            result.back().second = slot->object;
        else
            result.emplace_back(entry.impl, slot->object);
    }
    return result;
}

IPMUnknown* Boss::FindIn(const PersistentList& objects, ImplementationID impl) {
    auto it = std::lower_bound(objects.begin(), objects.end(), impl,
                               [](const auto& entry, ImplementationID id) { return entry.first < id; });
    return it != objects.end() && it->first == impl ? it->second : nullptr;
}

ObjectState Boss::CaptureState() const {
    ObjectState state = unknown_;
    for (const auto& [impl, object] : PersistentObjects()) {
        Bytes& bytes = state[impl];
        BinaryStream stream(bytes);
        context_.registry.FindNode(impl)->readWrite(object, &stream, impl);
    }
    return state;
}

// The data is appended to bytes, so the caller passes an empty vector to get this implementation's
// data alone.
bool Boss::CaptureImplementation(ImplementationID impl, Bytes& bytes) const {
    IPMUnknown* object = persistentObject(impl);
    if (!object) return false;
    BinaryStream stream(bytes);
    context_.registry.FindNode(impl)->readWrite(object, &stream, impl);
    return true;
}

void Boss::RestoreImplementation(ImplementationID impl, const Bytes& bytes) {
    IPMUnknown* object = persistentObject(impl);
    // Data for an implementation the object lacks is ignored here, while RestoreState keeps it in
    // unknown_.
    if (!object) return;
    BinaryStream stream(bytes, nullptr);
    context_.registry.FindNode(impl)->readWrite(object, &stream, impl);
}

void Boss::RestoreState(const ObjectState& state) {
    // Listed before unknown_ is cleared and refilled: an implementation created by this call can
    // adopt only the old kept data, which the loop then overwrites if the state has an entry for
    // it. Implementations the state does not mention keep their present data.
    const PersistentList objects = PersistentObjects();
    unknown_.clear();
    for (const auto& [impl, bytes] : state) {
        IPMUnknown* object = FindIn(objects, impl);
        if (!object) {
            unknown_[impl] = bytes;
            continue;
        }
        BinaryStream stream(bytes, nullptr);
        context_.registry.FindNode(impl)->readWrite(object, &stream, impl);
    }
}

Boss* GetBoss(const IPMUnknown* object) {
    if (!object) return nullptr;
    IPMUnknown* identity = object->QueryInterface(IID_IBOSSIDENTITY);
    if (!identity) return nullptr;
    // The query added a count that is given back at once. The caller's own reference must keep the
    // boss alive while the result is used.
    identity->Release();
    return static_cast<Boss*>(identity);
}

IDataBase* GetDataBase(const IPMUnknown* object) {
    Boss* boss = GetBoss(object);
    return boss ? boss->GetDataBase() : nullptr;
}

UID GetUID(const IPMUnknown* object) {
    Boss* boss = GetBoss(object);
    return boss ? boss->GetUID() : kInvalidUID;
}

UIDRef GetUIDRef(const IPMUnknown* object) {
    Boss* boss = GetBoss(object);
    // For a closed database the reference has a null database but still the object's UID.
    return boss ? UIDRef(boss->GetDataBase(), boss->GetUID()) : UIDRef();
}

IPMUnknown* CreateObject(ClassID cls, PMIID iid) {
    Boss* boss = Boss::Create(HostApp::Current()->Context(), cls);
    // A successful query raises the count from 1 to 2 and the Release below leaves 1 for the
    // caller. If the interface is absent, the Release drops the count to 0 and deletes the boss.
    IPMUnknown* result = boss->QueryInterface(iid);
    boss->Release();
    return result;
}
