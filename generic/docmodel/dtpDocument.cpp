// The generic document: its walks over page items, frame IDs, placed objects and server documents.

#include "dtpDocument.h"

#include "SoapRetryCounter.h"
#include "dtpAssetFileWriter.h"
#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpRunContext.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpStatus.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "dtpVersionMapping.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace {

using Flag = dtpPageItemIteratorOptions::Flag;

// The numbers index options.flags directly. A flag that is not listed keeps the value
// dtpPageItemIteratorOptions gives it by default, so a walk names just what it switches on.
dtpPageItemIteratorOptions optionsWith(std::initializer_list<size_t> flags) {
    dtpPageItemIteratorOptions options;
    for (size_t flag : flags)
        options.flags[flag] = true;
    return options;
}

// Flags 0, 1, 2, 3, 6, 7: the walks of layer versions and of the collection of differences.
dtpPageItemIteratorOptions layerWalkOptions() { return optionsWith({0, 1, 2, 3, 6, 7}); }

// Overlaps are removed, the later item winning: from the last item backwards, an item is kept
// unless it overlaps a kept later one (ranges that only touch do not overlap). Sorted by start,
// an earlier item that overlaps any kept item overlaps the kept one with the smallest start, so
// one comparison decides each item.
std::vector<dtpFrameUpdateData::UpdateItem> withoutOverlaps(std::vector<dtpFrameUpdateData::UpdateItem> items) {
    // The sort is stable so that items with the same start keep their incoming order, which lets
    // the one that came later win in the backward pass. With 3-6 followed by 3-9, the pass keeps
    // 3-9 first and then drops 3-6.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<dtpFrameUpdateData::UpdateItem> kept;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // The pass runs from the largest start down, so kept.back() is the kept item with the
        // smallest start. Example: 0-10, 5-15 and 15-20. 15-20 is kept; 5-15 only touches it (15 >
        // 15 is false) and is kept; 0-10 overlaps 5-15 (0 < 15 and 10 > 5) and is dropped.
        if (!kept.empty() && item->start < kept.back().end && item->end > kept.back().start)
            continue;
        kept.push_back(*item);
    }
    // The items were collected from last to first; reversing gives the caller ascending starts
    // again.
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// The path of a server-named file in its folder, or empty (logged) when the name is not one plain
// file name or the path would leave the folder.
std::u16string confinedPath(const std::u16string& folder, const std::u16string& name) {
    // Refuses empty names, the two dot names, both kinds of path separator and control characters
    // before the file system is touched. "a/b" fails here on every platform, even where the slash
    // or backslash would be an ordinary character.
    const bool plain = !name.empty() && name != u"." && name != u".." &&
                       name.find_first_of(u"/\\") == std::u16string::npos &&
                       std::none_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20; });
    if (plain) {
        namespace fs = std::filesystem;
        std::error_code error;
        // Resolving links and dot parts on both sides makes the two paths comparable.
        // weakly_canonical also accepts a path whose last part does not exist yet, which is the
        // usual case for a file about to be written.
        const fs::path base = fs::weakly_canonical(fs::path(dtpVORNStringUtils::toUTF8(folder)), error);
        const fs::path target =
            error ? fs::path() : fs::weakly_canonical(base / fs::path(dtpVORNStringUtils::toUTF8(name)), error);
        // A plain name can still be a link that leads elsewhere; its resolved parent then differs
        // from the folder and the name is refused. The path handed out is built from the folder as
        // given, not from its resolved form.
        if (!error && target.parent_path() == base)
            return dtpVORNAppDataHolder::appendPathComponent(folder, name);
    }
    DTP_LOG(dtpLog::kError, "Document name %ls refused - not a file name inside %ls\n", name.c_str(), folder.c_str());
    return u"";
}

// The answer of a run whose document gives no page-item walk: a failure, never "nothing to do".
dtpStatus unwalkable(const char* run) {
    // Callers turn this into their own false through succeeded(), so the failure is recorded once
    // here with the name of the run that stopped.
    return DTP_FAIL(dtpLog::kError, dtpStatus::kHost, "Document %s run stopped - its page items cannot be walked\n",
                    run);
}

}  // namespace

// Takes over the helper. A null helper is accepted: the operations that need one check for it and
// answer with false, an empty result or nothing done.
dtpDocument::dtpDocument(std::unique_ptr<dtpDocumentHelper> helper) : fHelper(std::move(helper)) {}

// Defined here, where dtpDocumentHelper is a complete type, because destroying an object through
// unique_ptr needs its full definition.
dtpDocument::~dtpDocument() = default;

// ---- walks

std::unique_ptr<dtpPageItemIterator> dtpDocument::createIterator(const dtpPageItemIteratorOptions& options) {
    // Null has three causes, each reported here: no helper, no page factory, or a host that gives
    // no walk. Callers therefore test the result but need not log again.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fHelper) {
        DTP_LOG(dtpLog::kInfo, "Document has no helper - no walk over its page items");
        return nullptr;
    }
    if (!DTP_ASSERT(factory))
        return nullptr;
    std::unique_ptr<dtpPageItemIterator> items = factory->createPageItemIterator(options, *this);
    if (!items)
        DTP_LOG(dtpLog::kInfo, "The host gives no walk over the document's page items");
    return items;
}

// The result tells whether a walk took place, not whether it reached the end: a visit that answers
// false stops the walk and the result is still true. Callers that need the visit's verdict carry
// it out through a captured variable, as tidyTags does with versionsFound.
bool dtpDocument::forEachItem(const dtpPageItemIteratorOptions& options,
                              const std::function<bool(dtpPageItem&)>& visit) {
    std::unique_ptr<dtpPageItemIterator> items = createIterator(options);
    // createIterator said why.
    if (!items)
        return false;
    while (items->hasNext()) {
        // The item lives for this round only, so a visit must copy what it wants to keep. A null
        // item is passed over without ending the walk.
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (item && !visit(*item))
            break;
    }
    return true;
}

