// The host side of a text frame that stands on a page.
#include "inVORNPageItemTextHelper.h"

#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "IPageItemUtils.h"
#include "IVORNForeignPageItem.h"
#include "IHierarchy.h"
#include "IMultiColumnTextFrame.h"
#include "ITextFrameOptions.h"
#include "ITextModel.h"
#include "ITextWrapUtils.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "DocumentModel.h"
#include "HostSession.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Answers questions about a text frame's story and fits the frame's height to its text. Many calls
// go from the page item to its first child with a text frame, and from there to the story's model,
// frame list or composer. The fitting runs from adjust: it asks for the overset state, may grow
// the item to the limit, asks again, and then has the height measured and searched. Both the deep
// overset test and the height measurement enlarge an item inside an abortable sequence, so their
// numbers must be read before that sequence ends.
InterfacePtr<IMultiColumnTextFrame> queryFrame(const UIDRef& frame) {
    return InterfacePtr<IMultiColumnTextFrame>(frame, IID_IMULTICOLUMNTEXTFRAME);
}

double heightOf(const UIDRef& item) {
    InterfacePtr<IGeometry> geom(item, IID_IGEOMETRY);
    if (!DTP_ASSERT(geom)) return 0.0;
    PMRect bounds = geom->GetBounds();
    return bounds.bottom - bounds.top;
}

}  // namespace

std::unique_ptr<dtpPageItemTextHelper> inVORNPageItemTextHelper::clone() const {
    return std::make_unique<inVORNPageItemTextHelper>(fItem);
}

void inVORNPageItemTextHelper::setPageItemIDData(const dtpPageItemIDData& id) { fItem = toUIDRef(id); }

UIDRef inVORNPageItemTextHelper::getFrameUIDRef() const {
    InterfacePtr<IHierarchy> itemHier(fItem, IID_IHIERARCHY);
    for (int32_t i = 0; itemHier && i < itemHier->GetChildCount(); ++i) {
        UIDRef child(fItem.GetDataBase(), itemHier->GetChildUID(i));
        if (queryFrame(child)) return child;
    }
    return UIDRef();
}

ITextModel* inVORNPageItemTextHelper::queryTextModel() const {
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    return frame ? frame->QueryTextModel() : nullptr;
}

// The end is the frame's share of the story, except that the last frame answers for everything up
// to the story's last character, overset text included. In a story of length 101 last is 100; a
// first frame from 0 with a span of 40 ends at 40, while a last frame from 40 with a span of 30
// ends at 100 but has its shownEnd at 70. Without a frame or a model the outputs stay 0.
void inVORNPageItemTextHelper::getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count,
                                            int32_t* shownEnd) {
    start = end = last = 0;
    if (count) *count = 0;
    if (shownEnd) *shownEnd = 0;
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    if (!frame || !DTP_ASSERT(model)) return;
    start = frame->TextStart();
    last = end = model->TotalLength() - 1;
    if (start < last && !frame->IsLastFrame()) end = start + frame->TextSpan();
    if (shownEnd) *shownEnd = std::min(start + frame->TextSpan(), last);
}

int32_t inVORNPageItemTextHelper::getInsertPos(double x, double y) {
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    if (!frame || !model) return 0;
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
    // allow. A hit beyond the text lands before the story's final character.
    return std::clamp(frame->HitTest(x, y), 0, std::max(model->TotalLength() - 1, 0));
}

std::vector<dtpPageItemIDData> inVORNPageItemTextHelper::getParts() {
    std::vector<dtpPageItemIDData> parts;
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<IFrameList> frameList(model, IID_IFRAMELIST);
    if (!model || !DTP_ASSERT(frameList)) return parts;
    std::set<UID> taken;
    for (int32_t i = 0; i < frameList->GetFrameCount(); ++i) {
        UIDRef part = inVORNLogicUtils::getEnclosingFrame(UIDRef(fItem.GetDataBase(), frameList->GetNthFrameUID(i)));
        // Frames that share one enclosing item yield a single part, at the place where that item
        // first turns up in the frame list.
        if (part != UIDRef() && taken.insert(part.GetUID()).second) parts.push_back(makePageItemIDData(part));
    }
    return parts;
}

bool inVORNPageItemTextHelper::getOverflow() const {
    InterfacePtr<ITextModel> textModel(queryTextModel());
    InterfacePtr<IFrameListComposer> frameListComposer(textModel, IID_IFRAMELISTCOMPOSER);
    if (!DTP_ASSERT(textModel) || !DTP_ASSERT(frameListComposer)) return false;
    // Composition must reach the last frame first, since setHeightToUsed asks right after changing
    // the height.
    frameListComposer->RecomposeThruLastFrame();
    return frameListComposer->GetComposition().IsOverset();
}

