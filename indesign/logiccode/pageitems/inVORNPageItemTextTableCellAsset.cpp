// An image cell: the cell's text gives way to an inline image frame that the cell's first origin
// is placed into, and the cell's rows grow to hold it.
#include "inVORNPageItemTextTableCellHelper.h"

#include "IHierarchy.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemAssetHelper.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTableHelper.h"
#include "dtpPageItemText.h"
#include "dtpPlaceData.h"
#include "dtpServerCodes.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionedRef.h"
#include "dtpVersionInterface.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetNewHelper.h"
#include "inVORNTablePageItemHelper.h"

namespace {

// Asset size options of an image cell: a size named by the asset link, a scale, fitted to the
// column's width, fitted to the row's height; and the scale of a server cell that names none.
constexpr int32_t kLinkSizeOption = 4;
constexpr int32_t kScaleOption = 5;
constexpr int32_t kFitWidthOption = 6;
constexpr int32_t kFitHeightOption = 7;
constexpr double kFullScale = 100.0;
// Origin kind naming an attribute whose value is the image.
constexpr uint32_t kAttributeOrigin = 3;

// The request's version: the first detail the version service maps the table's version object
// to, with the whole mapping.
void setRequestVersion(dtpPlaceData& request, const std::u16string& versionObject) {
    // Without a version object or a version service the request keeps what resetForContext gave
    // it.
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (versionObject.empty() || !versions) return;
    dtpFetchResult<std::vector<dtpVersionDetail>> mapping = versions->fetchMapping({versionObject});
    // A failed mapping is logged and the image is still placed, with no version set by this
    // function.
    if (mapping.failed) {
        DTP_LOG(dtpLog::kWarning, "No version mapping for %ls: %s", versionObject.c_str(), mapping.reason.text().c_str());
        return;
    }
    request.versionMapping = mapping.value;
    // A mapping that succeeds but is empty sets a default-constructed detail, as front() of an
    // empty vector must not be read.
    request.setVersion(mapping.value.empty() ? dtpVersionDetail() : mapping.value.front());
}

// The object an origin's image is placed from: an attribute's object, else the first asset (the
// image object itself, so that its content is asked of its own type).
dtpVORNObjectRef imageObject(const dtpTable::ContentItem& origin) {
    // The origin kind is tested first: an origin of kind 3 yields its own object even when it also
    // lists assets.
    if (origin.fRefType != kAttributeOrigin && !origin.fAssets.empty()) return origin.fAssets.front().assetRef;
    return origin.fObject;
}

}  // namespace