// Shared loop of updates and layer actions. Each item is split into its parts, and the action runs
// on them from the last to the first. A part that fails makes the result false but the walk goes
// on, so one bad part does not keep the others from being handled. With a null iterator nothing is
// done and the answer is true.
bool dtpDocument::partWalk(dtpPageItemIterator* iterator, const PartAction& action, const char* category) {
    bool result = true;
    // A walk of its own (an update of one group or story) is a run of its own.
    dtpRunContext::Scope run;
    dtpUpdateCounts& counts = run.counts();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    while (iterator && factory && iterator->hasNext()) {
        std::unique_ptr<dtpPageItem> item = iterator->getCurrentItem();
        if (!item)
            continue;
        if (category)
            DTP_LOG_CATEGORY(dtpLog::kDebug, category, "Iterator item ID %ls - type %s\n",
                             item->getPageItemIDData().getUIDString().c_str(), item->getTypeName());
        // Parts handled through an earlier item are recorded in the counts. If item A lists parts
        // A, B and C, they run as C, B, A, and when the iterator later arrives at B itself it is
        // skipped instead of being updated a second time.
        if (counts.hasItem(item->getPageItemIDData()))
            continue;
        const std::vector<dtpPageItemIDData> parts = item->getPageItemDataList();
        for (auto id = parts.rbegin(); id != parts.rend(); ++id) {
            std::unique_ptr<dtpPageItem> part = factory->getPageItem(*id, -1);
            if (!part) {
                DTP_LOG(dtpLog::kError, "Null item part for %ls", id->getUIDString().c_str());
                result = false;
            } else {
                // A part that cannot be modified is no failure: the action is skipped and the
                // result stays as it was.
                if (part->canModify() && !action(*part)) {
                    DTP_LOG(dtpLog::kError, "Problem updating part %ls", id->getUIDString().c_str());
                    result = false;
                }
                // The follow-up is created for each part that exists, including one that was
                // locked or whose action failed.
                part->createUpdateFollowUp(nullptr);
                if (category)
                    DTP_LOG_CATEGORY(dtpLog::kDebug, category, "  processed item ID %ls - type %s\n",
                                     id->getUIDString().c_str(), part->getTypeName());
            }
            // Recorded whatever the outcome, so a part that failed or could not be created is not
            // tried again when the iterator reaches it.
            counts.addItemID(*id);
        }
    }
    return result;
}

// The options are captured by reference, which is enough because partWalk runs the action before
// it returns. The null category switches off the debug lines for each item.
bool dtpDocument::updateIteratorItems(dtpPageItemIterator* iterator, const dtpUpdateOptions& options) {
    return partWalk(iterator, [&options](dtpPageItem& part) { return part.update(options); }, nullptr);
}

bool dtpDocument::layerActionIteratorItems(dtpPageItemIterator* iterator, const dtpLayerVersionMap& layerMap,
                                           bool first, bool second, int32_t mode, bool last) {
    return partWalk(
        iterator, [&](dtpPageItem& part) { return part.layerAction(layerMap, first, second, mode, last); },
        "layerAction");
}

// Chooses the walk that visits just the kinds of items the options can change. With allAttr alone,
// text frames and tables are walked and graphic frames are not; with allAsset, both kinds of
// frames are.
dtpPageItemIteratorOptions dtpDocument::iteratorOptionsForUpdate(const dtpUpdateOptions& options, bool memberWalk) {
    dtpPageItemIteratorOptions walk;
    const bool anyText = options.allAttr || options.allAsset || options.allTable || !options.attributes.empty() ||
                         !options.assets.empty() || !options.tables.empty() || options.repeatArea ||
                         options.attribGroup || options.templateSection;
    walk[Flag::kTextFrames] = anyText;
    walk[Flag::kGraphicFrames] = options.allAsset || !options.assets.empty() || options.templateSection;
    walk[Flag::kTables] = true;
    walk[Flag::kTableOnce] = true;
    walk[Flag::kMasterSpreads] = true;
    // The two group flags are complementary: either groups are visited as items or the walk goes
    // down to their members. A member walk descends, except for a template section, which needs
    // the group itself. For memberWalk true and templateSection false this gives kGroups false and
    // kDescendIntoGroups true.
    walk[Flag::kGroups] = !memberWalk || options.templateSection;
    walk[Flag::kDescendIntoGroups] = memberWalk && !options.templateSection;
    return walk;
}

// Updates the whole document in two walks: the first gathers what the items need, then one
// prefetch asks for it, and the second walk does the updates. Updating during the first walk would
// have items ask for their values before the joint request was made.
bool dtpDocument::prefetchUpdateData(const dtpUpdateOptions& options) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing updated");
    if (!DTP_ASSERT(retrieval))
        return false;
    dtpRunContext::Scope run;
    SoapRetryCounter::RunScope serverRun;
    // Both walks use these same options, so the items that are updated are the ones whose requests
    // were gathered.
    const dtpPageItemIteratorOptions walk = iteratorOptionsForUpdate(options, false);
    dtpQueryHolder queries;
    const bool walked = forEachItem(walk, [&](dtpPageItem& item) {
        if (item.canModify())
            item.buildUpdateQuery(queries, options, 0);
        return true;
    });
    // A document that cannot be walked was not updated.
    if (!walked)
        return unwalkable("update").succeeded();
    retrieval->prefetchData(queries.getRequests(), true);
    std::unique_ptr<dtpPageItemIterator> items = createIterator(walk);
    // Reset after the gathering walk and before the updating one, so that the number logged below
    // covers this update.
    run.counts().reset();
    const bool result = updateIteratorItems(items.get(), options);
    run.counts().logUpdates(options.displayUpdateCount);
    // Comes after the last item was updated, since the updates work from the prefetched data.
    retrieval->clearCaches(false);
    return result;
}

