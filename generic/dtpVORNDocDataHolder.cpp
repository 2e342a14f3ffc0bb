// The persistent data of one document and its XML form.
#include "dtpVORNDocDataHolder.h"

#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>

namespace {

// The root name is written by toXML, while fromString reads the attributes without comparing the
// name of the element it was given.
const char16_t kTagName[] = u"VORNDOCDATA";
const char16_t kVersionTag[] = u"VERS";
// The order is minimum width, maximum width, minimum height, maximum height. fromString passes
// these by index to setProductTemplateSize and toXML pairs them by index with its own array, so
// all three places must change together.
const char16_t* const kSizeCodes[] = {u"Tiw", u"Taw", u"Tih", u"Tah"};

// Shared by toString and writeTo, so that both forms carry the same child tag. fromString looks
// for the same name and the same "DV" attribute.
dtpXMLElement versionChild(const std::u16string& versionID) {
    dtpXMLElement child;
    child.setName(kVersionTag, true);
    child.setAttribute(u"DV", versionID);
    return child;
}

}  // namespace

// Versions must match in order and in number. The size flag and the four limits count even when
// the kind is not a product template, so two holders that write the same XML can still be unequal.
bool dtpVORNDocDataHolder::operator==(const dtpVORNDocDataHolder& other) const {
    return context == other.context && workspace == other.workspace && object == other.object &&
           parentObject == other.parentObject && version == other.version && documentKind == other.documentKind &&
           lineStyles == other.lineStyles && versions == other.versions && si == other.si &&
           hasTemplateSize == other.hasTemplateSize && minWidth == other.minWidth && maxWidth == other.maxWidth &&
           minHeight == other.minHeight && maxHeight == other.maxHeight;
}

// Leaves documentKind alone: hasProductTemplateSize stays false, and toXML omits the limits, until
// the kind is kProductTemplate.
void dtpVORNDocDataHolder::setProductTemplateSize(double minimumWidth, double maximumWidth, double minimumHeight,
                                                  double maximumHeight) {
    minWidth = minimumWidth;
    maxWidth = maximumWidth;
    minHeight = minimumHeight;
    maxHeight = maximumHeight;
    hasTemplateSize = true;
}

// Parses the start tag first. That fills the attributes and also the content bounds, which the
// search for version children below relies on.
void dtpVORNDocDataHolder::fromString(const std::u16string& text) {
    dtpXMLElement element;
    element.startTagFromString(text);
    context = element.getContextIDAttribute(u"C");
    workspace = element.getWorkspaceIDAttribute(u"W");
    element.getObjectRefAttributes(u"O", u"OT", object);
    element.getObjectRefAttributes(u"PO", u"POT", parentObject);
    version = element.getStringAttribute(u"V");
    documentKind = element.getIntAttribute(u"DL");
    lineStyles.fromString(element.getStringAttribute(u"LS"));
    si = element.getIntAttribute(u"SI");
    // One stored limit is enough to take all four from the text; a limit whose attribute is absent
    // then reads as 0.
    bool anySize = false;
    for (const char16_t* code : kSizeCodes)
        anySize = anySize || element.hasAttribute(code);
    if (documentKind == kProductTemplate && anySize) {
        setProductTemplateSize(element.getDoubleAttribute(kSizeCodes[0]), element.getDoubleAttribute(kSizeCodes[1]),
                               element.getDoubleAttribute(kSizeCodes[2]), element.getDoubleAttribute(kSizeCodes[3]));
    }

    // Children are empty elements between the tags: each runs from a "<" to the next "/>".
    versions.clear();
    // Clamps the content bounds to the text. With both bounds at -1, end and at become 0 and the
    // loop reads no child.
    size_t end = std::min<size_t>(std::max(element.contentEnd, 0), text.size());
    size_t at = std::min<size_t>(std::max(element.contentStart, 0), end);
    // The search runs over the whole text, so the comparison with end is what stops it at the "<"
    // of the end tag.
    while ((at = text.find(u'<', at)) != std::u16string::npos && at < end) {
        size_t close = text.find(u"/>", at);
        if (close == std::u16string::npos)
            break;
        dtpXMLElement child;
        // The added 2 takes in the "/>" itself. A 14-character child at 10 has its "/>" at 22,
        // giving 22 + 2 - 10 = 14, and the search goes on at 24.
        child.startTagFromString(text.substr(at, close + 2 - at));
        if (child.name == kVersionTag && !child.getAttribute(u"DV").empty())
            versions.push_back(child.getAttribute(u"DV"));
        at = close + 2;
    }
}

// Callers add the versions themselves between the start and end tags of this element.
dtpXMLElement dtpVORNDocDataHolder::toXML() const {
    dtpXMLElement element;
    element.setName(kTagName, true);
    element.setAttribute(u"C", context.id);
    element.setAttribute(u"W", workspace.id);
    element.setObjectRefAttributes(u"O", u"OT", object);
    element.setObjectRefAttributes(u"PO", u"POT", parentObject);
    element.setAttribute(u"V", version);
    element.setIntAttribute(u"DL", documentKind);
    // An empty map writes nothing, so that a document without line styles has no "LS".
    if (!(lineStyles == dtpLineStyleMap()))
        element.setAttribute(u"LS", lineStyles.toString());
    element.setIntAttribute(u"SI", si);
    // Limits held under another document kind stay in memory but do not reach the text.
    if (hasProductTemplateSize()) {
        const double sizes[] = {minWidth, maxWidth, minHeight, maxHeight};
        for (size_t i = 0; i < 4; ++i)
            element.setDoubleAttribute(kSizeCodes[i], sizes[i]);
    }
    return element;
}

std::u16string dtpVORNDocDataHolder::toString() const {
    dtpXMLElement element = toXML();
    std::u16string text = element.toString(dtpXMLElement::kStartTag) + u"\n";
    for (const std::u16string& versionID : versions)
        text += u"\t" + versionChild(versionID).toString(dtpXMLElement::kSingleTag) + u"\n";
    return text + element.toString(dtpXMLElement::kEndTag);
}

void dtpVORNDocDataHolder::writeTo(std::ostream& out) const {
    dtpXMLElement element = toXML();
    // Each tag is converted on its own, so the output needs no buffer for the whole text.
    out << dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kStartTag));
    for (const std::u16string& versionID : versions)
        out << dtpVORNStringUtils::toUTF8(versionChild(versionID).toString(dtpXMLElement::kSingleTag));
    out << dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kEndTag));
}