// Brings an image cell up to date in one of two ways. A cell with no anchored item in its text
// range is converted through setAssetCell; otherwise each anchored image frame is pointed at the
// server's object and updated where it stands, so the frame itself is kept.
void inVORNPageItemTextTableCellHelper::updateAssetCell(const dtpTable::Cell& cell, const dtpRef& reference,
                                                        const dtpTable& table, dtpPageItemTableHelper& tableHelper,
                                                        const dtpUpdateOptions& options) {
    InterfacePtr<ITextModel> textModel(queryTextModel());
    if (!DTP_ASSERT(textModel)) return;
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    std::vector<UID> anchored;
    // The story may hold anchors outside this cell, so they are filtered by the cell's half-open
    // range: with start 10 and last 14, positions 10 to 13 count. The UIDs are copied out first
    // because the updates below can change the story being walked.
    for (const TextOwner& anchor : textModel->GetContent().Anchors())
        if (anchor.position >= start && anchor.position < last) anchored.push_back(anchor.uid);
    IDataBase* db = fTable.GetDataBase();
    textModel.reset();
    if (anchored.empty()) {
        // The cell held text: it becomes an image cell.
        const UIDRef element = getFrameXMLReference();
        DTP_LOG_CATEGORY(dtpLog::kFinest, "inVORNPageItemTextTableCellHelper",
                         "Inserting image into cell.  Old cell markings: %ls\n", getFrameTextRef().toString(dtpXMLElement::kSingleTag).c_str());
        // The old text's markings are overwritten with an empty element before the image goes in;
        // the log entries on either side show the markings before and after.
        if (element != UIDRef()) writeCellAttributes(element, dtpXMLElement());
        DTP_LOG_CATEGORY(dtpLog::kFinest, "inVORNPageItemTextTableCellHelper",
                         "Inserting image into cell.  New cell markings: %ls\n", getFrameTextRef().toString(dtpXMLElement::kSingleTag).c_str());
        // No merge runs on this path, so the spans are the server cell's own, whereas
        // setTableCellData passes the spans already clipped to the table.
        setAssetCell(table, cell, cell.fColSpan, cell.fRowSpan, reference, tableHelper);
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kAsset);
        return;
    }
    // With no content item there is no object to point the frames at, so they stay as they are.
    if (cell.fContentItems.empty()) return;
    const dtpTable::ContentItem& origin = cell.fContentItems.front();
    const auto* versioned = dynamic_cast<const dtpVersionedRef*>(&reference);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    for (UID uid : anchored) {
        // The anchored item holds the image frame.
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        // An anchored item without a child holds no image frame and is skipped; the remaining ones
        // are still updated.
        if (!DTP_ASSERT(hierarchy) || hierarchy->GetChildCount() == 0) continue;
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, hierarchy->GetChildUID(0)));
        if (!item) continue;
        dtpVORNPageItemDataHolder data = item->getVORNPageItemData();
        // A fresh set of options for the frame; of the caller's options only forced is carried
        // over.
        dtpUpdateOptions itemOptions(true, true, true, -1, -1);
        itemOptions.forced = options.forced;
        // A plain reference gives its context ID for the data context as well; a versioned one
        // names its own. A true result is passed on to the item as a version change.
        if (data.setMount(reference.getVersionObject(), reference.getVersionContextID(), reference.getWorkspaceID(),
                          versioned ? versioned->getDataContextID() : reference.getContextID()))
            itemOptions.versionChange = 1;
        const dtpVORNObjectRef object = imageObject(origin);
        // A different object forces the update even when the caller did not ask for it.
        if (data.object != object) {
            data.object = object;
            itemOptions.forced = true;
        }
        // data is a local copy, so the new mount and object reach the item only through this call,
        // which has to precede update().
        item->setVORNPageItemData(data);
        dtpObjectRetrievalInterface::AssetDetailMap entered;
        if (retrieval)
            entered = retrieval->makeAssetDetailMap(reference.getContextID(), reference.getWorkspaceID(), object, origin.fAssets);
        // The asset details are entered just for this update and released right after it, once per
        // frame, so that each makeAssetDetailMap has its release.
        item->update(itemOptions);
        if (retrieval) retrieval->releaseAssetDetailMap(entered);
    }
}

