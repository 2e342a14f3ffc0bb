#pragma once
// An attribute identifier with every part set, so that losing or changing any one part shows.

#include "dtpAttribID.h"

inline dtpAttribID fullAttribID() {
    dtpAttribID a(u"attr", 2, dtpTransformation::ID(u"tf"));
    a.setSourceRefID(u"refType", u"filter");
    a.attributeRef = dtpAttribID::AttributeRefID(u"ref", dtpVORNObjectRef(u"target", u"Product"));
    a.termItem = 3;
    a.valueMode = 1;
    a.compositeAttributeType = u"cat";
    a.compositeAttributeObject = u"cao";
    return a;
}
