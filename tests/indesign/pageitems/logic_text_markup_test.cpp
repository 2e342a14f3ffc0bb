// The base text helper's markup conversions on a stand-in story with the test server's conversion
// table: a styled range read as server markup (a wrapping tag only where the server's text has
// one), an escaped less-than by its table entry, control characters normalised.
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "HostApp.h"
#include "IStyleInfo.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpConvInterface.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNPageItemTextHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

class TextMarkup : public ClientTest {
protected:
    TextMarkup() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        db = DocumentModel::NewDocument();
        body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        frame = UIDRef(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 500, 700}));
        model = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL);
    }
    // The story holds the text, the range [boldStart, boldEnd) in bold type.
    void write(const std::u16string& text, int32_t boldStart = 0, int32_t boldEnd = 0) {
        model->Insert(0, text);
        model->ApplyParagraphStyle(0, model->TotalLength() - 1, body, true);
        if (boldEnd > boldStart) model->SetCharOverrides(boldStart, boldEnd, {{TextOverride::kFontStyle, u"Bold"}});
    }

    HostApp app;
    IDataBase* db = nullptr;
    UID body = kInvalidUID;
    UIDRef frame;
    InterfacePtr<ITextModel> model;
};

}  // namespace

TEST_F(TextMarkup, AStyledRangeReadsAsServerMarkup) {
    write(u"Hex bolt M8", 4, 8);
    inVORNPageItemTextHelper helper(frame);
    const int32_t end = model->TotalLength() - 1;
    EXPECT_EQ(helper.getConvertedText(0, end, u""), u"Hex <b>bolt</b> M8");
    EXPECT_EQ(helper.getConvertedText(0, end, u"Hex <b>nut</b> M8"), u"Hex <b>bolt</b> M8");
    // A range wholly in one style keeps its wrapping tag only where the server's text has one.
    EXPECT_EQ(helper.getConvertedText(4, 8, u""), u"bolt");
    EXPECT_EQ(helper.getConvertedText(4, 8, u"<b>nut</b>"), u"<b>bolt</b>");
    EXPECT_EQ(helper.getConvertedText(5, 5, u""), u"");
}

TEST_F(TextMarkup, TaggedTextConvertsByTheTableAndControlCharactersAreNormalised) {
    inVORNPageItemTextHelper helper(frame);
    EXPECT_EQ(helper.convertToVORNMarkup(u"a\\<b <ct:Bold>c<ct:>", u""), u"altb <b>c</b>");
    EXPECT_EQ(helper.convertToVORNMarkup(u"a\r\nb", u""), u"a\rb");

    std::u16string text = u"a\u0007b\tc\nd";
    helper.normaliseMarkup(text);
    EXPECT_EQ(text, u"abc\nd");
}
