// The table reference in a story: placing, replacing, re-tagging and removing the host table.
#include "dtpTableRef.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFrameUpdateData.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPagePlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNTextIterator.h"

#include <algorithm>

namespace {

// The placed table's text logged by process is cut to this many characters.
constexpr size_t kLoggedTableLength = 1024;
// Two coordinates closer than this are the same.
constexpr double kPresentationTolerance = 0.00001;

}  // namespace

// Parses the XML of the table that stands in the story, not the one the server delivers. An empty
// placed value gives false. setDTPPresentation() has to ask before it stores new XML with
// setPlacedValue(), because afterwards the answer would describe the new table.
bool dtpTableRef::isPlacedTablePaginated() const {
    if (getPlacedValue().empty()) return false;
    dtpTable placed;
    placed.fromXML(getPlacedValue());
    return placed.usesMountPlugin();
}

void dtpTableRef::addTableQuery(dtpQueryHolder& queries, const std::u16string& mountSource, bool withoutObject) const {
    queries.addTable(getAttribID(), getContextID(), getWorkspaceID(), withoutObject ? dtpVORNObjectRef() : getObjectRef(),
                     getVersionObject(), mountSource);
}

bool dtpTableRef::addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator&, dtpPageItemText* item, bool) {
    if (!DTP_ASSERT(item)) return false;
    performAction(item, *this, false);
    addTableQuery(queries, item->getPlaceDataHolder().plannedPageID, item->getQueryFlags() != 0);
    return true;
}

bool dtpTableRef::collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                                    dtpPageItemText* item) {
    if (!getObjectRef().isEmpty()) objects.insert(getObjectRef());
    return dtpVersionedRef::collectObjectRefs(objects, iterator, item);
}

// Puts the placed XML into the update data and the matching server query into queries. A call for
// the current text adds neither and still returns true. Without an item both are made, but the
// base class is not called.
bool dtpTableRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                                dtpPageItemText* item, int64_t position, bool currentText) {
    if (currentText) return true;
    dtpFrameUpdateData::UpdateItem entry;
    entry.kind = dtpFrameUpdateData::kTable;
    entry.attribute = getAttribID();
    entry.start = index32(position);
    entry.end = index32(iterator.getEnd());
    entry.dataValue = getPlacedValue();
    data.addUpdateItem(frameKey(), entry);
    addTableQuery(queries, plannedPageOf(item), item && item->getQueryFlags() != 0);
    return !item || dtpVersionedRef::getUpdateData(data, queries, iterator, item, position, false);
}

// Settles the form, tries to bring back deleted text, fetches the server's table and hands it to
// setDTPPresentation(). False covers a table that was not fetched as well as an insert that was
// delayed, so the result alone does not tell an error from a postponement.
bool dtpTableRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool split) {
    if (!checkProcessable(iterator, item) || item->isConditionPass()) return false;
    fUpdateKind = kNothingDone;
    const int32_t form = iterator->getKind();
    const bool action = performAction(item, *this, false);
    const int64_t start = iterator->getStart();
    const int64_t end = iterator->getEnd();
    // Ref form is never tag form. Another form counts as one while fromElement is unset; with
    // fromElement set just kTagForm does, so a kNone iterator is then handled like a placed table.
    const bool tagForm = form != dtpVORNTextIterator::kRefForm && (!fromElement || form == dtpVORNTextIterator::kTagForm);
    if (!tagForm) {
        const Restore restored = restoreDeletedText(start, *iterator, *item, true);
        if (restored != Restore::kNothing) return restored == Restore::kRestored;
    }
    // A table the server could not give is not an empty table: what is placed stays.
    dtpTable server;
    // During a layer action getDBTable() is not called and server stays an empty table, so its
    // missing rows say nothing about the content.
    if (!item->isLayerActionRunning() && !getDBTable(server, item)) {
        DTP_LOG(dtpLog::kError, "Table %ls of %ls left as placed: it could not be fetched", getAttribID().id.c_str(),
                getObjectRef().objectID.c_str());
        return false;
    }
    bool placed = false;
    {
        // The table counts once as a whole, not what goes on inside it.
        dtpUpdateCounts::Suspension suspended;
        // A mount plugin table in a frame that sets its height to its content is treated like a
        // split one, which lets setDTPPresentation() put off the pagination of a newly placed
        // table.
        const bool grows = server.usesMountPlugin() && item->getTextHelper()->isSetHeightToContent();
        placed = setDTPPresentation(server, *iterator, *item, split || grows, tagForm, action, start, end);
    }
    if (fUpdateKind != kNothingDone) dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kTable);
    return placed;
}

