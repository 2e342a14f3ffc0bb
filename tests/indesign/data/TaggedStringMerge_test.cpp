// The tagged-text merge: fragment rewriting, hyperlinks, destination names and the merge into the
// host's export of the marker paragraph, against strings written out by hand.
#include "LogicTestSupport.h"

#include "Hyperlinks.h"
#include "IDocument.h"
#include "ITextModel.h"
#include "IStyleInfo.h"
#include "TaggedStringMerge.h"
#include "TextFrames.h"
#include "dtpVORNStringUtils.h"
#include "IStyleList.h"
#include "inVORNCompatUtils.h"

namespace {

// Each fixture test gets a new document with one text frame, and the merges are built on that
// frame's story. A merge takes a tagged fragment; getBody and getHyperlinkDefinitions hand out the
// rewritten pieces, while getMergeInto sets the body into an exported header, after which
// foundMarker tells whether a place for it was found. The two suites without the fixture call
// static functions on plain strings and need no document.
class TaggedMerge : public LogicHost {
protected:
    // The initialisers depend on this order: the frame needs the document, and the model needs the
    // frame's story.
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 200, 200});
    InterfacePtr<ITextModel> model{db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL};
    // Paragraph styles are looked up in the document's own workspace, not in the session's, which
    // the base class returns from workspace().
    UIDRef workspaceOf() {
        return UIDRef(db, InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT)->GetDocWorkSpace());
    }
    UID paraStyle(const std::u16string& name) {
        InterfacePtr<IStyleList> styles(workspaceOf(), IID_ISTYLELIST);
        return inVORNCompatUtils::getParaStyleUID(styles.get(), name);
    }
    std::u16string body(const std::u16string& fragment) { return TaggedStringMerge(fragment, model.get()).getBody(); }
};

TEST(TaggedMergeFaults, NestedTagsOfOneNameAreResetAndReapplied) {
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"<cstyle:A>x<cstyle:B>y<cstyle:>z<cstyle:>", u"<cstyle:A>x<cstyle:><cstyle:B>y<cstyle:><cstyle:A>z<cstyle:>"},
        {u"a<cstyle:>b", u"a<cstyle:>b"},                   // reset of a tag never opened
        {u"<cstyle:A>x<cstyle:B>y", u"<cstyle:A>x<cstyle:B>y"},  // left open: unchanged
        {u"\\<cstyle:A>x", u"\\<cstyle:A>x"},
    };
    // The check rewrites its argument in place, so each case works on a copy. In the first case A
    // is reset before B opens, and the reset that ends B is followed by A again, so that z keeps
    // its style.
    for (const Case& c : cases) {
        std::u16string text = c.in;
        TaggedStringMerge::checkTextForStyleTagFaults(text);
        EXPECT_EQ(text, c.out);
    }
}

// A paragraph reset standing before a return moves behind it, and is dropped when the next
// paragraph opens with a style of its own. Character tags still open at the end get their reset.
TEST_F(TaggedMerge, FragmentsAreRewrittenIntoTheBody) {
    struct Case {
        std::u16string fragment, body;
    } cases[] = {
        {u"<pstyle:Head>T\r<pstyle:Body>U", u"<pstyle:Head>T\r<pstyle:Body>U"},
        {u"<pstyle:Head>T<pstyle:>\rU", u"<pstyle:Head>T\r<pstyle:>U"},
        {u"<pstyle:Head>T<pstyle:>\r<pstyle:Body>U", u"<pstyle:Head>T\r<pstyle:Body>U"},
        {u"<ct:Bold>abc", u"<ct:Bold>abc<ct:>"},
        {u"<ct:Bold>a<ct:Italic>b<ct:>", u"<ct:Bold>a<ct:><ct:Italic>b<ct:>"},
        {u"a\\\\b", u"a\\\\b"},
        {u"a\\<b", u"a\\<b"},
        {u"x<0x00E9>y", u"x<0x00E9>y"},
        {u"<cstyle:A<0xE00B>B>x", u"<cstyle:A\\:B>x<cstyle:>"},
        {u"a < b", u"a \\< b"},
        // A hyperlink element without its end tag keeps its '<' as text.
        {u"a<ZORVAHyperlink target=\"t\">b", u"a\\<ZORVAHyperlink target=\"t\">b"},
        // A '<' whose tag is cut short by another '<' or never closed is text.
        {u"a<b<ct:Bold>c", u"a\\<b<ct:Bold>c<ct:>"},
        {u"<ct:a<b>c", u"\\<ct:a\\<b>c"},
        {u"<ct:a\\>b>c", u"<ct:a\\>b>c<ct:>"},
    };
    for (const Case& c : cases) EXPECT_EQ(body(c.fragment), c.body) << dtpVORNStringUtils::toUTF8(c.fragment);
}

