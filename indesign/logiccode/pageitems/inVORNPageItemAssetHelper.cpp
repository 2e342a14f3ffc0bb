// Server assets as linked images in a graphic frame of the host.
#include "inVORNPageItemAssetHelper.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "IGeometry.h"
#include "IGraphicCmdData.h"
#include "IHierarchy.h"
#include "IItemLockData.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkObject.h"
#include "ILinkResource.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "PageItemIDs.h"
#include "dtpLog.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpStatus.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNStringUtils.h"
#include "inVORNCommandSequence.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Scales are in percent throughout this class; this value stands for "unchanged" and also converts
// between percent and factor.
constexpr double kNoScale = 100.0;
// In alignContent 0 leaves the graphics alone, this value centres them, and other values push them
// to the right edge.
constexpr int32_t kAlignCentre = 1;

// A difference equal to the tolerance is no longer near.
bool near(double a, double b) { return std::abs(a - b) < inVORNPageItemAssetHelper::kCoordinateTolerance; }

PMRect visibleBounds(const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds); }

// Returns a copy. Changes to it reach the item when they are written back with
// setVORNPageItemData.
dtpVORNPageItemDataHolder dataOf(const UIDRef& item) { return *inVORNPageItemHelper(item).getVORNPageItemData(); }

// The link of a placed graphic; the null reference unless there is exactly one.
UIDRef getLinkedObject(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<ILinkManager> linkManager(db, db ? db->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    if (!DTP_ASSERT(linkManager)) return UIDRef();
    const std::vector<UID> links = linkManager->QueryLinksByObjectUID(item.GetUID());
    // No link and several links are both errors, because the caller could not tell which file the
    // graphic shows.
    if (links.size() != 1) {
        DTP_LOG(dtpLog::kError, "Unable to find linked object for link");
        return UIDRef();
    }
    return UIDRef(db, links.front());
}

// Goes from the link to its resource, which lives in the same database under its own UID.
InterfacePtr<ILinkResource> queryLinkResource(const UIDRef& link) {
    InterfacePtr<ILink> l(link, IID_ILINK);
    if (!DTP_ASSERT(l)) return InterfacePtr<ILinkResource>();
    InterfacePtr<ILinkResource> linkResource(link.GetDataBase(), l->GetResource(), IID_ILINKRESOURCE);
    DTP_ASSERT(linkResource);
    return linkResource;
}

// A local file that can be read and holds something.
bool hasContent(const std::u16string& path) {
    // The size is read first and the error code after it: on failure file_size returns a huge
    // value that would pass the test for more than 0. An empty path is turned away before the file
    // system is asked.
    std::error_code ec;
    return !path.empty() && std::filesystem::file_size(dtpVORNStringUtils::toUTF8(path), ec) > 0 && !ec;
}

// Takes the smaller of the two directions, so scales of 0.5 and 0.8 give 50. A graphic whose scale
// cannot be read counts as unscaled.
double getItemScale(const UIDRef& item) {
    double x = 0, y = 0;
    if (!Graphics::GetScale(item, &x, &y)) return kNoScale;
    return std::min(x, y) * kNoScale;
}

// The size options after which mountAssets shrinks or grows the frame to its graphics.
bool isFrameSizingOption(int32_t option) { return option == 0 || option == 1 || option == 5 || option == 8; }

// The item scaled and moved as a status; both log why they fail.
dtpStatus scaled(const UIDRef& item, double percent) {
    if (inVORNPageItemAssetHelper::scaleItemCmd(item, percent)) return dtpStatus::ok();
    return {dtpStatus::kHost, "the graphic could not be scaled"};
}

dtpStatus moved(const UIDRef& item, double dx, double dy) {
    // A move by nothing succeeds without running a command.
    if ((dx == 0 && dy == 0) || inVORNPageItemHelper(item).move(dx, dy)) return dtpStatus::ok();
    return {dtpStatus::kHost, "the graphic could not be moved"};
}

}  // namespace

// To be called before the methods that work on the frame, since they read it from fFrame.
void inVORNPageItemAssetHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    fFrame = inVORNLogicUtils::getUIDRef(id);
}

