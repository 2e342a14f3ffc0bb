// The image frame of the document model: which assets it shows, and how it hands them to its host
// helper.
#include "dtpPageItemAsset.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItemHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpServerCodes.h"
#include "dtpStatus.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionedRef.h"
#include "dtpXMLElement.h"

namespace {

// Import mode in which the record only goes to the asset helper: nothing is fetched or mounted,
// and layerActionForObject does not clear the frame for an empty object.
constexpr int32_t kModeDataOnly = 2;
// The one size option that place stores together with the request's assetSizeValue; every other
// option is stored without a value.
constexpr int32_t kScaleSizeOption = 5;
constexpr char16_t kAssetLinkScheme[] = u"vorn://";

// Built on the first call and kept for the life of the program, so the reference handed out stays
// valid.
const dtpAttribID& assetContent() {
    static const dtpAttribID content = dtpAttribID::assetContentID();
    return content;
}

// An empty attribute never matches. Without that test a frame with neither attribute nor source
// would count as an invalid setting and have its attribute replaced.
bool sameID(const dtpAttribID& attribute, const dtpAttribID::SourceRefID& source) {
    return !attribute.id.empty() && attribute.id == source.id;
}

void logInvalidSetting(const dtpAttribID& attribute) {
    DTP_LOG(dtpLog::kInfo,
            "Asset frame has the Data Source and the Asset Content set to %ls. This is an invalid setting. "
            "Resetting the Asset Content.",
            attribute.id.c_str());
}

// The attribute an asset frame looks its assets up by.
dtpAttribID lookupAttribute(const dtpVORNPageItemDataHolder& data) {
    const dtpAttribID& a = data.attribute;
    // An attribute that names itself as its source is replaced as a whole by the asset content;
    // dropping just the source reference would keep the wrong attribute.
    if (sameID(a, a.sourceRef)) {
        logInvalidSetting(a);
        return assetContent();
    }
    // Asset content taken from a section's parent object is looked up without its source
    // reference. Both the source and the parent object must be there, else the source reference
    // stays in the lookup.
    if (a.id == assetContent().id && !a.sourceRef.id.empty() && !data.parentObject.isEmpty())
        return dtpAttribID::withoutSourceRef(a);
    // Works on a copy: the frame's own record keeps its pseudo children.
    dtpAttribID cleared = a;
    cleared.clearPseudoChildren();
    return cleared;
}

// What the log names for a frame's assets: its object, else its attribute (a frame of no object).
std::u16string assetSubject(const dtpVORNPageItemDataHolder& data) {
    return data.object.objectID.empty() ? u"attribute " + data.attribute.id : data.object.objectID;
}

}  // namespace

// The first difference decides: attribute, then asset reference, then name, then relative path.
// Two details equal in all four are one element for a container using this order, even when their
// version or text differs.
bool dtpAssetDetailOrder::operator()(const dtpAssetDetail& a, const dtpAssetDetail& b) const {
    if (int c = a.attribID.compareTo(b.attribID)) return c < 0;
    if (int c = dtpVORNObjectRef::compare(a.assetRef, b.assetRef)) return c < 0;
    if (a.name != b.name) return a.name < b.name;
    return a.relativePath < b.relativePath;
}

dtpPageItemAsset::dtpPageItemAsset(std::unique_ptr<dtpPageItemHelper> helper,
                                   std::unique_ptr<dtpPageItemAssetHelper> assetHelper)
    : dtpPageItem(std::move(helper)), fAssetHelper(std::move(assetHelper)) {}

dtpPageItemAsset::~dtpPageItemAsset() = default;

// ---- import

