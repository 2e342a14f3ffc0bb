// The table page item: comparing the placed table with the server's and filling its rows.
#include "dtpPageItemTable.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextHelper.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <set>

namespace {

// Compares the table placed on a page with the server's table, settles with the user what an
// update does, and fills the host table's columns and rows. The walk over the cells builds a
// page-side dtpTable, the comparison sets it against the server's, and the outcome becomes keep,
// rebuild, refresh or leave. When a table is filled, column widths go first, then cell contents,
// row kinds and heights; rows to be appended must exist before they are filled. The methods share
// fTableHelper, which also holds the position of the cell walk.
const char* const kStructureQuestion = "0xa7a00kVORNTableStructErrKey";
const char* const kObjectQuestion = "0xa7a00kVORNTableObjectErrKey";
const char* const kFreeTextQuestion = "0xa7a00kVORNTableFreeTextStructErrKey";
const char* const kKeepStructureAnswer = "0xa7a00kVORNDBValue";
const char* const kUpdateTableAnswer = "0xa7a00kVORNUpdateTable";
const char* const kSkipAnswer = "0xa7a00kVORNSkip";
// The two excuses are appended to the log line of a mismatch that is tolerated: it is still
// logged, but does not change the comparison's result.
const char16_t* const kFreeTextCountExcuse = u"Page cell contains free text - ignoring structural mismatch";
const char16_t* const kFreeTextReferenceExcuse = u"Page cell reference is free text - ignoring structural mismatch";
const char16_t* const kAssetText = u"asset";

// A cell item's content item typed by the user: kind 0, no attribute, no object.
bool isFreeText(const dtpTable::ContentItem& item) {
    return item.fRefType == 0 && item.fAttribID.isEmpty() && item.fObject.isEmpty();
}

std::u16string objectText(const dtpVORNObjectRef& object) {
    return object.objectID + u", " + object.objectTypeID;
}

// The pointer lives only as long as its string, so a temporary such as toString() may be passed
// only inside the logging expression that uses it.
const char16_t* text(const std::u16string& s) { return s.c_str(); }

}  // namespace

// Takes ownership of both helpers. The table helper may be null, so methods that reach the host
// table test for it and otherwise return a neutral value.
dtpPageItemTable::dtpPageItemTable(std::unique_ptr<dtpPageItemHelper> helper,
                                   std::unique_ptr<dtpPageItemTableHelper> tableHelper)
    : dtpPageItem(std::move(helper)), fTableHelper(std::move(tableHelper)) {}

dtpPageItemTable::~dtpPageItemTable() = default;

dtpTableRef dtpPageItemTable::getTableRef() const {
    dtpXMLElement element = fTableHelper ? fTableHelper->getXMLElement() : dtpXMLElement();
    // A missing element or one with another tag is replaced by an empty element of the right name,
    // so callers get a reference without a table type and need no null test.
    if (element.name != dtpTableRef::kTagName) {
        element = dtpXMLElement();
        element.name = dtpTableRef::kTagName;
    }
    return dtpTableRef(element, nullptr);
}

// The position of the walk is kept in the table helper, not here, so work can ask the helper for
// the current row. False means that work stopped the walk; without a host table the result is
// true.
bool dtpPageItemTable::forEachCell(const std::function<bool(dtpPageItem&)>& work) const {
    if (!fTableHelper) return true;
    for (std::unique_ptr<dtpPageItem> cell = fTableHelper->firstItem(); cell; cell = fTableHelper->nextItem())
        if (!work(*cell)) return false;
    return true;
}

// Cells are appended in walk order, so a cell's index counts the cells met in its row and need not
// be a grid column. The whole table is built even after an included cell is found, since the
// comparison needs every row.
dtpTable dtpPageItemTable::buildPageTable(const dtpUpdateOptions& options, bool& included) const {
    dtpTable page;
    included = false;
    if (!fTableHelper) return page;
    page.fTableType = getTableRef().getAttribID();
    forEachCell([&](dtpPageItem& cell) {
        const int32_t row = fTableHelper->getCurrentRow();
        // A cell without a valid row is passed over; the cast to size_t below would turn a
        // negative row into a huge index.
        if (row < 0) return true;
        dtpTable::Cell content = cell.getCellContent();
        if (isCellContentIncluded(content, options)) included = true;
        page.getRow(static_cast<size_t>(row)).fCells.push_back(std::move(content));
        return true;
    });
    return page;
}

