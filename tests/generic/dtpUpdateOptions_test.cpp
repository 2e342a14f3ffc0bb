// Tests of update options and the update tally.
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"

#include "dtpRecordFakes.h"
#include "dtpUserMessageHandler.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

namespace {

// Goes through XML text as real input does, so the tests cover the parsing of the element as well
// as the options made from it.
dtpUpdateOptions readOptions(const std::u16string& text) {
    dtpXMLElement element;
    element.fromString(text);
    return dtpUpdateOptions(element);
}

// The defaults give a bare identifier, so each use below spells out only the parts that matter to
// its case.
dtpAttribID attrib(const char16_t* id, int32_t price = 0, int32_t term = 0, const char16_t* reference = u"") {
    dtpAttribID attribute(id);
    attribute.priceNumber = price;
    attribute.termItem = term;
    attribute.setAttributeRefID(reference);
    return attribute;
}

// Translates the report keys into short texts and keeps the alerts shown.
class ReportTranslator : public dtpUserMessageHandler {
public:
    // Registers this object as the message handler for its lifetime. The destructor takes it out
    // again, so no pointer to a destroyed local object stays behind.
    ReportTranslator() { install(this); }
    ~ReportTranslator() override { install(nullptr); }

    std::u16string translate(const std::string& key) override {
        if (key == "0xa7a00kVORNUpdatedTextKey")
            return u"Texts: ";
        if (key == "0xa7a00kVORNUpdatedTablesKey")
            return u"Tables: ";
        if (key == "0xa7a00kVORNUpdatedItemsKey")
            return u"Updated";
        // Other keys come back as their own text, widened character by character, which is enough
        // for plain ASCII keys.
        return std::u16string(key.begin(), key.end());
    }
    void showAlert(int32_t kind, const std::u16string& text) override { alerts.push_back(text); }
    bool askUser(const std::string&, const std::string&, const std::string&, const std::string&, const dtpPageItem*,
                 int32_t, int32_t&) override {
        // Answers false without setting the output argument.
        return false;
    }
    bool confirm(const std::u16string&) override { return true; }
    void selectPageItem(const dtpPageItem*) override {}

    std::vector<std::u16string> alerts;
};

}  // namespace

TEST(dtpUpdateOptions, ReadingUpdateOptions) {
    // The attributes mix set, cleared and odd values: allTable="x" must read as false. The
    // children cover each target list and the entries that have to be dropped.
    dtpUpdateOptions options = readOptions(
        u"<updateOptions allAttr=\"1\" allAsset=\"0\" allTable=\"x\" forced=\"1\" dontUpdateValue=\"1\" "
        u"templateSection=\"1\" repeatArea=\"1\" tryTableContent=\"1\" versionChange=\"3\" O=\"P1\" OT=\"Product\">"
        u"<attribUpdate A=\"name\" TP=\"2\"/>"
        u"<attribUpdate A=\"img\" AR=\"asset\" type=\"1\"/>"
        u"<attribUpdate A=\"dims\" type=\"2\"/>"
        u"<attribUpdate A=\"bad\" type=\"7\"/>"
        u"<attribUpdate type=\"2\"/>"
        u"<other A=\"skipped\"/>"
        u"</updateOptions>");
    EXPECT_TRUE(options.allAttr);
    EXPECT_FALSE(options.allAsset);
    EXPECT_FALSE(options.allTable);
    EXPECT_TRUE(options.forced && options.dontUpdateValue && options.templateSection && options.repeatArea &&
                options.tryTableContent);
    // Not given in the text, so it stays off.
    EXPECT_FALSE(options.attribGroup);
    EXPECT_EQ(options.versionChange, 3);
    // Also not given, but this one defaults to true; the "0" further down shows that it can be
    // switched off.
    EXPECT_TRUE(options.displayUpdateCount);
    EXPECT_EQ(options.object, dtpVORNObjectRef(u"P1", u"Product"));
    // An entry without a type goes to the attributes, type 1 to the assets and type 2 to the
    // tables. Type 7, the entry without A and the element with another name are dropped, so each
    // list ends up with one entry.
    EXPECT_EQ(options.attributes.size(), 1u);
    EXPECT_EQ(options.assets.size(), 1u);
    EXPECT_EQ(options.tables.size(), 1u);
    // -1 at both ends stands for no range, since the element sets none.
    EXPECT_EQ(options.rangeStart, -1);
    EXPECT_EQ(options.rangeEnd, -1);

    EXPECT_TRUE(readOptions(u"<updateOptions displayUpdateCount=\"1\"/>").displayUpdateCount);
    EXPECT_FALSE(readOptions(u"<updateOptions displayUpdateCount=\"0\"/>").displayUpdateCount);

    // The root element has another name, so neither its flags nor its children are read, even
    // though they would be valid in updateOptions.
    dtpUpdateOptions other = readOptions(u"<options allAttr=\"1\"><attribUpdate A=\"name\"/></options>");
    EXPECT_FALSE(other.allAttr);
    EXPECT_FALSE(other.isAttrIncluded(dtpAttribID(u"name")));
}

