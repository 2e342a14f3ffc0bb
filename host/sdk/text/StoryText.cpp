// The content of a story: text, per-character attributes, element markers and anchors kept in step.
#include "StoryText.h"

#include "PropertySet.h"

#include <algorithm>
#include <cstdint>

using namespace TextChars;

// Even an empty story holds one character, and text_, chars_ and paras_ have equal length from
// here on. That is why clamping to Length() - 1 yields a valid index elsewhere. Both tables start
// with a default entry, so index 0 always resolves.
StoryText::StoryText() {
    charTable_.push_back({});
    paraTable_.push_back({});
    text_.assign(1, kEndOfStory);
    chars_.assign(1, 0);
    paras_.assign(1, 0);
}

// Clamping end against the already clamped start makes a reversed range come out empty. With a
// length of 5, Range(3, 1) gives end = 3 and so an empty string, and Range(2, 99) stops at 5.
std::u16string StoryText::Range(int32_t start, int32_t end) const {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    return text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The reference points into charTable_, which may reallocate when an edit interns new attributes,
// so it must not be kept across a change of the story. A position outside the text reads the
// nearest character.
const CharAttributes& StoryText::CharAt(int32_t position) const {
    position = std::clamp(position, 0, Length() - 1);
    return charTable_[chars_[static_cast<size_t>(position)]];
}

const ParaAttributes& StoryText::ParaAt(int32_t position) const {
    position = std::clamp(position, 0, Length() - 1);
    return paraTable_[paras_[static_cast<size_t>(position)]];
}

namespace {
// The runs of [start, end) of the indices; all of them by default.
template <class A>
std::vector<TextRun<A>> runsOf(const std::vector<uint32_t>& indices, const std::vector<A>& table, size_t start = 0,
                               size_t end = SIZE_MAX) {
    // Run starts are indices into the whole story even when only [start, end) is walked. Indices
    // 0, 0, 1, 1 give the runs {0, 2} and {2, 2} with the attributes of entries 0 and 1.
    std::vector<TextRun<A>> runs;
    // A character of the same entry as the one before goes on the run without comparing attributes.
    for (size_t i = start; i < std::min(end, indices.size()); ++i) {
        const A& attributes = table[indices[i]];
        // Looking at i - 1 is valid because a run exists only after the first round, so i - 1 is
        // never before start.
        if (!runs.empty() && (indices[i] == indices[i - 1] || runs.back().attributes == attributes))
            ++runs.back().length;
        else
            runs.push_back({static_cast<int32_t>(i), 1, attributes});
    }
    return runs;
}

template <class A>
uint32_t intern(std::vector<A>& table, const A& attributes) {
    // Equal attributes share one entry, found by a linear search. Edits only append to the table,
    // so indices already stored per character stay valid; entries no longer used remain until the
    // story is read anew.
    auto it = std::find(table.begin(), table.end(), attributes);
    if (it != table.end()) return static_cast<uint32_t>(it - table.begin());
    table.push_back(attributes);
    return static_cast<uint32_t>(table.size() - 1);
}
}  // namespace

std::vector<TextRun<CharAttributes>> StoryText::CharRuns() const { return runsOf(chars_, charTable_); }
std::vector<TextRun<ParaAttributes>> StoryText::ParaRuns() const { return runsOf(paras_, paraTable_); }
uint32_t StoryText::internChar(const CharAttributes& attributes) { return intern(charTable_, attributes); }
uint32_t StoryText::internPara(const ParaAttributes& attributes) { return intern(paraTable_, attributes); }

std::pair<int32_t, int32_t> StoryText::ParagraphAt(int32_t position) const {
    position = std::clamp(position, 0, Length() - 1);
    // Searching from position - 1 makes a paragraph end belong to the paragraph it closes. In
    // "ab\rcd\r", position 2 gives {0, 3} and position 3 gives {3, 6}. Position 0 is taken apart
    // because position - 1 would turn into a huge unsigned index.
    size_t before = position == 0 ? std::u16string::npos : text_.rfind(kParagraphEnd, static_cast<size_t>(position - 1));
    int32_t first = before == std::u16string::npos ? 0 : static_cast<int32_t>(before) + 1;
    size_t end = text_.find(kParagraphEnd, static_cast<size_t>(position));
    return {first, end == std::u16string::npos ? Length() : static_cast<int32_t>(end) + 1};
}

std::pair<int32_t, int32_t> StoryText::MarkersOf(UID element) const {
    auto it = markerSlots_.find(element);
    // An element with a single marker is reported like one that is absent. Callers rely on the -1:
    // such a marker never counts as wholly inside a range, so Copy leaves it out and Delete keeps
    // it.
    if (it == markerSlots_.end() || it->second.count < 2) return {-1, -1};
    return {markers_[it->second.first].position, markers_[it->second.last].position};
}

size_t StoryText::markerIndexAt(int32_t position) const {
    return static_cast<size_t>(
        std::lower_bound(markers_.begin(), markers_.end(), position,
                         [](const TextOwner& m, int32_t p) { return m.position < p; }) -
        markers_.begin());
}

// markers_ must be in position order when this runs, since the slots take the lowest and highest
// index as start and end marker. For owners A, B, B, A the slots become A {0, 3, 2} and B {1, 2,
// 2}, and unpaired_ is 0.
void StoryText::indexMarkers() {
    markerSlots_.clear();
    for (uint32_t i = 0; i < markers_.size(); ++i) {
        auto [it, added] = markerSlots_.try_emplace(markers_[i].uid, MarkerSlots{i, i, 1});
        if (!added) {
            it->second.last = i;
            ++it->second.count;
        }
    }
    unpaired_ = 0;
    for (const auto& [uid, slots] : markerSlots_) unpaired_ += slots.count < 2 ? 1 : 0;
}

// Cheaper than indexMarkers for a single marker, but it needs the slots to match markers_ on
// entry. The character must already be in the text, as only the owner is recorded here.
void StoryText::addMarker(const TextOwner& marker) {
    // After markers at the same position, as a stable sort would place it.
    auto at = std::upper_bound(markers_.begin(), markers_.end(), marker.position,
                               [](int32_t p, const TextOwner& m) { return p < m.position; });
    const auto index = static_cast<uint32_t>(at - markers_.begin());
    markers_.insert(at, marker);
    // Only the markers behind it moved: their slots follow them.
    for (auto j = static_cast<uint32_t>(markers_.size() - 1); j > index; --j) {
        MarkerSlots& moved = markerSlots_.find(markers_[j].uid)->second;
        if (moved.first == j - 1) moved.first = j;
        if (moved.last == j - 1) moved.last = j;
    }
    auto [it, added] = markerSlots_.try_emplace(marker.uid, MarkerSlots{index, index, 1});
    if (added) {
        ++unpaired_;
        return;
    }
    MarkerSlots& slots = it->second;
    // A second marker completes the pair, so the element leaves the unpaired count. This has to be
    // read before count is raised.
    unpaired_ -= slots.count == 1 ? 1 : 0;
    slots.first = std::min(slots.first, index);
    slots.last = std::max(slots.last, index);
    ++slots.count;
}

UID StoryText::ElementAt(int32_t position) const {
    // Backwards from the last marker at or before the position: an element that ended before it
    // is passed over whole, so the first start marker met whose element is still open is the
    // innermost around the position.
    for (size_t i = markerIndexAt(position + 1); i-- > 0;) {
        const auto it = markerSlots_.find(markers_[i].uid);
        const MarkerSlots& slots = it->second;
        if (slots.count < 2) continue;
        if (i == slots.first) {
            // The end marker's own position still counts as inside, hence >= and not >.
            if (markers_[slots.last].position >= position) return markers_[i].uid;
        } else if (i == slots.last) {
            if (markers_[i].position == position) return markers_[i].uid;
            // The loop's decrement then steps over the start marker too. With A at 0 and 4 and B
            // at 1 and 2, position 3 meets B's end at index 2, jumps to index 1, goes on to index
            // 0 and returns A, whose end at 4 is not yet passed.
            i = slots.first;
        }
    }
    return kInvalidUID;
}

std::vector<UID> StoryText::ElementsStartingIn(int32_t start, int32_t end) const {
    std::vector<UID> elements;
    for (size_t i = markerIndexAt(start); i < markers_.size() && markers_[i].position < end; ++i) {
        const MarkerSlots& slots = markerSlots_.find(markers_[i].uid)->second;
        if (slots.count >= 2 && i == slots.first) elements.push_back(markers_[i].uid);
    }
    return elements;
}

// Anchors have no index by item, so this walks them; -1 means the item has no anchor in the story.
int32_t StoryText::AnchorPosition(UID item) const {
    for (const TextOwner& anchor : anchors_)
        if (anchor.uid == item) return anchor.position;
    return -1;
}

bool StoryText::CanMark(int32_t start, int32_t end) const {
    // An end equal to Length() is refused because the end marker has to go in before the
    // end-of-story character. An empty range is allowed.
    if (!valid(start, end) || end >= Length()) return false;
    // An element without its two markers counts as lying at -1: apart from a range unless it starts at 0.
    if (start == 0 && unpaired_ > 0) return false;
    // An element that does not nest with the range has a marker inside it.
    for (size_t i = markerIndexAt(start); i < markers_.size() && markers_[i].position < end; ++i) {
        auto [s, e] = MarkersOf(markers_[i].uid);
        // The uneven comparisons follow from a marker being inserted before the character at its
        // position. For an element with markers at 2 and 5, [3, 5) lies inside, [2, 6) goes around
        // it and [6, 8) is apart, while [2, 5) and [4, 8) would cross it and are refused.
        bool inside = s < start && end <= e;
        bool around = start <= s && e < end;
        bool apart = end <= s || start > e;
        if (!inside && !around && !apart) return false;
    }
    return true;
}

// An owner exactly at the position moves as well, because the new text goes in before its
// character. The order of the owners does not change, so the indices in markerSlots_ stay right
// and need no rebuild.
void StoryText::shiftOwners(int32_t position, int32_t count) {
    for (auto* owners : {&markers_, &anchors_}) {
        auto from = std::lower_bound(owners->begin(), owners->end(), position,
                                     [](const TextOwner& o, int32_t p) { return o.position < p; });
        for (; from != owners->end(); ++from) from->position += count;
    }
}

// chars and paras must hold one index per character of text; both Insert overloads see to that.
// The position must lie before the end-of-story character, which therefore stays last.
bool StoryText::insertAt(int32_t position, const std::u16string& text, const std::vector<uint32_t>& chars,
                         const std::vector<uint32_t>& paras) {
    if (position < 0 || position >= Length()) return false;
    if (text.empty()) return true;
    auto at = static_cast<size_t>(position);
    auto count = static_cast<int32_t>(text.size());
    text_.insert(at, text);
    chars_.insert(chars_.begin() + position, chars.begin(), chars.end());
    paras_.insert(paras_.begin() + position, paras.begin(), paras.end());
    shiftOwners(position, count);
    // This comes last because paragraph bounds are read from the new text. Inserted characters
    // that land behind the start of a paragraph take over the paragraph attributes of its first
    // character.
    normaliseParagraphs(position, position + count);
    return true;
}

bool StoryText::Insert(int32_t position, const std::u16string& text) {
    if (position < 0 || position >= Length()) return false;
    // Typing goes on with the attributes of the character before, within the same paragraph.
    bool takeBefore = position > 0 && text_[static_cast<size_t>(position - 1)] != kParagraphEnd;
    uint32_t charIndex = chars_[static_cast<size_t>(takeBefore ? position - 1 : position)];
    // The character at the position always belongs to the paragraph being typed into, so its
    // paragraph entry fits even at a paragraph start.
    uint32_t paraIndex = paras_[static_cast<size_t>(position)];
    return insertAt(position, text, std::vector<uint32_t>(text.size(), charIndex),
                    std::vector<uint32_t>(text.size(), paraIndex));
}

bool StoryText::Insert(int32_t position, const StoryFragment& fragment) {
    // The sizes are checked before anything is touched, so a refused fragment leaves the story as
    // it was.
    if (position < 0 || position >= Length() || fragment.chars.size() != fragment.text.size() ||
        fragment.paras.size() != fragment.text.size())
        return false;
    // Neighbours mostly share their attributes: one equal to the one before takes its entry unsearched.
    const auto interned = [](const auto& attributes, auto intern) {
        std::vector<uint32_t> indices;
        indices.reserve(attributes.size());
        for (size_t i = 0; i < attributes.size(); ++i)
            indices.push_back(i > 0 && attributes[i] == attributes[i - 1] ? indices.back() : intern(attributes[i]));
        return indices;
    };
    std::vector<uint32_t> chars = interned(fragment.chars, [this](const CharAttributes& a) { return internChar(a); });
    std::vector<uint32_t> paras = interned(fragment.paras, [this](const ParaAttributes& a) { return internPara(a); });
    // The pasted paragraphs keep their attributes; the last, unfinished one joins the paragraph it
    // lands in and takes its attributes, unless that paragraph has no text of its own (markers
    // aside): then the paragraph is the pasted one, and keeps the pasted attributes throughout.
    size_t lastEnd = fragment.text.rfind(kParagraphEnd);
    // Index of the first character after the last paragraph end in the fragment. For "x\ryz" it is
    // 2, so "yz" is the unfinished part; when the fragment ends in a paragraph end it equals the
    // size and nothing is left over.
    size_t tail = lastEnd == std::u16string::npos ? 0 : lastEnd + 1;
    const auto [first, end] = ParagraphAt(position);
    // This has to be decided before the insertion, while the target paragraph still shows whether
    // it had text. An empty fragment never counts as intoEmpty, which also makes paras.back()
    // below valid.
    const bool intoEmpty = tail < paras.size() && std::all_of(text_.begin() + first, text_.begin() + end, [](char16_t c) {
                               return c == kMarker || c == kParagraphEnd || c == kEndOfStory;
                           });
    if (!intoEmpty)
        for (size_t i = tail; i < paras.size(); ++i) paras[i] = paras_[static_cast<size_t>(position)];
    if (!insertAt(position, fragment.text, chars, paras)) return false;
    if (intoEmpty && tail == 0) {
        // A paragraph takes the attributes of its first character, which may be a marker before
        // the pasted text.
        paras_[static_cast<size_t>(first)] = paras.back();
        normaliseParagraphs(first, first);
    }
    // Fragment positions are relative to the range, so they are offset by the insertion point.
    // insertAt has already moved the story's own owners out of the way.
    auto place = [position](std::vector<TextOwner>& owners, const std::vector<TextOwner>& added) {
        for (const TextOwner& owner : added) owners.push_back({owner.position + position, owner.uid});
        std::stable_sort(owners.begin(), owners.end(),
                         [](const TextOwner& a, const TextOwner& b) { return a.position < b.position; });
    };
    place(markers_, fragment.markers);
    place(anchors_, fragment.anchors);
    indexMarkers();
    return true;
}

StoryFragment StoryText::Copy(int32_t start, int32_t end) const {
    StoryFragment fragment;
    // The end-of-story character is never copied. A range that starts behind the new end fails
    // valid() and gives an empty fragment.
    end = std::min(end, Length() - 1);
    if (!valid(start, end) || start == end) return fragment;
    std::vector<bool> orphanMarker(static_cast<size_t>(end - start), false);
    for (const TextOwner& marker : markers_) {
        if (marker.position < start || marker.position >= end) continue;
        auto [s, e] = MarkersOf(marker.uid);
        if (s >= start && e < end)
            fragment.markers.push_back(marker);
        else
            orphanMarker[static_cast<size_t>(marker.position - start)] = true;
    }
    // A marker whose partner stays outside is no element's in the copy: it is left out, and the
    // positions behind it move up.
    auto copied = [&](int32_t position) {
        int32_t dropped = 0;
        for (int32_t i = start; i < position; ++i) dropped += orphanMarker[static_cast<size_t>(i - start)] ? 1 : 0;
        return position - start - dropped;
    };
    const auto count = static_cast<size_t>(end - start);
    fragment.text.reserve(count);
    fragment.chars.reserve(count);
    fragment.paras.reserve(count);
    for (int32_t i = start; i < end; ++i) {
        if (orphanMarker[static_cast<size_t>(i - start)]) continue;
        fragment.text += text_[static_cast<size_t>(i)];
        // Attributes are copied by value since table indices mean nothing outside this story.
        fragment.chars.push_back(charTable_[chars_[static_cast<size_t>(i)]]);
        fragment.paras.push_back(paraTable_[paras_[static_cast<size_t>(i)]]);
    }
    for (TextOwner& marker : fragment.markers) marker.position = copied(marker.position);
    for (const TextOwner& anchor : anchors_)
        if (anchor.position >= start && anchor.position < end) fragment.anchors.push_back({copied(anchor.position), anchor.uid});
    return fragment;
}

// The surviving owners are gathered in new lists and swapped in at the end, because MarkersOf
// needs markers_ and its slots unchanged throughout the loop. Either output list may be null.
bool StoryText::Delete(int32_t start, int32_t end, std::vector<UID>* removedElements,
                       std::vector<UID>* removedAnchors) {
    end = std::min(end, Length() - 1);
    if (!valid(start, end)) return false;
    if (start == end) return true;
    std::vector<bool> keep(static_cast<size_t>(end - start), false);
    std::vector<TextOwner> markers;
    for (const TextOwner& marker : markers_) {
        bool inRange = marker.position >= start && marker.position < end;
        auto [s, e] = MarkersOf(marker.uid);
        bool whole = s >= start && e < end;
        if (inRange && !whole) keep[static_cast<size_t>(marker.position - start)] = true;
        if (whole) {
            // Both markers of a removed element pass through here; reporting only at the start
            // marker lists the element once.
            if (removedElements && marker.position == s) removedElements->push_back(marker.uid);
            continue;
        }
        markers.push_back(marker);
    }
    std::vector<TextOwner> anchors;
    for (const TextOwner& anchor : anchors_) {
        if (anchor.position >= start && anchor.position < end) {
            if (removedAnchors) removedAnchors->push_back(anchor.uid);
            continue;
        }
        anchors.push_back(anchor);
    }
    // The kept markers of the range close up in place (moved: the new position of each old one in
    // it), then the rest of the range goes; what follows it moves up by as much.
    std::vector<int32_t> moved(static_cast<size_t>(end - start));
    // to is the place for the next kept character. Deleting [2, 6) with a kept marker at 4 moves
    // that marker to 2 and leaves to at 3, so 3 characters are erased and an owner at 8 ends up at
    // 5.
    auto to = static_cast<size_t>(start);
    for (auto i = static_cast<size_t>(start); i < static_cast<size_t>(end); ++i) {
        moved[i - static_cast<size_t>(start)] = static_cast<int32_t>(to);
        if (!keep[i - static_cast<size_t>(start)]) continue;
        text_[to] = text_[i];
        chars_[to] = chars_[i];
        paras_[to] = paras_[i];
        ++to;
    }
    const auto removed = static_cast<size_t>(end) - to;
    text_.erase(to, removed);
    chars_.erase(chars_.begin() + static_cast<ptrdiff_t>(to), chars_.begin() + end);
    paras_.erase(paras_.begin() + static_cast<ptrdiff_t>(to), paras_.begin() + end);
    for (auto* owners : {&markers, &anchors})
        for (TextOwner& owner : *owners)
            if (owner.position >= end) owner.position -= static_cast<int32_t>(removed);
            else if (owner.position >= start) owner.position = moved[static_cast<size_t>(owner.position - start)];
    markers_ = std::move(markers);
    anchors_ = std::move(anchors);
    indexMarkers();
    // Deleting a paragraph end joins two paragraphs, and the result must again have one set of
    // attributes. Removing index 1 of "a\rb\r" gives "ab\r", where "b" takes the paragraph
    // attributes of "a".
    normaliseParagraphs(start, start);
    return true;
}

bool StoryText::Mark(int32_t start, int32_t end, UID element) {
    if (!CanMark(start, end) || MarkersOf(element).first >= 0) return false;
    // The end goes in first so that start is still right for the second insertion. For [2, 5) the
    // markers go in at 5 and then at 2, which pushes the first one to 6, that is end + 1. The
    // owners are recorded only once both characters stand at their final positions.
    Insert(end, std::u16string(1, kMarker));
    Insert(start, std::u16string(1, kMarker));
    addMarker({start, element});
    addMarker({end + 1, element});
    return true;
}

bool StoryText::Unmark(UID element) {
    auto [s, e] = MarkersOf(element);
    if (s < 0) return false;
    // The ownership goes before the characters: Delete keeps a marker whose partner lies outside
    // the range, so deleting one at a time would otherwise remove nothing.
    std::erase_if(markers_, [element](const TextOwner& m) { return m.uid == element; });
    indexMarkers();
    // The later character goes first, so that s still points at the start marker.
    Delete(e, e + 1);
    Delete(s, s + 1);
    return true;
}

bool StoryText::InsertAnchor(int32_t position, UID item) {
    if (!Insert(position, std::u16string(1, kAnchor))) return false;
    // Recorded after Insert, whose shift of the existing owners would otherwise move the new
    // anchor off its character.
    anchors_.push_back({position, item});
    std::stable_sort(anchors_.begin(), anchors_.end(),
                     [](const TextOwner& a, const TextOwner& b) { return a.position < b.position; });
    return true;
}

bool StoryText::AnchorCharacter(int32_t position, UID item) {
    if (position < 0 || position >= Length() || text_[static_cast<size_t>(position)] != kAnchor) return false;
    for (const TextOwner& anchor : anchors_)
        if (anchor.position == position) return false;
    anchors_.push_back({position, item});
    std::stable_sort(anchors_.begin(), anchors_.end(),
                     [](const TextOwner& a, const TextOwner& b) { return a.position < b.position; });
    return true;
}

void StoryText::normaliseParagraphs(int32_t start, int32_t end) {
    // The second condition lets an empty range handle the paragraph holding start; the next
    // paragraph begins behind start and ends the loop. p advances by whole paragraphs, so it
    // reaches Length() exactly at the end of the story.
    for (int32_t p = ParagraphAt(start).first; p < Length() && (p < end || p <= start);) {
        int32_t next = ParagraphAt(p).second;
        for (int32_t i = p + 1; i < next; ++i) paras_[static_cast<size_t>(i)] = paras_[static_cast<size_t>(p)];
        p = next;
    }
}

template <class F>
void StoryText::changeChars(int32_t start, int32_t end, F change) {
    end = std::min(end, Length());
    for (int32_t i = std::max(start, 0); i < end; ++i) {
        // A copy is changed and interned, never the table entry itself, because other characters
        // may share that entry.
        CharAttributes attributes = charTable_[chars_[static_cast<size_t>(i)]];
        change(attributes);
        chars_[static_cast<size_t>(i)] = internChar(attributes);
    }
}

template <class F>
void StoryText::changeParagraphs(int32_t start, int32_t end, F change) {
    start = std::clamp(start, 0, Length() - 1);
    end = std::clamp(end, start, Length());
    // The paragraphs starting before end, and the one at start for an empty range.
    for (int32_t p = ParagraphAt(start).first; p < Length() && (p < end || p <= start);) {
        ParaAttributes attributes = paraTable_[paras_[static_cast<size_t>(p)]];
        change(attributes);
        // Only the first character gets the new entry; normaliseParagraphs then spreads it over
        // the rest of the paragraph, so change runs once per paragraph.
        paras_[static_cast<size_t>(p)] = internPara(attributes);
        int32_t next = ParagraphAt(p).second;
        normaliseParagraphs(p, p);
        p = next;
    }
}

void StoryText::SetParagraphStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) {
    changeParagraphs(start, end, [&](ParaAttributes& a) {
        a.style = style;
        if (replaceOverrides) a.overrides.clear();
    });
}

