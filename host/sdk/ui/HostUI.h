#pragma once
// The headless user interface of the host: the view resources of the libraries, the session's UI
// database holding every widget, the widget trees, open dialogs, palette panels, the scripted user,
// the choosers' answers and the user's keyboard and cursor. HostApp owns one.

#include "IDataBase.h"
#include "IDialog.h"
#include "ScriptedUser.h"
#include "ViewResources.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IControlView;

struct DialogRecord {
    int32_t resourceID;
    bool closed = false;
    bool confirmed = false;
    size_t openedNote = 0;  // the user log's line "dialog N opened"
};

struct ChooserRecord {
    std::string kind;  // "file save", "document", "folder"
    std::u16string title;
    std::u16string proposedName;
    bool chosen = false;
    std::u16string path{};
};

class HostUI {
public:
    explicit HostUI(const HostContext& context);
    ~HostUI();
    // The UI of the running host.
    static HostUI& Current();
    HostUI(const HostUI&) = delete;
    HostUI& operator=(const HostUI&) = delete;

    // Closes the open dialogs and hides the shown panels, so that their observers detach while the
    // host still runs (before it goes).
    void CloseAll();

    void AddViews(PluginID owner, const std::vector<ViewResource>& views);
    // The view of that number of the plug-in; an invalid plug-in takes the first library that has
    // one (its ID in owner). Null when none has it.
    const ViewResource* FindView(PluginID plugin, int32_t number, PluginID* owner = nullptr) const;

    IDataBase* DataBase() const { return db_.get(); }
    // Makes the widget tree of the resource under the parent (none for a root); a root without a
    // class of its own takes rootClass when one is given. Not counted: the UI database keeps the
    // widgets for the host's life. Null when a class has no control view.
    IControlView* MakeWidgets(const WidgetSpec& spec, IPMUnknown* parent, ClassID rootClass = kInvalidClass);
    // A widget outside any resource (the dialog window), as the parent of a tree.
    IControlView* MakeWidget(ClassID cls, WidgetKind kind, IPMUnknown* parent);
    std::vector<IControlView*> Children(const IPMUnknown* widget) const;
    // Makes the widgets, in that order, the parent's only children (a tree's shown rows); former
    // children are left without a parent, and a widget is taken from its former parent.
    void SetChildren(IPMUnknown* parent, const std::vector<IControlView*>& children);
    IPMUnknown* Parent(const IPMUnknown* widget) const;
    // The resource entry the widget was made from; null for none.
    const WidgetSpec* SpecOf(const IPMUnknown* widget) const;
    // The widget and every widget around it are visible (enabled).
    bool IsShown(const IControlView* widget) const;
    bool IsEnabledInside(const IControlView* widget) const;
    // Tells the observers of the tree they are attached (the widget's first) or detached; between
    // the two the root is live: widgets that come into it later (a list's new rows) are attached as
    // they come, as a window attaches what is added to it.
    void AutoAttach(IControlView* root) const;
    void AutoDetach(IControlView* root) const;
    // Attaches the observers of a widget that came into a live root; nothing outside one.
    void AttachIfLive(IControlView* widget) const;

    // Dialogs in the order they opened; the last is the front one.
    void DialogOpened(IDialog* dialog);
    void DialogClosed(IDialog* dialog, bool confirmed);
    IDialog* FrontDialog() const { return open_.empty() ? nullptr : open_.back(); }
    // Tells the open dialog's controller the user cancelled, then closes it; nothing when it is closed.
    void CancelDialog(IDialog* dialog);
    // Modal dialogs opened without waiting (a plug-in's start-up dialog) that stay open: those with
    // answers queued (on dialog N) are answered now, as a waited one would be, and cancelled when
    // the answers left them open.
    void AnswerDialogsLeftOpen();
    // Cancels the modal dialogs opened without waiting that are still open, as nobody answered them;
    // quietly leaves no line of theirs in the user's log (a run without a user at all).
    void DismissDialogsLeftOpen(bool quietly);
    // The widget a person can reach: in the dialog given (else the front dialog), else in a shown
    // panel. Null when none has it.
    IControlView* FindWidget(WidgetID id, IDialog* dialog = nullptr) const;
    // The open dialog whose panel holds the widget; null when none.
    IDialog* DialogOf(const IPMUnknown* widget) const;
    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }

    // Palette panels by the widget ID of their root; made on first use.
    IControlView* Panel(WidgetID panel);
    bool ShowPanel(WidgetID panel, bool show);
    bool IsPanelShown(WidgetID panel) const;
    std::vector<IControlView*> ShownPanels() const;

    ScriptedUser& User() { return user_; }

    // Choosers answer from a queue: a path, or none for a cancel; with nothing queued they cancel.
    void QueueChooserAnswer(std::optional<std::u16string> path) { chooserAnswers_.push_back(std::move(path)); }
    // Takes the next answer and records the chooser.
    ChooserRecord& AnswerChooser(ChooserRecord record);
    const std::vector<ChooserRecord>& Choosers() const { return choosers_; }
    size_t PendingChooserAnswers() const { return chooserAnswers_.size(); }

    // The Shift key answers each question from a queue (up when it is empty); each is recorded.
    void QueueShiftKey(bool down) { shiftAnswers_.push_back(down); }
    // While held (a drag with Shift), the key answers down without using the queue.
    void HoldShiftKey(bool held) { shiftHeld_ = held; }
    bool AskShiftKey();
    const std::vector<bool>& ShiftKeyAnswers() const { return shiftAsked_; }
    size_t PendingShiftKeyAnswers() const { return shiftAnswers_.size(); }
    // The wait cursor is counted: shown while any holder keeps it.
    void AcquireWaitCursor();
    void ReleaseWaitCursor();
    int32_t WaitCursorDepth() const { return waitDepth_; }
    int32_t WaitCursorCount() const { return waitCount_; }

private:
    std::vector<IDialog*> leftOpen() const;
    struct Node {
        IPMUnknown* parent = nullptr;
        std::vector<IControlView*> children;
        const WidgetSpec* spec = nullptr;
    };
    void setUp(IControlView* view, const WidgetSpec& spec);

    const HostContext& context_;
    std::unique_ptr<IDataBase> db_;
    std::map<std::pair<PluginID, int32_t>, ViewResource> views_;
    std::vector<PluginID> libraries_;  // in the order they were added
    std::map<const Boss*, Node> nodes_;
    mutable std::set<const Boss*> liveRoots_;
    std::vector<IDialog*> open_;
    std::map<const IDialog*, size_t> dialogRecord_;
    std::vector<DialogRecord> dialogs_;
    std::map<WidgetID, IControlView*> panels_;
    std::vector<WidgetID> shown_;
    ScriptedUser user_;
    std::deque<std::optional<std::u16string>> chooserAnswers_;
    std::vector<ChooserRecord> choosers_;
    std::deque<bool> shiftAnswers_;
    bool shiftHeld_ = false;
    std::vector<bool> shiftAsked_;
    int32_t waitDepth_ = 0;
    int32_t waitCount_ = 0;
};
