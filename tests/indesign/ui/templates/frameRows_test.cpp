// The frame rows in the template frame palette on stand-in documents: which rows show for a kind of
// template and a selection, and the rules of keep-with-next, asset sizes, data sources, frame
// types and frame IDs as the user edits them.
#include "TemplateFramePaletteFixture.h"

#include "IStringListControlData.h"
#include "IDropDownListController.h"
#include "ITextControlData.h"
#include "ITriStateControlData.h"
#include "HostText.h"
#include "UIWidgets.h"
#include "inVORNUITemplatesID.h"

#include <vector>

namespace {

// The tests go through the real palette: data is written to a frame, the frame is selected, steps
// are played on the widgets, and the frame's stored data is read back. The fixture holds one
// document at a time, and makeDocument replaces db and spread, so a test with several cases must
// call closeDocument before making the next one.
class FrameRows : public TemplateFramePaletteTest {
protected:
    bool ticked(WidgetID id) {
        return InterfacePtr<ITriStateControlData>(widget(id), IID_ITRISTATECONTROLDATA)->GetState() ==
               ITriStateControlData::kSelected;
    }
    std::u16string textOf(WidgetID id) {
        return InterfacePtr<ITextControlData>(widget(id), IID_ITEXTCONTROLDATA)->GetString().GetText();
    }
    std::vector<std::u16string> entries(WidgetID id) {
        InterfacePtr<IStringListControlData> list(widget(id), IID_ISTRINGLISTCONTROLDATA);
        std::vector<std::u16string> all;
        for (int32_t i = 0; i < list->Length(); ++i) all.push_back(list->GetString(i).GetText());
        return all;
    }
    // The flags are in the order of entries(), so position n of one list describes position n of
    // the other.
    std::vector<bool> entriesEnabled(WidgetID id) {
        InterfacePtr<IDropDownListController> list(widget(id), IID_IDROPDOWNLISTCONTROLLER);
        std::vector<bool> all;
        for (int32_t i = 0; i < int32_t(entries(id).size()); ++i) all.push_back(list->IsItemEnabled(i));
        return all;
    }
    // A product template with one text frame of the record, selected in the shown palette.
    UID selectedTextFrame(const dtpVORNPageItemDataHolder& record = {}) {
        makeDocument(dtpVORNDocDataHolder::kProductTemplate);
        UID frame = textFrame({0, 0, 100, 50});
        // The data is written before the frame is selected, so the rows are filled from the record
        // when the selection reaches the palette. Changing the data afterwards would not be the
        // user's edit that the tests want to see.
        setData(frame, record);
        showPalette();
        select({frame});
        return frame;
    }
    // The same steps for a graphic frame, which the asset rows and the asset attribute need.
    UID selectedGraphicFrame(const dtpVORNPageItemDataHolder& record) {
        makeDocument(dtpVORNDocDataHolder::kProductTemplate);
        UID frame = graphicFrame({0, 0, 100, 50});
        setData(frame, record);
        showPalette();
        select({frame});
        return frame;
    }
};

// What a case selects. kGroup is a group with a text frame in it and not an empty one.
enum class Picked { kTwoGraphicFrames, kTextFrame, kGroup };

TEST_F(FrameRows, TheRowsShownFollowTheKindOfTemplateAndWhatIsSelected) {
    // The rows of this list appear and disappear together, so one expected value, assets, serves
    // for all six. The product rows below work the same way.
    const WidgetID kAssetRows[] = {kinVORNTFPContextWidgetID, kinVORNTFPAssetReferenceWidgetID,
                                   kinVORNTFPAssetOptionWidgetID, kinVORNTFPAssetScaleWidgetID,
                                   kinVORNTFPFitFrameToAssetWidgetID, kinVORNTFPAssetAlignmentWidgetID};
    const WidgetID kProductRows[] = {kinVORNTFPDeleteNoContentWidgetID, kinVORNTFPKeepWithNextWidgetID,
                                     kinVORNTFPAlignMountBottomWidgetID, kinVORNTFPSplitFrameWidgetID,
                                     kinVORNTFPSplitObjectsWidgetID, kinVORNTFPDataSourceWidgetID,
                                     kinVORNTFPDataFilterWidgetID, kinVORNTFPTileAcrossWidgetID,
                                     kinVORNTFPMaxDistanceWidgetID, kinVORNTFPGapWidgetID};
    // The cases fill these fields by position. A flag put in the middle would shift the meaning of
    // all those after it without a compile error, as they are all bool.
    struct Case {
        const char* name;
        int32_t kind;
        Picked picked;
        bool frameType, order, frameID, assets, product, fitHeight, rightToLeft, groupAlign;
        const char16_t* title;
    };
    // The two product cases differ in what is selected and in two flags: a text frame can fit its
    // height, a group offers the group alignment instead. The shared product rows and the
    // right-to-left row show for both.
    const Case cases[] = {
        {"page template, two graphic frames", dtpVORNDocDataHolder::kPageTemplate, Picked::kTwoGraphicFrames, true,
         true, true, true, false, false, false, false, u"Page template"},
        {"product template, a text frame", dtpVORNDocDataHolder::kProductTemplate, Picked::kTextFrame, true, false,
         false, false, true, true, true, false, u"Product template"},
        {"product template, a group", dtpVORNDocDataHolder::kProductTemplate, Picked::kGroup, true, false, false,
         false, true, false, true, true, u"Product template"},
        // A price template's frame types are the blank entry alone: the row is hidden too.
        {"price template, a text frame", dtpVORNDocDataHolder::kPriceTemplate, Picked::kTextFrame, false, false,
         false, false, false, false, false, false, u"Price template"},
        {"plain document, a text frame", dtpVORNDocDataHolder::kDocumentAndPageData, Picked::kTextFrame, false,
         false, false, false, false, false, false, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeDocument(c.kind);
        // The palette is opened while nothing has been selected, so the rows below must react to
        // the selection and not just to being shown.
        showPalette();
        if (c.picked == Picked::kTwoGraphicFrames)
            select({graphicFrame({0, 0, 50, 50}), graphicFrame({60, 0, 110, 50})});
        else if (c.picked == Picked::kTextFrame)
            select({textFrame({0, 0, 100, 50})});
        else
            select({groupWithFrame()});
        EXPECT_EQ(shown(kinVORNTFPFrameTypeWidgetID), c.frameType);
        EXPECT_EQ(shown(kinVORNTFPFrameTypeLabelWidgetID), c.frameType);
        EXPECT_EQ(shown(kinVORNTFPFrameTypeNumberWidgetID), c.order);
        EXPECT_EQ(shown(kinVORNTFPFrameIDWidgetID), c.frameID);
        // The trace names only the case, so the widget's name is added to tell which row of the
        // list went wrong.
        for (WidgetID id : kAssetRows) EXPECT_EQ(shown(id), c.assets) << UIWidgets::Name(id);
        for (WidgetID id : kProductRows) EXPECT_EQ(shown(id), c.product) << UIWidgets::Name(id);
        EXPECT_EQ(shown(kinVORNTFPFitHeightWidgetID), c.fitHeight);
        EXPECT_EQ(shown(kinVORNTFPRightToLeftWidgetID), c.rightToLeft);
        EXPECT_EQ(shown(kinVORNTFPGroupAlignWidgetID), c.groupAlign);
        EXPECT_EQ(textOf(kinVORNTFPTitleWidgetID), c.title);
        // Hides the palette as well, so the next case starts from the same state with a document
        // of another kind.
        closeDocument();
    }
}

TEST_F(FrameRows, ATextFrameSplitsAndKeepsWithNextOnlyOutsideAGroup) {
    makeDocument(dtpVORNDocDataHolder::kProductTemplate);
    UID outside = textFrame({0, 0, 100, 50});
    UID box = group({0, 100, 100, 200});
    // The box is given as the parent, so this frame belongs to the group; lying within its bounds
    // alone would not be enough.
    UID inside = textFrame({0, 100, 100, 150}, box);
    showPalette();
    select({outside});
    EXPECT_TRUE(enabled(kinVORNTFPSplitFrameWidgetID));
    EXPECT_TRUE(enabled(kinVORNTFPKeepWithNextWidgetID));
    EXPECT_TRUE(enabled(kinVORNTFPAlignMountBottomWidgetID));
    EXPECT_TRUE(enabled(kinVORNTFPFitHeightWidgetID)) << "a rectangle fits its height";
    // Splitting between objects needs a data source.
    EXPECT_FALSE(enabled(kinVORNTFPSplitObjectsWidgetID));
    // The selection is replaced and not extended, so the rows now speak for the inner frame alone.
    // Both frames have the same default data, which leaves the group as the reason for the
    // difference.
    select({inside});
    EXPECT_FALSE(enabled(kinVORNTFPSplitFrameWidgetID));
    EXPECT_FALSE(enabled(kinVORNTFPKeepWithNextWidgetID));
    EXPECT_FALSE(enabled(kinVORNTFPAlignMountBottomWidgetID));
}

TEST_F(FrameRows, KeepWithNextShowsUntickedAndDisabledWhileTheFrameMaySplit) {
    struct Case {
        const char* name;
        int32_t splitFrame;
        bool enabled, ticked;
    };
    // Keep-with-next is set in both records; only the split mode differs. With mode 2 the box must
    // show unticked against the stored flag, with mode 0 it shows the flag as stored.
    const Case cases[] = {{"split allowed unless forbidden", 2, false, false}, {"no split", 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpVORNPageItemDataHolder record;
        record.setKeepWithNext(true);
        record.setCanSplitFrame(c.splitFrame);
        selectedTextFrame(record);
        // The row is disabled and not hidden, so the user can still see that the setting exists.
        EXPECT_TRUE(shown(kinVORNTFPKeepWithNextWidgetID));
        EXPECT_EQ(enabled(kinVORNTFPKeepWithNextWidgetID), c.enabled);
        EXPECT_EQ(ticked(kinVORNTFPKeepWithNextWidgetID), c.ticked);
        closeDocument();
    }
}

TEST_F(FrameRows, ASplitEditClearsTheOldSplitFlagAndKeepWithNextFollowsAtOnce) {
    dtpVORNPageItemDataHolder record;
    record.setKeepWithNext(true);
    UID frame = selectedTextFrame(record);
    // The starting point has to hold, or the unticked box at the end would prove nothing.
    ASSERT_TRUE(ticked(kinVORNTFPKeepWithNextWidgetID));
    // A flow has one step to a line: the action, the widget's ID and a value. An entry can be
    // given by its string key, as here, or by its quoted text, as in the data source tests.
    // FlowFailures adds the reason when a step fails.
    ASSERT_TRUE(play("choose 0xa7b35 0xa7b00kinVORNTPSplitAlwaysKey\n")) << FlowFailures(*app);
    // A frame that splits splits between objects too.
    EXPECT_EQ(dataOf(frame).getCanSplitFrame(), 1);
    EXPECT_EQ(dataOf(frame).getCanSplitObject(), 1);
    // The frame is not selected again, so the keep-with-next row must have followed the edit of
    // another row.
    EXPECT_FALSE(enabled(kinVORNTFPKeepWithNextWidgetID));
    EXPECT_FALSE(ticked(kinVORNTFPKeepWithNextWidgetID));
    closeDocument();

    // The older single flag shows as the frame's split mode and goes with the first edit.
    record.setCanSplit(1);
    // The record still asks for keep-with-next and now has the older flag too. It goes into a
    // frame of a new document, as the first one has been closed.
    frame = selectedTextFrame(record);
    ASSERT_TRUE(play("choose 0xa7b35 0xa7b00kinVORNTPSplitUnlessForbiddenKey\n")) << FlowFailures(*app);
    // The edit sets the older flag to 0 and writes the choice to both newer fields, where "unless
    // forbidden" is 2 and "always" was 1 in the first half.
    EXPECT_EQ(dataOf(frame).getCanSplit(), 0);
    EXPECT_EQ(dataOf(frame).getCanSplitFrame(), 2);
    EXPECT_EQ(dataOf(frame).getCanSplitObject(), 2);
}

TEST_F(FrameRows, TheAssetSizeOptionPairsKeepFittingAndCarryTheSizeOver) {
    // Only one of the last two numbers is compared in each case: expectedScale when the expected
    // option is 5 or 9, otherwise expectedMaxSize. The other has no effect on the result.
    struct Case {
        const char* name;
        int32_t option;
        double size;
        const char* step;
        int32_t expectedOption;
        double expectedScale, expectedMaxSize;
    };
    // The fit box moves between partner options: 8 goes to 4 when unticked, 9 to 5 when ticked,
    // and the size stays, as the 80 in "fit on" shows. A typed 600 is too large and does not bring
    // back the old 50: option 5 ends at 100 and option 4 at 0.
    const Case cases[] = {
        // Fit on: scale 5 becomes proportional fit 8, the scale 120 its largest scale.
        {"scale to fit", 5, 120, "choose 0xa7b38 0xa7b00kinVORNTPAssetFitProportionallyKey", 8, 120, 120},
        {"fit width without fitting", 6, 50, "choose 0xa7b38 0xa7b00kinVORNTPAssetFitHeightKey", 7, 100, 50},
        {"fit off", 8, 0, "tick 0xa7b3c off", 4, 100, 0},
        {"fit on", 9, 80, "tick 0xa7b3c on", 5, 80, 0},
        // Option 2 has no partner: ticking changes nothing.
        {"no partner", 2, 0, "tick 0xa7b3c on", 2, 100, 0},
        {"a scale too large", 5, 50, "type 0xa7b3a 600", 5, 100, 0},
        {"a largest scale too large", 4, 50, "type 0xa7b3a 600", 4, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpVORNPageItemDataHolder record;
        record.setAssetSizeOption(c.option, c.size);
        UID frame = selectedGraphicFrame(record);
        ASSERT_TRUE(play(std::string(c.step) + "\n")) << FlowFailures(*app);
        const dtpVORNPageItemDataHolder stored = dataOf(frame);
        EXPECT_EQ(stored.getAssetSizeOption(), c.expectedOption);
        EXPECT_DOUBLE_EQ(stored.getAssetSizeValue(), c.expectedOption == 5 || c.expectedOption == 9
                                                         ? c.expectedScale
                                                         : c.expectedMaxSize);
        // None of these steps raises an alert, not even the size of 600. A scale that is too small
        // does, as the next test shows.
        EXPECT_TRUE(app->Alerts().Records().empty());
        closeDocument();
    }
}

TEST_F(FrameRows, ASmallScaleIsStoredWithAWarningAndTheLabelSaysScaleOrLargestScale) {
    dtpVORNPageItemDataHolder record;
    record.setAssetSizeOption(5, 100);
    UID frame = selectedGraphicFrame(record);
    EXPECT_EQ(textOf(kinVORNTFPAssetScaleLabelWidgetID), u"Scale");
    // 20 is under the limit of 25 per cent but is stored all the same: the alert informs the user
    // and does not refuse the value.
    ASSERT_TRUE(play("type 0xa7b3a 20\n")) << FlowFailures(*app);
    EXPECT_DOUBLE_EQ(dataOf(frame).getAssetSizeValue(), 20);
    // The count is asserted before the first record is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(app->Alerts().Records().size(), 1u);
    EXPECT_NE(app->Alerts().Records()[0].message.find(u"below 25 per cent"), std::u16string::npos);

    ASSERT_TRUE(play("choose 0xa7b38 0xa7b00kinVORNTPAssetFitProportionallyKey\n")) << FlowFailures(*app);
    EXPECT_EQ(dataOf(frame).getAssetSizeOption(), 8);
    // The size field is shared by both meanings, so its label has to change with the option:
    // option 5 reads it as the scale, option 8 as the largest scale.
    EXPECT_EQ(textOf(kinVORNTFPAssetScaleLabelWidgetID), u"Largest scale");
}

TEST_F(FrameRows, MountingChildrenEnablesTheFilterAndMountingTheObjectClearsATextFramesAttribute) {
    dtpVORNPageItemDataHolder record;
    // The frame starts with an attribute but no data source, so the filter row is disabled at
    // first.
    record.attribute = dtpAttribID(u"name");
    UID frame = selectedTextFrame(record);
    EXPECT_FALSE(enabled(kinVORNTFPDataFilterWidgetID));
    ASSERT_TRUE(play("choose 0xa7b30 \"The object's children\"\n")) << FlowFailures(*app);
    EXPECT_EQ(dataOf(frame).attribute.id, u"name");
    // The choice changes only where the data comes from: the source becomes that of the children,
    // while the attribute's own ID, "name", stays.
    EXPECT_EQ(dataOf(frame).attribute.sourceRef.id, dtpAttribID::pseudoChildrenID(u"").sourceRef.id);
    EXPECT_TRUE(enabled(kinVORNTFPDataFilterWidgetID));
    // Without a server the filter list holds its blank entry alone.
    EXPECT_EQ(entries(kinVORNTFPDataFilterWidgetID), std::vector<std::u16string>{u" "});

    ASSERT_TRUE(play("choose 0xa7b30 \"The object itself\"\n")) << FlowFailures(*app);
    // For a text frame this choice drops the whole attribute, the ID included, and not just the
    // source set in the step before.
    EXPECT_EQ(dataOf(frame).attribute.compareTo(dtpAttribID()), 0) << "the attribute is cleared entirely";
    EXPECT_FALSE(enabled(kinVORNTFPDataFilterWidgetID));
}

TEST_F(FrameRows, MountingTheObjectKeepsAGraphicFramesAssetAttribute) {
    dtpVORNPageItemDataHolder record;
    // Starts as a children source with a filter, then gets the asset content ID. Assigning only
    // the ID leaves the source in place, so the record holds both parts and the test can see which
    // one goes.
    record.attribute = dtpAttribID::pseudoChildrenID(u"nf-products");
    record.attribute.id = dtpAttribID::assetContentID().id;
    UID frame = selectedGraphicFrame(record);
    ASSERT_TRUE(play("choose 0xa7b30 \"The object itself\"\n")) << FlowFailures(*app);
    // Unlike a text frame, the graphic frame keeps its ID and loses only the source.
    EXPECT_EQ(dataOf(frame).attribute.id, dtpAttribID::assetContentID().id);
    EXPECT_TRUE(dataOf(frame).attribute.sourceRef.id.empty());
}

TEST_F(FrameRows, TheFrameTypesAreTheKindsOwnAndOnlyThoseTheFrameCanTakeAreEnabled) {
    dtpVORNPageItemDataHolder record;
    UID frame = selectedTextFrame(record);
    EXPECT_EQ(entries(kinVORNTFPFrameTypeWidgetID),
              (std::vector<std::u16string>{u" ", u"Price location", u"Show detail button", u"Hide detail button",
                                           u"Detail view", u"Link button"}));
    // Read against the entries above: a text frame cannot become a detail view or a link button,
    // so the last two are disabled but still listed.
    EXPECT_EQ(entriesEnabled(kinVORNTFPFrameTypeWidgetID),
              (std::vector<bool>{true, true, true, true, false, false}));
    ASSERT_TRUE(play("choose 0xa7b2b \"Price location\"\n")) << FlowFailures(*app);
    // The stored number belongs to the frame type and is not the position in the list: the entry
    // at position 1 is stored as 12.
    EXPECT_EQ(dataOf(frame).frameType, 12);

    closeDocument();
    makeDocument(dtpVORNDocDataHolder::kPageTemplate);
    UID image = graphicFrame({0, 0, 50, 50});
    showPalette();
    select({image});
    // A page template has its own list of eight entries. For a graphic frame those at positions 2,
    // 3 and 6 are disabled.
    EXPECT_EQ(entries(kinVORNTFPFrameTypeWidgetID).size(), 8u);
    EXPECT_EQ(entriesEnabled(kinVORNTFPFrameTypeWidgetID),
              (std::vector<bool>{true, true, false, false, true, true, false, true}));
    // Two steps in one flow, the type first and then its number. The number is cut to a whole one,
    // so 3.9 is stored as 3.
    ASSERT_TRUE(play("choose 0xa7b2b \"Image location\"\ntype 0xa7b2c 3.9\n")) << FlowFailures(*app);
    EXPECT_EQ(dataOf(image).frameType, 4);
    EXPECT_EQ(dataOf(image).frameTypeNumber, 3);
}

TEST_F(FrameRows, AFrameIDInUseIsRefusedAndSeveralFramesGivenOneIDKeepThemUnique) {
    makeDocument(dtpVORNDocDataHolder::kPageTemplate);
    UID first = textFrame({0, 0, 50, 50}), second = textFrame({60, 0, 110, 50});
    showPalette();
    select({first});
    // A page template's frames all have IDs once the palette showed it.
    const std::u16string firstID = dataOf(first).frameID, secondID = dataOf(second).frameID;
    ASSERT_FALSE(firstID.empty());
    ASSERT_NE(firstID, secondID);
    EXPECT_EQ(textOf(kinVORNTFPFrameIDWidgetID), firstID);

    // Counted after the palette has given out the IDs, so that only the user's own edits make a
    // difference from here on.
    const size_t steps = undoSteps();
    ASSERT_TRUE(play("type 0xa7b2e " + HostText::ToUTF8(secondID) + "\n")) << FlowFailures(*app);
    EXPECT_EQ(dataOf(first).frameID, firstID);
    // The refusal has three sides: the data keeps the old ID, the field returns to it, and no undo
    // step is left behind for an edit that did not happen.
    EXPECT_EQ(textOf(kinVORNTFPFrameIDWidgetID), firstID);
    EXPECT_EQ(undoSteps(), steps);
    ASSERT_EQ(app->Alerts().Records().size(), 1u);
    EXPECT_NE(app->Alerts().Records()[0].message.find(u"Another frame"), std::u16string::npos);

    select({first, second});
    ASSERT_TRUE(play("type 0xa7b2e F-1\n")) << FlowFailures(*app);
    EXPECT_EQ(dataOf(first).frameID, u"F-1");
    // The first frame gets the ID as typed and the second gets it with "-1" added, so F-1 becomes
    // F-1-1 and the two stay distinct.
    EXPECT_EQ(dataOf(second).frameID, u"F-1-1");
    // Both frames change in a single step, so one undo takes back the whole edit.
    EXPECT_EQ(undoSteps(), steps + 1);
}

}  // namespace
