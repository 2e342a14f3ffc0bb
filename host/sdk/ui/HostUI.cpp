// The headless user interface: view resources, widget trees in the UI database, dialogs, panels
// and the user's answers.
#include "HostUI.h"

#include "CControlView.h"
#include "HostApp.h"
#include "HostLog.h"
#include "HostText.h"
#include "IBooleanControlData.h"
#include "IDialogController.h"
#include "ICounterControlData.h"
#include "IDropDownListController.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "IStringData.h"
#include "IStringListControlData.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "ITriStateControlData.h"
#include "InterfacePtr.h"
#include "TreeViewIDs.h"
#include "UIWidgets.h"

#include <algorithm>
#include <charconv>

namespace {

// The class for a widget whose resource names none; MakeWidgets comes here last. A new kind needs
// a case, or it becomes a plain panel.
ClassID classOfKind(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::kPanel: return kPanelWidgetBoss;
        case WidgetKind::kButton: return kButtonWidgetBoss;
        case WidgetKind::kCheckBox: return kCheckBoxWidgetBoss;
        case WidgetKind::kStaticText: return kStaticTextWidgetBoss;
        case WidgetKind::kTextEdit: return kTextEditWidgetBoss;
        case WidgetKind::kCounter: return kCounterWidgetBoss;
        case WidgetKind::kDropDown: return kDropDownWidgetBoss;
        case WidgetKind::kNumberEdit: return kNumberEditWidgetBoss;
        case WidgetKind::kStringData: return kStringDataWidgetBoss;
        case WidgetKind::kFile: return kFileWidgetBoss;
        case WidgetKind::kImage: return kImageWidgetBoss;
        case WidgetKind::kTreeView: return kTreeViewWidgetBoss;
    }
    return kPanelWidgetBoss;
}

// The tree's widgets, each before its children.
void walk(const HostUI& ui, IControlView* widget, std::vector<IControlView*>& out) {
    // The widget goes in before its children are visited. AutoDetach reads the list backwards and
    // relies on this to reach children before their parents.
    out.push_back(widget);
    for (IControlView* child : ui.Children(widget)) walk(ui, child, out);
}

}  // namespace

HostUI::HostUI(const HostContext& context)
    : context_(context), db_(std::make_unique<IDataBase>(context, u"User interface")) {}

HostUI::~HostUI() = default;

void HostUI::CloseAll() {
    // Walks copies of both lists, since DialogClosed takes dialogs out of open_ and ShowPanel
    // takes panels out of shown_. The dialog opened last is closed first, as cancelled.
    for (IDialog* dialog : std::vector<IDialog*>(open_.rbegin(), open_.rend())) dialog->Close(false);
    for (WidgetID panel : std::vector<WidgetID>(shown_)) ShowPanel(panel, false);
}

void HostUI::AddViews(PluginID owner, const std::vector<ViewResource>& views) {
    // The order in which libraries are added is the order FindView searches them in.
    if (!views.empty()) libraries_.push_back(owner);
    // When a number is defined twice in one plug-in, the first view stays and the later one is
    // logged and dropped.
    for (const ViewResource& view : views)
        if (!views_.emplace(std::pair(owner, view.number), view).second)
            HostLog(0, "the view %d of plug-in 0x%x is defined twice\n", view.number, owner.Get());
}

// An invalid plug-in ID searches every library, and the first one with the number wins; a valid ID
// limits the search to that library. The owner is written only when a view is found.
const ViewResource* HostUI::FindView(PluginID plugin, int32_t number, PluginID* owner) const {
    for (PluginID library : libraries_) {
        if (plugin.IsValid() && library != plugin) continue;
        auto it = views_.find({library, number});
        if (it == views_.end()) continue;
        if (owner) *owner = library;
        return &it->second;
    }
    return nullptr;
}

// Puts a new object into the UI database and enters it in nodes_, which holds the tree. Nodes are
// keyed by boss, so each interface of a widget leads to the same node.
IControlView* HostUI::MakeWidget(ClassID cls, WidgetKind kind, IPMUnknown* parent) {
    UID uid = db_->GetNextUID();
    Boss* boss = db_->InsertObject(uid, cls);
    InterfacePtr<IControlView> view(boss, IID_ICONTROLVIEW);
    if (!view) {
        HostLog(0, "the widget class 0x%x has no control view\n", cls.Get());
        // Takes the object out again, so a class that can't be a widget leaves nothing in the
        // database or the tree.
        db_->EraseObject(uid);
        return nullptr;
    }
    if (auto* base = dynamic_cast<CControlView*>(view.get())) base->SetKind(kind);
    nodes_[boss].parent = parent;
    // Parent and child each record the other, and both sides must stay in step: Parent reads one
    // and Children the other. New children go to the end.
    if (parent) nodes_[GetBoss(parent)].children.push_back(view.get());
    return view.get();
}

