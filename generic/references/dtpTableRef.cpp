// Data of the table reference.

#include "dtpTableRef.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpTable.h"

#include <algorithm>

namespace {

constexpr int32_t kTableTextType = 3;

}  // namespace

dtpTableRef::dtpTableRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    setAttribute(kTableType, item.attribID.id);
}

dtpTableRef::dtpTableRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpVersionedRef(element, parent), fromElement(true) {}

dtpPlaceData& dtpTableRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), kTableTextType);
    return data;
}

int32_t dtpTableRef::getMountRange(const dtpTable& table, int32_t start, double size) {
    const int32_t rows = static_cast<int32_t>(table.fRows.size());
    if (start >= rows) {
        DTP_LOG(dtpLog::kInfo, "getMountRange started at invalid row %d with table row count %d\n", start, rows);
        return start;
    }
    int32_t end = rows;
    int32_t openSpan = 0, cells = 0;
    for (int32_t r = std::max(0, start); r < rows; ++r) {
        const dtpTable::Row& row = table.fRows[static_cast<size_t>(r)];
        cells += static_cast<int32_t>(row.fCells.size());
        for (const dtpTable::Cell& cell : row.fCells)
            if (cell.fRowSpan > 1 && cell.fRowSpan > openSpan) openSpan = cell.fRowSpan;
        const bool held = openSpan > 1 || (start == 0 && cells < 2) || (r == 0 && row.fRowKind == dtpTable::kHeaderRow) ||
                          (r > 0 && table.fRows[static_cast<size_t>(r - 1)].fRowKind == dtpTable::kHeaderRow) ||
                          row.fRowKind == dtpTable::kFooterRow || row.fKeepWithNext;
        if (!held) {
            end = r + 1;
            break;
        }
        if (openSpan > 0) --openSpan;
    }
    DTP_LOG_CATEGORY(dtpLog::kFinest, "dtpTableRef", "pStartRow=%d, pEndRow=%d, pSize=%.10f", start, end, size);
    return end;
}
