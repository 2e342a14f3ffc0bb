// The measures of a server table for the layout: sizes in points, images of unknown size measured
// in an image frame, automatic and relative column widths measured in a worker text box.
#include "dtpTableRef.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemAssetHelper.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPageItemTextNew.h"
#include "dtpStatus.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNCommandSequence.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNUtils.h"

#include <algorithm>

namespace {

// The sequence a worker box lives in; it is always undone, so its name shows nowhere.
const char* const kMeasuringSequence = "Measure table columns";
const char* const kImageMeasuringSequence = "Measure table images";
// Server image sizes are in millimetres; a measured image is at full scale (size option 5, 100 %).
constexpr int32_t kMillimetresUnit = 2;
constexpr int32_t kMeasuresScaleSizeOption = 5;
constexpr double kFullScale = 100.0;

// The image frame that images without a size are measured in: made on the first such image in the
// item's document and layer, and removed from the document when the measurer goes. Like a worker
// text box it lives in an abortable sequence that is never committed, so that measuring leaves
// neither the frame nor a step in the undo history.
class ImageMeasurer {
public:
    // The item is held by reference and must outlive the measurer. Construction touches nothing in
    // the document; the frame comes with the first call of measure().
    ImageMeasurer(dtpPageItem& item, const dtpContextID& context, const dtpWorkspaceID& workspace)
        : fItem(item), fContext(context), fWorkspace(workspace) {}
    // The frame is destroyed in the document before its wrapper goes, and the sequence ends last,
    // so that the removal still falls inside the uncommitted sequence.
    ~ImageMeasurer() {
        if (fFrame && fFrame->isCreated() && fFrame->getPageItemHelper()) fFrame->getPageItemHelper()->destroy();
        fFrame.reset();
        fMeasuring.reset();
    }
    ImageMeasurer(const ImageMeasurer&) = delete;
    ImageMeasurer& operator=(const ImageMeasurer&) = delete;

    // The image's width and height in points as placed at full scale.
    dtpStatus measure(const dtpAssetDetail& image, double& width, double& height) {
        // One frame serves the images of a table one after another. If it cannot be made, the
        // status goes back at once and width and height keep the caller's values.
        if (!fFrame) {
            const dtpStatus created = create();
            if (created.failed()) return created;
        }
        dtpPageItemHelper* frame = fFrame->getPageItemHelper();
        dtpPageItemAssetHelper* assets = fFrame->getAssetHelper();
        if (!frame || !assets)
            return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "The image measuring frame has no frame or asset helper\n");
        dtpVORNPageItemDataHolder data = fFrame->getVORNPageItemData();
        // The scale has to be 100 because the size is read from the frame's bounds after mounting,
        // not from the asset itself.
        data.setAssetSizeOption(kMeasuresScaleSizeOption, kFullScale);
        data.setContextID(fContext);
        data.setWorkspaceID(fWorkspace);
        fFrame->setVORNPageItemData(data);
        // Measuring is no update of the document.
        dtpUpdateCounts::Suspension uncounted;
        double left = 0, top = 0, right = 0, bottom = 0;
        // The short circuit reads the bounds only after a successful mount. Width and height are
        // written after this test, so a failed measurement leaves them as they were.
        if (!assets->mountAssets({image}, data, frame, true, true) || !frame->getBounds(left, top, right, bottom))
            return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "Image %ls not measured\n",
                            image.assetRef.objectID.c_str());
        width = right - left;
        height = bottom - top;
        return dtpStatus::ok();
    }

