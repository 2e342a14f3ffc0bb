#pragma once
// The attributes a story's characters carry: a paragraph style with local overrides, and a character
// style with local overrides and a hyperlink source. Overrides are named by their tagged-text tag
// ("ct" font style, "cf" font family, "cs" point size, ...) and hold its value as text.

#include "HostTypes.h"

#include <map>
#include <string>

class PropertySet;

using TextOverrides = std::map<std::u16string, std::u16string>;

struct CharAttributes {
    UID style = kInvalidUID;  // kInvalidUID: the document's default character style
    TextOverrides overrides;
    UID hyperlink = kInvalidUID;  // the hyperlink source the character belongs to
    bool operator==(const CharAttributes&) const = default;
};

struct ParaAttributes {
    UID style = kInvalidUID;  // kInvalidUID: the document's default paragraph style
    TextOverrides overrides;
    bool operator==(const ParaAttributes&) const = default;
};

void AttributeProperties(PropertySet& p, CharAttributes& attributes);
void AttributeProperties(PropertySet& p, ParaAttributes& attributes);
