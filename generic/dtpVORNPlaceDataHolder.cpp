// The place record of one placing and its XML form.
#include "dtpVORNPlaceDataHolder.h"

#include "dtpPlaceData.h"
#include "dtpXMLElement.h"

#include <cmath>

namespace {

// Plan cells are stored in whole points: +0.5, then toward zero (12.5 gives 13, -3.7 gives -3).
double roundCell(double value) {
    // A cell edge of -0.7 becomes -0.2 and truncates to -0. Without the last addition, a text form
    // that keeps the sign, as doubleToString does, would give "-0" where "0" is meant.
    return std::trunc(value + 0.5) + 0.0;  // + 0.0 turns -0 into 0
}

// The attributes that hold the record's object.
constexpr char16_t kRecordObjectCode[] = u"O";
// Both names serve readAttributes, toXML and the static lookups on stored attributes, so reading,
// writing and searching stay in step. Changing a name would leave records already stored under the
// old one without an object.
constexpr char16_t kRecordObjectTypeCode[] = u"OT";

// A missing attribute reads as empty, as readAttributes takes it.
std::u16string_view valueIn(const std::map<std::u16string, std::u16string>& attributes, const char16_t* name) {
    // The view points into the map's own string, so it must not outlive the map or a change to
    // that entry. An attribute stored as empty text cannot be told from a missing one.
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::u16string_view() : std::u16string_view(found->second);
}

}  // namespace

dtpVORNPlaceDataHolder::dtpVORNPlaceDataHolder(const std::u16string& xml) {
    dtpXMLElement element;
    element.startTagFromString(xml);
    readAttributes(element);
}

dtpVORNPlaceDataHolder::dtpVORNPlaceDataHolder(const dtpXMLElement& element) {
    readAttributes(element);
}

// Only the cell edges are rounded: a left edge of 12.5 is kept as 13, while an x of 12.5 stays
// 12.5. The offsets dx and dy are stored beside the position and not added to it. The mount type
// is forced to 0 when there is no mount source, which keeps the rule stated at the field.
dtpVORNPlaceDataHolder::dtpVORNPlaceDataHolder(const dtpPlaceData& request, double dx, double dy)
    : objectRef(request.getCurrentPlaceItem().objectRef),
      x(request.position.x),
      y(request.position.y),
      plannedPageID(request.plannedPage.objectID),
      cellLeft(roundCell(request.cellLeft)),
      cellTop(roundCell(request.cellTop)),
      cellRight(roundCell(request.cellRight)),
      cellBottom(roundCell(request.cellBottom)),
      cellID(request.cellID),
      mountSource(request.mountSource),
      mountType(request.mountSource.empty() ? 0 : request.mountType),
      sectionObjectID(request.sectionObjectID),
      sectionNth(static_cast<int32_t>(request.sectionNth)),
      xOffset(dx),
      yOffset(dy),
      autopageMountObject(request.autopageMountObject) {}

// The information carries no position, section, offsets or autopage object, so those members keep
// their defaults. In matchesMountedItem such a record can therefore only equal one with an empty
// section ID and section number 0.
dtpVORNPlaceDataHolder::dtpVORNPlaceDataHolder(const MountedItemInfo& info, uint64_t objectIndex) {
    // With two references, indexes 0 and 1 pass; index 2 leaves the whole record at its defaults.
    if (objectIndex >= info.objectRefs.size())
        return;
    objectRef = info.objectRefs[objectIndex];
    plannedPageID = info.plannedPageID;
    cellLeft = roundCell(info.cellLeft);
    cellTop = roundCell(info.cellTop);
    cellRight = roundCell(info.cellRight);
    cellBottom = roundCell(info.cellBottom);
    cellID = info.cellID;
    mountSource = info.mountSource;
    mountType = info.mountSource.empty() ? 0 : info.mountType;
}

// Counterpart of toXML: the attribute names must agree in both, and a new member needs a line in
// each or it is lost on the way through the text. Cell edges are taken as stored, without
// roundCell.
void dtpVORNPlaceDataHolder::readAttributes(const dtpXMLElement& element) {
    element.getObjectRefAttributes(kRecordObjectCode, kRecordObjectTypeCode, objectRef);
    x = element.getDoubleAttribute(u"X");
    y = element.getDoubleAttribute(u"Y");
    plannedPageID = element.getStringAttribute(u"PL");
    cellLeft = element.getDoubleAttribute(u"CL");
    cellTop = element.getDoubleAttribute(u"CT");
    cellRight = element.getDoubleAttribute(u"CR");
    cellBottom = element.getDoubleAttribute(u"CB");
    cellID = element.getStringAttribute(u"CID");
    xOffset = element.getDoubleAttribute(u"Xd");
    yOffset = element.getDoubleAttribute(u"Yd");
    // Must come before the mount type, which depends on it: without a source the type is 0 even if
    // MT is present, and a source without MT gives 2.
    mountSource = element.getStringAttribute(u"T");
    // Records written before the mount type was stored held template documents (type 2).
    if (mountSource.empty())
        mountType = 0;
    else
        mountType = element.hasAttribute(u"MT") ? element.getIntAttribute(u"MT") : 2;
    sectionObjectID = element.getStringAttribute(u"S");
    sectionNth = element.getLongAttribute(u"NS");
    element.getObjectRefAttributes(u"AMO", u"AMOT", autopageMountObject);
}

