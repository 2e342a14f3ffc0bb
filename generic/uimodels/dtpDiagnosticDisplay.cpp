// The diagnostic display's trace tree, log and break state, and the operations traced code and the
// diagnostic panel call on it.
#include "dtpDiagnosticDisplay.h"

#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

namespace dtpDiagnosticDisplay {

namespace {

// Keeps a tree of stages keyed by index path and moves one current path through it as traced code
// enters and leaves stages. The Controller changes the single Model directly, as its friend, and
// observers hear of it through notify. A break only raises breakPending: nothing here waits, so
// the flag stays up until continueAfterBreak clears it. Each enter needs its own exit, since both
// move the same currentPath.
const dtpIntPath kRootPath;

// A stage seen for the first time breaks on entering and on its messages.
NodeValue newStage(const std::u16string& title) { return {title, true, true, false}; }

}  // namespace

bool NodeValue::flag(int32_t index) const {
    switch (index) {
    case kBreakOnEnter: return breakOnEnter;
    case kBreakOnMessage: return breakOnMessage;
    case kBreakOnExit: return breakOnExit;
    default: return false;
    }
}

void NodeValue::setFlag(int32_t index, bool value) {
    switch (index) {
    case kBreakOnEnter: breakOnEnter = value; break;
    case kBreakOnMessage: breakOnMessage = value; break;
    case kBreakOnExit: breakOnExit = value; break;
    default: break;
    }
}

Model::Model() { reset(); }

Model& Model::getInstance() {
    static Model theInstance;
    return theInstance;
}

void Model::reset() {
    nodes.clear();
    // The root node has to exist before any stage: entering looks up the current path first and
    // makes nothing when it is absent. Its flags start false, unlike those of a new stage.
    nodes.emplace(kRootPath, NodeValue());
    currentPath = kRootPath;
    breakPending = false;
    logLines.clear();
}

bool Model::hasNode(const dtpIntPath& path) const { return nodes.count(path) != 0; }

const NodeValue* Model::getNode(const dtpIntPath& path) const {
    auto found = nodes.find(path);
    return found == nodes.end() ? nullptr : &found->second;
}

const std::u16string& Model::getTitle(const dtpIntPath& path) const {
    static const std::u16string kNone;
    const NodeValue* node = getNode(path);
    return node ? node->title : kNone;
}

int32_t Model::getNumChildren(const dtpIntPath& path) const {
    // Counting up to the first gap is enough because a new stage takes the first free index and
    // stages are not removed one by one.
    int32_t count = 0;
    while (hasNode(path.child(count))) ++count;
    return count;
}

void Model::appendLine(const std::u16string& text, const std::u16string& suffix) {
    // The depth is that of the current path at the time of the call, so a stage at [0] logs "(1)
    // Place enter" only if the path has already moved down, and "(1) Place exit" only if it has
    // not yet moved up.
    std::u16string line = u"(" + dtpVORNStringUtils::fromUTF8(std::to_string(currentPath.size())) + u") " + text;
    if (!suffix.empty()) line += u" " + suffix;
    logLines.push_back(std::move(line));
    while (logLines.size() > kMaxLogLines) logLines.pop_front();
}

void Controller::breakAtCurrent(int32_t flagIndex, const char* what) {
    Model& model = Model::getInstance();
    // This only raises the flag and never lowers it; telling the observers is left to the caller,
    // after its line is in the log.
    const NodeValue* current = model.getNode(model.currentPath);
    if (!current)
        DTP_LOG(dtpLog::kError, "Current node is invalid - %s", what);
    else if (current->flag(flagIndex))
        model.breakPending = true;
}

void Controller::diagnosticInfo(const dtpDiagnosticInfo& step, int32_t mode) {
    Model& model = Model::getInstance();
    const std::u16string& title = step.getTitle();
    if (mode == kEnter) {
        if (!model.hasNode(model.currentPath)) {
            DTP_LOG(dtpLog::kError, "Current node is invalid - enter");
        } else {
            // The first child of that title is the stage; a new title takes the first free index.
            dtpIntPath stage;
            // With children "A" at 0 and "B" at 1, entering "B" stops at 1 and reuses that node
            // with the flags the user set, while "C" runs on to 2 and is made there. Siblings
            // therefore never share a title.
            for (int32_t index = 0;; ++index) {
                stage = model.currentPath.child(index);
                auto found = model.nodes.find(stage);
                if (found == model.nodes.end()) {
                    model.nodes.emplace(stage, newStage(title));
                    break;
                }
                if (found->second.title == title) break;
            }
            model.currentPath = stage;
            model.appendLine(title, u"enter");
            // The loop above has found or made this node, so at() does not throw.
            if (model.nodes.at(stage).breakOnEnter) model.breakPending = true;
        }
    } else if (mode == kExit) {
        // The break test and the line both come before the move to the parent, because they need
        // the flags and depth of the stage being left. The step's title is only logged; it is not
        // compared with the current stage's.
        breakAtCurrent(kBreakOnExit, "exit");
        model.appendLine(title, u"exit");
        // The root has no stage above it: a leave there stays at the root.
        if (model.currentPath.isRoot())
            DTP_LOG(dtpLog::kError, "Stage %ls left while no stage is current", title.c_str());
        else
            model.currentPath = model.currentPath.parent();
    }
    // A traced run that returned to the root has ended: the panel shows that as well as a break.
    if (model.breakPending || (mode == kExit && model.currentPath.isRoot())) model.notify();
}

void Controller::diagnosticMessage(const std::u16string& text) {
    Model& model = Model::getInstance();
    breakAtCurrent(kBreakOnMessage, "message");
    model.appendLine(text, u"");
    // A break still pending from an earlier step notifies again here, even when this stage has no
    // message flag.
    if (model.breakPending) model.notify();
}

void Controller::setBreak(int32_t flagIndex, const dtpIntPath& path, bool value) {
    Model& model = Model::getInstance();
    auto found = model.nodes.find(path);
    if (found == model.nodes.end()) {
        DTP_LOG(dtpLog::kError, "setBreak node is invalid - %ls",
                dtpVORNStringUtils::fromUTF8(path.toString()).c_str());
        return;
    }
    // A flag index outside 0 to 2 changes nothing.
    found->second.setFlag(flagIndex, value);
}

void Controller::titleClick(int32_t flagIndex) {
    Model& model = Model::getInstance();
    const dtpIntPath first{0};
    const NodeValue* firstStage = model.getNode(first);
    if (!firstStage) {
        DTP_LOG(dtpLog::kError, "titleClick node is invalid - %ls",
                dtpVORNStringUtils::fromUTF8(first.toString()).c_str());
        return;
    }
    // Taken before the loop, which overwrites this node too. If the first stage has the flag and
    // the others are mixed, every node, the root included, ends up without it.
    const bool value = !firstStage->flag(flagIndex);
    for (auto& [path, node] : model.nodes) node.setFlag(flagIndex, value);
    model.notify();
}

void Controller::continueAfterBreak() {
    Model& model = Model::getInstance();
    model.breakPending = false;
    model.notify();
}

}  // namespace dtpDiagnosticDisplay
