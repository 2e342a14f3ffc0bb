// The image search grid's data.
#include "inVORNImageSearchWidgetData.h"

#include "AcquireWaitCursor.h"
#include "HostSession.h"
#include "IControlView.h"
#include "IInterfaceColors.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpSearchParameters.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIUtils.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIImageSearchID.h"

namespace {

namespace items = dtpImageSearchItems;

// The asset form that asks for an asset's file, and the search's kinds: classifications, assets.
constexpr int32_t kAssetFormLocalFile = 1;
// A search asks for both kinds, so its result can mix classifications, shown by icon, with assets,
// shown by picture.
const std::vector<int32_t> kSearchKinds{items::kClassificationKind, items::kAssetKind};

// The grid's fetches log a failed server call instead of alerting it: the grid shows what it has.
std::vector<dtpObjectDetail> fetchForGrid(const std::vector<dtpObjectDetailRequest>& requests) {
    // The guard must outlive the call below; it ends on return, so other server calls are not
    // affected.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    return getUIDBFacade().getObjectList(requests);
}

dtpVORNIconUtils::dtpIconColour iconBackground(const RealAGMColor& colour) {
    // Components are scaled to 0 to 255 and the fraction is dropped: 0.5 gives 127.
    return {uint16_t(colour.red * 255), uint16_t(colour.green * 255), uint16_t(colour.blue * 255)};
}

}  // namespace

// The children are fetched before anything is changed, so when the call fails the grid keeps its
// items, its selection and its current classification.
void inVORNImageSearchWidgetData::showClassification(const dtpObjectDetail& classification) {
    dtpObjectDetailRequest request = getUIDBFacade().makeObjectRequest(classification.objectRef);
    // The entry of the empty attribute ID is the child set.
    request.getOrCreateSelector().getSubSelector(u"");
    const std::vector<dtpObjectDetail> reply = fetchForGrid({request});
    // One request must bring exactly one answer, and that answer must itself report success.
    if (reply.size() != 1 || reply.front().status != dtpUIDBInterface::kStatusOK) {
        DTP_LOG(dtpLog::kError, "Image search: the children of \"%ls\" could not be fetched\n",
                classification.objectRef.objectID.c_str());
        return;
    }
    std::vector<dtpObjectDetail> children = items::shownInOrder(reply.front().getChildren(), dtpUIDBInterface::getObjectTypeKind);
    // This is set before showObjects because that notifies the observers, who may ask for the
    // current classification at once.
    currentClassification = classification;
    showObjects(children);
}

// The search covers what lies under the current classification and leaves that unchanged, so a
// second search starts from the same place. At most kMaxResults hits are requested, counted from
// the first.
void inVORNImageSearchWidgetData::search(const std::u16string& text, bool caseSensitive, bool freeText) {
    AcquireWaitCursor waiting;
    dtpSearchParameters parameters;
    parameters.searchTypes = kSearchKinds;
    parameters.searchString = text;
    parameters.caseSensitive = caseSensitive;
    parameters.firstResult = 0;
    parameters.resultCount = items::kMaxResults;
    parameters.searchFreeText = freeText;
    parameters.searchUnder = currentClassification.objectRef;
    dtpFetchResult<std::vector<dtpObjectDetail>> hits;
    {
        const dtpUIDBInterface::LogOnlyFaults quiet;
        hits = getUIDBFacade().search(parameters, false);
    }
    if (hits.failed) DTP_LOG(dtpLog::kError, "Image search: the search for \"%ls\" failed\n", text.c_str());
    // A failed search empties the grid, unlike a failed showClassification, which keeps the old
    // items.
    showObjects(hits.failed ? std::vector<dtpObjectDetail>() : items::shownInOrder(std::move(hits.value), dtpUIDBInterface::getObjectTypeKind));
}

void inVORNImageSearchWidgetData::showObjects(const std::vector<dtpObjectDetail>& details) {
    // The rectangles stay until the next draw replaces them.
    items.clear();
    items.reserve(details.size());
    // Each item starts without file, icon name or thumbnail and with a fresh thumbnail state, so a
    // picture that failed before gets a new try.
    for (const dtpObjectDetail& detail : details) items.push_back({detail, {}, {}, nullptr, {}});
    // The result is ignored on purpose of display: the items are shown even when their files could
    // not be found.
    downloadPreviews();
    // The items and the selection are both final before either notice goes out, so an observer
    // never sees an old index together with the new items. The selection's notice comes first.
    selectedIndex = kNoSelection;
    notify(kSelectionChanged);
    notify(kItemsChanged);
}

