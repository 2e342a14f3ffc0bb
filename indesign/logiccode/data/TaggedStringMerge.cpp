// The tagged-text merge of server fragments into the host's export of the target paragraph.
#include "TaggedStringMerge.h"

#include "IDocument.h"
#include "IHyperlink.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpTaggedTextUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemBaseTextHelper.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Rewrites a tagged-text fragment once, on construction, and later splices it into an exported
// header. The constructor first finds the document and workspace, since style lookup and hyperlink
// keys depend on them, then mergeFragment repairs nested tags and walks the text character by
// character. That walk fills the shared state: the body, the open tag names, the paragraph styles
// used, the first and last style, and the hyperlink definitions. getMergeInto only reads those
// results, so it can run again with another header. TagIndex serves the scans that need to find
// where a tag ends.
constexpr const char* kCategory = "VORNPageItemTextHelper";
const std::u16string kPStyle = u"<pstyle:";
const std::u16string kParaStyle = u"<ParaStyle:";
const std::u16string kCStyle = u"<cstyle:";
const std::u16string kCharStyleRef = u"<CharStyleRef:";
const std::u16string kHyperlinkStart = u"<ZORVAHyperlink";
const std::u16string kHyperlinkEnd = u"</ZORVAHyperlink>";
// Characters below this separate the lines of an export.
constexpr char16_t kFirstPrintable = 0x1e;
// The host's separator inside style names.
constexpr char16_t kStyleGroupSeparator = 0xe00b;
// How much of a badly formed element its log line shows.
constexpr size_t kLoggedTagLength = 200;
// The length of a character code "<0xXXXX>".
constexpr size_t kCharCodeLength = 8;

// Where the tags of a text end, found in one forward scan, so that reading the tag at any '<' does
// not scan the rest of the text again (a value with many unmatched '<' stays linear).
class TagIndex {
public:
    // Three passes: mark escaped characters, record the nesting balance with the position of each
    // closing '>', then fill nextMark_ from the back. For "<a:<b:x>>" the balance is 1 at the
    // first colon, 2 at the second, 1 after the inner '>' and 0 after the outer one.
    explicit TagIndex(const std::u16string& text) : text_(text), nextMark_(text.size() + 1, std::u16string::npos) {
        // A backslash escapes only when it is not escaped itself, so in "\\<" with two backslashes
        // the '<' still opens a tag.
        std::vector<bool> escaped(text.size(), false);
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == u'\\' && !escaped[i]) escaped[i + 1] = true;
        // balance_[i]: unescaped '<' minus unescaped '>' in text[0, i]
        balance_.resize(text.size());
        int64_t balance = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const bool mark = !escaped[i] && (text[i] == u'<' || text[i] == u'>');
            if (mark) balance += text[i] == u'<' ? 1 : -1;
            balance_[i] = balance;
            // The forward scan appends the positions in rising order, which the binary search in
            // read() relies on.
            if (mark && text[i] == u'>') closes_[balance].push_back(i);
        }
        for (size_t i = text.size(); i-- > 0;) {
            const bool mark = !escaped[i] && (text[i] == u':' || text[i] == u'<' || text[i] == u'>');
            nextMark_[i] = mark ? i : nextMark_[i + 1];
        }
    }

    // A tag at a '<': its name through the first unescaped ':' and its value through the '>' that
    // closes the nesting. False when the text holds no complete tag there.
    bool read(size_t at, std::u16string& name, std::u16string& value) const {
        // In "<a:<b:x>>" a read at 0 finds the colon at 2 with balance 1, looks up balance 0 and
        // gets the '>' at 8: the name is "<a:" and the value "<b:x>>". The value keeps its closing
        // '>', so a reset tag such as "<cstyle:>" has the value ">" and a size above 1 means a
        // real value.
        if (at + 1 >= text_.size()) return false;
        const size_t colon = nextMark_[at + 1];
        if (colon == std::u16string::npos || text_[colon] != u':') return false;
        // The first '>' after the colon that brings the balance one below the colon's.
        auto found = closes_.find(balance_[colon] - 1);
        if (found == closes_.end()) return false;
        auto close = std::upper_bound(found->second.begin(), found->second.end(), colon);
        if (close == found->second.end()) return false;
        name = text_.substr(at, colon + 1 - at);
        value = text_.substr(colon + 1, *close - colon);
        return true;
    }

