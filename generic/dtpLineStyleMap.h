#pragma once
// The named line styles of a document's table rules and the document's default cell insets,
// stored as XML text inside the document data record. Maps read from the older text form
// (no VER on the root) are written back in that form.

#include "dtpXMLElement.h"

#include <cstdint>
#include <list>
#include <string>

class dtpLineStyleMap {
public:
    // A line style: an element "ST" whose attributes are its properties (NA name, COL colour,
    // WT weight, Ct tint, Gc gap colour, Gt gap tint, LT stroke type, LI RI AI BI insets).
    // Further attributes stay on it.
    class LineStyle : public dtpXMLElement {
    public:
        // Copies the attributes only when the source is named "ST".
        explicit LineStyle(const dtpXMLElement& source);

        // 0 NA, 1 COL, 2 Gc; any other kind gives the shared empty text.
        const std::u16string& getText(int32_t kind) const;
        // 0 WT, 1 LI, 2 RI, 3 AI, 4 BI, 5 Ct, 6 Gt; 0 when absent, unreadable or another kind.
        double getValue(int32_t kind) const;
        // LT; 0 when ignore is set.
        uint32_t getIntValue(bool ignore) const;
        // The same kinds as getText and getValue; another kind changes nothing.
        void setText(int32_t kind, const std::u16string& text);
        void setValue(int32_t kind, double value);
        void setIntValue(uint32_t strokeType);

        bool operator==(const LineStyle& other) const;
    };

    using Styles = std::list<LineStyle>;

    Styles styles;
    int32_t version = 1;  // 1 current text form, 0 read from the older form
    double leftInset = 0.0;
    double rightInset = 0.0;
    double topInset = 0.0;
    double bottomInset = 0.0;

    // Styles position by position and the four insets; the form flag is not compared.
    bool operator==(const dtpLineStyleMap& other) const;

    void fromString(const std::u16string& text);
    std::u16string toString() const;

    // The first style whose NA equals the name exactly, or styles.end().
    Styles::const_iterator find(const std::u16string& name) const;
    Styles::iterator find(const std::u16string& name);
    // A new style of that name, placed before the first style whose name sorts after it (names
    // compared by code unit), so that styles added one by one stay sorted.
    LineStyle& addStyle(const std::u16string& name);
    // Replaces inset by the named style's inset of that kind (1 LI, 2 RI, 3 AI, 4 BI) when the
    // style exists and gives a non-zero value; otherwise leaves it.
    void applyCellInset(const std::u16string& styleName, int32_t insetKind, double& inset) const;
};
