// The base text helper's tables: a server table's leading rows inserted as a host table, tables
// deleted or replaced by text, and server table measures converted to points.
#include "inVORNPageItemBaseTextHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IMeasurementSystem.h"
#include "ITableCommands.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "Tables.h"
#include "dtpLog.h"
#include "dtpPageItemTable.h"
#include "dtpTable.h"
#include "dtpTableRef.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextTableCellHelper.h"
#include "inVORNTablePageItemHelper.h"

#include <algorithm>
#include <climits>

namespace {

// Stroke orders a table takes; any other code asks for the host's default order.
constexpr int32_t kDefaultStrokeOrder = 1;
// The default 1 is missing from this list because insertTableFragment compares against it first
// and searches here only for the other codes.
constexpr int32_t kStrokeOrders[] = {0, 2, 3};
// The solid stroke type the cleared borders get.
constexpr int32_t kSolidStroke = 0x5a29;

// Server table measure units.
enum MeasureUnit : int32_t { kNoUnit = 0, kUnit1 = 1, kMillimetres = 2, kPoints = 3, kUnit4 = 4 };
// Gives the host's class for a server unit. convertTableUnit returns early for kNoUnit and
// kPoints, so the default branch serves codes outside the enum, and its zero class is then looked
// up like the others.
ClassID unitClass(int32_t unit) {
    switch (unit) {
        case kUnit1: return ClassID{0x1204};
        case kMillimetres: return kMillimetersBoss;
        case kUnit4: return ClassID{0x1202};
        default: return ClassID{0};
    }
}

// Takes over the reference to the command it is handed, so callers pass the result of a command
// factory straight in. A null command counts as kFailure and is reported with the same message as
// a command that failed.
bool processTableCommand(ICommand* made, const char* failure) {
    InterfacePtr<ICommand> command(made);
    return inVORNLogicUtils::chkSuccess(command ? CmdUtils::ProcessCommand(command.get()) : kFailure, failure);
}

}  // namespace

// Builds the host table in a fixed order: insert an empty grid, set stroke order, clear the
// borders, tag the table, fill it, then flag the spare row. With 10 server rows and rowEnd 4 the
// grid gets 5 rows and the fifth stays as the marker; with rowEnd 10 it gets exactly 10. The
// result is null when the table can't be inserted or tagged.
std::unique_ptr<dtpPageItem> inVORNPageItemBaseTextHelper::insertTableFragment(dtpPageItem& owner, const dtpTable& table,
                                                                             const dtpTableRef& reference, int32_t p,
                                                                             int32_t rowEnd, bool, int32_t strokeOrder) {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!DTP_ASSERT(model)) return nullptr;
    const int32_t serverRows = static_cast<int32_t>(table.fRows.size());
    // One empty row more marks a table that goes on in a later part.
    const int32_t rows = rowEnd + (rowEnd < serverRows ? 1 : 0);
    // Zero rows happen when rowEnd is 0 and the server table has no rows; with rowEnd 0 and some
    // server rows the marker row alone makes the count 1.
    if (!DTP_ASSERT(rows > 0)) return nullptr;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Inserting table fragment with rows %d.\n", rows);
    const int32_t columns = static_cast<int32_t>(table.fColumns.size());
    // The grid starts with the first column's width for all columns; the table's own column data
    // is handed over later, in setColumnsAndRowData.
    const double width = columns > 0 ? table.fColumns.front().fWidth.fSize : 0.0;
    const UIDRef story = GetUIDRef(model.get());
    const UID uid = Tables::InsertTable(story.GetDataBase(), story.GetUID(), p, TableData(rows, columns, 0.0, width));
    if (uid == kInvalidUID) return nullptr;
    const UIDRef tableRef(story.GetDataBase(), uid);

    InterfacePtr<ITableCommands> tableCommands(tableRef, IID_ITABLECOMMANDS);
    if (!DTP_ASSERT(tableCommands)) return nullptr;
    // Order 1 needs no command. Orders 0, 2 and 3 are passed on as they are, and any other code,
    // such as 7, is sent as 1.
    if (strokeOrder != kDefaultStrokeOrder) {
        const bool known = std::find(std::begin(kStrokeOrders), std::end(kStrokeOrders), strokeOrder) != std::end(kStrokeOrders);
        processTableCommand(tableCommands->SetStrokeOrderCmd(known ? strokeOrder : kDefaultStrokeOrder),
                            "Error setting the stroke order %d.\n");
    }
    InterfacePtr<ITableModel> tableModel(tableRef, IID_ITABLEMODEL);
    if (!DTP_ASSERT(tableModel)) return nullptr;
    TableCellChange none;
    none.strokeSides = kLeftSideBit | kRightSideBit | kTopSideBit | kBottomSideBit;
    none.stroke = {0.0, TableDefaults::kStrokeSwatch, TableDefaults::kTint, u"", TableDefaults::kTint, kSolidStroke};
    // The area starts at row 0, column 0 and spans the full grid, so the marker row loses its
    // borders too.
    processTableCommand(tableCommands->ApplyCellsCmd({0, 0, rows, columns}, none), "Error setting cell borders to none %d.\n");

    // The table carries the reference before its cells are filled (each cell tags an untagged table too).
    if (!inVORNPageItemTextTableCellHelper(tableRef, GridAddress{0, 0}).tagTable(reference)) return nullptr;
    // The reference taken on the next line stays usable after the pointer is moved, because the
    // item then owns the same helper object.
    auto tableHelper = std::make_unique<inVORNPageItemTableHelper>(tableRef);
    inVORNPageItemTableHelper& helper = *tableHelper;
    auto item = std::make_unique<dtpPageItemTable>(std::make_unique<inVORNTablePageItemHelper>(tableRef), std::move(tableHelper));
    helper.adjustMaxRowSize(0, rows);
    item->setColumnsAndRowData(&owner, table, reference, rowEnd);
    // The flag is set on a copy of the element and takes effect through setXMLElement. It uses the
    // same test as the row count above, so the flag and the spare row agree.
    dtpTableRef written(helper.getXMLElement(), nullptr);
    written.setEmptyLastRow(rowEnd < serverRows);
    helper.setXMLElement(written);
    return item;
}

