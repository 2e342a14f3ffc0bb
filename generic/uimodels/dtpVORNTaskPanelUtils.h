#pragma once
// Helpers of the task panel: reading and building object links; what the panel, the task tree and
// the detail dialog read of a workflow task (its texts, lock state, comment, visible variables,
// link and the server path of the object it points to); going to that object (in the publication
// view, in the object tree, or by opening the document of its actual page) through the installed
// Views; the process-wide current task and release note that the detail dialog shows and edits;
// and the task selected in the task panel, reached with the detail dialog through the installed Host.

#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpTaskInfo.h"
#include "dtpTaskTreeNode.h"
#include "dtpVORNTaskURL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class dtpVORNTaskPanelUtils {
public:
    // The longest link text read; a longer one is no link.
    static constexpr size_t kMaxLinkLength = 4096;

    // Variable names with a fixed meaning.
    static constexpr char16_t kGotoURLVariable[] = u"GOTOURL";
    static constexpr char16_t kPageURLVariable[] = u"PAGEURL";
    static constexpr char16_t kCommentVariable[] = u"COMMENT";

    // The marking (a character code) of a variable never shown.
    static constexpr int32_t kHiddenMarking = u'H';

    enum LockState : int32_t { kNotLocked = 1, kLockedByMe = 2, kLockedByOther = 3 };
    // What the detail dialog is opened for.
    enum DetailMode : int32_t { kDetailsMode = 0, kAcceptMode = 1, kReturnMode = 2, kCompleteMode = 3 };

    // What the helpers need of the task panel and the detail dialog; the plug-in installs its own,
    // tests a fake. Without one there is no selection, no panel to refresh, and no dialog (as if
    // cancelled).
    class Host {
    public:
        virtual ~Host() = default;
        // The path of the first node selected in the task panel's tree; none without the panel, a
        // selection, or for a node of another tree.
        virtual std::optional<dtpIntPath> selectedTaskNode() = 0;
        // Shows the task tree's counts and rows anew; nothing without the panel.
        virtual void updatePanel() = 0;
        // Opens the detail dialog on the current task, modal (the mode set and the result cleared
        // before); true when the user confirmed it and the save it requested, if any, succeeded.
        virtual bool runDetailsDialog(DetailMode mode) = 0;
    };
    // Null uninstalls; the host must outlive its installation.
    static void installHost(Host* host);
    static Host* installedHost();

    // The link the text names. Link texts come from the server and the clipboard, so reading is
    // strict: an empty link when the text is longer than kMaxLinkLength, holds a control character,
    // does not begin with the prefix (compared by case), has no "?", or has no kind or one holding
    // one of "/&=#%". Every '+' of a parameter becomes a space; nothing else is decoded.
    static dtpVORNTaskURL parseURL(const std::u16string& text);
    // Overwrites the link with one naming the object selected in a view (its reference and user
    // type, as the view reports them) in the session's current version, with the view as editor.
    // A selection without an object type leaves the link empty.
    static dtpVORNTaskURL& makeObjectURL(dtpVORNTaskURL& link, const std::u16string& view,
                                         const dtpVORNObjectRef& selected, const std::u16string& userType);

    // "<stage> (<deadline>) - <priority>", the bracket only for a valid deadline.
    static std::u16string getTaskText(const dtpTaskInfo& task);
    // "In <process> process '<description>' started by <user> on <start date>"; no date text for an
    // invalid start date.
    static std::u16string getProcessText(const dtpTaskInfo& task);
    // The lock state relative to the user of the application settings; names compare without case.
    static LockState getLockState(const dtpTaskInfo& task);
    // The first "COMMENT" variable's value; empty without one or without a connection.
    static std::u16string getComment(const std::vector<dtpTaskInfo::Variable>& variables);

    // Visible: not marked hidden, described, and not the "GOTOURL" link. Visible variables are
    // numbered from 0 in list order.
    static bool isVisibleVariable(const dtpTaskInfo::Variable& variable);
    static size_t countVisibleVariables(const dtpTaskInfo& task);
    static std::optional<dtpTaskInfo::Variable> getVisibleVariable(const dtpTaskInfo& task, size_t n);
    // Nothing when there is no n-th visible variable.
    static void setVisibleVariableValue(dtpTaskInfo& task, size_t n, const std::u16string& value);
    // Nothing when the index is not below the variable count.
    static void setVariableValue(dtpTaskInfo& task, size_t index, const std::u16string& value);
    static bool hasVariables(const dtpTaskInfo& task);
    // Connected, and a node link on a flow-specific task or a "GOTOURL"/"PAGEURL" variable.
    static bool hasLink(const dtpTaskInfo& task);

    // The server path, root first, of the object the task points to: its node link when that is a
    // planned page, else the first of its "GOTOURL"/"PAGEURL" links that the server resolves.
    // Empty when none does.
    static std::vector<dtpObjectDetail> getPathForTask(const dtpTaskInfo& task);
    // The page document of the given identifier among the children of a path element; an empty
    // detail when the server does not answer or the element has no such child.
    static dtpObjectDetail findPageDocument(const dtpObjectDetail& element, const std::u16string& page);

    // ---- going to the object of a task or a link
    // What following a link needs of the plug-in's views and documents; the plug-in installs its
    // own, tests a fake. Without one, links lead nowhere.
    class Views {
    public:
        virtual ~Views() = default;
        // The object selected in the view (dtpVORNTaskURL::kPublicationView or kStructureView) and
        // its user type; an empty reference without a selection.
        virtual dtpVORNObjectRef selectedObject(const std::u16string& view, std::u16string& userType) = 0;
        // Opens the publication view and selects the path's last object, opening the nodes of the
        // elements before it; an element that the tree does not show (its root) is passed over.
        virtual void showInPublicationView(const std::vector<dtpObjectDetail>& path) = 0;
        // Opens the object tree panel and selects the path's last object.
        virtual void showInStructureView(const std::vector<dtpObjectDetail>& path) = 0;
        // Opens the server document that holds the object; false when it could not.
        virtual bool openObjectDocument(const dtpObjectDetail& object) = 0;
    };
    // Null uninstalls; the views must outlive their installation.
    static void installViews(Views* views);
    static Views* installedViews();

    // Connected, and the task's path has an actual page to open (the page plan of its last
    // element names one, below a first element).
    static bool canOpenDocument(const dtpTaskInfo& task);
    // Opens the server document of that actual page, when the server gives its detail.
    static void openDocument(const dtpTaskInfo& task);
    // A flow-specific task's node link is followed in the view (dtpVORNTaskURL::goTo, from the
    // view's selection); otherwise the task's path is shown there. A path too short to show (in
    // the publication view its first element, the tree's root, is left out) alerts
    // "0xa7b00kUnableToShowObjectKey". A task without an identifier or node link does nothing.
    static void gotoInPublicationView(const dtpTaskInfo& task);
    static void gotoInStructureView(const dtpTaskInfo& task);

    // The task the detail dialog shows and edits, and the note typed there for the release; both
    // live as long as the plug-in and are overwritten by their next use.
    static dtpTaskInfo& getCurrentTask();
    static void setCurrentTask(const dtpTaskInfo& task);
    static std::u16string& getNote();
    static void setNote(const std::u16string& note);
    // Makes the task current, keeps the mode, clears the dialog result and opens the detail dialog
    // on the task; true when the user confirmed it (and a save it requested succeeded).
    static bool showDetailsDialog(DetailMode mode, const dtpTaskInfo& task);
    // The mode of the detail dialog last opened; a mode outside the four reads as details.
    static DetailMode getDialogMode();
    // The detail dialog's answer: set by OK, cleared by Cancel and by a refused save preparation.
    static void setDialogResult(bool result);
    static bool getDialogResult();
    // Refreshes the task panel (after every tree build).
    static void updatePanel();

    // ---- what the task panel shows
    // Which task actions of the panel's menu the selected task allows.
    struct ActionStates {
        bool accept = false;
        bool giveBack = false;  // return
        bool complete = false;
        bool details = false;
        bool showObject = false;  // in the object tree or the publication view
        bool openDocument = false;
        bool operator==(const ActionStates&) const = default;
    };
    // For a task without an identifier (no selection, a group) every one is false. A flow-specific
    // task is accepted while nobody holds it and returned while the server allows it; any other
    // while it is free and while the user holds it. Completing needs the user to hold the task.
    static ActionStates getActionStates(const dtpTaskInfo& task);
    // The panel's count text: the free and total tasks of the whole tree followed by " Tasks" (its
    // translation); empty while not connected.
    static std::u16string getPanelCountText();
    // A row's text. A group: its publication, or the text of tasks without one, with the count text
    // in brackets when there is one. A flow-specific task: its planned page number (when above 0)
    // and node name, with the link's object ID when showIDs, then " - " and its stage. Any other
    // task: its stage, then ": " and its short description when there is one. The root: nothing.
    static std::u16string getRowText(const dtpTaskTreeNode& node, const std::u16string& countText, bool showIDs);
    // A task row's tip: its text, and the task's comment on a line of its own when it has one.
    static std::u16string getTipText(const std::u16string& rowText, const dtpTaskInfo& task);
    // Whether the task's deadline, a valid date read in the local time zone, lies before the given
    // moment (seconds since 1970-01-01 00:00 UTC). A task without a valid deadline is never overdue.
    static bool isOverdue(const dtpTaskInfo& task, int64_t now);

    // The path of the selected task-tree node when the task tree holds it; else empty.
    static dtpIntPath getSelectedTaskPath();
    // A copy of the selected node's task; an empty task without a selection or for a group.
    static dtpTaskInfo getSelectedTask();
};
