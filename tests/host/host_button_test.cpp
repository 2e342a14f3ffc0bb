// The stand-in's buttons and multi-state objects: behaviour lists, URL behaviours and the command
// that sets their URL; states with names and the active one; the appearance-item utilities; the
// behaviour and adopt commands in a command collection; bring to front; what goes with a deletion.
#include "Buttons.h"
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IAppearanceItemFacade.h"
#include "IAppearanceList.h"
#include "IArrangeUtils.h"
#include "IBehaviorData.h"
#include "IBehaviorEventData.h"
#include "IBehaviorList.h"
#include "ICommandCollection.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IPageItemUtils.h"
#include "ISpreadList.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "PageItemIDs.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds buttons and multi-state objects in a fresh one-page document and checks them through the
// hierarchy, the behaviour lists and the state lists. The helpers create a command, fill its data
// interfaces, process it and hand back the error code, so a test can judge both the answer and
// what changed in the database. GoogleTest constructs the fixture anew for each test, so the
// journal, the documents and the UIDs do not carry over. Tests that expect a refusal compare the
// structure before and after, because a refused operation must leave no partial result.
class ButtonTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the app has to exist before a
    // document is made in it, and the spread is looked up through db. Keep this order when adding
    // members.
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument({.pages = 1});
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);

    std::u16string url(UID behavior) { return InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->GetURL(); }
    // Puts the behaviours into one command with one text, so a single ProcessCommand changes them
    // together. Calling it once per behaviour would give several undo steps and defeat the undo
    // test.
    ErrorCode setURL(const std::vector<UID>& behaviors, const std::u16string& text) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetBehaviorURLCmdBoss));
        UIDList list(db);
        for (UID uid : behaviors) list.Append(uid);
        cmd->SetItemList(list);
        // The text is set on the command's own data interface. The behaviours change when the
        // command is processed, not here.
        InterfacePtr<IBehaviorData>(cmd, IID_IBEHAVIORDATA)->SetURL(text);
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // The order of the result is the stacking order, back to front: the tests for buttons and for
    // bringing to front compare whole vectors, so a wrong position fails as well as a missing
    // child.
    std::vector<UID> children(UID item) {
        InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
        std::vector<UID> result;
        for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i) result.push_back(hierarchy->GetChildUID(i));
        return result;
    }
    // Makes a 10 by 10 frame directly on the spread. The rectangle is left, top, right, bottom, so
    // frame(20) covers {20, 0, 30, 10}, and frames 20 apart do not overlap.
    UID frame(double left) { return DocumentModel::CreatePageItem(db, spread, {left, 0, left + 10, 10}); }
    // A multi-state object made from the items, with its one state.
    UID multiState(std::vector<UID> items) {
        UIDList list(db), made(db);
        for (UID uid : items) list.Append(uid);
        // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void. A
        // failure is recorded here and the caller gets kInvalidUID.
        EXPECT_EQ(facade->CreateAppearanceItem(kMultiStateObjectBoss, list, made), kSuccess);
        return made.IsEmpty() ? kInvalidUID : made.At(0);
    }
    InterfacePtr<IAppearanceList> states(UID object) { return InterfacePtr<IAppearanceList>(db, object, IID_IAPPEARANCELIST); }
    // Deletes through the command, which makes the deletion a step that the journal can undo. The
    // deletion test relies on that.
    ErrorCode deleteItem(UID item) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDeleteCmdBoss));
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // A collection of the behaviour command (showing the state of the object) and the adopt command.
    ErrorCode showStateOnRelease(UID button, UID object, int32_t state, ClassID adoptedClass = kBehaviorBoss) {
        // The collection processes both commands as one unit: one undo takes both back, and a
        // failure of either leaves the button as it was.
        InterfacePtr<ICommand> collection(CmdUtils::CreateCommand(kCommandCollectionCmdBoss));
        InterfacePtr<ICommand> behaviorCmd(CmdUtils::CreateCommand(kBehaviorCmdBoss));
        // The button that gets the behaviour is the item of the command, while the object whose
        // state is shown goes into the targets of the data.
        behaviorCmd->SetItemList(UIDList(UIDRef(db, button)));
        InterfacePtr<IBehaviorData> edit(behaviorCmd, IID_IBEHAVIORDATA);
        edit->SetTargets({object});
        edit->SetState(state);
        InterfacePtr<ICommand> adoptCmd(CmdUtils::CreateCommand(kAdoptBehaviorCmdBoss));
        // The adopt command is given an event, a class and the button, but no behaviour UID: the
        // behaviour does not exist yet when the collection is put together.
        InterfacePtr<IBehaviorEventData>(adoptCmd, IID_IBEHAVIOREVENTDATA)->Set(kBehaviorEventMouseUp, adoptedClass);
        InterfacePtr<IUIDData>(adoptCmd, IID_IUIDDATA)->Set(UIDRef(db, button));
        InterfacePtr<ICommandCollection> commands(collection, IID_ICOMMANDCOLLECTION);
        // The order matters. The behaviour command makes the behaviour, which waits in the
        // button's pending list, and the adopt command then moves it into the behaviour list under
        // its event.
        commands->AddCommand(behaviorCmd.get());
        commands->AddCommand(adoptCmd.get());
        return CmdUtils::ProcessCommand(collection.get());
    }

    Utils<IAppearanceItemFacade> facade;
};

