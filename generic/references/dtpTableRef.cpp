// The table reference: its data, fetching and preparing the server's table, and mount ranges.

#include "dtpTableRef.h"

#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpServerCodes.h"
#include "dtpTable.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <map>

namespace {

// Logs each run of equal codes as the call that adds that many rows or columns.
template <class Items, class TypeOf>
void traceRuns(const Items& items, TypeOf typeOf, const std::map<std::u16string, std::u16string>& codes,
               const char16_t* none, const char* format) {
    // Run-length grouping: the pending run is written only when the code changes or the list ends.
    // Rows coded NR, NR, ARRt, NR therefore give three lines with the lengths 2, 1 and 1, in table
    // order.
    std::u16string run;
    int32_t length = 0;
    auto flush = [&] {
        if (length > 0) DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kUnitTestCategory, format, run.c_str(), length);
    };
    for (const auto& item : items) {
        const auto code = codes.find(typeOf(item));
        // A type that the plug-in data puts under no known kind still counts, under the fallback
        // code, so the logged lengths add up to the number of items.
        const std::u16string next = code != codes.end() ? code->second : none;
        if (length > 0 && next == run) {
            ++length;
            continue;
        }
        flush();
        run = next;
        length = 1;
    }
    // The last run has no following item to end it. For an empty list the length is still 0 and
    // nothing is logged.
    flush();
}

// The rows and columns of a paginated table by the kinds its mount plug-in data gives their types.
void traceTableStructure(const dtpTable& table) {
    static const std::map<std::u16string, std::u16string> kKinds = {
        {u"alwaysRepeatedRowTypes", u"ARRt"}, {u"alwaysRepeatedColumnTypes", u"ARCt"},
        {u"repeatLastRowTypes", u"RLRt"},     {u"repeatLastColumnTypes", u"RLCt"},
        {u"repeatedFooters", u"RTFt"}};
    dtpXMLElement data;
    data.fromString(table.fMountPluginData);
    // Rows and columns share this one map from type ID to code. An ID listed under several kinds
    // keeps the code of the last one read.
    std::map<std::u16string, std::u16string> codes;
    for (const dtpXMLElement& kind : data.children) {
        const auto code = kKinds.find(kind.name);
        if (code == kKinds.end()) continue;
        for (const dtpXMLElement& type : kind.children) codes[type.getAttribute(u"ID")] = code->second;
    }
    traceRuns(table.fRows, [](const dtpTable::Row& r) { return r.fRowTypeID; }, codes, u"NR",
              "addRows(table, %ls, %d);");
    traceRuns(table.fColumns, [](const dtpTable::Column& c) { return c.fColumnTypeID; }, codes, u"NC",
              "addColumns(table, %ls, %d);");
}

}  // namespace

dtpTableRef::dtpTableRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    // The identity is kept as attributes of the element, from which getObjectRef() and
    // getAttribID() read it back and which matches() compares.
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    setAttribute(kTableType, item.attribID.id);
}

dtpTableRef::dtpTableRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpVersionedRef(element, parent), fromElement(true) {}

dtpTableRef::~dtpTableRef() = default;

bool dtpTableRef::getDBTable(dtpTable& table, dtpPageItem* item) const {
    // A reference without object or table type is no failure: the caller gets true and its table
    // unchanged, so true alone does not prove that a table was fetched.
    if (getAttribute(kObjectID).empty() || getAttribID().id.empty()) return true;
    return getValue(table, getContextID(), getWorkspaceID(), getObjectRef(), getAttribID(), item, getVersionObject());
}

