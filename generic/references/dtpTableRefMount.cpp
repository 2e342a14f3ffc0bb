// The table reference's side of the mount plug-in: measuring a placed part for a mount step,
// asking for the table and checking the plug-in's answer.
#include "dtpTableRef.h"

#include "AdaptTableToMountPlugin.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFormat.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPagePlaceData.h"
#include "dtpPerformance.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNCommandSequence.h"
#include "dtpVORNLogicEvent.h"

#include <algorithm>

namespace {

// Two coordinates closer than this are the same.
constexpr double kCoordinateTolerance = 0.00001;
// The abortable sequence in which rows are added to a part.
const char* const kTableRefSequence = "0xa7a00kVORNLogicTableRefCmdKey";

// The names stand in the order of the reply codes, so a new code needs its name at the same index.
// A number outside 0 to kError gets the default text instead of an index past the array.
const char* replyName(int32_t reply) {
    static const char* const names[] = {"Restart", "TryThis", "TryInNewColumn", "ContinueWithThis",
                                        "ContinueInNewColumn", "Done", "Error"};
    return reply >= 0 && reply <= dtpTableMount::Response::kError ? names[reply] : "default???";
}

// Test traces: the pagination steps as lines a plug-in's unit test can replay.

std::string joinSizes(const std::vector<double>& sizes) {
    // Gives the inside of an array literal: 12.5 and 0 become "12.500000,0.000000", and no sizes
    // an empty text.
    std::string text;
    for (size_t i = 0; i < sizes.size(); ++i) text += (i > 0 ? "," : "") + dtpFormat("%f", sizes[i]);
    return text;
}

}  // namespace

// Takes document coordinates and hands over millimetres. Without column data the frame is taken to
// stand on a left page, and the column height is 0.
void dtpTableRef::fillFrameRequest(dtpDocumentHelper& document, int32_t pageIndex, double left, double right,
                                   double frameHeight, dtpTableMount::Request& request) {
    dtpPagePlaceData columns;
    const bool hasColumns = document.hasColumnData(columns, pageIndex) && !columns.columns.empty();
    const bool leftPage = hasColumns ? columns.leftPage : true;
    double columnHeight = hasColumns ? columns.columns.front().bottom - columns.columns.front().top : 0.0;
    // A frame reaching into the page's last column sends the next part to the next page.
    const bool nextPage = hasColumns && right >= columns.columns.back().left;
    // Converted only now, because the comparison with the last column above needs document units
    // on both sides. The height is a copy, so the caller's value stays.
    double width = right - left;
    document.convertDTPToMillimetres(width);
    document.convertDTPToMillimetres(frameHeight);
    document.convertDTPToMillimetres(columnHeight);
    request.frameWidth = width;
    request.frameHeight = frameHeight;
    request.pageColumnHeight = columnHeight;
    request.mountedOnLeftPage = leftPage;
    // With columns starting at 50 and 300 on a left page, a frame from 300 to 500 reaches the last
    // one, so the next part is announced for a right page. A frame from 50 to 280 stays below 300
    // and keeps the side.
    request.nextMountIsLeftPage = nextPage ? !leftPage : leftPage;
}

// Replaces the frame's height with the room from the table's top down to the frame's bottom or the
// limit, whichever is higher up. With the table at 400, the frame's bottom at 700 and the limit at
// 650, that is 250. If the limits cannot be had, the height stays as passed in.
void dtpTableRef::adjustReportedFrameHeight(double& height, double ownerLeft, double ownerTop, double ownerRight,
                                            double ownerBottom, dtpPageItem& owner, dtpPageItemTable& table) {
    double left = 0, top = 0, right = 0, bottom = 0, limit = 0, columnHeight = 0;
    if (dtpPageItemHelper* helper = table.getPageItemHelper()) helper->getBounds(left, top, right, bottom);
    if (table.getTableHelper() && table.getTableHelper()->getLimits(&owner, limit, columnHeight)) {
        const double lowest = std::min(ownerBottom, limit);
        if (lowest - top > kCoordinateTolerance) {
            height = lowest - top;
        } else {
            DTP_LOG(dtpLog::kWarning,
                    "Top of table is below the bottom of it's containing text frame (whole table overset?). ");
            height = 0;
        }
    } else {
        DTP_LOG(dtpLog::kWarning,
                "Could not get the limits for the bottom of the table frame. Table may not split correctly.");
    }
    DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                     "getTableMountResponse ownerLeft=%f, ownerTop=%f, ownerRight=%f, ownerBottom=%f, tableLeft=%f, "
                     "tableTop=%f, tableRight=%f, tableBottom=%f, bottomMargin=%f",
                     ownerLeft, ownerTop, ownerRight, ownerBottom, left, top, right, bottom, limit);
}

