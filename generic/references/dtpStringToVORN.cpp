// Conversion of host tagged text into the server's markup: candidate readings of an ambiguous
// table, their repair and the choice of the reading closest to the server's value.

#include "dtpStringToVORN.h"

#include "dtpConvInterface.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpTaggedTextUtils.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

constexpr char16_t kFirstPrintable = 32;
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kCarriageReturn = u'\r';
const std::u16string kParagraphStyleTag = u"<pstyle:";
// The band of the first distance try; it doubles until the distance fits inside.
constexpr int32_t kInitialBand = 16;

bool isControlCharacter(char16_t c) { return c < kFirstPrintable && c != kLineFeed && c != kCarriageReturn; }

std::u16string startTag(const std::u16string& name) { return u"<" + name + u">"; }
std::u16string endTag(const std::u16string& name) { return u"</" + name + u">"; }
std::u16string emptyTag(const std::u16string& name) { return u"<" + name + u"/>"; }

// A tag "<...>" at position: its length through the first ">", 0 when none follows.
size_t tagLengthAt(const std::u16string& text, size_t position) {
    const size_t end = text.find(u'>', position);
    return end == std::u16string::npos ? 0 : end - position + 1;
}

// Every ">" from the first at or after start up to end is followed by "<" or ends the text.
bool onlyTagsBetween(const std::u16string& text, size_t start, size_t end) {
    for (size_t at = text.find(u'>', start); at != std::u16string::npos && at < end; at = text.find(u'>', at + 1))
        if (at + 1 < text.size() && text[at + 1] != u'<') return false;
    return true;
}

void removeAll(std::u16string& text, const std::u16string& what) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

dtpStringToVORN& dtpStringToVORN::getInstance() {
    static dtpStringToVORN instance;
    return instance;
}

dtpStringToVORN::dtpStringToVORN() : bound(true) { attach(&dtpDBInterface::getInstance()); }

dtpStringToVORN::dtpStringToVORN(const std::vector<dtpConvDetail>& table, size_t maxExhaustiveCandidates)
    : loaded(true), maxExhaustive(maxExhaustiveCandidates) {
    loadTables(table);
}

void dtpStringToVORN::update(Subject* subject) {
    if (!bound || subject != &dtpDBInterface::getInstance()) return;
    // Rebuilt at the next use, when the conversion client has forgotten the old table too.
    clearTables();
    loaded = false;
    notedNoTable = false;
}

bool dtpStringToVORN::ensureTables() {
    if (loaded) return true;
    dtpConvInterface& conv = dtpConvInterface::getInstance();
    const std::vector<dtpConvDetail> table = conv.getConvDetails();
    if (!conv.hasTable()) {
        if (!notedNoTable) DTP_LOG(dtpLog::kInfo, "No conversion table from the server\n");
        notedNoTable = true;
        return false;
    }
    loadTables(table);
    loaded = true;
    return true;
}

void dtpStringToVORN::clearTables() {
    knownTags.clear();
    controlCodes.clear();
    entries.clear();
    pairNames.clear();
}

void dtpStringToVORN::loadTables(const std::vector<dtpConvDetail>& table) {
    clearTables();
    for (const dtpConvDetail& detail : table) {
        if (detail.convStart.empty()) continue;
        knownTags.insert(emptyTag(detail.name));
        knownTags.insert(startTag(detail.name));
        knownTags.insert(endTag(detail.name));
        char16_t code = 0;
        if (parseTaggedCharCode(detail.convStart, code)) controlCodes[code] = detail.convStart;
        ConvEntry entry;
        entry.kind = detail.convStop.empty() ? ConvEntry::kSingle : ConvEntry::kPair;
        entry.startText = detail.convStart;
        entry.stopText = detail.convStop;
        entry.name = detail.name;
        entry.wrapInTags = detail.wrapInTags;
        if (entry.kind == ConvEntry::kPair) pairNames.insert(entry.name);
        entries.emplace(detail.convStart[0], std::move(entry));
    }
}