// Returns the text position where the table stood. 0 also stands for no table, so a caller can't
// tell that from a table at the very start of the story.
int32_t inVORNPageItemBaseTextHelper::deleteTable(int32_t) {
    const UIDRef table = getTableModelUIDRef();
    if (table == UIDRef()) return 0;
    InterfacePtr<ITableTextContainer> tableTextContainer(table, IID_ITABLETEXTCONTAINER);
    if (!DTP_ASSERT(tableTextContainer)) return 0;
    // Read before the deletion, since the container goes away with the table.
    const int32_t anchor = tableTextContainer->GetAnchorPosition();
    deleteText(anchor, anchor + tableTextContainer->GetSpan());
    return anchor;
}

// Deletes one range from the lowest anchor to the furthest table end, whatever the order of the
// list. Tables at 10 with span 5 and at 30 with span 8 give the range 10 to 38, so text between
// them goes as well.
int32_t inVORNPageItemBaseTextHelper::deleteTables(const std::vector<dtpPageItemTable*>& tables) {
    int32_t first = INT32_MAX, last = -1;
    for (dtpPageItemTable* item : tables) {
        auto* helper = item ? dynamic_cast<inVORNPageItemTableHelper*>(item->getTableHelper()) : nullptr;
        const UIDRef table = helper ? helper->getModelUIDRef() : UIDRef();
        // Null entries, helpers of another kind and unbound helpers are passed over.
        if (table == UIDRef()) continue;
        InterfacePtr<ITableTextContainer> tableTextContainer(table, IID_ITABLETEXTCONTAINER);
        if (!DTP_ASSERT(tableTextContainer)) return 0;
        const int32_t anchor = tableTextContainer->GetAnchorPosition();
        first = std::min(first, anchor);
        last = std::max(last, anchor + tableTextContainer->GetSpan());
    }
    // No entry led to a table, so there is no range to delete.
    if (last < 0) return 0;
    deleteText(first, last);
    return first;
}

void inVORNPageItemBaseTextHelper::replaceTable(const std::u16string& text) {
    const UIDRef table = getTableModelUIDRef();
    if (table == UIDRef()) return;
    InterfacePtr<ITableTextContainer> tableTextContainer(table, IID_ITABLETEXTCONTAINER);
    if (!DTP_ASSERT(tableTextContainer)) return;
    const int32_t anchor = tableTextContainer->GetAnchorPosition();
    // The text is imported at the old anchor, and only once the table has been deleted, so a
    // failed deletion doesn't leave both in the story.
    if (deleteText(anchor, anchor + tableTextContainer->GetSpan())) importTaggedText(text, anchor, true);
}

void inVORNPageItemBaseTextHelper::convertTableUnit(TableMeasure& measure) {
    if (measure.value == 0.0 || measure.unit == kNoUnit || measure.unit == kPoints) return;
    InterfacePtr<IMeasurementSystem> ms(GetExecutionContextSession(), IID_IMEASUREMENTSYSTEM);
    if (!DTP_ASSERT(ms)) return;
    const int32_t location = ms->Location(unitClass(measure.unit));
    InterfacePtr<IUnitOfMeasure> unit(location < 0 ? nullptr : ms->QueryUnit(location));
    if (!unit) return;
    measure.value = unit->UnitsToPoints(measure.value);
    measure.unit = kPoints;
}
