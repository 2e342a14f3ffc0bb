// The base of the server identifier types: one identifier text, compared by code unit.
#include "dtpDB_ID.h"

#include "dtpContextID.h"
#include "dtpWorkspaceID.h"
#include "dtpXMLElement.h"

#include <utility>

dtpDB_ID::dtpDB_ID(dtpDB_ID&& other) noexcept : id(std::exchange(other.id, std::u16string())) {}

dtpDB_ID& dtpDB_ID::operator=(dtpDB_ID&& other) noexcept {
    if (this != &other) id = std::exchange(other.id, std::u16string());
    return *this;
}

int dtpDB_ID::compareText(const std::u16string& a, const std::u16string& b) {
    // char16_t is unsigned, so the units compare as unsigned 16-bit numbers: a character
    // outside the Basic Multilingual Plane orders by its surrogates, before U+E000.
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

int dtpDB_ID::compare(const dtpDB_ID& other) const { return compareText(id, other.id); }

bool dtpDB_ID::isEmpty() const { return id.empty(); }

void dtpDB_ID::clear() { id.clear(); }

void dtpXMLElement::getIDAttribute(const std::u16string& attrName, dtpDB_ID& value) const {
    value.id = getAttribute(attrName);
}

dtpContextID dtpXMLElement::getContextIDAttribute(const std::u16string& attrName) const {
    return dtpContextID(getAttribute(attrName));
}

dtpWorkspaceID dtpXMLElement::getWorkspaceIDAttribute(const std::u16string& attrName) const {
    return dtpWorkspaceID(getAttribute(attrName));
}

void dtpXMLElement::setIDAttribute(const std::u16string& attrName, const dtpDB_ID& value) {
    setAttribute(attrName, value.id);
}