bool dtpStringToVORN::convert(std::u16string& text, const std::u16string& comparison) {
    candidateCount = 0;
    if (!ensureTables()) return false;
    stripLeadingTags(text);

    const std::set<std::u16string> comparisonWrapping = wrappingTags(comparison);
    // A candidate ranks by its distance to the comparison, or without one by being empty and its
    // length; ties go to the candidate first in code-unit order.
    using Rank = std::tuple<int64_t, int64_t>;
    struct Best {
        bool found = false;
        Rank rank;
        std::u16string candidate;
        std::u16string result;
    } best;
    const auto consider = [&](const std::u16string& candidate) {
        std::u16string copy = candidate;
        for (const std::u16string& name : wrappingTags(candidate)) {
            if (comparisonWrapping.count(name)) continue;
            removeAll(copy, startTag(name));
            removeAll(copy, endTag(name));
        }
        // A candidate farther than the best cannot win: its distance is needed only up to the best.
        const int32_t limit = best.found ? static_cast<int32_t>(std::get<0>(best.rank)) : -1;
        const Rank rank = comparison.empty() ? Rank(copy.empty() ? 1 : 0, static_cast<int64_t>(copy.size()))
                                             : Rank(distance(copy, comparison, limit), 0);
        if (best.found && std::tie(rank, candidate) >= std::tie(best.rank, best.candidate)) return false;
        best = {true, rank, candidate, std::move(copy)};
        return true;
    };

    // Every reading while there are few: an odometer over the choices at the ambiguous places,
    // each walk resuming at the place whose choice changed.
    std::set<std::u16string> candidates;
    std::vector<size_t> choices;
    std::vector<Fork> forks;
    size_t resume = 0;
    size_t readings = 0;
    for (;;) {
        std::u16string candidate = readCandidate(text, choices, forks, resume);
        if (++readings > maxExhaustive) break;
        candidates.insert(std::move(candidate));
        choices.resize(forks.size(), 0);
        size_t k = forks.size();
        while (k > 0 && choices[k - 1] + 1 >= forks[k - 1].fanOut) --k;
        if (k == 0) break;
        ++choices[k - 1];
        choices.resize(k);
        resume = k - 1;
    }

    if (readings <= maxExhaustive) {
        for (const std::u16string& candidate : candidates) consider(candidate);
        candidateCount = candidates.size();
    } else {
        // Too many: settle the ambiguous places one at a time in text order, each keeping the
        // entry whose reading ranks best with the later places at their first entry.
        choices.clear();
        std::vector<Fork> bestForks;
        consider(readCandidate(text, choices, bestForks, 0));
        candidateCount = 1;
        for (size_t k = 0; k < bestForks.size(); ++k) {
            size_t chosen = 0;
            std::vector<Fork> chosenForks;
            for (size_t option = 1; option < bestForks[k].fanOut; ++option) {
                std::vector<size_t> trial = choices;
                trial.push_back(option);
                forks.assign(bestForks.begin(), bestForks.begin() + static_cast<std::ptrdiff_t>(k + 1));
                const std::u16string candidate = readCandidate(text, trial, forks, k);
                ++candidateCount;
                if (consider(candidate)) {
                    chosen = option;
                    chosenForks = std::move(forks);
                }
            }
            choices.push_back(chosen);
            if (chosen != 0) bestForks = std::move(chosenForks);
        }
    }
    text = std::move(best.result);
    return true;
}

