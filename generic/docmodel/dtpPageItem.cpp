// The generic page item: neutral defaults, lock state, place information and relinking; its
// template-section slots delegate to the item's dtpTemplateSection.

#include "dtpPageItem.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpStatus.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionInterface.h"
#include "dtpVersionMapping.h"
#include "dtpVersionedRef.h"
#include "dtpXMLElement.h"

#include <utility>
#include <algorithm>
#include <cmath>

namespace {

// Holds a page item's behaviour on top of two parts: fHelper, which reaches the host item and its
// stored record, and fSection, which takes the template-section work. Changes follow one path:
// copy the record from getVORNPageItemData, alter the copy, and hand it to setVORNPageItemData,
// since altering the copy alone stores nothing. Without a helper, reads fall back to one shared
// empty record and writes are dropped, so most operations need no check of their own. Many virtual
// operations only give a neutral answer here, for item kinds that have nothing to do.
const dtpVORNPageItemDataHolder& emptyRecord() {
    static const dtpVORNPageItemDataHolder empty;
    return empty;
}

// A source reference in the attribute is what makes a record a template-section record here; sid
// is not consulted. isTemplateSectionItem and enterDBQuery both rest on this test.
bool hasSourceRef(const dtpVORNPageItemDataHolder& record) { return !record.attribute.sourceRef.isEmpty(); }

// Values come out in the set's sorted order: "12" and "15" with "; " give "12; 15". The separator
// depends on text already being there, so an empty first value adds neither text nor separator.
std::u16string joined(const std::set<std::u16string>& values, const std::u16string& separator) {
    std::u16string text;
    for (const std::u16string& value : values) {
        if (!text.empty())
            text += separator;
        text += value;
    }
    return text;
}

}  // namespace

// ---- construction and the non-virtual operations

dtpPageItem::dtpPageItem(std::unique_ptr<dtpPageItemHelper> helper) : fHelper(std::move(helper)) {}

// Defined here, where dtpPageItemHelper.h is included, because destroying a unique_ptr needs the
// complete type.
dtpPageItem::~dtpPageItem() = default;

// Takes ownership and destroys the previous helper. Passing null detaches the item from its host
// item, after which it reads as the empty record.
void dtpPageItem::setPageItemHelper(std::unique_ptr<dtpPageItemHelper> helper) { fHelper = std::move(helper); }

// The result is never null, but it is a reference to a record held elsewhere. Code that wants to
// change values takes a copy first, and so keeps the old values to compare with where needed.
const dtpVORNPageItemDataHolder& dtpPageItem::getVORNPageItemData() const {
    const dtpVORNPageItemDataHolder* record = fHelper ? fHelper->getVORNPageItemData() : nullptr;
    return record ? *record : emptyRecord();
}

// Without a helper the record is silently dropped, so a later read still gives the empty record.
void dtpPageItem::setVORNPageItemData(const dtpVORNPageItemDataHolder& record) {
    if (fHelper)
        fHelper->setVORNPageItemData(record);
}

bool dtpPageItem::isSameItem(const dtpPageItem* other) const {
    return other && fHelper && other->fHelper && fHelper->isSameItem(other->fHelper.get());
}

bool dtpPageItem::isSameItemAs(const dtpPageItem& other) const {
    return fHelper && fHelper->isSameItem(other.fHelper.get());
}

// Not the plain negation of isSameItemAs: when this item has no helper, both answer false.
bool dtpPageItem::isDifferentItem(const dtpPageItem& other) const {
    return fHelper && !fHelper->isSameItem(other.fHelper.get());
}

bool dtpPageItem::isGroupItem() const { return fHelper && fHelper->isGroupItem(false); }

bool dtpPageItem::isInItemBox(double x, double y) const { return fHelper && fHelper->isInItemBox(x, y); }

// The result of getLocation is ignored, so an item without a helper yields the rectangle as
// default-constructed.
dtpRect dtpPageItem::getItemBounds() {
    dtpRect bounds;
    getLocation(bounds.left, bounds.top, bounds.right, bounds.bottom, false, false);
    return bounds;
}

bool dtpPageItem::isTemplateSectionItem() const { return hasSourceRef(getVORNPageItemData()); }

void dtpPageItem::addMountedItemsTo(std::vector<dtpPageItem*>& items) const {
    for (dtpPageItem* item : getMountedItems()) addOnce(items, item);
}

