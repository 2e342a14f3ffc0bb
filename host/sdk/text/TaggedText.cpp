// The stand-in's tagged-text dialect: export of a story range and import into story content.
#include "TaggedText.h"

#include "Hyperlinks.h"
#include "IDataBase.h"
#include "IHyperlink.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TextStyles.h"

#include <algorithm>
#include <cstdio>
#include <map>

using namespace TextChars;

namespace TaggedText {
namespace {

// Turns a range of a story into tagged text and parses such text back into StoryText. Exporter
// writes the body first, gathering the styles and link destinations it meets, and then puts the
// header and definitions in front. Importer walks the text once: tags change the current paragraph
// and character attributes, and append stamps these on the character it adds. Sources are tied to
// their destinations after the walk, and Content is called after Run. Check runs the same Importer
// without a database, to count problems and create nothing.
constexpr std::u16string_view kHeader = u"<vorntext:UTF-16>\r\n";
constexpr size_t kCodeDigits = 4;

// Each tag's short and long name.
struct TagName {
    const char16_t* shortName;
    const char16_t* longName;
};
// The order must match the rows of kTags: tag() indexes the table with these values, and apply()
// turns a row's position back into one.
enum Tag { kHeaderTag, kParaStyle, kCharStyle, kDefineParaStyle, kDefineCharStyle, kHyperlink, kHyperlinkDest };
const TagName kTags[] = {
    {u"vorntext", u"VornText"},         {u"pstyle", u"ParaStyle"},         {u"cstyle", u"CharStyle"},
    {u"dps", u"DefineParaStyle"},       {u"dcs", u"DefineCharStyle"},       {u"Hyperlink", u"Hyperlink"},
    {u"HyperlinkDestDefn", u"HyperlinkDestDefn"},
};
// Overrides: the short name is the name the story keeps.
const TagName kCharOverrides[] = {{u"ct", u"cTypeface"}, {u"cs", u"cSize"}, {u"cf", u"cFont"}};
const TagName kParaOverrides[] = {{u"pli", u"pLeftIndent"},     {u"pfli", u"pFirstLineIndent"},
                                  {u"pri", u"pRightIndent"},    {u"pbb", u"pBreakBefore"},
                                  {u"ptabs", u"pTabRuler"}};

std::u16string nameOf(const TagName& tag, Form form) { return form == Form::kShort ? tag.shortName : tag.longName; }

// Either form of a name matches, with case respected. The result points into the table itself,
// which lets apply() work out the row number.
template <size_t N>
const TagName* find(const TagName (&tags)[N], const std::u16string& name) {
    for (const TagName& tag : tags)
        if (name == tag.shortName || name == tag.longName) return &tag;
    return nullptr;
}

// ---- Export ----

std::u16string code(char16_t c) {
    // The number 7 gives "<0x0007>". A 16-bit character needs at most four digits, so eight
    // characters and the terminator fit the buffer, and all are ASCII, so they widen one by one.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "<0x%04X>", static_cast<unsigned>(c));
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

bool needsCode(char16_t c) {
    return (c < 0x20 && c != kTab && c != kParagraphEnd) || c == kColumnBreak || c == kFrameBreak || c == kPageBreak;
}

// A group separator becomes "\:", while a plain colon stays bare, so unescape can tell the two
// apart. Escaping the brackets and the backslash keeps a name from ending its tag early.
std::u16string escapeName(const std::u16string& name) {
    std::u16string out;
    for (char16_t c : name) {
        if (c == kStyleGroupSeparator)
            out += u"\\:";
        else if (c == u'<' || c == u'>' || c == u'\\')
            out += {u'\\', c};
        else if (needsCode(c))
            out += code(c);
        else
            out += c;
    }
    return out;
}

class Exporter {
public:
    Exporter(IDataBase* db, const StoryText& text, Form form) : db_(db), text_(text), form_(form) {}

    std::u16string Run(int32_t start, int32_t end) {
        std::u16string body;
        CharAttributes none;
        for (int32_t i = start; i < end; ++i) {
            // A range that begins inside a paragraph still opens with that paragraph's tags. The
            // open run is closed first and opened again below, so character tags do not span
            // paragraph tags.
            if (i == start || text_.Text()[static_cast<size_t>(i - 1)] == kParagraphEnd) {
                close(body);
                openParagraph(body, text_.ParaAt(i));
            }
            char16_t c = text_.Text()[static_cast<size_t>(i)];
            // Skipped only after the paragraph check, so a paragraph that begins with a marker or
            // anchor still gets its tags.
            if (c == kMarker || c == kAnchor) continue;
            // The hyperlink tag may stand before the run's style tags, because its length counts
            // characters and not tags.
            if (text_.CharAt(i).hyperlink != link_) openHyperlink(body, i, end);
            if (!(text_.CharAt(i) == open_)) {
                close(body);
                openChars(body, text_.CharAt(i));
            }
            if (c == kParagraphEnd)
                body += u"\r\n";
            else if (c == u'<' || c == u'>' || c == u'\\')
                body += {u'\\', c};
            else if (needsCode(c))
                body += code(c);
            else
                body += c;
        }
        close(body);
        // The definitions can be written only now, since the walk over the body is what fills the
        // lists. The header has the same wording in both forms.
        std::u16string out(kHeader);
        for (const std::u16string& name : paraStyles_) out += tag(kDefineParaStyle, escapeName(name)) + u"\r\n";
        for (const std::u16string& name : charStyles_) out += tag(kDefineCharStyle, escapeName(name)) + u"\r\n";
        // Destinations are no lines of their own: a line end after one would read as a paragraph.
        for (UID destination : destinations_) out += destinationTag(destination);
        return out + body;
    }

private:
    // The value goes in as it is: callers escape names beforehand, and a hyperlink value contains
    // sub-tags whose brackets must stay bare.
    std::u16string tag(Tag which, const std::u16string& value) const {
        return u"<" + nameOf(kTags[which], form_) + u":" + value + u">";
    }
    // An override that is not in the table is written under its stored name in both forms.
    std::u16string overrideTag(const TagName* names, const std::u16string& name, const std::u16string& value) const {
        return u"<" + (names ? nameOf(*names, form_) : name) + u":" + value + u">";
    }
    static void note(std::vector<std::u16string>& used, const std::u16string& name) {
        if (std::find(used.begin(), used.end(), name) == used.end()) used.push_back(name);
    }
    // No style means the default paragraph style, which is written by name, but for characters it
    // gives an empty name, which leads to no tag.
    std::u16string styleName(IStyleInfo::Kind kind, UID style) const {
        if (style == kInvalidUID) return kind == IStyleInfo::kParagraph ? TextStyles::kDefaultParagraphStyleName : u"";
        return TextStyles::StyleName(db_, style);
    }
    void openParagraph(std::u16string& out, const ParaAttributes& para) {
        std::u16string name = styleName(IStyleInfo::kParagraph, para.style);
        note(paraStyles_, name);
        out += tag(kParaStyle, escapeName(name));
        for (const auto& [override, value] : para.overrides)
            out += overrideTag(find(kParaOverrides, override), override, escapeName(value));
    }
    // Remembers the attributes in open_, which close() needs to write the matching end tags.
    void openChars(std::u16string& out, const CharAttributes& chars) {
        std::u16string name = styleName(IStyleInfo::kCharacter, chars.style);
        if (!name.empty() && name != TextStyles::kDefaultCharacterStyleName) {
            note(charStyles_, name);
            out += tag(kCharStyle, escapeName(name));
        }
        for (const auto& [override, value] : chars.overrides)
            out += overrideTag(find(kCharOverrides, override), override, escapeName(value));
        open_ = chars;
    }
    // The characters of a source follow its tag, which counts them: from i on, as far as they
    // carry the source, without the markers and anchors that export drops.
    void openHyperlink(std::u16string& out, int32_t i, int32_t end) {
        // Set before the source is looked up, so a stretch without a usable source is passed over
        // once and not looked up again at each character.
        link_ = text_.CharAt(i).hyperlink;
        InterfacePtr<IHyperlink> source(db_, link_, IID_IHYPERLINK);
        if (!source) return;
        int32_t length = 0;
        // A source over five characters, one of them an anchor, gets length 4. The end of the
        // range cuts the count too, so the length matches what Run writes.
        for (int32_t j = i; j < end; ++j) {
            const char16_t c = text_.Text()[static_cast<size_t>(j)];
            if (c == kMarker || c == kAnchor) continue;
            if (text_.CharAt(j).hyperlink != link_) break;
            ++length;
        }
        const HyperlinkData& data = source->Get();
        std::u16string value = u"=<HyperlinkName:" + escapeName(data.name) + u">";
        if (InterfacePtr<IHyperlink> destination(db_, data.destination, IID_IHYPERLINK); destination) {
            // Two sources with one destination list it once, so it is defined once ahead of the
            // body.
            if (std::find(destinations_.begin(), destinations_.end(), data.destination) == destinations_.end())
                destinations_.push_back(data.destination);
            value += u"<HyperlinkDest:" + escapeName(destination->Get().name) + u">";
        }
        if (!data.key.empty()) value += u"<HyperlinkDestKey:" + escapeName(data.key) + u">";
        out += tag(kHyperlink, value + u"<HyperlinkLength:" + number(length) + u">");
    }
    std::u16string destinationTag(UID destination) const {
        const HyperlinkData& data = InterfacePtr<IHyperlink>(db_, destination, IID_IHYPERLINK)->Get();
        return tag(kHyperlinkDest, u"=<HyperlinkDestName:" + escapeName(data.name) + u"><HyperlinkDestKey:" +
                                       escapeName(data.key) + u"><HyperlinkDestUrl:" + escapeName(data.url) +
                                       u"><Hidden:" + (data.hidden ? u"1" : u"0") + u">");
    }
    static std::u16string number(int32_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    }
    // End tags are the same tags with an empty value, overrides in reverse order and the style
    // last: "<cstyle:Bold><ct:Italic>" is closed by "<ct:><cstyle:>". With nothing open this
    // writes nothing.
    void close(std::u16string& out) {
        for (auto it = open_.overrides.rbegin(); it != open_.overrides.rend(); ++it)
            out += overrideTag(find(kCharOverrides, it->first), it->first, u"");
        std::u16string name = styleName(IStyleInfo::kCharacter, open_.style);
        if (!name.empty() && name != TextStyles::kDefaultCharacterStyleName) out += tag(kCharStyle, u"");
        open_ = CharAttributes{};
    }

    IDataBase* db_;
    const StoryText& text_;
    Form form_;
    CharAttributes open_;
    UID link_ = kInvalidUID;  // the source whose characters are being written
    std::vector<std::u16string> paraStyles_, charStyles_;
    std::vector<UID> destinations_;  // of the sources written
};

// ---- Import ----

bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// "<0xXXXX>" at the position: the character, and the position after it.
bool readCode(const std::u16string& text, size_t i, char16_t& c, size_t& next) {
    // On failure c and next are left untouched, and the caller goes on to treat the bracket in
    // another way.
    if (text.compare(i, 3, u"<0x") != 0) return false;
    size_t j = i + 3;
    unsigned value = 0;
    // One to four digits are taken, so the value fits 16 bits. Setting bit 0x20 makes a letter
    // lower case: 'B' becomes 'b', which gives 1 + 10 = 11.
    while (j < text.size() && j - (i + 3) < kCodeDigits && isHex(text[j]))
        value = value * 16 + (text[j] <= u'9' ? text[j] - u'0' : (text[j] | 0x20) - u'a' + 10), ++j;
    // Refuses a code without digits, and one with a fifth digit, as the '>' must follow right
    // after the digits.
    if (j == i + 3 || j >= text.size() || text[j] != u'>') return false;
    c = static_cast<char16_t>(value);
    next = j + 1;
    return true;
}

// Undoes the escapes of a tag value: "\:" is the style-group separator, "\x" is x, codes are characters.
std::u16string unescape(const std::u16string& value) {
    std::u16string out;
    for (size_t i = 0; i < value.size(); ++i) {
        char16_t c = 0;
        size_t next = 0;
        // A backslash at the very end has nothing to escape and is kept as a character.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            ++i;
            out += value[i] == u':' ? kStyleGroupSeparator : value[i];
        } else if (value[i] == u'<' && readCode(value, i, c, next)) {
            out += c;
            // One short of the next position, because the loop adds one.
            i = next - 1;
        } else {
            out += value[i];
        }
    }
    return out;
}

struct ParsedTag {
    std::u16string name;
    std::u16string value;  // escapes kept
    size_t next = 0;       // the position after the tag
};

enum class TagRead { kTag, kNotATag, kBroken };

// The matching '>' of every unescaped '<' of a text and how deep brackets nest inside it, found in
// one pass, so that reading tags stays linear however the brackets are arranged.
class Brackets {
public:
    // In "<a:<b:c>>" the '>' at 7 closes the bracket at 3, and the one at 8 closes the bracket at
    // 0. Depth is then 1 for the inner and 2 for the outer. An unclosed '<' keeps npos.
    explicit Brackets(const std::u16string& text) : close_(text.size(), std::u16string::npos), inside_(text.size(), 0) {
        std::vector<size_t> open;
        for (size_t i = 0; i < text.size(); ++i) {
            // The character after a backslash is stepped over, so escaped brackets neither open
            // nor close anything. Importer::Run reads escapes in the same pairs, which keeps the
            // two in step.
            if (text[i] == u'\\') {
                ++i;
            } else if (text[i] == u'<') {
                open.push_back(i);
            } else if (text[i] == u'>' && !open.empty()) {
                size_t start = open.back();
                open.pop_back();
                close_[start] = i;
                // An inner bracket closes before the outer one, so its depth is final when it is
                // passed outward.
                if (!open.empty()) inside_[open.back()] = std::max(inside_[open.back()], inside_[start] + 1);
            }
        }
    }
    size_t Close(size_t open) const { return close_[open]; }
    int32_t Depth(size_t open) const { return inside_[open] + 1; }

private:
    std::vector<size_t> close_;
    std::vector<int32_t> inside_;  // the deepest nesting of brackets inside each bracket
};

// The tag at text[i] == '<': its name (letters and digits up to ':') and its value up to the '>' that
// closes it.
TagRead readTag(const std::u16string& text, const Brackets& brackets, size_t i, ParsedTag& tag) {
    size_t j = i + 1;
    while (j < text.size() && ((text[j] >= u'a' && text[j] <= u'z') || (text[j] >= u'A' && text[j] <= u'Z') ||
                               (text[j] >= u'0' && text[j] <= u'9')))
        ++j;
    // A tag needs at least one letter or digit before the colon, so "<" in "a < b" is no tag.
    if (j == i + 1 || j >= text.size() || text[j] != u':') return TagRead::kNotATag;
    size_t close = brackets.Close(i);
    // The depth limit also counts character codes within a value, as their brackets are brackets
    // here too.
    if (close == std::u16string::npos || brackets.Depth(i) > kMaxNesting) return TagRead::kBroken;
    // For "<ct:Italic>" at 0, j is 3 and close is 10, so the value is the 10 - 3 - 1 = 6
    // characters from 4, and next is 11. Only letters and digits precede the colon, so close lies
    // beyond j. The tag is filled in only on success.
    tag.name = text.substr(i + 1, j - i - 1);
    tag.value = text.substr(j + 1, close - j - 1);
    tag.next = close + 1;
    return TagRead::kTag;
}

// The sub-tags of a hyperlink value ("=<Name:value><Name:value>..."), by name.
std::map<std::u16string, std::u16string> subTags(const std::u16string& value, bool& broken) {
    std::map<std::u16string, std::u16string> tags;
    // Positions here count from the start of the value, so the brackets of the whole text cannot
    // be used.
    Brackets brackets(value);
    // Text between sub-tags, such as the leading '=', is skipped. When no '<' is left, find
    // returns npos, which ends the loop.
    for (size_t i = value.find(u'<'); i < value.size(); i = value.find(u'<', i)) {
        ParsedTag tag;
        if (readTag(value, brackets, i, tag) != TagRead::kTag) {
            // The sub-tags read up to this point are kept, and the caller counts one problem.
            broken = true;
            break;
        }
        // A repeated name keeps the last value. Unescaping waits until the sub-tags are split, as
        // earlier it would expose escaped brackets.
        tags[tag.name] = unescape(tag.value);
        i = tag.next;
    }
    return tags;
}

class Importer {
public:
    explicit Importer(IDataBase* db) : db_(db) {}

