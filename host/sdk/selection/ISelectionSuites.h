#pragma once
// The host's selection suites on the abstract selection: select page items, a text range or table
// cells. Each replaces the selection (or adds to it) and tells the observers once.

#include "IPMUnknown.h"
#include "ISelectionManager.h"
#include "SelectionIDs.h"
#include "UIDRef.h"

namespace Selection {
enum Action : int32_t { kReplace = 0, kAddTo = 1 };
enum ScrollChoice : int32_t { kDontScroll = 0, kScrollIntoView = 1 };
}  // namespace Selection

class ILayoutSelectionSuite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYOUTSELECTIONSUITE.value };
    virtual void SelectPageItems(const UIDList& items, Selection::Action action, Selection::ScrollChoice scroll) = 0;
    virtual void DeselectAllPageItems() = 0;
};

class ITextSelectionSuite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTSELECTIONSUITE.value };
    // false when the range does not lie in the story.
    virtual bool SetTextSelection(const UIDRef& story, int32_t start, int32_t end, Selection::ScrollChoice scroll) = 0;
};

class ITableSelectionSuite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLESELECTIONSUITE.value };
    // false when the block does not lie in the table.
    virtual bool Select(const UIDRef& table, const GridArea& cells) = 0;
};
