// The stand-in's buttons: a kind of group with a behaviour list, URL behaviours, and the command
// that sets their URL (one undo step, refused for items that are no behaviours).
#include "Buttons.h"
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IBehaviorData.h"
#include "IBehaviorList.h"
#include "IPageItemUtils.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

#include <gtest/gtest.h>

namespace {

class ButtonTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument({.pages = 1});
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);

    std::u16string url(UID behavior) { return InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->GetURL(); }
    ErrorCode setURL(const std::vector<UID>& behaviors, const std::u16string& text) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetBehaviorURLCmdBoss));
        UIDList list(db);
        for (UID uid : behaviors) list.Append(uid);
        cmd->SetItemList(list);
        InterfacePtr<IBehaviorData>(cmd, IID_IBEHAVIORDATA)->SetURL(text);
        return CmdUtils::ProcessCommand(cmd.get());
    }
};

TEST_F(ButtonTest, AButtonIsAGroupWithURLBehaviours) {
    UID button = Buttons::CreateButton(db, spread, {0, 0, 50, 20});
    ASSERT_NE(button, kInvalidUID);
    Utils<IPageItemUtils> utils;
    EXPECT_EQ(utils->GetPageType(UIDRef(db, button)), IPageItemUtils::kButton);
    UID first = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/a");
    UID second = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/b");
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
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(url(first), u"old");
    EXPECT_EQ(url(second), u"old");

    EXPECT_NE(setURL({first, button}, u"new"), kSuccess) << "the button itself is no behaviour";
    EXPECT_EQ(url(first), u"old");
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

}  // namespace
