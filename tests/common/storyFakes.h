/*
 * Holds a story as plain text plus a list of elements whose marker positions are kept in step
 * through every edit. The text helper methods come down to a few primitives, insert, erase and
 * mark, which carry that bookkeeping. The factory installs itself, hands out iterators over the
 * stories and command sequences that snapshot the live ones, and so lets reference processing run
 * without a host. Frames bind a story to a real text item, and FakeValues answers the attribute
 * fetches made on the way.
 */
#pragma once
// A small story for the reference tests: text with elements laid over ranges by two U+FEFF
// markers each (the ref form), a text helper that edits it as the host's does (tagged import
// unescapes "\<" and keeps reference tags literal, drops other tags), an iterator over it that
// reports ref form at markers and tag form at literal "<VORN" text, the page factory that hands
// it out, and attribute values that can be told to fail.

#include "ScopedInstall.h"
#include "docmodelFakes.h"
#include "dtpPageFactory.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpRef.h"
#include "dtpStringToVORN.h"
#include "dtpVORNCommandSequence.h"
#include "dtpVORNTextIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace story_test {

// One UTF-16 code unit, so each marker takes exactly one index in the text.
constexpr char16_t kMarker = u'\uFEFF';

class FakeStory;
// The stories alive in a test, for the command sequences to mark and roll back.
inline std::vector<FakeStory*>& liveStories() {
    // A static local of an inline function is one object for the whole program, so all test
    // sources share this list. Stories stand in order of construction.
    static std::vector<FakeStory*> stories;
    return stories;
}

// Each element owns two markers in the text, the first at open and the second at close, with open
// below close. Code that changes text directly breaks the indexes; edits have to go through
// insert, erase or mark.
class FakeStory : public dtpPageItemTextHelper {
public:
    struct Element {
        int32_t open = 0;   // index of the first marker
        int32_t close = 0;  // index of the second marker
        dtpXMLElement element;
    };

    explicit FakeStory(std::u16string initial = u"") : text(std::move(initial)) { liveStories().push_back(this); }
    ~FakeStory() override { std::erase(liveStories(), this); }

    int32_t length() const { return static_cast<int32_t>(text.size()); }
    // The pointer leads into the element list and goes stale when that list changes.
    const Element* opening(int64_t at) const {
        for (const Element& e : elements)
            if (e.open == at) return &e;
        return nullptr;
    }
    // The text with each element shown as "[" name "|" content "]".
    std::u16string shown() const {
        std::u16string out;
        for (int32_t k = 0; k < length(); ++k) {
            if (text[k] != kMarker) {
                out += text[k];
                continue;
            }
            // A marker that opens no element is shown as a closing one. The text "a", marker, "b",
            // marker with an element called n reads "a[n|b]".
            if (const Element* e = opening(k))
                out += u"[" + e->element.name + u"|";
            else
                out += u"]";
        }
        return out;
    }
    // Returns the first element and throws when there is none; it does not check that there are no
    // others.
    const Element& only() const { return elements.at(0); }

