// The table page item brought up to date with the server: the update slot, the four update options,
// rebuilding and refreshing cells, spanning rows and the layer actions.
#include "dtpPageItemTable.h"

#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemText.h"
#include "dtpStatus.h"
#include "dtpTableRef.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kTableUpdateCategory = "dtpPageItemTable";
const char* const kProcessedLine = "  processed item ID %ls - type %s\n";
// Heights of a spanning row are lowered in these steps, down to no less than one step.
constexpr double kHeightStep = 1.0;
// Heights closer than this are the same.
constexpr double kHeightTolerance = 0.001;

// Null is the normal answer for a row or index that the table does not hold, negative ones
// included, and the callers take it as "nothing for this cell". The index counts the entries of
// fCells, so it is the nth cell of the row rather than a column number.
const dtpTable::Cell* cellAt(const dtpTable& table, int32_t row, int32_t index) {
    if (row < 0 || index < 0 || static_cast<size_t>(row) >= table.fRows.size()) return nullptr;
    const std::vector<dtpTable::Cell>& cells = table.fRows[static_cast<size_t>(row)].fCells;
    return static_cast<size_t>(index) < cells.size() ? &cells[static_cast<size_t>(index)] : nullptr;
}

// Logs and counts one part that an update went through.
void countPart(dtpPageItemTable& part, const char* category) {
    const std::u16string uid = part.getPageItemIDData().getUIDString();
    DTP_LOG_CATEGORY(dtpLog::kDebug, category, kProcessedLine, uid.c_str(), part.getTypeName());
    dtpUpdateCounts::ofRun().addItemID(part.getPageItemIDData());
}

}  // namespace

// Moves the bottom of the frame by kMeasuringDrop for as long as the object lives. setBottom hands
// back the former value, which the destructor needs. With no frame, an invalid helper or
// unreadable bounds fHelper ends up null, which also turns the destructor into a no-op, so a
// bottom that was not moved is not "restored".
dtpPageItemTable::MeasuringDrop::MeasuringDrop(dtpPageItem* frame)
    : fHelper(frame ? frame->getPageItemHelper() : nullptr) {
    double left = 0, top = 0, right = 0, bottom = 0;
    // While a table is replaced, the text item over it still names the deleted table.
    if (fHelper && fHelper->isValid() && fHelper->getBounds(left, top, right, bottom))
        fOldBottom = fHelper->setBottom(bottom + kMeasuringDrop);
    else fHelper = nullptr;
}

// Puts the old bottom back on whichever path the scope is left, so code that measures may return
// early without doing it itself.
dtpPageItemTable::MeasuringDrop::~MeasuringDrop() {
    if (fHelper) fHelper->setBottom(fOldBottom);
}

// The text item works on its own copies of the helpers but keeps the options as a bare pointer.
// The options must therefore outlive the item, and a later change to them, such as setting forced,
// is seen by the references that ask the item.
std::unique_ptr<dtpPageItemText> dtpPageItemTable::createTextItem(const dtpUpdateOptions* options) const {
    const dtpPageItemHelper* helper = getPageItemHelper();
    return std::make_unique<dtpPageItemText>(helper ? helper->clone() : nullptr,
                                             fTableHelper ? fTableHelper->createTextHelper() : nullptr, options);
}

// Runs work on the parts of the table in list order until work returns false. With fewer than two
// parts, or without a factory, this item stands for the whole table.
void dtpPageItemTable::forEachPart(const std::function<bool(dtpPageItemTable&)>& work) {
    const std::vector<dtpPageItemIDData> parts = getPageItemDataList();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (parts.size() < 2 || !factory) {
        work(*this);
        return;
    }
    for (const dtpPageItemIDData& id : parts) {
        // This part is served by the item itself and not by a second item for the same ID, so that
        // the table helper the caller goes on using is the one that did the work.
        if (id == getPageItemIDData()) {
            if (!work(*this)) return;
            continue;
        }
        // The item for another part lives for one turn of the loop. Work must not keep a reference
        // to it or to its helper. IDs that yield no table item are passed over.
        std::unique_ptr<dtpPageItem> item = factory->getPageItem(id, 0);
        auto* part = dynamic_cast<dtpPageItemTable*>(item.get());
        if (part && !work(*part)) return;
    }
}