dtpObjectDetailRequest dtpTableRef::getMountObjectRequest() const {
    dtpObjectDetailRequest request(getWorkspaceID(), getContextID(), getObjectRef(), getContextID(), getVersionObject(),
                                   u"");
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    // The selector is given the attribute's id without its source reference, so that part is taken
    // off first.
    selector.tables.insert(dtpAttribID::withoutSourceRef(getAttribID()));
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
        selector.assetForm = retrieval->getAssetPathMode();
    selector.tableForm = kMountTableForm;
    return request;
}

// Replies that lead to a new part need a table with at least one column and one row. An empty one
// is turned into an error here, which handleMountPlugin passes to failMount. Done and Error pass
// unchecked, as no table is placed for them.
void dtpTableRef::checkMountResponse(dtpTableMount::Response& response) {
    const int32_t reply = response.fPaginationReply;
    if (reply == dtpTableMount::Response::kDone || reply == dtpTableMount::Response::kError) return;
    if (response.fTable.fColumns.empty() || response.fTable.fRows.empty()) {
        response.fPaginationReply = dtpTableMount::Response::kError;
        // With an error reply the state carries the message that failMount logs, no longer the
        // plug-in's state.
        response.fState = u"Invalid table supplied from server";
    }
}

void dtpTableRef::traceTableMountResponse(const dtpTableMount::Request& request,
                                          const dtpTableMount::Response& response) {
    // The test spares joining the sizes when the category is not logged.
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, dtpTableRef::kUnitTestCategory)) {
        const std::string sizes = "rowHeights = new Double[]{" + joinSizes(request.rowHeights) +
                                  "};\ncolWidths = new Double[]{" + joinSizes(request.colWidths) + "};";
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kUnitTestCategory,
                         "\n%s\nstateString = checkState(getPaginationState(paginationPlugin, table, stateString, "
                         "rowHeights, colWidths, %f, %f, %f), PaginationReply.%s, %d, %d);",
                         sizes.c_str(), request.frameWidth, request.frameHeight, request.pageColumnHeight,
                         replyName(response.fPaginationReply), static_cast<int>(response.fTable.fRows.size()),
                         static_cast<int>(response.fTable.fColumns.size()));
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "TableMountPlugin",
                     "tableMount response %ls (%s) \n           response.fTable rows %d / cols %d\n"
                     "           request rowCount %d, state %ls\n",
                     response.fState.c_str(), replyName(response.fPaginationReply),
                     static_cast<int>(response.fTable.fRows.size()), static_cast<int>(response.fTable.fColumns.size()),
                     static_cast<int>(request.rowHeights.size()), request.state.c_str());
}

dtpTable dtpTableRef::adaptMountedTable(dtpPageItemTable& part, bool grow, std::optional<int32_t> rowLimit) {
    AdaptTableToMountPlugin adaptor(*this);
    return adaptor.processMountedTable(&part, grow, rowLimit);
}

// ---- pagination: filling frames with rows and the plug-in's steps, as one bounded loop

bool dtpTableRef::continuePlace(dtpPageItemText* item) {
    // A sound pagination can also have stopped to wait for another frame, so the result needs
    // isPlaced() as well.
    const bool sound = paginate(kMountPlacing, item);
    return sound && isPlaced();
}

// Alternates between filling the current frame and asking the plug-in for the next part until one
// of the two ends it. True means that nothing failed, not that the whole table is placed. The
// number of steps is bounded because a plug-in could go on answering with new parts.
bool dtpTableRef::paginate(MountMode mode, dtpPageItemText* owner) {
    // Owners met on the way (the frame that holds a new part) live as long as the loop.
    std::vector<std::unique_ptr<dtpPageItem>> owners;
    for (int32_t step = 0; step < kMaxMountSteps; ++step) {
        bool notLast = false;
        if (fillFrame(mode, owner, notLast) != Fill::kAskPlugin) return !fMountFailed;
        std::unique_ptr<dtpPageItem> next;
        if (callMountPlugin(mode, notLast, next) != Step::kContinue) return !fMountFailed;
        // Without a next frame the loop goes on with the owner it has. Moving the pointer into the
        // list does not move the item, so owner stays valid.
        if (auto* text = dynamic_cast<dtpPageItemText*>(next.get())) {
            owner = text;
            owners.push_back(std::move(next));
        }
    }
    DTP_LOG(dtpLog::kError, "Table %ls: the mount plug-in did not finish within %d steps", getAttribID().id.c_str(),
            kMaxMountSteps);
    // Running out of steps counts as a failed mount, just like failMount: the part is let go and
    // the flag is set.
    fPlacedTable.reset();
    fMountFailed = true;
    return false;
}