    void insert(int32_t at, const std::u16string& s) {
        text.insert(static_cast<size_t>(at), s);
        const int32_t n = static_cast<int32_t>(s.size());
        for (Element& e : elements) {
            // A marker standing at the insertion point moves behind the new text. Text inserted at
            // an opening marker therefore lands before the element, and text inserted at a closing
            // marker lands inside it: with close at 5, three characters at 5 move it to 8.
            if (e.open >= at) e.open += n;
            if (e.close >= at) e.close += n;
        }
    }
    // Removes [a, b) but never half an element: a marker whose partner lies outside the range
    // survives. The range must lie within the text, since the flags are indexed unchecked.
    void erase(int32_t a, int32_t b) {
        std::vector<bool> keep(text.size(), true);
        std::vector<Element> kept;
        for (Element& e : elements) {
            const bool openIn = e.open >= a && e.open < b;
            const bool closeIn = e.close >= a && e.close < b;
            // With both markers in the range the element goes, and its markers are deleted along
            // with the text.
            if (openIn && closeIn) continue;
            kept.push_back(e);
        }
        for (int32_t k = a; k < b; ++k) keep[k] = false;
        for (const Element& e : kept) {
            // This must follow the clearing loop, as it takes back the deletion of single markers.
            // For elements outside the range it changes nothing.
            keep[e.open] = true;
            keep[e.close] = true;
        }
        // Entry k counts the characters removed before index k, which is how far a marker at k
        // moves left. With markers at 2 and 5, erasing [1, 4) removes 1 and 3 and keeps the marker
        // at 2, so the element ends up at 1 and 3.
        std::vector<int32_t> removedBefore(text.size() + 1, 0);
        std::u16string out;
        for (size_t k = 0; k < text.size(); ++k) {
            removedBefore[k + 1] = removedBefore[k] + (keep[k] ? 0 : 1);
            if (keep[k]) out += text[k];
        }
        for (Element& e : kept) {
            e.open -= removedBefore[e.open];
            e.close -= removedBefore[e.close];
        }
        text = out;
        elements = kept;
    }
    void mark(const dtpXMLElement& element, int32_t start, int32_t end) {
        // The closing marker goes in first so that start is still valid for the second insertion.
        // Marking [2, 5) puts it at 5, and the opening marker at 2 then pushes it to 6.
        insert(end, std::u16string(1, kMarker));
        Element e;
        e.close = end;
        // Name and attributes are taken over; anything else a passed reference holds is left out.
        e.element.name = element.name;
        e.element.attributes = element.attributes;
        // An open of -1 keeps the second insertion from shifting it; the final indexes are set
        // afterwards.
        e.open = -1;
        elements.push_back(e);
        insert(start, std::u16string(1, kMarker));
        elements.back().open = start;
        elements.back().close = end + 1;
    }
    // Turns tagged text into what the story stores: "a<b>c\<d" becomes "ac<d", while text
    // beginning with "<VORN" or "</VORN" stays literal.
    static std::u16string untag(const std::u16string& tagged) {
        std::u16string out;
        for (size_t k = 0; k < tagged.size(); ++k) {
            const char16_t c = tagged[k];
            // The escaped character is taken over unexamined, so an escaped "<" opens no tag. A
            // backslash at the very end has nothing to escape and is kept.
            if (c == u'\\' && k + 1 < tagged.size()) {
                out += tagged[++k];
            } else if (c == u'<' && tagged.compare(k + 1, 4, u"VORN") != 0 && tagged.compare(k + 1, 5, u"/VORN") != 0) {
                const size_t close = tagged.find(u'>', k);
                // A tag that never closes is not dropped; the rest is returned as it stands,
                // backslashes included.
                if (close == std::u16string::npos) return out + tagged.substr(k);
                k = close;
            } else {
                out += c;
            }
        }
        return out;
    }