private:
    // Held by reference: the text must outlive the index and stay unchanged while read() is in
    // use.
    const std::u16string& text_;
    std::vector<size_t> nextMark_;  // the first unescaped ':', '<' or '>' at or after each position
    std::vector<int64_t> balance_;
    std::unordered_map<int64_t, std::vector<size_t>> closes_;  // balance after a '>' -> its positions
};

// A whole character code "<0xXXXX>" at the position, its length; 0 when there is none.
size_t charCodeAt(const std::u16string& text, size_t at) {
    char16_t code = 0;
    if (!parseTaggedCharCode(text.substr(at, kCharCodeLength), code)) return 0;
    return text.find(u'>', at) - at + 1;
}

std::u16string decimal(int64_t value) { return dtpVORNStringUtils::fromUTF8(std::to_string(value)); }

// Backslashes before the characters a URL or link text must not carry plainly in a tag.
std::u16string escapeFor(const std::u16string& text, const std::u16string& special) {
    std::u16string out;
    for (char16_t c : text) {
        if (special.find(c) != std::u16string::npos) out += u'\\';
        out += c;
    }
    return out;
}

// Decodes a tag value; keepEscaped lists what stays escaped, codeE00B the form of that code.
std::u16string decodeValue(const std::u16string& value, bool applyForm) {
    // With applyForm the result can go back into a tag, without it the result is the plain name.
    // "A<0xE00B>B" becomes "A\:B" in the first form and keeps the bare U+E00B between A and B in
    // the second.
    std::u16string out;
    for (size_t i = 0; i < value.size(); ++i) {
        char16_t c = value[i];
        char16_t code = 0;
        if (c == u'<' && value.size() - i >= kCharCodeLength &&
            parseTaggedCharCode(value.substr(i, kCharCodeLength), code) && value[i + kCharCodeLength - 1] == u'>') {
            // A decoded '<', '>' or backslash gets a backslash in the apply form, because as a
            // plain character it would change where the rewritten tag ends.
            if (applyForm && code == kStyleGroupSeparator)
                out += u"\\:";
            else if (applyForm && (code == u'<' || code == u'>' || code == u'\\'))
                out += std::u16string{u'\\', code};
            else
                out += code;
            i += kCharCodeLength - 1;
        } else if (c == u'\\') {
            // A final backslash has nothing to escape, so it is logged and dropped.
            if (i + 1 == value.size()) {
                DTP_LOG(dtpLog::kError, "Backslash without a following char\n");
                break;
            }
            // In the form written back into a tag, what would end or open a tag stays escaped.
            char16_t next = value[++i];
            if (applyForm && (next == u'<' || next == u'>' || next == u'\\' || next == u':')) out += u'\\';
            out += next;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool beginsWithParagraphStyleTag(const std::u16string& text) {
    return text.compare(0, kPStyle.size(), kPStyle) == 0 || text.compare(0, kParaStyle.size(), kParaStyle) == 0;
}

bool TaggedStringMerge::isParagraphStyleTag(const std::u16string& name) { return name == kPStyle || name == kParaStyle; }

TaggedStringMerge::TaggedStringMerge(const std::u16string& fragment, const IPMUnknown* item) {
    InterfacePtr<IDocument> fDocumentInterface(inVORNLogicUtils::queryDocument(GetUIDRef(item)));
    // Without a document or workspace the merge never runs, and the body stays empty.
    if (!DTP_ASSERT(fDocumentInterface)) return;
    fDocument = GetUIDRef(fDocumentInterface.get());
    fWorkspace = UIDRef(fDocument.GetDataBase(), fDocumentInterface->GetDocWorkSpace());
    InterfacePtr<IWorkspace> iWorkspace(fWorkspace, IID_IWORKSPACE);
    if (!DTP_ASSERT(iWorkspace)) return;
    mergeFragment(fragment);
}

std::u16string TaggedStringMerge::getApplyStyleName(const std::u16string& value) { return decodeValue(value, true); }

std::u16string TaggedStringMerge::styleNameFromTaggedForm(const std::u16string& value) {
    return decodeValue(value, false);
}

bool TaggedStringMerge::closeParagraphStyleTags() {
    // Both names are erased, and only the record of them goes: no reset tag is written here. The
    // caller decides whether the body needs one.
    bool had = fOpenTags.erase(kPStyle) + fOpenTags.erase(kParaStyle) > 0;
    return had;
}

// Works on a copy and replaces the fragment only if something changed and every tag was closed.
// "<cstyle:A>x<cstyle:B>y<cstyle:>z<cstyle:>" becomes
// "<cstyle:A>x<cstyle:><cstyle:B>y<cstyle:><cstyle:A>z<cstyle:>".
void TaggedStringMerge::checkTextForStyleTagFaults(std::u16string& fragment) {
    std::map<std::u16string, std::vector<std::u16string>> open;  // name -> values, innermost last
    std::u16string out;
    bool changed = false, stopped = false;
    const TagIndex tags(fragment);
    for (size_t i = 0; i < fragment.size() && !stopped; ++i) {
        char16_t c = fragment[i];
        if (c == u'\\') {
            // An escaped pair is copied whole, so that an escaped '<' is not taken for a tag.
            out += fragment.substr(i, 2);
            ++i;
            continue;
        }
        std::u16string name, value;
        size_t code = c == u'<' ? charCodeAt(fragment, i) : 0;
        if (c != u'<' || code || !tags.read(i, name, value)) {
            out += code ? fragment.substr(i, code) : std::u16string(1, c);
            if (code) i += code - 1;
            continue;
        }
        // The name without its '<' and ':', from which the reset and reopening tags are built.
        std::u16string bare = name.substr(1, name.size() - 2);
        auto found = open.find(bare);
        if (value == u">") {
            if (found == open.end()) {
                // A reset without an opening tag makes the nesting ambiguous, so the repair is
                // given up and the fragment stays as it came.
                stopped = true;
                break;
            }
            out += name + value;
            found->second.pop_back();
            if (found->second.empty())
                open.erase(found);
            else
                out += u"<" + bare + u":" + found->second.back();
        } else {
            if (found != open.end()) {
                changed = true;
                out += u"<" + bare + u":>";
            }
            open[bare].push_back(value);
            out += name + value;
        }
        // Jumps to the tag's closing '>', so tags nested inside a value are copied with it and not
        // tracked.
        i += name.size() + value.size() - 1;
    }
    if (changed && !stopped && open.empty()) {
        fragment = out;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "import text adapted to %ls\n", fragment.c_str());
    } else {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "pImportText unchanged %ls\n", fragment.c_str());
    }
}

void TaggedStringMerge::mergeFragment(const std::u16string& fragment) {
    std::u16string text = fragment;
    checkTextForStyleTagFaults(text);
    // Built only after the repair, since the repair may replace the text and shift its positions.
    const TagIndex tags(text);
    // A backslash is not written when it is met. It is held in "escaped" until the next character
    // shows how the pair must be written.
    bool escaped = false, pendingReset = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            if (escaped) fBody += u'\\';
            fBody += c;
            // The close comes first in the condition because it must happen at each paragraph end,
            // whether or not a reset is pending. "<pstyle:A>one<pstyle:>\rtwo", with \r as the
            // paragraph end, gives "<pstyle:A>one", the paragraph end, then "<pstyle:>two".
            if (closeParagraphStyleTags() && pendingReset) {
                // If the next tag before the following paragraph end sets a paragraph style, that
                // tag replaces the old style and no reset is written.
                size_t next = text.find_first_of(u"<\r", i + 1);
                std::u16string name, value;
                bool styleFollows = next != std::u16string::npos && text[next] == u'<' &&
                                    tags.read(next, name, value) && isParagraphStyleTag(name);
                if (!styleFollows) fBody += kPStyle + u">";
            }
            // Forgotten at each paragraph end, so that only a style in the last paragraph
            // survives.
            fLastParaStyle = kInvalidUID;
            pendingReset = false;
            escaped = false;
        } else if (c == u'<' && escaped) {
            fBody += u"\\<";
            escaped = false;
        } else if (c == u'<') {
            size_t next = i;
            // Tried before the general tag reading, which could take a colon inside an attribute,
            // such as one in the target, for the end of a tag name.
            if (handleHyperlink(i, text, next)) {
                // A badly formed element keeps its '<' as plain text.
                if (next == i) fBody += u"\\<";
                i = next;
                continue;
            }
            // A character code has no colon, so read() would reject it and its '<' would be
            // escaped into plain text.
            if (size_t code = charCodeAt(text, i)) {
                fBody += text.substr(i, code);
                i += code - 1;
                continue;
            }
            std::u16string name, value;
            if (!tags.read(i, name, value)) {
                fBody += u"\\<";  // a '<' that opens no tag is text
                continue;
            }
            const size_t end = i + name.size() + value.size();
            const bool isOpen = fOpenTags.count(name) != 0;
            // Resets have a value of just ">" and name no style. For the others the closing '>' is
            // cut off first, because both style name forms are made from the name alone.
            if (isParagraphStyleTag(name) && value.size() > 1) {
                const std::u16string tagged = value.substr(0, value.size() - 1);
                fUsedParaStyles.insert(getApplyStyleName(tagged));
                UID style = inVORNPageItemBaseTextHelper::getStyleUID(styleNameFromTaggedForm(tagged), fWorkspace);
                // Only a tag at position 0 counts as the first style. getMergeInto uses it to
                // choose between replacing the header's paragraph style and inserting at the
                // marker.
                if (i == 0)
                    fFirstParaStyle = style;
                else if (end < text.size())
                    fLastParaStyle = style;
            }
            if (!isOpen) {
                // A reset for a name that is not open is dropped, so the body holds no reset
                // without its opening tag.
                if (value.size() > 1) {
                    fBody += name + getApplyStyleName(value);
                    fOpenTags.insert(name);
                }
            } else if (value == u">") {
                if (isParagraphStyleTag(name)) {
                    // The reset of a paragraph style is held back until the paragraph end, and the
                    // name stays open until then.
                    pendingReset = true;
                } else {
                    fOpenTags.erase(name);
                    fBody += name + u">";
                }
            } else {
                // Reached when the repair left the text alone, for instance because a tag was
                // never closed. "<cstyle:A>x<cstyle:B>y" becomes
                // "<cstyle:A>x<cstyle:><cstyle:B>y", and the end of the merge adds the last
                // "<cstyle:>".
                fBody += name + u">" + name + value;
            }
            i = end - 1;
        } else if (c == u'\\') {
            if (escaped) fBody += u"\\\\";
            escaped = !escaped;
        } else {
            if (escaped) fBody += u'\\';
            escaped = false;
            fBody += c;
        }
    }
    if (escaped) fBody += u"\\\\";  // a lone final backslash stays a backslash
    // Paragraph styles are taken out before the loop, so that the body does not end in a paragraph
    // style reset. Every other open tag gets its reset.
    closeParagraphStyleTags();
    for (const std::u16string& name : fOpenTags) fBody += name + u">";
    fOpenTags.clear();
}

