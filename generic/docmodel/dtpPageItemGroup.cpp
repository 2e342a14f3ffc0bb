// The group page item: member walks, and the template-section group's query and update data.

#include "dtpPageItemGroup.h"

#include "dtpDocument.h"
#include "dtpDumpDocumentHandler.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpPageFactory.h"
#include "dtpQueryHolder.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateOptions.h"

#include <initializer_list>

namespace {

using Flag = dtpPageItemIteratorOptions::Flag;

// The member walk of most group operations: frames, groups and each table once (flags 0, 1, 2, 3
// and 6), with the extra flags some operations add.
dtpPageItemIteratorOptions memberWalk(std::initializer_list<Flag> extra = {}) {
    dtpPageItemIteratorOptions options = dtpPageItemIteratorOptions::with(
        {Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups, Flag::kTables, Flag::kTableOnce});
    // Extra flags are only switched on, so a caller can widen the basic walk but not narrow it.
    for (Flag flag : extra)
        options[flag] = true;
    return options;
}

}  // namespace

// The page-item helper goes to the base, the group helper stays here. It may be null, so each use
// below tests it first.
dtpPageItemGroup::dtpPageItemGroup(std::unique_ptr<dtpPageItemHelper> helper,
                                   std::unique_ptr<dtpPageItemGroupHelper> groupHelper)
    : dtpPageItem(std::move(helper)), fGroupHelper(std::move(groupHelper)) {}

dtpPageItemGroup::~dtpPageItemGroup() = default;

// Callers must accept null, which forEachMember treats as a group without members.
std::unique_ptr<dtpPageItemIterator> dtpPageItemGroup::createMemberWalk(const dtpPageItemIteratorOptions& options) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    return factory ? factory->createChildIterator(options, *this) : nullptr;
}

void dtpPageItemGroup::forEachMember(const dtpPageItemIteratorOptions& options,
                                     const std::function<void(dtpPageItem&)>& action) {
    std::unique_ptr<dtpPageItemIterator> members = createMemberWalk(options);
    // A null walk ends the loop at once, while a member that comes back null is skipped and the
    // walk goes on.
    while (members && members->hasNext())
        if (std::unique_ptr<dtpPageItem> member = members->getCurrentItem())
            action(*member);
}

// Both helpers must name the same host item; re-binding only the base would leave lock and
// follow-up calls on the old one.
void dtpPageItemGroup::setPageItemIDData(const dtpPageItemIDData& id) {
    dtpPageItem::setPageItemIDData(id);
    if (fGroupHelper)
        fGroupHelper->setPageItemIDData(id);
}

// Members are asked in one of two ways. A plain group, or a section while options.templateSection
// is off, passes the query to its members and stops. With the option on, a section skips that
// walk, and only its last part adds the section query with its members inside, so a section of
// three parts is queried once, not three times.
void dtpPageItemGroup::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) {
    const bool section = isTemplateSectionItem();
    if (!section || !options.templateSection) {
        const dtpPageItemIteratorOptions walk = dtpDocument::iteratorOptionsForUpdate(options, false);
        forEachMember(walk, [&](dtpPageItem& member) { member.buildUpdateQuery(queries, options, flag); });
    }
    // A plain group has no section of its own: its members were asked above.
    if (!section || !options.templateSection || !isLastSectionPart())
        return;
    dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    const dtpVORNPlaceDataHolder place = getPlaceDataHolder();
    if (!options.matchesObject(place.objectRef))
        return;
    // Changes the local copy only: the section is queried under its parent object, while the
    // stored record keeps the object this part shows.
    record.object = record.parentObject;
    queries.addPageItem(record, place.mountSource);
    const dtpPageItemIteratorOptions walk = memberWalk({Flag::kDescendIntoGroups});
    // Members get flag 1 here in place of the caller's flag, which marks them as asked within a
    // section.
    forEachMember(walk, [&](dtpPageItem& member) { member.buildUpdateQuery(queries, options, 1); });
    // Takes the same changed record as addPageItem, with the member queries in between. A return
    // added between the two calls would skip it.
    queries.leave(record);
}