    // ---- the text helper
    bool importTaggedText(const std::u16string& s, int32_t at, bool plain) override {
        insert(at, plain ? s : untag(s));
        return true;
    }
    bool importTaggedTextAndMark(const std::u16string& s, const dtpRef& reference, int32_t at) override {
        const int32_t before = length();
        importTaggedText(s, at, false);
        // The marked range is measured by the growth of the story, because untagging can make the
        // text shorter than s: "<b>x" marks one character, not four.
        mark(reference, at, at + length() - before);
        return true;
    }
    bool markRange(const dtpXMLElement& element, int32_t start, int32_t end) override {
        mark(element, start, end);
        return true;
    }
    bool modifyResolvedAttrib(const std::u16string& s, const dtpRef& reference, int32_t start, int32_t) override {
        for (Element& e : elements) {
            // The element must open exactly at start; the end argument is not used. Without a
            // match nothing changes and the result is false.
            if (e.open != start) continue;
            e.element.attributes = reference.attributes;
            // Saved first because erase replaces the element list, after which e must not be used.
            const int32_t close = e.close;
            // Just the content between the markers is removed. The closing marker then stands at
            // start + 1, so the import at that index pushes it along and the new text falls inside
            // the element.
            erase(start + 1, close);
            importTaggedText(s, start + 1, false);
            return true;
        }
        return false;
    }
    bool replaceResolvedAttrib(const std::u16string& s, int32_t start, int32_t end) override {
        erase(start, end);
        return importTaggedText(s, start, false);
    }
    bool replaceText(const std::u16string& s, int32_t start, int32_t end) override {
        const int32_t before = length();
        importTaggedText(s, start, false);
        const int32_t n = length() - before;
        // The old text now sits behind the new: replacing [3, 6) by four characters moves it to
        // [7, 10), which is what is erased.
        erase(start + n, end + n);
        return true;
    }
    // [start, end) with the elements wholly inside it, inserted into the target at destination.
    void copyTo(FakeStory& target, int32_t start, int32_t end, int32_t destination) const {
        const std::u16string fragment = text.substr(start, end - start);
        std::vector<Element> copies;
        for (const Element& e : elements) {
            // An element that is only partly in the range is not copied, though a marker of it
            // inside the range still travels with the fragment as a bare character.
            if (e.open < start || e.close >= end) continue;
            Element copy = e;
            // For a range starting at 1 and a destination of 20, an element at 2 and 5 is copied
            // to 21 and 24.
            copy.open += destination - start;
            copy.close += destination - start;
            copies.push_back(copy);
        }
        target.insert(destination, fragment);
        // The copies already carry their final indexes, so they are added after the insertion,
        // which would otherwise shift them again.
        target.elements.insert(target.elements.end(), copies.begin(), copies.end());
    }
    bool duplicateText(int32_t start, int32_t end, int32_t destination) override {
        copyTo(*this, start, end, destination);
        return true;
    }
    void copyRangeInto(dtpPageItemTextHelper* target, int32_t start, int32_t end, int32_t destination) override {
        // The target must be a FakeStory and not null; the cast does not check.
        copyTo(static_cast<FakeStory&>(*target), start, end, destination);
    }
    void updateTagging(const dtpRef& reference, int32_t at) override {
        for (Element& e : elements)
            if (e.open == at) e.element.attributes = reference.attributes;
    }
    bool deleteText(int32_t start, int32_t end) override {
        // A reversed range is refused, while an empty one succeeds and deletes nothing.
        if (end < start) return false;
        erase(start, end);
        return true;
    }
    void adjustRangeForDelete(int32_t&, int32_t&) override {}
    // Clamps the range to the story and leaves out the markers, so the result can be shorter than
    // the range. With tagged set, "a<b" comes out as "a\<b", which untag turns back.
    std::u16string getText(int32_t start, int32_t end, bool tagged) override {
        std::u16string out;
        for (int32_t k = std::max(start, 0); k < std::min(end, length()); ++k) {
            const char16_t c = text[k];
            if (c == kMarker) continue;
            if (tagged && (c == u'<' || c == u'>' || c == u'\\')) out += u'\\';
            out += c;
        }
        return out;
    }
    // Unlike getText this keeps the markers, so the positions in the result match those in the
    // story.
    std::u16string getCharacters(int32_t start, int32_t end) override { return text.substr(start, end - start); }
    void appendTagFormatting(std::u16string& target, const std::u16string& content, int32_t start,
                             int32_t end) override {
        // The content is appended without any formatting; the request is just recorded for the
        // test to look at.
        target += content;
        formatted.push_back({start, end});
    }
    void stripLeadingTags(std::u16string& s, bool strip) override {
        if (strip) dtpStringToVORN::stripLeadingTags(s);
    }
    void applyStyle(const std::u16string& style, int32_t start, int32_t end) override {
        styles.push_back({style, {start, end}});
    }
    // The frame shows [frameStart, frameEnd) (-1: to the story's end).
    void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t*, int32_t*) override {
        start = frameStart;
        end = frameEnd < 0 ? length() : frameEnd;
        last = length();
    }
    std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() override { return cellRefs; }
    void setLocked(bool lock) override { locked = lock; }
    bool isLocked() override { return locked; }
    bool getOwnerPageItemData(dtpVORNPageItemDataHolder& out) override {
        // Without an owner the output is left as it was.
        if (owner) out = *owner;
        return owner.has_value();
    }
    int32_t getInsertPos(double, double) override { return insertPos; }
    int32_t getOversetState() override { return dtpPageItem::kOversetFits; }
    bool isSetHeightToContent() override { return false; }
    bool isTableCellText() override { return false; }
    bool canModify() override { return true; }
    std::vector<dtpPageItemIDData> getParts() override { return {}; }
    bool insertIndexExport(const std::u16string& s, const dtpRef& reference, int32_t start, int32_t end) override {
        // The replaced range goes first, so that the marked element covers the new text alone.
        erase(start, end);
        return importTaggedTextAndMark(s, reference, start);
    }

    std::u16string text;
    std::vector<Element> elements;
    // Answered for any coordinates passed to getInsertPos.
    int32_t insertPos = 0;
    int32_t frameStart = 0;
    int32_t frameEnd = -1;
    std::vector<dtpVORNPageItemDataHolder::CellRef> cellRefs;
    // The ranges whose formatting was asked for.
    std::vector<std::pair<int32_t, int32_t>> formatted;
    bool locked = false;
    // The template-section record that owns the story, when there is one.
    std::optional<dtpVORNPageItemDataHolder> owner;
    std::vector<std::pair<std::u16string, std::pair<int32_t, int32_t>>> styles;
};

