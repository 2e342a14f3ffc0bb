// The task panel's controller: fetching, grouping, counting and the task actions.
#include "dtpTaskTreeController.h"

#include "dtpLog.h"
#include "dtpTaskFilter.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTaskPanelUtils.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// A planning task's description: "<what> in '<publication>'".
constexpr std::u16string_view kPlanningPublicationStart = u" in '";
// The length of the start marker itself: a shorter description cannot contain it.
constexpr size_t kMinPlanningDescriptionLength = 5;
// The markings of the variables sent back when a task is released.
constexpr int32_t kReturnedMarkings[] = {u'O', u'R'};

// The label decides the group a task lands in. It is the task's publication name unless a planning
// task without flow specifics names one in its description: "Plan page 3 in 'Daily'" gives the
// label "Daily" and the short description "Plan page 3". When either quote is not found, both
// fields keep their first values.
dtpTaskTreeNode taskNodeOf(const dtpTaskInfo& task) {
    dtpTaskTreeNode node;
    node.kind = dtpTaskTreeNode::kTask;
    node.label = task.publicationName;
    node.task = task;
    node.stageText = task.vornDescription;
    node.shortDescription = task.description;
    if (task.vornFlowSpecifics || !dtpTaskTreeController::isPlanningProcess(task.procDescription)) return node;
    const std::u16string& description = task.description;
    if (description.size() < kMinPlanningDescriptionLength) return node;
    const size_t start = description.find(kPlanningPublicationStart);
    if (start == std::u16string::npos) return node;
    const size_t from = start + kPlanningPublicationStart.size();
    const size_t end = description.find(u'\'', from);
    if (end == std::u16string::npos) return node;
    node.label = description.substr(from, end - from);
    node.shortDescription = description.substr(0, start);
    return node;
}

// A variable without a value is left out even when its marking matches.
bool isReturnedVariable(const dtpTaskInfo::Variable& variable) {
    if (variable.value.empty()) return false;
    for (int32_t marking : kReturnedMarkings)
        if (variable.marking == marking) return true;
    return false;
}

}  // namespace

dtpTaskTreeController& dtpTaskTreeController::getInstance() {
    static dtpTaskTreeController controller;
    return controller;
}

// Nothing is fetched here; stale_ starts true, so the first getModel call on a live connection
// does it.
dtpTaskTreeController::dtpTaskTreeController() : model_(dtpTaskTreeModel::getInstance()) {
    attach(&DbConnectionChange::instance());
}

dtpTaskTreeModel& dtpTaskTreeController::getModel() {
    // refreshing_ matters after a failed fetch: stale_ is then still true while buildTree updates
    // the panel, and a model request from that update would start the next refresh inside the
    // running one.
    if (stale_ && !refreshing_ && dtpUIDBInterface::isConnected()) {
        // Asked again while drawing the panel: a server that keeps failing is logged, not alerted
        // once per row drawn.
        const dtpUIDBInterface::LogOnlyFaults quiet;
        refresh();
    }
    return model_;
}

// Never fetches, which is why buildTree can call it in the middle of a refresh.
dtpTaskTreeModel& dtpTaskTreeController::getRootedModel() {
    if (!model_.hasNode(model_.getRootPath()) && dtpUIDBInterface::isConnected()) model_.setRootNode();
    return model_;
}

std::u16string dtpTaskTreeController::listedVersion() {
    return dtpUIDBFacade::hostAppData().STFCP ? getUIDBFacade().getCurrentVersion().versionID : u"";
}

// The old tasks are dropped and stale_ is set before the server is asked, so a failed fetch or a
// closed connection leaves an empty list that is still due. Only a successful answer clears
// stale_, even when it holds no tasks.
void dtpTaskTreeController::refresh() {
    refreshing_ = true;
    fetched_.clear();
    stale_ = true;
    if (dtpUIDBInterface::isConnected()) {
        const dtpFetchResult<std::vector<dtpTaskInfo>> tasks = dtpUIDBInterface::getTaskList(listedVersion());
        if (tasks.failed) {
            DTP_LOG(dtpLog::kWarning, "The task list could not be fetched: %s\n", tasks.reason.text().c_str());
        } else {
            stale_ = false;
            fetched_.reserve(tasks.value.size());
            for (const dtpTaskInfo& task : tasks.value) fetched_.push_back(taskNodeOf(task));
        }
    }
    // Runs after every outcome, so the panel also loses the old tasks when nothing could be
    // fetched.
    buildTree();
    refreshing_ = false;
}

