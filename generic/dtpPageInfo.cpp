// The usage report of a page: its bounds, columns and what fills each frame on it.
#include "dtpPageInfo.h"

#include "dtpXMLElement.h"

namespace {

// Builds the usage report as indented text, from the page down through its frames to their usages
// and oversets. Each level writes its start tag, appends its children one tab deeper and closes
// with the same element in end-tag mode. A page stands at no tabs, a frame at one, a usage at two
// and the usage's areas at three.
const std::u16string kTab = u"\t";

std::u16string line(const std::u16string& indentation, const dtpXMLElement& element, uint32_t mode) {
    return indentation + element.toString(mode) + u"\n";
}

// The attributes a usage and an overset share: T, O, OT, A (plain identifier text when no other
// part is set, else the full debug form) and TC.
dtpXMLElement contentElement(const char16_t* name, int32_t kind, const dtpVORNObjectRef& object,
                             const dtpAttribID& attribute, const std::u16string& text) {
    dtpXMLElement element;
    element.setName(name, true);
    element.setIntAttribute(u"T", kind);
    element.setAttribute(u"O", object.objectID);
    element.setAttribute(u"OT", object.objectTypeID);
    element.setAttribute(u"A", attribute.compareToPlain() ? attribute.id : attribute.toString());
    element.setAttribute(u"TC", text);
    return element;
}

}  // namespace

// Nothing else is compared, so the set keeps the first of two assets that agree in both parts and
// drops the later one, even if their other fields differ.
bool dtpPageInfo::UsageInfo::AssetOrder::operator()(const dtpAssetDetail& a, const dtpAssetDetail& b) const {
    if (int order = a.attribID.compareTo(b.attribID); order != 0)
        return order < 0;
    return a.assetRef < b.assetRef;
}

std::u16string dtpPageInfo::UsageInfo::toUsageXML(const std::u16string& indentation) const {
    dtpXMLElement element = contentElement(u"Usage", kind, object, attribute, text);
    std::u16string out = line(indentation, element, dtpXMLElement::kStartTag);
    // The set's order makes these lines independent of the order in which assets were inserted.
    // The reference type is not written, so one asset under two types gives two equal lines.
    for (const dtpAssetDetail& asset : assets) {
        dtpXMLElement detail;
        detail.setName(u"AssetDetail", true);
        detail.setObjectRefAttributes(u"O", u"OT", asset.assetRef);
        out += line(indentation, detail, dtpXMLElement::kSingleTag);
    }
    for (const dtpRect& area : areas)
        out += area.writeXML(indentation + kTab, u"Rect");
    return out + line(indentation, element, dtpXMLElement::kEndTag);
}

// An overset has no children, yet it is written as a start and an end tag on two lines, not as a
// single tag.
std::u16string dtpPageInfo::OversetInfo::toUsageXML(const std::u16string& indentation) const {
    dtpXMLElement element = contentElement(u"Overset", kind, object, attribute, text);
    return line(indentation, element, dtpXMLElement::kStartTag) + line(indentation, element, dtpXMLElement::kEndTag);
}

std::u16string dtpPageInfo::FrameInfo::toUsageXML(const std::u16string& indentation) const {
    // The frame has no element of its own: it takes the one its place record produces, renames it
    // and sets the frame type and layer on it.
    dtpXMLElement element = place.toXML();
    element.setName(u"Frame", false);
    element.setIntAttribute(u"FT", frameType);
    element.setAttribute(u"layer", layer);
    std::u16string out = line(indentation, element, dtpXMLElement::kStartTag);
    // The frame's own rectangle comes directly under Frame, ahead of the usages, whose areas are
    // also named Rect but sit inside Usage.
    out += bounds.writeXML(indentation + kTab, u"Rect");
    for (const UsageInfo& usage : usages)
        out += usage.toUsageXML(indentation + kTab);
    for (const OversetInfo& overset : oversets)
        out += overset.toUsageXML(indentation + kTab);
    return out + line(indentation, element, dtpXMLElement::kEndTag);
}

std::u16string dtpPageInfo::toUsageXML() const {
    dtpXMLElement element;
    element.setName(u"Page", true);
    // A page whose number was not set is reported with N as -1.
    element.setIntAttribute(u"N", pageNumber);
    std::u16string out = line(u"", element, dtpXMLElement::kStartTag);
    out += bounds.writeXML(kTab, u"Rect");
    out += margins.writeXML(kTab, u"Margin");
    for (const dtpRect& column : columns)
        out += column.writeXML(kTab, u"Col");
    for (const FrameInfo& frame : frames)
        out += frame.toUsageXML(kTab);
    return out + line(u"", element, dtpXMLElement::kEndTag);
}
