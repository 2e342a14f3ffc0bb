// The host's button and multi-state helpers on stand-in buttons and multi-state objects: the URL of
// a button's behaviours, show-state behaviours, buttons made from items, detail states found and
// copied, and the button and multi-state kinds of createPageItem.
#include "LogicTestSupport.h"

#include "Buttons.h"
#include "Graphics.h"
#include "TextFrames.h"
#include "dtpPageItemIterator.h"
#include "HostSession.h"
#include "IAppearanceItemFacade.h"
#include "IAppearanceList.h"
#include "IBehaviorData.h"
#include "IBehaviorList.h"
#include "IHierarchy.h"
#include "IXMLElement.h"
#include "PageItemIDs.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPageItemButton.h"
#include "dtpPageItemMultiState.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemButtonHelper.h"
#include "inVORNPageItemGroupIterator.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemMultiStateHelper.h"

namespace {

// Each test gets a new document with one button, and the small factories here add frames, place
// records and multi-state objects to its first spread. The tests call the helpers and then read
// the result back from the document's own interfaces, so an answer is checked against what is
// stored. The command count is the second witness: it tells a call that wrote through a command
// from one that found nothing to do. The factories and most tests work on db, which the
// constructor therefore sets first.
class ButtonHelper : public LogicHost {
protected:
    ButtonHelper() {
        DocumentSetup setup;
        db = DocumentModel::NewDocument(setup);
        button = Buttons::CreateButton(db, firstSpread(db), {0, 0, 60, 20});
        // The test of create reads the last error text, which gets its content once the log is
        // configured.
        dtpLog::getInstance().configure();
    }
    std::u16string url(UID behavior) { return InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->GetURL(); }
    // The count runs over the whole test, so expectations state totals and not the increase since
    // the last call.
    int32_t commands() const { return HostApp::Current()->Commands().CountOf(kSetBehaviorURLCmdBoss); }

    // A frame with the frame type and, when an object is given, a place record naming it.
    UID frame(int32_t frameType, const std::u16string& object = u"") {
        // The type is stored in the item's page-item data and the object in a place record, two
        // separate stores that the state searches combine.
        UID item = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 10, 10});
        inVORNPageItemHelper helper(UIDRef(db, item));
        dtpVORNPageItemDataHolder data;
        data.frameType = frameType;
        helper.setVORNPageItemData(data);
        if (!object.empty()) {
            // A place record is kept on an XML element, so the element has to be linked to the
            // item before the record is set; without that link there is nowhere to write it.
            UID element = XMLStructure::NewElement(db, u"VORNPLACE");
            XMLStructure::SetContent(db, element, IXMLElement::kPageItem, item);
            dtpVORNPlaceDataHolder record;
            record.objectRef = dtpVORNObjectRef(object, u"Product");
            helper.setPlaceDataHolder(record);
        }
        return item;
    }
    // A multi-state object with one state per frame list, the first active.
    UID multiState(const std::vector<std::vector<UID>>& stateItems) {
        // The facade takes a UIDList, which is tied to one database, so the plain UIDs are
        // gathered into one for db.
        auto list = [&](const std::vector<UID>& uids) {
            UIDList items(db);
            for (UID uid : uids) items.Append(uid);
            return items;
        };
        UIDList made(db);
        // The first list makes the object together with its state 0, so stateItems must not be
        // empty. The check is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(facade->CreateAppearanceItem(kMultiStateObjectBoss, list(stateItems[0]), made), kSuccess);
        // The loop index is also the position of the new state: three lists give state 0 above and
        // then states 1 and 2 here.
        for (size_t i = 1; i < stateItems.size(); ++i)
            EXPECT_EQ(facade->AddItemsAsState(made.GetRef(0), list(stateItems[i]), static_cast<int32_t>(i)), kSuccess);
        return made.At(0);
    }
    InterfacePtr<IAppearanceList> states(UID object) { return InterfacePtr<IAppearanceList>(db, object, IID_IAPPEARANCELIST); }
    std::unique_ptr<dtpPageItem> pageItem(UID item) { return inVORNLogicUtils::createPageItem(UIDRef(db, item)); }

    IDataBase* db = nullptr;
    UID button = kInvalidUID;
    Utils<IAppearanceItemFacade> facade;
};

// Frame type by which the state searches below recognise a detail view; the other frames in these
// tests use 0, 1 or 2.
constexpr int32_t kDetailView = 15;