TEST_F(TaggedMerge, ParagraphStylesAreCreatedAndTheirDefinitionsLeadTheMerge) {
    TaggedStringMerge merge(u"<pstyle:Head>T\r<pstyle:Body>U", model.get());
    UID head = paraStyle(u"Head");
    UID body = paraStyle(u"Body");
    // Stops here if a style is missing, since two invalid UIDs would compare equal below.
    ASSERT_NE(head, kInvalidUID);
    ASSERT_NE(body, kInvalidUID);
    EXPECT_EQ(merge.getFirstParaStyle(), head);
    EXPECT_EQ(merge.getLastParaStyle(), body);
    const std::u16string header = u"<UNICODE-WIN>\r\n<vsn:8>\r\n<dps:Old>\r\n<pstyle:Old>x";
    // The definition and paragraph tag of Old give way to those of the fragment, with Body defined
    // ahead of Head. The x of the header stays, directly behind the body's last character.
    EXPECT_EQ(merge.getMergeInto(header),
              u"<UNICODE-WIN>\r\n<vsn:8>\r\n<dps:Body>\r\n<dps:Head>\r\n<pstyle:Head>T\r<pstyle:Body>Ux");
    EXPECT_TRUE(merge.foundMarker());

    // A grouped name: the code stays escaped in the tag and is the separator in the style's name.
    TaggedStringMerge grouped(u"<pstyle:G<0xE00B>H>t", model.get());
    EXPECT_EQ(grouped.getBody(), u"<pstyle:G\\:H>t");
    InterfacePtr<IStyleInfo> info(db, grouped.getFirstParaStyle(), IID_ISTYLEINFO);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetName(), u"G\ue00bH");
}

TEST_F(TaggedMerge, ABodyWithoutParagraphStyleGoesBeforeTheMarker) {
    TaggedStringMerge merge(u"y<ct:Bold>z", model.get());
    const std::u16string header = u"<UNICODE-WIN>\r\n<vsn:8>\r\n<dps:Body>\r\n<BmDfn:<BmName:a>>\r\n<pstyle:Body>x\r\n";
    // With no paragraph style in the fragment, the header's own paragraph tag stays and the body
    // goes between it and x. The style and bookmark definitions are gone, leaving one empty line.
    EXPECT_EQ(merge.getMergeInto(header), u"<UNICODE-WIN>\r\n<vsn:8>\r\n\r\n<pstyle:Body>y<ct:Bold>z<ct:>x\r\n");
    EXPECT_TRUE(merge.foundMarker());

    // No marker: the user is told, and the result carries no body.
    dtpUserMessageRecorder::getInstance().clear();
    TaggedStringMerge lost(u"y", model.get());
    std::u16string merged = lost.getMergeInto(u"<UNICODE-WIN>\r\n<pstyle:Body>q");
    EXPECT_FALSE(lost.foundMarker());
    // The header has a y of its own in "pstyle" and "Body", so this holds only if its paragraph
    // tag is missing from the result too.
    EXPECT_EQ(merged.find(u'y'), std::u16string::npos);
    EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"Couldn't find the marker"});
}

