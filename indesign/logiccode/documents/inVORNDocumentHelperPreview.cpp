// The document helper's page previews: a page, or the region its spread's items cover, drawn and
// written as JPEG into memory.
#include "inVORNDocumentHelper.h"

#include "DocumentModel.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IPageList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "SnapshotUtilsEx.h"
#include "TransformUtils.h"
#include "dtpAuthenticateInterface.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include <cmath>

namespace {

// What previews draw: a snapshot (no adornments) of the composed page.
constexpr int32_t kSnapshotDrawFlags = 0x1200;
// This value goes to the whole-page snapshot only; the items snapshot takes settings.resolution in
// the same argument.
constexpr double kPageMinResolution = 72;
// Edges closer together than this count as equal, so rounding noise from coordinate transforms
// does not move the union.
constexpr double kItemTolerance = 1e-8;

// Appends what it is given to the caller's vector.
class inVORNVecUcharXfer : public IXferBytes {
public:
    // The vector is borrowed, not owned, so it has to outlive this object and must not be null,
    // since Write dereferences it unchecked.
    explicit inVORNVecUcharXfer(std::vector<uint8_t>* bytes) : fBytes(bytes) {}
    uint32_t Write(const void* buffer, uint32_t count) override {
        const auto* from = static_cast<const uint8_t*>(buffer);
        // Each call adds after the bytes already there, so the order of the writes is the order of
        // the data. A count of 0 adds nothing.
        fBytes->insert(fBytes->end(), from, from + count);
        return count;
    }

private:
    std::vector<uint8_t>* fBytes;
};

// Grows the union by the rectangle; the first one sets it.
void extend(PMRect& area, bool& found, const PMRect& bounds) {
    // The flag is needed because area holds no item bounds before the first call; without it the
    // union would also take in whatever rectangle area started as.
    if (!found) {
        area = bounds;
        found = true;
        return;
    }
    // Each edge moves outwards only, and only by more than the tolerance. With area.left at 10, a
    // bounds.left of 8 moves it to 8, while 12 or 9.999999999 leaves it at 10.
    if (bounds.left < area.left - kItemTolerance) area.left = bounds.left;
    if (bounds.top < area.top - kItemTolerance) area.top = bounds.top;
    if (bounds.right > area.right + kItemTolerance) area.right = bounds.right;
    if (bounds.bottom > area.bottom + kItemTolerance) area.bottom = bounds.bottom;
}

}  // namespace

inVORNDocumentHelper::PreviewSettings inVORNDocumentHelper::PreviewSettings::fromConfiguration(
    const std::u16string& mode, const std::u16string& resolution) {
    PreviewSettings settings;
    // Both mode comparisons are exact and case-sensitive. Any text other than the two known words
    // gives enabled previews with full-resolution images.
    settings.enabled = mode != u"disabled";
    settings.fullResolutionImages = mode != u"Low-resolution";
    double dpi = 0;
    // The default resolution stays unless the text reads as a finite number above zero: "150" is
    // taken, while "0", "-72" or text that is no number is ignored.
    if (dtpVORNStringUtils::readNumber(resolution, dpi) && std::isfinite(dpi) && dpi > 0) settings.resolution = dpi;
    return settings;
}

std::vector<uint8_t> inVORNDocumentHelper::getPagePreview(int32_t pageIndex, bool itemsOnly, int32_t zoomPercent) {
    dtpAuthenticateInterface& server = dtpAuthenticateInterface::getInstance();
    const std::u16string mode = server.getConfigValue(u"DTPPagePreviewImage");
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "pageIndex %d, items %d, zoom %d - setting %ls\n", pageIndex,
                     itemsOnly ? 1 : 0, zoomPercent, mode.c_str());
    // Leaving here saves reading the resolution setting and touching the document; the caller sees
    // an empty vector.
    if (mode == u"disabled") return {};
    return renderPagePreview(pageIndex, itemsOnly, zoomPercent,
                             PreviewSettings::fromConfiguration(mode, server.getConfigValue(u"DTP_JPEG_DPI_")));
}

