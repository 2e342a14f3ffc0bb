#pragma once
// The document action "convertToVORNLinks": ties typed content to the server, one text range or
// image of one page item to a reference, or every page item to the values of one server object.

#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"

#include <string>

class dtpDocument;

class dtpConvertToVORNLinksHandler {
public:
    static const char16_t* getActionName() { return u"convertToVORNLinks"; }
    // The reply element, or the failure text (also shown to the user).
    static std::u16string perform(dtpDocument& document, const std::u16string& request);
    // Matches every page item against the object's attribute values, longest value first, and
    // answers the reply element with the counts of links made, frames without any and characters
    // left unreferenced.
    static std::u16string convertToTemplate(dtpDocument& document, const std::u16string& bgColour,
                                            const dtpVORNObjectRef& object, const dtpVersionDetail& version);
};

// Removes the markup tags of a server value, keeping the escaped "<lt/>" and "<gt/>" as their
// characters; a "<" without a later ">" stays.
void stripValueMarkup(std::u16string& text);
