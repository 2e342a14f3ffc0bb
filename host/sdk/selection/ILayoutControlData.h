#pragma once
// The state of a layout view: its document, the page it shows and the layer new items go on.

#include "IPMUnknown.h"
#include "SelectionIDs.h"
#include "UIDRef.h"

class IDocumentLayer;

class ILayoutControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYOUTCONTROLDATA.value };
    virtual UIDRef GetDocumentRef() const = 0;
    virtual void SetDocument(const UIDRef& document) = 0;
    // The page the view shows; kInvalidUID without one.
    virtual UID GetPage() const = 0;
    virtual void SetPage(UID page) = 0;
    // The active layer, counted; null when the document has none. The argument is the host's
    // (0: the layer itself).
    virtual IDocumentLayer* QueryActiveLayer(int32_t which = 0) const = 0;
    virtual void SetActiveLayer(UID layer) = 0;
};
