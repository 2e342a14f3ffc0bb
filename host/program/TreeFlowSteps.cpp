// Tree-view steps of UI flows: row dumps, clicks on rows and on their expanders.
#include "TreeFlowSteps.h"

#include "EventDispatch.h"
#include "HostUI.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "TreeRowDump.h"
#include "TreeViewMgr.h"
#include "UIWidgets.h"
#include "VirtualKey.h"

#include <cstdio>
#include <sstream>

namespace {



// The tree view a person can reach; null (the failure said) when there is none.
TreeViewMgr* findTree(WidgetID id, const std::string& where) {
    // The same search serves each step in this file, and it runs when the step runs, so a tree in
    // a dialog that an earlier step opened can be found.
    IControlView* tree = HostUI::Current().FindWidget(id);
    InterfacePtr<ITreeViewMgr> manager(tree, IID_ITREEVIEWMGR);
    // dynamic_cast gives null for a null manager and for one of another class, so both cases end
    // in the failure below.
    auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
    if (!rows) UIFlow::Fail(where + "no tree view " + UIWidgets::Name(id) + " in the front dialog or a shown panel");
    return rows;
}

// The first line where the rows differ from what was expected.
std::string firstDifference(const std::string& expected, const std::string& text) {
    std::istringstream want(expected), got(text);
    std::string a, b;
    for (int line = 1;; ++line) {
        bool moreA = bool(std::getline(want, a)), moreB = bool(std::getline(got, b));
        // Callers come here only with unequal texts. getline drops the line ends, so "a\n" against
        // "a" runs out on both sides without a differing line.
        if (!moreA && !moreB) return "the rows differ in their line ends";
        if (moreA && moreB && a == b) continue;
        return "line " + std::to_string(line) + " is \"" + (moreB ? b : "(none)") + "\", expected \"" +
               (moreA ? a : "(none)") + "\"";
    }
}

}  // namespace

namespace TreeFlowSteps {

bool ReadRows(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    WidgetID id;
    if (w.size() < 2 || w.size() > 3 || !UIFlow::ReadWidget(w[1], id)) {
        error = "rows takes a tree's widget ID and a file";
        return false;
    }
    // Bare takes off only the quote mark, so env: and file: are not resolved here. An empty name
    // means the same as none: the rows are printed.
    std::string file = w.size() == 3 ? UIFlow::Bare(w[2]) : "";
    // The step runs after this reader has returned, so it holds copies of the ID and the name, not
    // references to the words.
    run = [id, file](const std::string& where) {
        TreeViewMgr* rows = findTree(id, where);
        if (!rows) return false;
        InterfacePtr<IControlView> tree(rows, IID_ICONTROLVIEW);
        std::string text = TreeRowDump::Text(tree.get());
        if (file.empty()) {
            std::fputs(text.c_str(), stdout);
            return true;
        }
        std::string expected;
        std::string why;
        // The file is read when the step runs, so a missing one fails this step and not the
        // parsing of the flow.
        if (!UIFlow::ReadFile(file, dtpLimits::kFlowRowsFile, expected, why)) return UIFlow::Fail(where + "rows: " + why);
        return expected == text || UIFlow::Fail(where + "rows: " + firstDifference(expected, text));
    };
    return true;
}

bool ReadScroll(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    WidgetID id;
    int64_t row = 0;
    // Only the lower bound can be checked while reading the line; how many rows there are is known
    // once the tree is found.
    if (w.size() != 3 || !UIFlow::ReadWidget(w[1], id) || !UIFlow::ReadNumber(w[2], 0, INT64_MAX, row)) {
        error = "scroll takes a tree's widget ID and a row number";
        return false;
    }
    run = [id, row](const std::string& where) {
        TreeViewMgr* rows = findTree(id, where);
        if (!rows) return false;
        // Rows count from 0, so a tree of 5 rows takes 0 to 4.
        if (row >= rows->RowCount())
            return UIFlow::Fail(where + "scroll: the tree " + UIWidgets::Name(id) + " has no row " + std::to_string(row));
        HostUI::Current().User().Note(where + "scroll " + UIWidgets::Name(id) + " to row " + std::to_string(row));
        rows->ScrollToRow(row);
        return true;
    };
    return true;
}

bool ReadRowClick(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    const std::string verb = w[0];
    WidgetID id;
    int64_t row = 0;
    // Only select may have a fourth word, and only "add". "expand 12 3 add" leaves add false with
    // four words and is refused below.
    const bool add = verb == "select" && w.size() == 4 && w[3] == "add";
    if ((w.size() != 3 && !add) || !UIFlow::ReadWidget(w[1], id) || !UIFlow::ReadNumber(w[2], 0, INT64_MAX, row)) {
        error = verb + " takes a tree's widget ID and a row number" + (verb == "select" ? " [add]" : "");
        return false;
    }
    run = [verb, id, row, add](const std::string& where) {
        TreeViewMgr* rows = findTree(id, where);
        if (!rows) return false;
        // A person clicks only what the scroll window shows.
        IControlView* widget = row < rows->RowCount() ? rows->WidgetOfRow(row) : nullptr;
        std::string named = "the row " + std::to_string(row) + " of the tree " + UIWidgets::Name(id);
        // A row past the end and a row without a widget fail with the same message.
        if (!widget) return UIFlow::Fail(where + verb + ": " + named + " is not shown");
        IControlView* target = widget;
        if (verb != "select") {
            // For expand and collapse the click goes to the expander inside the row's widget, not
            // to the row.
            InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
            target = parts ? parts->FindWidget(kTreeNodeExpanderWidgetID) : nullptr;
            InterfacePtr<IBooleanControlData> open(target, IID_IBOOLEANCONTROLDATA);
            if (!open || !HostUI::Current().IsShown(target)) return UIFlow::Fail(where + verb + ": " + named + " has no expander");
            // One click serves both verbs, so clicking an expander that is already in the wanted
            // state would undo it. IsSelected is true for an open row: expand on it succeeds
            // without a click, collapse goes on.
            if (open->IsSelected() == (verb == "expand")) return true;  // already so
        }
        HostUI::Current().User().Note(where + verb + " " + UIWidgets::Name(id) + " row " + std::to_string(row) +
                                      (add ? " add" : ""));
        // Only the size of the frame is used, not its position, so the point is relative to the
        // target: a 20 by 10 expander is clicked at 10, 5.
        PMRect frame = target->GetFrame();
        EventDispatch::Send(target, EventDispatch::kLeft, {frame.Width() / 2, frame.Height() / 2},
                            add ? kModifierCtrl : 0);
        return true;
    };
    return true;
}

}  // namespace TreeFlowSteps