// Switches the items on the mapped layers to their new versions. A first walk gathers the requests
// and notes which old versions are replaced and which stay in use; after the prefetch a second
// walk carries out the layer action; finally the document's own version list is rebuilt from those
// notes.
bool dtpDocument::applyLayerVersions(const dtpLayerVersionMap& layerMap, bool a, int32_t b, bool c) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - no layer versions applied");
    if (!DTP_ASSERT(retrieval))
        return false;
    dtpRunContext::Scope run;
    SoapRetryCounter::RunScope serverRun;
    // Read before any item changes: its version list gives the order and the content from which
    // the new list is rebuilt at the end.
    dtpVORNDocDataHolder documentData = getVORNDocData();
    std::map<std::u16string, std::u16string> renamed;
    std::set<std::u16string> kept;
    dtpQueryHolder queries;
    const bool walked = forEachItem(layerWalkOptions(), [&](dtpPageItem& item) {
        if (!item.canModify())
            return true;
        // Copied before applyLayerVersion is called on the item, so that the versions noted below
        // are the old ones.
        const dtpVORNPageItemDataHolder record = item.getVORNPageItemData();
        const auto entry = layerMap.find(item.getLayerName());
        if (entry != layerMap.end()) {
            item.applyLayerVersion(queries, entry->second);
            for (const std::u16string& version : record.versions)
                renamed[version] = entry->second.versionID;
            // An item without a version list may still name a single version; that one is then
            // noted as replaced.
            if (record.versions.empty() && !record.getVersionID().empty())
                renamed[record.getVersionID()] = entry->second.versionID;
        } else if (!documentData.versions.empty()) {
            // Items on unmapped layers go on using their versions. They are noted only when the
            // document has a version list, because nothing else reads them.
            kept.insert(record.versions.begin(), record.versions.end());
        }
        return true;
    });
    if (!walked)
        return unwalkable("layer version").succeeded();
    retrieval->prefetchData(queries.getRequests(), true);
    std::unique_ptr<dtpPageItemIterator> items = createIterator(layerWalkOptions());
    run.counts().reset();
    // Mode 2 switches both optional flags off, whatever the caller passed. With a and c true, b =
    // 2 gives the action true, false, 2, false, while b = 1 gives true, true, 1, true.
    const bool passThrough = b != 2;
    const bool result = layerActionIteratorItems(items.get(), layerMap, true, passThrough && a, b, passThrough && c);
    retrieval->clearCaches(false);
    // A server that gave up during the run left items without their new version's values: the
    // switch failed, and the caller's sequence takes back what was changed.
    if (SoapRetryCounter::runGaveUpWith() != 0) {
        // Leaves before the version list is rebuilt, so the document's record does not claim
        // versions that items may not have received.
        DTP_LOG(dtpLog::kError, "Layer versions not applied: the server gave up (%d)\n", SoapRetryCounter::runGaveUpWith());
        return false;
    }
    if (!documentData.versions.empty()) {
        std::vector<std::u16string> rebuilt;
        // Example: the list is V1, V2, V3; layer L1 is mapped to V9 and its item had V1, while an
        // item on an unmapped layer has V2. V1 becomes V9, V2 stays, and V3, which no visited item
        // used, is dropped: V9, V2. A version that is both kept and replaced yields both entries,
        // the old one first.
        for (const std::u16string& version : documentData.versions) {
            if (kept.count(version))
                rebuilt.push_back(version);
            const auto renamedTo = renamed.find(version);
            if (renamedTo != renamed.end())
                rebuilt.push_back(renamedTo->second);
        }
        documentData.versions = rebuilt;
        setVORNDocData(documentData);
    }
    return result;
}

