// The named line styles and default cell insets of a document, read and written as XML text.
#include "dtpLineStyleMap.h"

#include "dtpLog.h"

namespace {

// Holds a document's line styles as XML elements in one list and turns them, with the four default
// insets, into text and back. A style keeps its properties as attributes, and small kind numbers
// index the code tables below; each getter shares its table with its setter, so a kind means the
// same in both. fromString sets version to 0 for the older form, and toString picks its output by
// that field. applyCellInset finds a style by name and reads its inset by the same kind numbers.
const char16_t kStyleName[] = u"ST";
// Stroke values the older form lacks: a full tint and the host's solid stroke type.
constexpr double kLegacyTint = 100.0;
constexpr uint32_t kLegacyStrokeType = 23081;
// The attributes of a style's texts and values, by kind.
const char16_t* const kTextCodes[] = {u"NA", u"COL", u"Gc"};
// The position in the table is the kind number: 1 to 4 are the insets that applyCellInset passes
// straight to getValue. The count constants below bound every index into these tables and must
// change with them.
const char16_t* const kValueCodes[] = {u"WT", u"LI", u"RI", u"AI", u"BI", u"Ct", u"Gt"};
constexpr int32_t kTextKinds = 3;
constexpr int32_t kValueKinds = 7;
const char16_t kStrokeTypeCode[] = u"LT";

}  // namespace

// The name is set whatever the source is called, so an element of another name gives a style
// without attributes. addStyle relies on this when it starts from a blank element.
dtpLineStyleMap::LineStyle::LineStyle(const dtpXMLElement& source) {
    name = kStyleName;
    if (source.name == kStyleName)
        attributes = source.attributes;
}

const std::u16string& dtpLineStyleMap::LineStyle::getText(int32_t kind) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::u16string empty;
    if (kind < 0 || kind >= kTextKinds)
        return empty;
    return getAttribute(kTextCodes[kind]);
}

double dtpLineStyleMap::LineStyle::getValue(int32_t kind) const {
    if (kind < 0 || kind >= kValueKinds)
        return 0.0;
    return getDoubleAttribute(kValueCodes[kind]);
}

uint32_t dtpLineStyleMap::LineStyle::getIntValue(bool ignore) const {
    return ignore ? 0 : getUnsignedLongAttribute(kStrokeTypeCode);
}

void dtpLineStyleMap::LineStyle::setText(int32_t kind, const std::u16string& text) {
    if (kind >= 0 && kind < kTextKinds)
        setAttribute(kTextCodes[kind], text);
}

void dtpLineStyleMap::LineStyle::setValue(int32_t kind, double value) {
    if (kind >= 0 && kind < kValueKinds)
        setDoubleAttribute(kValueCodes[kind], value);
}

void dtpLineStyleMap::LineStyle::setIntValue(uint32_t strokeType) { setUnsignedLongAttribute(kStrokeTypeCode, strokeType); }

// Child elements do not take part in the comparison.
bool dtpLineStyleMap::LineStyle::operator==(const LineStyle& other) const {
    return name == other.name && attributes == other.attributes;
}

bool dtpLineStyleMap::operator==(const dtpLineStyleMap& other) const {
    return styles == other.styles && leftInset == other.leftInset && rightInset == other.rightInset &&
           topInset == other.topInset && bottomInset == other.bottomInset;
}