// A story whose ordinary text runs end at element markers and at U+0007 (a host special
// character), threaded through the parts listed.
class RunStory : public FakeStory {
public:
    using FakeStory::FakeStory;
    std::vector<std::pair<int32_t, int32_t>> getSpecialCharacters(int32_t start, int32_t end) override {
        std::vector<std::pair<int32_t, int32_t>> runs;
        int32_t from = start;
        // The loop runs one step past the last character so that end itself closes the final run;
        // the k < end test keeps that step from reading the text. For "ab", marker, "cd" over [0,
        // 5) the runs are [0, 2) and [3, 5).
        for (int32_t k = start; k <= end; ++k) {
            if (k < end && text[k] != kMarker && text[k] != u'\u0007') continue;
            // Adjacent separators leave an empty stretch between them, which is not reported.
            if (k > from) runs.push_back({from, k});
            from = k + 1;
        }
        return runs;
    }
    std::vector<dtpPageItemIDData> getParts() override { return parts; }
    std::vector<dtpPageItemIDData> parts;
};

// The host iterator's behaviour over a FakeStory: ref form at an element's first marker, tag form
// at literal tags, release and resume shifting by the change of the story's length.
class StoryIterator : public dtpVORNTextIterator {
public:
    explicit StoryIterator(FakeStory& story) : fStory(story) {}

    int32_t next() override {
        fKind = kNone;
        fCollected.clear();
        fOpenTags.clear();
        resetElement();
        fTagLength = 0;
        // The bound is worked out anew on each pass from the current length, so it follows edits
        // made between calls.
        while (fCurrentIndex < fStory.length() - fEndDistance) {
            const char16_t c = fStory.text[static_cast<size_t>(fCurrentIndex)];
            // While a literal tag is open, a marker is collected like any other character instead
            // of starting a reference.
            if (c == kMarker && fOpenTags.empty()) {
                if (const FakeStory::Element* e = fStory.opening(fCurrentIndex)) {
                    name = e->element.name;
                    attributes = e->element.attributes;
                    // The length includes both markers, and the content bounds are offsets from
                    // the opening one. Markers at 2 and 6 give a length of 5 and content from 1 to
                    // 4, that is text indexes 3 to 5.
                    fTagLength = e->close - e->open + 1;
                    contentStart = 1;
                    contentEnd = fTagLength - 1;
                    // The walk goes on behind the whole element, so elements nested in it are not
                    // reported by this walk.
                    fCurrentIndex = e->close + 1;
                    return fKind = kRefForm;
                }
                // A marker that opens nothing, such as a closing one met when the walk starts
                // inside an element, is passed over without being collected.
                ++fCurrentIndex;
                continue;
            }
            fCollected.push_back(c);
            // The index moves on before the match is tested, so a reported tag ends just before
            // the current position.
            ++fCurrentIndex;
            if (aSubStrMatch()) return fKind = kTagForm;
        }
        return fKind;
    }
    void setStart(int64_t index) override { setPosition(index); }
    // Stored as a distance from the story's end so that the bound moves with edits in front of it:
    // end 15 of 20 is a distance of 5, and after four more characters the walk stops at 19.
    void setEnd(int64_t index) override { fEndDistance = fStory.length() - index; }
    void release() override {
        fSaved = fCurrentIndex;
        fLengthAtRelease = fStory.length();
        fReleased = true;
    }
    void resume(int64_t index) override {
        // Without a preceding release there is no saved length to compare with, so the call does
        // nothing.
        if (!fReleased) return;
        const int64_t delta = fStory.length() - fLengthAtRelease;
        // An index of -1 means the saved position moved by the change in length: saved at 10 with
        // the story grown by 3 resumes at 13. This fits edits made before that position. Any other
        // index is taken as given.
        fCurrentIndex = index == -1 ? fSaved + delta : index;
        fTagLength += static_cast<int32_t>(delta);
        fReleased = false;
    }
    void shiftAndResume(int64_t delta, int64_t index) override {
        // The caller's delta comes on top of the change in length that resume adds. With an
        // explicit index the saved position is not used, but the tag length still takes the delta.
        fSaved += delta;
        fTagLength += static_cast<int32_t>(delta);
        resume(index);
    }
    bool currentInFrame() override { return true; }

private:
    FakeStory& fStory;
    int64_t fEndDistance = 0;
    int64_t fSaved = 0;
    int64_t fLengthAtRelease = 0;
    bool fReleased = false;
};

