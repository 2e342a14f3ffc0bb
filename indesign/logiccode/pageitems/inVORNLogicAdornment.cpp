// Drawing the adornment of placed page items.
#include "inVORNLogicAdornment.h"

#include "HostSession.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "IinVORNLogicDocPersistData.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"

#include <cmath>

namespace {

// Frame types beyond the host's three that take the caller's default.
constexpr int32_t kLastDefaultFrameType = 5;
// A measured label height below this counts as no height at all.
constexpr double kEmptyHeight = 1e-8;

// The label of a template frame: its attribute identifier.
std::u16string attributeLabel(const dtpVORNPageItemDataHolder& record) { return record.attribute.id; }

// The pointer may be empty, and both users check it before measuring or drawing.
InterfacePtr<IFontMgr> fontManager() {
    return InterfacePtr<IFontMgr>(GetExecutionContextSession(), IID_IFONTMGR);
}

}  // namespace

// The tests rely on the numeric order of the frame types and must stay in this sequence. With a
// default of false, type 5 gives false; type 6 gives false whatever the default is.
bool inVORNLogicAdornment::adornmentApplies(const UIDRef& item, bool defaultAnswer) {
    InterfacePtr<IFrameType> frameType(item, IID_IFRAMETYPE);
    if (!DTP_ASSERT(frameType)) return false;
    const int32_t type = frameType->GetFrameType();
    if (type < IFrameType::kUnassigned) return false;
    if (type <= IFrameType::kTextFrame) return true;
    return type <= kLastDefaultFrameType ? defaultAnswer : false;
}

// Draws at most one of two things: the outline of an inline item, or the label of an unfilled
// template frame. The cheap tests that end the drawing come first, since this may run for many
// items.
void inVORNLogicAdornment::DrawAdornment(const UIDRef& item, GraphicsData* graphics, int32_t drawFlags) {
    if (drawFlags & kSnapshotDrawFlag) return;
    const UIDRef document = inVORNLogicUtils::getDocumentUIDRef(item);
    InterfacePtr<IDocumentUtils> windows(GetUtilsBoss(), IID_IDOCUMENTUTILS);
    // A document without a layout window, such as one processed in the background, gets no
    // adornment.
    if (!windows || windows->CountLayoutWindows(document) < 1) return;
    if (!DTP_ASSERT(graphics)) return;
    GraphicsPort* gPort = graphics->GetGraphicsPort();
    if (!DTP_ASSERT(gPort)) return;
    InterfacePtr<IinVORNPageItemData> itemData(item, IID_IINVORNPAGEITEMDATA);
    if (!itemData) return;
    const dtpVORNPageItemDataHolder& record = *itemData->get();
    InterfacePtr<IGeometry> itemGeometry(item, IID_IGEOMETRY);
    // This branch comes before the setting and the document kind are looked at, so the outline
    // depends on neither. It returns, so such an item never gets a label as well.
    if (record.getInlineFlag()) {
        if (!DTP_ASSERT(itemGeometry)) return;
        // The port's state is saved and restored around the drawing, or the grey and the line
        // width would carry over into what is drawn next.
        gPort->gsave();
        gPort->rectangle(PasteboardBounds(itemGeometry.get()));
        gPort->setgray(kOutlineGray);
        gPort->setlinewidth(kOutlineWidth);
        gPort->stroke();
        gPort->grestore();
        return;
    }
    if (!dtpVORNUtils::getVORNAppDataHolder().SAD) return;
    InterfacePtr<IinVORNLogicDocPersistData> docData(document, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!docData) return;
    const int32_t kind = docData->get()->documentKind;
    // Labels belong to product templates and to the kinds numbered above kDocumentAndPageData; in
    // other documents nothing more is drawn.
    if (!(kind == dtpVORNDocDataHolder::kProductTemplate || kind > dtpVORNDocDataHolder::kDocumentAndPageData)) return;
    // With the default false, frame types 4 and 5 get no label here.
    if (!adornmentApplies(item, false)) return;
    if (record.attribute.id.empty() || !record.object.isEmpty()) return;
    InterfacePtr<IFontMgr> fontMgr = fontManager();
    if (!DTP_ASSERT(fontMgr)) return;
    if (!DTP_ASSERT(itemGeometry)) return;
    // The label's offsets are multiples of this unit, so they grow with the font: a unit of 12
    // would put the origin 6 to the right of the corner and 18 below it.
    const double unit = fontMgr->GetFontUnit(kLabelSize);
    const PMRect bounds = PasteboardBounds(itemGeometry.get());
    gPort->gsave();
    gPort->setrgbcolor(kLabelRed, kLabelGreen, kLabelBlue);
    gPort->selectfont(fontMgr->GetDefaultFontName(), kLabelSize);
    gPort->show(bounds.left + kLabelDX * unit, bounds.top + kLabelDY * unit, attributeLabel(record));
    gPort->grestore();
}

PMRect inVORNLogicAdornment::GetPaintedAdornmentBounds(const UIDRef& item, const PMRect& itemBounds,
                                                       const PMMatrix& matrix) {
    // The label is measured in the item's own coordinates, so the matrix is undone first and
    // applied again at the end. Without item data or a font manager the item's bounds are returned
    // unchanged.
    PMRect inner = matrix.Inverse().Transform(itemBounds);
    InterfacePtr<IinVORNPageItemData> itemData(item, IID_IINVORNPAGEITEMDATA);
    if (!itemData) return itemBounds;
    const std::u16string label = attributeLabel(*itemData->get());
    InterfacePtr<IFontMgr> fontMgr = fontManager();
    if (!DTP_ASSERT(fontMgr)) return itemBounds;
    PMPoint size = fontMgr->MeasureString(label, kLabelSize);
    // A label that has text but measures flat gets the font size as its height, so that its bounds
    // are not empty. An empty label keeps what was measured.
    if (!label.empty() && std::fabs(size.y) < kEmptyHeight) size.y = kLabelSize;
    // The top-left corner stays the item's, while the size comes from the label. The width gets
    // one label height on top: a text of 40 by 12 gives bounds of 52 by 12.
    inner.right = inner.left + size.x + size.y;
    inner.bottom = inner.top + size.y;
    return matrix.Transform(inner);
}

CREATE_PMINTERFACE(inVORNLogicAdornment, kinVORNLogicAdornmentImpl);
