// The host side of a text frame that stands on a page.
#include "inVORNPageItemTextHelper.h"

#include "Boss.h"
#include "CmdUtils.h"
#include "IDocument.h"
#include "IFrameList.h"
#include "ITextColumnSizer.h"
#include "TextFrames.h"
#include "dtpStatus.h"
#include "inVORNDocumentHelper.h"
#include "IWorkspace.h"
#include "ITextModelCmds.h"
#include "IXMLElement.h"
#include "IXMLImport.h"
#include "XMLStructure.h"
#include "dtpRef.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNCompatUtils.h"
#include "inVORNUtils.h"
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
#include <fstream>
#include <set>

namespace {

// The UTF-16 form, for tags in the document. cleanIndexXML works on UTF-8 and has a local constant
// of the same name that hides this one there.
const std::u16string kIndexTag = u"AlphaIndex";

// Comes back empty when the object is no multi-column text frame, so the result serves as a type
// test as well as an access; getFrameUIDRef relies on that.
InterfacePtr<IMultiColumnTextFrame> queryFrame(const UIDRef& frame) {
    return InterfacePtr<IMultiColumnTextFrame>(frame, IID_IMULTICOLUMNTEXTFRAME);
}

// Uses the bounds as the geometry holds them, without transforming them. An item without geometry
// counts as having no height.
double heightOf(const UIDRef& item) {
    InterfacePtr<IGeometry> geom(item, IID_IGEOMETRY);
    if (!DTP_ASSERT(geom)) return 0.0;
    PMRect bounds = geom->GetBounds();
    return bounds.bottom - bounds.top;
}

// The story composed as it would be after the item's bottom were moved (its top kept): the frame
// gets the bounds, in inner coordinates, that the resize command would give it, and the document
// stays as it is, so a measurement leaves no command, undo step or recomposition behind.
const StoryComposition& composedWithBottom(IFrameListComposer& composer, const UIDRef& item, UID textFrame,
                                           double bottom) {
    // The result is a reference obtained from the composer, so a caller keeps its composer pointer
    // alive for as long as it reads the composition.
    InterfacePtr<IGeometry> geom(item, IID_IGEOMETRY);
    const dtpRect box = inVORNPageItemHelper(item).getLocation();
    // An unchanged bottom needs no trial: the composition the story already has is the answer. The
    // same one is returned when the geometry is missing.
    if (!DTP_ASSERT(geom) || box.bottom == bottom) return composer.GetComposition();
    const dtpRect moved = inVORNPageItemHelper::withBottom(box, bottom);
    // The location is in pasteboard coordinates while the composer expects the frame's inner ones,
    // so the rectangle is converted in place before the trial.
    PMRect bounds{moved.left, moved.top, moved.right, moved.bottom};
    TransformPasteboardRectToInner(geom.get(), &bounds);
    return composer.ComposeWithFrameBounds(textFrame, bounds);
}

// A composition covers the whole story, so the columns of other frames are left out. Two columns
// of this frame with spans 120 and 80 give 200, a number comparable to the frame's TextSpan().
int32_t spanOf(const StoryComposition& composition, UID textFrame) {
    int32_t span = 0;
    for (const ComposedColumn& column : composition.columns)
        if (column.frame == textFrame) span += column.span;
    return span;
}

// Gives the element the tag of the name (the tag is made when the document has none of it).
void renameElement(const UIDRef& element, const std::u16string& name) {
    InterfacePtr<IXMLElement> elem(element, IID_IXMLELEMENT);
    UID tag = XMLStructure::AcquireTag(element.GetDataBase(), name);
    if (DTP_ASSERT(elem) && tag != kInvalidUID) elem->SetTagUID(tag);
}

}  // namespace

// Only the helper is copied; the new one works on the same page item.
std::unique_ptr<dtpPageItemTextHelper> inVORNPageItemTextHelper::clone() const {
    return std::make_unique<inVORNPageItemTextHelper>(fItem);
}

// Switching items needs no further reset here: the methods look up the text frame and story from
// fItem each time they are called.
void inVORNPageItemTextHelper::setPageItemIDData(const dtpPageItemIDData& id) { fItem = toUIDRef(id); }

// fItem is the outer item, and the text frame is its first direct child that answers as one;
// deeper levels are not searched. An item without such a child gives the null reference, which
// callers test for before they go on.
UIDRef inVORNPageItemTextHelper::getFrameUIDRef() const {
    InterfacePtr<IHierarchy> itemHier(fItem, IID_IHIERARCHY);
    for (int32_t i = 0; itemHier && i < itemHier->GetChildCount(); ++i) {
        UIDRef child(fItem.GetDataBase(), itemHier->GetChildUID(i));
        if (queryFrame(child)) return child;
    }
    return UIDRef();
}

// The pointer carries a reference that the caller has to release, which is why callers put it into
// an InterfacePtr at once. It is null when the item has no text frame.
ITextModel* inVORNPageItemTextHelper::queryTextModel() const {
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    return frame ? frame->QueryTextModel() : nullptr;
}

