// Finds the required item a request lacks by reading it leniently and writing it back.
#include "RequestCheck.h"

#include "SoapContext.h"
#include "soapH.h"

#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <sstream>

namespace vorntest {
namespace {

std::string localName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// Namespace declarations and schema-instance attributes are no items of the request.
bool isItem(const pugi::xml_attribute& attribute) {
    const std::string name = attribute.name();
    return name.rfind("xmlns", 0) != 0 && name.rfind("xsi:", 0) != 0;
}

// The n-th child element of that local name; null when there are fewer.
pugi::xml_node nthChild(const pugi::xml_node& parent, const std::string& name, int n) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && localName(child.name()) == name && n-- == 0) return child;
    return {};
}

// What `written` has that `received` lacks, as a path below `path`; empty when nothing.
std::string firstMissing(const pugi::xml_node& received, const pugi::xml_node& written, const std::string& path) {
    for (pugi::xml_attribute attribute : written.attributes()) {
        if (!isItem(attribute)) continue;
        bool found = false;
        for (pugi::xml_attribute had : received.attributes()) found = found || localName(had.name()) == localName(attribute.name());
        if (!found) return path + "/@" + localName(attribute.name());
    }
    std::map<std::string, int> seen;  // list entries pair up in order
    for (pugi::xml_node child : written.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = localName(child.name());
        const pugi::xml_node had = nthChild(received, name, seen[name]++);
        if (!had) return path + "/" + name;
        std::string missing = firstMissing(had, child, path + "/" + name);
        if (!missing.empty()) return missing;
    }
    return {};
}

}  // namespace

std::string missingRequiredItem(const std::string& message) {
    pugi::xml_document received;
    if (!received.load_string(message.c_str())) return {};
    pugi::xml_node request;
    for (pugi::xml_node envelope : received.children())
        for (pugi::xml_node body : envelope.children())
            if (localName(body.name()) == "Body") request = body.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!request) return {};

    SoapContext reader(SOAP_C_UTFSTRING);
    std::istringstream in(message);
    reader->is = &in;
    int type = 0;
    const void* object = nullptr;
    if (!soap_begin_recv(reader.get()) && !soap_envelope_begin_in(reader.get()) && !soap_recv_header(reader.get()) &&
        !soap_body_begin_in(reader.get()))
        object = soap_getelement(reader.get(), nullptr, &type);
    if (!object) return {};

    SoapContext writer(SOAP_C_UTFSTRING | SOAP_XML_TREE);
    std::ostringstream out;
    writer->os = &out;
    if (soap_begin_send(writer.get()) || soap_putelement(writer.get(), object, request.name(), 0, type) ||
        soap_end_send(writer.get()))
        return {};
    pugi::xml_document written;
    if (!written.load_string(out.str().c_str()) || !written.first_child()) return {};
    return firstMissing(request, written.first_child(), localName(request.name()));
}

}  // namespace vorntest
