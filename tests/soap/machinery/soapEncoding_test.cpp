// The generated reading and writing rules and the text forms of the primitive types, on a test
// schema with every kind of item (machinery.h), built by the same generator run as the binding.

#include "SoapContext.h"
#include "dtpOwners.h"
#include "soapH.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>

// The gSOAP runtime refers to this table by its global name, so it stays outside the anonymous
// namespace. The ts URI must equal the schema namespace in machinery.h and the one declared by
// Context::read, or the elements do not match. The row of nulls ends the table.
SOAP_NMAC struct Namespace namespaces[] = {
    {"SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope", nullptr},
    {"SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding", nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {"ts", "urn:vorn-test", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

namespace {

// Wraps one gSOAP context for writing and reading items. What a read item points to, such as its
// note or next, is allocated in that context, so the Context must live as long as the item is
// used.
class Context {
public:
    explicit Context(soap_mode inputMode = 0) : owned_(SOAP_C_UTFSTRING | inputMode) {}
    struct soap* get() { return soap_; }

    std::string write(const ts__Item& item) {
        std::ostringstream out;
        soap_->os = &out;
        EXPECT_EQ(soap_write_ts__Item(soap_, &item), SOAP_OK);
        // The stream is local, so the context must not keep its address after the return.
        soap_->os = nullptr;
        return out.str();
    }
    // Reads an item element with the given attributes and content; returns the error code.
    int read(ts__Item& item, const std::string& content, const std::string& attributes = "") {
        // The root declares xsi and xsd because some contents use xsi:nil and xsi:type. The
        // attributes are appended directly behind the last declaration, so they have to begin with
        // a blank.
        std::istringstream in("<ts:Item xmlns:ts=\"urn:vorn-test\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"" + attributes + ">" + content + "</ts:Item>");
        soap_->is = &in;
        // The code is returned rather than checked, since many cases expect a particular error.
        const int code = soap_read_ts__Item(soap_, &item);
        soap_->is = nullptr;
        return code;
    }

private:
    // Must stay declared before soap_, whose initializer calls owned_.get(): members are
    // initialized in order of declaration.
    SoapContext owned_;
    struct soap* soap_ = owned_.get();
};

// The text between <tag> and </tag> in xml (or "<absent>"); "<empty/>" for a self-closed element.
std::string element(const std::string& xml, const std::string& tag) {
    // A self-closed element anywhere in the text wins, even over a filled one before it. Only tags
    // without attributes are found, so an element written with xsi:nil counts as absent.
    if (xml.find("<" + tag + "/>") != std::string::npos) return "<empty/>";
    const auto start = xml.find("<" + tag + ">");
    if (start == std::string::npos) return "<absent>";
    // The 2 stands for the angle brackets: for "flag" the content begins 6 characters after the
    // start of "<flag>".
    const auto from = start + tag.size() + 2;
    return xml.substr(from, xml.find("</" + tag + ">", from) - from);
}

}  // namespace

TEST(soapEncoding, OptionalItemsAreLeftOutWhenNullAndWrittenWhenEmpty) {
    Context c;
    ts__Item item;
    std::string xml = c.write(item);
    EXPECT_EQ(element(xml, "note"), "<absent>");
    // The label is an attribute, so it is looked for by its equals sign and not as an element.
    EXPECT_EQ(xml.find("label="), std::string::npos);
    EXPECT_EQ(element(xml, "data"), "<absent>");

    std::string empty, label;
    item.note = &empty;
    item.label = &label;
    xml = c.write(item);
    // An empty element may be written in either form, as both mean the same in XML.
    EXPECT_TRUE(element(xml, "note") == "<empty/>" || element(xml, "note").empty()) << xml;
    EXPECT_NE(xml.find(" label=\"\""), std::string::npos) << xml;
}

TEST(soapEncoding, RequiredNillableItemIsWrittenAsNilAndReadBackAsNull) {
    Context c;
    ts__Item item;
    const std::string xml = c.write(item);
    // The schema gives next a minimum of one occurrence, so a null pointer cannot simply be left
    // out as note is; it is written as an explicit nil.
    EXPECT_NE(xml.find("<next xsi:nil=\"true\"/>"), std::string::npos) << xml;

    ts__Item back;
    // Several required items are missing here, which passes without strict mode.
    ASSERT_EQ(c.read(back, "<next xsi:nil=\"true\"/><number>1</number>"), SOAP_OK);
    EXPECT_EQ(back.next, nullptr);
    EXPECT_EQ(back.number, 1);
}

TEST(soapEncoding, ChildrenInAnyOrderDuplicatesAndInterruptedLists) {
    Context c;
    ts__Item item;
    // Of two number elements the first counts, so 3 stays and 4 is dropped. The 7 is skipped
    // together with the unknown element around it. The words are collected in document order
    // although other elements stand between them. The value of big is the least 64-bit integer,
    // whose magnitude does not fit as a positive number.
    ASSERT_EQ(c.read(item, "<words>a</words><flag>true</flag><unknown><number>7</number></unknown><words>b</words>"
                           "<real>2.5</real><number>3</number><number>4</number><big>-9223372036854775808</big>"
                           "<words>c</words><note>n</note>"),
              SOAP_OK);
    EXPECT_EQ(item.number, 3);
    EXPECT_EQ(item.big, std::numeric_limits<LONG64>::min());
    EXPECT_EQ(item.real, 2.5);
    EXPECT_TRUE(item.flag);
    ASSERT_NE(item.note, nullptr);
    EXPECT_EQ(*item.note, "n");
    EXPECT_EQ(item.words, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(soapEncoding, StrictModeRefusesUndeclaredElements) {
    Context c(SOAP_XML_STRICT);
    ts__Item item;
    // All required items are present, so the undeclared element is the only reason left to refuse
    // the input.
    EXPECT_EQ(c.read(item, "<next xsi:nil=\"true\"/><number>1</number><big>1</big><real>1</real><flag>1</flag>"
                           "<unknown/>"),
              SOAP_TAG_MISMATCH);
}

TEST(soapEncoding, DoubleTextForms) {
    // German numbers use a decimal comma. With that locale active, writing must still give "1.5"
    // and reading must still refuse "1,5". Where the locale is not installed, the same
    // expectations hold without it.
    const dtpScopedLocale german(LC_NUMERIC_MASK, "de_DE.UTF-8");  // where installed
    struct {
        // Values are written with up to 17 significant digits, enough to read any double back
        // exactly; 0.1 therefore shows its nearest binary value.
        double value;
        const char* text;
    } written[] = {{0.1, "0.10000000000000001"}, {1.5, "1.5"}, {1e20, "1E+20"}, {-2.5e-7, "-2.4999999999999999E-07"},
                   {-std::numeric_limits<double>::infinity(), "-INF"},
                   {std::numeric_limits<double>::infinity(), "INF"},
                   {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
    for (const auto& w : written) {
        Context c;
        ts__Item item;
        item.real = w.value;
        EXPECT_EQ(element(c.write(item), "real"), w.text);
    }
    struct {
        // Infinity is accepted in any of these cases and with a plus sign, and blanks around a
        // number are dropped. Empty content has its own code, distinct from text that is no
        // number.
        const char* text;
        int code;
        double value;
    } read[] = {{"inf", SOAP_OK, std::numeric_limits<double>::infinity()},
                {"+INF", SOAP_OK, std::numeric_limits<double>::infinity()},
                {"-Inf", SOAP_OK, -std::numeric_limits<double>::infinity()},
                {" 1.25e2 ", SOAP_OK, 125.0},
                {"1,5", SOAP_TYPE, 0},
                {"1.5x", SOAP_TYPE, 0},
                {"", SOAP_EMPTY, 0}};
    for (const auto& r : read) {
        // A new context for each case keeps an error of one from showing in the next.
        Context c;
        ts__Item item;
        EXPECT_EQ(c.read(item, std::string("<real>") + r.text + "</real>"), r.code) << r.text;
        if (r.code == SOAP_OK) {
            EXPECT_EQ(item.real, r.value) << r.text;
        }
    }
    Context c;
    ts__Item item;
    ASSERT_EQ(c.read(item, "<real>nan</real>"), SOAP_OK);
    // NaN is not equal to itself, so it cannot go through the equality check of the table above.
    EXPECT_TRUE(std::isnan(item.real));
}

TEST(soapEncoding, BooleanAndIntegerTextForms) {
    Context w;
    ts__Item item;
    item.flag = true;
    item.number = -42;
    // 2 to the power of 40, which is lost if the value passes through 32 bits.
    item.big = 1LL << 40;
    const std::string xml = w.write(item);
    EXPECT_EQ(element(xml, "flag"), "true");
    EXPECT_EQ(element(xml, "number"), "-42");
    EXPECT_EQ(element(xml, "big"), "1099511627776");

    // 4294967296 is 2 to the power of 32 and must be refused, not wrapped to 0. A short fits into
    // an int, so that declared type is accepted, while a string is not. The 2048 digits fail for
    // their length, with a code other than that of a number out of range.
    struct {
        std::string content;
        int code;
    } cases[] = {{"<flag>1</flag>", SOAP_OK},       {"<flag>0</flag>", SOAP_OK},
                 {"<flag>TRUE</flag>", SOAP_TYPE},  {"<flag></flag>", SOAP_EMPTY},
                 {"<number> 42 </number>", SOAP_OK}, {"<number>42abc</number>", SOAP_TYPE},
                 {"<number>4294967296</number>", SOAP_TYPE}, {"<number xsi:type=\"xsd:short\">42</number>", SOAP_OK},
                 {"<number xsi:type=\"xsd:string\">42</number>", SOAP_TYPE},
                 {"<number>" + std::string(2048, '1') + "</number>", SOAP_LENGTH}};
    for (const auto& k : cases) {
        Context c;
        ts__Item read;
        EXPECT_EQ(c.read(read, k.content), k.code) << k.content;
        // Every number case that succeeds holds 42; for flags the loop checks the code alone, and
        // the value of "1" is checked at the end.
        if (k.code == SOAP_OK && k.content.find("number") != std::string::npos) {
            EXPECT_EQ(read.number, 42);
        }
    }
    Context c;
    ts__Item one;
    ASSERT_EQ(c.read(one, "<flag>1</flag>"), SOAP_OK);
    EXPECT_TRUE(one.flag);
}

TEST(soapEncoding, AttributesTakeNumbersCollapsedAndTextsAsWritten) {
    Context c;
    ts__Item item;
    ASSERT_EQ(c.read(item, "", " label=\"  two  blanks \" count=\" 42 \""), SOAP_OK);
    ASSERT_NE(item.label, nullptr);
    // The same kind of blanks is dropped around the number but belongs to the text, so it must
    // come back unchanged.
    EXPECT_EQ(*item.label, "  two  blanks ");
    EXPECT_EQ(item.count, 42);
}

TEST(soapEncoding, TextIsEscapedForItsContextAndReadsBack) {
    Context c;
    ts__Item item;
    std::string text = "a<b & \"c\" >d";
    item.note = &text;
    item.label = &text;
    const std::string xml = c.write(item);
    // In element content the quotes stay as they are and ">" is escaped; in an attribute it is the
    // other way round, because a quote would end the value there.
    EXPECT_EQ(element(xml, "note"), "a&lt;b &amp; \"c\" &gt;d");
    EXPECT_NE(xml.find(" label=\"a&lt;b &amp; &quot;c&quot; >d\""), std::string::npos) << xml;

    ts__Item back;
    ASSERT_EQ(c.read(back, "<note>" + element(xml, "note") + "</note>", " label=\"a&lt;b &amp; &quot;c&quot; >d\""),
              SOAP_OK);
    EXPECT_EQ(*back.note, text);
    EXPECT_EQ(*back.label, text);
}

TEST(soapEncoding, Base64Blocks) {
    // The zero byte shows that the length comes from __size and not from a terminator. One byte,
    // 0xff, gives the digits "/w" and two padding characters.
    unsigned char bytes[] = {0xff, 0x00, 0x41, 0x42};
    struct {
        int size;
        const char* text;
    } cases[] = {{0, "<empty/>"}, {1, "/w=="}, {4, "/wBBQg=="}};
    for (const auto& k : cases) {
        Context c;
        ts__Item item;
        xsd__base64Binary data;
        data.__ptr = bytes;
        data.__size = k.size;
        item.data = &data;
        const std::string xml = c.write(item);
        const std::string text = element(xml, "data");
        EXPECT_TRUE(text == k.text || (k.size == 0 && text.empty())) << xml;

        ts__Item back;
        ASSERT_EQ(c.read(back, "<data>" + (k.size ? std::string(k.text) : std::string()) + "</data>"), SOAP_OK);
        // Empty data is read back as a block of size 0 and not as null, so it stays distinct from
        // a missing element.
        ASSERT_NE(back.data, nullptr);
        ASSERT_EQ(back.data->__size, k.size);
        // The strings are built with explicit lengths, since a comparison of C strings would stop
        // at the zero byte.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back.data->__ptr), k.size),
                  std::string(reinterpret_cast<char*>(bytes), k.size));
    }
}

TEST(soapEncoding, SelfReferenceIsWrittenWithoutLooping) {
    Context c;
    ts__Item item, holder;
    item.number = 5;
    // The item refers to itself both directly and through its list, so a writer that followed
    // either pointer would never end. The holder stands outside the loop and gives the item one
    // place to be written.
    item.next = &item;
    item.children.push_back(&item);
    holder.next = &item;
    const std::string xml = c.write(holder);
    // The item is written once, under the holder; its references to itself are left out.
    const auto first = xml.find("<number>5</number>");
    ASSERT_NE(first, std::string::npos) << xml;
    // The 5 marks the item alone, so finding it once more would mean that the item was written
    // again.
    EXPECT_EQ(xml.find("<number>5</number>", first + 1), std::string::npos) << xml;

    ts__Item back;
    // The text is already a complete document with its own root, so it goes to the reader
    // directly; Context::read would wrap it in a second one.
    std::istringstream in(xml);
    c.get()->is = &in;
    ASSERT_EQ(soap_read_ts__Item(c.get(), &back), SOAP_OK) << xml;
    c.get()->is = nullptr;
    ASSERT_NE(back.next, nullptr);
    EXPECT_EQ(back.next->number, 5);
    // The reference to itself was left out when writing, so the item comes back without the loop.
    EXPECT_EQ(back.next->next, nullptr);
}
