// The full key of an attribute value: ordering, its XML attribute codes and its printable form.
#include "dtpAttribID.h"

#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {
// Builds, orders and stores the multi-part key of an attribute value. Ordering goes part by part
// and stops at the first difference, while keys of unrelated classes are ordered by run-time type.
// The same parts travel to and from XML attributes, so reading, writing and comparing must cover
// the same set. Reduced copies of a key serve lookups that ignore some parts, and the element
// accessors at the end rebuild keys from records with their own attribute names.
const std::u16string kPseudoChildrenRefType = u"zorva.pseudoChildrenAttribID";
// The header spells the same text in kTemplateSectionReferenceID. Both must stay equal, or
// selectionKey would keep a reference built from that constant.
const std::u16string kTemplateSectionReference = u"zorva.pseudoTemplateSectionReference";
// The node filter's old name, still found in stored records.
const std::u16string kOldSectionFilter = u"Limit to Section Object Types";
const std::u16string kSectionFilter = u"Sections Only - Sort by Section Name";

// Compares without subtracting the values, which could overflow: 3 and 5 give 0 - 1 = -1.
int compareInt(int32_t a, int32_t b) { return (a > b) - (a < b); }

// Identifiers of unrelated classes never compare equal; the run-time type fixes their order.
int compareByType(const std::type_info& a, const std::type_info& b) { return a.before(b) ? -1 : 1; }

std::string className(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. On failure the
    // pointer is null and the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}
}  // namespace

// --- SourceRefID -------------------------------------------------------------------------------

int dtpAttribID::SourceRefID::compare(const dtpDB_ID& other) const {
    // The cast also accepts classes derived from SourceRefID, which are then compared by reference
    // type and filter alone.
    if (const auto* source = dynamic_cast<const SourceRefID*>(&other)) return compareTo(*source);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAttribID", "passed typeid %s which is not %s",
                     className(typeid(other)).c_str(), className(typeid(SourceRefID)).c_str());
    return compareByType(typeid(*this), typeid(other));
}

int dtpAttribID::SourceRefID::compareTo(const SourceRefID& other) const {
    const int order = compareText(id, other.id);
    return order != 0 ? order : compareText(nodeFilter, other.nodeFilter);
}

// --- AttributeRefID ----------------------------------------------------------------------------

int dtpAttribID::AttributeRefID::compare(const dtpDB_ID& other) const {
    if (const auto* reference = dynamic_cast<const AttributeRefID*>(&other)) return compareTo(*reference);
    return compareByType(typeid(*this), typeid(other));
}

void dtpAttribID::AttributeRefID::clear() {
    dtpDB_ID::clear();
    // The target goes with the identifier; a leftover one would still count in compareTo.
    target = dtpVORNObjectRef();
}

int dtpAttribID::AttributeRefID::compareTo(const AttributeRefID& other) const {
    const int order = compareText(id, other.id);
    return order != 0 ? order : dtpVORNObjectRef::compare(target, other.target);
}

// --- dtpAttribID -------------------------------------------------------------------------------

dtpAttribID::dtpAttribID(const dtpXMLElement& element) {
    // The key is itself an identifier, so passing *this fills its inherited id.
    element.getIDAttribute(u"A", *this);
    priceNumber = element.getIntAttribute(u"PN");
    element.getIDAttribute(u"TN", transformation);
    element.getIDAttribute(u"SR", sourceRef);
    // Read through its own accessor, so that a filter stored under its old name equals a current
    // one.
    element.getNodeFilterAttribute(u"NF", sourceRef.nodeFilter);
    readExtendedAttributes(element);
}

int dtpAttribID::compare(const dtpDB_ID& other) const {
    if (const auto* attribute = dynamic_cast<const dtpAttribID*>(&other)) return compareTo(*attribute);
    return compareByType(typeid(*this), typeid(other));
}

// A cleared key need not equal a new one: a price number of 7 survives and still makes compareTo
// differ.
void dtpAttribID::clear() {
    dtpDB_ID::clear();
    transformation.clear();
    sourceRef.clear();
    attributeRef.clear();
    termItem = 0;
    compositeAttributeType.clear();
    compositeAttributeObject.clear();
}

// A part is looked at only while all earlier ones are equal. A new member has to be added here
// too, or keys that differ only in it count as the same key.
int dtpAttribID::compareTo(const dtpAttribID& other) const {
    int order = compareText(id, other.id);
    if (order == 0) order = compareInt(priceNumber, other.priceNumber);
    if (order == 0) order = transformation.compare(other.transformation);
    if (order == 0) order = sourceRef.compareTo(other.sourceRef);
    if (order == 0) order = attributeRef.compareTo(other.attributeRef);
    if (order == 0) order = compareInt(termItem, other.termItem);
    if (order == 0) order = compareInt(valueMode, other.valueMode);
    if (order == 0) order = compareText(compositeAttributeType, other.compositeAttributeType);
    if (order == 0) order = compareText(compositeAttributeObject, other.compositeAttributeObject);
    return order;
}