// Adds blocks of rows from fNextRow on until the frame is full or the rows run out. kAskPlugin
// leads to a plug-in step; kDone and kWait both end the loop in paginate. Without a placed table
// there is nothing to fill.
dtpTableRef::Fill dtpTableRef::fillFrame(MountMode mode, dtpPageItemText* owner, bool& notLast) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpTableRef::continuePlace");
    const dtpTable& filtered = fFilteredTable.fFiltered;
    const size_t rows = filtered.fRows.size();
    const bool plugin = filtered.usesMountPlugin();
    dtpPageItemTableHelper* table = fPlacedTable ? fPlacedTable->getTableHelper() : nullptr;
    notLast = false;
    if (!table) return Fill::kDone;
    // The rows of the last answer are in already, so the plug-in is asked at once.
    if (plugin && fNextRow >= rows) return Fill::kAskPlugin;
    double limit = 0, columnHeight = 0;
    if (!table->getLimits(owner, limit, columnHeight)) {
        DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                         "Working height was not set up correctly.  Frame not on the page?");
        // With a plug-in the space is measured against this limit, so nothing can go in without
        // it. Without one the distance to the frame's end serves instead, and filling goes on.
        if (plugin) return Fill::kWait;
    }
    // The frame stops at the column's bottom while rows are added, so that they break there.
    dtpPageItemHelper* frame = owner ? owner->getPageItemHelper() : nullptr;
    std::optional<double> oldBottom;
    if (frame && plugin && mode != kMountUpdating) {
        double left = 0, top = 0, right = 0, bottom = 0;
        frame->getBounds(left, top, right, bottom);
        // No room above the limit. This return comes before the bottom is moved, so there is
        // nothing to put back.
        if (limit - top <= kCoordinateTolerance) {
            DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                             "Top of the frame is below the bottom margin.");
            return Fill::kWait;
        }
        // setBottom hands back the previous bottom, which is restored after the loop. A return
        // placed in between would leave the frame at the wrong height.
        oldBottom = frame->setBottom(limit);
    }
    // The space below the last row placed, row next - 1; before the first row, row 0 stands in.
    // The flag says whether that was the table's last row.
    auto remaining = [&](size_t next) {
        return table->getRemainingSpace(next > 0 ? static_cast<int32_t>(next - 1) : 0, limit, next == rows);
    };
    double space = plugin ? remaining(fNextRow) : fPlacedTable->getDistanceToFrameEnd(false);
    size_t end = fNextRow;
    if (space > 0 && fNextRow < rows) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        std::unique_ptr<dtpVORNCommandSequence> sequence =
            factory ? factory->createCommandSequence(kTableRefSequence, true) : nullptr;
        while (space > 0) {
            // The block that goes in together. If it ends where it starts, nothing more fits.
            end = static_cast<size_t>(getMountRange(filtered, static_cast<int32_t>(fNextRow), space));
            if (end == fNextRow) break;
            // A mark for each block lets the one that overflows be taken back without losing those
            // before it.
            const int32_t mark = sequence ? sequence->setMark() : -1;
            const double added = fPlacedTable->appendRows(owner, filtered, *this, static_cast<int32_t>(fNextRow),
                                                          static_cast<int32_t>(end), end == rows);
            // Without a plug-in the remaining space is reckoned from the added height; with one it
            // is measured again below.
            space -= added;
            if (!plugin) {
                DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                                 "added to table (%d - %d) MAX_ROW: %d, addedHeight: %.10f, spaceInFrame: %.10f, "
                                 "getDistanceToFrameEnd: %.10f\n",
                                 static_cast<int>(fNextRow), static_cast<int>(end), static_cast<int>(rows), added,
                                 space, fPlacedTable->getDistanceToFrameEnd(false));
            } else {
                space = remaining(end);
                DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                                 "added to table (%d - %d) MAX_ROW: %d, addedHeight: %.10f, spaceInFrame: %.10f\n",
                                 static_cast<int>(fNextRow), static_cast<int>(end), static_cast<int>(rows), added,
                                 space);
                // If rows 0 to 5 fit and the block from 5 to 8 leaves -4, that block is undone and
                // fNextRow stays at 5. The space stays negative, which leads to the plug-in step
                // below. When updating in the last frame the block is kept, as no later frame
                // could take it, and the overset case below deals with it.
                if (space < 0 && (mode != kMountUpdating || !table->isLastFrame())) {
                    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "rollback of %d - %d\n",
                                     static_cast<int>(fNextRow), static_cast<int>(end));
                    if (sequence && mark >= 0) sequence->rollBackTo(mark);
                    end = fNextRow;
                    break;
                }
            }
            if (added > columnHeight && columnHeight > 0) {
                // A block taller than a whole column cannot break: it goes in whole.
                fPlacedTable->appendRows(owner, filtered, *this, static_cast<int32_t>(end), static_cast<int32_t>(rows),
                                         true);
                end = rows;
                DTP_ERROR_ALERT("0xa7a00kVORNTableTooLargeToSplit", false);
            }
            // Progress is recorded once the block is there to stay. The member outlives this call,
            // so a later frame carries on from here.
            fNextRow = end;
            if (end >= rows) break;
        }
        // Unlike the measuring sequences this one is committed, which keeps the rows that were not
        // rolled back.
        if (sequence) sequence->commit();
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "Rowcount after continuePlace %d\n",
                         table->getNumRows());
    }
    if (oldBottom && frame) frame->setBottom(*oldBottom);
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                     "continuePlace spaceInFrame=%.10f done e=%d of MAX_ROW=%d for %ls\n", space, static_cast<int>(end),
                     static_cast<int>(rows), getAttribID().id.c_str());
    bool overset = false;
    if (space < 0) {
        // In the last part of an update the rest has nowhere to go. With 10 rows and 6 placed,
        // rows 6 to 10 are added to this frame, the table counts as complete and the user is told
        // that it is overset.
        if (mode == kMountUpdating && plugin && end <= rows && owner && owner->isLastPart()) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "overset table is %ls, for object %ls\n",
                             getAttribID().id.c_str(), getObjectRef().objectID.c_str());
            if (end < rows)
                fPlacedTable->appendRows(owner, filtered, *this, static_cast<int32_t>(fNextRow),
                                         static_cast<int32_t>(rows), true);
            end = fNextRow = rows;
            DTP_ERROR_ALERT("0xa7a00kVORNPagPluginTableOversetStringKey", false);
            overset = true;
        } else if (plugin) {
            // Tells callMountPlugin that rows are left over, so that it stops if the table's frame
            // is the last of the chain.
            notLast = true;
            return Fill::kAskPlugin;
        }
    }
    if (end >= rows) {
        if (plugin && !overset) {
            // The rows of this answer are in and there is room left, so the plug-in may have more
            // to give. At exactly 0 the table stays open for a later call.
            if (space > 0) return Fill::kAskPlugin;
        } else {
            // Letting go of the part marks the table as finished: a later call finds no table and
            // returns kDone.
            fPlacedTable.reset();
        }
    }
    return Fill::kDone;
}