bool dtpTableRef::getValue(dtpTable& table, const dtpContextID& context, const dtpWorkspaceID& workspace,
                           const dtpVORNObjectRef& object, const dtpAttribID& attribute, dtpPageItem* item,
                           const std::u16string& version) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) {
        DTP_LOG(dtpLog::kError, "No object retrieval for table %ls", attribute.id.c_str());
        return false;
    }
    const std::u16string mountSource = plannedPageOf(item);
    dtpFetchResult<dtpTable> fetched =
        retrieval->fetchTableValue(context, workspace, object, attribute, version, mountSource);
    // The caller's table has not been touched up to here, so a failed fetch leaves its former
    // content standing.
    if (fetched.failed) {
        DTP_LOG(dtpLog::kWarning, "Table %ls of %ls kept: %s", attribute.id.c_str(), object.objectID.c_str(),
                fetched.reason.text().c_str());
        return false;
    }
    table = std::move(fetched.value);
    // The fetched value has already replaced the caller's table. If it cannot be prepared it is
    // emptied, so that no unprepared rows or unconverted sizes reach the layout, and false tells
    // this apart from a table that is really empty.
    if (!transformTableForDTP(table, item, context, workspace)) {
        table = dtpTable();
        return false;
    }
    // The log level is tested first because the trace parses the whole plug-in data again.
    if (table.usesMountPlugin() && !table.fColumns.empty() && !table.fRows.empty() &&
        dtpLog::getInstance().isEnabled(dtpLog::kDebug, dtpTableRef::kUnitTestCategory))
        traceTableStructure(table);
    return true;
}

dtpPlaceData& dtpTableRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), dtpTextType::kTable);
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
    // openSpan is the number of rows, this one included, that the longest open cell still covers.
    // If row 0 has a cell spanning 3 rows, it is 3, 2 and 1 at rows 0, 1 and 2; row 2 is the first
    // not held by it, so the block ends at 3 unless another condition holds that row too. If every
    // row is held, the end stays at the row count.
    for (int32_t r = std::max(0, start); r < rows; ++r) {
        const dtpTable::Row& row = table.fRows[static_cast<size_t>(r)];
        cells += static_cast<int32_t>(row.fCells.size());
        for (const dtpTable::Cell& cell : row.fCells)
            if (cell.fRowSpan > 1 && cell.fRowSpan > openSpan) openSpan = cell.fRowSpan;
        // The cell count runs over all rows since the start, so a table whose rows have one cell
        // each keeps its first two rows together, while a first row with two cells may stand
        // alone. A header in row 0 holds itself and the row after it: with plain body rows
        // following, the block ends at 3.
        const bool held = openSpan > 1 || (start == 0 && cells < 2) || (r == 0 && row.fRowKind == dtpTable::kHeaderRow) ||
                          (r > 0 && table.fRows[static_cast<size_t>(r - 1)].fRowKind == dtpTable::kHeaderRow) ||
                          row.fRowKind == dtpTable::kFooterRow || row.fKeepWithNext;
        if (!held) {
            end = r + 1;
            break;
        }
        if (openSpan > 0) --openSpan;
    }
    DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory, "pStartRow=%d, pEndRow=%d, pSize=%.10f", start, end,
                     size);
    return end;
}

namespace {
constexpr double kFullWidthPercent = 100.0;
}  // namespace

