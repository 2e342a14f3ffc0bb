#pragma once
// Makes the commands that change a table; each is processed with CmdUtils::ProcessCommand, is one
// undoable step, and fails (kFailure) on arguments that do not fit the table or a locked story.
// The caller owns the returned command.
//
//     InterfacePtr<ITableCommands> commands(db, table, IID_ITABLECOMMANDS);
//     ICommand* cmd = commands->InsertRowsCmd(3, 2, 12.0);
//     bool ok = CmdUtils::ProcessCommand(cmd) == kSuccess;
//     cmd->Release();

#include "ICommand.h"
#include "TableData.h"
#include "TableIDs.h"

#include <optional>

// Row attributes to apply; those left empty stay as they are.
struct TableRowChange {
    std::optional<double> height{}, maxHeight{};
    std::optional<bool> autoGrow{}, keepWithNext{};
};

// Cell attributes to apply; strokes only on the sides of the mask (kSideBit of each side).
struct TableCellChange {
    std::optional<PMRect> insets{};
    std::optional<std::u16string> fill{};
    std::optional<double> fillTint{};
    int32_t strokeSides = 0;
    TableStroke stroke{};
    std::optional<int32_t> rotation{}, verticalJustification{};
    std::optional<bool> verticalWriting{};
};

// A block of cells: rows [firstRow, endRow) by columns [firstColumn, endColumn).
struct TableArea {
    int32_t firstRow = 0, firstColumn = 0, endRow = 0, endColumn = 0;
};

class ITableCommands : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLECOMMANDS.value };
    virtual ICommand* InsertRowsCmd(int32_t at, int32_t count, double height) = 0;
    virtual ICommand* DeleteRowsCmd(int32_t first, int32_t end) = 0;
    virtual ICommand* InsertColumnsCmd(int32_t at, int32_t count, double width) = 0;
    virtual ICommand* ResizeColumnsCmd(int32_t first, int32_t end, double width) = 0;
    virtual ICommand* ApplyRowsCmd(int32_t first, int32_t end, const TableRowChange& change) = 0;
    virtual ICommand* ApplyCellsCmd(const TableArea& area, const TableCellChange& change) = 0;
    virtual ICommand* MergeCellsCmd(const TableArea& area) = 0;
    virtual ICommand* UnmergeCellCmd(int32_t row, int32_t column) = 0;
    // The first `count` rows become header rows (0: none), or the last footer rows.
    virtual ICommand* SetHeaderRowsCmd(int32_t count) = 0;
    virtual ICommand* SetFooterRowsCmd(int32_t count) = 0;
    virtual ICommand* SetStrokeOrderCmd(int32_t order) = 0;
    // Deletes the table with its anchor and cell texts.
    virtual ICommand* DeleteTableCmd() = 0;
};
