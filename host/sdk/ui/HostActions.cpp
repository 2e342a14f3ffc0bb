// The host's actions, their components and menus, and the menus as text and HTML.
#include "HostActions.h"

#include "Boss.h"
#include "HostApp.h"
#include "HostLog.h"
#include "HostText.h"
#include "IActionComponent.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDynamicMenu.h"
#include "IShortcutManager.h"
#include "InterfacePtr.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

// Does nothing more when the components were released earlier, since the map is empty by then.
HostActions::~HostActions() { ReleaseComponents(); }

// Drops the reference that component() put in the map for each class. Clearing the map afterwards
// keeps a second call from releasing a boss twice; a component asked for later is created anew,
// without its former state.
void HostActions::ReleaseComponents() {
    for (auto& [cls, boss] : components_) boss->Release();
    components_.clear();
}

void HostActions::Add(PluginID owner, const std::vector<ActionDefinition>& actions) {
    for (const ActionDefinition& action : actions) {
        // Each action is looked up after the ones before it were added, so a number repeated
        // within one table is left out as well.
        if (Find(action.id)) {
            HostLog(0, "the action 0x%x of 0x%x is known already; left out\n", action.id.Get(), owner.Get());
            continue;
        }
        actions_.push_back(action);
    }
}

// A deque does not move its elements when it grows at the end, so the pointers handed out earlier
// stay valid. In a vector, short strings would move with their characters and leave those pointers
// dangling.
const char* HostActions::keep(const std::string& text) { return texts_.emplace_back(text).c_str(); }

// The definition is marked as custom, so UpdateStates lets the component decide its state. No menu
// path is set here, and AddMenuItem reads the first character of that path, so the default has to
// be an empty text and not a null pointer.
bool HostActions::Register(ActionID action, ClassID component, const std::string& nameKey, const std::string& area) {
    if (Find(action)) return false;
    actions_.push_back({.id = action, .component = component, .nameKey = keep(nameKey),
                        .enabling = ActionEnabling::kCustom, .area = keep(area)});
    return true;
}

// An action can have several entries in actions_, one for each menu it is in. The first menu fills
// the entry Register made; a second menu appends a copy with the same number, component and name
// key but its own path and position.
bool HostActions::AddMenuItem(ActionID action, const std::u16string& menuPath, double position) {
    const ActionDefinition* known = Find(action);
    if (!known || menuPath.empty()) return false;
    const std::string path = HostText::ToUTF8(menuPath);
    // Looks at every entry of the action, not just the one Find returned, since the action may be
    // in this menu through a later entry.
    for (const ActionDefinition& item : actions_)
        if (item.id == action && path == item.menuPath) return false;
    // Works on a copy, because known points into actions_ and appending can move the entries.
    ActionDefinition item = *known;
    item.menuPath = keep(path);
    item.position = position;
    // An action of no menu yet takes the menu; otherwise it is listed in one more.
    if (*known->menuPath == '\0')
        *const_cast<ActionDefinition*>(known) = item;
    else
        actions_.push_back(item);
    return true;
}

// Gives the first entry with the number, also when the action is in several menus. The pointer
// goes into the vector actions_, so don't hold it across a call that can add an action: Add,
// Register, AddMenuItem or a component that uses them.
const ActionDefinition* HostActions::Find(ActionID action) const {
    auto found = std::find_if(actions_.begin(), actions_.end(), [action](const ActionDefinition& a) { return a.id == action; });
    return found == actions_.end() ? nullptr : &*found;
}

std::vector<const ActionDefinition*> HostActions::InMenu(const std::u16string& path) const {
    std::vector<const ActionDefinition*> items;
    // The colon keeps menus apart whose names merely begin alike: for "Edit", the path "Edit:More"
    // matches and "Editor" does not.
    std::u16string submenu = path + u":";
    for (const ActionDefinition& action : actions_) {
        std::u16string menu = HostText::FromUTF8(action.menuPath);
        // An empty path matches nothing, which also keeps out the actions that are in no menu.
        if (!path.empty() && (menu == path || menu.rfind(submenu, 0) == 0)) items.push_back(&action);
    }
    // Sorts by menu path first and by position within one path, so a menu's own items come before
    // those of its submenus. Items with the same path and position keep the order in which they
    // were added.
    std::stable_sort(items.begin(), items.end(), [](const ActionDefinition* a, const ActionDefinition* b) {
        int order = std::string_view(a->menuPath).compare(b->menuPath);
        return order != 0 ? order < 0 : a->position < b->position;
    });
    return items;
}

// Creates the component when it is first needed and returns the map's pointer, which the caller
// must not release. A failed creation is not stored, so the next call tries again.
IPMUnknown* HostActions::component(ClassID cls) {
    auto found = components_.find(cls);
    if (found != components_.end()) return found->second;
    IPMUnknown* boss = Boss::Create(context_, cls);
    if (!boss) return nullptr;
    components_[cls] = boss;
    return boss;
}