// Decides whether a table has to wait: when the item is on no page, when it starts below the first
// column's bottom, or when the frame runs past that bottom and the position lies in the part
// beyond it. Without a helper or bounds there is no delay.
bool dtpTableRef::isInsertDelayed(dtpPageItemText& item, int64_t position, int64_t end) const {
    dtpPageItemHelper* helper = item.getPageItemHelper();
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!helper || !helper->getBounds(left, top, right, bottom)) return false;
    const int32_t page = helper->getPageIndex();
    if (page < 0) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                         "Page item is not on the page - delaying insert of table.");
        return true;
    }
    double columnBottom = 0;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&item) : nullptr;
    dtpPagePlaceData columns;
    if (document && document->getDocumentHelper() && document->getDocumentHelper()->hasColumnData(columns, page) &&
        !columns.columns.empty())
        columnBottom = columns.columns.front().bottom;
    else
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                         "Page item is on page index %d but we couldn't get column data. ", page);
    DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                     "Text Frame Location: l=%f, t=%f, r=%f, b=%f. columnBottom: %f", left, top, right, bottom,
                     columnBottom);
    // True for a frame that begins above the column's bottom and ends below it. With top 100,
    // bottom 800 and columnBottom 700 the differences are 600 and 100, so the text is measured;
    // with bottom 650 the second is -50 and nothing is delayed.
    if (columnBottom - top > kPresentationTolerance && bottom - columnBottom > kPresentationTolerance) {
        DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory, "Table Ref Tag: pStartPos=%d, pEndPos=%d",
                         index32(position), index32(end));
        // Where the frame's text ends when the frame stops at the column's bottom.
        const double oldBottom = helper->setBottom(columnBottom);
        int32_t frameStart = 0, frameEnd = 0, lastInFrame = 0;
        item.getTextHelper()->getTextRange(frameStart, frameEnd, lastInFrame, nullptr, nullptr);
        // The frame was shortened just for measuring. Its old bottom has to be back before either
        // way out, or the frame would stay cut.
        helper->setBottom(oldBottom);
        if (position > lastInFrame) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                             "Table Ref is below the bottom margin - delaying insert of table.");
            return true;
        }
    } else if (top - columnBottom > kPresentationTolerance) {
        DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                         "Top of the frame is below the bottom margin - delaying insert of table.");
        return true;
    }
    return false;
}

// Inserts the rows from 0 to rowEnd and, on success, records the new part in fPlacedTable, the
// next row in fNextRow and the filtered table. On failure these three keep their former values.
dtpStatus dtpTableRef::insertFirstPart(dtpPageItemText& item, dtpTable& server, int64_t position, bool split) {
    // An unsplit table without the mount plugin goes in whole. Otherwise getMountRange() sets the
    // end of the first part: of 40 rows with an end of 12, the comparison with the row count below
    // passes false and fNextRow becomes 12.
    const int32_t rowEnd = split || server.usesMountPlugin() ? getMountRange(server, 0, 0)
                                                             : static_cast<int32_t>(server.fRows.size());
    dtpVORNLogicEvent::getInstance().beforeTableMount(server);
    std::unique_ptr<dtpPageItem> part = item.getTextHelper()->insertTableFragment(
        item, server, *this, index32(position), rowEnd, rowEnd == static_cast<int32_t>(server.fRows.size()),
        server.fStrokeDrawingOrder);
    auto* table = dynamic_cast<dtpPageItemTable*>(part.get());
    if (!table) return DTP_FAIL(dtpLog::kError, dtpStatus::kHost, "Table %ls could not be inserted", getAttribID().id.c_str());
    // Ownership moves to fPlacedTable after the cast has succeeded; if the cast fails, part still
    // owns the item and destroys it on return.
    part.release();
    fPlacedTable.reset(table);
    dtpUpdateCounts::ofRun().addItem(table);
    fNextRow = static_cast<size_t>(rowEnd);
    fFilteredTable = FilteredTableMount(server);
    return dtpStatus::ok();
}

