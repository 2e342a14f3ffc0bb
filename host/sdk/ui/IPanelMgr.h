#pragma once
// The application's palette panels: each made once from its plug-in's view resource, shown or
// hidden by the widget ID of its root.

#include "IPMUnknown.h"
#include "PMRect.h"
#include "UIIDs.h"

class IControlView;

class IPanelMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPANELMGR.value };
    // False when no plug-in has such a panel.
    virtual bool ShowPanelByWidgetID(WidgetID panel) = 0;
    virtual bool HidePanelByWidgetID(WidgetID panel) = 0;
    virtual bool IsPanelWithWidgetIDShown(WidgetID panel) const = 0;
    // The panel's root (made on first use), not counted; null when no plug-in has it.
    virtual IControlView* GetPanelFromWidgetID(WidgetID panel) = 0;
    // The user drags the panel's size: its view constrains the size, then lays itself out.
    virtual bool ResizePanel(WidgetID panel, const PMPoint& dimensions) = 0;
};
