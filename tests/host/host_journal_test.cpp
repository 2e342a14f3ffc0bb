// Commands, sequences, marks, roll-back and undo, all over the journal.
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "DocumentFile.h"
#include "DocumentModel.h"
#include "IHierarchy.h"
#include "HostSession.h"
#include "HostText.h"
#include "ICommandProcessor.h"
#include "IDocument.h"
#include "IObserver.h"
#include "ISpreadList.h"
#include "ISubject.h"
#include "IXMLElement.h"
#include "TextIDs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Each test gets a fresh HostApp and a new document with one page item on its first spread, whose
// texts start as "doc 0" and "item 0". The tests change these through commands, sequences or
// direct writes, then abort, roll back or undo, and compare texts, the child count, the modified
// flag or the saved bytes with the starting state. Those two texts, and a child count of 1, are
// therefore the baseline of most expectations below.
class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestLibrary(app);
        db = DocumentModel::NewDocument();
        doc = UIDRef(db, db->GetRootUID());
        InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
        spread = spreads->GetNthSpreadUID(0);
        item = DocumentModel::CreatePageItem(db, spread, {10, 10, 100, 100});
        // These writes run outside a command or sequence, so they leave no undo step. Tests that
        // expect an exact number of steps, or an undo refused once their own steps are used up,
        // depend on that.
        SetTextDirectly(doc, u"doc 0");
        SetTextDirectly(UIDRef(db, item), u"item 0");
    }
    // Comparing whole files covers whatever the document stores, not just the properties a test
    // thinks to ask for. The same file is overwritten on each call, so a test must keep the
    // returned string to compare it later.
    std::string saved() {
        std::string path = TestFile("journal.vdoc");
        EXPECT_TRUE(DocumentFile::Write(db, path));
        return ReadFile(path);
    }
    // The temporary InterfacePtr lives until the end of the full expression, so the hierarchy is
    // still held while it is asked for its count. The count is 1 after SetUp.
    int32_t childCount() { return InterfacePtr<IHierarchy>(db, spread, IID_IHIERARCHY)->GetChildCount(); }
    // The document comes before the item. The tests with the text "fail" need two targets in this
    // order, so that a first change exists to be taken back when the command fails.
    UIDList both() {
        UIDList list(db);
        list.Append(doc.GetUID());
        list.Append(item);
        return list;
    }
    // As a member, the app is constructed before SetUp runs, so it is already there when the
    // library is registered and the document made. The document is held by a plain pointer that
    // the fixture does not delete.
    HostApp app;
    IDataBase* db = nullptr;
    UIDRef doc;
    UID spread = kInvalidUID;
    UID item = kInvalidUID;
};

TEST_F(JournalTest, AnAbortedSequenceLeavesTheDocumentAsItWas) {
    // Saving first clears the modified flag, so finding it clear again at the end shows that the
    // abort restored it.
    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("before.vdoc")));
    std::string before = saved();
    // Making items in the sequence uses up UIDs. The abort has to give them back as well, or the
    // next item made would get another UID than it would have had without the sequence.
    UID nextUID = db->GetNextUID();
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_NE(seq, nullptr);
    seq->SetName(PMString("kAbortedKey"));
    EXPECT_EQ(RunSetText(both(), u"changed"), kSuccess);
    UID added = DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5});
    SetTextDirectly(UIDRef(db, added), u"new");
    // A child inside an item that is itself new: the undo has to take both away, although one
    // hangs on the other.
    UID nested = DocumentModel::CreatePageItem(db, added, {1, 1, 2, 2});
    ASSERT_NE(nested, kInvalidUID);
    // The item was changed to "changed" before it is deleted here, so the abort must first bring
    // it back and then restore the older text "item 0".
    EXPECT_TRUE(DocumentModel::DeletePageItem(db, item));
    EXPECT_EQ(TextOf(doc), u"changed");
    CmdUtils::AbortCommandSequence(seq);

    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(db->IsModified());
    EXPECT_EQ(db->GetNextUID(), nextUID);
    EXPECT_TRUE(db->IsValidUID(item));
    EXPECT_FALSE(db->IsValidUID(added));
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"item 0");
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
}

