// Data of an attribute block of an attribute-group area.

#include "dtpAttributeGroupAttributeRef.h"

dtpAttributeGroupAttributeRef::dtpAttributeGroupAttributeRef(const dtpVORNObjectRef& object,
                                                             const dtpAttribID& attribute, dtpRef* group)
    : dtpRef(group) {
    name = kTagName;
    setObjectRef(object);
    setAttribID(attribute);
}

dtpAttributeGroupAttributeRef::dtpAttributeGroupAttributeRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpRef(element, parent) {}

bool dtpAttributeGroupAttributeRef::setAttribID(const dtpAttribID& attribute) {
    if (attribute.isEmpty()) return false;
    setAttribute(u"A", attribute.id);
    return true;
}
