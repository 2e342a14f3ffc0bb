// The tagged-text dialect: export of story ranges, import into new stories, and the providers.
#include "TextTestSupport.h"

#include "BinaryStream.h"
#include "Hyperlinks.h"
#include "IExportProvider.h"
#include "IFrameList.h"
#include "IImportProvider.h"
#include "IStoryList.h"
#include "ITaggedTextExportPrefs.h"
#include "ITextTarget.h"
#include "StreamUtil.h"
#include "TaggedText.h"

#include <gtest/gtest.h>

namespace {

using namespace TextChars;

std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c == u'\r' ? '/' : (c == u'\n' ? '|' : (c < 0x80 ? static_cast<char>(c) : '?'));
    return out;
}

// Members are initialised in the order they are declared, so db has to stay above the style UIDs
// created in it. GoogleTest builds a new fixture for each test, so a style that one test's import
// creates is not there for the next.
class TaggedTextTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    UID body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
    // A grouped style name holds the separator character, which the tagged text writes as an
    // escaped colon: Cat\:Item.
    UID grouped = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, std::u16string(u"Cat") + kStyleGroupSeparator + u"Item",
                                          kInvalidUID, {});
    UID bold = TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});

    // Two paragraphs with styles, a character style, overrides, characters to escape and to code.
    InterfacePtr<ITextModel> styledStory() {
        // Positions used below: a is 0, < is 1, b is 2, > is 3, the backslash is 4, c is 5 and the
        // paragraph end is 6. The second paragraph starts at 7, and with the final paragraph end
        // the story is 15 characters long.
        InterfacePtr<ITextModel> model = NewStoryWithText(db, u"a<b>\\c\rx\ny\u001Dz \u00e9");
        // An empty range reaches the whole paragraph around its position, so 0 stands for the
        // first paragraph and 7 for the second.
        model->ApplyParagraphStyle(0, 0, body, true);
        model->ApplyParagraphStyle(7, 7, grouped, true);
        model->SetParagraphOverrides(7, 7, {{TextOverride::kLeftIndent, u"4"}});
        model->ApplyCharStyle(1, 3, bold, true);
        // Overlaps the bold range on purpose: 1 is bold only, 2 is bold and italic, 3 and 4 are
        // italic only. The export has to close and reopen its tags at each of these borders.
        model->SetCharOverrides(2, 5, {{TextOverride::kFontStyle, u"Italic"}});
        return model;
    }
    // Imports into the document the story came from, so style names resolve to the same UIDs and
    // whole StoryText values can be compared.
    StoryText importText(const std::u16string& text) { return TaggedText::Import(db, text); }
};

TEST_F(TaggedTextTest, ExportWritesTheShortFormAndImportReadsItBack) {
    InterfacePtr<ITextModel> model = styledStory();
    UID story = GetUID(model.get());
    std::u16string tagged = TaggedText::Export(db, story, 0, model->TotalLength(), TaggedText::Form::kShort);
    // The header gives the encoding and then defines the styles in use, each line ending in CR LF,
    // shown as /|. An empty <cstyle:> or <ct:> ends the attribute before the next run starts. The
    // story's last paragraph end is not written; the import supplies it again.
    EXPECT_EQ(narrow(tagged),
              "<vorntext:UTF-16>/|<dps:Body>/|<dps:Cat\\:Item>/|<dcs:Bold>/|"
              "<pstyle:Body>a<cstyle:Bold>\\<<cstyle:><cstyle:Bold><ct:Italic>b<ct:><cstyle:>"
              "<ct:Italic>\\>\\\\<ct:>c/|"
              "<pstyle:Cat\\:Item><pli:4>x<0x000A>y<0x001D>z ?");
    StoryText back = importText(tagged);
    EXPECT_EQ(back.Text(), model->GetContent().Text());
    EXPECT_TRUE(back == model->GetContent());
    // Markers do not travel.
    model->Mark(1, 3, 99);
    // TotalLength is asked again after Mark, so the range fits the story as it now stands, and the
    // output must still equal the text exported before the markers.
    EXPECT_EQ(TaggedText::Export(db, story, 0, model->TotalLength(), TaggedText::Form::kShort), tagged);
}

