// Tests of the XML element: attributes, typed values, writer modes and reading back.
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives one character for each UTF-16 code unit, with ? for anything at 0x80 or above, so a
// surrogate pair shows as two. The result serves as the label of a failed check and is never
// compared itself.
std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Builds the elements the tests write out. The attributes go through setAttribute, which removes
// an attribute given an empty value, so a pair with an empty value leaves nothing behind.
dtpXMLElement element(const std::u16string& name, std::initializer_list<std::pair<std::u16string, std::u16string>> attrs = {}) {
    dtpXMLElement e;
    e.setName(name, false);
    for (const auto& [key, value] : attrs) e.setAttribute(key, value);
    return e;
}

// Uses a new element for each text, because reading into a used one can add to its name and
// attributes (see AddChildrenAndParseElement).
dtpXMLElement read(const std::u16string& text) {
    dtpXMLElement e;
    e.fromString(text);
    return e;
}

// Decimal digits are ASCII, so widening the characters one by one gives valid UTF-16.
std::u16string digits(unsigned n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

// Counts levels, with an element without children as 1. The root is a level too, which is why the
// depth tests compare with kMaxReadDepth + 1.
size_t treeDepth(const dtpXMLElement& e) {
    size_t deepest = 0;
    for (const auto& child : e.children) deepest = std::max(deepest, treeDepth(child));
    return deepest + 1;
}

}  // namespace

TEST(dtpXMLElement, NewElementIsEmptyAndCopiesAreDeep) {
    dtpXMLElement empty;
    EXPECT_TRUE(empty.name.empty());
    EXPECT_TRUE(empty.attributes.empty());
    EXPECT_TRUE(empty.children.empty());
    EXPECT_EQ(empty.contentStart, 0);
    EXPECT_EQ(empty.contentEnd, 0);

    // The copy is changed at both levels, the child and the element itself. If the children were
    // shared, the parent would be written with b="changed" here.
    dtpXMLElement parent = element(u"P", {{u"a", u"1"}});
    parent.addChild(element(u"C", {{u"b", u"2"}}));
    dtpXMLElement copy = parent;
    copy.children.front().setAttribute(u"b", u"changed");
    copy.setAttribute(u"a", u"changed");
    EXPECT_EQ(parent.toString(dtpXMLElement::kTree), u"<P a=\"1\" ><C b=\"2\" /></P>");

    copy = copy;  // self-assignment keeps the value
    EXPECT_EQ(copy.toString(dtpXMLElement::kTree), u"<P a=\"changed\" ><C b=\"changed\" /></P>");
}

TEST(dtpXMLElement, WriterModes) {
    // OT is given before O on purpose: the expected texts have O first, so the writer's order
    // comes from the names and not from the order of the calls.
    const dtpXMLElement ref = element(u"objectref", {{u"OT", u"Product"}, {u"O", u"12"}});
    const dtpXMLElement bare = element(u"objectref");
    dtpXMLElement tree = element(u"R", {{u"x", u"1"}});
    tree.addChild(ref);
    tree.addChild(bare);

    struct Case {
        // A reference, so the elements above must outlive the table. Each row differs by mode or
        // by element, and the tree is not copied for it.
        const dtpXMLElement& e;
        uint32_t mode;
        std::u16string expected;
    } cases[] = {
        {ref, dtpXMLElement::kSingleTag, u"<objectref O=\"12\" OT=\"Product\" />"},
        {ref, dtpXMLElement::kStartTag, u"<objectref O=\"12\" OT=\"Product\" >"},
        {ref, dtpXMLElement::kEndTag, u"</objectref>"},
        {ref, dtpXMLElement::kTree, u"<objectref O=\"12\" OT=\"Product\" />"},
        {ref, dtpXMLElement::kStartEndTag, u"<objectref O=\"12\" OT=\"Product\" ></objectref>"},
        {ref, 17, u"</objectref>"},
        {bare, dtpXMLElement::kSingleTag, u"<objectref />"},
        {bare, dtpXMLElement::kStartTag, u"<objectref >"},
        {tree, dtpXMLElement::kTree,
         u"<R x=\"1\" ><objectref O=\"12\" OT=\"Product\" /><objectref /></R>"},
    };
    // The row with mode 17 expects the same text as kEndTag. An element without children is
    // written as a single tag in kTree, while kStartEndTag writes both tags even with nothing
    // between them.
    for (const Case& c : cases) EXPECT_EQ(c.e.toString(c.mode), c.expected) << "mode " << c.mode;

    // The argument is the number of tabs before the outermost tag. Children stand one tab deeper,
    // each tag is on its own line, and the text ends with a line break, also for a single tag such
    // as the one with two tabs below.
    EXPECT_EQ(tree.toIndentedString(0),
              u"<R x=\"1\" >\n\t<objectref O=\"12\" OT=\"Product\" />\n\t<objectref />\n</R>\n");
    EXPECT_EQ(bare.toIndentedString(2), u"\t\t<objectref />\n");
}

TEST(dtpXMLElement, AttributesAreOrderedByCodeUnit) {
    dtpXMLElement e = element(u"E");
    for (const char16_t* n : {u"b", u"\u00e4", u"B", u"a", u"A", u"ab"}) e.setAttribute(n, u"v");
    EXPECT_EQ(e.toString(dtpXMLElement::kSingleTag),
              u"<E A=\"v\" B=\"v\" a=\"v\" ab=\"v\" b=\"v\" \u00e4=\"v\" />");
}

