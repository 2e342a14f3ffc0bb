#pragma once
// The body of the logic plug-in's data interfaces: one record held by value. A persistent variant
// marks its host object as about to change before a different record is stored, and streams the
// record as one wide string holding its XML text, kept until the record changes; reading a stored
// text that the record writes back differently marks the object changed, so that the next save
// stores the normal form. A record whose reading depends on its text alone (PureRead) keeps the
// texts read lately and does not parse them again.

#include "CPMUnknown.h"
#include "IPMStream.h"
#include "inVORNStringConversions.h"

#include <array>
#include <string>

template <class Interface, class Record, bool Persistent, bool PureRead = false>
class inVORNRecordData : public CPMUnknown<Interface> {
public:
    explicit inVORNRecordData(Boss* boss) : CPMUnknown<Interface>(boss) {}

    const Record* get() const override { return &fRecord; }
    void set(const Record& record) override {
        if (fRecord == record) return;
        announceChange();
        fRecord = record;
    }

    // Writing makes the text once, and again only after the record changed; reading parses it
    // once and makes it again only to compare. Copies, undo states and saves stream a page
    // item's record thousands of times a run.
    void ReadWrite(IPMStream* stream, ImplementationID) {
        if (!stream->IsReading()) {
            if (!fTextCurrent) {
                fText = fRecord.toString();
                fTextCurrent = true;
            }
            readWriteWideString(stream, fText);
            return;
        }
        std::u16string text;
        readWriteWideString(stream, text);
        if constexpr (PureRead) {
            const Parsed& parsed = parsedOf(text);
            fRecord = parsed.record;
            fText = parsed.normal;
        } else {
            fRecord = parse(text);
            fText = fRecord.toString();
        }
        fTextCurrent = true;
        if (fText != text) this->PreDirty();
    }

protected:
    // Called before every change of the record: the journal's snapshot still streams the record
    // as it is, and its text is made again afterwards.
    void announceChange() {
        if constexpr (Persistent) this->PreDirty();
        fTextCurrent = false;
    }
    Record fRecord;

private:
    static Record parse(const std::u16string& text) {
        if constexpr (requires(Record r) { r.fromString(text); }) {
            Record record;
            record.fromString(text);
            return record;
        } else {
            return Record(text);
        }
    }
    // A text read, its record and that record's own text. The same few texts are read again and
    // again (every copy of a template's item, every undo state of an item), so the last ones read
    // are kept by their text.
    struct Parsed {
        bool filled = false;
        std::u16string text;
        Record record;
        std::u16string normal;
    };
    static const Parsed& parsedOf(const std::u16string& text) {
        static constexpr size_t kKept = 16;
        thread_local std::array<Parsed, kKept> kept;
        thread_local size_t next = 0;
        for (const Parsed& known : kept)
            if (known.filled && known.text == text) return known;
        Parsed& slot = kept[next];
        next = (next + 1) % kKept;
        slot.record = parse(text);
        slot.normal = slot.record.toString();
        slot.text = text;
        slot.filled = true;
        return slot;
    }
    // The record's text while it is current.
    std::u16string fText;
    bool fTextCurrent = false;
};