private:
    dtpStatus create() {
        // Reported when it first failed.
        if (fFailed) return {dtpStatus::kHost, "no image measuring frame"};
        // The flag goes up before the attempt and comes down at its end, so a way out in between
        // counts as a failure. With twenty unsized images and no frame, the first reports the
        // error and the other nineteen return at the test above.
        fFailed = true;
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&fItem) : nullptr;
        // The sequence must be open before the frame is made, or the frame's creation would lie
        // outside what is undone.
        if (document) fMeasuring = factory->createCommandSequence(kImageMeasuringSequence, true);
        std::unique_ptr<dtpPageItemAssetNew> frame = document ? factory->createAssetNew() : nullptr;
        if (frame) {
            frame->setDocument(*document);
            frame->setLayer(fItem.getLayerName(), false);
            dtpDocumentHelper* helper = document->getDocumentHelper();
            // Mind the order of the out arguments: the pasteboard call gives top before left,
            // getLocation gives left before top.
            double top = 0, left = 0, right = 0, bottom = 0;
            double itemLeft = 0, itemTop = 0, itemRight = 0, itemBottom = 0;
            // The frame gets the item's size at the top left of the spread's pasteboard. With the
            // pasteboard's left at -50 and an item from 100 to 300, it reaches from -50 to 150. If
            // either position is unknown, it is set up from the item itself.
            if (helper && helper->getPasteboardDimensions(top, left, right, bottom, fItem.getSpreadNumber()) &&
                fItem.getLocation(itemLeft, itemTop, itemRight, itemBottom, true, false))
                frame->setLocation(left, top, left + (itemRight - itemLeft), top + (itemBottom - itemTop));
            else
                frame->initFrom(fItem);
        }
        if (!frame || !frame->create()) {
            DTP_ERROR_MESSAGE("Failed to create asset for table asset size measuring");
            return {dtpStatus::kHost, "no image measuring frame"};
        }
        // Stored only after create() succeeded, so a held frame is one that was made in the
        // document.
        fFrame = std::move(frame);
        fFailed = false;
        return dtpStatus::ok();
    }

    dtpPageItem& fItem;
    const dtpContextID fContext;
    const dtpWorkspaceID fWorkspace;
    std::unique_ptr<dtpVORNCommandSequence> fMeasuring;
    std::unique_ptr<dtpPageItemAssetNew> fFrame;
    // A frame that could not be made is reported once per table.
    bool fFailed = false;
};

}  // namespace

// Returns false only for a table over the cell limit; mountPart then goes on with an empty table.
// Without an item or text helper the rows are still tidied, but the sizes keep their units and the
// result is true.
bool dtpTableRef::transformTableForDTP(dtpTable& table, dtpPageItem* item, const dtpContextID& context,
                                       const dtpWorkspaceID& workspace) {
    if (!table.withinCellLimit()) return false;
    table.mergeEmpties();
    table.removeBadHeaderRows();
    table.removeBadFooterRows();
    dtpPageItemTextHelper* text = item ? item->getTextHelper() : nullptr;
    if (!text) return true;
    // Converts the size in place and returns the unit that now belongs to it. Both have to be
    // stored together, or a later conversion would start from the wrong unit.
    auto toPoints = [&](int32_t unit, double& size) {
        dtpPageItemTextHelper::TableMeasure measure{unit, size};
        text->convertTableUnit(measure);
        size = measure.value;
        return measure.unit;
    };
    auto convert = [&](dtpTable::Dimension& d) { d.fUnit = toPoints(d.fUnit, d.fSize); };
    convert(table.fHeight);
    convert(table.fWidth);
    for (dtpTable::Column& column : table.fColumns) convert(column.fWidth);
    for (dtpTable::Row& row : table.fRows) convert(row.fHeight);
    // Shared by the whole table, so at most one measuring frame is made. It goes at the end of
    // this function, before the caller inserts anything.
    ImageMeasurer measurer(*item, context, workspace);
    for (dtpTable::Row& row : table.fRows)
        for (dtpTable::Cell& cell : row.fCells)
            for (dtpTable::ContentItem& content : cell.fContentItems)
                for (dtpAssetDetail& image : content.fAssets) {
                    int32_t unit = kMillimetresUnit;
                    // One missing side is enough to measure both: 50 by 0 is replaced by the
                    // measured size, already in points, while 50 by 30 is converted from
                    // millimetres. If measuring fails, the numbers stay and count as millimetres.
                    // The image's own fields are the outputs, which works because measure() writes
                    // them last.
                    if ((image.width == 0 || image.height == 0) && measurer.measure(image, image.width, image.height).succeeded())
                        unit = kPointsUnit;
                    toPoints(unit, image.width);
                    toPoints(unit, image.height);
                }
    return true;
}