int32_t dtpPageItemAsset::importAssetData(bool clearFirst, bool reimport, bool fitAll, int32_t mode) {
    // The result is -1 for a failure, 0 when there is nothing to show, else the number of assets
    // handed to the host. Callers such as update and place test for >= 0, so a frame that ends up
    // empty still counts as success.
    if (!getPageItemHelper() || !fAssetHelper) {
        DTP_LOG(dtpLog::kInfo, "Image frame has no asset helper - nothing imported");
        return -1;
    }
    dtpVORNPageItemDataHolder data = getVORNPageItemData();
    // A frame with neither object nor attribute returns before the clearing below, so its picture
    // stays even when clearFirst is set.
    if (data.object.isEmpty() && data.attribute.id.empty()) return 0;
    if (mode == kModeDataOnly) {
        fAssetHelper->setVORNPageItemData(data);
        return 0;
    }
    dtpAttribID lookup = lookupAttribute(data);
    // The second object of the fetch is normally the frame's object. A frame without an attribute
    // asks for the asset content instead and passes its reference object here.
    dtpVORNObjectRef second = data.object;
    if (data.attribute.id.empty()) {
        second = data.referenceObject;
        lookup = assetContent();
    }
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) {
        DTP_LOG(dtpLog::kInfo, "Assets of %ls not fetched - no server access", assetSubject(data).c_str());
        return -1;
    }
    const dtpFetchResult<std::vector<dtpAssetDetail>> fetched = retrieval->fetchAssetDetail(
        data.getContextID(), data.getWorkspaceID(), data.object, lookup, second, data.getVersionID());
    if (fetched.failed) {
        // Not "no assets": what the frame shows stays.
        DTP_LOG(dtpLog::kError, "Assets of %ls not fetched, frame kept: %s\n", assetSubject(data).c_str(),
                fetched.reason.text().c_str());
        return -1;
    }
    // When the frame's object is itself an asset, all its details are taken and the frame's
    // attribute does not filter them.
    const bool takeAll = dtpDBInterface::getObjectKindCode(data.object) == dtpObjectKind::kAsset;
    const std::vector<dtpAssetDetail> assets = collectAttributeValues(fetched.value, data.attribute, takeAll);

    // Clearing waits until the fetch has succeeded; done earlier, a server failure would leave the
    // frame empty.
    if (clearFirst) fAssetHelper->clear();
    if (assets.empty()) {
        // After clearFirst the frame has been cleared once already, so the result of this call
        // alone does not tell whether the run changed it. Hence either of the two counts the frame
        // as updated.
        const bool cleared = fAssetHelper->clear();
        if (cleared || clearFirst) dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kAsset);
        return 0;
    }
    const bool mounted = fAssetHelper->mountAssets(assets, data, getPageItemHelper(), reimport, fitAll);
    // The helper gets the record whether or not the mount succeeded; the result is looked at only
    // afterwards.
    fAssetHelper->setVORNPageItemData(data);
    if (!mounted) {
        DTP_LOG(dtpLog::kInfo, "Assets of %ls not mounted by the host", assetSubject(data).c_str());
        return -1;
    }
    return static_cast<int32_t>(assets.size());
}

std::vector<dtpAssetDetail> dtpPageItemAsset::collectAttributeValues(const std::vector<dtpAssetDetail>& details,
                                                                     const dtpAttribID& attribute, bool takeAll) {
    if (takeAll) return details;
    // A positive number is a position, counted from 1 over all details and not just over those of
    // the attribute. With details of attributes A, B, A and attribute A, number 3 selects the last
    // one, number 2 selects nothing because B stands there, and 0 selects both of A.
    const int32_t nth = attribute.priceNumber;
    std::vector<dtpAssetDetail> selected;
    if (nth > 0) {
        // The size is tested first, which keeps the index nth - 1 inside the list; a number beyond
        // the end gives an empty result.
        if (static_cast<size_t>(nth) <= details.size() && details[nth - 1].attribID.id == attribute.id)
            selected.push_back(details[nth - 1]);
        return selected;
    }
    for (const dtpAssetDetail& detail : details)
        if (detail.attribID.id == attribute.id) selected.push_back(detail);
    return selected;
}

// Reads the sizes from the query part of an asset link: "?width=120&height=80" sets 120 and 80 and
// returns true. A size the link does not name keeps the value the caller put in, so the caller
// must initialize both.
bool dtpPageItemAsset::parseAssetLink(double& width, double& height, const std::u16string& link) {
    const std::u16string scheme(kAssetLinkScheme);
    const size_t query = link.find(u'?');
    if (link.compare(0, scheme.size(), scheme) != 0 || query == std::u16string::npos) return false;
    bool named = false;
    size_t start = query + 1;
    // The start may equal the length: after a trailing "&" one empty part is read, which holds no
    // "=" and is ignored. The next start is then one past the length and ends the loop.
    while (start <= link.size()) {
        size_t end = link.find(u'&', start);
        if (end == std::u16string::npos) end = link.size();
        std::u16string part = link.substr(start, end - start);
        std::replace(part.begin(), part.end(), u'+', u' ');
        // The last "=" separates name and value, so "a=width=5" has the name "a=width" and sets
        // nothing.
        const size_t equals = part.rfind(u'=');
        if (equals != std::u16string::npos) {
            const std::u16string name = part.substr(0, equals);
            const double value = dtpVORNStringUtils::toDouble(part.substr(equals + 1));
            if (name == u"width") {
                width = value;
                named = true;
            } else if (name == u"height") {
                height = value;
                named = true;
            }
        }
        start = end + 1;
    }
    // True when at least one of the two sizes was named; a link with other parameters only returns
    // false and changes neither value.
    return named;
}

