// Named and positional forms of the stand-in's persistent properties.
#include "PropertySet.h"

#include "HostText.h"
#include "IPMStream.h"

#include <charconv>
#include <cstring>

namespace {

// Judges the unit at i with its neighbours, because a surrogate may stay plain only beside its
// partner: D83D followed by DE00 passes, D83D followed by a letter is escaped. Tabs and line
// breaks fall under 0x20; left plain, an XML reader would turn them into spaces in an attribute.
bool needsEscape(const std::u16string& text, size_t i) {
    char16_t c = text[i];
    if (c < 0x20 || c == u'\\' || c == 0xFFFE || c == 0xFFFF) return true;
    if (c >= 0xD800 && c <= 0xDBFF) return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
    if (c >= 0xDC00 && c <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
    return false;
}

}  // namespace

std::string PropertySet::EscapeText(const std::u16string& text) {
    static const char digits[] = "0123456789abcdef";
    std::u16string plain;
    std::string out;
    // Plain units are gathered and converted as one run, since the two halves of a surrogate pair
    // must reach the UTF-8 conversion together.
    auto flush = [&] {
        out += HostText::ToUTF8(plain);
        plain.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i)) {
            plain += text[i];
            continue;
        }
        flush();
        char16_t c = text[i];
        if (c == u'\\') {
            out += "\\\\";
            continue;
        }
        out += "\\u";
        // Four hex digits, highest first: 0x001F is written as 001f.
        for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    }
    flush();
    return out;
}

// Builds the text aside and hands it over at the end, so a broken escape leaves result as it was.
bool PropertySet::UnescapeText(const char* text, std::u16string& result) {
    std::u16string decoded = HostText::FromUTF8(text);
    std::u16string out;
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] != u'\\') {
            out += decoded[i];
            continue;
        }
        if (i + 1 < decoded.size() && decoded[i + 1] == u'\\') {
            out += u'\\';
            ++i;
            continue;
        }
        // The escape takes the units i to i + 5. With the backslash at 0, a text of five units
        // lacks its last digit and is refused.
        if (i + 5 >= decoded.size() || decoded[i + 1] != u'u') return false;
        std::string hex(decoded.begin() + static_cast<long>(i) + 2, decoded.begin() + static_cast<long>(i) + 6);
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Parsing stops at the first character that is no hex digit, so the end must be reached
        // too: 00g1 is refused, not read as 0.
        if (ec != std::errc() || end != hex.data() + hex.size()) return false;
        out += static_cast<char16_t>(value);
        // Together with the loop's own step this passes all six units.
        i += 5;
    }
    result = std::move(out);
    return true;
}

// A stream knows its own direction; reading_ counts only for the XML form.
bool PropertySet::IsReading() const { return stream_ ? stream_->IsReading() : reading_; }

bool PropertySet::Failed() const { return failed_ || (stream_ && stream_->Failed()); }

void PropertySet::fail(const char* name) {
    // Keeps the name of the first failure, which is the one reported.
    if (!failed_) failedName_ = name;
    failed_ = true;
}

template <class T>
void PropertySet::number(const char* name, T& value) {
    if (!reading_) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        node_.append_attribute(name) = std::string(buffer, end).c_str();
        return;
    }
    pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute || failed_) return;
    const char* text = attribute.value();
    T parsed{};
    // Parsed aside so that a refused text leaves value unchanged. The whole attribute must be
    // consumed: 12px stops at p and fails, as does a number too large for T.
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), parsed);
    if (ec != std::errc() || *end != '\0' || !*text)
        fail(name);
    else
        value = parsed;
}

void PropertySet::Value(const char* name, bool& value) {
    if (stream_) return stream_->XferBool(value);
    int32_t number = value ? 1 : 0;
    Value(name, number);
    // In a file a bool is the number 0 or 1, and any other non-zero number reads as true.
    if (reading_ && node_.attribute(name) && !failed_) value = number != 0;
}

void PropertySet::Value(const char* name, int32_t& value) {
    if (stream_) return stream_->XferInt32(value);
    number(name, value);
}