// Positions count from the start of the story, not of the frame. The outputs are zeroed first, so
// a caller reads an empty range when there is no frame or story.
void inVORNPageItemTextHelper::getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count,
                                            int32_t* shownEnd) {
    start = end = last = 0;
    if (count) *count = 0;
    if (shownEnd) *shownEnd = 0;
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    if (!frame || !DTP_ASSERT(model)) return;
    start = frame->TextStart();
    // The story's closing paragraph mark is left out of the range.
    last = end = model->TotalLength() - 1;
    // The last frame's range runs on to the story's end and so takes in overset text; an earlier
    // frame ends where its own span ends. With a total length of 101, a start of 40 and a span of
    // 30, end is 70 for an earlier frame and 100 for the last one, while shownEnd is 70 in both
    // cases.
    if (start < last && !frame->IsLastFrame()) end = start + frame->TextSpan();
    // A span that includes the closing mark would reach one too far, so it is capped: start 40 and
    // span 61 give 100, not 101.
    if (shownEnd) *shownEnd = std::min(start + frame->TextSpan(), last);
}

int32_t inVORNPageItemTextHelper::getInsertPos(double x, double y) {
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    if (!frame || !model) return 0;
    // Keeps the position in front of the closing paragraph mark. The inner max keeps the upper
    // bound from dropping below the lower one, for which std::clamp is undefined.
    return std::clamp(frame->HitTest(x, y), 0, std::max(model->TotalLength() - 1, 0));
}

// Lists the page items of the thread this frame belongs to, in thread order. An unthreaded frame
// yields just its own item, so duplicate() takes fewer than two parts to mean there is no thread.
std::vector<dtpPageItemIDData> inVORNPageItemTextHelper::getParts() {
    std::vector<dtpPageItemIDData> parts;
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<IFrameList> frameList(model, IID_IFRAMELIST);
    if (!model || !DTP_ASSERT(frameList)) return parts;
    std::set<UID> taken;
    for (int32_t i = 0; i < frameList->GetFrameCount(); ++i) {
        // The frame list holds text frames, while callers work with the items around them. If
        // several entries lead to the same item, it is listed once, at its first place.
        UIDRef part = inVORNLogicUtils::getEnclosingFrame(UIDRef(fItem.GetDataBase(), frameList->GetNthFrameUID(i)));
        if (part != UIDRef() && taken.insert(part.GetUID()).second) parts.push_back(makePageItemIDData(part));
    }
    return parts;
}

// The composer belongs to the story, not to the frame: what it returns describes every frame of
// the thread, and callers pick out their own columns by frame UID.
InterfacePtr<IFrameListComposer> inVORNPageItemTextHelper::queryComposer() const {
    InterfacePtr<ITextModel> textModel(queryTextModel());
    InterfacePtr<IFrameListComposer> frameListComposer(textModel, IID_IFRAMELISTCOMPOSER);
    if (!DTP_ASSERT(textModel) || !DTP_ASSERT(frameListComposer)) return InterfacePtr<IFrameListComposer>();
    return frameListComposer;
}

bool inVORNPageItemTextHelper::getOverflow() const {
    // The host composes the story again only when the document changed since it last did.
    InterfacePtr<IFrameListComposer> composer = queryComposer();
    // The answer is about the whole thread: text is overset when it runs past the last frame,
    // whichever frame is asked. Without a composer the text counts as fitting.
    return composer && composer->GetComposition().IsOverset();
}

const StoryComposition& inVORNPageItemTextHelper::composedAtHeight(IFrameListComposer& composer, double height) const {
    // The same tolerance as in setFrameHeight, so a height that would not cause a real resize is
    // not measured as a different one either.
    if (std::abs(getFrameHeight() - height) < TextComposer::kFitTolerance) return composer.GetComposition();
    return composedWithBottom(composer, fItem, getFrameUIDRef().GetUID(),
                              inVORNPageItemHelper(fItem).getLocation().top + height);
}

// Asks whether the text would still overflow at this height, leaving the frame as it is.
// setHeightToUsed runs its search on this.
bool inVORNPageItemTextHelper::getOverflowAt(double height) const {
    InterfacePtr<IFrameListComposer> composer = queryComposer();
    return composer && composedAtHeight(*composer, height).IsOverset();
}