// One included item is enough for the whole cell, and a cell without items is not included. Direct
// content is judged by the asset options, anything else by the attribute options.
bool dtpPageItemTable::isCellContentIncluded(const dtpTable::Cell& cell, const dtpUpdateOptions& options) {
    const bool direct = cell.hasDirectContent();
    for (const dtpTable::ContentItem& item : cell.fContentItems) {
        dtpAttribID id = item.fAttribID;
        if (id.isEmpty())
            id = direct ? dtpAttribID::assetContentID() : dtpAttribID::pseudoTableTextID();
        else if (direct && id.id == kAssetText)
            id = dtpAttribID::assetContentID();
        if (direct ? options.isAssetIncluded(id) : options.isAttrIncluded(id)) return true;
    }
    return false;
}

// Starts from a match and only ever moves to a difference, so a later equal cell cannot undo an
// earlier mismatch. Object and free-text findings are gathered in flags and weighed at the end.
int32_t dtpPageItemTable::compareTableToPage(const dtpTable& server, const dtpUpdateOptions& options, dtpTable& page,
                                             int32_t& pageNumber, bool forStructure,
                                             dtpFrameUpdateData::UpdateItem* item) const {
    bool included = false;
    page = buildPageTable(options, included);
    // Leaves before looking at the server table, so even a different table type or row count goes
    // unreported when no page cell is included.
    if (!included) return kNothingToCompare;
    if (dtpPageFactory* factory = dtpPageFactory::getInstance())
        if (std::unique_ptr<dtpDocument> document = factory->getDocument(this))
            if (document->getDocumentHelper() && getPageItemHelper())
                pageNumber = document->getDocumentHelper()->getPageNumber(getPageItemHelper()->getPageIndex());

    int32_t result = kStructureMatches;
    bool objectsDiffer = false, excludedObjects = false, freeText = false, freeTextIncluded = false;
    const std::u16string type = page.fTableType.toString();
    if (page.fTableType.compareTo(server.fTableType) != 0) {
        DTP_LOG(dtpLog::kInfo, "Table types differ (Table type %ls page %d) %ls != %ls", text(type), pageNumber,
                text(page.fTableType.toString()), text(server.fTableType.toString()));
        result = kStructureDiffers;
    }
    if (page.fRows.size() != server.fRows.size()) {
        DTP_LOG(dtpLog::kInfo, "Table row counts differ (Table type %ls page %d) %d != %d", text(type), pageNumber,
                static_cast<int>(page.fRows.size()), static_cast<int>(server.fRows.size()));
        result = kStructureDiffers;
    }
    // The loop goes on after a mismatch, so that the changed attributes of later cells are still
    // collected.
    for (size_t r = 0; r < std::min(page.fRows.size(), server.fRows.size()); ++r) {
        const std::vector<dtpTable::Cell>& pageCells = page.fRows[r].fCells;
        const std::vector<dtpTable::Cell>& serverCells = server.fRows[r].fCells;
        if (pageCells.size() != serverCells.size()) {
            DTP_LOG(dtpLog::kInfo, "Table row/cell counts differ (Table type %ls page %d) row %d, %d != %d", text(type),
                    pageNumber, static_cast<int>(r), static_cast<int>(pageCells.size()),
                    static_cast<int>(serverCells.size()));
            result = kStructureDiffers;
        }
        for (size_t c = 0; c < std::min(pageCells.size(), serverCells.size()); ++c) {
            const dtpTable::Cell& p = pageCells[c];
            const dtpTable::Cell& s = serverCells[c];
            const std::vector<dtpTable::ContentItem>& pi = p.fContentItems;
            const std::vector<dtpTable::ContentItem>& si = s.fContentItems;
            if (pi.size() != si.size()) {
                // A single typed item may stand where the server has several. With one free-text
                // item against two server items the counts 1 and 2 differ, but the result stays
                // kStructureMatches; the loop over the items below must then excuse the missing
                // attribute as well.
                const bool excused = pi.size() == 1 && isFreeText(pi[0]);
                if (!excused) result = kStructureDiffers;
                DTP_LOG(dtpLog::kInfo,
                        "Table row/cell/attribute counts differ (Table type %ls page %d) row %d/cell %d, %d != %d. %ls",
                        text(type), pageNumber, static_cast<int>(r), static_cast<int>(c), static_cast<int>(pi.size()),
                        static_cast<int>(si.size()), excused ? kFreeTextCountExcuse : u"");
            } else if (item) {
                // The cells' values: their texts stand for the values of their references.
                if (!p.hasContent() && !s.hasContent()) {
                    if (p.fContent != s.fContent)
                        item->changedAttributes.insert(pi.size() == 1 ? pi[0].fAttribID : dtpAttribID::pseudoTableTextID());
                } else if (!pi.empty() && p.fContent != s.fContent) {
                    // With content on either side, the change is booked on the cell's first item.
                    item->changedAttributes.insert(pi[0].fAttribID);
                }
            }
            for (size_t k = 0; k < std::min(pi.size(), si.size()); ++k) {
                // Only the id part of the attribute counts here, so a difference in its value mode
                // or term item is not structural. getCellPositionMap is stricter.
                if (pi[k].fAttribID.id != si[k].fAttribID.id) {
                    const bool excused = pi[k].fAttribID.isEmpty() && pi[k].fObject.isEmpty();
                    if (!excused) result = kStructureDiffers;
                    DTP_LOG(dtpLog::kInfo,
                            "Table row/cell/attribute differ (Table type %ls page %d) row %d/cell %d, %ls != %ls. %ls",
                            text(type), pageNumber, static_cast<int>(r), static_cast<int>(c),
                            text(pi[k].fAttribID.toString()), text(si[k].fAttribID.toString()),
                            excused ? kFreeTextReferenceExcuse : u"");
                } else if (pi[k].fObject != si[k].fObject) {
                    objectsDiffer = true;
                    // A differing object in an included cell can be taken over by the refresh, so
                    // it is merely remembered; one in an excluded cell is what makes the user be
                    // asked.
                    if (!isCellContentIncluded(p, options)) {
                        excludedObjects = true;
                        DTP_LOG(dtpLog::kInfo,
                                "Table row/cell/objects differ (Table type %ls page %d) row %d/cell %d, %ls != %ls",
                                text(type), pageNumber, static_cast<int>(r), static_cast<int>(c),
                                text(objectText(pi[k].fObject)), text(objectText(si[k].fObject)));
                    }
                } else if (pi[k].fObject.isEmpty() && pi[k].fAttribID.isEmpty()) {
                    // Reached when attribute and object are equal on both sides and both empty,
                    // that is, where neither table has a reference.
                    freeText = true;
                    freeTextIncluded = isCellContentIncluded(p, options);
                }
            }
        }
    }
    // This outcome leads getUpdateOption to offer only rebuilding or leaving the table, without
    // the answer that keeps the structure.
    if (result == kStructureDiffers && freeText && freeTextIncluded) return kFreeTextDiffers;
    // Differing objects alone keep kStructureMatches when all their cells are included, so the
    // refresh runs without a question. With forStructure set, one differing object is enough for
    // kObjectsDiffer.
    if (result == kStructureMatches && objectsDiffer && (forStructure || excludedObjects || (freeText && !freeTextIncluded)))
        return kObjectsDiffer;
    return result;
}