// Compares pointers, not host items: two objects standing for the same host item are both kept.
// The order of first insertion is preserved.
void dtpPageItem::addOnce(std::vector<dtpPageItem*>& items, dtpPageItem* item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// ---- section parts

bool dtpPageItem::isLastSectionPart() { return fSection.isLastPart(); }

// ---- the virtual operations

bool dtpPageItem::getLocation(double& left, double& top, double& right, double& bottom, bool sectionBounds,
                              bool validOnly) {
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Page item has no helper - no location");
    // An item the host no longer holds has no valid location: a plain answer, not a failure.
    if (validOnly && !fHelper->isValid())
        return false;
    // A record whose sid is 0 belongs to no section with bounds of its own, so the frame's bounds
    // are given even when section bounds were asked for.
    if (!sectionBounds || getVORNPageItemData().sid == 0)
        return fHelper->getBounds(left, top, right, bottom);
    return fSection.getBounds(left, top, right, bottom);
}

bool dtpPageItem::canSplit(bool restricted, double* splitPoint, bool upward) {
    return fSection.canSplit(restricted, splitPoint, upward);
}

bool dtpPageItem::canSplitFrame(bool, double*, bool) { return false; }

void dtpPageItem::setPageItemIDData(const dtpPageItemIDData& id) {
    if (fHelper)
        fHelper->setPageItemIDData(id);
}

void dtpPageItem::buildUpdateQuery(dtpQueryHolder&, const dtpUpdateOptions&, int32_t) {}

// The section path needs both a source reference on the item and the templateSection option. In
// the other cases only this item's own content is updated, through the virtual updateContent.
bool dtpPageItem::update(const dtpUpdateOptions& options) {
    if (!isTemplateSectionItem() || !options.templateSection)
        return updateContent(options);
    return fSection.update(options);
}

bool dtpPageItem::place(dtpPlaceData&) { return true; }

bool dtpPageItem::isPlaceComplete() { return true; }

void dtpPageItem::applyVersionMapping(dtpQueryHolder&, const dtpLayerVersion&, bool) {}

// A template section can consist of several parts, and the version must be applied to it once. The
// parts before the last therefore return at once, and the last one acts for the section.
void dtpPageItem::applyLayerVersion(dtpQueryHolder& queries, const dtpLayerVersion& entry) {
    const bool section = isTemplateSectionItem();
    if (section && !isLastSectionPart())
        return;
    // This copy only describes the section to the query holder. It is not stored, so the item
    // keeps its old mount values unless applyVersionMapping changes them.
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    if (section) {
        record.mountVersion = entry.versionID;
        record.mountContext = entry.contextID;
        record.workspace = entry.workspaceID;
        // The section is queried under the parent object, not under the object the part itself
        // shows.
        record.object = record.parentObject;
        queries.addPageItem(record, getPlaceDataHolder().mountSource);
    }
    applyVersionMapping(queries, entry, section);
    // Closes what addPageItem opened above. Both calls get the same altered record, and
    // applyVersionMapping runs between them so that it works inside the section's query entry.
    if (section)
        queries.leave(record);
}

// A layer absent from the map counts as success and leaves the item untouched. Otherwise the old
// versions are replaced, not extended: versions "3" and "5" with an entry for "7" become "7"
// alone, and an entry with an empty version ID leaves none.
bool dtpPageItem::layerAction(const dtpLayerVersionMap& layerMap, bool, bool, int32_t, bool) {
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end())
        return true;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    entry->second.applyTo(record);
    setVORNPageItemData(record);
    return true;
}

bool dtpPageItem::layerActionForObject(const dtpVORNObjectRef&, const dtpLayerVersionMap& layerMap, bool second,
                                       int32_t mode, bool last) {
    // Only the item's own record: the kinds that act on their content override this and call it
    // first, and dispatching to their layer action here would act on the content twice.
    return dtpPageItem::layerAction(layerMap, false, second, mode, last);
}

// Only the place information is stored; no template content is processed here, so the count is set
// to 0 whatever the caller passed in.
int32_t dtpPageItem::applyToTemplate(dtpPlaceData& request, bool, std::set<dtpPageItemIDData>&, int32_t& count,
                                     dtpTemplateItem*) {
    storePlaceInfo(request);
    count = 0;
    return kTemplateApplied;
}

bool dtpPageItem::reflowMountedItems() { return fSection.reflowMountedItems(); }

