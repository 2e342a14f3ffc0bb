// The test server's sample product range as a catalogue team would receive it: sixty products in
// six families, named, described and priced in English and German, with small distinct pictures
// and technical data tables; and every medium of the catalogue where the asset folder says it is.
#include "FileContent.h"
#include "PdfWords.h"
#include "ProgramRun.h"
#include "TestServer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path kData = VORN_TESTSERVER_DATA;
constexpr const char* kSection = "S-CAT";
constexpr const char* kGerman = "ctx-de";
// Pictures stay small: a catalogue page holds dozens of them.
constexpr std::uintmax_t kMaxPictureBytes = 40 * 1024;

class SampleRange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(catalogue_.load_file((kData / "catalogue.xml").c_str()));
        for (pugi::xpath_node found : catalogue_.select_nodes("/catalogue/tree//object"))
            objects_.emplace(found.node().attribute("id").value(), found.node());
        const pugi::xml_node section = object(kSection);
        ASSERT_TRUE(section) << kSection;
        for (pugi::xml_node ref : section.child("autoPage").children("objectRef"))
            products_.push_back(object(ref.attribute("object").value()));
    }

    pugi::xml_node object(const std::string& id) const {
        const auto found = objects_.find(id);
        return found == objects_.end() ? pugi::xml_node() : found->second;
    }
    // An attribute's value in a context: the entry of that context, else the one without.
    static std::string value(pugi::xml_node product, const char* attribute, const char* context = nullptr) {
        const pugi::xml_node values = product.find_child_by_attribute("attribute", "id", attribute);
        std::string general;
        for (pugi::xml_node v : values.children("value")) {
            const pugi::xml_attribute own = v.attribute("context");
            if (!own) general = v.child_value();
            else if (context && std::string(own.value()) == context) return v.child_value();
        }
        return general;
    }

    pugi::xml_document catalogue_;
    std::map<std::string, pugi::xml_node> objects_;
    std::vector<pugi::xml_node> products_;
};

// The plain text of a tagged description: its first paragraph without tags.
std::string firstParagraph(const std::string& tagged) {
    const std::string first = tagged.substr(0, tagged.find('\r'));
    return std::regex_replace(first, std::regex("<[^>]*>"), "");
}

int sentences(const std::string& text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); ++at)
        if ((text[at] == '.' || text[at] == '!' || text[at] == '?') && (at + 1 == text.size() || text[at + 1] == ' '))
            ++count;
    return count;
}

TEST_F(SampleRange, SixtyProductsInSixFamiliesNamedAndDescribedInBothLanguages) {
    ASSERT_GE(products_.size(), 60u);
    std::set<std::string> families, english, german;
    std::map<int, int> lengths;
    int bold = 0, bulleted = 0;
    for (pugi::xml_node product : products_) {
        ASSERT_TRUE(product) << "a reference of " << kSection << " names no object";
        const std::string id = product.attribute("id").value();
        EXPECT_STREQ(product.attribute("type").value(), "Product") << id;
        EXPECT_STREQ(product.parent().attribute("type").value(), "productgroup") << id;
        families.insert(product.parent().attribute("id").value());
        english.insert(value(product, "name"));
        german.insert(value(product, "name", kGerman));
        EXPECT_NE(value(product, "name"), value(product, "name", kGerman)) << id;

        const std::string text = value(product, "description"), deText = value(product, "description", kGerman);
        EXPECT_NE(text, deText) << id;
        const int count = sentences(firstParagraph(text));
        EXPECT_GE(count, 1) << id;
        EXPECT_LE(count, 6) << id;
        EXPECT_EQ(count, sentences(firstParagraph(deText))) << id << ": the translation says as much";
        ++lengths[count];
        bold += text.find("<CharStyle:Bold>") != std::string::npos;
        bulleted += text.find("\r\n<ParaStyle:Body>\u2022 ") != std::string::npos;

        const pugi::xml_node price = product.find_child_by_attribute("attribute", "id", "price");
        const pugi::xml_node listPrice = price.find_child_by_attribute("term", "number", "1");
        EXPECT_GT(listPrice.attribute("value").as_double(), 0) << id;
        EXPECT_TRUE(object(product.child("asset").attribute("object").value())) << id << ": its picture";
    }
    EXPECT_EQ(families.size(), 6u);
    EXPECT_EQ(english.size(), products_.size()) << "every English name once";
    EXPECT_EQ(german.size(), products_.size()) << "every German name once";
    EXPECT_GE(lengths.size(), 4u) << "descriptions of several lengths";
    EXPECT_GE(bold, 5);
    EXPECT_GE(bulleted, 5);
}