// Marks are copies of every live story; rolling back puts them back.
class FakeSequence : public dtpVORNCommandSequence {
public:
    // The counter belongs to the caller and must outlive the sequence.
    explicit FakeSequence(int32_t& rollBacks) : fRollBacks(rollBacks) {}
    int32_t setMark() override {
        std::vector<std::pair<std::u16string, std::vector<FakeStory::Element>>> copy;
        // Copies go by position in the live list and do not record which story they came from.
        for (FakeStory* story : liveStories()) copy.emplace_back(story->text, story->elements);
        fMarks.push_back(copy);
        return static_cast<int32_t>(fMarks.size() - 1);
    }
    void rollBackTo(int32_t index) override {
        ++fRollBacks;
        const auto& copy = fMarks.at(static_cast<size_t>(index));
        // Stories are matched by position, so those marked must still be alive in the same order.
        // Stories created after the mark stand behind them and are left as they are.
        for (size_t k = 0; k < copy.size() && k < liveStories().size(); ++k) {
            liveStories()[k]->text = copy[k].first;
            liveStories()[k]->elements = copy[k].second;
        }
    }

private:
    int32_t& fRollBacks;
    std::vector<std::vector<std::pair<std::u16string, std::vector<FakeStory::Element>>>> fMarks;
};

// Declared ahead because the factory lists frames, while their definition comes further down.
struct Frame;

class StoryFactory : public dtpPageFactory {
public:
    ScopedInstance<dtpPageFactory> installed{this};  // while it lives
    std::unique_ptr<dtpPageItemAssetNew> createAssetNew() override { return makeAsset ? makeAsset() : nullptr; }
    std::unique_ptr<dtpDocument> getDocument(const dtpPageItem*) override {
        // Items then belong to no document, and callers get null.
        if (!documentModel) return nullptr;
        return std::make_unique<dtpDocument>(std::make_unique<docmodel_test::FakeDocumentHelper>(*documentModel));
    }
    // The frames listed in spread, each handed out as a fresh text item over a copy of its story.
    std::unique_ptr<dtpPageItemIterator> createSpreadItemIterator(const dtpPageItemIteratorOptions&,
                                                                  dtpPageItem&) override;
    std::unique_ptr<dtpVORNTextIterator> createTextIterator(dtpPageItemTextHelper& helper) override {
        ++iterators;
        // The helper must be a FakeStory, since the iterator reads its text and elements directly.
        return std::make_unique<StoryIterator>(static_cast<FakeStory&>(helper));
    }
    std::unique_ptr<dtpVORNCommandSequence> createCommandSequence(const char*, bool) override {
        return std::make_unique<FakeSequence>(rollBacks);
    }
    int32_t iterators = 0;
    int32_t rollBacks = 0;
    std::function<std::unique_ptr<dtpPageItemAssetNew>()> makeAsset;
    // The document every item belongs to; none when null.
    docmodel_test::HostModel* documentModel = nullptr;
    // Plain pointers: the test owns the frames and must keep them alive while a walk runs.
    std::vector<Frame*> spread;
};