// The shallow question only tells fitting from overflowing text. The deep one also finds out
// whether more height would help at all, and answers undecided when it would not or when that
// can't be measured.
int32_t inVORNPageItemTextHelper::getOversetState(bool deep) {
    UIDRef thisTextFrame = getFrameUIDRef();
    if (thisTextFrame == UIDRef()) return dtpPageItem::kOversetUndecided;
    if (!getOverflow()) return dtpPageItem::kOversetFits;
    if (!deep) return dtpPageItem::kOversetDoesNotFit;
    InterfacePtr<ITextModel> textModel(queryTextModel());
    InterfacePtr<IFrameList> frameList(textModel, IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList) || frameList->GetFrameCount() == 0) return dtpPageItem::kOversetUndecided;
    IDataBase* db = fItem.GetDataBase();
    // Overset text would continue in the last frame of the thread, so that frame is the one tried
    // taller, even when this helper stands for an earlier one.
    UIDRef lastFrame(db, frameList->GetNthFrameUID(frameList->GetFrameCount() - 1));
    UIDRef lastItem = inVORNLogicUtils::getEnclosingFrame(lastFrame);
    InterfacePtr<IGeometry> spreadGeom(db, DocumentModel::GetSpread(db, lastItem.GetUID()), IID_IGEOMETRY);
    if (!DTP_ASSERT(spreadGeom)) return dtpPageItem::kOversetUndecided;
    const double spreadHeight = spreadGeom->GetBounds().bottom - spreadGeom->GetBounds().top;
    InterfacePtr<IFrameListComposer> composer = queryComposer();
    if (!composer) return dtpPageItem::kOversetUndecided;
    // The span as laid out now, to compare with the span in the trial below.
    const int32_t span0 = queryFrame(lastFrame)->TextSpan();
    // The last frame as if taller by twice its spread's height, measured without resizing it.
    const dtpRect box = inVORNPageItemHelper(lastItem).getLocation();
    // With a spread 800 high and a last frame 100 high, the trial frame is 1700 high: its top
    // stays and the bottom moves down by two spreads.
    const StoryComposition& taller = composedWithBottom(*composer, lastItem, lastFrame.GetUID(),
                                                        box.top + 2 * spreadHeight + (box.bottom - box.top));
    const int32_t span1 = spanOf(taller, lastFrame.GetUID());
    // If the taller frame takes in more text, height is what is missing. If it takes in no more,
    // growing cannot cure the overflow, and adjust() puts the old height back.
    return span0 < span1 ? dtpPageItem::kOversetDoesNotFit : dtpPageItem::kOversetUndecided;
}

bool inVORNPageItemTextHelper::isSetHeightToContent() {
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return false;
    // The setting alone is not enough: an item that is not a rectangular box is left at its
    // height.
    if (!inVORNPageItemHelper(fItem).isRectangularBox() || !itemData->get()->fitHeightToContent) return false;
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(getFrameUIDRef());
    InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nullptr);
    // Only the last frame of a thread is fitted, since earlier frames pass their surplus text on.
    // A length of 1 is the closing paragraph mark alone, so an empty story does not collapse its
    // frame.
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

// adjust() adds this to the measured text height, because that measurement starts at the top of
// the column and not at the frame's edge.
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

// The item's own record wins if it has a source reference; otherwise the nearest enclosing group
// that has one supplies it. When none is found, the result is false and out is left untouched.
bool inVORNPageItemTextHelper::getOwnerPageItemData(dtpVORNPageItemDataHolder& out) {
    inVORNPageItemHelper own(fItem);
    const dtpVORNPageItemDataHolder record = *own.getVORNPageItemData();
    if (!record.attribute.sourceRef.isEmpty()) {
        out = record;
        return true;
    }
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<IHierarchy> hier(fItem, IID_IHIERARCHY);
    // The loop header has no step: parent moves up at the end of the body, and a missing hierarchy
    // ends the climb.
    for (UID parent = hier ? hier->GetParentUID() : kInvalidUID; parent != kInvalidUID;) {
        inVORNPageItemHelper ancestor(UIDRef(db, parent));
        // Ancestors that are not groups, and groups without a source reference, are passed over,
        // so the climb continues to the outer groups.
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

// The height of the outer item, insets included, not that of the text frame inside it.
double inVORNPageItemTextHelper::getFrameHeight() const { return heightOf(fItem); }

// Moves the bottom edge and keeps the top. A difference within the fit tolerance counts as done
// and issues no command, so repeated calls with the same height leave no extra undo steps.
bool inVORNPageItemTextHelper::setFrameHeight(double height) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "setFrameHeight %d - Height now %f\n", fItem.GetUID(),
                     height);
    if (std::abs(getFrameHeight() - height) < TextComposer::kFitTolerance) return true;
    inVORNPageItemHelper base(fItem);
    return base.setBottom(base.getLocation().top + height) != 0.0;
}

// An item that stands on no page yields 0, which keeps the search in setHeightToUsed from running.
double inVORNPageItemTextHelper::getPageHeight() const {
    Utils<IPageItemUtils> layoutUtils;
    if (!layoutUtils) return 0.0;
    UID page = layoutUtils->GetOwnerPageUID(fItem);
    return page == kInvalidUID ? 0.0 : heightOf(UIDRef(fItem.GetDataBase(), page));
}

// Returns the average used height per column, without insets. columns receives the number of
// columns in this frame, and firstLine the height of the first line found, or 0 when there is no
// text.
double inVORNPageItemTextHelper::getHeightUsed(int32_t& columns, double& firstLine) {
    columns = 0;
    firstLine = 0.0;
    double used = 0.0;
    InterfacePtr<IFrameListComposer> composer = queryComposer();
    if (!composer) return 0.0;
    // Measured as if the frame were as high as the page and itself together, without resizing it.
    const StoryComposition& tall = composedAtHeight(*composer, getPageHeight() + getFrameHeight());
    const UID frame = getFrameUIDRef().GetUID();
    for (const ComposedColumn& column : tall.columns) {
        if (column.frame != frame) continue;
        ++columns;
        // An empty column adds no height but stays in the count, so it lowers the average.
        if (column.lines.empty()) continue;
        // Measured from the column's top and not from the first line, so space above the first
        // line is included.
        used += column.lines.back().Bottom() - column.bounds.top;
        if (firstLine == 0.0) firstLine = column.lines.front().height;
    }
    // Two columns filled to 300 and 100 give 200, the height if the text could be shared out
    // evenly. Lines cannot be cut, so the text may need more, and setHeightToUsed searches upward
    // from here.
    return columns > 0 ? used / columns : 0.0;
}

