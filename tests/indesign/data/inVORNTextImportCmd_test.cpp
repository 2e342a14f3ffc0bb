// The text import command: tagged text into a new story of the target's database.
#include "LogicTestSupport.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "IinVORNTextImportData.h"
#include "InterfacePtr.h"
#include "TextStyles.h"

namespace {

// These tests run the text import command on a fresh document and look at the error code, the
// resulting story and the number of stories. The helper import fills the command's data, processes
// it and returns the code with the target read afterwards. A failed import must leave the story
// count as it was.
class TextImportTest : public LogicHost {
protected:
    IDataBase* db = DocumentModel::NewDocument();
    // Uses db, so it must stay declared after it: members are initialized in the order of their
    // declaration.
    UIDRef target{db, db->GetRootUID()};

    int32_t storyCount() { return InterfacePtr<IStoryList>(db, db->GetRootUID(), IID_ISTORYLIST)->GetStoryCount(); }
    // Runs the command with the text (no data when text is null); the error code and the result.
    std::pair<ErrorCode, UIDRef> import(const char16_t* text) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNTextImportCmdBoss));
        InterfacePtr<IinVORNTextImportData> data(cmd, IID_IINVORNTEXTIMPORTDATA);
        if (text) data->set(text, target);
        ErrorCode code = CmdUtils::ProcessCommand(cmd.get());
        // The target is both input and output: it goes in as the document's root and, on success,
        // comes back as the new story.
        return {code, data->getTarget()};
    }
};

TEST_F(TextImportTest, ImportsTaggedTextIntoANewStoryOfTheTargetsDocument) {
    int32_t before = storyCount();
    auto [code, result] = import(u"<ParaStyle:Body>Zinc-plated steel, <CharStyle:Bold>strength 8.8<CharStyle:>.");
    ASSERT_EQ(code, kSuccess);
    EXPECT_EQ(result.GetDataBase(), db);
    EXPECT_EQ(storyCount(), before + 1);
    InterfacePtr<ITextModel> story(result, IID_ITEXTMODEL);
    ASSERT_TRUE(story);
    // The tags are gone from the text, and the paragraph ends with a carriage return that the
    // input did not have.
    EXPECT_EQ(story->GetContent().Text(), u"Zinc-plated steel, strength 8.8.\r");
    EXPECT_EQ(story->GetContent().ParaAt(0).style, TextStyles::FindStyle(db, IStyleInfo::kParagraph, u"Body"));
}

TEST_F(TextImportTest, FailsWithoutDataAndOnAPartialImportAndImportsNothing) {
    int32_t before = storyCount();
    // The null entry runs the command with no data set. The second text breaks off inside a tag,
    // and what came before it must not be kept.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u"<pstyle:Body>open <ct:Bold", u""}) {
        auto [code, result] = import(text);
        EXPECT_EQ(code, kFailure);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
        EXPECT_EQ(storyCount(), before);
    }
}

}  // namespace