// Looks for the linked frame that holds the start of the placed part and hands it on with the
// whole chain, so that the following frames can be reached by index.
dtpTableRef::Step dtpTableRef::callMountPlugin(MountMode mode, bool notLast, std::unique_ptr<dtpPageItem>& next) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpTableRef::callMountPlugin");
    dtpPageItemTableHelper* table = fPlacedTable ? fPlacedTable->getTableHelper() : nullptr;
    if (!table || !fFilteredTable.fFiltered.usesMountPlugin()) return Step::kDone;
    std::unique_ptr<dtpPageItemTextHelper> text = table->createTextHelper();
    int64_t position = 0, positionEnd = 0;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!text || !factory || !table->getPositionRange(position, positionEnd)) return Step::kDone;
    Parts parts;
    // Frames without a text helper are left out, so indexes count text frames only. The casts and
    // unchecked helpers in the later steps build on this.
    for (const dtpPageItemIDData& id : text->getParts())
        if (std::unique_ptr<dtpPageItem> part = factory->getPageItem(id, 0); part && part->getTextHelper())
            parts.push_back(std::move(part));
    for (size_t i = 0; i < parts.size(); ++i) {
        int32_t start = 0, end = 0, last = 0;
        parts[i]->getTextHelper()->getTextRange(start, end, last, nullptr, nullptr);
        // The end is exclusive: with frames holding 0 to 120 and 120 to 200, a table at 120
        // belongs to the second.
        if (position < start || position >= end) continue;
        // Ends the step when leftover rows have no next frame, or when the frame stands on no
        // page.
        if ((notLast && i + 1 == parts.size()) || !parts[i]->getPageItemHelper() ||
            parts[i]->getPageItemHelper()->getPageIndex() < 0)
            return Step::kDone;
        std::unique_ptr<dtpDocument> document = factory->getDocument(parts[i].get());
        if (!document || !document->getDocumentHelper()) {
            DTP_LOG(dtpLog::kError, "Failed to obtain document from page item");
            return Step::kDone;
        }
        return handleMountPlugin(*document, parts, i, mode, next);
    }
    return Step::kDone;
}

