// Object places through the modular handler on stand-in documents: a template module saved to
// the template folder, opened through the document cache and copied, filled and flowed into a
// three-column document.

#include "EventScriptSupport.h"
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "PMRect.h"
#include "ScriptManager.h"
#include "TextFrames.h"
#include "docmodelFakes.h"
#include "dtpCachedDoc.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"

#include <algorithm>
#include <tuple>

namespace {

class ModularPlaceOnTheHost : public LogicHost {
protected:
    ModularPlaceOnTheHost() {
        previous = dtpVORNUtils::getVORNAppDataHolder();
        dtpVORNAppDataHolder settings = previous;
        settings.TP = dtpVORNStringUtils::fromUTF8((home / "templates").string());
        dtpVORNUtils::setVORNAppDataHolder(settings);
        std::filesystem::create_directories(home / "templates");
        dtpVersionDetail version;
        version.versionID = u"V1";
        versions.details[u"V1"] = version;
    }
    ~ModularPlaceOnTheHost() override {
        dtpCachedDoc::resetCache();
        dtpVORNUtils::setVORNAppDataHolder(previous);
    }
    // A template of one page whose frames (top, bottom in page coordinates) start at its margin.
    void saveTemplate(const std::vector<std::pair<double, double>>& frames) {
        DocumentSetup setup;
        setup.name = u"TPL-product";
        IDataBase* templ = DocumentModel::NewDocument(setup);
        const UID spread = DocumentModel::GetSpread(templ, DocumentModel::GetPageUID(templ, 0, 0));
        for (const auto& [top, bottom] : frames)
            TextFrames::CreateTextFrame(templ, spread, PMRect(36, top, 136, bottom));
        ASSERT_TRUE(DocumentModel::SaveAs(templ, (home / "templates" / "TPL-product").string()));
    }
    // The placed frames' pasteboard bounds, in walk order.
    std::vector<PMRect> frameBounds(dtpDocument& document) {
        using Flag = dtpPageItemIteratorOptions::Flag;
        std::vector<PMRect> bounds;
        std::unique_ptr<dtpPageItemIterator> walk = factory.createPageItemIterator(
            dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups}), document);
        while (walk && walk->hasNext()) {
            double l = 0, t = 0, r = 0, b = 0;
            if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem(); item && item->getLocation(l, t, r, b, false, false))
                bounds.emplace_back(l, t, r, b);
        }
        return bounds;
    }

    inVORNPageFactory factory;
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
    docmodel_test::FakeRetrieval retrieval;
    docmodel_test::FakeVersions versions;
    dtpVORNAppDataHolder previous;
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.columns = 3;
        return setup;
    }());
};

TEST_F(ModularPlaceOnTheHost, ProductsFlowDownTheColumns) {
    saveTemplate({{36, 136}, {146, 446}});
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    dtpPlaceData request;
    request.addVersionID(u"V1");
    request.setMountSource(u"TPL-product", 1);
    request.setPosition(36, 36);
    request.multiPlaceGap = 10;
    for (const char16_t* id : {u"P-100", u"P-200", u"P-300"})
        request.addObjectPlace(docmodel_test::product(id));
    ASSERT_TRUE(dtpPlaceHandler::mountPlaceData(document, request, u""))
        << ::testing::PrintToString(recordedAlerts().size()) << " alerts; first: "
        << (recordedAlerts().empty() ? std::string() : dtpVORNStringUtils::toUTF8(recordedAlerts().front()));
    EXPECT_EQ(request.currentItem, 3u);
    std::vector<PMRect> bounds = frameBounds(document);
    ASSERT_EQ(bounds.size(), 6u) << "each frame once";
    // By hand: columns 166.425 wide with a 12 pt gutter from the margin at 36, down to 805.89.
    // P-100 fits the first column; P-200's second frame crosses its end and starts the second
    // column; P-300 follows it there, 10 points below.
    std::sort(bounds.begin(), bounds.end(), [](const PMRect& a, const PMRect& b) {
        return std::tie(a.left, a.top) < std::tie(b.left, b.top);
    });
    const double x0 = bounds.front().left, y0 = bounds.front().top;
    const double expected[][2] = {{0, 0}, {0, 110}, {0, 420}, {178.425, 0}, {178.425, 310}, {178.425, 420}};
    for (size_t i = 0; i < bounds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bounds[i].left - x0, expected[i][0], 0.001);
        EXPECT_NEAR(bounds[i].top - y0, expected[i][1], 0.001);
    }
    for (size_t i = 0; i < bounds.size(); ++i)
        for (size_t j = i + 1; j < bounds.size(); ++j)
            EXPECT_FALSE(bounds[i].Intersects(bounds[j])) << "frames " << i << " and " << j << " overlap";
}

// A handler script in the host's scripts folder (what vornhost --scripts names) that sets "mountX"
// to 200 in "beforeMount" makes the product's module start at x 200 of the page.
TEST_F(ModularPlaceOnTheHost, AHandlerScriptMovesTheMount) {
    saveTemplate({{36, 136}});
    const auto place = [this](IDataBase* target) {
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(target, target->GetRootUID())));
        dtpPlaceData request;
        request.addVersionID(u"V1");
        request.setMountSource(u"TPL-product", 1);
        request.setPosition(36, 36);
        request.addObjectPlace(docmodel_test::product(u"P-100"));
        EXPECT_TRUE(dtpPlaceHandler::mountPlaceData(document, request, u""));
        const std::vector<PMRect> bounds = frameBounds(document);
        return bounds.size() == 1 ? bounds.front().left : -1.0;
    };
    const double unmoved = place(db);
    app.Scripting().SetScriptsFolder((home / "host-scripts").string());
    writeHandlerScript(home / "host-scripts" / "VORNEventHandlers", "defaultHandler.jsx",
                       "var ev = app.vornLogicEvent;\n"
                       "if (ev.getValue('event') == 'beforeMount') ev.setValue('mountX', '200');\n");
    InstalledEventScripts scripts;
    const double moved = place(DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.columns = 3;
        return setup;
    }()));
    ASSERT_GE(unmoved, 0);
    EXPECT_NEAR(moved - unmoved, 200 - 36, 0.001);
}

}  // namespace