// Lists the frame's direct children that carry a link, in child order. placeItemCmd puts a new
// graphic at the front of this order, so front() is the newest one, and loops that run backwards
// meet the graphics in the order they were mounted.
std::vector<UIDRef> inVORNPageItemAssetHelper::getDataLinkRefList() const {
    std::vector<UIDRef> graphics;
    InterfacePtr<IHierarchy> hier(fFrame, IID_IHIERARCHY);
    if (!hier) return graphics;
    IDataBase* db = fFrame.GetDataBase();
    for (int32_t i = 0; i < hier->GetChildCount(); ++i) {
        const UIDRef child(db, hier->GetChildUID(i));
        if (InterfacePtr<ILinkObject>(child, IID_ILINKOBJECT)) graphics.push_back(child);
    }
    return graphics;
}

// Uses the path's bounds, not the visible ones taken for graphics, so a stroke on the frame does
// not count as room.
dtpRect inVORNPageItemAssetHelper::frameBounds() const {
    const PMRect f = Graphics::GetBounds(fFrame, Graphics::kPathBounds);
    return {f.left, f.top, f.right, f.bottom};
}

// ---- reading the placed graphics

dtpAssetDetailSet inVORNPageItemAssetHelper::getBasicAssetDetails(bool withFileState) {
    dtpAssetDetailSet details;
    for (const UIDRef& graphic : getDataLinkRefList()) {
        InterfacePtr<IinVORNPageItemData> itemData(graphic, IID_IINVORNPAGEITEMDATA);
        // One graphic without item data empties the whole answer rather than giving an incomplete
        // set.
        if (!DTP_ASSERT(itemData)) return {};
        dtpAssetDetail detail;
        detail.assetRef = itemData->get()->referenceObject;
        detail.version = itemData->get()->referenceValue;
        if (withFileState) {
            // The flag tells whether the linked file exists. It stays false when the graphic has
            // no single link or the link names no file.
            detail.flag = false;
            const UIDRef link = getLinkedObject(graphic);
            const std::u16string file = link.GetDataBase() ? Graphics::GetLinkFile(link) : std::u16string();
            if (!file.empty()) {
                std::error_code ec;
                detail.flag = std::filesystem::exists(dtpVORNStringUtils::toUTF8(file), ec);
                detail.text = file;
            }
        }
        details.insert(detail);
    }
    return details;
}

// A graphic without a usable link is skipped, whereas a link without a resource empties the whole
// answer. Two graphics showing the same file name give one entry.
std::set<std::u16string> inVORNPageItemAssetHelper::getAssetFilenames() {
    std::set<std::u16string> names;
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        const UIDRef link = getLinkedObject(*graphic);
        if (!link.GetDataBase()) continue;
        InterfacePtr<ILinkResource> linkResource = queryLinkResource(link);
        if (!linkResource) return {};
        names.insert(linkResource->GetFileName());
    }
    return names;
}

// The list has one entry even when getLocation found no single graphic and returned an empty
// rectangle.
std::vector<dtpRect> inVORNPageItemAssetHelper::getFrameRects() { return {getLocation()}; }

// A location is given for exactly one graphic; with none or several the rectangle is empty.
dtpRect inVORNPageItemAssetHelper::getLocation() {
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (graphics.size() != 1) return {};
    const PMRect g = visibleBounds(graphics.front());
    return {g.left, g.top, g.right, g.bottom};
}

bool inVORNPageItemAssetHelper::canModify() {
    InterfacePtr<IItemLockData> itemLockData(fFrame, IID_IITEMLOCKDATA);
    // A frame whose lock cannot be read counts as locked.
    if (!DTP_ASSERT(itemLockData)) return false;
    return !itemLockData->GetInsertLock();
}

void inVORNPageItemAssetHelper::setVORNPageItemData(const dtpVORNPageItemDataHolder& record) {
    inVORNPageItemHelper(fFrame).setVORNPageItemData(record);
}

// ---- commands

dtpStatus inVORNPageItemAssetHelper::deleteItems(const std::vector<UIDRef>& items) {
    // Deletes the items in one command. Only their UIDs go into the list, so they must belong to
    // the frame's database.
    InterfacePtr<ICommand> deleteCmd(CmdUtils::CreateCommand(kDeleteCmdBoss));
    if (!deleteCmd) return DTP_FAIL_ASSERT(deleteCmd);
    UIDList list(fFrame.GetDataBase());
    for (const UIDRef& item : items) list.Append(item.GetUID());
    deleteCmd->SetItemList(list);
    return inVORNLogicUtils::runCommand(deleteCmd.get());
}

