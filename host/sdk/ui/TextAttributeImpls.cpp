// A static text's colour and font and an edit box's read-only attribute: plain values that the
// painter, the snapshot and the scripted user read.
#include "CPMUnknown.h"
#include "HostSession.h"
#include "IControlView.h"
#include "IEditBoxAttributes.h"
#include "IUIColorSpec.h"
#include "IUIFontSpec.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

namespace {

// Holds optional colours, a font number and a read-only flag for text widgets, and turns a colour
// setting into a real RGB value. The colour and font setters store the value first and then
// invalidate the control view on the same boss, so a repaint finds the new value. The read-only
// flag is stored without a repaint. On a boss with no control view the values are kept and nothing
// is invalidated.
void redraw(const IPMUnknown* self) {
    if (InterfacePtr<IControlView> view(self, IID_ICONTROLVIEW); view) view->Invalidate();
}

class UIColorSpec : public CPMUnknown<IUIColorSpec> {
public:
    explicit UIColorSpec(Boss* boss) : CPMUnknown<IUIColorSpec>(boss) {}
    void SetColor(const Color& color) override {
        color_ = color;
        redraw(this);
    }
    void SetHiliteColor(const Color& color) override {
        hilite_ = color;
        redraw(this);
    }
    std::optional<Color> GetColor() const override { return color_; }
    std::optional<Color> GetHiliteColor() const override { return hilite_; }

private:
    // Both stay empty until set, so a reader can tell an unset colour from one set to black.
    std::optional<Color> color_, hilite_;
};

class UIFontSpec : public CPMUnknown<IUIFontSpec> {
public:
    explicit UIFontSpec(Boss* boss) : CPMUnknown<IUIFontSpec>(boss) {}
    void SetFontID(int32_t fontID) override {
        font_ = fontID;
        redraw(this);
    }
    std::optional<int32_t> GetFontID() const override { return font_; }

private:
    // Empty until a font is set, which keeps font number 0 distinct from no choice.
    std::optional<int32_t> font_;
};

class EditBoxAttributes : public CPMUnknown<IEditBoxAttributes> {
public:
    explicit EditBoxAttributes(Boss* boss) : CPMUnknown<IEditBoxAttributes>(boss) {}
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool GetReadOnly() const override { return readOnly_; }

private:
    bool readOnly_ = false;
};

}  // namespace

// An explicit colour is returned as given. A standard one is looked up in the session's interface
// colours at each call, so the result follows what that table holds at the time; without the table
// the default-constructed colour comes back.
RealAGMColor IUIColorSpec::Resolve(const Color& color) {
    if (!color.standard) return color.rgb;
    RealAGMColor resolved;
    InterfacePtr<IInterfaceColors> colours(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    if (colours) colours->GetRealRGBForColor(*color.standard, resolved);
    return resolved;
}

CREATE_PMINTERFACE(UIColorSpec, kUIColorSpecImpl);
CREATE_PMINTERFACE(UIFontSpec, kUIFontSpecImpl);
CREATE_PMINTERFACE(EditBoxAttributes, kEditBoxAttributesImpl);
