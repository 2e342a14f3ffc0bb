#pragma once
// The colour a static text is drawn in: once as shown, once on a highlighted row. Each is either an
// explicit colour or one of the host's standard colours; a text given neither is drawn in the
// painter's default text colour.

#include "IInterfaceColors.h"
#include "IPMUnknown.h"
#include "UIIDs.h"

#include <optional>

class IUIColorSpec : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUICOLORSPEC.value };
    // The host's standard text colour, by its two interface colour numbers: the text as shown and
    // the text on a highlighted row (on the highlight, colour 16).
    static constexpr int32_t kStandardTextColor = 55;
    static constexpr int32_t kStandardHiliteTextColor = 17;

    // An explicit colour, or an interface colour by its number, such as the standard ones above
    // (a number the host has no colour for reads as black).
    struct Color {
        static Color Standard(int32_t number) { return {number, {}}; }
        static Color RGB(const RealAGMColor& rgb) { return {std::nullopt, rgb}; }
        std::optional<int32_t> standard;
        RealAGMColor rgb;
        bool operator==(const Color&) const = default;
    };

    // The colour of the text as shown.
    virtual void SetColor(const Color& color) = 0;
    // The colour of the text while its row is highlighted.
    virtual void SetHiliteColor(const Color& color) = 0;
    // None until set.
    virtual std::optional<Color> GetColor() const = 0;
    virtual std::optional<Color> GetHiliteColor() const = 0;
    // The colour to draw with, a number read through the session's interface colours.
    static RealAGMColor Resolve(const Color& color);
};
