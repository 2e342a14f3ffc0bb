// The indexed XML look-ups against the scans they replace, over random edit sequences: text
// inserted, deleted and pasted, elements marked, given content, moved and deleted, and steps undone.
#include "TextTestSupport.h"

#include "CmdUtils.h"
#include "ICommandSequence.h"
#include "ISpreadList.h"
#include "IXMLElement.h"
#include "TextFrames.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

// The walks the index replaces: every object of the database, every marker of the story.
UID scanElementOf(IDataBase* db, UID content) {
    // An element over a text range is passed over even when its content UID matches. The first
    // match in the order of GetUIDs is the answer, or kInvalidUID when no element has the content.
    for (UID uid : db->GetUIDs()) {
        if (db->GetClass(uid) != kXMLElementBoss) continue;
        InterfacePtr<IXMLElement> e(db, uid, IID_IXMLELEMENT);
        if (e->GetContentUID() == content && e->GetContentKind() != IXMLElement::kTextRange) return uid;
    }
    return kInvalidUID;
}

// The element's first marker gives the start and a later one the end, so markers at 0 and 6 give
// {0, 6}.
std::pair<int32_t, int32_t> scanMarkersOf(const StoryText& text, UID element) {
    std::pair<int32_t, int32_t> found{-1, -1};
    for (const TextOwner& marker : text.Markers()) {
        if (marker.uid != element) continue;
        (found.first < 0 ? found.first : found.second) = marker.position;
    }
    // A lone marker makes no range: {4, -1} becomes {-1, -1}, the same answer as for an element
    // with no marker.
    return found.second < 0 ? std::pair<int32_t, int32_t>{-1, -1} : found;
}

// Of the elements whose markers enclose the position, both marker positions included, the one with
// the greatest start is the innermost. With markers at 0 and 9 and at 2 and 5, position 4 belongs
// to the second element and position 7 to the first.
UID scanElementAt(const StoryText& text, int32_t position) {
    UID innermost = kInvalidUID;
    int32_t innermostStart = -1;
    for (const TextOwner& marker : text.Markers()) {
        auto [s, e] = scanMarkersOf(text, marker.uid);
        if (marker.position == s && s <= position && position <= e && s > innermostStart) {
            innermost = marker.uid;
            innermostStart = s;
        }
    }
    return innermost;
}

// A range may lie inside an element, enclose it or stay apart from it, but not cut across it. For
// markers at 3 and 7, the range 4-7 lies inside, 3-8 encloses, 0-3 and 8-9 stay apart, and 5-9 is
// refused.
bool scanCanMark(const StoryText& text, int32_t start, int32_t end) {
    if (start < 0 || start > end || end >= text.Length()) return false;
    for (const TextOwner& marker : text.Markers()) {
        auto [s, e] = scanMarkersOf(text, marker.uid);
        if (!(s < start && end <= e) && !(start <= s && e < end) && !(end <= s || start > e)) return false;
    }
    return true;
}

class XMLIndexTest : public ::testing::Test {
protected:
    // Only the first story gets text, and the text edits work on it alone; the other two stories
    // and the three frames serve as content for elements.
    XMLIndexTest() {
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        for (int i = 0; i < 3; ++i) frames.push_back(TextFrames::CreateTextFrame(db, spread, {10, 10.0 + 50 * i, 200, 50.0 + 50 * i}));
        for (UID frame : frames) stories.push_back(TextFrames::GetStory(db, frame));
        InterfacePtr<ITextModel>(db, stories[0], IID_ITEXTMODEL)->Insert(0, u"one two three\rfour five six\rseven");
    }

    // The root is left out, so that no random step moves, empties or deletes it.
    std::vector<UID> elements() const {
        std::vector<UID> found;
        for (UID uid : db->GetUIDs())
            if (db->GetClass(uid) == kXMLElementBoss && uid != XMLStructure::GetRoot(db)) found.push_back(uid);
        return found;
    }

