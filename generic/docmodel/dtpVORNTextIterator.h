#pragma once
// A walk over a text that stops at each reference element in tag form (literal "<VORN..." tag
// text). The iterator is itself the element found: after each stop it holds the element's name,
// attributes and content offsets (relative to getStart). Only outermost elements are reported;
// nested ones stay inside their parent's content. The host subclass walks a story and also finds
// the ref form; the generic one scans a text given at construction.
//
//     dtpVORNTextIterator it(text);
//     while (it.next() != dtpVORNTextIterator::kNone) {
//         use(it.name, it.getStart(), it.getEnd());
//     }

#include "dtpXMLElement.h"

#include <cstdint>
#include <deque>
#include <string>

class dtpVORNTextIterator : public dtpXMLElement {
public:
    // What next found.
    enum Kind : int32_t { kNone = 0, kRefForm = 1, kTagForm = 2 };

    dtpVORNTextIterator() = default;
    explicit dtpVORNTextIterator(std::u16string text, bool recogniseMarkers = true);
    ~dtpVORNTextIterator() override;

    // Finds the next element; its kind.
    virtual int32_t next();
    // Index where the current element starts and just after it ends.
    virtual int64_t getStart() const;
    virtual int64_t getEnd() const;
    virtual void setTagLength(int32_t length) { fTagLength = length; }
    // Characters read in the current next before the element.
    virtual int32_t getRunLength() const;
    virtual int32_t getFirstAnchorOffset() const;
    virtual void setPosition(int64_t index);
    // Scanning stops before this index.
    virtual void setEnd(int64_t index) { fEndIndex = index; }
    // The host walk's hooks for editing a story while a walk is open; nothing to do on a text.
    virtual void setStart(int64_t) {}
    virtual void release() {}
    virtual void resume(int64_t) {}
    virtual void shiftAndResume(int64_t delta, int64_t index);
    virtual bool currentInFrame() { return false; }
    virtual void advance(int64_t delta);
    virtual int32_t getKind() const { return fKind; }

protected:
    // One tag-form element opened and not yet closed.
    struct OpenTag {
        std::u16string closingTag;  // "</" and the name; empty while the name is read
        size_t start = 0;           // index of its "<" in the collected text
        bool slash = false;         // the next ">" closes the element
        bool content = false;       // the start tag is finished
        char16_t quote = 0;         // the quote of the attribute value being read, else 0
    };

    // Runs after every character appended to the collected text; true when an outermost element
    // was completed (then read into the element part and cut from the collected text).
    bool aSubStrMatch();
    void resetElement();

    int32_t fTagLength = 0;
    std::u16string fText;
    int64_t fEndIndex = 0;
    int64_t fCurrentIndex = 0;
    std::deque<OpenTag> fOpenTags;
    bool fRecogniseMarkers = true;
    int32_t fKind = kNone;
    std::u16string fCollected;
};

// Story positions: the text helper counts in 32 bits, the iterator in 64.
inline int32_t index32(int64_t position) { return static_cast<int32_t>(position); }