void StoryText::SetParagraphOverrides(int32_t start, int32_t end, const TextOverrides& overrides) {
    changeParagraphs(start, end, [&](ParaAttributes& a) {
        // Merges into the overrides already there: a name that is given replaces its value, others
        // stay. An empty value is stored like any other.
        for (const auto& [name, value] : overrides) a.overrides[name] = value;
    });
}

void StoryText::SetCharStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) {
    changeChars(start, end, [&](CharAttributes& a) {
        a.style = style;
        if (replaceOverrides) a.overrides.clear();
    });
}

void StoryText::SetCharOverrides(int32_t start, int32_t end, const TextOverrides& overrides) {
    changeChars(start, end, [&](CharAttributes& a) {
        for (const auto& [name, value] : overrides) {
            // An empty value means the override is to go, so the character falls back to having
            // none of that name.
            if (value.empty())
                a.overrides.erase(name);
            else
                a.overrides[name] = value;
        }
    });
}

void StoryText::SetHyperlink(int32_t start, int32_t end, UID source) {
    changeChars(start, end, [&](CharAttributes& a) { a.hyperlink = source; });
}

// Widens the range to whole paragraphs and accepts its ends in either order. For "ab\rcd\r",
// Save(1, 3) takes [0, 6), as position 3 already lies in the second paragraph. Attributes are kept
// as runs of values, not as table indices.
StoryText::Saved StoryText::Save(int32_t start, int32_t end) const {
    Saved saved;
    saved.start = ParagraphAt(std::min(start, end)).first;
    saved.end = ParagraphAt(std::max(start, end)).second;
    saved.length = Length();
    const auto from = static_cast<size_t>(saved.start), to = static_cast<size_t>(saved.end);
    saved.text = text_.substr(from, to - from);
    saved.chars = runsOf(chars_, charTable_, from, to);
    saved.paras = runsOf(paras_, paraTable_, from, to);
    for (auto [owners, kept] : {std::pair{&markers_, &saved.markers}, std::pair{&anchors_, &saved.anchors}}) {
        auto from = std::lower_bound(owners->begin(), owners->end(), saved.start,
                                     [](const TextOwner& o, int32_t p) { return o.position < p; });
        for (; from != owners->end() && from->position < saved.end; ++from) kept->push_back(*from);
    }
    return saved;
}