// A class's change count moves with each object of it made, changed, undone or deleted, and with
// nothing else: placing items leaves the pages' class as it was.
TEST_F(JournalTest, AClassChangesWhenAnObjectOfItIsMadeChangedUndoneOrDeleted) {
    const ClassID cls = db->GetClass(item);
    // Noted once and compared only at the end, so that none of the steps between may move it. It
    // is above zero because the new document already has a page.
    const uint64_t pages = db->GetChangeCountOfClass(kPageBoss);
    EXPECT_GT(pages, 0u);
    // A class without objects in the document has the count 0; asking for it is not an error.
    EXPECT_EQ(db->GetChangeCountOfClass(ClassID(0x7ffffff0)), 0u);
    uint64_t before = db->GetChangeCountOfClass(cls);
    // The baseline moves on with each call, so a call proves a change since the previous call, not
    // since the start of the test. Only growth is required, not a particular step.
    const auto movedOn = [&](const char* what) {
        EXPECT_GT(db->GetChangeCountOfClass(cls), before) << what;
        before = db->GetChangeCountOfClass(cls);
    };
    SetTextDirectly(UIDRef(db, item), u"item 1");
    movedOn("changed");
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_NE(seq, nullptr);
    const UID added = DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5});
    ASSERT_EQ(db->GetClass(added), cls);
    movedOn("made");
    CmdUtils::AbortCommandSequence(seq);
    ASSERT_FALSE(db->IsValidUID(added));
    // Taking the making back raises the count again instead of returning it to its old value. A
    // reader that compares counts would otherwise take the class for unchanged although an object
    // of it has gone.
    movedOn("its making undone");
    EXPECT_TRUE(DocumentModel::DeletePageItem(db, item));
    movedOn("deleted");
    EXPECT_EQ(db->GetChangeCountOfClass(kPageBoss), pages);
}

// A save copies the elements of the objects unchanged since the document wrote its file from that
// file and makes the others: after each kind of change its bytes are those of a save that makes
// every object. The changes build on each other, a save between each two.
TEST_F(JournalTest, ASaveAfterChangesGivesTheBytesOfASaveThatMakesEveryObject) {
    // The document stays bound to the first path. The second is where that file is put aside, and
    // the third receives the save made without it.
    const std::string path = TestFile("again.vdoc"), moved = TestFile("again-moved.vdoc"),
                      full = TestFile("again-full.vdoc");
    // Set by the case that makes an object and used by the one that deletes it, so the cases
    // cannot be reordered or run singly.
    UID added = kInvalidUID;
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing changed", [] {}},
        {"an object changed by a command", [&] { EXPECT_EQ(RunSetText(UIDList(UIDRef(db, item)), u"item 1"), kSuccess); }},
        {"that change undone", [&] { EXPECT_TRUE(app.GetJournal().Undo(db)); }},
        {"an object made", [&] {
             added = DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5});
             SetTextDirectly(UIDRef(db, added), u"new");
         }},
        {"an object changed, deleted and brought back", [&] {
             SetTextDirectly(UIDRef(db, item), u"item 2");
             // Only the deletion is inside the sequence. The abort brings the item back with "item
             // 2", a text that the file written last does not hold yet.
             IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
             EXPECT_TRUE(DocumentModel::DeletePageItem(db, item));
             CmdUtils::AbortCommandSequence(seq);
         }},
        {"an object deleted", [&] { EXPECT_TRUE(DocumentModel::DeletePageItem(db, added)); }},
        {"the document's own data changed", [&] { SetTextDirectly(doc, u"doc 1"); }},
    };
    // Without this first write there would be no file to copy elements from, and the case without
    // changes would test nothing.
    ASSERT_TRUE(DocumentFile::Write(db, path));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_TRUE(DocumentFile::Write(db, path));
        const std::string saved = ReadFile(path);
        // Away from its path, the file gives nothing to copy: every object is made.
        std::filesystem::rename(path, moved);
        ASSERT_TRUE(DocumentFile::Write(db, full));
        EXPECT_EQ(saved, ReadFile(full));
        std::filesystem::rename(moved, path);
        // Bound to the file again for the next change.
        ASSERT_TRUE(DocumentFile::Write(db, path));
    }
    // Equal bytes could still both be wrong, so the file is read back too: "item 2" was set
    // directly before the aborted deletion and must have outlived it.
    EXPECT_EQ(TextOf(UIDRef(DocumentModel::Open(path), item)), u"item 2");
}

