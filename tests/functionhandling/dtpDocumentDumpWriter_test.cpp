// The document dump over a fake host document: its lines, the order of items and well-formed XML.
#include "dtpDocumentDumpWriter.h"

#include "docmodelFakes.h"
#include "dtpPageInfo.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <random>
#include <sstream>
#include <set>

using namespace docmodel_test;

namespace {

// Two layers, "Locked" refusing new items; pages of 600 x 800 with one column.
class DumpHelper : public FakeDocumentHelper {
public:
    explicit DumpHelper(HostModel& model) : FakeDocumentHelper(model) {}
    // The larger count wins, so a test can ask for pages that hold no items without hiding those
    // the base class reports.
    int32_t getNumPages() override { return std::max(pages, FakeDocumentHelper::getNumPages()); }
    std::set<std::u16string> getLayers(bool) override { return layers; }
    // Refusing "Locked" is what makes the dump write LOCKED="TRUE" on that layer's line.
    bool canCreateOnLayer(const std::u16string& layer, bool) override { return layer != u"Locked"; }
    // Indexes count from 0, page numbers in the dump from 1.
    int32_t getPageNumber(int32_t pageIndex) override { return pageIndex + 1; }
    // Every page gets the same rectangles, given as left, top, right, bottom. The numbers differ
    // between bounds and margins, so mixing them up would show in the dump.
    bool getPageInfo(dtpPageInfo& info, int32_t) override {
        info.bounds = {0, 0, 600, 800};
        info.margins = {36, 36, 564, 764};
        info.columns = {{36, 36, 564, 764}};
        return true;
    }
    // A std::set is ordered, so the LAYER lines come in name order.
    std::set<std::u16string> layers{u"L", u"Locked"};
    int32_t pages = 0;
};

// An item with members writes them as anchored in its text, as a text frame does.
class AnchoringItem : public FakeItem {
public:
    AnchoringItem(HostModel& model, uint32_t uid) : FakeItem(model, uid), model(model), uid(uid) {}
    const char* getTypeName() const override { return "TEXT"; }
    // Each member is handed back to the dump handler, which writes it inside this item's
    // description with a running anchor number from 0. Members are wrapped as plain FakeItem
    // objects, so the nesting ends after one level.
    void writeXMLDescription(dtpXMLElement& description) override {
        int32_t anchor = 0;
        for (uint32_t member : model.find(uid)->members) {
            FakeItem inline_(model, member);
            dtpDumpDocumentHandler::getInstance()->dumpPageItem(inline_, anchor++, description);
        }
    }
    HostModel& model;
    uint32_t uid;
};

// Walks the items that are no member of another, in the model's order.
class DumpFactory : public FakeFactory {
public:
    explicit DumpFactory(HostModel& model) : FakeFactory(model), model(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        const HostItem* item = model.find(id.getUID());
        if (!item) return nullptr;
        if (!item->members.empty()) return std::make_unique<AnchoringItem>(model, id.getUID());
        return std::make_unique<FakeItem>(model, id.getUID());
    }
    // The members are collected first because an owner may come later in the model than its
    // members. Leaving them out here keeps an anchored item from being dumped twice, once nested
    // and once on its own.
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions&,
                                                                dtpDocument&) override {
        std::set<uint32_t> members;
        for (const HostItem& item : model.items) members.insert(item.members.begin(), item.members.end());
        std::vector<uint32_t> uids;
        for (const HostItem& item : model.items)
            if (!members.count(item.uid)) uids.push_back(item.uid);
        return std::make_unique<FakeIterator>(model, uids);
    }
    HostModel& model;
};

class DocumentDump : public ::testing::Test {
protected:
    // Each call builds a new helper and document from the fixture's fields, so a test can change
    // pages, layers or the model between two dumps. The helper has to be filled in before it is
    // moved into the document.
    std::string dump(bool withIDs) {
        auto helper = std::make_unique<DumpHelper>(model);
        helper->pages = pages;
        helper->layers = layers;
        dtpDocument document(std::move(helper));
        return dtpDocumentDumpWriter::dumpDocumentToString(document, withIDs);
    }
    static std::string item(const std::string& id, const std::string& location) {
        return "<PAGEITEM ID=\"" + id + "\" >\n" + location + "\n" + emptyRecords() + "</PAGEITEM>\n";
    }
    // The expected records come from default-constructed holders, so these tests check where the
    // records stand and not how the holders write themselves.
    static std::string emptyRecords() {
        return dtpVORNStringUtils::toUTF8(dtpVORNPageItemDataHolder().toString() + u"\n" +
                                          dtpVORNPlaceDataHolder().toString() + u"\n");
    }