// Both keys are translated first, so the log shows the question and the answer in the words the
// user saw.
void dtpPageItemTable::logUpdateOptions(const char* question, const char* answer, const dtpTable& page,
                                        int32_t pageNumber) const {
    dtpUserMessageHandler& messages = dtpUserMessageHandler::current();
    DTP_LOG_TEXT("InDesign: %ls %ls. Table type %ls page %d", text(messages.translate(question)),
                 text(messages.translate(answer)), text(page.fTableType.id), pageNumber);
}

// The page table is handed back through page, so the caller can map its cells without building it
// again. Options change only when the user accepts an object difference.
int32_t dtpPageItemTable::getUpdateOption(const dtpTable& server, dtpUpdateOptions& options, dtpTable& page) const {
    int32_t pageNumber = -1;
    switch (compareTableToPage(server, options, page, pageNumber, false, nullptr)) {
        case kNothingToCompare:
            return kLeave;
        case kStructureDiffers: {
            // The answers are numbered in the order passed: 1 keeps the structure, 2 updates the
            // table, and anything else counts as skipping.
            const int32_t answer = DTP_USER_QUESTION(kStructureQuestion, kKeepStructureAnswer, kUpdateTableAnswer,
                                                     kSkipAnswer, this, dtpVORNUtils::getVORNAppDataHolder().TMM, false);
            // The question is put even under dontUpdateValue, but then each answer ends in kLeave
            // and is logged as a skip.
            if (!options.dontUpdateValue && (answer == 1 || answer == 2)) {
                logUpdateOptions(kStructureQuestion, answer == 1 ? kKeepStructureAnswer : kUpdateTableAnswer, page,
                                 pageNumber);
                return answer == 1 ? kKeepStructure : kRebuild;
            }
            logUpdateOptions(kStructureQuestion, kSkipAnswer, page, pageNumber);
            return kLeave;
        }
        case kObjectsDiffer:
            if (DTP_USER_CONFIRM_PAGE_ITEM(kObjectQuestion, this) && !options.dontUpdateValue) {
                logUpdateOptions(kObjectQuestion, kUpdateTableAnswer, page, pageNumber);
                options.initDefaults(true);
                return kRefreshCells;
            }
            logUpdateOptions(kObjectQuestion, kSkipAnswer, page, pageNumber);
            return kLeave;
        case kFreeTextDiffers:
            if (DTP_USER_CONFIRM_PAGE_ITEM(kFreeTextQuestion, this) && !options.dontUpdateValue) {
                logUpdateOptions(kFreeTextQuestion, kUpdateTableAnswer, page, pageNumber);
                return kRebuild;
            }
            logUpdateOptions(kFreeTextQuestion, kSkipAnswer, page, pageNumber);
            return kLeave;
        // Matching structures need no question: the cells are simply refreshed.
        default:
            return kRefreshCells;
    }
}