bool inVORNPageItemAssetHelper::clear() {
    // The list is taken once, before the first deletion, so the loop does not depend on child
    // positions that shift. It stops at the first failure.
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
        if (deleteItems({*graphic}).failed()) return false;
    return true;
}

bool inVORNPageItemAssetHelper::scaleItemCmd(const UIDRef& item, double percent) {
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(percent > 0))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "no scale of %f percent", percent);
    InterfacePtr<IGeometry> itemGeom(item, IID_IGEOMETRY);
    if (!DTP_ASSERT(itemGeom)) return false;
    InterfacePtr<ICommand> transformCmd(CmdUtils::CreateCommand(kMoveRelativeCmdBoss));
    if (!DTP_ASSERT(transformCmd)) return false;
    InterfacePtr<IMoveRelativeCmdData> transformData(transformCmd, IID_IMOVERELATIVECMDDATA);
    if (!DTP_ASSERT(transformData)) return false;
    // The top-left corner stays where it is.
    const PMRect box = itemGeom->GetBounds();
    // The bounds are in the item's own coordinates, so the offset to its parent is added to get
    // the fixed point. The percentage applies to the present size: 50 halves the graphic, whatever
    // its scale was.
    const PMPoint offset = itemGeom->GetInnerToParent();
    transformData->SetScale(percent / kNoScale, percent / kNoScale, {box.left + offset.x, box.top + offset.y});
    transformCmd->SetItemList(UIDList(item));
    return inVORNLogicUtils::processCommand(transformCmd.get());
}

dtpStatus inVORNPageItemAssetHelper::importAssetCmd(const std::u16string& path, UIDRef& graphic) {
    // Cleared first, because success does not promise a graphic: a file that is missing or empty,
    // or that holds no graphic, gives ok with a null reference. Callers must test the reference
    // too.
    graphic = UIDRef();
    if (!hasContent(path)) {
        DTP_LOG(dtpLog::kWarning, "image file not found %ls", path.c_str());
        return dtpStatus::ok();
    }
    IDataBase* db = fFrame.GetDataBase();
    if (!db) return DTP_FAIL_ASSERT(db);
    InterfacePtr<ICommand> importCmd(CmdUtils::CreateCommand(kImportCmdBoss));
    if (!importCmd) return DTP_FAIL_ASSERT(importCmd);
    InterfacePtr<IImportCmdData> importCmdData(importCmd, IID_IIMPORTCMDDATA);
    if (!importCmdData) return DTP_FAIL_ASSERT(importCmdData);
    importCmdData->Set(db, Graphics::FileToURI(dtpVORNStringUtils::toUTF8(path)), IImportCmdData::kSuppressUI);
    if (dtpStatus imported = inVORNLogicUtils::runCommand(importCmd.get()); imported.failed()) return imported;
    // A command that ran without error but produced nothing is a failure, unlike a missing file.
    if (importCmd->GetItemList().IsEmpty())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "importing %ls gave no item", path.c_str());
    graphic = importCmd->GetItemList().GetRef(0);
    // Other kinds of content are passed over with a warning, so one odd file does not fail the
    // whole mount.
    if (!Graphics::IsGraphic(graphic)) {
        DTP_LOG(dtpLog::kWarning, "Attempted to import none graphic item %ls, ignored\n", path.c_str());
        graphic = UIDRef();
    }
    return dtpStatus::ok();
}

