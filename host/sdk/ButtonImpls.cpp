// Buttons of the stand-in: behaviour lists, behaviours with their URL, and the set-URL command.
#include "Buttons.h"

#include "CPMUnknown.h"
#include "Command.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "IBehaviorData.h"
#include "IBehaviorList.h"
#include "IDataBase.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

namespace {

// Stores URL behaviours on items and changes their URLs. A behaviour is an object of its own in
// the database, holding its URL, and an item keeps only an ordered list of behaviour UIDs.
// Buttons::AddURLBehavior creates the behaviour, fills it and then lists it, while the command
// rewrites existing ones through the same IBehaviorData interface. The persistent classes call
// PreDirty before they change a field, so that the journal can record the earlier state.
class CBehaviorList : public CPMUnknown<IBehaviorList> {
public:
    explicit CBehaviorList(Boss* boss) : CPMUnknown<IBehaviorList>(boss) {}
    const std::vector<UID>& GetBehaviors() const override { return behaviors_; }
    void AddBehavior(UID behavior) override {
        PreDirty();
        behaviors_.push_back(behavior);
    }
    void Properties(PropertySet& p) { p.Value("behaviors", behaviors_); }

private:
    std::vector<UID> behaviors_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CBehaviorList, kBehaviorListImpl);

class CBehaviorData : public CPMUnknown<IBehaviorData> {
public:
    explicit CBehaviorData(Boss* boss) : CPMUnknown<IBehaviorData>(boss) {}
    const std::u16string& GetURL() const override { return url_; }
    // Setting the URL it already has returns before PreDirty, so nothing is journalled for it.
    void SetURL(const std::u16string& url) override {
        if (url == url_) return;
        PreDirty();
        url_ = url;
    }
    void Properties(PropertySet& p) { p.Value("url", url_); }

private:
    std::u16string url_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CBehaviorData, kBehaviorDataImpl);

// The URL a set-URL command gives its behaviours.
class CBehaviorCmdData : public CPMUnknown<IBehaviorData> {
public:
    explicit CBehaviorCmdData(Boss* boss) : CPMUnknown<IBehaviorData>(boss) {}
    const std::u16string& GetURL() const override { return url_; }
    void SetURL(const std::u16string& url) override { url_ = url; }

private:
    std::u16string url_;
};
// Registered without persistence: this URL lives only as long as its command, hence no Properties
// and no PreDirty in the class.
CREATE_PMINTERFACE(CBehaviorCmdData, kBehaviorCmdDataImpl);

// Item list: behaviours. Fails, changing nothing, when an item is no behaviour.
class CSetBehaviorURLCmd : public Command {
public:
    explicit CSetBehaviorURLCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        InterfacePtr<IBehaviorData> data(this, IID_IBEHAVIORDATA);
        bool valid = db && data && !items.IsEmpty();
        // Checks the whole list before the first change. If the third of three items is no
        // behaviour, the first two keep their URLs. IsValidUID comes first, so that GetClass is
        // asked only about UIDs that exist.
        for (int32_t i = 0; valid && i < items.Length(); ++i)
            valid = db->IsValidUID(items.At(i)) && db->GetClass(items.At(i)) == kBehaviorBoss;
        if (!valid) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        for (int32_t i = 0; i < items.Length(); ++i)
            InterfacePtr<IBehaviorData>(db, items.At(i), IID_IBEHAVIORDATA)->SetURL(data->GetURL());
    }
    // The caller owns the string; Command::GetName puts it in a unique_ptr.
    PMString* CreateName() override { return new PMString("Set Behavior URL"); }
};
CREATE_PMINTERFACE(CSetBehaviorURLCmd, kSetBehaviorURLCmdImpl);

}  // namespace

UID Buttons::CreateButton(IDataBase* db, UID parent, const PMRect& bounds) {
    return DocumentModel::CreatePageItem(db, parent, bounds, kInvalidUID, kAppearanceItemBoss);
}

UID Buttons::AddURLBehavior(IDataBase* db, UID item, const std::u16string& url) {
    InterfacePtr<IBehaviorList> list(db, item, IID_IBEHAVIORLIST);
    // Tested before NewUID, so that an item without a list leaves no unlisted behaviour behind in
    // the database.
    if (!list) return kInvalidUID;
    UID behavior = db->NewUID(kBehaviorBoss);
    InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->SetURL(url);
    list->AddBehavior(behavior);
    return behavior;
}
