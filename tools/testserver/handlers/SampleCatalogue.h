#pragma once
// The sample catalogue of the test server ("catalogue.xml" of the data folder): the object tree
// with its objects' attribute values, media, references, tables and page plans. A handle on what
// the server made of the file (read once, again when it changed); the nodes stay valid as long
// as the handle.

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct soap;

namespace vorntest {

class SampleCatalogue {
public:
    // Reads the catalogue of the server serving soap; false, with the reason on stderr, when it is
    // missing or not well-formed.
    bool load(struct soap* soap);

    // The object of that identifier; a null node when unknown.
    pugi::xml_node object(const std::string& id) const;
    // The server's root object, above the tree's top objects: it has no identifier and no type.
    pugi::xml_node root() const;

    // Every object once, in tree order.
    const std::vector<pugi::xml_node>& objects() const { return index_->order; }
    // The children of an object in the tree, linked objects included, in order.
    std::vector<pugi::xml_node> children(pugi::xml_node object) const;
    // Every path from the root to the object (its own place and the places that link it), each
    // root first and ending with the object.
    std::vector<std::vector<pugi::xml_node>> paths(pugi::xml_node object) const;

    // The object's name in a context.
    static std::string name(pugi::xml_node object, const std::string& context);
    // The value texts of an attribute in a context: its entries for that context, else those
    // without a context.
    static std::vector<std::string> values(pugi::xml_node attribute, const std::string& context);

    // The bytes of a file of the data folder named by catalogue data; false when the name leaves
    // the folder or the file cannot be read.
    bool readDataFile(const std::string& name, std::string& bytes) const;

private:
    // The parsed file and its index of objects.
    struct Index {
        std::string dataDir;
        pugi::xml_document document;
        std::map<std::string, pugi::xml_node> objects;
        std::vector<pugi::xml_node> order;
    };

    void pathsTo(pugi::xml_node object, int depth, std::vector<std::vector<pugi::xml_node>>& out) const;

    std::shared_ptr<const Index> index_ = std::make_shared<const Index>();
};

}  // namespace vorntest
