// The host's JSON reader: a recursive descent over the text with its depth bounded.
#include "JSON.h"

#include <cstdint>

// Reads with a single position, at_, that moves forward through the text. Each Read method starts
// at the first character of its item and, on success, leaves at_ just after it. The first failure
// notes its reason and returns false through all levels, leaving at_ where reading stopped for the
// message. The text is only viewed, so it must outlive the reader.
class JSON::Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool ReadDocument(JSON& value, std::string& error) {
        SkipBlanks();
        if (!ReadValue(value, 0)) return Fail(error);
        SkipBlanks();
        // Only blanks may follow the one value: "1 2" is refused at byte 2.
        if (at_ != text_.size()) {
            why_ = "text after the value";
            return Fail(error);
        }
        return true;
    }

private:
    bool Fail(std::string& error) const {
        error = why_ + " at byte " + std::to_string(at_);
        return false;
    }
    bool Refuse(const char* why) {
        why_ = why;
        return false;
    }
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Leaves the position alone when the character differs, so it also serves to test for optional
    // parts.
    bool Take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // The first character alone decides the kind. Callers skip blanks beforehand, and only arrays
    // and objects add to the depth.
    bool ReadValue(JSON& value, size_t depth) {
        if (at_ >= text_.size()) return Refuse("the text ends where a value should be");
        switch (text_[at_]) {
        case '{': return ReadObject(value, depth + 1);
        case '[': return ReadArray(value, depth + 1);
        case '"':
            value.kind_ = Kind::kString;
            return ReadString(value.text_);
        case 't': return ReadWord("true", Kind::kBool, value);
        case 'f': return ReadWord("false", Kind::kBool, value);
        case 'n': return ReadWord("null", Kind::kNull, value);
        default: return ReadNumber(value);
        }
    }

    bool ReadWord(std::string_view word, Kind kind, JSON& value) {
        // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal.
        // Letters after the word are left to the caller: "trues" fails as text after the value.
        if (text_.substr(at_, word.size()) != word) return Refuse("an unknown word");
        at_ += word.size();
        value.kind_ = kind;
        // Both truth values share one kind; the spelling kept here tells them apart.
        value.text_ = word;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    size_t Digits() {
        const size_t start = at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        return at_ - start;
    }

    // Checks the form only and keeps the number as written, so no digits are lost to rounding.
    // "-0.5e+3" passes as sign, zero, point with one digit, and exponent with sign and one digit,
    // and is kept as those seven characters.
    bool ReadNumber(JSON& value) {
        const size_t start = at_;
        Take('-');
        if (Take('0')) {
            if (at_ < text_.size() && IsDigit(text_[at_])) return Refuse("a number with a leading zero");
        } else if (Digits() == 0) {
            // Any character that starts no value ends up here, such as a letter, a plus sign or a
            // stray bracket.
            return Refuse("no value");
        }
        if (Take('.') && Digits() == 0) return Refuse("a number without digits after its point");
        if (Take('e') || Take('E')) {
            // At most one sign is taken: in "1e+-2" the minus remains, no digit follows, and the
            // number is refused.
            if (!Take('+')) Take('-');
            if (Digits() == 0) return Refuse("a number without digits in its exponent");
        }
        value.kind_ = Kind::kNumber;
        value.text_ = std::string(text_.substr(start, at_ - start));
        return true;
    }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool ReadHex4(uint32_t& unit) {
        // at_ does not pass the end of the text, so the subtraction cannot wrap around.
        if (text_.size() - at_ < 4) return Refuse("a short \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(text_[at_++]);
            if (digit < 0) return Refuse("a \\u escape that is not hexadecimal");
            // For 00E9 the unit runs 0, 0, 14, then 14 * 16 + 9 = 233, which is 0xE9.
            unit = unit * 16 + static_cast<uint32_t>(digit);
        }
        return true;
    }
    // Spreads the code over one to four bytes, six bits in each byte after the first: 0x20AC
    // becomes E2 82 AC. ReadEscape has already refused lone surrogates, which have no valid form
    // here.
    static void AppendUTF8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ReadEscape(std::string& out) {
        if (at_ >= text_.size()) return Refuse("an unfinished escape");
        const char c = text_[at_++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return Refuse("an unknown escape");
        }
        uint32_t unit = 0;
        if (!ReadHex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return Refuse("a lone low surrogate");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF)
                return Refuse("a high surrogate without its low one");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUTF8(out, unit);
        return true;
    }

    static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
    // Takes one well-formed UTF-8 sequence of two to four bytes into out (RFC 3629: shortest form,
    // no surrogates, nothing past U+10FFFF), so that every string read is valid UTF-8.
    bool ReadMultiByte(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // C0 and C1 could only begin overlong forms of ASCII, and 80 to BF are continuation bytes,
        // so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a second byte below A0 would encode a code under 0x800, which fits two
            // bytes; after ED one above 9F would encode a surrogate.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a second byte below 90 would fit three bytes; after F4 one above 8F would
            // pass U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return Refuse("invalid UTF-8 in a string");
        }
        // Checked before the following bytes are looked at, since the text may end within the
        // sequence.
        if (text_.size() - at_ < length) return Refuse("invalid UTF-8 in a string");
        const auto second = static_cast<unsigned char>(text_[at_ + 1]);
        if (second < low || second > high) return Refuse("invalid UTF-8 in a string");
        for (size_t i = 2; i < length; ++i)
            if (!IsContinuation(static_cast<unsigned char>(text_[at_ + i]))) return Refuse("invalid UTF-8 in a string");
        // Copied only once the whole sequence has passed; on a refusal at_ still stands at its
        // lead byte, which the error then names.
        out.append(text_.substr(at_, length));
        at_ += length;
        return true;
    }

    // The caller has already seen the opening quote. Bytes from 0x80 up are checked as UTF-8, a
    // backslash starts an escape, and other characters are copied as they are.
    bool ReadString(std::string& out) {
        ++at_;  // the opening quote
        out.clear();
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // Cast to unsigned first: where char is signed, bytes from 0x80 up would be negative
            // and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Refuse("a control character in a string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                if (!ReadMultiByte(out)) return false;
                continue;
            }
            ++at_;
            if (c != '\\') out += c;
            else if (!ReadEscape(out)) return false;
        }
        return Refuse("an unterminated string");
    }

    bool ReadArray(JSON& value, size_t depth) {
        // The outermost array or object has depth 1. The bound limits the recursion, so deeply
        // nested input ends in an error instead of using up the stack.
        if (depth > kMaxDepth) return Refuse("values nested too deeply");
        ++at_;
        value.kind_ = Kind::kArray;
        SkipBlanks();
        // Only an empty array closes here. After a comma a value must come, so "[1,]" is refused
        // at the bracket.
        if (Take(']')) return true;
        for (;;) {
            SkipBlanks();
            value.elements_.emplace_back();
            if (!ReadValue(value.elements_.back(), depth)) return false;
            SkipBlanks();
            if (Take(']')) return true;
            if (!Take(',')) return Refuse("an array without a comma or closing bracket");
        }
    }

    bool ReadObject(JSON& value, size_t depth) {
        if (depth > kMaxDepth) return Refuse("values nested too deeply");
        ++at_;
        value.kind_ = Kind::kObject;
        SkipBlanks();
        if (Take('}')) return true;
        for (;;) {
            SkipBlanks();
            // Also refuses a comma before the closing brace, as a name must follow it.
            if (at_ >= text_.size() || text_[at_] != '"') return Refuse("an object member without a quoted name");
            // Repeated names are not refused: each member is kept in the order of the text, and
            // Find answers the first.
            value.members_.emplace_back();
            if (!ReadString(value.members_.back().first)) return false;
            SkipBlanks();
            if (!Take(':')) return Refuse("an object member without a colon");
            SkipBlanks();
            if (!ReadValue(value.members_.back().second, depth)) return false;
            SkipBlanks();
            if (Take('}')) return true;
            if (!Take(',')) return Refuse("an object without a comma or closing brace");
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    std::string why_;
};

bool JSON::Parse(std::string_view text, JSON& value, std::string& error) {
    // Whatever the caller's value held is dropped, even when the text is then refused. error is
    // written only on failure, so go by the result and not by its content.
    value = JSON();
    if (text.size() > kMaxTextBytes) {
        error = "the text is longer than " + std::to_string(kMaxTextBytes) + " bytes";
        return false;
    }
    Reader reader(text);
    if (reader.ReadDocument(value, error)) return true;
    // Discards the part read before the failure, so a caller does not see half a tree.
    value = JSON();
    return false;
}

// Searches in order and compares the names byte for byte, so case matters. The pointer leads into
// this value and holds only while the value is neither changed nor destroyed; a value without
// members answers null.
const JSON* JSON::Find(std::string_view name) const {
    for (const auto& [key, member] : members_)
        if (key == name) return &member;
    return nullptr;
}