void dtpTaskTreeController::buildTree() {
    // From here on, node pointers taken from findNode earlier are dangling, and the count texts
    // kept in the nodes are gone.
    model_.clear();
    // The tree keeps a root also while not connected.
    if (!getRootedModel().hasNode(model_.getRootPath())) model_.setRootNode();
    const dtpIntPath& root = model_.getRootPath();
    dtpTaskFilter& filter = dtpTaskFilter::getInstance();
    // Maps each label to its group's path. Groups appear in the order of their first shown task:
    // the labels A, B, A put the tasks at {0, 0}, {1, 0} and {0, 1}.
    std::map<std::u16string, dtpIntPath> groups;
    // The pointers lead into fetched_, which must not change until the last loop has used them.
    std::vector<const dtpTaskTreeNode*> ungrouped;
    for (const dtpTaskTreeNode& node : fetched_) {
        // Asking also makes the stage known to the filter, so this pass supplies the names the
        // filter dialog later lists. A group whose tasks are all hidden is not created.
        if (!filter.isShown(node.stageText)) continue;
        if (node.label.empty()) {
            ungrouped.push_back(&node);
            continue;
        }
        auto group = groups.find(node.label);
        if (group == groups.end()) {
            dtpTaskTreeNode groupNode;
            groupNode.kind = dtpTaskTreeNode::kGroup;
            groupNode.label = node.label;
            group = groups.emplace(node.label, model_.addChild(root, groupNode)).first;
        }
        model_.addChild(group->second, node);
    }
    // Added after the loop so that it gets the highest index under the root; its own label stays
    // empty.
    if (!ungrouped.empty()) {
        dtpTaskTreeNode groupNode;
        groupNode.kind = dtpTaskTreeNode::kGroup;
        const dtpIntPath group = model_.addChild(root, groupNode);
        for (const dtpTaskTreeNode* node : ungrouped) model_.addChild(group, *node);
    }
    dtpVORNTaskPanelUtils::updatePanel();
}

// The root recurses one level into its groups, and a group looks at its direct children only.
// Groups with 1 free of 3 and 1 free of 2 make the root 2 free of 5.
dtpTaskTreeController::Counts dtpTaskTreeController::countIn(const dtpIntPath& path) const {
    Counts counts;
    const int32_t children = model_.getNode(path).childCount;
    for (int32_t i = 0; i < children; ++i) {
        const dtpIntPath child = path.child(i);
        if (path == model_.getRootPath()) {
            const Counts group = countIn(child);
            counts.total += group.total;
            counts.free += group.free;
            continue;
        }
        const dtpTaskTreeNode node = model_.getNode(child);
        if (node.kind != dtpTaskTreeNode::kTask) continue;
        ++counts.total;
        if (dtpVORNTaskPanelUtils::getLockState(node.task) == dtpVORNTaskPanelUtils::kNotLocked) ++counts.free;
    }
    return counts;
}

std::u16string dtpTaskTreeController::getCountText(const dtpIntPath& path) {
    // The model is asked for once: a refresh in between would rebuild it under the node.
    dtpTaskTreeNode* node = getModel().findNode(path);
    if (node == nullptr) return {};
    // Empty means not counted yet. A group without tasks gets "0/0", so it is not counted again
    // either.
    if (node->countText.empty()) {
        const Counts counts = countIn(path);
        node->countText = dtpVORNStringUtils::toString(counts.free, false) + u"/" +
                          dtpVORNStringUtils::toString(counts.total, false);
    }
    return node->countText;
}

bool dtpTaskTreeController::isPlanningProcess(const std::u16string& process) {
    return process == u"Mount plan" || process == u"Flat Planning";
}

// Reads model_ directly instead of through getModel, because a fetch at this point could put
// another task at the path.
dtpTaskTreeNode* dtpTaskTreeController::lockNodeTask(const dtpIntPath& path) {
    dtpTaskTreeNode* node = model_.findNode(path);
    // A group or the root holds no task: nothing to lock.
    if (node == nullptr || node->task.id.isEmpty()) return nullptr;
    // The node takes the answer even when the lock was refused; the refresh below then rebuilds
    // the tree from the task list. That refresh also destroys the node, hence the null result.
    node->task = dtpUIDBInterface::lockTask(node->task.id);
    if (dtpUIDBInterface::isOK(node->task)) return node;
    refresh();
    return nullptr;
}

