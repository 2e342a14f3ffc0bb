// Data of the table reference.

#include "dtpTableRef.h"

#include "dtpPlaceData.h"

namespace {

constexpr int32_t kTableTextType = 3;

}  // namespace

dtpTableRef::dtpTableRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    setAttribute(kTableType, item.attribID.id);
}

dtpTableRef::dtpTableRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpVersionedRef(element, parent), fromElement(true) {}

dtpPlaceData& dtpTableRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), kTableTextType);
    return data;
}
