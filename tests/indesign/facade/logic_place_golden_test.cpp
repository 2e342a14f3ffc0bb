// A place request of 200 generated products through their default template into a three-column
// document, compared whole with a golden file: per page the items with their bounds on the page
// and the text they show, then every place element's record. How the pages are grouped into
// spreads is left out, so that the content of the document is what is compared.
// VORN_UPDATE_GOLDEN=1 writes what the run made as the new golden file.
#include "AutopageData.h"
#include "FileContent.h"
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "IGeometry.h"
#include "IPageList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "IXMLElement.h"
#include "IinVORNLogicDocCmd.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "XMLStructure.h"
#include "dtpCachedDoc.h"
#include "dtpPlaceData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace clienttest;

namespace {

constexpr int32_t kProducts = 200;

class PlaceGolden : public ClientTest {
protected:
    PlaceGolden() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ASSERT_TRUE(vorntest::writeGeneratedSection(server->folder + "/data", kProducts, 67));
        samplesChanged = true;  // the next test finds the sample data again
        ClientTest::SetUp();
        startSettings = dtpVORNUtils::getVORNAppDataHolder();
        app.Startup();
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.PF = dtpVORNStringUtils::fromUTF8(data.path);
        settings.SD = dtpVORNAppDataHolder::USE_SERVER_DEFAULT;
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        app.Shutdown();
        dtpVORNUtils::setVORNAppDataHolder(startSettings);
        ClientTest::TearDown();
    }

    // Numbers to a tenth of a point: what a person compares.
    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value == 0 ? 0.0 : value);
        return text;
    }
    static std::string shown(IDataBase* db, UID item) {
        InterfacePtr<ITextModel> text(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        if (!text) return "";
        std::u16string content = text->GetContent().Text();
        std::erase(content, u'\ufeff');
        for (char16_t& c : content)
            if (c == u'\r' || c == u'\n') c = u'|';
        return dtpVORNStringUtils::toUTF8(content);
    }
    static std::string dump(IDataBase* db) {
        std::ostringstream out;
        InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
        for (int32_t index = 0; index < pages->GetPageCount(); ++index) {
            const UID page = pages->GetNthPageUID(index);
            const PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY).get());
            out << "page " << index + 1 << "\n";
            InterfacePtr<ISpread> spread(db, DocumentModel::GetSpread(db, page), IID_ISPREAD);
            int32_t inSpread = 0;
            while (spread->GetNthPageUID(inSpread) != page) ++inSpread;
            std::vector<std::pair<PMRect, std::string>> items;
            const UIDList onPage = spread->GetItemsOnPage(inSpread);
            for (int32_t i = 0; i < onPage.Length(); ++i) {
                const UID item = onPage[i];
                const PMRect at =
                    PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()).Moved(-bounds.left, -bounds.top);
                items.emplace_back(at, shown(db, item));
            }
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
                return std::tie(a.first.left, a.first.top, a.second) < std::tie(b.first.left, b.first.top, b.second);
            });
            for (const auto& [at, text] : items)
                out << "  " << number(at.left) << " " << number(at.top) << " " << number(at.right) << " "
                    << number(at.bottom) << " " << text << "\n";
        }
        InterfacePtr<IXMLElement> root(db, XMLStructure::GetRoot(db), IID_IXMLELEMENT);
        for (int32_t i = 0; root && i < root->GetChildCount(); ++i) {
            InterfacePtr<IXMLElement> element(db, root->GetNthChildUID(i), IID_IXMLELEMENT);
            out << "element";
            for (const auto& [name, value] : element->GetAttributes()) {
                // The place position is a pasteboard point: where the spreads lie, not the content.
                if (name == u"X" || name == u"Y") continue;
                out << " " << dtpVORNStringUtils::toUTF8(name) << "=" << dtpVORNStringUtils::toUTF8(value);
            }
            out << " parts=" << element->GetChildCount() << "\n";
        }
        return out.str();
    }

    HostApp app;
    dtpVORNAppDataHolder startSettings;
};

TEST_F(PlaceGolden, TwoHundredProductsPlaceAsTheGoldenFileShows) {
    DocumentSetup setup;
    setup.pages = 2;
    setup.columns = 3;
    IDataBase* db = DocumentModel::NewDocument(setup);
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd);
    dtpPlaceData request;
    request.addVersionID(u"V-AP-en");
    request.versionDetail.versionID = u"V-AP-en";
    request.setPosition(36, 36);
    request.multiPlaceGap = 3;
    for (int32_t n = 1; n <= kProducts; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "G-%05d", n);
        request.addObjectPlace(dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8(id), u"Product"));
    }
    ASSERT_TRUE(docCmd->place(request));
    // The pages the placement added came each in a spread of its own.
    EXPECT_EQ(InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetSpreadCount(),
              InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetPageCount());
    const std::string made = dump(db);
    const std::filesystem::path golden = std::filesystem::path(VORN_TEST_DIR) / "golden" / "place200.txt";
    const char* update = std::getenv("VORN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << made;
    } else {
        EXPECT_EQ(made, ReadFile(golden)) << "(VORN_UPDATE_GOLDEN=1 writes the new golden file)";
    }
    DocumentModel::Close(db);
}

}  // namespace