// Gets the next answer, prepares the text for it and places the part. The reply decides whether
// the new part replaces the old one, follows it or moves to the next column.
dtpTableRef::Step dtpTableRef::handleMountPlugin(dtpDocument& document, Parts& parts, size_t index, MountMode mode,
                                                 std::unique_ptr<dtpPageItem>& next) {
    using Response = dtpTableMount::Response;
    dtpPerformance::Item timing(dtpPerformance::kFunctionState, "dtpTableRef::handleMountPlugin", u"");
    // The state the plug-in is asked with. It is put back where an answer cannot be carried out
    // yet, so that the next call asks the same again, and it is stored with the new part.
    const std::u16string state = fTableMountResponse.fState;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "table %ls, index: %d, state %ls\n",
                     fFilteredTable.fFiltered.fTableType.id.c_str(), static_cast<int>(index), state.c_str());
    auto partText = [&](size_t i) { return static_cast<dtpPageItemText*>(parts[i].get()); };
    // A restart, as set by updateAfterMove, takes the table afresh from the server with an empty
    // state instead of asking the plug-in. Going on as kTryThis makes the new table replace the
    // part in place.
    if (fTableMountResponse.fPaginationReply == Response::kRestart) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "Restarting table mount");
        dtpTable server;
        if (!getDBTable(server, parts[index].get())) return failMount(u"the server table could not be fetched again");
        fTableMountResponse.fState.clear();
        fTableMountResponse.fTable = std::move(server);
        fTableMountResponse.fPaginationReply = Response::kTryThis;
    } else {
        fTableMountResponse = getTableMountResponse(document, *partText(index), state, mode != kMountPlacing);
    }
    int32_t reply = fTableMountResponse.fPaginationReply;
    // The parts of this table in the next frame belong to the earlier pagination and are removed
    // before the new ones come. Splitting leaves them alone.
    if (mode != kMountSplitting && reply != Response::kDone && index + 1 < parts.size())
        clearFollowingPart(*partText(index + 1));
    dtpPageItemTableHelper* table = fPlacedTable ? fPlacedTable->getTableHelper() : nullptr;
    // A following part must join the real rows, so an empty last row goes first. The cleared flag
    // is written back to the table, or the next step would delete a row with content.
    if (reply == Response::kContinueWithThis && table) {
        dtpTableRef placed(table->getXMLElement(), nullptr);
        if (placed.hasEmptyLastRow()) {
            const int32_t last = table->getNumRows() - 1;
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "Deleting empty last row %d\n", last);
            table->deleteRows(last, last + 1);
            placed.setEmptyLastRow(false);
            table->setXMLElement(placed);
        }
    }
    int64_t start = 0, end = 0;
    // Read after the row was deleted, since the insert position below depends on the table's
    // present end.
    if (!table || !table->getPositionRange(start, end)) return Step::kDone;
    // While placing, the new column is left to a later call. Otherwise a break after the table
    // sends what follows to the next column, and the rest proceeds as a plain continuation.
    if (reply == Response::kContinueInNewColumn) {
        if (mode == kMountPlacing) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                             "state reset - mounting (ContinueInNewColumn) and not splitting\n");
            fTableMountResponse.fState = state;
            return Step::kDone;
        }
        partText(index)->getTextHelper()->addBreakChar(static_cast<int32_t>(end), 0);
        // The break takes one character, and the new part has to stand behind it.
        ++end;
        if (index + 1 < parts.size()) ++index;
        else
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                             "Table plugin requested next but doesn't exist - ignored");
        reply = Response::kContinueWithThis;
    }
    DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory, "fTableMountResponse.fPaginationReply=%d", reply);
    int64_t insertAt = end;
    // The cases fall through on purpose: moving to a new column ends in replacing the part, and
    // replacing ends in mounting one.
    switch (reply) {
        case Response::kTryInNewColumn: {
            if (mode == kMountPlacing) {
                DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "state reset - mounting\n");
                fTableMountResponse.fState = state;
            }
            if (index + 1 >= parts.size()) return Step::kDone;
            // The table opens the story, so a break before it would leave an empty column behind.
            if (start == 0) {
                DTP_LOG(dtpLog::kInfo, "Table plugin requested next but nothing to be left on this column so abort.");
                fTableMountResponse.fState = state;
                return Step::kStop;
            }
            dtpPageItemTextHelper& text = *partText(index)->getTextHelper();
            // A paragraph mark before the table is swapped for the break, so that no empty
            // paragraph is left. With the table at 40 and the mark at 39, the break goes to 39 and
            // the table stays at 40; without a mark it goes to 40 and the table moves to 41.
            if (text.getCharacters(static_cast<int32_t>(start - 1), static_cast<int32_t>(start)) == u"\r") {
                text.deleteText(static_cast<int32_t>(start - 1), static_cast<int32_t>(start));
                text.addBreakChar(static_cast<int32_t>(start - 1), 0);
            } else {
                text.addBreakChar(static_cast<int32_t>(start), 0);
            }
            // The break has changed the text, so the positions have to be read again.
            if (!table->getPositionRange(start, end)) {
                DTP_LOG(dtpLog::kInfo, "Table plugin requested next but doesn't exist - breaking to split etc");
                fTableMountResponse.fState = state;
                return Step::kDone;
            }
            ++index;
            [[fallthrough]];
        }
        case Response::kTryThis:
            table->deleteToTableEnd();
            // The old part is gone, so the new one takes its place at the old start. A
            // continuation goes in at the end instead.
            insertAt = start;
            [[fallthrough]];
        case Response::kContinueWithThis:
            return mountPart(parts, index, mode, reply, insertAt, state, next);
        case Response::kDone:
            fPlacedTable.reset();
            return Step::kDone;
        case Response::kError:
            return failMount(fTableMountResponse.fState);
        // A restart reply from the plug-in also ends the step here. It stays in
        // fTableMountResponse, so the next call begins with the fresh server table.
        default:
            return Step::kDone;
    }
}