TEST_F(TaggedMerge, HyperlinkElementBecomesTheHostsHyperlinkTags) {
    // Four destinations with the keys 1 to 4 exist beforehand, so the first new link is numbered
    // 5.
    for (int i = 1; i <= 4; ++i) Hyperlinks::NewDestination(db, {u"d" + std::u16string(1, u'0' + i), std::u16string(1, u'0' + i), u"u"});
    TaggedStringMerge merge(
        u"<ZORVAHyperlink target=\"a/b_e?d=1\" style=\"&lt;CharStyleRef:Link&gt;\">Go</ZORVAHyperlink>!", model.get());
    EXPECT_EQ(merge.getBody(),
              u"<cstyle:Link><Hyperlink:=<HyperlinkName:Go-5><HyperlinkDest:a\\/b\\_e\\?d\\=1-5><HyperlinkDestKey:5>"
              u"<HyperlinkLength:2><CharStyleRef:>>Go<cstyle:>!");
    // The name carries the number as its suffix, the URL does not; both have the same characters
    // escaped.
    EXPECT_EQ(merge.getHyperlinkDefinitions(),
              u"<HyperlinkDestDefn:=<HyperlinkDestName:a\\/b\\_e\\?d\\=1-5><HyperlinkDestKey:5>"
              u"<HyperlinkDestUrl:a\\/b\\_e\\?d\\=1><Hidden:1>>");

    // Of several character styles the last is the link's, and each is left empty.
    TaggedStringMerge styled(u"<ZORVAHyperlink target=\"t\" style=\"&lt;CharStyleRef:A&gt;&lt;CharStyleRef:B&gt;\">"
                             u"x</ZORVAHyperlink><ZORVAHyperlink target=\"u\">y</ZORVAHyperlink>",
                             model.get());
    // Numbering starts at 5 again because the merge above added no destination to the document;
    // the second link of this fragment gets 6. Without a style it has neither a character style
    // around it nor an empty reference inside.
    EXPECT_EQ(styled.getBody(),
              u"<cstyle:B><Hyperlink:=<HyperlinkName:x-5><HyperlinkDest:t-5><HyperlinkDestKey:5><HyperlinkLength:1>"
              u"<CharStyleRef:><CharStyleRef:>>x<cstyle:>"
              u"<Hyperlink:=<HyperlinkName:y-6><HyperlinkDest:u-6><HyperlinkDestKey:6><HyperlinkLength:1>>y");

    // Link text and URL escape what would end or open a tag.
    TaggedStringMerge escaped(u"<ZORVAHyperlink target=\"x&gt;y\">a\\<b</ZORVAHyperlink>", model.get());
    EXPECT_NE(escaped.getBody().find(u"<HyperlinkName:a\\<b-"), std::u16string::npos);
    EXPECT_NE(escaped.getHyperlinkDefinitions().find(u"<HyperlinkDestUrl:x\\>y>"), std::u16string::npos);
}

TEST(TaggedMergeNames, DestinationNamesAreCutTo292CharactersNeverInsideAnEscape) {
    std::u16string url(300, u'a');
    std::u16string dest = TaggedStringMerge::getHyperLinkURL(url, 12);
    // The suffix counts towards the limit: 289 characters of the URL and the three of "-12" make
    // 292.
    EXPECT_EQ(dest.size(), TaggedStringMerge::kMaxDestinationLength);
    EXPECT_EQ(dest.substr(289), u"-12");
    std::u16string escapes;
    for (int i = 0; i < 150; ++i) escapes += u"\\/";
    dest = TaggedStringMerge::getHyperLinkURL(escapes, 12);
    // The 289 characters left for the URL would end on a lone backslash, as each escape takes two.
    // The cut falls back to 288, and with the suffix the name has 291.
    EXPECT_EQ(dest.size(), TaggedStringMerge::kMaxDestinationLength - 1);
    EXPECT_EQ(dest.substr(dest.size() - 5), u"\\/-12");
    EXPECT_EQ(TaggedStringMerge::getHyperLinkURL(u"short", 3), u"short-3");
}

}  // namespace
