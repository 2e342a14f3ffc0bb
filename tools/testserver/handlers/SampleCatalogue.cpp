// The test server's sample catalogue: its object tree and what each object holds.
#include "SampleCatalogue.h"

#include "SampleData.h"
#include "TestServer.h"

#include <fstream>
#include <sstream>

namespace vorntest {

namespace {

// Links may make the tree a graph; no path to an object is longer than this.
constexpr int kMaxTreeDepth = 64;

}  // namespace

// Turns the catalogue file into an index that the other methods only read, so load has to come
// before the queries. The index keeps the parsed document together with a map by identifier and a
// list in tree order, whose nodes point into that document. Children and paths resolve links
// through this index, downwards and upwards, while name and value lookups need just the node they
// are given. After a failed load an empty index stands in, so lookups give null nodes or empty
// lists instead of touching a null pointer.
bool SampleCatalogue::load(struct soap* soap) {
    const std::string dataDir = TestServer::of(soap).dataDir();
    const auto make = [&dataDir](const std::string& path) -> std::shared_ptr<const void> {
        auto index = std::make_shared<Index>();
        index->dataDir = dataDir;
        if (!parseSampleFile(path, index->document) || !index->document.child("catalogue")) return nullptr;
        for (pugi::xpath_node found : index->document.select_nodes("/catalogue/tree//object")) {
            const pugi::xml_node object = found.node();
            // The first object with an identifier wins. A later one with the same identifier
            // enters neither the map nor the order, which keeps the two in step.
            if (index->objects.emplace(object.attribute("id").value(), object).second) index->order.push_back(object);
        }
        return index;
    };
    // The cast must name the same type that the lambda creates, because the pointer passes through
    // the sample store as void.
    auto made = std::static_pointer_cast<const Index>(
        TestServer::of(soap).samples().get("catalogue", dataDir + "/catalogue.xml",
                                                                     TestServer::requestOf(soap), make));
    const bool loaded = made != nullptr;
    index_ = loaded ? std::move(made) : std::make_shared<const Index>();
    return loaded;
}

pugi::xml_node SampleCatalogue::object(const std::string& id) const {
    const auto found = index_->objects.find(id);
    return found == index_->objects.end() ? pugi::xml_node() : found->second;
}

pugi::xml_node SampleCatalogue::root() const { return index_->document.child("catalogue").child("tree"); }

std::vector<pugi::xml_node> SampleCatalogue::children(pugi::xml_node object) const {
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node child : object.children()) {
        if (std::string(child.name()) == "object") result.push_back(child);
        else if (std::string(child.name()) == "link")
            if (pugi::xml_node linked = this->object(child.attribute("object").value())) result.push_back(linked);
    }
    return result;
}

std::vector<std::vector<pugi::xml_node>> SampleCatalogue::paths(pugi::xml_node object) const {
    std::vector<std::vector<pugi::xml_node>> result;
    if (object) pathsTo(object, 0, result);
    return result;
}

// Climbs from the object to the tree element and builds the paths on the way back. If C lies below
// A and is also linked from B, the places are C itself and the link in B, which gives A, C and
// then B, C. A cycle of links ends at the depth limit: that branch adds no path, so the callers
// above it have nothing to extend.
void SampleCatalogue::pathsTo(pugi::xml_node object, int depth, std::vector<std::vector<pugi::xml_node>>& out) const {
    if (depth > kMaxTreeDepth) return;
    std::vector<pugi::xml_node> places{object};
    for (pugi::xpath_node link : index_->document.select_nodes("/catalogue/tree//link"))
        if (object.attribute("id").value() == std::string(link.node().attribute("object").value()))
            places.push_back(link.node());
    for (pugi::xml_node place : places) {
        const pugi::xml_node parent = place.parent();
        // A place directly below the tree element has no object above it, so its path starts here
        // with the object alone.
        if (std::string(parent.name()) != "object") {
            out.push_back({object});
            continue;
        }
        std::vector<std::vector<pugi::xml_node>> above;
        pathsTo(parent, depth + 1, above);
        for (std::vector<pugi::xml_node>& path : above) {
            path.push_back(object);
            out.push_back(std::move(path));
        }
    }
}

std::string SampleCatalogue::name(pugi::xml_node object, const std::string& context) {
    if (pugi::xml_node local = object.find_child_by_attribute("name", "context", context.c_str()))
        return local.child_value();
    return object.attribute("name").value();
}

// Entries for the context replace the general ones and are not merged with them. With "red" for no
// context and "rot" for "de", asking for "de" gives just "rot" and asking for "fr" gives "red".
std::vector<std::string> SampleCatalogue::values(pugi::xml_node attribute, const std::string& context) {
    std::vector<std::string> inContext, general;
    for (pugi::xml_node value : attribute.children("value")) {
        const pugi::xml_attribute valueContext = value.attribute("context");
        if (!valueContext) general.push_back(value.child_value());
        else if (context == valueContext.value()) inContext.push_back(value.child_value());
    }
    return inContext.empty() ? general : inContext;
}

bool SampleCatalogue::readDataFile(const std::string& name, std::string& bytes) const {
    if (name.empty() || name.front() == '/') return false;
    std::istringstream parts(name);
    // Checks the name component by component, so "a/../b" and "a//b" are refused while "a/b.pdf"
    // passes.
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    std::ifstream in(index_->dataDir + "/" + name, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    // An empty file sets the fail bit of content, not of the result: bytes becomes empty and the
    // method still returns true.
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

}  // namespace vorntest
