// The viewport's graphics port with its raster setting, the session's interface colours and fonts,
// and the host's colour list.
#include "CPMUnknown.h"
#include "HostLog.h"
#include "IGraphicsPort.h"
#include "IInterfaceColors.h"
#include "IInterfaceFonts.h"
#include "IRasterPort.h"
#include "InterfacePtr.h"
#include "IUIColorListUtils.h"
#include "PlugInRegistration.h"
#include "TextFonts.h"

#include <map>

namespace {

class ViewPortGraphicsPort : public CPMUnknown<IGraphicsPort> {
public:
    explicit ViewPortGraphicsPort(Boss* boss) : CPMUnknown<IGraphicsPort>(boss) {}
};

// The colours the plug-ins ask for by index: panel and preview backgrounds, text, frames, the
// coloured texts and the highlight. Each text colour is readable on the backgrounds it is drawn
// on: 9 and 55 on 0, 3 and 14, 17 on the highlight 16.
const std::map<int32_t, RealAGMColor>& colourTable() {
    static const std::map<int32_t, RealAGMColor> table{
        {0, {1, 1, 1}},          // preview background
        {3, {0.93, 0.93, 0.93}}, // panel background
        {9, {0, 0, 0}},          // text
        {12, {0.6, 0.6, 0.6}},   // frames
        {14, {1, 0.93, 0.7}},    // coloured static text
        {16, {0.2, 0.45, 0.85}}, // highlight: selected rows, icons and names
        {17, {1, 1, 1}},         // highlighted text
        {55, {0, 0, 0}},         // standard text
    };
    return table;
}

class InterfaceColors : public CPMUnknown<IInterfaceColors> {
public:
    explicit InterfaceColors(Boss* boss) : CPMUnknown<IInterfaceColors>(boss) {}
    void GetRealRGBForColor(int32_t index, RealAGMColor& color) const override {
        auto it = colourTable().find(index);
        if (it == colourTable().end()) HostLog(1, "the host has no interface colour %d\n", index);
        color = it == colourTable().end() ? RealAGMColor{} : it->second;
    }
};

class RasterPort : public CPMUnknown<IRasterPort> {
public:
    explicit RasterPort(Boss* boss) : CPMUnknown<IRasterPort>(boss) {}
    void SwapRasterSetting(int32_t& setting) override {
        InterfacePtr<IGraphicsPort> port(this, IID_IGRAPHICSPORT);
        if (port) port->rastersetting(setting);
        std::swap(setting, current_);
    }

private:
    int32_t current_ = 0;
};

// The palettes' monospaced face, and the dialogs' default text face; the widths the views measure
// are the widths drawn, shaped as they are drawn.
const std::map<int32_t, InterfaceFont>& fontTable() {
    static const std::map<int32_t, InterfaceFont> table{
        {IInterfaceFonts::kPaletteFont, {u"DejaVu Sans Mono", 10, false, 9, 3, 1}},
        {IInterfaceFonts::kPaletteBoldFont, {u"DejaVu Sans Mono", 10, true, 9, 3, 1}},
        {IInterfaceFonts::kDialogFont, {TextFonts::kDefaultFamily, 11, false, 10, 3, 1}},
    };
    return table;
}

class InterfaceFonts : public CPMUnknown<IInterfaceFonts> {
public:
    explicit InterfaceFonts(Boss* boss) : CPMUnknown<IInterfaceFonts>(boss) {}
    const InterfaceFont* GetInterfaceFont(int32_t id) const override {
        auto it = fontTable().find(id);
        if (it == fontTable().end()) HostLog(1, "the host has no interface font %d\n", id);
        return it == fontTable().end() ? nullptr : &it->second;
    }
};

class UIColorListUtils : public CPMUnknown<IUIColorListUtils> {
public:
    explicit UIColorListUtils(Boss* boss) : CPMUnknown<IUIColorListUtils>(boss) {}
    const std::vector<std::u16string>& GetColorNames() const override {
        static const std::vector<std::u16string> names{u"Light Blue", u"Red",     u"Green",  u"Blue",
                                                       u"Yellow",     u"Magenta", u"Cyan",   u"Gray",
                                                       u"Black",      u"Orange",  u"Violet", u"Brown"};
        return names;
    }
};

}  // namespace

const FontFace& InterfaceFont::Face() const { return TextFonts::Find(family, bold ? u"Bold" : u"Regular"); }

double InterfaceFont::Width(const std::u16string& text) const {
    const FontFace& face = Face();
    return double(TextFonts::Shape(face, text)->Width()) * face.Scale(size);
}

CREATE_PMINTERFACE(ViewPortGraphicsPort, kGraphicsPortImpl);
CREATE_PMINTERFACE(InterfaceColors, kInterfaceColorsImpl);
CREATE_PMINTERFACE(RasterPort, kRasterPortImpl);
CREATE_PMINTERFACE(InterfaceFonts, kInterfaceFontsImpl);
CREATE_PMINTERFACE(UIColorListUtils, kUIColorListUtilsImpl);
