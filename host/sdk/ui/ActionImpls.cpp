// The action manager with its shortcut and menu managers, the shortcut utilities and the workspace's
// shortcut table, the host's own action component, the structure view's state, panel-menu data and
// the stored state of a dynamic menu.
#include "ActionIDs.h"
#include "CActionComponent.h"
#include "CPMUnknown.h"
#include "HostApp.h"
#include "HostLog.h"
#include "HostSession.h"
#include "HostText.h"
#include "IActionManager.h"
#include "IDynamicMenu.h"
#include "IMenuManager.h"
#include "IPanelMenuData.h"
#include "IShortcutManager.h"
#include "IShortcutUtils.h"
#include "IStructureViewUtils.h"
#include "IPMStream.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

#include <algorithm>
#include <array>

namespace {

// The shortcut contexts of the host: where a key means one action.
constexpr std::array<const char16_t*, 2> kShortcutContexts = {u"DefaultContext", u"TextContext"};

// The elements are compared with a u16string, so characters are matched rather than pointers, and
// the match is exact: "textcontext" is refused. New shortcuts and stored ones both pass through
// this test.
bool knownContext(const std::u16string& context) {
    return std::find(kShortcutContexts.begin(), kShortcutContexts.end(), context) != kShortcutContexts.end();
}

// The action, menu and shortcut classes below keep no actions of their own. They reach the
// application's one HostActions through the context of the boss they sit on, so a change made
// through one is seen by the others.
HostActions& actions(const Boss* boss) { return boss->Context().app.Actions(); }

class ActionManager : public CPMUnknown<IActionManager> {
public:
    explicit ActionManager(Boss* boss) : CPMUnknown<IActionManager>(boss) {}
    bool IsValidAction(ActionID action) const override { return actions(GetBoss()).Find(action) != nullptr; }
    // An unknown action gives an empty string, so the result alone does not tell a missing action
    // from one whose nameKey is empty; IsValidAction does.
    PMString GetActionName(ActionID action) const override {
        const ActionDefinition* definition = actions(GetBoss()).Find(action);
        return definition ? PMString(definition->nameKey) : PMString();
    }
    void PerformAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override {
        actions(GetBoss()).Perform(action, where, widget, ac);
    }
    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where, IControlView* widget) override {
        // A list of another kind is copied through the host's and back.
        ActionStateList own;
        // Only IDs and states are copied in. The caller's names stay behind, which is why the copy
        // back has to treat names separately.
        for (int32_t i = 0; i < list->Length(); ++i) own.AddAction(list->GetNthAction(i), list->GetNthActionState(i));
        actions(GetBoss()).UpdateStates(own, where, widget, ac);
        // Index i must mean the same action in both lists, which holds because own was filled in
        // the caller's order.
        for (int32_t i = 0; i < list->Length(); ++i) {
            list->SetNthActionState(i, own.GetNthActionState(i));
            // An empty name means that none was set during the update, so the caller's name is
            // kept. It follows that an update cannot blank a name through this path.
            if (!own.GetNthActionName(i).IsEmpty()) list->SetNthActionName(i, own.GetNthActionName(i));
        }
    }
    bool AddAction(IActionComponent* component, ActionID action, const PMString& name, const PMString& area) override {
        // Registration records the class of the boss that carries the component, not the component
        // pointer, so a component without a boss cannot be registered.
        Boss* owner = component ? ::GetBoss(component) : nullptr;
        if (!owner) {
            HostLog(0, "the action 0x%x has no component; not added\n", action.Get());
            return false;
        }
        return actions(GetBoss()).Register(action, owner->GetClass(), name.GetPlatformString(), area.GetPlatformString());
    }
};
CREATE_PMINTERFACE(ActionManager, kActionManagerImpl);

class MenuManager : public CPMUnknown<IMenuManager> {
public:
    explicit MenuManager(Boss* boss) : CPMUnknown<IMenuManager>(boss) {}
    // The second point is ignored; the popup is placed by the first one alone.
    bool HandlePopupMenu(const PMString& menuPath, const PMPoint& where, const PMPoint&, IPMUnknown* context) override {
        return actions(GetBoss()).ShowPopup(menuPath.GetText(), where, context);
    }
    bool AddMenuItem(ActionID action, const PMString& menuPath, double position) override {
        return actions(GetBoss()).AddMenuItem(action, menuPath.GetText(), position);
    }
};
CREATE_PMINTERFACE(MenuManager, kMenuManagerImpl);

