// The table page item in the document model's other walks: prefetch and update queries, version
// mapping, write-back data and its check against the server, identities, place information,
// template application, fitting and description. A plain table hands them to its cells.
#include "dtpPageItemTable.h"

#include "dtpFrameUpdateDataManipulator.h"
#include "dtpLog.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemText.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"

#include <cmath>

namespace {

// A bottom that moved less than this did not move.
constexpr double kMovedTolerance = 0.001;
// A cell names a shared object only when it holds at least this many content items.
constexpr size_t kSharedObjectItems = 2;

// The first object the items name, when no later item names another; empty otherwise.
dtpVORNObjectRef sharedObject(const std::vector<dtpTable::ContentItem>& items) {
    // Items without an object do not count against the others: A, none, A gives A, while A, B
    // gives an empty reference, and so does a list in which no item names an object.
    dtpVORNObjectRef shared;
    for (const dtpTable::ContentItem& item : items) {
        if (item.fObject.isEmpty()) continue;
        if (shared.isEmpty())
            shared = item.fObject;
        else if (!(item.fObject == shared))
            return dtpVORNObjectRef();
    }
    return shared;
}

}  // namespace

// Needs all three: a helper, an element carrying the table tag, and a valid reference. The helper
// is tested first, so callers such as getPlaceInfo may ask without a helper.
bool dtpPageItemTable::isServerTable(const dtpTableRef& reference) const {
    return fTableHelper && fTableHelper->getXMLElement().name == dtpTableRef::kTagName && reference.isValid();
}

// Changes only the caller's copy of the reference, so that the query asks for the context and
// version recorded on the frame. An empty record value leaves the reference's own value in place.
void dtpPageItemTable::alignQueryVersion(dtpTableRef& reference) {
    const dtpVORNPageItemDataHolder data = getPageItemDataHolder();
    if (!data.getContextID().isEmpty()) reference.mapVersionContext(data.getContextID());
    if (!data.getVersionID().empty()) reference.mapVersionObject(data.getVersionID());
}

void dtpPageItemTable::enterDBQuery(dtpQueryHolder& queries) {
    if (!fTableHelper) return;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid()) {
        // The comma expression runs the cell's call and then yields true, which keeps the walk
        // going to the next cell.
        forEachCell([&](dtpPageItem& cell) { return cell.enterDBQuery(queries), true; });
        return;
    }
    alignQueryVersion(reference);
    reference.addTableQuery(queries, getPlaceDataHolder().plannedPageID, false);
}

// The table's own query depends on the options, but the cells are asked in either case, unlike in
// enterDBQuery, where a valid reference ends the work at the table.
void dtpPageItemTable::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t typeOnly) {
    if (!fTableHelper) return;
    dtpTableRef reference = getTableRef();
    const dtpVORNPlaceDataHolder place = getPlaceDataHolder();
    if (isServerTable(reference) && options.isTableIncluded(reference.getAttribID()) &&
        options.matchesObject(place.autopageMountObject)) {
        // The version has to be mapped before the query is added, because the query is built from
        // the reference as it stands then.
        alignQueryVersion(reference);
        reference.addTableQuery(queries, place.plannedPageID, typeOnly != 0);
    }
    forEachCell([&](dtpPageItem& cell) { return cell.buildUpdateQuery(queries, options, typeOnly), true; });
}

void dtpPageItemTable::applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool typeOnly) {
    if (!fTableHelper) return;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid()) {
        forEachCell([&](dtpPageItem& cell) { return cell.applyVersionMapping(queries, entry, typeOnly), true; });
        return;
    }
    // The reference is only read for the query: it is not written back.
    takeLayerVersion(reference, entry);
    reference.addTableQuery(queries, getPlaceDataHolder().plannedPageID, typeOnly);
}