// Attribute values by object and attribute; every fetch fails while failing is set.
class FakeValues : public docmodel_test::FakeRetrieval {
public:
    dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID&, const dtpWorkspaceID&,
                                                          const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                          const std::u16string&, const std::u16string&) override {
        // Counted before the failure check, so failed fetches are included.
        ++fetches;
        if (failing) return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kUnreachable);
        dtpAttributeValue value;
        value.attribID = attribute;
        const auto found = values.find({object.objectID, attribute.id});
        // An unknown object or attribute is not a failure: the fetch succeeds with an empty value
        // list.
        if (found != values.end()) value.values = found->second;
        value.assets = assets[{object.objectID, attribute.id}];
        value.paraStyleName = styles[{object.objectID, attribute.id}];
        return dtpFetchResult<dtpAttributeValue>(value);
    }
    dtpFetchResult<dtpAttributeGroupValue> fetchAttributeGroupValue(const dtpContextID&, const dtpWorkspaceID&,
                                                                    const dtpVORNObjectRef& object,
                                                                    const dtpAttribID& group,
                                                                    const std::u16string&) override {
        ++fetches;
        if (failing) return dtpFetchResult<dtpAttributeGroupValue>::failure(dtpFetchReason::kUnreachable);
        dtpAttributeGroupValue value;
        // Entries come in the order the group lists them and carry values only, without assets or
        // a style. An unknown group gives an empty result.
        for (const std::u16string& attribute : groups[{object.objectID, group.id}]) {
            dtpAttributeValue entry;
            entry.attribID = dtpAttribID(attribute);
            entry.values = values[{object.objectID, attribute}];
            value.values.push_back(entry);
        }
        return dtpFetchResult<dtpAttributeGroupValue>(value);
    }
    void set(const std::u16string& object, const std::u16string& attribute, std::vector<std::u16string> v) {
        values[{object, attribute}] = std::move(v);
    }

    std::map<std::pair<std::u16string, std::u16string>, std::vector<std::u16string>> values;
    std::map<std::pair<std::u16string, std::u16string>, std::vector<dtpAssetDetail>> assets;
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> styles;
    // Attributes of a group of an object.
    std::map<std::pair<std::u16string, std::u16string>, std::vector<std::u16string>> groups;
    int32_t fetches = 0;
};

// A text frame over a story of the given kind (a FakeStory or one derived from it); the frame
// item owns the story, story points into it.
template <class Story>
struct StoryFrame {
    explicit StoryFrame(const std::u16string& initial) {
        docmodel_test::HostItem host;
        // The uid must match the one passed to FakeHelper below and in SpreadWalk.
        host.uid = 1;
        model.add(host);
        auto owned = std::make_unique<Story>(initial);
        // Taken before the move that hands the story to the item; the pointer is valid as long as
        // item is not replaced.
        story = owned.get();
        item = std::make_unique<dtpPageItemText>(std::make_unique<docmodel_test::FakeHelper>(model, 1),
                                                 std::move(owned), nullptr);
    }

    // Declared before item, and so destroyed after it, because the item's helper refers to the
    // model.
    docmodel_test::HostModel model;
    Story* story = nullptr;
    std::unique_ptr<dtpPageItemText> item;
};

struct Frame : StoryFrame<FakeStory> {
    using StoryFrame::StoryFrame;
    // Processes every reference of the story; the number processed.
    int32_t processAll() { return item->processRefs(dtpPageItemText::kProcessAll); }
};

class SpreadWalk : public dtpPageItemIterator {
public:
    explicit SpreadWalk(std::vector<Frame*> frames) : fFrames(std::move(frames)) {}
    // Advances as well as tests, so it has to be called once before each getCurrentItem; a second
    // call would skip a frame.
    bool hasNext() override { return ++fAt < fFrames.size(); }
    std::unique_ptr<dtpPageItem> getCurrentItem() override {
        Frame& frame = *fFrames[fAt];
        // The new story gets the text alone, not the elements, and edits to it do not reach the
        // frame's own story.
        return std::make_unique<dtpPageItemText>(std::make_unique<docmodel_test::FakeHelper>(frame.model, 1),
                                                 std::make_unique<FakeStory>(frame.story->text), nullptr);
    }

private:
    std::vector<Frame*> fFrames;
    // The largest size_t, which the first increment wraps round to 0.
    size_t fAt = static_cast<size_t>(-1);
};

inline std::unique_ptr<dtpPageItemIterator> StoryFactory::createSpreadItemIterator(const dtpPageItemIteratorOptions&,
                                                                                   dtpPageItem&) {
    // The walk takes its own copy of the list, so later changes to spread do not affect it.
    return std::make_unique<SpreadWalk>(spread);
}

// Sample values of P-100 behind a story factory.
class StoryTest : public ::testing::Test {
protected:
    StoryTest() {
        values.set(u"P-100", u"name", {u"Hex bolt M8x40"});
        values.set(u"P-100", u"features", {u"zinc plated", u"DIN 933", u"8.8"});
    }
    int32_t process(Frame& frame) {
        frame.item->setProcessToIndex(0);
        return frame.processAll();
    }
    std::u16string attribute(const Frame& frame, const std::u16string& code) {
        // Reads the first element of the story and throws if nothing has been marked yet.
        return frame.story->only().element.getAttribute(code);
    }

    // Installs itself for the length of each test, so the items created there find this factory.
    StoryFactory factory;
    FakeValues values;
};

}  // namespace story_test