IControlView* HostUI::MakeWidgets(const WidgetSpec& spec, IPMUnknown* parent, ClassID rootClass) {
    // The resource's own class comes first, then the caller's class for the root, then the one for
    // the kind. The recursion passes no root class, so children get either their own class or that
    // of their kind.
    ClassID cls = spec.cls.IsValid() ? spec.cls : rootClass.IsValid() ? rootClass : classOfKind(spec.kind);
    IControlView* view = MakeWidget(cls, spec.kind, parent);
    if (!view) return nullptr;
    // Keeps the address and not a copy, so the resource must outlive the widget.
    nodes_[GetBoss(view)].spec = &spec;
    setUp(view, spec);
    // A child that can't be made is left out with everything below it, while its siblings are
    // still made.
    for (const WidgetSpec& child : spec.children) MakeWidgets(child, view);
    return view;
}

// The resource's initial state, set without telling anyone (no observer is attached yet).
void HostUI::setUp(IControlView* view, const WidgetSpec& spec) {
    view->SetWidgetID(spec.id);
    view->SetFrame(spec.frame, false);
    view->Show(spec.visible);
    view->Enable(spec.enabled, false);
    view->SetSecret(spec.secret);
    InterfacePtr<ITextControlData> text(view, IID_ITEXTCONTROLDATA);
    // An edit box starts with its text; a button, box or static text shows its label.
    const char* initial = spec.kind == WidgetKind::kTextEdit || *spec.text ? spec.text : spec.label;
    if (text) text->SetString(PMString(initial), false, false);
    // The value is cut to a whole number and held to the three states 0 to 2: 7 becomes 2, and -1
    // becomes 0.
    if (InterfacePtr<ITriStateControlData> state(view, IID_ITRISTATECONTROLDATA); state)
        state->SetState(static_cast<ITriStateControlData::TriState>(std::clamp(static_cast<int32_t>(spec.value), 0, 2)),
                        false, false);
    // The entries go in before the selection below, which refers to them by index.
    if (InterfacePtr<IStringListControlData> list(view, IID_ISTRINGLISTCONTROLDATA); list)
        for (const char* entry : spec.entries) list->AddString(PMString(entry), IStringListControlData::kEnd, false, false);
    if (InterfacePtr<IDropDownListController> dropDown(view, IID_IDROPDOWNLISTCONTROLLER); dropDown)
        dropDown->Select(static_cast<int32_t>(spec.value), false, false);
    if (InterfacePtr<ITextValue> number(view, IID_ITEXTVALUE); number) number->SetTextFromValue(spec.value, false, false);
    if (InterfacePtr<ICounterControlData> counter(view, IID_ICOUNTERCONTROLDATA); counter) {
        // The limits are set before the value, so that the resource's own range is in force when
        // the value arrives.
        counter->SetMinimum(spec.minimum, false, false);
        counter->SetMaximum(spec.maximum, false, false);
        counter->SetValue(static_cast<int32_t>(spec.value), false, false);
    }
    if (InterfacePtr<IStringData> data(view, IID_ISTRINGDATA); data) data->Set(PMString(spec.text));
    if (InterfacePtr<ISysFileData> file(view, IID_ISYSFILEDATA); file) file->Set(PMString(spec.text));
    Boss* boss = GetBoss(view);
    // Each piece of data writes itself to a fresh buffer, from which the boss restores the
    // implementation. This comes after the setters above, so data for one of the same
    // implementations has the last word.
    for (const WidgetData& data : spec.data) {
        if (!boss->Implementation(data.impl)) {
            HostLog(0, "the widget 0x%x has no persistent implementation 0x%x for its data\n", spec.id.Get(),
                    data.impl.Get());
            continue;
        }
        Bytes bytes;
        BinaryStream writer(bytes);
        data.write(writer);
        boss->RestoreImplementation(data.impl, bytes);
    }
}

// Returns a copy, so a caller can change the tree while going through the result. A widget without
// a node has no children.
std::vector<IControlView*> HostUI::Children(const IPMUnknown* widget) const {
    auto it = nodes_.find(GetBoss(widget));
    return it == nodes_.end() ? std::vector<IControlView*>() : it->second.children;
}