void dtpPageItemAsset::resetAssetPath(bool onlyMissing) {
    if (!getPageItemHelper() || !fAssetHelper) return;
    const dtpVORNPageItemDataHolder data = getVORNPageItemData();
    if (data.object.isEmpty() && data.attribute.id.empty()) return;
    // The same switch goes to the helper, so the set worked on below is what the helper reports
    // for it.
    const dtpAssetDetailSet placed = fAssetHelper->getBasicAssetDetails(onlyMissing);
    if (onlyMissing) {
        bool missing = false;
        for (const dtpAssetDetail& graphic : placed) {
            // A graphic with its flag set counts as found. The loop only logs the others and notes
            // that there is one; a single missing graphic is enough to go on, and requests are
            // then built for the whole set.
            if (graphic.flag) continue;
            missing = true;
            DTP_LOG(dtpLog::kInfo, "Image %ls not found. Relinking.", graphic.text.c_str());
        }
        if (!missing) return;
    }
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval || placed.empty()) return;
    std::vector<dtpObjectDetailRequest> requests;
    // One request per placed graphic, asking for the graphic's own asset reference and not for the
    // frame's object, under the frame's context, workspace and version.
    for (const dtpAssetDetail& graphic : placed) {
        dtpObjectDetailRequest request(data.getWorkspaceID(), data.getContextID(), graphic.assetRef,
                                       data.getContextID(), data.getVersionID(), u"");
        dtpObjectDetailSelector& selector = request.getOrCreateSelector();
        selector.assetForm = retrieval->getAssetPathMode();
        selector.getAllAsset = true;
        requests.push_back(request);
    }
    const dtpFetchResult<std::vector<dtpObjectDetail>> fetched = retrieval->fetchObjectDetails(requests, {});
    if (fetched.failed) {
        DTP_LOG(dtpLog::kError, "Assets not relinked: %s\n", fetched.reason.text().c_str());
        return;
    }
    std::vector<dtpAssetDetail> assets;
    for (const dtpObjectDetail& object : fetched.value)
        for (const dtpAssetDetail& asset : object.assets) {
            // Each asset fetched is also reported to the relink handler, before the helper gets
            // the complete list in one call.
            dtpRelinkAssetHandler::getInstance().addProblemObject(asset.assetRef);
            assets.push_back(asset);
        }
    fAssetHelper->resetAssetPath(assets);
}

// ---- queries and update data

dtpVORNPageItemDataHolder dtpPageItemAsset::getTemplateSectionChildPageItemDataHolder(
    const dtpVORNPageItemDataHolder& data) {
    // The record of a section part as seen from its parent: it names no object of its own and its
    // attribute has lost the source reference. It is meant to be queried together with the parent
    // record built below.
    dtpVORNPageItemDataHolder child = data;
    child.object = dtpVORNObjectRef();
    if (sameID(data.attribute, data.attribute.sourceRef)) {
        logInvalidSetting(data.attribute);
        child.attribute = assetContent();
    } else {
        child.attribute = dtpAttribID::withoutSourceRef(data.attribute);
    }
    return child;
}

dtpVORNPageItemDataHolder dtpPageItemAsset::getTemplateSectionParentPageItemDataHolder(
    const dtpVORNPageItemDataHolder& data) {
    // The counterpart of the child record: the section's parent object takes the place of the
    // object, and the attribute is emptied so that the record stands for the object alone.
    dtpVORNPageItemDataHolder parent = data;
    parent.object = data.parentObject;
    parent.attribute = dtpAttribID();
    return parent;
}