int32_t TaggedStringMerge::nextHyperlinkKey() {
    InterfacePtr<IHyperlinkList> hyperlinkTable(fDocument, IID_IHYPERLINKLIST);
    if (!DTP_ASSERT(hyperlinkTable)) return -1;
    // Keys stay unique among the document's destinations: past their count and their largest key.
    int64_t used = static_cast<int64_t>(hyperlinkTable->GetDestinations().size());
    // Digits of each key are read as one number and other characters skipped. With three
    // destinations keyed 1, 2 and 7 the new keys are 8, 9 and so on; the counter keeps them apart
    // within one fragment, whose destinations are not in the table yet.
    for (UID destination : hyperlinkTable->GetDestinations()) {
        InterfacePtr<IHyperlink> link(fDocument.GetDataBase(), destination, IID_IHYPERLINK);
        if (!link) continue;
        int64_t key = 0;
        for (char16_t c : link->Get().key) key = (c >= u'0' && c <= u'9' && key < INT32_MAX) ? key * 10 + (c - u'0') : key;
        used = std::max(used, key);
    }
    return static_cast<int32_t>(used) + ++fHyperlinkCounter;
}

bool TaggedStringMerge::handleHyperlink(size_t position, const std::u16string& fragment, size_t& next) {
    if (fragment.compare(position, kHyperlinkStart.size(), kHyperlinkStart) != 0) return false;
    // The end tag found last serves every start before it: many starts without an end scan once.
    if (fHyperlinkEnd == std::u16string::npos ? position < fHyperlinkEndSearched : fHyperlinkEnd < position) {
        // The cached end holds only for one text scanned with rising positions, which is how
        // mergeFragment calls this.
        fHyperlinkEnd = fragment.find(kHyperlinkEnd, position);
        fHyperlinkEndSearched = position;
    }
    const size_t close = fHyperlinkEnd;
    if (close == std::u16string::npos) {
        DTP_LOG(dtpLog::kError, "Hyperlink tag badly formed [%ls] - ignored\n",
                fragment.substr(position, kLoggedTagLength).c_str());
        // An unmoved position together with true tells the caller to write the '<' as text and go
        // on behind it.
        next = position;
        return true;
    }
    dtpXMLElement element;
    element.fromString(fragment.substr(position, close + kHyperlinkEnd.size() - position));
    // The content lies between the start tag's '>' (outside quoted values) and the end tag.
    size_t contentStart = position;
    // Quotes are followed so that a '>' inside an attribute value does not end the start tag
    // early.
    for (char16_t quote = 0; contentStart < close; ++contentStart) {
        char16_t c = fragment[contentStart];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            break;
        }
    }
    const std::u16string content = fragment.substr(contentStart + 1, close - contentStart - 1);
    int32_t key = nextHyperlinkKey();
    // Without a key the element is left to the caller's general tag handling; nothing has been
    // written to the body yet.
    if (key < 0) return false;
    const std::u16string target = element.getAttribute(u"target");
    std::u16string style = element.getAttribute(u"style");

    // The character style named by the style's CharStyleRef tags (the last one) leaves them empty.
    std::u16string linkStyle, emptied;
    const TagIndex styleTags(style);
    size_t copied = 0;
    for (size_t at = style.find(kCharStyleRef); at != std::u16string::npos; at = style.find(kCharStyleRef, at + 1)) {
        std::u16string name, value;
        // Skips references inside a value already taken, and empty ones.
        // "<CharStyleRef:Link><X:1>" yields the link style "Link" and leaves
        // "<CharStyleRef:><X:1>".
        if (at < copied || !styleTags.read(at, name, value) || value.size() <= 1) continue;
        linkStyle = value.substr(0, value.size() - 1);
        emptied += style.substr(copied, at + name.size() - copied);
        copied = at + name.size() + value.size() - 1;
    }
    style = emptied + style.substr(copied);
    // The link text: the content's characters outside its tags.
    const TagIndex contentTags(content);
    std::u16string linkText;
    for (size_t i = 0; i < content.size(); ++i) {
        std::u16string name, value;
        if (content[i] == u'\\' && i + 1 < content.size()) {
            // An escaped character counts once, without its backslash, because the length written
            // below is that of the visible text: "<cstyle:B>ab<cstyle:>c" gives "abc" and length
            // 3.
            linkText += content[++i];
        } else if (content[i] == u'<' && contentTags.read(i, name, value)) {
            i += name.size() + value.size() - 1;
        } else {
            linkText += content[i];
        }
    }
    // The target "a/b?c=1" becomes "a\/b\?c\=1".
    const std::u16string url = escapeFor(target, u"\\<>%&/:=?_");
    const std::u16string keyText = decimal(key);
    // The same name and key go into the link and its definition, which ties the two together.
    const std::u16string dest = getHyperLinkURL(url, key);
    if (!linkStyle.empty()) fBody += kCStyle + linkStyle + u">";
    fBody += u"<Hyperlink:=<HyperlinkName:" + escapeFor(linkText, u"\\<>") + u"-" + keyText + u">" +
             u"<HyperlinkDest:" + dest + u">" + u"<HyperlinkDestKey:" + keyText + u">" + u"<HyperlinkLength:" +
             decimal(static_cast<int64_t>(linkText.size())) + u">" + style + u">";
    if (linkStyle.empty()) {
        // The content bypasses fOpenTags in both branches, so mergeFragment adds no resets for
        // tags opened in it.
        fBody += content;
    } else {
        for (size_t i = 0; i < content.size(); ++i) {
            std::u16string name, value;
            if (content[i] == u'\\' && i + 1 < content.size()) {
                fBody += content.substr(i++, 2);
            } else if (content[i] == u'<' && contentTags.read(i, name, value)) {
                // The link style gives way to a character style inside the content and returns
                // after that style's reset. With link style L, "a<cstyle:B>b<cstyle:>c" becomes
                // "a<cstyle:><cstyle:B>b<cstyle:><cstyle:L>c", and the final reset follows.
                if (name == kCStyle && value != u">") fBody += kCStyle + u">";
                fBody += name + value;
                if (name == kCStyle && value == u">") fBody += kCStyle + linkStyle + u">";
                i += name.size() + value.size() - 1;
            } else {
                fBody += content[i];
            }
        }
        fBody += kCStyle + u">";
    }
    fHyperlinkDefinitions += u"<HyperlinkDestDefn:=<HyperlinkDestName:" + dest + u"><HyperlinkDestKey:" + keyText +
                             u"><HyperlinkDestUrl:" + url + u"><Hidden:1>>";
    // The last character of the end tag; the caller's loop steps past it.
    next = close + kHyperlinkEnd.size() - 1;
    return true;
}