// Works on copies of the task throughout, so a tree rebuilt while the dialog is open does not
// matter. Confirming the dialog sends nothing more, since the lock already is the acceptance.
// Cancelling releases the task with no variables and an empty note.
void dtpTaskTreeController::acceptTask(const dtpIntPath& path) {
    const dtpTaskInfo task = getModel().getNode(path).task;
    if (task.id.isEmpty()) return;
    const dtpTaskInfo locked = dtpUIDBInterface::lockTask(task.id);
    if (dtpUIDBInterface::isOK(locked) &&
        !dtpVORNTaskPanelUtils::showDetailsDialog(dtpVORNTaskPanelUtils::kAcceptMode, locked)) {
        const dtpTaskInfo handedBack = dtpUIDBInterface::releaseTask(task.id, true, {}, u"");
        // Refused: the user is told, and the refresh shows the task as the server holds it.
        (void)dtpUIDBInterface::isOK(handedBack);
    }
    refresh();
}

void dtpTaskTreeController::releaseTask(const dtpIntPath& path, bool cancel) {
    // Copied before the lock, which replaces the node's task and with it these values.
    const std::vector<dtpTaskInfo::Variable> kept = getModel().getNode(path).task.variables;
    dtpTaskTreeNode* node = lockNodeTask(path);
    if (node == nullptr) return;
    // Taken before the dialog opens, because the node may no longer exist when it closes.
    const dtpTaskInfo::ID id = node->task.id;
    const auto mode = cancel ? dtpVORNTaskPanelUtils::kReturnMode : dtpVORNTaskPanelUtils::kCompleteMode;
    if (!dtpVORNTaskPanelUtils::showDetailsDialog(mode, node->task)) {
        // The dialog may have refreshed the tree: look the node up again.
        node = model_.findNode(path);
        // The values are put back by position, so this is done only when the number of variables
        // is unchanged. A cancel ends here without a release or a refresh.
        if (node != nullptr && !kept.empty() && kept.size() == node->task.variables.size())
            for (size_t i = 0; i < kept.size(); ++i) node->task.variables[i].value = kept[i].value;
        return;
    }
    // Read from the dialog's current task and not from the node, whose pointer may be dead by now.
    std::vector<dtpTaskInfo::Variable> returned;
    for (const dtpTaskInfo::Variable& variable : dtpVORNTaskPanelUtils::getCurrentTask().variables)
        if (isReturnedVariable(variable)) returned.push_back(variable);
    const dtpTaskInfo released =
        dtpUIDBInterface::releaseTask(id, cancel, returned, dtpVORNTaskPanelUtils::getNote());
    // A refusal is shown with the server's status; the task stays locked until the server says
    // otherwise.
    (void)dtpUIDBInterface::isOK(released);
    refresh();
}

void dtpTaskTreeController::showTaskDetails(const dtpIntPath& path) {
    // Called for its possible refresh alone: it has to happen before findNode, or it would destroy
    // the node found.
    getModel();
    dtpTaskTreeNode* node = model_.findNode(path);
    if (node == nullptr || node->task.id.isEmpty()) return;
    // Details are read only: the server's copy comes from the user's task list, not from a lock,
    // which would take the task from everybody else for a look.
    const dtpFetchResult<std::vector<dtpTaskInfo>> tasks = dtpUIDBInterface::getTaskList(listedVersion());
    // A failed fetch is mapped to the end iterator, so it shares the branch for a task that is no
    // longer listed.
    const auto current = tasks.failed ? tasks.value.end()
                                      : std::find_if(tasks.value.begin(), tasks.value.end(),
                                                     [&](const dtpTaskInfo& task) { return task.id == node->task.id; });
    if (current == tasks.value.end()) {
        if (tasks.failed) DTP_LOG(dtpLog::kWarning, "The task list could not be fetched: %s\n", tasks.reason.text().c_str());
        refresh();
        return;
    }
    // Only the task is replaced; the node's label, stage text and count text stay until the next
    // tree build.
    node->task = *current;
    dtpVORNTaskPanelUtils::showDetailsDialog(dtpVORNTaskPanelUtils::kDetailsMode, node->task);
}

// Runs on any change the connection subject reports; without a connection the refresh empties the
// tree down to its root.
void dtpTaskTreeController::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance()) refresh();
}

// Leaves the model without even a root and does not update the panel.
void dtpTaskTreeController::reset() {
    fetched_.clear();
    model_.clear();
    stale_ = true;
}
