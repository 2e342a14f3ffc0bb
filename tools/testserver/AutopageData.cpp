// Writes the generated pagination section into a copy of the sample data.

#include "AutopageData.h"

#include <pugixml.hpp>

#include <cstdio>
#include <random>

namespace vorntest {

namespace {

// The generator picks a word with random() % 16, so the list has to keep exactly sixteen entries
// unless that modulus changes with it.
const char* const kWords[] = {"forged", "steel", "handle", "grip", "hardened", "tempered", "blade", "edge",
                              "polished", "head", "balanced", "durable", "precise", "workshop", "tool", "finish"};

// Pads to five digits, so 7 becomes "G-00007"; a larger number simply gets longer, and even the
// widest int32_t fits the buffer.
std::string productID(int32_t n) {
    char id[16];
    std::snprintf(id, sizeof id, "G-%05d", n);
    return id;
}

}  // namespace

// Both files are loaded and the publication found before anything is edited, and the edits stay in
// memory until the two saves at the end. The section is appended without looking for one from an
// earlier call, so each call needs a fresh copy of the data.
bool writeGeneratedSection(const std::string& dataDir, int32_t products, uint32_t seed) {
    pugi::xml_document catalogue, settings;
    const std::string cataloguePath = dataDir + "/catalogue.xml", settingsPath = dataDir + "/ObjectRetrievalWS.xml";
    if (!catalogue.load_file(cataloguePath.c_str()) || !settings.load_file(settingsPath.c_str())) return false;
    // Searches the whole tree, so the publication may be nested at any depth. A node without an id
    // yields an empty string, which never matches.
    pugi::xml_node publication = catalogue.find_node([](pugi::xml_node node) {
        return std::string(node.attribute("id").value()) == "PUB-AP";
    });
    if (!publication) return false;

    pugi::xml_node section = publication.append_child("object");
    section.append_attribute("type") = "PublicationSection";
    section.append_attribute("id") = kGeneratedSection;
    section.append_attribute("name") = "Generated list";
    // The section's list only refers to the products, in page order; the products themselves go
    // into a sibling folder. Both are filled in the same loop, so each reference has its object.
    pugi::xml_node list = section.append_child("autoPage");
    pugi::xml_node folder = publication.append_child("object");
    folder.append_attribute("type") = "folder";
    folder.append_attribute("id") = "F-generated";
    folder.append_attribute("name") = "Generated products";

    // Mixed heights: most descriptions take a line or a few, some half a column or more.
    std::mt19937 random(seed);
    // The weights add up to 100 and pick an index into words: 40 in 100 descriptions have 3 words,
    // 10 in 100 have 200, about 38 on average. The standard leaves the distribution's algorithm to
    // the library, so the lengths for a seed can differ between standard libraries.
    std::discrete_distribution<int> lengths({40, 30, 20, 10});
    const int words[] = {3, 15, 60, 200};
    for (int32_t n = 1; n <= products; ++n) {
        const std::string id = productID(n);
        list.append_child("objectRef").append_attribute("object") = id.c_str();
        pugi::xml_node product = folder.append_child("object");
        product.append_attribute("type") = "Product";
        product.append_attribute("id") = id.c_str();
        product.append_attribute("name") = id.c_str();
        product.append_attribute("defaultTemplate") = "TPL-ap-product";
        pugi::xml_node name = product.append_child("attribute");
        name.append_attribute("id") = "name";
        name.append_child("value").text() = ("Product " + id).c_str();
        std::string text;
        // Counts down so that the last word gets the full stop instead of a space. Each word takes
        // one draw from the shared generator, so a change to one product's draws changes all
        // products after it.
        for (int w = words[lengths(random)]; w > 0; --w) text += std::string(kWords[random() % 16]) + (w > 1 ? " " : ".");
        pugi::xml_node description = product.append_child("attribute");
        description.append_attribute("id") = "description";
        description.append_child("value").text() = text.c_str();
    }

    pugi::xml_node root = settings.child("objectRetrieval");
    pugi::xml_node pageSettings = root.append_child("section");
    // The first entry spells out std::pair to fix the list's element type; the other braces
    // convert to it.
    for (const auto& [name, value] : {std::pair{"id", kGeneratedSection}, {"pubTemplateSpreadForLeftPage", "1"},
                                      {"pubTemplateSpreadForRightPage", "2"}, {"continuationNotesSpread", "4"},
                                      {"continuationNotesPosition", "1"}, {"minPages", "2"},
                                      {"justifyOption", "0"}, {"docStoreSectionID", "DS-S-GEN"}})
        pageSettings.append_attribute(name) = value;
    // Before the sample's mounts, so that the first match is this one.
    pugi::xml_node mount = root.insert_child_before("mount", root.child("mount"));
    for (const auto& [name, value] : {std::pair{"objectType", "Product"}, {"section", kGeneratedSection},
                                      {"mountOption", "1"}, {"mountGap", "3"}, {"template", "TPL-ap-product"}})
        mount.append_attribute(name) = value;
    // The settings are written only once the catalogue has been saved.
    return catalogue.save_file(cataloguePath.c_str(), "  ") && settings.save_file(settingsPath.c_str(), "  ");
}

}  // namespace vorntest