dtpTableRef::WorkerTextBox::WorkerTextBox() = default;

dtpTableRef::WorkerTextBox::~WorkerTextBox() { reset(); }

// Does nothing on an empty worker, so it serves both the destructor and the start of each new box.
void dtpTableRef::WorkerTextBox::reset() {
    // The frame goes with its story (the last cell measured in it); ending the sequence uncommitted
    // then takes what measuring did out of the history.
    if (fBox && fBox->isCreated() && fBox->getPageItemHelper()) fBox->getPageItemHelper()->destroy();
    fBox.reset();
    fMeasuring.reset();
}

// Null tells the caller that no box could be made; calculateColumnWidth then gives a width of 0.
dtpPageItemTextHelper* dtpTableRef::WorkerTextBox::getTextHelper() const {
    return fBox && fBox->isCreated() ? fBox->getTextHelper() : nullptr;
}

// Tries twice: first a box set up from the item, then one of the item's size at the top left of
// the pasteboard. There is no return value; a failure shows in the worker's getTextHelper() being
// null.
void dtpTableRef::createWorkerTextBox(WorkerTextBox& worker, dtpPageItemText& item) {
    // The box of the previous column and its sequence must be gone before a new sequence is
    // opened.
    worker.reset();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory) return;
    worker.fMeasuring = factory->createCommandSequence(kMeasuringSequence, true);
    std::unique_ptr<dtpPageItemTextNew> box = factory->createTextNew();
    if (box && box->initFrom(item) && box->create()) {
        worker.fBox = std::move(box);
        return;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                     "Failed to create a worker text box. Trying at top left of pasteboard instead");
    std::unique_ptr<dtpDocument> document = factory->getDocument(&item);
    dtpDocumentHelper* documentHelper = document ? document->getDocumentHelper() : nullptr;
    double top = 0, left = 0, right = 0, bottom = 0;
    if (!documentHelper || !documentHelper->getPasteboardDimensions(top, left, right, bottom, item.getSpreadNumber())) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpTableRef::kLogCategory,
                         "Failed to find pasteboard location.  Table columns will most likely be wrong");
        return;
    }
    double itemLeft = 0, itemTop = 0, itemRight = 0, itemBottom = 0;
    item.getLocation(itemLeft, itemTop, itemRight, itemBottom, true, false);
    box = factory->createTextNew();
    if (box) {
        box->setDocument(documentHelper);
        box->setLayer(item.getLayerName(), false);
        box->setLocation(left, top, left + (itemRight - itemLeft), top + (itemBottom - itemTop));
    }
    if (!box || !box->create()) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpTableRef::kLogCategory,
                         "Failed to create text frame on pasteboard.  Table columns will most likely be wrong");
        return;
    }
    worker.fBox = std::move(box);
}