    void Run(const std::u16string& text) {
        Brackets brackets(text);
        size_t i = 0;
        while (i < text.size()) {
            char16_t c = text[i];
            char16_t decoded = 0;
            size_t next = 0;
            ParsedTag tag;
            // Escapes are tested first, so "\<" is text and never starts a tag. Codes come before
            // tags, because readTag would report "<0x0007>" as no tag.
            if (c == u'\\' && i + 1 < text.size()) {
                append(text[i + 1]);
                i += 2;
            } else if (c == u'<' && readCode(text, i, decoded, next)) {
                append(decoded);
                i = next;
            } else if (c == u'<') {
                TagRead read = readTag(text, brackets, i, tag);
                if (read == TagRead::kTag) {
                    // Moved past the tag before the line end is looked for. At the end of the text
                    // i equals the size, which compare allows.
                    i = tag.next;
                    // The header and the style definitions are lines of their own.
                    if (apply(tag) && text.compare(i, 2, u"\r\n") == 0) i += 2;
                } else {
                    // A bracket that opens no tag is kept as text; the input was not well formed.
                    ++problems_;
                    append(c);
                    ++i;
                }
            } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                // CR LF counts as one character, so it also uses up just one of a hyperlink's
                // length.
                append(kParagraphEnd);
                i += 2;
            } else {
                append(c);
                ++i;
            }
        }
        resolveSources();
    }