void inVORNPageItemTextHelper::setHeightToUsed(double insets) {
    const double current = getFrameHeight();
    int32_t columns = 0;
    double firstLine = 0.0;
    double target = getHeightUsed(columns, firstLine) + insets;
    // A story that yields no height leaves the frame alone, as does one that already has the
    // height wanted.
    if (target <= 0 || target == current) return;
    // Heights are tried on compositions alone: the frame takes only the height the search ends
    // with, the smallest that fitted, else the last one tried.
    double last = target;
    // The usual way out for a single column: the measured height fits at once and no search is
    // needed.
    if (!getOverflowAt(target)) {
        setFrameHeight(target);
        return;
    }
    // Grow by doubling steps until the text fits, then halve back and forth around the smallest
    // height that fits, to a point; never beyond the page. Columns that share the text unevenly
    // first try one line more.
    const double pageHeight = getPageHeight();
    // adjustment is the signed step to the next trial, and good the last height that fitted, with
    // 0 meaning none yet. If 105.3 is needed and the target is 100, the trials are 101, 103 and
    // 107, which fits, then 105, which does not, then 106, which fits; the next step would be half
    // a point, so the frame gets 106.
    double adjustment = 1.0, good = 0.0;
    int rounds = 0;
    // Without a page the page height is 0 and the loop is not entered, so the frame takes the
    // target itself. The limit on rounds ends a search whose results do not settle.
    for (; pageHeight >= target && rounds < kMaxHeightSearchRounds; ++rounds) {
        double tried = target + adjustment;
        if (columns > 1 && firstLine > 0) {
            tried = std::min(pageHeight, target + firstLine);
            // The step is recorded as twice the distance moved, so that halving it after a fit
            // leads exactly back to the start. From 200 with a line of 14 the trial is 214 and the
            // step 28: a fit turns it into -14, an overflow into 56.
            adjustment = 2 * (tried - target);
            // Clearing this makes the one-line trial happen once; later rounds use the plain step.
            firstLine = 0.0;
        } else {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "setFrameHeight=%f. Current Adjustment=%f",
                             tried, adjustment);
        }
        last = tried;
        double factor;
        // After a fit the search goes down: a step that was upward is halved and reversed, one
        // that was downward is halved and keeps its direction.
        if (!getOverflowAt(tried)) {
            good = tried;
            factor = adjustment > 0 ? -0.5 : 0.5;
        } else {
            // After an overflow the search goes up: a downward step is halved and reversed. An
            // upward one doubles until something has fitted, and from then on is halved so that it
            // closes in on that height.
            factor = adjustment <= 0 ? -0.5 : (good > 0 ? 0.5 : 2.0);
        }
        adjustment *= factor;
        // A step below one point ends the search before another composition is spent on it.
        if (std::abs(adjustment) < 1.0) break;
        target = tried;
    }
    if (rounds == kMaxHeightSearchRounds)
        DTP_LOG(dtpLog::kWarning, "setHeightToUsed stopped after %d rounds\n", kMaxHeightSearchRounds);
    // When nothing fitted, the frame still grows to the last height tried, so it shows as much of
    // the text as the search reached.
    setFrameHeight(good > 0 ? good : last);
}

// Fits the frame to its text, growing it no further than limit for overflowing text, and tells
// whether the height really changed. Items that do not fit their height to content return false
// untouched.
bool inVORNPageItemTextHelper::adjust(double limit) {
    if (!isSetHeightToContent()) return false;
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return false;
    if (InterfacePtr<IVORNForeignPageItem> foreign(fItem, IID_IVORNFOREIGNPAGEITEM); foreign)
        foreign->syncItemDataState(itemData->get()->getCanSplit() != 0, itemData->get()->fitHeightToContent);
    if (getFrameUIDRef() == UIDRef()) return false;
    const double before = getFrameHeight();
    int32_t state = getOversetState(true);
    if (state == dtpPageItem::kOversetDoesNotFit) {
        inVORNPageItemHelper base(fItem);
        // The bottom is only moved down here, never up. The state is then asked again, because the
        // added room may be enough; if so, the frame is cut back to the height used further below.
        if (base.getLocation().bottom < limit - TextComposer::kFitTolerance) base.setBottom(limit);
        state = getOversetState(true);
    }
    if (state == dtpPageItem::kOversetUndecided) {
        // The frame may have been stretched to the limit just before, so the old height is
        // restored; if it was not, this call does nothing.
        setFrameHeight(before);
        return false;
    }
    // Text that still does not fit leaves the frame at the height it has now, with its bottom
    // normally at the limit.
    if (state == dtpPageItem::kOversetFits) setHeightToUsed(getTopBottomInsets());
    return std::abs(getFrameHeight() - before) > dtpPageItem::kCoordinateTolerance;
}