// The first mark stands after "before mark", the second after "after first" and the new item.
// Rolling back to the second takes back only the item's text; rolling back to the first then also
// removes the new item and returns the document's text to "before mark".
TEST_F(JournalTest, RollBackToAMarkUndoesOnlyWhatFollowedIt) {
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    RunSetText(UIDList(doc), u"before mark");
    SequenceMark first = CmdUtils::SetSequenceMark(seq);
    RunSetText(UIDList(doc), u"after first");
    UID added = DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5});
    SequenceMark second = CmdUtils::SetSequenceMark(seq);
    RunSetText(UIDList(UIDRef(db, item)), u"after second");

    CmdUtils::RollBackCommandSequence(seq, second);
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"item 0");
    EXPECT_EQ(TextOf(doc), u"after first");
    EXPECT_TRUE(db->IsValidUID(added));

    CmdUtils::RollBackCommandSequence(seq, first);
    EXPECT_EQ(TextOf(doc), u"before mark");
    EXPECT_FALSE(db->IsValidUID(added));
    EXPECT_EQ(childCount(), 1);

    // The roll-back passed over the second mark: it is refused, also once the journal has grown
    // past its old position again.
    RunSetText(UIDList(doc), u"again");
    // Together with the texts set before and after it, this repeats the kinds of change that were
    // rolled back, so the journal is again longer than it was at the second mark. A check of the
    // mark's position alone would accept it.
    DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5});
    RunSetText(UIDList(UIDRef(db, item)), u"again");
    // The refusal is read from the global error code, so the code is cleared first; a failure
    // found afterwards can only come from the roll-back.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    CmdUtils::RollBackCommandSequence(seq, second);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"again");
    EXPECT_EQ(childCount(), 2);
    CmdUtils::RollBackCommandSequence(seq, first);  // still live
    EXPECT_EQ(TextOf(doc), u"before mark");
    EXPECT_EQ(childCount(), 1);

    // Changes after a roll-back are kept when the sequence ends.
    RunSetText(UIDList(doc), u"final");
    CmdUtils::EndCommandSequence(seq);
    EXPECT_EQ(TextOf(doc), u"final");
    // Roll-backs inside the sequence do not split it: what is left is one step, and undoing it
    // goes back past both marks to "doc 0".
    ASSERT_EQ(app.GetJournal().UndoStepNames(db).size(), 1u);
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"doc 0");
}

// Lists report their edits with what undoes them (no snapshot): undone newest first, interleaved
// with a snapshot of the same element, by a roll-back to a mark and by undo.
TEST_F(JournalTest, ReportedListEditsAreUndoneInTheOrderTheyWereMade) {
    // The elements are made before the sequence begins, so undoing the sequence changes their
    // order in the parent but does not remove the elements themselves.
    const UID parent = db->NewUID(kXMLElementBoss), a = db->NewUID(kXMLElementBoss), b = db->NewUID(kXMLElementBoss),
              c = db->NewUID(kXMLElementBoss), d = db->NewUID(kXMLElementBoss);
    InterfacePtr<IXMLElement> element(db, parent, IID_IXMLELEMENT);
    // The index -1 appends, which gives the order a, b, c.
    for (UID child : {a, b, c}) element->InsertChild(child, -1);
    const auto children = [&element] {
        std::vector<UID> uids;
        for (int32_t i = 0; i < element->GetChildCount(); ++i) uids.push_back(element->GetNthChildUID(i));
        return uids;
    };

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    // Inserting at 1 turns a, b, c into a, d, b, c, the order the roll-back to the mark must
    // return to.
    element->InsertChild(d, 1);
    element->SetAttribute(u"k", u"v");
    const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    element->RemoveChild(a);
    // The index 99 lies past the end and places the child last. From a, d, b, c the three edits
    // give d, b, c, then d, b, c, a, then d, b, a. Undone in another order, the remembered
    // positions would no longer fit the list.
    element->InsertChild(a, 99);
    element->RemoveChild(c);
    EXPECT_EQ(children(), (std::vector<UID>{d, b, a}));
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(children(), (std::vector<UID>{a, d, b, c}));
    EXPECT_EQ(element->GetAttributes().at(u"k"), u"v");

    // From a, d, b, c, moving b to the front gives b, a, d, c. These edits come after a roll-back
    // and must join the ones kept from before the mark in a single step.
    element->RemoveChild(b);
    element->InsertChild(b, 0);
    CmdUtils::EndCommandSequence(seq);
    EXPECT_EQ(children(), (std::vector<UID>{b, a, d, c}));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    // One undo takes back the move of b and also the insertion of d made before the mark, so the
    // list is a, b, c again.
    EXPECT_EQ(children(), (std::vector<UID>{a, b, c}));
    EXPECT_TRUE(element->GetAttributes().empty());
}