// The shallow form takes overset at its word. The deep form makes the last item of the thread much
// taller and compares how many characters its frame holds: more means that room was lacking
// (kOverflows), no gain means that height does not help (kUndecided).
int32_t inVORNPageItemTextHelper::getOversetState(bool deep) {
    UIDRef thisTextFrame = getFrameUIDRef();
    if (thisTextFrame == UIDRef()) return kUndecided;
    if (!getOverflow()) return kFits;
    if (!deep) return kOverflows;
    InterfacePtr<ITextModel> textModel(queryTextModel());
    InterfacePtr<IFrameList> frameList(textModel, IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList) || frameList->GetFrameCount() == 0) return kUndecided;
    IDataBase* db = fItem.GetDataBase();
    UIDRef lastFrame(db, frameList->GetNthFrameUID(frameList->GetFrameCount() - 1));
    UIDRef lastItem = inVORNLogicUtils::getEnclosingFrame(lastFrame);
    InterfacePtr<IGeometry> spreadGeom(db, DocumentModel::GetSpread(db, lastItem.GetUID()), IID_IGEOMETRY);
    if (!DTP_ASSERT(spreadGeom)) return kUndecided;
    const double spreadHeight = spreadGeom->GetBounds().bottom - spreadGeom->GetBounds().top;
    const int32_t span0 = queryFrame(lastFrame)->TextSpan();
    int32_t span1 = span0;
    {
        // The probe leaves no trace: its change is undone with the sequence.
        inVORNBaseCommandSequence probe(PMString("Overset probe"), true);
        inVORNPageItemHelper last(lastItem);
        dtpRect box = last.getLocation();
        // The added height is two spreads: with top 100, bottom 300 and a spread height of 800 the
        // bottom goes to 1900. The span has to be read inside this block, as the old size returns
        // at its end.
        last.setBottom(box.top + 2 * spreadHeight + (box.bottom - box.top));
        span1 = queryFrame(lastFrame)->TextSpan();
    }
    return span0 < span1 ? kOverflows : kUndecided;
}

bool inVORNPageItemTextHelper::isSetHeightToContent() {
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return false;
    if (!inVORNPageItemHelper(fItem).isRectangularBox() || !itemData->get()->fitHeightToContent) return false;
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    // Only the last frame of a thread qualifies, and a length of 1 counts as an empty story
    // because the final character is included in it.
    return frame && model && frame->IsLastFrame() && model->TotalLength() > 1;
}

bool inVORNPageItemTextHelper::isRightToLeft() {
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    return DTP_ASSERT(itemData) && itemData->get()->rightToLeft;
}

double inVORNPageItemTextHelper::getLeftRightInsets() {
    InterfacePtr<ITextFrameOptions> textFrame(getFrameUIDRef(), IID_ITEXTFRAMEOPTIONS);
    if (!DTP_ASSERT(textFrame)) return 0.0;
    return textFrame->GetInsets().left + textFrame->GetInsets().right;
}

double inVORNPageItemTextHelper::getTopBottomInsets() {
    InterfacePtr<ITextFrameOptions> textFrame(getFrameUIDRef(), IID_ITEXTFRAMEOPTIONS);
    if (!DTP_ASSERT(textFrame)) return 0.0;
    return textFrame->GetInsets().top + textFrame->GetInsets().bottom;
}

void inVORNPageItemTextHelper::setIgnoreTextWrap() {
    UIDRef thisTextFrame = getFrameUIDRef();
    Utils<ITextWrapUtils> wrapUtils;
    if (!DTP_ASSERT(thisTextFrame != UIDRef()) || !DTP_ASSERT(wrapUtils)) return;
    inVORNLogicUtils::chkSuccess(wrapUtils->SetIgnoreWrap(UIDList(thisTextFrame), true), "SetIgnoreWrap %d\n");
}

// The item's own record wins; otherwise the nearest enclosing group with a source reference
// supplies it. Ancestors that are not groups are passed over without ending the climb, and out
// stays untouched when the result is false.
bool inVORNPageItemTextHelper::getOwnerPageItemData(dtpVORNPageItemDataHolder& out) {
    inVORNPageItemHelper own(fItem);
    const dtpVORNPageItemDataHolder record = *own.getVORNPageItemData();
    if (!record.attribute.sourceRef.isEmpty()) {
        out = record;
        return true;
    }
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<IHierarchy> hier(fItem, IID_IHIERARCHY);
    for (UID parent = hier ? hier->GetParentUID() : kInvalidUID; parent != kInvalidUID;) {
        inVORNPageItemHelper ancestor(UIDRef(db, parent));
        if (ancestor.isGroupItem(true)) {
            const dtpVORNPageItemDataHolder* data = ancestor.getVORNPageItemData();
            if (!data->attribute.sourceRef.isEmpty()) {
                out = *data;
                return true;
            }
        }
        InterfacePtr<IHierarchy> parentHier(db, parent, IID_IHIERARCHY);
        parent = parentHier ? parentHier->GetParentUID() : kInvalidUID;
    }
    return false;
}

double inVORNPageItemTextHelper::getFrameHeight() const { return heightOf(fItem); }

