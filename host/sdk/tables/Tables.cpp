// Tables in the text of a story: their anchor, their cell texts, and the edits that keep them in step.
#include "Tables.h"

#include "IDataBase.h"
#include "IFrameListComposer.h"
#include "ITableLayout.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "IXMLElement.h"
#include "InterfacePtr.h"
#include "XMLStructure.h"

#include <algorithm>
#include <map>

using namespace TextChars;

namespace Tables {
namespace {

// Keeps a table's data, held on its own object, in step with the story text that carries its
// cells. Most functions take the table's UID, fetch the interfaces they need and return a neutral
// result when one is missing. Cell positions are not stored here: they are found again from the
// anchor and the cell count, so cell order in the data must match text order. EditTable is the
// centre: it runs the caller's edit, then repairs the story by comparing cell ids before and
// after. Tagging writes element UIDs into the table and cell attributes.
struct Bound {
    InterfacePtr<ITableModel> table;
    InterfacePtr<ITextModel> story;
    int32_t anchor = -1;
    bool valid() const { return table && story && anchor >= 0; }
    // Scans the story's present text on every call, so ranges taken earlier are stale once text
    // before or inside them is inserted or deleted.
    std::vector<CellTextRange> cells(size_t count) const { return FindCellTexts(story->GetContent().Text(), anchor, count); }
};

Bound bind(IDataBase* db, UID table) {
    Bound b;
    b.table = InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> container(db, table, IID_ITABLETEXTCONTAINER);
    // The result then lacks its story and keeps anchor -1, so callers must test valid() before
    // using any member.
    if (!b.table || !container) return b;
    b.story = InterfacePtr<ITextModel>(db, container->GetStoryUID(), IID_ITEXTMODEL);
    b.anchor = container->GetAnchorPosition();
    return b;
}

}  // namespace

UID InsertTable(IDataBase* db, UID story, int32_t position, const TableData& data) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    // The position must be that of an existing character, so an anchor never goes after the
    // story's last one.
    if (!model || position < 0 || position >= model->TotalLength() || data.Cells().empty()) return kInvalidUID;
    UID table = db->NewUID(kTableModelBoss);
    InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->SetData(data);
    InterfacePtr<ITableTextContainer>(db, table, IID_ITABLETEXTCONTAINER)->SetStoryUID(story);
    model->InsertAnchor(position, table);
    // One end character per cell makes every cell text empty. With four cells at position 5, the
    // anchor stands at 5 and the ends at 6 to 9.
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
    return {anchor, anchor + container->GetSpan()};
}

std::pair<int32_t, int32_t> CellRange(IDataBase* db, UID table, int32_t row, int32_t column) {
    Bound b = bind(db, table);
    if (!b.valid()) return {-1, -1};
    const TableData& data = b.table->GetData();
    // A position inside a spanning cell gives the index of the cell that covers it, which also
    // picks its text because both follow the same order.
    int32_t index = data.CellIndexAt(row, column);
    if (index < 0) return {-1, -1};
    CellTextRange range = b.cells(data.Cells().size())[static_cast<size_t>(index)];
    // A range whose end lies before its start is returned as an empty one at start, so callers
    // never see a reversed pair.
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
    // An end character inside the text would count as the end of a cell and shift the texts of all
    // later cells, so such text is refused before anything is deleted.
    if (start < 0 || !story || text.find(kCellEnd) != std::u16string::npos) return false;
    // The range leaves out the cell's end character, so replacing the text keeps the number of
    // cell texts unchanged. An empty cell skips the deletion.
    if (end > start && !story->Delete(start, end)) return false;
    return text.empty() || story->Insert(start, text);
}