// Attribute edits are reported too: a roll-back, an abort and each step's undo restore the
// attributes exactly, also where a snapshot of the element (a tag change) comes between them.
TEST_F(JournalTest, ReportedAttributeEditsRestoreTheAttributesAsTheyWere) {
    const UID uid = db->NewUID(kXMLElementBoss);
    InterfacePtr<IXMLElement> element(db, uid, IID_IXMLELEMENT);
    // One attribute for each fate in the sequence, set outside it so that they belong to the state
    // the abort must restore.
    for (const char16_t* name : {u"kept", u"changed", u"removed"}) element->SetAttribute(name, u"0");
    const IXMLElement::Attributes before = element->GetAttributes();

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    element->SetAttribute(u"changed", u"1");
    element->SetTagUID(kInvalidUID + 7);     // a snapshot after a reported edit,
    element->SetAttribute(u"removed", u"");  // a reported edit after a snapshot (not kept)
    const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    // At this point "kept" is 0, "changed" is 1 and "removed" is gone, since setting an empty
    // value takes an attribute out.
    const IXMLElement::Attributes atMark = element->GetAttributes();
    element->SetAttribute(u"added", u"2");
    element->SetAttribute(u"changed", u"2");
    // The attribute is added, removed and added again with another value. Each of these edits must
    // be undone on its own, newest first, to end with no such attribute at the mark.
    element->SetAttribute(u"added", u"");
    element->SetAttribute(u"added", u"3");
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(element->GetAttributes(), atMark);
    EXPECT_EQ(element->GetTagUID(), kInvalidUID + 7);
    element->SetAttribute(u"kept", u"");
    // The abort must also reach the edits before the mark, which the roll-back left in place, and
    // the tag change between them.
    CmdUtils::AbortCommandSequence(seq);
    EXPECT_EQ(element->GetAttributes(), before);
    EXPECT_EQ(element->GetTagUID(), kInvalidUID);

    // The entry at index n holds the attributes after n edits, so index 0 is the state before the
    // first.
    std::vector<IXMLElement::Attributes> states{before};
    // The three edits change a value, add an attribute and remove one, each as a step of its own.
    const std::pair<const char16_t*, const char16_t*> edits[] = {{u"changed", u"1"}, {u"new", u"x"}, {u"changed", u""}};
    for (const auto& [name, value] : edits) {
        ICommandSequence* step = CmdUtils::BeginCommandSequence();
        element->SetAttribute(name, value);
        CmdUtils::EndCommandSequence(step);
        states.push_back(element->GetAttributes());
    }
    // With three edits this runs from 3 down to 1: undoing step 3 must give states[2], and undoing
    // step 1 gives the state before them.
    for (size_t step = states.size() - 1; step > 0; --step) {
        ASSERT_TRUE(app.GetJournal().Undo(db)) << step;
        EXPECT_EQ(element->GetAttributes(), states[step - 1]) << step;
    }
}

TEST_F(JournalTest, EachCommittedSequenceIsOneUndoStep) {
    for (const char16_t* text : {u"one", u"two"}) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        // The loop variable is a pointer, so it is compared with a string object; comparing it
        // with the literal would compare addresses instead of characters.
        seq->SetName(PMString(text == std::u16string(u"one") ? "kTestSetTextKey" : "kSecond"));
        RunSetText(UIDList(doc), text);
        RunSetText(UIDList(UIDRef(db, item)), text);
        DocumentModel::CreatePageItem(db, spread, {0, 0, 1, 1});
        CmdUtils::EndCommandSequence(seq);
    }
    // The name key is shown translated.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), (std::vector<std::u16string>{u"Set Text", u"kSecond"}));
    // One item from the set-up and one from each of the two sequences; each undo below takes one
    // away together with both texts.
    EXPECT_EQ(childCount(), 3);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"one");
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"one");
    EXPECT_EQ(childCount(), 2);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"doc 0");
    EXPECT_EQ(childCount(), 1);
    // Both steps are used up, and the set-up left none, so there is nothing more to undo and the
    // call says so.
    EXPECT_FALSE(app.GetJournal().Undo(db));
}

// Aborting the first inner sequence returns to "outer", not to "doc 0". The second inner sequence
// ends normally, yet what it did still belongs to its parent and goes when the parent is aborted.
TEST_F(JournalTest, NestedSequencesFoldIntoTheirParentAndAbortAlone) {
    IAbortableCmdSeq* outer = CmdUtils::BeginAbortableCmdSeq();
    outer->SetName(PMString("kOuter"));
    RunSetText(UIDList(doc), u"outer");
    IAbortableCmdSeq* inner = CmdUtils::BeginAbortableCmdSeq();
    RunSetText(UIDList(doc), u"inner aborted");
    CmdUtils::AbortCommandSequence(inner);
    EXPECT_EQ(TextOf(doc), u"outer");
    ICommandSequence* kept = CmdUtils::BeginCommandSequence();
    RunSetText(UIDList(UIDRef(db, item)), u"inner kept");
    CmdUtils::EndCommandSequence(kept);
    // Ending an inner sequence makes no undo step while the outer one is still open.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 0u);
    CmdUtils::AbortCommandSequence(outer);
    EXPECT_EQ(TextOf(doc), u"doc 0");
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"item 0");
}

TEST_F(JournalTest, CommandsOutsideSequencesAreStepsOfTheirOwnAndFailedOnesChangeNothing) {
    // The counter is static and keeps its value from one test to the next, so it has to be reset
    // before it is compared.
    TestSetTextCmd::notified = 0;
    EXPECT_EQ(RunSetText(both(), u"fail"), kFailure);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    EXPECT_EQ(TextOf(doc), u"doc 0");  // the first target was changed, then undone
    // Nobody is notified of a command that failed, since its changes have been taken back.
    EXPECT_EQ(TestSetTextCmd::notified, 0);

    EXPECT_EQ(RunSetText(UIDList(doc), u"ok"), kSuccess);
    // The kFailure left by the failed command does not stick: after the successful one the global
    // code is kSuccess again.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(TestSetTextCmd::notified, 1);
    // An auto-undo command joins the step before it.
    EXPECT_EQ(RunSetText(UIDList(UIDRef(db, item)), u"auto", kTestAutoUndoCmdBoss), kSuccess);
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"Set Text"});
    // A single undo must restore both texts, which shows that the auto-undo command's change was
    // stored with the step it joined.
    app.GetJournal().Undo(db);
    EXPECT_EQ(TextOf(doc), u"doc 0");
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"item 0");
}