// Requests are collected for the assets only, and the second list remembers which item each
// belongs to. For a classification followed by two assets it holds 1 and 2, so the first answer
// goes to item 1.
bool inVORNImageSearchWidgetData::downloadPreviews() {
    dtpUIDBFacade& session = getUIDBFacade();
    const dtpVersionDetail& version = session.getCurrentVersion();
    std::vector<dtpObjectDetailRequest> requests;
    std::vector<size_t> assets;
    for (size_t i = 0; i < items.size(); ++i) {
        ItemData& item = items[i];
        if (dtpUIDBInterface::getObjectTypeKind(item.detail.objectRef.objectTypeID) != items::kAssetKind) {
            item.iconName = item.detail.userTypeID;
            continue;
        }
        dtpObjectDetailRequest request(version.workspace, version.context, item.detail.objectRef,
                                       session.getContextID(), u"", u"");
        dtpObjectDetailSelector& selector = request.getOrCreateSelector();
        selector.getAllAttr = true;
        selector.getAllAsset = true;
        selector.assetForm = kAssetFormLocalFile;
        requests.push_back(std::move(request));
        assets.push_back(i);
    }
    // A list of classifications alone needs no server call.
    if (requests.empty()) return true;
    const std::vector<dtpObjectDetail> replies = fetchForGrid(requests);
    // Answers are matched to items by position alone, so with a different count none can be
    // assigned. The assets then keep neither a file nor an icon name.
    if (replies.size() != requests.size()) {
        // Logged, not alerted: the grid shows the assets without pictures.
        DTP_LOG(dtpLog::kError, "Image search: %d answers to %d asset requests\n", int(replies.size()),
                int(requests.size()));
        return false;
    }
    for (size_t k = 0; k < replies.size(); ++k) {
        const dtpObjectDetail& reply = replies[k];
        ItemData& item = items[assets[k]];
        std::u16string file;
        // Only the first asset of an answer is used, and only if it has content.
        if (!reply.assets.empty() && !reply.assets.front().content.empty())
            file = inVORNUIUtils::lowResolutionAssetFile(version.context, version.workspace, reply.assets.front());
        // An asset without a local file falls back to its user type's icon, like the items that
        // are not assets.
        if (file.empty()) {
            item.iconName = item.detail.userTypeID;
            continue;
        }
        // The fetched attributes are taken over together with the file; an item that fell back to
        // an icon keeps the attributes it came with.
        item.detail.attributes = reply.attributes;
        item.imagePath = file;
    }
    return true;
}

// The rectangles come from the last draw, so after showObjects the index found can lie beyond a
// shorter list until the grid is redrawn. The methods that take an index check it for that reason.
// A point in the space between cells gives kNoSelection.
int32_t inVORNImageSearchWidgetData::getItemAt(const PMPoint& point) const {
    for (const auto& [rect, index] : itemRects)
        if (rect.PointIn(point)) return index;
    return kNoSelection;
}

dtpObjectDetail inVORNImageSearchWidgetData::getItemDetail(int32_t index) const {
    // An index outside the items gives an empty detail, so callers need no check of their own.
    return isValid(index) ? items[size_t(index)].detail : dtpObjectDetail();
}

bool inVORNImageSearchWidgetData::hasImage(int32_t index) const {
    return isValid(index) && !items[size_t(index)].imagePath.empty();
}

// The returned record belongs to the item and lasts until the items are replaced; callers must not
// keep it beyond that.
const AGMImageRecord* inVORNImageSearchWidgetData::getPreview(int32_t index) {
    if (!isValid(index)) return nullptr;
    ItemData& item = items[size_t(index)];
    using Source = items::Thumbnail::Source;
    // The item's state decides from what is available whether to keep the thumbnail, make one from
    // the file or the icon, or give none.
    switch (item.state.next(!item.imagePath.empty(), !item.iconName.empty())) {
    case Source::kKept: return &item.preview->record;
    case Source::kNone: return nullptr;
    case Source::kImageFile: item.preview = makeImagePreview(item.imagePath); break;
    case Source::kIcon: item.preview = makeIconPreview(item.iconName); break;
    }
    if (!item.preview) {
        // Recording the failure stops each later draw from opening the same bad file and logging
        // it again.
        item.state.failed();
        return nullptr;
    }
    item.state.made();
    return &item.preview->record;
}