// Compares with a key made from the identifier text alone, so a value mode or a node filter by
// itself already makes the answer false.
bool dtpAttribID::compareToPlain() const { return compareTo(dtpAttribID(id)) == 0; }

// The codes must match those read by the constructor, or a part is lost between writing and
// reading a record.
void dtpAttribID::writeAttributes(dtpXMLElement& element) const {
    element.setIDAttribute(u"A", *this);
    element.setIntAttribute(u"PN", priceNumber);
    element.setIDAttribute(u"TN", transformation);
    element.setIDAttribute(u"SR", sourceRef);
    element.setAttribute(u"NF", sourceRef.nodeFilter);
    writeExtendedAttributes(element);
}

void dtpAttribID::writeExtendedAttributes(dtpXMLElement& element) const {
    element.setIntAttribute(u"TP", termItem);
    element.setIntAttribute(u"VM", valueMode);
    element.setIDAttribute(u"AR", attributeRef);
    // The target is not part of the reference's own AR code; it takes two more, for object and
    // type.
    element.setObjectRefAttributes(u"TO", u"TOT", attributeRef.target);
    element.setAttribute(u"CAT", compositeAttributeType);
    element.setAttribute(u"CAO", compositeAttributeObject);
}

// Assigns only the parts that writeExtendedAttributes writes; identifier, price number,
// transformation and source reference keep what the caller set before.
void dtpAttribID::readExtendedAttributes(const dtpXMLElement& element) {
    element.getIDAttribute(u"AR", attributeRef);
    element.getObjectRefAttributes(u"TO", u"TOT", attributeRef.target);
    termItem = element.getIntAttribute(u"TP");
    valueMode = element.getIntAttribute(u"VM");
    compositeAttributeType = element.getStringAttribute(u"CAT");
    compositeAttributeObject = element.getStringAttribute(u"CAO");
}

// The numbering differs from the comparison order: the source reference comes before the attribute
// reference and the transformation. Node filter and reference target are not printed, so keys that
// differ only there give the same text.
std::u16string dtpAttribID::toString() const {
    auto number = [](int32_t value) { return dtpVORNStringUtils::toString(value, false); };
    return u"(1)" + id + u", (2)" + number(priceNumber) + u", (3)" + sourceRef.id + u", (4)" + attributeRef.id +
           u", (5)" + transformation.id + u", (6)" + number(termItem) + u", (7)" + number(valueMode) + u", (8)" +
           compositeAttributeType + u", (9)" + compositeAttributeObject;
}

void dtpAttribID::setSourceRefID(const std::u16string& refType, const std::u16string& filter) {
    // Replaces type and filter together; an empty filter removes the former one.
    sourceRef = SourceRefID(refType, filter);
}

void dtpAttribID::setAttributeRefID(const std::u16string& reference) { attributeRef = AttributeRefID(reference); }

void dtpAttribID::clearPseudoChildren() {
    // Recognises the type that pseudoChildrenID sets; another reference type is left alone.
    if (sourceRef.id == kPseudoChildrenRefType) sourceRef.clear();
}

dtpAttribID dtpAttribID::withoutPriceNumber(const dtpAttribID& a) {
    dtpAttribID result(a);
    result.priceNumber = 0;
    return result;
}

dtpAttribID dtpAttribID::withoutAttributeRef(const dtpAttribID& a) {
    dtpAttribID result(a);
    // Also drops the reference's target, through the overridden clear.
    result.attributeRef.clear();
    return result;
}

dtpAttribID dtpAttribID::withoutSourceRef(const dtpAttribID& a) {
    dtpAttribID result(a);
    // Uses the inherited clear, so a node filter remains and still counts in comparisons.
    result.sourceRef.clear();
    return result;
}

// Starts from the identifier alone, so parts not copied here fall back to their defaults. A key
// with price number 3, term item 2 and value mode 1 becomes one with 0, 2 and 0.
dtpAttribID dtpAttribID::selectionKey(const dtpAttribID& a) {
    dtpAttribID result(a.id);
    result.termItem = a.termItem;
    if (a.attributeRef.id != kTemplateSectionReference) result.setAttributeRefID(a.attributeRef.id);
    return result;
}

// Starts from a full copy, unlike selectionKey, so source, reference, value mode and composite
// parts still separate the lists. Term items 2 and 5 both become 1, while 0 stays 0 and keeps its
// own list.
dtpAttribID dtpAttribID::transformationKey(const dtpAttribID& a) {
    dtpAttribID result(a);
    result.priceNumber = 0;
    if (result.termItem != 0) result.termItem = 1;
    return result;
}

