// A database of persistent objects by UID, with changes through the journal.
#include "IDataBase.h"

#include "Journal.h"
#include "XMLContentIndex.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The open databases by serial number. The object model runs on one thread.
std::unordered_map<uint32_t, IDataBase*>& openDataBases() {
    static std::unordered_map<uint32_t, IDataBase*> databases;
    return databases;
}

uint32_t gLastSerial = 0;

}  // namespace

IDataBase::IDataBase(const HostContext& context, std::u16string name)
    : context_(context), serial_(++gLastSerial), name_(std::move(name)), xmlContent_(std::make_unique<XMLContentIndex>()) {
    openDataBases()[serial_] = this;
}

IDataBase* IDataBase::FromSerial(uint32_t serial) {
    auto it = openDataBases().find(serial);
    return it == openDataBases().end() ? nullptr : it->second;
}

IDataBase::~IDataBase() {
    openDataBases().erase(serial_);
    for (UID uid : GetUIDs()) objects_.at(uid)->Release();
}

UID IDataBase::NewUID(ClassID cls) {
    UID previous = nextUID_;
    UID uid = nextUID_++;
    InsertObject(uid, cls);
    context_.journal.RecordCreate(this, uid, previous);
    modified_ = true;
    ++changeCount_;
    return uid;
}

bool IDataBase::DeleteUID(UID uid) {
    Boss* boss = GetObject(uid);
    if (!boss) return false;
    Journal& journal = context_.journal;
    if (journal.IsRecording())
        journal.RecordDelete(this, uid, boss->GetClass(), boss->CaptureState());
    else if (!loading_)
        undo_.DropStepsOf(uid, kInvalidImpl);
    EraseObject(uid);
    modified_ = true;
    ++changeCount_;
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

std::vector<UID> IDataBase::GetUIDs() const {
    std::vector<UID> uids;
    uids.reserve(objects_.size());
    for (const auto& [uid, boss] : objects_) uids.push_back(uid);
    std::sort(uids.begin(), uids.end());
    return uids;
}

void IDataBase::PreDirty(UID uid, ImplementationID impl) {
    if (!loading_) context_.journal.RecordChange(this, uid, impl);
    modified_ = true;
    ++changeCount_;
}

void IDataBase::ReportChange(UID uid, ImplementationID impl, std::unique_ptr<const JournalChange> undo) {
    if (!loading_) context_.journal.RecordReported(this, uid, impl, std::move(undo));
    modified_ = true;
    ++changeCount_;
}

Boss* IDataBase::InsertObject(UID uid, ClassID cls) {
    EraseObject(uid);
    Boss* boss = Boss::Create(context_, cls, this, uid);
    objects_[uid] = boss;
    if (uid >= nextUID_) nextUID_ = uid + 1;
    return boss;
}

void IDataBase::EraseObject(UID uid) {
    auto it = objects_.find(uid);
    if (it == objects_.end()) return;
    Boss* boss = it->second;
    objects_.erase(it);
    boss->Release();
}

Boss* IDataBase::GetObject(UID uid) const {
    auto it = objects_.find(uid);
    return it == objects_.end() ? nullptr : it->second;
}