// Expects that edits since the save stayed within the saved paragraphs; the change in total length
// then tells how far those paragraphs grew or shrank.
void StoryText::Restore(const Saved& saved) {
    const int32_t grown = Length() - saved.length;
    const auto start = static_cast<size_t>(saved.start);
    // The present size of the region, worked out before replace changes Length(). Saved as [3, 6)
    // of 10 characters, with 2 inserted since, it is 6 - 10 + 12 - 3 = 5.
    const auto count = static_cast<size_t>(saved.end - saved.length + Length() - saved.start);
    text_.replace(start, count, saved.text);
    // The attributes go back by value: the tables may have been read anew since they were saved.
    auto restore = [&](std::vector<uint32_t>& indices, const auto& runs, auto intern) {
        std::vector<uint32_t> restored;
        restored.reserve(saved.text.size());
        for (const auto& run : runs) restored.insert(restored.end(), static_cast<size_t>(run.length), intern(run.attributes));
        auto at = indices.begin() + static_cast<long>(start);
        indices.insert(indices.erase(at, at + static_cast<long>(count)), restored.begin(), restored.end());
    };
    restore(chars_, saved.chars, [this](const CharAttributes& a) { return internChar(a); });
    restore(paras_, saved.paras, [this](const ParaAttributes& a) { return internPara(a); });
    // Owners before the paragraphs stay, those in them are the saved ones, those after move back.
    for (auto [owners, kept] : {std::pair{&markers_, &saved.markers}, std::pair{&anchors_, &saved.anchors}}) {
        std::vector<TextOwner> restored;
        restored.reserve(owners->size());
        for (const TextOwner& owner : *owners)
            if (owner.position < saved.start) restored.push_back(owner);
        restored.insert(restored.end(), kept->begin(), kept->end());
        // In the same example grown is 2, so owners from 8 on belong to the text behind the region
        // and go back by 2. Appending the three groups in this order keeps the list sorted, as
        // indexMarkers needs.
        for (const TextOwner& owner : *owners)
            if (owner.position >= saved.end + grown) restored.push_back({owner.position - grown, owner.uid});
        *owners = std::move(restored);
    }
    indexMarkers();
}

