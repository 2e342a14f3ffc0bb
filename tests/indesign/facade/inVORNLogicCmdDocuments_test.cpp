// The session façade's operations on stand-in page items and documents: which text ranges can be
// tagged, template settings of frames, the placed-item adornment, and documents made from plans
// as one undo step or none.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "IAdornmentShape.h"
#include "ITextModel.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNPageItemData.h"
#include "TextFrames.h"
#include "dtpFlatPlanEntry.h"
#include "dtpPageItemText.h"
#include "dtpPlaceData.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVariantPlanEntry.h"

#include <algorithm>

namespace {

// Fixture for the tests below. The members are initialised after the LogicHost base and before a
// test body runs, so a test starts with a fresh document in db and with the façade in logic.
class LogicCmdDocuments : public LogicHost {
protected:
    // The text goes into the frame's story at index 0, while the returned reference names the
    // frame. A test that wants to read the text back has to go through GetStory again.
    UIDRef textFrame(const std::u16string& text) {
        const UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 400, 400});
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, text);
        return UIDRef(db, frame);
    }
    UIDRef plainFrame() { return UIDRef(db, DocumentModel::CreatePageItem(db, firstSpread(db), {10, 10, 50, 50})); }

    IDataBase* db = DocumentModel::NewDocument();
    Utils<IinVORNLogicCmd> logic;
};

TEST_F(LogicCmdDocuments, ARangeMayNotCutIntoAReferenceTag) {
    // An escaped quote counts as one character, so a start tag here is 15 characters long and an
    // end tag 10. The outer content therefore begins at 2 + 15 = 17, the inner content at 19 + 15
    // = 34, and the whole text is 60 long. Changing the literal shifts the ranges in the table
    // below.
    const UIDRef frame = textFrame(u"ab<VORNREF O=\"1\">cd<VORNREF O=\"2\">ef</VORNREF>gh</VORNREF>ij");
    // Outer tag [2, 58), its content [17, 48); inner tag [19, 46), its content [34, 36).
    struct Case {
        // The range is half-open: from is its first character and to the one after its last, so
        // from equal to to is a mere insertion point.
        int32_t from, to;
        bool can;
    };
    // The cases follow one rule: a range may hold a tag whole or lie wholly within its content,
    // but its ends may not separate a start tag from its end tag or fall inside either. {17, 19}
    // is fine because it stops exactly where the inner tag begins. {35, 46} is not, because it
    // takes in the inner end tag without its start tag.
    const Case cases[] = {
        {0, 2, true},     // before the tags
        {58, 60, true},   // after them
        {0, 60, true},    // enclosing the whole tag
        {17, 48, true},   // the outer tag's content, enclosing the inner tag
        {17, 19, true},   // content before the inner tag
        {34, 36, true},   // the inner tag's content
        {35, 35, true},   // a point inside the inner content
        {3, 60, false},   // starting inside the outer start tag
        {1, 10, false},   // ending inside the outer start tag
        {57, 60, false},  // starting inside the outer end tag
        {18, 20, false},  // cutting into the nested tag
        {35, 46, false},  // from the inner content past its end tag
    };
    for (const Case& c : cases) EXPECT_EQ(logic->canTagTextRange(frame, c.from, c.to), c.can) << c.from << "-" << c.to;
    // No text: nothing to tag.
    EXPECT_FALSE(logic->canTagTextRange(plainFrame(), 0, 0));
    // A default reference names neither a database nor an item, and gets the same plain refusal as
    // a frame without text.
    EXPECT_FALSE(logic->canTagTextRange(UIDRef(), 0, 0));
}

TEST_F(LogicCmdDocuments, ATagIsOneUndoStepAndNothingWhereItCannotBeMade) {
    const UIDRef frame = textFrame(u"abc");
    dtpPlaceData request;
    // This flag is what shows up as RA="1" in the tag text expected below.
    request.conditionRA = true;
    // The range [1, 2) is the single letter b, so the tag has to wrap that letter and leave a and
    // c outside.
    EXPECT_TRUE(logic->createTag(frame, 1, 2, dtpPageItemText::kAreaCondition, request));
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL);
    const std::u16string text = model->GetContent().Text();
    // The story's content has one character after the inserted text, so the last one is cut off
    // before comparing.
    EXPECT_EQ(text.substr(0, text.size() - 1), u"a<VORNCOND RA=\"1\" >b</VORNCOND>c");
    // The whole list is compared, which also shows that setting up the frame left no undo step of
    // its own.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"Create VORN Tag"});

    // Neither refusal may leave a step behind. The count below is still the 1 of the tag made
    // above.
    EXPECT_FALSE(logic->createTag(plainFrame(), 0, 0, dtpPageItemText::kAreaCondition, request));
    EXPECT_FALSE(logic->createTag(UIDRef(), 0, 0, dtpPageItemText::kAreaCondition, request));
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 1u);
}