// The workspace's shortcuts, in the order they were added.
class IShortcutTable : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISHORTCUTTABLE.value };
    // Action IDs and key codes are unsigned elsewhere and modifiers are 16 bits wide. They are
    // held here as int32_t for the property list and cast back wherever they are compared or
    // returned.
    struct Entry {
        int32_t action = 0;
        std::u16string context;
        int32_t key = 0;
        int32_t modifiers = 0;
    };
    virtual const std::vector<Entry>& Entries() const = 0;
    virtual void Add(const Entry& entry) = 0;
};

class ShortcutTable : public CPMUnknown<IShortcutTable> {
public:
    explicit ShortcutTable(Boss* boss) : CPMUnknown<IShortcutTable>(boss) {}
    const std::vector<Entry>& Entries() const override { return entries_; }
    // Takes the entry as it is, duplicates included; AddShortcut does the checking before it calls
    // this.
    void Add(const Entry& entry) override {
        // Must come before the vector changes, so that the object is marked while it still holds
        // its old content.
        PreDirty();
        entries_.push_back(entry);
    }
    void Properties(PropertySet& p) {
        p.List("shortcut", entries_, [](PropertySet& r, Entry& entry) {
            r.Value("action", entry.action);
            r.Value("context", entry.context);
            r.Value("key", entry.key);
            r.Value("modifiers", entry.modifiers);
            // A stored shortcut must print as one: a known key and modifiers in a known context.
            r.Check("key", [&] {
                // The entry is formatted to text and parsed back, and must return unchanged. A key
                // without a text form fails, and so do modifiers beyond 16 bits: 65537 is cut to 1
                // by the cast, and no 16-bit result can equal 65537 again.
                auto parsed = ShortcutText::Parse(
                    ShortcutText::Format(VirtualKey{static_cast<uint32_t>(entry.key)}, static_cast<int16_t>(entry.modifiers)));
                return parsed && parsed->key.code == static_cast<uint32_t>(entry.key) && parsed->modifiers == entry.modifiers;
            });
            r.Check("context", [&] { return knownContext(entry.context); });
        });
    }

private:
    // Lookups scan from the front, so the order of adding is the order of results, and the
    // earliest entry wins if two share a context, key and modifiers.
    std::vector<Entry> entries_;
};
CREATE_HOST_PERSIST_PMINTERFACE(ShortcutTable, kShortcutTableImpl);

// Holds no shortcuts itself: each call fetches the workspace's table anew. Without a workspace or
// table the lookups find nothing and AddShortcut returns false.
class ShortcutManager : public CPMUnknown<IShortcutManager> {
public:
    explicit ShortcutManager(Boss* boss) : CPMUnknown<IShortcutManager>(boss) {}
    bool IsValidContext(const PMString& context) const override { return knownContext(context.GetText()); }
    // An action may have several shortcuts. They come from all contexts together, in the order
    // they were added, each with its context's name.
    std::vector<ShortcutEntry> GetShortcutsOfAction(ActionID action) const override {
        std::vector<ShortcutEntry> found;
        InterfacePtr<IShortcutTable> table(queryTable());
        if (!table) return found;
        for (const IShortcutTable::Entry& entry : table->Entries())
            if (ActionID(static_cast<uint32_t>(entry.action)) == action)
                found.push_back({VirtualKey{static_cast<uint32_t>(entry.key)}, static_cast<int16_t>(entry.modifiers),
                                 PMString(entry.context, false)});
        return found;
    }
    // Context, key and modifiers must all match, and there is no fallback between contexts: a key
    // bound only in "DefaultContext" gives kInvalidActionID when asked for in "TextContext".
    ActionID GetActionOfShortcut(const PMString& context, VirtualKey key, int16_t modifiers) const override {
        InterfacePtr<IShortcutTable> table(queryTable());
        if (!table) return kInvalidActionID;
        for (const IShortcutTable::Entry& entry : table->Entries())
            if (entry.context == context.GetText() && static_cast<uint32_t>(entry.key) == key.code &&
                entry.modifiers == modifiers)
                return ActionID(static_cast<uint32_t>(entry.action));
        return kInvalidActionID;
    }
    // Adds only a known action in a known context, and only if the key with these modifiers is
    // still free there. One key can therefore mean one action in "DefaultContext" and another in
    // "TextContext", but a second binding within the same context is refused, even for the same
    // action. The refusal is not logged.
    bool AddShortcut(ActionID action, const PMString& context, VirtualKey key, int16_t modifiers) override {
        InterfacePtr<IShortcutTable> table(queryTable());
        if (!table || !actions(GetBoss()).Find(action) || !IsValidContext(context) ||
            GetActionOfShortcut(context, key, modifiers).IsValid())
            return false;
        table->Add({static_cast<int32_t>(action.Get()), context.GetText(), static_cast<int32_t>(key.code), modifiers});
        return true;
    }

private:
    // The reference that QueryInterface adds belongs to the caller, so each use wraps the result
    // in an InterfacePtr. The cast relies on the workspace boss implementing this interface with
    // ShortcutTable.
    IShortcutTable* queryTable() const {
        InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
        return workspace ? static_cast<IShortcutTable*>(workspace->QueryInterface(IID_ISHORTCUTTABLE)) : nullptr;
    }
};
CREATE_PMINTERFACE(ShortcutManager, kShortcutManagerImpl);

