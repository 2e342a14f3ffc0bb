#pragma once
// The host's control view, the base of every widget's view: plug-ins derive their panel views from
// it (PalettePanelView) and the host sets it up from the view resource.

#include "CPMUnknown.h"
#include "IControlView.h"

class CControlView : public CPMUnknown<IControlView> {
public:
    explicit CControlView(Boss* boss) : CPMUnknown<IControlView>(boss) {}

    WidgetID GetWidgetID() const override { return id_; }
    void SetWidgetID(WidgetID id) override { id_ = id; }
    WidgetKind GetKind() const override { return kind_; }
    // The host's, when it makes the widget.
    void SetKind(WidgetKind kind) { kind_ = kind; }

    PMRect GetFrame() const override { return frame_; }
    void SetFrame(const PMRect& frame, bool invalidate = true) override;
    void MoveTo(const PMPoint& topLeft, bool invalidate = true) override;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;

    bool IsVisible() const override { return visible_; }
    void Show(bool doShow = true) override;
    bool IsEnabled() const override { return enabled_; }
    void Enable(bool doEnable = true, bool invalidate = true) override;
    bool GetHighlight() const override { return highlight_; }
    void SetHighlight(bool highlight) override { highlight_ = highlight; }
    void Invalidate() override { ++invalidations_; }
    int32_t Invalidations() const { return invalidations_; }

    bool IsSecret() const override { return secret_; }
    void SetSecret(bool secret) override { secret_ = secret; }

private:
    WidgetID id_;
    WidgetKind kind_ = WidgetKind::kPanel;
    PMRect frame_;
    bool visible_ = true;
    bool enabled_ = true;
    bool highlight_ = false;
    bool secret_ = false;
    int32_t invalidations_ = 0;
};
