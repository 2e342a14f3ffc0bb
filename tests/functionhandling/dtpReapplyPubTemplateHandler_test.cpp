// Reapplying the publication template: which template page each document page gets, the copies'
// data kinds over repeated runs, the place record chosen per page, the spreads the server's mount
// settings give, and that the earlier furniture stays when no template can be opened.

#include "docmodelFakes.h"
#include "dtpLogTestSupport.h"

#include "dtpDBInterface.h"
#include "dtpReapplyPubTemplateHandler.h"
#include "dtpXMLActionHandler.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

constexpr int32_t kTemplateCopy = 1;

// The document's pages are numbered from firstNumber on.
class NumberedHelper : public FakeDocumentHelper {
public:
    NumberedHelper(HostModel& model, int32_t& firstNumber) : FakeDocumentHelper(model), fFirst(firstNumber) {}
    int32_t getPageNumber(int32_t pageIndex) override { return fFirst + pageIndex; }

private:
    int32_t& fFirst;
};

// Hands out the items it was given, made over the template's own model.
class TemplateIterator : public dtpPageItemIterator {
public:
    TemplateIterator(HostModel& model, std::vector<uint32_t> uids) : fModel(model), fUIDs(std::move(uids)) {}
    bool hasNext() override { return ++fIndex < fUIDs.size(); }
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return std::make_unique<FakeItem>(fModel, fUIDs[fIndex]); }

private:
    HostModel& fModel;
    std::vector<uint32_t> fUIDs;
    size_t fIndex = static_cast<size_t>(-1);
};

// A template of spreads of two pages each (left, then right); its items carry their origin in
// their fill name, and copying puts them onto the document's page and mapped layer.
class TemplateHelper : public FakeDocumentHelper {
public:
    TemplateHelper(HostModel& model, HostModel& document, int32_t spreads)
        : FakeDocumentHelper(model), fModel(model), fDocument(document), fSpreads(spreads) {}
    int32_t getNumSpreads() override { return fSpreads; }
    int32_t getPageIndex(int32_t spread, bool left, bool) override { return (spread - 1) * 2 + (left ? 0 : 1); }
    std::set<std::u16string> getLayers(bool) override { return {u"L", u"Text DE"}; }
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthPage(const dtpPageItemIteratorOptions&,
                                                                          int32_t page) override {
        std::vector<uint32_t> uids;
        for (const HostItem& item : fModel.items)
            if (item.page == page) uids.push_back(item.uid);
        return std::make_unique<TemplateIterator>(fModel, uids);
    }
    bool copyToDestination(int32_t page, double, double, const std::vector<dtpPageItem*>& items, dtpDocumentHelper&,
                           const NameMap& layers, PageItems& copies) override {
        for (dtpPageItem* item : items) {
            HostItem copy = *fModel.find(item->getPageItemIDData().getUID());
            copy.uid = 0;
            copy.page = page;
            const auto layer = layers.find(copy.layer);
            if (layer != layers.end()) copy.layer = layer->second;
            copies.push_back(std::make_unique<FakeItem>(fDocument, fDocument.add(copy).uid));
        }
        return true;
    }

private:
    HostModel& fModel;
    HostModel& fDocument;
    int32_t fSpreads;
};

class ReapplyTemplate : public dtpLogTest {
protected:
    ReapplyTemplate() {
        dtpVersionDetail version;
        version.versionID = u"V-1";
        version.context = dtpContextID(u"CTX");
        versions.details[u"V-1"] = version;
        retrieval.mount.status = dtpDBInterface::getOKStatus();
        retrieval.mount.leftSpread = 2;
        retrieval.mount.rightSpread = 1;
        // Spread 1: pages 0 (left) and 1 (right); spread 2: pages 2 and 3.
        for (int32_t page = 0; page < 4; ++page) {
            templateItem(page, 0, u"furniture");
            templateItem(page, 3, u"kept kind");
            templateItem(page, 9, u"note");
        }
        // Three document pages, each with placed content of version V-1.
        for (int32_t page = 0; page < 3; ++page) {
            HostItem& content = document.addBox(0, 10, 10, 100, 100);
            content.page = page;
            content.data.versions = {u"V-1"};
            content.place.sectionObjectID = u"S-" + std::u16string(1, u'0' + page);
            content.place.x = content.place.y = 10;
        }
    }
    void templateItem(int32_t page, int32_t kind, const std::u16string& what) {
        HostItem& item = pubTemplate.addBox(0, 0, 0, 10, 10);
        item.page = page;
        item.data.frameType = kind;
        item.fill = what + u" " + std::u16string(1, u'0' + page);
    }
    // The fill names of the document page's items of that kind.
    std::vector<std::string> copiesOn(int32_t page, int32_t kind) const {
        std::vector<std::string> found;
        for (const HostItem& item : document.items)
            if (item.page == page && item.data.frameType == kind && !item.fill.empty())
                found.push_back(dtpVORNStringUtils::toUTF8(item.fill));
        std::sort(found.begin(), found.end());
        return found;
    }
    std::u16string apply() {
        if (!handler.prepare(doc)) return u"no version";
        return handler.applyTemplate(doc, &templateDoc);
    }

    HostModel document, pubTemplate;
    int32_t firstNumber = 1;
    FakeFactory factory{document};
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument doc{std::make_unique<NumberedHelper>(document, firstNumber)};
    dtpDocument templateDoc{std::make_unique<TemplateHelper>(pubTemplate, document, 2)};
    dtpReapplyPubTemplateHandler handler;
};

