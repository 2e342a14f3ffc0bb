#pragma once
// The walk over a whole document, spread by spread and page by page (master spreads after the
// spreads with kMasterSpreads). An item belongs to the page on which its left edge lies: one left
// of the first page to the first, one right of the last page to the last. A group comes before its
// members (kDescendIntoGroups), a text frame before its inline items (kTables).
//
//   dtpPageItemIteratorOptions options;
//   options[dtpPageItemIteratorOptions::kTextFrames] = true;
//   inVORNPageItemIterator walk(options, documentRef);
//   while (walk.hasNext()) use(walk.getCurrentItem(), walk.getPageIndex());

#include "UIDRef.h"
#include "inVORNPageItemGroupIterator.h"
#include "inVORNPageItemTableIterator.h"

#include <vector>

class inVORNPageItemIterator : public dtpPageItemIterator {
public:
    // The walk over the document's spreads; the null reference yields nothing (asserted).
    inVORNPageItemIterator(const dtpPageItemIteratorOptions& options, const UIDRef& document);
    // The walk over the given items as the only page, reported as the given spread and page.
    inVORNPageItemIterator(const dtpPageItemIteratorOptions& options, const UIDList& items, int32_t spreadIndex,
                           int32_t pageIndex);

    bool hasNext() override;
    int32_t getSpreadIndex() override;
    int32_t getPageIndex() override;
    std::unique_ptr<dtpPageItem> getCurrentItem() override;
    const UIDRef& getCurrentRef() const { return fCurrent; }

private:
    // Makes the spread (or master spread) at the current index current; false past the last one.
    bool prepareSpread();
    void setPageData();
    bool walkingMasters() const { return fSpreadIndex >= fPagesBefore.size(); }

    dtpPageItemIteratorOptions fOptions;  // a copy: callers often hand over a temporary
    IDataBase* fDatabase = nullptr;
    std::vector<UID> fSpreads;        // then the master spreads, with kMasterSpreads
    std::vector<int32_t> fPagesBefore;  // pages of the spreads before each spread
    size_t fSpreadIndex = 0;
    UID fSpread = kInvalidUID;
    int32_t fPageCount = 0;
    int32_t fPageIndex = 0;
    std::vector<UID> fItems;
    size_t fItemIndex = 0;
    bool fGivenItems = false;
    int32_t fGivenSpreadIndex = 0;
    UIDRef fCurrent;
    bool fTextPending = false;
    inVORNPageItemGroupIterator fGroupWalk;
    inVORNPageItemTableIterator fTextWalk;
};