TEST(dtpXMLElement, SettersRemoveEmptyAndZeroValues) {
    // Each typed setter first gets a value that stays, then its empty or zero value further down,
    // so the final check on the attributes covers the removal by every setter used here.
    dtpXMLElement e = element(u"E", {{u"s", u"x"}});
    e.setIntAttribute(u"i", 5);
    e.setLongAttribute(u"l", -5);
    e.setUnsignedLongAttribute(u"u", 5);
    e.setDoubleAttribute(u"d", 0.5);
    e.setDoubleAttribute(u"n", -0.5);
    e.setBoolAttribute(u"b", true);
    // With the third argument true, a false value is kept as "0". The later call without it
    // removes the same attribute, so leaving the argument out means "drop when false".
    e.setBoolAttribute(u"k", false, true);
    EXPECT_EQ(e.toString(0), u"<E b=\"1\" d=\"0.5\" i=\"5\" k=\"0\" l=\"-5\" n=\"-0.5\" s=\"x\" u=\"5\" />");

    e.setAttribute(u"s", u"");
    e.setIntAttribute(u"i", 0);
    e.setLongAttribute(u"l", 0);
    e.setUnsignedLongAttribute(u"u", 0);
    e.setDoubleAttribute(u"d", 0.0);
    // Negative zero compares equal to zero, so it removes the attribute and no "-0" is written.
    e.setDoubleAttribute(u"n", -0.0);
    e.setBoolAttribute(u"b", false);
    e.setBoolAttribute(u"k", false);
    EXPECT_TRUE(e.attributes.empty()) << narrow(e.toString(0));

    // Removing a name that is not there must do nothing. Looking one up gives an empty string and
    // must not create the attribute.
    e.removeAttribute(u"absent");
    EXPECT_FALSE(e.hasAttribute(u"absent"));
    EXPECT_TRUE(e.getAttribute(u"absent").empty());
    // Two different elements give the same address for absent names, so the empty string returned
    // belongs to neither of them. The returned reference does not depend on the life of the
    // element asked.
    EXPECT_EQ(&e.getAttribute(u"absent"), &dtpXMLElement().getAttribute(u"other"));

    e.setAttribute(u"x", u"1");
    // The reference is taken before the second call and must show the new value after it. Setting
    // an existing attribute therefore has to change its string in place; erasing and inserting it
    // again would leave callers with a dangling reference.
    const std::u16string& ref = e.getAttribute(u"x");
    e.setAttribute(u"x", u"2");
    EXPECT_EQ(ref, u"2");

    // The second argument of setName decides about the attributes: false keeps them, true clears
    // them. The children stay even when it is true.
    e.setName(u"F", false);
    EXPECT_TRUE(e.hasAttribute(u"x"));
    e.addChild(element(u"C"));
    e.setName(u"G", true);
    EXPECT_TRUE(e.attributes.empty());
    EXPECT_EQ(e.children.size(), 1u);
}

// The texts come from the string utilities, whose tests also run them under another locale.
TEST(dtpXMLElement, NumberForms) {
    // The texts have at most six significant digits: 123456 is written in full, 1234567 is rounded
    // to 1.23457e+06. Small numbers switch to an exponent below 0.0001, so 0.0001 stays as it is
    // and 0.00001 becomes 1e-05. Writing a double and reading it back can thus lose digits.
    struct Case {
        double value;
        std::u16string text;
    } cases[] = {
        {0.5, u"0.5"},       {72.0, u"72"},           {0.1, u"0.1"},         {0.00001, u"1e-05"},
        {123456, u"123456"}, {1234567, u"1.23457e+06"}, {-2.25, u"-2.25"},   {0.0001, u"0.0001"},
        {1e100, u"1e+100"},  {std::numeric_limits<double>::quiet_NaN(), u"nan"},
        {std::numeric_limits<double>::infinity(), u"inf"},
    };
    dtpXMLElement e;
    for (const Case& c : cases) {
        e.setDoubleAttribute(u"d", c.value);
        EXPECT_EQ(e.getAttribute(u"d"), c.text) << c.value;
    }
    // Written as a difference because 2147483648 does not fit in a 32-bit int, so a minus sign
    // before it would apply to a wider or unsigned type.
    e.setIntAttribute(u"i", -2147483647 - 1);
    EXPECT_EQ(e.getAttribute(u"i"), u"-2147483648");
    e.setUnsignedLongAttribute(u"u", 4294967295u);
    EXPECT_EQ(e.getAttribute(u"u"), u"4294967295");
    e.setAttribute(u"g", u"1234.5");
    EXPECT_EQ(e.getDoubleAttribute(u"g"), 1234.5);
}

