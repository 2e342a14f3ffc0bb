// Reading and building object links, the task panel's helpers over one workflow task record, the
// current task and release note, and the selected task.
#include "dtpVORNTaskPanelUtils.h"

#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpTaskTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <ctime>
#include <string_view>

namespace {

// Characters of the text form that a kind cannot hold and still be read back as the same link.
constexpr std::u16string_view kKindForbidden = u"/&=#%";
// Day/month/two-digit year and 24-hour time; its text is 14 characters.
constexpr char kTaskDateFormat[] = "%d/%m/%y %H:%M";
// Leaves room beyond the 14 characters and the terminating zero that strftime also writes.
constexpr size_t kTaskDateBufferSize = 32;

// Set by installHost and not deleted here. While it is null, dialogs are not run and panel updates
// do nothing.
dtpVORNTaskPanelUtils::Host* taskPanelHost = nullptr;
// Mode and result of the detail dialog, shared between showDetailsDialog and the dialog through
// getDialogMode and setDialogResult.
dtpVORNTaskPanelUtils::DetailMode taskDialogMode = dtpVORNTaskPanelUtils::kDetailsMode;
bool taskDialogResult = false;

constexpr char kTasksKey[] = "0xa7b00kinVORNUITaskPanelTasksKey";
// The count text's ending when the key has no translation.
constexpr char16_t kTasksFallback[] = u" Tasks";
constexpr char kPublicationKey[] = "0xa7b00kinVORNUITaskPanelPublicationKey";
constexpr char kNonPublicationKey[] = "0xa7b00kinVORNUITaskPanelNonPublicationKey";

std::u16string translatedTaskKey(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// "12 (left)", "12 (Left)" or "Cover": a flow-specific task's page and the node it names.
std::u16string flowTaskPageText(const dtpTaskInfo& task) {
    // A number below 1 stands for no page, which leaves the node name alone, as with "Cover".
    if (task.plannedPageNumber < 1) return task.nodeName;
    std::u16string text = dtpVORNStringUtils::toString(task.plannedPageNumber, false);
    if (task.nodeName.empty()) return text;
    // Reading the first and last character needs a name that is not empty, which the line above
    // ensures. Brackets the name already has are not doubled.
    const bool bracketed = task.nodeName.front() == u'(' && task.nodeName.back() == u')';
    return text + (bracketed ? u" " + task.nodeName : u" (" + task.nodeName + u")");
}

bool isLinkTextControl(char16_t c) { return c < 0x20 || c == 0x7f; }

// The record's fields as the C library keeps them.
std::tm taskDateFields(const dtpTaskInfo::DateTime& date) {
    // Cleared first, so that members some platforms add to std::tm are zero as well.
    std::tm fields{};
    fields.tm_sec = date.seconds;
    fields.tm_min = date.minutes;
    fields.tm_hour = date.hours;
    fields.tm_mday = date.dayOfMonth;
    // Taken over without adjustment, so the record must count months from 0 and, on the next line,
    // years from 1900, as std::tm does.
    fields.tm_mon = date.month;
    fields.tm_year = date.yearsSince1900;
    fields.tm_wday = date.dayOfWeek;
    fields.tm_yday = date.dayOfYear;
    fields.tm_isdst = date.daylightSaving;
    return fields;
}

// The formatted date; empty for no valid date or a text that does not fit.
std::u16string formatTaskDate(const dtpTaskInfo::DateTime& date) {
    if (!date.isDate()) return {};
    const std::tm fields = taskDateFields(date);
    char buffer[kTaskDateBufferSize];
    // Returns 0 when the text does not fit, and the buffer's content is then undefined, so the
    // length is tested before the buffer is read.
    const size_t length = std::strftime(buffer, sizeof buffer, kTaskDateFormat, &fields);
    if (length == 0) return {};
    return dtpVORNStringUtils::fromUTF8(std::string(buffer, length));
}

// A fixed simple lower-case mapping of one UTF-16 unit, whatever the process locale: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic capitals.
char16_t taskUserLowerCase(char16_t c) {
    // Capitals and small letters lie 0x20 apart here, as 0xc4 and 0xe4 do. 0xd7 is the
    // multiplication sign amid the capitals and has no small form.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7)) return char16_t(c + 0x20);
    // Must come before the next range, which would turn 0x130 into 0x131, the dotless i.
    if (c == 0x130) return u'i';  // dotted capital I
    // Capitals are even here and their small letters follow directly: 0x100 becomes 0x101. The
    // range ends before 0x138, a small letter without a capital in this block.
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return char16_t(c + 1);
    // The parity turns round in this stretch: 0x139 becomes 0x13a. 0x149 has no capital and is
    // left out, after which capitals are even again.
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return char16_t(c + 1);
    if (c >= 0x14a && c <= 0x177 && c % 2 == 0) return char16_t(c + 1);
    // The small form of this capital lies back in Latin-1, outside the block.
    if (c == 0x178) return 0xff;
    // Odd capitals once more: 0x179 becomes 0x17a.
    if (c >= 0x179 && c <= 0x17e && c % 2 == 1) return char16_t(c + 1);
    // 0x3a2 is an unassigned position among the Greek capitals.
    if (c >= 0x391 && c <= 0x3ab && c != 0x3a2) return char16_t(c + 0x20);
    // These Cyrillic capitals lie 0x50 before their small letters, so 0x401 becomes 0x451; the
    // basic alphabet in the next line uses 0x20.
    if (c >= 0x400 && c <= 0x40f) return char16_t(c + 0x50);
    if (c >= 0x410 && c <= 0x42f) return char16_t(c + 0x20);
    return c;
}

// The n-th visible variable of the list; null when there is none.
template <class Variables>
auto* nthVisibleTaskVariable(Variables& variables, size_t n) {
    // The count goes down just for visible variables, since && skips its right side for the
    // others. For n = 1 in a list of hidden, a, b: the hidden one is passed over, a lowers n to 0,
    // and b is returned.
    for (auto& variable : variables)
        if (dtpVORNTaskPanelUtils::isVisibleVariable(variable) && n-- == 0) return &variable;
    // The cast gives null the same pointer type as the return above, const or not, as the deduced
    // return type requires. front() is not evaluated, so an empty list does no harm.
    return static_cast<decltype(&variables.front())>(nullptr);
}

bool isTaskLinkVariable(const dtpTaskInfo::Variable& variable) {
    return variable.name == dtpVORNTaskPanelUtils::kGotoURLVariable ||
           variable.name == dtpVORNTaskPanelUtils::kPageURLVariable;
}

// The first path the server gives to the object in the link's workspace and context.
std::vector<dtpObjectDetail> firstPathTo(const dtpVORNTaskURL& link, const dtpVORNObjectRef& object) {
    const dtpObjectDetailRequest request(link.getWorkspaceID(), link.getContextID(), object,
                                         getUIDBFacade().getContextID(), u"", u"");
    auto paths = dtpUIDBInterface::getPathsToObject(request);
    // Without any path the answer is an empty one, which callers read as "leads nowhere".
    if (paths.value.empty()) return {};
    return std::move(paths.value.front());
}

// The path of a node link to a planned page; empty for any other link.
std::vector<dtpObjectDetail> plannedPagePath(const dtpVORNTaskURL& link) {
    // Other kinds are turned away before the server is asked.
    if (link.kind != dtpVORNTaskURL::kPlannedPageKind) return {};
    return firstPathTo(link, link.getObjectRef());
}

// The path that one "GOTOURL"/"PAGEURL" link leads to; empty when it leads nowhere.
std::vector<dtpObjectDetail> variableLinkPath(const dtpVORNTaskURL& link) {
    // Three kinds lead somewhere: a planned page by its object, a version by the document its page
    // parameter names, and a classification by its object with the page's document added at the
    // end.
    if (link.kind == dtpVORNTaskURL::kPlannedPageKind) return plannedPagePath(link);
    const std::u16string page = link.getParameter(dtpVORNTaskURL::kPage);
    if (link.kind == u"version")
        return firstPathTo(link, dtpVORNTaskURL::documentRef(page));
    if (link.kind != u"classification") return {};
    std::vector<dtpObjectDetail> path = firstPathTo(link, link.getObjectRef());
    // The test for an empty path guards path.back() below. When the page's document is not found,
    // the path to the classification still stands.
    if (!path.empty() && !page.empty()) {
        dtpObjectDetail document = dtpVORNTaskPanelUtils::findPageDocument(path.back(), page);
        if (!document.objectRef.isEmpty()) path.push_back(std::move(document));
    }
    return path;
}

// Set by installViews and not deleted here. Null until then, so each use tests it first.
dtpVORNTaskPanelUtils::Views* installedTaskViews = nullptr;

// The task's path when it leads to an actual page to open: at least two elements, the last one's
// plan naming the page; empty otherwise.
dtpVORNObjectRef actualPageOf(const std::vector<dtpObjectDetail>& path) {
    // A single element is not enough to name a page to open. The reference returned below may be
    // empty too, which callers test with isEmpty.
    if (path.size() < 2) return {};
    return path.back().pagePlan.actualPage;
}

// Follows a flow-specific task's node link in the view, from what the view shows now; false when
// the task has no node link.
bool followNodeLink(const dtpTaskInfo& task, const std::u16string& view) {
    // False lets the caller go on to the path search. True means that the node link was used,
    // whether or not it led anywhere, so no second way is tried.
    if (!task.vornFlowSpecifics || task.nodeURL.empty()) return false;
    dtpVORNTaskPanelUtils::Views* views = installedTaskViews;
    std::u16string userType;
    // Without installed views the selection is empty, and makeObjectURL then leaves the current
    // link empty.
    const dtpVORNObjectRef selected = views ? views->selectedObject(view, userType) : dtpVORNObjectRef();
    dtpVORNTaskURL current;
    dtpVORNTaskPanelUtils::makeObjectURL(current, view, selected, userType);
    dtpVORNTaskPanelUtils::parseURL(task.nodeURL).goTo(current, view);
    return true;
}

}  // namespace

void dtpVORNTaskPanelUtils::installViews(Views* views) { installedTaskViews = views; }

dtpVORNTaskPanelUtils::Views* dtpVORNTaskPanelUtils::installedViews() { return installedTaskViews; }

// Refused text gives a link without a kind rather than an error. After the prefix, the text up to
// the first '?' is the kind and the rest is split at '&': "k=a+b&m=1" hands over "k=a b" and then
// "m=1".
dtpVORNTaskURL dtpVORNTaskPanelUtils::parseURL(const std::u16string& text) {
    dtpVORNTaskURL link;
    const std::u16string_view prefix = dtpVORNTaskURL::kPrefix;
    // The length is tested first, so overlong text is not scanned at all.
    if (text.size() > kMaxLinkLength || !text.starts_with(prefix)) return link;
    if (std::any_of(text.begin(), text.end(), isLinkTextControl)) return link;
    const size_t question = text.find(u'?');
    if (question == std::u16string::npos) return link;
    // A link without a kind names nothing: its parameters would not survive its text form.
    if (question == prefix.size()) return link;
    const std::u16string kind = text.substr(prefix.size(), question - prefix.size());
    if (kind.find_first_of(kKindForbidden) != std::u16string::npos) return link;
    link.kind = kind;
    size_t start = question + 1;
    // Runs at least once, so a link ending in '?' hands over one empty parameter. start can reach
    // the end of the text but not pass it, which substr allows.
    while (true) {
        const size_t amp = text.find(u'&', start);
        std::u16string parameter = text.substr(start, amp == std::u16string::npos ? std::u16string::npos : amp - start);
        std::replace(parameter.begin(), parameter.end(), u'+', u' ');
        link.addParameter(parameter);
        if (amp == std::u16string::npos) break;
        start = amp + 1;
    }
    return link;
}

dtpVORNTaskURL& dtpVORNTaskPanelUtils::makeObjectURL(dtpVORNTaskURL& link, const std::u16string& view,
                                                     const dtpVORNObjectRef& selected,
                                                     const std::u16string& userType) {
    // Clears what the caller's link held before, so an empty selection gives an empty link and not
    // the previous one.
    link = {};
    if (selected.objectTypeID.empty()) return link;
    link.kind = dtpVORNTaskURL::kindForObject(selected.objectTypeID, userType);
    // The link places the selected object in the session's current version, whatever version it
    // was selected in.
    const dtpVersionDetail& version = getUIDBFacade().getCurrentVersion();
    link.setParameter(dtpVORNTaskURL::kContextID, version.context.id);
    link.setParameter(dtpVORNTaskURL::kVersionID, version.versionID);
    link.setParameter(dtpVORNTaskURL::kWorkspaceID, version.workspace.id);
    link.setParameter(dtpVORNTaskURL::kObjectID, selected.objectID);
    link.setParameter(dtpVORNTaskURL::kEditor, view);
    return link;
}

// Gives for example "Check layout (05/03/24 14:30) - 2", with the priority last. Without a valid
// deadline the bracketed part is left out.
std::u16string dtpVORNTaskPanelUtils::getTaskText(const dtpTaskInfo& task) {
    std::u16string text = task.vornDescription;
    const std::u16string deadline = formatTaskDate(task.deadline);
    if (!deadline.empty()) text += u" (" + deadline + u")";
    text += u" - ";
    text += dtpVORNStringUtils::toString(task.priority, false);
    return text;
}

std::u16string dtpVORNTaskPanelUtils::getProcessText(const dtpTaskInfo& task) {
    // Gives for example "In Review process 'Issue 5' started by admin on 05/03/24 14:30".
    return u"In " + task.procDescription + u" process '" + task.description + u"' started by " + task.startedBy +
           u" on " + formatTaskDate(task.startDate);
}

dtpVORNTaskPanelUtils::LockState dtpVORNTaskPanelUtils::getLockState(const dtpTaskInfo& task) {
    if (task.lockedBy.empty()) return kNotLocked;
    const std::u16string user = dtpUIDBFacade::hostAppData().UN;
    // With both ends given, std::equal answers false for different lengths, so a name that merely
    // begins like the other does not match. Letter case is ignored by the fixed mapping above, so
    // the result does not depend on the locale.
    const bool same = std::equal(user.begin(), user.end(), task.lockedBy.begin(), task.lockedBy.end(),
                                 [](char16_t a, char16_t b) { return taskUserLowerCase(a) == taskUserLowerCase(b); });
    return same ? kLockedByMe : kLockedByOther;
}

// Empty without a connection, even when the variables given hold a comment.
std::u16string dtpVORNTaskPanelUtils::getComment(const std::vector<dtpTaskInfo::Variable>& variables) {
    if (!dtpUIDBInterface::isConnected()) return {};
    const auto found = std::find_if(variables.begin(), variables.end(),
                                    [](const dtpTaskInfo::Variable& v) { return v.name == kCommentVariable; });
    return found == variables.end() ? std::u16string() : found->value;
}

bool dtpVORNTaskPanelUtils::isVisibleVariable(const dtpTaskInfo::Variable& variable) {
    // All three must hold. These are the variables that n counts in getVisibleVariable and
    // setVisibleVariableValue, so a change here shifts the numbering for both.
    return variable.marking != kHiddenMarking && !variable.description.empty() && variable.name != kGotoURLVariable;
}

size_t dtpVORNTaskPanelUtils::countVisibleVariables(const dtpTaskInfo& task) {
    return size_t(std::count_if(task.variables.begin(), task.variables.end(), isVisibleVariable));
}

// Gives a copy, so changing it does not reach the task; setVisibleVariableValue writes to the task
// itself.
std::optional<dtpTaskInfo::Variable> dtpVORNTaskPanelUtils::getVisibleVariable(const dtpTaskInfo& task, size_t n) {
    const dtpTaskInfo::Variable* variable = nthVisibleTaskVariable(task.variables, n);
    if (variable == nullptr) return std::nullopt;
    return *variable;
}

// Here n counts visible variables, unlike the index of setVariableValue, which counts all of them.
// With a hidden variable first, n = 0 means index 1. An n beyond the last visible variable changes
// nothing.
void dtpVORNTaskPanelUtils::setVisibleVariableValue(dtpTaskInfo& task, size_t n, const std::u16string& value) {
    if (dtpTaskInfo::Variable* variable = nthVisibleTaskVariable(task.variables, n)) variable->value = value;
}

void dtpVORNTaskPanelUtils::setVariableValue(dtpTaskInfo& task, size_t index, const std::u16string& value) {
    if (index < task.variables.size()) task.variables[index].value = value;
}

bool dtpVORNTaskPanelUtils::hasVariables(const dtpTaskInfo& task) {
    return dtpUIDBInterface::isConnected() && !task.variables.empty();
}

// Tells whether the task carries a link, not whether the link leads anywhere; that takes
// getPathForTask, which asks the server.
bool dtpVORNTaskPanelUtils::hasLink(const dtpTaskInfo& task) {
    if (!dtpUIDBInterface::isConnected()) return false;
    if (task.vornFlowSpecifics && !task.nodeURL.empty()) return true;
    return std::any_of(task.variables.begin(), task.variables.end(), isTaskLinkVariable);
}

// Tries the node link first, then the link variables in list order, and takes the first path that
// is not empty. Each try may cost server calls, so keep this out of code that runs often.
std::vector<dtpObjectDetail> dtpVORNTaskPanelUtils::getPathForTask(const dtpTaskInfo& task) {
    if (task.vornFlowSpecifics && !task.nodeURL.empty()) {
        std::vector<dtpObjectDetail> path = plannedPagePath(parseURL(task.nodeURL));
        if (!path.empty()) return path;
    }
    for (const dtpTaskInfo::Variable& variable : task.variables) {
        if (!isTaskLinkVariable(variable)) continue;
        std::vector<dtpObjectDetail> path = variableLinkPath(parseURL(variable.value));
        if (!path.empty()) return path;
    }
    return {};
}

dtpObjectDetail dtpVORNTaskPanelUtils::findPageDocument(const dtpObjectDetail& element, const std::u16string& page) {
    dtpObjectDetailRequest request(element.workspace, element.context, element.objectRef,
                                   getUIDBFacade().getContextID(), u"", u"");
    request.addDefaultSelector();
    const dtpObjectDetail detail = getUIDBFacade().getObjectDetail(request);
    if (!dtpUIDBInterface::isOK(detail)) return {};
    // The page is turned into a document reference the same way as for version links, and the
    // children are compared with that.
    const dtpVORNObjectRef wanted = dtpVORNTaskURL::documentRef(page);
    for (const dtpObjectDetail& child : detail.getChildren())
        if (child.objectRef == wanted) return child;
    // An empty detail means not found; variableLinkPath recognises it by its empty reference.
    return {};
}

bool dtpVORNTaskPanelUtils::canOpenDocument(const dtpTaskInfo& task) {
    // The connection is tested first, so the path search is not started without one.
    return dtpUIDBInterface::isConnected() && !actualPageOf(getPathForTask(task)).isEmpty();
}

void dtpVORNTaskPanelUtils::openDocument(const dtpTaskInfo& task) {
    if (task.id.isEmpty()) return;
    // The path is searched anew rather than taken from an earlier canOpenDocument, so the answer
    // may have changed since then.
    const dtpVORNObjectRef actualPage = actualPageOf(getPathForTask(task));
    if (actualPage.isEmpty()) return;
    const dtpUIDBFacade& session = getUIDBFacade();
    const dtpObjectDetail detail = session.getObjectDetail(session.makeObjectRequest(actualPage));
    if (dtpUIDBInterface::isOK(detail) && installedTaskViews) installedTaskViews->openObjectDocument(detail);
}

void dtpVORNTaskPanelUtils::gotoInPublicationView(const dtpTaskInfo& task) {
    // The node link is followed before the ID is tested, so a flow-specific task without an ID
    // still reaches its page.
    if (followNodeLink(task, dtpVORNTaskURL::kPublicationView) || task.id.isEmpty()) return;
    const std::vector<dtpObjectDetail> path = getPathForTask(task);
    // Two elements are needed because the first is cut off below; a shorter path would leave
    // nothing to show.
    if (path.size() < 2) return DTP_ERROR_ALERT("0xa7b00kUnableToShowObjectKey", false);
    // The publication view's tree starts below the path's root.
    if (installedTaskViews) installedTaskViews->showInPublicationView({path.begin() + 1, path.end()});
}

void dtpVORNTaskPanelUtils::gotoInStructureView(const dtpTaskInfo& task) {
    if (followNodeLink(task, dtpVORNTaskURL::kStructureView) || task.id.isEmpty()) return;
    const std::vector<dtpObjectDetail> path = getPathForTask(task);
    // One element is enough here, since this view gets the whole path including its root.
    if (path.empty()) return DTP_ERROR_ALERT("0xa7b00kUnableToShowObjectKey", false);
    if (installedTaskViews) installedTaskViews->showInStructureView(path);
}

void dtpVORNTaskPanelUtils::installHost(Host* host) { taskPanelHost = host; }

dtpVORNTaskPanelUtils::Host* dtpVORNTaskPanelUtils::installedHost() { return taskPanelHost; }

// One task for the whole process, empty until set. The reference is to that task itself, so
// writing through it changes what later callers read.
dtpTaskInfo& dtpVORNTaskPanelUtils::getCurrentTask() {
    static dtpTaskInfo task;
    return task;
}

void dtpVORNTaskPanelUtils::setCurrentTask(const dtpTaskInfo& task) { getCurrentTask() = task; }

// Shared like the current task. Showing the dialog does not clear it, so a note stays until it is
// overwritten.
std::u16string& dtpVORNTaskPanelUtils::getNote() {
    static std::u16string note;
    return note;
}

void dtpVORNTaskPanelUtils::setNote(const std::u16string& note) { getNote() = note; }

bool dtpVORNTaskPanelUtils::showDetailsDialog(DetailMode mode, const dtpTaskInfo& task) {
    // Task, mode and result are set before the dialog runs, since the dialog can read them through
    // getCurrentTask and getDialogMode. Resetting the result keeps a true from an earlier dialog
    // from counting for this one.
    setCurrentTask(task);
    taskDialogMode = mode;
    setDialogResult(false);
    if (taskPanelHost == nullptr) {
        DTP_LOG(dtpLog::kWarning, "No task detail dialog to show task %ls in\n", task.id.id.c_str());
        return false;
    }
    // The answer comes from the host; the stored result is read separately with getDialogResult.
    return taskPanelHost->runDetailsDialog(mode);
}

dtpVORNTaskPanelUtils::DetailMode dtpVORNTaskPanelUtils::getDialogMode() {
    switch (taskDialogMode) {
        case kAcceptMode:
        case kReturnMode:
        case kCompleteMode: return taskDialogMode;
        // Any other value counts as showing details, so callers need to handle just the four
        // modes.
        default: return kDetailsMode;
    }
}

void dtpVORNTaskPanelUtils::setDialogResult(bool result) { taskDialogResult = result; }

bool dtpVORNTaskPanelUtils::getDialogResult() { return taskDialogResult; }

dtpVORNTaskPanelUtils::ActionStates dtpVORNTaskPanelUtils::getActionStates(const dtpTaskInfo& task) {
    ActionStates states;
    // A task without an ID keeps the default states, and nothing is asked of the server.
    if (task.id.isEmpty()) return states;
    const LockState lock = getLockState(task);
    states.accept = task.vornFlowSpecifics ? task.lockedBy.empty() : lock == kNotLocked;
    // For a flow-specific task the record's own flag decides, whoever holds the lock; any other
    // task can be given back just by the user who locked it.
    states.giveBack = task.vornFlowSpecifics ? task.canRelease : lock == kLockedByMe;
    states.complete = lock == kLockedByMe;
    states.details = hasVariables(task);
    states.showObject = hasLink(task);
    // The costly one of these states: it may search the task's path on the server.
    states.openDocument = canOpenDocument(task);
    return states;
}

std::u16string dtpVORNTaskPanelUtils::getPanelCountText() {
    if (!dtpUIDBInterface::isConnected()) return {};
    dtpTaskTreeController& tree = dtpTaskTreeController::getInstance();
    // Read before isStale is asked, so that the test below also covers what this call did to the
    // tree.
    const std::u16string counts = tree.getCountText(tree.getModel().getRootPath());
    // A list the server did not give has no count to show.
    if (tree.isStale()) return {};
    std::u16string tasks = translatedTaskKey(kTasksKey);
    // Getting the key itself back is taken as having no translation. The fallback brings its own
    // leading blank, since the count is joined to it directly.
    if (tasks == dtpVORNStringUtils::fromUTF8(kTasksKey)) tasks = kTasksFallback;
    return counts + tasks;
}

std::u16string dtpVORNTaskPanelUtils::getRowText(const dtpTaskTreeNode& node, const std::u16string& countText,
                                                 bool showIDs) {
    // Groups show their label after the publication text, or the non-publication text when they
    // have no label, followed by the count: " (3)" for the count text "3".
    if (node.kind == dtpTaskTreeNode::kGroup) {
        std::u16string text = node.label.empty() ? translatedTaskKey(kNonPublicationKey)
                                                 : translatedTaskKey(kPublicationKey) + node.label;
        if (!countText.empty()) text += u" (" + countText + u")";
        return text;
    }
    if (node.kind != dtpTaskTreeNode::kTask) return {};
    const dtpTaskInfo& task = node.task;
    // Tasks that are not flow-specific begin with the stage; flow-specific ones begin with the
    // page and end with the stage, as in "12 (Left) - Layout".
    if (!task.vornFlowSpecifics) {
        if (node.shortDescription.empty()) return node.stageText;
        return node.stageText + u": " + node.shortDescription;
    }
    std::u16string text = flowTaskPageText(task);
    // The ID shown is that of the object in the node link, not the task's own.
    if (showIDs) text += u" [" + parseURL(task.nodeURL).getObjectRef().objectID + u"]";
    return text + u" - " + node.stageText;
}

// The comment goes on a second line; without one, or without a connection, the tip is just the row
// text.
std::u16string dtpVORNTaskPanelUtils::getTipText(const std::u16string& rowText, const dtpTaskInfo& task) {
    const std::u16string comment = getComment(task.variables);
    return comment.empty() ? rowText : rowText + u"\n" + comment;
}

// now is in seconds since the epoch, as std::time gives it. A task due at exactly now is not yet
// overdue: due 1000 is overdue from 1001 on.
bool dtpVORNTaskPanelUtils::isOverdue(const dtpTaskInfo& task, int64_t now) {
    const dtpTaskInfo::DateTime& deadline = task.deadline;
    if (!deadline.isDate()) return false;
    std::tm fields = taskDateFields(deadline);
    // The zone's own rule decides summer time.
    fields.tm_isdst = -1;
    // Reads the fields as local time. The -1 it returns for a time it cannot represent has to be
    // tested, or such a deadline would count as long past.
    const std::time_t due = std::mktime(&fields);
    return due != std::time_t(-1) && int64_t(due) < now;
}

void dtpVORNTaskPanelUtils::updatePanel() {
    if (taskPanelHost != nullptr) taskPanelHost->updatePanel();
}

dtpIntPath dtpVORNTaskPanelUtils::getSelectedTaskPath() {
    if (taskPanelHost == nullptr) return {};
    const std::optional<dtpIntPath> selected = taskPanelHost->selectedTaskNode();
    // The host's selection may come from before the tree was rebuilt, so the path is checked
    // against the present model. No host, no selection and a vanished node all give the root path.
    if (!selected || !dtpTaskTreeController::getInstance().getModel().hasNode(*selected)) return {};
    return *selected;
}

dtpTaskInfo dtpVORNTaskPanelUtils::getSelectedTask() {
    const dtpIntPath path = getSelectedTaskPath();
    // The root path is how getSelectedTaskPath says that nothing is selected. Any other path it
    // returns was just found in the model, so getNode below has a node to give.
    if (path.isRoot()) return {};
    return dtpTaskTreeController::getInstance().getModel().getNode(path).task;
}
