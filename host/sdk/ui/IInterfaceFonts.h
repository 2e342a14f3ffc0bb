#pragma once
// The fonts of the host's own user interface, on the session: what custom views measure and draw
// their texts in. Each is a face at a size with whole-point ascent, descent and leading; the palette
// fonts' faces are monospaced, so that every character of a text advances by the same width. The
// dialog font is the one the host draws a static text in that was given no font.

#include "IPMUnknown.h"
#include "UIDrawingIDs.h"

#include <string>

struct FontFace;

class InterfaceFont {
public:
    std::u16string family;
    double size = 0;
    bool bold = false;
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t leading = 0;
    const FontFace& Face() const;
    // The width of the text at the font's size, as it is drawn.
    double Width(const std::u16string& text) const;
};

class IInterfaceFonts : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINTERFACEFONTS.value };
    // The fonts by the numbers views ask for.
    enum FontID : int32_t { kPaletteFont = 0x107, kPaletteBoldFont = 0x108, kDialogFont = 0x109 };
    // Null for a number the host has no font for.
    virtual const InterfaceFont* GetInterfaceFont(int32_t id) const = 0;
};