// Gives one answer for the whole table. A table without the mount plugin is compared once;
// otherwise each part is compared with its own share of the server table, and the first answer
// other than kRefreshCells ends the walk and counts for the rest. With answers refresh, rebuild
// for the first two of three parts, the result is rebuild and the third part is not asked.
int32_t dtpPageItemTable::getUpdateOptionForParts(const dtpTable& server, dtpUpdateOptions& options,
                                                  dtpTableRef& reference) {
    if (!server.usesMountPlugin()) {
        dtpTable page;
        return getUpdateOption(server, options, page);
    }
    int32_t answer = kRefreshCells;
    forEachPart([&](dtpPageItemTable& part) {
        dtpTable page;
        answer = part.getUpdateOption(reference.adaptMountedTable(part, false, std::nullopt), options, page);
        return answer == kRefreshCells;
    });
    return answer;
}

// True means "nothing failed" and also covers a table that the options do not concern. An included
// table is either rebuilt directly or, with tryTableContent, compared with the server first; a
// table that is not itself included can still have its cells refreshed for requested attributes or
// assets.
bool dtpPageItemTable::update(const dtpUpdateOptions& options) {
    if (!fTableHelper) return true;
    dtpTableRef reference = getTableRef();
    // The object test applies just to references that carry an attribute ID. A table without one
    // goes on, whatever object the options name.
    if (!reference.getAttribID().isEmpty() && !options.matchesObject(getPlaceDataHolder().autopageMountObject))
        return true;
    // When contents are compared, the first part acts for the table and reaches the other parts
    // through forEachPart. Letting later parts through would repeat the work once per part.
    if (options.tryTableContent && !isFirstTablePart(reference)) return true;
    std::unique_ptr<dtpPageItemText> text = createTextItem(&options);
    const bool tables = options.allTable || !options.tables.empty();
    if (tables && options.isTableIncluded(reference.getAttribID())) {
        if (!options.tryTableContent) {
            const dtpPageItemText::PassScope pass = text->enterPass(text->placeContextForUpdate(options));
            return updateFromOptions(reference, *text, options);
        }
        // Only forced, tryTableContent and versionChange are carried over. The table itself was
        // asked for, so the caller's attribute and asset lists must not narrow which of its cells
        // are refreshed.
        dtpUpdateOptions fresh;
        fresh.initDefaults(options.forced);
        fresh.tryTableContent = options.tryTableContent;
        fresh.versionChange = options.versionChange;
        return handleTableUpdate(fresh, reference, *text);
    }
    if (options.allAttr || !options.attributes.empty() || options.allAsset || !options.assets.empty()) {
        const bool updated = handleTableUpdate(options, reference, *text);
        // The host table may have been replaced while its cells were updated.
        setPageItemIDData(text->getPageItemIDData());
        return updated;
    }
    return true;
}

// Brings the reference to the version, context and workspace recorded for the page item, if a
// version change was asked for. Without a recorded version ID nothing is mapped, not even a
// context or workspace. The table helper must exist, which handleTableUpdate checks beforehand.
void dtpPageItemTable::alignVersion(const dtpUpdateOptions& options, dtpTableRef& reference) {
    if (options.versionChange == 0) return;
    const dtpVORNPageItemDataHolder& data = getVORNPageItemData();
    const std::u16string version = data.getVersionID();
    if (version.empty()) return;
    bool changed = reference.mapVersionObject(version);
    // The mapping call stands left of the "or" on purpose: with the operands swapped, an earlier
    // change would short-circuit it and the context would not be mapped.
    if (!data.getContextID().isEmpty()) changed = reference.mapVersionContext(data.getContextID()) || changed;
    if (!data.getWorkspaceID().isEmpty()) changed = reference.mapWorkspace(data.getWorkspaceID()) || changed;
    if (changed) fTableHelper->setXMLElement(reference);
}