std::u16string dtpStringToVORN::readCandidate(const std::u16string& source, const std::vector<size_t>& choices,
                                              std::vector<Fork>& forks, size_t resume) const {
    size_t restart = std::min(resume + 1, forks.size());
    while (restart > 0 && !forks[restart - 1].hasSnapshot) --restart;
    std::u16string text;
    size_t position = 0;
    if (restart > 0) {
        text = forks[restart - 1].text;
        position = forks[restart - 1].position;
        forks.resize(restart - 1);
    } else {
        text = source;
        forks.clear();
    }
    size_t snapshotChars = 0;
    for (const Fork& fork : forks) snapshotChars += fork.text.size();
    std::vector<const ConvEntry*> applying;
    while (position < text.size()) {
        const char16_t c = text[position];
        if (c == u'<') {
            if (const size_t length = knownTagLength(text, position)) {
                position += length;
                continue;
            }
        }
        if (isControlCharacter(c)) {
            // A code text stays at the position, so that an entry of that code converts it next.
            const auto code = controlCodes.find(c);
            if (code != controlCodes.end())
                text.replace(position, 1, code->second);
            else
                text.erase(position, 1);
            continue;
        }
        applying.clear();
        const auto range = entries.equal_range(c);
        for (auto it = range.first; it != range.second; ++it) {
            const ConvEntry& entry = it->second;
            if (text.compare(position, entry.startText.size(), entry.startText) != 0) continue;
            if (entry.kind == ConvEntry::kSingle && entry.startText == entry.name) continue;
            applying.push_back(&entry);
        }
        if (!applying.empty()) {
            size_t choice = 0;
            if (applying.size() > 1) {
                const size_t place = forks.size();
                if (place < choices.size()) choice = std::min(choices[place], applying.size() - 1);
                Fork& fork = forks.emplace_back();
                fork.fanOut = applying.size();
                if (snapshotChars + text.size() <= kMaxSnapshotChars) {
                    fork.hasSnapshot = true;
                    fork.text = text;
                    fork.position = position;
                    snapshotChars += text.size();
                }
            }
            performReplace(position, text, *applying[choice]);
            continue;
        }
        if (!stripUnmapped(position, text)) ++position;
    }
    finishCandidate(text);
    return text;
}

bool dtpStringToVORN::performReplace(size_t& position, std::u16string& text, const ConvEntry& entry) const {
    if (entry.startText.empty() || text.compare(position, entry.startText.size(), entry.startText) != 0) return false;
    std::u16string open;
    if (entry.kind == ConvEntry::kSingle) {
        if (entry.startText == entry.name) return false;
        open = entry.wrapInTags ? emptyTag(entry.name) : entry.name;
    } else {
        const std::u16string close = entry.wrapInTags ? endTag(entry.name) : entry.name;
        const size_t stop = text.find(entry.stopText, position + entry.startText.size());
        if (stop == std::u16string::npos) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpStringToVORN", "No close found %ls\n", text.c_str());
            text += close;
        } else {
            text.replace(stop, entry.stopText.size(), close);
        }
        open = entry.wrapInTags ? startTag(entry.name) : entry.name;
    }
    text.replace(position, entry.startText.size(), open);
    // Behind the inserted text: an entry whose name holds its own start text cannot loop.
    position += open.size();
    return true;
}

void dtpStringToVORN::replaceControlCharacters(std::u16string& text) {
    // Without a table every control character goes.
    (void)ensureTables();
    for (size_t position = 0; position < text.size();) {
        if (!isControlCharacter(text[position])) {
            ++position;
            continue;
        }
        const auto code = controlCodes.find(text[position]);
        if (code == controlCodes.end()) {
            text.erase(position, 1);
            continue;
        }
        text.replace(position, 1, code->second);
        position += code->second.size();
    }
}

size_t dtpStringToVORN::knownTagLength(const std::u16string& text, size_t position) const {
    // Known tags hold one ">", at their end: the tag through the next ">" is the only one that
    // can match.
    const size_t length = tagLengthAt(text, position);
    if (length == 0 || !knownTags.count(text.substr(position, length))) return 0;
    return length;
}

void dtpStringToVORN::finishCandidate(std::u16string& text) const {
    for (size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 1))
        text.erase(at + 1, 1);
    fixTagNesting(text);
    removeEmptyTagPairs(text);
}