dtpStatus inVORNPageItemAssetHelper::placeItemCmd(const UIDRef& graphic, double dx, double dy) {
    // The stand-in's import hands out the linked item itself, never a wrapper around it.
    if (!InterfacePtr<ILinkObject>(graphic, IID_ILINKOBJECT))
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kInvalidInput, "the imported item %d shows no linked file",
                        static_cast<int>(graphic.GetUID()));
    InterfacePtr<ICommand> placeItemInGrapicFrameCmd(CmdUtils::CreateCommand(kPlaceItemInGraphicFrameCmdBoss));
    if (!placeItemInGrapicFrameCmd) return DTP_FAIL_ASSERT(placeItemInGrapicFrameCmd);
    InterfacePtr<IPlacePIData> placePIData(placeItemInGrapicFrameCmd, IID_IPLACEPIDATA);
    if (!placePIData) return DTP_FAIL_ASSERT(placePIData);
    // The target rectangle keeps the graphic's size and shifts it: visible bounds of 0, 0 to 50,
    // 30 with an offset of 100, 200 give 100, 200 to 150, 230.
    const PMRect g = visibleBounds(graphic);
    placePIData->Set(fFrame, {g.left + dx, g.top + dy}, {g.right + dx, g.bottom + dy});
    placeItemInGrapicFrameCmd->SetItemList(UIDList(graphic));
    if (dtpStatus placed = inVORNLogicUtils::runCommand(placeItemInGrapicFrameCmd.get()); placed.failed())
        return placed;
    // The list is read again after placing. The new graphic must be its first entry, because the
    // fitting methods take front() as the one to scale; if it is not, it is sent to the back.
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (!graphics.empty() && graphics.front() == graphic) return dtpStatus::ok();
    InterfacePtr<ICommand> sendToBackCmd(CmdUtils::CreateCommand(kSendToBackCmdBoss));
    if (!sendToBackCmd) return DTP_FAIL_ASSERT(sendToBackCmd);
    sendToBackCmd->SetItemList(UIDList(graphic));
    return inVORNLogicUtils::runCommand(sendToBackCmd.get());
}

// ---- fitting and arranging

dtpStatus inVORNPageItemAssetHelper::fitToFrameSide(const dtpVORNPageItemDataHolder& pageData, int32_t count,
                                                    double gap, bool width) {
    // Scales the newest graphic so that one side fills the frame or its share of it. A frame
    // without graphics counts as done.
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (graphics.empty()) return dtpStatus::ok();
    const dtpRect f = frameBounds();
    double box = width ? f.right - f.left : f.bottom - f.top;
    // Each tile gets an equal share after the gaps are taken out: 320 wide with 3 tiles and gaps
    // of 10 gives (320 - 20) / 3 = 100. A count of 0 leaves the whole side to one graphic.
    if (count > 0) box = (box - (count - 1) * gap) / count;
    const PMRect g = visibleBounds(graphics.front());
    const double side = width ? g.Width() : g.Height();
    // A graphic without extent would mean dividing by zero, and one that already fits needs no
    // command.
    if (!(side > 0) || std::abs(side - box) < kCoordinateTolerance) return dtpStatus::ok();
    double scale = box / side * kNoScale;
    const double cap = pageData.getAssetSizeValue();
    // The size value is an upper limit in percent, with 0 for no limit. A share of 100 for a side
    // of 200 gives 50; a limit of 40 lowers that to 40.
    if (cap > 0 && cap <= scale) scale = cap;
    return scaled(graphics.front(), scale);
}

bool inVORNPageItemAssetHelper::fitAssetToFrameWidth(const dtpVORNPageItemDataHolder& pageData, int32_t count,
                                                     double gap) {
    return fitToFrameSide(pageData, count, gap, true).succeeded();
}

bool inVORNPageItemAssetHelper::fitAssetToFrameHeight(const dtpVORNPageItemDataHolder& pageData, int32_t count,
                                                      double gap) {
    return fitToFrameSide(pageData, count, gap, false).succeeded();
}

bool inVORNPageItemAssetHelper::scaleAssetToFrame(const dtpVORNPageItemDataHolder& pageData, int32_t count) {
    // Fits the newest graphic inside the frame in both directions. Unlike fitToFrameSide, it
    // treats an empty frame as an error.
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (graphics.empty())
        return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kNotFound, "scaleAssetToFrame failed - asset list size %d\n", 0);
    const dtpRect f = frameBounds();
    double frameWidth = f.right - f.left, frameHeight = f.bottom - f.top;
    const PMRect g = visibleBounds(graphics.front());
    if (count > 1) {
        // Just the side along which the graphics are tiled is shared out; the other keeps its full
        // length.
        const double gaps = (count - 1) * pageData.gap;
        (pageData.tileAcross ? frameWidth : frameHeight) -= gaps;
        (pageData.tileAcross ? frameWidth : frameHeight) /= count;
    }
    if (!(g.Width() > 0) || !(g.Height() > 0)) return true;
    // The smaller ratio keeps the whole graphic inside: 100 by 100 in a frame of 200 by 100 gives
    // min(1, 2) = 1 and stays as it is.
    double factor = std::min(frameHeight / g.Height(), frameWidth / g.Width());
    const double cap = pageData.getAssetSizeValue();
    // The limit is in percent and the factor is not, hence the division.
    if (cap > 0) factor = std::min(factor, cap / kNoScale);
    return std::abs(factor - 1) > kScaleTolerance ? scaleItemCmd(graphics.front(), factor * kNoScale) : true;
}

