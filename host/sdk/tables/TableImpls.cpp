// Implementations of the table's interfaces, its commands and the class table of tables.
#include "TableResources.h"

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IFrameListComposer.h"
#include "IItemLockData.h"
#include "ITableCommands.h"
#include "ITableFrame.h"
#include "ITableLayout.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "IXMLReferenceData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "Tables.h"
#include "ValueImpls.h"

#include <functional>

namespace {

// Joins a table to its database, to the story that holds its texts and to the command system. The
// interfaces of a table sit on one object and reach each other by querying `this`; the story is
// reached through the UID kept by the text container. A change starts in CTableCommands, which
// packs a name and a function into a TableEdit and returns a command that has done nothing yet.
// When it is processed, CTableEditCmd tests the lock and runs the function on the table. The class
// table at the end binds the interfaces to their implementations.
class CTableModel : public ValueImpl<ITableModel, TableData> {
public:
    using ValueImpl::ValueImpl;
    const TableData& GetData() const override { return value_; }
    void SetData(TableData data) override { set(std::move(data)); }
    // A cell command edits the table in place instead of copying it.
    TableData& EditData() override {
        // Must come before the reference is handed out, so that the journal gets the value as it
        // was before the caller's change.
        PreDirty();
        return value_;
    }
    void Properties(PropertySet& p) { value_.Properties(p); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CTableModel, kTableModelImpl);

// The story the table is anchored in.
class CTableTextContainer : public ValueImpl<ITableTextContainer, UID> {
public:
    using ValueImpl::ValueImpl;
    UID GetStoryUID() const override { return value_; }
    void SetStoryUID(UID story) override { set(story); }
    int32_t GetAnchorPosition() const override {
        InterfacePtr<ITextModel> model(GetBoss()->GetDataBase(), value_, IID_ITEXTMODEL);
        // The story knows the anchor by the table's own UID. A missing text model answers -1, the
        // same as a story without the anchor.
        return model ? model->GetContent().AnchorPosition(GetBoss()->GetUID()) : -1;
    }
    int32_t GetSpan() const override {
        InterfacePtr<ITextModel> model(GetBoss()->GetDataBase(), value_, IID_ITEXTMODEL);
        InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
        int32_t anchor = GetAnchorPosition();
        // An anchor of 0 or more also proves that `model` is there, since GetAnchorPosition
        // queries the same text model and answers -1 without it.
        if (anchor < 0 || !table) return 0;
        std::vector<CellTextRange> cells =
            FindCellTexts(model->GetContent().Text(), anchor, table->GetData().Cells().size());
        // With the anchor at 10 and the cell texts "ab" and "c", the last end character is at 15,
        // so the texts end at 16 and the span is 6: the anchor, three characters and two ends.
        return CellTextsEnd(cells, anchor) - anchor;
    }
    void Properties(PropertySet& p) { p.Value("story", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CTableTextContainer, kTableTextContainerImpl);

// The table as an item anchored in text, for code that selects or finds it through its anchor.
class CTableFrame : public CPMUnknown<ITableFrame> {
public:
    using CPMUnknown::CPMUnknown;
    // The frame and the model are interfaces of the same object, so the reference names the object
    // itself.
    UIDRef GetModelRef() const override { return UIDRef(GetBoss()->GetDataBase(), GetBoss()->GetUID()); }
};
CREATE_PMINTERFACE(CTableFrame, kTableFrameImpl);

class COwnedItem : public CPMUnknown<IOwnedItem> {
public:
    using CPMUnknown::CPMUnknown;
    UID GetStoryUID() const override { return container() ? container()->GetStoryUID() : kInvalidUID; }
    int32_t GetTextIndex() const override { return container() ? container()->GetAnchorPosition() : -1; }
    int32_t GetLength() const override { return container() ? container()->GetSpan() : 0; }

private:
    // Queried anew at each use; when it is null, the three methods above answer kInvalidUID, -1
    // and 0.
    InterfacePtr<ITableTextContainer> container() const { return {this, IID_ITABLETEXTCONTAINER}; }
};
CREATE_PMINTERFACE(COwnedItem, kOwnedItemImpl);

// The table's XML element (TableData::Element).
class CTableXMLReferenceData : public CPMUnknown<IXMLReferenceData> {
public:
    using CPMUnknown::CPMUnknown;
    UIDRef GetReference() const override {
        InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
        // A table without an element gives the null reference, not a real database paired with
        // kInvalidUID.
        if (!table || table->GetData().Element() == kInvalidUID) return UIDRef::gNull;
        return UIDRef(GetBoss()->GetDataBase(), table->GetData().Element());
    }
};
CREATE_PMINTERFACE(CTableXMLReferenceData, kTableXMLReferenceDataImpl);

class CTableLayout : public CPMUnknown<ITableLayout> {
public:
    explicit CTableLayout(Boss* boss) : CPMUnknown<ITableLayout>(boss) {}
    TableComposition GetComposition() const override {
        // The composition belongs to the story and may list several tables, so this table's entry
        // is picked by its UID. Without a composer or an entry the result is empty.
        InterfacePtr<IFrameListComposer> composer = queryComposer();
        if (composer)
            for (const TableComposition& table : composer->GetComposition().tables)
                if (table.table == GetBoss()->GetUID()) return table;
        return {};
    }
    std::vector<double> GetRowHeights() const override {
        InterfacePtr<IFrameListComposer> composer = queryComposer();
        return composer ? composer->MeasureTable(GetBoss()->GetUID()).rowHeights : std::vector<double>();
    }
    double GetRowHeight(int32_t row) const override {
        InterfacePtr<IFrameListComposer> composer = queryComposer();
        // Without a composer the answer is -1, the same as for a row outside the table.
        return composer ? composer->MeasureRowHeight(GetBoss()->GetUID(), row) : -1;
    }

private:
    // The composer is an interface of the story, not of the table, hence the way through the text
    // container's UID. Each caller tests the result for null.
    InterfacePtr<IFrameListComposer> queryComposer() const {
        InterfacePtr<ITableTextContainer> container(this, IID_ITABLETEXTCONTAINER);
        return InterfacePtr<IFrameListComposer>(GetBoss()->GetDataBase(),
                                                container ? container->GetStoryUID() : kInvalidUID,
                                                IID_IFRAMELISTCOMPOSER);
    }
};
CREATE_PMINTERFACE(CTableLayout, kTableLayoutImpl);

// The arguments of a table command: a name and the edit it makes of the table of its item list.
struct TableEdit {
    // Only the pointer is kept, so the text must outlive the command; the names passed in here are
    // literals.
    const char* name = "";
    // Takes a database and a UID rather than an interface pointer, so the table is looked up when
    // the command is processed. Answering false fails the command.
    std::function<bool(IDataBase* db, UID table)> apply;
};

class ITableEditData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLEEDITDATA.value };
    virtual const TableEdit& Get() const = 0;
    virtual void Set(const TableEdit& edit) = 0;
};

class CTableEditData : public CPMUnknown<ITableEditData> {
public:
    explicit CTableEditData(Boss* boss) : CPMUnknown<ITableEditData>(boss) {}
    const TableEdit& Get() const override { return edit_; }
    void Set(const TableEdit& edit) override { edit_ = edit; }

private:
    TableEdit edit_;
};
CREATE_PMINTERFACE(CTableEditData, kTableEditDataImpl);

// Makes its edit of the table in its item list; a missing table, a locked story or a refused edit
// fails it.
class CTableEditCmd : public Command {
public:
    explicit CTableEditCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<ITableEditData> data(this, IID_ITABLEEDITDATA);
        const UIDList& items = GetItemList();
        IDataBase* db = items.IsEmpty() ? nullptr : items.GetDataBase();
        // Only the first item of the list is edited.
        UID table = items.IsEmpty() ? kInvalidUID : items.At(0);
        InterfacePtr<IItemLockData> lock(db, Tables::GetStory(db, table), IID_IITEMLOCKDATA);
        // The order matters: apply is called last, so it runs only once the edit, the model and
        // the lock have passed their tests. A story without lock data counts as unlocked.
        if (!data || !data->Get().apply || !InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL) ||
            (lock && lock->GetInsertLock()) || !data->Get().apply(db, table))
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    PMString* CreateName() override {
        InterfacePtr<ITableEditData> data(this, IID_ITABLEEDITDATA);
        return new PMString(data ? data->Get().name : "");
    }
};
CREATE_PMINTERFACE(CTableEditCmd, kTableEditCmdImpl);

// The table is edited in place: every argument is checked before anything changes, and an edit
// that would change nothing is not made (it would still count as a change of the table).
TableRow changedRow(const TableData& data, int32_t r, const TableRowChange& change) {
    // The row index is not tested here; callers go through validRows first, which tests the range
    // before it calls this.
    TableRow row = data.Rows()[static_cast<size_t>(r)];
    if (change.height) row.height = *change.height;
    if (change.maxHeight) row.maxHeight = *change.maxHeight;
    if (change.autoGrow) row.autoGrow = *change.autoGrow;
    if (change.keepWithNext) row.keepWithNext = *change.keepWithNext;
    // A height above the maximum raises the maximum, as a row cannot be lower than it is fixed.
    if (change.height && !change.maxHeight) row.maxHeight = std::max(row.maxHeight, row.height);
    return row;
}

bool validRows(const TableData& data, int32_t first, int32_t end, const TableRowChange& change) {
    if (first < 0 || end > data.RowCount() || first >= end) return false;
    // Tests all the rows before applyRow sets the first, as the same change can suit one row and
    // not another: a maximum of 20 alone fits a row of height 12 but not one of height 30. Height
    // 50 together with maximum 40 is refused for every row.
    for (int32_t r = first; r < end; ++r) {
        const TableRow row = changedRow(data, r, change);
        if (row.height < 0 || row.maxHeight < row.height) return false;
    }
    return true;
}

bool rowsChange(const TableData& data, int32_t first, int32_t end, const TableRowChange& change) {
    // Answering false here would make the command succeed without an edit, so bad arguments must
    // count as a change.
    if (!validRows(data, first, end, change)) return true;  // the edit then refuses
    for (int32_t r = first; r < end; ++r)
        if (!(changedRow(data, r, change) == data.Rows()[static_cast<size_t>(r)])) return true;
    return false;
}

bool applyRow(TableData& data, int32_t first, int32_t end, const TableRowChange& change) {
    if (!validRows(data, first, end, change)) return false;
    // The answer of SetRow is not needed, because validRows has already made the same tests on the
    // same values.
    for (int32_t r = first; r < end; ++r) data.SetRow(r, changedRow(data, r, change));
    return true;
}

bool validArea(const TableData& data, const TableArea& area, const TableCellChange& change) {
    // A rotation may be negative or beyond a full turn as long as it is a multiple of 90;
    // changedAttributes brings it into range. The other attributes are not tested.
    return area.firstRow >= 0 && area.firstColumn >= 0 && area.endRow <= data.RowCount() &&
           area.endColumn <= data.ColumnCount() && area.firstRow < area.endRow && area.firstColumn < area.endColumn &&
           !(change.rotation && *change.rotation % 90 != 0);
}

bool inArea(const TableCell& cell, const TableArea& area) {
    // Overlap is enough: a merged cell covering rows 1 and 2 is in an area of rows [2, 3) if their
    // columns meet too, and it then changes as a whole.
    return cell.row < area.endRow && cell.row + cell.rowSpan > area.firstRow && cell.column < area.endColumn &&
           cell.column + cell.columnSpan > area.firstColumn;
}

TableCellAttributes changedAttributes(const TableCellAttributes& attributes, const TableCellChange& change) {
    TableCellAttributes a = attributes;
    if (change.insets) a.insets = *change.insets;
    if (change.fill) a.fill = *change.fill;
    if (change.fillTint) a.fillTint = *change.fillTint;
    // The mask numbers the sides differently from the strokes array, so kSideBit translates: a
    // mask of 6 is right (2) and top (4), which sets strokes[2] and strokes[1]. A mask of 0 leaves
    // all strokes alone.
    for (int32_t side = 0; side < kSideCount; ++side)
        if (change.strokeSides & kSideBit[side]) a.strokes[side] = change.stroke;
    // Brings the angle into 0 to 270, also from below zero, where % keeps the sign: -90 becomes
    // 270 and 450 becomes 90.
    if (change.rotation) a.rotation = ((*change.rotation % 360) + 360) % 360;
    if (change.verticalJustification) a.verticalJustification = *change.verticalJustification;
    if (change.verticalWriting) a.verticalWriting = *change.verticalWriting;
    return a;
}

bool cellsChange(const TableData& data, const TableArea& area, const TableCellChange& change) {
    if (!validArea(data, area, change)) return true;  // the edit then refuses
    // One differing cell is enough, since the edit then goes over the whole area anyway.
    for (const TableCell& cell : data.Cells())
        if (inArea(cell, area) && !(changedAttributes(cell.attributes, change) == cell.attributes)) return true;
    return false;
}

bool applyCells(TableData& data, const TableArea& area, const TableCellChange& change) {
    if (!validArea(data, area, change)) return false;
    // Writing during the loop is possible because SetCellAttributes assigns to an existing cell
    // and neither adds, removes nor moves any. The cell's own row and column lead back to that
    // same cell.
    for (const TableCell& cell : data.Cells())
        if (inArea(cell, area)) data.SetCellAttributes(cell.row, cell.column, changedAttributes(cell.attributes, change));
    return true;
}

// Builds commands without looking at the table: arguments are tested when the command is
// processed, against the table as it is then. The functions capture by value, which also copies
// `area` and `change` although they come in as references, so a command does not depend on the
// caller's objects.
class CTableCommands : public CPMUnknown<ITableCommands> {
public:
    explicit CTableCommands(Boss* boss) : CPMUnknown<ITableCommands>(boss) {}
    ICommand* InsertRowsCmd(int32_t at, int32_t count, double height) override {
        return edit("Insert Rows", [=](TableData& d, auto&) { return d.InsertRows(at, count, height); });
    }
    ICommand* DeleteRowsCmd(int32_t first, int32_t end) override {
        // The last rows would leave an empty table: that is deleting the table.
        return edit("Delete Rows", [=](TableData& d, auto&) { return end - first < d.RowCount() && d.DeleteRows(first, end); });
    }
    ICommand* InsertColumnsCmd(int32_t at, int32_t count, double width) override {
        return edit("Insert Columns", [=](TableData& d, auto&) { return d.InsertColumns(at, count, width); });
    }
    ICommand* ResizeColumnsCmd(int32_t first, int32_t end, double width) override {
        // Shared by the edit and the test for a change, so that both agree on which arguments are
        // refused.
        auto valid = [=](const TableData& d) { return first >= 0 && first < end && end <= d.ColumnCount() && width >= 0; };
        return edit(
            "Resize Columns",
            [=](TableData& d, auto&) {
                if (!valid(d)) return false;
                // Each call succeeds, as `valid` has already covered the tests of SetColumnWidth.
                for (int32_t c = first; c < end; ++c) d.SetColumnWidth(c, width);
                return true;
            },
            [=](const TableData& d) {
                if (!valid(d)) return true;
                // One column of another width is enough to make the edit; the comparison is exact,
                // without a tolerance.
                for (int32_t c = first; c < end; ++c)
                    if (d.ColumnWidths()[static_cast<size_t>(c)] != width) return true;
                return false;
            });
    }
    ICommand* ApplyRowsCmd(int32_t first, int32_t end, const TableRowChange& change) override {
        return edit(
            "Apply Row Attributes", [=](TableData& d, auto&) { return applyRow(d, first, end, change); },
            [=](const TableData& d) { return rowsChange(d, first, end, change); });
    }
    ICommand* ApplyCellsCmd(const TableArea& area, const TableCellChange& change) override {
        return edit(
            "Apply Cell Attributes", [=](TableData& d, auto&) { return applyCells(d, area, change); },
            [=](const TableData& d) { return cellsChange(d, area, change); });
    }
    ICommand* MergeCellsCmd(const TableArea& area) override {
        // Unlike the other edits here, this one uses the second argument: Merge lists in it the
        // ids of the cells it removes.
        return edit("Merge Cells", [=](TableData& d, std::vector<int32_t>& merged) {
            return d.Merge(area.firstRow, area.firstColumn, area.endRow, area.endColumn, &merged);
        });
    }
    ICommand* UnmergeCellCmd(int32_t row, int32_t column) override {
        return edit("Unmerge Cells", [=](TableData& d, auto&) { return d.Unmerge(row, column); });
    }
    ICommand* SetHeaderRowsCmd(int32_t count) override {
        return edit("Convert Header Rows", [=](TableData& d, auto&) { return d.SetHeaderRows(count); });
    }
    ICommand* SetFooterRowsCmd(int32_t count) override {
        return edit("Convert Footer Rows", [=](TableData& d, auto&) { return d.SetFooterRows(count); });
    }
    ICommand* SetStrokeOrderCmd(int32_t order) override {
        // SetStrokeOrder returns nothing, so the comma expression supplies the answer true; no
        // order is refused.
        return edit("Stroke Drawing Order", [=](TableData& d, auto&) { return d.SetStrokeOrder(order), true; });
    }
    // Goes to make directly, as Tables::DeleteTable takes the database and UID itself instead of
    // editing a TableData. The lock test of CTableEditCmd still applies.
    ICommand* DeleteTableCmd() override { return make({"Delete Table", Tables::DeleteTable}); }

private:
    // `changes`, when given, tells whether the edit would change the table (or refuse): an edit
    // that changes nothing is not made, so that the table is not marked changed.
    ICommand* edit(const char* name, Tables::Edit change, std::function<bool(const TableData&)> changes = {}) {
        // Both functions are copied into the command, as they run only when it is processed.
        return make({name, [change, changes](IDataBase* db, UID table) {
                         InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
                         // The data is read through GetData here, because EditData would already
                         // mark the table changed. Answering true lets the command succeed with
                         // nothing done; without a model or a `changes` function the edit goes on
                         // to EditTable.
                         if (changes && model && !changes(model->GetData())) return true;
                         return Tables::EditTable(db, table, change);
                     }});
    }
    ICommand* make(const TableEdit& edit) {
        // Names this table as the target by database and UID and passes the edit along for
        // CTableEditCmd to read through IID_ITABLEEDITDATA.
        return CreateCommandOn<ITableEditData>(UIDRef(GetBoss()->GetDataBase(), GetBoss()->GetUID()),
                                               kTableEditCmdBoss, IID_ITABLEEDITDATA, edit);
    }
};
CREATE_PMINTERFACE(CTableCommands, kTableCommandsImpl);

}  // namespace

const PlugInResources& TableResources() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid. The interfaces that query each other through `this` must be listed under the
    // same class: the layout and the owned item need the text container there, and the command
    // needs its edit data.
    static const PlugInResources resources{
        {
            {kTableModelBoss,
             {{IID_ITABLEMODEL, kTableModelImpl},
              {IID_ITABLETEXTCONTAINER, kTableTextContainerImpl},
              {IID_ITABLELAYOUT, kTableLayoutImpl},
              {IID_ITABLECOMMANDS, kTableCommandsImpl},
              {IID_ITABLEFRAME, kTableFrameImpl},
              {IID_IOWNEDITEM, kOwnedItemImpl},
              {IID_IXMLREFERENCEDATA, kTableXMLReferenceDataImpl}}},
            {kTableEditCmdBoss, {{IID_ICOMMAND, kTableEditCmdImpl}, {IID_ITABLEEDITDATA, kTableEditDataImpl}}},
        },
        {},
        {},
        {},
    };
    return resources;
}