TEST_F(ButtonTest, AButtonIsAGroupWithURLBehaviours) {
    UID button = Buttons::CreateButton(db, spread, {0, 0, 50, 20});
    ASSERT_NE(button, kInvalidUID);
    Utils<IPageItemUtils> utils;
    EXPECT_EQ(utils->GetPageType(UIDRef(db, button)), IPageItemUtils::kButton);
    UID first = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/a");
    UID second = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/b");
    // Behaviours are objects with UIDs of their own, and the list keeps the order in which they
    // were added.
    EXPECT_EQ(InterfacePtr<IBehaviorList>(db, button, IID_IBEHAVIORLIST)->GetBehaviors(),
              (std::vector<UID>{first, second}));
    EXPECT_EQ(url(second), u"https://shop.invalid/b");
    UID frame = DocumentModel::CreatePageItem(db, spread, {0, 0, 10, 10});
    EXPECT_EQ(Buttons::AddURLBehavior(db, frame, u"x"), kInvalidUID) << "a plain frame has no behaviours";
}

TEST_F(ButtonTest, SetURLCommandIsOneUndoStepAndRefusesOtherItems) {
    UID button = Buttons::CreateButton(db, spread, {0, 0, 50, 20});
    UID first = Buttons::AddURLBehavior(db, button, u"old");
    UID second = Buttons::AddURLBehavior(db, button, u"old");
    EXPECT_EQ(setURL({first, second}, u"new"), kSuccess);
    EXPECT_EQ(url(first), u"new");
    EXPECT_EQ(url(second), u"new");
    // A single undo has to restore both texts. If the command recorded a step per behaviour, one
    // of them would still read "new" after this line.
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(url(first), u"old");
    EXPECT_EQ(url(second), u"old");

    // The list mixes a valid behaviour with the button. The command must refuse it as a whole, so
    // the valid one, although it comes first, still reads "old" afterwards.
    EXPECT_NE(setURL({first, button}, u"new"), kSuccess) << "the button itself is no behaviour";
    EXPECT_EQ(url(first), u"old");
    // The error code is global and outlives the refused command, so it is put back once the
    // refusal has been checked.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(ButtonTest, AButtonIsMadeAroundItemsWhereTheFirstStood) {
    // Creation order is stacking order here: back, a, b, front. The two outer frames are there to
    // show where in the stack the button lands.
    UID back = frame(0), a = frame(20), b = frame(40), front = frame(60);
    UIDList items(db), made(db);
    items.Append(a);
    items.Append(b);
    ASSERT_EQ(facade->CreateAppearanceItem(kAppearanceItemBoss, items, made), kSuccess);
    ASSERT_EQ(made.Length(), 1);
    UID button = made.At(0);
    EXPECT_EQ(Utils<IPageItemUtils>()->GetPageType(UIDRef(db, button)), IPageItemUtils::kButton);
    // The button takes index 1, where a stood, and its items leave the spread for the button in
    // their old order. The frame in front keeps its place.
    EXPECT_EQ(children(spread), (std::vector<UID>{back, button, front}));
    EXPECT_EQ(children(button), (std::vector<UID>{a, b}));
    // The bounds are the union of the items: a spans 20 to 30 and b spans 40 to 50, so the button
    // spans 20 to 50.
    EXPECT_EQ(InterfacePtr<IGeometry>(db, button, IID_IGEOMETRY)->GetBounds(), (PMRect{20, 0, 50, 10}));
}