dtpStatus inVORNPageItemAssetHelper::fitBySizeOption(const dtpVORNPageItemDataHolder& pageData, int32_t count,
                                                     double scale, bool relative) {
    // Options 0, 3 and 6 fit the width, 1 and 7 the height, 4 and 8 both; any other option uses
    // the scale value itself.
    switch (pageData.getAssetSizeOption()) {
    case 0:
    case 3:
    case 6:
        // The count matters for the width when tiles run across; otherwise 0 gives each graphic
        // the full width. The height case below mirrors this.
        return fitToFrameSide(pageData, pageData.tileAcross ? count : 0, pageData.gap, true);
    case 1:
    case 7:
        return fitToFrameSide(pageData, pageData.tileAcross ? 0 : count, pageData.gap, false);
    case 4:
    case 8:
        // Logged there.
        if (!scaleAssetToFrame(pageData, count)) return {dtpStatus::kFailed, "the asset was not scaled to the frame"};
        return dtpStatus::ok();
    default: {
        // A scale value of 0 scales nothing.
        const std::vector<UIDRef> graphics = getDataLinkRefList();
        if (graphics.empty() || !(scale > 0)) return dtpStatus::ok();
        // Scaling works on the present size, so a reused graphic must have its old scale divided
        // out: 50 wanted at a present 25 means scaling by 200 percent. A fresh import is taken to
        // be at 100.
        const double current = relative ? getItemScale(graphics.front()) : kNoScale;
        if (scale == current || !(current > 0)) return dtpStatus::ok();
        return scaled(graphics.front(), scale * kNoScale / current);
    }
    }
}

dtpStatus inVORNPageItemAssetHelper::arrangeAsset(const UIDRef& graphic, double& x, double& y, double& extent,
                                                  bool across, double gap) {
    // Settles where the graphic ends up and where the next one starts. x and y are the next
    // position, measured from the frame's top-left corner; extent is the far edge of the rows or
    // columns so far, gap included. The graphic must already have its final size and sit at x, y.
    const dtpRect f = frameBounds();
    const PMRect g = visibleBounds(graphic);
    double dx = 0, dy = 0;
    if (across) {
        // It fits in the row and stays; the next one starts after it and a gap.
        if (g.right <= f.right + kCoordinateTolerance) {
            extent = std::max(extent, g.bottom - f.top + gap);
            x += g.Width() + gap;
        } else if (near(g.left, f.left)) {
            // Too wide, but already at the left edge, so a new row would not help. It stays, and
            // the next graphic starts a row below.
            extent = std::max(extent, g.bottom - f.top + gap);
            y = extent;
            x = 0;
        } else {
            // Wraps to a new row. In a frame 100 wide at 0, 0 with a gap of 5, a first graphic of
            // 60 by 40 leaves x 65 and extent 45. A second of 60 by 30 would end at 125, so it
            // moves by -65 and 45, leaving y 45, x 65 and extent 80.
            const double old = extent;
            y = old;
            x = g.Width() + gap;
            extent = old + g.Height() + gap;
            dx = f.left - g.left;
            dy = old - (g.top - f.top);
        }
    } else {
        // The same three cases with the axes swapped: columns fill downwards and wrap to the
        // right.
        if (g.bottom <= f.bottom + kCoordinateTolerance) {
            extent = std::max(extent, g.right - f.left + gap);
            y += g.Height() + gap;
        } else if (near(g.top, f.top)) {
            extent = std::max(extent, g.right - f.left + gap);
            y = 0;
            x = extent;
        } else {
            // The old extent becomes the left edge of the new column, so it is kept before extent
            // is overwritten.
            const double old = extent;
            x = old;
            y = g.Height() + gap;
            extent = old + g.Width() + gap;
            dx = old - (g.left - f.left);
            dy = f.top - g.top;
        }
    }
    return moved(graphic, dx, dy);
}