std::string inVORNPageItemTextHelper::cleanIndexXML(std::string xml) {
    static const std::string kIndexTag = "AlphaIndex";
    static const std::string kPageNumberTag = "<PageNumber>";
    // The cast matters for UTF-8: where char is signed, bytes from 0x80 up are negative and would
    // pass as control characters, which would tear letters apart.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    // Control characters, line breaks among them, are stripped just inside the index element,
    // since they would be imported as text. For "<AlphaIndex>", a newline and "A", the newline at
    // position 12 goes and the "A" takes its place.
    size_t first = xml.find(kIndexTag);
    if (first != std::string::npos) {
        // Past the start tag's ">".
        const size_t from = first + kIndexTag.size() + 1;
        while (from < xml.size() && isControl(xml[from])) xml.erase(from, 1);
        // Before the end tag's "</".
        size_t next = xml.find(kIndexTag, from);
        if (next != std::string::npos && next >= 3) {
            // Steps back over "</" to the last character of the content. In an empty element this
            // is the ">" of the start tag, which is no control character, so nothing is removed.
            size_t i = next - 3;
            while (isControl(xml[i])) {
                xml.erase(i, 1);
                // The index is unsigned, so stepping below 0 would wrap round to a huge position.
                if (i == 0) break;
                --i;
            }
        }
    }
    // Puts a tab at the start of each page number's content, so "<PageNumber>12" reads as the tag,
    // a tab and 12. The search resumes behind the inserted tab.
    for (size_t at = xml.find(kPageNumberTag); at != std::string::npos;
         at = xml.find(kPageNumberTag, at + kPageNumberTag.size() + 1))
        xml.insert(at + kPageNumberTag.size(), 1, '\t');
    return xml;
}

// Replaces the range's text with the index: the element there is given the index tag, its content
// is deleted, the XML is imported into it from a working file, and it is finally renamed after the
// reference. A return before commit() leaves the document as it was.
bool inVORNPageItemTextHelper::insertIndexExport(const std::u16string& indexXML, const dtpRef& reference,
                                                 int32_t start, int32_t end) {
    if (indexXML.empty()) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "no index to insert");
    InterfacePtr<ITextModel> thisModel(queryTextModel());
    if (!DTP_ASSERT(thisModel)) return false;
    IDataBase* db = fItem.GetDataBase();
    const UID story = ::GetUID(thisModel.get());
    // Deleting the old index and importing the new one undo together when a step fails.
    inVORNBaseCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyTextImportCmd"), true);
    // An element already at the start of the range is reused. A successful run leaves it with the
    // reference's name, so on the next run it has to get the index tag back before the import.
    UID elem = XMLStructure::ElementAt(db, story, start);
    if (elem != kInvalidUID && XMLStructure::TagName(db, elem) != kIndexTag)
        renameElement(UIDRef(db, elem), kIndexTag);
    if (elem == kInvalidUID) {
        dtpXMLElement index;
        index.name = kIndexTag;
        markRange(index, start, end);
        elem = XMLStructure::ElementAt(db, story, start);
    }
    // One position at each end is spared, so that the element's own markers are not deleted and
    // the import still has its target.
    deleteText(start + 1, end - 1);
    if (!DTP_ASSERT(elem != kInvalidUID)) return false;
    InterfacePtr<ICommand> importCmd(CmdUtils::CreateCommand(kImportXMLFileCmdBoss));
    InterfacePtr<IImportXMLData> importXMLData(
        static_cast<IImportXMLData*>(CreateObject(kImportXMLDataBoss, IID_IIMPORTXMLDATA)));
    if (!DTP_ASSERT(importCmd)) return false;
    if (!DTP_ASSERT(importXMLData)) return false;
    const std::string file = dtpVORNStringUtils::toUTF8(
        inVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kTmpFolder, kIndexImportFile));
    {
        // The block closes the stream before the import opens the file. Binary mode keeps the
        // bytes as they are, truncation drops an earlier index, and the flush brings a write error
        // to light while it can still be reported.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << cleanIndexXML(dtpVORNStringUtils::toUTF8(indexXML));
        if (!out.flush())
            return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kFailed, "Could not write %s\n", file.c_str());
    }
    importXMLData->Set(db, file, UIDRef(db, elem), 0);
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return false;
    InterfacePtr<IXMLImportOptions> docXMLOptions(db, doc->GetDocWorkSpace(), IID_IXMLIMPORTOPTIONS);
    InterfacePtr<IXMLImportOptions> importXMLOptions(importXMLData, IID_IXMLIMPORTOPTIONS);
    InterfacePtr<IPMUnknownData> pmUnknownData(importCmd, IID_IPMUNKNOWNDATA);
    if (!DTP_ASSERT(docXMLOptions)) return false;
    if (!DTP_ASSERT(importXMLOptions)) return false;
    if (!DTP_ASSERT(pmUnknownData)) return false;
    // The import follows the document's own XML import settings rather than the defaults of the
    // new data object.
    importXMLOptions->CopyFrom(docXMLOptions.get());
    pmUnknownData->SetPMUnknown(importXMLData.get());
    if (!inVORNLogicUtils::processCommand(importCmd.get())) return false;
    // Has to wait until the import is through, because until then the element carries the index
    // tag that the XML uses.
    renameElement(UIDRef(db, elem), reference.name);
    updateTagging(reference, start);
    sequence.commit();
    return true;
}