void dtpPageItem::copyInto(dtpPageItem&, double, double) {}

// The requested bottom is ignored. The result tells whether syncing with the item data moved the
// bottom edge: 200 before and 230 after gives true and newBottom 230. When nothing moved,
// newBottom is still written; without a helper it is left alone.
bool dtpPageItem::adjust(double, double* newBottom) {
    if (!fHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Page item has no helper - not adjusted");
    double left = 0.0, top = 0.0, right = 0.0, before = 0.0, after = 0.0;
    fHelper->getBounds(left, top, right, before);
    fHelper->syncItemDataState();
    // The second read overwrites left, top and right, which are only scratch values here; the two
    // bottoms need separate variables for the comparison below.
    fHelper->getBounds(left, top, right, after);
    if (newBottom)
        *newBottom = after;
    return coordinatesDiffer(after, before);
}

void dtpPageItem::move(double dx, double dy) {
    if (!fHelper)
        return;
    if (canMove())
        fHelper->moveBy(dx, dy);
    else
        DTP_LOG(dtpLog::kWarning, "dtpPageItem::move ignored - frame cannot move");
}

void dtpPageItem::updateAfterMove() {}

void dtpPageItem::destroy() {
    if (fHelper)
        fHelper->destroy();
}

int32_t dtpPageItem::getOversetState() { return kOversetUndecided; }

bool dtpPageItem::copyTextRangeFrom(dtpPageItem&, const dtpPlaceData&, int32_t, int32_t) { return false; }

bool dtpPageItem::updateTextRangeFrom(dtpPageItem&, const dtpUpdateOptions&, int32_t, int32_t) { return false; }

bool dtpPageItem::split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone) {
    return fSection.split(newItem, y, splitDone);
}

// Reports the split as done although no item is created, so a caller has to test the returned
// pointer separately from splitDone.
std::unique_ptr<dtpPageItem> dtpPageItem::splitFrame(double, bool& splitDone) {
    splitDone = true;
    return nullptr;
}

std::unique_ptr<dtpPageItem> dtpPageItem::createUpdateFollowUp(dtpPageItem*) { return nullptr; }

bool dtpPageItem::insertRefTags(int32_t, int32_t, int32_t, const dtpPlaceData&) { return false; }

void dtpPageItem::addDBQueryTo(dtpQueryHolder&, const std::vector<dtpVersionDetail>&, const dtpVORNObjectRef&, int32_t,
                               int32_t) {}

// Starts from the refreshed record, not the stored one. getPageItemDataHolder also writes the
// refreshed values back, so leaveDBQuery, which reads the stored record, passes matching values if
// nothing changes it in between.
void dtpPageItem::enterDBQuery(dtpQueryHolder& queries) {
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    if (hasSourceRef(record))
        queries.addPageItem(record, getPlaceDataHolder().mountSource);
}

void dtpPageItem::addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData data = getUpdateData(queries, refresh);
    // Without frames there is nothing to update, so no entry is made and an existing entry for
    // this item stays as it is.
    if (data.frames.empty())
        return;
    const dtpPageItemIDData id = getPageItemIDData();
    const auto existing = map.find(id);
    if (existing == map.end()) {
        map.emplace(id, std::move(data));
        return;
    }
    // For an identity already in the map the newer data wins: frames, context and version are
    // replaced, not merged. Reading data.context after the move is fine because only data.frames
    // was moved from.
    existing->second.frames = std::move(data.frames);
    existing->second.context = data.context;
    existing->second.version = data.version;
}

dtpFrameUpdateData dtpPageItem::getUpdateData(dtpQueryHolder&, bool) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    return dtpFrameUpdateDataManipulator(record.getContextID(), record.getVersionID()).data;
}

bool dtpPageItem::compareFrameUpdateDataWithDB(dtpFrameUpdateData&, dtpFrameUpdateData::UpdateItem&,
                                               const dtpFrameUpdateData::FrameKey&, bool) {
    return false;
}

void dtpPageItem::leaveDBQuery(dtpQueryHolder& queries) { queries.leave(getVORNPageItemData()); }

void dtpPageItem::getPageItemDataForRange(int32_t, int32_t, dtpVORNPageItemDataHolder&) {}

bool dtpPageItem::containsTextRange(int32_t, int32_t) { return true; }

bool dtpPageItem::cellsContainTextRange(int32_t, int32_t) { return true; }