void inVORNPageItemAssetHelper::measureKeptAsset(const UIDRef& graphic, double& x, double& y, double& extent,
                                                 bool across) {
    // A kept graphic is not moved; it just sets where new ones start. The position along the
    // tiling is overwritten with each call, so the last kept graphic decides it, while the extent
    // can only grow.
    const dtpRect f = frameBounds();
    const PMRect g = visibleBounds(graphic);
    if (across) {
        x = g.right - f.left;
        extent = std::max(extent, g.bottom - f.top);
    } else {
        y = g.bottom - f.top;
        extent = std::max(extent, g.right - f.left);
    }
}

bool inVORNPageItemAssetHelper::alignContent() {
    // The alignment comes from the frame's own record, not from the page data that mountAssets was
    // given.
    const int32_t alignment = dataOf(fFrame).assetAlignment;
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (alignment == 0 || graphics.empty()) return true;
    // Finds the right edge of the whole group, since it is shifted as one.
    double right = visibleBounds(graphics.front()).right;
    for (const UIDRef& graphic : graphics)
        if (visibleBounds(graphic).right > right + kCoordinateTolerance) right = visibleBounds(graphic).right;
    // With the group ending at 80 in a frame ending at 100, 20 is free: centring moves it by 10,
    // right alignment by 20. A group that sticks out gives a negative value and moves left.
    const double free = frameBounds().right - right;
    if (std::abs(free) < kCoordinateTolerance) return true;
    const double dx = alignment == kAlignCentre ? free / 2 : free;
    // Each graphic gets the same shift, so the gaps between them stay as arranged.
    for (const UIDRef& graphic : graphics)
        if (!inVORNPageItemHelper(graphic).move(dx, 0))
            return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kHost, "Align Content Failed");
    return true;
}

bool inVORNPageItemAssetHelper::sizeFrameToContent() {
    inVORNPageItemHelper frame(fFrame);
    // A frame that may not move is no failure; answering false would make mountAssets drop the
    // whole mount.
    if (!frame.canMove()) {
        DTP_LOG(dtpLog::kWarning, "sizeFrameToContent ignored - frame cannot move");
        return true;
    }
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    if (graphics.empty()) return true;
    // Collects the box around all the graphics, starting from the first. An edge moves out when a
    // graphic passes it by more than the tolerance.
    PMRect u = visibleBounds(graphics.front());
    for (const UIDRef& graphic : graphics) {
        const PMRect g = visibleBounds(graphic);
        if (g.left < u.left - kCoordinateTolerance) u.left = g.left;
        if (g.top < u.top - kCoordinateTolerance) u.top = g.top;
        if (g.right > u.right + kCoordinateTolerance) u.right = g.right;
        if (g.bottom > u.bottom + kCoordinateTolerance) u.bottom = g.bottom;
    }
    const dtpRect f = frameBounds();
    // Compares sizes and not positions, so a frame that already has the right size stays where it
    // is.
    if (near(f.bottom - f.top, u.Height()) && near(f.right - f.left, u.Width())) return true;
    return frame.setLocation({u.left, u.top, u.right, u.bottom});
}

// ---- mounting

dtpStatus inVORNPageItemAssetHelper::reimportAsset(UIDRef& graphic, const dtpAssetDetail& asset,
                                                   const dtpVORNPageItemDataHolder& pageData) {
    // A copy of the graphic's record, taken before the relink and written back at the end. The
    // file's path is looked up with the context and workspace in this record, not those of
    // pageData.
    dtpVORNPageItemDataHolder data = dataOf(graphic);
    const std::u16string path =
        dtpVORNAssetUtils::getAssetDetailIncID(data.getContextID(), data.getWorkspaceID(), asset, false);
    if (!hasContent(path))
        return DTP_FAIL(dtpLog::kError, dtpStatus::kNotFound, "image file not found %ls\n", path.c_str());
    // Both look-ups log why they found nothing.
    const UIDRef link = getLinkedObject(graphic);
    if (!link.GetDataBase()) return {dtpStatus::kNotFound, "the graphic has no link"};
    InterfacePtr<ILinkResource> linkResource = queryLinkResource(link);
    if (!linkResource) return {dtpStatus::kHost, "the link has no resource"};
    // An unchanged path is relinked too: a new version was written over the same file, and the
    // link is to show what the file now holds.
    if (linkResource->GetFullPath() == path)
        DTP_LOG(dtpLog::kInfo, "Asset Path has not changed.  Updating the link of asset %ls\n", path.c_str());
    if (Graphics::RelinkLink(link, Graphics::FileToURI(dtpVORNStringUtils::toUTF8(path))) != kSuccess) {
        // Code and text are read before the global error is cleared. Clearing keeps this failure
        // from staying set for later commands; the caller learns of it through the status.
        const ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
        const std::string text = ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return DTP_FAIL_ALERT(dtpStatus::kHost, "RelinkLink failed (%d : %s)\n", code, text.c_str());
    }
    // The graphic is found again through the link, since relinking may have put another object
    // behind it. The caller's reference is updated, so its later moves and scaling reach the right
    // item.
    InterfacePtr<ILink> l(link, IID_ILINK);
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    auto found = std::find_if(graphics.begin(), graphics.end(),
                              [&](const UIDRef& g) { return l && g.GetUID() == l->GetObject(); });
    if (found == graphics.end())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "the relinked graphic is not in the frame");
    graphic = *found;
    // The record changes only after a successful relink, so after a failure it does not claim a
    // version the graphic does not show.
    data.copyIDsFrom(pageData);
    data.referenceObject = asset.assetRef;
    data.referenceValue = asset.version;
    inVORNPageItemHelper(graphic).setVORNPageItemData(data);
    return dtpStatus::ok();
}