void inVORNPageItemTextHelper::applyStyle(const std::u16string& styleName, int32_t start, int32_t end) {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model) return;
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return;
    InterfacePtr<IWorkspace> workspace(db, doc->GetDocWorkSpace(), IID_IWORKSPACE);
    if (!DTP_ASSERT(workspace)) return;
    UID style = getStyleUID(styleName, ::GetUIDRef(workspace.get()));
    // A name the document does not know falls back to the default paragraph style, so the text
    // still gets a defined style.
    if (style == kInvalidUID) style = inVORNCompatUtils::getDefaultParaStyleUID(workspace.get());
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return;
    // The command takes a length, not an end: the range from 10 to 25 is passed as 10 and 15.
    InterfacePtr<ICommand> applyStyleCmd(textModelCmds->ApplyStyleCmd(start, end - start, style, true, true));
    if (DTP_ASSERT(applyStyleCmd)) inVORNLogicUtils::processCommand(applyStyleCmd.get());
}

void inVORNPageItemTextHelper::copyInto(dtpPageItemTextHelper& target, double x, double y) {
    InterfacePtr<ITextModel> model(queryTextModel());
    // The target must be a helper of the host too, because only those can hand out a text model.
    // Any other target is left unchanged without a message.
    auto* host = dynamic_cast<inVORNPageItemBaseTextHelper*>(&target);
    if (!model || !host || model->TotalLength() < 2) return;
    InterfacePtr<ITextModel> targetModel(host->queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(targetModel, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return;
    // The closing paragraph mark is not copied, so the target gains no extra paragraph end. The
    // target works out the insert position from the point itself.
    InterfacePtr<ICommand> pasteCmd(
        textModelCmds->PasteCmd(target.getInsertPos(x, y), model->Copy(0, model->TotalLength() - 1)));
    if (DTP_ASSERT(pasteCmd)) inVORNLogicUtils::processCommand(pasteCmd.get());
}

// Goes from the outer item to the text frame inside it, which is what links in a thread connect.
UID inVORNPageItemTextHelper::getTextContentUID(const UIDRef& item) {
    return inVORNPageItemTextHelper(item).getFrameUIDRef().GetUID();
}

// Both UIDs are those of text frames, not of the items around them. The order counts: callers pass
// the earlier frame of the thread first.
bool inVORNPageItemTextHelper::alterFrameLink(IDataBase* db, UID a, UID b, bool link) {
    InterfacePtr<ICommand> textLinkCmd(CmdUtils::CreateCommand(link ? kTextLinkCmdBoss : kTextUnlinkCmdBoss));
    if (!DTP_ASSERT(textLinkCmd)) return false;
    UIDList items(db);
    items.Append(a);
    items.Append(b);
    textLinkCmd->SetItemList(items);
    return inVORNLogicUtils::processCommand(textLinkCmd.get());
}

// Takes two text frames but moves their outer items, whose place among the parent's children is
// the stacking order.
void inVORNPageItemTextHelper::moveToAdjacentZOrder(const UIDRef& moved, const UIDRef& reference) {
    auto splineOf = [](const UIDRef& textFrame) {
        InterfacePtr<IHierarchy> hier(textFrame, IID_IHIERARCHY);
        return hier ? UIDRef(textFrame.GetDataBase(), hier->GetParentUID()) : UIDRef();
    };
    // Returns -1 when the item is not a child of this parent. The loop below then does not start,
    // so an item under another parent is not moved.
    auto indexIn = [](IHierarchy* layerHier, UID child) {
        for (int32_t i = 0; i < layerHier->GetChildCount(); ++i)
            if (layerHier->GetChildUID(i) == child) return i;
        return -1;
    };
    const UIDRef movedSpline = splineOf(moved), referenceSpline = splineOf(reference);
    InterfacePtr<IHierarchy> referenceHier(referenceSpline, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> layerHier(referenceSpline.GetDataBase(),
                                       referenceHier ? referenceHier->GetParentUID() : kInvalidUID, IID_IHIERARCHY);
    if (!DTP_ASSERT(layerHier)) return;
    // Read once, before anything moves. With the reference at 2 and the moved item at 5, the moved
    // item passes 4 and 3 and stops at 2, which pushes the reference to 3: it ends up directly
    // behind the reference. An item already behind it stays where it is.
    const int32_t b = indexIn(layerHier.get(), referenceSpline.GetUID());
    while (b >= 0 && indexIn(layerHier.get(), movedSpline.GetUID()) > b) {
        InterfacePtr<ICommand> sendBackwardCmd(CmdUtils::CreateCommand(kSendBackwardCmdBoss));
        if (!DTP_ASSERT(sendBackwardCmd)) return;
        sendBackwardCmd->SetItemList(UIDList(movedSpline));
        if (!inVORNLogicUtils::processCommand(sendBackwardCmd.get())) return;
    }
}

// Makes an empty frame as wide as this one, between the given top and bottom. Duplicating is tried
// first because it keeps the item's other properties; a plain new frame is the fallback.
UIDRef inVORNPageItemTextHelper::createNewItem(ITextModel* model, double top, double bottom) {
    if (!DTP_ASSERT(model)) return UIDRef();
    inVORNPageItemHelper source(fItem);
    dtpRect rect = source.getLocation();
    rect.top = top;
    rect.bottom = bottom;
    if (std::unique_ptr<dtpPageItem> copy = source.duplicate()) {
        const UIDRef created = inVORNLogicUtils::getUIDRef(copy->getPageItemIDData());
        inVORNPageItemHelper(created).setLocation(rect);
        // The copy shows a story of its own from its start: emptying it needs no layout of the text.
        inVORNPageItemTextHelper copyText(created);
        InterfacePtr<ITextModel> copied(copyText.queryTextModel());
        if (copied && copied->TotalLength() > 1) copyText.deleteText(0, copied->TotalLength() - 1);
        return created;
    }
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<IHierarchy> itemHier(fItem, IID_IHIERARCHY);
    InterfacePtr<ITextColumnSizer> textColumn(getFrameUIDRef(), IID_ITEXTCOLUMNSIZER);
    // The fallback frame becomes a sibling of this item, so its bounds have to be expressed in the
    // parent's coordinates. Of the text settings only the column count and the gutter are carried
    // over.
    InterfacePtr<IGeometry> parentGeom(db, itemHier ? itemHier->GetParentUID() : kInvalidUID, IID_IGEOMETRY);
    if (!DTP_ASSERT(itemHier) || !DTP_ASSERT(textColumn) || !DTP_ASSERT(parentGeom)) return UIDRef();
    PMRect bounds{rect.left, rect.top, rect.right, rect.bottom};
    TransformPasteboardRectToInner(parentGeom.get(), &bounds);
    TextFrameSetup setup;
    setup.columns = textColumn->GetNumberOfColumns();
    setup.gutter = textColumn->GetGutter();
    UID frame = TextFrames::CreateTextFrame(db, itemHier->GetParentUID(), bounds, setup);
    return frame == kInvalidUID ? UIDRef() : UIDRef(db, frame);
}

// Makes the item that continues this frame's text and threads it on behind. A probe returns no
// part and answers through hasContent alone.
std::unique_ptr<dtpPageItem> inVORNPageItemTextHelper::createSplitPart(double top, double bottom, bool probeOnly,
                                                                      bool& hasContent) {
    // Set before the first early return, so a null result caused by a failure is not mistaken for
    // an empty frame.
    hasContent = true;
    if (InterfacePtr<IVORNForeignPageItem> foreign(fItem, IID_IVORNFOREIGNPAGEITEM); foreign) foreign->beforeSplit(top);
    InterfacePtr<ITextModel> model(queryTextModel());
    const UIDRef textFrame = getFrameUIDRef();
    if (!DTP_ASSERT(model) || textFrame == UIDRef()) return nullptr;
    if (probeOnly && probeWithoutPart(model.get(), textFrame, hasContent)) return nullptr;
    // A probe, or a part without text, is undone whole: no item, link or order change stays.
    inVORNBaseCommandSequence sequence(PMString("Split part"), true);
    const UIDRef created = createNewItem(model.get(), top, bottom);
    if (created == UIDRef()) return nullptr;
    std::unique_ptr<dtpPageItem> part = inVORNLogicUtils::createPageItem(created);
    if (!part) return nullptr;
    if (!DTP_ASSERT(part->getTextHelper())) {
        sequence.commit();
        return part;
    }
    IDataBase* db = fItem.GetDataBase();
    // The new item has to be linked first and the story composed afterwards; only then do the
    // emptiness and range read below describe the frame with its continuation.
    alterFrameLink(db, getTextContentUID(fItem), getTextContentUID(created), true);
    InterfacePtr<IFrameListComposer> frameListComposer(model, IID_IFRAMELISTCOMPOSER);
    if (!DTP_ASSERT(frameListComposer)) {
        sequence.commit();
        return part;
    }
    frameListComposer->RecomposeThruLastFrame();
    moveToAdjacentZOrder(UIDRef(db, getTextContentUID(created)), textFrame);
    // Asked of the frame being split, not of the new part: if no text stays in it, the split would
    // only move everything on, and the part is dropped.
    const bool empty = queryFrame(textFrame)->IsEmpty();
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    hasContent = !empty;
    // Returning here without a commit is what undoes the new item, its link and its place in the
    // order.
    if (dropSplitPart(empty, start, end, probeOnly)) return nullptr;
    sequence.commit();
    return part;
}

// Only decides and logs; the undoing is left to the caller. A part is kept just when the frame has
// text and this was no probe, and the two positions serve the log alone.
bool inVORNPageItemTextHelper::dropSplitPart(bool empty, int32_t start, int32_t end, bool probeOnly) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper",
                     "createSplitPart - GetIsEmpty()=%s. frameStart=%d, frameEnd=%d\n", empty ? "true" : "false", start,
                     end);
    if (!empty && !probeOnly) return false;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "createSplitPart - no content so ignored\n");
    return true;
}