std::u16string TaggedStringMerge::getHyperLinkURL(const std::u16string& escapedURL, int32_t key) {
    const std::u16string keyText = decimal(key);
    std::u16string url = escapedURL;
    if (url.size() + keyText.size() + 1 > kMaxDestinationLength) {
        DTP_LOG(dtpLog::kInfo, "URL Exceeds 292 characters truncating %ls\n", escapedURL.c_str());
        // Leaves room for "-" and the key: with key 12 the URL is cut to 289 characters, and 289 +
        // 1 + 2 makes 292.
        url.resize(kMaxDestinationLength - 1 - keyText.size());
        // An odd run of backslashes at the cut would escape the "-".
        size_t backslashes = 0;
        while (backslashes < url.size() && url[url.size() - 1 - backslashes] == u'\\') ++backslashes;
        if (backslashes % 2) url.pop_back();
    }
    return url + u"-" + keyText;
}

void TaggedStringMerge::takeLineSeparator(const std::u16string& header) {
    // Takes the first whole run of characters below the limit, so a carriage return and line feed
    // stay together. A header without one gives an empty separator.
    size_t start = 0;
    while (start < header.size() && header[start] >= kFirstPrintable) ++start;
    size_t end = start;
    while (end < header.size() && header[end] < kFirstPrintable) ++end;
    fLineSeparator = header.substr(start, end - start);
}