bool inVORNPageItemTextHelper::setFrameHeight(double height) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "setFrameHeight %d - Height now %f\n", fItem.GetUID(),
                     height);
    if (std::abs(getFrameHeight() - height) < TextComposer::kFitTolerance) return true;
    inVORNPageItemHelper base(fItem);
    return base.setBottom(base.getLocation().top + height) != 0.0;
}

double inVORNPageItemTextHelper::getPageHeight() const {
    Utils<IPageItemUtils> layoutUtils;
    if (!layoutUtils) return 0.0;
    UID page = layoutUtils->GetOwnerPageUID(fItem);
    return page == kInvalidUID ? 0.0 : heightOf(UIDRef(fItem.GetDataBase(), page));
}

// Column depths are averaged: two columns filled to 120 and 80 give 100. Columns of the story's
// other frames are left out, while an empty column of this frame still counts and pulls the
// average down.
double inVORNPageItemTextHelper::getHeightUsed(int32_t& columns) {
    columns = 0;
    double used = 0.0;
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<IFrameListComposer> composer(model, IID_IFRAMELISTCOMPOSER);
    if (!DTP_ASSERT(composer)) return 0.0;
    // The probe leaves no trace: the frame gets its height back with the sequence.
    inVORNBaseCommandSequence probe(PMString("Height probe"), true);
    setFrameHeight(getPageHeight() + getFrameHeight());
    const UID frame = getFrameUIDRef().GetUID();
    for (const ComposedColumn& column : composer->GetComposition().columns) {
        if (column.frame != frame) continue;
        ++columns;
        if (!column.lines.empty()) used += column.lines.back().Bottom() - column.bounds.top;
    }
    return columns > 0 ? used / columns : 0.0;
}

void inVORNPageItemTextHelper::setHeightToUsed(double insets) {
    const double current = getFrameHeight();
    int32_t columns = 0;
    double target = getHeightUsed(columns) + insets;
    if (target <= 0 || target == current) return;
    setFrameHeight(target);
    if (!getOverflow()) return;
    // Grow by doubling steps until the text fits, then halve back and forth around the smallest
    // height that fits, to a point; never beyond the page.
    const double pageHeight = getPageHeight();
    double adjustment = 1.0, good = 0.0;
    int rounds = 0;
    // Say 100 overflows and 105 is the least height that fits. The tries are 101 and 103, which
    // overflow, then 107, which fits and turns the step to -2, then 105, which fits, and 104,
    // which overflows; the next step would be 0.5, so the search ends with good at 105. On the
    // pasteboard the page height is 0 and no round runs.
    for (; pageHeight >= target && rounds < kMaxHeightSearchRounds; ++rounds) {
        const double tried = target + adjustment;
        setFrameHeight(tried);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "setFrameHeight=%f. Current Adjustment=%f", tried,
                         adjustment);
        double factor;
        if (!getOverflow()) {
            good = tried;
            factor = adjustment > 0 ? -0.5 : 0.5;
        } else {
            // While nothing has fitted the step doubles; after the first fit it is halved in each
            // round, which brings the search to an end.
            factor = adjustment <= 0 ? -0.5 : (good > 0 ? 0.5 : 2.0);
        }
        adjustment *= factor;
        if (std::abs(adjustment) < 1.0) break;
        target = tried;
    }
    if (rounds == kMaxHeightSearchRounds)
        DTP_LOG(dtpLog::kWarning, "setHeightToUsed stopped after %d rounds\n", kMaxHeightSearchRounds);
    // The last try may have overflowed, so the frame returns to the last height that fitted;
    // without one it keeps the height it has.
    if (good > 0) setFrameHeight(good);
}

// A frame from 100 to 300 that overflows with a limit of 700 is first stretched to 700; if the
// text then fits in 350 points plus 10 of insets, the height becomes 360 and the result is true.
// Text that overflows even at the limit leaves the frame stretched.
bool inVORNPageItemTextHelper::adjust(double limit) {
    if (!isSetHeightToContent()) return false;
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return false;
    if (InterfacePtr<IVORNForeignPageItem> foreign(fItem, IID_IVORNFOREIGNPAGEITEM); foreign)
        foreign->syncItemDataState(itemData->get()->getCanSplit() != 0, itemData->get()->fitHeightToContent);
    if (getFrameUIDRef() == UIDRef()) return false;
    const double before = getFrameHeight();
    int32_t state = getOversetState(true);
    if (state == kOverflows) {
        inVORNPageItemHelper base(fItem);
        if (base.getLocation().bottom < limit - TextComposer::kFitTolerance) base.setBottom(limit);
        state = getOversetState(true);
    }
    // The stretch may already have happened, so the old height is put back before giving up.
    if (state == kUndecided) {
        setFrameHeight(before);
        return false;
    }
    if (state == kFits) setHeightToUsed(getTopBottomInsets());
    return std::abs(getFrameHeight() - before) > dtpPageItem::kCoordinateTolerance;
}