// Decides where the cell contents come from, runs the walk and then writes the placed value back.
// The options are taken by value because the rebuild case sets forced in them, which must not
// reach the caller.
bool dtpPageItemTable::handleTableUpdate(dtpUpdateOptions options, dtpTableRef& reference, dtpPageItemText& textItem) {
    if (!fTableHelper) return true;
    // Comes before the fetch, so that the server table is asked for with the aligned version.
    alignVersion(options, reference);
    dtpTable page, server;
    bool keepStructure = false, rewritePlacedValue = false, tryContent = options.tryTableContent;
    if (options.dontUpdateValue) {
        bool included = false;
        // With values kept, the table read from the page is its own source. The server table stays
        // empty and is not fetched.
        page = buildPageTable(options, included);
    } else if (options.tryTableContent && reference.isValid()) {
        // A plain table has no server table to compare with: its cells update themselves.
        if (!reference.getDBTable(server, &textItem))
            return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kServer,
                            "Table %ls not updated: its server table could not be fetched",
                            reference.getAttribID().id.c_str());
        // getUpdateOptionForParts may alter the options it is given, so it gets a copy and the
        // walk below still runs with those that were asked for.
        dtpUpdateOptions asked = options;
        switch (getUpdateOptionForParts(server, asked, reference)) {
            case kKeepStructure:
                keepStructure = true;
                tryContent = false;
                server = dtpTable();  // as without tryTableContent: the cells update themselves
                break;
            case kRebuild: {
                options.forced = true;
                // The text item still points to the caller's options. For the rebuild it is
                // switched to this local copy with forced set, and the scope ends before the copy
                // goes out of existence.
                const dtpPageItemText::OptionsScope running = textItem.runWith(&options);
                return updateFromOptions(reference, textItem, options);
            }
            case kRefreshCells:
                // Writing the placed value back belongs to this case alone: here the cells take
                // the server's contents, so the stored value has to follow them.
                rewritePlacedValue = true;
                break;
            // Any other answer means there is nothing to change. It leaves as a success, without a
            // cell walk and without finishTableUpdate.
            default:
                return true;
        }
    }

    bool updated = true;
    if (server.usesMountPlugin()) {
        reference.clearMountResponse();
        forEachPart([&](dtpPageItemTable& part) {
            const dtpTable share = reference.adaptMountedTable(part, false, std::nullopt);
            // A failing part does not stop the walk: the remaining parts are still brought up to
            // date, and the failure shows in the result and holds back the new placed value.
            if (!part.performTableUpdate(page, share, true, options, reference, keepStructure)) updated = false;
            countPart(part, "TableMountPlugin");
            return true;
        });
        // A failed update keeps the old placed value, so that the write-back check cannot pass a
        // half-updated table.
        if (updated && rewritePlacedValue) {
            reference.setPlacedValue(server.toXML());
            // The parts each have a table helper of their own, so the reference with the new
            // placed value has to be written to every one of them that has a helper.
            forEachPart([&](dtpPageItemTable& part) {
                if (part.fTableHelper) part.fTableHelper->setXMLElement(reference);
                return true;
            });
        }
    } else {
        updated = performTableUpdate(page, server, tryContent, options, reference, keepStructure);
        if (updated && rewritePlacedValue) {
            // Unlike the mounted case, the stored table is read back and given the server's cell
            // contents, instead of being replaced as a whole by the server's XML.
            dtpTable placed;
            placed.fromXML(reference.getPlacedValue());
            placed.updateCellContents(server);
            reference.setPlacedValue(placed.toXML());
            fTableHelper->setXMLElement(reference);
        }
    }
    fTableHelper->finishTableUpdate();
    return updated;
}