// True means the question is settled and hasContent holds the answer; false sends createSplitPart
// down the full route with a real part.
bool inVORNPageItemTextHelper::probeWithoutPart(ITextModel* model, const UIDRef& textFrame, bool& hasContent) {
    // The composer lays out a frame's columns before those of any frame behind it, and only a
    // table or an inline item can lay out otherwise where the thread goes on: without anchors, a
    // part threaded on changes nothing in this frame, so the frame at the split point answers as
    // it would with the part. The part would be made and undone only to ask.
    InterfacePtr<IMultiColumnTextFrame> frame = queryFrame(textFrame);
    InterfacePtr<IFrameListComposer> composer(model, IID_IFRAMELISTCOMPOSER);
    if (!frame || !composer || !model->GetContent().Anchors().empty()) return false;
    const bool empty = frame->IsEmpty();
    // This frame's range as a frame with a part behind it reports it.
    const int32_t start = frame->TextStart();
    const int32_t last = model->TotalLength() - 1;
    // getTextRange would report the story's end here, as this may still be the last frame. With a
    // length of 101, a start of 0 and a span of 60 the end is 60, not 100.
    const int32_t end = start < last ? start + frame->TextSpan() : last;
    hasContent = !empty;
    // Called for its log lines, so that both routes report alike; for a probe the result is true
    // in any case and can be ignored.
    dropSplitPart(empty, start, end, true);
    return true;
}

