// A server version with its layer mappings, and its printable form.
#include "dtpVersionDetail.h"

// Formats the version as a header line followed by one line per mapping, ascending by template
// layer name because the map is sorted. Without mappings only the header remains. The text is
// complete before it is written.
void dtpVersionDetail::print(FILE* file) const {
    std::u16string text = u"dtpVersionDetail(" + versionID + u", " + context.id + u")\n";
    for (const auto& [templateLayer, mapping] : mappings) {
        text += u"dtpVersionDetail::Mapping(" + templateLayer + u", " + mapping.documentLayer + u", " +
                mapping.ownerVersionID + u", " + mapping.ownerContextID.id + u")\n";
    }
    writeText(file, text);
}

std::u16string dtpVersionDetail::toString() const {
    std::u16string text = u"dtpVersionDetail(" + versionID + u", " + context.id + u", " + workspace.id + u");\n";
    for (const auto& [templateLayer, mapping] : mappings) {
        // Indented by two spaces under a header ending in ");", a layout print does not share.
        text += u"  dtpVersionDetail::Mapping(" + templateLayer + u", " + mapping.documentLayer + u", " +
                mapping.ownerVersionID + u", " + mapping.ownerContextID.id + u", " + mapping.ownerWorkspaceID.id +
                u")\n";
    }
    return text;
}