// Walks the cells and picks one source per cell, in a fixed precedence: kept values from the page
// table, then the server cell at the same position, then the server cell found through the
// position map, and last the cell's own update. That last one alone can fail a cell; the other
// branches answer true even if no content was found.
bool dtpPageItemTable::performTableUpdate(const dtpTable& page, const dtpTable& server, bool tryTableContent,
                                          const dtpUpdateOptions& options, const dtpTableRef& reference,
                                          bool keepStructure) {
    const CellPositionMap map = getCellPositionMap(page, server);
    // A cell with no counterpart, or whose content the options leave out, stays as it is.
    auto refresh = [&](dtpPageItem& cell, const dtpTable::Cell* from) {
        if (from && isCellContentIncluded(*from, options))
            cell.updateTableCell(*from, reference, server, *fTableHelper, options);
    };
    return forEachCell([&](dtpPageItem& cell) {
        // Row and cell number are the state of the helper's iterator, which forEachCell moves
        // along. They are valid for the current cell only and must be read inside the callback.
        const int32_t row = fTableHelper->getCurrentRow();
        const int32_t n = fTableHelper->getIteratorNthCell();
        if (options.dontUpdateValue) {
            if (const dtpTable::Cell* shown = cellAt(page, row, n))
                cell.updateTableCell(*shown, reference, page, *fTableHelper, options);
            return true;
        }
        if (tryTableContent) {
            const dtpTable::Cell* from = cellAt(server, row, n);
            // Needed for the log line alone; a row beyond the server table reports 0 cells.
            const size_t serverCells = row >= 0 && static_cast<size_t>(row) < server.fRows.size()
                                           ? server.fRows[static_cast<size_t>(row)].fCells.size()
                                           : 0;
            DTP_LOG_CATEGORY(dtpLog::kDebug, kTableUpdateCategory,
                             "Checking isUpdateRequested for row %d : cell : %d, dbTable::Row has %d cells", row, n,
                             static_cast<int>(serverCells));
            refresh(cell, from);
            return true;
        }
        if (keepStructure) {
            // The key is the position on the page, the value the position in the server table. If
            // {2, 0} maps to {3, 0}, the first cell of page row 2 takes the first cell of server
            // row 3. A cell that is not in the map falls through to its own update.
            const auto mapped = map.find({row, n});
            if (mapped != map.end()) {
                refresh(cell, cellAt(server, mapped->second.first, mapped->second.second));
                return true;
            }
        }
        return cell.update(options);
    });
}

// Translates the options into the two arguments updateTable understands: any versionChange other
// than 0 becomes true, and dontUpdateValue becomes the mode kKeepPlacedValues.
bool dtpPageItemTable::updateFromOptions(dtpTableRef& reference, dtpPageItemText& textItem,
                                         const dtpUpdateOptions& options) {
    return updateTable(reference, textItem, options.versionChange != 0,
                       options.dontUpdateValue ? kKeepPlacedValues : 0);
}

// Lets the reference process itself, which fetches and places the table, and refreshes cells
// afterwards only if the table was merely retagged during a version change. Parts other than the
// first return true at once.
bool dtpPageItemTable::updateTable(dtpTableRef& reference, dtpPageItemText& textItem, bool versionChange,
                                   int32_t mode) {
    if (!fTableHelper) return true;
    // Must be read before process runs, since processing can place a table and so change the
    // answer. Both process and the choice of the follow-up below depend on the earlier state.
    const bool hadPlacedTable = reference.hasPlacedTable();
    if (!isFirstTablePart(reference)) return true;
    std::unique_ptr<dtpVORNTextIterator> iterator = fTableHelper->createVORNTextIterator();
    // These options are set up here and not taken from the caller. They serve the cell refresh
    // after a retagging, while the references inside process ask the text item for its own.
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.tryTableContent = true;
    options.versionChange = 1;
    const dtpPageItemText::PlaceContext& current = textItem.getPlaceContext();
    // This flag and the kKeepValues bit of the pass belong together: one steers the cell walk
    // below, the other the references that process runs through.
    if (mode == kKeepPlacedValues) options.dontUpdateValue = true;
    const dtpPageItemText::PassScope pass = textItem.enterPass(
        mode == kKeepPlacedValues ? current.withState(current.state | dtpPageItemText::kKeepValues) : current);
    // A failed fetch or placement leaves the table as it is and fails the update.
    if (!reference.process(iterator.get(), &textItem, hadPlacedTable)) return false;
    const bool retagged = reference.getUpdateKind() == dtpTableRef::kTableRetagged && versionChange;
    if (!retagged) return true;
    // With no table placed before, the full comparison in handleTableUpdate decides what to do.
    // Otherwise the parts are refreshed directly below.
    if (!hadPlacedTable) return handleTableUpdate(options, reference, textItem);
    bool updated = true;
    forEachPart([&](dtpPageItemTable& part) {
        bool included = false;
        const dtpTable page = part.buildPageTable(options, included);
        // With kKeepPlacedValues performTableUpdate reads the cell contents from the page table,
        // so an empty share is enough and the mounted table need not be adapted.
        const dtpTable share =
            mode == kKeepPlacedValues ? dtpTable() : reference.adaptMountedTable(part, false, std::nullopt);
        if (!part.performTableUpdate(page, share, true, options, reference, false)) updated = false;
        countPart(part, "TableMountPlugin");
        return true;
    });
    return updated;
}