// Moves the document to other versions, plans and sections. The new versions are fetched before
// anything is touched; then the items are relinked, their values are prefetched if wanted, the
// items are updated, and the host relinks the document's own data last.
bool dtpDocument::relinkDocument(const NameMap& versionChanges, const NameMap& planChanges,
                                 const NameMap& sectionChanges, bool deleteUnmappedVersion, bool updateAllValues,
                                 bool tryTableContent) {
    static const char* const kRelink = "relinkDocument";
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing relinked");
    if (!DTP_ASSERT(retrieval) || !DTP_ASSERT(versions))
        return false;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kRelink, "enter\n");
    std::vector<std::u16string> newIDs;
    // An entry that maps a version to itself is normally left out. When unmapped versions are to
    // be deleted it has to stay in, or an unchanged version would look unmapped. For A to B and C
    // to C, the list is just B normally, and B and C with deleteUnmappedVersion.
    for (const auto& [oldID, newID] : versionChanges)
        if (oldID != newID || deleteUnmappedVersion)
            newIDs.push_back(newID);
    const dtpFetchResult<std::vector<dtpVersionDetail>> details = versions->fetchMapping(newIDs);
    if (details.failed) {
        // Without the new versions every item would lose its mapping: nothing is relinked.
        return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kServer,
                        "relinkDocument stopped - the new versions could not be fetched\n");
    }
    dtpVersionMapping mapping;
    for (const auto& [oldID, newID] : versionChanges) {
        // Must use the same condition as the loop that gathered the IDs, so that a detail is
        // looked up just for IDs that were asked for.
        if (oldID == newID && !deleteUnmappedVersion)
            continue;
        // The binding is captured by name: structured bindings in lambdas are newer than some compilers.
        const auto detail =
            std::find_if(details.value.begin(), details.value.end(),
                         [&wanted = newID](const dtpVersionDetail& d) { return d.versionID == wanted; });
        // A new version the server did not return gets no entry, so its old version counts as
        // unmapped in the item relink.
        if (detail != details.value.end())
            mapping.add(oldID, *detail);
    }

    DTP_LOG_CATEGORY(dtpLog::kDebug, kRelink, "starting to relink\n");
    dtpRunContext::Scope run;
    SoapRetryCounter::RunScope serverRun;
    dtpUpdateOptions options;
    options.initDefaults(false);
    // The two flags are opposites: without updateAllValues the later update runs with
    // dontUpdateValue set and no values are prefetched for it.
    options.dontUpdateValue = !updateAllValues;
    options.tryTableContent = tryTableContent;
    options.versionChange = deleteUnmappedVersion ? 2 : 1;
    run.counts().reset();

    // Relinking comes before the queries are built, because the items' requests should be made
    // from their new links. A locked item is skipped with a warning and the walk goes on.
    forEachItem(optionsWith({0, 1, 2, 4, 6, 7}), [&](dtpPageItem& item) {
        if (item.canModify())
            item.relinkDocument(sectionChanges, mapping, options);
        else
            DTP_LOG(dtpLog::kWarning, "Page item cannot be modified - relink is skipping\n");
        return true;
    });
    // The later walks leave out flag 4, which the relinking walk has set.
    const dtpPageItemIteratorOptions later = optionsWith({0, 1, 2, 6, 7});
    if (updateAllValues) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kRelink, "build updateQuery\n");
        dtpQueryHolder queries;
        forEachItem(later, [&](dtpPageItem& item) {
            if (item.canModify())
                item.buildUpdateQuery(queries, options, 0);
            return true;
        });
        retrieval->prefetchData(queries.getRequests(), true);
    }
    // Runs in both cases. What it does to the values depends on options.dontUpdateValue set above.
    forEachItem(later, [&](dtpPageItem& item) {
        if (item.canModify())
            item.update(options);
        return true;
    });
    DTP_LOG_CATEGORY(dtpLog::kDebug, kRelink, "doing document\n");
    // Gets the plan and section changes but not the version changes, which the items received
    // through the mapping.
    fHelper->relinkDocument(planChanges, sectionChanges);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kRelink, "done\n");
    return true;
}

// Collects for each item what an update would change. The items put their data into the map and
// their needs into the queries; after one prefetch the map is compared with the server's data.
// Without a helper or a retrieval interface the map is empty.
dtpFrameUpdateDataMap dtpDocument::collectFrameUpdateData(bool refresh) {
    dtpFrameUpdateDataMap map;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!fHelper || !DTP_ASSERT(retrieval))
        return map;
    dtpQueryHolder queries;
    forEachItem(layerWalkOptions(), [&](dtpPageItem& item) {
        item.addUpdateDataTo(map, queries, refresh);
        return true;
    });
    // With no data in the map there is nothing to compare, so the server is not asked at all.
    if (!map.empty()) {
        retrieval->prefetchData(queries.getRequests(), !refresh);
        compareFrameUpdateDataWithDB(map, refresh);
    }
    // A refresh clears the caches even when the map stayed empty; without a refresh they are left
    // as they are.
    if (refresh)
        retrieval->clearCaches(true);
    return map;
}

// Applies updates collected earlier, going through the map entry by entry and through each item's
// parts from last to first. Unlike partWalk it stops at the first failure, so false can mean that
// some parts have been updated and later ones have not.
bool dtpDocument::applyFrameUpdateData(const dtpFrameUpdateDataMap& map) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(factory) || !DTP_ASSERT(retrieval))
        return false;
    dtpRunContext::Scope run;
    SoapRetryCounter::RunScope serverRun;
    dtpUpdateCounts& counts = run.counts();
    // The counts decide below which parts are skipped, so entries of an earlier run would keep
    // parts from being updated.
    counts.reset();
    bool result = true;
    for (auto entry = map.begin(); entry != map.end() && result; ++entry) {
        if (entry->second.frames.empty())
            continue;
        std::unique_ptr<dtpPageItem> item = factory->getPageItem(entry->first, -1);
        // An item that no longer exists or is locked is passed over without turning the result
        // false.
        if (!item || !item->canModify())
            continue;
        bool success = true;
        const std::vector<dtpPageItemIDData> parts = item->getPageItemDataList();
        for (auto id = parts.rbegin(); id != parts.rend() && result; ++id) {
            if (counts.hasItem(*id))
                continue;
            // Recorded before the part is looked up in the map, so a part that belongs to several
            // entries is dealt with once, even when it has no updates of its own.
            counts.addItemID(*id);
            const auto partEntry = map.find(*id);
            if (partEntry == map.end() || partEntry->second.frames.empty())
                continue;
            std::unique_ptr<dtpPageItem> part = factory->getPageItem(*id, -1);
            if (!part)
                continue;
            std::vector<dtpFrameUpdateData::UpdateItem> items;
            // The update items of all the part's frames go into one list first, so that overlaps
            // between different frames are removed too, not just those within one frame.
            for (const auto& [key, frameItems] : partEntry->second.frames)
                items.insert(items.end(), frameItems.begin(), frameItems.end());
            for (const dtpFrameUpdateData::UpdateItem& update : withoutOverlaps(std::move(items))) {
                // The update items carry no table-content flag: tables update as tables.
                const int32_t kind = update.kind;
                // One update item becomes options limited to its own range and kind. A kAsset item
                // from 12 to 20 sets the asset flag alone, with start 12 and end 20; kAttribute
                // and kConditionalRef share the first flag. The three kinds below have fields of
                // their own instead.
                dtpUpdateOptions options(kind == dtpFrameUpdateData::kAttribute || kind == dtpFrameUpdateData::kConditionalRef,
                                         kind == dtpFrameUpdateData::kAsset, kind == dtpFrameUpdateData::kTable,
                                         update.start, update.end);
                options.templateSection = kind == dtpFrameUpdateData::kTemplateSection;
                options.repeatArea = kind == dtpFrameUpdateData::kRepeatArea;
                options.attribGroup = kind == dtpFrameUpdateData::kAttributeGroup;
                // The range is checked first because it was collected earlier: if the part's text
                // does not contain it, the update is not attempted and counts as failed.
                if (!part->containsTextRange(update.start, update.end) || !part->update(options)) {
                    success = false;
                    break;
                }
            }
            // Also reached after a failed update, so changes already made to this part get their
            // follow-up before the loops end.
            part->createUpdateFollowUp(nullptr);
            result = success;
        }
    }
    retrieval->clearCaches(false);
    return result;
}