// Some products carry a technical data table in each language, with the same rows.
TEST_F(SampleRange, TechnicalDataTablesInBothLanguages) {
    int withTables = 0;
    for (pugi::xml_node product : products_) {
        const pugi::xml_node general = product.find_child_by_attribute("table", "id", "specs");
        if (!general) continue;
        ++withTables;
        const std::string id = product.attribute("id").value();
        EXPECT_FALSE(general.attribute("context")) << id << ": the table without a context comes first";
        pugi::xml_node german;
        for (pugi::xml_node table : product.children("table"))
            if (std::string(table.attribute("context").value()) == kGerman) german = table;
        ASSERT_TRUE(german) << id;
        const auto rows = [](pugi::xml_node table) {
            std::vector<std::string> texts;
            for (pugi::xml_node row : table.children("row"))
                for (pugi::xml_node cell : row.children("cell")) texts.push_back(cell.child_value());
            return texts;
        };
        EXPECT_EQ(rows(general).size(), rows(german).size()) << id;
        EXPECT_NE(rows(general), rows(german)) << id;
    }
    EXPECT_GE(withTables, 12);
}

// At least twelve distinct pictures, each a PNG or JPEG file under 40 KB.
TEST_F(SampleRange, PicturesAreSmallDistinctImages) {
    std::set<std::string> pictures, contents;
    for (pugi::xml_node product : products_) pictures.insert(product.child("asset").attribute("object").value());
    EXPECT_GE(pictures.size(), 12u);
    for (const std::string& id : pictures) {
        const pugi::xml_node medium = object(id);
        ASSERT_TRUE(medium) << id;
        const std::filesystem::path file = kData / medium.attribute("file").value();
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        EXPECT_LT(std::filesystem::file_size(file), kMaxPictureBytes) << file;
        const std::string bytes = ReadFile(file);
        EXPECT_TRUE(bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0) << file;
        contents.insert(bytes);
    }
    EXPECT_EQ(contents.size(), pictures.size()) << "no two pictures alike";
}

// A PNG's width and height from its header; 0 by 0 for anything else.
std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.rfind("\x89PNG\r\n\x1a\n", 0) != 0) return {0, 0};
    const auto at = [&](size_t offset) {
        uint32_t n = 0;
        for (size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<uint8_t>(bytes[offset + i]);
        return n;
    };
    return {at(16), at(20)};
}

// Every product the planned pages place through the product templates has a main image like the
// range's: a drawn PNG of the size the catalogue gives it, as tall as the range's pictures, and
// the range's pictures are of their catalogue sizes too. No frame of the demo's first pages stays
// empty or shows a few pixels stretched.
TEST_F(SampleRange, PlannedProductsHavePicturesOfTheRangesSize) {
    std::set<std::string> planned;
    for (pugi::xpath_node mount : catalogue_.select_nodes("//pagePlan/cell/mount[starts-with(@template, 'TPL-product')]"))
        if (std::string(object(mount.node().attribute("object").value()).attribute("type").value()) == "Product")
            planned.insert(mount.node().attribute("object").value());
    EXPECT_EQ(planned, (std::set<std::string>{"P-100", "P-200", "P-300", "P-400"}));
    std::vector<pugi::xml_node> pictured;
    for (const std::string& id : planned) pictured.push_back(object(id));
    pictured.insert(pictured.end(), products_.begin(), products_.end());
    const uint32_t rangeHeight = object(products_.front().child("asset").attribute("object").value()).attribute("height").as_uint();
    for (pugi::xml_node product : pictured) {
        const std::string id = product.attribute("id").value();
        const pugi::xml_node image = object(product.find_child_by_attribute("asset", "referenceType", "mainImage").attribute("object").value());
        ASSERT_TRUE(image) << id << ": no main image";
        const std::pair<uint32_t, uint32_t> size = pngSize(ReadFile(kData / image.attribute("file").value()));
        EXPECT_EQ(size.first, image.attribute("width").as_uint()) << id;
        EXPECT_EQ(size.second, image.attribute("height").as_uint()) << id;
        EXPECT_EQ(size.second, rangeHeight) << id;
    }
}

