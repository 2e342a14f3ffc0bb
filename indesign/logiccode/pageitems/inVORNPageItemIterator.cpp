// The walk over a whole document, spread by spread and page by page.
#include "inVORNPageItemIterator.h"

#include "IHierarchy.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemWalk.h"


// Flattens a document, or a given list of items, into one sequence that hasNext steps through,
// with fCurrent as the position. Either constructor leaves the walk before its first item, and
// prepareSpread and setPageData load further spreads and pages as the earlier ones run out. Within
// a page, hasNext first drains the inline items of the current text frame, then the members of the
// current group, and only then takes the page's next item. getCurrentItem therefore needs a
// preceding hasNext that returned true.
inVORNPageItemIterator::inVORNPageItemIterator(const dtpPageItemIteratorOptions& options, const UIDRef& document)
    : fOptions(options), fGroupWalk(fOptions), fTextWalk(fOptions) {
    IDataBase* db = document.GetDataBase();
    InterfacePtr<ISpreadList> spreadList(document, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return;
    fDatabase = db;
    int32_t pages = 0;
    // Spreads of 1, 2 and 2 pages give fPagesBefore 0, 1, 3. A spread that yields no interface
    // counts as 0 pages but keeps its entry, so both vectors stay parallel.
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i) {
        fSpreads.push_back(spreadList->GetNthSpreadUID(i));
        fPagesBefore.push_back(pages);
        InterfacePtr<ISpread> spread(db, fSpreads.back(), IID_ISPREAD);
        pages += spread ? spread->GetNumPages() : 0;
    }
    // Master spreads get no entry in fPagesBefore; walkingMasters recognises them by an index at
    // or past that vector's size.
    if (options[dtpPageItemIteratorOptions::kMasterSpreads]) {
        InterfacePtr<IMasterSpreadList> masterSpreadList(document, IID_IMASTERSPREADLIST);
        for (int32_t i = 0; DTP_ASSERT(masterSpreadList) && i < masterSpreadList->GetMasterSpreadCount(); ++i)
            fSpreads.push_back(masterSpreadList->GetNthMasterSpreadUID(i));
    }
    prepareSpread();
}

inVORNPageItemIterator::inVORNPageItemIterator(const dtpPageItemIteratorOptions& options, const UIDList& items,
                                               int32_t spreadIndex, int32_t pageIndex)
    : fOptions(options), fGroupWalk(fOptions), fTextWalk(fOptions) {
    fDatabase = items.GetDataBase();
    fGivenItems = true;
    fGivenSpreadIndex = spreadIndex;
    // The placeholder spread keeps index 0 inside fPagesBefore, so getPageIndex answers pageIndex
    // + 0. fSpread stays invalid here, which is why hasNext tests the page count instead for given
    // items.
    fSpreads.push_back(kInvalidUID);
    fPagesBefore.push_back(pageIndex);
    fPageCount = 1;
    for (int32_t i = 0; i < items.Length(); ++i) fItems.push_back(items.At(i));
}

bool inVORNPageItemIterator::prepareSpread() {
    for (; fSpreadIndex < fSpreads.size(); ++fSpreadIndex) {
        InterfacePtr<ISpread> theSpread(fDatabase, fSpreads[fSpreadIndex], IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) continue;
        fSpread = fSpreads[fSpreadIndex];
        fPageCount = theSpread->GetNumPages();
        fPageIndex = 0;
        if (fPageCount == 0) continue;
        setPageData();
        return true;
    }
    fSpread = kInvalidUID;
    return false;
}

void inVORNPageItemIterator::setPageData() {
    fItems.clear();
    fItemIndex = 0;
    fCurrent = UIDRef();
    InterfacePtr<ISpread> spread(fDatabase, fSpread, IID_ISPREAD);
    if (!spread) return;
    const UIDList onPage = spread->GetItemsOnPage(fPageIndex);
    for (int32_t i = 0; i < onPage.Length(); ++i)
        if (InterfacePtr<IinVORNPageItemData>(fDatabase, onPage.At(i), IID_IINVORNPAGEITEMDATA))
            fItems.push_back(onPage.At(i));
}

bool inVORNPageItemIterator::hasNext() {
    using Flag = dtpPageItemIteratorOptions;
    while (fGivenItems ? fPageIndex < fPageCount : fSpread != kInvalidUID) {
        if (fPageIndex < fPageCount) {
            if (fOptions[Flag::kTables]) {
                // Deferred to the call after the frame was taken, so the frame itself comes out
                // before its inline items. It must run before the group walk replaces fCurrent
                // with a member.
                if (fTextPending) {
                    fTextPending = false;
                    fTextWalk.setStory(inVORNPageItemHelper(fCurrent).isTextItem() ? fCurrent : UIDRef());
                }
                if (fTextWalk.hasNext()) {
                    fCurrent = fTextWalk.getCurrentRef();
                    return true;
                }
            }
            if (fGroupWalk.hasNext()) {
                fCurrent = fGroupWalk.getCurrentRef();
                return true;
            }
            if (fItemIndex < fItems.size()) {
                fCurrent = UIDRef(fDatabase, fItems[fItemIndex++]);
                fTextPending = true;
                fTextWalk.setStory(UIDRef());
                // Set up before the item is tested, so a group that the options reject still has
                // its members walked.
                if (fOptions[Flag::kDescendIntoGroups] && inVORNPageItemHelper(fCurrent).isGroupItem(false))
                    fGroupWalk.reset(fCurrent);
                if (inVORNPageItemWalk::matches(fOptions, fCurrent, false)) return true;
                continue;
            }
            // Given items form a single page, and setPageData would clear them.
            if (++fPageIndex < fPageCount && !fGivenItems) setPageData();
            continue;
        }
        ++fSpreadIndex;
        prepareSpread();
    }
    fCurrent = UIDRef();
    return false;
}

int32_t inVORNPageItemIterator::getSpreadIndex() {
    if (fGivenItems) return fGivenSpreadIndex;
    // With 3 spreads and 2 master spreads the answers are 0, 1, 2 and then 3 for both masters.
    return static_cast<int32_t>(std::min(fSpreadIndex, fPagesBefore.size()));
}

int32_t inVORNPageItemIterator::getPageIndex() {
    if (walkingMasters()) return 0;
    // In the third spread of the 1, 2, 2 example, the second page gives 3 + 1 = 4, counted from
    // zero.
    return fPagesBefore[fSpreadIndex] + fPageIndex;
}

std::unique_ptr<dtpPageItem> inVORNPageItemIterator::getCurrentItem() { return inVORNLogicUtils::createPageItem(fCurrent); }
