// Tables in the text of a story: their anchor, their cell texts, and the edits that keep them in step.
#include "Tables.h"

#include "IDataBase.h"
#include "IFrameListComposer.h"
#include "ITableLayout.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "XMLStructure.h"

#include <algorithm>

using namespace TextChars;

namespace Tables {
namespace {

// A table exists twice, as cells in its model and as text in its story: an anchor character, then
// one text per cell, each closed by kCellEnd. The link between them is order alone, so the nth
// cell of the model owns the nth text and an edit has to keep count and order equal. Bound gathers
// both sides for one table, and the cell functions turn a row and column into a text range through
// it. EditTable rearranges the story to fit the new cells before storing them. Tagging hangs cell
// elements under the table's own element, which must exist first.
struct Bound {
    InterfacePtr<ITableModel> table;
    InterfacePtr<ITextModel> story;
    int32_t anchor = -1;
    bool valid() const { return table && story && anchor >= 0; }
    std::vector<CellTextRange> cells(size_t count) const { return FindCellTexts(story->GetContent().Text(), anchor, count); }
};

// Returns whatever was found, with the rest left at its defaults, so callers test valid() before
// using it.
Bound bind(IDataBase* db, UID table) {
    Bound b;
    b.table = InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> container(db, table, IID_ITABLETEXTCONTAINER);
    if (!b.table || !container) return b;
    b.story = InterfacePtr<ITextModel>(db, container->GetStoryUID(), IID_ITEXTMODEL);
    b.anchor = container->GetAnchorPosition();
    return b;
}

}  // namespace

UID InsertTable(IDataBase* db, UID story, int32_t position, const TableData& data) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    // A table needs at least one cell, and its anchor must go before the last character of the
    // story.
    if (!model || position < 0 || position >= model->TotalLength() || data.Cells().empty()) return kInvalidUID;
    UID table = db->NewUID(kTableModelBoss);
    InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->SetData(data);
    // Data and story are set before the anchor goes in, so the table is complete when the text
    // changes.
    InterfacePtr<ITableTextContainer>(db, table, IID_ITABLETEXTCONTAINER)->SetStoryUID(story);
    model->InsertAnchor(position, table);
    // One empty text per cell: with the anchor at 10, six cells put their cell ends at 11 to 16.
    model->Insert(position + 1, std::u16string(data.Cells().size(), kCellEnd));
    return table;
}

UID GetStory(IDataBase* db, UID table) {
    InterfacePtr<ITableTextContainer> container(db, table, IID_ITABLETEXTCONTAINER);
    return container ? container->GetStoryUID() : kInvalidUID;
}

std::pair<int32_t, int32_t> TextRange(IDataBase* db, UID table) {
    InterfacePtr<ITableTextContainer> container(db, table, IID_ITABLETEXTCONTAINER);
    const int32_t anchor = container ? container->GetAnchorPosition() : -1;
    if (anchor < 0) return {-1, -1};
    // The end is exclusive, so the pair can go straight to Delete.
    return {anchor, anchor + container->GetSpan()};
}

std::pair<int32_t, int32_t> CellRange(IDataBase* db, UID table, int32_t row, int32_t column) {
    Bound b = bind(db, table);
    if (!b.valid()) return {-1, -1};
    const TableData& data = b.table->GetData();
    int32_t index = data.CellIndexAt(row, column);
    if (index < 0) return {-1, -1};
    // The index of a cell in the model is also the index of its text.
    CellTextRange range = b.cells(data.Cells().size())[static_cast<size_t>(index)];
    // A range that ends before it starts is returned as an empty one at its start.
    return {range.start, std::max(range.start, range.end)};
}

std::u16string CellText(IDataBase* db, UID table, int32_t row, int32_t column) {
    auto [start, end] = CellRange(db, table, row, column);
    InterfacePtr<ITextModel> story(db, GetStory(db, table), IID_ITEXTMODEL);
    return start < 0 || !story ? std::u16string() : story->GetContent().Range(start, end);
}

bool SetCellText(IDataBase* db, UID table, int32_t row, int32_t column, const std::u16string& text) {
    auto [start, end] = CellRange(db, table, row, column);
    InterfacePtr<ITextModel> story(db, GetStory(db, table), IID_ITEXTMODEL);
    // A cell end inside the text would split it in two and shift the text of each later cell by
    // one.
    if (start < 0 || !story || text.find(kCellEnd) != std::u16string::npos) return false;
    // The range excludes the closing cell end, which stays, and start remains right for the
    // insertion.
    if (end > start && !story->Delete(start, end)) return false;
    return text.empty() || story->Insert(start, text);
}