// Turns the answer into a laid out table and inserts its first block of rows at the position. The
// other rows follow in fillFrame, which paginate calls next.
dtpTableRef::Step dtpTableRef::mountPart(Parts& parts, size_t index, MountMode mode, int32_t reply, int64_t position,
                                         const std::u16string& state, std::unique_ptr<dtpPageItem>& next) {
    if (index >= parts.size()) {
        DTP_LOG(dtpLog::kError, "Invalid frame for table pagination plugin mount");
        fPlacedTable.reset();
        return Step::kDone;
    }
    auto* frame = static_cast<dtpPageItemText*>(parts[index].get());
    // Worked on as a copy, so that the stored answer keeps the server's sizes and units.
    dtpTable slice = fTableMountResponse.fTable;
    if (!transformTableForDTP(slice, frame, getContextID(), getWorkspaceID())) slice = dtpTable();
    fitColumnWidths(slice, *frame);
    if (slice.fColumns.empty() || slice.fRows.empty()) {
        DTP_LOG(dtpLog::kError, "Table is invalid after transforming for DTP %ls\n",
                fTableMountResponse.fState.c_str());
        fPlacedTable.reset();
        return Step::kDone;
    }
    const int32_t rowEnd = getMountRange(slice, 0, 0);
    // Has to be set before the insertion, which is passed this reference. It is the state that led
    // to this part, not the one just received.
    setAttribute(kPluginState, state);
    std::unique_ptr<dtpPageItem> part = frame->getTextHelper()->insertTableFragment(
        *frame, slice, *this, static_cast<int32_t>(position), rowEnd, rowEnd == static_cast<int32_t>(slice.fRows.size()),
        slice.fStrokeDrawingOrder);
    auto* inserted = dynamic_cast<dtpPageItemTable*>(part.get());
    if (!inserted) return failMount(u"the table part could not be inserted");
    // Ownership passes from the general pointer to fPlacedTable. Had the cast failed, the part
    // would still belong to the first pointer and be freed on return.
    part.release();
    fPlacedTable.reset(inserted);
    dtpUpdateCounts::ofRun().addItem(inserted);
    // fillFrame continues with the first row not yet inserted, counted in the new slice.
    fNextRow = static_cast<size_t>(rowEnd);
    // The slice becomes the table that fillFrame takes its rows from. A script plug-in works on
    // fFilteredTable itself, so there it is kept.
    if (!slice.fUseScriptMountPlugin) fFilteredTable = FilteredTableMount(slice);
    // Updating, and a split that continues here, go on in the new part's frame.
    if (mode == kMountUpdating || (mode == kMountSplitting && reply == dtpTableMount::Response::kContinueWithThis))
        next = fPlacedTable->getTableHelper() ? fPlacedTable->getTableHelper()->getOwner() : nullptr;
    return Step::kContinue;
}