// Turns the cell into an image cell: works out the room inside the insets, clears the text, makes
// an inline frame, places the first origin's image, sizes the frame to it and lastly grows the
// rows. The text is deleted before the frame is made, so when that fails the cell is left without
// its old text.
void inVORNPageItemTextTableCellHelper::setAssetCell(const dtpTable& table, const dtpTable::Cell& cell,
                                                     int32_t colSpan, int32_t rowSpan, const dtpRef& reference,
                                                     dtpPageItemTableHelper& tableHelper) {
    const TableCell* host = anchorCell();
    if (!DTP_ASSERT(host)) return;
    // Copied by value, because the insets are needed again at the end, after the story and the
    // table have changed.
    const PMRect insets = host->attributes.insets;
    const int32_t row = fCell.row, column = fCell.column;
    const double columnsWidth = table.getColumnsWidth(column, column + colSpan, nullptr);
    const double rowsHeight = table.getRowsHeight(row, row + rowSpan, nullptr);
    const bool insetsExceedWidth = insets.left + insets.right >= columnsWidth;
    const bool insetsExceedHeight = insets.top + insets.bottom >= rowsHeight;
    // The frame gets the room left between the insets: columns 100 wide with insets of 4 and 4
    // give 92. Where the insets use up the room, their sum is taken instead, so columns 6 wide
    // give 8 and not -2. Height works the same way.
    double width = insetsExceedWidth ? insets.left + insets.right : columnsWidth - insets.left - insets.right;
    double height = insetsExceedHeight ? insets.top + insets.bottom : rowsHeight - insets.top - insets.bottom;

    InterfacePtr<ITextModel> textModel(queryTextModel());
    if (!DTP_ASSERT(textModel)) return;
    textModel.reset();
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    deleteText(start, end);

    const dtpTable::ContentItem* origin = cell.fContentItems.empty() ? nullptr : &cell.fContentItems.front();
    // The link text is parsed only when a first asset exists; a true result selects the link size
    // option further down.
    const bool linkSized = origin && !origin->fAssets.empty() &&
                           dtpPageItemAsset::parseAssetLink(width, height, origin->fAssets.front().text);
    // Presents the cell as a text page item, built on a clone of this helper, so the creator can
    // insert the inline frame at the cell's first position.
    dtpPageItemText cellItem(std::make_unique<inVORNTablePageItemHelper>(fTable, fCell), clone(), nullptr);
    inVORNPageItemAssetNewHelper creator;
    if (!creator.createInline(cellItem, start, width, height)) {
        DTP_LOG(dtpLog::kError, "The image frame of cell %d/%d could not be made", row, column);
        return;
    }
    std::unique_ptr<dtpPageItem> frame = inVORNLogicUtils::createPageItem(creator.getNewFrame());
    // Without an origin the new frame stays in the cell with no image placed.
    if (!frame || !origin) return;

    const dtpContextID context = reference.getContextID();
    const dtpWorkspaceID workspace = reference.getWorkspaceID();
    dtpPlaceData request;
    request.resetForContext(context);
    setRequestVersion(request, reference.getVersionObject());
    const dtpVORNObjectRef object = imageObject(*origin);
    // An image object is placed by its own asset attribute, as the asset detail names it.
    const bool byAttribute = origin->fRefType == kAttributeOrigin || origin->fAssets.empty();
    request.addAttribPlace(object, byAttribute ? origin->fAttribID : origin->fAssets.front().attribID, dtpTextType::kAsset);
    // The first match decides: a size in the link, then the cell's own scale, then the flags and
    // insets. A scale of 50 without a link size gives option 5 with 50. With no scale, an
    // unflagged column whose insets leave room gives option 6; a flagged column with an unflagged
    // row and room in height gives option 7.
    if (linkSized) {
        request.assetSizeOption = kLinkSizeOption;
        request.assetSizeValue = cell.fImageScale != 0 ? cell.fImageScale : kFullScale;
    } else if (cell.fImageScale != 0) {
        request.assetSizeOption = kScaleOption;
        request.assetSizeValue = cell.fImageScale;
    } else if (!table.getColumnFlag(column) && !insetsExceedWidth) {
        request.assetSizeOption = kFitWidthOption;
    } else if (table.getRowFlag(row) || insetsExceedHeight) {
        request.assetSizeOption = kScaleOption;
        request.assetSizeValue = kFullScale;
    } else {
        request.assetSizeOption = kFitHeightOption;
    }

    dtpVORNPageItemDataHolder data = frame->getVORNPageItemData();
    data.tileAcross = true;
    data.setWorkspaceID(workspace);
    // Written back before place(), since data is a copy.
    frame->setVORNPageItemData(data);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpObjectRetrievalInterface::AssetDetailMap entered;
    if (retrieval) entered = retrieval->makeAssetDetailMap(context, workspace, object, origin->fAssets);
    // A failed placement is only logged; the release, the sizing and the row check still follow.
    if (!frame->place(request))
        DTP_LOG(dtpLog::kError, "The image of cell %d/%d could not be placed", row, column);
    if (retrieval) retrieval->releaseAssetDetailMap(entered);
    // The frame has to take its final size before its bounds are read below, because the row
    // height is derived from them.
    if (auto* image = dynamic_cast<dtpPageItemAsset*>(frame.get()); image && image->getAssetHelper())
        image->getAssetHelper()->sizeFrameToContent();

    // The cell's rows grow to hold the frame and the cell's insets.
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!frame->getPageItemHelper() || !frame->getPageItemHelper()->getBounds(left, top, right, bottom)) return;
    const double needed = bottom - top + insets.top + insets.bottom;
    double rows = 0;
    for (int32_t r = row; r < row + rowSpan; ++r) rows += tableHelper.getRowHeight(r);
    // Rows are resized only when too low. A frame 80 high with insets of 4 and 4 needs 88: rows of
    // 30 and 30 make 60, so resize is called, while rows of 50 and 50 stay as they are.
    if (rows < needed) tableHelper.resize(false, row, row + 1, needed, true);
}
