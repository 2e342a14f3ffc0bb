#pragma once
// The diagnostic display: a trace tree of the stages a traced run enters and leaves, each with three
// break flags, the current stage, a break-pending flag and the last 100 log lines. Traced code
// reports through the Controller; the diagnostic panel reads the Model and is told of breaks, of a
// run that returned to the root and of its own actions.
//
// @code
//   dtpDiagnosticInfo step(u"Place");
//   dtpDiagnosticDisplay::Controller::diagnosticInfo(step, dtpDiagnosticDisplay::kEnter);
//   // a new stage breaks on entering: the caller waits while the panel is shown and
//   // Model::getInstance().isBreakPending() holds, until the panel runs continueAfterBreak()
// @endcode

#include "Subject.h"
#include "dtpIntPath.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

class dtpDiagnosticInfo;

namespace dtpDiagnosticDisplay {

// What a traced call reports of a stage.
enum Mode : int32_t { kEnter = 0, kExit = 1 };
// The break flags by index, as setBreak and titleClick take them.
enum BreakFlag : int32_t { kBreakOnEnter = 0, kBreakOnMessage = 1, kBreakOnExit = 2 };

// One stage of the trace tree.
struct NodeValue {
    std::u16string title;
    bool breakOnEnter = false;
    bool breakOnMessage = false;
    bool breakOnExit = false;

    // The flag of that index; false (and nothing set) for another index.
    bool flag(int32_t index) const;
    void setFlag(int32_t index, bool value);
};

// Orders paths as dtpIntPath::compare does: depth first, a node before its children.
struct PathLess {
    bool operator()(const dtpIntPath& a, const dtpIntPath& b) const { return a.compare(b) < 0; }
};

class Model : public Subject {
public:
    static constexpr size_t kMaxLogLines = 100;

    // The process's display, made on first use.
    static Model& getInstance();

    bool hasNode(const dtpIntPath& path) const;
    // Null when the model has no such node.
    const NodeValue* getNode(const dtpIntPath& path) const;
    // The node's title; empty for a path the model does not hold.
    const std::u16string& getTitle(const dtpIntPath& path) const;
    // The children [path, 0], [path, 1], ... up to the first that does not exist.
    int32_t getNumChildren(const dtpIntPath& path) const;
    // "(depth) text", then " suffix" when there is one; the oldest lines go beyond kMaxLogLines.
    void appendLine(const std::u16string& text, const std::u16string& suffix);

    const dtpIntPath& getCurrentPath() const { return currentPath; }
    bool isBreakPending() const { return breakPending; }
    const std::deque<std::u16string>& getLogLines() const { return logLines; }

    // Forgets every stage, line and break, as at start (tests; a running host never resets).
    void reset();

private:
    friend class Controller;
    Model();

    std::map<dtpIntPath, NodeValue, PathLess> nodes;
    dtpIntPath currentPath;
    bool breakPending = false;
    std::deque<std::u16string> logLines;
};

// The operations on the process's display. Main thread only: the model has no lock.
class Controller {
public:
    // Enters (kEnter) the stage titled as the step under the current one, made at the first free
    // index when no child has that title, or leaves (kExit) the current stage. A leave at the root
    // keeps the root current.
    static void diagnosticInfo(const dtpDiagnosticInfo& step, int32_t mode);
    // A message line in the current stage.
    static void diagnosticMessage(const std::u16string& text);
    // Sets one flag of one node, without telling the observers.
    static void setBreak(int32_t flagIndex, const dtpIntPath& path, bool value);
    // Sets the flag on every node to the opposite of the first stage's, and tells the observers.
    static void titleClick(int32_t flagIndex);
    // Clears the break-pending flag and tells the observers.
    static void continueAfterBreak();

private:
    // Raises the break-pending flag when the current stage has that flag; a current node the model
    // does not hold is logged ("Current node is invalid - what").
    static void breakAtCurrent(int32_t flagIndex, const char* what);
};

}  // namespace dtpDiagnosticDisplay