class ShortcutUtils : public CPMUnknown<IShortcutUtils> {
public:
    explicit ShortcutUtils(Boss* boss) : CPMUnknown<IShortcutUtils>(boss) {}
    // On failure key and modifiers keep the values the caller passed in, so they mean something
    // only when this returns true.
    bool ParseShortcutString(const PMString& text, VirtualKey& key, int16_t& modifiers) const override {
        auto parsed = ShortcutText::Parse(text.GetText());
        if (!parsed) {
            HostLog(0, "not a shortcut: \"%s\"\n", text.GetPlatformString().c_str());
            return false;
        }
        key = parsed->key;
        modifiers = parsed->modifiers;
        return true;
    }
    PMString GetShortcutString(VirtualKey key, int16_t modifiers) const override {
        return PMString(ShortcutText::Format(key, modifiers), false);
    }
};
CREATE_PMINTERFACE(ShortcutUtils, kShortcutUtilsImpl);

// The host's own actions.
class HostActionComponent : public CActionComponent {
public:
    explicit HostActionComponent(Boss* boss) : CActionComponent(boss) {}
    // Any other action is accepted without effect, so kHostShortcutActionID can have this
    // component and still do nothing.
    void DoAction(IActiveContext*, ActionID action, const PMPoint&, IControlView*) override {
        if (action == kToggleStructureViewActionID) actions(GetBoss()).ToggleStructureView();
    }
};
CREATE_PMINTERFACE(HostActionComponent, kHostActionComponentImpl);

class StructureViewUtils : public CPMUnknown<IStructureViewUtils> {
public:
    explicit StructureViewUtils(Boss* boss) : CPMUnknown<IStructureViewUtils>(boss) {}
    // Gives null while no document is open, so callers must check before asking for the state.
    // Otherwise the state comes from the application boss, with a reference that the caller has to
    // release.
    IPMUnknown* QueryStructureViewState() const override {
        HostApp& app = GetBoss()->Context().app;
        return app.Documents().empty() ? nullptr : app.ApplicationBoss()->QueryInterface(IID_ISTRUCTUREVIEWSTATE);
    }
};
CREATE_PMINTERFACE(StructureViewUtils, kStructureViewUtilsImpl);

class StructureViewState : public CPMUnknown<IStructureViewState> {
public:
    explicit StructureViewState(Boss* boss) : CPMUnknown<IStructureViewState>(boss) {}
    // Worked out from HostActions at each call instead of being stored, so a toggle by
    // HostActionComponent shows at once.
    int32_t GetState() const override { return actions(GetBoss()).StructureViewShown() ? kShown : kHidden; }
};
CREATE_PMINTERFACE(StructureViewState, kStructureViewStateImpl);

class MenuStoredState : public CPMUnknown<IMenuStoredState> {
public:
    explicit MenuStoredState(Boss* boss) : CPMUnknown<IMenuStoredState>(boss) {}
    int32_t GetState() const override { return state_; }
    void SetState(int32_t state) override { state_ = state; }
    // Answers 1 from construction until SetState stores something other than kNeverBuilt; storing
    // kNeverBuilt again asks for another rebuild.
    int32_t NeedsRebuild() const override { return state_ == kNeverBuilt ? 1 : 0; }

private:
    int32_t state_ = kNeverBuilt;
};
CREATE_PMINTERFACE(MenuStoredState, kMenuStoredStateImpl);

// Set from the panel's view resource (its widget data) or by the plug-in.
class PanelMenuData : public CPMUnknown<IPanelMenuData> {
public:
    explicit PanelMenuData(Boss* boss) : CPMUnknown<IPanelMenuData>(boss) {}
    PMString GetMenuPath() const override { return PMString(path_, false); }
    void SetMenuPath(const PMString& path) override { path_ = path.GetText(); }
    // The single transfer serves both reading and writing, which keeps the two layouts the same. A
    // field added here changes the layout of view resources that carry this data.
    void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferWideString(path_); }

private:
    std::u16string path_;
};
CREATE_PERSIST_PMINTERFACE(PanelMenuData, kPanelMenuDataImpl);

}  // namespace