TEST_F(ButtonTest, AppearanceItemsAreRefusedForWrongClassesOrScatteredItems) {
    UID a = frame(0);
    UID group = DocumentModel::CreatePageItem(db, spread, {0, 0, 50, 50}, kInvalidUID, kGroupItemBoss);
    // This item's parent is the group, not the spread. Paired with a it gives the case of items
    // under two parents, and it is absent from the spread's children checked at the end.
    UID inGroup = DocumentModel::CreatePageItem(db, group, {0, 0, 5, 5});
    struct Case {
        const char* what;
        ClassID cls;
        std::vector<UID> items;
    } cases[] = {
        {"a class that is no appearance item", kGroupItemBoss, {a}},
        {"no items", kAppearanceItemBoss, {}},
        {"items under two parents", kMultiStateObjectBoss, {a, inGroup}},
        {"something that is no page item", kAppearanceItemBoss, {db->GetRootUID()}},
    };
    // Both lists are made anew for each case, because the facade writes its result into the second
    // one and a leftover entry would spoil the next check for emptiness.
    for (const Case& c : cases) {
        UIDList items(db), made(db);
        for (UID uid : c.items) items.Append(uid);
        EXPECT_NE(facade->CreateAppearanceItem(c.cls, items, made), kSuccess) << c.what;
        EXPECT_TRUE(made.IsEmpty()) << c.what;
    }
    EXPECT_EQ(children(spread), (std::vector<UID>{a, group})) << "nothing moved";
}

TEST_F(ButtonTest, AMultiStateObjectShowsItsActiveStateAsItsOneChild) {
    UID first = frame(0), detail = frame(20);
    UID object = multiState({first});
    ASSERT_NE(object, kInvalidUID);
    EXPECT_EQ(Utils<IPageItemUtils>()->GetPageType(UIDRef(db, object)), IPageItemUtils::kMultiState);
    auto list = states(object);
    ASSERT_EQ(list->GetStateCount(), 1);
    EXPECT_EQ(facade->GetStateName(UIDRef(db, object), 0), u"State 1");
    // There are two levels: the object's child is a state holder, and the holder's children are
    // the items. The next check looks one level further down.
    EXPECT_EQ(children(object), (std::vector<UID>{list->GetStateUID(0)}));
    EXPECT_EQ(children(list->GetStateUID(0)), (std::vector<UID>{first}));

    ASSERT_EQ(facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, detail)), 1), kSuccess);
    // The list interface fetched before the change is still used here: it reads the current states
    // of the object, so it need not be fetched again.
    ASSERT_EQ(list->GetStateCount(), 2);
    EXPECT_EQ(list->GetActiveStateIndex(), 0) << "adding a state shows nothing new";
    EXPECT_EQ(children(object), (std::vector<UID>{list->GetStateUID(0)}));
    // The holder of a hidden state has its items, although it is not among the object's children.
    // The state list is the way to reach it.
    EXPECT_EQ(children(list->GetStateUID(1)), (std::vector<UID>{detail}));
    EXPECT_EQ(children(spread), (std::vector<UID>{object})) << "the detail frame moved into the state";
    EXPECT_EQ(facade->SetStateName(UIDRef(db, object), 1, u"Detail"), kSuccess);
    EXPECT_EQ(list->GetStateName(1), u"Detail");

    EXPECT_TRUE(list->SetActiveState(1));
    EXPECT_EQ(children(object), (std::vector<UID>{list->GetStateUID(1)}));
    // With two states the valid indexes are 0 and 1. A refused index leaves the active state
    // alone, which the next line checks.
    EXPECT_FALSE(list->SetActiveState(2));
    EXPECT_EQ(list->GetActiveStateIndex(), 1);

    // Inserting in front of the active state keeps the same state shown.
    ASSERT_EQ(facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, frame(40))), 0), kSuccess);
    // The new state at index 0 pushes "Detail" from 1 to 2, and the active index moves with it.
    // Left at 1, it would point to the former first state.
    EXPECT_EQ(list->GetActiveStateIndex(), 2);
    EXPECT_EQ(list->GetStateName(2), u"Detail");
}

