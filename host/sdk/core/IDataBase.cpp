// A database of persistent objects by UID, with changes through the journal.
#include "IDataBase.h"

#include "Journal.h"
#include "XMLContentIndex.h"

#include <algorithm>
#include <utility>

namespace {

// The open databases, few at a time. The object model runs on one thread.
std::vector<IDataBase*>& openDataBases() {
    // Made on first use, so a database constructed while other statics are still being set up
    // finds the list ready.
    static std::vector<IDataBase*> databases;
    return databases;
}

uint32_t gLastSerial = 0;

}  // namespace

IDataBase* IDataBase::lastFound_ = nullptr;

// The serial is raised before it is taken, so the first database gets 1 and 0 stays free to mean
// none.
IDataBase::IDataBase(const HostContext& context, std::u16string name)
    : context_(context), serial_(++gLastSerial), name_(std::move(name)), xmlContent_(std::make_unique<XMLContentIndex>()) {
    openDataBases().push_back(this);
}

IDataBase* IDataBase::searchSerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    // Only a hit replaces lastFound_; a miss leaves the database found before in place.
    for (IDataBase* db : openDataBases())
        if (db->serial_ == serial) return lastFound_ = db;
    return nullptr;
}

IDataBase::~IDataBase() {
    // Unlisted before its objects are released, so a look-up by serial made during their release
    // no longer finds it. lastFound_ must be cleared too, because FromSerial reads the serial
    // through that pointer.
    std::erase(openDataBases(), this);
    if (lastFound_ == this) lastFound_ = nullptr;
    for (UID uid : GetUIDs()) GetObject(uid)->Release();
}

UID IDataBase::NewUID(ClassID cls) {
    UID previous = nextUID_;
    UID uid = nextUID_++;
    // The object must exist before CountChange below, which looks it up to stamp it and its class.
    InsertObject(uid, cls);
    context_.journal.RecordCreate(this, uid, previous);
    modified_ = true;
    CountChange(uid);
    return uid;
}

bool IDataBase::DeleteUID(UID uid) {
    Boss* boss = GetObject(uid);
    if (!boss) return false;
    Journal& journal = context_.journal;
    // The state is captured while the object still exists, since EraseObject releases it. When
    // nothing is recorded, the undo steps naming this UID are dropped instead, except during
    // loading.
    if (journal.IsRecording())
        journal.RecordDelete(this, uid, boss->GetClass(), boss->CaptureState());
    else if (!loading_)
        undo_.DropStepsOf(uid, kInvalidImpl);
    EraseObject(uid);
    modified_ = true;
    return true;
}

ClassID IDataBase::GetClass(UID uid) const {
    Boss* boss = GetObject(uid);
    return boss ? boss->GetClass() : kInvalidClass;
}

IPMUnknown* IDataBase::Instantiate(UID uid, PMIID iid) const {
    Boss* boss = GetObject(uid);
    return boss ? boss->QueryInterface(iid) : nullptr;
}

// Answers the UIDs in ascending order. The table is walked in order, so only the part from the
// hash needs sorting: 1, 2, 5 from the table and 9000, 7000 from the hash give 1, 2, 5, 7000,
// 9000.
std::vector<UID> IDataBase::GetUIDs() const {
    std::vector<UID> uids;
    for (UID uid = 0; uid < dense_.size(); ++uid)
        if (dense_[uid]) uids.push_back(uid);
    // The hash holds only UIDs beyond the table.
    const size_t denseCount = uids.size();
    for (const auto& [uid, boss] : sparse_) uids.push_back(uid);
    std::sort(uids.begin() + static_cast<ptrdiff_t>(denseCount), uids.end());
    return uids;
}

void IDataBase::PreDirty(UID uid, ImplementationID impl) {
    if (!loading_) context_.journal.RecordChange(this, uid, impl);
    modified_ = true;
    CountChange(uid);
}

void IDataBase::ReportChange(UID uid, ImplementationID impl, std::unique_ptr<const JournalChange> undo) {
    if (!loading_) context_.journal.RecordReported(this, uid, impl, std::move(undo));
    modified_ = true;
    CountChange(uid);
}

void IDataBase::CountChange(UID uid) {
    ++changeCount_;
    // The object and its class get the same count; for a UID without an object only the database's
    // count rises.
    if (Boss* boss = GetObject(uid)) {
        boss->SetChangedAt(changeCount_);
        classChangedAt_[boss->GetClass()] = changeCount_;
    }
}

uint64_t IDataBase::GetChangeCountOf(UID uid) const {
    const Boss* boss = GetObject(uid);
    return boss ? boss->ChangedAt() : changeCount_;
}

uint64_t IDataBase::GetChangeCountOfClass(ClassID cls) const {
    auto found = classChangedAt_.find(cls);
    return found == classChangedAt_.end() ? 0 : found->second;
}

Boss* IDataBase::InsertObject(UID uid, ClassID cls) {
    // An object already under this UID is released and replaced.
    EraseObject(uid);
    Boss* boss = Boss::Create(context_, cls, this, uid);
    // The table grows to take UIDs near its end; what it then reaches leaves the hash.
    if (uid >= dense_.size() && uid <= 2 * dense_.size() + kDenseSlack) {
        const size_t old = dense_.size();
        dense_.resize(size_t(uid) + 1);
        // Only the new slots can have been in the hash: one look-up each, not a walk of the hash.
        if (!sparse_.empty())
            for (size_t slot = old; slot < dense_.size(); ++slot)
                if (auto node = sparse_.extract(UID(slot))) dense_[slot] = node.mapped();
    }
    if (uid < dense_.size())
        dense_[uid] = boss;
    else
        sparse_[uid] = boss;
    // Moves the next number past a UID that came from elsewhere, such as a file; erasing does not
    // lower it again.
    if (uid >= nextUID_) nextUID_ = uid + 1;
    return boss;
}

void IDataBase::EraseObject(UID uid) {
    Boss* boss = nullptr;
    if (uid < dense_.size()) {
        // The slot is emptied before the release below, so a look-up made meanwhile gets null
        // rather than an object on its way out.
        boss = std::exchange(dense_[uid], nullptr);
    } else if (auto it = sparse_.find(uid); it != sparse_.end()) {
        boss = it->second;
        sparse_.erase(it);
    }
    // InsertObject calls this for new UIDs too; finding nothing leaves the counts alone.
    if (!boss) return;
    // An object that goes is a change of its class.
    classChangedAt_[boss->GetClass()] = ++changeCount_;
    boss->Release();
}

Boss* IDataBase::sparseObject(UID uid) const {
    auto it = sparse_.find(uid);
    return it == sparse_.end() ? nullptr : it->second;
}