// Compares with options of its own instead of the caller's, and with forStructure set. If all rows
// agree but one cell refers to another object, the outcome is kObjectsDiffer and the stored match
// is false. The attributes of changed cells are added to the item on the way.
bool dtpPageItemTable::setUpdateStructureMatch(const dtpTable& server, dtpFrameUpdateData::UpdateItem& item) const {
    dtpUpdateOptions everything(true, true, true, 0, 0);
    dtpTable page;
    int32_t pageNumber = -1;
    const int32_t result = compareTableToPage(server, everything, page, pageNumber, true, &item);
    if (result == kNothingToCompare && server.toXML() != item.dataValue) DTP_ASSERT(!"Structure match but values differ");
    // A page table with nothing to compare counts as matching.
    item.tableStructureMatch = result == kNothingToCompare || result == kStructureMatches;
    return item.tableStructureMatch;
}

// Searches the whole server table for each page cell, so rows may have moved. Several page cells
// can share a target: if server cells (0, 1) and (3, 1) are alike, each page cell like them maps
// to (0, 1).
dtpPageItemTable::CellPositionMap dtpPageItemTable::getCellPositionMap(const dtpTable& page, const dtpTable& server) {
    auto same = [](const dtpTable::Cell& p, const dtpTable::Cell& s) {
        // Two cells without items pass as the same, so itemless page cells map to the first
        // itemless server cell.
        if (p.fContentItems.size() != s.fContentItems.size()) return false;
        for (size_t k = 0; k < p.fContentItems.size(); ++k) {
            const dtpTable::ContentItem& a = p.fContentItems[k];
            const dtpTable::ContentItem& b = s.fContentItems[k];
            if (a.fRefType != b.fRefType || a.fObject != b.fObject || a.fAttribID.id != b.fAttribID.id) return false;
            // The value mode matters only for kind 1 and the term item only for kind 5; for other
            // kinds a difference in them does not prevent a match.
            if (a.fRefType == 1 && a.fAttribID.valueMode != b.fAttribID.valueMode) return false;
            if (a.fRefType == 5 && a.fAttribID.termItem != b.fAttribID.termItem) return false;
        }
        return true;
    };
    CellPositionMap map;
    for (size_t r = 0; r < page.fRows.size(); ++r)
        for (size_t c = 0; c < page.fRows[r].fCells.size(); ++c) {
            const dtpTable::Cell& cell = page.fRows[r].fCells[c];
            // A cell without origin info is only logged here and still takes part in the search.
            if (!cell.fHasReferences)
                DTP_LOG(dtpLog::kInfo, "Page cell (%d, %d) does not have origin info", static_cast<int>(r), static_cast<int>(c));
            bool found = false;
            // The found flag is tested in both loop conditions, so the first match in reading
            // order ends the search.
            for (size_t sr = 0; sr < server.fRows.size() && !found; ++sr)
                for (size_t sc = 0; sc < server.fRows[sr].fCells.size() && !found; ++sc)
                    if (same(cell, server.fRows[sr].fCells[sc])) {
                        map[{static_cast<int32_t>(r), static_cast<int32_t>(c)}] = {static_cast<int32_t>(sr),
                                                                                    static_cast<int32_t>(sc)};
                        found = true;
                    }
            if (!found)
                DTP_LOG(dtpLog::kInfo, "Page cell (%d, %d) could not be found in db table.", static_cast<int>(r),
                        static_cast<int>(c));
        }
    return map;
}

