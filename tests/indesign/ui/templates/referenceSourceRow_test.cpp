// The reference source row on a panel of the stand-in's widgets, over a faked logic with one list
// of each reference kind: a tag's source found in its kind's list, the template section, none, a
// source no list holds (logged and shown as it was), a publication template and a tag that is no
// attribute tag; and what the row stores for each choice.
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "VORNCTemplateReferenceSourceRow.h"
#include "dbTestSupport.h"
#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITemplatePanelObserver.h"
#include "panels/WidgetTestSupport.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

using VORNCTemplate::ReferenceSourceRow;

constexpr WidgetID kSourcePanel{0x98e20};

// One reference type per server kind, and a second product reference.
class ReferenceLists : public FakeLogicSession {
public:
    std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID&) override {
        return {{dtpAttribID(u"mainImage"), u"Main image"}};
    }
    std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID&) override {
        return {{dtpAttribID(u"alt"), u"Alternative"}, {dtpAttribID(u"accessory"), u"Accessory"}};
    }
    std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID&) override {
        return {{dtpAttribID(u"top"), u"Top products"}};
    }
    std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID&) override {
        return {{dtpAttribID(u"supplier"), u"Supplier"}};
    }
};

class ReferenceSource : public PanelTest {
protected:
    WidgetSpec panelSpec() const override {
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kSourcePanel, .frame = {0, 0, 400, 100}};
        WidgetSpec kind{.kind = WidgetKind::kDropDown, .id = kinVORNTPReferenceKindWidgetID, .value = 0};
        kind.entries = {"none", "asset", "product", "classification", "entity", "template section"};
        root.children = {kind, {.kind = WidgetKind::kDropDown, .id = kinVORNTPReferenceTypeWidgetID, .value = -1}};
        return root;
    }
    void SetUp() override {
        PanelTest::SetUp();
        adaptor = std::make_unique<PanelAdaptor>(panel.get(), nullptr);
        row.activate(*adaptor);
    }
    void TearDown() override {
        inVORNUITemplatePanelObserver::shownTemplateType = 0;
        dtpAttrTreeController::getInstance().referenceSource.clear();
        PanelTest::TearDown();
    }

    IControlView* view(WidgetID id) { return panel->FindWidget(id); }
    int32_t chosen(WidgetID id) {
        return InterfacePtr<IDropDownListController>(view(id), IID_IDROPDOWNLISTCONTROLLER)->GetSelected();
    }
    void choose(WidgetID id, int32_t index) {
        InterfacePtr<IDropDownListController>(view(id), IID_IDROPDOWNLISTCONTROLLER)->Select(index);
    }
    // The reference types offered, the chosen one marked with a star.
    std::string types() {
        InterfacePtr<IStringListControlData> list(view(kinVORNTPReferenceTypeWidgetID), IID_ISTRINGLISTCONTROLDATA);
        std::string text;
        for (int32_t i = 0; i < list->Length(); ++i)
            text += (i ? "," : "") + std::string(i == chosen(kinVORNTPReferenceTypeWidgetID) ? "*" : "") +
                    list->GetString(i).GetPlatformString();
        return text;
    }
    // The row's view state: hidden, disabled or editable as the kind drop-down shows it.
    char state() {
        IControlView* kind = view(kinVORNTPReferenceKindWidgetID);
        return !kind->IsVisible() ? 'h' : kind->IsEnabled() ? 'e' : 'd';
    }
    static dtpPlaceData tagWith(const dtpAttribID& attribute, int32_t kind = 2) {
        dtpPlaceData request;
        request.addAttribPlace(dtpVORNObjectRef(u"P-1", u"Product"), attribute, 1);
        request.structureRefKind = kind;
        return request;
    }
    static dtpAttribID sourced(const char16_t* source) {
        dtpAttribID attribute(u"name");
        attribute.setSourceRefID(source, u"");
        return attribute;
    }

    ReferenceLists logic;
    FakeLogicSession::Installation installed{logic};
    std::unique_ptr<PanelAdaptor> adaptor;
    ReferenceSourceRow row;
};

