// The tagged-text scanner: one walk that classifies and normalises a text for a story. The walk
// reads the input once and appends to the scanned text; escapes noted while the text still counts
// as plain are carried out in one pass when it turns out tagged.
#include "TaggedTextScan.h"

#include "dtpVORNStringUtils.h"

#include <string_view>

namespace {
constexpr std::u16string_view kReferencePrefix = u"VORN";
constexpr std::u16string_view kHyperlinkEnd = u"</ZORVAHyperlink>";
constexpr size_t kMaxCodeDigits = 4;
constexpr size_t kMinCodeLength = 6;  // more than "<0xD>": a shorter code ending the text is no code

bool isAlphanumeric(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }
bool startsWith(const std::u16string& text, size_t position, std::u16string_view what) {
    return position <= text.size() && std::u16string_view(text).substr(position).starts_with(what);
}
}  // namespace

// The noted position is the size before the append, which is where the character is about to land.
void TaggedTextScan::appendEscaped(char16_t c) {
    if (tagged)
        text += u'\\';
    else
        pendingEscapes.push_back(text.size());
    text += c;
}

// A repeated call does nothing. The positions count in the text without the new backslashes, so
// the pieces are copied from the old text into a fresh one: "a>b" with position 1 noted becomes
// "a\>b".
void TaggedTextScan::becomeTagged() {
    if (tagged) return;
    tagged = true;
    if (!pendingEscapes.empty()) {
        std::u16string escaped;
        escaped.reserve(text.size() + pendingEscapes.size());
        size_t from = 0;
        for (size_t position : pendingEscapes) {
            escaped.append(text, from, position - from);
            escaped += u'\\';
            from = position;
        }
        escaped.append(text, from, std::u16string::npos);
        text = std::move(escaped);
    }
    pendingEscapes.clear();
    // Tagged text keeps its CR LF pairs and existing escapes, so the noted deletions are dropped
    // unused.
    pendingDeletions.clear();
}

// A remembered position serves until the walk has passed it, and a remembered npos ends the
// searching. This relies on from never decreasing between calls.
size_t TaggedTextScan::nextClose(const std::u16string& in, size_t from) {
    if (!closeKnown || (closePosition != std::u16string::npos && closePosition < from)) {
        closePosition = in.find(u'>', from);
        closeKnown = true;
    }
    return closePosition;
}

// Expects a "<" at in[i]. Each case returns a position past i, so the walk moves on.
size_t TaggedTextScan::scanBracket(const std::u16string& in, size_t i) {
    size_t remaining = in.size() - i;
    // A reference tag of the system in tag form stays literal text.
    bool reference = (remaining > kReferencePrefix.size() && startsWith(in, i + 1, kReferencePrefix)) ||
                     (remaining > kReferencePrefix.size() + 1 && in[i + 1] == u'/' &&
                      startsWith(in, i + 2, kReferencePrefix));
    if (reference) {
        size_t close = nextClose(in, i);
        if (close != std::u16string::npos) {
            appendEscaped(u'<');
            // The part between the brackets is copied unscanned: "<VORN:x>" becomes "\<VORN:x\>"
            // in tagged text and stays unchanged in plain text.
            text.append(in, i + 1, close - i - 1);
            appendEscaped(u'>');
            return close + 1;
        }
    }
    // A character code "<0xXXXX>".
    if (remaining >= kMinCodeLength && in[i + 1] == u'0' && in[i + 2] == u'x' && isAlphanumeric(in[i + 3])) {
        size_t digits = i + 3;
        unsigned code = 0;
        // Four digits at most keep the code within a char16_t; with a fifth, the test for ">"
        // below fails and the later cases decide. "<0x41>" gives 4, then 4 * 16 + 1 = 65, the
        // letter A.
        while (digits < in.size() && digits - (i + 3) < kMaxCodeDigits) {
            const int digit = dtpVORNStringUtils::hexDigitValue(in[digits]);
            if (digit < 0) break;
            code = code * 16 + static_cast<unsigned>(digit);
            ++digits;
        }
        if (digits > i + 3 && digits < in.size() && in[digits] == u'>') {
            auto c = static_cast<char16_t>(code);
            if (c == u'<' || c == u'>')
                appendEscaped(c);
            else
                text += c;
            return digits + 1;
        }
    }
    // A lone bracket.
    if (remaining == 1 || isWhiteSpace(in[i + 1])) {
        appendEscaped(u'<');
        return i + 1;
    }
    // A tag: find its end, counting nesting, with a backslash making the next character inert.
    int depth = 0;
    bool colon = false;
    size_t end = std::u16string::npos;
    // Starting at i lets the bracket itself raise the depth to 1, so "<a<b>c>" counts 1, 2, 1, 0
    // and ends at the last ">".
    for (size_t j = i; j < in.size(); ++j) {
        char16_t c = in[j];
        if (c == u'\\') {
            ++j;
        } else if (c == u'<') {
            ++depth;
        } else if (c == u'>' && --depth == 0) {
            end = j;
            break;
        } else if (c == u':') {
            colon = true;
        }
    }
    // The text becomes tagged even when this bracket is then escaped: "<b>" has no colon and ends
    // as "\<b\>", its ">" being escaped later by the walk.
    becomeTagged();
    if (end != std::u16string::npos &&
        (colon || std::u16string_view(in).substr(i, end + 1 - i) == kHyperlinkEnd)) {
        text.append(in, i, end + 1 - i);
        return end + 1;
    }
    if (end == std::u16string::npos)
        text += u'<';
    else
        appendEscaped(u'<');
    return i + 1;
}

void TaggedTextScan::scan() {
    const std::u16string in = std::move(text);
    text.clear();
    text.reserve(in.size());
    closeKnown = false;
    size_t i = 0;
    while (i < in.size()) {
        char16_t c = in[i];
        bool hasNext = i + 1 < in.size();
        char16_t next = hasNext ? in[i + 1] : u'\0';
        bool escapeNext = next == u'<' || next == u'>' || next == u'\\';
        if (c == u'\r' && next == u'\n') {
            text += c;
            // Noted after the CR is appended, so the position is that of the LF.
            if (!tagged) pendingDeletions.push_back(text.size());
            text += next;
            i += 2;
        } else if (c == u'<') {
            i = scanBracket(in, i);
        } else if (c == u'>' || (c == u'\\' && hasNext && !escapeNext)) {
            // A backslash before an ordinary character is literal and is doubled in tagged text:
            // "C:\dir" becomes "C:\\dir".
            appendEscaped(c);
            ++i;
        } else if (c == u'\\' && escapeNext) {
            // The pair is consumed together, so an escaped "<" never reaches scanBracket; the
            // position noted is the backslash's.
            if (!tagged) pendingDeletions.push_back(text.size());
            text += c;
            text += next;
            i += 2;
        } else {
            text += c;
            ++i;
        }
    }
    // In plain text the noted escapes are never carried out, only the deletions. Input x, CR, LF,
    // backslash, "<" notes positions 2 and 3 and leaves x, CR, "<".
    if (!tagged && !pendingDeletions.empty()) {
        std::u16string kept;
        kept.reserve(text.size());
        size_t from = 0;
        for (size_t position : pendingDeletions) {
            kept.append(text, from, position - from);
            from = position + 1;
        }
        kept.append(text, from, std::u16string::npos);
        text = std::move(kept);
    }
    pendingEscapes.clear();
    pendingDeletions.clear();
}
