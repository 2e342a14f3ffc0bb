#pragma once
// The host's actions: the libraries' action tables, one component per class (kept while the host
// runs, so components keep their state between calls), the menus the tables make, the pop-up menus
// shown, and the structure view's state. HostApp owns one; IActionManager and IMenuManager reach it.

#include "ActionTable.h"
#include "HostContext.h"
#include "IActionStateList.h"
#include "PMRect.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class IActiveContext;
class IControlView;
class IPMUnknown;

// A menu item as a person sees it: its text, its state and its shortcuts.
struct MenuItemView {
    ActionID action;
    std::u16string text;  // translated
    int16_t state = 0;    // IActionStateList bits
    std::vector<std::u16string> shortcuts;
};

struct PopupRecord {
    std::u16string menuPath;
    PMPoint where;
    ClassID context;  // the class of the context boss
    std::vector<MenuItemView> items;
};

class HostActions {
public:
    explicit HostActions(const HostContext& context) : context_(context) {}
    ~HostActions();
    HostActions(const HostActions&) = delete;
    HostActions& operator=(const HostActions&) = delete;

    // A later table's action of a number already known is logged and left out.
    void Add(PluginID owner, const std::vector<ActionDefinition>& actions);
    // An action a component registers while the host runs, in no menu yet; false when the number is
    // known already.
    bool Register(ActionID action, ClassID component, const std::string& nameKey, const std::string& area);
    // The known action also becomes an item of the menu at the position; false for an unknown
    // action or one that is in that menu already.
    bool AddMenuItem(ActionID action, const std::u16string& menuPath, double position);
    const ActionDefinition* Find(ActionID action) const;
    // The items of the menu, by position; those of its submenus ("path:...") too.
    std::vector<const ActionDefinition*> InMenu(const std::u16string& path) const;

    // The components are given the context, or the session's active context when it is null.
    void Perform(ActionID action, const PMPoint& where, IControlView* widget, IActiveContext* context = nullptr);
    void UpdateStates(ActionStateList& list, const PMPoint& where, IControlView* widget,
                      IActiveContext* context = nullptr);
    // The menu's items with states updated first, texts translated, shortcuts beside them; the
    // components of its dynamic actions rebuild it before.
    std::vector<MenuItemView> Menu(const std::u16string& path, IControlView* widget = nullptr);
    // False (nothing recorded) when the menu has no item.
    bool ShowPopup(const std::u16string& path, const PMPoint& where, IPMUnknown* context);
    const std::vector<PopupRecord>& Popups() const { return popups_; }

    bool StructureViewShown() const { return structureShown_; }
    void ToggleStructureView() {
        structureShown_ = !structureShown_;
        ++structureToggles_;
    }
    // How often the structure view was shown or hidden.
    int32_t StructureViewToggles() const { return structureToggles_; }

    // Releases the components (before their libraries go).
    void ReleaseComponents();

private:
    IPMUnknown* component(ClassID cls);
    // The given context, else the session's (not counted).
    IActiveContext* contextOr(IActiveContext* given) const;
    // Asks the component of every dynamic action in the menu, once each, to rebuild it.
    void rebuildDynamicMenus(const std::u16string& path, IControlView* widget);
    // A text that lives as long as the host, for the definitions made while it runs.
    const char* keep(const std::string& text);

    const HostContext& context_;
    std::vector<ActionDefinition> actions_;
    std::deque<std::string> texts_;
    std::map<ClassID, IPMUnknown*> components_;
    std::vector<PopupRecord> popups_;
    bool structureShown_ = false;
    int32_t structureToggles_ = 0;
};

// A menu as text (one line per item: text, state, shortcuts) and as an HTML page a person opens.
namespace MenuListing {
std::string Text(const std::u16string& path, const std::vector<MenuItemView>& items);
std::string HTML(const std::u16string& path, const std::vector<MenuItemView>& items);
}  // namespace MenuListing
