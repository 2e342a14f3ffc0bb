// A reference to one server object: ordering, factories and XML form.
#include "dtpVORNObjectRef.h"

#include "dtpAttribID.h"
#include "dtpDB_ID.h"
#include "dtpLog.h"
#include "dtpXMLElement.h"

namespace {
// The constructor and toXMLElement share these three names, which is what lets a written element
// be read back.
const std::u16string kElementName = u"objectref";
const std::u16string kObjectCode = u"O";
const std::u16string kTypeCode = u"OT";
}  // namespace

// On another element name both parts stay default-constructed, so isEmpty is true.
dtpVORNObjectRef::dtpVORNObjectRef(const dtpXMLElement& element) {
    if (element.name == kElementName) element.getObjectRefAttributes(kObjectCode, kTypeCode, *this);
}

// The type decides only when the identifiers are equal: {"A", "Z"} sorts before {"B", "A"}.
// Equality and the ordering operator both rest on this result, so sorted containers and == agree.
int dtpVORNObjectRef::compare(const dtpVORNObjectRef& a, const dtpVORNObjectRef& b) {
    const int order = dtpDB_ID::compareText(a.objectID, b.objectID);
    return order != 0 ? order : dtpDB_ID::compareText(a.objectTypeID, b.objectTypeID);
}

dtpXMLElement dtpVORNObjectRef::toXMLElement() const {
    dtpXMLElement element;
    element.setName(kElementName, true);
    element.setObjectRefAttributes(kObjectCode, kTypeCode, *this);
    return element;
}

// The object text is taken as given for kinds 0 to 2. For another kind it is dropped, so the
// caller gets a reference for which isEmpty is true, not an untyped one.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createAssetObjectRef(const std::u16string& object, int32_t kind) {
    switch (kind) {
        case 0: return {object, u"Asset"};
        case 1: return {object, u"DTPDocument"};
        case 2: return {object, u"Planned Page"};
        default:
            DTP_ERROR_MESSAGE("Un-handled asset reference type");
            return {};
    }
}

// Takes the identifier alone; price number, source reference and transformation are not carried
// over.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createAttributeRef(const dtpAttribID& attribute) {
    return {attribute.id, u"Attribute"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createCellOfferRef(const std::u16string& object) {
    return {object, u"CellOffer"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createCellTextRef(const std::u16string& object) {
    return {object, u"CellText"};
}

// Both parts are fixed, so isEmpty is false and two furniture references compare equal.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createFurnitureRef() { return {u"Furniture", u"Furniture"}; }

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPlanNoteRef(const std::u16string& object) {
    return {object, u"PlanNote"};
}

// Uses the same type text as kind 2 of createAssetObjectRef, so for one object both factories give
// equal references. Changing one text alone would break that.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createPlannedPageRef(const std::u16string& object) {
    return {object, u"Planned Page"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPublicationRef(const std::u16string& object) {
    return {object, u"Publication"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPublicationGroupRef(const std::u16string& object) {
    return {object, u"PublicationGroup"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPublicationSectionRef(const std::u16string& object) {
    return {object, u"PublicationSection"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createVersionRef(const std::u16string& object) {
    return {object, u"Version"};
}

// With an empty identifier isEmpty is true although the type is set. Compare the whole reference
// or its type to recognise a document kind.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createInDesignDocumentTypeRef() { return {u"", u"zorva.InDesignDocument"}; }

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPageTemplateTypeRef() {
    return {u"", u"zorva.PageTemplate.InDesign"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createPriceTemplateTypeRef() {
    return {u"", u"zorva.PriceTemplate.InDesign"};
}

// Types are compared as plain text, so the space in this one is significant.
dtpVORNObjectRef dtpVORNObjectRef::Factory::createMasterDocumentTypeRef() {
    return {u"", u"zorva.Master Document.InDesign"};
}

dtpVORNObjectRef dtpVORNObjectRef::Factory::createProductTemplateTypeRef() {
    return {u"", u"zorva.ProductTemplate.InDesign"};
}

// The caller names both attributes, so one element can hold several references, such as "O"/"OT"
// beside "PO"/"POT".
dtpVORNObjectRef dtpXMLElement::getObjectRefAttributes(const std::u16string& idName,
                                                       const std::u16string& typeName) const {
    return {getAttribute(idName), getAttribute(typeName)};
}

// Overwrites both parts, so nothing of the former reference remains when an attribute is absent.
void dtpXMLElement::getObjectRefAttributes(const std::u16string& idName, const std::u16string& typeName,
                                           dtpVORNObjectRef& ref) const {
    ref.objectID = getAttribute(idName);
    ref.objectTypeID = getAttribute(typeName);
}

// The parts are written independently, so a reference with a type but no identifier keeps its
// type.
void dtpXMLElement::setObjectRefAttributes(const std::u16string& idName, const std::u16string& typeName,
                                           const dtpVORNObjectRef& ref) {
    setAttribute(idName, ref.objectID);
    setAttribute(typeName, ref.objectTypeID);
}
