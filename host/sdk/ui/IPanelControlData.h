#pragma once
// The widgets of a panel, in their order, and the search for a widget by ID in nested panels.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IControlView;

class IPanelControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPANELCONTROLDATA.value };
    // Depth the plug-ins search to.
    static constexpr int32_t kMaxFindDepth = 9999;
    virtual int32_t Length() const = 0;
    // Not counted (the panel owns its widgets); null outside the panel.
    virtual IControlView* GetWidget(int32_t index) const = 0;
    // The first widget of that ID, depth first: the panel's own widgets at depth 0, those of a
    // nested panel one deeper. Not counted; null when none.
    virtual IControlView* FindWidget(WidgetID id, int32_t depth = kMaxFindDepth) const = 0;
    virtual int32_t GetIndex(const IControlView* widget) const = 0;
};
