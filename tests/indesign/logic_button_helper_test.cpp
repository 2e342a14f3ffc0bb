// The host's button helper on stand-in buttons: the URL of its behaviours, and the button kind of
// createPageItem.
#include "LogicTestSupport.h"

#include "Buttons.h"
#include "IBehaviorData.h"
#include "dtpLog.h"
#include "dtpPageItemButton.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemButtonHelper.h"

namespace {

// Each test starts with a new document holding one button on its first spread, still without
// behaviours; a test adds the ones it needs before it makes the helper.
class ButtonHelper : public LogicHost {
protected:
    ButtonHelper() {
        DocumentSetup setup;
        db = DocumentModel::NewDocument(setup);
        button = Buttons::CreateButton(db, firstSpread(db), {0, 0, 60, 20});
        dtpLog::getInstance().configure();
    }
    // Reads the stored URL straight from the behaviour, so a test can check each one separately
    // from what the helper answers.
    std::u16string url(UID behavior) { return InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->GetURL(); }
    // The count runs on through a test, so a call that should issue nothing is checked by the
    // number staying the same.
    int32_t commands() const { return HostApp::Current()->Commands().CountOf(kSetBehaviorURLCmdBoss); }

    IDataBase* db = nullptr;
    UID button = kInvalidUID;
};

TEST_F(ButtonHelper, EveryDifferingURLIsSetInOneCommand) {
    // The first behaviour already has the text to be set and only the second differs, so neither a
    // setter nor a getter that looks at one behaviour alone would pass.
    UID first = Buttons::AddURLBehavior(db, button, u"a, b");
    UID second = Buttons::AddURLBehavior(db, button, u"old");
    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    EXPECT_EQ(helper.getButtonURLText(), u"a, b");
    EXPECT_TRUE(helper.setButtonURLText(u"a, b")) << "the second behaviour differed";
    EXPECT_EQ(url(first), u"a, b");
    EXPECT_EQ(url(second), u"a, b");
    EXPECT_EQ(commands(), 1);
    // The result tells whether something changed, so false here means both behaviours already had
    // this URL.
    EXPECT_FALSE(helper.setButtonURLText(u"a, b"));
    EXPECT_EQ(commands(), 1) << "nothing differs: no command";
}

TEST_F(ButtonHelper, AButtonWithoutBehavioursHasNoURL) {
    inVORNPageItemButtonHelper helper(UIDRef(db, button));
    EXPECT_EQ(helper.getButtonURLText(), u"");
    // The setter only changes behaviours that exist: with none it returns false and issues no
    // command.
    EXPECT_FALSE(helper.setButtonURLText(u"https://shop.invalid/"));
    EXPECT_EQ(commands(), 0);
}

TEST_F(ButtonHelper, ButtonsBecomeButtonItemsWithBothHelpers) {
    Buttons::AddURLBehavior(db, button, u"https://shop.invalid/p100");
    std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, button));
    auto* asButton = dynamic_cast<dtpPageItemButton*>(made.get());
    ASSERT_NE(asButton, nullptr);
    // The type name is that of a group, so the cast above, not the name, is what tells a button
    // from a plain group.
    EXPECT_STREQ(asButton->getTypeName(), "GROUP");
    ASSERT_NE(asButton->getGroupHelper(), nullptr);
    ASSERT_NE(asButton->getButtonHelper(), nullptr);
    EXPECT_EQ(asButton->getButtonHelper()->getButtonURLText(), u"https://shop.invalid/p100");
}

}  // namespace