// Clears version information the document no longer needs. In the four template kinds it is erased
// from the items and from the document; in other documents just the document's list is cleared,
// and only if no visited item has versions applied.
void dtpDocument::tidyTags() {
    if (!fHelper) {
        DTP_LOG(dtpLog::kError, "Document helper is null");
        return;
    }
    // Done before the record is read, so the record below reflects the host's tidying.
    fHelper->tidyTags();
    dtpVORNDocDataHolder documentData = getVORNDocData();
    const int32_t kind = documentData.documentKind;
    if (kind == dtpVORNDocDataHolder::kProductTemplate || kind == dtpVORNDocDataHolder::kPageTemplate ||
        kind == dtpVORNDocDataHolder::kPublicationTemplate || kind == dtpVORNDocDataHolder::kPriceTemplate) {
        forEachItem(optionsWith({0, 1, 2, 3, 4, 5, 6, 7}), [](dtpPageItem& item) {
            item.eraseVersionInformation();
            return true;
        });
        // The record is written back only when there was something to clear, which spares an
        // unneeded change to the document.
        if (!documentData.versions.empty()) {
            documentData.versions.clear();
            setVORNDocData(documentData);
        }
        return;
    }
    if (documentData.versions.empty())
        return;
    bool versionsFound = false;
    const bool walked = forEachItem(optionsWith({0, 1, 3, 4, 6}), [&](dtpPageItem& item) {
        if (item.getVORNPageItemData().versions.empty())
            return true;
        DTP_LOG(dtpLog::kInfo, "Item found with versions applied - not clearing drop version list");
        versionsFound = true;
        // One item with versions settles the question, so the walk ends here; forEachItem still
        // answers true, and versionsFound carries the finding.
        return false;
    });
    if (!walked) {
        // Without a walk nobody can tell whether items still use the versions: they stay.
        DTP_LOG(dtpLog::kError, "Page item iterator creation failed.");
        return;
    }
    if (!versionsFound) {
        documentData.versions.clear();
        setVORNDocData(documentData);
    }
}

// ---- frame IDs

bool dtpDocument::canSetFrameID(dtpPageItem& item, const std::u16string& frameID) {
    // An empty ID is refused outright, since it could not tell items apart.
    if (frameID.empty())
        return false;
    if (!fHelper) {
        DTP_ERROR_MESSAGE("Document problem for canSetFrameID");
        return false;
    }
    // Frame IDs have to be unique within a page, so just the item's own page is searched. An item
    // without a helper has no known page and passes -1.
    const int32_t page = item.getPageItemHelper() ? item.getPageItemHelper()->getPageIndex() : -1;
    std::unique_ptr<dtpPageItemIterator> items =
        fHelper->createPageItemIteratorForNthPage(optionsWith({0, 1, 2, 3, 4, 5, 6}), page);
    if (!items) {
        DTP_ERROR_MESSAGE("iterator problem for canSetFrameID");
        return false;
    }
    while (items->hasNext()) {
        std::unique_ptr<dtpPageItem> other = items->getCurrentItem();
        // The item itself may already carry this ID. Without the isDifferentItem test, asking for
        // an ID the item has would be refused.
        if (other && other->getVORNPageItemData().frameID == frameID && other->isDifferentItem(item))
            return false;
    }
    return true;
}

std::u16string dtpDocument::makeFrameIDUnique(dtpPageItem& item, const std::u16string& base,
                                              std::map<std::u16string, std::u16string>& owners) {
    // Tries the base itself first, then the base with a dash and a counter starting at 1. If 7 and
    // 7-1 are taken, the item gets 7-2. The suffix is put on the base each time, so suffixes do
    // not pile up.
    std::u16string candidate = base;
    for (int32_t counter = 1; owners.count(candidate) > 0; ++counter)
        candidate = base + u"-" + dtpVORNStringUtils::toString(counter, false);
    dtpVORNPageItemDataHolder record = item.getVORNPageItemData();
    record.frameID = candidate;
    item.setVORNPageItemData(record);
    // The new ID is registered at once, so the next item handled with the same owners map cannot
    // get it as well.
    owners[candidate] = item.getPageItemIDData().getUIDString();
    return candidate;
}