TEST_F(ButtonTest, StatesRefuseWhatTheyCannotHold) {
    UID inner = frame(0);
    UID object = multiState({inner});
    UID plain = frame(20);
    UID holder = states(object)->GetStateUID(0);
    // The second document supplies an item whose UIDRef names another database, so the refusal has
    // to look at the database and not just at the UID.
    IDataBase* other = DocumentModel::NewDocument({.pages = 1});
    UID elsewhere = DocumentModel::CreatePageItem(
        other, InterfacePtr<ISpreadList>(other, other->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0), {0, 0, 5, 5});
    struct Case {
        const char* what;
        UIDList items;
        int32_t index;
    } cases[] = {
        {"an index past the end", UIDList(UIDRef(db, plain)), 2},
        {"a negative index", UIDList(UIDRef(db, plain)), -1},
        {"the object itself", UIDList(UIDRef(db, object)), 1},
        {"a state holder", UIDList(UIDRef(db, holder)), 1},
        {"an item of another document", UIDList(UIDRef(other, elsewhere)), 1},
    };
    // With one state the insert positions are 0 and 1. The cases about bad items pass 1, which is
    // a valid position, so their refusal is due to the item and not to the index.
    for (const Case& c : cases) EXPECT_NE(facade->AddItemsAsState(UIDRef(db, object), c.items, c.index), kSuccess) << c.what;
    EXPECT_EQ(states(object)->GetStateCount(), 1);
    EXPECT_NE(facade->AddItemsAsState(UIDRef(db, plain), UIDList(UIDRef(db, inner)), 0), kSuccess) << "no state list";
    // The object has state 0 alone, so index 1 has nothing to rename. The following line tries an
    // empty name on the state that does exist; the name stays "State 1" after both.
    EXPECT_NE(facade->SetStateName(UIDRef(db, object), 1, u"x"), kSuccess);
    EXPECT_NE(facade->SetStateName(UIDRef(db, object), 0, u""), kSuccess);
    EXPECT_EQ(facade->GetStateName(UIDRef(db, object), 0), u"State 1");
}

TEST_F(ButtonTest, StatesAndBehavioursSurviveSaveAndOpen) {
    UID object = multiState({frame(0)});
    facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, frame(20))), 1);
    facade->SetStateName(UIDRef(db, object), 1, u"Detail");
    // Makes the second state active before saving. A new object starts at index 0, so a file that
    // lost the active index would show up as 0 after opening.
    states(object)->SetActiveState(1);
    UID button = Buttons::CreateButton(db, spread, {0, 40, 20, 50});
    ASSERT_EQ(showStateOnRelease(button, object, 1), kSuccess);
    std::string path = TestFile("states.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* copy = DocumentModel::Open(path, true);
    ASSERT_NE(copy, nullptr);
    // The UIDs of the original are used on the opened copy: saving keeps them, which also lets the
    // behaviour's target still name the right object.
    InterfacePtr<IAppearanceList> list(copy, object, IID_IAPPEARANCELIST);
    ASSERT_EQ(list->GetStateCount(), 2);
    EXPECT_EQ(list->GetActiveStateIndex(), 1);
    EXPECT_EQ(list->GetStateName(1), u"Detail");
    // State 0 is not a child of the object while state 1 is shown, so walking the hierarchy alone
    // would miss it when saving.
    EXPECT_TRUE(copy->IsValidUID(list->GetStateUID(0))) << "the hidden state is kept";
    InterfacePtr<IBehaviorList> behaviors(copy, button, IID_IBEHAVIORLIST);
    ASSERT_EQ(behaviors->GetBehaviors().size(), 1u);
    InterfacePtr<IBehaviorData> data(copy, behaviors->GetBehaviors()[0], IID_IBEHAVIORDATA);
    EXPECT_EQ(data->GetTargets(), std::vector<UID>{object});
    EXPECT_EQ(data->GetState(), 1);
}