TEST_F(TaggedTextTest, TheLongFormNamesTheSameTagsAndReadsBackAlike) {
    InterfacePtr<ITextModel> model = styledStory();
    // The end, 20, lies past the 15 characters of the story; the export stops at the story's end,
    // as the comparison with the whole content below confirms.
    std::u16string tagged = TaggedText::Export(db, GetUID(model.get()), 0, 20, TaggedText::Form::kLong);
    EXPECT_NE(tagged.find(u"<ParaStyle:Body>"), std::u16string::npos);
    EXPECT_NE(tagged.find(u"<CharStyle:Bold>"), std::u16string::npos);
    EXPECT_NE(tagged.find(u"<pLeftIndent:4>"), std::u16string::npos);
    EXPECT_EQ(tagged.find(u"<pstyle:"), std::u16string::npos);
    EXPECT_TRUE(importText(tagged) == model->GetContent());
    // A part of a paragraph exports with its paragraph's style.
    EXPECT_EQ(narrow(TaggedText::Export(db, GetUID(model.get()), 8, 9, TaggedText::Form::kShort)),
              "<vorntext:UTF-16>/|<dps:Cat\\:Item>/|<pstyle:Cat\\:Item><pli:4><0x000A>");
}

TEST_F(TaggedTextTest, TheCatalogueDescriptionImportsWithItsStyles) {
    // Hand-written text without a header line is accepted too, here with the long tag names.
    StoryText text = importText(
        u"<ParaStyle:Body>Zinc-plated steel, <CharStyle:Bold>strength 8.8<CharStyle:>, thread to the head.");
    EXPECT_EQ(text.Text(), u"Zinc-plated steel, strength 8.8, thread to the head.\r");
    EXPECT_EQ(text.ParaAt(0).style, body);
    // The paragraph end that the import adds carries the style of the paragraph it closes.
    EXPECT_EQ(text.ParaAt(text.Length() - 1).style, body);
    // "Zinc-plated steel, " takes 19 characters and "strength 8.8" another 12, so bold covers 19
    // to 30, and the comma at 31 has no character style again.
    EXPECT_EQ(text.CharAt(19).style, bold);
    EXPECT_EQ(text.CharAt(30).style, bold);
    EXPECT_EQ(text.CharAt(31).style, kInvalidUID);
    // Styles it does not find are created.
    StoryText created = importText(u"<pstyle:New Style>x<cstyle:Mark>y");
    UID style = TextStyles::FindStyle(db, IStyleInfo::kParagraph, u"New Style");
    ASSERT_NE(style, kInvalidUID);
    EXPECT_EQ(created.ParaAt(0).style, style);
    EXPECT_EQ(created.CharAt(1).style, TextStyles::FindStyle(db, IStyleInfo::kCharacter, u"Mark"));
}

TEST_F(TaggedTextTest, HyperlinkTagsMakeAHyperlinkAndNoText) {
    // HyperlinkLength counts the characters after the source tag that belong to the link, here the
    // 2 of "Go". The source names its destination by name and key before that destination is
    // defined, so the import has to join the two whatever their order. Values inside the nested
    // tags are escaped and must be unescaped before use.
    StoryText text = importText(
        u"<pstyle:Body><cstyle:Bold><Hyperlink:=<HyperlinkName:Go-5><HyperlinkDest:a\\/b\\_e\\?d\\=1-5>"
        u"<HyperlinkDestKey:5><HyperlinkLength:2><CharStyleRef:>>Go<cstyle:>!"
        u"<HyperlinkDestDefn:=<HyperlinkDestName:a\\/b\\_e\\?d\\=1-5><HyperlinkDestKey:5>"
        u"<HyperlinkDestUrl:a\\/b\\_e\\?d\\=1><Hidden:1>>");
    EXPECT_EQ(text.Text(), u"Go!\r");
    UID source = text.CharAt(0).hyperlink;
    ASSERT_NE(source, kInvalidUID);
    EXPECT_EQ(text.CharAt(1).hyperlink, source);
    EXPECT_EQ(text.CharAt(2).hyperlink, kInvalidUID);
    HyperlinkData link = Hyperlinks::Get(db, source);
    EXPECT_EQ(link.name, u"Go-5");
    HyperlinkData destination = Hyperlinks::Get(db, link.destination);
    EXPECT_EQ(destination.url, u"a/b_e?d=1");
    EXPECT_EQ(destination.key, u"5");
    EXPECT_TRUE(destination.hidden);
}

