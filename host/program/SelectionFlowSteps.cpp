// Steps of UI flows on the front document: front, select, tool, drag, preview, save and layout.
#include "SelectionFlowSteps.h"

#include "DocumentModel.h"
#include "DragDropSession.h"
#include "FileReplacement.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "ILayerList.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "IPageList.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "ITool.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "IXferBytes.h"
#include "InterfacePtr.h"
#include "SnapshotUtilsEx.h"
#include "StoryText.h"
#include "TransformUtils.h"
#include "TreeFlowSteps.h"
#include "TreeViewMgr.h"
#include "UIWidgets.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace {



// Appends the words from index "from" on as numbers. The range 0 to INT32_MAX lets callers cast
// each value to int32_t or uint32_t without loss. With no words left it succeeds and adds nothing,
// so callers check the count themselves. On a bad word the numbers read before it stay in the
// vector.
bool readNumbers(const std::vector<std::string>& words, size_t from, std::vector<int64_t>& numbers) {
    for (size_t i = from; i < words.size(); ++i) {
        int64_t n = 0;
        if (!UIFlow::ReadNumber(words[i], 0, INT32_MAX, n)) return false;
        numbers.push_back(n);
    }
    return true;
}

// The front document; null (the failure said) when none is in front.
IDataBase* frontDocument(const std::string& where) {
    // Looked up anew by each step when it runs, since an earlier step may have changed which
    // document is in front. A caller that gets null just returns false, as the message is already
    // out.
    IDataBase* db = ::GetDataBase(Utils<ILayoutUIUtils>()->GetFrontDocument());
    if (!db) UIFlow::Fail(where + "no document is in front");
    return db;
}

InterfacePtr<IActiveContext> context() { return {GetExecutionContextSession(), IID_IACTIVECONTEXT}; }
ISelectionManager* selection() { return Utils<ISelectionUtils>()->GetActiveSelection(); }

// The page of the number (from 1) of the document; kInvalidUID when it has none.
UID pageNumbered(IDataBase* db, int64_t number) {
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    // The range is tested on the 64-bit number before the cast, then shifted to the list's index
    // from 0: page 1 is index 0, and in a document of 3 pages number 4 gives kInvalidUID.
    return pages && number >= 1 && number <= pages->GetPageCount() ? pages->GetNthPageUID(static_cast<int32_t>(number - 1))
                                                                   : kInvalidUID;
}

// Bytes handed on to a stream as they come.
class StreamSink : public IXferBytes {
public:
    // Keeps only a reference, so the stream must outlive the sink.
    explicit StreamSink(std::ostream& out) : out_(out) {}
    uint32_t Write(const void* buffer, uint32_t count) override {
        // All or nothing: a stream that fails reports 0 bytes, never a partial count.
        return out_.write(static_cast<const char*>(buffer), count) ? count : 0;
    }

private:
    std::ostream& out_;
};

}  // namespace