// Replaces the whole list and keeps both directions of the tree in step. Going from {A, B} to {B,
// C}, A and B first lose their parent, then B gets it back and C is taken from the list of its
// former parent. A is left without a parent but is not destroyed.
void HostUI::SetChildren(IPMUnknown* parent, const std::vector<IControlView*>& children) {
    // This reference is used again at the end, so nodes_ must keep references valid while the
    // lookups below add nodes.
    Node& node = nodes_[GetBoss(parent)];
    for (IControlView* former : node.children) nodes_[GetBoss(former)].parent = nullptr;
    for (IControlView* child : children) {
        Node& own = nodes_[GetBoss(child)];
        if (own.parent && own.parent != parent) {
            std::vector<IControlView*>& siblings = nodes_[GetBoss(own.parent)].children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
        }
        own.parent = parent;
    }
    node.children = children;
}

IPMUnknown* HostUI::Parent(const IPMUnknown* widget) const {
    auto it = nodes_.find(GetBoss(widget));
    return it == nodes_.end() ? nullptr : it->second.parent;
}

const WidgetSpec* HostUI::SpecOf(const IPMUnknown* widget) const {
    auto it = nodes_.find(GetBoss(widget));
    return it == nodes_.end() ? nullptr : it->second.spec;
}

// A widget is shown when neither it nor a parent is hidden. Parents without a control view are
// passed over, and the walk goes on above them.
bool HostUI::IsShown(const IControlView* widget) const {
    for (const IPMUnknown* at = widget; at; at = Parent(at)) {
        InterfacePtr<IControlView> view(at, IID_ICONTROLVIEW);
        if (view && !view->IsVisible()) return false;
    }
    return true;
}

// As with IsShown, one disabled parent is enough to disable what is inside it, though the widget's
// own flag stays set.
bool HostUI::IsEnabledInside(const IControlView* widget) const {
    for (const IPMUnknown* at = widget; at; at = Parent(at)) {
        InterfacePtr<IControlView> view(at, IID_ICONTROLVIEW);
        if (view && !view->IsEnabled()) return false;
    }
    return true;
}

void HostUI::AutoAttach(IControlView* root) const {
    // Marks the root as live, so that AttachIfLive also attaches widgets put into this tree later.
    if (root) liveRoots_.insert(GetBoss(root));
    std::vector<IControlView*> widgets;
    walk(*this, root, widgets);
    // The widgets were gathered beforehand, so an observer that changes the tree while attaching
    // does not disturb the loop.
    for (IControlView* widget : widgets)
        if (InterfacePtr<IObserver> observer(widget, IID_IOBSERVER); observer) observer->AutoAttach();
}

// For a widget added to a tree that may be in use already. Below a live root its whole subtree is
// attached; otherwise nothing happens, and AutoAttach covers it when the root goes live.
void HostUI::AttachIfLive(IControlView* widget) const {
    for (const IPMUnknown* at = Parent(widget); at; at = Parent(at)) {
        if (!liveRoots_.count(GetBoss(at))) continue;
        std::vector<IControlView*> widgets;
        walk(*this, widget, widgets);
        for (IControlView* part : widgets)
            if (InterfacePtr<IObserver> observer(part, IID_IOBSERVER); observer) observer->AutoAttach();
        // Stops at the nearest live parent, so that nested live roots don't attach the observers
        // twice.
        return;
    }
}

void HostUI::AutoDetach(IControlView* root) const {
    // The mark goes first, so widgets added while the observers detach are not attached through
    // this root.
    if (root) liveRoots_.erase(GetBoss(root));
    std::vector<IControlView*> widgets;
    walk(*this, root, widgets);
    // Goes backwards, the reverse of attaching, so children are detached while their parents still
    // are attached.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (InterfacePtr<IObserver> observer(*it, IID_IOBSERVER); observer) observer->AutoDetach();
}

void HostUI::DialogOpened(IDialog* dialog) {
    open_.push_back(dialog);
    // Keeps the index of the record about to be added, since pointers into dialogs_ might not
    // survive its growth. A dialog opened again gets a new record, and the map then leads to that
    // one.
    dialogRecord_[dialog] = dialogs_.size();
    dialogs_.push_back({dialog->GetResourceID()});
    if (dialog->IsModal()) context_.app.Windows().push_back(IWindowListUtils::kModalDialog);
    // Taken before the note is written, so it is the index that note will have: with 4 notes in
    // the log, the opening becomes note 4. DismissDialogsLeftOpen uses it to take the note back.
    dialogs_.back().openedNote = user_.Log().size();
    user_.Note("dialog " + std::to_string(dialog->GetResourceID()) + " opened");
}