// A hyperlink travels through export: its source over the same characters (markers inside it,
// which export drops, not counted) and its destination, also into another document.
TEST_F(TaggedTextTest, ExportedHyperlinksImportBackWithTheirDestinations) {
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"see here <now>");
    // The angle brackets in the name and the punctuation in the address force the export to escape
    // values inside nested tags.
    HyperlinkData target{u"Spec<1>", u"7", u"https://example.invalid/a?b=1", true, kInvalidUID};
    UID destination = Hyperlinks::NewDestination(db, target);
    UID source = Hyperlinks::NewSource(db, {u"Go", u"7", u"", false, destination});
    // The link is set before the markers go in, while 4 to 14 still are the positions of the plain
    // text.
    model->SetHyperlink(4, 14, source);  // "here <now>"
    ASSERT_TRUE(model->Mark(5, 7, 99));  // two markers inside the source
    const std::u16string tagged =
        TaggedText::Export(db, GetUID(model.get()), 0, model->TotalLength(), TaggedText::Form::kShort);

    // The new document starts without the link or its destination, so whatever is found there must
    // have come through the tagged text.
    IDataBase* other = DocumentModel::NewDocument();
    StoryText back = TaggedText::Import(other, tagged);
    EXPECT_EQ(back.Text(), u"see here <now>\r") << narrow(tagged);
    const UID copied = back.CharAt(4).hyperlink;
    ASSERT_NE(copied, kInvalidUID) << narrow(tagged);
    EXPECT_EQ(back.CharAt(3).hyperlink, kInvalidUID);
    EXPECT_EQ(back.CharAt(13).hyperlink, copied);
    // The link covers 10 characters. Had the two markers been counted, its length would be 12 and
    // it would run on over the paragraph end at 14.
    EXPECT_EQ(back.CharAt(14).hyperlink, kInvalidUID);
    const HyperlinkData link = Hyperlinks::Get(other, copied);
    EXPECT_EQ(link.name, u"Go");
    EXPECT_EQ(link.key, u"7");
    HyperlinkData arrived = Hyperlinks::Get(other, link.destination);
    // Levels out the one field that target leaves unset, so name, key, address and hidden flag
    // decide the comparison.
    arrived.destination = kInvalidUID;
    EXPECT_EQ(arrived, target);
    DocumentModel::Close(other);
}

TEST_F(TaggedTextTest, ImportKeepsEscapedTextDropsUnknownTagsAndReportsBrokenInput) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string imported;
        TaggedText::Fit fit;
    };
    // The brackets balance, 41 opened and 41 closed, so it is the depth and not a missing end that
    // turns this into text.
    std::u16string deep = u"<pstyle:" + std::u16string(40, u'<') + std::u16string(41, u'>') + u"x";
    // The import ends the text with a paragraph end of its own. In the third case each CR LF
    // becomes one \r, and that last \r then follows as an empty paragraph. Empty input also yields
    // a lone \r, though Check reports that it cannot be imported.
    const Case cases[] = {
        {"escaped brackets stay text", u"\\<pstyle:X\\>", u"<pstyle:X>\r", TaggedText::kFullImport},
        {"unknown tags go", u"a<Unknown:value<nested:1>>b<0x0041>", u"abA\r", TaggedText::kFullImport},
        {"no paragraph end is added", u"<pstyle:Body>one\r\ntwo\r\n", u"one\rtwo\r\r", TaggedText::kFullImport},
        {"an unclosed tag is text", u"a<ct:Bold b", u"a<ct:Bold b\r", TaggedText::kPartialImport},
        {"nesting deeper than the limit is text", deep, deep + u"\r", TaggedText::kPartialImport},
        {"nothing cannot be imported", u"", u"\r", TaggedText::kCannotImport},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrow(importText(c.text).Text()), narrow(c.imported)) << c.name;
        EXPECT_EQ(TaggedText::Check(c.text), c.fit) << c.name;
    }
}