    HostModel model;
    DumpFactory factory{model};
    int32_t pages = 0;
    std::set<std::u16string> layers{u"L", u"Locked"};
};

std::string documentData() {
    std::ostringstream out;
    dtpVORNDocDataHolder().writeTo(out);
    return out.str();
}

TEST_F(DocumentDump, LinesOfTheDocumentPagesAndItems) {
    // No item exists yet, so the page has to be asked for explicitly.
    pages = 1;
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<DOCUMENT TYPE=\"InDesign\" PAGES=\"1\">\n"
        "<LAYER NAME=\"L\"/>\n"
        "<LAYER NAME=\"Locked\" LOCKED=\"TRUE\"/>\n" +
        documentData() +
        "\n"
        "<PAGE NUMBER=\"1\">\n"
        "<LOCATION L=\"0\" T=\"0\" R=\"600\" B=\"800\" />\n"
        "<MARGINS L=\"36\" T=\"36\" R=\"564\" B=\"764\" />\n"
        "<COLUMN L=\"36\" T=\"36\" R=\"564\" B=\"764\" />\n"
        "</PAGE>\n";
    EXPECT_EQ(dump(true), head + "</DOCUMENT>\n") << "one page, no items";

    // The bottom of one third has no finite decimal form and is written as 0.333333, while 10.5
    // and the whole numbers appear without trailing zeros.
    model.addBox(7, 10.5, 20, 110, 1.0 / 3);
    EXPECT_EQ(dump(true),
              head + item("7", "<LOCATION L=\"10.5\" T=\"20\" R=\"110\" B=\"0.333333\" LAYER=\"L\" />") +
                  "</DOCUMENT>\n");
    EXPECT_EQ(dump(false).find("ID="), std::string::npos);
}

TEST_F(DocumentDump, AnchoredItemsInOversetTextAndPageOrder) {
    model.addBox(1, 0, 0, 0, 0).page = 1;      // on page 2, listed first
    model.addBox(2, 50, 50, 60, 60, {3, 4});  // a frame with two anchored items
    model.addBox(3, 0, 0, 0, 0);              // in overset text
    model.addBox(4, 55, 55, 58, 58);
    model.addBox(5, 0, 0, 0, 0);              // not anchored: a location, even at 0
    const std::string text = dump(true);
    const std::string frame = "<PAGEITEM ID=\"2\" TYPE=\"TEXT\" >\n"
                              "<LOCATION L=\"50\" T=\"50\" R=\"60\" B=\"60\" LAYER=\"L\" />\n" +
                              emptyRecords() +
                              "<PAGEITEM ID=\"3\" ANCHOR=\"0\" >\n<OVERSET LAYER=\"L\" />\n" + emptyRecords() +
                              "</PAGEITEM>\n"
                              "<PAGEITEM ID=\"4\" ANCHOR=\"1\" >\n"
                              "<LOCATION L=\"55\" T=\"55\" R=\"58\" B=\"58\" LAYER=\"L\" />\n" +
                              emptyRecords() + "</PAGEITEM>\n</PAGEITEM>\n";
    // Items 3 and 5 have the same all-zero rectangle. Only the anchored one is written as OVERSET;
    // the other keeps its location.
    const std::string zero = "<LOCATION L=\"0\" T=\"0\" R=\"0\" B=\"0\" LAYER=\"L\" />";
    const size_t items = text.find("<PAGEITEM");
    ASSERT_NE(items, std::string::npos);
    // Item 5 comes before the frame because its top is 0 against 50, and item 1 comes last because
    // it is on the second page, although the model lists it first.
    EXPECT_EQ(text.substr(items), item("5", zero) + frame + item("1", zero) + "</DOCUMENT>\n");
}