// Sets rows [start, end) in one host call and returns only what the rows measure beyond the
// requested height. Three growing rows of 20 that end up 20, 32 and 20 high give 12. Rows that may
// not grow give 0.
double dtpPageItemTable::resizeRowGroup(int32_t start, int32_t end, const dtpTable::Row& group) {
    if (start >= end || !fTableHelper) return 0.0;
    const double height = group.fHeight.fSize;
    const bool grows = !group.fHeight.fNoGrow;
    // The first argument selects rows; applyColumnWidths passes true for columns.
    fTableHelper->resize(false, start, end, height, grows);
    double growth = 0.0;
    if (grows)
        for (int32_t r = start; r < end; ++r) growth += fTableHelper->getRowHeight(r) - height;
    return growth;
}

// Fills each row's cells before its height is set, because the growth of a row can be measured
// only once its content is in place. Rows of equal height are held back and resized as one run:
// heights 20, 20, 0, 20 lead to runs [0, 2) and [3, 4), while row 2 keeps its measured height.
double dtpPageItemTable::setRowData(dtpPageItem* frame, const dtpTable& server, const dtpTableRef& reference,
                                    int32_t first, int32_t end) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpPageItemTable", "setRowData pStartRow(%d) pEndRow(%d)", first, end);
    if (!fTableHelper) return 0.0;
    // Clamping end keeps the row index below within the server table; first is raised to 0 at the
    // loop.
    end = std::min(end, static_cast<int32_t>(server.fRows.size()));
    double total = 0.0;
    int32_t groupStart = -1;
    const dtpTable::Row* group = nullptr;
    int32_t headerFirst = -1, headerLast = -1, footerFirst = -1, footerLast = -1;
    // Clears the group after resizing, so closing again without a new run does nothing. The group
    // points into the server's rows, which stay unchanged throughout.
    auto closeGroup = [&](int32_t at) {
        if (group) total += resizeRowGroup(groupStart, at, *group);
        group = nullptr;
    };
    // Resetting the run makes a repeated call harmless, which matters because each footer row
    // calls it and so does the end of the method.
    auto applyHeader = [&] {
        if (headerFirst >= 0) fTableHelper->setHeader(headerFirst, headerLast);
        headerFirst = headerLast = -1;
    };
    // A run starts at a row of its kind or grows by the row right after it; other rows of the
    // kind are left as body rows.
    auto extend = [](int32_t& runFirst, int32_t& runLast, int32_t r) {
        // Header rows 0, 1 and 3 give the run 0 to 1; row 3 does not follow directly and stays a
        // body row.
        if (runFirst < 0) runFirst = runLast = r;
        else if (runLast + 1 == r) runLast = r;
    };
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    for (int32_t r = std::max(0, first); r < end; ++r) {
        const dtpTable::Row& row = server.fRows[static_cast<size_t>(r)];
        // The index counts the server row's cells; a position for which the host gives no item is
        // skipped.
        for (size_t k = 0; k < row.fCells.size(); ++k)
            if (std::unique_ptr<dtpPageItem> cell = fTableHelper->getItemAt(r, static_cast<int32_t>(k)))
                cell->setTableCellData(row.fCells[k], reference, server, *fTableHelper);
        // Fires once per row, after its cells are filled but before its kind and height are
        // applied.
        events.afterSetRowData(*this, static_cast<uint64_t>(r));
        if (row.fRowKind == dtpTable::kHeaderRow) {
            extend(headerFirst, headerLast, r);
        } else if (row.fRowKind == dtpTable::kFooterRow) {
            // The pending header run is set before any footer run, which waits until all rows are
            // done.
            applyHeader();
            extend(footerFirst, footerLast, r);
        }
        if (row.fKeepWithNext) fTableHelper->setKeepNext(r);
        if (row.fHeight.fSize > 0) {
            // The requested height is counted at once; closeGroup later adds only the growth
            // beyond it, so nothing is counted twice. Two rows of 20 where one grows to 25 give 40
            // plus 5.
            total += row.fHeight.fSize;
            const bool same = group && group->fHeight.fUnit == row.fHeight.fUnit &&
                              group->fHeight.fSize == row.fHeight.fSize && group->fHeight.fNoGrow == row.fHeight.fNoGrow;
            if (!same) {
                closeGroup(r);
                group = &row;
                groupStart = r;
            }
        } else {
            // A row without a height of its own counts with what the host measures, and it ends
            // the run before it.
            total += fTableHelper->getRowHeight(r);
            closeGroup(r);
        }
    }
    // The last run has no following row to close it, so it is closed here at the clamped end.
    closeGroup(end);
    applyHeader();
    if (footerFirst >= 0) fTableHelper->setFooter(footerFirst, footerLast);
    // Must follow the resizing above, which would otherwise set the adjusted rows back to the
    // group's height.
    adjustSpannedRowHeights(frame, server, first, end);
    return total;
}

