// One server object as object retrieval describes it, and its printable form.
#include "dtpObjectDetail.h"

void dtpObjectDetail::print(FILE* file) const {
    // "dtpOjectDetail" is the established spelling of this debug form; keep it.
    writeText(file, u"dtpOjectDetail(" + workspace.id + u", " + context.id + u", " + objectRef.objectID + u",");
    for (const auto& [source, details] : referencedDetails) {
        writeText(file, u"\n   " + source.id + u" - ");
        for (const dtpObjectDetail& detail : details) {
            writeText(file, u"\n         ");
            detail.print(file);
        }
    }
    const std::u16string indent = u"\n                ";
    for (const dtpAttributeValue& value : attributes) {
        writeText(file, indent);
        value.print(file);
    }
    for (const dtpAssetDetail& asset : assets) writeText(file, indent + u"dtpAssetDetail(" + asset.toString() + u")\n");
    writeText(file, indent + objectRef.objectTypeID + indent + name + u")\n");
}

const std::vector<dtpObjectDetail>& dtpObjectDetail::getChildren() const {
    static const std::vector<dtpObjectDetail> none;
    const auto found = referencedDetails.find(dtpAttribID::pseudoChildrenID(u"").sourceRef);
    return found == referencedDetails.end() ? none : found->second;
}