void dtpPageItem::setTableCellData(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&) {}

void dtpPageItem::collectObjectIDs(std::set<dtpVORNObjectRef>&) {}

double dtpPageItem::getMaximumRowHeight() { return 0.5; }

void dtpPageItem::getMountedLayerVersionData(dtpLayerVersionMap&) {}

std::u16string dtpPageItem::getLayerName() { return fHelper ? fHelper->getLayerName() : std::u16string(); }

// Not a pure read: the mount context and workspace are brought in line with what the version
// interface reports for the record's version, and the result is stored in the item. With no
// version or no interface, the stored record is returned unchanged and nothing is written.
dtpVORNPageItemDataHolder dtpPageItem::getPageItemDataHolder() {
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    const std::u16string version = record.getVersionID();
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (version.empty() || !versions)
        return record;
    const dtpVersionDetail detail = versions->getVersionDetail(version);
    // A version that could not be read leaves the record alone rather than emptying its mount.
    if (detail.versionID.empty())
        return record;
    // The setter runs only on a real difference, so a record that already agrees with the version
    // keeps its context fields as they are.
    if (detail.context != record.mountContext)
        record.setMountContextID(detail.context);
    if (detail.workspace != record.getWorkspaceID())
        record.workspace = detail.workspace;
    setVORNPageItemData(record);
    return record;
}

// Bounds and place given by the caller are kept; only a point-sized rectangle or a default place
// record is filled in. Frame type and layer are overwritten whenever there is a helper. Without
// one, the method stops after the bounds.
void dtpPageItem::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    dtpRect& bounds = info.bounds;
    if (bounds.isPoint())
        getLocation(bounds.left, bounds.top, bounds.right, bounds.bottom, false, false);
    if (!fHelper)
        return;
    if (info.place == dtpVORNPlaceDataHolder())
        info.place = fHelper->getPlaceDataHolder();
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    // Reached when the helper's place record is a default one too. The object from the item's
    // record then at least identifies what the frame shows.
    if (info.place == dtpVORNPlaceDataHolder())
        info.place.objectRef = record.object;
    info.frameType = record.frameType;
    info.layer = fHelper->getLayerName();
}

std::unique_ptr<dtpPageItemTextHelper> dtpPageItem::createTextHelper() { return nullptr; }

dtpPageItemTextHelper* dtpPageItem::getTextHelper() { return nullptr; }

dtpVORNPlaceDataHolder dtpPageItem::getPlaceDataHolder() {
    return fHelper ? fHelper->getPlaceDataHolder() : dtpVORNPlaceDataHolder();
}

void dtpPageItem::setPlaceDataHolder(const dtpVORNPlaceDataHolder& record) {
    if (fHelper)
        fHelper->setPlaceDataHolder(record);
}

dtpPlaceData dtpPageItem::getPlaceData(int32_t, int32_t, int32_t&) { return dtpPlaceData(); }

void dtpPageItem::processConditionInRange(int32_t, int32_t, const dtpPlaceData&) {}

std::vector<dtpPageItemIDData> dtpPageItem::getPageItemDataList() { return {getPageItemIDData()}; }

