// The template frame palette on stand-in documents: its rows stacked from the top of the palette,
// which only grows; an edit of several frames written to each frame's own record in one undo step;
// an edit that changes nothing; edits outside a template; a group's settings; a connection change.
#include "TemplateFramePaletteFixture.h"

#include "CAlert.h"
#include "FileContent.h"
#include "HostText.h"
#include "dbTestSupport.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNUILogicSession.h"
#include "testServerSupport.h"
#include "dtpWorkspaceID.h"
#include "UIWidgets.h"
#include "inVORNUITemplatesID.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class TemplateFramePalette : public TemplateFramePaletteTest {
protected:
    // The tops of the shown widgets of the row area, and the lowest bottom.
    struct Stack {
        std::vector<double> tops;
        double bottom = 0;
    };
    Stack shownStack() {
        Stack stack;
        InterfacePtr<IPanelControlData> area(widget(kinVORNTFPRowAreaWidgetID), IID_IPANELCONTROLDATA);
        for (int32_t i = 0; i < area->Length(); ++i) {
            IControlView* child = area->GetWidget(i);
            if (!child->IsVisible()) continue;
            stack.tops.push_back(child->GetFrame().top);
            stack.bottom = std::max(stack.bottom, child->GetFrame().bottom);
        }
        std::sort(stack.tops.begin(), stack.tops.end());
        stack.tops.erase(std::unique(stack.tops.begin(), stack.tops.end()), stack.tops.end());
        return stack;
    }
    double paletteHeight() { return palette()->GetFrame().Height(); }
    double areaTop() { return widget(kinVORNTFPRowAreaWidgetID)->GetFrame().top; }
};

TEST_F(TemplateFramePalette, RowsStackFromTheTopAndThePaletteGrowsToHoldThemButNeverShrinks) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID text = textFrame({0, 0, 100, 50}), image = graphicFrame({0, 60, 100, 110});
    showPalette();
    const double empty = paletteHeight();
    select({text});
    Stack rows = shownStack();
    // Frame type, delete, keep, fit height, align bottom, right to left, two splits, data source,
    // data filter, tile, largest extent and gap: one line each, 5 apart from y = 5.
    ASSERT_EQ(rows.tops.size(), 13u);
    for (size_t i = 0; i < rows.tops.size(); ++i) EXPECT_DOUBLE_EQ(rows.tops[i], 5 + 25.0 * double(i)) << i;
    const double textHeight = paletteHeight();
    EXPECT_DOUBLE_EQ(textHeight, areaTop() + rows.bottom + 5 + 21);
    EXPECT_GT(textHeight, empty);

    // The image has no text rows but the asset rows: more of them, and the palette grows.
    select({image});
    rows = shownStack();
    EXPECT_FALSE(shown(kinVORNTFPFitHeightWidgetID));
    EXPECT_TRUE(shown(kinVORNTFPAssetOptionWidgetID));
    EXPECT_EQ(rows.tops.size(), 17u);
    const double imageHeight = paletteHeight();
    EXPECT_DOUBLE_EQ(imageHeight, areaTop() + rows.bottom + 5 + 21);

    select({text});
    EXPECT_DOUBLE_EQ(paletteHeight(), imageHeight) << "the palette keeps its height";
}

TEST_F(TemplateFramePalette, AnEditOfSeveralFramesGivesEachItsOwnRecordWithTheEditInOneUndoStep) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID name = textFrame({0, 0, 100, 20}), description = textFrame({0, 24, 100, 150});
    dtpVORNPageItemDataHolder first, second;
    first.setKeepWithNext(true);
    first.frameID = u"name";
    first.attribute = dtpAttribID(u"name");
    first.workspace = dtpWorkspaceID(u"WS-1");
    second.fitHeightToContent = true;
    second.setCanSplit(1);
    second.frameID = u"description";
    second.attribute = dtpAttribID(u"description");
    // A third frame has the flag already: its record is not written, so it keeps its workspace.
    UID price = textFrame({0, 160, 100, 180});
    dtpVORNPageItemDataHolder third;
    third.deleteNoContent = true;
    third.frameType = 12;
    third.workspace = dtpWorkspaceID(u"WS-3");
    setData(name, first);
    setData(description, second);
    setData(price, third);
    showPalette();
    select({name, description, price});
    const size_t steps = undoSteps();

    ASSERT_TRUE(play("tick 0xa7b33 on\n")) << FlowFailures(*app);
    dtpVORNPageItemDataHolder expectedFirst = first, expectedSecond = second;
    expectedFirst.deleteNoContent = expectedSecond.deleteNoContent = true;
    expectedFirst.workspace = dtpWorkspaceID();
    EXPECT_EQ(dataOf(name).toString(), expectedFirst.toString());
    EXPECT_EQ(dataOf(description).toString(), expectedSecond.toString());
    EXPECT_EQ(dataOf(price).toString(), third.toString());
    ASSERT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(app->GetJournal().UndoStepNames(db).back(), u"Edit Template Frame");

    ASSERT_TRUE(app->GetJournal().Undo(db));
    EXPECT_EQ(dataOf(name).toString(), first.toString());
    EXPECT_EQ(dataOf(description).toString(), second.toString());
}