// Works from two facts, whether the table has content and whether the story holds a tag or a
// table. An empty table leaves the tag in the story; a filled one takes the place of the tag or of
// the old table.
bool dtpTableRef::setDTPPresentation(dtpTable& server, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                                     bool split, bool tagForm, bool action, int64_t start, int64_t end) {
    dtpPageItemTextHelper& text = *item.getTextHelper();
    const bool layerAction = item.isLayerActionRunning();
    // A layer action fetched no table, so the form in the story decides: a placed table counts as
    // content, a tag does not.
    hasContent = layerAction ? !tagForm : !server.fColumns.empty() && !server.fRows.empty();
    const std::u16string xml = server.toXML();
    const bool paginated = isPlacedTablePaginated();
    const bool changed =
        !layerAction && (getPlacedValue() != xml || item.isForcedUpdate() || item.isPreparedForUpdate());
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "process table is\n%ls\n",
                     xml.substr(0, kLoggedTableLength).c_str());
    if (changed) setPlacedValue(xml);
    // changed already includes a forced update except during a layer action, so the last term
    // matters just there: a placed table is then retagged and not replaced.
    const bool replace = changed || action || item.isForcedUpdate();
    int64_t position = start;

    if (!hasContent) {
        iterator.release();
        if (!tagForm) {
            // The placed table goes and the tag takes its place.
            fUpdateKind = kTableRemoved;
            text.replaceTable(getTagText());
            position = start - 1;
            if (paginated) deletePlacedTables(item);
        } else {
            fUpdateKind = kTagTextRewritten;
            if (replace) {
                text.replaceText(getTagText(), index32(start), index32(end));
            } else if (iterator.getKind() == dtpVORNTextIterator::kNone) {
                text.importTaggedText(getTagText(), index32(end), true);
                iterator.resume(-1);
                return true;
            }
        }
        iterator.resume(-1);
    }
    if (cutToDeletedText(position, iterator, &text)) return true;
    if (!hasContent) {
        if (tagForm) return true;
        retagPlacedTables(server, item, position);
        fUpdateKind = kTableRetagged;
        return true;
    }

    fitColumnWidths(server, item);
    // Returns before the insert, so the tag stays for a later run. This is checked just for a tag
    // whose former placed value was a paginated table.
    if (tagForm && paginated && isInsertDelayed(item, position, end)) return false;
    iterator.release();
    bool placed = true;
    if (tagForm) {
        // The table goes in behind the tag, then the tag text goes; a table that cannot be
        // inserted leaves the tag as it was.
        placed = insertFirstPart(item, server, end, split).succeeded();
        // The insert at end does not move the characters before it, so position and end still
        // enclose the tag. With a tag from 10 to 50 the table goes in at 50, and deleting 10 to 50
        // brings it to 10.
        if (placed) {
            text.deleteText(index32(position), index32(end));
            fUpdateKind = kTablePlaced;
            const bool deferred = split && fFilteredTable.fFiltered.usesMountPlugin() && !item.isUpdating() &&
                                  !item.getPresentationFlags();
            if (!deferred) placed = paginate(item.isUpdating() ? kMountUpdating : kMountPlacing, &item);
        }
    } else if (replace) {
        if (changed) {
            placed = replaceTablePresentation(item, split, server);
            fUpdateKind = kTableReplaced;
        } else {
            retagPlacedTables(server, item, position);
            fUpdateKind = kTableRetagged;
        }
    }
    iterator.resume(-1);
    return placed;
}

// Takes the old table out and inserts the first part at the position the deletion returns. A
// failed insert does not return early, so endReplaceTable() closes the bracket in either case, but
// by then the old table is gone.
bool dtpTableRef::replaceTablePresentation(dtpPageItemText& item, bool split, dtpTable& server) {
    dtpPageItemTextHelper& text = *item.getTextHelper();
    text.beginReplaceTable();
    int32_t position = 0;
    if (server.usesMountPlugin()) {
        position = deletePlacedTables(item);
        clearMountResponse();
    } else {
        position = text.deleteTable(0);
    }
    bool placed = insertFirstPart(item, server, position, split).succeeded();
    if (placed) {
        item.updatePageItemIDData(fPlacedTable->getPageItemIDData());
        // The rows fill the frame that holds the new part: the item over the old table is no frame.
        std::unique_ptr<dtpPageItem> owner =
            fPlacedTable->getTableHelper() ? fPlacedTable->getTableHelper()->getOwner() : nullptr;
        placed = paginate(item.isUpdating() ? kMountUpdating : kMountPlacing, dynamic_cast<dtpPageItemText*>(owner.get()));
    }
    text.endReplaceTable();
    return placed;
}

int32_t dtpTableRef::deletePlacedTables(dtpPageItemText& item) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::vector<std::unique_ptr<dtpPageItem>> found;
    std::vector<dtpPageItemIDData> frames = item.getTextHelper()->getParts();
    if (frames.empty()) frames.push_back(item.getPageItemIDData());
    for (const dtpPageItemIDData& id : frames) {
        std::unique_ptr<dtpPageItem> frame = id == item.getPageItemIDData() || !factory ? nullptr : factory->getPageItem(id, 0);
        dtpPageItem& holder = frame ? *frame : static_cast<dtpPageItem&>(item);
        for (std::unique_ptr<dtpPageItem>& table : findMatchingTableRefs(holder, false)) found.push_back(std::move(table));
    }
    // The plain pointers borrow from found, which has to live until deleteTables() has returned.
    std::vector<dtpPageItemTable*> tables;
    for (const std::unique_ptr<dtpPageItem>& table : found) tables.push_back(static_cast<dtpPageItemTable*>(table.get()));
    return item.getTextHelper()->deleteTables(tables);
}

// Without the mount plugin there is one tag, at position. With it, each part found in item is
// tagged at the start of its own range and position is not used; a part without a helper or a
// range is passed over.
void dtpTableRef::retagPlacedTables(const dtpTable& server, dtpPageItemText& item, int64_t position) {
    dtpPageItemTextHelper& text = *item.getTextHelper();
    if (!server.usesMountPlugin()) {
        text.updateTagging(*this, index32(position));
        return;
    }
    for (const std::unique_ptr<dtpPageItem>& table : findMatchingTableRefs(item, false)) {
        int64_t first = 0, last = 0;
        auto* part = static_cast<dtpPageItemTable*>(table.get());
        if (part->getTableHelper() && part->getTableHelper()->getPositionRange(first, last))
            text.updateTagging(*this, index32(first));
    }
}