// Counts the capacity of the containers themselves; memory that the attributes may hold on their
// own is not included.
size_t StoryText::Saved::HeapBytes() const {
    size_t bytes = text.capacity() * sizeof(char16_t) + (markers.capacity() + anchors.capacity()) * sizeof(TextOwner);
    bytes += chars.capacity() * sizeof(TextRun<CharAttributes>) + paras.capacity() * sizeof(TextRun<ParaAttributes>);
    return bytes;
}

bool StoryText::operator==(const StoryText& other) const {
    if (text_ != other.text_ || markers_ != other.markers_ || anchors_ != other.anchors_) return false;
    // Attributes are compared by value because two stories may number equal attributes differently
    // in their tables.
    for (int32_t i = 0; i < Length(); ++i)
        if (!(CharAt(i) == other.CharAt(i)) || !(ParaAt(i) == other.ParaAt(i))) return false;
    return true;
}

namespace {
void ownerProperties(PropertySet& p, const char* name, std::vector<TextOwner>& owners) {
    p.List(name, owners, [](PropertySet& o, TextOwner& owner) {
        o.Value("position", owner.position);
        o.Value("uid", owner.uid);
    });
}

template <class A>
struct StoredRun {
    int32_t length = 0;
    A attributes;
};

template <class A>
void runProperties(PropertySet& p, const char* name, std::vector<uint32_t>& indices, std::vector<A>& table,
                   int32_t length) {
    std::vector<StoredRun<A>> runs;
    if (!p.IsReading())
        for (const TextRun<A>& run : runsOf(indices, table)) runs.push_back({run.length, run.attributes});
    p.List(name, runs, [](PropertySet& r, StoredRun<A>& run) {
        r.Value("length", run.length);
        r.Check("length", [&] { return run.length >= 0; });
        AttributeProperties(r, run.attributes);
    });
    // Runs reach no further than the text (a shorter list leaves the rest to its last run).
    p.Check(name, [&] {
        // Summed in 64 bits so that large stored lengths cannot overflow the total.
        int64_t total = 0;
        for (const StoredRun<A>& run : runs) total += run.length;
        return total <= length;
    });
    if (!p.IsReading()) return;
    table.clear();
    indices.clear();
    for (const StoredRun<A>& run : runs) {
        // Clamped to the space left, so indices never outgrows the text. With a length of 10, runs
        // of 4 and 9 become 4 and 6, while a single run of 4 is stretched to 10 by the resize
        // below.
        int32_t count = std::clamp(run.length, 0, length - static_cast<int32_t>(indices.size()));
        indices.insert(indices.end(), static_cast<size_t>(count), intern(table, run.attributes));
    }
    // Without stored runs the fill below uses index 0, which needs an entry to refer to.
    if (table.empty()) table.push_back({});
    indices.resize(static_cast<size_t>(length), indices.empty() ? 0 : indices.back());
}
}  // namespace