    int32_t Problems() const { return problems_; }

    StoryText Content() const {
        StoryText content;
        // The fragment goes in front of the end-of-story character, which is why the last position
        // below is that character's.
        content.Insert(0, fragment_);
        if (!fragment_.paras.empty()) {
            // The last paragraph keeps its own attributes rather than the end of story's.
            int32_t last = content.Length() - 1;
            content.SetParagraphStyle(last, last, fragment_.paras.back().style, true);
            content.SetParagraphOverrides(last, last, fragment_.paras.back().overrides);
        }
        return content;
    }

private:
    // Text, character attributes and paragraph attributes grow together, one entry per character.
    // A paragraph end takes the attributes of the paragraph it ends, since the next paragraph's
    // tag comes after it.
    void append(char16_t c) {
        CharAttributes chars = chars_;
        if (hyperlinkLeft_ > 0) {
            chars.hyperlink = hyperlinkSource_;
            --hyperlinkLeft_;
        }
        fragment_.text += c;
        fragment_.chars.push_back(chars);
        fragment_.paras.push_back(para_);
    }

    // Without a database nothing is looked up or created, which is what Check relies on.
    UID style(IStyleInfo::Kind kind, const std::u16string& name) {
        if (!db_ || name.empty()) return kInvalidUID;
        UID uid = TextStyles::FindStyle(db_, kind, name);
        if (uid == kInvalidUID) uid = TextStyles::CreateStyle(db_, kind, name, kInvalidUID, {});
        // The default style is stored as no style, the counterpart of styleName() on export.
        return isDefault(kind, uid) ? kInvalidUID : uid;
    }
    bool isDefault(IStyleInfo::Kind kind, UID uid) const {
        const std::u16string& name =
            kind == IStyleInfo::kParagraph ? TextStyles::kDefaultParagraphStyleName : TextStyles::kDefaultCharacterStyleName;
        return uid == TextStyles::FindStyle(db_, kind, name);
    }

