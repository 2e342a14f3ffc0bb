// Tree-view steps of UI flows: row dumps, clicks on rows and on their expanders.
#include "TreeFlowSteps.h"

#include "HostApp.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "InterfacePtr.h"
#include "TreeRowDump.h"
#include "TreeViewMgr.h"
#include "UIFlow.h"
#include "UIWidgets.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Row dumps are small; a larger file is a mistake.
constexpr std::streamsize kMaxRowsFileBytes = 1 << 22;

// A word as written, without the mark of a quoted text.
std::string bare(const std::string& word) { return !word.empty() && word[0] == '"' ? word.substr(1) : word; }

// The tree view a person can reach.
TreeViewMgr* findTree(const std::string& word, IControlView*& tree, std::string& failure) {
    WidgetID id;
    UIFlow::ReadWidget(word, id);
    tree = HostApp::Current()->UI().FindWidget(id);
    InterfacePtr<ITreeViewMgr> manager(tree, IID_ITREEVIEWMGR);
    auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
    if (!rows) failure = "no tree view " + UIWidgets::Name(id) + " in the front dialog or a shown panel";
    return rows;
}

// The widget of a shown row: a person clicks only what the scroll window shows.
IControlView* shownRow(const std::vector<std::string>& words, TreeViewMgr*& rows, IControlView*& tree,
                       std::string& failure) {
    rows = findTree(words[1], tree, failure);
    if (!rows) return nullptr;
    int64_t row = 0;
    UIFlow::ReadNumber(words[2], 0, INT64_MAX, row);
    IControlView* widget = row < rows->RowCount() ? rows->WidgetOfRow(row) : nullptr;
    if (!widget)
        failure = words[0] + ": the row " + std::to_string(row) + " of the tree " + UIWidgets::Name(tree->GetWidgetID()) +
                  " is not shown";
    return widget;
}

// Clicks the row's expander when it shows the other state.
bool clickExpander(const std::vector<std::string>& words, bool open, std::string& failure) {
    TreeViewMgr* rows;
    IControlView* tree;
    IControlView* widget = shownRow(words, rows, tree, failure);
    if (!widget) return false;
    InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
    IControlView* expander = parts ? parts->FindWidget(kTreeNodeExpanderWidgetID) : nullptr;
    InterfacePtr<IBooleanControlData> state(expander, IID_IBOOLEANCONTROLDATA);
    if (!state || !HostApp::Current()->UI().IsShown(expander)) {
        failure = words[0] + ": the row " + bare(words[2]) + " has no expander";
        return false;
    }
    return state->IsSelected() == open || TreeViewMgr::ToggleExpander(expander);
}

}  // namespace

namespace TreeFlowSteps {

bool CheckRows(const std::vector<std::string>& words, std::string& error) {
    WidgetID id;
    if (words.size() < 2 || words.size() > 3 || !UIFlow::ReadWidget(words[1], id)) {
        error = "rows takes a tree's widget ID and a file";
        return false;
    }
    return true;
}

bool Rows(const std::vector<std::string>& words, std::string& failure) {
    IControlView* tree;
    TreeViewMgr* rows = findTree(words[1], tree, failure);
    if (!rows) return false;
    std::string text = TreeRowDump::Text(tree);
    if (words.size() == 2) {
        std::fputs(text.c_str(), stdout);
        return true;
    }
    std::ifstream file(bare(words[2]), std::ios::binary);
    std::ostringstream expected;
    if (file) expected << file.rdbuf();
    if (!file || expected.str().size() > size_t(kMaxRowsFileBytes)) {
        failure = "rows: cannot read " + bare(words[2]);
        return false;
    }
    if (expected.str() == text) return true;
    // Names the first line that differs.
    std::istringstream want(expected.str()), got(text);
    std::string a, b;
    for (int line = 1;; ++line) {
        bool moreA = bool(std::getline(want, a)), moreB = bool(std::getline(got, b));
        if (!moreA && !moreB) break;
        if (moreA && moreB && a == b) continue;
        failure = "rows: line " + std::to_string(line) + " is \"" + (moreB ? b : "(none)") + "\", expected \"" +
                  (moreA ? a : "(none)") + "\"";
        return false;
    }
    failure = "rows: the rows differ from " + bare(words[2]) + " in their line ends";
    return false;
}

bool CheckRow(const std::vector<std::string>& words, std::string& error) {
    WidgetID id;
    int64_t row = 0;
    if (words.size() != 3 || !UIFlow::ReadWidget(words[1], id) || !UIFlow::ReadNumber(words[2], 0, INT64_MAX, row)) {
        error = words[0] + " takes a tree's widget ID and a row number";
        return false;
    }
    return true;
}

bool Select(const std::vector<std::string>& words, std::string& failure) {
    TreeViewMgr* rows;
    IControlView* tree;
    IControlView* widget = shownRow(words, rows, tree, failure);
    InterfacePtr<ITreeNodeIDData> node(widget, IID_ITREENODEIDDATA);
    InterfacePtr<ITreeViewController> controller(tree, IID_ITREEVIEWCONTROLLER);
    if (!widget) return false;
    if (!node || !controller) {
        failure = "select: the row " + bare(words[2]) + " cannot be selected";
        return false;
    }
    // A click selects the row alone; observers hear of the new selection once.
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    if (selected.size() == 1 && selected[0] == node->Get()) return true;
    controller->DeselectAll(true, false);
    controller->Select(node->Get());
    return true;
}

bool Expand(const std::vector<std::string>& words, std::string& failure) { return clickExpander(words, true, failure); }

bool Collapse(const std::vector<std::string>& words, std::string& failure) {
    return clickExpander(words, false, failure);
}

}  // namespace TreeFlowSteps
