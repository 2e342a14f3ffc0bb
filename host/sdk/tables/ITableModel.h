#pragma once
// A table: its rows, columns and anchor cells (TableData). The cell texts live in the story that
// anchors it (ITableTextContainer, Tables.h). Every change is journalled.

#include "IPMUnknown.h"
#include "TableData.h"
#include "TableIDs.h"

class ITableModel : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLEMODEL.value };
    virtual const TableData& GetData() const = 0;
    // Taken by value, so that an edited copy moves in.
    virtual void SetData(TableData data) = 0;
    // The data to edit in place, without a copy of the table; it counts as changed (the journal
    // keeps what it was). An edit that can refuse must refuse before it changes anything.
    virtual TableData& EditData() = 0;
};