dtpStatus inVORNPageItemAssetHelper::mountAsset(const dtpAssetDetail& asset, double scale, double& x, double& y,
                                                double& extent, const dtpVORNPageItemDataHolder& pageData,
                                                int32_t count) {
    const std::u16string path =
        dtpVORNAssetUtils::getAssetDetailIncID(pageData.getContextID(), pageData.getWorkspaceID(), asset, false);
    // A path the asset-file rules refused (logged there) mounts nothing.
    if (path.empty()) return {dtpStatus::kInvalidInput, "the asset file's path was refused"};
    UIDRef graphic;
    // A file that gave no graphic is not an error: the next lines return ok, with the position and
    // extent untouched.
    if (dtpStatus imported = importAssetCmd(path, graphic); imported.failed()) return imported;
    if (!graphic.GetDataBase()) return dtpStatus::ok();
    const dtpRect f = frameBounds();
    // First to the frame's corner, then on by x and y, which are measured from that corner.
    if (dtpStatus placed = placeItemCmd(graphic, f.left, f.top); placed.failed()) return placed;
    if (dtpStatus at = moved(graphic, x, y); at.failed()) return at;
    // Fitting must come before arranging, because arrangeAsset decides on a new row from the
    // graphic's final size.
    if (dtpStatus fitted = fitBySizeOption(pageData, count, scale, false); fitted.failed()) return fitted;
    if (dtpStatus arranged = arrangeAsset(graphic, x, y, extent, pageData.tileAcross, pageData.gap); arranged.failed())
        return arranged;
    // The record is written last, once the graphic is in place. The asset reference and version
    // stored here are what mountAssets compares on its next run.
    dtpVORNPageItemDataHolder data = dataOf(graphic);
    data.copyIDsFrom(pageData);
    data.attribute = pageData.attribute;
    data.referenceObject = asset.assetRef;
    data.referenceValue = asset.version;
    inVORNPageItemHelper(graphic).setVORNPageItemData(data);
    return dtpStatus::ok();
}

