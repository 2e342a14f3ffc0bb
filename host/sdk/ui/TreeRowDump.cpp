// Row dumps of tree views.
#include "TreeRowDump.h"

#include "HostUI.h"
#include "HostText.h"
#include "IBooleanControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewWidgetMgr.h"
#include "InterfacePtr.h"
#include "TreeViewMgr.h"
#include "UIWidgets.h"

namespace {

// Turns every row of a tree view into a line of text, including rows outside the scroll window.
// Text walks the rows by number, takes the row's widget or borrows one for a row that has none,
// and lets collect gather the visible parts into this struct. The initial values are what gets
// printed when a row has no such part. Indent and selection come from the tree's own interfaces,
// not from the row's widgets.
struct RowParts {
    std::string texts, icon = "-", expander = "absent", check = "-";
};

// Escapes quotes and backslashes, so a text cannot end its own quotation early: a"b is written as
// "a\"b". Going byte by byte is fine because no byte of a multi-byte UTF-8 character equals either
// sign.
std::string quotedText(const std::u16string& text) {
    std::string out = "\"";
    for (char c : HostText::ToUTF8(text)) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// The visible parts of a node widget, depth first.
void collect(const HostUI& ui, IControlView* widget, RowParts& parts) {
    // A hidden widget hides its whole subtree from the dump, even children that are themselves
    // marked visible.
    if (!widget->IsVisible()) return;
    std::u16string value = UIWidgets::ValueText(widget);
    switch (widget->GetKind()) {
        case WidgetKind::kStaticText:
        case WidgetKind::kTextEdit: parts.texts += "  " + quotedText(value); break;
        case WidgetKind::kImage:
        case WidgetKind::kStringData:
            // The first image or string with a value wins; later ones are ignored.
            if (parts.icon == "-" && !value.empty()) parts.icon = HostText::ToUTF8(value);
            break;
        case WidgetKind::kCheckBox:
            if (parts.check == "-") parts.check = HostText::ToUTF8(value);
            break;
        case WidgetKind::kButton:
            // Other buttons in the row are passed over; the widget ID singles out the expander.
            if (InterfacePtr<IBooleanControlData> open(widget, IID_IBOOLEANCONTROLDATA);
                open && widget->GetWidgetID() == kTreeNodeExpanderWidgetID)
                parts.expander = open->IsSelected() ? "open" : "closed";
            break;
        default: break;
    }
    for (IControlView* child : ui.Children(widget)) collect(ui, child, parts);
}

}  // namespace

namespace TreeRowDump {

std::string Text(IControlView* tree) {
    InterfacePtr<ITreeViewMgr> manager(tree, IID_ITREEVIEWMGR);
    // The row functions belong to the concrete class, so another implementation of the interface
    // also yields an empty text.
    auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
    if (!rows) return "";
    InterfacePtr<ITreeViewController> controller(tree, IID_ITREEVIEWCONTROLLER);
    InterfacePtr<ITreeViewWidgetMgr> widgets(tree, IID_ITREEVIEWWIDGETMGR);
    const HostUI& ui = HostUI::Current();
    int64_t count = rows->RowCount();
    int64_t first = rows->FirstShownRow();
    // Last shown row, inclusive. With 4 rows, first 0 and a window of 3 it is min(4, 3) - 1 = 2; a
    // window reaching past the end stops at the last row.
    int64_t last = std::min<int64_t>(count, first + rows->WindowRows()) - 1;
    std::string out = "tree " + UIWidgets::Name(tree->GetWidgetID()) + ": " + std::to_string(count) + " rows";
    out += count ? ", rows " + std::to_string(first) + "-" + std::to_string(last) + " shown\n" : "\n";
    for (int64_t row = 0; row < count; ++row) {
        TreeRows::Row at = rows->RowAt(row);
        IControlView* widget = rows->WidgetOfRow(row);
        bool borrowed = !widget;
        // Every borrowed widget goes back within the same pass, after collect has copied its texts
        // into parts.
        if (borrowed) widget = rows->BorrowWidget(row);
        RowParts parts;
        if (widget) collect(ui, widget, parts);
        if (borrowed && widget) rows->ReturnWidget(widget);
        double indent = widgets ? widgets->GetIndentForNode(at.node) : 0;
        bool selected = controller && controller->IsSelected(at.node);
        out += "row " + std::to_string(row) + "  depth " + std::to_string(at.depth) + "  indent " +
               UIWidgets::FormatNumber(indent) + parts.texts + "  icon " + parts.icon + "  expander " + parts.expander +
               "  check " + parts.check + (selected ? "  selected" : "  unselected") +
               (borrowed ? "  scrolled off" : "  shown") + "\n";
    }
    return out;
}

}  // namespace TreeRowDump