void dtpTableRef::distributeColumnWidths(dtpTable& table, const std::vector<double>& measured, double frameWidth,
                                         double minWidth, bool shareExcess, const dtpLineStyleMap& lineStyles) {
    const size_t count = table.fColumns.size();
    if (count == 0) return;
    const dtpTable::Rules& rules = table.getRowColumnRules();
    // Half the outer rule at the column's edge of the table: the left one for the first column,
    // else the right one for the last.
    auto outerHalf = [&](size_t k) {
        if (!table.fIncludeRulesInWidth) return 0.0;
        if (k == 0) return table.getLeftRuleWeight(rules, lineStyles, 0) / 2;
        return k + 1 == count ? table.getRightRuleWeight(rules, lineStyles, k) / 2 : 0.0;
    };
    auto setPoints = [](dtpTable::Column& column, double width) {
        column.fWidth.fUnit = kPointsUnit;
        column.fWidth.fSize = width;
        column.fSized = true;
    };
    double fixed = 0, weights = 0;
    std::vector<size_t> automatic, relative;
    for (size_t k = 0; k < count; ++k) {
        dtpTable::Column& column = table.fColumns[k];
        // Size 0 marks an automatic column whatever its unit, so this test has to come before the
        // one for relative columns, whose unit is 0 as well.
        if (column.fWidth.fSize == 0) {
            double width = k < measured.size() && measured[k] > 0 ? measured[k] : kMinAutoColumnWidth;
            const double half = outerHalf(k);
            width -= half;
            // What the column gives up for the outer rule is added to the table's rules width, so
            // the two together still make up the measured width.
            table.fRulesWidth += half;
            setPoints(column, width);
            fixed += width;
            automatic.push_back(k);
        } else if (column.fWidth.fUnit == 0) {
            weights += column.fWidth.fSize;
            relative.push_back(k);
        } else {
            fixed += column.fWidth.fSize + outerHalf(k);
        }
    }
    double target = table.fWidth.fSize;
    // With relative columns present they alone take up the difference to the table's width;
    // automatic columns keep their measured widths, and the sharing and shrinking below are not
    // reached.
    if (!relative.empty() && weights != 0) {
        // A table width without unit is a percentage of the frame's width.
        if (target == 0) target = frameWidth;
        else if (table.fWidth.fUnit == 0) target = frameWidth * target / kFullWidthPercent;
        const double remaining = target - fixed;
        // The weights were summed before any column changed, so overwriting sizes here does not
        // disturb later shares. With a target of 400, 100 already fixed and weights 1 and 2, the
        // columns get 100 and 200 points, less any outer half rule.
        for (size_t k : relative) {
            dtpTable::Column& column = table.fColumns[k];
            const double share = remaining * column.fWidth.fSize / weights - outerHalf(k);
            // The share is zero or negative when the other columns already fill the target; the
            // table then becomes wider than the target.
            setPoints(column, share > 0 ? share : minWidth);
        }
        return;
    }
    if (automatic.empty()) return;
    if (target == 0) target = frameWidth;
    if (target > fixed && shareExcess) {
        const double each = (target - fixed) / static_cast<double>(automatic.size());
        for (size_t k : automatic) table.fColumns[k].fWidth.fSize += each;
    } else if (fixed > target && !table.isWidthRepeatEnabled() && (table.fWidth.fSize > 0 || shareExcess)) {
        double excess = fixed - target;
        // Only the indices are sorted, so the columns keep their places in the table, and equally
        // wide ones shrink from left to right.
        std::stable_sort(automatic.begin(), automatic.end(), [&](size_t a, size_t b) {
            return table.fColumns[a].fWidth.fSize < table.fColumns[b].fWidth.fSize;
        });
        // Widths 10, 30 and 60 with a target of 80 have an excess of 20: the first drops to 5 and
        // leaves 15, the second drops to 15 and ends the loop, the third stays. If the automatic
        // columns run out first, the table remains wider than the target.
        for (size_t k : automatic) {
            double& width = table.fColumns[k].fWidth.fSize;
            if (width > excess) {
                width -= excess;
                break;
            }
            // Must be computed before the width is overwritten. A column already below the minimum
            // is raised to it, which increases the excess for the next ones.
            excess -= width - kMinAutoColumnWidth;
            width = kMinAutoColumnWidth;
        }
    }
}

bool dtpTableRef::matches(const dtpTableRef& other) const {
    // Only the identity counts: references that differ in their placed value or other attributes
    // still match.
    return getAttribute(kTableType) == other.getAttribute(kTableType) &&
           getAttribute(kObjectID) == other.getAttribute(kObjectID) &&
           getAttribute(kObjectType) == other.getAttribute(kObjectType);
}

std::vector<std::unique_ptr<dtpPageItem>> dtpTableRef::findMatchingTableRefs(dtpPageItem& textItem, bool firstOnly) const {
    std::vector<std::unique_ptr<dtpPageItem>> found;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory)) return found;
    dtpPageItemIteratorOptions options;
    options[dtpPageItemIteratorOptions::kTables] = true;
    options[dtpPageItemIteratorOptions::kTableOnce] = true;
    std::unique_ptr<dtpPageItemIterator> walk = factory->createChildIterator(options, textItem);
    while (walk && walk->hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
        // The raw pointer only looks into the item, which the unique pointer owns until a match is
        // moved into the result; items that do not match are released at the end of the pass.
        auto* table = dynamic_cast<dtpPageItemTable*>(item.get());
        if (!table || !matches(table->getTableRef())) continue;
        found.push_back(std::move(item));
        if (firstOnly) break;
    }
    return found;
}