// The record is taken by value, so the attribute filled in here never reaches the frame.
void dtpPageItemAsset::addAssetQuery(dtpQueryHolder& queries, dtpVORNPageItemDataHolder record) {
    if (record.attribute.id.empty()) {
        // A frame without an attribute is worth a query only when it shows a graphic; it is then
        // asked for as asset content.
        if (!fAssetHelper || fAssetHelper->getBasicAssetDetails(false).empty()) return;
        record.attribute = assetContent();
    }
    queries.addPageItem(record, getPlaceDataHolder().mountSource);
}

// Maps each placed asset to its version. An asset listed more than once gets one entry, with the
// version read last.
std::map<dtpVORNObjectRef, std::u16string> dtpPageItemAsset::placedAssets() {
    std::map<dtpVORNObjectRef, std::u16string> placed;
    if (fAssetHelper)
        for (const dtpAssetDetail& graphic : fAssetHelper->getBasicAssetDetails(false))
            placed[graphic.assetRef] = graphic.version;
    return placed;
}

void dtpPageItemAsset::addAssetUpdateData(dtpQueryHolder& queries, dtpFrameUpdateData& updateData,
                                          dtpVORNPageItemDataHolder record) {
    std::map<dtpVORNObjectRef, std::u16string> placed = placedAssets();
    // Must be determined before the attribute is filled in below, since afterwards it is never
    // empty. A frame with placed graphics but neither attribute nor reference object sends no
    // query, yet still gets its update item.
    const bool query = !record.attribute.id.empty() || !record.referenceObject.isEmpty();
    if (!query && placed.empty()) return;
    if (record.attribute.id.empty()) record.attribute = assetContent();
    if (query) queries.addPageItem(record, getPlaceDataHolder().mountSource);
    // The key says under which context, workspace, object and version the item is filed; for a
    // section part the object is empty, because the child record carries none.
    dtpFrameUpdateData::FrameKey key;
    key.context = record.getContextID();
    key.workspace = record.getWorkspaceID();
    key.object = record.object;
    key.version = record.getVersionID();
    dtpFrameUpdateData::UpdateItem item;
    item.kind = dtpFrameUpdateData::kAsset;
    item.attribute = record.attribute;
    item.placedAssets = std::move(placed);
    updateData.addUpdateItem(key, item);
}

void dtpPageItemAsset::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t nested) {
    if (!fAssetHelper) return;
    dtpVORNPageItemDataHolder copy = getPageItemDataHolder();
    const bool section = !copy.attribute.sourceRef.id.empty();
    if (nested || section) {
        // The child record names no object, so it is entered between the parent's entry and its
        // leave. Changing this order would separate the child from the object it belongs to.
        if (section && !copy.parentObject.isEmpty()) {
            const dtpVORNPageItemDataHolder parent = getTemplateSectionParentPageItemDataHolder(copy);
            queries.addPageItem(parent, getPlaceDataHolder().mountSource);
            queries.addPageItem(getTemplateSectionChildPageItemDataHolder(copy), getPlaceDataHolder().mountSource);
            queries.leave(parent);
            return;
        }
        // Nested frames, and section parts without a parent object, are queried without an object
        // of their own; only the local copy is changed.
        copy.object = dtpVORNObjectRef();
    }
    if (!copy.attribute.id.empty() && options.isAssetIncluded(copy.attribute) &&
        options.matchesObject(getPlaceDataHolder().autopageMountObject))
        queries.addPageItem(copy, getPlaceDataHolder().mountSource);
}

void dtpPageItemAsset::enterDBQuery(dtpQueryHolder& queries) {
    dtpVORNPageItemDataHolder data = getVORNPageItemData();
    if (data.attribute.id.empty()) return;
    const std::u16string source = getPlaceDataHolder().mountSource;
    // A frame without a source reference enters one record, stripped of object and reference
    // value. A section part enters parent and child instead and leaves the parent at the end.
    if (data.attribute.sourceRef.id.empty()) {
        data.object = dtpVORNObjectRef();
        data.referenceValue.clear();
        queries.addPageItem(data, source);
        return;
    }
    const dtpVORNPageItemDataHolder parent = getTemplateSectionParentPageItemDataHolder(data);
    dtpVORNPageItemDataHolder child = getTemplateSectionChildPageItemDataHolder(data);
    child.referenceValue.clear();
    queries.addPageItem(parent, source);
    queries.addPageItem(child, source);
    queries.leave(parent);
}