bool EditTable(IDataBase* db, UID table, const Edit& edit) {
    Bound b = bind(db, table);
    if (!b.valid()) return false;
    // The model's own data, read before anything changes it.
    const TableData& before = b.table->GetData();
    // The edit works on a copy, so when it refuses, neither the model nor the story has changed.
    TableData after = before;
    std::vector<int32_t> mergedAway;
    if (!edit(after, mergedAway)) return false;
    const std::vector<int32_t> oldIDs = before.CellIDs(), newIDs = after.CellIDs();
    // The same cells (attributes, sizes, rows inserted into spans): the cell texts stay as they are.
    if (oldIDs == newIDs && mergedAway.empty()) {
        b.table->SetData(std::move(after));
        return true;
    }
    auto has = [](const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };

    // The texts of merged cells, to go to the cell that covers them now.
    std::vector<std::pair<int32_t, StoryFragment>> moved;
    // Read while the text still matches the old cells; the copying and the deletions below both
    // rely on these ranges.
    std::vector<CellTextRange> ranges = b.cells(oldIDs.size());
    for (int32_t id : mergedAway) {
        const TableCell& cell = before.Cells()[static_cast<size_t>(before.CellIndexOf(id))];
        // The old position is looked up in the new layout: after (0,0) and (0,1) merge, (0,1)
        // leads to the cell at (0,0).
        int32_t target = after.CellIndexAt(cell.row, cell.column);
        const CellTextRange& range = ranges[static_cast<size_t>(before.CellIndexOf(id))];
        // The target is kept by ID, as its index may differ by the time the text is pasted. Empty
        // cells have nothing to move.
        if (target >= 0 && range.end > range.start)
            moved.push_back({after.Cells()[static_cast<size_t>(target)].id, b.story->Copy(range.start, range.end)});
    }
    // Cells gone, last first, so that the ranges before them stay.
    std::vector<int32_t> current = oldIDs;
    for (size_t i = oldIDs.size(); i-- > 0;) {
        if (has(newIDs, oldIDs[i])) continue;
        // The extra character is the cell end. An empty cell has end equal to start and loses just
        // that; a range with end below start has no text to delete.
        if (ranges[i].end >= ranges[i].start) b.story->Delete(ranges[i].start, ranges[i].end + 1);
        // From here on, current lists the cells that have a text in the story, in text order.
        current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // New cells: an empty text before the next cell that has one (the table's end after the last).
    for (size_t j = newIDs.size(); j-- > 0;) {
        if (has(oldIDs, newIDs[j])) continue;
        // Each insertion moves the texts after it, so the ranges are found again.
        ranges = b.cells(current.size());
        // Inside this loop the name means an index into current and hides the table data. The
        // starting value stands for no later cell with a text.
        size_t before = current.size();
        for (size_t k = j + 1; k < newIDs.size(); ++k) {
            auto it = std::find(current.begin(), current.end(), newIDs[k]);
            if (it != current.end()) {
                before = static_cast<size_t>(it - current.begin());
                break;
            }
        }
        // Three cases: at the start of the next cell's text, just past the last cell end, or right
        // after the anchor when no cell text is left.
        int32_t position = before < ranges.size() ? ranges[before].start
                           : ranges.empty()      ? b.anchor + 1
                                                 : ranges.back().end + 1;
        b.story->Insert(position, std::u16string(1, kCellEnd));
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(before), newIDs[j]);
    }
    // Text and model agree again in count and order, which the lookups below need. The old data,
    // read through a reference to the model, must not be used after this.
    b.table->SetData(std::move(after));
    for (const auto& [target, fragment] : moved) {
        // Found anew for each fragment, because every paste lengthens the text.
        const CellTextRange range = b.cells(current.size())[static_cast<size_t>(b.table->GetData().CellIndexOf(target))];
        int32_t at = range.end;
        // A cell holding "ab" gets a return before the moved text, so that it starts its own
        // paragraph; an empty cell takes the text directly.
        if (range.end > range.start && b.story->Insert(at, u"\r")) ++at;
        b.story->Paste(at, fragment);
    }
    // As in the host, the new cells of a tagged table are tagged as its cells are.
    const TableData& edited = b.table->GetData();
    const auto tagged = std::find_if(edited.Cells().begin(), edited.Cells().end(),
                                     [](const TableCell& cell) { return cell.attributes.element != kInvalidUID; });
    // The tag name comes from the first tagged cell. A tagged table whose cells are all untagged
    // stays that way.
    if (edited.Element() != kInvalidUID && tagged != edited.Cells().end())
        TagCells(db, table, XMLStructure::TagName(db, tagged->attributes.element));
    return true;
}