// Has two paths. A server table that is not being refreshed reports through its reference, as one
// unit; otherwise the data of the cells is merged into what the base class returned.
dtpFrameUpdateData dtpPageItemTable::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData result = dtpPageItem::getUpdateData(queries, refresh);
    if (!fTableHelper) return result;
    dtpTableRef reference = getTableRef();
    if (isServerTable(reference) && !refresh) {
        // A table that flows through several frames has several parts but one reference. Only the
        // first part reports it, so the same table is not written back once per frame; later parts
        // return just the base data.
        if (!isFirstTablePart(reference)) return result;
        std::unique_ptr<dtpPageItemText> text = createTextItem(nullptr);
        std::unique_ptr<dtpVORNTextIterator> iterator = fTableHelper->createVORNTextIterator();
        if (iterator) reference.getUpdateData(result, queries, *iterator, text.get(), iterator->getStart(), false);
        return result;
    }
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    // The merged data and each cell's part are built with the same context and version, those of
    // this table's record, whatever the cell itself records.
    dtpFrameUpdateDataManipulator merged(record.getContextID(), record.getVersionID());
    merged.data = std::move(result);
    forEachCell([&](dtpPageItem& cell) {
        dtpFrameUpdateDataManipulator part(record.getContextID(), record.getVersionID());
        part.data = cell.getUpdateData(queries, refresh);
        merged.merge(part);
        return true;
    });
    return merged.data;
}

// Answers whether the item may be written back. A server table is fetched again and compared as a
// whole; in the other case an attribute item is first offered to the cell whose text it touches.
// An early return leaves item.dbValue as it was.
bool dtpPageItemTable::compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                                    const dtpFrameUpdateData::FrameKey& key, bool convert) {
    if (!fTableHelper) return true;
    dtpTable server;
    dtpTableRef reference = getTableRef();
    bool matches = true;
    if (isServerTable(reference) && !convert) {
        std::unique_ptr<dtpPageItemText> text = createTextItem(nullptr);
        // A table the server could not give cannot be checked: nothing may be written back.
        if (!reference.getDBTable(server, text.get())) return false;
        if (server.usesMountPlugin()) {
            // A mounted table is adapted to each part before the comparison, so each part is
            // checked against its own version of the table. The walk stops at the first mismatch,
            // so a false from one part cannot be overwritten by a later true.
            forEachPart([&](dtpPageItemTable& part) {
                matches = part.setUpdateStructureMatch(reference.adaptMountedTable(part, false, std::nullopt), item);
                return matches;
            });
            // The flag belongs to the item and not to one part, so it is set once more from the
            // result for the whole table.
            item.tableStructureMatch = matches;
        } else {
            matches = setUpdateStructureMatch(server, item);
        }
    } else {
        bool answered = false, answer = false;
        if (item.kind == dtpFrameUpdateData::kAttribute)
            forEachCell([&](dtpPageItem& cell) {
                dtpPageItemTextHelper* cellText = cell.getTextHelper();
                if (!cellText) return true;
                int32_t start = 0, end = 0, last = 0;
                cellText->getTextRange(start, end, last, nullptr, nullptr);
                // Skips cells the item does not overlap; ranges that only touch do not overlap.
                // For a cell from 10 to 20, an item from 20 to 25 is skipped (20 >= 20), and one
                // from 19 to 25 is compared.
                if (item.start >= last || start >= item.end) return true;
                answered = true;
                answer = cell.compareFrameUpdateDataWithDB(data, item, key, convert);
                // Returning false ends the walk: the first overlapping cell decides for the whole
                // item.
                return false;
            });
        if (answered) return answer;
        matches = setUpdateStructureMatch(server, item);
    }
    // Stored before the verdict, so the caller also has the server's value when the comparison
    // fails.
    item.dbValue = server.toXML();
    // Only a table the server still holds as it was placed may be written back.
    return matches && item.dbValue == item.dataValue;
}

// A valid table reference answers for any range, so start and end matter only when the cells are
// asked.
void dtpPageItemTable::getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out) {
    if (!fTableHelper) return;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid()) {
        forEachCell([&](dtpPageItem& cell) { return cell.getPageItemDataForRange(start, end, out), true; });
        return;
    }
    out.context = reference.getContextID();
    out.workspace = reference.getWorkspaceID();
    out.object = reference.getObjectRef();
}