// Nothing to do: enterDBQuery already leaves the section parent it entered.
void dtpPageItemAsset::leaveDBQuery(dtpQueryHolder&) {}

dtpFrameUpdateData dtpPageItemAsset::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    // Without a refresh the result is empty, and not even the base's update data is collected.
    if (!refresh) return dtpFrameUpdateData();
    dtpFrameUpdateData updateData = dtpPageItem::getUpdateData(queries, refresh);
    const dtpVORNPageItemDataHolder copy = getPageItemDataHolder();
    if (copy.attribute.sourceRef.id.empty()) {
        addAssetUpdateData(queries, updateData, copy);
        return updateData;
    }
    // The parent stays entered while the child's update data is added, as that may add a query of
    // its own; it is left only afterwards.
    const dtpVORNPageItemDataHolder parent = getTemplateSectionParentPageItemDataHolder(copy);
    queries.addPageItem(parent, getPlaceDataHolder().mountSource);
    addAssetUpdateData(queries, updateData, getTemplateSectionChildPageItemDataHolder(copy));
    queries.leave(parent);
    return updateData;
}

// Applies the entry to a copy and queries with it; the frame's stored record does not change.
// Section parts add nothing here, as applyLayerVersion handles them.
void dtpPageItemAsset::applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool) {
    dtpVORNPageItemDataHolder copy = getVORNPageItemData();
    entry.applyTo(copy);
    if (copy.attribute.sourceRef.id.empty()) addAssetQuery(queries, copy);
}

void dtpPageItemAsset::applyLayerVersion(dtpQueryHolder& queries, const dtpLayerVersion& entry) {
    const dtpVORNPageItemDataHolder data = getVORNPageItemData();
    if (data.attribute.sourceRef.id.empty()) {
        applyVersionMapping(queries, entry, false);
        return;
    }
    // Parts of one section share the parent object, so only the last one asks: a section of three
    // parts gives one parent query and not three.
    if (!isLastSectionPart()) return;
    dtpVORNPageItemDataHolder parent = getTemplateSectionParentPageItemDataHolder(data);
    // The entry goes onto parent and child alike, so both are asked for in the same version.
    entry.applyTo(parent);
    queries.addPageItem(parent, getPlaceDataHolder().mountSource);
    dtpVORNPageItemDataHolder child = getTemplateSectionChildPageItemDataHolder(data);
    entry.applyTo(child);
    addAssetQuery(queries, child);
    queries.leave(parent);
}

// ---- update, place, layers, templates

bool dtpPageItemAsset::update(const dtpUpdateOptions& options) {
    // The base's result is returned when the frame's content is not concerned by the options;
    // otherwise the import's result replaces it.
    const bool base = dtpPageItem::update(options);
    if (!fAssetHelper || options.dontUpdateValue || !getPageItemHelper() || !getPageItemHelper()->isValid())
        return base;
    const dtpVORNPageItemDataHolder data = getVORNPageItemData();
    // A frame without an attribute is filtered as asset content, the attribute its import looks up
    // as well.
    const dtpAttribID effective = data.attribute.id.empty() ? assetContent() : data.attribute;
    if (!options.isAssetIncluded(effective) || !options.matchesObject(getPlaceDataHolder().autopageMountObject))
        return base;
    return importAssetData(options.forced, options.versionChange != 0, false, 0) >= 0;
}

bool dtpPageItemAsset::place(dtpPlaceData& request) {
    if (!getPageItemHelper() || !fAssetHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Image frame has no asset helper - nothing placed");
    // The position lives in the request. Entries that are not assets are skipped, and currentItem
    // stays on the entry placed, so moving past it is the caller's part. When no asset is left it
    // ends at the size of the list.
    for (; request.currentItem < request.placeItems.size(); ++request.currentItem) {
        const dtpPlaceData::PlaceItem& item = request.placeItems[request.currentItem];
        if (item.textType != dtpTextType::kAsset) continue;
        // Comes before the record is copied, so that the copy holds the request's context and
        // versions; writing an older copy back below would undo them.
        storePlaceInfo(request);
        dtpVORNPageItemDataHolder copy = getVORNPageItemData();
        if (request.assetSizeOption == kScaleSizeOption)
            copy.setAssetSizeOption(request.assetSizeOption, request.assetSizeValue);
        else
            copy.setAssetSizeOption(request.assetSizeOption);
        copy.object = item.objectRef;
        copy.attribute = item.attribID;
        updatePageItemDataFromPlaceData(copy, request);
        // importAssetData reads the frame's record and takes no parameters for object or
        // attribute, so the record has to be written first.
        setVORNPageItemData(copy);
        return importAssetData(false, false, false, 0) >= 0;
    }
    return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "Image frame not placed - the request holds no asset");
}