TEST_F(LogicCmdDocuments, ClearingTemplateSettingsReportsWhatWasCleared) {
    struct Case {
        const char16_t* record;
        uint32_t bits;
        bool deleteNoContent;
    };
    // The first record has D="1" beside the name and reports 1. The second has just the name, so
    // nothing is cleared and the answer is 0. In both cases the setting is off afterwards.
    const Case cases[] = {
        {u"<VORNPAGEDATA A=\"A-name\" D=\"1\"/>", 1, false},
        {u"<VORNPAGEDATA A=\"A-name\"/>", 0, false},
    };
    for (const Case& c : cases) {
        const UIDRef item = textFrame(u"");
        InterfacePtr<IinVORNPageItemData> data(item, IID_IINVORNPAGEITEMDATA);
        // The record is written straight to the item's data interface, so the façade finds it as
        // stored data rather than as something it set itself.
        data->set(dtpVORNPageItemDataHolder(c.record));
        EXPECT_EQ(logic->clearTemplateFrameSettings(item), c.bits);
        // The record is fetched from the item again, so this checks what was stored and not merely
        // what the call reported.
        EXPECT_EQ(data->get()->deleteNoContent, c.deleteNoContent);
    }
    EXPECT_EQ(logic->clearTemplateFrameSettings(UIDRef()), 0u);
}

TEST_F(LogicCmdDocuments, AdornmentIsAddedOrRemovedOnlyWhereItChanges) {
    const UIDRef bare = plainFrame();
    const UIDRef carrying = plainFrame();
    // The adornment is added directly, without the façade, and before the steps are counted, so
    // that the list mixes an item that needs the change with one that does not.
    InterfacePtr<IPageItemAdornmentList>(carrying, IID_IPAGEITEMADORNMENTLIST)->AddAdornment(kinVORNLogicAdornmentBoss);
    UIDList both(db);
    both.Append(bare.GetUID());
    both.Append(carrying.GetUID());
    // The expectations below are relative to this count, whatever the set-up has put into the
    // journal.
    const size_t steps = app.GetJournal().UndoStepNames(db).size();

    // One of the two items already carries the adornment. The call still has to reach the other
    // one, and it makes one step for the list as a whole.
    logic->adornPageItems(both, true);
    EXPECT_TRUE(IsAdorned(bare));
    EXPECT_TRUE(IsAdorned(carrying));
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps + 1);
    // Every item carries it already: no command.
    logic->adornPageItems(both, true);
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps + 1);

    // The list names one item, and the other keeps its adornment although both were adorned by the
    // same call.
    logic->adornPageItems(UIDList(bare), false);
    EXPECT_FALSE(IsAdorned(bare));
    EXPECT_TRUE(IsAdorned(carrying));
    // Undo takes back the latest step, which is the removal, so the item is adorned again. Had the
    // removal bypassed the command, the undo would have hit the earlier adornment instead.
    app.GetJournal().Undo(db);
    EXPECT_TRUE(IsAdorned(bare));
}