TEST_F(ReferenceSource, TheTagsSourceIsFoundInItsKindsListOrKeptAsItWas) {
    dtpAttribID section(u"name");
    section.setAttributeRefID(dtpAttribID::kTemplateSectionReferenceID);
    const struct {
        const char* what;
        dtpAttribID attribute;
        char state;
        int32_t kind;        // chosen in the kind drop-down
        std::string types;   // offered, the chosen one starred; empty when not choosable
        bool typesEnabled;
    } cases[] = {
        {"a product reference", sourced(u"accessory"), 'e', 2, "Alternative,*Accessory", true},
        {"an asset reference", sourced(u"mainImage"), 'e', 1, "*Main image", true},
        {"an entity reference", sourced(u"supplier"), 'e', 4, "*Supplier", true},
        {"the template section", section, 'e', 5, "", false},
        {"no source", dtpAttribID(u"name"), 'e', 0, "", false},
        {"a classification reference", sourced(u"top"), 'e', 3, "*Top products", true},
        // No list holds it: the drop-downs stay as the last tag left them.
        {"a source no list holds", sourced(u"gone"), 'e', 3, "*Top products", true},
    };
    for (const auto& c : cases) {
        row.adaptToState(tagWith(c.attribute));
        EXPECT_EQ(state(), c.state) << c.what;
        EXPECT_EQ(chosen(kinVORNTPReferenceKindWidgetID), c.kind) << c.what;
        EXPECT_EQ(types(), c.types) << c.what;
        EXPECT_EQ(view(kinVORNTPReferenceTypeWidgetID)->IsEnabled(), c.typesEnabled) << c.what;
    }
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), "Source ref not matched gone"), 1u);
}

TEST_F(ReferenceSource, APublicationTemplateOffersNoSourceAndOnlyAttributeTagsShowTheRow) {
    dtpAttrTreeController& controller = dtpAttrTreeController::getInstance();
    row.adaptToState(tagWith(sourced(u"alt")));
    ASSERT_EQ(chosen(kinVORNTPReferenceKindWidgetID), 2);
    inVORNUITemplatePanelObserver::shownTemplateType = dtpVORNDocDataHolder::kPublicationTemplate;
    row.adaptToState(tagWith(sourced(u"alt")));
    EXPECT_EQ(state(), 'd');
    EXPECT_EQ(chosen(kinVORNTPReferenceKindWidgetID), 0);
    EXPECT_FALSE(view(kinVORNTPReferenceTypeWidgetID)->IsEnabled());
    // A repeat or condition tag hides the row and forgets the controller's source.
    inVORNUITemplatePanelObserver::shownTemplateType = dtpVORNDocDataHolder::kProductTemplate;
    for (int32_t kind : {0, 1}) {
        controller.referenceSource = u"alt";
        row.adaptToState(tagWith(sourced(u"alt"), kind));
        EXPECT_EQ(state(), 'h') << kind;
        EXPECT_TRUE(controller.referenceSource.empty()) << kind;
    }
}

TEST_F(ReferenceSource, TheChosenSourceGoesIntoTheCurrentItemAndTheTreeController) {
    dtpPlaceData request = tagWith(dtpAttribID(u"name"));
    row.adaptToState(request);
    // A product reference: the kind fills the types, the type is the source.
    choose(kinVORNTPReferenceKindWidgetID, 2);
    row.adaptToPanel(request, nullptr, view(kinVORNTPReferenceKindWidgetID));
    choose(kinVORNTPReferenceTypeWidgetID, 1);
    row.storeValue(request, view(kinVORNTPReferenceTypeWidgetID));
    EXPECT_EQ(request.getCurrentAttribID().sourceRef.id, u"accessory");
    EXPECT_EQ(dtpAttrTreeController::getInstance().referenceSource, u"accessory");
    // The template section replaces it as the attribute reference; none takes both away.
    choose(kinVORNTPReferenceKindWidgetID, 5);
    row.adaptToPanel(request, nullptr, view(kinVORNTPReferenceKindWidgetID));
    row.storeValue(request, view(kinVORNTPReferenceKindWidgetID));
    EXPECT_EQ(request.getCurrentAttribID().attributeRef.id, dtpAttribID::kTemplateSectionReferenceID);
    EXPECT_TRUE(request.getCurrentAttribID().sourceRef.id.empty());
    choose(kinVORNTPReferenceKindWidgetID, 0);
    row.adaptToPanel(request, nullptr, view(kinVORNTPReferenceKindWidgetID));
    row.storeValue(request, view(kinVORNTPReferenceKindWidgetID));
    EXPECT_TRUE(request.getCurrentAttribID().attributeRef.id.empty());
    EXPECT_TRUE(request.getCurrentAttribID().sourceRef.id.empty());
    EXPECT_TRUE(dtpAttrTreeController::getInstance().referenceSource.empty());
    // Another widget's change stores nothing: the item keeps its source.
    request.placeItems[request.currentItem].attribID.setSourceRefID(u"alt", u"");
    row.storeValue(request, panelView);
    EXPECT_EQ(request.getCurrentAttribID().sourceRef.id, u"alt");
}

}  // namespace