TEST_F(DocumentDump, NamesAndValuesAreEscapedIntoWellFormedXML) {
    layers = {u"Say \"hi\" & <go>"};
    model.addBox(1, 0, 0, 10, 10).layer = u"Say \"hi\" & <go>";
    const std::string text = dump(true);
    EXPECT_NE(text.find("<LAYER NAME=\"Say &quot;hi&quot; &amp; &lt;go&gt;\"/>"), std::string::npos) << text;
    // Parsing the dump back shows that the escapes restore the original name, both on the layer's
    // own line and in the item's location.
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(text.c_str())) << text;
    EXPECT_STREQ(parsed.child("DOCUMENT").child("LAYER").attribute("NAME").value(), "Say \"hi\" & <go>");
    EXPECT_STREQ(parsed.child("DOCUMENT").child("PAGEITEM").child("LOCATION").attribute("LAYER").value(),
                 "Say \"hi\" & <go>");
}

TEST_F(DocumentDump, NearEqualPositionsDumpTheSameTextInAnyWalkOrder) {
    std::vector<HostItem> items;
    for (uint32_t uid = 1; uid <= 200; ++uid) {
        HostItem item;
        item.uid = uid;
        item.page = static_cast<int32_t>(uid % 2);
        item.layer = u"L";
        // Ties on every coordinate, and differences far below the written precision.
        item.left = 100 + (uid % 3) * 1e-9;
        item.top = 100 + (uid % 5 == 0 ? 1e-12 : 0);
        item.right = 200 - (uid % 7) * 1e-9;
        item.bottom = 200;
        items.push_back(item);
    }
    std::string first;
    // The fixed seed makes a failing order come back on the next run.
    std::mt19937 random(50);
    for (int run = 0; run < 4; ++run) {
        std::shuffle(items.begin(), items.end(), random);
        model.items = items;
        const std::string text = dump(true);
        if (run == 0) first = text;
        EXPECT_EQ(text, first) << "walk order " << run;
    }
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(first.c_str()));
    std::vector<int> pagesOfItems;
    // Even UIDs were put on page 0 and odd ones on page 1, so a sorted list of these values means
    // that no item of the first page follows one of the second.
    for (pugi::xml_node item : parsed.child("DOCUMENT").children("PAGEITEM"))
        pagesOfItems.push_back(item.attribute("ID").as_int() % 2 == 0 ? 0 : 1);
    ASSERT_EQ(pagesOfItems.size(), 200u);
    EXPECT_TRUE(std::is_sorted(pagesOfItems.begin(), pagesOfItems.end()));
}

// Each case ties on the keys before the one it tests. In the second, top 5 beats top 10 although
// left is 50 against 0, so comparing left first would fail it.
TEST(DumpOrder, IsAStrictOrder) {
    using Location = dtpDocumentDumpWriter::ItemLocation;
    const int database = 0;
    const dtpPageItemIDData one(&database, 1), two(&database, 2);
    const struct {
        Location a, b;
        bool aFirst;
    } cases[] = {
        // page, left, top, right, bottom
        {{0, 500, 500, 600, 600}, {1, 0, 0, 0, 0}, true},      // page first
        {{0, 50, 5, 100, 100}, {0, 0, 10, 100, 100}, true},    // then top
        {{0, 10, 10, 100, 100}, {0, 50, 10, 100, 100}, true},  // then left
        {{0, 10, 10, 100, 90}, {0, 10, 10, 50, 100}, true},    // then bottom
        {{0, 10, 10, 90, 100}, {0, 10, 10, 100, 100}, true},   // then right
        {{0, 10, 10, 100, 100}, {0, 10, 10, 100, 100}, true},  // then UID
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(dtpDocumentDumpWriter::isItemAAboveB(c.a, one, c.b, two), c.aFirst) << "case " << i;
        // The swapped call must give the opposite answer. If both directions could be true,
        // sorting with this comparison would be undefined.
        EXPECT_EQ(dtpDocumentDumpWriter::isItemAAboveB(c.b, two, c.a, one), !c.aFirst) << "case " << i;
    }
    // An item must not come before itself, which std::sort requires of its comparison.
    EXPECT_FALSE(dtpDocumentDumpWriter::isItemAAboveB({}, one, {}, one));
}

}  // namespace
