// Data of the attribute-group reference.

#include "dtpAttributeGroupRef.h"

#include "dtpPlaceData.h"

namespace {

constexpr int32_t kGroupTextType = 7;

}  // namespace

dtpAttributeGroupRef::dtpAttributeGroupRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setAttribute(kGroup, item.attribID.id);
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    setAttribute(kSeparator, data.repeatSeparator);
}

dtpAttributeGroupRef::dtpAttributeGroupRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpVersionedRef(element, parent) {}

dtpPlaceData& dtpAttributeGroupRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), kGroupTextType);
    data.repeatSeparator = getAttribute(kSeparator);
    return data;
}