// Moves the item's versions over to the ones the mapping gives. The master version and the applied
// versions are mapped separately, and the results are stored once at the end, so an early return
// leaves the record as it was.
void dtpPageItem::relinkDocument(const std::map<std::u16string, std::u16string>&, const dtpVersionMapping& mapping,
                                 const dtpUpdateOptions& options) {
    const bool versionChange = options.versionChange == 2;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    std::u16string master = record.getVersionID();
    if (master.empty()) {
        if (record.versions.empty())
            return;
        // The set is sorted as text, so "first" means lowest in string order: of "10" and "9" it
        // is "10".
        master = *record.versions.begin();
        DTP_LOG(dtpLog::kWarning, "Item had no master version set using first in the applied list");
    }
    const std::u16string layer = getLayerName();
    // This lookup ignores the layer, unlike the lookups for the applied versions. The pointer is
    // kept because a null result selects the fallbacks further down.
    const dtpVersionDetail* masterEntry = mapping.find(master);
    if (masterEntry) {
        record.mountVersion = masterEntry->versionID;
        record.setMountContextID(masterEntry->context);
    }
    // A new set is built because record.versions is being iterated, and because different old
    // versions may map to the same new one. Hits are therefore counted apart from the set's size.
    // With "3" and "4" both mapping to "9" and "5" unmapped, applied holds "5" and "9", mapped is
    // 2 and unmapped is 3 - 2 = 1.
    std::set<std::u16string> applied;
    int32_t mapped = 0;
    for (const std::u16string& version : record.versions) {
        if (const dtpVersionDetail* entry = mapping.lookup(version, layer)) {
            applied.insert(entry->versionID);
            ++mapped;
            continue;
        }
        // An unmapped version keeps its old ID, so the item does not lose it.
        applied.insert(version);
        if (!versionChange)
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLayerVersionCategory,
                             "applied version not mapped %ls on layer %ls", master.c_str(), layer.c_str());
    }
    const int32_t unmapped = static_cast<int32_t>(record.versions.size()) - mapped;
    record.versions = applied;
    if (unmapped > 0 && !versionChange) {
        DTP_LOG(dtpLog::kError, "relinkDocument is leaving %d versions unmapped", unmapped);
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLayerVersionCategory, "appliedVersions %ls vs %ls\n",
                         joined(applied, u"; ").c_str(), mapping.joinKeys(u"; ").c_str());
    }
    if (!masterEntry) {
        // Each old version puts something into applied, mapped or not, so applied is empty only if
        // the record had no applied versions at all. In the example above, an unmapped master is
        // replaced by "5", the first in string order, and the mount context stays as it was.
        if (!applied.empty()) {
            record.mountVersion = *applied.begin();
        } else if (versionChange) {
            // An item that carries only a master version, and one the mapping does not know, is
            // removed on a version change. Returning here avoids writing a record to an item just
            // destroyed.
            destroy();
            return;
        } else if (const dtpVersionDetail* entry = mapping.lookup(master, layer)) {
            // Last attempt for the master: the lookup that takes the layer into account may
            // succeed where the plain find did not.
            record.mountVersion = entry->versionID;
            record.setMountContextID(entry->context);
        } else {
            record.mountVersion.clear();
            DTP_LOG(dtpLog::kError, "relinkDocument is not mapping master version %ls, will leave empty",
                    master.c_str());
        }
    }
    setVORNPageItemData(record);
}

dtpTable::Cell dtpPageItem::getCellContent() { return dtpTable::Cell(); }

void dtpPageItem::updateTableCell(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&,
                                  const dtpUpdateOptions&) {}

bool dtpPageItem::canModify() { return fHelper && fHelper->canModify(); }

bool dtpPageItem::canMove() { return fHelper && fHelper->canMove(); }

// The result is a sum of flags: 1 when deleteNoContent was set, 2 when a source reference was
// present, 3 for both. With apply false it is 0 without looking at the record, so 0 does not prove
// that there was nothing to clear.
int32_t dtpPageItem::clearDeleteNoContentAndSourceRef(bool apply) {
    if (!apply)
        return 0;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    int32_t result = 0;
    if (record.deleteNoContent) {
        record.deleteNoContent = false;
        result |= 1;
    }
    if (hasSourceRef(record)) {
        record.attribute = dtpAttribID::withoutSourceRef(record.attribute);
        result += 2;
    }
    // Skips the write to the host item when neither value was there.
    if (result != 0)
        setVORNPageItemData(record);
    return result;
}

int32_t dtpPageItem::getSpreadNumber() { return fHelper ? fHelper->getSpreadNumber() : -1; }

const char* dtpPageItem::getTypeName() const { return ""; }

void dtpPageItem::collectInvalidTransformations(std::set<dtpAttribID>&) {}

bool dtpPageItem::removeInvalidTransformations(const std::set<dtpAttribID>&) { return true; }

// The lock is kept in the record's inline flag, which isLocked reads back. An item without a
// helper therefore always reads as the empty record does, whatever was set.
void dtpPageItem::setLocked(bool locked) {
    if (!fHelper)
        return;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    record.setInlineFlag(locked ? 1 : 0);
    setVORNPageItemData(record);
}

bool dtpPageItem::isLocked() { return getVORNPageItemData().getInlineFlag(); }

void dtpPageItem::eraseVersionInformation() {
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    // clearVersions tells whether it removed something; if not, neither the log nor the host item
    // is touched.
    if (!record.clearVersions())
        return;
    DTP_LOG(dtpLog::kInfo, "Version info removed from item ID %ls\n", getPageItemIDData().getUIDString().c_str());
    setVORNPageItemData(record);
}