void TaggedStringMerge::removeStyleDefinitions(std::u16string& header, const std::u16string& separator) {
    for (size_t at = header.find(u"<dps:"); at != std::u16string::npos; at = header.find(u"<dps:", at)) {
        // Without a separator after the definition, everything up to the end of the header goes.
        // The search resumes at the same position because the rest has moved up.
        size_t end = separator.empty() ? std::u16string::npos : header.find(separator, at);
        header.erase(at, end == std::u16string::npos ? std::u16string::npos : end + separator.size() - at);
    }
}

void TaggedStringMerge::removeBookmarks(std::u16string& header) {
    for (size_t at = header.find(u"<BmDfn:"); at != std::u16string::npos; at = header.find(u"<BmDfn:", at)) {
        // Counts nested tags, so the definition ends at the '>' matching its own '<'; escaped
        // characters are stepped over.
        int depth = 0;
        size_t end = at;
        for (; end < header.size(); ++end) {
            if (header[end] == u'\\') {
                ++end;
                continue;
            }
            if (header[end] == u'<') ++depth;
            if (header[end] == u'>' && --depth == 0) break;
        }
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "deleting bookmark %ls\n", header.substr(at, end + 1 - at).c_str());
        header.erase(at, end + 1 - at);  // an unclosed definition goes to the end
    }
}