TEST_F(TemplateFramePalette, AValueThatIsAlreadyThereStoresNothing) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID frame = textFrame({0, 0, 100, 50});
    dtpVORNPageItemDataHolder record;
    record.deleteNoContent = true;
    record.workspace = dtpWorkspaceID(u"WS-1");  // would be cleared by a write
    setData(frame, record);
    showPalette();
    select({frame});
    const size_t steps = undoSteps();
    ASSERT_TRUE(play("tick 0xa7b33 on\n")) << FlowFailures(*app);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(dataOf(frame).workspace.id, u"WS-1");
}

TEST_F(TemplateFramePalette, OutsideATemplateAWidgetChangeOnlyLaysTheRowsOut) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID frame = textFrame({0, 0, 100, 50});
    showPalette();
    select({frame});
    ASSERT_TRUE(shown(kinVORNTFPDeleteNoContentWidgetID));
    // The document stops being a template without the palette hearing of it.
    dtpVORNDocDataHolder plain;
    plain.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), plain));
    const size_t steps = undoSteps();
    ASSERT_TRUE(play("tick 0xa7b33 on\n")) << FlowFailures(*app);
    EXPECT_FALSE(dataOf(frame).deleteNoContent);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(shown(kinVORNTFPDeleteNoContentWidgetID));
}

TEST_F(TemplateFramePalette, ASettingTheLogicPlugInTakesFromAGroupIsAlerted) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID box = groupWithFrame();
    showPalette();
    select({box});
    ASSERT_TRUE(play("tick 0xa7b33 on\n")) << FlowFailures(*app);
    ASSERT_EQ(app->Alerts().Records().size(), 1u);
    EXPECT_NE(app->Alerts().Records()[0].message.find(u"delete-when-empty"), std::u16string::npos);
}

TEST_F(TemplateFramePalette, AConnectionChangeLaysTheRowsOutAndMakesAPageTemplatesFrameIDsUnique) {
    makeDocument(dtpVORNDocDataHolder::kPageTemplate);
    UID first = textFrame({0, 0, 50, 50}), second = textFrame({60, 0, 110, 50});
    showPalette();
    dtpVORNPageItemDataHolder same;
    same.frameID = u"F";
    setData(first, same);
    setData(second, same);
    DbConnectionChange::instance().notify();
    EXPECT_NE(dataOf(first).frameID, dataOf(second).frameID);
    EXPECT_EQ(dataOf(first).frameID.substr(0, 1), u"F");
}

TEST_F(TemplateFramePalette, AChangedKindOfTemplateChangesTheTitle) {
    makeDocument(dtpVORNDocDataHolder::kPageTemplate);
    showPalette();
    ASSERT_EQ(widget(kinVORNTFPTitleWidgetID)->GetKind(), WidgetKind::kStaticText);
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTFPTitleWidgetID)), u"Page template");
    dtpVORNDocDataHolder record;
    record.documentKind = dtpVORNDocDataHolder::kPublicationTemplate;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
    DbTemplateTypeChange::instance().notify();
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTFPTitleWidgetID)), u"Publication template");
}

// Logged in to a test server that then stops: the data filter's list holds its blank entry, the
// failure is logged once and never alerted, and the frame keeps its data.
TEST_F(TemplateFramePalette, WithTheServerStoppedTheDataFilterListIsBlankAndTheFrameKeepsItsData) {
    dbtest::RunningServer server;
    dtpUIDBInterface::install(&inVORNUILogicSession::lookUp);
    ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    server.server->stop();
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID frame = textFrame({0, 0, 100, 50});
    dtpVORNPageItemDataHolder record;
    record.attribute = dtpAttribID::pseudoChildrenID(u"nf-products");
    setData(frame, record);
    showPalette();
    select({frame});
    ASSERT_TRUE(enabled(kinVORNTFPDataFilterWidgetID));
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTFPDataFilterWidgetID)), u"") << "the server's filter is not listed";
    EXPECT_FALSE(play("choose 0xa7b41 nf-products\n"));
    for (const AlertRecord& alert : app->Alerts().Records()) ADD_FAILURE() << HostText::ToUTF8(alert.message);
    EXPECT_EQ(dataOf(frame).toString(), record.toString());
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), "node filters could not be read"), 1u);
}

}  // namespace