void dtpPageItem::writeXMLDescription(dtpXMLElement&) {}

void dtpPageItem::convertToTemplate() {}

int32_t dtpPageItem::processTemplateSection(dtpPlaceData& request, int32_t& count, dtpTemplateItem* parent) {
    const int32_t result = fSection.process(request, count, parent);
    // The section's processing has deleted the host item, so the helper must go too. From then on
    // this object reads as empty and its host operations do nothing.
    if (result == kTemplateDeleted)
        fHelper.reset();
    return result;
}

void dtpPageItem::handleTemplateSection(dtpPlaceData& request, dtpTemplateItem* parent) {
    fSection.handle(request, parent);
}

bool dtpPageItem::adoptFirstMountedItem() { return fSection.adoptFirstMountedItem(); }

bool dtpPageItem::layerActionForSection(const dtpLayerVersionMap& layerMap, bool second, int32_t mode, bool last) {
    return fSection.layerAction(layerMap, second, mode, last);
}

int32_t dtpPageItem::applyToTemplateItem(dtpTemplateItem&, dtpPlaceData&) { return kTemplateApplied; }

bool dtpPageItem::updateContent(const dtpUpdateOptions&) { return true; }

std::unique_ptr<dtpPageItem> dtpPageItem::duplicate() { return fHelper ? fHelper->duplicate() : nullptr; }

// ---- placing and replacing

void dtpPageItem::storePlaceInfo(const dtpPlaceData& request) {
    // The stored record is kept by reference for the comparison at the end, while all changes go
    // to the copy. A request that changes nothing thus causes no write.
    const dtpVORNPageItemDataHolder& stored = getVORNPageItemData();
    dtpVORNPageItemDataHolder record = stored;
    // A context already on the item wins; the request's context only fills an empty one.
    if (!request.contextID.isEmpty() && record.context.isEmpty())
        record.setContextID(request.contextID);
    if (!request.versionDetail.versionID.empty()) {
        // The map is built for this item alone, so it normally has an entry for the item's layer.
        // When it has none, the values come straight from the request's version detail and version
        // list.
        const dtpLayerVersionMap layerMap = dtpDocument::buildLayerVersionMap(request.versionMapping, {this});
        const std::u16string layer = getLayerName();
        const auto entry = layerMap.find(layer);
        if (entry == layerMap.end()) {
            DTP_LOG(dtpLog::kError, "Layer %ls isn't mapped but mounted?, %d", layer.c_str(),
                    static_cast<int32_t>(layerMap.size()));
            record.mountVersion = request.versionDetail.versionID;
            record.setMountContextID(request.versionDetail.context);
            // A workspace named by the request takes precedence over the one belonging to the
            // version; the other branch follows the same rule.
            record.workspace = request.workspaceID.isEmpty() ? request.versionDetail.workspace : request.workspaceID;
            record.versions = std::set<std::u16string>(request.versionIDs.begin(), request.versionIDs.end());
        } else {
            record.mountVersion = entry->second.versionID;
            record.setMountContextID(entry->second.contextID);
            record.workspace = request.workspaceID.isEmpty() ? entry->second.workspaceID : request.workspaceID;
            // Takes the entry's whole set of applied versions, whereas dtpLayerVersion::applyTo
            // would reduce it to the single versionID.
            record.versions = entry->second.versions;
        }
    }
    // The index is checked first because it may point past the last place item: with one item and
    // currentItem 1, the comparison is skipped and the record keeps its object.
    if (request.currentItem < request.placeItems.size() &&
        request.getCurrentPlaceItem().objectRef != record.object)
        record.object = request.getCurrentPlaceItem().objectRef;
    if (!(record == stored))
        setVORNPageItemData(record);
}

// Works only on the record passed in, so the caller has to store it. The result tells whether at
// least one version was new: "7" in the record and "7", "8" in the request give true.
bool dtpPageItem::updatePageItemDataFromPlaceData(dtpVORNPageItemDataHolder& record, const dtpPlaceData& request) {
    bool added = false;
    for (const std::u16string& version : request.versionIDs)
        added = record.versions.insert(version).second || added;
    return added;
}

