#pragma once
// The host's layout utilities (utilities boss): the front document, and points of a layout view on
// the pasteboard.

#include "IPMUnknown.h"
#include "PMRect.h"
#include "SelectionIDs.h"

class IControlView;
class IDocument;

class ILayoutUIUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYOUTUIUTILS.value };
    // Not counted; null when none is in front.
    virtual IDocument* GetFrontDocument() const = 0;
    // A point of the view (its own coordinates) on the pasteboard, and back. The headless view shows
    // the pasteboard at 100 % with the top-left corner of its page's spread at the view's origin.
    virtual PMPoint GlobalToPasteboard(const IControlView* view, const PMPoint& viewPoint) const = 0;
    virtual PMPoint PasteboardToView(const IControlView* view, const PMPoint& pasteboardPoint) const = 0;
};
