// Hyperlink destinations and sources: their objects and the document's lists of them.
#include "Hyperlinks.h"

#include "IDataBase.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "ValueImpls.h"

namespace {

// Keeps hyperlink destinations and sources as persistent objects that each hold a HyperlinkData
// value, and records their UIDs in two lists on the database's root object. Both kinds are made
// through create, which fetches the lists, makes the object, sets its value and adds its UID.
// FindDestination goes the other way, walking the destination list and reading each object's value
// through Get.
class CHyperlink : public ValueImpl<IHyperlink, HyperlinkData> {
public:
    using ValueImpl::ValueImpl;
    const HyperlinkData& Get() const override { return value_; }
    void Set(const HyperlinkData& data) override { set(data); }
    void Properties(PropertySet& p) {
        p.Value("name", value_.name);
        p.Value("key", value_.key);
        p.Value("url", value_.url);
        p.Value("hidden", value_.hidden);
        p.Value("destination", value_.destination);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CHyperlink, kHyperlinkImpl);

class CHyperlinkList : public CPMUnknown<IHyperlinkList> {
public:
    explicit CHyperlinkList(Boss* boss) : CPMUnknown<IHyperlinkList>(boss) {}
    const std::vector<UID>& GetDestinations() const override { return destinations_; }
    const std::vector<UID>& GetSources() const override { return sources_; }
    void AddDestination(UID destination) override {
        // Called while the vector still holds its old contents; keep it ahead of the change.
        PreDirty();
        destinations_.push_back(destination);
    }
    void AddSource(UID source) override {
        PreDirty();
        sources_.push_back(source);
    }
    void Properties(PropertySet& p) {
        p.Value("destinations", destinations_);
        p.Value("sources", sources_);
    }

private:
    std::vector<UID> destinations_, sources_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CHyperlinkList, kHyperlinkListImpl);

InterfacePtr<IHyperlinkList> list(IDataBase* db) {
    return InterfacePtr<IHyperlinkList>(db, db ? db->GetRootUID() : kInvalidUID, IID_IHYPERLINKLIST);
}

UID create(IDataBase* db, ClassID cls, const HyperlinkData& data) {
    InterfacePtr<IHyperlinkList> hyperlinks = list(db);
    // Tested before the object is made, so that no hyperlink exists without a list to hold it.
    if (!hyperlinks) return kInvalidUID;
    UID uid = db->NewUID(cls);
    InterfacePtr<IHyperlink>(db, uid, IID_IHYPERLINK)->Set(data);
    // Any class other than the destination one is filed as a source.
    if (cls == kHyperlinkDestinationBoss)
        hyperlinks->AddDestination(uid);
    else
        hyperlinks->AddSource(uid);
    return uid;
}

}  // namespace

namespace Hyperlinks {

UID NewDestination(IDataBase* db, const HyperlinkData& data) { return create(db, kHyperlinkDestinationBoss, data); }
UID NewSource(IDataBase* db, const HyperlinkData& data) { return create(db, kHyperlinkSourceBoss, data); }

UID FindDestination(IDataBase* db, const std::u16string& name) {
    InterfacePtr<IHyperlinkList> hyperlinks = list(db);
    // The conditional yields a copy of the list, or an empty one, so the loop does not depend on
    // the stored vector. With duplicate names the destination added first is found.
    for (UID uid : hyperlinks ? hyperlinks->GetDestinations() : std::vector<UID>{})
        if (Get(db, uid).name == name) return uid;
    return kInvalidUID;
}

HyperlinkData Get(IDataBase* db, UID hyperlink) {
    InterfacePtr<IHyperlink> data(db, hyperlink, IID_IHYPERLINK);
    // An object without the interface gives a default value, so callers cannot tell it from a
    // hyperlink whose fields are all default.
    return data ? data->Get() : HyperlinkData{};
}

}  // namespace Hyperlinks