namespace SelectionFlowSteps {

// Like the other readers here, it checks the words at once and leaves the work to the lambda. What
// the lambda needs is captured by value, because the step may run after the words are gone.
bool ReadFront(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    if (w.size() != 2) {
        error = "front takes a document file";
        return false;
    }
    std::string path = UIFlow::Bare(w[1]);
    run = [path](const std::string& where) {
        IDataBase* db = nullptr;
        // Paths are compared as exact text with those of the open documents; only when none
        // matches is the file opened. The layout window is then asked for in both cases, which
        // also brings an already open document to the front.
        for (IDataBase* open : HostApp::Current()->Documents())
            if (open->GetFilePath() == path) db = open;
        if (!db) db = DocumentModel::Open(path);
        if (!db) return UIFlow::Fail(where + "front: cannot open " + path);
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
        return true;
    };
    return true;
}

bool ReadSelect(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    const std::string kind = w.size() > 1 ? w[1] : "";
    // The whole line, verb included, goes on to the tree reader, also when "select" stands alone
    // and kind is empty.
    if (kind != "items" && kind != "text" && kind != "cells") return TreeFlowSteps::ReadRowClick(w, run, error);
    std::vector<int64_t> n;
    // The counts leave out the verb and the kind: at least one UID for items, exactly 3 numbers
    // for text and 5 for cells. The lambda indexes n without further tests and relies on this.
    if (!readNumbers(w, 2, n) || (kind == "items" && n.empty()) || (kind == "text" && n.size() != 3) ||
        (kind == "cells" && n.size() != 5)) {
        error = "select " + kind + " takes " +
                (kind == "items" ? "page-item UIDs" : kind == "text" ? "a story's UID, a start and an end"
                                                                     : "a table's UID and the cells' top, left, bottom and right");
        return false;
    }
    // Whether the UIDs exist can only be told when the step runs, against the document in front at
    // that moment, so the reader checks no more than their form.
    run = [kind, n](const std::string& where) {
        IDataBase* db = frontDocument(where);
        if (!db) return false;
        auto uid = [&](int64_t value) { return UID(static_cast<uint32_t>(value)); };
        ISelectionManager* manager = selection();
        if (kind == "items") {
            UIDList items(db);
            for (int64_t value : n) {
                // Each UID is tested before anything is selected, so one wrong UID fails the step
                // and leaves the former selection as it was.
                if (!DocumentModel::IsPageItem(db, uid(value)))
                    return UIFlow::Fail(where + "select items: " + std::to_string(value) + " is no page item");
                items.Append(uid(value));
            }
            InterfacePtr<ILayoutSelectionSuite>(manager, IID_ILAYOUTSELECTIONSUITE)
                ->SelectPageItems(items, Selection::kReplace, Selection::kScrollIntoView);
            return true;
        }
        // The suite's answer decides: Fail is reached only when SetTextSelection returns false,
        // for instance for a range the story does not have.
        if (kind == "text")
            return InterfacePtr<ITextSelectionSuite>(manager, IID_ITEXTSELECTIONSUITE)
                       ->SetTextSelection(UIDRef(db, uid(n[0])), static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]),
                                          Selection::kScrollIntoView) ||
                   UIFlow::Fail(where + "select text: no such range of a story");
        // The numbers keep the order of the line, with bottom and right exclusive: "select cells
        // 210 0 0 2 3" takes rows 0 and 1 and columns 0 to 2 of table 210.
        GridArea cells{static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]), static_cast<int32_t>(n[3]),
                       static_cast<int32_t>(n[4])};
        return InterfacePtr<ITableSelectionSuite>(manager, IID_ITABLESELECTIONSUITE)->Select(UIDRef(db, uid(n[0])), cells) ||
               UIFlow::Fail(where + "select cells: no such cells of a table");
    };
    return true;
}

bool ReadTool(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    if (w.size() != 2 || (w[1] != "text" && w[1] != "selection")) {
        error = "tool takes text or selection";
        return false;
    }
    // The test above lets only two words through, so whatever is not "text" is "selection" here. A
    // new tool name needs both places changed.
    ClassID cls = w[1] == "text" ? kTextToolBoss : kSelectionToolBoss;
    run = [cls](const std::string& where) {
        Utils<IToolUtils> tools;
        InterfacePtr<ITool> tool(tools->QueryTool(cls));
        return tools->SetActiveTool(tool.get(), kToolGroup) || UIFlow::Fail(where + "tool: cannot switch");
    };
    return true;
}