void HostUI::CancelDialog(IDialog* dialog) {
    // Lets callers cancel without checking first; a dialog its answers have closed already is not
    // cancelled a second time.
    if (!dialog->IsOpen()) return;
    InterfacePtr<IDialogController> controller(dialog->GetDialogPanel(), IID_IDIALOGCONTROLLER);
    // The controller hears of the cancelling while the dialog is still open.
    if (controller) controller->UserCancelled();
    dialog->Close(false);
}

// The modal dialogs opened without waiting that are open, the front one first.
std::vector<IDialog*> HostUI::leftOpen() const {
    std::vector<IDialog*> dialogs;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if ((*it)->IsModal() && !(*it)->IsWaitedFor()) dialogs.push_back(*it);
    return dialogs;
}

void HostUI::AnswerDialogsLeftOpen() {
    // leftOpen returns its own list, so closing a dialog in the loop does no harm. The same holds
    // in DismissDialogsLeftOpen.
    for (IDialog* dialog : leftOpen()) {
        // Dialogs without prepared answers stay open.
        if (!user_.HasAnswers(dialog->GetResourceID())) continue;
        user_.AnswerModal(dialog);
        // Closes the dialog if the answers did not.
        CancelDialog(dialog);
    }
}

void HostUI::DismissDialogsLeftOpen(bool quietly) {
    for (IDialog* dialog : leftOpen()) {
        const std::string name = "dialog " + std::to_string(dialog->GetResourceID());
        const size_t opened = dialogs_[dialogRecord_[dialog]].openedNote;
        CancelDialog(dialog);
        if (!quietly) continue;
        // Takes back the closing note, the last in the log, before the opening one, so that both
        // indexes still fit when they are used.
        user_.Retract(user_.Log().size() - 1, name + " cancelled");
        user_.Retract(opened, name + " opened");
    }
}

void HostUI::DialogClosed(IDialog* dialog, bool confirmed) {
    auto it = std::find(open_.begin(), open_.end(), dialog);
    // A dialog not listed as open is ignored, so a repeated call neither adds a note nor removes
    // another dialog's window entry.
    if (it == open_.end()) return;
    open_.erase(it);
    DialogRecord& record = dialogs_[dialogRecord_[dialog]];
    record.closed = true;
    record.confirmed = confirmed;
    if (dialog->IsModal()) {
        auto& windows = context_.app.Windows();
        auto kind = std::find(windows.rbegin(), windows.rend(), IWindowListUtils::kModalDialog);
        // Removes the last modal entry. A reverse iterator's base lies one past its element, hence
        // the step: with the match at index 2, base() gives 3 and next(kind).base() gives 2.
        if (kind != windows.rend()) windows.erase(std::next(kind).base());
    }
    user_.Note("dialog " + std::to_string(dialog->GetResourceID()) + (confirmed ? " confirmed" : " cancelled"));
}

// Searches the given dialog, or else the front one, before the shown panels, so a widget in the
// dialog wins over one with the same ID in a panel. Hidden panels are not searched.
IControlView* HostUI::FindWidget(WidgetID id, IDialog* dialog) const {
    if (!dialog) dialog = FrontDialog();
    std::vector<IControlView*> roots;
    if (dialog) roots.push_back(dialog->GetDialogPanel());
    for (IControlView* panel : ShownPanels()) roots.push_back(panel);
    for (IControlView* root : roots) {
        if (root->GetWidgetID() == id) return root;
        InterfacePtr<IPanelControlData> panel(root, IID_IPANELCONTROLDATA);
        if (IControlView* found = panel ? panel->FindWidget(id) : nullptr) return found;
    }
    return nullptr;
}

IDialog* HostUI::DialogOf(const IPMUnknown* widget) const {
    for (const IPMUnknown* at = widget; at; at = Parent(at))
        for (IDialog* dialog : open_)
            if (GetBoss(dialog) == GetBoss(at)) return dialog;
    return nullptr;
}

// Builds the panel's widgets on first use and keeps them, so hiding and showing a panel preserves
// their state. A panel that could not be built is not stored and is tried again next time.
IControlView* HostUI::Panel(WidgetID panel) {
    if (auto it = panels_.find(panel); it != panels_.end()) return it->second;
    for (const auto& [key, view] : views_) {
        if (!view.palette || view.root.id != panel) continue;
        IControlView* root = MakeWidgets(view.root, nullptr, kPalettePanelBoss);
        if (root) panels_[panel] = root;
        return root;
    }
    return nullptr;
}