TEST_F(ButtonTest, ABehaviourIsMadeAndAdoptedInOneCollection) {
    UID object = multiState({frame(0)});
    facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, frame(20))), 1);
    UID button = Buttons::CreateButton(db, spread, {0, 40, 20, 50});
    UID link = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/");
    ASSERT_EQ(showStateOnRelease(button, object, 1), kSuccess);
    InterfacePtr<IBehaviorList> list(db, button, IID_IBEHAVIORLIST);
    ASSERT_EQ(list->GetBehaviors().size(), 2u);
    // The URL behaviour was there first and keeps index 0; the adopted one is appended at index 1.
    // An empty pending list shows that nothing was left waiting for adoption.
    EXPECT_EQ(list->GetBehaviors()[0], link);
    EXPECT_TRUE(list->GetPending().empty());
    InterfacePtr<IBehaviorData> shows(db, list->GetBehaviors()[1], IID_IBEHAVIORDATA);
    EXPECT_EQ(shows->GetTargets(), std::vector<UID>{object});
    EXPECT_EQ(shows->GetState(), 1);
    // The event comes from the adopt command, whereas the targets and the state come from the
    // behaviour command. Finding both on one behaviour shows that the two commands worked on the
    // same object.
    EXPECT_EQ(shows->GetEvent(), kBehaviorEventMouseUp);
    EXPECT_EQ(shows->GetURL(), u"");

    EXPECT_TRUE(app.GetJournal().Undo(db)) << "the collection is one undo step";
    // The undo takes away the behaviour made by the collection but not the link, which was added
    // earlier and is not part of that step.
    EXPECT_EQ(list->GetBehaviors(), std::vector<UID>{link});
}

TEST_F(ButtonTest, AFailingCommandUndoesTheWholeCollection) {
    UID object = multiState({frame(0)});
    UID button = Buttons::CreateButton(db, spread, {0, 40, 20, 50});
    InterfacePtr<IBehaviorList> list(db, button, IID_IBEHAVIORLIST);
    struct Case {
        const char* what;
        int32_t state;
        ClassID adopted;
    } cases[] = {
        {"a state the object lacks", 1, kBehaviorBoss},
        {"the adopt command names another class", 0, kAppearanceItemBoss},
    };
    for (const Case& c : cases) {
        EXPECT_NE(showStateOnRelease(button, object, c.state, c.adopted), kSuccess) << c.what;
        EXPECT_TRUE(list->GetBehaviors().empty()) << c.what;
        EXPECT_TRUE(list->GetPending().empty()) << c.what << ": the made behaviour is undone too";
        // Resets the error inside the loop, so the second case does not start with the failure of
        // the first.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
}

TEST_F(ButtonTest, BringToFrontMakesItemsTheFrontmostInListOrder) {
    UID a = frame(0), b = frame(10), c = frame(20);
    Utils<IArrangeUtils> arrange;
    UIDList items(db);
    items.Append(b);
    items.Append(a);
    EXPECT_EQ(arrange->BringToFront(items), kSuccess);
    // The items are raised one after another in list order, so the last of the list ends up
    // frontmost: from a, b, c the list b, a gives c, b, a.
    EXPECT_EQ(children(spread), (std::vector<UID>{c, b, a}));
    EXPECT_NE(arrange->BringToFront(UIDList(UIDRef(db, db->GetRootUID()))), kSuccess) << "no page item";
    // Makes the command of this class fail on purpose, to check that the utility passes the
    // failure on and the order stays. The switch is turned off again below.
    app.Commands().SetFailing(kBringToFrontCmdBoss, true);
    EXPECT_NE(arrange->BringToFront(UIDList(UIDRef(db, c))), kSuccess);
    EXPECT_EQ(children(spread), (std::vector<UID>{c, b, a}));
    app.Commands().SetFailing(kBringToFrontCmdBoss, false);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(ButtonTest, DeletingAButtonOrMultiStateObjectDeletesWhatItOwns) {
    UID shown = frame(0), hidden = frame(20);
    UID object = multiState({shown});
    facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, hidden)), 1);
    // The holder's UID is noted before the deletion, since the state list cannot be asked for it
    // once the object is gone.
    UID hiddenHolder = states(object)->GetStateUID(1);
    UID button = Buttons::CreateButton(db, spread, {0, 40, 20, 50});
    UID link = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/");
    ASSERT_EQ(showStateOnRelease(button, object, 1), kSuccess);
    // The link was added first and holds index 0, so the behaviour adopted through the collection
    // is at index 1.
    UID shows = InterfacePtr<IBehaviorList>(db, button, IID_IBEHAVIORLIST)->GetBehaviors()[1];

    ASSERT_EQ(deleteItem(button), kSuccess);
    EXPECT_FALSE(db->IsValidUID(link));
    EXPECT_FALSE(db->IsValidUID(shows));
    ASSERT_EQ(deleteItem(object), kSuccess);
    for (UID gone : {shown, hidden, hiddenHolder}) EXPECT_FALSE(db->IsValidUID(gone)) << gone;

    // Undo runs backwards through the journal: this one restores the object, which was deleted
    // last, and the second one restores the button with its behaviours.
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(db->IsValidUID(hidden)) << "undo brings the hidden state back";
    // The restored state has the same UID as before, so references to it that were kept elsewhere
    // hold again.
    EXPECT_EQ(states(object)->GetStateUID(1), hiddenHolder);
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(db->IsValidUID(shows));
}