// The getters skip leading white space, read the longest number they can and ignore the rest, so "
// 42abc" is 42. Text with no number at its start, or a number outside the range of the type, gives
// 0; nothing is clamped to the largest value.
TEST(dtpXMLElement, TypedGettersReadLikeAClassicStream) {
    struct Case {
        std::u16string value;
        // Checked against both getIntAttribute and getLongAttribute, so both have the 32-bit
        // range: 2147483647 is read, 2147483648 gives 0.
        int32_t asInt;
        // A negative number gives 0 here and in the 64-bit column. It does not wrap round, so "-7"
        // is 0 and not 4294967289.
        uint32_t asUnsigned;
        uint64_t asUInt64;
        // The exponent belongs to the number only in this column. "1.5e3.2" is 1500 as a double
        // but 1 as an integer, and an exponent that is begun and not finished spoils the whole
        // number: "1e" is 0.0 here while the integer getters still give 1.
        double asDouble;
        // The table expects true for the exact texts "1" and "true". The text is compared, not its
        // number: "01" reads as 1 but is false, and so is "2".
        bool asBool;
    } cases[] = {
        {u" 42abc", 42, 42, 42, 42.0, false},
        {u"12px", 12, 12, 12, 12.0, false},
        {u"abc", 0, 0, 0, 0.0, false},
        {u"", 0, 0, 0, 0.0, false},
        {u"1", 1, 1, 1, 1.0, true},
        {u"01", 1, 1, 1, 1.0, false},
        {u"2", 2, 2, 2, 2.0, false},
        {u"true", 0, 0, 0, 0.0, true},
        {u"-7", -7, 0, 0, -7.0, false},
        {u"+7", 7, 7, 7, 7.0, false},
        {u"-0", 0, 0, 0, -0.0, false},
        {u"99999999999", 0, 0, 99999999999u, 99999999999.0, false},
        {u"2147483647", 2147483647, 2147483647u, 2147483647u, 2147483647.0, false},
        {u"-2147483648", -2147483647 - 1, 0, 0, -2147483648.0, false},
        {u"2147483648", 0, 2147483648u, 2147483648u, 2147483648.0, false},
        {u"4294967296", 0, 0, 4294967296u, 4294967296.0, false},
        {u"18446744073709551615", 0, 0, 18446744073709551615u, 18446744073709551615.0, false},
        {u"18446744073709551616", 0, 0, 0, 18446744073709551616.0, false},
        {u"2.5cm", 2, 2, 2, 2.5, false},
        {u".5", 0, 0, 0, 0.5, false},
        {u"-.5e1x", 0, 0, 0, -5.0, false},
        {u"1.5e3.2", 1, 1, 1, 1500.0, false},
        {u"1e", 1, 1, 1, 0.0, false},
        {u"1e+", 1, 1, 1, 0.0, false},
        {u"1.2.3", 1, 1, 1, 1.2, false},
        {u".", 0, 0, 0, 0.0, false},
        {u"- 5", 0, 0, 0, 0.0, false},
        {u"\t\n 3", 3, 3, 3, 3.0, false},
        {u"\u00a03", 0, 0, 0, 0.0, false},
        {u"\uff13", 0, 0, 0, 0.0, false},
        {u"1e999", 1, 1, 1, 0.0, false},
        {u"nan", 0, 0, 0, 0.0, false},
    };
    for (const Case& c : cases) {
        dtpXMLElement e;
        // Writes into the map directly, because setAttribute removes an attribute whose value is
        // empty and the row with the empty text would then test an absent attribute.
        e.attributes[u"v"] = c.value;
        const std::string label = narrow(c.value);
        EXPECT_EQ(e.getIntAttribute(u"v"), c.asInt) << label;
        EXPECT_EQ(e.getLongAttribute(u"v"), c.asInt) << label;
        EXPECT_EQ(e.getUnsignedLongAttribute(u"v"), c.asUnsigned) << label;
        EXPECT_EQ(e.getUInt64Attribute(u"v"), c.asUInt64) << label;
        // Compares doubles with ==, so the row "-0" passes with either sign of zero.
        EXPECT_EQ(e.getDoubleAttribute(u"v"), c.asDouble) << label;
        EXPECT_EQ(e.getBoolAttribute(u"v"), c.asBool) << label;
        EXPECT_EQ(e.getStringAttribute(u"v"), c.value);
    }
    dtpXMLElement e;
    // Starts with other text to show that the version with an output argument empties it when the
    // attribute is absent, so a caller cannot mistake an old value for the attribute's.
    std::u16string out = u"stale";
    e.getStringAttribute(u"absent", out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(e.getIntAttribute(u"absent"), 0);
    EXPECT_EQ(e.getDoubleAttribute(u"absent"), 0.0);
}

TEST(dtpXMLElement, EntitiesBothWays) {
    // The ampersand of the "&#65;" already in the value is escaped as well, which makes the value
    // come back as it was. Tab, line break and the control character pass through unchanged.
    EXPECT_EQ(dtpXMLElement::encodeEntities(u"a&b<c>d'e\"f\u201cg\u201dh\u00abi\u00bb\n\t\x01&#65;"),
              u"a&amp;b&lt;c&gt;d&apos;e&quot;f&#x201C;g&#x201D;h&#xAB;i&#xBB;\n\t\x01&amp;#65;");

    // Decoding is a single pass: "&amp;lt;" gives "&lt;" and not "<". Only the exact spellings the
    // writer uses are known, so "&AMP;", the decimal "&#65;" and the lower-case "&#x201d;" stay
    // text, and an ampersand that starts no known entity is copied, as in "&&lt;" giving "&<".
    struct Case {
        std::u16string text;
        std::u16string decoded;
    } cases[] = {
        {u"&quot;&apos;&lt;&gt;&amp;", u"\"'<>&"},
        {u"&amp;lt;", u"&lt;"},
        {u"&#65;", u"&#65;"},
        {u"a&b", u"a&b"},
        {u"&", u"&"},
        {u"&am", u"&am"},
        {u"&AMP;", u"&AMP;"},
        {u"&&lt;", u"&<"},
        {u"x&ampy", u"x&ampy"},
        {u"&#x201C;&#x201D;&#xAB;&#xBB;", u"\u201c\u201d\u00ab\u00bb"},
        {u"&#8221;&#x201d;", u"&#8221;&#x201d;"},
    };
    for (const Case& c : cases) EXPECT_EQ(dtpXMLElement::decodeEntities(c.text, 0, c.text.size()), c.decoded);

    // The two numbers are a start index and the index after the last character, not a length. The
    // first entity takes indices 1 to 4, so the range 1 to 4 ends before its semicolon. An end
    // past the text is cut to its length, and a start at or behind the end gives an empty string.
    const std::u16string text = u"x&lt;y&amp;";
    EXPECT_EQ(dtpXMLElement::decodeEntities(text, 1, 4), u"&lt");  // an entity cut by the range stays text
    EXPECT_EQ(dtpXMLElement::decodeEntities(text, 1, 1000), u"<y&");
    EXPECT_EQ(dtpXMLElement::decodeEntities(text, 7, 3), u"");
    EXPECT_EQ(dtpXMLElement::decodeEntities(text, 1000, 2000), u"");

    // Through the writer and both readers: the characters the readers take as quotes come back
    // unchanged, in every writer's output (long values go through the block scanner).
    for (const std::u16string& value : {std::u16string(u"&<>'\"\u201c\u201d\u00ab\u00bb&#65; a&b \u00e9"),
                                        std::u16string(40, u'x') + u"\u201d" + std::u16string(40, u'\u201c')}) {
        // The attribute w is written after v, so if a quote inside the value ended it too early,
        // or its closing quote were missed, w would come back wrong or not at all.
        dtpXMLElement e = element(u"E", {{u"v", value}, {u"w", u"after"}});
        for (dtpXMLElement::Mode mode : {dtpXMLElement::kSingleTag, dtpXMLElement::kTree}) {
            const std::u16string text = e.toString(mode);
            dtpXMLElement back = read(text);
            EXPECT_EQ(back.getAttribute(u"v"), value);
            EXPECT_EQ(back.getAttribute(u"w"), u"after");
            back.startTagFromString(text);
            EXPECT_EQ(back.getAttribute(u"v"), value);
            EXPECT_EQ(back.getAttribute(u"w"), u"after");
        }
        EXPECT_EQ(read(e.toIndentedString(0)).getAttribute(u"v"), value);
    }
}

// The writers size each tag as they go and keep their buffer between calls: values whose
// entities outgrow any earlier text, texts larger than the buffer a thread keeps, and short
// texts written after long ones come out whole and unmixed.
TEST(dtpXMLElement, WritersGrowForEntitiesAndReuseNothingOfAnEarlierText) {
    // The sizes rise, so each round must outgrow what the one before left. Every quote becomes the
    // eight characters &#x201C;, so 600000 of them make 4.8 million characters in one value.
    for (size_t count : {size_t{1}, size_t{5000}, size_t{600000}}) {
        const std::u16string value(count, u'\u201c');
        std::u16string encoded;
        for (size_t i = 0; i < count; ++i) encoded += u"&#x201C;";
        dtpXMLElement root = element(u"R", {{u"v", value}});
        root.addChild(element(u"C", {{u"w", std::u16string(count, u'&')}}));
        std::u16string amps;
        for (size_t i = 0; i < count; ++i) amps += u"&amp;";
        // Both writers must give the same tags and differ just in the tabs and line breaks around
        // them, so one pair of expected pieces serves both checks.
        const std::u16string start = u"<R v=\"" + encoded + u"\" >", child = u"<C w=\"" + amps + u"\" />";
        EXPECT_EQ(root.toString(dtpXMLElement::kTree), start + child + u"</R>");
        EXPECT_EQ(root.toIndentedString(1), u"\t" + start + u"\n\t\t" + child + u"\n\t</R>\n");
        // Written straight after the two long texts: any remains of them in the kept buffer, or a
        // length not set back, would show in this short one.
        EXPECT_EQ(element(u"S", {{u"a", u"b"}}).toString(dtpXMLElement::kSingleTag), u"<S a=\"b\" />");
    }

    // A new thread starts with a small buffer: start tags, end tags and tabs cross its end.
    const std::u16string a(100, u'A'), b(100, u'B');
    dtpXMLElement outer = element(a, {{u"a", u"1"}});
    dtpXMLElement inner = element(b, {{u"b", u"2"}});
    inner.addChild(element(u"C", {{u"c", u"3"}}));
    outer.addChild(inner);
    std::u16string tree, indented;
    // The expectations stay outside the thread, and join comes before them, so both strings are
    // complete when they are read. The lambda holds references to locals, which is another reason
    // it must finish here.
    std::thread([&] {
        tree = outer.toString(dtpXMLElement::kTree);
        indented = outer.toIndentedString(40);
    }).join();
    EXPECT_EQ(tree, u"<" + a + u" a=\"1\" ><" + b + u" b=\"2\" ><C c=\"3\" /></" + b + u"></" + a + u">");
    const std::u16string tabs(40, u'\t');
    EXPECT_EQ(indented, tabs + u"<" + a + u" a=\"1\" >\n" + tabs + u"\t<" + b + u" b=\"2\" >\n" + tabs +
                            u"\t\t<C c=\"3\" />\n" + tabs + u"\t</" + b + u">\n" + tabs + u"</" + a + u">\n");
}

TEST(dtpXMLElement, FullReaderRoundTripsTheWritersTreeShape) {
    // The value of E is a single space, which must survive: a reader that trimmed values or took a
    // blank one as absent would change the text written again.
    dtpXMLElement root = element(u"VORNPAGEDATA", {{u"O", u"12"}, {u"OT", u"Product"}, {u"E", u" "}});
    dtpXMLElement place = element(u"place", {{u"x", u"1.5"}});
    place.addChild(element(u"item", {{u"a", u"1"}}));
    place.addChild(element(u"other", {{u"\u540d\u524d", u"\u5024"}}));
    root.addChild(place);
    root.addChild(element(u"tail"));
    const std::u16string text = root.toString(dtpXMLElement::kTree);

    const dtpXMLElement back = read(text);
    EXPECT_EQ(back.toString(dtpXMLElement::kTree), text);
    // Line breaks after the root element are accepted and leave no trace in the element read.
    EXPECT_EQ(read(text + u"\r\n\n").toString(dtpXMLElement::kTree), text);

    // Positions: the root's are indices into the whole text, a child's into its parent's content.
    const size_t rootStart = text.find(u'>') + 1;
    EXPECT_EQ(back.contentStart, static_cast<int32_t>(rootStart));
    EXPECT_EQ(back.contentEnd, static_cast<int32_t>(text.rfind(u"</VORNPAGEDATA>")));
    // A child's positions count from the start of this substring. To find them in the whole text,
    // the contentStart of each element above has to be added, here rootStart for the place
    // element.
    const std::u16string content = text.substr(rootStart, back.contentEnd - back.contentStart);
    const dtpXMLElement& readPlace = back.children.front();
    EXPECT_EQ(readPlace.contentStart, static_cast<int32_t>(content.find(u'>') + 1));
    EXPECT_EQ(readPlace.contentEnd, static_cast<int32_t>(content.find(u"</place>")));

    dtpXMLElement startTag;
    // A child is there before the start tag is read, and it must be the only one afterwards:
    // startTagFromString fills name, attributes and content positions but neither reads nor clears
    // children.
    startTag.addChild(element(u"kept"));
    startTag.startTagFromString(text);
    EXPECT_EQ(startTag.name, u"VORNPAGEDATA");
    EXPECT_EQ(startTag.attributes, root.attributes);
    EXPECT_EQ(startTag.contentStart, back.contentStart);
    EXPECT_EQ(startTag.contentEnd, back.contentEnd);
    ASSERT_EQ(startTag.children.size(), 1u);
    EXPECT_EQ(startTag.children.front().name, u"kept");
}

TEST(dtpXMLElement, RandomWriterShapedTreesReadBackExactly) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(20240611);
    // Picked by code unit, so the emoji counts as two entries and a value can hold half of a
    // surrogate pair. Such a lone half must come back unchanged like any other character.
    const std::u16string valueChars = u"aZ09 &<>'\"\t\n=/\u00e9\u4e2d\U0001F600";
    unsigned counter = 0;
    // Names are unique, so no end tag closes a later element of the same name.
    std::function<dtpXMLElement(int)> makeTree = [&](int depth) {
        dtpXMLElement e;
        e.setName((random() % 2 ? u"n" : u"\u00c4x") + digits(counter++), false);
        for (int a = random() % 4; a > 0; --a) {
            // Gets at least one character, since an empty value would remove the attribute. Names
            // run from a0 to a4 and can repeat, in which case the later value replaces the earlier
            // one.
            std::u16string value;
            for (int c = 1 + random() % 6; c > 0; --c) value += valueChars[random() % valueChars.size()];
            e.setAttribute(u"a" + digits(random() % 5), value);
        }
        // Ends the recursion: the root has depth 0 and elements of depth 4 get no children. With
        // at most three children each, a tree has at most 1 + 3 + 9 + 27 + 81 = 121 elements.
        if (depth < 4) {
            for (int c = random() % 4; c > 0; --c) e.addChild(makeTree(depth + 1));
        }
        return e;
    };
    for (int round = 0; round < 200; ++round) {
        const dtpXMLElement tree = makeTree(0);
        const std::u16string text = tree.toString(dtpXMLElement::kTree);
        ASSERT_EQ(read(text).toString(dtpXMLElement::kTree), text);
    }
}

