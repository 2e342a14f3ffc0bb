// The text helper over the story of a table.
#include "inVORNTextIteratorTextHelperAdaptor.h"

#include "IFrameList.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTextHelper.h"

// Gives text code access to the story that anchors a table, keeping two references of its own, the
// story and the table. The text model and the frame list are queried again from the story on each
// call, so no interface pointer outlives a call. The frame and the parts are both reached through
// the story's first frame. Duplicating and splitting yield no item.
std::unique_ptr<dtpPageItemTextHelper> inVORNTextIteratorTextHelperAdaptor::clone() const {
    return std::make_unique<inVORNTextIteratorTextHelperAdaptor>(fStory, fTable);
}

void inVORNTextIteratorTextHelperAdaptor::setPageItemIDData(const dtpPageItemIDData&) {
    DTP_LOG(dtpLog::kError, "Unsupported - setPageItemIDData on an adaptor");
}

void inVORNTextIteratorTextHelperAdaptor::resetPageItemTableModelIDData(const dtpPageItemIDData& id) {
    fTable = inVORNLogicUtils::getUIDRef(id);
    InterfacePtr<ITableTextContainer> tableTextContainer(fTable, IID_ITABLETEXTCONTAINER);
    if (DTP_ASSERT(tableTextContainer)) fStory = UIDRef(fTable.GetDataBase(), tableTextContainer->GetStoryUID());
}

ITextModel* inVORNTextIteratorTextHelperAdaptor::queryTextModel() const {
    // The reference passes to the caller, who has to hold it in an InterfacePtr as getTextRange
    // does, or it is never released.
    return InterfacePtr<ITextModel>(fStory, IID_ITEXTMODEL).forget();
}

void inVORNTextIteratorTextHelperAdaptor::getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count,
                                                       int32_t* shownEnd) {
    InterfacePtr<ITextModel> textModel(queryTextModel());
    start = 0;
    // The last index is one below the length: a length of 10 gives 9 for both. Without a text
    // model both are 0.
    end = last = DTP_ASSERT(textModel) ? textModel->TotalLength() - 1 : 0;
    if (count) *count = 0;
    if (shownEnd) *shownEnd = 0;
}

UIDRef inVORNTextIteratorTextHelperAdaptor::getFrameUIDRef() const {
    InterfacePtr<IFrameList> frameList(fStory, IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList) || frameList->GetFrameCount() == 0) return UIDRef();
    return inVORNLogicUtils::getEnclosingFrame(UIDRef(fStory.GetDataBase(), frameList->GetNthFrameUID(0)));
}

std::vector<dtpPageItemIDData> inVORNTextIteratorTextHelperAdaptor::getParts() {
    const UIDRef frame = getFrameUIDRef();
    // A story without frames has no parts; the check keeps a helper from being built over the null
    // reference.
    return frame == UIDRef() ? std::vector<dtpPageItemIDData>() : inVORNPageItemTextHelper(frame).getParts();
}

std::unique_ptr<dtpPageItem> inVORNTextIteratorTextHelperAdaptor::duplicate() { return nullptr; }

std::unique_ptr<dtpPageItem> inVORNTextIteratorTextHelperAdaptor::createSplitPart(double, double, bool, bool& hasContent) {
    hasContent = false;
    return nullptr;
}