std::unique_ptr<inVORNImageSearchWidgetData::Thumbnail> inVORNImageSearchWidgetData::makeImagePreview(
    const std::u16string& file) {
    // Counted before the file is opened, so a file that cannot be opened counts as well.
    ++decodes;
    std::unique_ptr<IPMStream> stream = StreamUtil::CreateFileStreamRead(dtpVORNStringUtils::toUTF8(file));
    if (!stream) {
        DTP_LOG(dtpLog::kError, "Unable to open file %ls\n", file.c_str());
        return nullptr;
    }
    InterfacePtr<IImportPreview> previewer = inVORNViewDrawing::previewerFor(stream.get());
    if (!previewer) {
        DTP_LOG(dtpLog::kError, "Image search: no preview of %ls\n", file.c_str());
        return nullptr;
    }
    auto thumbnail = std::make_unique<Thumbnail>();
    // Three bytes per pixel make 100 * 100 * 3 = 30000 bytes, preset to white for pixels the
    // preview does not write.
    thumbnail->pixels.assign(size_t(kPreviewSide) * kPreviewSide * 3, 255);
    // The record is built over the pixel buffer, so the buffer gets its full size first and must
    // not be resized afterwards. Both live in one heap object, which stays in place when its
    // pointer is moved into the item.
    thumbnail->record = inVORNViewDrawing::imageRecord(kPreviewSide, kPreviewSide, thumbnail->pixels.data());
    bool rendered = false;
    {
        AcquireWaitCursor waiting;
        rendered = previewer->Create24bitRGBPreview(thumbnail->pixels.data(), kPreviewSide, kPreviewSide, stream.get(), true);
    }
    // A partly rendered picture is dropped with its buffer instead of being shown.
    if (!rendered) {
        DTP_LOG(dtpLog::kError, "Image search: %ls cannot be read\n", file.c_str());
        return nullptr;
    }
    return thumbnail;
}

std::unique_ptr<inVORNImageSearchWidgetData::Thumbnail> inVORNImageSearchWidgetData::makeIconPreview(
    const std::u16string& iconName) const {
    InterfacePtr<IInterfaceColors> colors(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    if (!DTP_ASSERT(colors)) return nullptr;
    // The icon is composed on the grid's background and on the selection's colour, so it has to be
    // made with the current interface colours.
    RealAGMColor background, highlight;
    colors->GetRealRGBForColor(kIconBackgroundColour, background);
    colors->GetRealRGBForColor(kIconHighlightColour, highlight);
    dtpVORNIconUtils::dtpVORNUIData* icon = nullptr;
    // Both the result and the pointer are checked, since the pixels are read through the pointer
    // next.
    if (!dtpVORNIconUtils::getImage(iconName, iconBackground(background), iconBackground(highlight), icon) || !icon) {
        DTP_LOG(dtpLog::kWarning, "Image search: no icon %ls\n", iconName.c_str());
        return nullptr;
    }
    auto thumbnail = std::make_unique<Thumbnail>();
    const uint8_t* pixels = icon->getNormalPixels();
    // The pixels are copied, so the thumbnail does not depend on the icon's own storage. A 32 by
    // 32 icon takes 32 * 32 * 3 = 3072 bytes.
    thumbnail->pixels.assign(pixels, pixels + size_t(icon->getWidth()) * icon->getHeight() * 3);
    thumbnail->record = inVORNViewDrawing::imageRecord(icon->getWidth(), icon->getHeight(), thumbnail->pixels.data());
    return thumbnail;
}

// The old and the new item are both invalidated, as each changes its frame, font and label
// colours. An index outside the items clears the selection, and the notice goes out even when the
// selection stays the same.
void inVORNImageSearchWidgetData::selectItem(int32_t index) {
    invalidateItem(selectedIndex);
    selectedIndex = isValid(index) ? index : kNoSelection;
    invalidateItem(selectedIndex);
    notify(kSelectionChanged);
}

// An item that was not in view at the last draw has no rectangle, so selecting it asks for no
// redraw here.
void inVORNImageSearchWidgetData::invalidateItem(int32_t index) {
    InterfacePtr<IControlView> controlView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    // The stand-in's views redraw whole: once per rectangle of the item.
    for (const auto& [rect, item] : itemRects)
        if (item == index) controlView->Invalidate();
}

void inVORNImageSearchWidgetData::notify(ClassID change) {
    InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
    if (!DTP_ASSERT(subject)) return;
    // Under the data's own protocol, the one the panel's observer attaches with.
    subject->Change(change, IID_IINVORNIMAGESEARCHWIDGETDATA, nullptr);
}

CREATE_PMINTERFACE(inVORNImageSearchWidgetData, kinVORNImageSearchWidgetDataImpl);