bool inVORNPageItemAssetHelper::mountAssets(const std::vector<dtpAssetDetail>& assets,
                                            const dtpVORNPageItemDataHolder& pageData, dtpPageItemHelper*,
                                            bool reimport, bool fitAll) {
    // Brings the frame's graphics in line with the asset list: matching ones are kept, left-over
    // ones are relinked to other assets or deleted, and the rest are imported.
    InterfacePtr<IinVORNPageItemData> itemData(fFrame, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return false;
    const dtpVORNPageItemDataHolder frameData = *itemData->get();
    const double scale = frameData.getAssetSizeValue();
    // Counts all the assets, kept ones included, so that each tile's share of the frame is the
    // same.
    const int32_t count = static_cast<int32_t>(assets.size());
    // A failed mount leaves the frame as it was.
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNMountAssetsKey"), true);

    // The assets still without a graphic; matched ones are struck off below.
    std::vector<dtpAssetDetail> pending = assets;
    double x = 0, y = 0, extent = 0;
    bool placedNew = false, changed = false, result = true;
    std::vector<UIDRef> spare;
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    // Runs backwards, from the oldest graphic to the newest, so that the position ends up behind
    // the last one kept.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        UIDRef graphic = *it;
        dtpVORNPageItemDataHolder data = dataOf(graphic);
        // Matches by reference alone; the version is compared afterwards. Each entry serves one
        // graphic, so a second graphic of the same asset becomes spare unless the list names that
        // asset twice.
        auto match = std::find_if(pending.begin(), pending.end(),
                                  [&](const dtpAssetDetail& a) { return a.assetRef == data.referenceObject; });
        if (match == pending.end()) {
            spare.push_back(graphic);
            continue;
        }
        // A graphic that already shows the right version is left alone unless a reimport is asked
        // for.
        if (reimport || data.referenceValue != match->version) {
            data.copyIDsFrom(pageData);
            inVORNPageItemHelper(graphic).setVORNPageItemData(data);
            if (reimportAsset(graphic, *match, pageData).failed()) result = false;
            changed = true;
        }
        measureKeptAsset(graphic, x, y, extent, frameData.tileAcross);
        pending.erase(match);
    }
    // With reimport, spare graphics are deleted instead of reused, so the pending assets below are
    // all mounted as new ones.
    if (reimport && !spare.empty()) {
        changed = true;
        if (deleteItems(spare).failed()) result = false;
        spare.clear();
    }
    changed = changed || !pending.empty();
    for (const dtpAssetDetail& asset : pending) {
        // Spare graphics are used up first. With A, B and C mounted in that order and A and D
        // wanted, A is kept, D is relinked into B, and C is deleted after the loop.
        if (spare.empty()) {
            if (mountAsset(asset, scale, x, y, extent, frameData, count).failed()) result = false;
            placedNew = true;
            continue;
        }
        UIDRef graphic = spare.front();
        spare.erase(spare.begin());
        if (reimportAsset(graphic, asset, pageData).failed()) {
            result = false;
            continue;
        }
        // Without fitAll a reused graphic keeps the place and scale it had.
        if (!fitAll) continue;
        if (moved(graphic, x, y).failed()) result = false;
        // The graphic carries the scale from its earlier use, so the fit is told to take it into
        // account.
        if (fitBySizeOption(frameData, count, scale, true).failed()) result = false;
        if (arrangeAsset(graphic, x, y, extent, frameData.tileAcross, frameData.gap).failed()) result = false;
    }
    // More spare graphics than pending assets: the remaining ones show nothing that is wanted.
    if (!spare.empty()) {
        changed = true;
        if (deleteItems(spare).failed()) result = false;
    }
    // Aligning and sizing are skipped after a failure, since the sequence is not committed then.
    // They are also skipped when nothing new was placed and no refit was asked for.
    if (result && (placedNew || fitAll)) {
        if (!alignContent()) result = false;
        if (isFrameSizingOption(pageData.getAssetSizeOption()) && !sizeFrameToContent()) result = false;
    }
    // Each failure above was logged where it happened.
    if (!result) return false;
    // Reached only when each step succeeded; returning without this call is what gives up the
    // changes.
    sequence.commit();
    // Counts one update for each changed frame, however many graphics it holds.
    if (changed) dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kAsset);
    return true;
}

void inVORNPageItemAssetHelper::resetAssetPath(const std::vector<dtpAssetDetail>& assets) {
    // Relinks each graphic to its asset's file without changing layout. Graphics are handled one
    // by one, so a failure does not stop the others.
    InterfacePtr<IinVORNPageItemData> itemData(fFrame, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return;
    const dtpVORNPageItemDataHolder frameData = *itemData->get();
    dtpRelinkAssetHandler& relink = dtpRelinkAssetHandler::getInstance();
    const std::vector<UIDRef> graphics = getDataLinkRefList();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        UIDRef graphic = *it;
        const dtpVORNObjectRef object = dataOf(graphic).referenceObject;
        // Each object is entered as a problem first and marked done after a successful relink. One
        // whose asset is not in the list, or whose relink failed, therefore stays entered.
        relink.addProblemObject(object);
        auto asset = std::find_if(assets.begin(), assets.end(), [&](const dtpAssetDetail& a) { return a.assetRef == object; });
        if (asset != assets.end() && reimportAsset(graphic, *asset, frameData).succeeded())
            relink.setObjectDone(object);
    }
}