dtpXMLElement dtpVORNPlaceDataHolder::toXML() const {
    dtpXMLElement element;
    element.setName(getTagName(), true);
    element.setObjectRefAttributes(kRecordObjectCode, kRecordObjectTypeCode, objectRef);
    element.setDoubleAttribute(u"X", x);
    element.setDoubleAttribute(u"Y", y);
    element.setAttribute(u"PL", plannedPageID);
    element.setDoubleAttribute(u"CL", cellLeft);
    element.setDoubleAttribute(u"CT", cellTop);
    element.setDoubleAttribute(u"CR", cellRight);
    element.setDoubleAttribute(u"CB", cellBottom);
    element.setAttribute(u"CID", cellID);
    element.setDoubleAttribute(u"Xd", xOffset);
    element.setDoubleAttribute(u"Yd", yOffset);
    element.setAttribute(u"T", mountSource);
    // Leaving MT out without a source loses nothing, because readAttributes then sets 0 by itself.
    if (!mountSource.empty())
        element.setIntAttribute(u"MT", mountType);
    element.setAttribute(u"S", sectionObjectID);
    element.setLongAttribute(u"NS", sectionNth);
    element.setObjectRefAttributes(u"AMO", u"AMOT", autopageMountObject);
    return element;
}

std::u16string dtpVORNPlaceDataHolder::toString() const {
    return toXML().toString(dtpXMLElement::kSingleTag);
}

// The offsets xOffset and yOffset are not handed to the request; a caller that needs them must
// take them from the record.
void dtpVORNPlaceDataHolder::toPlaceData(dtpPlaceData& out, const std::set<std::u16string>& versions) const {
    // Clearing has to come first, since afterwards it would remove the object just added.
    out.clearPlaceItems();
    out.addObjectPlace(objectRef);
    out.setPosition(x, y);
    out.setFrameGeometry(dtpVORNObjectRef::Factory::createPlannedPageRef(plannedPageID), cellLeft, cellTop,
                         cellRight, cellBottom, cellID);
    out.setMountSource(mountSource, mountType);
    // A negative section number wraps in the cast: -1 becomes 18446744073709551615, and narrowing
    // that to int32_t gives -1 again.
    out.setSection(dtpVORNObjectRef::Factory::createPublicationSectionRef(sectionObjectID),
                   static_cast<uint64_t>(sectionNth));
    out.autopageMountObject = autopageMountObject;
    for (const std::u16string& version : versions)
        out.addVersionID(version);
}

// The single reference sits at index 0, so building a record from this result needs objectIndex 0.
// Position, section, offsets and autopage object do not survive that round trip.
dtpVORNPlaceDataHolder::MountedItemInfo dtpVORNPlaceDataHolder::getMountedItemInfo() const {
    MountedItemInfo info;
    info.objectRefs.push_back(objectRef);
    info.plannedPageID = plannedPageID;
    info.cellLeft = cellLeft;
    info.cellTop = cellTop;
    info.cellRight = cellRight;
    info.cellBottom = cellBottom;
    info.cellID = cellID;
    info.mountSource = mountSource;
    info.mountType = mountType;
    return info;
}

void dtpVORNPlaceDataHolder::copyOffsets(const dtpVORNPlaceDataHolder& other) {
    xOffset = other.xOffset;
    yOffset = other.yOffset;
}

std::u16string_view dtpVORNPlaceDataHolder::objectIDIn(const std::map<std::u16string, std::u16string>& attributes) {
    return valueIn(attributes, kRecordObjectCode);
}

std::u16string_view dtpVORNPlaceDataHolder::objectTypeIn(const std::map<std::u16string, std::u16string>& attributes) {
    return valueIn(attributes, kRecordObjectTypeCode);
}

// Both ID and type must be equal. A record with neither attribute matches a reference whose ID and
// type are both empty.
bool dtpVORNPlaceDataHolder::attributesHaveObject(const std::map<std::u16string, std::u16string>& attributes,
                                                  const dtpVORNObjectRef& object) {
    return objectIDIn(attributes) == object.objectID && objectTypeIn(attributes) == object.objectTypeID;
}

// Comparing doubles with == works here because roundCell makes edges whole: 12.5 and 13.2 both
// become 13. The right and bottom edges, the cell ID and the mount source may differ without
// preventing a match.
bool dtpVORNPlaceDataHolder::matchesMountedItem(const dtpVORNPlaceDataHolder& other) const {
    return objectRef == other.objectRef && plannedPageID == other.plannedPageID && cellLeft == other.cellLeft &&
           cellTop == other.cellTop && sectionObjectID == other.sectionObjectID && sectionNth == other.sectionNth;
}
