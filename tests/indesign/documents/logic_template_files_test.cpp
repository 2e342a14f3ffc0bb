// The test server's layout templates: each DTPDocument object is served with its file, opens
// through the document cache, and holds the pages, layers, masters, columns and page-item kinds
// the place handlers and the automatic pagination rely on.
#include "clientTestSupport.h"
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "DocumentStructure.h"
#include "dtpCachedDoc.h"
#include "dtpPageItem.h"
#include "dtpPagePlaceData.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNPageFactory.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace clienttest;

namespace {

class TemplateFiles : public ClientTest {
protected:
    TemplateFiles() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();  // installs the writer of downloaded files and the clients
        installedFactory.emplace(&factory);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        installedFactory.reset();
        app.Shutdown();
        ClientTest::TearDown();
    }
    // The page-item kinds per page index, each page's kinds sorted.
    std::map<int32_t, std::vector<int32_t>> kindsByPage(dtpDocument& document) {
        using Flag = dtpPageItemIteratorOptions::Flag;
        std::map<int32_t, std::vector<int32_t>> kinds;
        std::unique_ptr<dtpPageItemIterator> walk = factory.createPageItemIterator(
            dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames}), document);
        while (walk && walk->hasNext())
            if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem())
                kinds[item->getPageItemHelper()->getPageIndex()].push_back(item->getVORNPageItemData().frameType);
        for (auto& [page, list] : kinds) std::sort(list.begin(), list.end());
        return kinds;
    }

    HostApp app;
    inVORNPageFactory factory;
    std::optional<ScopedInstance<dtpPageFactory>> installedFactory;  // over the plug-in's, after start-up
};

struct TemplateCase {
    const char16_t* id;
    int32_t documentKind;
    std::map<int32_t, std::vector<int32_t>> kinds;  // per page
    std::vector<std::u16string> layers;              // besides the first
};

TEST_F(TemplateFiles, EachTemplateIsServedOpensAndHoldsItsFrames) {
    const std::vector<TemplateCase> cases = {
        // name (kept with next), description (growing, splittable), image on the variant plans'
        // text layer, the price location on their price layer; the variant plans' block shows the
        // variant's information too
        {u"TPL-product", dtpVORNDocDataHolder::kProductTemplate, {{0, {4, 6, 6, 12}}}, {u"Text", u"Prices"}},
        {u"TPL-product-variant", dtpVORNDocDataHolder::kProductTemplate, {{0, {4, 6, 6, 6, 12}}}, {u"Text", u"Prices"}},
        // name and a description holding the variants table
        {u"TPL-product-table", dtpVORNDocDataHolder::kProductTemplate, {{0, {6, 6}}}, {u"Text"}},
        {u"TPL-price", dtpVORNDocDataHolder::kPriceTemplate, {{0, {12}}}, {u"Prices"}},
        // a galley frame on each version layer
        {u"TPL-galley", dtpVORNDocDataHolder::kProductTemplate, {{0, {2, 2}}}, {u"Text", u"Prices"}},
        // P-100 and P-200 among plain frames
        {u"TPL-layout", dtpVORNDocDataHolder::kPageTemplate, {{0, {0, 0, 0, 7, 7}}}, {}},
        // furniture on pages 1-3, a note on the right page, both notes on the fourth
        {u"TPL-pub", dtpVORNDocDataHolder::kPublicationTemplate,
         {{0, {1, 1}}, {1, {1, 1, 9}}, {2, {1, 1}}, {3, {8, 9}}}, {u"Text", u"Prices"}},
        // per page two furniture frames, galley text, three key letters, asset, module, text and two
        // object frames over the plans' cells
        {u"TPL-page-2col", dtpVORNDocDataHolder::kPageTemplate,
         {{0, {1, 1, 2, 3, 3, 3, 4, 5, 6, 7, 7}}, {1, {1, 1, 2, 3, 3, 3, 4, 5, 6, 7, 7}}}, {}},
        // one galley frame whose text starts with the key letter
        {u"TPL-galley-key", dtpVORNDocDataHolder::kProductTemplate, {{0, {2}}}, {}},
        // the page picked up is the second: a plain frame and a plan note (on "Notes"), furniture,
        // P-100 (P-200's group is no frame)
        {u"DOC-pickup", dtpVORNDocDataHolder::kPageTemplate, {{0, {7}}, {1, {0, 0, 1, 7}}}, {u"Notes"}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.id));
        std::unique_ptr<dtpCachedDoc> opened =
            dtpCachedDoc::Factory::open(kEnglish, u"", dtpVORNObjectRef(c.id, u"DTPDocument"), 0);
        ASSERT_TRUE(opened);
        dtpDocumentHelper* helper = opened->getDocumentHelper();
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->getVORNDocData().documentKind, c.documentKind);
        EXPECT_EQ(helper->getVORNDocData().object.objectID, c.id);
        EXPECT_EQ(kindsByPage(*opened), c.kinds);
        const std::set<std::u16string> layers = helper->getLayers(false);
        for (const std::u16string& layer : c.layers) EXPECT_EQ(layers.count(layer), 1u);
    }
    EXPECT_TRUE(recordedAlerts().empty());
}

TEST_F(TemplateFiles, ThePublicationTemplateGivesSidesMastersAndColumns) {
    std::unique_ptr<dtpCachedDoc> opened =
        dtpCachedDoc::Factory::open(kEnglish, u"", dtpVORNObjectRef(u"TPL-pub", u"DTPDocument"), 0);
    ASSERT_TRUE(opened);
    dtpDocumentHelper* helper = opened->getDocumentHelper();
    ASSERT_NE(helper, nullptr);
    ASSERT_EQ(helper->getNumPages(), 4);
    // Spreads numbered from 1, as the sections' page settings name them.
    EXPECT_EQ(helper->getPageIndex(1, true, true), 0);
    EXPECT_EQ(helper->getPageIndex(2, false, true), 1);
    EXPECT_EQ(helper->getPageIndex(3, false, true), 2);
    EXPECT_EQ(helper->getMasterPageName(0), u"A-Left");
    EXPECT_EQ(helper->getMasterPageName(1), u"A-Right");
    EXPECT_EQ(helper->getMasterPageName(2), u"A-Right");
    const struct {
        int32_t page;
        size_t columns;
    } columnCases[] = {{0, 3}, {1, 3}, {2, 2}};
    for (const auto& c : columnCases) {
        dtpPagePlaceData data;
        helper->getColumnData(data, c.page, false, std::vector<dtpPageItem*>());
        EXPECT_EQ(data.columns.size(), c.columns) << "page " << c.page;
    }
    // A4 with a 12 pt gutter between the columns.
    const std::string structure =
        DocumentStructure::Describe(dynamic_cast<inVORNDocumentHelper&>(*helper).getDocument().GetDataBase());
    EXPECT_NE(structure.find("columns 0-166.425 178.425-344.851 356.851-523.276"), std::string::npos) << structure;
}

}  // namespace
