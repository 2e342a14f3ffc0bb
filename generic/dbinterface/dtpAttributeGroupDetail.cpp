// One attribute group with its child groups and attributes, and its printable form.
#include "dtpAttributeGroupDetail.h"

void dtpAttributeGroupDetail::print(FILE* file) const {
    dtpServiceResult::print(file);
    writeText(file, u"dtpAttributeGroupDetail(" + id.id + u", " + name + u")\n");
    const std::u16string separator = u"\n" + std::u16string(16, u' ');
    for (const dtpAttributeGroupDetail& group : groups) {
        writeText(file, separator);
        group.print(file);
    }
    for (const dtpAttributeDetail& attribute : attributes) {
        writeText(file, separator);
        attribute.print(file);
    }
}