// Columns are collected into runs of equal width and each run is set in one call. Widths 50, 50,
// 0, 30 with a rules width of 1 set columns 0 and 1 to 50, leave column 2 alone and set column 3
// to 29.
void dtpPageItemTable::applyColumnWidths(const dtpTable& server) {
    if (!fTableHelper) return;
    const int32_t count = static_cast<int32_t>(server.fColumns.size());
    int32_t runStart = -1;
    auto width = [&](int32_t c) { return server.fColumns[static_cast<size_t>(c)].fWidth.fSize; };
    auto setRun = [&](int32_t end, double size) {
        if (runStart >= 0) fTableHelper->resize(true, runStart, end, size, false);
        runStart = -1;
    };
    for (int32_t c = 0; c < count; ++c) {
        if (width(c) <= 0) {
            // Without an open run, width(runStart) would index the columns with -1, so 0 is passed
            // instead and setRun ignores it.
            setRun(c, runStart >= 0 ? width(runStart) : 0);
            continue;
        }
        if (runStart >= 0 && width(runStart) != width(c)) setRun(c, width(runStart));
        if (runStart < 0) runStart = c;
    }
    if (runStart >= 0) setRun(count, width(runStart) - server.fRulesWidth);
}

// The host rows must be there before setRowData can find their cells. With finish false, a caller
// can append in several steps and let only the last one finish the update.
double dtpPageItemTable::appendRows(dtpPageItem* frame, const dtpTable& server, const dtpTableRef& reference,
                                    int32_t first, int32_t end, bool finish) {
    if (!fTableHelper) return 0.0;
    fTableHelper->appendRows(server, first, end);
    const double height = setRowData(frame, server, reference, first, end);
    if (finish) fTableHelper->finishTableUpdate();
    return height;
}