TEST(dtpXMLElement, FullReaderLeniencies) {
    // The first matching end tag wins: nesting of same-named elements is not counted.
    dtpXMLElement parent = element(u"P");
    parent.addChild(element(u"item", {{u"a", u"1"}}));
    dtpXMLElement second = element(u"item", {{u"b", u"2"}});
    second.addChild(element(u"sub"));
    parent.addChild(second);
    // The text holds <item a="1" /><item b="2" ><sub /></item>. The first item looks for an end
    // tag too and takes the one meant for the second, so it gets all that lies between as its
    // content. The second item is then left without an end tag, and sub becomes its sibling.
    const dtpXMLElement back = read(parent.toString(dtpXMLElement::kTree));
    ASSERT_EQ(back.children.size(), 1u);
    const dtpXMLElement& first = back.children.front();
    EXPECT_EQ(first.getAttribute(u"a"), u"1");
    ASSERT_EQ(first.children.size(), 2u);
    EXPECT_EQ(first.children.front().toString(dtpXMLElement::kTree), u"<item b=\"2\" />");
    EXPECT_EQ(first.children.back().name, u"sub");

    // A text that is not accepted leaves the element unnamed, which is written as < />, while
    // "<a>" with three characters is just long enough. Where a tag has no end tag, reading goes on
    // into the same element: names are joined and attributes merged, which gives "ab" for two
    // siblings and puts the attributes of an XML declaration on the root.
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string rewritten;  // the element read, in the writer's tree shape
    } cases[] = {
        {"leading white space", u" <a x=\"1\" />", u"< />"},
        {"too short", u"<a>", u"<a />"},
        {"shorter than three", u"<>", u"< />"},
        {"no closing bracket", u"<a x=\"1\"", u"< />"},
        {"apostrophes are not quotes", u"<e x='1' y=\"2\" />", u"<e x=\"2\" />"},
        {"name split by white space", u"<e b c=\"1\" />", u"<e bc=\"1\" />"},
        {"two split names in one tag", u"<e b c=\"1\" d\te f=\"2\" />", u"<e bc=\"1\" def=\"2\" />"},
        {"typographic quotes mixed", u"<e a=\u201cx\" b=\"y\u201d />", u"<e a=\"x\" b=\"y\" />"},
        {"guillemets are not quotes here", u"<e a=\u00abx\u00bb />", u"<e />"},
        {"empty value is kept", u"<e a=\"\" />", u"<e a=\"\" />"},
        {"a repeated name replaces", u"<e a=\"1\" a=\"2\" />", u"<e a=\"2\" />"},
        {"name ends at a non-letter", u"<my-tag a=\"1\" />", u"<my =\"1\" />"},
        {"non-ASCII names", u"<\u00e9l\u00e8ve \u0928\u093e\u092e=\"1\" />", u"<\u00e9l\u00e8ve \u0928\u093e\u092e=\"1\" />"},
        {"declaration first", u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root a=\"1\" />",
         u"<root =\"1.0\" a=\"1\" encoding=\"UTF-8\" />"},
        {"top-level siblings join", u"<a x=\"1\" /><b y=\"2\" />", u"<ab x=\"1\" y=\"2\" />"},
        {"empty content leaves a nameless end tag", u"<p ><c ></c><d /></p>", u"<p ><c /><d /></p>"},
        {"comment holding >", u"<p ><!-- a > b --><c /></p>", u"<p ><c /></p>"},
        {"text between elements", u"<p >text<c />more</p>", u"<p ><c /></p>"},
        {"greater-than inside a value ends the tag", u"<e a=\"x>y\" />", u"<e />"},
        {"unterminated value", u"<e a=\"x />", u"<e />"},
        {"stray end tag only", u"</a>", u"< />"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text).toString(dtpXMLElement::kTree), c.rewritten) << c.what;

    // Content positions of an element without an end tag stay after its start tag.
    const dtpXMLElement single = read(u"<e a=\"1\" />");
    // The tag has 11 characters, indices 0 to 10, so both positions lie just behind it and the
    // content is empty. The start tag reader gives -1 as the end for the same shape of text.
    EXPECT_EQ(single.contentStart, 11);
    EXPECT_EQ(single.contentEnd, 11);
}