void dtpLineStyleMap::fromString(const std::u16string& text) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "LineStyles", "from [%ls]\n", text.c_str());
    styles.clear();
    dtpXMLElement root;
    // The raw text is searched before any parsing because the forms need different parsers: the
    // older one is a row of sibling tags, of which only the first belongs to the root.
    bool current = text.find(u"VER=\"") != std::u16string::npos;
    if (current)
        root.fromString(text);
    else
        root.startTagFromString(text);
    leftInset = root.getDoubleAttribute(u"LI");
    rightInset = root.getDoubleAttribute(u"RI");
    topInset = root.getDoubleAttribute(u"AI");
    bottomInset = root.getDoubleAttribute(u"BI");
    // Asks the parsed root instead of the flag: a VER=" further on in the text sets current
    // although the root has no such attribute, and that text still goes to the scan below.
    if (root.hasAttribute(u"VER")) {
        for (const dtpXMLElement& child : root.children)
            styles.emplace_back(child);
        return;
    }
    // Older form: an empty root followed directly by empty "ST" elements.
    const std::u16string marker = u"<ST ";
    for (size_t at = text.find(marker); at != std::u16string::npos; at = text.find(marker, at + 1)) {
        size_t end = text.find(u"/>", at);
        if (end == std::u16string::npos)
            continue;
        dtpXMLElement element;
        // The + 2 takes in the closing "/>": for <ST NA="a"/> at position 0, end is 10 and 12
        // characters are cut out.
        element.startTagFromString(text.substr(at, end + 2 - at));
        LineStyle& style = styles.emplace_back(element);
        style.setDoubleAttribute(u"Ct", kLegacyTint);
        style.setIntValue(kLegacyStrokeType);
    }
    version = 0;
}

std::u16string dtpLineStyleMap::toString() const {
    dtpXMLElement root;
    root.setName(u"IN", true);
    root.setIntAttribute(u"VER", version);
    root.setDoubleAttribute(u"LI", leftInset);
    root.setDoubleAttribute(u"RI", rightInset);
    root.setDoubleAttribute(u"AI", topInset);
    root.setDoubleAttribute(u"BI", bottomInset);
    std::u16string text;
    if (version >= 1) {
        for (const LineStyle& style : styles)
            root.addChild(style);
        text = root.toString(dtpXMLElement::kTree);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "LineStyles", "to [%ls]\n", text.c_str());
        return text;
    }
    text = root.toString(dtpXMLElement::kSingleTag);
    for (const LineStyle& style : styles) {
        // A copy, so that the attributes vanish from the written tag but stay on the style in the
        // map.
        dtpXMLElement legacy = style;
        for (const char16_t* code : {u"Ct", u"Gc", u"Gt", u"LT"})
            legacy.removeAttribute(code);
        text += legacy.toString(dtpXMLElement::kSingleTag);
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "LineStyles", "legacy to [%ls]\n", text.c_str());
    return text;
}

dtpLineStyleMap::Styles::const_iterator dtpLineStyleMap::find(const std::u16string& name) const {
    // The cast only reuses the other overload, which changes nothing in the list.
    return const_cast<dtpLineStyleMap*>(this)->find(name);
}

dtpLineStyleMap::Styles::iterator dtpLineStyleMap::find(const std::u16string& name) {
    for (auto it = styles.begin(); it != styles.end(); ++it) {
        if (it->getText(0) == name)
            return it;
    }
    return styles.end();
}

dtpLineStyleMap::LineStyle& dtpLineStyleMap::addStyle(const std::u16string& name) {
    auto at = styles.begin();
    // With <= a duplicate name goes behind its equals: adding B to A, B, D gives A, B, B, D, and
    // find still returns the earlier B.
    while (at != styles.end() && at->getText(0) <= name)
        ++at;
    // A std::list insertion moves no other element, so references to styles handed out earlier
    // stay valid.
    LineStyle& style = *styles.emplace(at, dtpXMLElement());
    style.setText(0, name);
    return style;
}

void dtpLineStyleMap::applyCellInset(const std::u16string& styleName, int32_t insetKind, double& inset) const {
    if (styleName.empty() || insetKind < 1 || insetKind > 4)
        return;
    auto style = find(styleName);
    if (style == styles.end())
        return;
    double value = style->getValue(insetKind);
    // Zero has to mean "not given", since getValue also returns 0 for an absent attribute.
    if (value != 0.0)
        inset = value;
}