void dtpPageItemGroup::applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource) {
    const dtpPageItemIteratorOptions walk = memberWalk();
    forEachMember(walk, [&](dtpPageItem& member) { member.applyVersionMapping(queries, entry, hasSource); });
}

bool dtpPageItemGroup::layerAction(const dtpLayerVersionMap& layerMap, bool first, bool second, int32_t mode,
                                   bool last) {
    // When the base refuses the action, the members are not touched.
    if (!dtpPageItem::layerAction(layerMap, first, second, mode, last))
        return false;
    // With first set, a template section is handled as a whole and that result stands; otherwise
    // it walks its members like a plain group.
    if (first && isTemplateSectionItem())
        return layerActionForSection(layerMap, second, mode, last);
    const dtpPageItemIteratorOptions walk = memberWalk();
    std::unique_ptr<dtpPageItemIterator> members = createMemberWalk(walk);
    return dtpDocument::layerActionIteratorItems(members.get(), layerMap, first, second, mode, last);
}

bool dtpPageItemGroup::layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap,
                                            bool second, int32_t mode, bool last) {
    // A plain group's members take the layer action; a template section's members take the object.
    if (!isTemplateSectionItem()) {
        // Passes false for first and drops the result, so a plain group answers true whatever its
        // members report.
        layerAction(layerMap, false, second, mode, last);
        return true;
    }
    dtpPageItem::layerActionForObject(object, layerMap, second, mode, last);
    // Read after the base call, so that anything the base stored is kept when the record is
    // written back with the new object.
    dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    record.object = object;
    setVORNPageItemData(record);
    const dtpPageItemIteratorOptions walk = memberWalk();
    forEachMember(walk, [&](dtpPageItem& member) { member.layerActionForObject(object, layerMap, second, mode, last); });
    return true;
}

int32_t dtpPageItemGroup::applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done,
                                          int32_t& count, dtpTemplateItem* templateItem) {
    count = 0;
    if (!fGroupHelper)
        return kTemplateFailed;
    // The base result is not used; the answer comes from the section step, which gets the same
    // count.
    dtpPageItem::applyToTemplate(request, flag, done, count, templateItem);
    return processTemplateSection(request, count, templateItem);
}

std::unique_ptr<dtpPageItem> dtpPageItemGroup::createUpdateFollowUp(dtpPageItem*) {
    return fGroupHelper ? fGroupHelper->createUpdateFollowUp() : nullptr;
}

void dtpPageItemGroup::addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh) {
    // Holds the member queries of a section and is dropped on return, so the caller's holder gets
    // only what the base call adds for the section. The members' entries still go into the map. On
    // refresh, or for a plain group, members use the caller's holder.
    dtpQueryHolder sectionQueries;
    dtpQueryHolder* memberQueries = &queries;
    if (!refresh && isTemplateSectionItem()) {
        // Only the last part adds the section's entry, so the parts do not repeat it.
        if (isLastSectionPart())
            dtpPageItem::addUpdateDataTo(map, queries, refresh);
        memberQueries = &sectionQueries;
    }
    const dtpPageItemIteratorOptions walk = memberWalk({Flag::kMasterSpreads});
    forEachMember(walk, [&](dtpPageItem& member) { member.addUpdateDataTo(map, *memberQueries, refresh); });
}

dtpFrameUpdateData dtpPageItemGroup::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    if (refresh || !isTemplateSectionItem() || !isLastSectionPart())
        return dtpFrameUpdateData();
    dtpUpdateOptions defaults;
    defaults.initDefaults(false);
    // A virtual call: a derived class such as the button runs its own query here, not the group's.
    buildUpdateQuery(queries, defaults, 0);
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    // A set, so an object shown by several parts is listed once: parts showing A, B and A give A
    // and B.
    std::set<dtpVORNObjectRef> objects;
    const std::vector<std::unique_ptr<dtpPageItem>> parts = collectSectionParts(*this, false);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        objects.insert((*part)->getVORNPageItemData().object);
    dtpFrameUpdateDataManipulator data(record.getContextID(), record.getVersionID());
    data.addSection(record.getContextID(), record.getWorkspaceID(), record.parentObject, objects,
                    record.attribute.sourceRef, true, -1, -1);
    return data.data;
}