bool ReadDrag(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    WidgetID panel, tree;
    std::vector<int64_t> rows;
    int64_t page = 0, x = 0, y = 0;
    // Nine words are valid only when the last is "shift"; with any other ninth word shift stays
    // false and the size test below rejects the line.
    bool shift = w.size() == 9 && w[8] == "shift";
    // "-": the source widget is dragged with its own selection (a widget that is no tree).
    const bool asSelected = w.size() > 3 && w[3] == "-";
    // Guards w[3], which is read before the number of words has been checked; a shorter line
    // leaves the row list empty and fails below.
    bool rowsRead = w.size() > 3;
    std::istringstream rowList(rowsRead && !asSelected ? w[3] : "");
    // Splits at commas and stops at the first part that is no number: "1,2" gives rows 1 and 2,
    // while "1,a,2" ends at "a" with rowsRead false.
    for (std::string row; rowsRead && std::getline(rowList, row, ',');) {
        int64_t value = 0;
        rowsRead = UIFlow::ReadNumber(row, 0, INT32_MAX, value);
        rows.push_back(value);
    }
    // The order matters: the size test comes first, so w[1] and w[4] to w[7] are only read when
    // the line has 8 or 9 words. X and Y may be negative, for points left of or above the page.
    if ((w.size() != 8 && !shift) || !rowsRead || (rows.empty() && !asSelected) || !UIFlow::ReadWidget(w[1], panel) ||
        !UIFlow::ReadWidget(w[2], tree) || w[4] != "to" || !UIFlow::ReadNumber(w[5], 1, INT32_MAX, page) ||
        !UIFlow::ReadNumber(w[6], -100000, 100000, x) || !UIFlow::ReadNumber(w[7], -100000, 100000, y)) {
        error = "drag takes a panel, a tree, rows (\"1,2\" or -), to, a page number, x, y and shift when held";
        return false;
    }
    run = [panel, tree, rows, page, x, y, shift](const std::string& where) {
        HostUI& ui = HostUI::Current();
        if (!ui.IsShown(ui.Panel(panel)))
            return UIFlow::Fail(where + "drag: the panel " + UIWidgets::Name(panel) + " is not shown");
        // The panel only has to be shown; the source is then looked up by its own widget ID.
        IControlView* source = ui.FindWidget(tree);
        if (!source) return UIFlow::Fail(where + "drag: no widget " + UIWidgets::Name(tree));
        InterfacePtr<ITreeViewMgr> manager(source, IID_ITREEVIEWMGR);
        // RowCount and WidgetOfRow are called on the concrete class, hence the cast. It gives null
        // for a widget without a tree manager or with one of another class, which is an error only
        // when rows were named.
        auto* treeRows = dynamic_cast<TreeViewMgr*>(manager.get());
        InterfacePtr<ITreeViewController> controller(manager, IID_ITREEVIEWCONTROLLER);
        if (!rows.empty() && (!treeRows || !controller))
            return UIFlow::Fail(where + "drag: no tree view " + UIWidgets::Name(tree));
        // Clears the old selection so that the drag carries just the listed rows. With "-" nothing
        // is touched and the widget keeps what it has selected.
        if (controller && !rows.empty()) controller->DeselectAll(true, false);
        for (int64_t row : rows) {
            // Rows count from 0. One at or past RowCount gives a null widget, thus a null node,
            // and the step fails; the rows selected before it stay selected.
            InterfacePtr<ITreeNodeIDData> node(row < treeRows->RowCount() ? treeRows->WidgetOfRow(row) : nullptr,
                                               IID_ITREENODEIDDATA);
            if (!node) return UIFlow::Fail(where + "drag: the row " + std::to_string(row) + " is not shown");
            // The third argument is true only for a row equal to the last one listed: for "1,2" it
            // is false at row 1 and true at row 2.
            controller->Select(node->Get(), true, row == rows.back());
        }
        IDataBase* db = frontDocument(where);
        UID target = db ? pageNumbered(db, page) : kInvalidUID;
        // Reported only when there is a document; without one frontDocument has already said the
        // failure, and the next line ends the step without a second message.
        if (db && target == kInvalidUID) return UIFlow::Fail(where + "drag: the document has no page " + std::to_string(page));
        if (!db) return false;
        // The view shows the page; the point of the page goes through its place on the pasteboard.
        IControlView* view = context()->GetContextView();
        InterfacePtr<ILayoutControlData>(view, IID_ILAYOUTCONTROLDATA)->SetPage(target);
        // X and Y count from the page's top left, the view from the pasteboard. For a page whose
        // bounds start at left 36, top 0, "50 80" becomes the pasteboard point 86, 80, which is
        // then converted for the view.
        PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, target, IID_IGEOMETRY).get());
        PMPoint at = Utils<ILayoutUIUtils>()->PasteboardToView(
            view, {bounds.left + static_cast<double>(x), bounds.top + static_cast<double>(y)});
        DragRecord record = DragDropSession::Run(source, view, at, shift);
        std::printf("%s\n", record.Text().c_str());
        ui.User().Note(where + record.Text());
        // The target must accept the drop and the drop must also succeed. The record is printed
        // and logged before this test, so a failed drag can be read there too.
        return (record.accepted && record.result == kSuccess) || UIFlow::Fail(where + record.Text());
    };
    return true;
}