namespace {

// The pair name of a start tag "<name>" (isEnd false) or end tag "</name>" (isEnd true) of the
// given length at position; empty when the tag is neither.
std::u16string pairTagName(const std::u16string& text, size_t position, size_t length, bool& isEnd) {
    isEnd = length > 3 && text[position + 1] == u'/';
    const size_t nameStart = position + (isEnd ? 2 : 1);
    const size_t nameEnd = position + length - 1;
    if (nameEnd <= nameStart) return {};
    return text.substr(nameStart, nameEnd - nameStart);
}

// The next tag "<...>" at or after position, "<>" skipped: its position and length; false when
// no complete tag follows.
bool nextTag(const std::u16string& text, size_t& position, size_t& length) {
    while ((position = text.find(u'<', position)) != std::u16string::npos) {
        if (position + 1 < text.size() && text[position + 1] == u'>') {
            ++position;
            continue;
        }
        length = tagLengthAt(text, position);
        return length != 0;
    }
    return false;
}

}  // namespace

void dtpStringToVORN::fixTagNesting(std::u16string& text) const {
    std::vector<std::u16string> open;
    size_t position = 0;
    size_t length = 0;
    while (nextTag(text, position, length)) {
        bool isEnd = false;
        const std::u16string name = pairTagName(text, position, length, isEnd);
        if (!pairNames.count(name)) {
            position += length;
            continue;
        }
        if (!isEnd) {
            open.push_back(name);
            position += length;
            continue;
        }
        if (open.empty()) {
            position += length;
            continue;
        }
        const std::u16string top = std::move(open.back());
        open.pop_back();
        if (top == name) {
            position += length;
            continue;
        }
        // The inner pair closes behind this end tag: move its end tag in front of it, when only
        // tags stand between; the current end tag is examined again after it.
        const std::u16string close = endTag(top);
        const size_t found = text.find(close, position);
        if (found == std::u16string::npos || !onlyTagsBetween(text, position, found)) {
            position += length;
            continue;
        }
        text.erase(found, close.size());
        text.insert(position, close);
        position += close.size();
    }
}

void dtpStringToVORN::removeEmptyTagPairs(std::u16string& text) const {
    bool removed = true;
    while (removed) {
        removed = false;
        size_t position = 0;
        size_t length = 0;
        while (nextTag(text, position, length)) {
            bool isEnd = false;
            const std::u16string name = pairTagName(text, position, length, isEnd);
            if (pairNames.count(name)) {
                const std::u16string other = isEnd ? startTag(name) : endTag(name);
                if (text.compare(position + length, other.size(), other) == 0) {
                    text.erase(position, length + other.size());
                    removed = true;
                    continue;
                }
            }
            position += length;
        }
    }
}

std::set<std::u16string> dtpStringToVORN::wrappingTags(const std::u16string& text) const {
    std::set<std::u16string> names;
    for (size_t position = 0; position < text.size() && text[position] == u'<';) {
        const size_t length = tagLengthAt(text, position);
        if (length == 0) break;
        bool isEnd = false;
        const std::u16string name = pairTagName(text, position, length, isEnd);
        if (!isEnd && pairNames.count(name)) {
            const size_t close = text.find(endTag(name), position);
            if (close != std::u16string::npos && onlyTagsBetween(text, close, text.size())) names.insert(name);
        }
        position += length;
    }
    return names;
}

int32_t dtpStringToVORN::distance(const std::u16string& first, const std::u16string& second, int32_t limit) const {
    return limit < 0 ? editDistance(first, second) : bandDistance(first, second, limit);
}

int32_t dtpStringToVORN::editDistance(const std::u16string& first, const std::u16string& second) {
    const int64_t longer = static_cast<int64_t>(std::max(first.size(), second.size()));
    for (int64_t band = kInitialBand;; band *= 2) {
        const int32_t distance = bandDistance(first, second, band);
        if (distance <= band || band >= longer) return distance;
    }
}