// Failing is switched on for one command class and can be switched off again. Refused sequences
// come back as null, so code that begins a sequence has to check the pointer before using it.
TEST_F(JournalTest, TestHooksFailCommandsOfAClassAndRefuseSequences) {
    app.Commands().SetFailing(kTestSetTextCmdBoss, true);
    EXPECT_EQ(RunSetText(UIDList(doc), u"x"), kFailure);
    EXPECT_EQ(TextOf(doc), u"doc 0");
    app.Commands().SetFailing(kTestSetTextCmdBoss, false);
    EXPECT_EQ(RunSetText(UIDList(doc), u"x"), kSuccess);

    app.Commands().SetRefuseSequences(true);
    EXPECT_EQ(CmdUtils::BeginCommandSequence(), nullptr);
    EXPECT_EQ(CmdUtils::BeginAbortableCmdSeq(), nullptr);
}

// A long run processes tens of thousands of commands: their names are kept only while asked.
TEST_F(JournalTest, CommandNamesAreKeptOnlyWhileAsked) {
    EXPECT_EQ(RunSetText(UIDList(doc), u"a"), kSuccess);
    EXPECT_TRUE(app.Commands().History().empty());
    app.Commands().KeepHistory(true);
    EXPECT_EQ(RunSetText(UIDList(doc), u"b"), kSuccess);
    EXPECT_EQ(RunSetText(UIDList(doc), u"fail"), kFailure);
    // The "a" run before the history was asked for is missing as well: keeping starts with the
    // call and does not reach back.
    EXPECT_EQ(app.Commands().History(), std::vector<std::u16string>{u"Set Text"}) << "failed commands are left out";
    app.Commands().KeepHistory(false);
    EXPECT_TRUE(app.Commands().History().empty());
    EXPECT_EQ(RunSetText(UIDList(doc), u"c"), kSuccess);
    EXPECT_TRUE(app.Commands().History().empty());
}

// Commands are named only where the name is read: the step's name and the history must not notice.
TEST_F(JournalTest, AStepIsNamedByItsSequenceOrElseByTheFirstCommandInIt) {
    struct Case {
        const char* name;
        const char* outerName;  // null: unnamed
        // An empty string differs from null here: it opens an inner sequence and leaves it without
        // a name.
        const char* innerName;  // null: the command runs in the outer sequence itself
        const char* renamedAfter;
        std::u16string step;
    };
    const Case cases[] = {
        {"named sequence", "kSecond", nullptr, nullptr, u"kSecond"},
        {"unnamed sequence", nullptr, nullptr, nullptr, u"Set Text"},
        {"command inside an unnamed inner sequence", nullptr, "", nullptr, u"Set Text"},
        {"an inner sequence's name is not lent", nullptr, "kInner", nullptr, u"Set Text"},
        {"named after its commands ran", nullptr, nullptr, "kSecond", u"kSecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Commands().KeepHistory(true);
        ICommandSequence* outer = CmdUtils::BeginCommandSequence();
        // A name given here wins over the commands' names. "kSecond" has no translation and so is
        // shown as the key itself.
        if (c.outerName) outer->SetName(PMString(c.outerName));
        ICommandSequence* inner = c.innerName ? CmdUtils::BeginCommandSequence() : nullptr;
        if (inner && *c.innerName) inner->SetName(PMString(c.innerName));
        // New texts each time: a command that changes nothing makes no step.
        const std::u16string text = HostText::FromUTF8(c.name);
        RunSetText(UIDList(doc), text);
        RunSetText(UIDList(UIDRef(db, item)), text);
        if (inner) CmdUtils::EndCommandSequence(inner);
        if (c.renamedAfter) outer->SetName(PMString(c.renamedAfter));
        CmdUtils::EndCommandSequence(outer);
        // The steps of the earlier cases are still in the list, oldest first, so the last name is
        // the one this case made.
        EXPECT_EQ(app.GetJournal().UndoStepNames(db).back(), c.step);
        EXPECT_EQ(app.Commands().History(), (std::vector<std::u16string>{u"Set Text", u"Set Text"}));
        // Switching the history off empties it, so each case sees just its own two commands.
        app.Commands().KeepHistory(false);
    }
}

TEST_F(JournalTest, MarksAndRollBackNeedAnOpenAbortableSequenceOfTheirOwn) {
    ICommandSequence* plain = CmdUtils::BeginCommandSequence();
    IAbortableCmdSeq* other = CmdUtils::BeginAbortableCmdSeq();
    // The mark belongs to this inner sequence. A later sequence cannot use it, even though that
    // one is abortable and open and the outer sequence around both has not ended.
    SequenceMark mark = CmdUtils::SetSequenceMark(other);
    RunSetText(UIDList(doc), u"changed");
    CmdUtils::EndCommandSequence(other);
    // The mark's sequence has ended: nothing is rolled back.
    IAbortableCmdSeq* later = CmdUtils::BeginAbortableCmdSeq();
    CmdUtils::RollBackCommandSequence(later, mark);
    EXPECT_EQ(TextOf(doc), u"changed");
    CmdUtils::EndCommandSequence(later);
    CmdUtils::EndCommandSequence(plain);
    // Both inner sequences folded into the outer one, so there is one step in all.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 1u);
}

TEST_F(JournalTest, ChangesOutsideCommandsAndSequencesAreNotUndoable) {
    SetTextDirectly(doc, u"direct");
    EXPECT_TRUE(db->IsModified());
    EXPECT_FALSE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"direct");

    // A direct change of data a step would restore drops that step and those before it; steps of
    // other data stay.
    RunSetText(UIDList(doc), u"first");
    RunSetText(UIDList(UIDRef(db, item)), u"item");
    RunSetText(UIDList(doc), u"second");
    SetTextDirectly(UIDRef(db, item), u"item direct");
    // The steps were "first", "item" and "second". The direct write touches what "item" would
    // restore, so that step and "first" before it go, while "second", which concerns the
    // document's own text, stays and can still be undone.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 1u);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"first");
    EXPECT_EQ(TextOf(UIDRef(db, item)), u"item direct");
}

