#pragma once
// Tables in text: creating one at a position of a story, the ranges of its cell texts, edits that
// keep the cell texts in step with the cells, tagging, and deleting. A table stands in its story as
// an anchor character (U+FFFC) followed by one text per anchor cell in reading order, each ended by
// TextChars::kCellEnd; deleting the anchor deletes the table with its texts. Every change is
// journalled; ITableCommands makes undoable commands of them.

#include "TextComposition.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class IDataBase;
class StoryText;

namespace Tables {
// A new table anchored at the position (0 .. length - 1) of the story, every cell empty;
// kInvalidUID when the story or the position is invalid or the table has no cells.
UID InsertTable(IDataBase* db, UID story, int32_t position, const TableData& data);
UID GetStory(IDataBase* db, UID table);
// The table's range in its story: [anchor, anchor + span); {-1, -1} when it has none.
std::pair<int32_t, int32_t> TextRange(IDataBase* db, UID table);
// The text of the anchor cell covering (row, column): [start, end), its end character excluded;
// {-1, -1} outside the table.
std::pair<int32_t, int32_t> CellRange(IDataBase* db, UID table, int32_t row, int32_t column);
std::u16string CellText(IDataBase* db, UID table, int32_t row, int32_t column);
bool SetCellText(IDataBase* db, UID table, int32_t row, int32_t column, const std::u16string& text);
// Changes the table's data; the cell texts follow: a new cell gets an empty text, a deleted
// cell's text goes, and the text of a cell merged away (listed by the edit) is appended to the
// text of the cell that now covers it. The edit works on the table's own data, not a copy: it
// refuses (false) before it changes anything, and nothing changes.
using Edit = std::function<bool(TableData& data, std::vector<int32_t>& mergedAway)>;
bool EditTable(IDataBase* db, UID table, const Edit& edit);
// Deletes the table's anchor and cell texts (and so the table).
bool DeleteTable(IDataBase* db, UID table);
// An XML element over the table, or over one of its cells (under the table's element, which must
// exist); kInvalidUID on failure.
UID TagTable(IDataBase* db, UID table, const std::u16string& tag);
UID TagCell(IDataBase* db, UID table, int32_t row, int32_t column, const std::u16string& tag);
// An element over every cell that has none, in one change of the table; false when one cannot be made.
bool TagCells(IDataBase* db, UID table, const std::u16string& tag);
// For a deletion of [start, end) of a story: a range holding a table's anchor grows over the whole
// table; false when it would take cell ends of a table without its anchor.
bool WidenDeletion(const StoryText& text, IDataBase* db, int32_t& start, int32_t& end);
// A table whose anchor went: its elements and the table itself.
void Forget(IDataBase* db, UID table);
TableComposition Composition(IDataBase* db, UID table);
// The table's row heights without composing its story's thread when that is not current; empty
// without a story.
std::vector<double> RowHeights(IDataBase* db, UID table);
// One row's height, without measuring the rest of the table when the composition is not current;
// -1 without a story or outside the table.
double RowHeight(IDataBase* db, UID table, int32_t row);
}  // namespace Tables
