// Data of an attribute block of an attribute-group area.

#include "dtpAttributeGroupAttributeRef.h"

#include "dtpPageItemText.h"
#include "dtpRefBlocks.h"

// Keeps one block of an attribute group tied to its attribute, stored in "A", and to the group's
// object. Processing first updates the block's own data and then hands over to the shared block
// code; performAction redirects references that are passed to it.
dtpAttributeGroupAttributeRef::dtpAttributeGroupAttributeRef(const dtpVORNObjectRef& object,
                                                             const dtpAttribID& attribute, dtpRef* group)
    : dtpBlockRef(group) {
    name = kTagName;
    setObjectRef(object);
    setAttribID(attribute);
}

dtpAttributeGroupAttributeRef::dtpAttributeGroupAttributeRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpBlockRef(element, parent) {}

bool dtpAttributeGroupAttributeRef::setAttribID(const dtpAttribID& attribute) {
    if (attribute.isEmpty()) return false;
    setAttribute(u"A", attribute.id);
    return true;
}

namespace {

// Only the object type is of interest here, so an empty attribute is enough to build the sample
// reference.
const std::u16string& attributeObjectType() {
    static const std::u16string type = dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID()).objectTypeID;
    return type;
}

}  // namespace

bool dtpAttributeGroupAttributeRef::setObjectRef(const dtpVORNObjectRef& object) {
    if (getObjectRef().objectTypeID == attributeObjectType()) return false;
    return replaceObjectAttributes(object, false);
}

bool dtpAttributeGroupAttributeRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    if (iterator && item) performAction(item, *this, false);
    return dtpRefBlocks::processBlock(*this, iterator, item, "dtpAttributeGroupAttributeRef should be in ref form\n");
}

bool dtpAttributeGroupAttributeRef::performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) {
    bool changed = dtpRef::performAction(item, reference, item && item->isUpdating() ? attributeObject : true);
    // For the block itself the base action is all; the redirection below is for other references.
    if (&reference == this) return changed;
    const dtpAttribID own = getAttribID();
    const dtpAttribID nested = reference.getAttribID();
    const dtpVORNObjectRef nestedObject = reference.getObjectRef();
    // A reference with an attribute but no object, unless it is the pseudo value, or one already
    // on an attribute object, shows the attribute itself and so gets the block's attribute as its
    // object.
    if ((nestedObject.isEmpty() && !nested.isEmpty() && nested.id != dtpAttribID::pseudoAttrValueID().id) ||
        nestedObject.objectTypeID == attributeObjectType())
        return reference.setObjectRef(dtpVORNObjectRef::Factory::createAttributeRef(own));
    // Other references take over attribute and object: in a block for B, one showing X changes to
    // B, and so does the pseudo value placeholder.
    if (!own.id.empty() && own.id != nested.id) {
        reference.setAttribute(u"A", own.id);
        reference.setObjectRef(getObjectRef());
        return true;
    }
    return changed;
}