    // Applies the tag; true for a tag that stands on a line of its own.
    bool apply(const ParsedTag& tag) {
        std::u16string value = unescape(tag.value);
        if (const TagName* known = find(kTags, tag.name)) {
            switch (static_cast<Tag>(known - kTags)) {
                case kHeaderTag: return true;
                // A paragraph style tag also clears the paragraph overrides, so they do not run on
                // into the next paragraph. Character attributes last until their own tags change
                // them.
                case kParaStyle: para_ = {style(IStyleInfo::kParagraph, value), {}}; break;
                case kCharStyle: chars_.style = style(IStyleInfo::kCharacter, value); break;
                case kDefineParaStyle: style(IStyleInfo::kParagraph, value); return true;
                case kDefineCharStyle: style(IStyleInfo::kCharacter, value); return true;
                // Gets the value with its escapes, because subTags has to tell real brackets from
                // escaped ones.
                case kHyperlink: hyperlink(tag.value); break;
                case kHyperlinkDest: destination(tag.value); break;
            }
        } else if (const TagName* chars = find(kCharOverrides, tag.name)) {
            set(chars_.overrides, chars->shortName, value);
        } else if (const TagName* para = find(kParaOverrides, tag.name)) {
            set(para_.overrides, para->shortName, value);
        }
        // Any other tag is dropped.
        return false;
    }
    // An empty value ends the override, so "<ct:>" takes away what "<ct:Italic>" set.
    static void set(TextOverrides& overrides, const std::u16string& name, const std::u16string& value) {
        if (value.empty())
            overrides.erase(name);
        else
            overrides[name] = value;
    }