bool dtpPageItemTable::place(dtpPlaceData& request) {
    if (!fTableHelper) return true;
    std::unique_ptr<dtpPageItem> cell = fTableHelper->getItemForTableLocation(request.position.x, request.position.y);
    // A point that hits no cell counts as success, and the request is left untouched.
    return cell ? cell->place(request) : true;
}

bool dtpPageItemTable::cellsContainTextRange(int32_t start, int32_t end) {
    bool found = false;
    forEachCell([&](dtpPageItem& cell) {
        found = cell.containsTextRange(start, end);
        // The walk goes on only while nothing is found, so found keeps the answer of the cell that
        // matched.
        return !found;
    });
    return found;
}

void dtpPageItemTable::collectObjectIDs(std::set<dtpVORNObjectRef>& objects) {
    if (!fTableHelper) return;
    // Here the object alone decides, not isValid, so a table that names an object is collected
    // even if its reference is otherwise incomplete. The cells are visited as well, and the set
    // absorbs repeated objects.
    const dtpVORNObjectRef object = getTableRef().getObjectRef();
    if (!object.isEmpty()) objects.insert(object);
    forEachCell([&](dtpPageItem& cell) {
        cell.collectObjectIDs(objects);
        if (dtpPageItemTextHelper* text = cell.getTextHelper())
            for (const dtpVORNPageItemDataHolder::CellRef& ref : text->getCellRefs()) {
                // Skipping a reference without an object also skips its attribute's target.
                if (ref.object.isEmpty()) continue;
                objects.insert(ref.object);
                if (!ref.attribute.attributeRef.target.isEmpty()) objects.insert(ref.attribute.attributeRef.target);
            }
        return true;
    });
}

void dtpPageItemTable::getMountedLayerVersionData(dtpLayerVersionMap& layerMap) {
    if (!fTableHelper) return;
    dtpVersionedRef reference(dtpXMLElement(), nullptr);
    fTableHelper->createVersionedRef(reference);
    // A table placed with a single version keeps the version on its frame only.
    if (reference.getVersionObject().empty()) reference.mapVersionObject(getVORNPageItemData().getVersionID());
    if (reference.isValid()) setLayerMap(reference, layerMap, getLayerName());
}

void dtpPageItemTable::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    const dtpTableRef reference = getTableRef();
    if (!isServerTable(reference)) return;
    dtpRect location;
    getLocation(location.left, location.top, location.right, location.bottom, true, false);
    // Overset and usage entries are different types with the same three fields, so one generic
    // lambda fills both. It changes the entry passed in and returns a copy for push_back.
    const auto fill = [&reference](auto& entry) {
        entry.kind = dtpPageInfo::kTable;
        entry.object = reference.getObjectRef();
        entry.attribute = reference.getAttribID();
        return entry;
    };
    // A location without extent is listed as overset, with no area; otherwise the rectangle is
    // recorded as the place where the table is used.
    if (location.isPoint()) {
        dtpPageInfo::OversetInfo entry;
        info.oversets.push_back(fill(entry));
    } else {
        dtpPageInfo::UsageInfo entry;
        entry.areas.push_back(location);
        info.usages.push_back(fill(entry));
    }
    // A cell whose text does not say its object gets the one its content items share.
    forEachCell([&](dtpPageItem& cell) {
        cell.getPlaceInfo(info);
        // Looks at the last usage only after the cell has had its turn. If that entry already
        // names an object, whether it came from the cell or from the table itself, it is kept.
        if (info.usages.empty() || !info.usages.back().object.isEmpty()) return true;
        const dtpTable::Cell content = cell.getCellContent();
        if (content.fContentItems.size() >= kSharedObjectItems)
            info.usages.back().object = sharedObject(content.fContentItems);
        return true;
    });
}