// Refreshes the cells from the server cells at the same positions, without the content filter that
// performTableUpdate applies. Cells the server table lacks stay untouched.
void dtpPageItemTable::applyServerCells(dtpTableRef& reference, const dtpTable& server, dtpUpdateOptions options,
                                        bool writePlacedValue) {
    if (!fTableHelper) return;
    // For a mounted table the caller passes false: server is then just the share of one part, and
    // storing it would overwrite the placed value of the whole table, which the caller has already
    // set.
    if (writePlacedValue) reference.setPlacedValue(server.toXML());
    fTableHelper->setXMLElement(reference);
    forEachCell([&](dtpPageItem& cell) {
        if (const dtpTable::Cell* from =
                cellAt(server, fTableHelper->getCurrentRow(), fTableHelper->getIteratorNthCell()))
            cell.updateTableCell(*from, reference, server, *fTableHelper, options);
        return true;
    });
    fTableHelper->finishTableUpdate();
}

// For a table whose structure stays. Cells that map to an existing server cell take its content;
// the others, including those mapped to a position the server table does not have, run their own
// layer action with apply off.
void dtpPageItemTable::keepStructureCells(const dtpTable& page, const dtpTable& server, const dtpTableRef& reference,
                                          const dtpUpdateOptions& options, const dtpLayerVersionMap& layerMap,
                                          int32_t mode) {
    const CellPositionMap map = getCellPositionMap(page, server);
    forEachCell([&](dtpPageItem& cell) {
        const auto mapped = map.find({fTableHelper->getCurrentRow(), fTableHelper->getIteratorNthCell()});
        const dtpTable::Cell* from =
            mapped == map.end() ? nullptr : cellAt(server, mapped->second.first, mapped->second.second);
        if (from) cell.updateTableCell(*from, reference, server, *fTableHelper, options);
        else cell.layerAction(layerMap, false, false, mode, false);
        return true;
    });
    fTableHelper->finishTableUpdate();
}

// Carries out an answer of getUpdateOption for the layer actions. A value outside the three cases
// changes nothing. The mode matters for a kept structure, where it goes on to the cells, and for a
// rebuild, where it can ask to keep the placed values.
void dtpPageItemTable::applyUpdateOption(int32_t option, dtpTableRef& reference, const dtpTable& page,
                                         const dtpTable& server, const dtpUpdateOptions& options,
                                         const dtpLayerVersionMap& layerMap, int32_t mode,
                                         dtpPageItemText& textItem) {
    switch (option) {
        case kKeepStructure:
            reference.setPlacedValue(u"");
            fTableHelper->setXMLElement(reference);
            keepStructureCells(page, server, reference, options, layerMap, mode);
            break;
        case kRebuild:
            updateTable(reference, textItem, true, mode);
            break;
        case kRefreshCells:
            applyServerCells(reference, server, options, true);
            break;
        default:
            break;
    }
}

// Copies the layer's version, context and workspace to the reference and tells whether anything
// changed. Empty fields leave the reference's own value alone.
bool dtpPageItemTable::takeLayerVersion(dtpTableRef& reference, const dtpLayerVersion& entry) {
    bool changed = !entry.versionID.empty() && reference.mapVersionObject(entry.versionID);
    if (!entry.contextID.isEmpty()) changed = reference.mapVersionContext(entry.contextID) || changed;
    if (!entry.workspaceID.isEmpty()) changed = reference.mapWorkspace(entry.workspaceID) || changed;
    // Runs after the context was mapped, so clearContext wins: an entry with both a context ID and
    // clearContext leaves the reference without a context.
    if (entry.clearContext && reference.hasAttribute(dtpVersionedRef::kContext)) {
        reference.removeAttribute(dtpVersionedRef::kContext);
        changed = true;
    }
    return changed;
}