IActiveContext* HostActions::contextOr(IActiveContext* given) const {
    if (given) return given;
    // The temporary InterfacePtr gives its reference back as the statement ends, so the result
    // relies on the session boss to stay alive.
    return InterfacePtr<IActiveContext>(context_.app.SessionBoss(), IID_IACTIVECONTEXT).get();
}

// Does not look at the action's state: an action that UpdateStates would disable is performed all
// the same. A component that cannot be created, or has no action interface, makes the call end
// without a word.
void HostActions::Perform(ActionID action, const PMPoint& where, IControlView* widget, IActiveContext* context) {
    const ActionDefinition* definition = Find(action);
    if (!definition) {
        HostLog(0, "no action 0x%x to perform\n", action.Get());
        return;
    }
    InterfacePtr<IActionComponent> performer(component(definition->component), IID_IACTIONCOMPONENT);
    // The definition is not read after this call, as the component may add actions and so move the
    // entries.
    if (performer) performer->DoAction(contextOr(context), action, where, widget);
}

// Works in two passes. The first sets each entry from its definition alone; the second hands the
// custom entries to their components, one list per component, and copies the states and names
// back.
void HostActions::UpdateStates(ActionStateList& list, const PMPoint& where, IControlView* widget,
                               IActiveContext* context) {
    bool document = !context_.app.Documents().empty();
    // The components asked, each once with the entries it decides.
    std::vector<ClassID> custom;
    for (int32_t i = 0; i < list.Length(); ++i) {
        const ActionDefinition* definition = Find(list.GetNthAction(i));
        if (!definition) {
            // An action nobody defined is shown disabled, and the second pass skips it too.
            list.SetNthActionState(i, IActionStateList::kDisabled_Unselected);
            continue;
        }
        // Only an action that needs a front document can start disabled here, namely when no
        // document is open. Custom ones start enabled, and their component may change that.
        bool enabled = definition->enabling != ActionEnabling::kWithFrontDocument || document;
        list.SetNthActionState(i, enabled ? IActionStateList::kEnabledAction : IActionStateList::kDisabled_Unselected);
        if (definition->enabling == ActionEnabling::kCustom &&
            std::find(custom.begin(), custom.end(), definition->component) == custom.end())
            custom.push_back(definition->component);
    }
    for (ClassID cls : custom) {
        ActionStateList theirs;
        // The place in the caller's list of each entry in theirs. If a component decides the
        // entries 0 and 3, at holds {0, 3}, and the state it gives its entry 1 goes back to entry
        // 3.
        std::vector<int32_t> at;
        for (int32_t i = 0; i < list.Length(); ++i) {
            const ActionDefinition* definition = Find(list.GetNthAction(i));
            // Entries of the same component that are not custom stay out, so they keep the state
            // of the first pass.
            if (!definition || definition->component != cls || definition->enabling != ActionEnabling::kCustom) continue;
            theirs.AddAction(list.GetNthAction(i), list.GetNthActionState(i));
            theirs.SetNthActionName(theirs.Length() - 1, list.GetNthActionName(i));
            at.push_back(i);
        }
        InterfacePtr<IActionComponent> decider(component(cls), IID_IACTIONCOMPONENT);
        // Without a decider the entries are copied back unchanged, which leaves them enabled.
        if (decider) decider->UpdateActionStates(contextOr(context), &theirs, where, widget);
        for (int32_t k = 0; k < theirs.Length(); ++k) {
            list.SetNthActionState(at[static_cast<size_t>(k)], theirs.GetNthActionState(k));
            list.SetNthActionName(at[static_cast<size_t>(k)], theirs.GetNthActionName(k));
        }
    }
}

void HostActions::rebuildDynamicMenus(const std::u16string& path, IControlView* widget) {
    // Each component is paired with its first dynamic action in menu order, and that number is the
    // one it is asked to rebuild for.
    std::vector<std::pair<ClassID, ActionID>> asked;
    for (const ActionDefinition* definition : InMenu(path))
        if (definition->dynamicMenu &&
            std::none_of(asked.begin(), asked.end(), [&](const auto& a) { return a.first == definition->component; }))
            asked.emplace_back(definition->component, definition->id);
    // The definitions may grow while a menu rebuilds, so only numbers are kept across the calls.
    for (const auto& [cls, action] : asked)
        if (InterfacePtr<IDynamicMenu> menu(component(cls), IID_IDYNAMICMENU); menu) menu->RebuildMenu(action, widget);
}

std::vector<MenuItemView> HostActions::Menu(const std::u16string& path, IControlView* widget) {
    rebuildDynamicMenus(path, widget);
    // Fetched after the rebuild, which can add items and move the entries; pointers taken earlier
    // could dangle and would miss the new items.
    std::vector<const ActionDefinition*> definitions = InMenu(path);
    ActionStateList list;
    // Adds the actions in the order of definitions, because the loop below uses one index for
    // both.
    for (const ActionDefinition* definition : definitions) list.AddAction(definition->id);
    UpdateStates(list, {}, widget);
    InterfacePtr<IShortcutManager> shortcuts(context_.app.ApplicationBoss(), IID_ISHORTCUTMANAGER);
    std::vector<MenuItemView> items;
    for (int32_t i = 0; i < list.Length(); ++i) {
        const ActionDefinition& definition = *definitions[static_cast<size_t>(i)];
        PMString name = list.GetNthActionName(i);
        // A name set by the component wins; the key from the definition serves when the component
        // gave none.
        if (name.IsEmpty()) name = PMString(definition.nameKey);
        MenuItemView item{definition.id, name.Translated().GetText(), list.GetNthActionState(i), {}};
        if (shortcuts)
            for (const ShortcutEntry& entry : shortcuts->GetShortcutsOfAction(definition.id))
                item.shortcuts.push_back(ShortcutText::Format(entry.key, entry.modifiers));
        items.push_back(item);
    }
    return items;
}

