#pragma once
// Which parts of a frame's literal text equal attribute values: the text is split around each
// value found, the pieces equal to it taking its attribute. Used when a frame is turned into a
// template, to put references where the values stand.
//
//     AttributeTextRanges ranges(u"M8 bolt");
//     ranges.findAttributeValue(u"M8", dtpAttribID(u"thread"));   // "M8"(thread), " bolt"()

#include "dtpAttribID.h"

#include <cstdint>
#include <string>
#include <vector>

class AttributeTextRanges {
public:
    // The log category of turning a story into a template.
    static constexpr const char* kLogCategory = "convertToTemplate";
    struct Entry {
        std::u16string text;
        dtpAttribID attribute;
    };
    struct Range {
        int32_t start = 0;
        int32_t end = 0;
        std::u16string text;
        dtpAttribID attribute;
    };

    // One entry holding the whole text, without attribute.
    explicit AttributeTextRanges(const std::u16string& text);

    // Splits every entry without attribute around the value's occurrences; true when afterwards
    // every entry has an attribute. An empty value splits nothing.
    bool findAttributeValue(const std::u16string& value, const dtpAttribID& attribute);
    const std::vector<Entry>& entries() const { return fEntries; }
    // The entries with their offsets in the whole text.
    std::vector<Range> ranges() const;

private:
    bool complete() const;

    std::vector<Entry> fEntries;
};