// Moves the table to the version its layer is mapped to. With apply the server table is fetched
// and compared first; without it the table is rebuilt through its reference. A table with no valid
// reference hands the action to its cells, and one failing there turns the answer to false.
bool dtpPageItemTable::layerAction(const dtpLayerVersionMap& layerMap, bool first, bool apply, int32_t mode,
                                   bool last) {
    const bool answer = dtpPageItem::layerAction(layerMap, first, apply, mode, last);
    if (!fTableHelper) return answer;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid())
        return forEachCell([&](dtpPageItem& cell) { return cell.layerAction(layerMap, false, apply, mode, last); })
                   ? answer
                   : false;
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end()) return answer;
    if (!isFirstTablePart(reference)) return true;
    dtpUpdateOptions options(true, true, true, -1, -1);
    options.versionChange = 1;
    std::unique_ptr<dtpPageItemText> text = createTextItem(&options);
    dtpTable server;
    int32_t option = kRebuild;
    // Without apply the references take the layer's version from the text item's context.
    const dtpPageItemText::PassScope pass =
        text->enterPass(apply ? text->getPlaceContext() : text->placeContextFromVersion(entry->second));
    if (apply) {
        // The reference is a local copy. If the fetch below fails, the method leaves before the
        // new version is written to the table.
        takeLayerVersion(reference, entry->second);
        if (!reference.getDBTable(server, text.get()))
            return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kServer,
                            "Table %ls left on its version: its server table could not be fetched",
                            reference.getAttribID().id.c_str());
        option = getUpdateOptionForParts(server, options, reference);
    } else if (mode == 0) {
        // The text item holds a pointer to these options, so setting forced here still reaches the
        // references although the item was created earlier.
        options.forced = true;
    }
    // A mounted table is refreshed here and not in applyUpdateOption, because each part has to get
    // its own share. The placed value is set once, from the complete server table, before the
    // parts are walked.
    if (option == kRefreshCells && server.usesMountPlugin()) {
        reference.setPlacedValue(server.toXML());
        reference.clearMountResponse();
        forEachPart([&](dtpPageItemTable& part) {
            part.applyServerCells(reference, reference.adaptMountedTable(part, false, std::nullopt), options, false);
            countPart(part, "layerAction");
            return true;
        });
    } else {
        applyUpdateOption(option, reference, dtpTable(), server, options, layerMap, mode, *text);
    }
    return answer;
}

// Works like layerAction but also gives the reference a new object. The layer is looked up before
// the reference is tested, so on an unmapped layer the cells of a table without a valid reference
// are not asked either.
bool dtpPageItemTable::layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap,
                                            bool apply, int32_t mode, bool last) {
    const bool answer = dtpPageItem::layerActionForObject(object, layerMap, apply, mode, last);
    if (!fTableHelper) return answer;
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end()) return answer;
    dtpTableRef reference = getTableRef();
    if (!reference.isValid())
        return forEachCell([&](dtpPageItem& cell) {
                   return cell.layerActionForObject(object, layerMap, apply, mode, last);
               })
                   ? answer
                   : false;
    dtpUpdateOptions options(true, true, true, -1, -1);
    std::unique_ptr<dtpPageItemText> text = createTextItem(&options);
    dtpTable server;
    int32_t option = kRebuild;
    const dtpPageItemText::PassScope pass =
        text->enterPass(apply ? text->getPlaceContext() : text->placeContextFromVersion(entry->second));
    if (apply) {
        bool changed = takeLayerVersion(reference, entry->second);
        // setObjectRef is called first so that it runs even when the version has already changed.
        // Either change alone is enough to mark a version change.
        changed = reference.setObjectRef(object) || changed;
        if (changed) options.versionChange = 1;
        if (!reference.getDBTable(server, text.get()))
            return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kServer,
                            "Table %ls left on its object: its server table could not be fetched",
                            reference.getAttribID().id.c_str());
        dtpTable page;
        option = getUpdateOption(server, options, page);
    } else {
        options.forced = true;
    }
    // No page table: with the structure kept every cell takes its own layer action.
    applyUpdateOption(option, reference, dtpTable(), server, options, layerMap,
                      option == kKeepStructure && mode == 0 ? 1 : mode, *text);
    return answer;
}

// Asks the cells of the row one by one until getItemAt has no further cell, which is what ends the
// loop. Only kOversetDoesNotFit counts; an undecided cell passes as fitting.
bool dtpPageItemTable::isRowOverset(int32_t row) {
    for (int32_t k = 0;; ++k) {
        std::unique_ptr<dtpPageItem> cell = fTableHelper->getItemAt(row, k);
        if (!cell) return false;
        if (cell->getOversetState() == dtpPageItemText::kOversetDoesNotFit) return true;
    }
}