bool HostActions::ShowPopup(const std::u16string& path, const PMPoint& where, IPMUnknown* context) {
    // The context doubles as the widget the components are asked about, provided it has a control
    // view.
    InterfacePtr<IControlView> widget(context, IID_ICONTROLVIEW);
    std::vector<MenuItemView> items = Menu(path, widget.get());
    if (items.empty()) {
        HostLog(0, "the pop-up menu %s has no item\n", HostText::ToUTF8(path).c_str());
        return false;
    }
    Boss* boss = context ? GetBoss(context) : nullptr;
    // Keeps the items as they were when the menu was shown; later changes of state don't reach the
    // record.
    popups_.push_back({path, where, boss ? boss->GetClass() : kInvalidClass, std::move(items)});
    return true;
}

namespace {

std::string stateName(int16_t state) {
    // The enabled bit is tested first, so an item that is selected but disabled reads as disabled.
    // HTML uses these words as class names too, so they must match its style sheet.
    if (!(state & IActionStateList::kEnabledAction)) return "disabled";
    return state & IActionStateList::kSelectedAction ? "checked" : "enabled";
}

// A menu path as a person reads it: each of its parts translated (a part that is no string key
// stays as it is).
std::string shownPath(const std::u16string& path) {
    std::string shown;
    size_t start = 0;
    // Handles one part per round and ends at the part with no colon after it. For "A:B" the first
    // round takes "A" and sets start to 2; the second finds no colon, puts ":" before "B" and
    // returns.
    while (true) {
        const size_t end = path.find(u':', start);
        const std::u16string part = path.substr(start, end == std::u16string::npos ? end : end - start);
        shown += (start ? ":" : "") + HostText::ToUTF8(PMString(part).Translated().GetText());
        if (end == std::u16string::npos) return shown;
        start = end + 1;
    }
}

std::string joined(const std::vector<std::u16string>& texts) {
    std::string all;
    for (const std::u16string& text : texts) all += (all.empty() ? "" : ", ") + HostText::ToUTF8(text);
    return all;
}

}  // namespace

namespace MenuListing {

// The path is written as given, with its string keys, while HTML shows it translated.
std::string Text(const std::u16string& path, const std::vector<MenuItemView>& items) {
    std::string text = "menu " + HostText::ToUTF8(path) + "\n";
    for (const MenuItemView& item : items) {
        text += "  " + HostText::ToUTF8(item.text) + " [" + stateName(item.state) + "]";
        if (!item.shortcuts.empty()) text += " " + joined(item.shortcuts);
        text += "\n";
    }
    return text;
}

std::string HTML(const std::u16string& path, const std::vector<MenuItemView>& items) {
    // Built as a tree, so that every text is escaped where it is written.
    pugi::xml_document page;
    pugi::xml_node html = page.append_child("html");
    pugi::xml_node head = html.append_child("head");
    head.append_child("meta").append_attribute("charset") = "utf-8";
    head.append_child("title").text() = ("Menu " + shownPath(path)).c_str();
    head.append_child("style").text() =
        "body{font:13px sans-serif}table{border-collapse:collapse;border:1px solid #888;min-width:260px}"
        "td{padding:3px 10px}.disabled{color:#999}.checked .mark:before{content:'\\2713'}"
        ".shortcut{text-align:right;color:#444}";
    pugi::xml_node body = html.append_child("body");
    body.append_child("h1").text() = shownPath(path).c_str();
    pugi::xml_node table = body.append_child("table");
    for (const MenuItemView& item : items) {
        pugi::xml_node row = table.append_child("tr");
        // The state becomes the row's class: the style sheet greys a disabled row and puts a tick
        // in the mark cell of a checked one.
        row.append_attribute("class") = stateName(item.state).c_str();
        // Stays empty in every row; the tick comes from the style sheet alone.
        row.append_child("td").append_attribute("class") = "mark";
        row.append_child("td").text() = HostText::ToUTF8(item.text).c_str();
        pugi::xml_node shortcut = row.append_child("td");
        shortcut.append_attribute("class") = "shortcut";
        shortcut.text() = joined(item.shortcuts).c_str();
    }
    std::ostringstream out;
    out << "<!DOCTYPE html>\n";
    // The XML declaration is left out because the doctype has to come first. Empty elements get a
    // separate end tag, since HTML ignores the self-closing form on a table cell.
    page.save(out, "  ", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_empty_element_tags);
    return out.str();
}

}  // namespace MenuListing