bool dtpPageItemAsset::layerAction(const dtpLayerVersionMap& layerMap, bool sectionFlag, bool flag, int32_t mode,
                                   bool last) {
    // Read before the base call, which may change the record's context; a changed context later
    // makes the import mount its assets anew.
    const dtpContextID before = getVORNPageItemData().getContextID();
    const bool base = dtpPageItem::layerAction(layerMap, sectionFlag, flag, mode, last);
    const dtpVORNPageItemDataHolder data = getVORNPageItemData();
    const bool contextChanged = before.compare(data.getContextID()) != 0;
    // With the section flag set, a part with a source reference is handled through its section and
    // does not import its own assets here.
    if (sectionFlag && !data.attribute.sourceRef.id.empty())
        return layerActionForSection(layerMap, flag, mode, contextChanged);
    // Only a frame that has something to show, and whose layer is named in the map, is imported
    // again.
    if ((!data.object.isEmpty() || !data.attribute.id.empty()) && layerMap.count(getLayerName()))
        importAssetData(false, contextChanged, false, mode);
    return base;
}

bool dtpPageItemAsset::layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap,
                                            bool flag, int32_t mode, bool reimport) {
    const dtpContextID before = getVORNPageItemData().getContextID();
    if (!dtpPageItem::layerActionForObject(object, layerMap, flag, mode, reimport)) return false;
    dtpVORNPageItemDataHolder data = getVORNPageItemData();
    if (!layerMap.count(getLayerName()) || data.attribute.id.empty()) return true;
    // Compared with the record as the base call left it. A changed object is stored before the
    // import, which reads it from there.
    const bool objectChanged = !(data.object == object);
    if (objectChanged) {
        data.object = object;
        setVORNPageItemData(data);
    }
    // An empty object empties the frame without asking the server, and this counts as success.
    if (object.isEmpty() && mode != kModeDataOnly) {
        if (fAssetHelper) fAssetHelper->clear();
        return true;
    }
    const bool again = reimport || before.compare(data.getContextID()) != 0;
    // A changed object clears the old graphics before mounting; an unchanged one does not, and is
    // mounted anew only on request or when the context changed.
    importAssetData(objectChanged, again, false, mode);
    return true;
}

int32_t dtpPageItemAsset::applyToTemplate(dtpPlaceData& request, bool applyFlag, std::set<dtpPageItemIDData>& done,
                                          int32_t& count, dtpTemplateItem* templateItem) {
    dtpVORNPageItemDataHolder copy = getVORNPageItemData();
    int32_t result = kTemplateApplied;
    // A section part runs the base step and then the section processing, which decides whether the
    // frame stays. Only a deleted result goes on to the clean-up at the end.
    if (applyFlag && !copy.attribute.sourceRef.id.empty()) {
        dtpPageItem::applyToTemplate(request, applyFlag, done, count, templateItem);
        result = processTemplateSection(request, count, templateItem);
        if (result != kTemplateDeleted) return result;
    } else {
        // This branch also gets section parts when applyFlag is false; they skip the base step and
        // just import their assets.
        if (copy.attribute.sourceRef.id.empty()) dtpPageItem::applyToTemplate(request, applyFlag, done, count, templateItem);
        // The record is read again because the base step may have changed it. With object and
        // attribute both empty, the import below returns 0, so deleteNoContent alone decides
        // whether the frame stays.
        if (copy.attribute.id.empty()) {
            copy = getVORNPageItemData();
            copy.object = dtpVORNObjectRef();
            setVORNPageItemData(copy);
        }
        count = importAssetData(false, false, true, 0);
        // With two assets mounted the frame stays whatever its record says; with a count of 0 it
        // stays unless deleteNoContent is set.
        if (count > 0 || !copy.deleteNoContent) return kTemplateApplied;
        result = kTemplateDeleted;
    }
    // The frame is gone.
    if (getPageItemHelper()) getPageItemHelper()->destroy();
    // The host item is destroyed through its helper first, then both helpers are dropped. From
    // here on the wrapper is detached, and importAssetData, for one, answers -1.
    fAssetHelper.reset();
    setPageItemHelper(nullptr);
    return result;
}

