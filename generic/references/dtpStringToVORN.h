#pragma once
// Converts the host's tagged text, as read back from a story, into the server's markup with the
// server's conversion table. Where the table is ambiguous (several entries apply at one place)
// every reading is a candidate and the one closest to a comparison text (normally the server's
// value) wins.
//
// @code
//   std::u16string text = placedTaggedText;
//   if (!dtpStringToVORN::getInstance().convert(text, serverValue)) { /* no table: unknown */ }
// @endcode

#include "Observer.h"
#include "dtpConvDetail.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class dtpStringToVORN : public Observer {
public:
    struct ConvEntry {
        enum Kind : int32_t { kPair = 0, kSingle = 1 };
        int32_t kind = kPair;
        std::u16string startText;
        std::u16string stopText;
        std::u16string name;
        bool wrapInTags = false;
    };

    // Up to this many candidates the converter tries every reading; beyond, it settles the
    // ambiguous places one at a time in text order.
    static constexpr size_t kMaxExhaustiveCandidates = 64;

    // The process-wide converter over the connection's conversion table.
    static dtpStringToVORN& getInstance();
    // A converter over a fixed table, bound to no connection, trying every reading while there
    // are at most maxExhaustiveCandidates.
    explicit dtpStringToVORN(const std::vector<dtpConvDetail>& table,
                             size_t maxExhaustiveCandidates = kMaxExhaustiveCandidates);
    ~dtpStringToVORN() override = default;

    // Converts text in place. False when no conversion table could be read (the text is left
    // as it was; a comparison must count as unknown); the table is then asked for again at the
    // next use.
    bool convert(std::u16string& text, const std::u16string& comparison);
    // Replaces each control character (below 32, but line feed and carriage return) by its code
    // text from the table, or removes it.
    void replaceControlCharacters(std::u16string& text);
    // Replaces one occurrence of the entry at position; false when it does not apply there. On
    // success position is just behind the inserted start text.
    bool performReplace(size_t& position, std::u16string& text, const ConvEntry& entry) const;

    void update(Subject* subject) override;

    // Removes a leading "<pstyle:...>" tag.
    static void stripLeadingTags(std::u16string& text);
    // Removes the tagged-text tag at position and the next reset of the same tag; false when no
    // tag starts there.
    static bool stripUnmapped(size_t position, std::u16string& text);

    // The distance of the two texts: edit distance in which unmatched leading parts of either
    // text cost nothing.
    static int32_t editDistance(const std::u16string& first, const std::u16string& second);

    // How many candidates the last convert compared (for the bench and the tests).
    size_t lastCandidateCount() const { return candidateCount; }

protected:
    // The distance by which candidates are ranked, exact when it is at most limit (any limit
    // when limit is negative), else some value above limit; a reference form may compute it
    // otherwise.
    virtual int32_t distance(const std::u16string& first, const std::u16string& second, int32_t limit) const;

private:
    dtpStringToVORN();

    // An ambiguous place met by a walk: how many entries apply there and, when the snapshot
    // budget allowed, the text and position just before the choice, so that a later walk that
    // changes only this and later choices resumes here.
    struct Fork {
        size_t fanOut = 0;
        bool hasSnapshot = false;
        std::u16string text;
        size_t position = 0;
    };
    // Characters all snapshots of one walk may hold together.
    static constexpr size_t kMaxSnapshotChars = size_t{8} << 20;

    // Loads the server's conversion table once; false while the server has given none. Working
    // without one is normal (not connected): it is noted once per connection, and a read that
    // failed was reported by the conversion client.
    bool ensureTables();
    void loadTables(const std::vector<dtpConvDetail>& table);
    void clearTables();

    // One reading of the text: at the k-th ambiguous place the walk takes entry choices[k]
    // (the first when choices is shorter). forks receives the places met; on entry it holds those
    // of an earlier walk whose choices before place resume were the same, and the walk resumes
    // at the last snapshot at or before that place.
    std::u16string readCandidate(const std::u16string& text, const std::vector<size_t>& choices,
                                 std::vector<Fork>& forks, size_t resume) const;
    void finishCandidate(std::u16string& text) const;
    void fixTagNesting(std::u16string& text) const;
    void removeEmptyTagPairs(std::u16string& text) const;
    std::set<std::u16string> wrappingTags(const std::u16string& text) const;
    size_t knownTagLength(const std::u16string& text, size_t position) const;
    // The distance within a band of diagonals around the last cell: exact when it is at most
    // band, else some value above band.
    static int32_t bandDistance(const std::u16string& first, const std::u16string& second, int64_t band);

    bool bound = false;
    bool loaded = false;
    bool notedNoTable = false;
    size_t maxExhaustive = kMaxExhaustiveCandidates;
    size_t candidateCount = 0;
    std::set<std::u16string> knownTags;
    std::map<char16_t, std::u16string> controlCodes;
    std::multimap<char16_t, ConvEntry> entries;
    std::set<std::u16string> pairNames;
};