TEST_F(ButtonHelper, EveryDifferingURLIsSetInOneCommand) {
    UID first = Buttons::AddURLBehavior(db, button, u"a, b");
    // The first behaviour already holds the wanted URL and this one does not. The getter answers
    // with the first, so a setter that compared just the getter's answer would wrongly find
    // nothing to do.
    UID second = Buttons::AddURLBehavior(db, button, u"old");
    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    EXPECT_EQ(helper.getButtonURLText(), u"a, b");
    EXPECT_TRUE(helper.setButtonURLText(u"a, b")) << "the second behaviour differed";
    EXPECT_EQ(url(first), u"a, b");
    EXPECT_EQ(url(second), u"a, b");
    EXPECT_EQ(commands(), 1);
    EXPECT_FALSE(helper.setButtonURLText(u"a, b"));
    EXPECT_EQ(commands(), 1) << "nothing differs: no command";
}

TEST_F(ButtonHelper, AButtonWithoutBehavioursHasNoURL) {
    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    EXPECT_EQ(helper.getButtonURLText(), u"");
    // With no behaviour to write to, the setter answers false and sends no URL command.
    EXPECT_FALSE(helper.setButtonURLText(u"https://shop.invalid/"));
    EXPECT_EQ(commands(), 0);
}

TEST_F(ButtonHelper, ButtonsBecomeButtonItemsWithBothHelpers) {
    Buttons::AddURLBehavior(db, button, u"https://shop.invalid/p100");
    std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, button));
    auto* asButton = dynamic_cast<dtpPageItemButton*>(made.get());
    ASSERT_NE(asButton, nullptr);
    // A button reports the type name of a group, so code that tells kinds apart by name cannot
    // tell the two; the cast above can.
    EXPECT_STREQ(asButton->getTypeName(), "GROUP");
    ASSERT_NE(asButton->getGroupHelper(), nullptr);
    ASSERT_NE(asButton->getButtonHelper(), nullptr);
    EXPECT_EQ(asButton->getButtonHelper()->getButtonURLText(), u"https://shop.invalid/p100");
}

TEST_F(ButtonHelper, AMultiStateObjectAnswersAsAGroupWithItsStateHelper) {
    UID object = multiState({{frame(0)}});
    std::unique_ptr<dtpPageItem> made = pageItem(object);
    auto* asMultiState = dynamic_cast<dtpPageItemMultiState*>(made.get());
    ASSERT_NE(asMultiState, nullptr);
    EXPECT_STREQ(asMultiState->getTypeName(), "GROUP");
    EXPECT_NE(asMultiState->getGroupHelper(), nullptr);
    // The cast proves that the item was given the host's own state helper and not merely some
    // non-null one.
    ASSERT_NE(dynamic_cast<inVORNPageItemMultiStateHelper*>(asMultiState->getMultiStateHelper()), nullptr);
    EXPECT_FALSE(asMultiState->isLocked());
}

TEST_F(ButtonHelper, DetailAndBehaviourStatesAreFoundWithoutChangingTheShownState) {
    // These become states 0, 1 and 2. Two detail views for different objects separate "the first
    // detail view" (state 1) from "the detail view of P-100" (state 2).
    UID plain = frame(1), other = frame(kDetailView, u"P-200"), detail = frame(kDetailView, u"P-100");
    UID object = multiState({{plain}, {other}, {detail}});
    // State 2 is made active beforehand, so a search that switched to state 0 or 1 while looking
    // would be caught by the last check.
    states(object)->SetActiveState(2);
    inVORNPageItemMultiStateHelper helper(UIDRef(db, object));
    dtpVORNPlaceDataHolder forP100;
    forP100.objectRef = dtpVORNObjectRef(u"P-100", u"Product");
    dtpVORNPlaceDataHolder forNone;
    forNone.objectRef = dtpVORNObjectRef(u"P-999", u"Product");
    // The four calls run while the array is built, before the first comparison. getDetailState
    // ignores the object and stops at state 1; getState with true compares objects, giving 2 for
    // P-100 and -1 for P-999, which no frame carries; with false it looks for a state free of
    // detail views, which is state 0.
    struct Case {
        const char* what;
        int32_t state;
        int32_t expected;
    } cases[] = {
        {"detail state", helper.getDetailState(), 1},
        {"show: the detail view of the record's object", helper.getState(true, forP100), 2},
        {"show: no detail view for the object", helper.getState(true, forNone), -1},
        {"hide: the first state without detail views", helper.getState(false, forP100), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.state, c.expected) << c.what;
    EXPECT_TRUE(helper.hasDetailState());
    EXPECT_EQ(states(object)->GetActiveStateIndex(), 2) << "asking changes nothing the document shows";
}

TEST_F(ButtonHelper, WithoutADetailStateNothingIsCopied) {
    UID source = multiState({{frame(1)}, {frame(2)}});
    UID target = multiState({{frame(1)}});
    inVORNPageItemMultiStateHelper sourceHelper(UIDRef(db, source)), targetHelper(UIDRef(db, target));
    EXPECT_FALSE(sourceHelper.hasDetailState());
    // The call has to cope with a source that has nothing to give: the target keeps its one state
    // and no empty state is added.
    targetHelper.addDetailViewFrom(sourceHelper);
    EXPECT_EQ(states(target)->GetStateCount(), 1);
    EXPECT_EQ(states(source)->GetStateCount(), 2);

    // An item without page-item data ends the search.
    UID bare = multiState({{DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 5, 5}, kInvalidUID, kGroupItemBoss)}});
    // The state's first child is the group made above. The new item goes inside that group, so
    // there is a nested item below the state as well.
    InterfacePtr<IHierarchy> holder(db, states(bare)->GetStateUID(0), IID_IHIERARCHY);
    DocumentModel::CreatePageItem(db, holder->GetChildUID(0), {0, 0, 1, 1});
    EXPECT_FALSE(inVORNPageItemMultiStateHelper(UIDRef(db, bare)).hasDetailState());
}