bool ReadPreview(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    int64_t page = 0;
    if (w.size() != 3 || !UIFlow::ReadNumber(w[1], 1, INT32_MAX, page)) {
        error = "preview takes a page number and a file";
        return false;
    }
    std::string path = UIFlow::Bare(w[2]);
    // The reader can only require a page number of at least 1; whether the page exists is known
    // once the front document is at hand.
    run = [page, path](const std::string& where) {
        IDataBase* db = frontDocument(where);
        if (!db) return false;
        UID target = pageNumbered(db, page);
        if (target == kInvalidUID) return UIFlow::Fail(where + "preview: the document has no page " + std::to_string(page));
        // The path is looked at before the page is drawn: one that is no file to write costs nothing.
        const auto jpeg = [&](std::ostream& out, std::string& why) {
            // Called back by FileReplacement::Write with the stream to fill. The lambda captures
            // db and target by reference, so it must not be kept beyond this step.
            SnapshotUtilsEx snapshot(UIDRef(db, target), 1, 1, 72, 72, true);
            StreamSink sink(out);
            // Export needs a drawn snapshot, so Draw goes first and its failure skips the export.
            // The JPEG bytes pass through the sink straight into the stream, with no buffer in
            // between here.
            if (snapshot.Draw(0) == kSuccess && snapshot.ExportImageToJPEG(sink, 0, SnapshotUtilsEx::kHigh) == kSuccess)
                return true;
            return (why = "the page cannot be drawn", false);
        };
        std::string why;
        // The reason in why comes either from the jpeg lambda or from Write itself; both end up in
        // the same message.
        if (!FileReplacement::Write(path, jpeg, why)) return UIFlow::Fail(where + "preview: cannot write " + path + ": " + why);
        // int64_t is not long long on every platform, so the cast makes the argument match %lld.
        std::printf("preview of page %lld written to %s\n", static_cast<long long>(page), path.c_str());
        return true;
    };
    return true;
}

bool ReadSave(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    if (w.size() != 2) {
        error = "save takes a file";
        return false;
    }
    std::string path = UIFlow::Bare(w[1]);
    run = [path](const std::string& where) {
        IDataBase* db = frontDocument(where);
        if (!db) return false;
        // The path goes out as typed, without its quoting, and any result but kSuccess fails the
        // step.
        return Utils<IDocumentUtils>()->SaveAs(UIDRef(db, db->GetRootUID()), path, 0) == kSuccess ||
               UIFlow::Fail(where + "save: cannot write " + path);
    };
    return true;
}

bool ReadLayout(const std::vector<std::string>& w, FlowStepRun& run, std::string& error) {
    if (w.size() != 1) {
        error = "layout takes nothing";
        return false;
    }
    // Builds a single line, such as: layout: tool text; text of story 210 from 0 to 5 "Hello";
    // layers "A" shown, "B" hidden.
    run = [](const std::string& where) {
        IDataBase* db = frontDocument(where);
        if (!db) return false;
        Utils<IToolUtils> tools;
        InterfacePtr<ITool> tool(tools->QueryActiveTool(kToolGroup));
        // No active tool counts as kNone, and a tool of any type other than the two tested below
        // is printed as "none" as well.
        const ITool::ToolType type = tool ? tool->GetToolType() : ITool::kNone;
        std::string line = std::string("layout: tool ") +
                           (type == ITool::kTextSelection ? "text" : type == ITool::kLayoutSelection ? "selection" : "none");
        const ISelectionManager* manager = selection();
        const UIDRef story = manager->GetTextStory();
        const UIDList items = manager->GetSelectedItems();
        // A story reference with a database means that text is selected. It is asked first, so
        // page items are listed only when there is no text selection.
        if (story.GetDataBase()) {
            // The marker characters of XML elements are invisible: left out of the quoted text.
            std::u16string text = InterfacePtr<ITextModel>(story, IID_ITEXTMODEL)
                                      ->GetContent()
                                      .Range(manager->GetTextStart(), manager->GetTextEnd());
            // Only the quoted copy gets shorter; the printed positions still count the markers. A
            // range from 0 to 5 with one marker in it shows four characters.
            std::erase(text, u'\uFEFF');
            line += "; text of story " + std::to_string(story.GetUID()) + " from " +
                    std::to_string(manager->GetTextStart()) + " to " + std::to_string(manager->GetTextEnd()) + " \"" +
                    HostText::ToUTF8(text) + "\"";
        } else if (items.Length() > 0) {
            line += "; items";
            for (int32_t i = 0; i < items.Length(); ++i) line += " " + std::to_string(items[i]);
        } else {
            line += "; nothing selected";
        }
        line += "; layers";
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        for (int32_t i = 0; i < layers->GetCount(); ++i) {
            InterfacePtr<IDocumentLayer> layer(db, layers->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
            // The first layer follows the word "layers" after a space, later ones after a comma.
            line += std::string(i ? ", \"" : " \"") + HostText::ToUTF8(layer->GetName().GetText()) + "\" " +
                    (layer->IsVisible() ? "shown" : "hidden");
        }
        std::printf("%s\n", line.c_str());
        HostUI::Current().User().Note(where + line);
        return true;
    };
    return true;
}

}  // namespace SelectionFlowSteps