int32_t dtpStringToVORN::bandDistance(const std::u16string& first, const std::u16string& second, int64_t band) {
    // A common end costs nothing and leaves the last cell as it is.
    size_t rows = first.size();
    size_t columns = second.size();
    while (rows > 0 && columns > 0 && first[rows - 1] == second[columns - 1]) {
        --rows;
        --columns;
    }
    if (rows == 0 || columns == 0) return 0;

    // A path of cost c never leaves the diagonals within c of the last cell's: outside the band
    // every cell counts as unreachable. Two rows of the band at a time.
    constexpr int32_t kInfinite = std::numeric_limits<int32_t>::max() / 2;
    const int64_t n = static_cast<int64_t>(rows);
    const int64_t m = static_cast<int64_t>(columns);
    const int64_t offset = n - m;
    const int64_t width = 2 * band + 1;
    // Cell (i, j) lives at index j - (i - offset - band) + 1 of its row; the ends are sentinels.
    std::vector<int32_t> previous(static_cast<size_t>(width + 2), kInfinite);
    std::vector<int32_t> current(static_cast<size_t>(width + 2), kInfinite);
    for (int64_t k = 0; k < width; ++k) {
        const int64_t j = k - offset - band;
        if (j >= 0 && j <= m) previous[static_cast<size_t>(k + 1)] = 0;
    }
    for (int64_t i = 1; i <= n; ++i) {
        // Columns 0 .. m of this row inside the band; one cell beyond each end stays infinite
        // for the next row.
        const int64_t base = i - offset - band;
        int64_t low = std::max<int64_t>(0, -base);
        const int64_t high = std::min<int64_t>(width - 1, m - base);
        if (low > high) {
            // The band has not reached the table's columns yet.
            std::fill(current.begin(), current.end(), kInfinite);
            previous.swap(current);
            continue;
        }
        int32_t* cells = current.data() + 1;
        const int32_t* above = previous.data() + 1;
        cells[low - 1] = kInfinite;
        if (base + low == 0) cells[low++] = 0;
        const char16_t rowChar = first[static_cast<size_t>(i - 1)];
        for (int64_t k = low; k <= high; ++k) {
            const int32_t diagonal = above[k] + (rowChar != second[static_cast<size_t>(base + k - 1)] ? 1 : 0);
            cells[k] = std::min(std::min(above[k + 1], cells[k - 1]) + 1, diagonal);
        }
        if (high + 1 <= width) cells[high + 1] = kInfinite;
        previous.swap(current);
    }
    return previous[static_cast<size_t>(band + 1)];
}

void dtpStringToVORN::stripLeadingTags(std::u16string& text) {
    if (text.compare(0, kParagraphStyleTag.size(), kParagraphStyleTag) != 0) return;
    const size_t end = findUnescaped(text, u'>', kParagraphStyleTag.size());
    if (end == std::u16string::npos) {
        DTP_ERROR_MESSAGE("Tagged text string doesn't have a style end");
        return;
    }
    text.erase(0, end + 1);
}

bool dtpStringToVORN::stripUnmapped(size_t position, std::u16string& text) {
    if (position >= text.size() || text[position] != u'<') return false;
    // The name's ":" must lie inside this tag: a ":" of a later tag would take plain text with it.
    const size_t colon = text.find(u':', position);
    const size_t tagEnd = findUnescaped(text, u'>', position);
    if (colon == std::u16string::npos || (tagEnd != std::u16string::npos && colon > tagEnd)) {
        DTP_ERROR_MESSAGE("Found < but no :");
        return false;
    }
    const size_t end = findUnescaped(text, u'>', colon);
    if (end == std::u16string::npos) {
        DTP_ERROR_MESSAGE("Found : but no >");
        return false;
    }
    const std::u16string opening = text.substr(position, colon - position + 1);
    const size_t again = text.find(opening, end);
    if (again != std::u16string::npos) {
        const size_t againEnd = findUnescaped(text, u'>', again);
        if (againEnd == std::u16string::npos)
            DTP_ERROR_MESSAGE("Found close string but no >");
        else
            text.erase(again, againEnd - again + 1);
    }
    text.erase(position, end - position + 1);
    return true;
}