bool DeleteTable(IDataBase* db, UID table) {
    auto [start, end] = TextRange(db, table);
    InterfacePtr<ITextModel> story(db, GetStory(db, table), IID_ITEXTMODEL);
    // Only the table's stretch of the story is deleted here, from the anchor to the end of its
    // last cell text.
    return start >= 0 && story && story->Delete(start, end);
}

UID TagTable(IDataBase* db, UID table, const std::u16string& tag) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    // A table carries one element at most, so tagging it again is refused.
    if (!model || model->GetData().Element() != kInvalidUID) return kInvalidUID;
    // The element of the story becomes the parent.
    UID element = XMLStructure::NewElement(db, tag, XMLStructure::ElementOf(db, GetStory(db, table)));
    if (element == kInvalidUID || !XMLStructure::SetContent(db, element, IXMLElement::kPageItem, table)) return kInvalidUID;
    TableData data = model->GetData();
    data.SetElement(element);
    model->SetData(std::move(data));
    return element;
}

UID TagCell(IDataBase* db, UID table, int32_t row, int32_t column, const std::u16string& tag) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    int32_t index = model ? model->GetData().CellIndexAt(row, column) : -1;
    // The table's element is the parent of its cell elements, so TagTable has to come first.
    if (index < 0 || model->GetData().Element() == kInvalidUID) return kInvalidUID;
    TableCellAttributes attributes = model->GetData().Cells()[static_cast<size_t>(index)].attributes;
    if (attributes.element != kInvalidUID) return kInvalidUID;
    attributes.element = XMLStructure::NewElement(db, tag, model->GetData().Element());
    if (attributes.element == kInvalidUID) return kInvalidUID;
    TableData data = model->GetData();
    data.SetCellAttributes(row, column, attributes);
    model->SetData(std::move(data));
    return attributes.element;
}

bool TagCells(IDataBase* db, UID table, const std::u16string& tag) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    if (!model || model->GetData().Element() == kInvalidUID) return false;
    TableData data = model->GetData();
    bool tagged = true;
    // The loop walks the model's cells while the changes go to the copy. Cells already tagged keep
    // their element, which lets EditTable call this after each edit.
    for (const TableCell& cell : model->GetData().Cells()) {
        if (cell.attributes.element != kInvalidUID) continue;
        TableCellAttributes attributes = cell.attributes;
        attributes.element = XMLStructure::NewElement(db, tag, data.Element());
        if (attributes.element == kInvalidUID) {
            // Stopping early still stores the elements made so far, so the cells they belong to
            // know them.
            tagged = false;
            break;
        }
        data.SetCellAttributes(cell.row, cell.column, attributes);
    }
    model->SetData(std::move(data));
    return tagged;
}

// Fits a deletion to the tables in the text: it may move end forward, leaves start alone, and
// returns false if the deletion would break a table.
bool WidenDeletion(const StoryText& text, IDataBase* db, int32_t& start, int32_t& end) {
    for (const TextOwner& anchor : text.Anchors()) {
        InterfacePtr<ITableModel> table(db, anchor.uid, IID_ITABLEMODEL);
        if (!table) continue;
        std::vector<CellTextRange> cells = FindCellTexts(text.Text(), anchor.position, table->GetData().Cells().size());
        int32_t tableEnd = CellTextsEnd(cells, anchor.position);
        // Deleting the anchor takes the whole table. With the anchor at 10 and cell texts up to
        // 17, deleting 8 to 12 becomes 8 to 17, and later anchors are tested against the wider
        // range.
        if (start <= anchor.position && anchor.position < end) {
            end = std::max(end, tableEnd);
            continue;
        }
        // With the anchor kept, no cell end may go. For a cell text from 11 with its cell end at
        // 14, deleting 12 to 14 is allowed, but 12 to 15 is not.
        for (const CellTextRange& cell : cells)
            if (cell.end >= cell.start && start <= cell.end && cell.end < end) return false;
    }
    return true;
}

void Forget(IDataBase* db, UID table) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    if (!model) return;
    // The element's UID is stored in the table's data, so it is used before the table is deleted.
    if (model->GetData().Element() != kInvalidUID) XMLStructure::Delete(db, model->GetData().Element());
    db->DeleteUID(table);
}

TableComposition Composition(IDataBase* db, UID table) {
    InterfacePtr<ITableLayout> layout(db, table, IID_ITABLELAYOUT);
    return layout ? layout->GetComposition() : TableComposition();
}

std::vector<double> RowHeights(IDataBase* db, UID table) {
    InterfacePtr<ITableLayout> layout(db, table, IID_ITABLELAYOUT);
    return layout ? layout->GetRowHeights() : std::vector<double>();
}

}  // namespace Tables