TEST_F(ButtonHelper, TheSourcesDetailStateBecomesTheNewActiveState) {
    UID detail = frame(kDetailView, u"P-100");
    UID source = multiState({{frame(1)}, {detail}});
    facade->SetStateName(UIDRef(db, source), 1, u"Detail");
    // A state has page-item data of its own, apart from that of the frames in it. The frame ID set
    // here is the mark by which the test sees that this data travels along.
    dtpVORNPageItemDataHolder stateData;
    stateData.frameID = u"detail-state";
    inVORNPageItemHelper(UIDRef(db, states(source)->GetStateUID(1))).setVORNPageItemData(stateData);
    UID target = multiState({{frame(1)}, {frame(2)}});
    // Made after the target, so it starts out above it; otherwise the check of the stacking order
    // would pass without any reordering.
    UID front = frame(1);

    inVORNPageItemMultiStateHelper targetHelper(UIDRef(db, target));
    inVORNPageItemMultiStateHelper sourceHelper(UIDRef(db, source));
    targetHelper.addDetailViewFrom(sourceHelper);
    auto list = states(target);
    ASSERT_EQ(list->GetStateCount(), 3);
    EXPECT_EQ(list->GetActiveStateIndex(), 2);
    // The source state is called Detail but arrives as Detail2, so code that looks up a copied
    // state by name must not expect the names to match.
    EXPECT_EQ(list->GetStateName(2), u"Detail2");
    InterfacePtr<IHierarchy> shown(db, list->GetStateUID(2), IID_IHIERARCHY);
    ASSERT_EQ(shown->GetChildCount(), 1);
    // The UID is that of the original frame: the frame itself has moved into the target. A
    // duplicate would have a UID of its own.
    EXPECT_EQ(shown->GetChildUID(0), detail);
    EXPECT_EQ(inVORNPageItemHelper(UIDRef(db, list->GetStateUID(2))).getVORNPageItemData()->frameID, u"detail-state");
    InterfacePtr<IHierarchy> spread(db, firstSpread(db), IID_IHIERARCHY);
    // The last child of a spread is the frontmost item.
    EXPECT_EQ(spread->GetChildUID(spread->GetChildCount() - 1), target) << "brought in front of " << front;
    // This helper was made before the state was added and still finds it, so its answer follows
    // the document as it is now.
    EXPECT_EQ(targetHelper.getDetailState(), 2);
}