// The flag makes paginate return false; kStop alone ends the loop without marking a failure.
dtpTableRef::Step dtpTableRef::failMount(const std::u16string& why) {
    DTP_LOG(dtpLog::kError, "Error state from server in call tableMounted %ls\n", why.c_str());
    fPlacedTable.reset();
    fMountFailed = true;
    return Step::kStop;
}

// With several matches the last one is returned. A match without extent sets overset, and bounds
// that could not be read stay at 0 and count the same.
std::unique_ptr<dtpPageItemTable> dtpTableRef::getTableFromFrame(dtpPageItemText& frame, bool& overset) const {
    overset = false;
    std::unique_ptr<dtpPageItemTable> found;
    for (std::unique_ptr<dtpPageItem>& item : findMatchingTableRefs(frame, false)) {
        double left = 0, top = 0, right = 0, bottom = 0;
        if (item->getPageItemHelper()) item->getPageItemHelper()->getBounds(left, top, right, bottom);
        auto* table = static_cast<dtpPageItemTable*>(item.get());
        DTP_LOG_CATEGORY(dtpLog::kFinest, dtpTableRef::kLogCategory,
                         "getTableFromFrame l=%f, t=%f, r=%f, b=%f, numRows=%d, numCols=%d", left, top, right, bottom,
                         table->getTableHelper() ? table->getTableHelper()->getNumRows() : 0,
                         table->getTableHelper() ? table->getTableHelper()->getNumCols() : 0);
        if (left == right && top == bottom) overset = true;
        // Released first, as the list and the result must not both own the table.
        item.release();
        found.reset(table);
    }
    return found;
}

void dtpTableRef::clearFollowingPart(dtpPageItemText& frame) {
    std::vector<std::unique_ptr<dtpPageItem>> tables = findMatchingTableRefs(frame, false);
    // Goes from back to front, so that a deletion does not shift the tables still to come.
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        if (dtpPageItemTableHelper* table = static_cast<dtpPageItemTable*>(it->get())->getTableHelper())
            table->deleteToTableEnd();
}

