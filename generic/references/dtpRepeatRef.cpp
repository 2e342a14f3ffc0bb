// Data of the repeat reference: settings and line styles.

#include "dtpRepeatRef.h"

#include "dtpPlaceData.h"

namespace {

constexpr int32_t kRepeatArea = 0;
// The place data's repeat block, in its order.
const char16_t* const kRepeatBlock[] = {dtpRepeatRef::kFirstLineStyle, dtpRepeatRef::kEvenLineStyle,
                                        dtpRepeatRef::kOddLineStyle,   dtpRepeatRef::kLastEvenLineStyle,
                                        dtpRepeatRef::kLastOddLineStyle, dtpRepeatRef::kNodeFilter};

}  // namespace

dtpRepeatRef::dtpRepeatRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    setAttribute(kSeparator, data.repeatSeparator);
    for (size_t k = 0; k < data.repeatSeparators.size(); ++k) setAttribute(kRepeatBlock[k], data.repeatSeparators[k]);
}

dtpRepeatRef::dtpRepeatRef(const dtpXMLElement& element, dtpRef* parent) : dtpVersionedRef(element, parent) {}

dtpPlaceData& dtpRepeatRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.structureRefKind = kRepeatArea;
    data.repeatSeparator = getAttribute(kSeparator);
    for (size_t k = 0; k < data.repeatSeparators.size(); ++k) data.repeatSeparators[k] = getAttribute(kRepeatBlock[k]);
    data.repeatSeparators.back() = getNodeFilter();
    return data;
}

std::u16string dtpRepeatRef::getNodeFilter() const {
    std::u16string filter;
    getNodeFilterAttribute(kNodeFilter, filter);
    return filter;
}

std::u16string dtpRepeatRef::chooseLineStyle(size_t n, size_t last) const {
    const std::u16string& lastOdd = getAttribute(kLastOddLineStyle);
    const std::u16string& lastEven = getAttribute(kLastEvenLineStyle);
    if (n == 0) {
        if (hasAttribute(kFirstLineStyle)) return getAttribute(kFirstLineStyle);
        return last == 0 && !lastOdd.empty() ? lastOdd : getAttribute(kOddLineStyle);
    }
    if (n % 2 == 1) return n == last && !lastEven.empty() ? lastEven : getAttribute(kEvenLineStyle);
    return n == last && !lastOdd.empty() ? lastOdd : getAttribute(kOddLineStyle);
}