void dtpPageItem::replaceContents(const dtpObjectDetail& detail) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(this) : nullptr;
    // A second object for the same host item is needed because dtpTemplateItem takes ownership of
    // the item it works on, and this object cannot be given away.
    std::unique_ptr<dtpPageItem> fresh = factory ? factory->getPageItem(getPageItemIDData(), -1) : nullptr;
    if (!document || !fresh) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpPageItem::kLogCategory, "Error creating items to operate on");
        return;
    }
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    record.object = detail.objectRef;
    // The new object is stored before the template run, and the request below names the same
    // object, so record and request agree.
    setVORNPageItemData(record);

    // Taken before the move, which leaves fresh null. It stays usable only while templateItem owns
    // the item.
    dtpPageItem* target = fresh.get();
    dtpTemplateItem templateItem(std::move(fresh), nullptr, true);
    dtpPlaceData request;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // The item is refilled at the version it already shows. Without a mount version the request
    // carries no version, and storePlaceInfo would then leave the version fields alone.
    if (versions && !record.mountVersion.empty()) {
        request.setVersion(versions->getVersionDetail(record.mountVersion));
        request.versionMapping = versions->fetchMapping({record.mountVersion}).value;
    }
    request.addObjectPlace(detail.objectRef);
    request.forceUpdate = true;
    // HUGE_VAL means no lower limit. It stays in force when there is no document helper or no item
    // helper to ask for the page's size, and adjust below then receives it as the bottom.
    double top = 0.0, left = 0.0, right = 0.0, bottom = HUGE_VAL;
    if (document->getDocumentHelper() && fHelper)
        document->getDocumentHelper()->getPageDimensions(top, left, right, bottom, fHelper->getPageIndex());
    templateItem.locateAnchors({});
    target->applyToTemplateItem(templateItem, request);
    templateItem.adjust(bottom);
}

// A version named by the reference is used as it is; otherwise the item's own version stands in.
// False means that neither has one, and the layer map is then unchanged.
bool dtpPageItem::setLayerMapWithItemVersion(const dtpXMLElement& reference, dtpLayerVersionMap& layerMap,
                                             const std::u16string& layerName) {
    if (!reference.getAttribute(dtpVersionedRef::kVersionObject).empty()) {
        setLayerMap(reference, layerMap, layerName);
        return true;
    }
    const std::u16string version = getVORNPageItemData().getVersionID();
    if (version.empty()) return false;
    // The version is added to a copy because the reference is const, while setLayerMap reads its
    // values from an element.
    dtpXMLElement withVersion = reference;
    withVersion.setAttribute(dtpVersionedRef::kVersionObject, version);
    setLayerMap(withVersion, layerMap, layerName);
    return true;
}

// Several references may fall on one layer. The first sets the entry; later ones can only blank
// fields that disagree, so what remains filled did not conflict with any of them.
void dtpPageItem::setLayerMap(const dtpXMLElement& reference, dtpLayerVersionMap& layerMap,
                              const std::u16string& layerName) {
    dtpLayerVersion entry;
    entry.versionID = reference.getAttribute(u"VO");
    entry.contextID = dtpContextID(reference.getAttribute(u"C"));
    entry.workspaceID = dtpWorkspaceID(reference.getAttribute(u"W"));
    // Tests for the attribute's presence, not its value, so an empty "C" still counts as an
    // explicitly given context.
    entry.explicitContext = reference.hasAttribute(u"C");
    const auto [existing, inserted] = layerMap.emplace(layerName, entry);
    if (inserted)
        return;
    dtpLayerVersion& merged = existing->second;
    bool changed = false;
    // A conflict empties the field, and an empty field is never refilled: "7" followed by "8"
    // gives an empty version, and another "8" leaves it empty. Context and workspace follow the
    // same rule.
    if (merged.versionID != entry.versionID && !merged.versionID.empty())
        merged.versionID.clear(), changed = true;
    if (!(merged.contextID == entry.contextID) && !merged.contextID.isEmpty())
        merged.contextID = dtpContextID(), changed = true;
    if (!(merged.workspaceID == entry.workspaceID) && !merged.workspaceID.isEmpty())
        merged.workspaceID = dtpWorkspaceID(), changed = true;
    // Once one reference gives a context explicitly, the entry stays explicit. This also sets
    // changed, so the message below can appear without two values having clashed.
    if (entry.explicitContext && !merged.explicitContext)
        merged.explicitContext = true, changed = true;
    if (changed)
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLayerVersionCategory, "page item conflict %ls\n",
                         reference.toString(dtpXMLElement::kSingleTag).c_str());
}