TEST(dtpUpdateOptions, InclusionRules) {
    dtpUpdateOptions options;
    // The lookup uses a reduced form of the attribute asked for. That is why the entry with price
    // number 3 is not found even by an identical attribute: the key it is compared with has no
    // price number.
    options.attributes = {attrib(u"name", 0, 2), attrib(u"price", 3)};
    options.assets = {attrib(u"img", 0, 0, u"asset")};
    options.tables = {attrib(u"dims"), attrib(u"spec", 0, 0, u"zorva.pseudoTemplateSectionReference")};
    struct Case {
        const char* name;
        // A pointer to the member function lets one table cover the three inclusion tests.
        bool (dtpUpdateOptions::*test)(const dtpAttribID&) const;
        dtpAttribID attribute;
        bool included;
    };
    // Differs from the stored entry in price number, reference and source, and agrees in
    // identifier and term item 2, which are what counts for attributes.
    dtpAttribID nameElsewhere = attrib(u"name", 5, 2, u"ref");
    nameElsewhere.setSourceRefID(u"children", u"NF");
    const Case cases[] = {
        {"identifier and term item match", &dtpUpdateOptions::isAttrIncluded, nameElsewhere, true},
        {"another term item", &dtpUpdateOptions::isAttrIncluded, attrib(u"name", 0, 1), false},
        {"an entry with a price number never matches", &dtpUpdateOptions::isAttrIncluded, attrib(u"price", 3),
         false},
        {"empty identifier", &dtpUpdateOptions::isAttrIncluded, dtpAttribID(), false},
        {"asset with that reference", &dtpUpdateOptions::isAssetIncluded, attrib(u"img", 1, 0, u"asset"), true},
        {"asset with another reference", &dtpUpdateOptions::isAssetIncluded, attrib(u"img", 0, 0, u"other"), false},
        {"asset without reference", &dtpUpdateOptions::isAssetIncluded, attrib(u"img"), false},
        {"table", &dtpUpdateOptions::isTableIncluded, attrib(u"dims", 2), true},
        {"template-section reference is dropped from the key", &dtpUpdateOptions::isTableIncluded,
         attrib(u"spec", 0, 0, u"zorva.pseudoTemplateSectionReference"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((options.*c.test)(c.attribute), c.included) << c.name;

    // Switches everything on and empties the attribute list, so what follows is decided by the
    // flags and no longer by entries.
    options.initDefaults(true);
    EXPECT_TRUE(options.allAttr && options.allAsset && options.allTable && options.forced);
    EXPECT_TRUE(options.templateSection && options.repeatArea && options.attribGroup);
    EXPECT_TRUE(options.attributes.empty());
    EXPECT_TRUE(options.isAttrIncluded(attrib(u"anything")));
    // An empty identifier is refused even when all attributes are included.
    EXPECT_FALSE(options.isAttrIncluded(dtpAttribID()));
    EXPECT_FALSE(options.isTableIncluded(dtpAttribID()));

    // No object has been set yet, and in that state any object such as this one matches. Once one
    // is set, both ID and type have to agree, so P1 as an Asset is refused.
    EXPECT_TRUE(options.matchesObject(dtpVORNObjectRef(u"P1", u"Product")));
    options.object = dtpVORNObjectRef(u"P1", u"Product");
    EXPECT_TRUE(options.matchesObject(dtpVORNObjectRef(u"P1", u"Product")));
    EXPECT_FALSE(options.matchesObject(dtpVORNObjectRef(u"P1", u"Asset")));

    // The arguments are the flags for attributes, assets and tables, followed by the start and end
    // of the range.
    dtpUpdateOptions narrowed(true, false, true, 4, 9);
    EXPECT_TRUE(narrowed.allAttr && !narrowed.allAsset && narrowed.allTable);
    EXPECT_EQ(narrowed.rangeStart, 4);
    EXPECT_EQ(narrowed.rangeEnd, 9);
    EXPECT_TRUE(narrowed.displayUpdateCount);
}

TEST(dtpUpdateCounts, CountsItemsAndReport) {
    ReportTranslator translator;
    dtpUpdateCounts counts;
    // An empty tally still gives a line, "0", and not an empty text.
    EXPECT_EQ(counts.reportText(), u"0\n");

    // The table is counted before the texts, yet the report lists texts first: its order is fixed
    // and does not follow the calls.
    counts.incrementCount(dtpUpdateCounts::kTable);
    counts.incrementCount(dtpUpdateCounts::kText);
    counts.incrementCount(dtpUpdateCounts::kText);
    // Adds no line to the report checked below.
    counts.incrementCount(6);
    // While suspended, increments are ignored, so the template section stays at 0 and is missing
    // from the report.
    counts.suspended = true;
    counts.incrementCount(dtpUpdateCounts::kTemplateSection);
    EXPECT_EQ(counts.getCount(dtpUpdateCounts::kTemplateSection), 0);
    EXPECT_EQ(counts.reportText(), u"Texts: 2\nTables: 1\n");
    // With true the report is shown as one alert under its translated heading; with false, further
    // down, no second alert appears.
    counts.logUpdates(true);
    ASSERT_EQ(translator.alerts.size(), 1u);
    EXPECT_NE(translator.alerts[0].find(u"Updated"), std::u16string::npos);
    EXPECT_NE(translator.alerts[0].find(u"Texts: 2\nTables: 1\n"), std::u16string::npos);
    counts.logUpdates(false);
    EXPECT_EQ(translator.alerts.size(), 1u);

    FakePageItem item(std::make_unique<FakePageItemHelper>());
    // addItem looks items up by this ID, so it has to be set before the call; the ID 5 is then
    // found without the item itself.
    item.helper()->id = dtpPageItemIDData(fakeDatabase(), 5);
    counts.addItem(&item);
    counts.addItem(nullptr);
    counts.addItemID(dtpPageItemIDData(fakeDatabase(), 9));
    EXPECT_TRUE(counts.hasItem(dtpPageItemIDData(fakeDatabase(), 5)));
    EXPECT_TRUE(counts.hasItem(dtpPageItemIDData(fakeDatabase(), 9)));
    EXPECT_FALSE(counts.hasItem(dtpPageItemIDData(fakeDatabase(), 6)));
    // The null item added above must not have left an empty ID in the set.
    EXPECT_FALSE(counts.hasItem(dtpPageItemIDData()));

    counts.reset();
    // reset empties the counts and the items but leaves suspended as it was, so a caller that
    // suspended counting has to resume it itself.
    EXPECT_TRUE(counts.suspended);
    EXPECT_FALSE(counts.hasItem(dtpPageItemIDData(fakeDatabase(), 5)));
    EXPECT_EQ(counts.getCount(dtpUpdateCounts::kText), 0);
}