// Copies a threaded frame as one frame with the whole story: as high as the parts together, at the
// position of the last part. A frame without a thread is duplicated plainly.
std::unique_ptr<dtpPageItem> inVORNPageItemTextHelper::duplicate() {
    const std::vector<dtpPageItemIDData> parts = getParts();
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "Frame has %d linked parts.",
                     static_cast<int32_t>(parts.size()));
    inVORNPageItemHelper self(fItem);
    if (parts.size() < 2) return self.duplicate();
    const UIDRef first = inVORNLogicUtils::getUIDRef(parts.front());
    const UIDRef second = inVORNLogicUtils::getUIDRef(parts[1]);
    const UIDRef last = inVORNLogicUtils::getUIDRef(parts.back());
    const UID firstContent = getTextContentUID(first), secondContent = getTextContentUID(second);
    if (first == UIDRef() || second == UIDRef() || last == UIDRef() || firstContent == kInvalidUID ||
        secondContent == kInvalidUID) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper", "Could not get UIDs of linked text frames.");
        return self.duplicate();
    }
    IDataBase* db = fItem.GetDataBase();
    // Unlink, copy, relink: a failed step leaves thread and text as they were.
    inVORNBaseCommandSequence sequence(PMString("Duplicate thread"), true);
    // With the link cut, the first frame holds the story alone, so its copy takes the full text
    // along. Only this one link is broken; the later parts stay linked among themselves, and
    // relinking the first two restores the thread.
    if (!alterFrameLink(db, firstContent, secondContent, false)) return nullptr;
    std::unique_ptr<dtpPageItem> copy = inVORNPageItemHelper(first).duplicate();
    if (!copy || !alterFrameLink(db, firstContent, secondContent, true)) return nullptr;
    inVORNPageItemHelper firstPart(first), lastPart(last);
    const int32_t firstPage = firstPart.getPageIndex(), lastPage = lastPart.getPageIndex();
    // The copy was made from the first part, so it is brought to the last part's page before
    // positions are compared.
    if (firstPage != lastPage) {
        const UIDRef document = inVORNLogicUtils::getDocumentUIDRef(fItem);
        if (document == UIDRef())
            DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTextHelper",
                             "Item may not be on correct page. firstItemPageID=%d, lastItemPageID=%d", firstPage,
                             lastPage);
        else
            inVORNDocumentHelper(document).moveItems(lastPage, 0, 0, {copy.get()});
    }
    const dtpRect lastBox = lastPart.getLocation();
    // Read after the move between pages, which can change the copy's position.
    const dtpRect copyBox = inVORNPageItemHelper(inVORNLogicUtils::getUIDRef(copy->getPageItemIDData())).getLocation();
    double height = 0.0;
    for (const dtpPageItemIDData& id : parts) {
        const dtpRect box = inVORNPageItemHelper(inVORNLogicUtils::getUIDRef(id)).getLocation();
        height += box.bottom - box.top;
    }
    // Parts 300, 200 and 150 high give a copy 650 high, measured down from its own top.
    copy->getPageItemHelper()->setBottom(copyBox.top + height);
    // Small differences are left alone, so a copy that is already in place is not moved.
    if (std::abs(lastBox.top - copyBox.top) > dtpPageItem::kMoveTolerance ||
        std::abs(lastBox.left - copyBox.left) > dtpPageItem::kMoveTolerance)
        copy->move(lastBox.left - copyBox.left, lastBox.top - copyBox.top);
    sequence.commit();
    return copy;
}