// Gives the items of each page distinct frame IDs in two walks: the first registers the IDs in
// use, the second repairs missing and repeated ones. True means that a repeated ID was replaced;
// an ID given to an item that had none does not count. A page that cannot be walked ends the run
// with false.
bool dtpDocument::ensureUniqueFrameIDs() {
    if (!fHelper) {
        DTP_ERROR_MESSAGE("Document problem for ensureUniqueFrameIDs");
        return false;
    }
    bool changed = false;
    const dtpPageItemIteratorOptions walk = optionsWith({0, 1, 2, 3, 4, 5, 6});
    const int32_t pages = fHelper->getNumPages();
    for (int32_t page = 0; page < pages; ++page) {
        // A new map for each page: the same ID may appear on two different pages.
        std::map<std::u16string, std::u16string> owners;
        std::unique_ptr<dtpPageItemIterator> first = fHelper->createPageItemIteratorForNthPage(walk, page);
        if (!first) {
            DTP_ERROR_MESSAGE("iterator problem for ensureUniqueFrameIDs");
            return false;
        }
        while (first->hasNext())
            if (std::unique_ptr<dtpPageItem> item = first->getCurrentItem()) {
                const std::u16string& frameID = item->getVORNPageItemData().frameID;
                // emplace does not overwrite, so the first item found with an ID remains its owner
                // and keeps it; later items with the same ID get a new one.
                if (!frameID.empty())
                    owners.emplace(frameID, item->getPageItemIDData().getUIDString());
            }
        // A separate walk is needed because a new ID may be given only when the IDs of the whole
        // page are known; otherwise it could match one that comes later on the page.
        std::unique_ptr<dtpPageItemIterator> second = fHelper->createPageItemIteratorForNthPage(walk, page);
        if (!second) {
            DTP_ERROR_MESSAGE("iterator problem for ensureUniqueFrameIDs");
            return false;
        }
        while (second->hasNext()) {
            std::unique_ptr<dtpPageItem> item = second->getCurrentItem();
            if (!item)
                continue;
            const std::u16string frameID = item->getVORNPageItemData().frameID;
            const std::u16string uid = item->getPageItemIDData().getUIDString();
            if (frameID.empty()) {
                // An item without an ID takes its UID as base, with a suffix if another item on
                // the page already uses that text as its frame ID.
                makeFrameIDUnique(*item, uid, owners);
                continue;
            }
            const auto owner = owners.find(frameID);
            if (owner == owners.end()) {
                DTP_ERROR_MESSAGE("Should not be possible - item not found in map");
                continue;
            }
            // Example: items 10 and 11 both carry A. The first walk made 10 the owner, so 10 is
            // left alone, and 11 is given A with a dash and 1.
            if (owner->second != uid) {
                makeFrameIDUnique(*item, frameID, owners);
                changed = true;
            }
        }
    }
    return changed;
}

// ---- placed objects

bool dtpDocument::unplace(const dtpVORNObjectRef& object, bool isGalley, bool replace, const std::u16string& versionID,
                          const std::u16string& mountSource, int32_t mountType) {
    // Removes the object from the document and, with replace, mounts it again in the given
    // version. The same request serves both steps. If the second step fails the object stays
    // unplaced and the answer is false.
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing unplaced");
    dtpPlaceData request;
    request.addObjectPlace(object);
    request.placeInGalley = isGalley;
    if (!fHelper->unplace(request))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "The host could not unplace the object");
    if (!replace)
        return true;
    // Without a version interface the detail keeps its default value, while the version ID is
    // still added to the request.
    if (dtpVersionInterface* versions = dtpVersionInterface::getInstance())
        request.versionDetail = versions->getVersionDetail(versionID);
    request.addVersionID(versionID);
    // An empty mount source leaves the request without one, so the place handler decides without a
    // named source.
    if (!mountSource.empty())
        request.setMountSource(mountSource, mountType);
    return dtpPlaceHandler::mountPlaceData(*this, request, u"");
}

bool dtpDocument::unplaceElements(const dtpXMLElement& element, const std::u16string& templateName, int32_t, bool b,
                                  bool c) {
    // The number is not used. The template name is passed on as mount source, b as placeInGalley
    // and c as useFreeSpace.
    return unplaceElements(objectsOf(element), templateName, b, c);
}

bool dtpDocument::unplaceElements(const std::vector<dtpVORNObjectRef>& objects, const std::u16string& mountSource,
                                  bool placeInGalley, bool useFreeSpace) {
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing unplaced");
    dtpPlaceData request;
    // The helper fills the request with what it removed; that request is then either mounted again
    // or examined for remaining items.
    if (!fHelper->unplaceElements(objects, placeInGalley, request))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "The host could not unplace the elements");
    // Mounting happens when the caller names a source or when the setting SD is not 0. In the
    // second case the source passed on can be empty.
    if (!mountSource.empty() || dtpVORNUtils::getVORNAppDataHolder().SD != 0) {
        request.setPlaceOptions(false, placeInGalley, useFreeSpace, 0.0);
        request.setMountSource(mountSource, 1);
        return dtpPlaceHandler::mountPlaceData(*this, request, u"");
    }
    // Nothing is mounted here, so true just means the request still has an item to place. With 2
    // place items and currentItem 0 the answer is true; with no items it is false.
    return request.currentItem < request.placeItems.size();
}

bool dtpDocument::unplaceObject(const dtpXMLElement& element, bool flag) { return unplaceObject(objectsOf(element), flag); }

bool dtpDocument::unplaceObject(const std::vector<dtpVORNObjectRef>& objects, bool skip) {
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing unplaced");
    dtpPlaceData request;
    fHelper->unplaceElements(objects, skip, request);
    // The answer is taken from the request: true when it holds an item at or after the current
    // position that is still to be placed.
    return request.currentItem < request.placeItems.size();
}

std::vector<dtpVORNObjectRef> dtpDocument::objectsOf(const dtpXMLElement& element) {
    std::vector<dtpVORNObjectRef> objects;
    // Only direct children are read, one object reference for each, in their order and with
    // repetitions kept.
    for (const dtpXMLElement& child : element.children)
        objects.emplace_back(child);
    return objects;
}

// ---- collections

std::vector<dtpObjectDetailRequest> dtpDocument::getPlacedObjectRequests() {
    // Collects the requests of the placed objects without sending them. A document that cannot be
    // walked gives an empty list, which looks the same as one without placed objects.
    dtpQueryHolder queries;
    forEachItem(optionsWith({0, 1, 3, 4, 5, 6}), [&](dtpPageItem& item) {
        item.getUpdateData(queries, false);
        return true;
    });
    return queries.getRequests();
}