// A flat-plan entry whose documents are new stand-in documents: with a page item added, and handed
// back or, when failing, dropped half made.
class PlanEntry : public dtpFlatPlanEntry, public dtpVariantPlanEntry {
public:
    // The object serves as both plan entries, so it installs itself twice. The base classes are
    // complete before these members are initialised, which makes it possible to hand out this
    // here.
    ScopedInstance<dtpFlatPlanEntry> installedPlans{this};
    ScopedInstance<dtpVariantPlanEntry> installedVariants{this};
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail&, const dtpContextID&,
                                                         const dtpWorkspaceID&, const std::u16string& ext) override {
        // The façade chooses the extension, not the test, so it is kept for checking at the end.
        extension = ext;
        return make();
    }
    std::unique_ptr<dtpDocumentHelper> createDocFromVariantPlan(const dtpObjectDetail&,
                                                                const dtpVariantInfo& variant) override {
        variantID = variant.versionObjectID;
        return make();
    }
    // This and the overrides down to cellAction exist because the interfaces demand them. They
    // answer false and touch nothing.
    bool mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) override { return false; }
    bool deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo&) override { return false; }
    bool planChangeCell(dtpDocument&, const dtpObjectDetail&, int32_t) override { return false; }
    // The document's variant operations are not this fake's.
    bool mountPlanVariants(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVariantInfo>&) override {
        return false;
    }
    bool processVariantContent(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVariantInfo>&,
                               bool) override {
        return false;
    }
    bool processCopySiblingVariantContent(dtpDocument&, const dtpObjectDetail&, const std::u16string&,
                                          const std::vector<dtpVariantInfo>&, bool) override {
        return false;
    }
    bool cellAction(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>&,
                    const std::vector<int32_t>&, const dtpVariantInfo&) override {
        return false;
    }
    std::u16string variantLayerName(const dtpObjectDetail&, const dtpVariantInfo&, const std::u16string& name) override {
        return name;
    }

    // The database and the item are noted before the failure is decided. A caller that gets
    // nullptr can still be checked against what had been made by then.
    std::unique_ptr<dtpDocumentHelper> make() {
        made = DocumentModel::NewDocument();
        InterfacePtr<ISpreadList> spreads(made, made->GetRootUID(), IID_ISPREADLIST);
        item = DocumentModel::CreatePageItem(made, spreads->GetNthSpreadUID(0), {1, 1, 2, 2});
        // Failing comes after the page item has been created, so that there is a change to roll
        // back. Failing earlier would make the rollback test pass without proving anything.
        if (failing) return nullptr;
        // The helper stands on the document's root UID, which is the reference the façade is
        // expected to return.
        return std::make_unique<inVORNDocumentHelper>(UIDRef(made, made->GetRootUID()));
    }

    bool failing = false;
    // This stays null until make has run, which the last test uses to tell that no document was
    // begun.
    IDataBase* made = nullptr;
    UID item = kInvalidUID;
    std::u16string extension;
    std::u16string variantID;
};

TEST_F(LogicCmdDocuments, ADocumentFromAPlanIsOneUndoStepAndAFailureLeavesNone) {
    PlanEntry plans;
    dtpVariantInfo variant;
    variant.versionObjectID = u"V-spring";
    // The two loops give four rounds, as both ways of making a document have to commit on success
    // and roll back on failure. make creates a new document in each round, so the journal checks
    // do not add up across rounds.
    for (bool failing : {false, true}) {
        for (bool useVariant : {false, true}) {
            SCOPED_TRACE(std::string(failing ? "failing" : "making") + (useVariant ? " variant" : ""));
            plans.failing = failing;
            const UIDRef made = useVariant ? logic->createDocFromVariantPlan(dtpObjectDetail(), variant)
                                           : logic->createDocFromPlan(dtpObjectDetail(), dtpContextID(u"c"),
                                                                      dtpWorkspaceID(u"w"));
            if (failing) {
                // The façade answers with a null reference, so the document has to be looked up
                // through plans.made.
                EXPECT_EQ(made, UIDRef());
                EXPECT_FALSE(plans.made->IsValidUID(plans.item)) << "the half-made document is rolled back";
                EXPECT_TRUE(app.GetJournal().UndoStepNames(plans.made).empty());
            } else {
                EXPECT_EQ(made, UIDRef(plans.made, plans.made->GetRootUID()));
                EXPECT_TRUE(plans.made->IsValidUID(plans.item));
                // The list holds exactly one entry: adding the page item inside make belongs to
                // the same step as the document.
                EXPECT_EQ(app.GetJournal().UndoStepNames(plans.made),
                          std::vector<std::u16string>{u"Create Document from Page Plan"});
            }
        }
    }
    // The value was recorded in the rounds without a variant, where the test itself passes no
    // extension.
    EXPECT_EQ(plans.extension, u".indd");
    EXPECT_EQ(plans.variantID, u"V-spring");
}

TEST_F(LogicCmdDocuments, WithoutTheVariantHandlerAVariantPlanGivesNoDocument) {
    PlanEntry plans;
    // This replaces the variant entry that plans has just installed. It is declared later and so
    // ends first, while plans is still there.
    const ScopedInstance<dtpVariantPlanEntry> noVariants(nullptr);
    EXPECT_EQ(logic->createDocFromVariantPlan(dtpObjectDetail(), dtpVariantInfo()), UIDRef());
    // The flat-plan entry is still installed, so a null here also shows that the façade did not
    // fall back to it.
    EXPECT_EQ(plans.made, nullptr);
}

}  // namespace