bool EditTable(IDataBase* db, UID table, const Edit& edit) {
    Bound b = bind(db, table);
    if (!b.valid()) return false;
    // Where each cell stood before the edit; the table itself is edited in place, not copied.
    struct Placed {
        int32_t id, row, column;
    };
    // Ids, positions and text ranges must all be taken before the edit runs, since it overwrites
    // the data they come from. The three vectors share one index per old cell.
    std::vector<Placed> before;
    for (const TableCell& cell : b.table->GetData().Cells()) before.push_back({cell.id, cell.row, cell.column});
    const std::vector<int32_t> oldIDs = b.table->GetData().CellIDs();
    const std::vector<CellTextRange> oldRanges = b.cells(oldIDs.size());
    std::vector<int32_t> mergedAway;
    if (!edit(b.table->EditData(), mergedAway)) return false;
    const TableData& after = b.table->GetData();
    // Comparing ids in order tells which cell texts must go or be added. Equal lists with nothing
    // merged away need no text change.
    const std::vector<int32_t> newIDs = after.CellIDs();
    // The same cells (attributes, sizes, rows inserted into spans): the cell texts stay as they are.
    if (oldIDs == newIDs && mergedAway.empty()) return true;
    auto indexIn = [](const std::vector<int32_t>& ids, int32_t id) {
        return static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    };
    auto has = [&](const std::vector<int32_t>& ids, int32_t id) { return indexIn(ids, id) < ids.size(); };

    // The texts of merged cells, to go to the cell that covers them now.
    std::vector<std::pair<int32_t, StoryFragment>> moved;
    // Copies are taken while the old ranges still hold, before the loops below change the story.
    // An id that was not in the old table has no text and is skipped.
    for (int32_t id : mergedAway) {
        const size_t old = indexIn(oldIDs, id);
        if (old >= oldIDs.size()) continue;
        // The covering cell is looked up by the merged cell's old row and column in the edited
        // table.
        const int32_t target = after.CellIndexAt(before[old].row, before[old].column);
        const CellTextRange& range = oldRanges[old];
        // Empty cells are left out, so they add no blank paragraph to the target.
        if (target >= 0 && range.end > range.start)
            moved.push_back({after.Cells()[static_cast<size_t>(target)].id, b.story->Copy(range.start, range.end)});
    }
    // Cells gone, last first, so that the ranges before them stay.
    std::vector<int32_t> current = oldIDs;
    for (size_t i = oldIDs.size(); i-- > 0;) {
        if (has(newIDs, oldIDs[i])) continue;
        // The extra position takes the cell's end character too. With texts at [11, 13) and [14,
        // 15), removing the second cell deletes [14, 16) and leaves the first intact.
        if (oldRanges[i].end >= oldRanges[i].start) b.story->Delete(oldRanges[i].start, oldRanges[i].end + 1);
        current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // New cells: an empty text before the next cell that has one (the table's end after the last).
    for (size_t j = newIDs.size(); j-- > 0;) {
        if (has(oldIDs, newIDs[j])) continue;
        const std::vector<CellTextRange> ranges = b.cells(current.size());
        // The value current.size() stands for no following cell found, and is also the right index
        // for appending to the list.
        size_t next = current.size();
        for (size_t k = j + 1; k < newIDs.size() && next == current.size(); ++k)
            if (const size_t at = indexIn(current, newIDs[k]); at < current.size()) next = at;
        int32_t position = next < ranges.size() ? ranges[next].start
                           : ranges.empty()    ? b.anchor + 1
                                               : ranges.back().end + 1;
        // An end character put at the next cell's start closes an empty text there and pushes that
        // cell's text one position on.
        b.story->Insert(position, std::u16string(1, kCellEnd));
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(next), newIDs[j]);
    }
    for (const auto& [target, fragment] : moved) {
        // Ranges are found anew for each fragment, so several cells merged into one target are
        // appended in the order the edit listed them.
        const CellTextRange range = b.cells(current.size())[static_cast<size_t>(after.CellIndexOf(target))];
        int32_t at = range.end;
        // A return separates the moved text from text already there. Merging "c" into "ab" gives
        // "ab", a return, then "c"; an empty target gets no return.
        if (range.end > range.start && b.story->Insert(at, u"\r")) ++at;
        b.story->Paste(at, fragment);
    }
    // As in the host, the new cells of a tagged table are tagged as its cells are.
    const auto tagged = std::find_if(after.Cells().begin(), after.Cells().end(),
                                     [](const TableCell& cell) { return cell.attributes.element != kInvalidUID; });
    // The tag name comes from the first tagged cell in order. Tables without an element of their
    // own are left alone, as TagCells needs that element as parent.
    if (after.Element() != kInvalidUID && tagged != after.Cells().end())
        TagCells(db, table, XMLStructure::TagName(db, tagged->attributes.element));
    return true;
}