std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> dtpDocument::getPageItemDataMap() {
    std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> map;
    forEachItem(optionsWith({0, 1, 3, 4, 5, 6}), [&](dtpPageItem& item) {
        // Should the walk meet the same item twice, the later record replaces the earlier one.
        map[item.getPageItemIDData()] = item.getVORNPageItemData();
        return true;
    });
    return map;
}

void dtpDocument::collectInvalidTransformations(std::set<dtpAttribID>& invalid) {
    forEachItem(optionsWith({0, 4, 6, 7}), [&](dtpPageItem& item) {
        item.collectInvalidTransformations(invalid);
        return true;
    });
}

bool dtpDocument::removeInvalidTransformations(const std::set<dtpAttribID>& invalid) {
    bool all = true;
    forEachItem(optionsWith({0, 4, 6, 7}), [&](dtpPageItem& item) {
        // The call stands before the && on purpose: with the operands swapped, items after the
        // first failure would no longer be cleaned.
        all = item.removeInvalidTransformations(invalid) && all;
        return true;
    });
    return all;
}

// Measures the box around the located items and compares it with the sizes in the document's
// record. The record is handed out through the parameter, possibly with the measured size, but it
// is not written to the document here.
bool dtpDocument::getTemplateSizes(dtpVORNDocDataHolder& out) {
    out = getVORNDocData();
    bool first = true;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    forEachItem(optionsWith({0, 1, 2, 6}), [&](dtpPageItem& item) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!item.getLocation(l, t, r, b, true, false))
            return true;
        // The first located item sets the box; later ones widen it. Starting from 0 would pull the
        // origin into the box: items spanning 50 to 100 and 80 to 150 give a width of 100, not
        // 150.
        left = first ? l : std::min(left, l);
        top = first ? t : std::min(top, t);
        right = first ? r : std::max(right, r);
        bottom = first ? b : std::max(bottom, b);
        first = false;
        return true;
    });
    const double width = right - left;
    const double height = bottom - top;
    const auto within = [](double size, double minimum, double maximum) {
        const int32_t measured = static_cast<int32_t>(size);
        // Compares whole numbers with half a unit of tolerance. For limits 100 and 200 the bounds
        // become 99 and 200: a size of 99.7 is cut to 99 and fits, 98.9 is cut to 98 and does not,
        // 200.9 still fits and 201 does not.
        return measured >= static_cast<int32_t>(minimum - 0.5) && measured <= static_cast<int32_t>(maximum + 0.5);
    };
    const bool fits = within(width, out.minWidth, out.maxWidth) && within(height, out.minHeight, out.maxHeight);
    // Without a recorded size, or when the measured one does not fit, the measured size is set as
    // both minimum and maximum in the returned record. The answer was determined before that, so a
    // caller still sees false for a size that did not fit.
    if (!out.hasProductTemplateSize() || !fits)
        out.setProductTemplateSize(width, width, height, height);
    return fits;
}

// ---- server documents

void dtpDocument::openDBDocument(const dtpVORNObjectRef& object, const dtpContextID& context) {
    // Fetches the document file of a server object, writes it to a local folder, opens it through
    // the helper and then records the object, context, version and parent in the document. There
    // is no return value: on failure the method logs or alerts and leaves.
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpAssetFileWriter* writer = dtpAssetFileWriter::getInstance();
    if (!fHelper || !DTP_ASSERT(retrieval) || !DTP_ASSERT(writer))
        return;
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u"");
    request.getOrCreateSelector().assetForm = 3;
    request.getOrCreateSelector().getAllAsset = true;
    const dtpFetchResult<dtpObjectDetail> fetched = retrieval->fetchSingleObjectDetail(request, true, {});
    // Every way this can fail says why: the caller only sees that no document opened.
    if (fetched.failed) {
        DTP_LOG(dtpLog::kError, "The document %ls:%ls cannot be read from the server: %s\n", object.objectID.c_str(),
                object.objectTypeID.c_str(), fetched.reason.text().c_str());
        return;
    }
    if (fetched.value.assets.size() != 1) {
        DTP_LOG(dtpLog::kError,
                "The server object %ls:%ls in context %ls is no document: it holds %zu document files, not one\n",
                object.objectID.c_str(), object.objectTypeID.c_str(), context.id.c_str(), fetched.value.assets.size());
        return;
    }
    const dtpObjectDetail& detail = fetched.value;
    const dtpAssetDetail& asset = detail.assets.front();
    // Both are needed: the name gives the local path, and without content there would be only an
    // empty file to open.
    if (asset.name.empty() || asset.content.empty()) {
        DTP_ERROR_ALERT("0xa7b00kVORNInvalidDocToOpen", false);
        return;
    }
    const dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    const bool isTemplate = detail.objectRef.objectTypeID == u"zorva.PageTemplate.InDesign" ||
                            detail.objectRef.objectTypeID == u"zorva.ProductTemplate.InDesign";
    // The two template types go to the folder in settings.TP, other documents to the temporary
    // working folder.
    const std::u16string folder =
        isTemplate ? settings.TP : settings.getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder);
    const std::u16string path = confinedPath(folder, asset.name);
    if (path.empty())  // said why
        return;
    // If the host already has this path open, that document is taken over and refreshed. Its file
    // is not overwritten under the open document, and the record is not stamped again.
    if (fHelper->adoptOpenDocument(path)) {
        fHelper->refresh();
        return;
    }
    // The order matters: open reads the file that the write has just produced, and a failed write
    // means open is not tried.
    if (!writer->writeBytesToFile(path, asset.content) || !fHelper->open(path, false)) {
        DTP_LOG(dtpLog::kError, "The document %ls cannot be written to or opened from %ls\n", object.objectID.c_str(),
                path.c_str());
        return;
    }
    // The record as stored is kept beside the changed copy so that the end of the method can tell
    // whether anything has to be written.
    const dtpVORNDocDataHolder stored = getVORNDocData();
    dtpVORNDocDataHolder documentData = stored;
    documentData.context = detail.context;
    documentData.object = object;
    documentData.version = asset.version;
    const dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths =
        retrieval->getPathsToObject(dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(), context, object,
                                                           context, u"", u""));
    bool parentNamed = false;
    dtpVORNObjectRef lastParent;
    for (const std::vector<dtpObjectDetail>& route : paths.value) {
        if (route.size() < 2)
            continue;
        // A route ends with the object itself, so the entry before it is the parent: in P, Q,
        // object it is Q. Routes with fewer than two entries name no parent and were skipped.
        const dtpVORNObjectRef& parent = route[route.size() - 2].objectRef;
        parentNamed = parentNamed || parent == documentData.parentObject;
        lastParent = parent;
    }
    // A recorded parent is kept as long as one of the routes confirms it, since an object can have
    // several parents. Otherwise the parent of the last usable route is taken; if there is none,
    // the recorded one stays.
    if (!parentNamed && !lastParent.isEmpty())
        documentData.parentObject = lastParent;
    // An unchanged record is not written back, so merely opening an up-to-date document does not
    // modify it.
    if (!(documentData == stored))
        setVORNDocData(documentData);
}