// Works on the given template item and not on this frame, with a fresh set of finished items and
// the flag off.
int32_t dtpPageItemAsset::applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) {
    std::set<dtpPageItemIDData> done;
    return templateItem.applyToTemplate(request, false, done);
}

// ---- plain slots

void dtpPageItemAsset::setPageItemIDData(const dtpPageItemIDData& id) {
    dtpPageItem::setPageItemIDData(id);
    if (fAssetHelper) fAssetHelper->setPageItemIDData(id);
}

void dtpPageItemAsset::getPageItemDataForRange(int32_t, int32_t, dtpVORNPageItemDataHolder& out) {
    out = getVORNPageItemData();
}

void dtpPageItemAsset::collectObjectIDs(std::set<dtpVORNObjectRef>& objects) {
    // Gathers the section's parent object, the frame's object and the placed assets, leaving out
    // empty references.
    const dtpVORNPageItemDataHolder& data = getVORNPageItemData();
    if (!data.parentObject.isEmpty()) objects.insert(data.parentObject);
    if (!data.object.isEmpty()) objects.insert(data.object);
    if (fAssetHelper)
        for (const dtpAssetDetail& graphic : fAssetHelper->getBasicAssetDetails(false))
            if (!graphic.assetRef.isEmpty()) objects.insert(graphic.assetRef);
}

bool dtpPageItemAsset::canModify() { return fAssetHelper && dtpPageItem::canModify() && fAssetHelper->canModify(); }

void dtpPageItemAsset::getMountedLayerVersionData(dtpLayerVersionMap& layerMap) {
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!helper) return;
    // Starts as an empty reference that the helper fills in; it enters the layer map only when
    // valid after that.
    dtpVersionedRef reference(dtpXMLElement(), nullptr);
    helper->createVersionedRef(reference);
    if (reference.isValid())
        setLayerMap(reference, layerMap, getLayerName());
    else
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLayerVersionCategory, "asset skipped - invalid dtpVersionedRef\n");
}

const char* dtpPageItemAsset::getTypeName() const { return "ASSET"; }

void dtpPageItemAsset::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    dtpPageItem::getPlaceInfo(info);
    if (!fAssetHelper) return;
    dtpPageInfo::UsageInfo usage;
    // The area is added to the usage first and filled in place, with the bounds of the whole
    // section and not just of this part.
    dtpRect& area = usage.areas.emplace_back();
    getLocation(area.left, area.top, area.right, area.bottom, true, false);
    const dtpVORNPageItemDataHolder& data = getVORNPageItemData();
    // Without an attribute the usage carries just its kind and area; attribute, object and placed
    // assets are added only for a frame that shows an attribute.
    usage.kind = data.attribute.isEmpty() ? dtpPageInfo::kAsset : dtpPageInfo::kAssetAttribute;
    if (usage.kind == dtpPageInfo::kAssetAttribute) {
        usage.attribute = data.attribute;
        usage.object = data.object;
        const dtpAssetDetailSet placed = fAssetHelper->getBasicAssetDetails(false);
        usage.assets.insert(placed.begin(), placed.end());
    }
    info.usages.push_back(usage);
}

void dtpPageItemAsset::setLocked(bool locked) {
    // The lock is set on the item and on its asset helper; isLocked reports true when either of
    // them is locked.
    dtpPageItem::setLocked(locked);
    if (fAssetHelper) fAssetHelper->setLocked(locked);
}

bool dtpPageItemAsset::isLocked() { return dtpPageItem::isLocked() || (fAssetHelper && fAssetHelper->isLocked()); }

void dtpPageItemAsset::writeXMLDescription(dtpXMLElement& description) {
    if (!fAssetHelper) return;
    // Adds one child element per placed graphic; graphics without an object ID are left out.
    for (const dtpAssetDetail& graphic : fAssetHelper->getBasicAssetDetails(false)) {
        if (graphic.assetRef.objectID.empty()) continue;
        dtpXMLElement asset;
        asset.setName(u"ASSET", true);
        asset.setAttribute(u"ID", graphic.assetRef.objectID);
        description.addChild(asset);
    }
}

