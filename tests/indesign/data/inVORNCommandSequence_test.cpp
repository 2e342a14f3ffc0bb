// The plug-in's command sequences over the host's journal.
#include "LogicTestSupport.h"

#include "CmdUtils.h"
#include "IinVORNPageItemData.h"
#include "dtpPerformance.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNCommandSequence.h"
#include "inVORNPageFactory.h"

#include <memory>

namespace {

// These tests run page-item commands inside sequences and look at what the journal and the item
// keep afterwards. SetUp makes a document with one page item; setAttribute changes that item
// through a command, and attribute reads the value back from the item itself. A sequence ends when
// its object goes out of scope, so the tests open inner blocks and check after the closing brace.
// Whether the changes stay depends on the abortable flag given to the constructor and on commit.
class CommandSequence : public LogicHost {
protected:
    void SetUp() override {
        db = DocumentModel::NewDocument();
        item = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 10, 10});
    }
    void setAttribute(const char16_t* attribute) {
        dtpVORNPageItemDataHolder record;
        // The attribute goes into the XML unescaped, so test values must not hold quotes or markup
        // characters.
        record.fromString(std::u16string(u"<VORNPAGEDATA A=\"") + attribute + u"\"/>");
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNSetPageItemDataCmdBoss));
        InterfacePtr<IinVORNPageItemData>(cmd, IID_IINVORNPAGEITEMDATA)->set(record);
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    }
    std::u16string attribute() {
        std::u16string text = InterfacePtr<IinVORNPageItemData>(db, item, IID_IINVORNPAGEITEMDATA)->get()->toString();
        size_t start = text.find(u"A=\"");
        // The offset 3 skips the characters A=" themselves. With A="kept" found at position 14,
        // the value starts at 17, its closing quote is at 21, and 21 - 14 - 3 gives the 4
        // characters of kept.
        return start == std::u16string::npos ? u"" : text.substr(start + 3, text.find(u'"', start + 3) - start - 3);
    }
    IDataBase* db = nullptr;
    UID item = kInvalidUID;
};

TEST_F(CommandSequence, AnAbortableSequenceIsUndoneUnlessCommitted) {
    // Counted before the sequence begins, so that the page item created inside it must be gone
    // again for the counts to match.
    const size_t objects = db->GetUIDs().size();
    {
        inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicAppDataCmdKey"), true);
        setAttribute(u"dropped");
        UID added = DocumentModel::CreatePageItem(db, firstSpread(db), {1, 1, 2, 2});
        // Inside the sequence the new object really exists; only the end of the block takes it
        // away.
        EXPECT_TRUE(db->IsValidUID(added));
    }
    EXPECT_EQ(attribute(), u"");
    EXPECT_EQ(db->GetUIDs().size(), objects);
    {
        inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicAppDataCmdKey"), true);
        setAttribute(u"kept");
        sequence.commit();
        sequence.commit();  // a second commit does nothing
        // After the commit a rollback has no effect either, so the value set above is still there
        // below.
        sequence.rollBackTo(0);
    }
    EXPECT_EQ(attribute(), u"kept");
    // One undo step, under the translated name.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"Set VORN Settings"});
}

TEST_F(CommandSequence, MarksRollBackWhatFollowedThem) {
    inVORNCommandSequence sequence(PMString("kSequence"), true);
    setAttribute(u"first");
    EXPECT_EQ(sequence.setMark(), 0);
    setAttribute(u"second");
    EXPECT_EQ(sequence.setMark(), 1);
    setAttribute(u"third");
    // Marks count from 0. Mark 1 was set after "second", so going back to it drops "third" only.
    sequence.rollBackTo(1);
    EXPECT_EQ(attribute(), u"second");
    setAttribute(u"fourth");
    // Mark 0 is still usable after a rollback to the later mark 1, and takes "second" and "fourth"
    // away together.
    sequence.rollBackTo(0);
    EXPECT_EQ(attribute(), u"first");
    sequence.rollBackTo(5);  // never returned: nothing happens
    sequence.rollBackTo(-1);
    EXPECT_EQ(attribute(), u"first");
    sequence.commit();
    // The result here is 1 and not the -1 that a sequence without marks gives, so a caller can't
    // tell from -1 that a sequence is already committed.
    EXPECT_EQ(sequence.setMark(), 1);  // after commit no mark is set
}

// Mended: the host's page factory made no sequence, so generic code (a table's rows that do not fit
// its frame, a reference area) could neither roll back nor abort what it did.
TEST_F(CommandSequence, ThePageFactoryGivesTheHostsSequences) {
    inVORNPageFactory factory;
    {
        // The caller holds only the generic base type, and the unique_ptr ends the sequence at the
        // closing brace, just as a local object would.
        std::unique_ptr<dtpVORNCommandSequence> sequence = factory.createCommandSequence("kSequence", true);
        ASSERT_NE(sequence, nullptr);
        setAttribute(u"first");
        const int32_t mark = sequence->setMark();
        setAttribute(u"second");
        sequence->rollBackTo(mark);
        EXPECT_EQ(attribute(), u"first");
    }
    EXPECT_EQ(attribute(), u"") << "not committed: undone";
}

TEST_F(CommandSequence, APlainSequenceHasNoMarksAndIsKept) {
    {
        inVORNCommandSequence sequence(PMString("kPlain"), false);
        // A mark of -1 means that none was set. The rollback to 0 below then changes nothing, and
        // "plain" survives.
        EXPECT_EQ(sequence.setMark(), -1);
        setAttribute(u"plain");
        sequence.rollBackTo(0);
        sequence.commit();
    }
    EXPECT_EQ(attribute(), u"plain");
    // A name that has no translation is shown as it was given.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"kPlain"});
}

TEST_F(CommandSequence, ARefusedSequenceStaysUsable) {
    // From here on the host refuses to begin sequences, so the object below exists without a host
    // sequence behind it.
    app.Commands().SetRefuseSequences(true);
    {
        inVORNCommandSequence sequence(PMString("kRefused"), true);
        EXPECT_EQ(sequence.setMark(), -1);
        sequence.rollBackTo(0);
        // With no sequence around it the command is processed on its own. The calls before and
        // after it must cope with that and leave its result alone.
        setAttribute(u"outside");
        sequence.commit();
    }
    EXPECT_EQ(attribute(), u"outside");
}

TEST_F(CommandSequence, NestedSequencesEndInsideTheirParent) {
    {
        inVORNCommandSequence outer(PMString("kOuter"), true);
        {
            inVORNCommandSequence inner(PMString("kInner"), true);
            setAttribute(u"inner");
            inner.commit();
        }
        {
            // Aborting this inner sequence takes back only its own change; the value committed by
            // the sibling before it stays.
            inVORNCommandSequence aborted(PMString("kAborted"), true);
            setAttribute(u"aborted");
        }
        EXPECT_EQ(attribute(), u"inner");
        outer.commit();
    }
    // The inner names do not show up: the whole nest is one undo step under the outermost name.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"kOuter"});
}

TEST_F(CommandSequence, TheTimingCarriesTheTranslatedName) {
    { inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicAppDataCmdKey"), false); }
    // The statistics are read after the block above has ended, because a sequence's time can only
    // be complete once its object is gone.
    auto statistics = dtpPerformance::getStatistics();
    const auto& functionState = statistics[dtpPerformance::kFunctionState];
    EXPECT_EQ(functionState.count(u"Set VORN Settings"), 1u);
    EXPECT_EQ(functionState.count(u"0xa7a00kVORNLogicAppDataCmdKey"), 0u);
}

}  // namespace