    // One random edit as an undo step of its own (or the undo of the last step).
    void randomStep(std::mt19937& random) {
        auto pick = [&](int32_t from, int32_t to) { return std::uniform_int_distribution<int32_t>(from, to)(random); };
        InterfacePtr<ITextModel> model(db, stories[0], IID_ITEXTMODEL);
        const int32_t last = model->TotalLength() - 1;  // the end-of-story character
        const std::vector<UID> all = elements();
        // An empty list is not drawn from, because uniform_int_distribution needs a lower bound no
        // greater than the upper one. The steps below then get kInvalidUID.
        const UID anyElement = all.empty() ? kInvalidUID : all[static_cast<size_t>(pick(0, static_cast<int32_t>(all.size()) - 1))];
        const int kind = pick(0, 9);
        // The undo returns before a command sequence is opened, so it takes back an earlier step
        // and does not become part of a new one.
        if (kind == 9) {
            app.GetJournal().Undo(db);
            return;
        }
        ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
        int32_t a = pick(0, last), b = pick(0, last);
        if (a > b) std::swap(a, b);
        switch (kind) {
            case 0: model->Insert(a, u"xy\r"); break;
            case 1: model->Delete(a, std::min(b, a + 6)); break;
            case 2:
                // Once the last position has reached 160 nothing more is pasted, which bounds the
                // growth of a story that expectSameAnswers scans for each position and range.
                if (last < 160) model->Paste(pick(0, last), model->Copy(a, std::min(b, a + 16)));
                break;
            case 3:
            case 4: XMLStructure::MarkRange(db, stories[0], a, std::min(b, a + 8), u"E"); break;
            case 5: {  // an element over a frame or a whole story, or one without content
                const UID element = XMLStructure::NewElement(db, u"F", anyElement);
                const bool story = pick(0, 1) == 1;
                // With only two stories and three frames to draw from, the same content is soon
                // given to a second element.
                const UID content = story ? stories[static_cast<size_t>(pick(1, 2))] : frames[static_cast<size_t>(pick(0, 2))];
                XMLStructure::SetContent(db, element, story ? IXMLElement::kStory : IXMLElement::kPageItem, content);
                break;
            }
            case 6: XMLStructure::SetContent(db, anyElement, IXMLElement::kNoContent, kInvalidUID); break;
            // The target is drawn from the same list, so it may be the moved element itself or one
            // below it.
            case 7: XMLStructure::Move(db, anyElement, all.empty() ? kInvalidUID : all[static_cast<size_t>(pick(0, static_cast<int32_t>(all.size()) - 1))]); break;
            case 8: XMLStructure::Delete(db, anyElement); break;
        }
        CmdUtils::EndCommandSequence(sequence);
    }

    // Every look-up the index answers, against the scan.
    void expectSameAnswers(const std::string& where) {
        // Each UID up to the next free one is asked for, so the answer for content without an
        // element, kInvalidUID, is compared as well.
        for (UID uid = 1; uid < db->GetNextUID(); ++uid)
            ASSERT_EQ(XMLStructure::ElementOf(db, uid), scanElementOf(db, uid)) << where << ", content " << uid;
        InterfacePtr<ITextModel> model(db, stories[0], IID_ITEXTMODEL);
        const StoryText& text = model->GetContent();
        for (const TextOwner& marker : text.Markers()) {
            ASSERT_EQ(text.MarkersOf(marker.uid), scanMarkersOf(text, marker.uid)) << where << ", element " << marker.uid;
            ASSERT_EQ(XMLStructure::MarkerPositions(db, marker.uid), scanMarkersOf(text, marker.uid)) << where;
        }
        for (int32_t position = 0; position < text.Length(); ++position) {
            ASSERT_EQ(text.ElementAt(position), scanElementAt(text, position)) << where << ", position " << position;
            // The ranges run from the empty one to nine positions long, and near the end of the
            // story they include end == Length(), which the scan refuses.
            for (int32_t end = position; end < std::min(text.Length() + 1, position + 10); ++end)
                ASSERT_EQ(text.CanMark(position, end), scanCanMark(text, position, end)) << where << ", " << position << "-" << end;
        }
    }

    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    std::vector<UID> frames, stories;
};

TEST_F(XMLIndexTest, RandomEditsAndUndoGiveTheScansAnswersAtEveryStep) {
    // The document is not reset between seeds: each seed goes on from the state the last one left,
    // so a failure at seed 5 needs seeds 1 to 4 before it to come about again.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        for (int step = 0; step < 80; ++step) {
            randomStep(random);
            expectSameAnswers("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            // An ASSERT in expectSameAnswers leaves only that function, so the test has to stop
            // itself at the first difference.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(XMLIndexTest, ASavedAndOpenedDocumentAnswersAsTheScan) {
    std::mt19937 random(99);
    for (int step = 0; step < 60; ++step) randomStep(random);
    // The process id in the name keeps test processes running at the same time from sharing the
    // file.
    const std::string path = ::testing::TempDir() + "xml-index-" + std::to_string(::getpid()) + ".vdoc";
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    for (UID uid = 1; uid < opened->GetNextUID(); ++uid) {
        EXPECT_EQ(XMLStructure::ElementOf(opened, uid), scanElementOf(opened, uid)) << uid;
        // The second comparison holds the opened document against the one still in memory, which
        // requires that UIDs survive saving and opening.
        EXPECT_EQ(XMLStructure::ElementOf(opened, uid), XMLStructure::ElementOf(db, uid)) << uid;
    }
    DocumentModel::Close(opened);
    std::remove(path.c_str());
}

}  // namespace
