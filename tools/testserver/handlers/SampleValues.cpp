// What the smaller services' handlers share: sample data, optional values and context checks.
#include "SampleValues.h"

#include "SampleData.h"
#include "soapH.h"

namespace vorntest {

// Gives the service handlers their common steps: open a data file, find a node, turn attributes
// into context-owned optional values, and check the scope of a request. A handler calls
// serviceData first and, on a null node, returns the error that the fault left in the context. The
// document is passed in by the caller because the returned node merely points into it, so it has
// to live as long as the nodes are used. The form parser stands apart and works on plain strings.
pugi::xml_node serviceData(struct soap* soap, SampleDocument& document, const char* fileName, const char* root) {
    pugi::xml_node data;
    if (loadSampleData(soap, fileName, document)) data = document.child(root);
    if (!data) soap_receiver_fault(soap, "sample data missing", nullptr);
    return data;
}

// Searches depth first below data, without data itself, and takes the first match. An element
// without the attribute matches an empty id.
pugi::xml_node findById(pugi::xml_node data, const char* element, const std::string& id) {
    return data.find_node(
        [&](pugi::xml_node n) { return std::string(n.name()) == element && id == n.attribute("id").value(); });
}

std::string* newText(struct soap* soap, const std::string& value) {
    std::string* p = soap_new_std__string(soap);
    *p = value;
    return p;
}

// An attribute that is present but empty gives an empty text, not null.
std::string* optionalText(struct soap* soap, pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? newText(soap, a.value()) : nullptr;
}

// Text that is not a number gives a pointer to 0, which stays distinct from the null of a missing
// attribute.
int* optionalNumber(struct soap* soap, pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return nullptr;
    int* p = soap_new_int(soap);
    *p = a.as_int();
    return p;
}

bool* optionalFlag(struct soap* soap, pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return nullptr;
    bool* p = soap_new_bool(soap);
    *p = a.as_bool();
    return p;
}

// The context is checked first, so when both are unknown the status names the context.
std::string scopeStatus(struct soap* soap, const std::string& context, const std::string& workspace) {
    SampleDocument contexts, workspaces;
    loadSampleData(soap, "ContextWS.xml", contexts);
    loadSampleData(soap, "WorkspaceWS.xml", workspaces);
    if (!context.empty() && !contexts.child("contexts").find_child_by_attribute("context", "id", context.c_str()))
        return "Unknown context " + context;
    const pugi::xml_node list = workspaces.child("workspaces");
    // "Main" is an alias: it matches the workspace flagged main="true", whatever its id.
    const bool known = workspace == "Main" ? bool(list.find_child_by_attribute("workspace", "main", "true"))
                                           : bool(list.find_child_by_attribute("workspace", "id", workspace.c_str()));
    if (!workspace.empty() && !known)
        return "Unknown workspace " + workspace;
    return "OK";
}

// Walks from delimiter to delimiter. With boundary X, a part named "data" holding abc and followed
// by a line break and --X-- gives parts["data"] = "abc". Parts read before a malformed one remain
// in the map when false is returned, and a repeated name keeps the last content.
bool multipartParts(const std::string& body, const std::string& boundary, std::map<std::string, std::string>& parts) {
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    if (boundary.empty() || at == std::string::npos) return false;
    for (;;) {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0) return true;
        const size_t headersEnd = body.find("\r\n\r\n", at);
        const size_t next = body.find("\r\n" + delimiter, at);
        // A blank line found beyond the next delimiter belongs to a later part, so this part has
        // no end of headers.
        if (headersEnd == std::string::npos || next == std::string::npos || headersEnd > next) return false;
        const std::string headers = body.substr(at, headersEnd - at);
        const size_t nameAt = headers.find("name=\"");
        if (nameAt != std::string::npos) {
            const size_t nameEnd = headers.find('"', nameAt + 6);
            parts[headers.substr(nameAt + 6, nameEnd - nameAt - 6)] = body.substr(headersEnd + 4, next - headersEnd - 4);
        }
        // Skips the line break before the delimiter, so that at points to the delimiter again, as
        // the top of the loop expects.
        at = next + 2;
    }
}

}  // namespace vorntest