bool dtpDocument::saveToDB(int32_t mode, const dtpVORNObjectRef& parent, const dtpContextID& context,
                           std::vector<dtpPagePlanState>& states, const std::u16string& beforePage, bool adopt) {
    dtpSaveDocToDBHandler* handler = dtpSaveDocToDBHandler::getInstance();
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper - nothing saved");
    if (!DTP_ASSERT(handler))
        return false;
    // Bundles the arguments for the save handler, which does the work on this document; states is
    // passed through by reference.
    dtpSaveDocToDBHandler::Request request;
    request.mode = mode;
    request.parent = parent;
    request.context = context;
    request.beforePage = beforePage;
    request.adopt = adopt;
    return handler->performSave(*this, request, states);
}

std::vector<std::u16string> dtpDocument::checkPlansForPublication(const std::set<std::u16string>& planIDs,
                                                                  const dtpVORNObjectRef& object) {
    std::vector<std::u16string> plans;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    // With no plans to check the server is not asked, and the empty list is the answer.
    if (planIDs.empty() || !DTP_ASSERT(retrieval))
        return plans;
    // The set is copied into a vector for the call, so the plan IDs are sent sorted and without
    // duplicates.
    const auto states =
        retrieval->checkPlansForPublication(object, std::vector<std::u16string>(planIDs.begin(), planIDs.end()));
    for (const dtpPagePlanState& state : states.value)
        plans.push_back(state.planID);
    return plans;
}

// ---- helper pass-throughs

dtpVORNDocDataHolder dtpDocument::getVORNDocData() const {
    // A document without a helper answers with a default record, so callers can read its fields
    // without a check of their own.
    return fHelper ? fHelper->getVORNDocData() : dtpVORNDocDataHolder();
}

void dtpDocument::setVORNDocData(const dtpVORNDocDataHolder& record) {
    if (fHelper)
        fHelper->setVORNDocData(record);
}

bool dtpDocument::canCreateOnLayer(const std::u16string& layerName, bool answerWhenMissing) {
    return fHelper && fHelper->canCreateOnLayer(layerName, answerWhenMissing);
}

void dtpDocument::close(bool deleteLocalCopy) {
    if (!fHelper)
        return;
    // The helper is told to close before it is destroyed. Afterwards the document behaves like one
    // created without a helper, and a second close does nothing.
    fHelper->close(deleteLocalCopy);
    fHelper.reset();
}

dtpLayerVersionMap dtpDocument::buildLayerVersionMap(const std::vector<dtpVersionDetail>& details,
                                                     const std::vector<dtpPageItem*>& items) {
    dtpLayerVersionMap layerMap;
    // A single version without layer mappings applies to the layers of all given items. This is
    // the one case in which items is read, and its pointers must not be null.
    if (details.size() == 1 && details.front().mappings.empty()) {
        const dtpVersionDetail& only = details.front();
        for (dtpPageItem* item : items) {
            dtpLayerVersion entry;
            entry.versionID = only.versionID;
            entry.contextID = only.context;
            entry.workspaceID = only.workspace;
            entry.versions = {only.versionID};
            // Several items can lie on the same layer; emplace keeps the first entry, and the
            // others would be identical anyway.
            layerMap.emplace(item->getLayerName(), entry);
        }
        return layerMap;
    }
    for (const dtpVersionDetail& detail : details)
        for (const auto& [templateLayer, mapping] : detail.mappings) {
            dtpLayerVersion fresh;
            fresh.versionID = mapping.ownerVersionID;
            fresh.contextID = mapping.ownerContextID;
            fresh.workspaceID = mapping.ownerWorkspaceID;
            // emplace returns the existing entry when the layer is already mapped, so the first
            // mapping of a layer sets its owner, and later details merely add their ID to the
            // versions of that entry.
            dtpLayerVersion& entry = layerMap.emplace(mapping.documentLayer, fresh).first->second;
            entry.versions.insert(detail.versionID);
            // Fills in an owner that the first mapping left empty. Example: D1 maps layer L with
            // no owner, then D2 maps L with owner D2. The entry starts with an empty version ID
            // and versions D1; the second round adds D2 and takes version, context and workspace
            // from it. An owner that is already set is not replaced.
            if (entry.versionID.empty() && mapping.ownerVersionID == detail.versionID) {
                entry.versionID = detail.versionID;
                entry.contextID = mapping.ownerContextID;
                entry.workspaceID = mapping.ownerWorkspaceID;
            }
        }
    return layerMap;
}
