// Buttons and multi-state objects of the stand-in: behaviour lists, behaviours, state lists, the
// behaviour commands and the appearance-item utilities.
#include "Buttons.h"

#include "CPMUnknown.h"
#include "Command.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "IAppearanceItemFacade.h"
#include "IAppearanceList.h"
#include "IBehaviorData.h"
#include "IBehaviorEventData.h"
#include "IBehaviorList.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

#include <algorithm>
#include <optional>

namespace {

// Holds the behaviours and states of buttons and multi-state objects and carries out the changes
// to them. A behaviour is an object of its own: the make command fills it from the command's data
// and puts its UID on the item's pending list, and the adopt command later gives it an event and
// moves it to the adopted ones. A state is a holder item with a name; only the active state's
// holder is a child of its object, the others are named by the state list alone. Copying or
// deleting an item must therefore deal with behaviours and hidden holders separately, through
// CopyOwned and Forget.
class CBehaviorList : public CPMUnknown<IBehaviorList> {
public:
    explicit CBehaviorList(Boss* boss) : CPMUnknown<IBehaviorList>(boss) {}
    const std::vector<UID>& GetBehaviors() const override { return behaviors_; }
    void AddBehavior(UID behavior) override {
        // PreDirty comes before the edit, while the journal can still see the lists as they were.
        PreDirty();
        behaviors_.push_back(behavior);
    }
    const std::vector<UID>& GetPending() const override { return pending_; }
    void AddPending(UID behavior) override {
        PreDirty();
        pending_.push_back(behavior);
    }
    // Pending behaviours go behind those already adopted and keep their order: [a] with [b, c]
    // pending becomes [a, b, c] with nothing pending.
    void AdoptPending() override {
        PreDirty();
        behaviors_.insert(behaviors_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    // Drops the UIDs only. The behaviour objects stay in the database, so a caller that owns them
    // must delete them first.
    void Clear() override {
        PreDirty();
        behaviors_.clear();
        pending_.clear();
    }
    // Both lists are stored, so a behaviour that still waits for its adoption is part of the
    // item's persistent state.
    void Properties(PropertySet& p) {
        p.Value("behaviors", behaviors_);
        p.Value("pending", pending_);
    }

private:
    std::vector<UID> behaviors_;
    std::vector<UID> pending_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CBehaviorList, kBehaviorListImpl);

// Nothing here checks the fields against each other or against the document; the commands do that
// before they write them to a behaviour.
class CBehaviorData : public CPMUnknown<IBehaviorData> {
public:
    explicit CBehaviorData(Boss* boss) : CPMUnknown<IBehaviorData>(boss) {}
    const std::u16string& GetURL() const override { return url_; }
    void SetURL(const std::u16string& url) override { SetPersistent(url_, url); }
    const std::vector<UID>& GetTargets() const override { return targets_; }
    void SetTargets(const std::vector<UID>& targets) override { SetPersistent(targets_, targets); }
    int32_t GetState() const override { return state_; }
    void SetState(int32_t state) override { SetPersistent(state_, state); }
    int32_t GetEvent() const override { return event_; }
    void SetEvent(int32_t event) override { SetPersistent(event_, event); }
    void Properties(PropertySet& p) {
        p.Value("url", url_);
        p.Value("targets", targets_);
        p.Value("state", state_);
        p.Value("event", event_);
    }

private:
    std::u16string url_;
    std::vector<UID> targets_;
    // No state. CBehaviorCmd refuses targets together with a negative state.
    int32_t state_ = -1;
    // No event yet. CAdoptBehaviorCmd takes only values above 0.
    int32_t event_ = 0;
};
CREATE_HOST_PERSIST_PMINTERFACE(CBehaviorData, kBehaviorDataImpl);

// The same fields on a command, where they are not persistent.
using CBehaviorCmdData = CBehaviorData;
CREATE_PMINTERFACE(CBehaviorCmdData, kBehaviorCmdDataImpl);

// Input of the adopt command, so Set assigns directly and does not go through the journal.
class CBehaviorEventData : public CPMUnknown<IBehaviorEventData> {
public:
    explicit CBehaviorEventData(Boss* boss) : CPMUnknown<IBehaviorEventData>(boss) {}
    int32_t GetEvent() const override { return event_; }
    ClassID GetBehaviorClass() const override { return class_; }
    void Set(int32_t event, ClassID behaviorClass) override {
        event_ = event;
        class_ = behaviorClass;
    }

private:
    int32_t event_ = 0;
    ClassID class_;
};
CREATE_PMINTERFACE(CBehaviorEventData, kBehaviorEventDataImpl);

// The validity test comes first, so GetClass is asked only about a UID the database knows. The
// database must not be null.
bool isBehavior(IDataBase* db, UID uid) { return db->IsValidUID(uid) && db->GetClass(uid) == kBehaviorBoss; }

// A behaviour command, on the database of its item list unless it says otherwise.
class BehaviorCommand : public Command {
public:
    using Command::Command;

protected:
    // Checks all it takes before it changes anything: false fails the command, which leaves the
    // document as it was.
    virtual bool apply(IDataBase* db) = 0;
    // The list finds its database by serial number, so the target is null when the list names none
    // or its document was closed.
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        // Do returns nothing, so a refusal reaches the caller through the global error code.
        if (!apply(GetTarget())) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
};

// Item list: behaviours. Fails when an item is no behaviour.
class CSetBehaviorURLCmd : public BehaviorCommand {
public:
    using BehaviorCommand::BehaviorCommand;

protected:
    bool apply(IDataBase* db) override {
        const UIDList& items = GetItemList();
        InterfacePtr<IBehaviorData> data(this, IID_IBEHAVIORDATA);
        if (!db || !data || items.IsEmpty()) return false;
        // Two passes: the first changes nothing, so one wrong item among many leaves the URLs of
        // all the others alone.
        for (int32_t i = 0; i < items.Length(); ++i)
            if (!isBehavior(db, items.At(i))) return false;
        for (int32_t i = 0; i < items.Length(); ++i)
            InterfacePtr<IBehaviorData>(db, items.At(i), IID_IBEHAVIORDATA)->SetURL(data->GetURL());
        return true;
    }
    PMString* CreateName() override { return new PMString("Set Behavior URL"); }
};
CREATE_PMINTERFACE(CSetBehaviorURLCmd, kSetBehaviorURLCmdImpl);

// Item list: one item with a behaviour list. Makes a behaviour from the command's data and leaves
// it pending on the item until the adopt command takes it in. A behaviour that shows a state must
// name multi-state objects that have that state.
class CBehaviorCmd : public BehaviorCommand {
public:
    using BehaviorCommand::BehaviorCommand;

protected:
    bool apply(IDataBase* db) override {
        const UIDList& items = GetItemList();
        // Any number of items but one asks for the invalid UID, which has no behaviour list, and
        // so the command fails below.
        InterfacePtr<IBehaviorList> list(db, items.Length() == 1 ? items.At(0) : kInvalidUID, IID_IBEHAVIORLIST);
        InterfacePtr<IBehaviorData> data(this, IID_IBEHAVIORDATA);
        if (!list || !data) return false;
        // States count from 0, so an object with 3 states accepts 0 to 2, and each target must
        // have the state. Without targets the loop does not run and the state is not looked at, as
        // for a behaviour that only has a URL.
        for (UID target : data->GetTargets()) {
            InterfacePtr<IAppearanceList> states(db, target, IID_IAPPEARANCELIST);
            if (!states || data->GetState() < 0 || data->GetState() >= states->GetStateCount()) return false;
        }
        // Created only after every check has passed, so a refused command leaves no behaviour
        // behind that no list names.
        UID behavior = db->NewUID(kBehaviorBoss);
        InterfacePtr<IBehaviorData> made(db, behavior, IID_IBEHAVIORDATA);
        made->SetURL(data->GetURL());
        made->SetTargets(data->GetTargets());
        // The event is not taken over from the command's data: it stays 0 until CAdoptBehaviorCmd
        // sets it.
        made->SetState(data->GetState());
        list->AddPending(behavior);
        return true;
    }
    PMString* CreateName() override { return new PMString("Make Behavior"); }
};
CREATE_PMINTERFACE(CBehaviorCmd, kBehaviorCmdImpl);

// The UID data names the button; the event data the event and the class of the behaviours to
// adopt. Fails when the button has no pending behaviour of that class.
class CAdoptBehaviorCmd : public BehaviorCommand {
public:
    using BehaviorCommand::BehaviorCommand;

protected:
    // The button comes from the UID data and not from the item list, so the database must be taken
    // from its reference as well.
    void SetUpTarget() override {
        InterfacePtr<IUIDData> button(this, IID_IUIDDATA);
        SetTarget(button ? button->GetRef().GetDataBase() : nullptr);
    }
    bool apply(IDataBase* db) override {
        InterfacePtr<IUIDData> button(this, IID_IUIDDATA);
        InterfacePtr<IBehaviorEventData> event(this, IID_IBEHAVIOREVENTDATA);
        InterfacePtr<IBehaviorList> list(button ? button->GetRef() : UIDRef(), IID_IBEHAVIORLIST);
        if (!event || !list || event->GetEvent() <= 0 || list->GetPending().empty()) return false;
        // One pending behaviour of another class refuses the whole adoption, even when the rest
        // match, because AdoptPending can only take the list as a whole.
        for (UID behavior : list->GetPending())
            if (db->GetClass(behavior) != event->GetBehaviorClass()) return false;
        // The event must be set before AdoptPending, which empties the list this loop walks.
        for (UID behavior : list->GetPending())
            InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->SetEvent(event->GetEvent());
        list->AdoptPending();
        return true;
    }
    PMString* CreateName() override { return new PMString("Adopt Behavior"); }
};
CREATE_PMINTERFACE(CAdoptBehaviorCmd, kAdoptBehaviorCmdImpl);

// The states in order, with the index of the active one. Only SetActiveState touches the
// hierarchy; the other methods change the list alone, and their callers keep the object's children
// in step with it.
class CAppearanceList : public CPMUnknown<IAppearanceList> {
public:
    explicit CAppearanceList(Boss* boss) : CPMUnknown<IAppearanceList>(boss) {}
    int32_t GetStateCount() const override { return static_cast<int32_t>(states_.size()); }
    UID GetStateUID(int32_t index) const override { return inRange(index) ? states_[index].holder : kInvalidUID; }
    const std::u16string& GetStateName(int32_t index) const override {
        // The name is returned by reference, so an index out of range needs an empty string that
        // outlives the call.
        static const std::u16string none;
        return inRange(index) ? states_[index].name : none;
    }
    int32_t GetActiveStateIndex() const override { return active_; }
    bool SetActiveState(int32_t index) override {
        InterfacePtr<IHierarchy> hierarchy(this, IID_IHIERARCHY);
        if (!inRange(index) || !hierarchy) return false;
        // The state is already shown: returning here leaves the hierarchy and the journal
        // untouched.
        if (index == active_) return true;
        PreDirty();
        // The old holder leaves the hierarchy but stays in the list, so its state can be shown
        // again later.
        if (inRange(active_)) hierarchy->RemoveChild(states_[active_].holder);
        hierarchy->AddChild(states_[index].holder, -1);
        active_ = index;
        return true;
    }
    // Does not place the holder in the hierarchy. The caller must leave it a child of the object
    // when it becomes the active state, and take it out otherwise.
    void InsertState(int32_t index, UID holder, const std::u16string& name) override {
        PreDirty();
        // An index out of range goes to the nearer end: with 2 states, 5 inserts at 2 and -1 at 0.
        states_.insert(states_.begin() + std::clamp(index, 0, GetStateCount()), {holder, name});
        // The first state becomes active. After that the same state stays active though its index
        // may move: with 1 active, an insertion at 0 or 1 makes it 2, and one at 2 leaves it at 1.
        if (active_ < 0)
            active_ = 0;
        else if (index <= active_)
            ++active_;
    }
    void SetStateName(int32_t index, const std::u16string& name) override {
        // An equal name returns before PreDirty, so the object stays clean.
        if (!inRange(index) || states_[index].name == name) return;
        PreDirty();
        states_[index].name = name;
    }
    // Used when an object is copied, to replace the source's holder by the copy's own.
    void SetStateUID(int32_t index, UID holder) override {
        if (!inRange(index) || states_[index].holder == holder) return;
        PreDirty();
        states_[index].holder = holder;
    }
    void Properties(PropertySet& p) {
        p.Value("active", active_);
        p.List("state", states_, [](PropertySet& s, State& state) {
            s.Value("holder", state.holder);
            s.Value("name", state.name);
        });
    }

private:
    struct State {
        UID holder;
        std::u16string name;
    };
    bool inRange(int32_t index) const { return index >= 0 && index < GetStateCount(); }

    std::vector<State> states_;
    // No state is active until the first one is inserted.
    int32_t active_ = -1;
};
CREATE_HOST_PERSIST_PMINTERFACE(CAppearanceList, kAppearanceListImpl);

// An object without a hierarchy answers the invalid UID, which also ends the walk in
// isAncestorOrSelf.
UID parentOf(IDataBase* db, UID item) {
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    return hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
}

// The items' bounds in their parent's coordinates; none when an item is no page item, is a state
// holder, or (with a parent given) stands under another parent.
std::optional<PMRect> unionBounds(IDataBase* db, const UIDList& items, UID parent) {
    if (!db || items.IsEmpty()) return std::nullopt;
    std::optional<PMRect> all;
    for (int32_t i = 0; i < items.Length(); ++i) {
        UID item = items.At(i);
        if (!DocumentModel::IsPageItem(db, item) || db->GetClass(item) == kAppearanceStateBoss) return std::nullopt;
        if (parent != kInvalidUID && parentOf(db, item) != parent) return std::nullopt;
        InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
        // Bounds are in the item's own coordinates and need its offset to be comparable with those
        // of its siblings: 0 to 50 with an offset of 100 counts as 100 to 150.
        PMPoint offset = geometry->GetInnerToParent();
        PMRect bounds = geometry->GetBounds().Moved(offset.x, offset.y);
        // The first item starts the union. Starting from an empty rectangle would draw the point
        // 0, 0 into it.
        all = all ? PMRect{std::min(all->left, bounds.left), std::min(all->top, bounds.top),
                           std::max(all->right, bounds.right), std::max(all->bottom, bounds.bottom)}
                  : bounds;
    }
    return all;
}

// A new state holder under the object, holding the items; shown only when it is the only child.
UID newStateHolder(IDataBase* db, UID object, const UIDList& items, const PMRect& bounds) {
    InterfacePtr<IItemLayer> layer(db, object, IID_IITEMLAYER);
    // The holder is created as a child of the object and on the object's layer, so a caller that
    // adds a hidden state must remove it from the hierarchy again.
    UID holder = DocumentModel::CreatePageItem(db, object, bounds, layer->GetLayerUID(), kAppearanceStateBoss);
    for (int32_t i = 0; i < items.Length(); ++i) DocumentModel::MoveItem(db, items.At(i), holder);
    return holder;
}

// Climbs from the item through its parents, beginning with the item itself.
bool isAncestorOrSelf(IDataBase* db, UID candidate, UID item) {
    for (UID uid = item; uid != kInvalidUID; uid = parentOf(db, uid))
        if (uid == candidate) return true;
    return false;
}

// The methods that change something make their checks first, so kFailure means that the document
// is as it was.
class CAppearanceItemFacade : public CPMUnknown<IAppearanceItemFacade> {
public:
    explicit CAppearanceItemFacade(Boss* boss) : CPMUnknown<IAppearanceItemFacade>(boss) {}

    ErrorCode CreateAppearanceItem(ClassID cls, const UIDList& items, UIDList& created) override {
        IDataBase* db = items.GetDataBase();
        // The first item decides the parent, and unionBounds then refuses items that stand
        // elsewhere. An item without a parent leaves parentHierarchy null and is refused too.
        UID parent = db && !items.IsEmpty() ? parentOf(db, items.At(0)) : kInvalidUID;
        InterfacePtr<IHierarchy> parentHierarchy(db, parent, IID_IHIERARCHY);
        std::optional<PMRect> bounds = unionBounds(db, items, parent);
        if ((cls != kAppearanceItemBoss && cls != kMultiStateObjectBoss) || !parentHierarchy || !bounds)
            return kFailure;
        // The first item's place among its siblings: with children a, b, c and the items b, c it
        // is 1. The search ends because the item is a child of this very parent.
        int32_t position = 0;
        while (parentHierarchy->GetChildUID(position) != items.At(0)) ++position;
        InterfacePtr<IItemLayer> layer(db, items.At(0), IID_IITEMLAYER);
        UID item = DocumentModel::CreatePageItem(db, parent, *bounds, layer->GetLayerUID(), cls);
        // Puts the new item where the first item stands. This must come before the items move into
        // it, while the position still counts them: a, b, c becomes a, new, b, c and then a, new.
        parentHierarchy->RemoveChild(item);
        parentHierarchy->AddChild(item, position);
        if (cls == kMultiStateObjectBoss) {
            UID holder = newStateHolder(db, item, items, *bounds);
            // InsertState makes the first state active, so its holder rightly remains a child of
            // the object.
            InterfacePtr<IAppearanceList>(db, item, IID_IAPPEARANCELIST)->InsertState(0, holder, u"State 1");
        } else {
            for (int32_t i = 0; i < items.Length(); ++i) DocumentModel::MoveItem(db, items.At(i), item);
        }
        // Appended, so UIDs already in the caller's list stay.
        created.Append(item);
        return kSuccess;
    }

    ErrorCode AddItemsAsState(const UIDRef& object, const UIDList& items, int32_t index) override {
        IDataBase* db = object.GetDataBase();
        InterfacePtr<IAppearanceList> states(object, IID_IAPPEARANCELIST);
        // Items of another database count as having no bounds, which fails the call. No parent is
        // given, so the items need not be siblings.
        std::optional<PMRect> bounds = items.GetDataBase() == db ? unionBounds(db, items, kInvalidUID) : std::nullopt;
        // The count itself is a valid index and adds the state at the end: with 2 states, 0 to 2
        // are accepted.
        if (!states || !bounds || index < 0 || index > states->GetStateCount()) return kFailure;
        // Moving the object itself, or something that contains it, into one of its own holders
        // would close a loop in the hierarchy.
        for (int32_t i = 0; i < items.Length(); ++i)
            if (isAncestorOrSelf(db, items.At(i), object.GetUID())) return kFailure;
        UID holder = newStateHolder(db, object.GetUID(), items, *bounds);
        // Only the active state's holder is a child of the object.
        InterfacePtr<IHierarchy>(object, IID_IHIERARCHY)->RemoveChild(holder);
        // Names count from 1, so index 2 gives "State 3". The other states keep their names.
        states->InsertState(index, holder, u"State " + HostText::FromUTF8(std::to_string(index + 1)));
        return kSuccess;
    }

    std::u16string GetStateName(const UIDRef& object, int32_t index) const override {
        InterfacePtr<IAppearanceList> states(object, IID_IAPPEARANCELIST);
        // An index out of range gives an empty text as well, from the list itself.
        return states ? states->GetStateName(index) : std::u16string();
    }

    ErrorCode SetStateName(const UIDRef& object, int32_t index, const std::u16string& name) override {
        InterfacePtr<IAppearanceList> states(object, IID_IAPPEARANCELIST);
        // With empty names refused, a name set here cannot be confused with the empty text
        // GetStateName answers for a missing state.
        if (!states || index < 0 || index >= states->GetStateCount() || name.empty()) return kFailure;
        states->SetStateName(index, name);
        return kSuccess;
    }
};
CREATE_PMINTERFACE(CAppearanceItemFacade, kAppearanceItemFacadeImpl);

}  // namespace

UID Buttons::CreateButton(IDataBase* db, UID parent, const PMRect& bounds) {
    return DocumentModel::CreatePageItem(db, parent, bounds, kInvalidUID, kAppearanceItemBoss);
}

// Goes without the pending step of the commands: the event is set here, so the behaviour can join
// the adopted ones at once.
UID Buttons::AddURLBehavior(IDataBase* db, UID item, const std::u16string& url) {
    InterfacePtr<IBehaviorList> list(db, item, IID_IBEHAVIORLIST);
    // Checked before NewUID, so an item that takes no behaviours leaves no stray object in the
    // database.
    if (!list) return kInvalidUID;
    UID behavior = db->NewUID(kBehaviorBoss);
    InterfacePtr<IBehaviorData> data(db, behavior, IID_IBEHAVIORDATA);
    data->SetURL(url);
    data->SetEvent(kBehaviorEventMouseUp);
    list->AddBehavior(behavior);
    return behavior;
}

// Expects that the item and its children were already copied, so that the copy's state list still
// names the source's holders. copyItem must copy an item under the given parent and answer the UID
// of the copy.
void Buttons::CopyOwned(IDataBase* from, UID item, IDataBase* to, UID copy,
                        const std::function<UID(UID item, UID parent)>& copyItem) {
    InterfacePtr<IBehaviorList> sourceList(from, item, IID_IBEHAVIORLIST);
    InterfacePtr<IBehaviorList> list(to, copy, IID_IBEHAVIORLIST);
    if (sourceList && list) {
        // The copy's list names the source's behaviours: it gets copies of them instead.
        list->Clear();
        const auto copyBehavior = [&](UID behavior) {
            InterfacePtr<IBehaviorData> data(from, behavior, IID_IBEHAVIORDATA);
            // Targets are UIDs of the source's database and would name other objects in another
            // one, so such a behaviour is left out. Within one database they stay valid, and the
            // copy's behaviour acts on the same objects as the source's.
            if (!data || (from != to && !data->GetTargets().empty())) return kInvalidUID;
            UID made = to->NewUID(kBehaviorBoss);
            to->GetObject(made)->RestoreState(from->GetObject(behavior)->CaptureState());
            return made;
        };
        for (UID behavior : sourceList->GetBehaviors())
            if (UID made = copyBehavior(behavior); made != kInvalidUID) list->AddBehavior(made);
        for (UID behavior : sourceList->GetPending())
            if (UID made = copyBehavior(behavior); made != kInvalidUID) list->AddPending(made);
    }
    InterfacePtr<IAppearanceList> states(to, copy, IID_IAPPEARANCELIST);
    InterfacePtr<IHierarchy> hierarchy(to, copy, IID_IHIERARCHY);
    // Both interfaces are tested in the condition, so an item without states leaves the loop at
    // once.
    for (int32_t i = 0; states && hierarchy && i < states->GetStateCount(); ++i) {
        if (i == states->GetActiveStateIndex()) {
            // The shown state came with the hierarchy.
            states->SetStateUID(i, hierarchy->GetChildCount() > 0 ? hierarchy->GetChildUID(0) : kInvalidUID);
            continue;
        }
        // A hidden holder is no child of the source, so copying the children did not bring it
        // along. Its copy is made under the new object and then taken out of the hierarchy, so
        // that it stays hidden there too.
        UID holder = copyItem(states->GetStateUID(i), copy);
        hierarchy->RemoveChild(holder);
        states->SetStateUID(i, holder);
    }
}

// Deletes what the item names but does not hold as children. It must run while the item still
// exists, because its lists are the only way here to find these objects; the lists themselves are
// not cleared.
void Buttons::Forget(IDataBase* db, UID item) {
    if (InterfacePtr<IBehaviorList> list(db, item, IID_IBEHAVIORLIST); list) {
        for (UID behavior : list->GetBehaviors()) db->DeleteUID(behavior);
        for (UID behavior : list->GetPending()) db->DeleteUID(behavior);
    }
    InterfacePtr<IAppearanceList> states(db, item, IID_IAPPEARANCELIST);
    // The active holder is skipped: it is a child of the object and belongs to the deletion of its
    // hierarchy. Holders that are already gone are passed over.
    for (int32_t i = 0; states && i < states->GetStateCount(); ++i)
        if (i != states->GetActiveStateIndex() && db->IsValidUID(states->GetStateUID(i)))
            DocumentModel::DeletePageItem(db, states->GetStateUID(i));
}