TEST_F(TaggedTextTest, ImportStaysLinearOnHostileInput) {
    std::u16string hostile;
    // No tag here is ever closed. Searching to the end of the 250000 characters for each of the
    // 50000 brackets would take about 6 billion steps, which would show as running time; the
    // assertions themselves check only the result.
    for (int i = 0; i < 50000; ++i) hostile += u"<a:xy";
    EXPECT_EQ(TaggedText::Check(hostile), TaggedText::kPartialImport);
    EXPECT_EQ(importText(hostile).Length(), static_cast<int32_t>(hostile.size()) + 1);
}

TEST_F(TaggedTextTest, TheProvidersExportIntoAByteSinkAndImportANewFramelessStory) {
    InterfacePtr<ITextModel> model = styledStory();
    InterfacePtr<ITextTarget> target(static_cast<ITextTarget*>(CreateObject(kTextTargetBoss, IID_ITEXTTARGET)));
    // Leaves out the final paragraph end. The result still equals an export up to 100 below,
    // because that paragraph end is not written in either case.
    target->SetRange(GetUIDRef(model.get()), 0, model->TotalLength() - 1);
    InterfacePtr<IExportProvider> exporter(
        static_cast<IExportProvider*>(CreateObject(kTaggedTextExportProviderBoss, IID_IEXPORTPROVIDER)));
    ASSERT_TRUE(exporter && target);
    IDataBase* app_ = app.AppDataBase();
    InterfacePtr<ITaggedTextExportPrefs> prefs(app_, app_->GetRootUID(), IID_ITAGGEDTEXTEXPORTPREFS);
    ASSERT_TRUE(prefs);
    // The form is a preference in the application's database, not an argument of the export call,
    // so it is set first to match Form::kShort.
    prefs->Set(ITaggedTextExportPrefs::kShortFormFirst, ITaggedTextExportPrefs::kShortFormSecond);
    Bytes bytes;
    BinaryStream sink(bytes);
    ASSERT_EQ(exporter->ExportToStream(target.get(), &sink, PMString(IExportProvider::kTaggedTextFormat), false), kSuccess);
    // A format the provider does not know is refused. Since bytes is read only after this call,
    // the comparison below also shows that the refusal wrote nothing to the sink.
    EXPECT_EQ(exporter->ExportToStream(target.get(), &sink, PMString("Other"), false), kFailure);
    std::u16string exported(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    EXPECT_EQ(exported, TaggedText::Export(db, GetUID(model.get()), 0, 100, TaggedText::Form::kShort));

    InterfacePtr<IImportProvider> importer(
        static_cast<IImportProvider*>(CreateObject(kTaggedTextImportProviderBoss, IID_IIMPORTPROVIDER)));
    // The stream reads from the buffer of exported, which has to outlive it; the size is in bytes,
    // two for each UTF-16 unit.
    auto stream = StreamUtil::CreatePointerStreamRead(exported.data(), exported.size() * 2);
    EXPECT_EQ(importer->CanImportThisStream(stream.get()), IImportProvider::kFullImport);
    UIDRef result;
    // The test does not rewind the stream after the check above, so CanImportThisStream must leave
    // it fit for a full import.
    ASSERT_EQ(importer->ImportThis(db, stream.get(), 0, &result), kSuccess);
    InterfacePtr<ITextModel> imported(result, IID_ITEXTMODEL);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->GetContent() == model->GetContent());
    EXPECT_EQ(InterfacePtr<IFrameList>(imported, IID_IFRAMELIST)->GetFrameCount(), 0);
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // The new story is listed last in the document, although no frame shows it.
    EXPECT_EQ(stories->GetNthStoryUID(stories->GetStoryCount() - 1), result.GetUID());
}

}  // namespace