// The start tag reader differs from the full one in places: it takes guillemets as quotes, and for
// a name split by white space it keeps the first part, so b c="1" gives b="1" where the full
// reader gives bc="1".
TEST(dtpXMLElement, StartTagReader) {
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string rewritten;
        // The start lies behind the first >. The expected ends match the last place of the name in
        // the text less two for "</": in the first row the last R is at 17, which gives 15. With
        // the name only in the start tag this is 1 - 2 = -1, and with an empty name the end (7)
        // lies before the start (9), so callers cannot rely on start <= end.
        int32_t contentStart, contentEnd;
    } cases[] = {
        {"record", u"<R a=\"1\" ><c /></R>", u"<R a=\"1\" />", 10, 15},
        {"first run names the attribute", u"<R b c=\"1\" ></R>", u"<R b=\"1\" />", 12, 12},
        {"guillemets quote", u"<R a=\u00abx\u00bb b=\u201cy\" ></R>", u"<R a=\"x\" b=\"y\" />", 16, 16},
        {"no end tag", u"<R a=\"1\" />", u"<R a=\"1\" />", 11, -1},
        {"name inside a value", u"<R a=\"1\" /><x v=\"R\" />", u"<R a=\"1\" />", 11, 15},
        {"empty name", u"< a=\"1\" >", u"< a=\"1\" />", 9, 7},
        {"reading stops at >", u"<R a=\"x>y\" >", u"<R />", 8, -1},
        {"too short", u"<>", u"< />", 0, 0},
        {"no leading <", u" <R />", u"< />", 0, 0},
        {"trailing white space", u"<R />\n", u"< />", 0, 0},
    };
    for (const Case& c : cases) {
        dtpXMLElement e;
        e.startTagFromString(c.text);
        // Written as a single tag because this reader leaves children unread. The last three rows
        // are refused, and their positions stay 0 as in a new element.
        EXPECT_EQ(e.toString(dtpXMLElement::kSingleTag), c.rewritten) << c.what;
        EXPECT_EQ(e.contentStart, c.contentStart) << c.what;
        EXPECT_EQ(e.contentEnd, c.contentEnd) << c.what;
    }
}

