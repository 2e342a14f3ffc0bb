#pragma once
// The task panel's controller: fetches the user's workflow tasks once per refresh, turns each into
// a node, hides the stages the filter hides, groups the tasks by publication (the group of tasks
// without one last) in dtpTaskTreeModel, counts the free tasks, and carries out the task actions
// (accept, return, complete, details), each through the detail dialog. A fetch that fails leaves
// the tree with its root only and is asked again at the next model request; a tree build alone
// asks the server nothing. Refreshes when the connection changes.
//
// @code
//   dtpTaskTreeController& tasks = dtpTaskTreeController::getInstance();
//   const dtpTaskTreeModel& model = tasks.getModel();       // fetches the list when stale
//   std::u16string free = tasks.getCountText(model.getRootPath());     // "2/5"
//   tasks.acceptTask(dtpVORNTaskPanelUtils::getSelectedTaskPath());
// @endcode

#include "Observer.h"
#include "dtpIntPath.h"
#include "dtpTaskTreeModel.h"
#include "dtpTaskTreeNode.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpTaskTreeController : public Observer {
public:
    struct Counts {
        int32_t total = 0;
        int32_t free = 0;
    };

    static dtpTaskTreeController& getInstance();

    dtpTaskTreeController();
    dtpTaskTreeController(const dtpTaskTreeController&) = delete;
    dtpTaskTreeController& operator=(const dtpTaskTreeController&) = delete;

    // The model, fetched first while stale and connected (the server's faults then logged only).
    dtpTaskTreeModel& getModel();
    // The model, given its root first when it has none and the session is connected.
    dtpTaskTreeModel& getRootedModel();
    // Whether the list must be fetched at the next model request.
    bool isStale() const { return stale_; }

    // Fetches the task list (of the session's version while the setting "STFCP" is on, else of
    // every version) and builds the tree.
    void refresh();
    // Regroups the fetched tasks by the current filter and refreshes the panel; asks the server
    // nothing.
    void buildTree();

    // "free/total" of the node, kept in the node until the next tree build; empty for no node.
    std::u16string getCountText(const dtpIntPath& path);
    bool hasChildren(const dtpIntPath& path) { return getModel().getNode(path).childCount > 0; }
    // "Mount plan" and "Flat Planning" name their publication in the task's description.
    static bool isPlanningProcess(const std::u16string& process);

    // The task actions on the node at the path; nothing for a node without a task. Each ends with
    // a refresh unless the user cancelled a return or complete.
    // Locks the task and asks the user; a cancelled accept hands the task straight back.
    void acceptTask(const dtpIntPath& path);
    void returnTask(const dtpIntPath& path) { releaseTask(path, true); }
    void completeTask(const dtpIntPath& path) { releaseTask(path, false); }
    // Shows the server's copy of the task, read from the task list; a task the list no longer holds
    // (or a list that cannot be fetched) refreshes the tree instead.
    void showTaskDetails(const dtpIntPath& path);
    // Locks the task and opens the return (cancel) or complete dialog; on OK hands it back with the
    // non-empty variables marked 'O' or 'R' and the release note. A refusal is shown to the user and
    // the task stays as the server holds it.
    void releaseTask(const dtpIntPath& path, bool cancel);

    void update(Subject* subject) override;

    // Forgets the fetched tasks and the tree; the next model request fetches anew.
    void reset();

private:
    // The tasks directly below a group of the model as it is and how many of them nobody holds; the
    // root adds up its groups.
    Counts countIn(const dtpIntPath& path) const;
    // The stored node, its task replaced by the server's locked copy. Null when the node holds no
    // task, and when the server refused the lock (shown to the user, the tree refreshed).
    dtpTaskTreeNode* lockNodeTask(const dtpIntPath& path);
    // The version whose tasks are listed: the session's while the setting "STFCP" is on, else none
    // (every version).
    static std::u16string listedVersion();

    dtpTaskTreeModel& model_;
    std::vector<dtpTaskTreeNode> fetched_;
    bool stale_ = true;
    // A refresh is running: the panel update it ends with must not start another.
    bool refreshing_ = false;
};