void dtpPageItemTable::eraseVersionInformation() {
    dtpPageItem::eraseVersionInformation();
    if (!fTableHelper) return;
    dtpTableRef reference = getTableRef();
    // The element is written back only when the attribute was there, so a table without a version
    // is not touched. The cells are cleared in both cases.
    if (reference.hasAttribute(dtpVersionedRef::kVersionObject)) {
        DTP_LOG(dtpLog::kInfo, "Version cleared from table %ls\n", reference.toString(0).c_str());
        reference.removeAttribute(dtpVersionedRef::kVersionObject);
        fTableHelper->setXMLElement(reference);
    }
    forEachCell([&](dtpPageItem& cell) { return cell.eraseVersionInformation(), true; });
}

void dtpPageItemTable::writeXMLDescription(dtpXMLElement& description) {
    if (!fTableHelper) return;
    const dtpTableRef reference = getTableRef();
    if (!reference.getAttribID().id.empty()) {
        dtpXMLElement table;
        table.name = u"TABLE";
        table.setAttribute(u"TYPE", reference.getAttribID().id);
        description.addChild(table);
    }
    forEachCell([&](dtpPageItem& cell) {
        dtpXMLElement element;
        element.name = u"CELL";
        // Row and column come from the helper's cell cursor, so they name this cell only while the
        // walk stands on it; read them before calling anything that could move the cursor. They
        // count from 0: the second row's third cell gets R 1 and C 2.
        element.setIntAttribute(u"R", fTableHelper->getCurrentRow());
        element.setIntAttribute(u"C", fTableHelper->getCurrentColumn());
        cell.writeXMLDescription(element);
        description.addChild(element);
        return true;
    });
}

int32_t dtpPageItemTable::applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done,
                                          int32_t& count, dtpTemplateItem* parent) {
    // Reset first, so that count is defined on the early return and can be added to below.
    count = 0;
    if (!fTableHelper) return kTemplateApplied;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid()) {
        int32_t answer = kTemplateApplied;
        forEachCell([&](dtpPageItem& cell) {
            int32_t cellCount = 0;
            answer = cell.applyToTemplate(request, flag, done, cellCount, parent);
            // Added before the answer is tested, so work done by the cell that stops the walk
            // still counts. Cells with counts 2 and 1, the second of them failing, give 3 and the
            // failing answer.
            count += cellCount;
            return answer == kTemplateApplied;
        });
        return answer;
    }
    std::unique_ptr<dtpPageItemText> text = createTextItem(nullptr);
    std::unique_ptr<dtpVORNTextIterator> iterator = fTableHelper->createVORNTextIterator();
    // The pass must stay open while process runs, so the scope object is kept in a named variable.
    // Being declared after text, it is destroyed before the text item it came from.
    const dtpPageItemText::PassScope pass = text->enterPass(text->placeContextFromPlaceData(request));
    // The whole table counts as one change at most, and only if the reference reports that
    // something was done.
    if (iterator && reference.process(iterator.get(), text.get(), false) &&
        reference.getUpdateKind() != dtpTableRef::kNothingDone)
        ++count;
    return kTemplateApplied;
}

// Lets the base class move the frame first, then fits the height to the table. The bottom is
// measured after the base step, so the base result is kept in moved and returned when the fitting
// changes nothing.
bool dtpPageItemTable::adjust(double limit, double* newBottom) {
    const bool moved = dtpPageItem::adjust(limit, newBottom);
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!fTableHelper || !helper || !getVORNPageItemData().fitHeightToContent) return moved;
    if (!canMove()) {
        DTP_LOG(dtpLog::kWarning, "dtpPageItemTable::adjust ignored - frame cannot move");
        return moved;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    helper->getBounds(left, top, right, bottom);
    fTableHelper->adjust(limit);
    // The helper may already have changed the frame by now, so an undecided state puts the
    // measured bottom back and reports no move. newBottom then keeps what the base class left in
    // it.
    if (fTableHelper->getOversetState() == kOversetUndecided) {
        helper->setBottom(bottom);
        return false;
    }
    double after = bottom;
    helper->getBounds(left, top, right, after);
    if (newBottom) *newBottom = after;
    // A bottom going from 500 to 512.5 is a move; one going from 500 to 500.0005 is within the
    // tolerance, so the base class's answer stands.
    return std::fabs(after - bottom) > kMovedTolerance ? true : moved;
}