// Draws either the items' area of the page's spread or the whole page, then exports that snapshot
// into the returned vector. The vector is empty when previews are disabled, the page list is
// missing or the index has no page. Draw and export errors are logged and do not stop the method,
// so the caller has to be ready for a result without a usable image.
std::vector<uint8_t> inVORNDocumentHelper::renderPagePreview(int32_t pageIndex, bool itemsOnly, int32_t zoomPercent,
                                                             const PreviewSettings& settings) {
    std::vector<uint8_t> bytes;
    if (!settings.enabled) return bytes;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return bytes;
    IDataBase* db = fDocument.GetDataBase();
    const UID page = pageList->GetNthPageUID(pageIndex);
    if (page == kInvalidUID) return bytes;
    // The zoom is a percentage and the snapshot takes a factor: 150 becomes 1.5, used for both
    // directions.
    const double scale = zoomPercent / 100.0;

    std::unique_ptr<SnapshotUtilsEx> snapshot;
    if (itemsOnly) {
        // All pages of the page's spread count: the preview shows what the spread holds.
        PMRect area;
        bool found = false;
        const UID spread = DocumentModel::GetSpread(db, page);
        InterfacePtr<ISpread> theSpread(db, spread, IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) return bytes;
        for (int32_t i = 0; i < theSpread->GetNumPages(); ++i) {
            // The spread counts its own pages from 0, but getItemsOnPage wants the index within
            // the document, hence the way through the page's UID.
            int32_t index = pageList->GetPageIndex(theSpread->GetNthPageUID(i));
            for (UID item : getItemsOnPage(index)) {
                // A page among the items would stretch the area to the full page and defeat the
                // crop to the items.
                if (db->GetClass(item) == kPageBoss) continue;
                InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
                // Pasteboard coordinates are common to all pages of the spread, so bounds from
                // different pages can be joined directly.
                if (geometry) extend(area, found, PasteboardBounds(geometry.get()));
            }
        }
        if (found) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "construct snapShotUtils 1\n");
            const PMPoint offset = SpreadPasteboardOffset(db, spread);
            // The area was gathered in pasteboard coordinates but the snapshot is of the spread,
            // so the spread's offset is taken off. With an offset of (0, 1000), an area whose top
            // is 1100 is drawn from 100.
            snapshot = std::make_unique<SnapshotUtilsEx>(UIDRef(db, spread), area.Moved(-offset.x, -offset.y), scale,
                                                         scale, settings.resolution, settings.resolution,
                                                         settings.fullResolutionImages);
            DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "draw snapShotUtils 1\n");
            if (ErrorCode code = snapshot->Draw(kSnapshotDrawFlags); code != kSuccess)
                DTP_LOG(dtpLog::kError, "Snapshot error drawing items. Document: %ls, page index: %d. Error Code: %d \n",
                        getDocumentName().c_str(), pageIndex, code);
        }
    }
    // Reached without a snapshot in two cases: the whole page was asked for, or itemsOnly found no
    // item with a geometry. An empty spread therefore yields a picture of the page rather than
    // nothing.
    if (!snapshot) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "construct snapShotUtils 2\n");
        snapshot = std::make_unique<SnapshotUtilsEx>(UIDRef(db, page), scale, scale, settings.resolution,
                                                     kPageMinResolution, settings.fullResolutionImages);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "draw snapShotUtils 2\n");
        if (ErrorCode code = snapshot->Draw(kSnapshotDrawFlags); code != kSuccess)
            DTP_LOG(dtpLog::kError, "Snapshot error drawing page. Document: %ls, page index: %d. Error Code: %d \n",
                    getDocumentName().c_str(), pageIndex, code);
    }
    // The stream writes straight into bytes, which is declared first and so outlives it.
    inVORNVecUcharXfer memStream(&bytes);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "ExportImageToJPEG\n");
    if (ErrorCode code = snapshot->ExportImageToJPEG(memStream, 0, SnapshotUtilsEx::kHigh); code != kSuccess)
        DTP_ERROR_MESSAGE("Error exporting to JPEG. Document: %ls, page index: %d. Error Code: %d \n",
                          getDocumentName().c_str(), pageIndex, code);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "done\n");
    return bytes;
}