TEST_F(ReapplyTemplate, PagesGetTheTemplatePageOfTheirSideAndRunsDoNotPileUp) {
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(dtpVORNStringUtils::toUTF8(apply()), "OK");
        // Page numbers 1, 2, 3: right-hand page of spread 1 (template page 1), left-hand page of
        // spread 2 (template page 2), right again.
        EXPECT_EQ(copiesOn(0, kTemplateCopy), std::vector<std::string>{"furniture 1"}) << run;
        EXPECT_EQ(copiesOn(1, kTemplateCopy), std::vector<std::string>{"furniture 2"}) << run;
        EXPECT_EQ(copiesOn(2, kTemplateCopy), std::vector<std::string>{"furniture 1"}) << run;
        // Another kind keeps its kind, so each run adds one; notes are never copied.
        EXPECT_EQ(copiesOn(0, 3).size(), static_cast<size_t>(run + 1));
        for (int32_t page = 0; page < 3; ++page) EXPECT_TRUE(copiesOn(page, 9).empty());
    }
    // The copies are placed with the page's section and the version.
    for (const HostItem& item : document.items) {
        if (item.data.frameType != kTemplateCopy) continue;
        const std::u16string data = item.data.toString();
        const std::u16string section = u"O=\"S-" + std::u16string(1, u'0' + item.page) + u"\" OT=\"PublicationSection\"";
        EXPECT_NE(data.find(section), std::u16string::npos) << dtpVORNStringUtils::toUTF8(data);
        EXPECT_NE(data.find(u"MO=\"V-1\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(data);
    }

    // A section starting at page number 2 swaps the sides.
    firstNumber = 2;
    apply();
    EXPECT_EQ(copiesOn(0, kTemplateCopy), std::vector<std::string>{"furniture 2"});
    EXPECT_EQ(copiesOn(1, kTemplateCopy), std::vector<std::string>{"furniture 1"});
}

TEST_F(ReapplyTemplate, WithoutTemplateOrVersionTheEarlierFurnitureStays) {
    apply();
    const size_t items = document.items.size();
    ASSERT_EQ(copiesOn(0, kTemplateCopy).size(), 1u);

    // The server cannot give the template: the action answers an error and deletes nothing.
    retrieval.failing = true;
    std::u16string reply;
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(handler.perform(reply, doc)), "Error opening Publication Template");
    retrieval.failing = false;
    dtpDocument withoutHelper;
    ASSERT_TRUE(handler.prepare(doc));
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(handler.applyTemplate(doc, &withoutHelper)),
              "Error opening Publication Template");
    EXPECT_EQ(document.items.size(), items);

    // No version on the document's items.
    for (HostItem& item : document.items) item.data.versions.clear();
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(handler.perform(reply, doc)), "No publication version found on the document");
    EXPECT_EQ(document.items.size(), items);
    EXPECT_EQ(copiesOn(0, kTemplateCopy).size(), 1u);

    dtpDocument closed;
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(handler.perform(reply, closed)), "Destination document not setup correctly");
}

TEST_F(ReapplyTemplate, TheTopmostThenLeftmostSectionItemAsksForTheMountSettings) {
    HostItem& right = document.addBox(0, 50, 5, 60, 10);
    right.place.sectionObjectID = u"S-right";
    right.place.x = 50, right.place.y = 5;
    HostItem& left = document.addBox(0, 20, 5, 30, 10);
    left.place.sectionObjectID = u"S-left";
    left.place.x = 20, left.place.y = 5;
    left.place.objectRef = product(u"P-100");
    left.place.sectionNth = 3;
    HostItem& higher = document.addBox(0, 0, 0, 10, 10);
    higher.place.y = -5;  // no section: never chosen
    apply();
    ASSERT_FALSE(retrieval.mountRequests.empty());
    const dtpMount::Request& asked = retrieval.mountRequests.back();
    EXPECT_EQ(asked.sectionID, u"S-left");
    EXPECT_EQ(asked.objectID, u"P-100");
    EXPECT_EQ(asked.nthInSection, 3);
    EXPECT_EQ(asked.version.versionID, u"V-1");
}

TEST_F(ReapplyTemplate, SpreadsOutsideTheTemplateBecomeTheFirst) {
    const struct {
        int32_t left, right;
        std::pair<int32_t, int32_t> expected;
    } cases[] = {{2, 1, {2, 1}}, {0, 2, {1, 2}}, {3, -1, {1, 1}}, {2, 2, {2, 2}}};
    ASSERT_TRUE(handler.prepare(doc));
    dtpVersionDetail version;
    for (const auto& c : cases) {
        retrieval.mount.leftSpread = c.left;
        retrieval.mount.rightSpread = c.right;
        EXPECT_EQ(handler.getPubTemplateSpreads(version, *templateDoc.getDocumentHelper()), c.expected)
            << c.left << "," << c.right;
    }
    retrieval.failing = true;
    EXPECT_EQ(handler.getPubTemplateSpreads(version, *templateDoc.getDocumentHelper()), std::make_pair(1, 1));
}

TEST_F(ReapplyTemplate, ATemplateLayerThatIsAlsoATargetIsCopiedOntoItsNamesake) {
    dtpVersionDetail version;
    version.versionID = u"V-1";
    version.mappings[u"L"].documentLayer = u"Text DE";
    const dtpTemplateLayerMap map =
        dtpReapplyPubTemplateHandler::buildLayerMap(*templateDoc.getDocumentHelper(), {version});
    EXPECT_EQ(map.at(u"L"), std::set<std::u16string>{u"Text DE"});
    EXPECT_EQ(map.at(u"Text DE"), std::set<std::u16string>{u"Text DE"});
}

TEST_F(ReapplyTemplate, TheDocumentDispatcherRunsTheHandler) {
    // No template can be found on the test's server: nothing is deleted.
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(dtpXMLActionHandler::perform(doc, u"<reapplyPublicationTemplate/>")),
              "Error opening Publication Template");
}

}  // namespace