// Scheduling only queues a command; the text stays "doc 0" until the queue is processed. Since the
// commands write the same text, the one that ran last can be read from it.
TEST_F(JournalTest, ScheduledCommandsRunByPriorityAndReportTheFirstFailure) {
    auto schedule = [&](const std::u16string& text, CmdUtils::Priority priority) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kTestSetTextCmdBoss));
        InterfacePtr<ITestText>(cmd, IID_ITESTTEXT)->Set(text);
        cmd->SetItemList(UIDList(doc));
        CmdUtils::ScheduleCommand(cmd.get(), priority);
    };
    schedule(u"low", CmdUtils::kLowPriority);
    schedule(u"high", CmdUtils::kHighPriority);
    schedule(u"medium", CmdUtils::kMediumPriority);
    EXPECT_EQ(TextOf(doc), u"doc 0");
    app.Commands().KeepHistory(true);
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), kSuccess);
    // The low priority command was scheduled first but ran last, after high and medium, so its
    // text is the one that remains.
    EXPECT_EQ(TextOf(doc), u"low");
    EXPECT_EQ(app.Commands().History().size(), 3u);

    schedule(u"fail", CmdUtils::kHighPriority);
    schedule(u"after", CmdUtils::kLowPriority);
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), kFailure);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    // The failing command ran first because of its priority. The one behind it still ran, and its
    // success did not hide the failure in the result or in the global code.
    EXPECT_EQ(TextOf(doc), u"after");
}

// Counts what its subject tells it.
class Recorder : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    // The observer lives on the test's stack, so counting references must not lead to its
    // deletion.
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID change, ISubject*, PMIID protocol, void*) override {
        changes.push_back({change.Get(), protocol.Get()});
    }
    std::vector<std::pair<uint32_t, uint32_t>> changes;
};

TEST_F(JournalTest, UndoRestoresTheModifiedFlagCountsTheChangeAndTellsTheSubjects) {
    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("saved.vdoc")));
    Recorder observer;
    InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
    // Attached under two protocols, the same observer is told once for each.
    subject->AttachObserver(&observer, PMIID(7));
    subject->AttachObserver(&observer, PMIID(8));
    RunSetText(UIDList(doc), u"changed");
    EXPECT_TRUE(db->IsModified());
    uint64_t count = db->GetChangeCount();
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_FALSE(db->IsModified());  // as saved
    // The modified flag goes back to its saved state but the change count does not: an undo is
    // itself a change and raises it.
    EXPECT_GT(db->GetChangeCount(), count);
    uint32_t restored = kJournalRestoredMessage.Get();
    // The list is compared whole, so it also shows that the command before the undo sent this
    // observer nothing under these protocols.
    EXPECT_EQ(observer.changes, (std::vector<std::pair<uint32_t, uint32_t>>{{restored, 7}, {restored, 8}}));

    // A step from before the last save leaves the document different from its file.
    RunSetText(UIDList(doc), u"changed again");
    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("saved.vdoc")));
    // The file now holds "changed again", while the undo returns the document to the text before
    // it. The step outlives the save, but undoing it must set the flag.
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(db->IsModified());
}

