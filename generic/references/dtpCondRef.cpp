// Data of the conditional reference.

#include "dtpCondRef.h"

#include "dtpPlaceData.h"

namespace {

constexpr int32_t kConditionalArea = 1;

}  // namespace

dtpCondRef::dtpCondRef(const dtpPlaceData& data) : dtpRef(data, nullptr) {
    name = kTagName;
    setBoolAttribute(kRequireAll, data.conditionRA);
}

dtpCondRef::dtpCondRef(const dtpXMLElement& element, dtpRef* parent) : dtpRef(element, parent) {}

std::u16string dtpCondRef::getOpenTagText() const { return wasTagForm ? std::u16string() : getTagText(); }

std::u16string dtpCondRef::getCloseTagText() const { return wasTagForm ? std::u16string() : getEndTag(); }

dtpPlaceData& dtpCondRef::getPlaceData(dtpPlaceData& data) const {
    dtpRef::getPlaceData(data);
    data.conditionRA = requiresAll();
    data.structureRefKind = kConditionalArea;
    return data;
}
