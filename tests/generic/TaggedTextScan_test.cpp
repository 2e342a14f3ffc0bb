// The tagged-text scanner: which texts are tagged, and how each kind is normalised.
#include "TaggedTextScan.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below: text goes into the scanner, scanned is what getText() must give
// after scan(), and tagged is what isTagged() must answer.
struct ScanCase {
    const char16_t* name;
    std::u16string text;
    std::u16string scanned;
    bool tagged;
};

// Makes UTF-16 text printable in failure messages. Every unit from 0x80 up becomes '?', so two
// texts that differ only in such units compare equal here; rows tell texts apart only by their
// ASCII characters.
std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST(TaggedTextScan, ClassifiesAndNormalisesTexts) {
    dtpXMLElement reference;
    reference.name = u"VORNREF";
    // Taken from the element's own writer, so the rows follow whatever form it gives the tag.
    const std::u16string tag = reference.toString(dtpXMLElement::kTree);
    std::u16string escapedTag;
    // Puts a backslash before each bracket, so <a> becomes \<a\>. The braces matter: with
    // parentheses the backslash would be taken as a count, giving 92 copies of c.
    for (char16_t c : tag) escapedTag += c == u'<' || c == u'>' ? std::u16string{u'\\', c} : std::u16string(1, c);
    const ScanCase cases[] = {
        {u"escapes of plain text are undone", u"a\\<b\\>c\\\\d\r\ne", u"a<b>c\\d\re", false},
        {u"a lone CR stays", u"a\rb", u"a\rb", false},
        {u"other backslashes stay in plain text", u"C:\\dir\\", u"C:\\dir\\", false},
        {u"a reference tag alone is literal text", tag, tag, false},
        {u"a reference tag in tagged text is escaped", u"<pstyle:Body>" + tag + u"x",
         u"<pstyle:Body>" + escapedTag + u"x", true},
        {u"an end reference tag is escaped too", u"<pstyle:P></VORNREF>", u"<pstyle:P>\\</VORNREF\\>", true},
        {u"a reference tag without end is a tag", u"<VORNREF a", u"<VORNREF a", true},
        {u"a code becomes its character", u"<0x000D>", u"\r", false},
        {u"a one-digit code ending the text is not decoded", u"<0xD>", u"\\<0xD\\>", true},
        {u"a one-digit code followed by text is decoded", u"<0xD>x", u"\rx", false},
        {u"a code of five digits is not decoded", u"<0x12345>x", u"\\<0x12345\\>x", true},
        {u"a decoded bracket is escaped in tagged text", u"<ct:Bold><0x003C>x", u"<ct:Bold>\\<x", true},
        {u"a decoded bracket stays in plain text", u"<0x003C>ab", u"<ab", false},
        {u"a bracket before a blank is lone", u"a < b", u"a < b", false},
        {u"a bracket ending the text is lone", u"a <", u"a <", false},
        {u"a tag without colon is escaped and makes the text tagged", u"<b>text", u"\\<b\\>text", true},
        {u"an unclosed tag makes the text tagged unchanged", u"x <b text", u"x <b text", true},
        {u"the hyperlink end tag stays", u"</ZORVAHyperlink>", u"</ZORVAHyperlink>", true},
        {u"earlier brackets are escaped once the text is tagged", u"x > y\\z <pstyle:a>",
         u"x \\> y\\\\z <pstyle:a>", true},
        {u"nested brackets inside a tag are counted", u"<a<b>:c>d", u"<a<b>:c>d", true},
        {u"a backslash in a tag makes the next character inert", u"<ps:a\\>b>c", u"<ps:a\\>b>c", true},
        {u"tagged text keeps CR LF and escapes", u"<ps:a>x\r\ny\\<", u"<ps:a>x\r\ny\\<", true},
    };
    // Each row gets a fresh scanner, and the checks are EXPECTs, so a failing row is named and the
    // rest still run.
    for (const ScanCase& c : cases) {
        TaggedTextScan scan(c.text);
        scan.scan();
        EXPECT_EQ(narrow(scan.getText()), narrow(c.scanned)) << narrow(c.name);
        EXPECT_EQ(scan.isTagged(), c.tagged) << narrow(c.name);
    }
}

TEST(TaggedTextScan, IsLinearOnLongTexts) {
    // Many escapes noted before the text turns out tagged are carried out in one pass.
    std::u16string text(200000, u'>');
    // The only tag comes last, so all 200000 brackets have been passed before the text turns out
    // tagged. Inserting their backslashes one by one would shift about 2 * 10^10 characters in
    // total.
    text += u"<ps:x>";
    TaggedTextScan scan(text);
    scan.scan();
    EXPECT_TRUE(scan.isTagged());
    // 200000 brackets with a backslash each make 400000, and the 6 characters of <ps:x> stay
    // unescaped.
    EXPECT_EQ(scan.getText().size(), 400006u);
}

}  // namespace
