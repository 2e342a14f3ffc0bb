// The save-to-server data choices on a fixture dialog's drop-down: the entries a person reads (also
// in the dialog's snapshot), a restricted product's single choice, a drop-down that is not active,
// and a support without a document.
#include "UIStartupFixture.h"

#include "HostUI.h"
#include "IPanelControlData.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "ViewResources.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNSaveDocToDBWidgetSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace UIStartupFixture;

// The same IDs go into the widget description and into the wrapper objects below; this is how the
// wrappers find their widgets in the panel.
constexpr WidgetID kChoices{0xa7b2a}, kTree{0xa7be0};

// Tests the support class without the real dialog: a panel with just a drop-down and a tree stands
// in for it. The wrappers know only their widget IDs until activate() connects them to the panel,
// so a test can also leave them unconnected.
class SaveDataChoiceDropDown : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x98e40), .frame = {0, 0, 320, 220},
                        .text = "Save to the server"};
        // The drop-down starts at -1, the same index that a later test selects to get no choice.
        root.children = {{.kind = WidgetKind::kDropDown, .id = kChoices, .frame = {10, 20, 300, 42}, .value = -1},
                         {.kind = WidgetKind::kTreeView, .id = kTree, .frame = {10, 50, 300, 210}}};
        dialog = app->UI().MakeWidgets(root, nullptr);
        ASSERT_NE(dialog, nullptr);
        panel = InterfacePtr<IPanelControlData>(dialog, IID_IPANELCONTROLDATA);
    }
    // The locale is a global setting and one test changes it. Resetting it after each test keeps
    // the restricted list from reaching the next one, even when an assertion ended the test early.
    void TearDown() override {
        LocaleSetting::SetLocale(LocaleSetting::kDefaultLocale);
        HostTest::TearDown();
    }
    // Has to run before fillDataChoices() for entries to appear. The adaptor is needed only during
    // the call, so it can be a local object.
    void activate() {
        inVORNPanelControlDataAdaptor adaptor(panel.get());
        choices.activate(adaptor);
        tree.activate(adaptor);
    }
    // Reads the list from the host's widget and not through the support, so the tests compare what
    // a person would see.
    std::vector<std::u16string> entries() {
        std::vector<std::u16string> texts;
        InterfacePtr<IStringListControlData> list(panel->FindWidget(kChoices), IID_ISTRINGLISTCONTROLDATA);
        for (int32_t i = 0; i < list->Length(); ++i) texts.push_back(list->GetString(i).GetText());
        return texts;
    }
    // The dialog as HTML and as a picture, kept for a person under VORN_KEEP_SNAPSHOTS.
    std::string snapshot(const std::string& name) {
        // One call gives two results: the picture is written as a file named after the test's
        // subject, and the HTML is returned for the text checks.
        const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
        const std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
        EXPECT_TRUE(UIPainter::WritePNG(dialog, (folder / (name + ".png")).string()));
        return UISnapshot::HTML(dialog);
    }

    IControlView* dialog = nullptr;
    InterfacePtr<IPanelControlData> panel;
    inVORNDropDownListWidget choices{kChoices};
    inVORNStructureTreeWidget tree{kTree};
    // Declared after choices and tree because members are constructed in this order and the
    // support is built from both.
    inVORNSaveDocToDBWidgetSupport support{choices, tree};
};

// Covers the full list, the mapping from position to choice and the option that depends on the
// choice.
TEST_F(SaveDataChoiceDropDown, ListsTheSixChoicesInOrderAndSelectsByPosition) {
    activate();
    support.fillDataChoices();
    const std::vector<std::u16string> expected{u"Document as product template", u"Page data",
                                               u"Document and page data", u"Document as publication template",
                                               u"Document as page template", u"Document as price template"};
    EXPECT_EQ(entries(), expected);
    // Positions count from zero, so 3 is the fourth entry, "Document as publication template".
    support.selectDataChoiceIndex(3);
    EXPECT_EQ(support.getDataChoice(), dtpSaveDocToDBWidgetSupport::kPublicationTemplate);
    // The close option follows from the choice: it is on for this template and off when nothing is
    // chosen.
    EXPECT_TRUE(support.getOptionStates().closeDocument);
    const std::string html = snapshot("save-data-choices");
    // The snapshot puts the entries into the title attribute, separated by an encoded line break,
    // so this one string checks both the texts and their order.
    EXPECT_NE(html.find("title=\"Document as product template&#10;Page data&#10;Document and page data&#10;"
                        "Document as publication template&#10;Document as page template&#10;"
                        "Document as price template\""),
              std::string::npos)
        << html;
}

TEST_F(SaveDataChoiceDropDown, ARestrictedProductOffersPageDataOnly) {
    // Set before the list is filled, because filling is the step that decides which choices are
    // offered.
    LocaleSetting::SetLocale(0xFF01);
    activate();
    support.fillDataChoices();
    EXPECT_EQ(entries(), std::vector<std::u16string>{u"Page data"});
    // Position 0 means page data here, while in the full list it means the product template. The
    // choice therefore has to be derived from the entries offered and not from a fixed position.
    support.selectDataChoiceIndex(0);
    EXPECT_EQ(support.getDataChoice(), dtpSaveDocToDBWidgetSupport::kPageData);
    EXPECT_NE(snapshot("save-data-choices-restricted").find("title=\"Page data\""), std::string::npos);
}

// Two ways to have no choice: a drop-down that was never activated, and a filled one with its
// selection removed. Both have to give kNoDataChoice, since falling back to position 0 would start
// a template save nobody asked for.
TEST_F(SaveDataChoiceDropDown, NothingIsChosenWithoutAnActiveDropDownOrASelection) {
    support.fillDataChoices();  // not active: nothing listed, and no choice rather than the first one
    EXPECT_EQ(support.getDataChoice(), dtpSaveDocToDBWidgetSupport::kNoDataChoice);
    EXPECT_FALSE(support.getOptionStates().closeDocument);
    activate();
    support.fillDataChoices();
    support.selectDataChoiceIndex(-1);
    EXPECT_EQ(support.getDataChoice(), dtpSaveDocToDBWidgetSupport::kNoDataChoice);
    // Without a selected tree node the path is the root, not an error.
    EXPECT_TRUE(support.getSelectedPath().isRoot());
}

// The support is neither activated nor given a document here. Its queries have to answer with
// empty results, so callers need no check of their own first.
TEST_F(SaveDataChoiceDropDown, WithoutADocumentEveryDocumentQueryIsEmpty) {
    EXPECT_FALSE(support.hasDocument());
    EXPECT_TRUE(support.getPageToPlanMap().empty());
    EXPECT_TRUE(support.getLayerVersionUsage().empty());
    EXPECT_TRUE(support.getPageItemDataHolders().empty());
    // Comparing addresses shows that both calls refer to the same object and that no temporary is
    // handed out.
    EXPECT_EQ(&support.getVORNDocDataHolder(), &support.getVORNDocDataHolder());  // one empty record
    // The static list gets one state first; otherwise finding it empty afterwards would prove
    // nothing.
    dtpSaveDocToDBWidgetSupport::pagePlanStates().assign(1, dtpPagePlanState());
    support.refreshPagePlanState();  // reported, and the states are emptied
    EXPECT_TRUE(dtpSaveDocToDBWidgetSupport::pagePlanStates().empty());
}

}  // namespace