std::u16string TaggedStringMerge::getMergeInto(const std::u16string& pHeader) {
    // Must come before the style definitions are removed, since each of them is cut at this
    // separator.
    takeLineSeparator(pHeader);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto pHeader is %ls\n", pHeader.c_str());
    std::u16string header = pHeader;
    removeStyleDefinitions(header, fLineSeparator);
    removeBookmarks(header);
    size_t f = header.find(kPStyle);
    size_t u = f == std::u16string::npos ? std::u16string::npos : findUnescaped(header, u'>', f);
    // Without a paragraph style in the header f is npos, and the whole header is taken here.
    std::u16string result = header.substr(0, f);
    for (const std::u16string& name : fUsedParaStyles) result += u"<dps:" + name + u">" + fLineSeparator;
    if (f == std::u16string::npos) f = header.size();
    fFoundMarker = true;
    if (fFirstParaStyle == kInvalidUID) {
        // The last ">x" is the insertion point. Header "H<pstyle:N>x" with body "abc" and no
        // styles used gives "H<pstyle:N>abcx": the marker itself stays, behind the body.
        size_t marker = header.rfind(u">x");
        if (marker == std::u16string::npos || marker < f) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto header is %ls\n", header.c_str());
            DTP_ERROR_MESSAGE("Couldn't find the marker");
            fFoundMarker = false;
            if (u != std::u16string::npos) result += header.substr(u + 1);
        } else {
            const std::u16string before = header.substr(f, marker + 1 - f), after = header.substr(marker + 1);
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto header.substr1 %ls\n", before.c_str());
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto additionText %ls\n", fBody.c_str());
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto header.substr2 %ls\n", after.c_str());
            result += before + fBody + after;
        }
    } else {
        // The body brings its own style, so the header's first paragraph style tag is left out and
        // the text after it follows the body.
        result += fBody;
        if (u != std::u16string::npos) result += header.substr(u + 1);
    }
    if (!fHyperlinkDefinitions.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "Adding hyperlink definitions %ls\n", fHyperlinkDefinitions.c_str());
        result += fHyperlinkDefinitions;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "getMergeInto result %ls\n", result.c_str());
    return result;
}