// Widths go first because text wraps to the column width, and the row heights measured afterwards
// depend on it. Unlike appendRows, this adds no rows and fills from row 0.
double dtpPageItemTable::setColumnsAndRowData(dtpPageItem* frame, const dtpTable& server,
                                              const dtpTableRef& reference, int32_t end) {
    applyColumnWidths(server);
    return setRowData(frame, server, reference, 0, end);
}

double dtpPageItemTable::getDistanceToFrameEnd(bool includeLaterFrames) {
    return fTableHelper ? fTableHelper->getDistanceToFrameEnd(includeLaterFrames) : 0.0;
}

// Without a host table the answer is true, while the distance to the frame's end is 0.
bool dtpPageItemTable::isFilledToEndOfLastFrame() {
    return fTableHelper ? fTableHelper->isFilledToEndOfLastFrame() : true;
}

int32_t dtpPageItemTable::getOversetState() {
    return fTableHelper ? fTableHelper->getOversetState() : kOversetUndecided;
}

std::unique_ptr<dtpPageItemTextHelper> dtpPageItemTable::createTextHelper() {
    return fTableHelper ? fTableHelper->createTextHelper() : nullptr;
}

// Gives 0 for a table without rows as well as for an item without a host table.
double dtpPageItemTable::getMaximumRowHeight() {
    double highest = 0.0;
    if (!fTableHelper) return highest;
    for (int32_t r = 0, rows = fTableHelper->getNumRows(); r < rows; ++r)
        highest = std::max(highest, fTableHelper->getRowHeight(r));
    return highest;
}

// Both the page item and the host table must allow changes; without a table helper the page item
// alone decides.
bool dtpPageItemTable::canModify() {
    return dtpPageItem::canModify() && (!fTableHelper || fTableHelper->canModify());
}

void dtpPageItemTable::setLocked(bool locked) {
    dtpPageItem::setLocked(locked);
    // The comma expression returns true after locking, so the walk reaches every cell.
    forEachCell([&](dtpPageItem& cell) { return cell.setLocked(locked), true; });
    if (fTableHelper) fTableHelper->setLocked(locked);
}

// A lock on either the page item or the host table is enough.
bool dtpPageItemTable::isLocked() { return dtpPageItem::isLocked() || (fTableHelper && fTableHelper->isLocked()); }

// Goes from the story's frames to the tables in them that match this table's reference. Plain or
// unplaced tables, and items without a host table, fall back to the base class's list. The order
// of the result matters, because isFirstTablePart takes its front as the first part.
std::vector<dtpPageItemIDData> dtpPageItemTable::getPageItemDataList() {
    if (!fTableHelper) return dtpPageItem::getPageItemDataList();
    dtpTableRef reference = getTableRef();
    if (!reference.hasPlacedTable()) return dtpPageItem::getPageItemDataList();
    std::unique_ptr<dtpPageItemTextHelper> text = fTableHelper->createTextHelper();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!text || !factory) {
        DTP_LOG(dtpLog::kError, "Table not found in frame list - how did this happen???");
        return dtpPageItem::getPageItemDataList();
    }
    std::vector<dtpPageItemIDData> parts;
    std::set<dtpPageItemIDData> seen;
    for (const dtpPageItemIDData& frame : text->getParts()) {
        std::unique_ptr<dtpPageItem> frameItem = factory->getPageItem(frame, 0);
        // Frames that cannot be wrapped or have no text cannot hold a part of the table.
        if (!frameItem || !frameItem->getTextHelper()) continue;
        for (const std::unique_ptr<dtpPageItem>& part : reference.findMatchingTableRefs(*frameItem, false))
            if (seen.insert(part->getPageItemIDData()).second) parts.push_back(part->getPageItemIDData());
    }
    return parts;
}

// With parts A, B and C, only A answers true. A table that is not placed, or has fewer than two
// parts, counts as its own first part. The parts come from the reference on the table's element,
// not from the one passed in.
bool dtpPageItemTable::isFirstTablePart(const dtpTableRef& reference) {
    if (!reference.hasPlacedTable()) return true;
    const std::vector<dtpPageItemIDData> parts = getPageItemDataList();
    return parts.size() < 2 || parts.front() == getPageItemIDData();
}