// The width is that of the widest cell lying in this column alone, insets included. Rows without
// such a cell add nothing, and an empty cell counts as 0.
double dtpTableRef::calculateColumnWidth(WorkerTextBox& worker, const dtpTable& table, size_t column,
                                         dtpPageItemText& item, const dtpLineStyleMap& lineStyles) {
    createWorkerTextBox(worker, item);
    dtpPageItemTextHelper* text = worker.getTextHelper();
    if (!text) return 0.0;
    // The area a cell covers in the rows below it. endRow is the first row no longer covered.
    struct Span {
        size_t endRow, firstColumn, columns;
    };
    std::vector<Span> spans;
    double widest = 0;
    for (size_t r = 0; r < table.fRows.size(); ++r) {
        // A cell in row 1 with a row span of 2 has endRow 3: it still counts for row 2 and is
        // dropped at row 3.
        std::erase_if(spans, [&](const Span& s) { return s.endRow <= r; });
        const std::vector<dtpTable::Cell>& cells = table.fRows[r].fCells;
        // A row lists only the cells that start in it, so the grid column has to be counted along.
        // If row 0 starts with a cell spanning two rows, the first cell of row 1 begins at
        // position 0, meets that span and moves to column 1.
        size_t position = 0;
        const dtpTable::Cell* found = nullptr;
        for (const dtpTable::Cell& cell : cells) {
            // Columns covered by cells spanning down from rows above come first.
            for (const Span& s : spans)
                if (position == s.firstColumn) position += s.columns;
            // The position has jumped over the column, so a wider or spanning cell covers it and
            // nothing is measured in this row.
            if (position > column) break;
            if (position == column) {
                found = &cell;
                break;
            }
            if (cell.fRowSpan > 1)
                spans.push_back({r + static_cast<size_t>(cell.fRowSpan), position, static_cast<size_t>(cell.fColSpan)});
            // A column span of 0 counts as one column, so that the position moves on with each
            // cell.
            position += static_cast<size_t>(std::max(1, cell.fColSpan));
        }
        // The width of a cell across several columns cannot be put down to one of them.
        if (!found || found->fColSpan != 1) continue;
        double left = 0, top = 0, right = 0, bottom = 0;
        table.getInsets(r, column, lineStyles, left, top, right, bottom);
        for (double* inset : {&left, &top, &right, &bottom})
            if (*inset == 0) *inset = kDefaultCellInset;
        double width = 0;
        if (found->hasContent()) {
            // The height open to images: the rows the cell spans, less its upper and lower insets.
            const double height = table.getRowsHeight(static_cast<int32_t>(r),
                                                      static_cast<int32_t>(r) + found->fRowSpan, nullptr) -
                                  top - bottom;
            width = left + right;
            for (const dtpTable::ContentItem& content : found->fContentItems)
                for (size_t k = 0; k < content.fAssets.size(); ++k) {
                    const dtpAssetDetail& image = content.fAssets[k];
                    // Images are scaled to the row height. At 30 points, an image 60 wide and 90
                    // high is scaled by a third and adds 20 points. Without a usable height it
                    // counts at its own size.
                    const double scale = height > 0 && image.height > 0 ? height / image.height : 1.0;
                    width += scale * image.width + (k > 0 ? kImageGap : 0.0);
                }
        } else if (!found->fContent.empty()) {
            int32_t start = 0, end = 0, last = 0;
            text->getTextRange(start, end, last, nullptr, nullptr);
            // The box is shared by the rows of the column, so the previous cell's text has to go
            // before this one is measured.
            text->deleteText(start, last);
            if (!found->fTextStyle.empty()) text->applyStyle(found->fTextStyle, 0, 0);
            text->importTaggedText(found->fContent, 0, false);
            width = text->getUsedWidth() + left + right;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "Table", "Cell %d/%d content %ls, width %f\n", static_cast<int>(r),
                             static_cast<int>(column), found->fContent.c_str(), width);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void dtpTableRef::fitColumnWidths(dtpTable& table, dtpPageItemText& item) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(&item) : nullptr;
    dtpDocumentHelper* documentHelper = document ? document->getDocumentHelper() : nullptr;
    const double minWidth =
        documentHelper ? documentHelper->convertMillimetresToPoints(kMinRelativeWidthMM) : kMinRelativeWidthMM;
    const dtpLineStyleMap lineStyles = document ? document->getVORNDocData().lineStyles : dtpLineStyleMap();
    // One entry for each column; 0 stays where the column brings its own width.
    std::vector<double> measured(table.fColumns.size(), 0.0);
    {
        // The inner block ends the worker, so the last box and its sequence are gone before the
        // frame width is read and the widths are distributed.
        WorkerTextBox worker;
        // A size of 0 marks a column without a width. An empty table passes through here
        // unmeasured, which mountPart relies on, as it tests for emptiness only afterwards.
        for (size_t k = 0; k < table.fColumns.size(); ++k)
            if (table.fColumns[k].fWidth.fSize == 0)
                measured[k] = calculateColumnWidth(worker, table, k, item, lineStyles);
    }
    const double frameWidth = item.getTextHelper() ? item.getTextHelper()->getFrameWidth() : 0.0;
    distributeColumnWidths(table, measured, frameWidth, minWidth, dtpVORNUtils::getVORNAppDataHolder().TF, lineStyles);
}