TEST(dtpXMLElement, AddChildrenAndParseElement) {
    dtpXMLElement e;
    // Loose text, the comment and the stray end tag are passed over, so two elements are added.
    // The calls further down hold no complete element and must leave these two as they are.
    e.addChildrenFromString(u"junk<a x=\"1\" /> <!-- c --> </b><c ><d /></c>tail");
    ASSERT_EQ(e.children.size(), 2u);
    EXPECT_EQ(e.children.front().toString(dtpXMLElement::kTree), u"<a x=\"1\" />");
    EXPECT_EQ(e.children.back().toString(dtpXMLElement::kTree), u"<c ><d /></c>");
    e.addChildrenFromString(u"/> <a");  // the last > lies before the first <
    e.addChildrenFromString(u"no elements");
    EXPECT_EQ(e.children.size(), 2u);

    // The first element takes indices 2 to 14, after the two loose characters, so the position
    // afterwards is 15; the second takes the last five characters and ends at 20, the length of
    // the text. At the end the position stays there, and one past the end is brought back to the
    // length.
    const std::u16string text = u"xx<a ><b /></a><c />";
    dtpXMLElement one;
    uint64_t position = 0;
    one.parseElement(text, position);
    EXPECT_EQ(one.toString(dtpXMLElement::kTree), u"<a ><b /></a>");
    EXPECT_EQ(position, 15u);
    one.parseElement(text, position);  // appends to the same element
    EXPECT_EQ(one.name, u"ac");
    EXPECT_EQ(position, 20u);
    one.parseElement(text, position);
    EXPECT_EQ(position, text.size());
    position = 1000;
    one.parseElement(text, position);
    EXPECT_EQ(position, text.size());
}