TEST_F(ButtonTest, CopiesOwnTheirBehavioursAndHiddenStates) {
    UID hidden = frame(20);
    UID object = multiState({frame(0)});
    facade->AddItemsAsState(UIDRef(db, object), UIDList(UIDRef(db, hidden)), 1);
    UID button = Buttons::CreateButton(db, spread, {0, 40, 20, 50});
    Buttons::AddURLBehavior(db, button, u"https://shop.invalid/");
    ASSERT_EQ(showStateOnRelease(button, object, 1), kSuccess);

    InterfacePtr<ICommand> copy(CmdUtils::CreateCommand(kCopyCmdBoss));
    UIDList items(db);
    items.Append(object);
    items.Append(button);
    InterfacePtr<ICopyCmdData> data(copy, IID_ICOPYCMDDATA);
    data->Set(items, UIDRef(db, spread));
    ASSERT_EQ(CmdUtils::ProcessCommand(copy.get()), kSuccess);
    ASSERT_EQ(data->GetCreatedItems().Length(), 2);
    // The created items come in the order of the list given to the command: the object at 0, the
    // button at 1.
    UID objectCopy = data->GetCreatedItems().At(0), buttonCopy = data->GetCreatedItems().At(1);
    UID hiddenCopyHolder = states(objectCopy)->GetStateUID(1);
    EXPECT_NE(hiddenCopyHolder, states(object)->GetStateUID(1));
    ASSERT_EQ(children(hiddenCopyHolder).size(), 1u);
    EXPECT_NE(children(hiddenCopyHolder)[0], hidden) << "the hidden state holds a copy of its item";
    EXPECT_EQ(children(objectCopy), (std::vector<UID>{states(objectCopy)->GetStateUID(0)}));
    std::vector<UID> copiedBehaviors = InterfacePtr<IBehaviorList>(db, buttonCopy, IID_IBEHAVIORLIST)->GetBehaviors();
    ASSERT_EQ(copiedBehaviors.size(), 2u);

    // Deleting the originals is the real test of ownership: a copy that shared a holder, an item
    // or a behaviour with its original would lose it here.
    ASSERT_EQ(deleteItem(object), kSuccess);
    ASSERT_EQ(deleteItem(button), kSuccess);
    EXPECT_TRUE(db->IsValidUID(hiddenCopyHolder));
    EXPECT_TRUE(db->IsValidUID(children(hiddenCopyHolder)[0]));
    for (UID behavior : copiedBehaviors) EXPECT_TRUE(db->IsValidUID(behavior)) << "the copy's behaviours stay";

    // Into another document: the behaviour that shows a state of this document's object stays behind.
    IDataBase* other = DocumentModel::NewDocument({.pages = 1});
    UID otherSpread = InterfacePtr<ISpreadList>(other, other->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    // Copies from buttonCopy because the original button has been deleted by now. Of its two
    // behaviours, the one with the URL is the one that arrives.
    UID moved = DocumentStructure::CopyItem(db, buttonCopy, other, otherSpread, kInvalidUID);
    ASSERT_NE(moved, kInvalidUID);
    std::vector<UID> otherBehaviors = InterfacePtr<IBehaviorList>(other, moved, IID_IBEHAVIORLIST)->GetBehaviors();
    ASSERT_EQ(otherBehaviors.size(), 1u);
    EXPECT_EQ(InterfacePtr<IBehaviorData>(other, otherBehaviors[0], IID_IBEHAVIORDATA)->GetURL(), u"https://shop.invalid/");
}

}  // namespace
