#pragma once
// A paragraph or character style: its name (a path whose groups are joined by U+E00B), the style it
// is based on, and the properties it sets; a property it does not set comes from the style it is
// based on, else from the host's defaults. The same interface carries a new style's settings on
// the create-style commands.

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <optional>
#include <string>
#include <vector>

struct StyleProperties {
    std::optional<double> pointSize;
    std::optional<double> leftIndent;
    std::optional<double> firstLineIndent;
    std::optional<double> rightIndent;
    std::optional<std::vector<double>> tabStops;
    // 0 anywhere, 1 next line, 2 next column, 3 next frame (paragraph styles).
    std::optional<int32_t> breakBefore;
    std::optional<std::u16string> fontStyle;
    std::optional<std::u16string> fontFamily;
    bool operator==(const StyleProperties&) const = default;
};

class IStyleInfo : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTYLEINFO.value };
    enum Kind : int32_t { kParagraph = 0, kCharacter = 1 };

    virtual std::u16string GetName() const = 0;
    virtual void SetName(const std::u16string& name) = 0;
    virtual Kind GetKind() const = 0;
    virtual void SetKind(Kind kind) = 0;
    virtual UID GetBasedOn() const = 0;
    virtual void SetBasedOn(UID style) = 0;
    virtual const StyleProperties& GetProperties() const = 0;
    virtual void SetProperties(const StyleProperties& properties) = 0;
};
