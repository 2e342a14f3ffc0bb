// The literal text of a frame split into attribute values and the text between them.

#include "AttributeTextRanges.h"

#include "dtpLog.h"

#include <algorithm>

namespace {

void logFound(const std::u16string& value, const dtpAttribID& attribute) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, AttributeTextRanges::kLogCategory, "Found attribute value '%ls' (attrID='%ls')\n",
                     value.c_str(), attribute.id.c_str());
}

// The text cut around every occurrence of the value; empty pieces left out, nothing when the
// value does not occur.
std::vector<std::u16string> splitAround(const std::u16string& text, const std::u16string& value) {
    std::vector<std::u16string> pieces;
    size_t from = 0;
    // The value must not be empty: an empty one would be found at the same place again and again.
    // "M8 x M8" cut around "M8" gives "M8", " x ", "M8".
    for (size_t at = text.find(value); at != std::u16string::npos; at = text.find(value, from)) {
        if (at > from) pieces.push_back(text.substr(from, at - from));
        pieces.push_back(value);
        // The search resumes behind the match, so occurrences never overlap: "aaa" cut around "aa"
        // gives "aa" and "a".
        from = at + value.size();
    }
    if (pieces.empty()) return pieces;
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace

// An empty attribute identifier marks text not yet matched.
AttributeTextRanges::AttributeTextRanges(const std::u16string& text) { fEntries.push_back({text, dtpAttribID()}); }

bool AttributeTextRanges::findAttributeValue(const std::u16string& value, const dtpAttribID& attribute) {
    if (value.empty()) return complete();
    std::vector<Entry> result;
    for (Entry& entry : fEntries) {
        // Text that already has an attribute is never split again, so the order of calls matters:
        // once "M8" is taken, a later search for "M8 bolt" finds nothing.
        if (!entry.attribute.id.empty() || entry.text.size() < value.size()) {
            result.push_back(std::move(entry));
            continue;
        }
        const std::vector<std::u16string> pieces = splitAround(entry.text, value);
        if (pieces.empty()) {
            result.push_back(std::move(entry));
        } else if (pieces.size() == 1) {
            // A single piece means that the whole entry equals the value, because any text around
            // a match would have added a second piece.
            entry.attribute = attribute;
            logFound(value, attribute);
            result.push_back(std::move(entry));
        } else {
            for (const std::u16string& piece : pieces) {
                // Comparing is enough to tell matches from the rest: the text between matches
                // cannot contain the value.
                if (piece == value) {
                    result.push_back({piece, attribute});
                    logFound(value, attribute);
                } else {
                    result.push_back({piece, dtpAttribID()});
                    DTP_LOG_CATEGORY(dtpLog::kDebug, AttributeTextRanges::kLogCategory,
                                     "Found text range that doesn't yet have an attribute '%ls'\n", piece.c_str());
                }
            }
        }
    }
    // The old entries have been moved from by now, so the list is replaced as a whole.
    fEntries = std::move(result);
    return complete();
}

bool AttributeTextRanges::complete() const {
    return std::none_of(fEntries.begin(), fEntries.end(), [](const Entry& e) { return e.attribute.id.empty(); });
}

// Splitting only cuts the text and keeps its order, so adding up the lengths gives the offsets, in
// UTF-16 units with the end exclusive: "M8" and " bolt" become 0 to 2 and 2 to 7.
std::vector<AttributeTextRanges::Range> AttributeTextRanges::ranges() const {
    std::vector<Range> out;
    int32_t offset = 0;
    for (const Entry& entry : fEntries) {
        const int32_t end = offset + static_cast<int32_t>(entry.text.size());
        out.push_back({offset, end, entry.text, entry.attribute});
        offset = end;
    }
    return out;
}