// The range paginated by the host program in each edition of its publication shows that edition's
// context: the German edition (V-R, ctx-de) the German names, descriptions and table heads, the
// English one (V-R-en, ctx-en) the English ones; the prices are the same.
TEST(SampleRangePaginated, EachEditionShowsItsContextsTexts) {
    vorntest::TestServer server(vorntest::TestServerOptions{VORN_TESTSERVER_DATA, 0, -1, ""});
    ASSERT_TRUE(server.start());
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("vorn-range-" + std::to_string(::getpid()));
    const struct {
        const char* version;
        std::vector<const char*> shown, notShown;
    } cases[] = {
        {"V-R-en", {"Claw hammer 450 g", "A forged steel head", "Technical data", "Head weight", "EUR 18.90"},
         {"Latthammer", "Technische Daten"}},
        {"V-R", {"Latthammer 450 g", "Ein geschmiedeter Stahlkopf", "Technische Daten", "Kopfgewicht", "EUR 18.90"},
         {"Claw hammer", "Technical data"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        const std::filesystem::path request = home / "request.xml", pdf = home / "range.pdf";
        std::ofstream(request) << "<autopage2 V=\"" << c.version
                               << "\" processInternalID=\"range\"><mount sectionID=\"S-CAT\" untilNth=\"4\"/></autopage2>";
        const ProgramOutcome run = RunProgram("HOME=" + home.string() + " VORN_DB_PASSWORD=demo " + VORN_BINARY_DIR +
                                              "/host/vornhost --db-server " + server.httpUrl() +
                                              " --db-user demo --server autopage " + request.string() + " --pdf " +
                                              pdf.string());
        ASSERT_EQ(run.status, 0) << c.version << "\n" << run.output;
        const std::string text = ReadPdfWords(pdf.string()).Text();  // lines joined, as a reader reads on
        for (const char* shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << c.version << ": " << shown;
        for (const char* other : c.notShown) EXPECT_EQ(text.find(other), std::string::npos) << c.version << ": " << other;
    }
    std::filesystem::remove_all(home);
    server.stop();
}

// The server announces its data folder as the asset folder (a relative "defaultAssetPath"), and a
// client reads a medium at that folder / "relativePath" / name: for every medium of the catalogue
// that is the file the server itself serves.
TEST_F(SampleRange, EveryMediumLiesWhereTheAssetFolderSays) {
    pugi::xml_document authentication;
    ASSERT_TRUE(authentication.load_file((kData / "AuthenticationWS.xml").c_str()));
    const std::filesystem::path folder = kData / authentication.child("authentication").attribute("defaultAssetPath").value();
    int media = 0;
    for (const auto& [id, medium] : objects_) {
        if (std::string(medium.attribute("type").value()) != "Asset") continue;
        ++media;
        const std::filesystem::path read = folder / medium.attribute("relativePath").value() / medium.attribute("name").value();
        const std::filesystem::path served = kData / medium.attribute("file").value();
        ASSERT_TRUE(std::filesystem::is_regular_file(read)) << id << ": " << read;
        EXPECT_TRUE(std::filesystem::equivalent(read, served)) << id << ": " << read << " is not " << served;
    }
    EXPECT_GE(media, 23);
}

}  // namespace