// Measures the part, asks the script plug-in or the server, and then checks and corrects the
// answer. The measures go out in millimetres. With trim set, a surplus last row is also deleted
// from the part.
dtpTableMount::Response dtpTableRef::getTableMountResponse(dtpDocument& document, dtpPageItemText& part,
                                                           const std::u16string& state, bool trim) {
    dtpTableMount::Response response;
    dtpDocumentHelper& helper = *document.getDocumentHelper();
    dtpPageItemHelper* frame = part.getPageItemHelper();
    double left = 0, top = 0, right = 0, bottom = 0;
    if (frame) frame->getBounds(left, top, right, bottom);
    double frameHeight = bottom - top;
    // The page is the frame's own, before it is lowered for measuring.
    const int32_t pageIndex = frame ? frame->getPageIndex() : 0;
    dtpTableMount::Request request;
    std::vector<double> savedWidths;
    double rowsHeight = 0;
    {
        // The frame is lowered for the length of this block only. The bounds were read before it,
        // and the plug-in is asked after it.
        dtpPageItemTable::MeasuringDrop drop(&part);
        bool overset = false;
        std::unique_ptr<dtpPageItemTable> placed = getTableFromFrame(part, overset);
        // An overset table has no usable measures. The request then goes out with the frame's data
        // but without row heights and column widths.
        const bool measurable = placed && !overset && placed->getTableHelper();
        if (!measurable)
            DTP_LOG(dtpLog::kWarning, "Could not calculate table row/column heights because table is overset.  Table may "
                                      "not split correctly.");
        else
            adjustReportedFrameHeight(frameHeight, left, top, right, bottom, part, *placed);
        fillFrameRequest(helper, pageIndex, left, right, frameHeight, request);
        request.state = state;
        if (measurable) {
            dtpPageItemTableHelper& table = *placed->getTableHelper();
            const dtpTable& filtered = fFilteredTable.fFiltered;
            for (size_t k = 0; k < filtered.fColumns.size(); ++k) {
                const double points = table.getColWidth(static_cast<int32_t>(k));
                double width = points;
                helper.convertDTPToMillimetres(width);
                request.colWidths.push_back(width);
                savedWidths.push_back(points);
                // Hidden columns are reported with width 0 after the column they follow. Widths of
                // 50 and 30 with two hidden columns after the first give 50, 0, 0, 30, while
                // savedWidths holds two entries, one for each column of the table.
                request.colWidths.insert(request.colWidths.end(), static_cast<size_t>(filtered.fColumns[k].fHiddenColumns), 0.0);
            }
            int32_t rows = table.getPartRowCount();
            // The part has more rows than were placed from the table, so its last row is not
            // reported. With fNextRow at 5 and 6 rows, 5 heights go out, and trimming deletes the
            // sixth row.
            if (rows > static_cast<int32_t>(fNextRow)) {
                --rows;
                if (trim) table.deleteRows(table.getNumRows() - 1, table.getNumRows());
            }
            for (int32_t i = 0; i < rows; ++i) {
                double height = table.getPartRowHeight(i);
                helper.convertDTPToMillimetres(height);
                request.rowHeights.push_back(height);
                // Summed in millimetres, the unit of the page column height it is compared with
                // below.
                rowsHeight += height;
                if (static_cast<size_t>(i) < filtered.fRows.size())
                    request.rowHeights.insert(request.rowHeights.end(),
                                              static_cast<size_t>(filtered.fRows[static_cast<size_t>(i)].fHiddenRows), 0.0);
            }
        }
    }
    if (fFilteredTable.fFiltered.fUseScriptMountPlugin) {
        fFilteredTable.setMountRequest(request, &response);
        dtpVORNLogicEvent::getInstance().performTableMountPlugin(part, fFilteredTable);
    } else if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance()) {
        response = retrieval->tableMounted(getMountObjectRequest(), request);
    } else {
        response.fPaginationReply = dtpTableMount::Response::kError;
        response.fState = u"No object retrieval for the table mount plug-in";
    }
    // Comes before the corrections below, so that they see an empty table as an error already.
    checkMountResponse(response);
    // A part that fills a whole column gains no room by moving to the next, and the plug-in could
    // go on asking for another. With 250 mm of rows in a column of 250 mm the mount therefore ends
    // as an error.
    if (response.fPaginationReply == dtpTableMount::Response::kTryInNewColumn &&
        rowsHeight >= request.pageColumnHeight) {
        response.fPaginationReply = dtpTableMount::Response::kError;
        response.fState = u"Server asked for next but table is full page height";
        DTP_ERROR_ALERT("0xa7a00kVORNTableRetryNextFullPage", false);
    }
    // The answer asks for the measured widths back. They were saved in points before the
    // conversion, and with a width set fitColumnWidths does not measure those columns again.
    if (response.status.find(u"calcColumnWidthsReset") != std::u16string::npos) {
        std::vector<dtpTable::Column>& columns = response.fTable.fColumns;
        if (savedWidths.size() == columns.size()) {
            for (size_t k = 0; k < columns.size(); ++k) {
                columns[k].fWidth.fUnit = kPointsUnit;
                columns[k].fWidth.fSize = savedWidths[k];
                DTP_LOG_CATEGORY(dtpLog::kDebug, "Table", "Restored %d width to %f\n", static_cast<int>(k), savedWidths[k]);
            }
        } else if (response.fPaginationReply != dtpTableMount::Response::kDone &&
                   response.fPaginationReply != dtpTableMount::Response::kError) {
            DTP_LOG(dtpLog::kWarning, "Table column count does not match (old %d, new %d)\n",
                    static_cast<int>(savedWidths.size()), static_cast<int>(columns.size()));
        }
    }
    traceTableMountResponse(request, response);
    return response;
}

// Changes nothing in the document itself. It marks the answer as a restart, so that the next
// plug-in step fetches the table again and replaces the part for its new column.
void dtpTableRef::updateAfterMove() {
    dtpPageItemTableHelper* table = fPlacedTable ? fPlacedTable->getTableHelper() : nullptr;
    if (!table || !fFilteredTable.fFiltered.usesMountPlugin()) return;
    std::unique_ptr<dtpPageItemTextHelper> text = table->createTextHelper();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!text || !factory) return;
    const std::vector<dtpPageItemIDData> parts = text->getParts();
    // Restarting replaces a single part, so a chain of several frames, or a frame with more than
    // one part of the table, is left as it is.
    if (parts.size() != 1) return;
    std::unique_ptr<dtpPageItem> frame = factory->getPageItem(parts.front(), 0);
    if (!frame || findMatchingTableRefs(*frame, false).size() != 1) return;
    DTP_LOG(dtpLog::kDebug,
            "Single text frame with part placed table moved to new column.fTableMountResponse.fPaginationReply=%d, "
            "fTableMountResponse.fState=\"%ls\"",
            fTableMountResponse.fPaginationReply, fTableMountResponse.fState.c_str());
    fTableMountResponse.fPaginationReply = dtpTableMount::Response::kRestart;
}