    void hyperlink(const std::u16string& value) {
        bool broken = false;
        auto tags = subTags(value, broken);
        problems_ += broken ? 1 : 0;
        HyperlinkData data;
        // A sub-tag that is absent reads as an empty string, since operator[] adds an empty entry.
        data.name = tags[u"HyperlinkName"];
        data.key = tags[u"HyperlinkDestKey"];
        int32_t length = 0;
        // "12" gives 1 and then 12, and characters that are not digits are passed over. The cap of
        // 1 << 24 keeps the next step at 167772169 or less, within 32 bits.
        for (char16_t c : tags[u"HyperlinkLength"]) length = c >= u'0' && c <= u'9' ? std::min(length * 10 + (c - u'0'), 1 << 24) : length;
        // A new source replaces whatever was left of the count of the one before.
        hyperlinkLeft_ = length;
        hyperlinkSource_ = db_ ? Hyperlinks::NewSource(db_, data) : kInvalidUID;
        pendingSources_.push_back({hyperlinkSource_, tags[u"HyperlinkDest"]});
    }
    void destination(const std::u16string& value) {
        bool broken = false;
        auto tags = subTags(value, broken);
        problems_ += broken ? 1 : 0;
        // Broken values are counted before this return, so a dry run sees them as well. A
        // destination whose name is already there is left as it is.
        if (!db_ || Hyperlinks::FindDestination(db_, tags[u"HyperlinkDestName"]) != kInvalidUID) return;
        HyperlinkData data;
        data.name = tags[u"HyperlinkDestName"];
        data.key = tags[u"HyperlinkDestKey"];
        data.url = tags[u"HyperlinkDestUrl"];
        data.hidden = tags[u"Hidden"] == u"1";
        Hyperlinks::NewDestination(db_, data);
    }
    // Sources may come before the destinations they name.
    void resolveSources() {
        for (const auto& [source, name] : pendingSources_) {
            InterfacePtr<IHyperlink> link(db_, source, IID_IHYPERLINK);
            if (!link) continue;
            // The data is read, given its destination and written back whole, which preserves the
            // name and key set by hyperlink().
            HyperlinkData data = link->Get();
            data.destination = Hyperlinks::FindDestination(db_, name);
            link->Set(data);
        }
    }