// One routine both reads and writes. The text comes first because its length bounds the runs and
// the owner positions.
void StoryText::Properties(PropertySet& p) {
    p.Value("text", text_);
    if (p.IsReading() && (text_.empty() || text_.back() != kEndOfStory)) text_ += kEndOfStory;
    runProperties(p, "charRun", chars_, charTable_, Length());
    runProperties(p, "paraRun", paras_, paraTable_, Length());
    ownerProperties(p, "marker", markers_);
    ownerProperties(p, "anchor", anchors_);
    // An owner stands on a character of its own kind inside the text.
    const auto onItsCharacter = [this](const std::vector<TextOwner>& owners, char16_t c) {
        return std::all_of(owners.begin(), owners.end(), [&](const TextOwner& o) {
            return o.position >= 0 && o.position < Length() && text_[static_cast<size_t>(o.position)] == c;
        });
    };
    p.Check("marker", [&] { return onItsCharacter(markers_, kMarker); });
    p.Check("anchor", [&] { return onItsCharacter(anchors_, kAnchor); });
    if (p.IsReading()) {
        // The marker index takes the owners in position order.
        auto byPosition = [](const TextOwner& a, const TextOwner& b) { return a.position < b.position; };
        std::stable_sort(markers_.begin(), markers_.end(), byPosition);
        std::stable_sort(anchors_.begin(), anchors_.end(), byPosition);
        indexMarkers();
        // Stored paragraph runs may change in the middle of a paragraph; this restores the rule
        // that a paragraph has the attributes of its first character.
        normaliseParagraphs(0, Length());
    }
}
