// A user type of the server with its child types and attributes, and its printable form.
#include "dtpUserTypeDetail.h"

void dtpUserTypeDetail::print(FILE* file) const { writeText(file, toString()); }

std::u16string dtpUserTypeDetail::toString() const {
    std::u16string text = u"dtpUserTypeDetail(" + status + u", " + info.id.id + u", " + info.name + u"\n";
    for (const Info& child : children) text += u"   " + child.id.id + u", " + child.name + u"\n";
    for (const dtpAttribID& attribute : validAttributes) text += u"   " + attribute.id + u"\n";
    return text + u")";
}