TEST_F(ButtonHelper, ShowStateAddsABehaviourThatTheURLCallsLeaveAlone) {
    UID object = multiState({{frame(1)}, {frame(kDetailView, u"P-100")}});
    UID link = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/");
    UID element = XMLStructure::NewElement(db, u"VORNPLACE");
    XMLStructure::SetContent(db, element, IXMLElement::kPageItem, button);
    dtpVORNPlaceDataHolder record;
    record.objectRef = dtpVORNObjectRef(u"P-100", u"Product");
    // setShowState is given no object. The button's own record names P-100, the same object as the
    // detail frame in state 1, so the state to show can be found from it.
    inVORNPageItemHelper(UIDRef(db, button)).setPlaceDataHolder(record);

    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    std::unique_ptr<dtpPageItem> mso = pageItem(object);
    helper.setShowState(true, *mso);
    helper.setShowState(false, *mso);
    InterfacePtr<IBehaviorList> list(db, button, IID_IBEHAVIORLIST);
    // The URL behaviour added first stays at index 0 and each call appends one more. The size is
    // asserted because the loop below indexes the list.
    ASSERT_EQ(list->GetBehaviors().size(), 3u);
    // Index 1 comes from the call with true and targets state 1, the detail view; index 2 comes
    // from the call with false and targets state 0, the first state without one.
    for (auto [index, state] : {std::pair{1, 1}, std::pair{2, 0}}) {
        InterfacePtr<IBehaviorData> shows(db, list->GetBehaviors()[index], IID_IBEHAVIORDATA);
        EXPECT_EQ(shows->GetTargets(), std::vector<UID>{object});
        EXPECT_EQ(shows->GetState(), state);
    }
    // The list now mixes kinds of behaviour. The setter must pass over the two show-state ones, or
    // the command count and the URL read back below would be wrong.
    EXPECT_TRUE(helper.setButtonURLText(u"https://shop.invalid/p100"));
    EXPECT_EQ(url(link), u"https://shop.invalid/p100");
    EXPECT_EQ(commands(), 1) << "one command for the one URL behaviour";
    EXPECT_EQ(helper.getButtonURLText(), u"https://shop.invalid/p100");

    // A plain group is a valid page item but has no states to show, so the call must leave the
    // list of three untouched.
    std::unique_ptr<dtpPageItem> group = pageItem(DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 5, 5}, kInvalidUID, kGroupItemBoss));
    helper.setShowState(true, *group);
    EXPECT_EQ(list->GetBehaviors().size(), 3u) << "no multi-state object: nothing added";
}

TEST_F(ButtonHelper, CreateMakesAButtonAroundTheArea) {
    UID area = Graphics::CreateGraphicFrame(db, firstSpread(db), {0, 0, 40, 30});
    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    std::unique_ptr<dtpPageItem> areaItem = pageItem(area);
    ASSERT_TRUE(areaItem);
    dtpPageItemIDData made = helper.create(*areaItem);
    UIDRef madeRef = inVORNLogicUtils::getUIDRef(made);
    // create answers with empty ID data on failure, which becomes an empty UIDRef, so this check
    // has to come before the reference is used.
    ASSERT_NE(madeRef, UIDRef());
    EXPECT_TRUE(dynamic_cast<dtpPageItemButton*>(pageItem(madeRef.GetUID()).get()));
    InterfacePtr<IHierarchy> areaHierarchy(db, area, IID_IHIERARCHY);
    // The area keeps its UID and is moved below the new button; references to it held elsewhere
    // still find it.
    EXPECT_EQ(areaHierarchy->GetParentUID(), madeRef.GetUID());

    // The item object is made while the frame exists and the frame is deleted afterwards. That
    // order leaves a live object whose frame is gone, which is the failing input wanted here.
    std::unique_ptr<dtpPageItem> gone = pageItem(Graphics::CreateGraphicFrame(db, firstSpread(db), {0, 0, 40, 30}));
    DocumentModel::DeletePageItem(db, inVORNLogicUtils::getUIDRef(gone->getPageItemIDData()).GetUID());
    EXPECT_EQ(helper.create(*gone), dtpPageItemIDData()) << "an area that is gone makes no button";
    // The caller sees just an empty ID; the reason for the failure goes to the log.
    EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(u"ErrorCode from CreateAppearanceItem: 1"),
              std::u16string::npos);
}

TEST_F(ButtonHelper, AGroupWalkReachesTheItemsOfTheShownStateOnly) {
    UID shownText = TextFrames::CreateTextFrame(db, firstSpread(db), {0, 0, 50, 20});
    UID hiddenText = TextFrames::CreateTextFrame(db, firstSpread(db), {0, 30, 50, 50});
    UID object = multiState({{shownText}, {hiddenText}});
    dtpPageItemIteratorOptions options;
    // Both options are needed: the first selects text frames, the second lets the walk enter the
    // multi-state object, which counts as a group here.
    options[dtpPageItemIteratorOptions::kTextFrames] = true;
    options[dtpPageItemIteratorOptions::kDescendIntoGroups] = true;
    inVORNPageItemGroupIterator walk(options);
    walk.reset(UIDRef(db, object));
    // hasNext itself moves the walk forward and getCurrentRef reads where it stands, so hasNext
    // must be called once per item; an extra call would skip one.
    std::vector<UID> seen;
    while (walk.hasNext()) seen.push_back(walk.getCurrentRef().GetUID());
    EXPECT_EQ(seen, std::vector<UID>{shownText});
}

}  // namespace