void dtpPageItemGroup::collectObjectIDs(std::set<dtpVORNObjectRef>& objects) {
    const dtpVORNObjectRef& parent = getVORNPageItemData().parentObject;
    if (!parent.isEmpty())
        objects.insert(parent);
    forEachMember(getDefaultIteratorOptions(), [&](dtpPageItem& member) { member.collectObjectIDs(objects); });
}

void dtpPageItemGroup::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    const bool section = isTemplateSectionItem();
    dtpRect& bounds = info.bounds;
    if (section)
        dtpPageItem::getPlaceInfo(info);
    else if (bounds.isPoint())
        getLocation(bounds.left, bounds.top, bounds.right, bounds.bottom, true, false);
    forEachMember(getDefaultIteratorOptions(), [&](dtpPageItem& member) { member.getPlaceInfo(info); });
    if (!section || !info.place.objectRef.isEmpty())
        return;
    // The members show the section's objects: their usages name the section and its parent object,
    // and an asset usage no longer stands for an attribute of its own.
    const dtpVORNPageItemDataHolder& data = getVORNPageItemData();
    // Runs over the whole usage list, including entries that were there before this call. A usage
    // with a source reference of its own is left as it is.
    for (dtpPageInfo::UsageInfo& usage : info.usages) {
        if (!usage.attribute.sourceRef.isEmpty())
            continue;
        usage.attribute.setSourceRefID(data.attribute.sourceRef.id, std::u16string());
        usage.object = data.parentObject;
        if (usage.kind == dtpPageInfo::kAssetAttribute)
            usage.kind = dtpPageInfo::kAsset;
    }
}

int32_t dtpPageItemGroup::clearDeleteNoContentAndSourceRef(bool apply) {
    // Asked before the base clears the group's own source reference.
    const bool section = isTemplateSectionItem();
    int32_t result = dtpPageItem::clearDeleteNoContentAndSourceRef(apply);
    const dtpPageItemIteratorOptions walk = memberWalk();
    // Members of a section are cleared even when apply is false. Results are combined with a
    // bitwise or, so what one member reports is not lost to the next.
    forEachMember(walk, [&](dtpPageItem& member) { result |= member.clearDeleteNoContentAndSourceRef(apply || section); });
    return result;
}

const char* dtpPageItemGroup::getTypeName() const { return "GROUP"; }

// Sets the lock in three places: the group's own data, the members including those in nested
// groups, and the host group. isLocked reads the first and the last, so unlocking must clear both.
void dtpPageItemGroup::setLocked(bool locked) {
    dtpPageItem::setLocked(locked);
    const dtpPageItemIteratorOptions walk = memberWalk({Flag::kDescendIntoGroups});
    forEachMember(walk, [locked](dtpPageItem& member) { member.setLocked(locked); });
    if (fGroupHelper)
        fGroupHelper->setLocked(locked);
}

bool dtpPageItemGroup::isLocked() {
    if (dtpPageItem::isLocked())
        return true;
    return fGroupHelper && fGroupHelper->isLocked();
}

void dtpPageItemGroup::writeXMLDescription(dtpXMLElement& description) {
    dtpDumpDocumentHandler* dump = dtpDumpDocumentHandler::getInstance();
    if (!dump)
        return;
    // The dump handler's own options choose the members, not the walk used by the other group
    // operations.
    if (std::unique_ptr<dtpPageItemIterator> members = createMemberWalk(dump->getIteratorOptions()))
        dump->dumpPageItems(*members, description);
}

int32_t dtpPageItemGroup::applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) {
    // Starts empty on each call, so items recorded by an earlier call do not carry over.
    std::set<dtpPageItemIDData> done;
    return templateItem.applyToTemplateChildren(request, done);
}

bool dtpPageItemGroup::updateContent(const dtpUpdateOptions& options) {
    // The same options as the plain walk in buildUpdateQuery, so the members updated are those
    // that were asked.
    const dtpPageItemIteratorOptions walk = dtpDocument::iteratorOptionsForUpdate(options, false);
    std::unique_ptr<dtpPageItemIterator> members = createMemberWalk(walk);
    return dtpDocument::updateIteratorItems(members.get(), options);
}