bool DeleteTable(IDataBase* db, UID table) {
    auto [start, end] = TextRange(db, table);
    InterfacePtr<ITextModel> story(db, GetStory(db, table), IID_ITEXTMODEL);
    return start >= 0 && story && story->Delete(start, end);
}

UID TagTable(IDataBase* db, UID table, const std::u16string& tag) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    // A table has at most one element, so a second tagging is refused rather than replacing the
    // first.
    if (!model || model->GetData().Element() != kInvalidUID) return kInvalidUID;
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
    if (index < 0 || model->GetData().Element() == kInvalidUID) return kInvalidUID;
    // The whole attribute set is copied and written back with only the element changed, so the
    // cell's other attributes survive.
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
    const UID parent = model->GetData().Element();
    InterfacePtr<IXMLElement> parentElement(db, parent, IID_IXMLELEMENT);
    if (!parentElement) return false;
    // A new element goes after the element of the cell before it in reading order, so that the
    // table's children stay in row order.
    std::map<UID, int32_t> childIndex;
    for (int32_t i = 0; i < parentElement->GetChildCount(); ++i) childIndex[parentElement->GetNthChildUID(i)] = i;
    std::vector<std::pair<size_t, UID>> made;  // cell index, its new element
    int32_t next = 0, inserted = 0;
    const std::vector<TableCell>& cells = model->GetData().Cells();
    for (size_t k = 0; k < cells.size(); ++k) {
        if (const auto it = childIndex.find(cells[k].attributes.element); it != childIndex.end()) {
            // With children for cells 0 and 2 at 0 and 1, cell 1 gets position 1. Cell 2 then
            // stands at 2, so next becomes 1 + 1 + 1 = 3 for cell 3.
            next = it->second + inserted + 1;
            continue;
        }
        // A cell whose element is not a direct child of the table's element keeps it and does not
        // move the insertion position.
        if (cells[k].attributes.element != kInvalidUID) continue;
        const UID element = XMLStructure::NewElement(db, tag, parent, next);
        // Stops making elements, but those already made are still attached to their cells below,
        // and the final test returns false.
        if (element == kInvalidUID) break;
        made.push_back({k, element});
        ++next;
        ++inserted;
    }
    if (!made.empty()) {
        TableData& data = model->EditData();
        for (const auto& [k, element] : made) {
            const TableCell& cell = data.Cells()[k];
            TableCellAttributes attributes = cell.attributes;
            attributes.element = element;
            data.SetCellAttributes(cell.row, cell.column, attributes);
        }
    }
    return std::none_of(cells.begin(), cells.end(), [](const TableCell& c) { return c.attributes.element == kInvalidUID; });
}

// Both bounds are in and out parameters, and the end may have grown before a later table causes a
// refusal, so use them only when the result is true.
bool WidenDeletion(const StoryText& text, IDataBase* db, int32_t& start, int32_t& end) {
    for (const TextOwner& anchor : text.Anchors()) {
        InterfacePtr<ITableModel> table(db, anchor.uid, IID_ITABLEMODEL);
        if (!table) continue;
        std::vector<CellTextRange> cells = FindCellTexts(text.Text(), anchor.position, table->GetData().Cells().size());
        int32_t tableEnd = CellTextsEnd(cells, anchor.position);
        if (start <= anchor.position && anchor.position < end) {
            end = std::max(end, tableEnd);
            continue;
        }
        // Deleting within one cell is fine, but its end character must stay. For a cell text [11,
        // 13), the range [11, 13) passes while [12, 14) takes the end at 13 and is refused.
        for (const CellTextRange& cell : cells)
            if (cell.end >= cell.start && start <= cell.end && cell.end < end) return false;
    }
    return true;
}

void Forget(IDataBase* db, UID table) {
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    if (!model) return;
    // The element's UID is read from the table's data, so this must come before the table is
    // deleted.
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

double RowHeight(IDataBase* db, UID table, int32_t row) {
    InterfacePtr<ITableLayout> layout(db, table, IID_ITABLELAYOUT);
    return layout ? layout->GetRowHeight(row) : -1;
}

}  // namespace Tables