TEST(dtpXMLElement, ExtractElementWalksSiblings) {
    const std::u16string first = u"<a x=\"1\" ><b /></a>";
    const std::u16string second = u"<c />";
    const std::u16string text = u" " + first + u"\n" + second + u" ";
    std::vector<std::u16string> found;
    uint64_t position = 0;
    // The function does not step over the element it returns, as the rows that end at 0 show. The
    // loop has to add the length itself, or it would get the same element again and never end.
    for (std::u16string piece; !(piece = dtpXMLElement::getNextElementText(text, position)).empty();) {
        found.push_back(piece);
        position += piece.size();
    }
    EXPECT_EQ(found, (std::vector<std::u16string>{first, second}));

    // An element without its end tag is not returned, and the position is then left alone, even 99
    // in a text of five characters. The first matching end tag closes the element, so of two
    // nested elements named a the result stops after the inner end tag.
    struct Case {
        std::u16string text;
        uint64_t position;
        std::u16string result;
        uint64_t positionAfter;
    } cases[] = {
        {u"<a >no end", 0, u"", 0},
        {u"xx<a", 1, u"", 1},
        {u"<a/>", 0, u"<a/>", 0},
        {u"<a x=\"<\"/></a>", 0, u"<a x=\"<\"/></a>", 0},
        {u"<a ><a ></a></a>", 0, u"<a ><a ></a>", 0},
        {u"< ></>", 0, u"< ></>", 0},
        {u"<a />", 99, u"", 99},
    };
    for (const Case& c : cases) {
        uint64_t at = c.position;
        EXPECT_EQ(dtpXMLElement::getNextElementText(c.text, at), c.result) << narrow(c.text);
        EXPECT_EQ(at, c.positionAfter) << narrow(c.text);
    }
}

TEST(dtpXMLElement, NestingDepthIsLimited) {
    // Distinct names, so that every level really nests.
    std::u16string text;
    const unsigned levels = 5000;
    // Opens n0 to n4999 and then closes them from the inside out. The loop tests i before lowering
    // it, so the unsigned counter stops at 0 without wrapping round.
    for (unsigned i = 0; i < levels; ++i) text += u"<n" + digits(i) + u" >";
    for (unsigned i = levels; i-- > 0;) text += u"</n" + digits(i) + u">";
    const dtpXMLElement deep = read(text);
    EXPECT_EQ(deep.name, u"n0");
    // The root is one level and kMaxReadDepth more may lie below it. Deeper elements are dropped
    // while the upper ones are kept, so a text nested too deeply is still read in part.
    EXPECT_EQ(treeDepth(deep), dtpXMLElement::kMaxReadDepth + 1);

    dtpXMLElement partly;
    partly.addChildrenFromString(text);
    // Here the element that receives the children is itself the first level, so n0 is already the
    // second and one level less of the text fits.
    EXPECT_EQ(treeDepth(partly), dtpXMLElement::kMaxReadDepth + 1);

    // A deep tree at the limit reads back whole.
    std::u16string fits;
    // The condition <= makes kMaxReadDepth + 1 elements, exactly as many as may be read. One fewer
    // in the result would mean the limit cuts too early.
    for (unsigned i = 0; i <= dtpXMLElement::kMaxReadDepth; ++i) fits += u"<n" + digits(i) + u" >";
    for (unsigned i = dtpXMLElement::kMaxReadDepth + 1; i-- > 0;) fits += u"</n" + digits(i) + u">";
    EXPECT_EQ(treeDepth(read(fits)), dtpXMLElement::kMaxReadDepth + 1);
}