// False means there is no such panel. Asking for the state it already has answers true, without
// attaching observers twice or writing a note.
bool HostUI::ShowPanel(WidgetID panel, bool show) {
    IControlView* root = Panel(panel);
    if (!root) return false;
    bool shown = IsPanelShown(panel);
    if (show == shown) return true;
    if (show) {
        // Listed before its observers attach and, when hiding, until they have detached, so
        // FindWidget finds its widgets during both.
        shown_.push_back(panel);
        AutoAttach(root);
    } else {
        AutoDetach(root);
        std::erase(shown_, panel);
    }
    user_.Note("panel " + UIWidgets::Name(panel) + (show ? " shown" : " hidden"));
    return true;
}

bool HostUI::IsPanelShown(WidgetID panel) const {
    return std::find(shown_.begin(), shown_.end(), panel) != shown_.end();
}

std::vector<IControlView*> HostUI::ShownPanels() const {
    std::vector<IControlView*> panels;
    // The lookup can rely on an entry: ShowPanel lists a panel after Panel has stored it.
    for (WidgetID id : shown_) panels.push_back(panels_.at(id));
    return panels;
}

// Uses up one prepared answer per chooser. An answer without a path is used up too but leaves the
// record as passed in, just as when no answers are left.
ChooserRecord& HostUI::AnswerChooser(ChooserRecord record) {
    if (!chooserAnswers_.empty()) {
        if (chooserAnswers_.front()) {
            record.chosen = true;
            record.path = *chooserAnswers_.front();
        }
        chooserAnswers_.pop_front();
    }
    choosers_.push_back(std::move(record));
    return choosers_.back();
}

// A held key answers by itself and leaves the prepared answers for later. With no key held and no
// answers left, the key counts as up. Each reply is recorded, whatever its source.
bool HostUI::AskShiftKey() {
    bool down = shiftHeld_;
    if (!down && !shiftAnswers_.empty()) {
        down = shiftAnswers_.front();
        shiftAnswers_.pop_front();
    }
    shiftAsked_.push_back(down);
    return down;
}

HostUI& HostUI::Current() { return HostApp::Current()->UI(); }

void HostUI::AcquireWaitCursor() {
    // The depth goes down again on release, while the count keeps the total of all calls.
    ++waitDepth_;
    ++waitCount_;
}

void HostUI::ReleaseWaitCursor() {
    // A release without a matching acquire is ignored, so the depth can't become negative and
    // spoil later pairs.
    if (waitDepth_ > 0) --waitDepth_;
}

namespace UIWidgets {

std::vector<IControlView*> Children(const IPMUnknown* widget) { return HostUI::Current().Children(widget); }

IPMUnknown* Parent(const IPMUnknown* widget) { return HostUI::Current().Parent(widget); }

std::string Name(WidgetID id) {
    char hex[16];
    auto end = std::to_chars(hex, hex + sizeof hex, id.Get(), 16).ptr;
    // to_chars writes no terminating zero, so the string's end comes from the pointer it returned.
    // An ID of 255 gives "0xff".
    return "0x" + std::string(hex, end);
}

// The first interface found decides, so the order matters for a widget with several: its state,
// counter, string or file comes before its text. The text alone is translated, and a widget with
// none of these gives an empty string.
std::u16string ValueText(const IControlView* widget) {
    if (InterfacePtr<ITriStateControlData> box(widget, IID_ITRISTATECONTROLDATA); box)
        return box->IsSelected() ? u"on" : box->IsUnknown() ? u"mixed" : u"off";
    if (InterfacePtr<ICounterControlData> counter(widget, IID_ICOUNTERCONTROLDATA); counter)
        return HostText::FromUTF8(std::to_string(counter->GetValue()));
    if (InterfacePtr<IStringData> data(widget, IID_ISTRINGDATA); data) return data->GetString().GetText();
    if (InterfacePtr<ISysFileData> file(widget, IID_ISYSFILEDATA); file) return file->GetSysFile().GetText();
    InterfacePtr<ITextControlData> text(widget, IID_ITEXTCONTROLDATA);
    return text ? text->GetString().Translated().GetText() : u"";
}

// Gives the shortest text that reads back as the same double, whatever the locale: 2.0 becomes "2"
// and 0.1 stays "0.1". Such a text has at most 24 characters, so the buffer is large enough.
std::string FormatNumber(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace UIWidgets
