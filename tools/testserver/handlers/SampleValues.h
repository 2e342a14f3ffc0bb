#pragma once
// What the handlers of the smaller services share: their sample data file, optional values made
// in the context from data attributes, and the check of a context and workspace.

#include "SampleData.h"

#include <pugixml.hpp>
#include <map>
#include <string>

struct soap;

namespace vorntest {

// The root element `root` of the service's sample data file `fileName`; a null node, with a server
// fault in the context, when the file is missing or has no such root.
pugi::xml_node serviceData(struct soap* soap, SampleDocument& document, const char* fileName, const char* root);

// The element `element` with the identifier `id` anywhere below `data`; a null node when none.
pugi::xml_node findById(pugi::xml_node data, const char* element, const std::string& id);

// A text owned by the context.
std::string* newText(struct soap* soap, const std::string& value);
// The attribute `name` of a data node as an optional value owned by the context: null when the
// node lacks it.
std::string* optionalText(struct soap* soap, pugi::xml_node node, const char* name);
int* optionalNumber(struct soap* soap, pugi::xml_node node, const char* name);
bool* optionalFlag(struct soap* soap, pugi::xml_node node, const char* name);

// "OK" when the context and the workspace are listed by the context and workspace services' data
// ("ContextWS.xml", "WorkspaceWS.xml") or left empty (none named), else "Unknown context <id>" or
// "Unknown workspace <id>".
std::string scopeStatus(struct soap* soap, const std::string& context, const std::string& workspace);

// The parts of a multipart/form-data body by name; false when the body is no form of the boundary.
bool multipartParts(const std::string& body, const std::string& boundary, std::map<std::string, std::string>& parts);

}  // namespace vorntest