// A save inside a sequence (saved several times): aborting the sequence takes back a change made
// before the saves, which leaves the document different from its file; undoing a change made after
// the last save restores the flag as saved.
TEST_F(JournalTest, ASaveInsideASequenceCountsForTheChangesBeforeIt) {
    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("saved.vdoc")));
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(RunSetText(UIDList(doc), u"before the save"), kSuccess);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("saved.vdoc")));
    // The flag was clear when the sequence began. Putting that old value back would be wrong,
    // because the saves in between changed what the file holds.
    CmdUtils::AbortCommandSequence(seq);
    EXPECT_EQ(TextOf(doc), u"doc 0");
    EXPECT_TRUE(db->IsModified()) << "the file holds the change the abort took back";

    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("saved.vdoc")));
    RunSetText(UIDList(doc), u"after the save");
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_FALSE(db->IsModified()) << "as saved";
}

// A step restores the changed implementation, not the whole object. The workspace lives in another
// implementation of the same object, so changing it directly neither drops the step nor is
// overwritten by the undo.
TEST_F(JournalTest, UndoRestoresOnlyTheImplementationsTheStepChanged) {
    RunSetText(UIDList(doc), u"changed");
    // A change of another implementation of the same object, outside any command.
    InterfacePtr<IDocument> document(doc, IID_IDOCUMENT);
    UID workspace = document->GetDocWorkSpace();
    // The item serves merely as a UID that differs from the real workspace; the last line of the
    // test puts the real one back.
    document->SetDocWorkSpace(item);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"doc 0");
    EXPECT_EQ(document->GetDocWorkSpace(), item);
    document->SetDocWorkSpace(workspace);
}

TEST_F(JournalTest, EachDocumentHasItsOwnUndoStepsWithinItsLimit) {
    IDataBase* other = DocumentModel::NewDocument();
    UIDRef otherDoc(other, other->GetRootUID());
    RunSetText(UIDList(doc), u"first");
    RunSetText(UIDList(otherDoc), u"other");
    RunSetText(UIDList(doc), u"second");
    // The commands on the two documents alternate, yet each lands only in its own document's list,
    // and an undo in one leaves the other's text alone.
    EXPECT_EQ(app.GetJournal().UndoStepNames(other), std::vector<std::u16string>{u"Set Text"});
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"first");
    EXPECT_EQ(TextOf(otherDoc), u"other");
    ASSERT_TRUE(app.GetJournal().Undo(other));
    EXPECT_EQ(TextOf(otherDoc), u"");
    EXPECT_EQ(TextOf(doc), u"first");

    // The oldest steps go beyond the limit.
    db->GetUndoList().SetLimits(2, UndoList::kDefaultByteLimit);
    for (const char16_t* text : {u"a", u"b", u"c"}) RunSetText(UIDList(doc), text);
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 2u);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_FALSE(app.GetJournal().Undo(db));
    EXPECT_EQ(TextOf(doc), u"a");
    // Undone steps must give back the bytes counted for them; otherwise the byte limit would come
    // to drop steps too early.
    EXPECT_EQ(db->GetUndoList().HeldBytes(), 0u);

    // Closing a document drops its steps with it; the other's stay.
    RunSetText(UIDList(otherDoc), u"kept");
    // The fixture's own document is closed here, so its pointer must not be used in the rest of
    // the test.
    DocumentModel::Close(db);
    EXPECT_EQ(app.GetJournal().UndoStepNames(other).size(), 1u);
}

// Switching undo off only stops steps from being kept. Changes are still recorded while a command
// or sequence runs, because a failing command and an abort need them to get back to "kept".
TEST_F(JournalTest, WithoutUndoCommandsKeepNoStepButStillFailWhole) {
    app.GetJournal().SetUndoEnabled(false);
    EXPECT_EQ(RunSetText(UIDList(doc), u"kept"), kSuccess);
    EXPECT_EQ(RunSetText(both(), u"fail"), kFailure);
    EXPECT_EQ(TextOf(doc), u"kept");
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    RunSetText(UIDList(doc), u"aborted");
    CmdUtils::AbortCommandSequence(seq);
    EXPECT_EQ(TextOf(doc), u"kept");
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
    EXPECT_FALSE(app.GetJournal().Undo(db));
}