TEST(dtpXMLElement, NameAndSpaceClassification) {
    for (char16_t c : std::u16string(u"aZ09\u00e9\u00aa\u0416\u05d0\u0661\u0915\u093e\u4e2d\uac00\uff21\uff10"))
        EXPECT_TRUE(dtpXMLElement::isNameCharacter(c)) << std::hex << int(c);
    // Looks at single code units: \U00010400 is a letter, but the two surrogates that stand for it
    // are not name characters. The hyphen, colon and underscore, which XML allows in names, are
    // not either.
    for (char16_t c : std::u16string(u"_-:. \"=<>/?!\u00a0\u00d7\u2013\u201c\u3000\U0001F600\U00010400\ufeff\uffff"))
        EXPECT_FALSE(dtpXMLElement::isNameCharacter(c)) << std::hex << int(c);
    for (char16_t c : std::u16string(u" \t\n\v\f\r\u2003\u3000\u2028"))
        EXPECT_TRUE(dtpXMLElement::isWhiteSpace(c)) << std::hex << int(c);
    for (char16_t c : std::u16string(u"a\u00a0\u2007\u202f\u200b"))
        EXPECT_FALSE(dtpXMLElement::isWhiteSpace(c)) << std::hex << int(c);
}

// Garbled input of every kind: the readers must neither crash nor read outside the text (run
// under the sanitizers), and what they give must still be writable.
TEST(dtpXMLElement, ReadersSurviveGarbledInput) {
    std::mt19937 random(7);
    const std::vector<std::u16string> tokens = {
        u"<", u">", u"/", u"/>", u"</", u"\"", u"\u201c", u"\u201d", u"\u00ab", u"\u00bb", u"'", u"=", u" ",
        u"\n", u"a", u"b", u"R", u"\u00e9", u"&", u"&amp;", u"&lt", u"&quot;", u"?", u"!", u"--", u"</a>",
        u"<a ", u"</R>", u"<R ", std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)), std::u16string(1, u'\0'), u"x=\"1\"", u"<?xml v=\"1\"?>"};
    dtpXMLElement sample = element(u"R", {{u"a", u"x&y"}, {u"b", u"\u201cq\u201d"}});
    dtpXMLElement child = element(u"a", {{u"c", u"1"}});
    child.addChild(element(u"b"));
    sample.addChild(child);
    sample.addChild(element(u"a"));
    const std::u16string valid = sample.toString(dtpXMLElement::kTree);

    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        // Odd rounds join up to 39 random tokens, which mostly gives broken structure. Even rounds
        // change a valid text in one to four places, which gets further into the readers before
        // something is wrong.
        if (round % 2) {
            for (int n = random() % 40; n > 0; --n) text += tokens[random() % tokens.size()];
        } else {
            text = valid;
            for (int n = 1 + random() % 4; n > 0; --n) {
                // May equal the length, which erase and insert accept as the end of the text; one
                // more would throw.
                const size_t at = random() % (text.size() + 1);
                switch (random() % 3) {
                case 0: text.erase(at, random() % 8); break;
                case 1: text.insert(at, tokens[random() % tokens.size()]); break;
                // The remainder needs a text that is not empty. The valid text has more than 60
                // characters and the at most three changes before this one remove up to 7 each, so
                // it cannot run out.
                default: text.insert(at, text.substr(random() % text.size(), random() % 12));
                }
            }
        }
        const std::u16string exact(text.begin(), text.end());  // no spare capacity to hide overreads
        // One element goes through all the readers in turn, so the later ones also meet an element
        // that already has a name, attributes and children.
        dtpXMLElement e;
        e.fromString(exact);
        e.toString(dtpXMLElement::kTree);
        e.toIndentedString(0);
        e.startTagFromString(exact);
        e.addChildrenFromString(exact);
        // Runs up to one past the length, so starting behind the end of the text is tried too. The
        // ranges for decodeEntities below go one further and may have their start after their end.
        uint64_t position = random() % (exact.size() + 2);
        e.parseElement(exact, position);
        EXPECT_LE(position, exact.size() + 1);
        position = random() % (exact.size() + 2);
        const std::u16string piece = dtpXMLElement::getNextElementText(exact, position);
        EXPECT_LE(piece.size(), exact.size());
        dtpXMLElement::decodeEntities(exact, random() % (exact.size() + 3), random() % (exact.size() + 3));
        // The element itself may stay unnamed, but no reader may add a child without a name,
        // whatever the text holds.
        for (const dtpXMLElement& c : e.children) EXPECT_FALSE(c.name.empty());
    }
}