// Lowers growing rows that hold a spanning cell to the smallest height at which their text still
// fits, then gives back height if the span has become too low for that cell. Rows run from first
// up to but not including end, both clipped to the server table. A row is growing if its server
// height is 0 or less.
void dtpPageItemTable::adjustSpannedRowHeights(dtpPageItem* frame, const dtpTable& server, int32_t first,
                                               int32_t end) {
    if (!fTableHelper || !dtpLog::getInstance().getDynamicConfig("disableSpannedRowHeightsAdjustment").empty())
        return;
    MeasuringDrop drop(frame);
    if (dtpPageItemTextHelper* text = frame ? frame->getTextHelper() : nullptr) {
        int32_t start = 0, stop = 0, last = 0;
        text->getTextRange(start, stop, last, nullptr, nullptr);
    }
    const int32_t rows = static_cast<int32_t>(server.fRows.size());
    end = std::min(end, rows);
    auto grows = [&](int32_t r) { return server.fRows[static_cast<size_t>(r)].fHeight.fSize <= 0; };
    auto setHeight = [&](int32_t r, double height) { fTableHelper->resize(false, r, r + 1, height, false); };
    for (int32_t r = std::max(0, first); r < end; ++r) {
        int32_t span = 1;
        for (const dtpTable::Cell& cell : server.fRows[static_cast<size_t>(r)].fCells) span = std::max(span, cell.fRowSpan);
        if (!grows(r) || span < 2) continue;
        const double before = fTableHelper->getRowHeight(r);
        // A row span can reach past the table and is cut there: with 5 rows, a span of 4 from row
        // 3 covers rows 3 and 4.
        const int32_t spanEnd = std::min(r + span, rows);
        double sum = 0;
        for (int32_t q = r; q < spanEnd; ++q) {
            const double height = fTableHelper->getRowHeight(q);
            DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d has height %f before adjust. %ls", q, height,
                             grows(q) ? u"Variable height" : u"Fixed height");
            sum += height;
        }
        // Fitting is found out by shrinking until the text is overset. A row that is overset
        // already gives no such signal, and one of at most a single step has no room to shrink.
        if (isRowOverset(r) || before <= kHeightStep) {
            DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d was already overset. Row height = %f", r, before);
            continue;
        }
        double height = before;
        while (height > kHeightStep) {
            height -= kHeightStep;
            setHeight(r, height);
            if (isRowOverset(r)) break;
        }
        // The loop stops one step too low, at the height that no longer fits. From 30, with
        // overset first seen at 11, the row goes back to 12.
        const double adjusted = height + kHeightStep;
        setHeight(r, adjusted);
        DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Adjusted height of row %d from %f to %f", r, before, adjusted);
        // The very first step was too much, so the row is back at its old height and the span has
        // lost nothing.
        if (std::fabs(adjusted - before) <= kHeightTolerance) {
            DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d already a minimum height. Row height = %f", r, adjusted);
            continue;
        }
        // The sum was taken before the change. With rows of 30 and 10 it was 40, and after
        // lowering the first to 12 it is 22, which is 8 short of the former 30. With a second row
        // of 20 it would be 32 and nothing more is needed.
        sum += adjusted - before;
        if (sum >= before) {
            DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d height adjustment complete. Span Height = %f", r, sum);
            continue;
        }
        // The span lost height its spanning cell needs: its growing rows share the shortfall.
        const double shortfall = before - sum;
        std::vector<int32_t> growing;
        for (int32_t q = r; q < spanEnd; ++q)
            if (grows(q)) growing.push_back(q);
        // Row r is itself growing, so the list holds at least that row. If it is the only one, it
        // takes back the whole shortfall: 12 + 8 gives 20.
        if (growing.size() < 2) {
            setHeight(r, adjusted + shortfall);
            DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d height adjustment complete. Row adjusted to %f", r,
                             adjusted + shortfall);
            continue;
        }
        // With two growing rows and a shortfall of 8 each share is 4, so the rows go from 12 and
        // 10 to 16 and 14, provided both lie before the last row of the range.
        const double share = shortfall / static_cast<double>(growing.size());
        for (int32_t q : growing) {
            const double old = fTableHelper->getRowHeight(q);
            // From the last row of the range on, rows are not resized here; their current height
            // is only logged.
            if (q < end - 1) {
                setHeight(q, old + share);
                DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d height adjusted from %f to %f", q, old, old + share);
            } else {
                DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d height automatically adjusted to %f", q, old);
            }
        }
        DTP_LOG_CATEGORY(dtpLog::kFinest, kTableUpdateCategory, "Row %d height adjustment complete.", r);
    }
}