// Takes over the commands whose text is "intercepted" and counts what it sees.
class Interceptor : public ICommandInterceptor {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    // The references are counted, not acted on, so that the test can check at the end that the
    // processor gave back each one it took.
    void AddRef() const override { ++refs; }
    void Release() const override { --refs; }
    // Returning kCmdHandled makes the processor treat the command as done without running it;
    // kCmdNotHandled lets it go on as usual.
    InterceptResult InterceptProcessCommand(ICommand* cmd) override {
        ++processed;
        creator = cmd->GetCreatorID();
        return InterfacePtr<ITestText>(cmd, IID_ITESTTEXT)->Get() == u"intercepted" ? kCmdHandled : kCmdNotHandled;
    }
    InterceptResult InterceptScheduleCommand(ICommand*) override {
        ++scheduled;
        return kCmdNotHandled;
    }
    // Mutable because AddRef and Release are const in the interface.
    mutable int refs = 0;
    int processed = 0, scheduled = 0;
    PluginID creator;
};

TEST_F(JournalTest, InterceptorsSeeEveryCommandFirstAndMayTakeItOver) {
    Interceptor interceptor;
    InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession()->QueryCommandProcessor());
    ASSERT_TRUE(processor);
    processor->InstallInterceptor(&interceptor);
    // Were it entered twice, each command would be counted twice, and the single removal below
    // would leave a reference behind.
    processor->InstallInterceptor(&interceptor);  // once
    EXPECT_EQ(RunSetText(UIDList(doc), u"seen"), kSuccess);
    EXPECT_EQ(TextOf(doc), u"seen");
    EXPECT_EQ(interceptor.creator, kTestPluginID);
    // The caller gets kSuccess although the command did not run, so the result alone does not show
    // that it was taken over.
    EXPECT_EQ(RunSetText(UIDList(doc), u"intercepted"), kSuccess);
    EXPECT_EQ(TextOf(doc), u"seen");  // taken over: not run
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kTestSetTextCmdBoss));
    InterfacePtr<ITestText>(cmd, IID_ITESTTEXT)->Set(u"later");
    cmd->SetItemList(UIDList(doc));
    CmdUtils::ScheduleCommand(cmd.get());
    CmdUtils::ProcessScheduledCmds();
    // The three are "seen", "intercepted" and the scheduled "later", which passes the interceptor
    // once when scheduled and again when processed.
    EXPECT_EQ(interceptor.processed, 3);
    EXPECT_EQ(interceptor.scheduled, 1);
    // The steps are those of "seen" and "later"; the command taken over changed nothing and leaves
    // no step.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), 2u);
    processor->DeinstallInterceptor(&interceptor);
    RunSetText(UIDList(doc), u"unseen");
    EXPECT_EQ(interceptor.processed, 3);
    EXPECT_EQ(interceptor.refs, 0);
}

// An entry starts with the full bytes of the state before. Compact is given the state after, hands
// back the full bytes and keeps only what is needed to rebuild them from that later state, which
// is why undo must run newest first.
TEST(JournalEntries, ACompactEntryGivesBackTheStateBeforeFromTheStateAfter) {
    auto bytesOf = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    std::string longText(5000, 'a');
    // Every seventh byte is varied, giving b, i, p and then c at 0, 7, 14 and 21, so that the text
    // is not one long run in which a wrong offset would go unnoticed.
    for (size_t i = 0; i < longText.size(); i += 7) longText[i] = static_cast<char>('b' + i % 20);
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"", ""},
        {"same", "same"},
        {"", "new"},
        {"old", ""},
        {"4abcdef", "5abcXdef"},                                        // length field and an insertion
        {"5abcXdef", "4abcdef"},                                        // and a deletion
        {"abcdefghijklmnopqrstuvwxyz0123456789", "Xbcdefghijklmnopqrstuvwxyz012345678Y"},  // both ends
        {longText, "9" + longText.substr(1, 2500) + "inserted" + longText.substr(2500)},
        {longText, longText.substr(0, 1000) + longText.substr(1010)},
        {"completely", "different!"},
    };
    for (const Case& c : cases) {
        JournalEntry entry{};
        entry.bytes = bytesOf(c.before);
        Bytes full = entry.Compact(bytesOf(c.after));
        EXPECT_EQ(full, bytesOf(c.before));
        Bytes before;
        ASSERT_TRUE(entry.Before(bytesOf(c.after), before)) << c.before;
        EXPECT_EQ(before, bytesOf(c.before)) << c.before << " -> " << c.after;
        // One byte more than the state the entry led to, and it must be refused: applying the
        // stored difference to other bytes would give a state that never existed.
        EXPECT_FALSE(entry.Before(bytesOf(c.after + "?"), before));  // not the state it led to
    }
    // A small change of a large state keeps little.
    JournalEntry entry{};
    entry.bytes = bytesOf(longText);
    entry.Compact(bytesOf("9" + longText.substr(1, 2500) + "inserted" + longText.substr(2500)));
    // The first byte differs and nine bytes are added about 2500 bytes further on. Cutting off
    // only a common start and end would keep that whole stretch, so fewer than 100 bytes shows
    // that the equal part between the two changes is left out too.
    EXPECT_LT(entry.HeldBytes(), 100u);
}

}  // namespace
