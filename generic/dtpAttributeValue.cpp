// The value of one attribute under its full key, and its printable form.
#include "dtpAttributeValue.h"

#include "dtpServiceInterface.h"

// Builds the printable text of an attribute, on which sorting and debug output both rest. Values
// a, b and assets X, Y with ", " give "a, bX, Y".
std::u16string dtpAttributeValue::getValueString(const std::u16string& separator, bool includeStructured) const {
    std::u16string result;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) result += separator;
        result += values[i];
    }
    if (includeStructured) {
        for (size_t i = 0; i < assets.size(); ++i) {
            if (i > 0) result += separator;
            result += assets[i].toString();
        }
    }
    return result;
}

bool dtpAttributeValue::longerText(const dtpAttributeValue& a, const dtpAttributeValue& b) {
    // Strictly greater, so equal lengths compare false both ways, as a sort needs. Both texts are
    // rebuilt on every comparison.
    return a.getValueString(u", ", true).size() > b.getValueString(u", ", true).size();
}

void dtpAttributeValue::print(FILE* file) const {
    dtpServiceInterface::writeText(file, u"dtpAttributeValue(" + attribID.id + getValueString(u", ", true) + u")");
}