std::vector<dtpVORNPageItemDataHolder::CellRef> dtpPageItemAsset::getCellRefs() {
    return fAssetHelper ? fAssetHelper->getCellRefs() : std::vector<dtpVORNPageItemDataHolder::CellRef>();
}

// ---- new frames

dtpPageItemAssetNew::dtpPageItemAssetNew(std::unique_ptr<dtpPageItemAssetNewHelper> newHelper)
    : dtpPageItemAsset(nullptr, nullptr), fNewHelper(std::move(newHelper)) {}

// The new-frame helper goes first, then the asset helper, then the base part.
dtpPageItemAssetNew::~dtpPageItemAssetNew() {
    fNewHelper.reset();
    setAssetHelper(nullptr);
}

// Turns the wrapper into a working image frame: it starts without page-item and asset helpers, so
// the inherited methods have no host item until both are taken from the new-frame helper here.
void dtpPageItemAssetNew::adoptCreatedFrame() {
    fCreated = true;
    setPageItemHelper(fNewHelper->createPageItemHelper());
    setAssetHelper(fNewHelper->createAssetHelper());
}

// A second call returns true and creates no second frame.
bool dtpPageItemAssetNew::create() {
    if (fCreated) return true;
    if (!fNewHelper || !fNewHelper->create())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "The host could not create the new image frame");
    adoptCreatedFrame();
    return true;
}

// Like the other setters below, this forwards to the new-frame helper and returns false when there
// is none.
bool dtpPageItemAssetNew::setDocument(dtpDocument& document) { return fNewHelper && fNewHelper->setDocument(document); }

bool dtpPageItemAssetNew::setLayer(const std::u16string& name, bool createLayer) {
    return fNewHelper && fNewHelper->setLayer(name, createLayer);
}

bool dtpPageItemAssetNew::setLocation(double left, double top, double right, double bottom) {
    return fNewHelper && fNewHelper->setLocation(left, top, right, bottom);
}

bool dtpPageItemAssetNew::initFrom(dtpPageItem& item) { return fNewHelper && fNewHelper->initFrom(item); }

bool dtpPageItemAssetNew::createInlineAsset(dtpPageItem& textItem, int32_t textIndex, const dtpContextID& context,
                                            const dtpWorkspaceID& workspace, const std::u16string& version,
                                            const dtpAssetDetail& asset, int32_t sizeOption, double scale) {
    // The defaults hold for whatever size the link does not name, so the host gets a usable width
    // and height in any case.
    double width = kDefaultLinkSize, height = kDefaultLinkSize;
    const bool sized = parseAssetLink(width, height, asset.text);
    if (fCreated) return true;
    if (!fNewHelper || !fNewHelper->createInline(textItem, textIndex, width, height))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "The host could not create the inline image frame");
    // Must come before the record is touched: on a detached item setVORNPageItemData does nothing,
    // and the workspace would be lost.
    adoptCreatedFrame();

    dtpPlaceData request;
    if (!workspace.isEmpty()) {
        dtpVORNPageItemDataHolder data = getVORNPageItemData();
        data.workspace = workspace;
        setVORNPageItemData(data);
    }
    request.resetForContext(context);
    request.addAttribPlace(asset.assetRef, asset.attribID, dtpTextType::kAsset);
    if (sized) {
        const bool widthNamed = width != kDefaultLinkSize, heightNamed = height != kDefaultLinkSize;
        // For a sized link, a width alone gives option 0, a height alone gives 1 and otherwise 4.
        // The caller's sizeOption counts only when the link names no size.
        request.assetSizeOption = widthNamed && !heightNamed ? 0 : !widthNamed && heightNamed ? 1 : 4;
    } else {
        request.assetSizeOption = sizeOption;
    }
    request.assetSizeValue = scale;
    if (!version.empty()) request.addVersionID(version);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpObjectRetrievalInterface::AssetDetailMap entered;
    // The asset at hand is entered with the retrieval interface just for the duration of place,
    // whose import fetches through that same interface. The map returned must be kept, as it is
    // what gets released afterwards.
    if (retrieval) entered = retrieval->makeAssetDetailMap(context, workspace, asset.assetRef, {asset});
    place(request);
    if (retrieval) retrieval->releaseAssetDetailMap(entered);
    // Tells whether the frame exists; whether its asset could be mounted does not enter the
    // result.
    return fCreated;
}
