#pragma once
// The data of layout-view commands: the document and the view's layout state the command acts on.

#include "IPMUnknown.h"
#include "SelectionIDs.h"
#include "UIDRef.h"

class ILayoutControlData;

class ILayoutCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYOUTCMDDATA.value };
    // The layout state is kept counted until the data is set again or destroyed.
    virtual void Set(const UIDRef& document, ILayoutControlData* layout) = 0;
    virtual UIDRef GetDocument() const = 0;
    // Not counted; null when none was set.
    virtual ILayoutControlData* GetLayoutControlData() const = 0;
};
