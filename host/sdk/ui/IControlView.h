#pragma once
// A widget itself: its ID, its frame in its parent's coordinates, and whether it is shown, enabled
// and highlighted (the field a failed validation selects).

#include "IPMUnknown.h"
#include "PMRect.h"
#include "UIIDs.h"

// What a widget is, for the scripted user and for drawing.
enum class WidgetKind : int32_t {
    kPanel,
    kButton,
    kCheckBox,
    kStaticText,
    kTextEdit,
    kCounter,
    kDropDown,
    kNumberEdit,
    kStringData,
    kFile,
    kImage,
    // Rows of node widgets that a plug-in's hierarchy adapter and widget manager make.
    kTreeView,
};

class IControlView : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICONTROLVIEW.value };
    virtual WidgetID GetWidgetID() const = 0;
    virtual void SetWidgetID(WidgetID id) = 0;
    virtual WidgetKind GetKind() const = 0;

    virtual PMRect GetFrame() const = 0;
    virtual void SetFrame(const PMRect& frame, bool invalidate = true) = 0;
    // Keeps the size.
    virtual void MoveTo(const PMPoint& topLeft, bool invalidate = true) = 0;
    // Keeps the top-left corner.
    virtual void Resize(const PMPoint& dimensions, bool invalidate = true) = 0;

    // The widget's own visibility; a shown widget inside a hidden panel is not seen.
    virtual bool IsVisible() const = 0;
    virtual void Show(bool doShow = true) = 0;
    void Hide() { Show(false); }
    virtual bool IsEnabled() const = 0;
    virtual void Enable(bool doEnable = true, bool invalidate = true) = 0;
    void Disable(bool invalidate = true) { Enable(false, invalidate); }
    virtual bool GetHighlight() const = 0;
    virtual void SetHighlight(bool highlight) = 0;
    // Counts redraw requests; a headless host draws nothing.
    virtual void Invalidate() = 0;

    // The stand-in's own: a secret text widget (a password) never shows or logs its text.
    virtual bool IsSecret() const = 0;
    virtual void SetSecret(bool secret) = 0;
};