dtpAttribID dtpAttribID::assetContentID(const SourceRefID& source) {
    dtpAttribID result(u"zorva.asset.content");
    // Copies the whole source reference, so its node filter comes along.
    if (!source.isEmpty()) result.sourceRef = source;
    return result;
}

// The identifier itself stays empty; the request is carried by the source reference alone.
dtpAttribID dtpAttribID::pseudoChildrenID(const std::u16string& filter) {
    dtpAttribID result;
    result.setSourceRefID(kPseudoChildrenRefType, filter);
    return result;
}

// From here to prodTemplateMaxHeightID each call returns a new key with only its identifier set,
// so a caller can add a price number or reference without affecting others.
dtpAttribID dtpAttribID::pseudoAttrValueID() { return dtpAttribID(u"zorva.pseudoAttrValue"); }
dtpAttribID dtpAttribID::pseudoExportDataID() { return dtpAttribID(u"zorva.pseudoExportData"); }
dtpAttribID dtpAttribID::pseudoKeyletterID() { return dtpAttribID(u"zorva.pseudoKeyletter"); }
dtpAttribID dtpAttribID::pseudoObjectID() { return dtpAttribID(u"zorva.pseudoObjectID"); }
dtpAttribID dtpAttribID::pseudoObjectNameID() { return dtpAttribID(u"zorva.pseudoObjectName"); }
dtpAttribID dtpAttribID::pseudoTableTextID() { return dtpAttribID(u"zorva.pseudoTableText"); }
dtpAttribID dtpAttribID::pseudoVariantInfoID() { return dtpAttribID(u"zorva.pseudoVariantInfo"); }
dtpAttribID dtpAttribID::publicationMasterDocumentID() { return dtpAttribID(u"zorva.publicationMasterDocument"); }
dtpAttribID dtpAttribID::pageNumberID() { return dtpAttribID(u"zorva.page.pageNumber"); }
dtpAttribID dtpAttribID::pageNumberPrefixID() { return dtpAttribID(u"zorva.page.pageNumberPrefix"); }
dtpAttribID dtpAttribID::pageSpaceDataID() { return dtpAttribID(u"zorva.page.spacedata"); }
dtpAttribID dtpAttribID::pageTemplateDataID() { return dtpAttribID(u"zorva.pageTemplateData"); }
dtpAttribID dtpAttribID::publicationPageWidthID() { return dtpAttribID(u"zorva.publication.pageWidth"); }
dtpAttribID dtpAttribID::publicationPageHeightID() { return dtpAttribID(u"zorva.publication.pageHeight"); }
dtpAttribID dtpAttribID::documentSpreadCountID() { return dtpAttribID(u"zorva.documentSpreadCount"); }
dtpAttribID dtpAttribID::prodTemplateMinWidthID() { return dtpAttribID(u"zorva.publication.prodTemplate.minWidth"); }
dtpAttribID dtpAttribID::prodTemplateMaxWidthID() { return dtpAttribID(u"zorva.publication.prodTemplate.maxWidth"); }
dtpAttribID dtpAttribID::prodTemplateMinHeightID() {
    return dtpAttribID(u"zorva.publication.prodTemplate.minHeight");
}
dtpAttribID dtpAttribID::prodTemplateMaxHeightID() {
    return dtpAttribID(u"zorva.publication.prodTemplate.maxHeight");
}

// --- element accessors ---------------------------------------------------------------------------

dtpAttribID dtpXMLElement::getAttribIDAttribute(const std::u16string& attrName) const {
    // One attribute holds just the identifier text, so the other parts keep their defaults.
    return dtpAttribID(getAttribute(attrName));
}

// For records that store these parts under names of their own. The remaining parts stay at their
// defaults until readExtendedAttributes is called on the result.
dtpAttribID dtpXMLElement::getAttribIDFromAttributes(const std::u16string& idName,
                                                     const std::u16string& priceNumberName,
                                                     const std::u16string& transformationName,
                                                     const std::u16string& sourceRefName,
                                                     const std::u16string& nodeFilterName) const {
    dtpAttribID result(getAttribute(idName));
    result.priceNumber = getIntAttribute(priceNumberName);
    getIDAttribute(transformationName, result.transformation);
    const std::u16string& sourceRef = getAttribute(sourceRefName);
    if (!sourceRef.empty()) result.sourceRef.id = sourceRef;
    // An empty name means the caller has no filter attribute, and the filter stays empty.
    if (!nodeFilterName.empty()) getNodeFilterAttribute(nodeFilterName, result.sourceRef.nodeFilter);
    return result;
}

void dtpXMLElement::getNodeFilterAttribute(const std::u16string& attrName, std::u16string& value) const {
    getStringAttribute(attrName, value);
    // Only an exact match is translated. The element keeps the old text; the new name reaches a
    // record when the key is written again.
    if (value == kOldSectionFilter) value = kSectionFilter;
}