    IDataBase* db_;
    StoryFragment fragment_;
    ParaAttributes para_;
    CharAttributes chars_;
    UID hyperlinkSource_ = kInvalidUID;
    int32_t hyperlinkLeft_ = 0;
    std::vector<std::pair<UID, std::u16string>> pendingSources_;
    int32_t problems_ = 0;
};

}  // namespace

std::u16string Export(IDataBase* db, UID story, int32_t start, int32_t end, Form form) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model) return {};
    const StoryText& text = model->GetContent();
    // With five characters and the end-of-story character the length is 6, so a range of 2 to 99
    // becomes 2 to 5. An end before the start gives an empty range, which exports as the header
    // alone.
    start = std::clamp(start, 0, text.Length() - 1);
    end = std::clamp(end, start, text.Length() - 1);
    return Exporter(db, text, form).Run(start, end);
}

Fit Check(const std::u16string& text) {
    if (text.empty()) return kCannotImport;
    // Unknown tags are not counted as problems, and neither is a missing header, so plain text
    // without brackets is a full import.
    Importer dry(nullptr);
    dry.Run(text);
    return dry.Problems() == 0 ? kFullImport : kPartialImport;
}

StoryText Import(IDataBase* db, const std::u16string& text) {
    Importer importer(db);
    importer.Run(text);
    return importer.Content();
}

}  // namespace TaggedText