void PropertySet::Value(const char* name, int64_t& value) {
    if (stream_) return stream_->XferInt64(value);
    number(name, value);
}

void PropertySet::Value(const char* name, double& value) {
    // The shortest text that reads back to the same double, whatever the locale.
    if (stream_) return stream_->XferReal(value);
    number(name, value);
}

void PropertySet::Value(const char* name, UID& value) {
    if (stream_) return stream_->XferUID(value);
    number(name, value);
    referTo(name, value);
}

void PropertySet::referTo(const char* name, UID uid) {
    // Only noted here, as the object named may come later in the file. kInvalidUID stands for no
    // object, so there is nothing to look up.
    if (readingFile() && deferred_ && uid != kInvalidUID) deferred_->references.emplace_back(name, uid);
}

void PropertySet::CheckInDocument(const char* name, std::function<bool(const IDataBase&)> holds) {
    if (readingFile() && deferred_) deferred_->checks.emplace_back(name, std::move(holds));
}

void PropertySet::Value(const char* name, std::u16string& value) {
    if (stream_) return stream_->XferWideString(value);
    if (!reading_) {
        node_.append_attribute(name) = EscapeText(value).c_str();
        return;
    }
    pugi::xml_attribute attribute = node_.attribute(name);
    if (attribute && !failed_ && !UnescapeText(attribute.value(), value)) fail(name);
}

void PropertySet::Value(const char* name, PMString& value) {
    std::u16string text = value.GetText();
    Value(name, text);
    // The translatable flag is not stored, so after reading the string counts as shown text, even
    // if the attribute was absent.
    if (IsReading()) value = PMString(text, false);
}

void PropertySet::Value(const char* name, std::vector<UID>& values) {
    if (stream_) {
        int32_t count = beginList(name, values.size());
        // Sized first, then filled by the loop below, which serves both directions. A failed count
        // arrives as 0 and empties the list.
        if (stream_->IsReading()) values.assign(static_cast<size_t>(count), kInvalidUID);
        for (UID& uid : values) stream_->XferUID(uid);
        return;
    }
    if (!reading_) {
        std::string text;
        // Written as 4 7 9. An empty list gives an empty attribute, which reads back as an empty
        // list, whereas an absent attribute keeps the default.
        for (UID uid : values) text += (text.empty() ? "" : " ") + std::to_string(uid);
        node_.append_attribute(name) = text.c_str();
        return;
    }
    pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute || failed_) return;
    std::vector<UID> parsed;
    const char* p = attribute.value();
    const char* end = p + std::strlen(p);
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        UID uid = kInvalidUID;
        auto [next, ec] = std::from_chars(p, end, uid);
        // A number must end at a space or at the end of the text, so 12,13 fails. values is
        // replaced only after the whole list has parsed.
        if (ec != std::errc() || (next != end && *next != ' ')) return fail(name);
        parsed.push_back(uid);
        p = next;
    }
    values = std::move(parsed);
    for (UID uid : values) referTo(name, uid);
}

int32_t PropertySet::beginList(const char* name, size_t size) {
    int32_t count = static_cast<int32_t>(size);
    if (stream_) {
        // Writing sends count, reading overwrites it. A negative count would become a huge size in
        // the callers, so it fails here.
        stream_->XferInt32(count);
        if (count < 0 || stream_->Failed()) {
            fail(name);
            return 0;
        }
        return count;
    }
    if (!reading_) return count;
    elements_.clear();
    // Collected once so that element() can fetch a record by its index. The next list read
    // replaces them, so one list must be finished before another begins.
    for (pugi::xml_node child : node_.children(name)) elements_.push_back(child);
    return static_cast<int32_t>(elements_.size());
}

PropertySet PropertySet::element(const char* name, size_t index) {
    // A stream has no element boundaries: the record simply goes on where the stream stands.
    if (stream_) return PropertySet(stream_);
    // The record shares deferred_, so UIDs inside lists are checked along with those of the object
    // itself.
    if (reading_) return PropertySet(elements_[index], true, deferred_);
    return PropertySet(node_.append_child(name), false);
}
