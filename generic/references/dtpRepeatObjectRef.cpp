// Data of an object block of a repeat area.

#include "dtpRepeatObjectRef.h"

dtpRepeatObjectRef::dtpRepeatObjectRef(const dtpVORNObjectRef& object, dtpRef* repeat) : dtpRef(repeat) {
    name = kTagName;
    setObjectRef(object);
}

dtpRepeatObjectRef::dtpRepeatObjectRef(const dtpXMLElement& element, dtpRef* parent) : dtpRef(element, parent) {}
